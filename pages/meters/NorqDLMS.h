#pragma once

#include "standinpage.h"

// Page of the DLMS electricity meter interface (code 188).
class NorqDLMS : public StandInPage
{
    Q_OBJECT

public:
    explicit NorqDLMS(DevicesInterface *parent = nullptr);
};
