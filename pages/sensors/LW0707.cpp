#include "LW0707.h"

#include "pageregistry.h"

STAND_IN_PAGE(LW0707, DEV_LW0707, QT_TRANSLATE_NOOP("StandInPage", "Norq Smart-LW0707 sensor"))

namespace {
const PageRegistration registration{PageFamily{
    "LW0707",
    {{DEV_LW0707, 35, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-LW0707")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new LW0707(nullptr); }}};
} // namespace
