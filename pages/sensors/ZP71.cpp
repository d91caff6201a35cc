#include "ZP71.h"

#include "pageregistry.h"

STAND_IN_PAGE(ZP71, DEV_ZP71, QT_TRANSLATE_NOOP("StandInPage", "Norq ZP-71 sensor"))

namespace {
const PageRegistration registration{PageFamily{
    "ZP71",
    {{DEV_ZP71, 15, QT_TRANSLATE_NOOP("MainWindow", "Norq ZP-71")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new ZP71(nullptr); }}};
} // namespace
