#include "SPBZiP.h"

#include "pageregistry.h"

STAND_IN_PAGE(SPBZiP, DEV_SPBZIP, QT_TRANSLATE_NOOP("StandInPage", "SpBZIP electricity meter interface"))

namespace {
const PageRegistration registration{PageFamily{
    "SPBZiP",
    {{DEV_SPBZIP, 46, QT_TRANSLATE_NOOP("MainWindow", "SpBZIP 272x")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new SPBZiP(nullptr); }}};
} // namespace
