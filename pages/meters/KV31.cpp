#include "KV31.h"

STAND_IN_PAGE_TYPED(KV31, QT_TRANSLATE_NOOP("StandInPage", "Norq KV-31 pulse counter"))
