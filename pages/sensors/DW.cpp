#include "DW.h"

#include "ui_DW.h"

#include <QSignalBlocker>
#include <QTabBar>

#include "devicetextlog.h"
#include "extendedmodbuswidget.h"
#include "guardedcommand.h"
#include "inputssettingswidget.h"
#include "kv33blockssettings.h"
#include "onewiresensorblock.h"
#include "onewiresettingstable.h"
#include "pagehost.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "translatedlist.h"

namespace {

constexpr int kSwitchOneWire = 0; // MODBUS_ONEWIRE_SWITCH: the line serves 1-Wire sensors
constexpr int kSwitchModbus = 1;  // ... or Modbus devices
constexpr int kInputGuard = 2;    // INPUTn_MODE of a guard input
constexpr int kPollingCustom = 2; // KV_POLLING_MODE: raw requests
constexpr int kPollingModbus = 3; // ... Modbus RTU requests
constexpr uint8_t kClassA = 1;
constexpr int kHeatMin = 1, kHeatMax = 60;

QByteArray protocolBytes(uint8_t major, uint8_t minor)
{
    return QByteArray().append(char(major)).append(char(minor));
}

void hideAll(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets)
        w->hide();
}

QString unsignedText(uint16_t id)
{
    return QString::number(quint64(readField(field(id)).value_or(0)));
}

} // namespace

DW::DW(EDeviceType type, DevicesInterface * /*parent*/) : m_type(type)
{
    // Step order follows the form's needs: the lists go in after the per-code
    // layout, so that the polling mode's first item already hides its editor.
    ui->tabWidget->setCurrentIndex(0);
    initializeComboBoxes(this);
    ui->dw2AutoAddWaitWidget->hide();

    m_inputs = new InputsSettingsWidget(type, 2);
    ui->gridLayout_9->addWidget(m_inputs);

    switch (int(type)) {
    case DEV_DW1: currentDevDW1(); break;
    case DEV_DW2: currentDevDW2(); break;
    case DEV_DW2_V2: currentDevDW2v2(); break;
    default: break;
    }
    ui->confTimeoutWarning_4->hide();

    m_oneWire = new OneWireSensorBlock(this,
                                       {ui->dw2OWSensors, ui->dw2AutoAddWaitWidget, ui->dw2AutoAddWaitWidgetCircle,
                                        ui->DW1SwitchOneWireAutoAddModeBtn, ui->dw2AddAllSensonrs,
                                        ui->DW1OneWireDeleteAllSensorsBtn, ui->dw2EditOneWireSensors},
                                       OneWireSensorBlock::HiddenRows::KeepText);
    connect(m_oneWire, &OneWireSensorBlock::searchStarted, this, [this] { updateState(0); });
    connect(m_oneWire, &OneWireSensorBlock::orderRequested, this, &DW::buttonEditOneWairePressed);

    fillLists();
    ui->DW_HeatTime->setEnabled(false);
    bindFields();

    connect(ui->dw2ConfiguratorTimeout, &QComboBox::currentIndexChanged, this, &DW::showBatteryLifeWarning);
    connect(ui->dwEnableHeatTime, &QCheckBox::stateChanged, this,
            [this](int state) { ui->DW_HeatTime->setEnabled(state != Qt::Unchecked); });
    connect(ui->dw1ImpulseReset1, &QPushButton::pressed, this, &DW::resetPulseCounter);
    connect(ui->dw1ImpulseReset2, &QPushButton::pressed, this, &DW::resetPulseCounter);
    connect(ui->AddbbDataButton, &QPushButton::pressed, this, &DW::addDataToBlackBox);
    connect(ui->clearBBButton, &QPushButton::pressed, this, &DW::clearBlackBoxAtDevice);
    m_log = new DeviceTextLog(ui->DeviceOutput_2);

    // What the editors would write of what they find, untouched by the user.
    m_untouchedInputs.watchInputs(2);
    m_untouchedLimits.watch(Param::ONEWIRE_LIMIT, 4);
    m_untouchedModbus.watch(Param::MODBUS_SETUP, 4);
    m_untouchedModbus.watch(Param::MODBUS_FORMAT, 1);
    if (m_limitTable)
        m_untouchedLimits.loaded([this] { m_limitTable->updateSetting(); });
    if (m_modbusReader)
        m_untouchedModbus.loaded([this] { m_modbusReader->updateSetting(); });
    m_untouchedInputs.loaded([this] { m_inputs->updateSetting(); });
    retranslate();
}

