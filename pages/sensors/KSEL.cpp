/*
 * Builds the page of an insulation-resistance monitoring module and turns its raw states into
 * text. The constructor adds the inputs widget, the 1-Wire limit table and the sensor block. It
 * fills the Hall-action and sensor-type lists and wires the command buttons. It then binds each
 * control to a parameter, several of them to bit masks inside one shared parameter. updateState
 * refreshes the labels, the limit table and the 1-Wire sensors, and grades the four resistance
 * readings with coloured class labels. The registration forwards the page's 1-Wire order request
 * to the page host.
 */
#include "KSEL.h"

#include "ui_KSEL.h"

#include "devicetextlog.h"
#include "guardedcommand.h"
#include "inputssettingswidget.h"
#include "onewiresensorblock.h"
#include "onewiresettingstable.h"
#include "pagehost.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "translatedlist.h"

#include <QLocale>

namespace {

// RESIST_ALARM_CONFIG bits.
constexpr uint64_t kWireBreakA = 0x01;
constexpr uint64_t kWetA = 0x02;
constexpr uint64_t kWireBreakB = 0x04;
constexpr uint64_t kWetB = 0x08;
// Master switch of resistance control. enableResistanceControl owns this bit and the four alarm
// boxes own 0x01 to 0x08, so each box changes only its own bit of the one parameter.
constexpr uint64_t kResistanceControl = 0x10;
// GUARD_HALL_SENSOR_MODE: action on a detected field, on a lost field.
constexpr uint64_t kHallDetected = 0x03;
// The two Hall lists share GUARD_HALL_SENSOR_MODE: the detected action sits in bits 0-1 and the
// lost action in bits 2-3, each holding list value 0, 1 or 2.
constexpr uint64_t kHallLost = 0x0C;
// ONEWIRE_CONFIG: 1-Wire on, sensor type.
constexpr uint64_t kOneWireOn = 0x01;
constexpr uint64_t kSensorType = 0x0E;
// The type mask covers three bits (1 to 3), which gives eight codes, 0 to 7.
constexpr int kSensorTypes = 8;
constexpr qint64 kPollStepMinutes = 5;

// Insulation values (0.1 kOhm) and signal-wire values (Ohm) that are no reading.
constexpr int kInsulationNotMeasured = 0xFFFE;
constexpr int kInsulationAbove = 0xFFFF;
// Signal-wire readings up to 200 ohms count as fine. 254 and 255 are markers, not measured ohms.
constexpr int kWireFine = 200;
constexpr int kWireNotMeasured = 254;
constexpr int kWireAbove = 255;

const char *const kRed = "250, 128, 114";
const char *const kGreen = "0, 255, 127";
const char *const kYellow = "255, 215, 0";

// Writes the text and paints the label's background with the given rgb triple, padded and rounded.
void showClass(QLabel *label, const QString &text, const char *colour)
{
    label->setText(text);
    label->setStyleSheet(QStringLiteral("QLabel { background-color: rgb(%1); padding: 5px; border-radius: 5px;}")
                             .arg(QLatin1String(colour)));
}

} // namespace

// Each bound is exclusive: 5999 ohms gives 0, 6000 gives 5, 100999 gives 4, and 1001000 or more
// gives 1.
unsigned int resistanceRanging(unsigned int ohms)
{
    if (ohms < 6000)
        return 0;
    if (ohms < 51000)
        return 5;
    if (ohms < 101000)
        return 4;
    if (ohms < 501000)
        return 3;
    if (ohms < 1001000)
        return 2;
    return 1;
}

