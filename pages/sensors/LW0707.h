#pragma once

#include "standinpage.h"

// Page of the Smart-LW0707 sensor (code 13).
class LW0707 : public StandInPage
{
    Q_OBJECT

public:
    explicit LW0707(DevicesInterface *parent = nullptr);
};
