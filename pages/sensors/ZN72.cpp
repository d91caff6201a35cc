/*
 * Builds the ZN-72 page, binding its three flags, menu language, communication time and shutdown
 * spin box to device fields.
 */
#include "ZN72.h"

#include "pageregistry.h"
#include "parameterids.h"
#include "ui_ZN72.h"
#include "translatedlist.h"

ZN72::ZN72(DevicesInterface *) : FormPage(DEV_ZN72)
{
    initializeComboBoxes(this);
    // Any items already in the list are dropped first, so only English (0) and Russian (1) remain.
    ui->zn72Lang->clear();
    TranslatedList::append(ui->zn72Lang, "ZN72", {{QT_TRANSLATE_NOOP("ZN72", "English"), 0},
                                                  {QT_TRANSLATE_NOOP("ZN72", "Russian"), 1}});

    bindings.flag(ui->zn72EnableSound, field(Param::SOUND))
        .flag(ui->zn72ShowLogo, field(Param::START_LOGOTYPE))
        .flag(ui->zn72EnableGnss, field(Param::GNSS_ENABLE))
        .combo(ui->zn72Lang, field(Param::LANG))
        .time(ui->zn72CommPeriod, field(Param::REQUEST_CYCLE).signedValue())
        .spin(ui->znShutdownTimeout, field(Param::SHUTDOWN_TIMEOUT));
}

namespace {
const PageRegistration registration{PageFamily{
    "ZN72",
    {{DEV_ZN72, 18, QT_TRANSLATE_NOOP("MainWindow", "Norq ZN-72")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new ZN72(nullptr); }}};
} // namespace
