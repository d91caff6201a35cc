#include "KV31.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "inputssettingswidget.h"
#include "pagelists.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "ui_KV31.h"

namespace {

// The version is stored major byte first; as a little-endian number that is
// major + 256 * minor.
constexpr int protocolCode(int major, int minor) { return major | minor << 8; }

} // namespace

KV31::KV31(EDeviceType type, DevicesInterface *) : FormPage(type)
{
    initializeComboBoxes(this);

    // Every edition has the second generation's input editor.
    inputs = new InputsSettingsWidget(DEV_KV31_V2, 4);
    ui->inputSettingsLayoutKv31->addWidget(inputs);
    // The customer edition keeps no pulse filters and alarms.
    inputs->setPulseSettingsStored(type != DEV_KV31_PQ);

    ui->confTimeoutWarning_2->hide();
    const bool extended = type == DEV_KV31_V2;
    if (extended) {
        PageLists::configuratorTimeouts(ui->kv31ConfiguratorTimeout, ui->confTimeoutWarning_2);
        ui->kv31ProtocolVer->addItem(QStringLiteral("1.0"), protocolCode(1, 0));
        ui->kv31ProtocolVer->addItem(QStringLiteral("2.1"), protocolCode(2, 1));
    } else {
        // Neither setting is exchanged by the other editions.
        ui->kv31ExtSettings->hide();
    }

    bindings.combo(ui->KV31_TransmissionPeriod, field(Param::TRANS_PERIOD))
        .combo(ui->KV31_CollectionPeriod, field(Param::COLLECTION_PERIOD))
        .combo(ui->KV31_TimeZone, field(Param::TIMEZONE).signedValue())
        .combo(ui->kv31ProtocolVer, field(Param::PROTOCOL_VERSION)).forTypes({DEV_KV31_V2})
        .combo(ui->kv31ConfiguratorTimeout, field(Param::CONFIGURATOR_TIMEOUT)).forTypes({DEV_KV31_V2})
        .editor(inputs).forTypes({DEV_KV31, DEV_KV31_V2})
        // The customer edition exchanges the inputs' modes and contact events
        // only; the editor's pulse filters and alarms stay in the image.
        .editor(inputs).forTypes({DEV_KV31_PQ}).imageOnly();

    const struct {
        QPushButton *button;
        kv_cmd_e command;
    } resets[] = {{ui->kv31ResetPulse1, CMD_RESET_PULSE_COUNTER_1},
                  {ui->kv31ResetPulse2, CMD_RESET_PULSE_COUNTER_2},
                  {ui->kv31ResetPulse3, CMD_RESET_PULSE_COUNTER_3},
                  {ui->kv31ResetPulse4, CMD_RESET_PULSE_COUNTER_4}};
    for (const auto &reset : resets) {
        const kv_cmd_e command = reset.command;
        connect(reset.button, &QPushButton::pressed, this, [this, command] { emit sendCommandToDevice(command); });
        bindings.sends(reset.button, command);
    }
}

void KV31::fillCurrentDevSettings()
{
    {
        // Loading settings is no change of the time-out.
        const QSignalBlocker quiet(ui->kv31ConfiguratorTimeout);
        FormPage::fillCurrentDevSettings();
    }
    ui->confTimeoutWarning_2->hide();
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

namespace {
const PageRegistration registration{PageFamily{
    "KV31",
    {{DEV_KV31, 1, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-31")},
     {DEV_KV31_V2, 2, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-31"), " v2"}},
    {uint8_t(DEV_KV31_PQ)},
    [](EDeviceType type) -> DevicesInterface * { return new KV31(type, nullptr); }}};
} // namespace
