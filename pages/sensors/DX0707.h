#pragma once

#include "standinpage.h"

// Page of the Smart-DX0707 sensor (code 8).
class DX0707 : public StandInPage
{
    Q_OBJECT

public:
    explicit DX0707(DevicesInterface *parent = nullptr);
};
