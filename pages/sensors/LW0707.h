#pragma once
// Page of the Smart-LW0707 smoke sensor (code 13): the transmission period;
// shows temperature and battery. Its calibration button stays hidden but
// still sends the calibration command. Firmware of level 0 has no period to
// choose.

#include "formpage.h"

namespace Ui {
class LW0707;
}

class LW0707 : public FormPage<Ui::LW0707>
{
    Q_OBJECT

public:
    explicit LW0707(DevicesInterface *parent = nullptr);

    void updateState(int) override { updateStatesLabels(this); }
    void setFirmwareVersion(int firmwareLevel) override;

private slots:
    void sendCalibrationCmd();
};
