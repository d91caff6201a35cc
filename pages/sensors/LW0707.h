#pragma once
// Page of the Smart-LW0707 smoke sensor (code 13): the transmission period;
// shows temperature and battery. Its calibration button stays hidden but
// still sends the calibration command. Firmware of level 0 has no period to
// choose.

#include "formpage.h"
#include "withheldlist.h"

namespace Ui {
class LW0707;
}

class LW0707 : public FormPage<Ui::LW0707>
{
    Q_OBJECT
    // The type code the page was built for.
    Q_PROPERTY(int deviceType READ deviceTypeCode CONSTANT)

public:
    explicit LW0707(DevicesInterface *parent = nullptr);

    int deviceTypeCode() const { return DEV_LW0707; }

    void fillCurrentDevSettings() override;
    void updateState(int) override { updateStatesLabels(this); }
    void setFirmwareVersion(int firmwareLevel) override;
    void changeAppMod(QString) override {}

private slots:
    void sendCalibrationCmd();

private:
    WithheldList transmission;
};
