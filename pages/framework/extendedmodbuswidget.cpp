/*
 * Provides HexDecEdit, a line edit that holds an unsigned number within a range and shows it in
 * decimal or hex. Also provides ExtendedModbusWidget, a grid of Modbus reads bound to three
 * parameter images. Per row these are four set-up bytes in MODBUS_SETUP (function, count,
 * little-endian address), one format byte in MODBUS_FORMAT and eight answer bytes in
 * MODBUS_DATA_EXT. updateUI fills the widgets from the images with their signals blocked. Any
 * change runs updateSetting, which writes every row back and calls updateState to show the answer
 * in hex and decoded. UserEdits calls record which bytes the user set.
 */
#include "extendedmodbuswidget.h"

#include <algorithm>
#include <iterator>

#include "logcategories.h"
#include "parameterids.h"
#include "settingbindings.h"
#include "shownsettings.h"
#include "useredits.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <cstring>

// ---------------------------------------------------------------------------
// HexDecEdit

HexDecEdit::HexDecEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_validator(new QRegularExpressionValidator(this))
{
    // setRange comes first so the validator built by changeFormat sizes itself to 65535.
    // changeFormat then parses the still empty text, which sets the value to 0 and shows "0".
    setValidator(m_validator);
    setRange(0, 65535);
    changeFormat(ADDR_FORMAT_DEC);
    // The value is taken when editing finishes, on Enter or when focus leaves, not on each
    // keystroke.
    connect(this, &QLineEdit::editingFinished, this, &HexDecEdit::changeData);
}

QString HexDecEdit::valueText(quint64 value) const
{
    // Uppercase digits with no prefix: 255 gives "FF" in hex and "255" in decimal.
    return QString::number(value, m_format == ADDR_FORMAT_HEX ? 16 : 10).toUpper();
}

void HexDecEdit::setRegExpresion()
{
    QRegularExpression pattern;
    if (m_format == ADDR_FORMAT_DEC || m_format == ADDR_FORMAT_HEX) {
        // Counts the digits of the maximum in the current base: 65535 allows five decimal digits
        // or four hex digits.
        const int digits = int(valueText(m_maximum).size());
        const QString form = m_format == ADDR_FORMAT_HEX ? QStringLiteral("^[0-9A-F]{0,%1}")
                                                         : QStringLiteral("^[0-9]{0,%1}");
        // Case-insensitive, so lowercase hex digits are accepted, and toULongLong reads them too.
        pattern = QRegularExpression(form.arg(digits), QRegularExpression::CaseInsensitiveOption);
    }
    m_validator->setRegularExpression(pattern);
}

int HexDecEdit::base() const
{
    return m_format == ADDR_FORMAT_HEX ? 16 : 10;
}

void HexDecEdit::changeData()
{
    // An emptied field is 0, and shows it once left.
    const bool emptied = text().trimmed().isEmpty();
    bool ok = emptied;
    const quint64 number = emptied ? 0 : text().toULongLong(&ok, base());
    // Text that does not parse leaves the value as it was and emits nothing.
    if (!ok)
        return;
    m_value = number;
    bool clamped = false;
    // Example with range 0 to 65535: "70000" sets 65535, and the field is rewritten to show it.
    if (m_value > m_maximum) {
        m_value = m_maximum;
        clamped = true;
    } else if (m_value < m_minimum) {
        m_value = m_minimum;
        clamped = true;
    }
    if (clamped || emptied) {
        // Blocked so that rewriting the text emits no textChanged.
        const QSignalBlocker blocker(this);
        setText(valueText(m_value));
    }
    // Emitted after every successful parse, even when the value did not change.
    emit changed();
}

void HexDecEdit::changeFormat(EAddrFormat format)
{
    changeData(); // the text still belongs to the old base
    m_format = format;
    setRegExpresion();
    const QSignalBlocker blocker(this);
    // Example: "255" shown in DEC becomes "FF" after switching to HEX.
    setText(valueText(m_value));
}

void HexDecEdit::setData(unsigned long value)
{
    // The value is shown as given, with no clamp to the range and no changed signal.
    m_value = value;
    const QSignalBlocker blocker(this);
    setText(valueText(m_value));
}

