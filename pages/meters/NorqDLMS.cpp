#include "NorqDLMS.h"

#include "pageregistry.h"

STAND_IN_PAGE(NorqDLMS, DEV_DLMS, QT_TRANSLATE_NOOP("StandInPage", "Norq DLMS electricity meter interface"))

namespace {
const PageRegistration registration{PageFamily{
    "NorqDLMS",
    {{DEV_DLMS, 47, QT_TRANSLATE_NOOP("MainWindow", "Norq DLMS")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new NorqDLMS(nullptr); }}};
} // namespace
