#include "ZT71.h"

#include "pageregistry.h"

STAND_IN_PAGE(ZT71, DEV_ZT71, QT_TRANSLATE_NOOP("StandInPage", "Norq ZT-71 sensor"))

namespace {
const PageRegistration registration{PageFamily{
    "ZT71",
    {{DEV_ZT71, 12, QT_TRANSLATE_NOOP("MainWindow", "Norq ZT-71")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new ZT71(nullptr); }}};
} // namespace
