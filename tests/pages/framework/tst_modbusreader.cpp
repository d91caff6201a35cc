/*
 * Drives ExtendedModbusWidget against the fake DeviceSettings and DeviceState images. storeRow
 * writes a request record and a format byte at fixed offsets. updateUI loads them into a row, and
 * updateSetting or the row's own edits write them back. updateState fills a row's byte fields and
 * value from the polled registers. convertValue is checked on its own as a static function, and
 * HexDecEdit as a standalone address field, while init clears both images before every test so any
 * row not stored reads as zeros.
 */
#include <QtTest>
#include <QComboBox>
#include <QSpinBox>
#include <cstring>

#include "extendedmodbuswidget.h"
#include "fake_system.h"

using Regs = QList<quint16>;
Q_DECLARE_METATYPE(Regs)

namespace {

// Where the device keeps the records; the widget finds them by parameter id,
// these pin the layout.
constexpr int kSetupOffset = 2363; // MODBUS_SETUP in DeviceSettings, 10 x 4 bytes
constexpr int kFormatOffset = 2403; // MODBUS_FORMAT in DeviceSettings, 10 x 1 byte
constexpr int kDataOffset = 711;    // MODBUS_DATA_EXT in DeviceState, 10 x 4 x u16

// Each request record is four bytes, so row 3 starts at kSetupOffset + 12.
uint8_t *setupOf(int row)
{
    return DeviceSettings + kSetupOffset + 4 * row;
}

// Lays out one record as the widget reads it: function, count, then the address low byte first, so
// 0x1234 becomes 0x34 then 0x12; the format byte sits in a separate one-byte-per-row table.
void storeRow(int row, int function, int count, int address, int format)
{
    uint8_t *p = setupOf(row);
    p[0] = uint8_t(function);
    p[1] = uint8_t(count);
    p[2] = uint8_t(address & 0xFF);
    p[3] = uint8_t(address >> 8);
    DeviceSettings[kFormatOffset + row] = uint8_t(format);
}

// One character per byte field in the row's order, '1' when the field is enabled, giving strings
// like "11110000" for eight fields.
QString enabledMask(const ExtendedModbusWidget::OneBlock &row)
{
    QString mask;
    for (QLineEdit *field : row.bytes)
        mask += field->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return mask;
}

} // namespace

class tst_modbusreader : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void convertValue_data();
    void convertValue();
    void byteFields_data();
    void byteFields();
    void editRewritesAllRows();
    void stateShowsBytesAndValue();
    void addressEntry();
    void addressFormatSwitch();
};

// Runs before each test function; without it, records stored by an earlier test would reach the
// next widget's updateUI.
void tst_modbusreader::init()
{
    std::memset(DeviceSettings, 0, sizeof DeviceSettings);
    std::memset(DeviceState, 0, sizeof DeviceState);
}

void tst_modbusreader::convertValue_data()
{
    QTest::addColumn<Regs>("regs");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");

    // Orders traced on these registers: CDAB swaps the two words to 0x0304 0x0102, BADC swaps the
    // bytes inside each word to 0x0201 0x0403, and DCBA does both.
    const Regs seq{0x0102, 0x0304, 0, 0};
    QTest::newRow("long ABCD") << seq << 1 << QString::number(0x01020304);
    QTest::newRow("long CDAB") << seq << 2 << QString::number(0x03040102);
    QTest::newRow("long BADC") << seq << 3 << QString::number(0x02010403);
    QTest::newRow("long DCBA") << seq << 4 << QString::number(0x04030201);
    // 0xFFFFFFFE read as a signed 32-bit value gives -2, so long formats are signed.
    QTest::newRow("long negative") << Regs{0xFFFF, 0xFFFE, 0, 0} << 1 << "-2";
    QTest::newRow("float ABCD") << Regs{0x4148, 0, 0, 0} << 5 << "12.5";
    QTest::newRow("float CDAB") << Regs{0, 0x4148, 0, 0} << 6 << "12.5";
    QTest::newRow("float BADC") << Regs{0x4841, 0, 0, 0} << 7 << "12.5";
    QTest::newRow("float DCBA") << Regs{0, 0x4841, 0, 0} << 8 << "12.5";
    // Floats print with at most six significant digits, hence 3.14159 and 1e+06 rather than longer
    // text.
    QTest::newRow("float six digits") << Regs{0x4049, 0x0FDB, 0, 0} << 5 << "3.14159";
    QTest::newRow("float exponent") << Regs{0x4974, 0x2400, 0, 0} << 5 << "1e+06";
    QTest::newRow("double ABCDEFGH") << Regs{0x4029, 0, 0, 0} << 9 << "12.5";
    QTest::newRow("double GHEFCDAB") << Regs{0, 0, 0, 0x4029} << 10 << "12.5";
    QTest::newRow("double BADCFEHG") << Regs{0x2940, 0, 0, 0} << 11 << "12.5";
    QTest::newRow("double HGFEDCBA") << Regs{0, 0, 0, 0x2940} << 12 << "12.5";
    // Formats outside 1 to 12 fall back to long ABCD, both below and above the listed range.
    QTest::newRow("format 0 reads as long ABCD") << seq << 0 << QString::number(0x01020304);
    QTest::newRow("format 13 reads as long ABCD") << seq << 13 << QString::number(0x01020304);
}

