#include "KV33.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringList>

#include <cstring>

#include "KV33ModbusDeviceWidget.h"
#include "modbusreplylayout.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "translatedlist.h"
#include "ui_KV33.h"
#include "unsignedvalidator.h"

namespace {

constexpr int kGuardMode = 2;
constexpr int kNumericAddressLength = 10;
constexpr int kTextAddressBytes = 32;
constexpr int kMaxSlaveId = 255;
constexpr uint32_t kMaxAddress = 0xFFFFFFFFu;

uint16_t numericAddressId(int meter) { return uint16_t(Param::DEVICE_ADDRESS + meter); }
uint16_t textAddressId(int meter) { return uint16_t(Param::PLUG_DEVICE_ADDRESS + meter); }

uint8_t *modbusRecord(int row)
{
    return parameterBytes(Param::MODBUS_SETUP_KV33) + row * int(sizeof(ModbusDeviceRecord));
}

void refill(QComboBox *box, std::initializer_list<TranslatedList::CodedItem> items)
{
    box->clear();
    TranslatedList::fill(box, "KV33", items);
}

} // namespace

KV33::KV33(EDeviceType type, DevicesInterface * /*parent*/) : FormPage(type)
{
    initializeComboBoxes(this);
    for (int row = 0; row < RowCount; ++row) {
        rows[size_t(row)] = new KV33ModbusDeviceWidget(ui->KV33_DevicesGroupBox);
        ui->kv33DevicesLayout->addWidget(rows[size_t(row)]);
    }
    ui->Kv33SlaveId->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]\\d{0,2}")), ui->Kv33SlaveId));
    ui->KV33ModbusGroupBox->hide();
    ui->KV33UserDataGroupBox->hide();
    fillLists();
    ui->KV33PollMeters->setEnabled(false);
    ui->KV33ModbusGroupBox->setEnabled(false);
    // A numeric address must fit 32 bits: larger numbers are refused as they
    // are typed instead of being cut to another meter's address.
    numericAddress = new UnsignedValidator(kMaxAddress, this);
    textAddress = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (QLineEdit *edit : addressEdits()) {
        edit->setValidator(numericAddress);
        edit->setMaxLength(kNumericAddressLength);
    }
    shownOnly.combo(ui->KV33CollectionPeriod, field(Param::COLLECTION_PERIOD))
        .combo(ui->KV33Timezone, field(Param::TIMEZONE).signedValue());
    declareFields();

    connect(ui->KV33PollMeters, &QPushButton::pressed, this, &KV33::pollConnectedMeters);
    connect(ui->KV33ModbusPollMeters, &QPushButton::pressed, this, &KV33::modbusPollConnectedMeters);
    connect(ui->KV33InterrogatePluggedDevice, &QComboBox::currentIndexChanged, this, &KV33::setModbusDevice);
}

KV33::~KV33()
{
    for (KV33ModbusDeviceWidget *row : rows)
        delete row;
}

std::array<QLineEdit *, KV33::AddressCount> KV33::addressEdits() const
{
    return {ui->PluggedDeviceAddress,   ui->PluggedDeviceAddress_2, ui->PluggedDeviceAddress_3,
            ui->PluggedDeviceAddress_4, ui->PluggedDeviceAddress_5, ui->PluggedDeviceAddress_6};
}

