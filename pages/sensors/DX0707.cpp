#include "DX0707.h"

STAND_IN_PAGE(DX0707, DEV_DX0707, QT_TRANSLATE_NOOP("StandInPage", "Norq Smart-DX0707 sensor"))
