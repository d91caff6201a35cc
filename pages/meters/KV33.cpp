#include "KV33.h"

#include "pageregistry.h"

STAND_IN_PAGE_TYPED(KV33, QT_TRANSLATE_NOOP("StandInPage", "Norq KV-33 pulse counter"))

namespace {
const PageRegistration registration{PageFamily{
    "KV33",
    {{DEV_KV33, 6, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-33")}},
    {uint8_t(DEV_KV33_232)},
    [](EDeviceType type) -> DevicesInterface * { return new KV33(type, nullptr); }}};
} // namespace
