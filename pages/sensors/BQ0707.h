#pragma once

#include "standinpage.h"

// Page of the Smart-BQ0707 sensor (code 11).
class BQ0707 : public StandInPage
{
    Q_OBJECT

public:
    explicit BQ0707(DevicesInterface *parent = nullptr);
};
