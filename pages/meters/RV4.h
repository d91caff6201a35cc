#pragma once
// Page of the RV-4 radio module on a gas meter (code 18): it counts the
// rotations of the meter's counting mechanism, so the page shows the current
// reading as the start reading plus the rotations, and edits the start
// reading, the guard inputs and the periods.

#include "formpage.h"

namespace Ui {
class RV4;
}

class RV4 : public FormPage<Ui::RV4>
{
    Q_OBJECT

public:
    explicit RV4(DevicesInterface *parent = nullptr);

    void updateState(int firmwareLevel) override;
    void setFirmwareVersion(int firmwareLevel) override;

private slots:
    void resetCurrentReadings();
};