void HexDecEdit::setRange(unsigned long minimum, unsigned long maximum)
{
    // A reversed range is logged and ignored, and the old limits stay.
    if (maximum < minimum) {
        qCDebug(lcKit) << "Error: HexDecEdit::setRange wrong range";
        return;
    }
    m_minimum = minimum;
    m_maximum = maximum;
    // The held value is brought into the new range; the text is not rewritten here.
    m_value = qBound<quint64>(m_minimum, m_value, m_maximum);
}

// ---------------------------------------------------------------------------
// ExtendedModbusWidget

namespace {

// The index is the function code, which addModbusFunctionItems also stores as item data.
const char *const kFunctionTexts[] = {
    "None",
    "Read Coil Status (0x01)",
    "Read Discrete Inputs (0x02)",
    "Read Holding Registers (0x03)",
    "Read Input Registers (0x04)",
};

// Item i carries format code i + 1. The letters name the answer bytes in the order they are
// joined.
const char *const kFormatTexts[] = {
    "Long ABCD",  "Long CDAB",  "Long BADC",  "Long DCBA",
    "Float ABCD", "Float CDAB", "Float BADC", "Float DCBA",
    "Double ABCDEFGH", "Double GHEFCDAB", "Double BADCFEHG", "Double HGFEDCBA",
};

bool countsBits(int function)
{
    // Coils and discrete inputs count bits; holding and input registers count 16-bit registers.
    return function == 1 || function == 2;
}

int maxCount(int function)
{
    // Both limits fill the row's eight byte fields: 64 bits, or 4 registers of 2 bytes each.
    return countsBits(function) ? 64 : 4;
}

uint16_t readLe16(const uint8_t *p)
{
    // Low byte first: bytes 34 12 give 0x1234.
    return uint16_t(p[0] | (p[1] << 8));
}

// Row i's part of each record.
uint8_t *setupOf(int row) { return parameterBytes(Param::MODBUS_SETUP) + 4 * row; }
// Bytes 2 to 3 of the row's four set-up bytes, so row 3's address lies at bytes 14 to 15.
ParamField addressOf(int row) { return field(Param::MODBUS_SETUP).at(4 * row + 2, 2); }
// One format byte per row.
uint8_t *formatOf(int row) { return parameterBytes(Param::MODBUS_FORMAT) + row; }
// Eight answer bytes per row: four 16-bit registers, each stored low byte first.
const uint8_t *registersOf(int row) { return parameterBytes(Param::MODBUS_DATA_EXT) + 8 * row; }

} // namespace

void addModbusFunctionItems(QComboBox *list)
{
    // Each item's index equals its code, which the Modbus row widget's checks rely on when they
    // test the current index.
    for (int code = 0; code < int(std::size(kFunctionTexts)); ++code)
        list->addItem(QString::fromLatin1(kFunctionTexts[code]), code);
}

