#include "Betar.h"

STAND_IN_PAGE_TYPED(Betar, QT_TRANSLATE_NOOP("StandInPage", "Norq OPHW/OPGW water meter module"))
