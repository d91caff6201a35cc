/*
 * Builds the page of an extended smoke sensor with two batteries. The constructor binds three
 * visible lists and binds the sensor's own settings to hidden spin boxes that only reach the
 * settings image. It hides the calibration and command groups and connects each command button to
 * a slot that emits one device command. updateState first runs the shared labelling. It then
 * overwrites the number, yes/no and warning labels from state fields and shows the first raised
 * status flag as one line.
 */
#include "LW0708.h"

#include "pageregistry.h"
#include "parameterids.h"
#include "ui_LW0708.h"

namespace {

// The status line names the first flag set, in this order.
struct StatusFlag {
    uint16_t id;
    const char *text;
};
// Order is priority: with FIRE and ALARM both set and FOG clear, only the fire text is shown.
const StatusFlag kStatusFlags[] = {
    {Param::STATUS_FOG, QT_TRANSLATE_NOOP("LW0708", "[dustiness of the sensor chamber] ")},
    {Param::STATUS_FIRE, QT_TRANSLATE_NOOP("LW0708", "[FIRE!] ")},
    {Param::STATUS_TEST, QT_TRANSLATE_NOOP("LW0708", "[sensor test active] ")},
    {Param::STATUS_GUARD, QT_TRANSLATE_NOOP("LW0708", "[guard active] ")},
    {Param::STATUS_FAULT, QT_TRANSLATE_NOOP("LW0708", "[SENSOR ERROR!] ")},
    {Param::STATUS_ALARM, QT_TRANSLATE_NOOP("LW0708", "[ALARM!] ")},
    {Param::STATUS_DETACH, QT_TRANSLATE_NOOP("LW0708", "[detachment from the wall] ")},
    {Param::STATUS_COMMON, QT_TRANSLATE_NOOP("LW0708", "[public address signal] ")},
};

// A missing state reads as 0, so it counts as not set in every yes/no, warning and flag check.
qint64 stateValue(uint16_t id)
{
    return readField(field(id)).value_or(0);
}

QString number(uint16_t id)
{
    return QString::number(stateValue(id));
}

} // namespace

LW0708::LW0708(DevicesInterface *) : FormPage(DEV_LW0708)
{
    initializeComboBoxes(this);
    bindings.combo(ui->LW0709_TransmissionPeriod, field(Param::TRANS_PERIOD))
        .combo(ui->LW0709_CollectionPeriod, field(Param::COLLECTION_PERIOD))
        .combo(ui->LW0709_TimeZone, field(Param::TIMEZONE).signedValue());
    // The sensor's own settings: no device type's lists carry them, so they
    // only travel between the settings image and these hidden boxes.
    const struct {
        QSpinBox *box;
        ParamField field;
    } own[] = {
        {ui->lwMinDustThreshold, field(Param::THRESHOLD_FOG_MIN)},
        {ui->lwMaxDustThreshold, field(Param::THRESHOLD_FOG_MAX)},
        {ui->lwMinCurrSensor, field(Param::THRESHOLD_CURRENT_MIN)},
        {ui->lwMaxCurrSensor, field(Param::THRESHOLD_CURRENT_MAX)},
        {ui->lwCalibCoeffB1, field(Param::CALIB_BATTERY_1).signedValue()},
        {ui->lwCalibCoeffB2, field(Param::CALIB_BATTERY_2).signedValue()},
        {ui->lwB1WorkTime, field(Param::PERIOD_BATTERY_SELECT_1)},
        {ui->lwB2WorkTime, field(Param::PERIOD_BATTERY_SELECT_2)},
        {ui->lwBatteryCheck, field(Param::PERIOD_BATTERY_CHECK)},
        {ui->lwChargeCheck, field(Param::PERIOD_BATTERY_TEST)},
        {ui->lwBuzzerInterval, field(Param::PERIOD_BUZZER_INTERVAL)},
        {ui->lwBuzzerPeriodic, field(Param::PERIOD_BUZZER_PERIODIC)},
        {ui->lwSmokeMeasure, field(Param::PERIOD_SMOKE_MESSURE)},
        {ui->lwGuardFirst, field(Param::PERIOD_GUARD_FIRST)},
        {ui->lwGuardAuto, field(Param::PERIOD_GUARD_AUTO)},
        {ui->lwPeriodIndication, field(Param::PERIOD_INDICATION)},
        {ui->lwUserCalib, field(Param::USER_CALIB_VALUE)},
    };
    for (const auto &setting : own)
        bindings.spin(setting.box, setting.field).imageOnly();

    // The four battery warnings start hidden here, but updateState shows each one whose flag is
    // non-zero.
    const QList<QWidget *> hidden = {ui->lw0708CalibrationGroup, ui->lw0708CommandsGroup, ui->lw0708SettingsGroup,
                                     ui->lw0709DrawGraph, ui->label_292, ui->lw0709temperature, ui->label_320,
                                     ui->lw0709RefV, ui->lw0709LowChargeBattery, ui->lw0709LowChargeBattery_2,
                                     ui->lw0709LowVoltageBattery, ui->lw0709LowVoltageBattery_2};
    for (QWidget *widget : hidden)
        widget->hide();

    // Each connection goes to a header slot that emits its command without asking for
    // confirmation.
    connect(ui->lw0707ResetAlarm, &QPushButton::pressed, this, &LW0708::sendResetAlarmCmd);
    connect(ui->lw0709SaveCalibration, &QPushButton::pressed, this, &LW0708::sendSaveCalibrationCmd);
    connect(ui->lw0709CalibrationMode, &QPushButton::pressed, this, &LW0708::sendCalibrationModeCmd);
    connect(ui->lw0709Calibration, &QPushButton::pressed, this, &LW0708::sendCalibrationCmd);
    connect(ui->lw0709Test, &QPushButton::pressed, this, &LW0708::sendTestCmd);
    connect(ui->lw0709ResetToDefault, &QPushButton::pressed, this, &LW0708::sendResetToDefaultCmd);
    connect(ui->lwArm, &QPushButton::pressed, this, &LW0708::sendArmCmd);
    connect(ui->lwDisarm, &QPushButton::pressed, this, &LW0708::sendDisarmCmd);
}

