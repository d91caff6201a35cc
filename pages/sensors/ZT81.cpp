#include "ZT81.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "inputssettingswidget.h"
#include "pagelists.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "ui_ZT81.h"

namespace {

// The protocol versions as the device stores them: major, then minor byte.
constexpr int protocolCode(int major, int minor) { return major | minor << 8; }

// The sensor's name in an input caption; types without a name read "off".
QString sensorTypeText(int type)
{
    switch (type) {
    case TEMP_SENSOR_NTC10000:
        return QStringLiteral("NTC10000");
    case TEMP_SENSOR_PT1000:
        return QStringLiteral("pt1000");
    default:
        return ZT81::tr("off");
    }
}

// Tenths of a degree as degrees, without a unit (235 reads 23.5).
QString tenthsOfDegree(const ParamField &f)
{
    return QString::number(double(readField(f.signedValue()).value_or(0)) / 10.0, 'g', 6);
}

// A caption names no sensor type but off, NTC10000 and pt1000: another one
// reads "off" over thresholds that stay enabled.
QList<UnreadableBytes> sensorTypeNotShown(const QWidget *caption, uint16_t id)
{
    const std::optional<qint64> type = readField(field(id));
    return NotShownFields(caption).tell(!type || *type <= TEMP_SENSOR_PT1000, field(id)).found();
}

void applySensorType(int type, QSpinBox *bottom, QSpinBox *upper)
{
    if (type == TEMP_SENSOR_NTC10000) {
        bottom->setRange(-55, 100);
        upper->setRange(-55, 100);
    } else if (type == TEMP_SENSOR_PT1000) {
        bottom->setRange(-60, 300);
        upper->setRange(-60, 300);
    }
    bottom->setEnabled(type != TEMP_SENSOR_OFF);
    upper->setEnabled(type != TEMP_SENSOR_OFF);
}

} // namespace

ZT81::ZT81(EDeviceType type, DevicesInterface *) : FormPage(type)
{
    initializeComboBoxes(this);
    // Both editions get the rows and long period lists of the ZT-81.
    inputs = new InputsSettingsWidget(DEV_ZT81, 2);
    ui->inputSettingsLayoutZt81->addWidget(inputs);
    if (isZt81())
        currentDevIsZt81();
    else
        currentDevIsZt71v2();
    ui->zt71ProtocolVersion->addItem(QStringLiteral("1.0"), protocolCode(1, 0));
    ui->zt71ProtocolVersion->addItem(QStringLiteral("2.0"), protocolCode(2, 0));
    connect(ui->zt81pulses1reset, &QPushButton::pressed, this, &ZT81::resetPulseCounter1);
    connect(ui->zt81pulses2reset, &QPushButton::pressed, this, &ZT81::resetPulseCounter2);
    bindings.sends(ui->zt81pulses1reset, CMD_RESET_PULSE_COUNTER_1).sends(ui->zt81pulses2reset, CMD_RESET_PULSE_COUNTER_2);
    showSensorTypeCaptions();

    // The sensor types are the device's (the ZT-71 v2's one sensor is
    // fixed): the inputs' captions and threshold ranges show them, and
    // nothing writes them. Filled before the thresholds, whose ranges they
    // set.
    bindings.editor(ui->zt81Input1Label, {Param::TEMPERATURE_SENSOR_TYPE_1}, [this] { showSensorTypes(); }, {})
        .shownOnly()
        .imageOnlyUnless({DEV_ZT81})
        .reportsValuesNotShown(
            [this] { return sensorTypeNotShown(ui->zt81Input1Label, Param::TEMPERATURE_SENSOR_TYPE_1); });
    if (isZt81()) {
        bindings.editor(ui->zt81Input2Label, {Param::TEMPERATURE_SENSOR_TYPE_2}, [this] { showSensorTypes(); }, {})
            .shownOnly()
            .reportsValuesNotShown(
                [this] { return sensorTypeNotShown(ui->zt81Input2Label, Param::TEMPERATURE_SENSOR_TYPE_2); });
    }
    bindings.combo(ui->ZT81_TransmissionPeriod, field(Param::TRANS_PERIOD))
        .combo(ui->ZT81_CollectionPeriodBox, field(Param::COLLECTION_PERIOD))
        .combo(ui->ZT81_TimeZoneBox, field(Param::TIMEZONE).signedValue());
    // Each lower threshold is filled before its upper one, so a stored pair
    // out of order keeps its upper value and shows the lower one below it.
    if (isZt81()) {
        bindings.spin(ui->zt81Input1Bottom, field(Param::TEMP_LIMIT_LOW_1).signedValue())
            .spin(ui->zt81Input1Upper, field(Param::TEMP_LIMIT_HIGH_1).signedValue())
            .spin(ui->zt81Input2Bottom, field(Param::TEMP_LIMIT_LOW_2).signedValue())
            .spin(ui->zt81Input2Upper, field(Param::TEMP_LIMIT_HIGH_2).signedValue())
            .tie(ui->zt81Input2Bottom, ui->zt81Input2Upper);
    } else {
        bindings.spin(ui->zt81Input1Bottom, field(Param::TEMPERATURE_LIMIT_LOW).signedValue())
            .spin(ui->zt81Input1Upper, field(Param::TEMPERATURE_LIMIT_HIGH).signedValue());
    }
    bindings.tie(ui->zt81Input1Bottom, ui->zt81Input1Upper)
        .checkCodes(ui->ZT81_InstantSendCheckBox, field(Param::INSTANT_SEND), 1, 0)
        .combo(ui->ZT81_CollectionPeriodOutOfThresholdBox, field(Param::ALARM_COLLECTION_PERIOD));
    // Two bytes, major then minor, so only a two-byte code is ever written.
    if (!isZt81())
        bindings.combo(ui->zt71ProtocolVersion, field(Param::PROTOCOL_VERSION));
    // Loaded after the thresholds, as their ranges are set before them. The
    // ZT-71 v2 keeps the second input's row hidden and does not exchange its
    // records, which go back as read; as the editor is one binding, it is
    // image-only for that edition.
    bindings.editor(inputs).imageOnlyUnless({DEV_ZT81});
}