bool DW::isDW2Family() const
{
    return (m_type & 0x7F) == DEV_DW2;
}

void DW::removeModbusTab()
{
    // Taken out, not deleted: the form's retranslation still reaches its widgets.
    ui->tabWidget->removeTab(ui->tabWidget->indexOf(ui->DW2ModBusSettings));
    ui->DW2ModBusSettings->hide();
}

void DW::currentDevDW1()
{
    ui->tabWidget->tabBar()->hide();
    hideAll({ui->DW2_1WireModeWidget, ui->dw2ProtocolVer, ui->dw2RsPollingModeLabel, ui->dw2RsPollingMode,
             ui->dwExtSensorGroup, ui->dw2ExtSettings, ui->DW2InputSettingsGroup, ui->oneWireGB,
             // This edition neither loads nor saves these.
             ui->dw2RsSettings, ui->dw2_timestamp, ui->dw2OneWireEn});
    TranslatedList::appendFixed(ui->DW1CellularNetworkMode, {{"AUTO", 0}, {"GSM 2G", 1}, {"LTE CAT M1/NB1", 3}});
    removeModbusTab();
}

void DW::currentDevDW2()
{
    hideAll({ui->DW1CellularNetworkMode, ui->DW1_cellmodeLabel, ui->DW1UseGNSS, ui->dw2ProtocolVer,
             ui->dw2RsPollingModeLabel, ui->dw2RsPollingMode, ui->dwExtSensorGroup, ui->dw2ExtSettings,
             ui->DW2InputSettingsGroup, ui->oneWireGB,
             // Neither loaded nor saved for this edition.
             ui->dw2_timestamp, ui->dw2OneWireEn});
    m_modbusReader = new ExtendedModbusWidget;
    ui->modbusLayout_3->addWidget(m_modbusReader, 1, Qt::AlignLeft);
    connect(ui->modbusPollButton_2, &QPushButton::pressed, this, &DW::pollingModbusDevices);
}

void DW::currentDevDW2v2()
{
    hideAll({ui->DW2_1WireModeWidget, ui->DW1CellularNetworkMode, ui->DW1_cellmodeLabel, ui->DW1UseGNSS,
             ui->DW1InputsMode});
    ui->dw2ProtocolVer->addItem(QStringLiteral("1.0"), protocolBytes(1, 0));
    ui->dw2ProtocolVer->addItem(QStringLiteral("1.1"), protocolBytes(1, 1));
    m_limitTable = new OneWireSettingsTable;
    ui->verticalLayout_7->addWidget(m_limitTable);
    m_pollingBlocks = new KV33BlocksSettings;
    ui->gridLayout_76->addWidget(m_pollingBlocks);
    removeModbusTab();
    connect(ui->dw2RsPollingMode, &QComboBox::currentIndexChanged, this, &DW::changePollingMode);
    connect(ui->dw2OneWireEn, &QCheckBox::stateChanged, this, [this](int state) {
        ui->DW1OneWireGroupBox->setEnabled(state != Qt::Unchecked);
        ui->oneWireGB->setEnabled(state != Qt::Unchecked);
    });
}

