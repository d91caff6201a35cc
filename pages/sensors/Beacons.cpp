#include "Beacons.h"

#include "pageregistry.h"

STAND_IN_PAGE_TYPED(Beacons, QT_TRANSLATE_NOOP("StandInPage", "Norq tracker with BLE beacons"))

namespace {
const PageRegistration registration{PageFamily{
    "Beacons",
    {{DEV_GT1, 26, QT_TRANSLATE_NOOP("MainWindow", "Norq GT-1")},
     {DEV_GT410, 27, QT_TRANSLATE_NOOP("MainWindow", "Norq GT-410")},
     {DEV_GT411, 28, QT_TRANSLATE_NOOP("MainWindow", "Norq GT-411")},
     {DEV_SMART_PENDO, 29, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart Pendo")},
     {DEV_SMART_KIVU, 30, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart Kivu")}},
    {},
    [](EDeviceType type) -> DevicesInterface * { return new Beacons(type, nullptr); }}};
} // namespace
