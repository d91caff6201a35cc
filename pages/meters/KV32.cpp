/*
 * Builds one page for three device codes: the constructor hides the parts a code lacks and may
 * create a scenarios editor and an inputs editor. It then fills the fixed lists and binds each
 * widget to its setting, marking image-only those this code does not exchange. Guard lists follow
 * the mode lists through enableGuardCombos, which runs after every fill and collect. On KV-32R the
 * mode lists, and on v2 the inputs editor, switch inputs on or off as scenario triggers.
 * updateState shows each input's count and thresholds.
 */
#include "KV32.h"

#include <QSignalBlocker>
#include <QSpinBox>

#include <array>

#include "inputssettingswidget.h"
#include "logcategories.h"
#include "pagelists.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "scenarioswidget.h"
#include "translatedlist.h"
#include "ui_KV32.h"

namespace {

constexpr int kInputs = 4;
// The stored code of "Guard" in the mode lists filled below; "Pulse" is 1.
constexpr int kGuardMode = 2;

// The "Guard" item is the second one of every mode list.
constexpr int kGuardIndex = 1;

// The codes whose inputs the page's own lists set; the second generation's
// inputs editor writes those records itself.
constexpr std::initializer_list<EDeviceType> kOwnInputLists = {DEV_KV32, DEV_KV32R};

// Inputs are numbered from 1 and their ids are consecutive: inputId(INPUT1_MODE, 3) is INPUT1_MODE
// + 2.
uint16_t inputId(uint16_t first, int input) { return uint16_t(first + input - 1); }

// Whether the device of `type` exchanges the setting `id`.
bool exchanged(EDeviceType type, uint16_t id) { return DeviceTypesSettings.contains(type, id); }

} // namespace

// The order matters: the per-code setup makes the KV-32R connections before fillLists selects the
// first items, and it creates the editors that declareFields binds only when they exist.
KV32::KV32(EDeviceType type, DevicesInterface * /*parent*/) : FormPage(type)
{
    initializeComboBoxes(this);
    // Any other code hides nothing and gets no editors.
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
    for (QComboBox *mode : modeCombos())
        connect(mode, &QComboBox::currentIndexChanged, this, &KV32::enableGuardCombos);

    // A change of the time-out only writes a debug line; fillCurrentDevSettings blocks this list
    // while loading, so only a change the user makes logs it.
    connect(ui->kv32ConfiguratorTimeout, &QComboBox::currentIndexChanged, this,
            [] { qCDebug(lcMeters) << "warning, changing of this option can reduce battery life"; });
    const std::array<QPushButton *, kInputs> resets{ui->kv32ResetPulse1, ui->kv32ResetPulse2, ui->kv32ResetPulse3,
                                                    ui->kv32ResetPulse4};
    const kv_cmd_e commands[kInputs] = {CMD_RESET_PULSE_COUNTER_1, CMD_RESET_PULSE_COUNTER_2,
                                        CMD_RESET_PULSE_COUNTER_3, CMD_RESET_PULSE_COUNTER_4};
    // Input n uses button and command n - 1; each button emits its command when pressed and is
    // declared to the bindings as its sender.
    for (int n = 1; n <= kInputs; ++n) {
        const kv_cmd_e command = commands[n - 1];
        connect(resets[size_t(n - 1)], &QPushButton::pressed, this, [this, command] { emit sendCommandToDevice(command); });
        bindings.sends(resets[size_t(n - 1)], command);
    }
}

// Both pointers stay null for codes without editors, and deleting null does nothing.
KV32::~KV32()
{
    delete inputsEditorWidget;
    delete scenariosEditorWidget;
}

// The first code has no outputs, no scenarios, no extended settings and no inputs editor; its
// inputs use the page's own lists.
void KV32::currentDevIsKv32()
{
    for (QWidget *w : {ui->kv32outputsettings, static_cast<QWidget *>(ui->inputSettingsGroupKv32),
                       ui->kv32OutputDefault, static_cast<QWidget *>(ui->kv32ScenariosGroup),
                       static_cast<QWidget *>(ui->outputSettingsGroup), static_cast<QWidget *>(ui->kv32ExtSettings)})
        w->hide();
}