KSEL::KSEL(DevicesInterface * /*parent*/) : FormPage(DEV_KSEL)
{
    initializeComboBoxes(this);
    m_inputs = new InputsSettingsWidget(DEV_KSEL, 2);
    ui->inputsSettingsLayout->addWidget(m_inputs);
    m_limitTable = new OneWireSettingsTable;
    ui->oneWireGBLayout->addWidget(m_limitTable);

    m_oneWire = new OneWireSensorBlock(this,
                                       {ui->OneWireGroupBox, nullptr, nullptr, ui->addOneSesorsButton,
                                        ui->addAllSesorsButton, ui->DW1OneWireDeleteAllSensorsBtn,
                                        ui->editOneWireSensors},
                                       OneWireSensorBlock::HiddenRows::Refresh);
    // The block's order request is re-emitted as buttonEditOneWairePressed, which the registration
    // below passes to PageHost::editOneWireSensorOrder.
    connect(m_oneWire, &OneWireSensorBlock::orderRequested, this, &KSEL::buttonEditOneWairePressed);
    m_oneWire->nameIn(bindings);

    for (QComboBox *box : {ui->hallFieldDetected, ui->hallFieldLoss})
        TranslatedList::append(box, "KSEL",
                               {{QT_TRANSLATE_NOOP("KSEL", "Off"), 0},
                                {QT_TRANSLATE_NOOP("KSEL", "Generate record"), 1},
                                {QT_TRANSLATE_NOOP("KSEL", "Generate and send"), 2}});
    // Every 3-bit code a device can hold has an item, shown as the code.
    for (int code = 0; code < kSensorTypes; ++code)
        ui->oneWireSensorType->addItem(QString::number(code), code);

    // The pulse resets emit their commands directly. Adding to the black box goes through
    // GuardedCommand, and clearing it asks a question first.
    connect(ui->pulseReset1Button, &QPushButton::pressed, this, &KSEL::resetPulseCounter1);
    connect(ui->pulseReset2Button, &QPushButton::pressed, this, &KSEL::resetPulseCounter2);
    connect(ui->AddbbDataButton, &QPushButton::pressed, this, &KSEL::addDataToBlackBox);
    connect(ui->clearBBButton, &QPushButton::pressed, this, &KSEL::clearBlackBoxAtDevice);
    bindings.sends(ui->pulseReset1Button, CMD_RESET_PULSE_COUNTER_1)
        .sends(ui->pulseReset2Button, CMD_RESET_PULSE_COUNTER_2)
        .sends(ui->AddbbDataButton, CMD_ADD_DATA_TO_BLACK_BOX)
        .sends(ui->clearBBButton, CMD_CLEAR_BLACK_BOX);

    // The groups follow their boxes at all times; the 1-Wire sensor type and
    // polling period stay editable whatever the box says.
    const auto follow = [this](QCheckBox *box, std::initializer_list<QWidget *> widgets) {
        for (QWidget *w : widgets) {
            // The state is copied once now because toggled fires only on later changes.
            w->setEnabled(box->isChecked());
            connect(box, &QCheckBox::toggled, w, &QWidget::setEnabled);
        }
    };
    follow(ui->enableResistanceControl, {ui->qx14guardSettings, ui->warmUpSettings_2});
    follow(ui->ext1WireEnable, {ui->oneWireGB, ui->oneWireControls});

    m_log = new DeviceTextLog(ui->DeviceOutput_2);

    // The limit rows follow the sensors' order, which the indexes give.
    bindings
        .editor(
            m_limitTable, m_limitTable->records(),
            [this] {
                m_limitTable->updateUI();
                m_limitTable->updateIndexes();
            },
            [this] { m_limitTable->updateSetting(); })
        .reportsValuesNotShown([this] { return m_limitTable->valuesNotShown(); })
        .namesSettings([this](uint16_t id) { return m_limitTable->settingCaption(id); })
        .editor(m_inputs)
        .combo(ui->CollectionPeriod, field(Param::COLLECTION_PERIOD))
        .combo(ui->TransmissionPeriod, field(Param::TRANS_PERIOD))
        .combo(ui->Timezone, field(Param::TIMEZONE).signedValue())
        .combo(ui->hallFieldDetected, field(Param::GUARD_HALL_SENSOR_MODE), kHallDetected)
        .combo(ui->hallFieldLoss, field(Param::GUARD_HALL_SENSOR_MODE), kHallLost)
        .check(ui->enableResistanceControl, field(Param::RESIST_ALARM_CONFIG), kResistanceControl)
        .spin(ui->startupTime_2, field(Param::ZP_HEAT_TIME))
        .spin(ui->rThresholdA, field(Param::RAI_THRESHOLD))
        .spin(ui->rThresholdB, field(Param::RBI_THRESHOLD))
        .check(ui->awCheckBox, field(Param::RESIST_ALARM_CONFIG), kWireBreakA)
        .check(ui->aiCheckBox, field(Param::RESIST_ALARM_CONFIG), kWetA)
        .check(ui->bwCheckBox, field(Param::RESIST_ALARM_CONFIG), kWireBreakB)
        .check(ui->biCheckBox, field(Param::RESIST_ALARM_CONFIG), kWetB)
        .check(ui->ext1WireEnable, field(Param::ONEWIRE_CONFIG), kOneWireOn)
        .combo(ui->oneWireSensorType, field(Param::ONEWIRE_CONFIG), kSensorType)
        .spin(ui->oneWirePeriod, field(Param::ONEWIRE_POLLPERIOD), ValueMapping::scaled(kPollStepMinutes))
        // Turned on by the user, the control goes out with the times shown.
        .setsUp(ui->enableResistanceControl, {ui->startupTime_2, ui->rThresholdA, ui->rThresholdB});
    // Run once at the end, so lists built through TranslatedList show translated texts from the
    // first display.
    retranslate();
}

void KSEL::retranslate()
{
    FormPage::retranslate();
    TranslatedList::retranslate(this);
}

