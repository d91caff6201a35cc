#include "KV32.h"

#include <QSignalBlocker>

#include <array>

#include "inputssettingswidget.h"
#include "logcategories.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "scenarioswidget.h"
#include "translatedlist.h"
#include "ui_KV32.h"

namespace {

constexpr int kInputs = 4;
constexpr int kGuardMode = 2;

// The "Guard" item is the second one of every mode list.
constexpr int kGuardIndex = 1;

uint16_t inputId(uint16_t first, int input) { return uint16_t(first + input - 1); }

// Whether the device of `type` exchanges the setting `id`.
bool exchanged(EDeviceType type, uint16_t id) { return DeviceTypesSettings.contains(type, id); }

} // namespace

KV32::KV32(EDeviceType deviceType, DevicesInterface * /*parent*/) : FormPage(deviceType), type(deviceType)
{
    initializeComboBoxes(this);
    ui->confTimeoutWarning->hide();
    switch (type) {
    case DEV_KV32:
        currentDevIsKv32();
        break;
    case DEV_KV32R:
        currentDevIsKv32R();
        break;
    case DEV_KV32_V2:
        currentDevIsKv32v2();
        break;
    default:
        break;
    }
    fillLists();
    declareFields();

    connect(ui->kv32ConfiguratorTimeout, &QComboBox::currentIndexChanged, this, &KV32::showBatteryLifeWarning);
    for (QPushButton *reset : {ui->kv32ResetPulse1, ui->kv32ResetPulse2, ui->kv32ResetPulse3, ui->kv32ResetPulse4})
        connect(reset, &QPushButton::pressed, this, &KV32::resetPulseCounter);
}

KV32::~KV32()
{
    delete inputsEditorWidget;
    delete scenariosEditorWidget;
}

void KV32::currentDevIsKv32()
{
    for (QWidget *w : {ui->kv32outputsettings, static_cast<QWidget *>(ui->inputSettingsGroupKv32),
                       ui->kv32OutputDefault, static_cast<QWidget *>(ui->kv32ScenariosGroup),
                       static_cast<QWidget *>(ui->outputSettingsGroup), static_cast<QWidget *>(ui->kv32ExtSettings)})
        w->hide();
}

void KV32::currentDevIsKv32R()
{
    for (QWidget *w : {ui->kv32outputsettings, static_cast<QWidget *>(ui->kv32battlabel),
                       static_cast<QWidget *>(ui->KV32BatteryLevel),
                       static_cast<QWidget *>(ui->inputSettingsGroupKv32), static_cast<QWidget *>(ui->kv32ExtSettings)})
        w->hide();
    scenariosEditorWidget = new ScenariosWidget(DEV_KV32R, nullptr);
    ui->kv32ScenariosLayout->addWidget(scenariosEditorWidget);
    // Connected before the lists are filled: filling selects "Pulse", which
    // already withholds every input as a trigger.
    for (QComboBox *mode : modeCombos())
        connect(mode, &QComboBox::currentIndexChanged, this, &KV32::changeInputMode);
}

void KV32::currentDevIsKv32v2()
{
    for (QWidget *w : {ui->kv32outputsettings, static_cast<QWidget *>(ui->kv32InputSettingsOld),
                       static_cast<QWidget *>(ui->kv32GuardSettingsOld),
                       static_cast<QWidget *>(ui->kv32pulseFilteringGroup)})
        w->hide();
    scenariosEditorWidget = new ScenariosWidget(DEV_KV32_V2, nullptr);
    ui->kv32ScenariosLayout->addWidget(scenariosEditorWidget);
    inputsEditorWidget = new InputsSettingsWidget(DEV_KV32_V2, kInputs, nullptr);
    ui->kv32InputsEditorLayout->addWidget(inputsEditorWidget);
    connect(inputsEditorWidget, &InputsSettingsWidget::modeInputChanged, scenariosEditorWidget,
            [this](int InputNumber, int index) { scenariosEditorWidget->setEnabledInput(InputNumber, index != 0); });
}

