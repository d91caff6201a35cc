#pragma once

#include "standinpage.h"

// Page of the KV-33 v2 and KV-43 pulse counters (codes 62, 179 and 191).
class KV33v2 : public StandInPage
{
    Q_OBJECT

public:
    explicit KV33v2(EDeviceType type, DevicesInterface *parent = nullptr);
};