void KSEL::updateState(int /*firmwareLevel*/)
{
    updateStatesLabels(this);
    m_limitTable->updateStates();
    // Counts are cast to quint64 and shown unsigned. A missing reading shows 0.
    ui->Input1PulseCntLabel->setText(QString::number(quint64(readField(field(Param::PULSE1_COUNT)).value_or(0))));
    ui->Input2PulseCntLabel->setText(QString::number(quint64(readField(field(Param::PULSE2_COUNT)).value_or(0))));
    // Millivolts, although the name carries the battery token that gave it a percentage above.
    ui->BatteryVoltageLabel->setText(QString::number(readField(field(Param::SYPPLY_VOLTAGE)).value_or(0)));
    ui->HallStateLabel->setText(QString::number(readField(field(Param::HALL_SENSOR)).value_or(0)));
    ui->bbCountLabel->setText(QString::number(quint64(readField(field(Param::TOTAL_BLACK_BOX_MESSAGES)).value_or(0))));
    m_oneWire->updateSensors();
    showInsulation(Param::RESISTANCE_A1, ui->Input1ResistLabel, ui->ra1Label);
    showSignalWire(Param::RESISTANCE_A2, ui->Input2ResistLabel, ui->ra2Label);
    showInsulation(Param::RESISTANCE_B1, ui->Input3ResistLabel, ui->rb1Label);
    showSignalWire(Param::RESISTANCE_B2, ui->Input4ResistLabel, ui->rb2Label);
    // The 1-Wire group gets a minimum height of 950 when FUNCTIONALITY reads 1, and 300 otherwise,
    // including when it is missing.
    ui->oneWireGB->setMinimumHeight(readField(field(Param::FUNCTIONALITY)).value_or(0) == 1 ? 950 : 300);
    m_limitTable->updateStates();
    m_limitTable->updateIndexes();
}

// Readings are tenths of a kOhm. 1234 shows as 123.4 and ranks as 123400 ohms, class 3. 0xFFFF
// shows as >6553.5 and ranks as 6553500 ohms, class 1. Anything under 60 tenths ranks 0 and shows
// a yellow "soaking".
void KSEL::showInsulation(uint16_t id, QLabel *value, QLabel *classLabel)
{
    const qint64 tenths = readField(field(id)).value_or(0);
    // The shortest form drops a zero fraction: 50 tenths shows as 5.
    QString text = QString::number(tenths / 10.0, 'g', QLocale::FloatingPointShortest);
    if (tenths == kInsulationNotMeasured) {
        value->setText(QStringLiteral("-"));
        showClass(classLabel, tr("not measured"), kRed);
        return;
    }
    if (tenths == kInsulationAbove)
        text.prepend(QLatin1Char('>'));
    value->setText(text);
    const unsigned int rank = resistanceRanging(unsigned(tenths) * 100);
    if (rank == 0)
        showClass(classLabel, tr("soaking"), kYellow);
    else
        showClass(classLabel, tr("norm %1").arg(rank), kGreen);
}

// The checks run in order. Up to 200 ohms is a green "fine", and 254 shows a dash with a red "not
// measured". Anything else, such as 201, or 255 shown as >255, is a red "open circuit".
void KSEL::showSignalWire(uint16_t id, QLabel *value, QLabel *classLabel)
{
    const qint64 ohms = readField(field(id)).value_or(0);
    QString text = QString::number(ohms);
    if (ohms == kWireAbove)
        text.prepend(QLatin1Char('>'));
    if (ohms <= kWireFine) {
        showClass(classLabel, tr("fine"), kGreen);
    } else if (ohms == kWireNotMeasured) {
        text = QStringLiteral("-");
        showClass(classLabel, tr("not measured"), kRed);
    } else {
        showClass(classLabel, tr("open circuit"), kRed);
    }
    value->setText(text);
}

void KSEL::resetPulseCounter1()
{
    emit sendCommandToDevice(CMD_RESET_PULSE_COUNTER_1);
}

void KSEL::resetPulseCounter2()
{
    emit sendCommandToDevice(CMD_RESET_PULSE_COUNTER_2);
}

void KSEL::addDataToBlackBox()
{
    GuardedCommand::send(this, CMD_ADD_DATA_TO_BLACK_BOX);
}

void KSEL::clearBlackBoxAtDevice()
{
    // Unlike the add command above, clearing goes through a confirmation question first.
    GuardedCommand::sendAfterQuestion(this, CMD_CLEAR_BLACK_BOX, tr("Are you sure you want to clear the black box?"));
}

void KSEL::appendDeviceText(const QString &text)
{
    m_log->append(text);
}

void KSEL::clearDeviceText()
{
    m_log->clear();
}

namespace {
const PageRegistration registration{PageFamily{
    "KSEL",
    {{DEV_KSEL, 25, QT_TRANSLATE_NOOP("MainWindow", "Norq KSEL")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new KSEL(nullptr); },
    [](DevicesInterface *page, EDeviceType, PageHost &host) {
        // The cast relies on this family's factory, which creates only KSEL pages. The host is
        // captured by reference, so it must outlive the connection.
        QObject::connect(static_cast<KSEL *>(page), &KSEL::buttonEditOneWairePressed, page,
                         [&host](int count) { host.editOneWireSensorOrder(count); });
    }}};
} // namespace
