#include "BQ0707.h"

#include "pageregistry.h"

STAND_IN_PAGE(BQ0707, DEV_BQ0707, QT_TRANSLATE_NOOP("StandInPage", "Norq Smart-BQ0707 sensor"))

namespace {
const PageRegistration registration{PageFamily{
    "BQ0707",
    {{DEV_BQ0707, 31, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-BQ0707")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new BQ0707(nullptr); }}};
} // namespace