void KV33::fillLists()
{
    for (QComboBox *mode : {ui->KV33INput1Mode, ui->KV33INput2Mode})
        refill(mode, {{1, QT_TRANSLATE_NOOP("KV33", "Pulse")}, {2, QT_TRANSLATE_NOOP("KV33", "Guard")}});
    for (QComboBox *guard : {ui->KV33_GuardInput1Setting, ui->KV33_GuardInput2Setting})
        refill(guard, {{1, QT_TRANSLATE_NOOP("KV33", "short")},
                       {2, QT_TRANSLATE_NOOP("KV33", "open")},
                       {3, QT_TRANSLATE_NOOP("KV33", "short and open")}});
    refill(ui->KV33InterfaceSpeed, {{8, QT_TRANSLATE_NOOP("KV33", "300")},
                                    {9, QT_TRANSLATE_NOOP("KV33", "600")},
                                    {10, QT_TRANSLATE_NOOP("KV33", "1200")},
                                    {11, QT_TRANSLATE_NOOP("KV33", "2400")},
                                    {1, QT_TRANSLATE_NOOP("KV33", "4800")},
                                    {2, QT_TRANSLATE_NOOP("KV33", "9600")},
                                    {3, QT_TRANSLATE_NOOP("KV33", "14400")},
                                    {4, QT_TRANSLATE_NOOP("KV33", "19200")},
                                    {5, QT_TRANSLATE_NOOP("KV33", "38400")},
                                    {6, QT_TRANSLATE_NOOP("KV33", "57600")},
                                    {7, QT_TRANSLATE_NOOP("KV33", "115200")}});
    refill(ui->KV33InterfaceDataBits, {{1, QT_TRANSLATE_NOOP("KV33", "7 bit")}, {2, QT_TRANSLATE_NOOP("KV33", "8 bit")}});
    refill(ui->KV33InterfaceParity, {{1, QT_TRANSLATE_NOOP("KV33", "none")},
                                     {2, QT_TRANSLATE_NOOP("KV33", "even")},
                                     {3, QT_TRANSLATE_NOOP("KV33", "odd")}});
    refill(ui->KV33InterfaceStopBits,
           {{1, QT_TRANSLATE_NOOP("KV33", "1 stop bit")}, {2, QT_TRANSLATE_NOOP("KV33", "2 stop bit")}});
    refill(ui->KV33IAnswerTimeout, {{100, QT_TRANSLATE_NOOP("KV33", "100ms")},
                                    {500, QT_TRANSLATE_NOOP("KV33", "500ms")},
                                    {1000, QT_TRANSLATE_NOOP("KV33", "1000ms")},
                                    {3000, QT_TRANSLATE_NOOP("KV33", "3000ms")},
                                    {5000, QT_TRANSLATE_NOOP("KV33", "5000ms")}});
    TranslatedList::fill(ui->KV33InterrogatePluggedDevice, "KV33",
                         {{METER_NONE, QT_TRANSLATE_NOOP("KV33", "---------")},
                          {METER_MERCURY_20X, QT_TRANSLATE_NOOP("KV33", "Mercury 20X")},
                          {METER_MERCURY_23X, QT_TRANSLATE_NOOP("KV33", "Mercury 23X")},
                          {METER_ENERGOMERA_CE102M, QT_TRANSLATE_NOOP("KV33", "Energomera СЕ102M")}});
}

void KV33::fillModbusLists()
{
    refill(ui->Kv33ModbusSpeed, {{1, QT_TRANSLATE_NOOP("KV33", "4800")},
                                 {2, QT_TRANSLATE_NOOP("KV33", "9600")},
                                 {3, QT_TRANSLATE_NOOP("KV33", "14400")},
                                 {4, QT_TRANSLATE_NOOP("KV33", "19200")},
                                 {5, QT_TRANSLATE_NOOP("KV33", "38400")},
                                 {6, QT_TRANSLATE_NOOP("KV33", "57600")},
                                 {7, QT_TRANSLATE_NOOP("KV33", "115200")}});
    refill(ui->Kv33ModbusDataBits, {{1, QT_TRANSLATE_NOOP("KV33", "7 bit")}, {2, QT_TRANSLATE_NOOP("KV33", "8 bit")}});
    refill(ui->Kv33ModbusStopBits,
           {{1, QT_TRANSLATE_NOOP("KV33", "1 stop bit")}, {2, QT_TRANSLATE_NOOP("KV33", "2 stop bit")}});
    refill(ui->Kv33ModbusParity, {{1, QT_TRANSLATE_NOOP("KV33", "none")},
                                  {2, QT_TRANSLATE_NOOP("KV33", "even")},
                                  {3, QT_TRANSLATE_NOOP("KV33", "odd")}});
    refill(ui->Kv33ModbusAnswerTimeout, {{100, QT_TRANSLATE_NOOP("KV33", "100ms")},
                                         {500, QT_TRANSLATE_NOOP("KV33", "500ms")},
                                         {1000, QT_TRANSLATE_NOOP("KV33", "1000ms")},
                                         {3000, QT_TRANSLATE_NOOP("KV33", "3000ms")},
                                         {5000, QT_TRANSLATE_NOOP("KV33", "5000ms")},
                                         {10000, QT_TRANSLATE_NOOP("KV33", "10000ms")}});
}

