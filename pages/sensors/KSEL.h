#pragma once

#include "standinpage.h"

// Page of the KSEL insulation-resistance monitoring module (code 201).
class KSEL : public LogStandInPage
{
    Q_OBJECT

public:
    explicit KSEL(DevicesInterface *parent = nullptr);
};
