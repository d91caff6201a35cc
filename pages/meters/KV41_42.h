#pragma once

#include "standinpage.h"

// Page of the KV-41 and KV-42 pulse counters (codes 10 and 26).
class KV41_42 : public StandInPage
{
    Q_OBJECT

public:
    explicit KV41_42(EDeviceType type, DevicesInterface *parent = nullptr);
};
