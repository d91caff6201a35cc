#include "KV33.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringList>

#include <cstddef>
#include <cstring>

#include "KV33ModbusDeviceWidget.h"
#include "firmwaresteps.h"
#include "modbusreplylayout.h"
#include "pagelists.h"
#include "pageregistry.h"
#include "shownsettings.h"
#include "parameterids.h"
#include "translatedlist.h"
#include "ui_KV33.h"
#include "unsignedvalidator.h"
#include "useredits.h"

namespace {

constexpr int kGuardMode = 2;
constexpr int kNumericAddressLength = 10;
constexpr int kTextAddressBytes = 32;
constexpr uint32_t kMaxAddress = 0xFFFFFFFFu;

// Level 0 lacks the choices of the period lists and the Modbus and user
// data settings; a level not known withholds nothing but writes none of
// those settings either; above level 0 all are read and written.
using FirmwareSteps::kNewer;
using FirmwareSteps::kNotKnown;

uint16_t numericAddressId(int meter) { return uint16_t(Param::DEVICE_ADDRESS + meter); }
uint16_t textAddressId(int meter) { return uint16_t(Param::PLUG_DEVICE_ADDRESS + meter); }

uint8_t *modbusRecord(int row)
{
    return parameterBytes(Param::MODBUS_SETUP_KV33) + row * int(sizeof(ModbusDeviceRecord));
}

bool storedTypeHasTextAddresses()
{
    return readField(field(Param::PLUGGED_DEVICE)) == METER_ENERGOMERA_CE102M;
}

// The serial line that meter talks: 7 bits, even parity, 1 stop bit.
constexpr qint64 kForcedDataBits = 1;
constexpr qint64 kForcedParity = 2;
constexpr qint64 kForcedStopBits = 1;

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
    for (QLineEdit *edit : addressEdits())
        limitAddress(edit, false);
    recordUserEdits();
    declareFields();
    FormPage::setFirmwareVersion(FirmwareSteps::of(storedLevel));

    connect(ui->KV33PollMeters, &QPushButton::pressed, this, &KV33::pollConnectedMeters);
    connect(ui->KV33ModbusPollMeters, &QPushButton::pressed, this, &KV33::modbusPollConnectedMeters);
    bindings.sends(ui->KV33PollMeters, CMD_POLL_CONNECTED_METERS).sends(ui->KV33ModbusPollMeters, CMD_POLL_MODBUS_DEVICES);
    connect(ui->KV33InterrogatePluggedDevice, &QComboBox::currentIndexChanged, this, &KV33::setModbusDevice);
    for (QComboBox *mode : {ui->KV33INput1Mode, ui->KV33INput2Mode})
        connect(mode, &QComboBox::currentIndexChanged, this, &KV33::enableGuardCombos);
}

KV33::~KV33()
{
    for (KV33ModbusDeviceWidget *row : rows)
        delete row;
}

std::array<KV33::ForcedList, 3> KV33::forcedLine() const
{
    return {{{ui->KV33InterfaceDataBits, Param::INTERFACE_DATABITS, kForcedDataBits},
             {ui->KV33InterfaceParity, Param::INTERFACE_PARITY, kForcedParity},
             {ui->KV33InterfaceStopBits, Param::INTERFACE_STOPBITS, kForcedStopBits}}};
}

std::array<QLineEdit *, KV33::AddressCount> KV33::addressEdits() const
{
    return {ui->PluggedDeviceAddress,   ui->PluggedDeviceAddress_2, ui->PluggedDeviceAddress_3,
            ui->PluggedDeviceAddress_4, ui->PluggedDeviceAddress_5, ui->PluggedDeviceAddress_6};
}

void KV33::recordUserEdits()
{
    for (int row = 0; row < RowCount; ++row)
        rows[size_t(row)]->recordEditsAs(ui->KV33_DevicesGroupBox, Param::MODBUS_SETUP_KV33, row);
    UserEdits::recordOn(ui->KV33_UserData, &QLineEdit::textChanged, ui->KV33_UserData, Param::USER_DATA, 0,
                        parameterSize(Param::USER_DATA));
    // An address is the user's in the set it shows when typed; a change of
    // meter type takes it to the other set (setModbusDevice).
    const std::array<QLineEdit *, AddressCount> edits = addressEdits();
    for (int meter = 0; meter < AddressCount; ++meter) {
        QLineEdit *edit = edits[size_t(meter)];
        connect(edit, &QLineEdit::textChanged, this, [this, meter, edit] {
            if (!UserEdits::programChanging())
                typedAddress(edit, meter, addressesShownAsText);
        });
    }
}

