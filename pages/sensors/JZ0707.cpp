#include "JZ0707.h"

STAND_IN_PAGE(JZ0707, DEV_JZ0707, QT_TRANSLATE_NOOP("StandInPage", "Norq Smart-JZ0707 sensor"))
