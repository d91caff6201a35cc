#pragma once

#include "standinpage.h"

// Page of the Smart-NK0707 and Smart Ovra sensors (codes 37, 165 and 200).
class NK0707 : public StandInPage
{
    Q_OBJECT

public:
    explicit NK0707(EDeviceType type, DevicesInterface *parent = nullptr);
};