void KV33::fillLists()
{
    for (QComboBox *mode : {ui->KV33INput1Mode, ui->KV33INput2Mode})
        refill(mode, {{1, QT_TRANSLATE_NOOP("KV33", "Pulse")}, {2, QT_TRANSLATE_NOOP("KV33", "Guard")}});
    for (QComboBox *guard : {ui->KV33_GuardInput1Setting, ui->KV33_GuardInput2Setting})
        refill(guard, {{1, QT_TRANSLATE_NOOP("KV33", "short")},
                       {2, QT_TRANSLATE_NOOP("KV33", "open")},
                       {3, QT_TRANSLATE_NOOP("KV33", "short and open")}});
    for (QComboBox *box : {ui->KV33InterfaceSpeed, ui->KV33InterfaceDataBits, ui->KV33InterfaceParity,
                           ui->KV33InterfaceStopBits})
        box->clear();
    PageLists::serialSpeeds(ui->KV33InterfaceSpeed, PageLists::Speeds::All);
    PageLists::serialFrame(ui->KV33InterfaceDataBits, ui->KV33InterfaceParity, ui->KV33InterfaceStopBits);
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
    for (QComboBox *box : {ui->Kv33ModbusSpeed, ui->Kv33ModbusDataBits, ui->Kv33ModbusParity,
                           ui->Kv33ModbusStopBits})
        box->clear();
    PageLists::serialSpeeds(ui->Kv33ModbusSpeed, PageLists::Speeds::From4800);
    PageLists::serialFrame(ui->Kv33ModbusDataBits, ui->Kv33ModbusParity, ui->Kv33ModbusStopBits);
    refill(ui->Kv33ModbusAnswerTimeout, {{100, QT_TRANSLATE_NOOP("KV33", "100ms")},
                                         {500, QT_TRANSLATE_NOOP("KV33", "500ms")},
                                         {1000, QT_TRANSLATE_NOOP("KV33", "1000ms")},
                                         {3000, QT_TRANSLATE_NOOP("KV33", "3000ms")},
                                         {5000, QT_TRANSLATE_NOOP("KV33", "5000ms")},
                                         {10000, QT_TRANSLATE_NOOP("KV33", "10000ms")}});
}

