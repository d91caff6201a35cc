#include "RMHLTR.h"

#include "pageregistry.h"

STAND_IN_PAGE(RMHLTR, DEV_RMHLTR, QT_TRANSLATE_NOOP("StandInPage", "RM HLTR gas meter radio module"))

namespace {
const PageRegistration registration{PageFamily{
    "RMHLTR",
    {{DEV_RMHLTR, 45, QT_TRANSLATE_NOOP("MainWindow", "RM HLTR Betar")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new RMHLTR(nullptr); }}};
} // namespace
