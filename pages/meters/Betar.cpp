#include "Betar.h"

#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include "pagehost.h"
#include "pagelists.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "ui_Betar.h"

namespace {

// INPUT1_GUARD_MODE codes of the leak and break alarm.
constexpr qint64 kLeakAlarmOn = 2;
constexpr qint64 kLeakAlarmOff = 4;

// OPW_METER_TYPE codes of the two meter sizes.
constexpr qint64 kMeter15mm = 0;
constexpr qint64 kMeter20mm = 1;

// Rotations per ten-thousandth of a cubic metre.
constexpr float kVolumeDivisor = 10000.0f;

} // namespace

Betar::Betar(EDeviceType type, DevicesInterface *) : FormPage(type)
{
    initializeComboBoxes(this);
    ui->PasswordLineEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9a-fA-F]+")), ui->PasswordLineEdit));
    // Commands of the service tools, kept out of the users' reach.
    for (QWidget *hidden : {static_cast<QWidget *>(ui->OPW1ClearMeasuredDataBtn),
                            static_cast<QWidget *>(ui->OPW1SendPasswordButton),
                            static_cast<QWidget *>(ui->OpwGoToStorageButton),
                            static_cast<QWidget *>(ui->PasswordLineEdit),
                            static_cast<QWidget *>(ui->OPW1EnableCalibrationModeBtn)})
        hidden->hide();
    if (type == DEV_OPW)
        ui->betarExtSettings->hide();
    PageLists::configuratorTimeouts(ui->betarConfiguratorTimeout, ui->confTimeoutWarning_3);

    // Firmware before level 1 cannot change the transmission period: the
    // list shows the note and writes it as 0.
    bindings.levelNote("Betar", QT_TRANSLATE_NOOP("Betar", "Please, update device firmware"));
    bindings.combo(ui->OPW1_TransmissionPeriod, field(Param::TRANS_PERIOD)).withheldBelow(1)
        .combo(ui->OPW1_CollectionPeriod, field(Param::COLLECTION_PERIOD))
        .combo(ui->OPW1_TimeZone, field(Param::TIMEZONE).signedValue())
        .toggle(ui->opwBlockDisplay, field(Param::INSTANT_SEND))
        .toggle(ui->opwSendAlarmWhenLeak, field(Param::INPUT1_GUARD_MODE), kLeakAlarmOn, kLeakAlarmOff)
        .combo(ui->betarConfiguratorTimeout, field(Param::CONFIGURATOR_TIMEOUT)).forTypes({DEV_OPW_V2});
    // The first edition does not exchange the time-out, yet the page keeps
    // it in the image all the same.
    bindings.combo(ui->betarConfiguratorTimeout, field(Param::CONFIGURATOR_TIMEOUT)).forTypes({DEV_OPW}).imageOnly();

    connect(ui->OPW1SendPasswordButton, &QPushButton::pressed, this, &Betar::Opw1SendPassword);
    connect(ui->OPW1EnableCalibrationModeBtn, &QPushButton::pressed, this, &Betar::Opw1EnablePoverka);
    connect(ui->OPW1ClearMeasuredDataBtn, &QPushButton::pressed, this, &Betar::Opw1ClearData);
    connect(ui->OpwGoToStorageButton, &QPushButton::pressed, this, &Betar::OpwGoStorage);
    connect(ui->OPW1ClearBB, &QPushButton::pressed, this, &Betar::Opw1ClearBB);
    bindings.sends(ui->OPW1EnableCalibrationModeBtn, CMD_METER_CALIBRATION_MODE)
        .sends(ui->OPW1ClearMeasuredDataBtn, CMD_RESET_MEASURED_DATA)
        .sends(ui->OpwGoToStorageButton, CMD_STORAGE_MODE)
        .sends(ui->OPW1ClearBB, CMD_CLEAR_BLACK_BOX);
}

void Betar::fillCurrentDevSettings()
{
    {
        // Only the user's choice of a time-out warns about the battery.
        const QSignalBlocker quiet(ui->betarConfiguratorTimeout);
        FormPage::fillCurrentDevSettings();
    }
    ui->confTimeoutWarning_3->hide();
}

void Betar::updateState(int)
{
    updateStatesLabels(this);
    float factor = 0.0f;
    const qint64 meterType = readField(field(Param::OPW_METER_TYPE)).value_or(-1);
    if (meterType == kMeter15mm) {
        ui->OPW1_MeterDiameter->setText(tr("15mm"));
        factor = 0.25f;
    } else if (meterType == kMeter20mm) {
        ui->OPW1_MeterDiameter->setText(tr("20mm"));
        factor = 0.5f;
    }
    // The module's own arithmetic is single precision; large counts show
    // the same digits as its display.
    const double rotations = double(uint64_t(readField(field(Param::OPW_ROTATION_COUNT)).value_or(0)));
    const float litres = float(rotations * double(factor));
    ui->OPW1_WaterCount->setText(QString::number(double(litres / kVolumeDivisor), 'f', 4));
}

void Betar::setFirmwareVersion(int firmwareLevel)
{
    // An unreadable version (-1) tells nothing about the firmware: the form
    // stays as it is.
    if (firmwareLevel < 0)
        return;
    FormPage::setFirmwareVersion(firmwareLevel);
    ui->betarExtSettings->setVisible(firmwareLevel > 0 && deviceType() == DEV_OPW_V2);
}

void Betar::Opw1SendPassword()
{
    const QString text = ui->PasswordLineEdit->text();
    if (text.isEmpty()) {
        emit showDialog(DIALOG_ERROR, tr("Password required"));
        return;
    }
    bool ok = false;
    const uint password = text.toUInt(&ok, 16);
    if (!ok || password > 0xFFFF) {
        emit showDialog(DIALOG_ERROR, tr("Wrong input"));
        return;
    }
    emit sendPassword(quint16(password));
}

void Betar::Opw1EnablePoverka()
{
    emit sendCommandToDevice(CMD_METER_CALIBRATION_MODE);
}

void Betar::Opw1ClearData()
{
    emit sendCommandToDevice(CMD_RESET_MEASURED_DATA);
}

void Betar::OpwGoStorage()
{
    emit sendCommandToDevice(CMD_STORAGE_MODE);
}

void Betar::Opw1ClearBB()
{
    emit sendCommandToDevice(CMD_CLEAR_BLACK_BOX);
}

namespace {
const PageRegistration registration{PageFamily{
    "Betar",
    {{DEV_OPW, 43, QT_TRANSLATE_NOOP("MainWindow", "Norq OPHW/OPGW")},
     {DEV_OPW_V2, 44, QT_TRANSLATE_NOOP("MainWindow", "Norq OPHW/OPGW"), " v.2"}},
    {},
    [](EDeviceType type) -> DevicesInterface * { return new Betar(type, nullptr); },
    [](DevicesInterface *page, EDeviceType type, PageHost &host) {
        // Both editions show the serial-number and inspection-date buttons;
        // only the second has the state rows.
        host.showMeterModuleService(type == DEV_OPW_V2, true);
        QObject::connect(static_cast<Betar *>(page), &Betar::sendPassword, page,
                         [&host](quint16 password) { host.sendPassword(password); });
    }}};
} // namespace
