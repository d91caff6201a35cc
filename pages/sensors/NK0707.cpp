#include "NK0707.h"

#include "pageregistry.h"

STAND_IN_PAGE_TYPED(NK0707, QT_TRANSLATE_NOOP("StandInPage", "Norq Smart-NK0707 / Smart Ovra sensor"))

namespace {
const PageRegistration registration{PageFamily{
    "NK0707",
    {{DEV_NK0707, 37, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-NK0707")},
     {DEV_NK0707_V2, 38, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-NK0707 v2")},
     {DEV_SMART_OVRA, 39, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart Ovra")}},
    {},
    [](EDeviceType type) -> DevicesInterface * { return new NK0707(type, nullptr); }}};
} // namespace