void KV33::declareFields()
{
    // Level 0 shows the note in the period lists; the transmission period is
    // still written, as the note's 0.
    bindings.levelNote("KV33", QT_TRANSLATE_NOOP("KV33", "Please, update device firmware"));
    QComboBox *const meterType = ui->KV33InterrogatePluggedDevice;
    bindings.combo(ui->KV33INput1Mode, field(Param::INPUT1_MODE))
        .combo(ui->KV33INput2Mode, field(Param::INPUT2_MODE))
        .combo(ui->KV33_GuardInput1Setting, field(Param::INPUT1_GUARD_MODE))
        .combo(ui->KV33_GuardInput2Setting, field(Param::INPUT2_GUARD_MODE))
        .combo(ui->KV33InterfaceSpeed, field(Param::INTERFACE_SPEED));
    // A list nobody set that shows the line the meter type forces over
    // another one given shows the rule's value: Apply names it and asks.
    for (const ForcedList &list : forcedLine()) {
        QComboBox *const box = list.box;
        const qint64 code = list.code;
        bindings.combo(box, field(list.id)).shownByRule([box, code] { return currentItemData(box) == code; });
    }
    bindings.combo(ui->KV33IAnswerTimeout, field(Param::INTERFACE_ANS_TIMEOUT))
        // After the serial line: a change of meter type may force the three
        // values just shown.
        .combo(meterType, field(Param::PLUGGED_DEVICE))
        .tie(meterType, ui->KV33InterfaceDataBits)
        .tie(meterType, ui->KV33InterfaceParity)
        .tie(meterType, ui->KV33InterfaceStopBits);
    // Each address edit shows and writes the set of the meter type stored
    // (written just before it); what the user typed goes to that set, and
    // an address nobody typed in goes back as read.
    const std::array<QLineEdit *, AddressCount> edits = addressEdits();
    for (int meter = 0; meter < AddressCount; ++meter) {
        bindings
            .editor(edits[size_t(meter)], {{numericAddressId(meter)}, {textAddressId(meter)}},
                    [this, meter] { showAddress(meter, storedTypeHasTextAddresses()); },
                    [this, meter] { collectAddress(meter); })
            .typedTexts([this, edits, meter]() -> QList<SettingBindings::TypedText> {
                if (!addressesShownAsText)
                    return {};
                return {{edits[size_t(meter)], field(textAddressId(meter))}};
            })
            // A number past 32 bits, kept from a text address when the meter
            // type changed, is refused as one typed would be.
            .typedNumbers([this, edits, meter]() -> QList<SettingBindings::TypedNumber> {
                if (addressesShownAsText)
                    return {};
                return {{edits[size_t(meter)], field(numericAddressId(meter))}};
            })
            .reportsValuesNotShown([this, meter] { return addressNotShown(meter); })
            // The edit shows one of the two addresses, as the meter type
            // stored has them; the other nothing on screen shows.
            .namesSettings([this, edits, meter](uint16_t id) -> FieldProblems::Caption {
                QLineEdit *edit = edits[size_t(meter)];
                const uint16_t shown = addressesShownAsText ? textAddressId(meter) : numericAddressId(meter);
                return {id == shown ? ShownSettings::caption(edit) : QString(), edit};
            });
    }
    bindings.combo(ui->KV33TransmissionPeriod, field(Param::TRANS_PERIOD)).withheldBelow(kNotKnown)
        .combo(ui->KV33CollectionPeriod, field(Param::COLLECTION_PERIOD))
        .withheldBelow(kNotKnown).fromLevel(kNewer)
        .combo(ui->KV33Timezone, field(Param::TIMEZONE).signedValue()).fromLevel(kNewer);
    // The hidden Modbus and user data groups are read and written only by
    // newer firmware; the rows and the user data go back as read until edited.
    bindings.check(ui->KV33ModbusCheckBox, field(Param::MODBUS_ENABLE), 0)
        .fromLevel(kNewer).filledOnlyWhenWritten()
        .number(ui->Kv33SlaveId, field(Param::MODBUS_SLAVE_ID)).fromLevel(kNewer).filledOnlyWhenWritten();
    const struct {
        QComboBox *box;
        uint16_t id;
    } modbusLists[] = {{ui->Kv33ModbusSpeed, Param::MODBUS_SPEED},
                       {ui->Kv33ModbusDataBits, Param::MODBUS_DATABITS},
                       {ui->Kv33ModbusParity, Param::MODBUS_PARITY},
                       {ui->Kv33ModbusStopBits, Param::MODBUS_STOPBITS},
                       {ui->Kv33ModbusAnswerTimeout, Param::MODBUS_ANS_TIMEOUT}};
    for (const auto &list : modbusLists)
        bindings.combo(list.box, field(list.id)).fromLevel(kNewer).filledOnlyWhenWritten();
    // Each read's function, count and address on its own: an edit of one
    // leaves the others as read, a count the row can only show cut included.
    using Record = SettingBindings::EditorRecord;
    const QList<int> readFields{ModbusDeviceRecord::FunctionWidth, ModbusDeviceRecord::CountWidth,
                                ModbusDeviceRecord::AddressWidth};
    bindings.editor(ui->KV33_DevicesGroupBox, {Record::withFields(Param::MODBUS_SETUP_KV33, readFields)},
                    [this] { fillModbusRows(); }, [this] { collectModbusRows(); })
        .fromLevel(kNewer).filledOnlyWhenWritten()
        .typedNumbers([this] {
            QList<SettingBindings::TypedNumber> numbers;
            for (int row = 0; row < RowCount; ++row)
                numbers << rows[size_t(row)]->typedNumbers(Param::MODBUS_SETUP_KV33, row);
            return numbers;
        })
        .reportsValuesNotShown([this] { return modbusRowsNotShown(); })
        .editor(
            ui->KV33_UserData, {{Param::USER_DATA}},
            [this] { ui->KV33_UserData->setText(userDataToString(TUserData::load(parameterBytes(Param::USER_DATA)))); },
            [this] { userDataParse(ui->KV33_UserData->text()).store(parameterBytes(Param::USER_DATA)); })
        .fromLevel(kNewer).filledOnlyWhenWritten()
        .reportsValuesNotShown([this] { return userDataNotShown(); });
}

