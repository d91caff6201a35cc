#pragma once

#include "standinpage.h"

// Page of the SpBZIP electricity meter interface (code 173).
class SPBZiP : public StandInPage
{
    Q_OBJECT

public:
    explicit SPBZiP(DevicesInterface *parent = nullptr);
};
