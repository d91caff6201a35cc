#include "KV32.h"

#include "pageregistry.h"

STAND_IN_PAGE_TYPED(KV32, QT_TRANSLATE_NOOP("StandInPage", "Norq KV-32 pulse counter"))

namespace {
const PageRegistration registration{PageFamily{
    "KV32",
    {{DEV_KV32, 3, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-32")},
     {DEV_KV32R, 4, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-32R")},
     {DEV_KV32_V2, 5, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-32"), " v2"}},
    {},
    [](EDeviceType type) -> DevicesInterface * { return new KV32(type, nullptr); }}};
} // namespace
