#include "Beacons.h"

STAND_IN_PAGE_TYPED(Beacons, QT_TRANSLATE_NOOP("StandInPage", "Norq tracker with BLE beacons"))
