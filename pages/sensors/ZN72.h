#pragma once

#include "standinpage.h"

// Page of the ZN-72 sensor (code 197).
class ZN72 : public StandInPage
{
    Q_OBJECT

public:
    explicit ZN72(DevicesInterface *parent = nullptr);
};