void KV32::fillLists()
{
    TranslatedList::fill(ui->kv32ConfiguratorTimeout, "KV32",
                         {{0, QT_TRANSLATE_NOOP("KV32", "No timeout")},
                          {30, QT_TRANSLATE_NOOP("KV32", "30 seconds")},
                          {60, QT_TRANSLATE_NOOP("KV32", "1 minute")},
                          {120, QT_TRANSLATE_NOOP("KV32", "2 minutes")},
                          {180, QT_TRANSLATE_NOOP("KV32", "3 minutes")},
                          {240, QT_TRANSLATE_NOOP("KV32", "4 minutes")},
                          {300, QT_TRANSLATE_NOOP("KV32", "5 minutes")},
                          {600, QT_TRANSLATE_NOOP("KV32", "10 minutes")},
                          {900, QT_TRANSLATE_NOOP("KV32", "15 minutes")}});
    for (QComboBox *mode : modeCombos())
        TranslatedList::fill(mode, "KV32", {{1, QT_TRANSLATE_NOOP("KV32", "Pulse")}, {2, QT_TRANSLATE_NOOP("KV32", "Guard")}});
    for (QComboBox *output : {ui->KV32Output1Mode, ui->KV32Output2Mode})
        TranslatedList::fill(output, "KV32",
                             {{1, QT_TRANSLATE_NOOP("KV32", "Managed by LoRaWAN network")},
                              {2, QT_TRANSLATE_NOOP("KV32", "Managed by input 1")},
                              {3, QT_TRANSLATE_NOOP("KV32", "Managed by input 2")},
                              {4, QT_TRANSLATE_NOOP("KV32", "Managed by input 3")},
                              {5, QT_TRANSLATE_NOOP("KV32", "Managed by input 4")}});
    for (QComboBox *guard : guardCombos())
        TranslatedList::fill(guard, "KV32",
                             {{1, QT_TRANSLATE_NOOP("KV32", "short")},
                              {2, QT_TRANSLATE_NOOP("KV32", "open")},
                              {3, QT_TRANSLATE_NOOP("KV32", "short and open")}});
    // That edition's outputs switch off at 1.
    const bool inverted = type == DEV_KV32R;
    for (QComboBox *normal : {ui->kv32DefaultOut1, ui->kv32DefaultOut2})
        TranslatedList::fill(normal, "KV32",
                             {{inverted ? 1 : 0, QT_TRANSLATE_NOOP("KV32", "Off")},
                              {inverted ? 0 : 1, QT_TRANSLATE_NOOP("KV32", "On")}});
    // The protocol version is stored major byte first, so its two bytes read
    // as one little-endian number: 01 00 is 1, 02 00 is 2.
    ui->kv32ProtocolVer->addItem(QStringLiteral("1.0"), 0x0001);
    ui->kv32ProtocolVer->addItem(QStringLiteral("2.0"), 0x0002);
}

void KV32::declareFields()
{
    const bool editorOwnsInputs = inputsEditorWidget != nullptr;
    // Fields the device exchanges go to `bindings`; the rest pass through.
    auto owner = [this, editorOwnsInputs](uint16_t id, bool inputField) -> SettingBindings & {
        return exchanged(type, id) && !(inputField && editorOwnsInputs) ? bindings : passThrough;
    };
    const std::array<QComboBox *, kInputs> modes = modeCombos();
    const std::array<QComboBox *, kInputs> guards = guardCombos();
    QSpinBox *const pulses[kInputs] = {ui->pulseDuration1, ui->pulseDuration2, ui->pulseDuration3, ui->pulseDuration4};
    QSpinBox *const pauses[kInputs] = {ui->pauseDuration1, ui->pauseDuration2, ui->pauseDuration3, ui->pauseDuration4};
    for (int n = 1; n <= kInputs; ++n) {
        const uint16_t mode = inputId(Param::INPUT1_MODE, n);
        owner(mode, true).combo(modes[n - 1], field(mode));
    }
    for (int n = 1; n <= kInputs; ++n) {
        const uint16_t guard = inputId(Param::INPUT1_GUARD_MODE, n);
        owner(guard, true).combo(guards[n - 1], field(guard));
    }
    owner(Param::OUTPUT1_MODE, false).combo(ui->KV32Output1Mode, field(Param::OUTPUT1_MODE));
    owner(Param::OUTPUT2_MODE, false).combo(ui->KV32Output2Mode, field(Param::OUTPUT2_MODE));
    owner(Param::TRANS_PERIOD, false).combo(ui->KV32TransmissionPeriod, field(Param::TRANS_PERIOD));
    owner(Param::COLLECTION_PERIOD, false).combo(ui->KV32_CollectionPeriod, field(Param::COLLECTION_PERIOD));
    owner(Param::PROTOCOL_VERSION, false).combo(ui->kv32ProtocolVer, field(Param::PROTOCOL_VERSION));
    owner(Param::TIMEZONE, false).combo(ui->KV32_TimeZone, field(Param::TIMEZONE).signedValue());
    for (int n = 1; n <= kInputs; ++n) {
        const uint16_t filter = inputId(Param::PULSE_FILTER1, n);
        owner(filter, true).spin(pulses[n - 1], field(filter).at(0, 2));
    }
    for (int n = 1; n <= kInputs; ++n) {
        const uint16_t filter = inputId(Param::PULSE_FILTER1, n);
        owner(filter, true).spin(pauses[n - 1], field(filter).at(2, 2));
    }
    owner(Param::CONFIGURATOR_TIMEOUT, false).combo(ui->kv32ConfiguratorTimeout, field(Param::CONFIGURATOR_TIMEOUT));
    owner(Param::OUTPUT1_NORMAL_STATE, false).combo(ui->kv32DefaultOut1, field(Param::OUTPUT1_NORMAL_STATE));
    owner(Param::OUTPUT2_NORMAL_STATE, false).combo(ui->kv32DefaultOut2, field(Param::OUTPUT2_NORMAL_STATE));
}