// `bindings` holds what fill shows and collect writes at the stored level.
void KV33::declareFields()
{
    bindings = SettingBindings();
    bindings.combo(ui->KV33INput1Mode, field(Param::INPUT1_MODE))
        .combo(ui->KV33INput2Mode, field(Param::INPUT2_MODE))
        .combo(ui->KV33_GuardInput1Setting, field(Param::INPUT1_GUARD_MODE))
        .combo(ui->KV33_GuardInput2Setting, field(Param::INPUT2_GUARD_MODE))
        .combo(ui->KV33InterfaceSpeed, field(Param::INTERFACE_SPEED))
        .combo(ui->KV33InterfaceDataBits, field(Param::INTERFACE_DATABITS))
        .combo(ui->KV33InterfaceParity, field(Param::INTERFACE_PARITY))
        .combo(ui->KV33InterfaceStopBits, field(Param::INTERFACE_STOPBITS))
        .combo(ui->KV33IAnswerTimeout, field(Param::INTERFACE_ANS_TIMEOUT));
    // Level 0 shows "Please, update device firmware" in place of the period.
    if (storedLevel != 0)
        bindings.combo(ui->KV33TransmissionPeriod, field(Param::TRANS_PERIOD));
    if (storedLevel > 0) {
        bindings.combo(ui->KV33CollectionPeriod, field(Param::COLLECTION_PERIOD))
            .combo(ui->KV33Timezone, field(Param::TIMEZONE).signedValue())
            .check(ui->KV33ModbusCheckBox, field(Param::MODBUS_ENABLE), 0)
            .combo(ui->Kv33ModbusSpeed, field(Param::MODBUS_SPEED))
            .combo(ui->Kv33ModbusDataBits, field(Param::MODBUS_DATABITS))
            .combo(ui->Kv33ModbusParity, field(Param::MODBUS_PARITY))
            .combo(ui->Kv33ModbusStopBits, field(Param::MODBUS_STOPBITS))
            .combo(ui->Kv33ModbusAnswerTimeout, field(Param::MODBUS_ANS_TIMEOUT));
    }
}

void KV33::fillCurrentDevSettings()
{
    FormPage::fillCurrentDevSettings();
    if (storedLevel <= 0) {
        shownOnly.fill(ui->KV33Timezone);
        if (storedLevel < 0)
            shownOnly.fill(ui->KV33CollectionPeriod);
    }
    // Last: a change of meter type may force the serial settings just shown.
    const int meterType = int(readField(field(Param::PLUGGED_DEVICE)).value_or(0));
    selectItemByData(ui->KV33InterrogatePluggedDevice, meterType);
    if (storedLevel > 0)
        fillModbus();
    showAddresses(meterType == METER_ENERGOMERA_CE102M);
    enableGuardCombos();
}

