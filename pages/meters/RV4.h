#pragma once

#include "standinpage.h"

// Page of the RV-4 gas meter module (code 18).
class RV4 : public StandInPage
{
    Q_OBJECT

public:
    explicit RV4(DevicesInterface *parent = nullptr);
};
