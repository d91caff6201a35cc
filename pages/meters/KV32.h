#pragma once

#include "standinpage.h"

// Page of the KV-32 pulse counters (codes 2, 49 and 130).
class KV32 : public StandInPage
{
    Q_OBJECT

public:
    explicit KV32(EDeviceType type, DevicesInterface *parent = nullptr);
};