void ZT81::currentDevIsZt71v2()
{
    const QList<QWidget *> secondInput{ui->ztBattType,      ui->ztPulse2,        ui->ztTemp2,
                                       ui->zt81Input2Label, ui->zt81Input2Upper, ui->zt81Input2Bottom};
    for (QWidget *widget : secondInput)
        widget->hide();
    inputs->setInputsCount(1);
    // Its one sensor is an NTC10000, which the device does not report.
    writeField(field(Param::TEMPERATURE_SENSOR_TYPE_1), TEMP_SENSOR_NTC10000);
    ThresholdGuard::keepOrdered(ui->zt81Input1Bottom, ui->zt81Input1Upper);
}

void ZT81::currentDevIsZt81()
{
    inputs->setInputsCount(2);
    ui->zt81ExtSettings->hide();
    ThresholdGuard::keepOrdered(ui->zt81Input1Bottom, ui->zt81Input1Upper);
    ThresholdGuard::keepOrdered(ui->zt81Input2Bottom, ui->zt81Input2Upper);
}

void ZT81::showSensorTypes()
{
    sensorTypes[0] = int(readField(field(Param::TEMPERATURE_SENSOR_TYPE_1)).value_or(TEMP_SENSOR_OFF));
    sensorTypes[1] = int(readField(field(Param::TEMPERATURE_SENSOR_TYPE_2)).value_or(TEMP_SENSOR_OFF));
    applySensorType(sensorTypes[0], ui->zt81Input1Bottom, ui->zt81Input1Upper);
    applySensorType(sensorTypes[1], ui->zt81Input2Bottom, ui->zt81Input2Upper);
    showSensorTypeCaptions();
}

void ZT81::showSensorTypeCaptions()
{
    ui->zt81Input1Label->setText(ui->zt81Input1Label->statusTip().arg(sensorTypeText(sensorTypes[0])));
    ui->zt81Input2Label->setText(ui->zt81Input2Label->statusTip().arg(sensorTypeText(sensorTypes[1])));
    // The sensor type the captions show is a value: a setting of the row is
    // named by its input alone, whatever sensor it shows.
    ui->zt81Input1Label->setAccessibleName(tr("Input %1").arg(1));
    ui->zt81Input2Label->setAccessibleName(tr("Input %1").arg(2));
}

void ZT81::updateState(int)
{
    updateStatesLabels(this);
    if (isZt81()) {
        ui->ZT81_MainBattLevel->setText(tr("%1%").arg(fieldNumber(field(Param::BATTERY_CHARGE_1))));
        switch (readField(field(Param::BATTERY_SELECT_1)).value_or(-1)) {
        case 0:
            ui->ZT81_BatteryType->setText(tr("main"));
            break;
        case 1:
            ui->ZT81_BatteryType->setText(tr("reserve"));
            break;
        default:
            break;
        }
        ui->ZT81_Pulses1->setText(fieldNumber(field(Param::PULSE1_COUNT)));
        ui->ZT81_Pulses2->setText(fieldNumber(field(Param::PULSE2_COUNT)));
        ui->ZT81_SensorTemp1->setText(tenthsOfDegree(field(Param::TEMPERATURE_SENSOR_1)));
        ui->ZT81_SensorTemp2->setText(tenthsOfDegree(field(Param::TEMPERATURE_SENSOR_2)));
    } else {
        ui->ZT81_MainBattLevel->setText(tr("%1%").arg(fieldNumber(field(Param::BATTERY_CHARGE))));
        ui->ZT81_Pulses1->setText(fieldNumber(field(Param::PULSE1_COUNT)));
        ui->ZT81_SensorTemp1->setText(tenthsOfDegree(field(Param::TEMPERATURE_SENSOR_1)));
    }
}

void ZT81::retranslate()
{
    FormPage::retranslate();
    showSensorTypeCaptions();
}

void ZT81::resetPulseCounter1()
{
    emit sendCommandToDevice(CMD_RESET_PULSE_COUNTER_1);
}

void ZT81::resetPulseCounter2()
{
    emit sendCommandToDevice(CMD_RESET_PULSE_COUNTER_2);
}

namespace {
const PageRegistration registration{PageFamily{
    "ZT81",
    {{DEV_ZT71_V2, 13, QT_TRANSLATE_NOOP("MainWindow", "Norq ZT-71 v2")},
     {DEV_ZT81, 14, QT_TRANSLATE_NOOP("MainWindow", "Norq ZT-81")}},
    {},
    [](EDeviceType type) -> DevicesInterface * { return new ZT81(type, nullptr); }}};
} // namespace
