#include "KV41_42.h"

STAND_IN_PAGE_TYPED(KV41_42, QT_TRANSLATE_NOOP("StandInPage", "Norq KV-41 / KV-42 pulse counter"))
