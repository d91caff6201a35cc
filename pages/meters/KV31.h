#pragma once

#include "standinpage.h"

// Page of the KV-31 pulse counters (codes 1, 129 and 5).
class KV31 : public StandInPage
{
    Q_OBJECT

public:
    explicit KV31(EDeviceType type, DevicesInterface *parent = nullptr);
};
