#include "ZT71.h"

STAND_IN_PAGE(ZT71, DEV_ZT71, QT_TRANSLATE_NOOP("StandInPage", "Norq ZT-71 sensor"))
