#include "ZT81.h"

#include "pageregistry.h"

STAND_IN_PAGE_TYPED(ZT81, QT_TRANSLATE_NOOP("StandInPage", "Norq ZT-81 / ZT-71 v2 sensor"))

namespace {
const PageRegistration registration{PageFamily{
    "ZT81",
    {{DEV_ZT71_V2, 13, QT_TRANSLATE_NOOP("MainWindow", "Norq ZT-71 v2")},
     {DEV_ZT81, 14, QT_TRANSLATE_NOOP("MainWindow", "Norq ZT-81")}},
    {},
    [](EDeviceType type) -> DevicesInterface * { return new ZT81(type, nullptr); }}};
} // namespace
