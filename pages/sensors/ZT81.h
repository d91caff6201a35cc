#pragma once

#include "standinpage.h"

// Page of the ZT-81 and ZT-71 v2 sensors (codes 195 and 196).
class ZT81 : public StandInPage
{
    Q_OBJECT

public:
    explicit ZT81(EDeviceType type, DevicesInterface *parent = nullptr);
};
