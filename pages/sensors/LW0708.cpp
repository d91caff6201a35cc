#include "LW0708.h"

#include "pageregistry.h"

STAND_IN_PAGE(LW0708, DEV_LW0708, QT_TRANSLATE_NOOP("StandInPage", "Norq Smart-LW0708 sensor"))

namespace {
const PageRegistration registration{PageFamily{
    "LW0708",
    {{DEV_LW0708, 36, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-LW0708")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new LW0708(nullptr); }}};
} // namespace
