#pragma once
// Page of the MRQ-1 tilt and power monitor with satellite positioning: three
// transmission periods, time zone, alarm angle, input-voltage limits, GPS and
// guard mode, and a calibration of the input-voltage reading; shows tilt,
// position, supply and input voltages and the operating state. No device
// type's settings list carries its fields, and no device-list row builds it.

#include "formpage.h"

namespace Ui {
class MRQ1;
}

class MRQ1 : public FormPage<Ui::MRQ1>
{
    Q_OBJECT

public:
    explicit MRQ1(DevicesInterface *parent = nullptr);

    void collectNewDevSettings() override;
    void updateState(int firmwareLevel) override;

private:
    void applyCalibration();

    // The user entered a voltage that no collect has tried yet.
    bool calibrationPending = false;
};
