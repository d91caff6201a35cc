/*
 * Binds the ZL-71's collection period, transmission period and signed time zone to their lists;
 * both registered types build the page as DEV_ZL71.
 */
#include "ZL71.h"

#include "pageregistry.h"
#include "parameterids.h"
#include "ui_ZL71.h"

ZL71::ZL71(DevicesInterface *) : FormPage(DEV_ZL71)
{
    initializeComboBoxes(this);
    bindings.combo(ui->ZL71_CollectionPeriod, field(Param::COLLECTION_PERIOD))
        .combo(ui->ZL71_TransmissionPeriod, field(Param::TRANS_PERIOD))
        .combo(ui->ZL71_TimeZone, field(Param::TIMEZONE).signedValue());
}

namespace {
const PageRegistration registration{PageFamily{
    "ZL71",
    {{DEV_ZL71, 16, QT_TRANSLATE_NOOP("MainWindow", "Norq ZL-71")},
     {DEV_ZL71_V2, 17, QT_TRANSLATE_NOOP("MainWindow", "Norq ZL-71 v2")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new ZL71(nullptr); }}};
} // namespace
