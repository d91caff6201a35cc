#include "KV41_42.h"

#include "pageregistry.h"

STAND_IN_PAGE_TYPED(KV41_42, QT_TRANSLATE_NOOP("StandInPage", "Norq KV-41 / KV-42 pulse counter"))

namespace {
const PageRegistration registration{PageFamily{
    "KV41_42",
    {{DEV_KV41, 9, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-41")},
     {DEV_KV42, 10, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-42")}},
    {},
    [](EDeviceType type) -> DevicesInterface * { return new KV41_42(type, nullptr); }}};
} // namespace
