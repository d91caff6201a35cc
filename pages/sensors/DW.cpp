#include "DW.h"

#include "ui_DW.h"

#include <QTabBar>

#include "devicetextlog.h"
#include "extendedmodbuswidget.h"
#include "guardedcommand.h"
#include "inputssettingswidget.h"
#include "kv33blockssettings.h"
#include "onewiresensorblock.h"
#include "onewiresettingstable.h"
#include "pagehost.h"
#include "pagelists.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "translatedlist.h"
#include "useredits.h"

namespace {

constexpr int kSwitchOneWire = 0; // MODBUS_ONEWIRE_SWITCH: the line serves 1-Wire sensors
constexpr int kSwitchModbus = 1;  // ... or Modbus devices
constexpr int kInputGuard = 2;    // INPUTn_MODE of a guard input
constexpr int kPollingCustom = 2; // KV_POLLING_MODE: raw requests
constexpr int kPollingModbus = 3; // ... Modbus RTU requests
constexpr uint64_t kOneWireOn = 0x01; // ONEWIRE_CONFIG bit 0

// A protocol version as the device stores it: major, then minor byte.
constexpr int protocolCode(int major, int minor) { return major | minor << 8; }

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

DW::DW(EDeviceType type, DevicesInterface * /*parent*/) : FormPage(type)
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

    m_oneWire = new OneWireSensorBlock(this,
                                       {ui->dw2OWSensors, ui->dw2AutoAddWaitWidget, ui->dw2AutoAddWaitWidgetCircle,
                                        ui->DW1SwitchOneWireAutoAddModeBtn, ui->dw2AddAllSensonrs,
                                        ui->DW1OneWireDeleteAllSensorsBtn, ui->dw2EditOneWireSensors},
                                       OneWireSensorBlock::HiddenRows::KeepText);
    connect(m_oneWire, &OneWireSensorBlock::searchStarted, this, [this] { updateState(0); });
    connect(m_oneWire, &OneWireSensorBlock::orderRequested, this, &DW::buttonEditOneWairePressed);
    m_oneWire->nameIn(bindings);

    fillLists();
    ui->DW_HeatTime->setEnabled(false);
    bindFields();

    connect(ui->dwEnableHeatTime, &QCheckBox::stateChanged, this,
            [this](int state) { ui->DW_HeatTime->setEnabled(state != Qt::Unchecked); });
    connect(ui->dwEnableHeatTime, &QCheckBox::toggled, this, &DW::showHeatTime);
    showHeatTime();
    for (QComboBox *mode : {ui->DW1INput1Mode, ui->DW1INput2Mode})
        connect(mode, &QComboBox::currentIndexChanged, this, &DW::enableGuardCombos);
    connect(ui->dw1ImpulseReset1, &QPushButton::pressed, this, &DW::resetPulseCounter1);
    connect(ui->dw1ImpulseReset2, &QPushButton::pressed, this, &DW::resetPulseCounter2);
    connect(ui->AddbbDataButton, &QPushButton::pressed, this, &DW::addDataToBlackBox);
    connect(ui->clearBBButton, &QPushButton::pressed, this, &DW::clearBlackBoxAtDevice);
    bindings.sends(ui->dw1ImpulseReset1, CMD_RESET_PULSE_COUNTER_1)
        .sends(ui->dw1ImpulseReset2, CMD_RESET_PULSE_COUNTER_2)
        .sends(ui->AddbbDataButton, CMD_ADD_DATA_TO_BLACK_BOX)
        .sends(ui->clearBBButton, CMD_CLEAR_BLACK_BOX)
        .sends(ui->modbusPollButton_2, CMD_POLL_MODBUS_DEVICES);
    m_log = new DeviceTextLog(ui->DeviceOutput_2);
    retranslate();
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
    // DW-2 keeps no format per read.
    m_modbusReader->setFormatsStored(false);
    ui->modbusLayout_3->addWidget(m_modbusReader, 1, Qt::AlignLeft);
    connect(ui->DW2_1Wire_Modbus_Box, &QComboBox::currentIndexChanged, this, &DW::enableByLineSwitch);
    connect(ui->modbusPollButton_2, &QPushButton::pressed, this, &DW::pollingModbusDevices);
}

