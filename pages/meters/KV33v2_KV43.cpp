/*
 * Edits the KV-33 v2 and KV-43 pulse counters: the serial line, periods, six plugged meters, two
 * pulse inputs and the custom or Modbus polling blocks. The constructor fills the lists, embeds
 * the inputs and blocks editors, and then declares bindings that tie widgets to image fields for
 * the base class's fill and collect. The polling-mode list decides which polling editor shows, and
 * each meter's type list decides whether its advanced-poll box may be ticked.
 */
#include "KV33v2_KV43.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "inputssettingswidget.h"
#include "kv33blockssettings.h"
#include "pagelists.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "pluggeddevicerecord.h"
#include "translatedlist.h"
#include "ui_KV33v2_KV43.h"
#include "unsignedvalidator.h"

namespace {

// The count of pulse inputs handed to the inputs editor.
constexpr int kInputs = 2;
// Ten digits fit the largest address the validator allows: 0xFFFFFFFF is 4294967295.
constexpr int kAddressLength = 10;

// Stored in KV_POLLING_MODE through the list's item data; the list shows Modbus RTU before Custom,
// so the item index is not the mode.
enum PollingMode : uint8_t {
    POLLING_OFF = 0,
    POLLING_STANDARD = 1,
    POLLING_CUSTOM = 2,
    POLLING_MODBUS_RTU = 3,
};

// Meters 0 to 5 use consecutive parameter ids; meter 2 uses KV_PLUGGED_DEVICE_1 + 2.
uint16_t meterId(int meter) { return uint16_t(Param::KV_PLUGGED_DEVICE_1 + meter); }

ParamField meterType(int meter)
{
    return field(meterId(meter)).at(PluggedDeviceRecord::TypeOffset, PluggedDeviceRecord::TypeWidth);
}

ParamField meterAddress(int meter)
{
    return field(meterId(meter)).at(PluggedDeviceRecord::AddressOffset, PluggedDeviceRecord::AddressWidth);
}

} // namespace

KV33v2::KV33v2(EDeviceType type, DevicesInterface * /*parent*/) : FormPage(type)
{
    initializeComboBoxes(this);
    // Created without a parent and deleted in the destructor, together with the inputs editor.
    blocks = new KV33BlocksSettings(nullptr);
    // Inserted before the layout's last item, so that item stays at the end.
    ui->contentsLayout->insertWidget(ui->contentsLayout->count() - 1, blocks);
    // Every edition edits its inputs as the KV-33 v2 does.
    inputs = new InputsSettingsWidget(DEV_KV33_V2, kInputs, nullptr);
    ui->kv33InputsEditorLayout->addWidget(inputs);
    fillLists();
    // The argument is ignored: the mode comes from the list's current data, and with nothing
    // chosen it counts as Polling off.
    setPollingMode(0);
    // One validator, parented to the page, serves all six address edits.
    auto *addressValidator = new UnsignedValidator(0xFFFFFFFFu, this);
    for (QLineEdit *edit : addressEdits()) {
        edit->setValidator(addressValidator);
        edit->setMaxLength(kAddressLength);
    }
    declareFields();

    connect(ui->KV33NewPluggedDevice, &QComboBox::currentIndexChanged, this, &KV33v2::setPollingMode);
    connect(ui->kv33ResetPulse1, &QPushButton::pressed, this, [this] { emit sendCommandToDevice(CMD_RESET_PULSE_COUNTER_1); });
    connect(ui->kv33ResetPulse2, &QPushButton::pressed, this, [this] { emit sendCommandToDevice(CMD_RESET_PULSE_COUNTER_2); });
    connect(ui->KV33PollMeters_3, &QPushButton::pressed, this, &KV33v2::pollConnectedMeters);
    bindings.sends(ui->kv33ResetPulse1, CMD_RESET_PULSE_COUNTER_1)
        .sends(ui->kv33ResetPulse2, CMD_RESET_PULSE_COUNTER_2)
        .sends(ui->KV33PollMeters_3, CMD_POLL_CONNECTED_METERS);
    // A changed meter type re-decides that meter's advanced-poll box; an item without data counts
    // as METER_NONE, which disables it.
    const std::array<QComboBox *, MeterCount> types = typeCombos();
    for (int meter = 0; meter < MeterCount; ++meter) {
        QComboBox *type = types[size_t(meter)];
        connect(type, &QComboBox::currentIndexChanged, this, [this, meter, type] {
            offerAdvancedPoll(meter, currentItemData(type).value_or(METER_NONE));
        });
    }
}