void KV33::fillCurrentDevSettings()
{
    FormPage::fillCurrentDevSettings();
    // The meter type read decides the serial line shown, also when the list
    // showed that type already and moved no more.
    {
        const UserEdits::ProgramChange program;
        showSerialLine();
    }
    enableGuardCombos();
}

void KV33::fillModbusRows()
{
    for (int row = 0; row < RowCount; ++row) {
        const ModbusDeviceRecord record = ModbusDeviceRecord::load(modbusRecord(row));
        KV33ModbusDeviceWidget *widget = rows[size_t(row)];
        // The function first: choosing one resets the row's fields.
        selectItemByData(widget->functionCombo(), record.function);
        widget->addressEdit()->setText(QString::number(record.address));
        widget->countEdit()->setText(QString::number(record.count));
    }
}

void KV33::collectNewDevSettings()
{
    FormPage::collectNewDevSettings();
    enableGuardCombos();
}

void KV33::collectModbusRows()
{
    for (int row = 0; row < RowCount; ++row) {
        const KV33ModbusDeviceWidget *widget = rows[size_t(row)];
        storeItemData(widget->functionCombo(), modbusRecord(row) + ModbusDeviceRecord::FunctionOffset);
        for (const SettingBindings::TypedNumber &number : widget->typedNumbers(Param::MODBUS_SETUP_KV33, row))
            storeTypedNumber(number.edit, number.field);
    }
}

QList<UnreadableBytes> KV33::modbusRowsNotShown() const
{
    NotShownFields found(ui->KV33_DevicesGroupBox);
    for (int row = 0; row < RowCount; ++row) {
        const KV33ModbusDeviceWidget *widget = rows[size_t(row)];
        const int at = row * int(sizeof(ModbusDeviceRecord)) + ModbusDeviceRecord::FunctionOffset;
        found.look(widget->functionCombo(), field(Param::MODBUS_SETUP_KV33).at(at, ModbusDeviceRecord::FunctionWidth));
        for (const SettingBindings::TypedNumber &number : widget->typedNumbers(Param::MODBUS_SETUP_KV33, row))
            found.tell(showsNumber(number.edit, number.field, number.base), number.edit, number.field);
    }
    return found.found();
}

QList<UnreadableBytes> KV33::userDataNotShown() const
{
    // Only the bytes the length counts carry meaning.
    const ParamField length = field(Param::USER_DATA).at(int(offsetof(TUserData, length)), 1);
    return NotShownFields(ui->KV33_UserData)
        .tell(readField(length).value_or(0) <= TUserData::MaxBytes, ui->KV33UserDataGroupBox, length)
        .found();
}

QList<UnreadableBytes> KV33::addressNotShown(int meter) const
{
    // A numeric address shows whatever its 32 bits hold.
    if (!addressesShownAsText)
        return {};
    return textNotShown(addressEdits()[size_t(meter)], field(textAddressId(meter)));
}

QString KV33::storedAddress(int meter, bool text)
{
    return text ? parameterText(textAddressId(meter))
                : QString::number(readField(field(numericAddressId(meter))).value_or(0));
}

void KV33::showAddress(int meter, bool text)
{
    QLineEdit *edit = addressEdits()[size_t(meter)];
    // Set the longer limit before a longer text arrives, the shorter one after.
    if (text)
        limitAddress(edit, true);
    edit->setText(storedAddress(meter, text));
    if (!text)
        limitAddress(edit, false);
    addressesShownAsText = text;
}

