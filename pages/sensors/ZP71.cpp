#include "ZP71.h"

STAND_IN_PAGE(ZP71, DEV_ZP71, QT_TRANSLATE_NOOP("StandInPage", "Norq ZP-71 sensor"))
