#include "KV32.h"

STAND_IN_PAGE_TYPED(KV32, QT_TRANSLATE_NOOP("StandInPage", "Norq KV-32 pulse counter"))