void tst_modbusreader::convertValue()
{
    QFETCH(Regs, regs);
    QFETCH(int, format);
    QFETCH(QString, text);
    // Only the first four entries are read, so every data row must supply at least four registers.
    const uint16_t r[4] = {regs[0], regs[1], regs[2], regs[3]};
    QCOMPARE(ExtendedModbusWidget::convertValue(r, uint8_t(format)), text);
}

void tst_modbusreader::byteFields_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<int>("maxCount");

    // Coil and input functions count bits: nine bits need two byte fields, and the count tops out
    // at 64, eight bytes of eight bits.
    QTest::newRow("coils 9") << 1 << 9 << "11000000" << 64;
    QTest::newRow("coils 1") << 1 << 1 << "10000000" << 64;
    QTest::newRow("inputs 64") << 2 << 64 << "11111111" << 64;
    // Register functions count 16-bit registers, two byte fields each, so two registers enable
    // four fields and the count tops out at 4.
    QTest::newRow("holding 2") << 3 << 2 << "11110000" << 4;
    QTest::newRow("input regs 1") << 4 << 1 << "11000000" << 4;
    // Function 0 and unlisted functions are treated like registers for the fields and the maximum;
    // 3 registers enable six fields.
    QTest::newRow("none 4") << 0 << 4 << "11111111" << 4;
    QTest::newRow("unlisted 7, 3") << 7 << 3 << "11111100" << 4;
}

void tst_modbusreader::byteFields()
{
    QFETCH(int, function);
    QFETCH(int, count);
    QFETCH(QString, enabled);
    QFETCH(int, maxCount);

    ExtendedModbusWidget w;
    storeRow(4, function, count, 100, 5);
    w.updateUI();
    const auto &row = w.row(4);
    QCOMPARE(enabledMask(row), enabled);
    QCOMPARE(row.count->maximum(), maxCount);
    // An unlisted function leaves the combo with no selection (-1) instead of mapping it to an
    // entry.
    QCOMPARE(row.function->currentIndex(), function <= 4 ? function : -1);

    // Written back unchanged, an unlisted function included.
    w.updateSetting();
    QCOMPARE(int(setupOf(4)[0]), function);
    QCOMPARE(int(setupOf(4)[1]), count);
    QCOMPARE(enabledMask(row), enabled);
}

void tst_modbusreader::editRewritesAllRows()
{
    ExtendedModbusWidget w;
    storeRow(0, 1, 40, 0x1234, 9);
    storeRow(9, 7, 2, 0xBEEF, 13);
    w.updateUI();
    QCOMPARE(w.row(0).count->value(), 40);
    QCOMPARE(w.row(0).address->text(), QString("4660"));

    // The combo's change handler writes the records at once, so the checks below read
    // DeviceSettings directly with no updateSetting call.
    w.row(0).function->setCurrentIndex(w.row(0).function->findData(3));
    QCOMPARE(int(setupOf(0)[0]), 3);
    // The stored count 40 exceeds the register maximum 4, so switching to a register function
    // clamps it, and the clamped value is what gets written.
    QCOMPARE(int(setupOf(0)[1]), 4);
    QCOMPARE(w.row(0).count->value(), 4);
    QCOMPARE(int(setupOf(0)[2] | setupOf(0)[3] << 8), 0x1234);
    QCOMPARE(int(DeviceSettings[kFormatOffset]), 9);
    // Every row is written at once: the unlisted function and format stay as stored.
    QCOMPARE(w.row(9).function->currentIndex(), -1);
    QCOMPARE(w.row(9).format->currentIndex(), -1);
    QCOMPARE(int(setupOf(9)[0]), 7);
    QCOMPARE(int(setupOf(9)[1]), 2);
    QCOMPARE(int(setupOf(9)[2] | setupOf(9)[3] << 8), 0xBEEF);
    QCOMPARE(int(DeviceSettings[kFormatOffset + 9]), 13);
}

