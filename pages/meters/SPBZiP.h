#pragma once
// Page of the LoRaWAN interface for SpBZIP electricity meters (code 173):
// how often the interface sends its packets, and whether it collects the
// power profile and sends events.

#include "formpage.h"

namespace Ui {
class SPBZiP;
}

class SPBZiP : public FormPage<Ui::SPBZiP>
{
    Q_OBJECT

public:
    explicit SPBZiP(DevicesInterface *parent = nullptr);

    void updateState(int firmwareLevel) override;
};
