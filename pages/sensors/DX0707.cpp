#include "DX0707.h"

#include "pageregistry.h"

STAND_IN_PAGE(DX0707, DEV_DX0707, QT_TRANSLATE_NOOP("StandInPage", "Norq Smart-DX0707 sensor"))

namespace {
const PageRegistration registration{PageFamily{
    "DX0707",
    {{DEV_DX0707, 32, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-DX0707")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new DX0707(nullptr); }}};
} // namespace