void KV32::currentDevIsKv32R()
{
    // KV-32R shows no battery level and has no extended settings, but it does get the scenarios
    // editor.
    for (QWidget *w : {ui->kv32outputsettings, static_cast<QWidget *>(ui->kv32battlabel),
                       static_cast<QWidget *>(ui->KV32BatteryLevel),
                       static_cast<QWidget *>(ui->inputSettingsGroupKv32), static_cast<QWidget *>(ui->kv32ExtSettings)})
        w->hide();
    scenariosEditorWidget = new ScenariosWidget(DEV_KV32R, nullptr);
    ui->kv32ScenariosLayout->addWidget(scenariosEditorWidget);
    // Connected before the lists are filled: filling selects "Pulse", which
    // already withholds every input as a trigger.
    const std::array<QComboBox *, kInputs> modes = modeCombos();
    for (int n = 1; n <= kInputs; ++n) {
        // An input can trigger a scenario only while its list shows "Guard": index 1 enables it,
        // and index 0 ("Pulse") withholds it.
        connect(modes[size_t(n - 1)], &QComboBox::currentIndexChanged, this,
                [this, n](int index) { scenariosEditorWidget->setEnabledInput(n, index == kGuardIndex); });
    }
}

// v2 replaces the old input, guard and filter groups with the shared inputs editor.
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
    PageLists::configuratorTimeouts(ui->kv32ConfiguratorTimeout, ui->confTimeoutWarning);
    // Every mode list carries code 1 for Pulse and 2 for Guard, as kGuardMode expects.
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
    const bool inverted = deviceType() == DEV_KV32R;
    // On KV-32R "Off" stores 1 and "On" stores 0; on the other codes "Off" stores 0 and "On"
    // stores 1.
    for (QComboBox *normal : {ui->kv32DefaultOut1, ui->kv32DefaultOut2})
        TranslatedList::fill(normal, "KV32",
                             {{inverted ? 1 : 0, QT_TRANSLATE_NOOP("KV32", "Off")},
                              {inverted ? 0 : 1, QT_TRANSLATE_NOOP("KV32", "On")}});
    // The protocol version is stored major byte first, so its two bytes read
    // as one little-endian number: 01 00 is 1, 02 00 is 2.
    ui->kv32ProtocolVer->addItem(QStringLiteral("1.0"), 0x0001);
    ui->kv32ProtocolVer->addItem(QStringLiteral("2.0"), 0x0002);
}

// Acts on the binding declared last, so each call must follow the declaration for the same id
// directly.
void KV32::keptInImageUnlessExchanged(uint16_t id)
{
    if (!exchanged(deviceType(), id))
        bindings.imageOnly();
}

