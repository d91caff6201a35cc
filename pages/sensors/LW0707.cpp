#include "LW0707.h"

STAND_IN_PAGE(LW0707, DEV_LW0707, QT_TRANSLATE_NOOP("StandInPage", "Norq Smart-LW0707 sensor"))
