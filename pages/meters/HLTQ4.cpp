#include "HLTQ4.h"

STAND_IN_PAGE(HLTQ4, DEV_HLTQ4, QT_TRANSLATE_NOOP("StandInPage", "Norq HLTQ-4 gas meter module"))
