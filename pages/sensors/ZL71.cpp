#include "ZL71.h"

#include "pageregistry.h"

STAND_IN_PAGE(ZL71, DEV_ZL71, QT_TRANSLATE_NOOP("StandInPage", "Norq ZL-71 sensor"))

namespace {
const PageRegistration registration{PageFamily{
    "ZL71",
    {{DEV_ZL71, 16, QT_TRANSLATE_NOOP("MainWindow", "Norq ZL-71")},
     {DEV_ZL71_V2, 17, QT_TRANSLATE_NOOP("MainWindow", "Norq ZL-71 v2")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new ZL71(nullptr); }}};
} // namespace
