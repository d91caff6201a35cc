// The KV-33 interface pulse counter page.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <cstring>
#include <functional>

#include "KV33.h"
#include "KV33ModbusDeviceWidget.h"
#include "fake_system.h"
#include "imagesnapshot.h"
#include "pageroundtrip.h"
#include "parameterids.h"
#include "settingbindings.h"
#include "testbytes.h"
#include "useredits.h"
#include "widgetlookup.h"

namespace {

// Looks up a named QLineEdit child of the page through child<>, so each test can refer to widgets
// by their object names.
QLineEdit *edit(const QObject *page, const char *name) { return child<QLineEdit>(page, name); }

// Object names of the six plugged-device address edits in meter order: entry i is the edit the
// tests match with DEVICE_ADDRESS + i and PLUG_DEVICE_ADDRESS + i.
const char *const kAddressEdits[] = {"PluggedDeviceAddress",   "PluggedDeviceAddress_2", "PluggedDeviceAddress_3",
                                     "PluggedDeviceAddress_4", "PluggedDeviceAddress_5", "PluggedDeviceAddress_6"};

// Writes one Modbus read row into the MODBUS_SETUP_KV33 image. Rows sit 5 bytes apart, one uint8_t
// function and two uint16_t fields each, so row 2 starts at byte 10.
void setModbusRow(int row, int function, int count, int address)
{
    // The casts narrow without checks: a function past 255 or a count or address past 65535 wraps
    // before it reaches the image.
    ModbusDeviceRecord record{uint8_t(function), uint16_t(count), uint16_t(address)};
    record.store(parameterBytes(Param::MODBUS_SETUP_KV33) + row * 5);
}

// Reads row `row` back on the same 5-byte stride, so a test can check each field that collect
// wrote.
ModbusDeviceRecord modbusRow(int row)
{
    return ModbusDeviceRecord::load(parameterBytes(Param::MODBUS_SETUP_KV33) + row * 5);
}

// Stores a text or byte parameter by clearing its whole image and then copying at most
// parameterSize(id) bytes. A shorter value ends up zero-padded and a longer one is cut; for
// example, "ABC" into a 32-byte address leaves 29 zero bytes after it.
void setText(uint16_t id, const QByteArray &bytes)
{
    // Zeroing first keeps bytes left by an earlier write out of the tail past the copied text.
    std::memset(parameterBytes(id), 0, size_t(parameterSize(id)));
    // qMin bounds the copy by the parameter's size, so an oversized QByteArray is cut rather than
    // written past the image.
    std::memcpy(parameterBytes(id), bytes.constData(), size_t(qMin(bytes.size(), qsizetype(parameterSize(id)))));
}

// The Modbus settings and user data a device of level 1 holds.
void storeModbusSettings()
{
    // A non-zero value other than 1 is stored on purpose: the level test later expects the Modbus
    // check box to show checked for it.
    writeField(field(Param::MODBUS_ENABLE), 5);
    writeField(field(Param::MODBUS_SLAVE_ID), 17);
    writeField(field(Param::MODBUS_SPEED), 3);
    writeField(field(Param::MODBUS_DATABITS), 1);
    writeField(field(Param::MODBUS_PARITY), 3);
    writeField(field(Param::MODBUS_STOPBITS), 2);
    // 10000 is an item of the answer-timeout list; the level test expects it selected once the
    // lists are filled.
    writeField(field(Param::MODBUS_ANS_TIMEOUT), 10000);
    setModbusRow(0, 3, 100, 40001); // more registers than the row can show
    // Row 1 uses a different function and values from row 0, so a round trip that mixed up rows
    // would show.
    setModbusRow(1, 2, 12, 7);
    setText(Param::USER_DATA, QByteArray::fromHex("46") + QByteArray(64, 'x')); // length 70
    // The level test expects this 2 both shown in the collection list and kept in the image when
    // the list is not offered.
    writeField(field(Param::COLLECTION_PERIOD), 2);
    // The timezone is signed. Writing through signedValue() stores -210 in the field's signed
    // form, and the level test expects it selected in KV33Timezone.
    writeField(field(Param::TIMEZONE).signedValue(), -210);
}

// Two-byte little-endian encoding, low byte first; le16(20) gives bytes 14 00.
QByteArray le16(int value) { return QByteArray(1, char(value & 0xFF)) + char((value >> 8) & 0xFF); }
// Four-byte little-endian value built from two le16 halves, low half first; le32(302), which is
// 0x12E, gives 2E 01 00 00.
QByteArray le32(qint64 value) { return le16(int(value & 0xFFFF)) + le16(int((value >> 16) & 0xFFFF)); }

// What an edit leaves at `offset` of record `id`.
struct Written {
    // Parameter record that the bytes belong to.
    uint16_t id;
    // Byte offset inside that record where the bytes begin, for example 5 + AddressOffset for the
    // address of row 1.
    int offset;
    // Exact bytes the record must hold at that offset after collect. They are spliced over the
    // snapshot to build the expected images.
    QByteArray bytes;
};
using Writes = QList<Written>;
// Edits the page as a user would and says what collect must write.
using PageEdit = std::function<Writes(KV33 &)>;

// Values the editors can only show repaired, beside plain ones.
void storeOddEditorFields(int meterType)
{
    // The meter type decides whether the address edits show the numeric set or the text set, so
    // callers pass either kind and the same odd values cover both.
    writeField(field(Param::PLUGGED_DEVICE), meterType);
    for (int meter = 0; meter < 6; ++meter) {
        // Each meter gets its own value, 300 to 305, so a write into another meter's address shows
        // up as a difference.
        writeField(field(uint16_t(Param::DEVICE_ADDRESS + meter)), 300 + meter);
        // The text address "12" is followed by a zero and junk bytes. The editor shows only "12",
        // and the junk must stay unless that address is edited.
        setText(uint16_t(Param::PLUG_DEVICE_ADDRESS + meter), QByteArray("12\0junk", 7));
    }
    // A plain value that the slave-id editor shows unchanged, beside the odd ones.
    writeField(field(Param::MODBUS_SLAVE_ID), 17);
    setModbusRow(0, 3, 100, 40001); // count shown as 20
    setModbusRow(1, 1, 400, 65535); // count shown as 320
    setText(Param::USER_DATA, QByteArray::fromHex("46") + QByteArray(64, '\x02')); // 64 of 70 shown
}

// Where the images differ from `expected`, named.
QStringList differences(const QByteArray &expected)
{
    // Images of every parameter at this moment, as one flat byte array laid out by ImageSnapshot.
    const QByteArray now = ImageSnapshot::current();
    QStringList found;
    // Compares byte by byte and names each differing byte through ImageSnapshot::describe, so a
    // failure lists fields instead of raw positions.
    for (int i = 0; i < now.size(); ++i) {
        if (now[i] != expected[i])
            found << ImageSnapshot::describe(i);
    }
    // An empty list means the images equal `expected` exactly.
    return found;
}

} // namespace