void LW0708::updateState(int)
{
    // The shared labelling writes the charge into every label named after a
    // battery, the warnings included; they get their own texts back below.
    updateStatesLabels(this);

    struct Shown {
        QLabel *label;
        uint16_t id;
    };
    // Each label shows its state as a plain integer with no unit or scaling, and 0 when the state
    // is missing.
    const Shown numbers[] = {
        {ui->lw0709ChargeBattery, Param::BATTERY_CHARGE_1},
        {ui->lw0709ChargeBattery_2, Param::BATTERY_CHARGE_2},
        {ui->lw0709VoltageBattery, Param::BATTERY_VOLTAGE_1},
        {ui->lw0709VoltageBattery_2, Param::BATTERY_VOLTAGE_2},
        {ui->lw0709VDropdownBattery, Param::BATTERY_DROPDOWN_1},
        {ui->lw0709VDropdownBattery_2, Param::BATTERY_DROPDOWN_2},
        {ui->lw0709VUnderLoadBattery, Param::BATTERY_VOLTAGE_TEST_1},
        {ui->lw0709VUnderLoadBattery_2, Param::BATTERY_VOLTAGE_TEST_2},
        {ui->lw0709IRVoltage, Param::MESSURE_IR_VOLTAGE},
        {ui->lw0709IRCurrent, Param::MESSURE_IR_CURRENT},
        {ui->lw0709RefV, Param::MESSURE_REFERENCE_V},
        {ui->lw0709TTemp, Param::MESSURE_TEMPERATURE},
        {ui->lw0709StateCalibrationValue, Param::MESSURE_CALIBRATED},
        {ui->lw0708CalibClearCamera, Param::MESSURE_CLEAR_CAMERA},
        {ui->lw0708AdaptiveTreshold, Param::ADAPTIVE_TRESHOLD},
    };
    for (const auto &shown : numbers)
        shown.label->setText(number(shown.id));

    // Any non-zero value reads as yes, so 2 shows "yes" just as 1 does.
    const Shown answers[] = {
        {ui->lw0709SelectedBattery, Param::BATTERY_SELECT_1},
        {ui->lw0709SelectedBattery_2, Param::BATTERY_SELECT_2},
        {ui->lw0709PresentBattery, Param::BATTERY_PRESENT_1},
        {ui->lw0709PresentBattery_2, Param::BATTERY_PRESENT_2},
    };
    for (const auto &shown : answers)
        shown.label->setText(stateValue(shown.id) != 0 ? tr("yes") : tr("no"));

    const struct {
        QLabel *label;
        uint16_t id;
        QString text;
    } warnings[] = {
        {ui->lw0709LowChargeBattery, Param::BATTERY_LOW_CHARGE_1, tr("Low charge!")},
        {ui->lw0709LowChargeBattery_2, Param::BATTERY_LOW_CHARGE_2, tr("Low charge!")},
        {ui->lw0709LowVoltageBattery, Param::BATTERY_LOW_VOLTAGE_1, tr("Low voltage!")},
        {ui->lw0709LowVoltageBattery_2, Param::BATTERY_LOW_VOLTAGE_2, tr("Low voltage!")},
    };
    for (const auto &warning : warnings) {
        warning.label->setText(warning.text);
        // Visibility follows the flag on each refresh: a set flag shows the warning, and a cleared
        // one hides it again.
        warning.label->setVisible(stateValue(warning.id) != 0);
    }

    // Stays empty when no flag is set, which clears the previous status line.
    QString status;
    for (const StatusFlag &flag : kStatusFlags) {
        if (stateValue(flag.id) != 0) {
            // tr finds the translation because the array marked these texts with the LW0708
            // context, the same class name that tr uses.
            status = tr(flag.text);
            break;
        }
    }
    ui->lw0709StateFlags->setText(status);

    // Any non-zero MODE_CALIBRATION shows "on".
    ui->lw0709StateCalibrationMode->setText(stateValue(Param::MODE_CALIBRATION) != 0 ? tr("on") : tr("off"));
}

namespace {
const PageRegistration registration{PageFamily{
    "LW0708",
    {{DEV_LW0708, 36, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-LW0708")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new LW0708(nullptr); }}};
} // namespace
