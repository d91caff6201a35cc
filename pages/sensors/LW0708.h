#pragma once
// Page of the Smart-LW0708 extended smoke sensor (code 55): periods and time
// zone; shows both batteries, one status line and the smoke-chamber values.
// The sensor's own settings, its calibration view and its command buttons
// stay hidden; they are still filled, collected and updated, and the buttons
// still send their commands.

#include "formpage.h"

namespace Ui {
class LW0708;
}

class LW0708 : public FormPage<Ui::LW0708>
{
    Q_OBJECT

public:
    explicit LW0708(DevicesInterface *parent = nullptr);

    void updateState(int firmwareLevel) override;

private slots:
    void drawGraph() {}
    void sendResetAlarmCmd() { emit sendCommandToDevice(CMD_RESET_ALARM); }
    void sendCalibrationCmd() { emit sendCommandToDevice(CMD_CALIBRATE); }
    void sendTestCmd() { emit sendCommandToDevice(CMD_TEST); }
    void sendCalibrationModeCmd() { emit sendCommandToDevice(CMD_CALIBRATION_MODE); }
    void sendSaveCalibrationCmd() { emit sendCommandToDevice(CMD_SAVE_CALIBRATION); }
    void sendResetToDefaultCmd() { emit sendCommandToDevice(CMD_RESET_TO_DEFAULT); }
    void sendArmCmd() { emit sendCommandToDevice(CMD_ARM); }
    void sendDisarmCmd() { emit sendCommandToDevice(CMD_DISARM); }
};
