#include "JZ0707.h"

#include "pageregistry.h"

STAND_IN_PAGE(JZ0707, DEV_JZ0707, QT_TRANSLATE_NOOP("StandInPage", "Norq Smart-JZ0707 sensor"))

namespace {
const PageRegistration registration{PageFamily{
    "JZ0707",
    {{DEV_JZ0707, 34, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-JZ0707")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new JZ0707(nullptr); }}};
} // namespace
