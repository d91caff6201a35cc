#pragma once

#include "standinpage.h"

// Page of the RM HLTR gas meter radio module (code 28).
class RMHLTR : public StandInPage
{
    Q_OBJECT

public:
    explicit RMHLTR(DevicesInterface *parent = nullptr);
};