void KV33::fillModbus()
{
    for (QWidget *w : {static_cast<QWidget *>(ui->KV33ModbusCheckBox), static_cast<QWidget *>(ui->Kv33ModbusSpeed),
                       static_cast<QWidget *>(ui->Kv33ModbusDataBits), static_cast<QWidget *>(ui->Kv33ModbusParity),
                       static_cast<QWidget *>(ui->Kv33ModbusStopBits),
                       static_cast<QWidget *>(ui->Kv33ModbusAnswerTimeout)})
        bindings.fill(w);
    ui->Kv33SlaveId->setText(QString::number(readField(field(Param::MODBUS_SLAVE_ID)).value_or(0)));
    for (int row = 0; row < RowCount; ++row) {
        const ModbusDeviceRecord record = ModbusDeviceRecord::load(modbusRecord(row));
        KV33ModbusDeviceWidget *widget = rows[size_t(row)];
        // The function first: choosing one resets the row's fields.
        selectItemByData(widget->functionCombo(), record.function);
        widget->addressEdit()->setText(QString::number(record.address));
        widget->countEdit()->setText(QString::number(record.count));
        rowsShown[size_t(row)].take(widget);
    }
    ui->KV33_UserData->setText(userDataToString(TUserData::load(parameterBytes(Param::USER_DATA))));
    userDataShown.take(ui->KV33_UserData);
}

void KV33::collectNewDevSettings()
{
    FormPage::collectNewDevSettings();
    if (storedLevel == 0) {
        // The single "Please, update device firmware" item stands for 0.
        if (const std::optional<qint64> code = currentItemData(ui->KV33TransmissionPeriod))
            writeField(field(Param::TRANS_PERIOD), *code);
    }
    if (const std::optional<qint64> meterType = currentItemData(ui->KV33InterrogatePluggedDevice))
        writeField(field(Param::PLUGGED_DEVICE), *meterType);
    collectAddresses();
    enableGuardCombos();
    if (storedLevel > 0)
        collectModbus();
}

void KV33::collectSlaveId()
{
    const QString typed = ui->Kv33SlaveId->text();
    if (typed.startsWith(u'0') && typed.size() > 1)
        ui->Kv33SlaveId->setText(QStringLiteral("0"));
    else if (typed.toInt() > kMaxSlaveId)
        ui->Kv33SlaveId->setText(QString::number(kMaxSlaveId));
    writeField(field(Param::MODBUS_SLAVE_ID), ui->Kv33SlaveId->text().toInt() & 0xFF);
}

void KV33::collectModbus()
{
    collectSlaveId();
    for (int row = 0; row < RowCount; ++row) {
        // A row nobody edited keeps its record, also values it can only show
        // bent to its limits.
        if (!rowsShown[size_t(row)].changed())
            continue;
        const KV33ModbusDeviceWidget *widget = rows[size_t(row)];
        ModbusDeviceRecord record = ModbusDeviceRecord::load(modbusRecord(row));
        if (const std::optional<qint64> function = currentItemData(widget->functionCombo()))
            record.function = uint8_t(*function);
        uint64_t value = 0;
        if (UnsignedValidator::parse(widget->addressEdit()->text(), 0xFFFF, &value))
            record.address = uint16_t(value);
        if (UnsignedValidator::parse(widget->countEdit()->text(), 0xFFFF, &value))
            record.count = uint16_t(value);
        record.store(modbusRecord(row));
    }
    if (userDataShown.changed())
        userDataParse(ui->KV33_UserData->text()).store(parameterBytes(Param::USER_DATA));
}

QString KV33::storedAddress(int meter, bool text)
{
    return text ? parameterText(textAddressId(meter))
                : QString::number(readField(field(numericAddressId(meter))).value_or(0));
}

void KV33::showAddresses(bool text)
{
    // Set the longer limit before a longer text arrives, the shorter one after.
    if (text)
        limitAddresses(true);
    const std::array<QLineEdit *, AddressCount> edits = addressEdits();
    for (int meter = 0; meter < AddressCount; ++meter) {
        const QString shown = storedAddress(meter, text);
        edits[size_t(meter)]->setText(shown);
        addressesShown[size_t(meter)] = shown;
    }
    if (!text)
        limitAddresses(false);
    addressesShownAsText = text;
}

