#include "RMHLTR.h"

STAND_IN_PAGE(RMHLTR, DEV_RMHLTR, QT_TRANSLATE_NOOP("StandInPage", "RM HLTR gas meter radio module"))