// Grid row 0 holds the headers. Row 1 holds the address format list, the byte letters and the
// format and value headers. Read i takes grid row 2 + i.
ExtendedModbusWidget::ExtendedModbusWidget(QWidget *parent)
    : Retranslatable<QWidget>(parent)
{
    auto *grid = new QGridLayout(this);
    const Qt::Alignment centre = Qt::AlignCenter;

    m_functionLabel = new QLabel(this);
    m_addressLabel = new QLabel(this);
    m_countLabel = new QLabel(this);
    m_dataLabel = new QLabel(this);
    m_formattedLabel = new QLabel(this);
    m_formatLabel = new QLabel(this);
    m_valueLabel = new QLabel(this);
    grid->addWidget(m_functionLabel, 0, 0, centre);
    grid->addWidget(m_addressLabel, 0, 1, centre);
    grid->addWidget(m_countLabel, 0, 2, centre);
    // The data header spans the eleven columns 3 to 13: eight byte fields and three spacers.
    grid->addWidget(m_dataLabel, 0, 3, 1, 11, centre);
    grid->addWidget(m_formattedLabel, 0, 14, 1, 2, centre);

    m_addressFormat = new QComboBox(this);
    // DEC comes first, matching the decimal format each HexDecEdit starts in.
    m_addressFormat->addItem(QStringLiteral("DEC"), int(ADDR_FORMAT_DEC));
    m_addressFormat->addItem(QStringLiteral("HEX"), int(ADDR_FORMAT_HEX));
    connect(m_addressFormat, &QComboBox::currentIndexChanged, this,
            &ExtendedModbusWidget::changeAddressFormat);
    grid->addWidget(m_addressFormat, 1, 1, centre);

    // The blanks fall on the spacer columns 5, 8 and 11.
    const char *const letters[] = {"A", "B", "", "C", "D", "", "E", "F", "", "G", "H"};
    for (int c = 0; c < 11; ++c)
        grid->addWidget(new QLabel(QString::fromLatin1(letters[c]), this), 1, 3 + c, centre);
    grid->addWidget(m_formatLabel, 1, 14, centre);
    grid->addWidget(m_valueLabel, 1, 15, centre);

    // Byte field k sits in column 3 + k + k / 2: a spacer after every register pair.
    for (int i = 0; i < RowCount; ++i) {
        const int r = 2 + i;
        OneBlock row;
        row.function = new QComboBox(this);
        addModbusFunctionItems(row.function);
        row.address = new HexDecEdit(this);
        row.address->setRange(0, 65535);
        row.count = new QSpinBox(this);
        // This is only the starting range; updateUI and updateSetting set it again from the
        // function.
        row.count->setRange(1, 4);
        row.count->setFixedWidth(50);
        for (int k = 0; k < 8; ++k) {
            row.bytes[k] = new QLineEdit(this);
            row.bytes[k]->setReadOnly(true);
            row.bytes[k]->setMaximumWidth(20);
        }
        row.format = new QComboBox(this);
        for (int code = 1; code <= 12; ++code)
            row.format->addItem(QString::fromLatin1(kFormatTexts[code - 1]), code);
        // Qt calls slots in connection order. setUpRead therefore records the pick before
        // updateSetting writes the row back and clamps the count.
        connect(row.function, &QComboBox::currentIndexChanged, this, [this, i] { setUpRead(i); });
        connect(row.function, &QComboBox::currentIndexChanged, this, &ExtendedModbusWidget::updateSetting);
        // Connected before the updateSetting connections for format, count and address, so each
        // edit is recorded before it is written.
        recordUserEdits(i, row);
        connect(row.format, &QComboBox::currentIndexChanged, this, &ExtendedModbusWidget::updateSetting);
        connect(row.count, &QSpinBox::valueChanged, this, &ExtendedModbusWidget::updateSetting);
        // changed comes when editing finishes, so the address is written then rather than on every
        // keystroke.
        connect(row.address, &HexDecEdit::changed, this, &ExtendedModbusWidget::updateSetting);
        row.value = new QLineEdit(this);
        row.value->setReadOnly(true);

        grid->addWidget(row.function, r, 0, centre);
        grid->addWidget(row.address, r, 1, centre);
        grid->addWidget(row.count, r, 2, centre);
        for (int k = 0; k < 8; ++k)
            grid->addWidget(row.bytes[k], r, 3 + k + k / 2, centre);
        // Example: byte 2 (C) sits in column 3 + 2 + 1 = 6 and byte 7 (H) in column 13. The
        // spacers split the answer into AB | CD | EF | GH.
        for (int c : {5, 8, 11}) {
            auto *spacer = new QWidget(this);
            spacer->setFixedWidth(10);
            grid->addWidget(spacer, r, c, centre);
        }
        grid->addWidget(row.format, r, 14, centre);
        grid->addWidget(row.value, r, 15, centre);
        m_rows.append(row);
    }
    retranslate();
}

void ExtendedModbusWidget::setFormatsStored(bool stored)
{
    // When formats are not stored, the lists are disabled, and setUpRead and valuesNotShown leave
    // the format record alone.
    m_formatsStored = stored;
    for (const OneBlock &row : std::as_const(m_rows))
        row.format->setEnabled(stored);
}