void tst_modbusreader::stateShowsBytesAndValue()
{
    ExtendedModbusWidget w;
    storeRow(2, 3, 1, 0, 6); // Float CDAB, only register 0 requested
    w.updateUI();
    // Each row owns four 16-bit registers, 8 bytes, so row 2's data starts 16 bytes past
    // kDataOffset.
    uint8_t *d = DeviceState + kDataOffset + 8 * 2;
    const uint8_t regs[8] = {0x00, 0x00, 0x48, 0x41, 0x0A, 0xB0, 0xFF, 0x01}; // little-endian u16s
    std::memcpy(d, regs, sizeof regs);
    w.updateState();
    QStringList shown;
    for (QLineEdit *f : w.row(2).bytes)
        shown << f->text();
    // Each register is shown high byte first, so the stored pair 0x48 0x41 appears as "41 48".
    QCOMPARE(shown.join(' '), QString("00 00 41 48 B0 0A 01 FF"));
    QCOMPARE(w.row(2).value->text(), QString("12.5"));
    // Row 0 stays all zero, function 0 and format 0, so its value reads as the long 0.
    QCOMPARE(w.row(0).value->text(), QString("0"));
}

void tst_modbusreader::addressEntry()
{
    HexDecEdit edit;
    QSignalSpy changed(&edit, &HexDecEdit::changed);
    QCOMPARE(edit.text(), QString("0"));

    edit.clear();
    QTest::keyClicks(&edit, "70000");
    QTest::keyClick(&edit, Qt::Key_Return);
    // Values above 65535 are clamped on Return rather than refused, and the change is signalled
    // once.
    QCOMPARE(edit.data(), 65535ul);
    QCOMPARE(edit.text(), QString("65535"));
    QCOMPARE(changed.count(), 1);

    // Cleared and left: 0, shown, and the owner is told.
    edit.clear();
    emit edit.editingFinished();
    QCOMPARE(edit.data(), 0ul);
    QCOMPARE(edit.text(), QString("0"));
    QCOMPARE(changed.count(), 2);

    edit.setData(65535);
    edit.changeFormat(ADDR_FORMAT_HEX);
    QCOMPARE(edit.text(), QString("FFFF"));
    edit.clear();
    QTest::keyClicks(&edit, "fffff");
    // In hex mode at most four digits can be typed; the fifth keystroke is dropped.
    QCOMPARE(edit.text(), QString("ffff"));
    edit.clear();
    QTest::keyClicks(&edit, "ff");
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edit.data(), 255ul);
    // Typed text stays as entered until changeFormat re-renders it, which prints hex in upper
    // case.
    QCOMPARE(edit.text(), QString("ff"));
    edit.changeFormat(ADDR_FORMAT_HEX);
    QCOMPARE(edit.text(), QString("FF"));
    edit.changeFormat(ADDR_FORMAT_DEC);
    QCOMPARE(edit.text(), QString("255"));

    // A range whose minimum exceeds its maximum leaves the old range in place.
    edit.setRange(10, 5); // refused
    edit.setRange(300, 400);
    // Narrowing the range pulls the current value 255 up to the new minimum.
    QCOMPARE(edit.data(), 300ul);
    edit.setData(7); // the owner may place any value
    QCOMPARE(edit.text(), QString("7"));
}

void tst_modbusreader::addressFormatSwitch()
{
    ExtendedModbusWidget w;
    for (int i = 0; i < ExtendedModbusWidget::RowCount; ++i)
        storeRow(i, 3, 2, 1000 + i, 1);
    w.updateUI();
    // Stale image bytes show that the switch rewrote every request.
    for (int i = 0; i < ExtendedModbusWidget::RowCount; ++i)
        setupOf(i)[1] = 0xEE;
    QList<QSignalSpy *> spies;
    for (int i = 0; i < ExtendedModbusWidget::RowCount; ++i)
        spies << new QSignalSpy(w.row(i).address, &HexDecEdit::changed);
    // Index 1 selects hex; every row's address field emits changed once and its record is
    // rewritten from the widget, so each count byte returns to 2.
    w.addressFormatCombo()->setCurrentIndex(1);
    for (int i = 0; i < ExtendedModbusWidget::RowCount; ++i) {
        QCOMPARE(spies[i]->count(), 1);
        QCOMPARE(int(setupOf(i)[1]), 2);
        QCOMPARE(w.row(i).address->text(), QString::number(1000 + i, 16).toUpper());
    }
    qDeleteAll(spies);
}

QTEST_MAIN(tst_modbusreader)
#include "tst_modbusreader.moc"
