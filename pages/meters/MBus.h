#pragma once

#include "standinpage.h"

// Page of the WQ M-Bus converters (codes 6 and 14).
class MBus : public StandInPage
{
    Q_OBJECT

public:
    explicit MBus(EDeviceType type, DevicesInterface *parent = nullptr);
};
