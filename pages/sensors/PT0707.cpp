#include "PT0707.h"

#include "pageregistry.h"

STAND_IN_PAGE(PT0707, DEV_PT0707, QT_TRANSLATE_NOOP("StandInPage", "Norq Smart-PT0707 sensor"))

namespace {
const PageRegistration registration{PageFamily{
    "PT0707",
    {{DEV_PT0707, 40, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-PT0707")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new PT0707(nullptr); }}};
} // namespace
