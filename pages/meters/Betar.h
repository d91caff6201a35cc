#pragma once

#include "standinpage.h"

// Page of the OPHW/OPGW water meter modules (codes 16 and 50).
class Betar : public StandInPage
{
    Q_OBJECT

public:
    explicit Betar(EDeviceType type, DevicesInterface *parent = nullptr);
};
