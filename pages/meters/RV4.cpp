#include "RV4.h"

#include "pageregistry.h"

STAND_IN_PAGE(RV4, DEV_RV4, QT_TRANSLATE_NOOP("StandInPage", "Norq RV-4 gas meter module"))

namespace {
const PageRegistration registration{PageFamily{
    "RV4",
    {{DEV_RV4, 41, QT_TRANSLATE_NOOP("MainWindow", "Norq RV-4")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new RV4(nullptr); }}};
} // namespace