void KV33::limitAddresses(bool text)
{
    for (QLineEdit *edit : addressEdits()) {
        edit->setValidator(text ? textAddress : numericAddress);
        edit->setMaxLength(text ? kTextAddressBytes : kNumericAddressLength);
    }
}

void KV33::collectAddresses()
{
    // The meter type just written decides which set the edits are.
    const bool text = readField(field(Param::PLUGGED_DEVICE)) == METER_ENERGOMERA_CE102M;
    const std::array<QLineEdit *, AddressCount> edits = addressEdits();
    for (int meter = 0; meter < AddressCount; ++meter) {
        const QString typed = edits[size_t(meter)]->text();
        // An untouched address goes back as stored, bytes after its end included.
        if (text == addressesShownAsText && typed == addressesShown[size_t(meter)])
            continue;
        if (text) {
            const QByteArray bytes = typed.toUtf8();
            if (bytes.size() > kTextAddressBytes)
                continue; // cut short it would name another meter
            uint8_t *target = parameterBytes(textAddressId(meter));
            std::memset(target, 0, kTextAddressBytes);
            std::memcpy(target, bytes.constData(), size_t(bytes.size()));
        } else {
            uint64_t address = 0;
            if (typed.isEmpty())
                writeField(field(numericAddressId(meter)), 0);
            else if (UnsignedValidator::parse(typed, kMaxAddress, &address))
                writeField(field(numericAddressId(meter)), qint64(address));
        }
    }
}

void KV33::enableGuardCombos()
{
    ui->KV33_GuardInput1Setting->setEnabled(readField(field(Param::INPUT1_MODE)) == kGuardMode);
    ui->KV33_GuardInput2Setting->setEnabled(readField(field(Param::INPUT2_MODE)) == kGuardMode);
}

void KV33::updateState(int firmwareLevel)
{
    updateStatesLabels(this);
    if (firmwareLevel > 0)
        showModbusReply();
    ui->KV33Input1PulseCount->setText(QString::number(readField(field(Param::PULSE1_COUNT)).value_or(0)));
    ui->KV33Input2PulseCount->setText(QString::number(readField(field(Param::PULSE2_COUNT)).value_or(0)));
}

void KV33::showModbusReply()
{
    const QByteArray reply = parameterBytesCopy(Param::MODBUS_DATA_KV33);
    int offset = 0;
    for (int row = 0; row < RowCount; ++row) {
        KV33ModbusDeviceWidget *widget = rows[size_t(row)];
        const int function = int(currentItemData(widget->functionCombo()).value_or(0));
        if (function == 0)
            continue;
        const int bytes = ModbusReplyLayout::shareBytes(function, ModbusDeviceRecord::load(modbusRecord(row)).count);
        const QByteArray share = ModbusReplyLayout::share(reply, offset, bytes);
        widget->dataEdit()->setText(QStringLiteral("0x") + QString::fromLatin1(share.toHex().toUpper()));
        offset += bytes;
    }
}

void KV33::setFirmwareVersion(int firmwareLevel)
{
    storedLevel = firmwareLevel;
    ui->KV33PollMeters->setEnabled(firmwareLevel > 0);
    ui->KV33ModbusGroupBox->setEnabled(firmwareLevel > 0);
    declareFields();
    if (firmwareLevel == 0)
        replacePeriodLists();
    else
        restorePeriodLists();
    if (firmwareLevel > 0) {
        fillModbusLists();
        // Refilled lists show nothing: show the images again, so applying
        // without reading settings first writes back what was stored.
        fillModbus();
    }
}