void ExtendedModbusWidget::enableByteFields(const OneBlock &row, int function, int count)
{
    for (int k = 0; k < 8; ++k) {
        // For bits, byte k is on when k <= (count - 1) / 8, so 9 bits light bytes 0 and 1. For
        // registers, each takes two bytes, so a count of 3 lights bytes 0 to 5.
        const bool on = countsBits(function) ? k <= (count - 1) / 8 : k / 2 < count;
        row.bytes[k]->setEnabled(on);
    }
}

void ExtendedModbusWidget::updateUI()
{
    for (int i = 0; i < RowCount; ++i) {
        const OneBlock &row = m_rows.at(i);
        const uint8_t *setup = setupOf(i);
        const int function = setup[0];
        const int count = setup[1];
        {
            // Blocked so that filling from the images neither runs updateSetting nor records
            // edits.
            const QSignalBlocker b1(row.function);
            const QSignalBlocker b2(row.address);
            const QSignalBlocker b3(row.count);
            const QSignalBlocker b4(row.format);
            // The range is set before the value, so a stored bit count such as 40 is not cut to
            // the previous limit of 4. QSpinBox still clamps, so a stored 0 shows as 1.
            row.count->setRange(1, maxCount(function));
            selectItemByData(row.function, function);
            row.address->setData(readLe16(setup + 2));
            row.count->setValue(count);
            selectItemByData(row.format, *formatOf(i));
        }
        enableByteFields(row, function, count);
    }
}

void ExtendedModbusWidget::updateSetting()
{
    // Every row is written back on any change, not only the row that was edited.
    for (int i = 0; i < RowCount; ++i) {
        const OneBlock &row = m_rows.at(i);
        uint8_t *setup = setupOf(i);
        // The function is stored first because the count's range depends on it.
        storeItemData(row.function, setup);
        const int function = setup[0];
        {
            // A count the function's range clamps is the rule's, not the user's.
            const UserEdits::RuleMove move;
            // Example: a row counting 40 coils that is switched to holding registers drops its
            // count to 4.
            row.count->setRange(1, maxCount(function)); // may re-enter with the same result
        }
        // What the field shows, an edit not yet finished included.
        storeTypedNumber(row.address, addressOf(i), row.address->base());
        // A single byte holds the count, which is enough for the limits 64 and 4.
        setup[1] = uint8_t(row.count->value());
        storeItemData(row.format, formatOf(i));
        enableByteFields(row, function, row.count->value());
    }
    // Refreshes the decoded values, since the format may have changed.
    updateState();
    qCDebug(lcKit) << "update setting";
}

void ExtendedModbusWidget::setUpRead(int i)
{
    // Only the user's picks are recorded; selections made by the program return here.
    if (UserEdits::programChanging())
        return;
    const OneBlock &row = m_rows.at(i);
    // Marks the row's function byte as the user's.
    UserEdits::set(this, Param::MODBUS_SETUP, 4 * i, 1);
    // A read the user turns on, or turns to another function, goes out
    // with the count, address and format it shows; "None" takes them back.
    UserEdits::takeBack(row.function);
    // Turned back to the function read, it sets up nothing.
    const qint64 function = currentItemData(row.function).value_or(0);
    if (function == 0 || givenField(field(Param::MODBUS_SETUP).at(4 * i, 1)) == function)
        return;
    // The three bytes after the function, the count and the address, go out as the picked function
    // sets them up.
    UserEdits::setUp(row.function, this, Param::MODBUS_SETUP, 4 * i + 1, 3);
    if (!m_formatsStored)
        return;
    UserEdits::showAnItem(row.function, row.format);
    UserEdits::setUp(row.function, this, Param::MODBUS_FORMAT, i, 1);
}

void ExtendedModbusWidget::recordUserEdits(int i, const OneBlock &row)
{
    // A count that a function the user picks clamps goes out as shown, set
    // up by the clamp.
    UserEdits::recordOn(row.count, &QSpinBox::valueChanged, this, Param::MODBUS_SETUP, 4 * i + 1, 1);
    UserEdits::recordOn(row.format, &QComboBox::currentIndexChanged, this, Param::MODBUS_FORMAT, i, 1);
    // Typed, or taken when the edit finishes; a switch of the address
    // format rewrites every address, as the program.
    UserEdits::recordOn(row.address, &QLineEdit::textEdited, this, Param::MODBUS_SETUP, 4 * i + 2, 2);
    UserEdits::recordOn(row.address, &HexDecEdit::changed, this, Param::MODBUS_SETUP, 4 * i + 2, 2);
}

