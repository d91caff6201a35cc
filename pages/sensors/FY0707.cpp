#include "FY0707.h"

STAND_IN_PAGE(FY0707, DEV_FY0707, QT_TRANSLATE_NOOP("StandInPage", "Norq Smart-FY0707 sensor"))
