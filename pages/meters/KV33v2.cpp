/*
 * Defines KV33v2 with a translated title and registers the "KV33v2" family: the KV-33 v2, its
 * hidden entry and the KV-43 with their numbers, plus a factory building the page for a type.
 */
#include "KV33v2.h"

#include "pageregistry.h"

STAND_IN_PAGE_TYPED(KV33v2, QT_TRANSLATE_NOOP("StandInPage", "Norq KV-33 v2 / KV-43 pulse counter"))

namespace {
const PageRegistration registration{PageFamily{
    "KV33v2",
    {{DEV_KV33_V2, 7, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-33 v2")},
     {DEV_KV33_V2_HIDDEN, 8, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-33 v2"), nullptr, true},
     {DEV_KV43, 11, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-43")}},
    {},
    [](EDeviceType type) -> DevicesInterface * { return new KV33v2(type, nullptr); }}};
} // namespace