void DW::currentDevDW2v2()
{
    hideAll({ui->DW2_1WireModeWidget, ui->DW1CellularNetworkMode, ui->DW1_cellmodeLabel, ui->DW1UseGNSS,
             ui->DW1InputsMode});
    ui->dw2ProtocolVer->addItem(QStringLiteral("1.0"), protocolCode(1, 0));
    ui->dw2ProtocolVer->addItem(QStringLiteral("1.1"), protocolCode(1, 1));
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
    PageLists::configuratorTimeouts(ui->dw2ConfiguratorTimeout, ui->confTimeoutWarning_4);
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
    PageLists::serialSpeeds(ui->dw2RsSpeed, PageLists::Speeds::From1200);
    PageLists::serialFrame(ui->dw2RsDataBits, ui->dw2RsParity, ui->dw2RsStopBits);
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
    const auto firstEditions = {DEV_DW1, DEV_DW2};
    const auto rs485 = {DEV_DW2, DEV_DW2_V2};
    bindings.combo(ui->DW1CollectionPeriod, field(Param::COLLECTION_PERIOD))
        .combo(ui->DW1TransmissionPeriod, field(Param::TRANS_PERIOD))
        .combo(ui->DW1TimeZone, field(Param::TIMEZONE).signedValue())
        // The first editions set their inputs in lists, DW-2 v2 in the inputs editor.
        .combo(ui->DW1INput1Mode, field(Param::INPUT1_MODE)).forTypes(firstEditions)
        .combo(ui->DW1INput2Mode, field(Param::INPUT2_MODE)).forTypes(firstEditions)
        .combo(ui->DW1GuardInput1Setting, field(Param::INPUT1_GUARD_MODE)).forTypes(firstEditions)
        .combo(ui->DW1GuardInput2Setting, field(Param::INPUT2_GUARD_MODE)).forTypes(firstEditions)
        .editor(m_inputs).forTypes({DEV_DW2_V2})
        .combo(ui->DW1CellularNetworkMode, field(Param::GSM_NETWORK_MODE)).forTypes({DEV_DW1})
        .flag(ui->DW1UseGNSS, field(Param::GNSS_MODULE)).forTypes({DEV_DW1})
        // What the RS-485 line serves. DW-2 v2 neither shows nor exchanges the
        // switch: its byte stays as stored.
        .combo(ui->DW2_1Wire_Modbus_Box, field(Param::MODBUS_ONEWIRE_SWITCH)).forTypes({DEV_DW2})
        .combo(ui->dw2RsSpeed, field(Param::INTERFACE_SPEED)).forTypes(rs485)
        .combo(ui->dw2RsDataBits, field(Param::INTERFACE_DATABITS)).forTypes(rs485)
        .combo(ui->dw2RsParity, field(Param::INTERFACE_PARITY)).forTypes(rs485)
        .combo(ui->dw2RsStopBits, field(Param::INTERFACE_STOPBITS)).forTypes(rs485)
        .combo(ui->dw2RsTimeout, field(Param::INTERFACE_ANS_TIMEOUT)).forTypes(rs485)
        .spin(ui->extModbusSlaveId_2, field(Param::MODBUS_SLAVE_ID)).forTypes({DEV_DW2})
        .combo(ui->dw2ProtocolVer, field(Param::PROTOCOL_VERSION)).forTypes({DEV_DW2_V2})
        .combo(ui->dw2ConfiguratorTimeout, field(Param::CONFIGURATOR_TIMEOUT)).forTypes({DEV_DW2_V2})
        .combo(ui->dw2RsPollingMode, field(Param::KV_POLLING_MODE)).forTypes({DEV_DW2_V2})
        .flag(ui->dw2_timestamp, field(Param::TIMESTAMP_IN_TR_CHANNEL)).forTypes({DEV_DW2_V2})
        // The sensor start-up time, 0 for none: the spin box writes its time
        // (kept within 1 to 60), then the box, unticked, writes 0 over it;
        // ticked, it leaves the time shown.
        .spin(ui->DW_HeatTime, field(Param::ZP_HEAT_TIME)).forTypes({DEV_DW2_V2})
        .check(ui->dwEnableHeatTime, field(Param::ZP_HEAT_TIME), 0).forTypes({DEV_DW2_V2})
        // The 1-Wire byte is a bit field: the box owns bit 0 only.
        .check(ui->dw2OneWireEn, field(Param::ONEWIRE_CONFIG), kOneWireOn).forTypes({DEV_DW2_V2});
    // Ticked by the user, the start-up time goes out as the box shows it.
    if (deviceType() == DEV_DW2_V2)
        bindings.setsUp(ui->dwEnableHeatTime, {ui->DW_HeatTime});
    // The editors of the edition that builds them.
    if (m_modbusReader) {
        // DW-2 exchanges the reads' set-up, but its list has no format record
        // (its lists take no input): of values no widget shows, the editor
        // tells those of the set-up.
        bindings.editor(m_modbusReader).imageOnly();
    }
    if (m_limitTable) {
        // The rows follow the sensors' order, which the indexes give.
        bindings
            .editor(
                m_limitTable, m_limitTable->records(),
                [this] {
                    m_limitTable->updateIndexes();
                    m_limitTable->updateUI();
                },
                [this] { m_limitTable->updateSetting(); })
            .reportsValuesNotShown([this] { return m_limitTable->valuesNotShown(); })
            .namesSettings([this](uint16_t id) { return m_limitTable->settingCaption(id); });
    }
    if (m_pollingBlocks) {
        bindings
            .editor(m_pollingBlocks, m_pollingBlocks->records(), [this] { loadPollingBlocks(); },
                    [this] { m_pollingBlocks->updateSetting(); })
            .reportsUnreadable([this] { return m_pollingBlocks->unreadable(); });
    }
}

