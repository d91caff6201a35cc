#include "SPBZiP.h"

STAND_IN_PAGE(SPBZiP, DEV_SPBZIP, QT_TRANSLATE_NOOP("StandInPage", "SpBZIP electricity meter interface"))
