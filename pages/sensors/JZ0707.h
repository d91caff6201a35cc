#pragma once

#include "standinpage.h"

// Page of the Smart-JZ0707 sensor (code 27).
class JZ0707 : public StandInPage
{
    Q_OBJECT

public:
    explicit JZ0707(DevicesInterface *parent = nullptr);
};
