#include "RV4.h"

STAND_IN_PAGE(RV4, DEV_RV4, QT_TRANSLATE_NOOP("StandInPage", "Norq RV-4 gas meter module"))
