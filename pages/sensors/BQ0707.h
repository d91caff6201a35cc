#pragma once
// Page of the Smart-BQ0707 tilt sensor (code 11): guard interval, sensitivity
// and the two periods; shows temperature, battery and the tilt angle. Firmware
// of level 0 has no periods to choose and reports no tilt angle.

#include "formpage.h"

namespace Ui {
class BQ0707;
}

class BQ0707 : public FormPage<Ui::BQ0707>
{
    Q_OBJECT

public:
    explicit BQ0707(DevicesInterface *parent = nullptr);

    void updateState(int firmwareLevel) override;
    void setFirmwareVersion(int firmwareLevel) override;
    void retranslate() override;
};
