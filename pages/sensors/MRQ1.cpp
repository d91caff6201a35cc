#include "MRQ1.h"

#include <QRegularExpressionValidator>

#include "parameterids.h"
#include "smartsensors.h"
#include "ui_MRQ1.h"

namespace {

// Readings at or below this many volts are no mains reading to calibrate against.
constexpr qint64 kLowestCalibrationReading = 160;
// The largest correction, either way, that one calibration may make.
constexpr qint64 kLargestCorrection = 126;
constexpr uint32_t kNoPosition = 0xFFFFFFFF;

qint64 stateValue(uint16_t id)
{
    return readField(field(id)).value_or(0);
}

// Micro-degrees as an exact decimal number of degrees.
QString degreesText(uint16_t id)
{
    const qint64 micro = stateValue(id);
    if (micro == kNoPosition)
        return MRQ1::tr("N/A");
    QString text = QString::number(micro / 1000000);
    const qint64 fraction = micro % 1000000;
    if (fraction != 0) {
        QString digits = QStringLiteral("%1").arg(fraction, 6, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return text;
}

} // namespace

MRQ1::MRQ1(DevicesInterface *) : FormPage(DEV_MRQ1)
{
    initializeComboBoxes(this);
    auto *voltage = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^(?!0)[0-9]{1,3}")), this);
    for (QLineEdit *edit : {ui->Mrq1VoltageLimitHi, ui->Mrq1VoltageLimitLow, ui->Mrq1VoltageDelta})
        edit->setValidator(voltage);
    addNumbers(ui->MrqAlarmAngleBox, 1, 90);

    // No device type lists these settings: they stay in the settings image.
    bindings.combo(ui->MrqCommonTransmissionperiodBox, field(Param::TRANS_PERIOD)).imageOnly()
        .combo(ui->MrqAutonomousTransmissionPeriodBox, field(Param::AUTONOMOUS_TRANS_PERIOD)).imageOnly()
        .combo(ui->MrqGuardTransmissionPeriodBox, field(Param::ALARM_TRANS_PERIOD)).imageOnly()
        .combo(ui->MrqTimezoneBox, field(Param::TIMEZONE).signedValue()).imageOnly()
        .combo(ui->MrqAlarmAngleBox, field(Param::ALARM_TILT_ANGLE)).imageOnly()
        .flag(ui->Mrq1EnableGps, field(Param::GNSS_ENABLED)).imageOnly()
        .flag(ui->Mrq1GuardMode, field(Param::GUARD_MODE_ENABLED)).imageOnly()
        .number(ui->Mrq1VoltageLimitHi, field(Param::LIMIT_HIGH)).imageOnly()
        .number(ui->Mrq1VoltageLimitLow, field(Param::LIMIT_LOW)).imageOnly();

    connect(ui->Mrq1VoltageDelta, &QLineEdit::textEdited, this, [this] { calibrationPending = true; });
}

void MRQ1::collectNewDevSettings()
{
    FormPage::collectNewDevSettings();
    applyCalibration();
}

// An entered voltage corrects the device's reading at the first collect
// after the user typed it, and only then: a later collect (another Apply, a
// saved file) adds nothing until the user enters a voltage again.
void MRQ1::applyCalibration()
{
    if (!calibrationPending)
        return;
    calibrationPending = false;
    const QString entered = ui->Mrq1VoltageDelta->text().trimmed();
    const qint64 reading = stateValue(Param::IN_220_VOLTS);
    if (entered.isEmpty() || reading <= kLowestCalibrationReading)
        return;
    const qint64 difference = entered.toLongLong() - reading;
    if (difference < -kLargestCorrection || difference > kLargestCorrection)
        return;
    const ParamField delta = field(Param::VOLTAGE_DELTA);
    writeField(delta, (readField(delta).value_or(0) + difference) & 0xFF);
}

void MRQ1::updateState(int)
{
    updateStatesLabels(this);
    ui->MrqTiltangleLabel->setText(angleText(Param::TILT_ANGLE));
    ui->MrqLatitudeLabel->setText(degreesText(Param::GT_LAT));
    ui->MrqLongitudeLabel->setText(degreesText(Param::GT_LON));
    ui->MrqInputVoltageLabel->setText(QString::number(stateValue(Param::IN_220_VOLTS)));
    ui->MrqLedVoltageLabel->setText(QString::number(stateValue(Param::IN_48_VOLTS)));
    ui->MrqLedCurrentLabel->setText(QString::number(stateValue(Param::IN_48_CURRENT)));
    static const char *const states[] = {QT_TR_NOOP("Autonomous"), QT_TR_NOOP("Common"), QT_TR_NOOP("Guard")};
    const qint64 state = stateValue(Param::DEVICE_STATE);
    ui->MrqDeviceStateLabel->setText(state >= 0 && state <= 2 ? tr(states[state]) : tr("N/A"));
}
