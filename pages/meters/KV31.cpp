#include "KV31.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "inputssettingswidget.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "ui_KV31.h"

namespace {

struct TimeoutItem {
    const char *text;
    int seconds;
};

constexpr TimeoutItem kTimeouts[] = {
    {QT_TRANSLATE_NOOP("KV31", "No timeout"), 0},    {QT_TRANSLATE_NOOP("KV31", "30 seconds"), 30},
    {QT_TRANSLATE_NOOP("KV31", "1 minute"), 60},     {QT_TRANSLATE_NOOP("KV31", "2 minutes"), 120},
    {QT_TRANSLATE_NOOP("KV31", "3 minutes"), 180},   {QT_TRANSLATE_NOOP("KV31", "4 minutes"), 240},
    {QT_TRANSLATE_NOOP("KV31", "5 minutes"), 300},   {QT_TRANSLATE_NOOP("KV31", "10 minutes"), 600},
    {QT_TRANSLATE_NOOP("KV31", "15 minutes"), 900},
};

// The version is stored major byte first; as a little-endian number that is
// major + 256 * minor.
constexpr int protocolCode(int major, int minor) { return major | minor << 8; }

} // namespace

KV31::KV31(EDeviceType type, DevicesInterface *)
    : deviceType(type)
{
    initializeComboBoxes(this);
    ui->confTimeoutWarning_2->hide();

    // Every edition has the second generation's input editor.
    inputs = new InputsSettingsWidget(DEV_KV31_V2, 4);
    ui->inputSettingsLayoutKv31->addWidget(inputs);

    bindings.combo(ui->KV31_TransmissionPeriod, field(Param::TRANS_PERIOD))
        .combo(ui->KV31_CollectionPeriod, field(Param::COLLECTION_PERIOD))
        .combo(ui->KV31_TimeZone, field(Param::TIMEZONE).signedValue());

    if (hasExtendedSettings()) {
        for (const TimeoutItem &item : kTimeouts)
            ui->kv31ConfiguratorTimeout->addItem(tr(item.text), item.seconds);
        // Connected after the items exist, so building the list shows nothing.
        connect(ui->kv31ConfiguratorTimeout, &QComboBox::currentIndexChanged, this, &KV31::showBatteryLifeWarning);
        ui->kv31ProtocolVer->addItem(QStringLiteral("1.0"), protocolCode(1, 0));
        ui->kv31ProtocolVer->addItem(QStringLiteral("2.1"), protocolCode(2, 1));
        bindings.combo(ui->kv31ProtocolVer, field(Param::PROTOCOL_VERSION))
            .combo(ui->kv31ConfiguratorTimeout, field(Param::CONFIGURATOR_TIMEOUT));
    } else {
        // Neither setting is exchanged by the other editions.
        ui->kv31ExtSettings->hide();
    }

    for (QPushButton *reset : {ui->kv31ResetPulse1, ui->kv31ResetPulse2, ui->kv31ResetPulse3, ui->kv31ResetPulse4})
        connect(reset, &QPushButton::pressed, this, &KV31::resetPulseCounter);
}

void KV31::fillCurrentDevSettings()
{
    {
        // Loading settings is no change of the time-out.
        const QSignalBlocker quiet(ui->kv31ConfiguratorTimeout);
        FormPage::fillCurrentDevSettings();
    }
    ui->confTimeoutWarning_2->hide();
    inputs->updateUI();
}

void KV31::collectNewDevSettings()
{
    FormPage::collectNewDevSettings();
    inputs->updateSetting();
}

void KV31::updateState(int)
{
    updateStatesLabels(this);
    const struct {
        QLabel *count, *floor, *ceiling;
    } rows[] = {
        {ui->KV31Input1PulseCount, ui->kv31pulseLo1, ui->kv31pulseUp1},
        {ui->KV31Input2PulseCount, ui->kv31pulseLo2, ui->kv31pulseUp2},
        {ui->KV31Input3PulseCount, ui->kv31pulseLo3, ui->kv31pulseUp3},
        {ui->KV31Input4PulseCount, ui->kv31pulseLo4, ui->kv31pulseUp4},
    };
    for (int i = 0; i < 4; ++i) {
        rows[i].count->setText(fieldNumber(field(uint16_t(Param::PULSE1_COUNT + i))));
        rows[i].floor->setText(fieldNumber(field(uint16_t(Param::PULSES_FLOOR_1 + i))));
        rows[i].ceiling->setText(fieldNumber(field(uint16_t(Param::PULSES_CEIL_1 + i))));
    }
}

void KV31::retranslate()
{
    FormPage::retranslate();
    if (!hasExtendedSettings())
        return;
    for (int i = 0; i < ui->kv31ConfiguratorTimeout->count() && i < int(std::size(kTimeouts)); ++i)
        ui->kv31ConfiguratorTimeout->setItemText(i, tr(kTimeouts[i].text));
}

void KV31::showBatteryLifeWarning(int)
{
    ui->confTimeoutWarning_2->show();
}

void KV31::resetPulseCounter()
{
    // One slot serves the four buttons; the input is in the button's name.
    const QString name = sender() ? sender()->objectName() : QString();
    const kv_cmd_e commands[] = {CMD_RESET_PULSE_COUNTER_1, CMD_RESET_PULSE_COUNTER_2, CMD_RESET_PULSE_COUNTER_3,
                                 CMD_RESET_PULSE_COUNTER_4};
    for (int input = 1; input <= 4; ++input) {
        if (name.contains(QStringLiteral("Pulse%1").arg(input))) {
            emit sendCommandToDevice(commands[input - 1]);
            return;
        }
    }
}

namespace {
const PageRegistration registration{PageFamily{
    "KV31",
    {{DEV_KV31, 1, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-31")},
     {DEV_KV31_V2, 2, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-31"), " v2"}},
    {uint8_t(DEV_KV31_PQ)},
    [](EDeviceType type) -> DevicesInterface * { return new KV31(type, nullptr); }}};
} // namespace