void DW::fillLists()
{
    TranslatedList::append(ui->dw2ConfiguratorTimeout, "DW",
                           {{QT_TRANSLATE_NOOP("DW", "No timeout"), 0},
                            {QT_TRANSLATE_NOOP("DW", "30 seconds"), 30},
                            {QT_TRANSLATE_NOOP("DW", "1 minute"), 60},
                            {QT_TRANSLATE_NOOP("DW", "2 minutes"), 120},
                            {QT_TRANSLATE_NOOP("DW", "3 minutes"), 180},
                            {QT_TRANSLATE_NOOP("DW", "4 minutes"), 240},
                            {QT_TRANSLATE_NOOP("DW", "5 minutes"), 300},
                            {QT_TRANSLATE_NOOP("DW", "10 minutes"), 600},
                            {QT_TRANSLATE_NOOP("DW", "15 minutes"), 900}});
    for (QComboBox *box : {ui->DW1INput1Mode, ui->DW1INput2Mode})
        TranslatedList::append(box, "DW", {{QT_TRANSLATE_NOOP("DW", "Pulse"), 1}, {QT_TRANSLATE_NOOP("DW", "Guard"), 2}});
    for (QComboBox *box : {ui->DW1GuardInput1Setting, ui->DW1GuardInput2Setting})
        TranslatedList::append(box, "DW",
                               {{QT_TRANSLATE_NOOP("DW", "short"), 1},
                                {QT_TRANSLATE_NOOP("DW", "open"), 2},
                                {QT_TRANSLATE_NOOP("DW", "short and open"), 3}});
    TranslatedList::appendFixed(ui->DW2_1Wire_Modbus_Box, {{"1-Wire", 0}, {"ModBus", 1}, {"Off", 2}});
    ui->DW1OneWireGroupBox->setEnabled(true);
    // The hub offers no 300 and 600 baud.
    TranslatedList::appendFixed(ui->dw2RsSpeed, {{"1200", 10}, {"2400", 11}, {"4800", 1}, {"9600", 2}, {"14400", 3},
                                                 {"19200", 4}, {"38400", 5}, {"57600", 6}, {"115200", 7}});
    TranslatedList::append(ui->dw2RsDataBits, "DW", {{QT_TRANSLATE_NOOP("DW", "7 bit"), 1}, {QT_TRANSLATE_NOOP("DW", "8 bit"), 2}});
    TranslatedList::append(ui->dw2RsStopBits, "DW",
                           {{QT_TRANSLATE_NOOP("DW", "1 stop bit"), 1}, {QT_TRANSLATE_NOOP("DW", "2 stop bit"), 2}});
    TranslatedList::append(ui->dw2RsParity, "DW",
                           {{QT_TRANSLATE_NOOP("DW", "none"), 1},
                            {QT_TRANSLATE_NOOP("DW", "even"), 2},
                            {QT_TRANSLATE_NOOP("DW", "odd"), 3}});
    TranslatedList::append(ui->dw2RsTimeout, "DW",
                           {{QT_TRANSLATE_NOOP("DW", "ms"), 100, "100 "},
                            {QT_TRANSLATE_NOOP("DW", "ms"), 500, "500 "},
                            {QT_TRANSLATE_NOOP("DW", "ms"), 1000, "1000 "},
                            {QT_TRANSLATE_NOOP("DW", "ms"), 3000, "3000 "},
                            {QT_TRANSLATE_NOOP("DW", "ms"), 5000, "5000 "}});
    // For DW-2 v2 the first item already runs the mode change: the editor starts hidden.
    TranslatedList::append(ui->dw2RsPollingMode, "DW",
                           {{QT_TRANSLATE_NOOP("DW", "Polling off"), 0},
                            {QT_TRANSLATE_NOOP("DW", "ModBus RTU"), kPollingModbus},
                            {QT_TRANSLATE_NOOP("DW", "Custom"), kPollingCustom}});
}

void DW::bindFields()
{
    bindings.combo(ui->DW1CollectionPeriod, field(Param::COLLECTION_PERIOD))
        .combo(ui->DW1TransmissionPeriod, field(Param::TRANS_PERIOD))
        .combo(ui->DW1TimeZone, field(Param::TIMEZONE).signedValue());
    if (m_type == DEV_DW1 || m_type == DEV_DW2) {
        bindings.combo(ui->DW1INput1Mode, field(Param::INPUT1_MODE))
            .combo(ui->DW1INput2Mode, field(Param::INPUT2_MODE))
            .combo(ui->DW1GuardInput1Setting, field(Param::INPUT1_GUARD_MODE))
            .combo(ui->DW1GuardInput2Setting, field(Param::INPUT2_GUARD_MODE));
    }
    if (m_type == DEV_DW1) {
        bindings.combo(ui->DW1CellularNetworkMode, field(Param::GSM_NETWORK_MODE))
            .flag(ui->DW1UseGNSS, field(Param::GNSS_MODULE));
        return;
    }
    if (!isDW2Family())
        return;
    (m_type == DEV_DW2 ? bindings : m_carried).combo(ui->DW2_1Wire_Modbus_Box, field(Param::MODBUS_ONEWIRE_SWITCH));
    bindings.combo(ui->dw2RsSpeed, field(Param::INTERFACE_SPEED))
        .combo(ui->dw2RsDataBits, field(Param::INTERFACE_DATABITS))
        .combo(ui->dw2RsParity, field(Param::INTERFACE_PARITY))
        .combo(ui->dw2RsStopBits, field(Param::INTERFACE_STOPBITS))
        .combo(ui->dw2RsTimeout, field(Param::INTERFACE_ANS_TIMEOUT));
    if (m_type == DEV_DW2) {
        bindings.spin(ui->extModbusSlaveId_2, field(Param::MODBUS_SLAVE_ID));
        return;
    }
    bindings.combo(ui->dw2ConfiguratorTimeout, field(Param::CONFIGURATOR_TIMEOUT))
        .combo(ui->dw2RsPollingMode, field(Param::KV_POLLING_MODE))
        .flag(ui->dw2_timestamp, field(Param::TIMESTAMP_IN_TR_CHANNEL))
        // The 1-Wire byte is a bit field: the box owns bit 0 only.
        .check(ui->dw2OneWireEn, field(Param::ONEWIRE_CONFIG), 0x01);
}

