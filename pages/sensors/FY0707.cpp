#include "FY0707.h"

#include "pageregistry.h"

STAND_IN_PAGE(FY0707, DEV_FY0707, QT_TRANSLATE_NOOP("StandInPage", "Norq Smart-FY0707 sensor"))

namespace {
const PageRegistration registration{PageFamily{
    "FY0707",
    {{DEV_FY0707, 33, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-FY0707")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new FY0707(nullptr); }}};
} // namespace
