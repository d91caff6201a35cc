#pragma once
// Page of the radio module fitted to a Betar gas meter (code 28): its
// battery charge, the time zone and the transmission period in whole days.

#include "formpage.h"

namespace Ui {
class RMHLTR;
}

class RMHLTR : public FormPage<Ui::RMHLTR>
{
    Q_OBJECT

public:
    explicit RMHLTR(DevicesInterface *parent = nullptr);

    void updateState(int firmwareLevel) override;
};