void DW::retranslate()
{
    FormPage::retranslate();
    TranslatedList::retranslate(this);
    QTabWidget *tabs = ui->tabWidget;
    tabs->setTabText(tabs->indexOf(ui->Dev_Dw1), tr("Device settings"));
    tabs->setTabText(tabs->indexOf(ui->DW2ModBusSettings), tr("ModBus settings"));
    tabs->setTabText(tabs->indexOf(ui->DWStates), tr("States"));
}

void DW::enableGuardCombos()
{
    ui->DW1GuardInput1Setting->setEnabled(readField(field(Param::INPUT1_MODE)).value_or(0) == kInputGuard);
    ui->DW1GuardInput2Setting->setEnabled(readField(field(Param::INPUT2_MODE)).value_or(0) == kInputGuard);
}

void DW::enableOneWireBySwitch()
{
    ui->DW1OneWireGroupBox->setEnabled(readField(field(Param::MODBUS_ONEWIRE_SWITCH)).value_or(-1) == kSwitchOneWire);
}

void DW::fillCurrentDevSettings()
{
    for (QWidget *w : {ui->DW1CollectionPeriod, ui->DW1TransmissionPeriod, ui->DW1TimeZone, ui->DW1INput1Mode,
                       ui->DW1INput2Mode, ui->DW1GuardInput1Setting, ui->DW1GuardInput2Setting})
        bindings.fill(w);
    ui->confTimeoutWarning_4->hide();
    if (m_type != DEV_DW2_V2)
        enableGuardCombos();
    if (m_type == DEV_DW1) {
        bindings.fill(ui->DW1UseGNSS);
        bindings.fill(ui->DW1CellularNetworkMode);
        return;
    }
    if (!isDW2Family())
        return;
    fillRs485();
    if (m_type == DEV_DW2) {
        bindings.fill(ui->extModbusSlaveId_2);
        m_modbusReader->updateUI();
        m_untouchedModbus.loaded([this] { m_modbusReader->updateSetting(); });
        return;
    }
    fillDW2v2();
}

void DW::fillRs485()
{
    (m_type == DEV_DW2 ? bindings : m_carried).fill(ui->DW2_1Wire_Modbus_Box);
    enableOneWireBySwitch();
    for (QWidget *w : {ui->dw2RsSpeed, ui->dw2RsDataBits, ui->dw2RsParity, ui->dw2RsStopBits, ui->dw2RsTimeout})
        bindings.fill(w);
}

