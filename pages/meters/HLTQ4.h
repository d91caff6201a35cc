#pragma once

#include "standinpage.h"

// Page of the HLTQ-4 gas meter module (code 199).
class HLTQ4 : public StandInPage
{
    Q_OBJECT

public:
    explicit HLTQ4(DevicesInterface *parent = nullptr);
};
