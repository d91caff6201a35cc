#include "NorqDLMS.h"

STAND_IN_PAGE(NorqDLMS, DEV_DLMS, QT_TRANSLATE_NOOP("StandInPage", "Norq DLMS electricity meter interface"))