void KV33::replacePeriodLists()
{
    if (periodListsReplaced)
        return;
    for (QComboBox *box : {ui->KV33TransmissionPeriod, ui->KV33CollectionPeriod}) {
        box->clear();
        box->addItem(tr("Please, update device firmware"), 0);
        box->setCurrentIndex(0);
        box->setEnabled(false);
    }
    periodListsReplaced = true;
}

void KV33::restorePeriodLists()
{
    if (!periodListsReplaced)
        return;
    for (QComboBox *box : {ui->KV33TransmissionPeriod, ui->KV33CollectionPeriod, ui->KV33Timezone})
        box->clear();
    initializeComboBoxes(ui->kv33DataGroup);
    for (QComboBox *box : {ui->KV33TransmissionPeriod, ui->KV33CollectionPeriod, ui->KV33Timezone}) {
        box->setEnabled(true);
        bindings.fill(box);
        shownOnly.fill(box);
    }
    periodListsReplaced = false;
}

void KV33::retranslate()
{
    FormPage::retranslate();
    TranslatedList::retranslate(this);
    if (periodListsReplaced) {
        ui->KV33TransmissionPeriod->setItemText(0, tr("Please, update device firmware"));
        ui->KV33CollectionPeriod->setItemText(0, tr("Please, update device firmware"));
    }
}

void KV33::pollConnectedMeters()
{
    emit sendCommandToDevice(CMD_POLL_CONNECTED_METERS);
}

void KV33::modbusPollConnectedMeters()
{
    emit sendCommandToDevice(CMD_POLL_MODBUS_DEVICES);
}

void KV33::setModbusDevice(int)
{
    // That meter talks 7 bits, even parity, 1 stop bit and has text addresses.
    const bool energomera = currentItemData(ui->KV33InterrogatePluggedDevice) == METER_ENERGOMERA_CE102M;
    if (energomera) {
        selectItemByData(ui->KV33InterfaceDataBits, 1);
        selectItemByData(ui->KV33InterfaceParity, 2);
        selectItemByData(ui->KV33InterfaceStopBits, 1);
    }
    for (QComboBox *box : {ui->KV33InterfaceDataBits, ui->KV33InterfaceParity, ui->KV33InterfaceStopBits})
        box->setEnabled(!energomera);
    // What the user typed stays, and Apply stores it in the set of the type
    // chosen then; an address nobody typed in shows what the device keeps
    // for that type, so Apply never moves it into the other set unseen.
    if (energomera)
        limitAddresses(true);
    const std::array<QLineEdit *, AddressCount> edits = addressEdits();
    for (int meter = 0; meter < AddressCount; ++meter) {
        QLineEdit *edit = edits[size_t(meter)];
        if (edit->text() != addressesShown[size_t(meter)])
            continue;
        const QString stored = storedAddress(meter, energomera);
        edit->setText(stored);
        addressesShown[size_t(meter)] = stored;
    }
    if (!energomera)
        limitAddresses(false);
    addressesShownAsText = energomera;
}

QString KV33::userDataToString(const TUserData &userData)
{
    const int count = qMin(int(userData.length), TUserData::MaxBytes);
    QStringList bytes;
    for (int i = 0; i < count; ++i)
        bytes << QStringLiteral("%1").arg(userData.data[i], 2, 16, QLatin1Char('0'));
    return bytes.join(u' ');
}

TUserData KV33::userDataParse(const QString &text)
{
    TUserData userData;
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (userData.length == TUserData::MaxBytes)
            break;
        bool ok = false;
        const qulonglong value = part.toULongLong(&ok, 16);
        userData.data[userData.length++] = ok && value <= 0xFFFF ? uint8_t(value & 0xFF) : 0;
    }
    return userData;
}

namespace {
const PageRegistration registration{PageFamily{
    "KV33",
    {{DEV_KV33, 6, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-33")}},
    {uint8_t(DEV_KV33_232)},
    [](EDeviceType type) -> DevicesInterface * { return new KV33(type, nullptr); }}};
} // namespace
