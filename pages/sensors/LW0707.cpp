#include "LW0707.h"
#include "firmwaresteps.h"

#include "pageregistry.h"
#include "parameterids.h"
#include "smartsensors.h"
#include "ui_LW0707.h"

namespace {
const char *const kContext = "LW0707";
// The single item of the list withheld from firmware of level 0.
const char *const kUpdateFirmware = QT_TRANSLATE_NOOP("LW0707", "Please, update device firmware");
} // namespace

LW0707::LW0707(DevicesInterface *) : FormPage(DEV_LW0707)
{
    initializeComboBoxes(this);
    // Level 0 shows the note in the list and writes it as 0.
    bindings.levelNote(kContext, kUpdateFirmware);
    bindings.combo(ui->LW0707_TransmissionPeriod, field(Param::TRANS_PERIOD)).withheldBelow(FirmwareSteps::kCurrent);
    ui->lwCalibration->hide();
    connect(ui->lwCalibration, &QPushButton::pressed, this, &LW0707::sendCalibrationCmd);
    bindings.sends(ui->lwCalibration, CMD_SMOKE_CALIBRATION);
}

void LW0707::setFirmwareVersion(int firmwareLevel)
{
    FormPage::setFirmwareVersion(FirmwareSteps::generation(firmwareLevel));
}

// The link keeps the command until it can send it, so the button sends it
// whether or not a device is connected.
void LW0707::sendCalibrationCmd()
{
    emit sendCommandToDevice(CMD_SMOKE_CALIBRATION);
}

namespace {
const PageRegistration registration{PageFamily{
    "LW0707",
    {{DEV_LW0707, 35, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-LW0707")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new LW0707(nullptr); }}};
} // namespace