void DW::fillDW2v2()
{
    m_limitTable->updateIndexes();
    m_limitTable->updateUI();
    m_untouchedLimits.loaded([this] { m_limitTable->updateSetting(); });
    m_inputs->updateUI();
    m_untouchedInputs.loaded([this] { m_inputs->updateSetting(); });

    const QByteArray protocol = parameterBytesCopy(Param::PROTOCOL_VERSION);
    int protocolItem = -1;
    for (int i = 0; i < ui->dw2ProtocolVer->count(); ++i) {
        if (ui->dw2ProtocolVer->itemData(i).toByteArray() == protocol)
            protocolItem = i;
    }
    ui->dw2ProtocolVer->setCurrentIndex(protocolItem);

    ui->DW1GuardInput1Setting->setEnabled(true);
    ui->DW1GuardInput2Setting->setEnabled(true);
    fillPollingBlocks();
    bindings.fill(ui->dw2_timestamp);

    const qint64 heat = readField(field(Param::ZP_HEAT_TIME)).value_or(0);
    ui->DW_HeatTime->setValue(int(qBound(qint64(kHeatMin), heat, qint64(kHeatMax))));
    ui->dwEnableHeatTime->setChecked(heat != 0);
    ui->DW_HeatTime->setEnabled(ui->dwEnableHeatTime->isChecked());

    {
        // A load never shows the warning; only the user's change does.
        const QSignalBlocker quiet(ui->dw2ConfiguratorTimeout);
        bindings.fill(ui->dw2ConfiguratorTimeout);
    }
    bindings.fill(ui->dw2OneWireEn);
    ui->DW1OneWireGroupBox->setEnabled(ui->dw2OneWireEn->isChecked());
}

void DW::fillPollingBlocks()
{
    bindings.fill(ui->dw2RsPollingMode);
    m_pollingBlocks->updateUI();
}

void DW::collectNewDevSettings()
{
    if (m_type != DEV_DW2_V2) {
        for (QWidget *w : {ui->DW1INput1Mode, ui->DW1INput2Mode, ui->DW1GuardInput1Setting, ui->DW1GuardInput2Setting})
            bindings.collect(w);
        enableGuardCombos();
    }
    for (QWidget *w : {ui->DW1CollectionPeriod, ui->DW1TransmissionPeriod, ui->DW1TimeZone})
        bindings.collect(w);
    if (m_type == DEV_DW1) {
        bindings.collect(ui->DW1CellularNetworkMode);
        bindings.collect(ui->DW1UseGNSS);
        return;
    }
    if (!isDW2Family())
        return;

    (m_type == DEV_DW2 ? bindings : m_carried).collect(ui->DW2_1Wire_Modbus_Box);
    for (QWidget *w : {ui->dw2RsSpeed, ui->dw2RsParity, ui->dw2RsDataBits, ui->dw2RsStopBits, ui->dw2RsTimeout})
        bindings.collect(w);

    if (m_type == DEV_DW2) {
        const bool modbus = readField(field(Param::MODBUS_ONEWIRE_SWITCH)).value_or(-1) == kSwitchModbus;
        ui->modBusGroupBox->setEnabled(modbus);
        ui->dw2ModBusHeader->setEnabled(modbus);
        bindings.collect(ui->extModbusSlaveId_2);
        m_untouchedModbus.store([this] { m_modbusReader->updateSetting(); });
        return;
    }
    collectDW2v2();
}

void DW::collectDW2v2()
{
    m_untouchedLimits.store([this] { m_limitTable->updateSetting(); });
    m_untouchedInputs.store([this] { m_inputs->updateSetting(); });
    enableOneWireBySwitch();

    // Only an item of the list carries a version; without one the stored bytes stay.
    const QByteArray protocol = ui->dw2ProtocolVer->currentIndex() >= 0
                                    ? ui->dw2ProtocolVer->currentData().toByteArray()
                                    : QByteArray();
    if (protocol.size() == 2)
        writeField(field(Param::PROTOCOL_VERSION), uint8_t(protocol[0]) | uint8_t(protocol[1]) << 8);

    bindings.collect(ui->dw2ConfiguratorTimeout);
    bindings.collect(ui->dw2RsPollingMode);
    bindings.collect(ui->dw2_timestamp);

    const bool heatOn = ui->dwEnableHeatTime->isChecked();
    writeField(field(Param::ZP_HEAT_TIME), heatOn ? ui->DW_HeatTime->value() : 0);
    ui->DW_HeatTime->setEnabled(heatOn);

    bindings.collect(ui->dw2OneWireEn);
    ui->DW1OneWireGroupBox->setEnabled(readField(field(Param::ONEWIRE_CONFIG)).value_or(0) & 0x01);
    ui->DW1GuardInput1Setting->setEnabled(true);
    ui->DW1GuardInput2Setting->setEnabled(true);
    collectPollingBlocks();
}

