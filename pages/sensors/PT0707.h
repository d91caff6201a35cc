#pragma once

#include "standinpage.h"

// Page of the Smart-PT0707 sensor (code 181).
class PT0707 : public StandInPage
{
    Q_OBJECT

public:
    explicit PT0707(DevicesInterface *parent = nullptr);
};
