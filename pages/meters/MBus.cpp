#include "MBus.h"

STAND_IN_PAGE_TYPED(MBus, QT_TRANSLATE_NOOP("StandInPage", "Norq WQ M-Bus converter"))
