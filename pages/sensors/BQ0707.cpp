#include "BQ0707.h"

STAND_IN_PAGE(BQ0707, DEV_BQ0707, QT_TRANSLATE_NOOP("StandInPage", "Norq Smart-BQ0707 sensor"))