void DW::collectPollingBlocks()
{
    // Blocks that could not be read stay as stored until the user edits the
    // list, so an Apply never drops the blocks behind a damaged one; this
    // page reports that as an error too.
    const KV33BlocksSettings::Store stored = m_pollingBlocks->updateSetting();
    if (stored == KV33BlocksSettings::Store::Refused || stored == KV33BlocksSettings::Store::KeptAsStored)
        emit showDialog(DIALOG_ERROR, tr("Error in DW-2 poll settings!"));
}

void DW::changePollingMode(int /*index*/)
{
    const qint64 mode = currentItemData(ui->dw2RsPollingMode).value_or(-1) & 0xFF;
    if (mode == kPollingCustom || mode == kPollingModbus) {
        m_pollingBlocks->setModBusView(mode == kPollingModbus);
        m_pollingBlocks->setVisible(true);
    } else {
        m_pollingBlocks->setVisible(false);
    }
}

void DW::updateState(int /*firmwareLevel*/)
{
    updateStatesLabels(this);
    ui->DW1Input1PulseCount->setText(unsignedText(Param::PULSE1_COUNT));
    ui->DW1Input2PulseCount->setText(unsignedText(Param::PULSE2_COUNT));
    const float adc1 = float(readField(field(Param::ADC1_DATA)).value_or(0)) / 1000.0f;
    const float adc2 = float(readField(field(Param::ADC2_DATA)).value_or(0)) / 1000.0f;
    ui->DW1ADC1->setText(QString::number(adc1, 'f', 2));
    ui->DW1ADC2->setText(QString::number(adc2, 'f', 2));
    ui->DWLoRaWANClass->setText(readField(field(Param::LORAWAN_CLASS)).value_or(0) == kClassA ? tr("CLASS A")
                                                                                             : tr("CLASS C"));
    m_oneWire->updateIndicator();
    if (m_modbusReader)
        m_modbusReader->updateState();
    ui->dw2bbCountLabel->setText(unsignedText(Param::TOTAL_BLACK_BOX_MESSAGES));
    m_oneWire->updateSensors();
    if (m_limitTable) {
        ui->oneWireGB->setMinimumHeight(readField(field(Param::FUNCTIONALITY)).value_or(0) == 1 ? 970 : 370);
        m_limitTable->updateStates();
        m_limitTable->updateIndexes();
    }
}

void DW::showBatteryLifeWarning(int /*index*/)
{
    ui->confTimeoutWarning_4->show();
}

void DW::resetPulseCounter()
{
    const QString name = sender() ? sender()->objectName() : QString();
    if (name.contains(QLatin1String("ImpulseReset1")))
        emit sendCommandToDevice(CMD_RESET_PULSE_COUNTER_1);
    else if (name.contains(QLatin1String("ImpulseReset2")))
        emit sendCommandToDevice(CMD_RESET_PULSE_COUNTER_2);
}

void DW::addDataToBlackBox()
{
    GuardedCommand::send(this, CMD_ADD_DATA_TO_BLACK_BOX);
}

void DW::clearBlackBoxAtDevice()
{
    GuardedCommand::sendAfterQuestion(this, CMD_CLEAR_BLACK_BOX, tr("Are you sure you want to clear the black box?"));
}

void DW::pollingModbusDevices()
{
    emit sendCommandToDevice(CMD_POLL_MODBUS_DEVICES);
}

void DW::appendDeviceText(const QString &text)
{
    if (m_type != DEV_DW1)
        m_log->append(text);
}

void DW::clearDeviceText()
{
    if (m_type != DEV_DW1)
        m_log->clear();
}

namespace {
const PageRegistration registration{PageFamily{
    "DW",
    {{DEV_DW1, 21, QT_TRANSLATE_NOOP("MainWindow", "Norq DW-1")},
     {DEV_DW2, 22, QT_TRANSLATE_NOOP("MainWindow", "Norq DW-2")},
     {DEV_DW2_V2, 23, QT_TRANSLATE_NOOP("MainWindow", "Norq DW-2 v2")}},
    {},
    [](EDeviceType type) -> DevicesInterface * { return new DW(type, nullptr); },
    [](DevicesInterface *page, EDeviceType type, PageHost &host) {
        // The first edition has no 1-Wire sensors to order.
        if (type == DEV_DW1)
            return;
        QObject::connect(static_cast<DW *>(page), &DW::buttonEditOneWairePressed, page,
                         [&host](int count) { host.editOneWireSensorOrder(count); });
    }}};
} // namespace
