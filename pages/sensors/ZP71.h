#pragma once

#include "standinpage.h"

// Page of the ZP-71 sensor (code 9).
class ZP71 : public StandInPage
{
    Q_OBJECT

public:
    explicit ZP71(DevicesInterface *parent = nullptr);
};
