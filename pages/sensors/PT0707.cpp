#include "PT0707.h"

STAND_IN_PAGE(PT0707, DEV_PT0707, QT_TRANSLATE_NOOP("StandInPage", "Norq Smart-PT0707 sensor"))
