#include "LW0708.h"

STAND_IN_PAGE(LW0708, DEV_LW0708, QT_TRANSLATE_NOOP("StandInPage", "Norq Smart-LW0708 sensor"))
