#include "ZN72.h"

STAND_IN_PAGE(ZN72, DEV_ZN72, QT_TRANSLATE_NOOP("StandInPage", "Norq ZN-72 sensor"))