KV33v2::~KV33v2()
{
    delete blocks;
    delete inputs;
}

std::array<QLineEdit *, KV33v2::MeterCount> KV33v2::addressEdits() const
{
    return {ui->PluggedDeviceAddress_new_1, ui->PluggedDeviceAddress_new_2, ui->PluggedDeviceAddress_new_3,
            ui->PluggedDeviceAddress_new_4, ui->PluggedDeviceAddress_new_5, ui->PluggedDeviceAddress_new_6};
}

std::array<QComboBox *, KV33v2::MeterCount> KV33v2::typeCombos() const
{
    return {ui->PluggedDeviceType_new_1, ui->PluggedDeviceType_new_2, ui->PluggedDeviceType_new_3,
            ui->PluggedDeviceType_new_4, ui->PluggedDeviceType_new_5, ui->PluggedDeviceType_new_6};
}

std::array<QCheckBox *, KV33v2::MeterCount> KV33v2::advancedPollBoxes() const
{
    return {ui->PluggedDeviceExt_1, ui->PluggedDeviceExt_2, ui->PluggedDeviceExt_3,
            ui->PluggedDeviceExt_4, ui->PluggedDeviceExt_5, ui->PluggedDeviceExt_6};
}

void KV33v2::fillLists()
{
    TranslatedList::fill(ui->KV33NewPluggedDevice, "KV33v2",
                         {{POLLING_OFF, QT_TRANSLATE_NOOP("KV33v2", "Polling off")},
                          {POLLING_STANDARD, QT_TRANSLATE_NOOP("KV33v2", "Standard devices")},
                          {POLLING_MODBUS_RTU, QT_TRANSLATE_NOOP("KV33v2", "ModBus RTU")},
                          {POLLING_CUSTOM, QT_TRANSLATE_NOOP("KV33v2", "Custom")}});
    PageLists::serialSpeeds(ui->KV33InterfaceSpeed_3, PageLists::Speeds::All);
    PageLists::serialFrame(ui->KV33InterfaceDataBits_3, ui->KV33InterfaceParity_3, ui->KV33InterfaceStopBits_3);
}

void KV33v2::declareFields()
{
    bindings.combo(ui->KV33InterfaceSpeed_3, field(Param::INTERFACE_SPEED))
        .combo(ui->KV33InterfaceDataBits_3, field(Param::INTERFACE_DATABITS))
        .combo(ui->KV33InterfaceParity_3, field(Param::INTERFACE_PARITY))
        .combo(ui->KV33InterfaceStopBits_3, field(Param::INTERFACE_STOPBITS))
        .combo(ui->KV33NTransmissionPeriod_3, field(Param::TRANS_PERIOD))
        .combo(ui->KV33NCollectionPeriod_3, field(Param::COLLECTION_PERIOD))
        .combo(ui->KV33Timezone_3, field(Param::TIMEZONE).signedValue())
        .spin(ui->KV33NAnswerTimeout, field(Param::INTERFACE_ANS_TIMEOUT))
        .combo(ui->KV33NewPluggedDevice, field(Param::KV_POLLING_MODE));
    const std::array<QLineEdit *, MeterCount> addresses = addressEdits();
    const std::array<QComboBox *, MeterCount> types = typeCombos();
    for (int meter = 0; meter < MeterCount; ++meter)
        bindings.number(addresses[size_t(meter)], meterAddress(meter));
    for (int meter = 0; meter < MeterCount; ++meter)
        bindings.combo(types[size_t(meter)], meterType(meter));
    bindings.check(ui->kv33new_timestamp, field(Param::TIMESTAMP_IN_TR_CHANNEL), 0);
    // One edition keeps no advanced poll: its boxes show no value (nothing
    // of another device's) and take no edit, and the image keeps its bits.
    const std::array<QCheckBox *, MeterCount> boxes = advancedPollBoxes();
    for (int meter = 0; meter < MeterCount; ++meter) {
        // EXTRA_POLL holds one bit per meter; meter 3 uses mask 1 << 3 = 8.
        if (advancedPollKept())
            bindings.check(boxes[size_t(meter)], field(Param::EXTRA_POLL), uint64_t(1) << meter);
        else
            PageLists::showNoValue(boxes[size_t(meter)]);
    }
    bindings.editor(inputs);
    // Stored in every polling mode: the blocks keep their place in the image
    // while standard meters are polled.
    bindings.editor(blocks, blocks->records(), [this] { loadPollingBlocks(); }, [this] { storePollingBlocks(); })
        .reportsUnreadable([this] { return blocks->unreadable(); });
}

