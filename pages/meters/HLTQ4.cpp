#include "HLTQ4.h"

#include "pageregistry.h"

STAND_IN_PAGE(HLTQ4, DEV_HLTQ4, QT_TRANSLATE_NOOP("StandInPage", "Norq HLTQ-4 gas meter module"))

namespace {
const PageRegistration registration{PageFamily{
    "HLTQ4",
    {{DEV_HLTQ4, 42, QT_TRANSLATE_NOOP("MainWindow", "Norq HLTQ-4")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new HLTQ4(nullptr); }}};
} // namespace
