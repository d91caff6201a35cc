#pragma once

#include "standinpage.h"

// Page of the DW hubs (codes 21, 29 and 157).
class DW : public LogStandInPage
{
    Q_OBJECT

public:
    explicit DW(EDeviceType type, DevicesInterface *parent = nullptr);
};
