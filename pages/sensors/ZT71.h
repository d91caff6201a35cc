#pragma once

#include "standinpage.h"

// Page of the ZT-71 sensor (code 7).
class ZT71 : public StandInPage
{
    Q_OBJECT

public:
    explicit ZT71(DevicesInterface *parent = nullptr);
};
