#pragma once

#include "standinpage.h"

// Page of the ZL-71 sensors (codes 24 and 202).
class ZL71 : public StandInPage
{
    Q_OBJECT

public:
    explicit ZL71(DevicesInterface *parent = nullptr);
};
