#pragma once

#include "standinpage.h"

// Page of the KV-33 interface pulse counters (codes 4 and 3).
class KV33 : public StandInPage
{
    Q_OBJECT

public:
    explicit KV33(EDeviceType type, DevicesInterface *parent = nullptr);
};
