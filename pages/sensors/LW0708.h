#pragma once

#include "standinpage.h"

// Page of the Smart-LW0708 sensor (code 55).
class LW0708 : public StandInPage
{
    Q_OBJECT

public:
    explicit LW0708(DevicesInterface *parent = nullptr);
};