void KV33v2::fillCurrentDevSettings()
{
    // The base fill loads the bound fields first, so the boxes below are enabled from the types
    // just read from the image.
    FormPage::fillCurrentDevSettings();
    for (int meter = 0; meter < MeterCount; ++meter)
        offerAdvancedPoll(meter, readField(meterType(meter)).value_or(METER_NONE));
}

QString KV33v2::ownSettingsProblem()
{
    // An empty text from the blocks means there is no problem, and the page then reports none.
    const QString problem = blocks->problem();
    if (problem.isEmpty())
        return QString();
    // The heading, a blank line, then the blocks' own text.
    return tr("Error in KV-33 poll settings!") + QStringLiteral("\n\n") + problem;
}

void KV33v2::loadPollingBlocks()
{
    // A warning from loading is only shown; the load itself is not undone.
    const QString warning = blocks->load();
    if (!warning.isEmpty())
        emit showDialog(DIALOG_WARNING, warning);
}

void KV33v2::storePollingBlocks()
{
    // Only a refused store raises an error dialog; every other result stays silent.
    if (blocks->updateSetting() == KV33BlocksSettings::Store::Refused)
        emit showDialog(DIALOG_ERROR, tr("Error in KV-33 poll settings!"));
}

bool KV33v2::advancedPollKept() const
{
    // The advanced poll is kept only for device types whose settings include EXTRA_POLL.
    return DeviceTypesSettings.contains(deviceType(), Param::EXTRA_POLL);
}

void KV33v2::offerAdvancedPoll(int meter, qint64 type)
{
    // Enabled only when the edition keeps the advanced poll and the meter is a CE102M or a Mercury
    // 23x.
    advancedPollBoxes()[size_t(meter)]->setEnabled(advancedPollKept()
                                                   && (type == METER_ENERGOMERA_CE102M || type == METER_MERCURY_23X));
}

// The firmware level is ignored here; any counter missing from the image shows as 0.
void KV33v2::updateState(int)
{
    updateStatesLabels(this);
    // Reads each value as its field's plain unsigned number.
    const auto number = [](uint16_t id) { return QString::number(readField(field(id)).value_or(0)); };
    ui->KV33Input1PulseCount_3->setText(number(Param::PULSE1_COUNT));
    ui->KV33Input2PulseCount_3->setText(number(Param::PULSE2_COUNT));
    ui->kv33pulseLo1->setText(number(Param::PULSES_FLOOR_1));
    ui->kv33pulseLo2->setText(number(Param::PULSES_FLOOR_2));
    ui->kv33pulseUp1->setText(number(Param::PULSES_CEIL_1));
    ui->kv33pulseUp2->setText(number(Param::PULSES_CEIL_2));
    ui->KV43LoRaWANClass->setText(PageLists::loraWanClassText());
}

void KV33v2::setPollingMode(int)
{
    const qint64 mode = currentItemData(ui->KV33NewPluggedDevice).value_or(POLLING_OFF);
    // Custom and Modbus RTU share the blocks editor. For mode 3 the blocks show in Modbus view and
    // the meter group hides. For mode 1 the blocks hide and the group shows. For mode 0 both hide.
    const bool customBlocks = mode == POLLING_CUSTOM || mode == POLLING_MODBUS_RTU;
    if (customBlocks)
        blocks->setModBusView(mode == POLLING_MODBUS_RTU);
    blocks->setVisible(customBlocks);
    ui->kv33DevicePolling->setVisible(mode != POLLING_OFF && !customBlocks);
}

void KV33v2::pollConnectedMeters()
{
    // The same command the bindings tie to this button.
    emit sendCommandToDevice(CMD_POLL_CONNECTED_METERS);
}

namespace {
// Registers the "KV33v2" family with its three entries and a factory that builds this page for the
// given type.
const PageRegistration registration{PageFamily{
    "KV33v2",
    {{DEV_KV33_V2, 7, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-33 v2")},
     {DEV_KV33_V2_HIDDEN, 8, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-33 v2"), nullptr, true},
     {DEV_KV43, 11, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-43")}},
    {},
    [](EDeviceType type) -> DevicesInterface * { return new KV33v2(type, nullptr); }}};
} // namespace
