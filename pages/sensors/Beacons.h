#pragma once

#include "standinpage.h"

// Page of the trackers with BLE beacons (codes 19, 59, 192, 193 and 194).
class Beacons : public StandInPage
{
    Q_OBJECT

public:
    explicit Beacons(EDeviceType type, DevicesInterface *parent = nullptr);
};
