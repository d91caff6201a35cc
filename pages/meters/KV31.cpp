#include "KV31.h"

#include "pageregistry.h"

STAND_IN_PAGE_TYPED(KV31, QT_TRANSLATE_NOOP("StandInPage", "Norq KV-31 pulse counter"))

namespace {
const PageRegistration registration{PageFamily{
    "KV31",
    {{DEV_KV31, 1, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-31")},
     {DEV_KV31_V2, 2, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-31"), " v2"}},
    {uint8_t(DEV_KV31_PQ)},
    [](EDeviceType type) -> DevicesInterface * { return new KV31(type, nullptr); }}};
} // namespace
