#include "ZN72.h"

#include "pageregistry.h"

STAND_IN_PAGE(ZN72, DEV_ZN72, QT_TRANSLATE_NOOP("StandInPage", "Norq ZN-72 sensor"))

namespace {
const PageRegistration registration{PageFamily{
    "ZN72",
    {{DEV_ZN72, 18, QT_TRANSLATE_NOOP("MainWindow", "Norq ZN-72")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new ZN72(nullptr); }}};
} // namespace
