#include "ZT81.h"

STAND_IN_PAGE_TYPED(ZT81, QT_TRANSLATE_NOOP("StandInPage", "Norq ZT-81 / ZT-71 v2 sensor"))
