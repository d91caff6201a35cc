#include "Betar.h"

#include "pagehost.h"
#include "pageregistry.h"

STAND_IN_PAGE_TYPED(Betar, QT_TRANSLATE_NOOP("StandInPage", "Norq OPHW/OPGW water meter module"))

namespace {
const PageRegistration registration{PageFamily{
    "Betar",
    {{DEV_OPW, 43, QT_TRANSLATE_NOOP("MainWindow", "Norq OPHW/OPGW")},
     {DEV_OPW_V2, 44, QT_TRANSLATE_NOOP("MainWindow", "Norq OPHW/OPGW"), " v.2"}},
    {},
    [](EDeviceType type) -> DevicesInterface * { return new Betar(type, nullptr); },
    [](DevicesInterface *, EDeviceType type, PageHost &host) {
        // Both editions show the serial-number and inspection-date buttons;
        // only the second has the state rows.
        host.showMeterModuleService(type == DEV_OPW_V2, true);
    }}};
} // namespace
