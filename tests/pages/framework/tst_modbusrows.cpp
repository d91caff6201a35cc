/*
 * Checks KV33ModbusDeviceWidget rows, the ModbusDeviceRecord byte layout and retranslation across
 * several widgets. A row starts at function None with its address, count and data fields disabled.
 * Choosing a function enables them, resets address and count to 0 and sets the count limit, and
 * the field checks clamp or reject what is typed. The last test installs a marking translator and
 * flushes LanguageChange events to see which texts each widget passes through translation.
 */
#include <QtTest>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "KV33ModbusDeviceWidget.h"
#include "extendedmodbuswidget.h"
#include "kv33blockssettings.h"
#include "markingtranslator.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTranslator>

class tst_modbusrows : public QObject
{
    Q_OBJECT
private slots:
    void newRow();
    void inputChecks_data();
    void inputChecks();
    void functionChangeResets();
    void rowsNumberedPerPage();
    void recordLayout();
    void languageChangeRetranslates();
};

void tst_modbusrows::newRow()
{
    KV33ModbusDeviceWidget row;
    QCOMPARE(row.functionCombo()->currentText(), QString("None"));
    QCOMPARE(row.functionCombo()->count(), 5);
    // Item data equals the function code, index 4 holding 4, so setCurrentIndex(function) in later
    // tests selects that code.
    QCOMPARE(row.functionCombo()->itemData(4).toInt(), 4);
    for (QLineEdit *e : {row.addressEdit(), row.countEdit(), row.dataEdit()}) {
        QVERIFY(!e->isEnabled());
        QVERIFY(e->text().isEmpty());
    }
    QVERIFY(row.dataEdit()->isReadOnly());
    QCOMPARE(row.maxLabel()->text(), QString("0 max"));
    // A row created on its own is numbered 1.
    QCOMPARE(row.numberLabel()->text(), QString("1."));
}

void tst_modbusrows::inputChecks_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<bool>("count");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // Register functions cap the count at 20 and bit functions at 320; a value typed past the cap
    // is clamped to it, not refused.
    QTest::newRow("register count limit") << 3 << true << "" << "25" << "20";
    QTest::newRow("register count below limit") << 4 << true << "" << "19" << "19";
    QTest::newRow("bit count limit") << 1 << true << "" << "400" << "320";
    QTest::newRow("bit count below limit") << 1 << true << "" << "300" << "300";
    // A field already holding 0 refuses further digits, so numbers never gain a leading zero.
    QTest::newRow("count leading zero") << 2 << true << "0" << "7" << "0";
    QTest::newRow("address limit") << 3 << false << "" << "70000" << "65535";
    QTest::newRow("address top") << 3 << false << "" << "65535" << "65535";
    QTest::newRow("address leading zero") << 3 << false << "0" << "5" << "0";
    // The address takes at most five digits: the sixth keystroke is dropped, while a five-digit
    // value above 65535 is clamped.
    QTest::newRow("address at most five digits") << 3 << false << "" << "123456" << "12345";
}

void tst_modbusrows::inputChecks()
{
    QFETCH(int, function);
    QFETCH(bool, count);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    KV33ModbusDeviceWidget row;
    row.functionCombo()->setCurrentIndex(function);
    QLineEdit *edit = count ? row.countEdit() : row.addressEdit();
    edit->setText(start);
    // Moves the cursor to the end without selecting, so the typed keys append to start instead of
    // replacing it.
    edit->end(false);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), shown);
}