void KV32::declareFields()
{
    const std::array<QComboBox *, kInputs> modes = modeCombos();
    const std::array<QComboBox *, kInputs> guards = guardCombos();
    QSpinBox *const pulses[kInputs] = {ui->pulseDuration1, ui->pulseDuration2, ui->pulseDuration3, ui->pulseDuration4};
    QSpinBox *const pauses[kInputs] = {ui->pauseDuration1, ui->pauseDuration2, ui->pauseDuration3, ui->pauseDuration4};
    for (int n = 1; n <= kInputs; ++n) {
        const uint16_t mode = inputId(Param::INPUT1_MODE, n);
        // Only the codes in kOwnInputLists exchange through these lists; whether the binding is
        // image-only still depends on the code's settings table.
        bindings.combo(modes[size_t(n - 1)], field(mode)).forTypes(kOwnInputLists);
        keptInImageUnlessExchanged(mode);
    }
    for (int n = 1; n <= kInputs; ++n) {
        const uint16_t guard = inputId(Param::INPUT1_GUARD_MODE, n);
        bindings.combo(guards[size_t(n - 1)], field(guard)).forTypes(kOwnInputLists);
        keptInImageUnlessExchanged(guard);
    }
    const struct {
        QComboBox *box;
        ParamField field;
    } lists[] = {
        {ui->KV32Output1Mode, field(Param::OUTPUT1_MODE)},
        {ui->KV32Output2Mode, field(Param::OUTPUT2_MODE)},
        {ui->KV32TransmissionPeriod, field(Param::TRANS_PERIOD)},
        {ui->KV32_CollectionPeriod, field(Param::COLLECTION_PERIOD)},
        {ui->kv32ProtocolVer, field(Param::PROTOCOL_VERSION)},
        {ui->KV32_TimeZone, field(Param::TIMEZONE).signedValue()},
    };
    // These lists are bound for every code and then kept in the image only where the device does
    // not exchange them.
    for (const auto &list : lists) {
        bindings.combo(list.box, list.field);
        keptInImageUnlessExchanged(list.field.id);
    }
    // If the device does not exchange the first filter, every filter spin box shows no value and
    // gets no binding.
    const bool filtersExchanged = exchanged(deviceType(), Param::PULSE_FILTER1);
    for (int n = 1; n <= kInputs; ++n) {
        if (!filtersExchanged) {
            PageLists::showNoValue(pulses[n - 1]);
            PageLists::showNoValue(pauses[n - 1]);
            continue;
        }
        const ParamField filter = field(inputId(Param::PULSE_FILTER1, n));
        // Each input's filter record holds two values of two bytes each: the pulse duration first,
        // then the pause.
        bindings.spin(pulses[n - 1], filter.at(0, 2)).forTypes(kOwnInputLists);
        bindings.spin(pauses[n - 1], filter.at(2, 2)).forTypes(kOwnInputLists);
    }
    for (const auto &[box, id] : {std::pair{ui->kv32ConfiguratorTimeout, Param::CONFIGURATOR_TIMEOUT},
                                  std::pair{ui->kv32DefaultOut1, Param::OUTPUT1_NORMAL_STATE},
                                  std::pair{ui->kv32DefaultOut2, Param::OUTPUT2_NORMAL_STATE}}) {
        bindings.combo(box, field(id));
        keptInImageUnlessExchanged(id);
    }
    // Only the codes that created an editor bind it.
    if (inputsEditorWidget)
        bindings.editor(inputsEditorWidget);
    if (scenariosEditorWidget)
        bindings.editor(scenariosEditorWidget);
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

// A guard list is enabled only while its mode list's current data is 2; a mode of 1 or an empty
// list disables it.
void KV32::enableGuardCombos()
{
    // By the mode each input shows, at every change as after a fill.
    const std::array<QComboBox *, kInputs> modes = modeCombos();
    const std::array<QComboBox *, kInputs> guards = guardCombos();
    for (size_t i = 0; i < kInputs; ++i)
        guards[i]->setEnabled(currentItemData(modes[i]) == kGuardMode);
}

// The guard lists' enabled state is derived again from the modes as they stand after collecting.
void KV32::collectNewDevSettings()
{
    FormPage::collectNewDevSettings();
    enableGuardCombos();
}

// After the fill the warning stays hidden, and the guard lists are matched to the modes just
// loaded.
void KV32::fillCurrentDevSettings()
{
    {
        // Only a change the user makes warns about the battery.
        const QSignalBlocker quiet(ui->kv32ConfiguratorTimeout);
        FormPage::fillCurrentDevSettings();
    }
    ui->confTimeoutWarning->hide();
    enableGuardCombos();
    // Logs the protocol version bytes in hex after each load.
    qCDebug(lcMeters).noquote() << "pv new" << parameterBytesCopy(Param::PROTOCOL_VERSION).toHex(' ');
}

void KV32::updateState(int)
{
    updateStatesLabels(this);
    ui->KV32LoRaWANClass->setText(PageLists::loraWanClassText());
    QLabel *const counts[kInputs] = {ui->KV32Input1PulseCount, ui->KV32Input2PulseCount, ui->KV32Input3PulseCount,
                                     ui->KV32Input4PulseCount};
    QLabel *const floors[kInputs] = {ui->kv32pulseLo1, ui->kv32pulseLo2, ui->kv32pulseLo3, ui->kv32pulseLo4};
    QLabel *const ceilings[kInputs] = {ui->kv32pulseUp1, ui->kv32pulseUp2, ui->kv32pulseUp3, ui->kv32pulseUp4};
    for (int n = 1; n <= kInputs; ++n) {
        // A count or threshold that cannot be read shows as 0.
        counts[n - 1]->setText(QString::number(readField(field(inputId(Param::PULSE1_COUNT, n))).value_or(0)));
        floors[n - 1]->setText(QString::number(readField(field(inputId(Param::PULSES_FLOOR_1, n))).value_or(0)));
        ceilings[n - 1]->setText(QString::number(readField(field(inputId(Param::PULSES_CEIL_1, n))).value_or(0)));
    }
}

namespace {
// Three codes share the page; the factory passes on the code it is given, and that code decides
// the layout in the constructor.
const PageRegistration registration{PageFamily{
    "KV32",
    {{DEV_KV32, 3, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-32")},
     {DEV_KV32R, 4, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-32R")},
     {DEV_KV32_V2, 5, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-32"), " v2"}},
    {},
    [](EDeviceType type) -> DevicesInterface * { return new KV32(type, nullptr); }}};
} // namespace
