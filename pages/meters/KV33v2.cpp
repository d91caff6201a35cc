#include "KV33v2.h"

STAND_IN_PAGE_TYPED(KV33v2, QT_TRANSLATE_NOOP("StandInPage", "Norq KV-33 v2 / KV-43 pulse counter"))