void KV33::limitAddress(QLineEdit *edit, bool text)
{
    edit->setValidator(text ? textAddress : numericAddress);
    edit->setMaxLength(text ? kTextAddressBytes : kNumericAddressLength);
}

bool KV33::addressTyped(const QLineEdit *edit, int meter)
{
    for (uint16_t id : {numericAddressId(meter), textAddressId(meter)}) {
        if (UserEdits::isSet(edit, id, 0, parameterSize(id)))
            return true;
    }
    return false;
}

void KV33::typedAddress(const QLineEdit *edit, int meter, bool text)
{
    UserEdits::forget(edit);
    const uint16_t id = text ? textAddressId(meter) : numericAddressId(meter);
    UserEdits::set(edit, id, 0, parameterSize(id));
}

void KV33::collectAddress(int meter)
{
    QLineEdit *edit = addressEdits()[size_t(meter)];
    if (!addressTyped(edit, meter))
        return; // as read, bytes after a text's end included
    // The meter type just written decides which set the typed address is.
    const bool text = storedTypeHasTextAddresses();
    typedAddress(edit, meter, text);
    // Cut short, a text would name another meter: one too long is refused.
    if (text)
        storeTypedText(edit, field(textAddressId(meter)));
    else
        storeTypedNumber(edit, field(numericAddressId(meter)));
}

void KV33::enableGuardCombos()
{
    // By the mode each input shows, at every change as after a fill.
    ui->KV33_GuardInput1Setting->setEnabled(currentItemData(ui->KV33INput1Mode) == kGuardMode);
    ui->KV33_GuardInput2Setting->setEnabled(currentItemData(ui->KV33INput2Mode) == kGuardMode);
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
    const bool newer = FirmwareSteps::of(firmwareLevel) == kNewer;
    ui->KV33PollMeters->setEnabled(newer);
    ui->KV33ModbusGroupBox->setEnabled(newer);
    // The Modbus lists come with the first newer firmware, before the
    // bindings fill them from the images.
    if (newer && ui->Kv33ModbusSpeed->count() == 0)
        fillModbusLists();
    FormPage::setFirmwareVersion(FirmwareSteps::of(firmwareLevel));
}

void KV33::pollConnectedMeters()
{
    emit sendCommandToDevice(CMD_POLL_CONNECTED_METERS);
}

void KV33::modbusPollConnectedMeters()
{
    emit sendCommandToDevice(CMD_POLL_MODBUS_DEVICES);
}

bool KV33::showsEnergomera() const
{
    return currentItemData(ui->KV33InterrogatePluggedDevice) == METER_ENERGOMERA_CE102M;
}

void KV33::showSerialLine()
{
    // That meter talks one line only: the lists show it and take no choice.
    const bool energomera = showsEnergomera();
    for (const ForcedList &list : forcedLine()) {
        if (energomera)
            selectItemByData(list.box, list.code);
        list.box->setEnabled(!energomera);
    }
}

void KV33::setModbusDevice(int)
{
    // That meter talks 7 bits, even parity, 1 stop bit and has text addresses.
    const bool energomera = showsEnergomera();
    {
        // The page's rule, not the user: over a setting nobody gave, Apply
        // asks before the forced values go out; in a fill, over any value
        // given (shownByRule).
        const UserEdits::RuleMove move;
        showSerialLine();
    }
    // What the user typed stays, and Apply stores it in the set of the type
    // chosen then; an address nobody typed in shows what the device keeps
    // for that type, so Apply never moves it into the other set unseen. A
    // typed text address longer than a number's limit is cut to it, and
    // what is left goes out only where 32 bits hold it: Apply and Export
    // refuse any other (typedNumbers).
    addressesShownAsText = energomera;
    const std::array<QLineEdit *, AddressCount> edits = addressEdits();
    for (int meter = 0; meter < AddressCount; ++meter) {
        QLineEdit *edit = edits[size_t(meter)];
        if (addressTyped(edit, meter)) {
            typedAddress(edit, meter, energomera);
            limitAddress(edit, energomera);
        } else {
            const UserEdits::ProgramChange program;
            showAddress(meter, energomera);
        }
    }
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