QList<SettingBindings::EditorRecord> ExtendedModbusWidget::records() const
{
    // A read's set-up: function, count, u16 address; its format: one byte.
    using Record = SettingBindings::EditorRecord;
    // The field widths 1, 1 and 2 add up to the 4-byte stride used by setupOf.
    return {Record::withFields(Param::MODBUS_SETUP, {1, 1, 2}), Record::withFields(Param::MODBUS_FORMAT, {1})};
}

QList<SettingBindings::TypedNumber> ExtendedModbusWidget::typedNumbers() const
{
    QList<SettingBindings::TypedNumber> numbers;
    // Each address is given with its current base, so "FF" typed in hex is read as 255.
    for (int i = 0; i < RowCount; ++i)
        numbers.append({m_rows.at(i).address, addressOf(i), m_rows.at(i).address->base()});
    return numbers;
}

FieldProblems::Caption ExtendedModbusWidget::settingCaption(uint16_t id) const
{
    // The headers without the hint mark some of them carry.
    if (id == Param::MODBUS_SETUP)
        return {ShownSettings::span(tr("Function"), tr("Read count")), m_rows.first().function};
    if (id == Param::MODBUS_FORMAT)
        return {tr("Format"), m_rows.first().format};
    return {};
}

QList<UnreadableBytes> ExtendedModbusWidget::valuesNotShown() const
{
    // An address shows whatever its 16 bits hold.
    NotShownFields found(this);
    for (int i = 0; i < RowCount; ++i) {
        // A read that holds nothing is "None", whose count and format are none.
        const uint8_t *setup = parameterBytes(Param::MODBUS_SETUP) + 4 * i;
        // A read is skipped when all four set-up bytes are 0 and, where formats are stored, its
        // format is 0 as well.
        const bool noRead = std::all_of(setup, setup + 4, [](uint8_t byte) { return byte == 0; })
                            && (!m_formatsStored || *formatOf(i) == 0);
        if (noRead)
            continue;
        const OneBlock &row = m_rows.at(i);
        found.look(row.function, field(Param::MODBUS_SETUP).at(4 * i, 1))
            .look(row.count, field(Param::MODBUS_SETUP).at(4 * i + 1, 1));
        if (m_formatsStored)
            found.look(row.format, field(Param::MODBUS_FORMAT).at(i, 1));
    }
    return found.found();
}

void ExtendedModbusWidget::updateState()
{
    for (int i = 0; i < RowCount; ++i) {
        const OneBlock &row = m_rows.at(i);
        uint16_t registers[4];
        for (int j = 0; j < 4; ++j) {
            // Register j's high byte goes to field 2j and its low byte to 2j + 1: 0x0A12 shows
            // "0A" and "12".
            registers[j] = readLe16(registersOf(i) + 2 * j);
            row.bytes[2 * j]->setText(QStringLiteral("%1").arg(registers[j] >> 8, 2, 16, QLatin1Char('0')).toUpper());
            row.bytes[2 * j + 1]->setText(
                QStringLiteral("%1").arg(registers[j] & 0xFF, 2, 16, QLatin1Char('0')).toUpper());
        }
        // Decoded by the stored format byte, which updateSetting has already written from the
        // list.
        row.value->setText(convertValue(registers, *formatOf(i)));
    }
}

