#include "NK0707.h"

STAND_IN_PAGE_TYPED(NK0707, QT_TRANSLATE_NOOP("StandInPage", "Norq Smart-NK0707 / Smart Ovra sensor"))
