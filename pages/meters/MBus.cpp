#include "MBus.h"

#include "pageregistry.h"

STAND_IN_PAGE_TYPED(MBus, QT_TRANSLATE_NOOP("StandInPage", "Norq WQ M-Bus converter"))

namespace {
const PageRegistration registration{PageFamily{
    "MBus",
    {{DEV_WQ1, 19, QT_TRANSLATE_NOOP("MainWindow", "Norq WQ-1")},
     {DEV_WQ2, 20, QT_TRANSLATE_NOOP("MainWindow", "Norq WQ-2")}},
    {},
    // Both editions share the first one's page variant.
    [](EDeviceType) -> DevicesInterface * { return new MBus(DEV_WQ1, nullptr); }}};
} // namespace