void tst_modbusrows::functionChangeResets()
{
    KV33ModbusDeviceWidget row;
    row.functionCombo()->setCurrentIndex(3);
    for (QLineEdit *e : {row.addressEdit(), row.countEdit(), row.dataEdit()})
        QVERIFY(e->isEnabled());
    QCOMPARE(row.addressEdit()->text(), QString("0"));
    QCOMPARE(row.countEdit()->text(), QString("0"));

    row.addressEdit()->setText("100");
    // The check also runs on setText: 300 fits the bit limit but exceeds the register limit 20 of
    // function 3.
    row.countEdit()->setText("300"); // a bit count, too many registers
    QCOMPARE(row.countEdit()->text(), QString("20"));
    row.dataEdit()->setText("0x0102");
    row.functionCombo()->setCurrentIndex(1); // reset, not re-checked
    QCOMPARE(row.addressEdit()->text(), QString("0"));
    QCOMPARE(row.countEdit()->text(), QString("0"));
    // The data field is emptied as well, not just reset.
    QVERIFY(row.dataEdit()->text().isEmpty());

    row.functionCombo()->setCurrentIndex(0);
    for (QLineEdit *e : {row.addressEdit(), row.countEdit(), row.dataEdit()})
        QVERIFY(!e->isEnabled());
    QCOMPARE(row.maxLabel()->text(), QString("0 max"));
}

void tst_modbusrows::rowsNumberedPerPage()
{
    // Two pages built one after the other in the same run.
    for (int page = 0; page < 2; ++page) {
        // Each pass uses a fresh container; getting 1. to 6. on the second pass shows numbering
        // starts again for each page rather than continuing.
        QWidget container;
        auto *layout = new QVBoxLayout(&container);
        QStringList numbers;
        for (int i = 0; i < ModbusDeviceRecord::RowCount; ++i) {
            auto *row = new KV33ModbusDeviceWidget(&container);
            layout->addWidget(row);
            numbers << row->numberLabel()->text();
        }
        // The expected string assumes ModbusDeviceRecord::RowCount is 6.
        QCOMPARE(numbers.join(' '), QString("1. 2. 3. 4. 5. 6."));
    }
}

void tst_modbusrows::recordLayout()
{
    // Function 3, count 0x14 which is 20, byte 2 zero, and bytes 3 and 4 holding the address
    // 0x1234 low byte first.
    const uint8_t bytes[5] = {0x03, 0x14, 0x00, 0x34, 0x12};
    const ModbusDeviceRecord r = ModbusDeviceRecord::load(bytes);
    QCOMPARE(int(r.function), 3);
    QCOMPARE(int(r.count), 20);
    QCOMPARE(int(r.address), 0x1234);
    uint8_t out[5] = {};
    // store must reproduce all five bytes, so load and store agree on every position.
    r.store(out);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(out), 5),
             QByteArray(reinterpret_cast<const char *>(bytes), 5));
}

void tst_modbusrows::languageChangeRetranslates()
{
    KV33ModbusDeviceWidget row;
    row.functionCombo()->setCurrentIndex(3);
    ExtendedModbusWidget reader;
    KV33BlocksSettings list;
    // Clicking Add creates the one block whose texts are checked below.
    list.addButton()->click();
    SettingsBlock *block = list.blocks().first();

    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Delivers the posted LanguageChange events so every widget retranslates before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    // Translated strings come back marked with their context between tildes; unmarked texts, such
    // as the function names and the address tooltip, bypass translation.
    QCOMPARE(row.maxLabel()->text(), QString("~KV33ModbusDeviceWidget~0 max"));
    QCOMPARE(row.functionCombo()->currentText(), QString("Read Holding Registers (0x03)"));
    QCOMPARE(list.addButton()->text(), QString("~KV33BlocksSettings~Add"));
    QCOMPARE(block->removeButton()->text(), QString("~SettingsBlock~Remove setting"));
    QCOMPARE(block->actionCombo()->itemText(1), QString("~SettingsBlock~Do not send"));
    QCOMPARE(block->functionCombo()->itemText(0), QString("01 (0x01) Read Coil Status"));
    QCOMPARE(reader.row(0).count->toolTip(), QString("~ExtendedModbusWidget~Number of readable registers"));
    QCOMPARE(reader.row(0).address->toolTip(), QString("ModBus address:\n0-65535 DEC\n0-0xFFFF HEX"));

    QCoreApplication::removeTranslator(&translator);
    // Removing the translator and flushing again must bring back the source text.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(list.addButton()->text(), QString("Add"));
}

QTEST_MAIN(tst_modbusrows)
#include "tst_modbusrows.moc"
