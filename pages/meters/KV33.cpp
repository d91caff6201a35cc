#include "KV33.h"

STAND_IN_PAGE_TYPED(KV33, QT_TRANSLATE_NOOP("StandInPage", "Norq KV-33 pulse counter"))