std::array<QComboBox *, 4> KV32::modeCombos() const
{
    return {ui->KV32INput1Mode, ui->KV32INput2Mode, ui->KV32INput3Mode, ui->KV32INput4Mode};
}

std::array<QComboBox *, 4> KV32::guardCombos() const
{
    return {ui->KV32_GuardInput1Setting, ui->KV32_GuardInput2Setting, ui->KV32_GuardInput3Setting,
            ui->KV32_GuardInput4Setting};
}

void KV32::enableGuardCombos()
{
    const std::array<QComboBox *, kInputs> guards = guardCombos();
    for (int n = 1; n <= kInputs; ++n)
        guards[n - 1]->setEnabled(readField(field(inputId(Param::INPUT1_MODE, n))) == kGuardMode);
}

void KV32::collectNewDevSettings()
{
    FormPage::collectNewDevSettings();
    passThrough.collect();
    enableGuardCombos();
    // The inputs editor writes after the hidden input widgets, so its values
    // are the ones that stay.
    if (inputsEditorWidget && inputsShown.changed())
        inputsEditorWidget->updateSetting();
    if (scenariosEditorWidget) {
        // An untouched editor only loads again, which repairs the comparison
        // code the device requires and leaves the rest as stored (a duration
        // beyond the box's range, a row hidden for an unknown trigger).
        if (scenariosShown.changed())
            scenariosEditorWidget->updateSetting();
        else
            scenariosEditorWidget->updateUI();
    }
}

void KV32::fillCurrentDevSettings()
{
    {
        // Only a change the user makes warns about the battery.
        const QSignalBlocker quiet(ui->kv32ConfiguratorTimeout);
        FormPage::fillCurrentDevSettings();
        passThrough.fill();
    }
    ui->confTimeoutWarning->hide();
    enableGuardCombos();
    if (inputsEditorWidget) {
        inputsEditorWidget->updateUI();
        inputsShown.take(inputsEditorWidget);
    }
    if (scenariosEditorWidget) {
        scenariosEditorWidget->updateUI();
        scenariosShown.take(scenariosEditorWidget);
    }
    qCDebug(lcMeters).noquote() << "pv new" << parameterBytesCopy(Param::PROTOCOL_VERSION).toHex(' ');
}

void KV32::updateState(int)
{
    updateStatesLabels(this);
    ui->KV32LoRaWANClass->setText(readField(field(Param::LORAWAN_CLASS)) == 1 ? tr("CLASS A") : tr("CLASS C"));
    QLabel *const counts[kInputs] = {ui->KV32Input1PulseCount, ui->KV32Input2PulseCount, ui->KV32Input3PulseCount,
                                     ui->KV32Input4PulseCount};
    QLabel *const floors[kInputs] = {ui->kv32pulseLo1, ui->kv32pulseLo2, ui->kv32pulseLo3, ui->kv32pulseLo4};
    QLabel *const ceilings[kInputs] = {ui->kv32pulseUp1, ui->kv32pulseUp2, ui->kv32pulseUp3, ui->kv32pulseUp4};
    for (int n = 1; n <= kInputs; ++n) {
        counts[n - 1]->setText(QString::number(readField(field(inputId(Param::PULSE1_COUNT, n))).value_or(0)));
        floors[n - 1]->setText(QString::number(readField(field(inputId(Param::PULSES_FLOOR_1, n))).value_or(0)));
        ceilings[n - 1]->setText(QString::number(readField(field(inputId(Param::PULSES_CEIL_1, n))).value_or(0)));
    }
}

void KV32::retranslate()
{
    FormPage::retranslate();
    TranslatedList::retranslate(this);
}

void KV32::showBatteryLifeWarning(int)
{
    qCDebug(lcMeters) << "warning, changing of this option can reduce battery life";
    ui->confTimeoutWarning->show();
}

void KV32::resetPulseCounter()
{
    const QString name = sender() ? sender()->objectName() : QString();
    const kv_cmd_e commands[kInputs] = {CMD_RESET_PULSE_COUNTER_1, CMD_RESET_PULSE_COUNTER_2,
                                        CMD_RESET_PULSE_COUNTER_3, CMD_RESET_PULSE_COUNTER_4};
    for (int n = 1; n <= kInputs; ++n) {
        if (name.contains(QStringLiteral("Pulse%1").arg(n))) {
            emit sendCommandToDevice(commands[n - 1]);
            return;
        }
    }
}

void KV32::changeInputMode(int index)
{
    const std::array<QComboBox *, kInputs> modes = modeCombos();
    for (int n = 1; n <= kInputs; ++n) {
        if (sender() == modes[n - 1] && scenariosEditorWidget) {
            scenariosEditorWidget->setEnabledInput(n, index == kGuardIndex);
            return;
        }
    }
}

namespace {
const PageRegistration registration{PageFamily{
    "KV32",
    {{DEV_KV32, 3, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-32")},
     {DEV_KV32R, 4, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-32R")},
     {DEV_KV32_V2, 5, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-32"), " v2"}},
    {},
    [](EDeviceType type) -> DevicesInterface * { return new KV32(type, nullptr); }}};
} // namespace
