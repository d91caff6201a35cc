#include "ZL71.h"

STAND_IN_PAGE(ZL71, DEV_ZL71, QT_TRANSLATE_NOOP("StandInPage", "Norq ZL-71 sensor"))
