#pragma once

#include "standinpage.h"

// Page of the Smart-FY0707 sensor (code 12).
class FY0707 : public StandInPage
{
    Q_OBJECT

public:
    explicit FY0707(DevicesInterface *parent = nullptr);
};