// Registers the std::function alias with Qt's meta-type system so it can serve as a QTest data
// column.
Q_DECLARE_METATYPE(PageEdit)

class TestKV33 : public QObject
{
    Q_OBJECT

private slots:
    // Every test starts from default settings, so images written by one test do not carry into the
    // next.
    void init() { set_default_settings(); }

    // Each device code is tried with four firmware-level sequences: none set, 0, 1, and 0 followed
    // by 1.
    void roundTripPerLevel_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<int>>("levels");
        for (int code : {int(DEV_KV33), int(DEV_KV33_232)}) {
            // An empty list means setFirmwareVersion is never called, leaving the page at the
            // level the row name calls -1.
            QTest::addRow("%d at -1", code) << code << QList<int>{};
            QTest::addRow("%d at 0", code) << code << QList<int>{0};
            QTest::addRow("%d at 1", code) << code << QList<int>{1};
            QTest::addRow("%d at 0 then 1", code) << code << QList<int>{0, 1};
        }
    }

    void roundTripPerLevel()
    {
        QFETCH(int, code);
        QFETCH(QList<int>, levels);
        KV33 page{EDeviceType(code)};
        for (int level : levels)
            page.setFirmwareVersion(level);
        page.fillCurrentDevSettings();
        PageRoundTrip::run(page, uint8_t(code));
        // A failed QCOMPARE inside a helper returns only from that helper, so the test checks for
        // failure itself before going on.
        if (QTest::currentTestFailed())
            return;
        // Resetting and then storing the Modbus values gives the second half known images,
        // whatever the round trip left behind.
        set_default_settings();
        storeModbusSettings();
        // The snapshot is taken before fill and collect. A collect straight after a fill, with no
        // edits, must leave every byte as stored at each level, including -1, where the Modbus
        // settings are not shown.
        const ImageSnapshot stored;
        page.fillCurrentDevSettings();
        page.collectNewDevSettings();
        // changedSince() lists the changed positions; an empty list means nothing moved.
        QCOMPARE(stored.changedSince(), QList<int>());
    }

    // Runs one page through levels -1, 0, 1, 3 and back to -1, in that order, because each step
    // checks what the step before left on screen.
    void levelsGateTheModbusAndUserData()
    {
        KV33 page{DEV_KV33};
        storeModbusSettings();
        QComboBox *transmission = combo(&page, "KV33TransmissionPeriod");
        QComboBox *collection = combo(&page, "KV33CollectionPeriod");

        // -1: nothing of the gated settings shows or goes back.
        page.fillCurrentDevSettings();
        // At -1 the rows are not filled, so the function combo carries no data and reads as 0.
        QCOMPARE(modbusRowFunction(page, 0), 0);
        QVERIFY(!button(&page, "KV33PollMeters")->isEnabled());
        // The speed list stays empty until a level above 0 fills it.
        QCOMPARE(combo(&page, "Kv33ModbusSpeed")->count(), 0);
        // The collection list still shows the stored 2 at -1.
        QCOMPARE(collection->currentData().toInt(), 2);
        // The user changes two gated settings while they are not offered; the collect below must
        // drop both changes.
        collection->setCurrentIndex(0);
        edit(&page, "KV33_UserData")->setText(QStringLiteral("01"));
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::COLLECTION_PERIOD)), std::optional<qint64>(2));
        // The first user-data byte is its length. The stored 0x46 still being there shows that the
        // typed "01" was not written.
        QCOMPARE(int(*parameterBytes(Param::USER_DATA)), 0x46);

        // 0: the period lists ask for new firmware; the periods read stay.
        const std::optional<qint64> period = readField(field(Param::TRANS_PERIOD));
        page.setFirmwareVersion(0);
        page.fillCurrentDevSettings();
        // At level 0 the transmission list holds a single item, the request to update the
        // firmware.
        QCOMPARE(transmission->count(), 1);
        QCOMPARE(transmission->currentText(), QStringLiteral("Please, update device firmware"));
        QVERIFY(!transmission->isEnabled() && !collection->isEnabled());
        page.collectNewDevSettings();
        // Neither period is written from a list that shows only that request.
        QCOMPARE(readField(field(Param::TRANS_PERIOD)), period);
        QCOMPARE(readField(field(Param::COLLECTION_PERIOD)), std::optional<qint64>(2));

        // 1 after 0: every list is back, selected from the images, and the
        // gated widgets show the images without a new fill.
        writeField(field(Param::TRANS_PERIOD), 6);
        page.setFirmwareVersion(1);
        QVERIFY(transmission->isEnabled() && collection->isEnabled());
        // Level 1 refills the transmission list with seven items.
        QCOMPARE(transmission->count(), 7);
        QCOMPARE(transmission->currentData().toInt(), 6);
        QCOMPARE(collection->currentData().toInt(), 2);
        QCOMPARE(combo(&page, "KV33Timezone")->currentData().toInt(), -210);
        QVERIFY(button(&page, "KV33PollMeters")->isEnabled());
        QCOMPARE(combo(&page, "Kv33ModbusSpeed")->currentData().toInt(), 3);
        QCOMPARE(combo(&page, "Kv33ModbusAnswerTimeout")->currentData().toInt(), 10000);
        QVERIFY(child<QCheckBox>(&page, "KV33ModbusCheckBox")->isChecked());
        QCOMPARE(edit(&page, "Kv33SlaveId")->text(), QStringLiteral("17"));
        QCOMPARE(modbusRowFunction(page, 0), 3);
        // The stored count of 100 shows cut to 20.
        QCOMPARE(page.modbusRow(0)->countEdit()->text(), QStringLiteral("20"));
        // A snapshot after the level change: collecting without edits must write nothing, not even
        // the cut count.
        const ImageSnapshot before;
        page.collectNewDevSettings();
        QCOMPARE(before.changedSince(), QList<int>());

        // Another level above 0 refills the lists once and keeps the selection.
        page.setFirmwareVersion(3);
        QCOMPARE(combo(&page, "Kv33ModbusSpeed")->count(), 7);
        QCOMPARE(combo(&page, "Kv33ModbusAnswerTimeout")->count(), 6);
        page.collectNewDevSettings();
        QCOMPARE(before.changedSince(), QList<int>());

        // Back to -1: the gated settings stay as stored.
        page.setFirmwareVersion(-1);
        // Going back to -1 disables the Modbus group box again.
        QVERIFY(!child<QGroupBox>(&page, "KV33ModbusGroupBox")->isEnabled());
        // As at the start, a change made while the setting is gated is not collected.
        collection->setCurrentIndex(0);
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::COLLECTION_PERIOD)), std::optional<qint64>(2));
    }

    void meterType_data()
    {
        // Stored type code.
        QTest::addColumn<int>("type");
        // Text the meter list then shows.
        QTest::addColumn<QString>("shown");
        // Whether the type forces the serial line.
        QTest::addColumn<bool>("forced");
        // maxLength of the first address edit.
        QTest::addColumn<int>("maxLength");
        // Type 1 forces the serial line and uses text addresses of up to 32 characters.
        QTest::newRow("1 Energomera") << 1 << "Energomera СЕ102M" << true << 32;
        QTest::newRow("2 Mercury 20X") << 2 << "Mercury 20X" << false << 10;
        // Type 3 has no item in the list, so the combo shows no text and the numeric addresses
        // apply.
        QTest::newRow("3 not offered") << 3 << "" << false << 10;
    }

    void meterType()
    {
        QFETCH(int, type);
        QFETCH(QString, shown);
        QFETCH(bool, forced);
        QFETCH(int, maxLength);
        KV33 page{DEV_KV33};
        writeField(field(Param::PLUGGED_DEVICE), type);
        // Stored line codes 2, 1, 2, which the serial-line test names as 8 bit, none, 2 stop bits.
        writeField(field(Param::INTERFACE_DATABITS), 2);
        writeField(field(Param::INTERFACE_PARITY), 1);
        writeField(field(Param::INTERFACE_STOPBITS), 2);
        // Both address sets hold different values, so the test can tell which one the edit shows:
        // 12345 or "009876".
        writeField(field(Param::DEVICE_ADDRESS), 12345);
        setText(Param::PLUG_DEVICE_ADDRESS, "009876");
        page.fillCurrentDevSettings();

        QComboBox *meter = combo(&page, "KV33InterrogatePluggedDevice");
        QCOMPARE(meter->currentText(), shown);
        QComboBox *dataBits = combo(&page, "KV33InterfaceDataBits");
        // For the forcing type the lists show 1, 2, 1 instead of the stored 2, 1, 2.
        QCOMPARE(dataBits->currentData().toInt(), forced ? 1 : 2);
        QCOMPARE(combo(&page, "KV33InterfaceParity")->currentData().toInt(), forced ? 2 : 1);
        QCOMPARE(combo(&page, "KV33InterfaceStopBits")->currentData().toInt(), forced ? 1 : 2);
        // The three lists are disabled only while the type forces them.
        QCOMPARE(dataBits->isEnabled(), !forced);
        QCOMPARE(edit(&page, "PluggedDeviceAddress")->maxLength(), maxLength);
        QCOMPARE(edit(&page, "PluggedDeviceAddress")->text(), forced ? QStringLiteral("009876") : QStringLiteral("12345"));

        // Applying writes the set the type uses; the other keeps its bytes.
        edit(&page, "PluggedDeviceAddress")->setText(QStringLiteral("42"));
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::PLUGGED_DEVICE)), std::optional<qint64>(type));
        // For the forcing type the numeric address keeps 12345; for the others it becomes 42 while
        // the text keeps "009876".
        QCOMPARE(readField(field(Param::DEVICE_ADDRESS)), std::optional<qint64>(forced ? 12345 : 42));
        QCOMPARE(parameterText(Param::PLUG_DEVICE_ADDRESS), forced ? QStringLiteral("42") : QStringLiteral("009876"));
        // The forced set shows; nobody edited it, so what was read stays
        // until the user agrees to what the lists show.
        QCOMPARE(readField(field(Param::INTERFACE_DATABITS)), std::optional<qint64>(2));

        // Another type re-enables the three lists without changing them and
        // changes only the length the addresses may take.
        meter->setCurrentIndex(forced ? 1 : 3);
        // After the switch the lists are enabled exactly when they were disabled before.
        QCOMPARE(dataBits->isEnabled(), forced);
        // The typed address survives the change of type.
        QCOMPARE(edit(&page, "PluggedDeviceAddress")->text(), QStringLiteral("42"));
        QCOMPARE(edit(&page, "PluggedDeviceAddress")->maxLength(), forced ? 10 : 32);
    }

    // The line the Energomera meter talks shows after every fill of that
    // type; over another line given it is the rule's, not the device's nor
    // the user's: it goes out as given until the user agrees (Apply names
    // each such setting with what was given, then collects on the word).
    void serialLineTheMeterForces_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("line"); // data bits, parity, stop bits given
        QTest::addColumn<bool>("typeShownBefore");
        // Texts that page.unreadableSettings() marks as replaced, joined with "; "; empty when
        // nothing was replaced.
        QTest::addColumn<QString>("named");
        const QString eightNoneTwo = QStringLiteral("Data bits (INTERFACE_DATABITS): 8 bit; Parity (INTERFACE_PARITY): "
                                                    "none; Stop bits (INTERFACE_STOPBITS): 2 stop bit");
        // Given 8 none 2 under the forcing type, all three settings are named as replaced, each
        // with the value it was given.
        QTest::newRow("8 none 2") << 1 << QList<int>{2, 1, 2} << false << eightNoneTwo;
        // The page is filled with the type once before the line changes beneath it, so a second
        // fill of the same type must force the line again.
        QTest::newRow("8 none 2, the type shown before") << 1 << QList<int>{2, 1, 2} << true << eightNoneTwo;
        // The given line equals the forced one, so nothing is replaced.
        QTest::newRow("7 even 1") << 1 << QList<int>{1, 2, 1} << false << QString();
        // A data-bits code of 5 has no item and is named as not shown. Parity and stop bits
        // already equal the forced values, so only data bits appear.
        QTest::newRow("a code no item carries")
            << 1 << QList<int>{5, 2, 1} << false << "Data bits (INTERFACE_DATABITS): 5, which its list does not show";
        // A non-forcing type shows the given line and names nothing.
        QTest::newRow("Mercury 20X, 8 none 2") << 2 << QList<int>{2, 1, 2} << false << QString();
    }

    void serialLineTheMeterForces()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, line);
        QFETCH(bool, typeShownBefore);
        QFETCH(QString, named);
        // Parallel arrays: ids[i] is the parameter that the list lists[i] shows.
        const uint16_t ids[] = {Param::INTERFACE_DATABITS, Param::INTERFACE_PARITY, Param::INTERFACE_STOPBITS};
        const char *const lists[] = {"KV33InterfaceDataBits", "KV33InterfaceParity", "KV33InterfaceStopBits"};
        KV33 page{DEV_KV33};
        writeField(field(Param::PLUGGED_DEVICE), type);
        // With typeShownBefore set, the page is filled with the type before the line is written.
        if (typeShownBefore)
            page.fillCurrentDevSettings();
        for (int i = 0; i < 3; ++i)
            writeField(field(ids[i]), line[i]);
        page.fillCurrentDevSettings();

        const bool forced = type == METER_ENERGOMERA_CE102M;
        // Data bits 1, parity 2, stop bits 1: the line of the "7 even 1" row.
        const QList<int> forcedLine{1, 2, 1};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(combo(&page, lists[i])->currentData().toInt(), forced ? forcedLine[i] : line[i]);
            QCOMPARE(combo(&page, lists[i])->isEnabled(), !forced);
        }
        // Collects the `what` text of every unreadable setting marked replaced, joined the same
        // way as the `named` column.
        const auto replaced = [&page] {
            QStringList whats;
            for (const UnreadableBytes &bytes : page.unreadableSettings()) {
                if (bytes.replaced)
                    whats << bytes.what;
            }
            return whats.join(QLatin1String("; "));
        };
        QCOMPARE(replaced(), named);
        // No interface setting may also appear among the values the bindings do not show; the
        // forced line is reported only through unreadableSettings.
        for (const UnreadableBytes &bytes : page.settingBindings().valuesNotShown())
            QVERIFY2(!bytes.what.contains(QLatin1String("(INTERFACE_")), qPrintable(bytes.what));

        // A plain collect after the fill writes nothing, even where the lists show the forced
        // line.
        const ImageSnapshot read;
        page.collectNewDevSettings();
        QCOMPARE(read.changedSince(), QList<int>());
        {
            // While `word` lives, the three settings are collected as the lists show them, as
            // Apply does once the user agrees. The block ends that before the checks.
            const UserEdits::AsShown word({ids[0], ids[1], ids[2]});
            page.collectNewDevSettings();
        }
        for (int i = 0; i < 3; ++i)
            QCOMPARE(readField(field(ids[i])), std::optional<qint64>(forced ? forcedLine[i] : line[i]));

        // The user's own pick of that meter moves the line in answer: it
        // goes out as shown, unasked.
        if (forced)
            return;
        QComboBox *meter = combo(&page, "KV33InterrogatePluggedDevice");
        // Selects the item by its type code through findData instead of by index.
        meter->setCurrentIndex(meter->findData(METER_ENERGOMERA_CE102M));
        // A pick made by the user is not reported as a replacement.
        QCOMPARE(replaced(), QString());
        // This collect has no AsShown scope, yet the forced line is still written.
        page.collectNewDevSettings();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(readField(field(ids[i])), std::optional<qint64>(forcedLine[i]));
    }

    // Addresses typed and not yet applied stay through changes of the meter
    // type, and Apply stores them in the set of the type chosen last.
    void typedAddressesStayWhenTheMeterTypeChanges()
    {
        KV33 page{DEV_KV33};
        // Type 2 shows numeric addresses. Meters 1 and 2 get distinct values in both sets, so each
        // write can be traced.
        writeField(field(Param::PLUGGED_DEVICE), 2);
        writeField(field(Param::DEVICE_ADDRESS), 111);
        writeField(field(Param::DEVICE2_ADDRESS), 5);
        setText(Param::PLUG_DEVICE_ADDRESS, "ABC");
        setText(Param::PLUG_DEVICE2_ADDRESS, "XYZ");
        page.fillCurrentDevSettings();
        QLineEdit *first = edit(&page, kAddressEdits[0]);
        QCOMPARE(first->text(), QStringLiteral("111"));
        // selectAll() followed by keyClicks() types over the whole text as a user would, going
        // through the edit's validator.
        first->selectAll();
        QTest::keyClicks(first, QStringLiteral("222"));
        QCOMPARE(first->text(), QStringLiteral("222"));

        QComboBox *meter = combo(&page, "KV33InterrogatePluggedDevice");
        // Switching to the text-address type keeps the typed "222" and changes only the allowed
        // length.
        meter->setCurrentIndex(meter->findData(METER_ENERGOMERA_CE102M));
        QCOMPARE(first->text(), QStringLiteral("222"));
        QCOMPARE(first->maxLength(), 32);
        meter->setCurrentIndex(meter->findData(2));
        QCOMPARE(first->text(), QStringLiteral("222"));
        QCOMPARE(first->maxLength(), 10);
        // Applied as type 2, meter 1's numeric address takes 222, meter 2 keeps 5, and the text
        // set keeps "ABC".
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::DEVICE_ADDRESS)), std::optional<qint64>(222));
        QCOMPARE(readField(field(Param::DEVICE2_ADDRESS)), std::optional<qint64>(5));
        QCOMPARE(parameterText(Param::PLUG_DEVICE_ADDRESS), QStringLiteral("ABC"));

        // Applied as the other type, what the user typed becomes that type's
        // address; an address nobody typed in shows, and keeps, what the
        // device holds for that type; the numeric set goes back to what the
        // device holds, the collect before wrote nothing to it.
        meter->setCurrentIndex(meter->findData(METER_ENERGOMERA_CE102M));
        // Meter 2's edit was never typed into, so under the text type it shows the stored "XYZ".
        QCOMPARE(edit(&page, kAddressEdits[1])->text(), QStringLiteral("XYZ"));
        page.collectNewDevSettings();
        // The typed 222 is stored as the text "222".
        QCOMPARE(parameterText(Param::PLUG_DEVICE_ADDRESS), QStringLiteral("222"));
        QCOMPARE(parameterText(Param::PLUG_DEVICE2_ADDRESS), QStringLiteral("XYZ"));
        // The check expects 111, the value read at fill, although the collect before wrote 222.
        QCOMPARE(readField(field(Param::DEVICE_ADDRESS)), std::optional<qint64>(111));
        QCOMPARE(readField(field(Param::DEVICE2_ADDRESS)), std::optional<qint64>(5));
    }

    void numericAddresses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("written");
        QTest::addColumn<bool>("refused"); // Apply and Export name the field
        // 2^32-1, the largest value that fits the 32-bit field, is written as it is.
        QTest::newRow("2^32-1") << "4294967295" << qint64(4294967295) << false;
        // One past that range is refused, and the stored 777 stays.
        QTest::newRow("2^32 keeps the stored address") << "4294967296" << qint64(777) << true;
        QTest::newRow("no number keeps it") << "12x" << qint64(777) << true;
        // An empty edit is not refused and writes 0.
        QTest::newRow("empty") << "" << qint64(0) << false;
        QTest::newRow("zero") << "0" << qint64(0) << false;
    }

    void numericAddresses()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, written);
        QFETCH(bool, refused);
        KV33 page{DEV_KV33};
        // All six numeric addresses hold 777, so meter 5, which is never touched, can be checked
        // beside meter 6.
        for (int meter = 0; meter < 6; ++meter)
            writeField(field(uint16_t(Param::DEVICE_ADDRESS + meter)), 777);
        page.fillCurrentDevSettings();
        QLineEdit *address = edit(&page, kAddressEdits[5]);
        // Typing cannot get past 32 bits.
        QString probe = QStringLiteral("4294967296");
        int pos = 0;
        // The validator itself rejects 2^32 as Invalid, so keystrokes alone cannot produce it.
        QCOMPARE(address->validator()->validate(probe, pos), QValidator::Invalid);
        address->setText(typed); // as if it came in some other way
        // The problem text names the sixth edit by its caption, "Plugged device address 6".
        QCOMPARE(page.settingsProblem().contains(QLatin1String("\"Plugged device address 6\" holds no number")),
                 refused);
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::DEVICE6_ADDRESS)), std::optional<qint64>(written));
        // The neighbouring meter keeps its 777, so the write stays within meter 6's field.
        QCOMPARE(readField(field(Param::DEVICE5_ADDRESS)), std::optional<qint64>(777));
    }

    // A number past 32 bits reaches a numeric address only from a text
    // address cut to ten digits when the meter type changes, by hand or by
    // a settings file; Apply and Export refuse it by the field's caption,
    // and nothing of it is written. Typed or pasted, it never gets in.
    void numericAddressPastThirtyTwoBits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how"); // "switch", "file" (a text address first) or "paste"
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<qint64>("written");
        // Eleven digits fit the 32-character text address. The switch to numeric cuts them to ten,
        // 9999999999, which is past 32 bits, so Apply refuses and the stored 1 stays.
        QTest::newRow("11 digits, then Mercury 20X") << "99999999999" << "switch" << "9999999999" << true << qint64(1);
        // 2^32 keeps all ten digits but is one past the range.
        QTest::newRow("2^32, then Mercury 20X") << "4294967296" << "switch" << "4294967296" << true << qint64(1);
        // 2^32-1 survives the switch and is written.
        QTest::newRow("2^32-1, then Mercury 20X")
            << "4294967295" << "switch" << "4294967295" << false << qint64(4294967295);
        QTest::newRow("11 digits, then a file's meter type")
            << "99999999999" << "file" << "9999999999" << true << qint64(1);
        // Pasted into the numeric edit, 2^32 does not get in: the edit keeps "1" and nothing is
        // refused.
        QTest::newRow("2^32 pasted after the switch") << "4294967296" << "paste" << "1" << false << qint64(1);
        QTest::newRow("2^32-1 pasted after the switch")
            << "4294967295" << "paste" << "4294967295" << false << qint64(4294967295);
    }

    void numericAddressPastThirtyTwoBits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        QFETCH(qint64, written);
        KV33 page{DEV_KV33};
        // Starting as the text-address type with 1 in both address sets means a written 1 shows
        // that the stored numeric address stayed.
        writeField(field(Param::PLUGGED_DEVICE), METER_ENERGOMERA_CE102M);
        writeField(field(Param::DEVICE_ADDRESS), 1);
        setText(Param::PLUG_DEVICE_ADDRESS, "1");
        page.fillCurrentDevSettings();
        QComboBox *meter = combo(&page, "KV33InterrogatePluggedDevice");
        QLineEdit *address = edit(&page, kAddressEdits[0]);
        // The paste case switches to the numeric type first and then inserts into the numeric
        // edit.
        if (how == QLatin1String("paste")) {
            meter->setCurrentIndex(meter->findData(METER_MERCURY_20X));
            address->selectAll();
            address->insert(typed); // as a paste puts it
        } else {
            address->selectAll();
            QTest::keyClicks(address, typed);
            QCOMPARE(address->text(), typed);
            if (how == QLatin1String("switch")) {
                meter->setCurrentIndex(meter->findData(METER_MERCURY_20X));
            } else {
                // Import collects the screen, then fills what the file gave.
                page.collectNewDevSettings();
                // The Rebuild scope around the write and the fill stands for the meter type
                // arriving from the imported file.
                const UserEdits::Rebuild rebuild({Param::PLUGGED_DEVICE});
                writeField(field(Param::PLUGGED_DEVICE), METER_MERCURY_20X);
                page.fillCurrentDevSettings();
            }
        }
        QCOMPARE(address->text(), shown);
        const QString problem = page.settingsProblem();
        // An empty problem text means Apply goes through.
        QCOMPARE(problem.isEmpty(), !refused);
        if (refused)
            QVERIFY2(problem.contains(QLatin1String("\"Plugged device address 1\" holds no number the device can "
                                                    "store: enter a whole number from 0 to 4294967295.")),
                     qPrintable(problem));
        page.collectNewDevSettings();
        // The new type is written even when the address is refused.
        QCOMPARE(readField(field(Param::PLUGGED_DEVICE)), std::optional<qint64>(METER_MERCURY_20X));
        QCOMPARE(readField(field(Param::DEVICE_ADDRESS)), std::optional<qint64>(written));
    }

    void textAddresses_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<bool>("refused"); // Apply and Export name the field
        // 32 ASCII bytes fill the record exactly, leaving no room for a terminating zero.
        const QByteArray thirtyTwo(32, '7');
        QTest::newRow("32 bytes fit without a zero")
            << QByteArray("1") << QString::fromLatin1(thirtyTwo) << thirtyTwo << false;
        // The edit holds 32 characters; letters of two bytes make more bytes.
        QTest::newRow("33 bytes keep the stored text")
            << QByteArray("1") << QString(16, QChar(0x0416)) + u'7' << QByteArray("1") << true;
        // Sixteen two-byte letters make exactly 32 UTF-8 bytes and fit.
        QTest::newRow("32 bytes of two-byte letters")
            << QByteArray("1") << QString(16, QChar(0x0416)) << QString(16, QChar(0x0416)).toUtf8() << false;
        QTest::newRow("untouched keeps bytes after the end")
            << QByteArray("12\0junk", 7) << QString() << QByteArray("12\0junk", 7) << false;
        // All 32 stored bytes appear in the edit, although no zero ends them.
        QTest::newRow("stored without a zero shows whole") << thirtyTwo << QString() << thirtyTwo << false;
    }

    void textAddresses()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, typed);
        QFETCH(QByteArray, written);
        QFETCH(bool, refused);
        KV33 page{DEV_KV33};
        writeField(field(Param::PLUGGED_DEVICE), METER_ENERGOMERA_CE102M);
        setText(Param::PLUG_DEVICE_ADDRESS, stored);
        page.fillCurrentDevSettings();
        QLineEdit *address = edit(&page, "PluggedDeviceAddress");
        // The edit shows the stored bytes up to the first zero, at most 32: "12\0junk" shows as
        // "12", and 32 sevens show in full.
        QCOMPARE(address->text().toUtf8(), QByteArray(stored.constData()).left(32));
        // A null `typed`, QString(), marks the rows that leave the edit untouched, unlike an empty
        // string.
        if (!typed.isNull())
            address->setText(typed);
        const QString problem = page.settingsProblem();
        QVERIFY2(problem.contains(QLatin1String("holds a text too long for the device: it stores at most 32 bytes"))
                     == refused,
                 qPrintable(problem));
        // The problem text is empty exactly when nothing is refused.
        QCOMPARE(problem.isEmpty(), !refused);
        page.collectNewDevSettings();
        QByteArray expected = written;
        // The expected bytes are padded with zeros to the record's 32 bytes, because a shorter
        // text is written zero-filled.
        expected.resize(32, '\0');
        QCOMPARE(parameterBytesCopy(Param::PLUG_DEVICE_ADDRESS), expected);
    }

    // What the slave id shows goes out: emptied, 0, shown; a number past
    // its byte refuses Apply by the field's caption and keeps the stored id.
    void slaveId_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("written");
        QTest::addColumn<bool>("refused");
        // Leading zeros are accepted: 7 is written, and the edit keeps "007".
        QTest::newRow("007") << "007" << "007" << 7 << false;
        // 300 does not fit the byte, so Apply is refused and the stored 9 stays.
        QTest::newRow("300") << "300" << "300" << 9 << true;
        // An empty edit writes 0 and afterwards shows "0".
        QTest::newRow("empty") << "" << "0" << 0 << false;
        QTest::newRow("255") << "255" << "255" << 255 << false;
    }

    void slaveId()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, written);
        QFETCH(bool, refused);
        KV33 page{DEV_KV33};
        writeField(field(Param::MODBUS_SLAVE_ID), 9);
        // The slave id is offered only at a level above 0, so the page is raised to 1 before the
        // fill.
        page.setFirmwareVersion(1);
        page.fillCurrentDevSettings();
        QLineEdit *slave = edit(&page, "Kv33SlaveId");
        QCOMPARE(slave->text(), QStringLiteral("9"));
        slave->setText(typed);
        const QString problem = page.settingsProblem();
        QCOMPARE(problem.contains(QLatin1String("\"Slave ID\" holds no number the device can store: enter a whole "
                                                "number from 0 to 255.")),
                 refused);
        page.collectNewDevSettings();
        // The edit's text is checked after collect, since collect may rewrite what it shows, as
        // the empty row expects "0".
        QCOMPARE(slave->text(), shown);
        QCOMPARE(readField(field(Param::MODBUS_SLAVE_ID)), std::optional<qint64>(written));
    }

    void userDataText_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("text");
        // A length byte of 3 and three data bytes show as lowercase hex pairs separated by single
        // spaces.
        QTest::newRow("0a 1b ff") << QByteArray::fromHex("030A1BFF") << "0a 1b ff";
        QTest::newRow("empty") << QByteArray::fromHex("00") << "";
        // A stored length of 70 exceeds the 64 data bytes, so only 64 pairs are shown.
        QTest::newRow("stored length 70") << QByteArray::fromHex("46") + QByteArray(64, '\x01')
                                          << QStringList(64, QStringLiteral("01")).join(u' ');
    }

    void userDataText()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, text);
        // Padded to 65 bytes, the record's full size: one length byte plus 64 data bytes.
        record.resize(65, '\0');
        const TUserData data = TUserData::load(reinterpret_cast<const uint8_t *>(record.constData()));
        QCOMPARE(KV33::userDataToString(data), text);
    }

    void userDataParse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("record");
        // Extra spaces and upper case are accepted; the record gets length 3 and bytes 0a 1b ff.
        QTest::newRow("0a 1b ff") << " 0a  1B ff " << QByteArray::fromHex("030A1BFF");
        QTest::newRow("empty") << "" << QByteArray::fromHex("00");
        // Every part counts toward the length, 4 here. Wide parts keep their low byte, so "1ab"
        // gives ab and "10000" gives 00, and "zz", which is no hex number, gives 00.
        QTest::newRow("wide and wrong parts") << "1ab ffff 10000 zz" << QByteArray::fromHex("04ABFF0000");
        QStringList seventy;
        // Seventy parts cycling through 0 to f. Only the first 64 are kept, and the length byte
        // becomes 0x40.
        for (int i = 0; i < 70; ++i)
            seventy << QString::number(i % 16, 16);
        QByteArray sixtyFour = QByteArray::fromHex("40");
        for (int i = 0; i < 64; ++i)
            sixtyFour.append(char(i % 16));
        QTest::newRow("70 parts") << seventy.join(u' ') << sixtyFour;
    }

    void userDataParse()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, record);
        // Padded to the record's 65 bytes so the whole stored record can be compared.
        record.resize(65, '\0');
        uint8_t bytes[65];
        KV33::userDataParse(text).store(bytes);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes), 65), record);
    }

    void userDataThroughThePage()
    {
        KV33 page{DEV_KV33};
        page.setFirmwareVersion(1);
        setText(Param::USER_DATA, QByteArray::fromHex("46") + QByteArray(64, '\x02'));
        page.fillCurrentDevSettings();
        const ImageSnapshot stored;
        page.collectNewDevSettings();
        // Collect right after fill writes nothing, so the stored length of 70 survives.
        QCOMPARE(stored.changedSince(), QList<int>()); // a length of 70 stays until edited
        edit(&page, "KV33_UserData")->setText(QStringLiteral("0a 1b ff"));
        page.collectNewDevSettings();
        // The edited text is written as length 3, the three bytes, and then a zero.
        QCOMPARE(parameterBytesCopy(Param::USER_DATA).left(5), QByteArray::fromHex("030A1BFF00"));
    }

    void modbusReply_data()
    {
        QTest::addColumn<QList<int>>("functions");
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QStringList>("shown");
        // Marks a row whose data edit the reply must leave alone.
        const QString none = QStringLiteral("untouched");
        // Row 1, function 3 with count 2, expects four bytes 00 to 03; row 3, function 1 with
        // count 10, expects the next two, 04 05. Rows with function 0 are left untouched.
        QTest::newRow("rows 1 and 3") << QList<int>{3, 0, 1, 0, 0, 0} << QList<int>{2, 5, 10, 0, 0, 0}
                                      << QStringList{"0x00010203", none, "0x0405", none, none, none};
        // "0x" followed by the 40 reply bytes 00 to 27 in upper-case hex: the whole reply area
        // that the test fills below.
        const QString forty = QStringLiteral("0x") + QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(
            QByteArray::fromHex("000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F2021222324252627")
                .constData()), 40).toHex().toUpper());
        // With function 4 and count 20 in every row, the first row takes all 40 bytes, and the
        // remaining rows show only "0x".
        QTest::newRow("six rows of 20 registers") << QList<int>{4, 4, 4, 4, 4, 4} << QList<int>{20, 20, 20, 20, 20, 20}
                                                  << QStringList{forty, "0x", "0x", "0x", "0x", "0x"};
        // Row 1, function 3 with count 19, takes 38 bytes, which is the "0x" plus 76 hex
        // characters of `forty`. Row 2 then gets only the last two bytes, 26 27.
        QTest::newRow("a share across the end") << QList<int>{3, 2, 0, 0, 0, 0} << QList<int>{19, 64, 0, 0, 0, 0}
                                                << QStringList{forty.left(2 + 76), "0x2627", none, none, none, none};
    }

    void modbusReply()
    {
        QFETCH(QList<int>, functions);
        QFETCH(QList<int>, counts);
        QFETCH(QStringList, shown);
        KV33 page{DEV_KV33};
        page.setFirmwareVersion(1);
        for (int row = 0; row < 6; ++row)
            setModbusRow(row, functions[row], counts[row], 0);
        page.fillCurrentDevSettings();
        for (int row = 0; row < 6; ++row)
            page.modbusRow(row)->dataEdit()->setText(QStringLiteral("untouched"));
        uint8_t *reply = parameterBytes(Param::MODBUS_DATA_KV33);
        // The reply area holds the byte values 0 to 39, so each row's share can be read off its
        // hex text.
        for (int i = 0; i < 40; ++i)
            reply[i] = uint8_t(i);
        // updateState with the device's level 1 spreads the reply over the rows.
        page.updateState(1);
        for (int row = 0; row < 6; ++row)
            QCOMPARE(page.modbusRow(row)->dataEdit()->text(), shown[row]);
        // The device's own level decides; at 0 nothing is shown.
        page.modbusRow(0)->dataEdit()->setText(QStringLiteral("untouched"));
        // At level 0 the edit keeps its text.
        page.updateState(0);
        QCOMPARE(page.modbusRow(0)->dataEdit()->text(), QStringLiteral("untouched"));
    }

    void modbusRowsGoBackAsStoredUntilEdited()
    {
        KV33 page{DEV_KV33};
        page.setFirmwareVersion(1);
        setModbusRow(0, 3, 100, 40001);
        setModbusRow(1, 1, 400, 65535);
        setModbusRow(2, 9, 3, 3); // a function the row does not offer
        page.fillCurrentDevSettings();
        // The stored counts 100 and 400 show cut to 20 and 320.
        QCOMPARE(page.modbusRow(0)->countEdit()->text(), QStringLiteral("20"));
        QCOMPARE(page.modbusRow(1)->countEdit()->text(), QStringLiteral("320"));
        // The unknown function 9 leaves the combo with no item selected.
        QCOMPARE(page.modbusRow(2)->functionCombo()->currentIndex(), -1);
        const ImageSnapshot stored;
        page.collectNewDevSettings();
        // Collecting without edits writes none of the cut or unselected values back.
        QCOMPARE(stored.changedSince(), QList<int>());
        page.modbusRow(0)->addressEdit()->setText(QStringLiteral("12"));
        page.modbusRow(2)->countEdit()->setText(QStringLiteral("4"));
        page.collectNewDevSettings();
        QCOMPARE(int(modbusRow(0).address), 12);
        // Row 0's count stays 100 even though its address was edited, so the record is written
        // field by field.
        QCOMPARE(int(modbusRow(0).count), 100); // shown cut to 20, nobody edited it
        // Row 2 keeps the function it could not show, and only its edited count changes.
        QCOMPARE(int(modbusRow(2).function), 9);
        QCOMPARE(int(modbusRow(2).count), 4);
        QCOMPARE(int(modbusRow(1).count), 400);
    }

    // A function picked resets its read's count and address: they go out as
    // shown, but only what the user types into them is the user's, so with a
    // function picked for every read the record is still set in part.
    void readFieldsAFunctionResetsAreNotTheUsers()
    {
        KV33 page{DEV_KV33};
        page.setFirmwareVersion(1);
        for (int row = 0; row < KV33::RowCount; ++row)
            setModbusRow(row, 0, 7, 9);
        page.fillCurrentDevSettings();
        // The read rows' widgets sit in KV33_DevicesGroupBox, the area that coverage is checked
        // over.
        const QList<const QObject *> reads{child<QGroupBox>(&page, "KV33_DevicesGroupBox")};
        for (int row = 0; row < KV33::RowCount; ++row)
            page.modbusRow(row)->functionCombo()->setCurrentIndex(3);
        // Values reset by a pick are shown but are not counted as the user's, so the record is
        // covered only in part.
        QCOMPARE(UserEdits::coverage(Param::MODBUS_SETUP_KV33, reads), UserEdits::Cover::Part);
        page.collectNewDevSettings();
        for (int row = 0; row < KV33::RowCount; ++row) {
            QCOMPARE(int(modbusRow(row).function), modbusRowFunction(page, row));
            // The reset count and address go out as 0.
            QCOMPARE(int(modbusRow(row).count), 0);
            QCOMPARE(int(modbusRow(row).address), 0);
            page.modbusRow(row)->countEdit()->setText(QStringLiteral("5"));
            page.modbusRow(row)->addressEdit()->setText(QStringLiteral("12"));
        }
        // Once count and address are typed in every row, the whole record counts as the user's.
        QCOMPARE(UserEdits::coverage(Param::MODBUS_SETUP_KV33, reads), UserEdits::Cover::Whole);
    }

    // Each editor writes the field the user set, as it shows it, even when
    // set back to what it showed; every other byte stays as read.
    void editorsWriteWhatTheUserSet_data()
    {
        QTest::addColumn<int>("meterType");
        QTest::addColumn<PageEdit>("edit");
        // Meter 2's numeric address is stored as 302, so the final write equals the stored bytes;
        // any byte outside the field would show as a difference.
        QTest::newRow("numeric address") << 2 << PageEdit([](KV33 &page) {
            edit(&page, kAddressEdits[2])->setText(QStringLiteral("3021"));
            edit(&page, kAddressEdits[2])->setText(QStringLiteral("302"));
            return Writes{{uint16_t(Param::DEVICE_ADDRESS + 2), 0, le32(302)}};
        });
        QTest::newRow("text address") << int(METER_ENERGOMERA_CE102M) << PageEdit([](KV33 &page) {
            edit(&page, kAddressEdits[2])->setText(QStringLiteral("123"));
            edit(&page, kAddressEdits[2])->setText(QStringLiteral("12"));
            // Setting "12" writes it zero-padded to 32 bytes, which clears the junk stored after
            // the first zero.
            return Writes{{uint16_t(Param::PLUG_DEVICE_ADDRESS + 2), 0, QByteArray("12").leftJustified(32, '\0')}};
        });
        QTest::newRow("slave id") << 2 << PageEdit([](KV33 &page) {
            edit(&page, "Kv33SlaveId")->setText(QStringLiteral("170"));
            edit(&page, "Kv33SlaveId")->setText(QStringLiteral("17"));
            // 17 is the stored id as well: setting it back still writes it.
            return Writes{{Param::MODBUS_SLAVE_ID, 0, bytes({17})}};
        });
        QTest::newRow("read count") << 2 << PageEdit([](KV33 &page) {
            page.modbusRow(0)->countEdit()->setText(QStringLiteral("19"));
            page.modbusRow(0)->countEdit()->setText(QStringLiteral("20"));
            // The count, stored as 100 and shown as 20, goes out as 20 once the user has set it.
            return Writes{{Param::MODBUS_SETUP_KV33, ModbusDeviceRecord::CountOffset, le16(20)}};
        });
        QTest::newRow("read address") << 2 << PageEdit([](KV33 &page) {
            page.modbusRow(1)->addressEdit()->setText(QStringLiteral("5"));
            // Row 1's address lies at byte 5, where the row starts, plus the field's offset within
            // the row.
            return Writes{{Param::MODBUS_SETUP_KV33, 5 + ModbusDeviceRecord::AddressOffset, le16(5)}};
        });
        // A function picked resets the row's address and count, as shown.
        QTest::newRow("read function") << 2 << PageEdit([](KV33 &page) {
            page.modbusRow(0)->functionCombo()->setCurrentIndex(4);
            page.modbusRow(0)->functionCombo()->setCurrentIndex(3);
            // Function 3 with count and address zeroed fills all five bytes of row 0.
            return Writes{{Param::MODBUS_SETUP_KV33, 0, bytes({3, 0, 0, 0, 0})}};
        });
        QTest::newRow("user data") << 2 << PageEdit([](KV33 &page) {
            QLineEdit *data = edit(&page, "KV33_UserData");
            const QString shown = data->text();
            // chopped(3) drops the last " 02" pair.
            data->setText(shown.chopped(3)); // a byte less
            data->setText(shown);
            // Set back to 64 pairs, the data goes out with length 0x40 in place of the stored
            // 0x46.
            return Writes{{Param::USER_DATA, 0, QByteArray::fromHex("40") + QByteArray(64, '\x02')}};
        });
    }

    void editorsWriteWhatTheUserSet()
    {
        QFETCH(int, meterType);
        QFETCH(PageEdit, edit);
        KV33 page{DEV_KV33};
        page.setFirmwareVersion(1);
        storeOddEditorFields(meterType);
        page.fillCurrentDevSettings();
        const ImageSnapshot stored;
        page.collectNewDevSettings();
        // A baseline: fill followed by collect with no edits changes no byte.
        QCOMPARE(stored.changedSince(), QList<int>());

        QByteArray expected = stored.bytes();
        for (const Written &w : edit(page))
            expected.replace(ImageSnapshot::position(w.id, w.offset), w.bytes.size(), w.bytes);
        page.collectNewDevSettings();
        // Differences are listed by field name; an empty join means an exact match.
        QCOMPARE(differences(expected).join(u' '), QString());
    }

    void rowsNumberedPerPage()
    {
        // Two pages built one after another must each number their rows 1. to 6., so the numbering
        // restarts for every page.
        for (int build = 0; build < 2; ++build) {
            KV33 page{DEV_KV33};
            for (int row = 0; row < 6; ++row)
                QCOMPARE(page.modbusRow(row)->numberLabel()->text(), QStringLiteral("%1.").arg(row + 1));
        }
    }

    void hiddenGroupsAndCommands()
    {
        KV33 page{DEV_KV33};
        page.show();
        // After show(), the Modbus and user-data groups stay hidden at the page's initial level.
        QVERIFY(!child<QWidget>(&page, "KV33ModbusGroupBox")->isVisible());
        QVERIFY(!child<QWidget>(&page, "KV33UserDataGroupBox")->isVisible());
        QSignalSpy commands(&page, &DevicesInterface::sendCommandToDevice);
        // Emitting pressed() directly must send exactly one command per button.
        emit button(&page, "KV33PollMeters")->pressed();
        emit button(&page, "KV33ModbusPollMeters")->pressed();
        QCOMPARE(commands.size(), 2);
        // The first argument of each recorded signal is the command.
        QCOMPARE(commands[0].first().value<kv_cmd_e>(), CMD_POLL_CONNECTED_METERS);
        QCOMPARE(commands[1].first().value<kv_cmd_e>(), CMD_POLL_MODBUS_DEVICES);
    }

    void states()
    {
        KV33 page{DEV_KV33};
        // The all-ones count shows as the unsigned 4294967295, not as -1.
        writeField(field(Param::PULSE1_COUNT), 0xFFFFFFFF);
        writeField(field(Param::PULSE2_COUNT), 3);
        // A temperature of -100 shows as the sensor-breakage text instead of a number.
        writeField(field(Param::TEMPERATURE), -100);
        page.updateState(1);
        QCOMPARE(label(&page, "KV33Input1PulseCount"), QStringLiteral("4294967295"));
        QCOMPARE(label(&page, "KV33Input2PulseCount"), QStringLiteral("3"));
        QCOMPARE(label(&page, "KV33Temperature"), QStringLiteral("Sensor breakage"));
    }

    void russianTexts()
    {
        KV33 page{DEV_KV33};
        // Level 0 puts the firmware request into the transmission list, so its translation can be
        // checked.
        page.setFirmwareVersion(0);
        // Index 1 of the input-mode list, whose data is 2 as checked at the end.
        combo(&page, "KV33INput1Mode")->setCurrentIndex(1);
        QTranslator russian;
        QVERIFY(russian.load(QStringLiteral(":/i18n/meters_interface.qm")));
        QCoreApplication::installTranslator(&russian);
        // processEvents delivers the language change while the translator is installed, so the
        // page has retranslated before it is removed.
        QCoreApplication::processEvents();
        QCoreApplication::removeTranslator(&russian);
        QCOMPARE(label(&page, "kv33TempCaption"), QStringLiteral("Температура:"));
        QCOMPARE(combo(&page, "KV33INput1Mode")->currentText(), QStringLiteral("Охрана"));
        // Index 3 is the Energomera item.
        QCOMPARE(combo(&page, "KV33InterrogatePluggedDevice")->itemText(3), QStringLiteral("Энергомера СЕ102M"));
        QCOMPARE(combo(&page, "KV33TransmissionPeriod")->currentText(),
                 QStringLiteral("Пожалуйста, обновите прошивку устройства"));
        // Retranslating keeps the selected item's data.
        QCOMPARE(combo(&page, "KV33INput1Mode")->currentData().toInt(), 2);
    }

private:
    static int modbusRowFunction(const KV33 &page, int row)
    {
        // Function code of a row, taken from the combo's current item data; 0 when nothing is
        // selected, because toInt() of an invalid QVariant gives 0.
        return page.modbusRow(row)->functionCombo()->currentData().toInt();
    }
};

// QTEST_MAIN builds the application object that widgets need and runs every private slot, with
// init before each one.
QTEST_MAIN(TestKV33)
#include "tst_kv33.moc"