QString ExtendedModbusWidget::convertValue(const uint16_t *registers, uint8_t format)
{
    // Byte k of the answer: A = 0 ... H = 7, high byte of each register first.
    uint8_t answer[8];
    for (int k = 0; k < 8; ++k)
        answer[k] = uint8_t(k % 2 == 0 ? registers[k / 2] >> 8 : registers[k / 2] & 0xFF);

    static const char *const orders[13] = {
        "ABCD", "ABCD", "CDAB", "BADC", "DCBA", "ABCD", "CDAB", "BADC", "DCBA",
        "ABCDEFGH", "GHEFCDAB", "BADCFEHG", "HGFEDCBA",
    };
    // The orders are indexed by format code. Codes outside 1 to 12 decode as code 1, Long ABCD, so
    // entry 0 is never used.
    const int code = format >= 1 && format <= 12 ? format : 1;
    const char *order = orders[code];

    quint64 bigEndian = 0;
    const int n = int(std::strlen(order));
    for (int i = 0; i < n; ++i)
        bigEndian = (bigEndian << 8) | answer[order[i] - 'A'];

    if (code <= MODBUS_FORMAT_LONG_DCBA)
        return QString::number(qint32(quint32(bigEndian)));
    if (code <= MODBUS_FORMAT_FLOAT_DCBA) {
        const quint32 bits = quint32(bigEndian);
        float f;
        // The 32 bits are reinterpreted as a host float and shown with six significant digits.
        std::memcpy(&f, &bits, sizeof f);
        return QString::number(double(f), 'g', 6);
    }
    double d;
    // Double codes use all eight bytes as a host double.
    std::memcpy(&d, &bigEndian, sizeof d);
    return QString::number(d, 'g', 6);
}

void ExtendedModbusWidget::changeAddressFormat()
{
    m_currentFormat = EAddrFormat(m_addressFormat->currentData().toInt());
    // Marks the rewrite as the program's. Each changeFormat emits changed, which would otherwise
    // be recorded as the user's address edit.
    const UserEdits::ProgramChange program;
    for (const OneBlock &row : std::as_const(m_rows))
        row.address->changeFormat(m_currentFormat);
}

void ExtendedModbusWidget::retranslate()
{
    m_functionLabel->setText(tr("Function"));
    // The " [?]" mark flags headers that carry a tooltip; settingCaption uses the texts without
    // it.
    m_addressLabel->setText(tr("Address") + QStringLiteral(" [?]"));
    m_countLabel->setText(tr("Read count") + QStringLiteral(" [?]"));
    m_dataLabel->setText(tr("Read data") + QStringLiteral(" (HEX)"));
    m_formattedLabel->setText(tr("Formatted"));
    m_formatLabel->setText(tr("Format"));
    m_valueLabel->setText(tr("Value"));
    m_countLabel->setToolTip(tr("Number of ModBus registers to read (register size - 2 bytes)"));
    m_addressLabel->setToolTip(tr(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
        "<tr><td>Register number DEC</td><td>Function</td><td>Address</td><td>Data type</td></tr>"
        "<tr><td>000001 - 065536</td><td>0x01</td><td>0000h-FFFFh</td><td>Coils status</td></tr>"
        "<tr><td>100001&nbsp;- 165536</td><td>0x02</td><td>0000h-FFFFh</td><td>Discrete inputs</td></tr>"
        "<tr><td>300001 - 365536</td><td>0x04</td><td>0000h-FFFFh</td><td>Input registers</td></tr>"
        "<tr><td>400001 - 465536</td><td>0x03</td><td>0000h-FFFFh</td><td>Holding registers</td></tr>"
        "</table>"
        "<p>E.g. if your protocol description uses a notation like 400015 DEC, then use function 0x03 "
        "and address 14 DEC</p>"));
    for (int i = 0; i < RowCount; ++i) {
        const OneBlock &row = m_rows.at(i);
        // Not passed through tr, so this text is the same in every language.
        row.address->setToolTip(QStringLiteral("ModBus address:\n0-65535 DEC\n0-0xFFFF HEX"));
        row.count->setToolTip(tr("Number of readable registers"));
        // The headers sit above the address format list and the byte
        // letters, not above the fields, and the rows show no caption: a
        // field names itself, by its read's place and its column.
        const QString read = tr("Row %1").arg(i + 1);
        row.function->setAccessibleName(FieldProblems::cellText(read, tr("Function")));
        row.address->setAccessibleName(FieldProblems::cellText(read, tr("Address")));
        row.count->setAccessibleName(FieldProblems::cellText(read, tr("Read count")));
        row.format->setAccessibleName(FieldProblems::cellText(read, tr("Format")));
    }
}

