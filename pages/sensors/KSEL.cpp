#include "KSEL.h"

#include "pagehost.h"
#include "pageregistry.h"

KSEL::KSEL(DevicesInterface *parent)
    : LogStandInPage(QT_TRANSLATE_NOOP("StandInPage", "Norq KSEL insulation monitoring module"),
                     DEV_KSEL, QStringLiteral("DeviceOutput_2"), parent)
{
}

namespace {
const PageRegistration registration{PageFamily{
    "KSEL",
    {{DEV_KSEL, 25, QT_TRANSLATE_NOOP("MainWindow", "Norq KSEL")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new KSEL(nullptr); },
    [](DevicesInterface *page, EDeviceType, PageHost &host) {
        QObject::connect(static_cast<KSEL *>(page), &KSEL::buttonEditOneWairePressed, page,
                         [&host](int count) { host.editOneWireSensorOrder(count); });
    }}};
} // namespace