void DW::loadPollingBlocks()
{
    const QString warning = m_pollingBlocks->load();
    if (!warning.isEmpty())
        emit showDialog(DIALOG_WARNING, warning);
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

void DW::showHeatTime()
{
    // Unticked, the start-up time goes out as 0, so the greyed box shows 0.
    // Ticked again, it shows the time it showed before (1, the shortest,
    // when it had none), which is what then goes out.
    QSpinBox *time = ui->DW_HeatTime;
    const UserEdits::ProgramChange program;
    if (ui->dwEnableHeatTime->isChecked()) {
        if (time->value() == 0 && m_heatTimeOff > 0)
            time->setValue(m_heatTimeOff);
        time->setMinimum(1);
        m_heatTimeOff = 0;
    } else {
        if (time->value() > 0)
            m_heatTimeOff = time->value();
        time->setMinimum(0);
        time->setValue(0);
    }
}

void DW::enableGuardCombos()
{
    // DW-2 v2 sets its inputs in the editor; its lists stay hidden and enabled.
    // The first editions by the mode each input shows, at every change as after a fill.
    const bool byMode = deviceType() != DEV_DW2_V2;
    ui->DW1GuardInput1Setting->setEnabled(!byMode || currentItemData(ui->DW1INput1Mode) == kInputGuard);
    ui->DW1GuardInput2Setting->setEnabled(!byMode || currentItemData(ui->DW1INput2Mode) == kInputGuard);
}

void DW::enableByLineSwitch()
{
    // By what the switch shows, at every change as after a fill.
    const std::optional<qint64> line = currentItemData(ui->DW2_1Wire_Modbus_Box);
    ui->DW1OneWireGroupBox->setEnabled(line == kSwitchOneWire);
    ui->modBusGroupBox->setEnabled(line == kSwitchModbus);
    ui->dw2ModBusHeader->setEnabled(line == kSwitchModbus);
}

void DW::enableDW2v2Widgets()
{
    // Here the flag, not the switch, enables the 1-Wire block.
    ui->DW1OneWireGroupBox->setEnabled(readField(field(Param::ONEWIRE_CONFIG)).value_or(0) & kOneWireOn);
    ui->DW_HeatTime->setEnabled(ui->dwEnableHeatTime->isChecked());
}

void DW::fillCurrentDevSettings()
{
    FormPage::fillCurrentDevSettings();
    // A load never shows the battery warning; only the user's change does.
    ui->confTimeoutWarning_4->hide();
    enableGuardCombos();
    switch (int(deviceType())) {
    case DEV_DW2:
        enableByLineSwitch();
        break;
    case DEV_DW2_V2:
        enableDW2v2Widgets();
        break;
    default:
        break;
    }
}

QString DW::ownSettingsProblem()
{
    // The device polls by the stored blocks: an Apply that set the mode
    // but kept blocks the user meant to replace would leave it polling
    // something nobody chose.
    const QString blocks = m_pollingBlocks ? m_pollingBlocks->problem() : QString();
    if (blocks.isEmpty())
        return QString();
    return tr("Error in DW-2 poll settings!") + QStringLiteral("\n\n") + blocks;
}

void DW::collectNewDevSettings()
{
    FormPage::collectNewDevSettings();
    enableGuardCombos();
    if (deviceType() == DEV_DW2)
        enableByLineSwitch();
    if (deviceType() != DEV_DW2_V2)
        return;
    enableDW2v2Widgets();
    // Blocks that could not be read stay as stored until the user edits the
    // list, which the load said: nothing is wrong with them going out so
    // (Apply asks where a settings file gave them, or an edit drops them).
    // Blocks that cannot go in were named before an Apply or an Export; any
    // other collect that meets them (a language switch) names them too.
    if (m_pollingBlocks->lastStore() == KV33BlocksSettings::Store::Refused)
        emit showDialog(DIALOG_ERROR, ownSettingsProblem());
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
    ui->DWLoRaWANClass->setText(PageLists::loraWanClassText());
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

void DW::resetPulseCounter1()
{
    emit sendCommandToDevice(CMD_RESET_PULSE_COUNTER_1);
}

void DW::resetPulseCounter2()
{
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
    if (deviceType() != DEV_DW1)
        m_log->append(text);
}

void DW::clearDeviceText()
{
    if (deviceType() != DEV_DW1)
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
