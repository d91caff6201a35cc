// The meter module pages on their own: the gas meter module (RV4), the SpBZIP
// interface, the Betar water meter module and the DLMS interface. Each field
// is checked byte for byte against the parameter images.
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <functional>
#include <initializer_list>

#include "Betar.h"
#include "NorqDLMS.h"
#include "RV4.h"
#include "SPBZiP.h"
#include "apptranslation.h"
#include "fake_system.h"
#include "imagesnapshot.h"
#include "pagehost.h"
#include "pageregistry.h"
#include "pageroundtrip.h"
#include "parameterids.h"
#include "settingbindings.h"
#include "widgetlookup.h"
#include "testbytes.h"

namespace {


// Puts `value` at the start of parameter `id`'s record, the rest zero.
void store(uint16_t id, const QByteArray &value)
{
    // A null pointer means the id has no record in any image. QVERIFY then fails the test and
    // returns before anything is written.
    uint8_t *at = parameterBytes(id);
    QVERIFY(at);
    const int size = parameterSize(id);
    std::memset(at, 0, size_t(size));
    // A value longer than the record is cut to the record's size. A shorter one leaves the zeroed
    // tail, so a three-byte value in a four-byte record ends with 00.
    std::memcpy(at, value.constData(), size_t(qMin<qsizetype>(size, value.size())));
}

// Writes through the field description, so width and byte order follow the parameter, unlike
// `store`, which copies raw bytes.
void storeNumber(uint16_t id, qint64 value)
{
    QVERIFY(writeField(field(id), value));
}

// -1 stands for a field that cannot be read. The tests only compare it against values they stored
// themselves.
qint64 number(uint16_t id)
{
    return readField(field(id)).value_or(-1);
}

// One field the page is expected to write: `value` at `offset` of `id`'s record.
struct Written {
    // The parameter whose record holds the expected bytes.
    uint16_t id;
    // Byte position inside that record where `value` starts.
    int offset;
    // The exact bytes expected after collecting; their count also gives the width of the allowed
    // range.
    QByteArray value;
};

// Fills the page from the images, edits it, collects, and checks that the
// listed bytes hold the listed values and that no other byte changed.
void expectWrites(DevicesInterface &page, const std::function<void()> &edit, const QList<Written> &rows)
{
    // The page is filled first and the snapshot is taken after the fill, so only the edit and the
    // collect can account for changed bytes.
    page.fillCurrentDevSettings();
    const ImageSnapshot before;
    edit();
    page.collectNewDevSettings();
    QSet<int> allowed;
    for (const Written &row : rows) {
        // Each listed field is cut to the length of its expected bytes, and it is compared as hex
        // so a failure shows the bytes.
        QCOMPARE(parameterBytesCopy(row.id).mid(row.offset, row.value.size()).toHex(' '), row.value.toHex(' '));
        for (int i = 0; i < row.value.size(); ++i)
            allowed << ImageSnapshot::position(row.id, row.offset + i);
    }
    // Any other byte that changed fails the test, and the message names its parameter.
    for (int position : before.changedSince())
        QVERIFY2(allowed.contains(position), qPrintable(ImageSnapshot::describe(position)));
}

void selectText(QComboBox *box, const QString &text)
{
    // Items are found by their shown text, so these lookups rely on the English captions.
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

QStringList itemTexts(const QComboBox *box)
{
    // Returns the item captions in list order, for comparison with an expected list.
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

QList<int> itemCodes(const QComboBox *box)
{
    // Returns each item's data as an int, in list order. These are the device codes.
    QList<int> codes;
    for (int i = 0; i < box->count(); ++i)
        codes << box->itemData(i).toInt();
    return codes;
}

// The seven period captions shared by several lists, in the order shown. Their codes differ from
// list to list.
const QStringList kPlainPeriods = {"5 minutes", "15 minutes", "30 minutes", "1 hour", "6 hours", "12 hours", "24 hours"};

// The two editions of the Betar module, as test rows.
void addBetarTypes()
{
    // The rows are named after the two editions and carry the device type values that `Betar`
    // takes.
    QTest::addColumn<int>("type");
    QTest::newRow("16") << int(DEV_OPW);
    QTest::newRow("50") << int(DEV_OPW_V2);
}

// Records what a page asks of its window.
struct RecordingHost : PageHost {
    // Each password the page asks the window to send is appended in order.
    QList<uint16_t> passwords;
    // The page may call these requests, but the tests ignore them.
    void editCustomFrequencyPlan() override {}
    void editOneWireSensorOrder(int) override {}
    void startFirmwareFileUpdate() override {}
    void checkFirmwareUpdates() override {}
    void showMeterModuleService(bool, bool) override {}
    // The only request the password test checks.
    void sendPassword(uint16_t password) override { passwords << password; }
};

} // namespace

class TestMeterModules : public QObject
{
    Q_OBJECT

private slots:
    // Every test starts from the factory images, nothing left by the one before.
    void init()
    {
        // All three images are zeroed before the defaults are set, so bytes the defaults leave
        // alone also start at 0 in every test.
        std::memset(LoRaWANSettings, 0, LORAWAN_SETTINGS_SIZE);
        std::memset(DeviceSettings, 0, DEVICE_SETTINGS_SIZE);
        std::memset(DeviceState, 0, DEVICE_STATE_SIZE);
        set_default_settings();
    }

    // ---- RV4 ------------------------------------------------------------

    void rv4WritesEveryFieldInPlace()
    {
        // Each control is set to a value that differs from the default, and `expectWrites` then
        // checks that no byte outside these fields moves.
        RV4 page;
        expectWrites(page,
                     [&] {
                         selectText(combo(&page, "RV4_GuardInput1Setting"), "open");
                         selectText(combo(&page, "RV4_GuardInput2Setting"), "short and open");
                         selectText(combo(&page, "RV4_TransmissionPeriod"), "30 minutes");
                         selectText(combo(&page, "RV4_CollectionPeriod"), "1 hour");
                         selectText(combo(&page, "RV4_DecimalCount"), "2");
                         selectText(combo(&page, "RV4_TimeZone"), "UTC-09:30");
                         child<QDoubleSpinBox>(&page, "RV4_StartReadings")->setValue(12345.67);
                     },
                     {{Param::INPUT1_GUARD_MODE, 0, bytes({0x02})},
                      {Param::INPUT2_GUARD_MODE, 0, bytes({0x03})},
                      {Param::TRANS_PERIOD, 0, bytes({0x07})},
                      {Param::COLLECTION_PERIOD, 0, bytes({0x01})},
                      {Param::GAS_DECIMAL_COUNT, 0, bytes({0x02})},
                      {Param::TIMEZONE, 0, bytes({0xC6, 0xFD})},
                      {Param::START_READINGS, 0, bytes({0x87, 0xD6, 0x12, 0x00})}});
    }

    void rv4StartReadingTypedIsStoredInHundredths_data()
    {
        // `typed` is the value set in the spin box, and `stored` the hundredths expected in the
        // image.
        QTest::addColumn<double>("typed");
        QTest::addColumn<qint64>("stored");
        // These decimals have no exact binary form. A plain multiply-and-truncate would turn 0.29
        // into 28, so each row catches that.
        QTest::newRow("0.29") << 0.29 << qint64(29);
        QTest::newRow("1.15") << 1.15 << qint64(115);
        QTest::newRow("4.35") << 4.35 << qint64(435);
        // The box holds two decimals, as the field does: what it shows goes out.
        QTest::newRow("third decimal, shown rounded") << 12.345 << qint64(1235);
        // 10000.0 must give 1000000 exactly.
        QTest::newRow("10000") << 10000.0 << qint64(1000000);
        QTest::newRow("12345.67") << 12345.67 << qint64(1234567);
        // 999999.99 gives 99999999, the largest value in the rows.
        QTest::newRow("largest") << 999999.99 << qint64(99999999);
    }

    void rv4StartReadingTypedIsStoredInHundredths()
    {
        QFETCH(double, typed);
        QFETCH(qint64, stored);
        RV4 page;
        page.fillCurrentDevSettings();
        auto *box = child<QDoubleSpinBox>(&page, "RV4_StartReadings");
        box->setValue(typed);
        page.collectNewDevSettings();
        QCOMPARE(number(Param::START_READINGS), stored);
        QCOMPARE(box->decimals(), 2);
        // The stored value has to equal the shown value times 100, rounded. For 12.345 the box
        // shows 12.35, and 1235 goes out.
        QCOMPARE(qRound64(box->value() * 100), stored); // what the box shows goes out
    }

    // An untouched reading goes back as read, however often it is applied.
    void rv4StartReadingReadIsWrittenBackUnchanged_data()
    {
        // `stored` is the hundredths put into the image, and `shown` is how the spin box value
        // prints with ten significant digits.
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1234567") << qint64(1234567) << "12345.67";
        QTest::newRow("1000000") << qint64(1000000) << "10000";
        QTest::newRow("99999999") << qint64(99999999) << "999999.99";
        QTest::newRow("29") << qint64(29) << "0.29";
    }

    void rv4StartReadingReadIsWrittenBackUnchanged()
    {
        QFETCH(qint64, stored);
        QFETCH(QString, shown);
        RV4 page;
        storeNumber(Param::START_READINGS, stored);
        auto *box = child<QDoubleSpinBox>(&page, "RV4_StartReadings");
        // Three rounds of filling and collecting must leave the value unchanged, so no rounding
        // drift may build up through the double in the box.
        for (int apply = 0; apply < 3; ++apply) {
            page.fillCurrentDevSettings();
            // 1000000 hundredths shows as "10000", with no trailing zeros, under the 'g' format.
            QCOMPARE(QString::number(box->value(), 'g', 10), shown);
            page.collectNewDevSettings();
            QCOMPARE(number(Param::START_READINGS), stored);
        }
    }

    void rv4CurrentReading_data()
    {
        // The label shows the start reading plus the rotation count, in hundredths: 150 + 25 =
        // 175, shown as "1.75".
        QTest::addColumn<qint64>("start");
        QTest::addColumn<quint64>("rotations");
        QTest::addColumn<QString>("shown");
        QTest::newRow("150 + 25") << qint64(150) << quint64(25) << "1.75";
        QTest::newRow("whole") << qint64(1200) << quint64(0) << "12";
        QTest::newRow("hundredths") << qint64(7) << quint64(0) << "0.07";
        // 0x100000005 is 4294967301, which gives 42949673.01. The count needs more than 32 bits.
        QTest::newRow("rotations above 2^32") << qint64(0) << quint64(0x100000005ULL) << "42949673.01";
        // 0xFFFFFFFF + 0x100000000 = 8589934591, which gives 85899345.91, so the sum is taken in
        // 64 bits.
        QTest::newRow("both above 2^32 together")
            << qint64(0xFFFFFFFF) << quint64(0x100000000ULL) << "85899345.91";
    }

    void rv4CurrentReading()
    {
        QFETCH(qint64, start);
        QFETCH(quint64, rotations);
        QFETCH(QString, shown);
        RV4 page;
        storeNumber(Param::START_READINGS, start);
        storeNumber(Param::GAS_ROTATION_COUNT, qint64(rotations));
        // `updateState` refreshes the state labels from the images.
        page.updateState(1);
        QCOMPARE(label(&page, "RV4CurrentReadings"), shown);
    }

    // The reading counts from the start reading the device holds, not from an unapplied edit.
    void rv4CurrentReadingIgnoresTheUnappliedEdit()
    {
        RV4 page;
        storeNumber(Param::START_READINGS, 150);
        storeNumber(Param::GAS_ROTATION_COUNT, 25);
        // 0xFB is -5 as a signed byte.
        storeNumber(Param::TEMPERATURE, 0xFB);
        storeNumber(Param::BATTERY_CHARGE, 87);
        page.fillCurrentDevSettings();
        // The spin box is edited but nothing is collected, so the image still holds 150 and the
        // reading stays 150 + 25.
        child<QDoubleSpinBox>(&page, "RV4_StartReadings")->setValue(500);
        page.updateState(1);
        QCOMPARE(label(&page, "RV4CurrentReadings"), QStringLiteral("1.75"));
        QCOMPARE(label(&page, "RV4Temperature"), QStringLiteral("-5°C"));
        QCOMPARE(label(&page, "RV4BatteryLevel"), QStringLiteral("87%"));
    }

    void rv4Lists()
    {
        RV4 page;
        for (const char *name : {"RV4_GuardInput1Setting", "RV4_GuardInput2Setting"}) {
            // Both guard inputs offer the same three modes, with codes 1 to 3.
            QCOMPARE(itemTexts(combo(&page, name)), QStringList({"short", "open", "short and open"}));
            QCOMPARE(itemCodes(combo(&page, name)), QList<int>({1, 2, 3}));
        }
        // Only 2 and 3 decimals can be chosen.
        QCOMPARE(itemCodes(combo(&page, "RV4_DecimalCount")), QList<int>({2, 3}));
        QCOMPARE(itemTexts(combo(&page, "RV4_TransmissionPeriod")), kPlainPeriods);
        QCOMPARE(itemTexts(combo(&page, "RV4_CollectionPeriod")), kPlainPeriods);
        // The time zone list has 39 entries.
        QCOMPARE(combo(&page, "RV4_TimeZone")->count(), 39);
    }

    // A stored code no item carries shows no item and is kept.
    void rv4DecimalCountWithoutItemIsKept()
    {
        RV4 page;
        // Neither 4 (decimals) nor 0 (guard mode) has an item, so both combo boxes show nothing.
        storeNumber(Param::GAS_DECIMAL_COUNT, 4);
        storeNumber(Param::INPUT2_GUARD_MODE, 0);
        page.fillCurrentDevSettings();
        QCOMPARE(combo(&page, "RV4_DecimalCount")->currentIndex(), -1);
        QCOMPARE(combo(&page, "RV4_GuardInput2Setting")->currentIndex(), -1);
        // Collecting with nothing shown writes back the codes as read, instead of -1 or the first
        // item's code.
        page.collectNewDevSettings();
        QCOMPARE(number(Param::GAS_DECIMAL_COUNT), 4);
        QCOMPARE(number(Param::INPUT2_GUARD_MODE), 0);

        // Once an item is chosen, its code replaces the unknown one.
        selectText(combo(&page, "RV4_DecimalCount"), "3");
        page.collectNewDevSettings();
        QCOMPARE(number(Param::GAS_DECIMAL_COUNT), 3);
    }

    void rv4FirmwareLevelZeroThenOne()
    {
        RV4 page;
        storeNumber(Param::TRANS_PERIOD, PERIOD_15MIN);
        // The first fill happens before any firmware level is set, with the full list present.
        page.fillCurrentDevSettings();
        QComboBox *periods = combo(&page, "RV4_TransmissionPeriod");

        // Level 0 replaces the period list with a single disabled note.
        page.setFirmwareVersion(0);
        QCOMPARE(itemTexts(periods), QStringList({"Please, update device firmware"}));
        QVERIFY(!periods->isEnabled());
        page.fillCurrentDevSettings();
        // A refill selects the note, and the period stays in the image.
        QCOMPARE(periods->currentIndex(), 0);
        // Nobody can choose a period here: the one read stays.
        page.collectNewDevSettings();
        QCOMPARE(number(Param::TRANS_PERIOD), PERIOD_15MIN);

        // A newer device on the same page gets its list back, chosen from the image.
        storeNumber(Param::TRANS_PERIOD, PERIOD_6H);
        page.setFirmwareVersion(1);
        QCOMPARE(itemTexts(periods), kPlainPeriods);
        // The transmission period codes in list order: 5 minutes is 5, 15 minutes 6, 30 minutes 7,
        // then 1 hour to 24 hours are 1 to 4.
        QCOMPARE(itemCodes(periods), QList<int>({5, 6, 7, 1, 2, 3, 4}));
        QVERIFY(periods->isEnabled());
        QCOMPARE(periods->currentText(), QStringLiteral("6 hours"));
        page.collectNewDevSettings();
        QCOMPARE(number(Param::TRANS_PERIOD), PERIOD_6H);

        // A repeated level changes nothing; -1 (an unreadable version) neither.
        page.setFirmwareVersion(0);
        page.setFirmwareVersion(0);
        page.setFirmwareVersion(-1);
        QCOMPARE(periods->count(), 1);
        // Any level above 1, such as 100, gets the full list of seven back.
        page.setFirmwareVersion(100);
        QCOMPARE(periods->count(), 7);
    }

    void rv4RoundTripAtLevelsZeroAndOne()
    {
        RV4 page;
        page.setFirmwareVersion(0);
        // The page is first round-tripped at level 0. A failure there returns early, so the level
        // 1 run does not bury it.
        PageRoundTrip::run(page, DEV_RV4);
        if (QTest::currentTestFailed())
            return;
        page.setFirmwareVersion(1);
        // The level 1 run passes 0xBEEF as well as the device type.
        PageRoundTrip::run(page, DEV_RV4, 0xBEEF);
    }

    void rv4ResetAsksAtOnceEvenDisconnected()
    {
        RV4 page;
        // A new page starts disconnected.
        QVERIFY(!page.deviceConnected);
        QSignalSpy commands(&page, &DevicesInterface::sendCommandToDevice);
        // The button's `pressed` signal is emitted directly, and the command has to be sent even
        // without a connection.
        emit button(&page, "RV4ResetReadings")->pressed();
        QCOMPARE(commands.size(), 1);
        QCOMPARE(commands.first().first().value<kv_cmd_e>(), CMD_RESET_CURRENT_READINGS);
    }

    // ---- SPBZiP ---------------------------------------------------------

    void spbzipWritesEveryFieldInPlace()
    {
        SPBZiP page;
        // Only the first byte of each packet period record is the code. The two bytes after it are
        // set so the checks can show that they stay.
        store(Param::ELECTRO_INFO_PACKET_PERIOD, bytes({0x07, 0x12, 0x34}));
        store(Param::ELECTRO_ENERGY_PACKET_PERIOD, bytes({0x01, 0xAB, 0xCD}));
        expectWrites(page,
                     [&] {
                         selectText(combo(&page, "ElectroInfoPacketCol"), "1 week");
                         selectText(combo(&page, "ElectroEnergyPacketCol"), "30 minutes");
                         child<QCheckBox>(&page, "ElectroEnablePowerProfile")->setChecked(true);
                         child<QCheckBox>(&page, "ElectroEnableSendEvents")->setChecked(true);
                         selectText(combo(&page, "Electro_TransmissionPeriod"), "12 hours");
                     },
                     {{Param::ELECTRO_INFO_PACKET_PERIOD, 0, bytes({0x05, 0x12, 0x34})},
                      {Param::ELECTRO_ENERGY_PACKET_PERIOD, 0, bytes({0x09, 0xAB, 0xCD})},
                      {Param::ELECTRO_ENABLE_POWER_PROFILE, 0, bytes({0x01})},
                      {Param::ELECTRO_ENABLE_SEND_EVENTS, 0, bytes({0x01})},
                      {Param::TRANS_PERIOD, 0, bytes({0x03})}});
    }

    void spbzipPacketPeriodKeepsItsOtherBytes()
    {
        SPBZiP page;
        store(Param::ELECTRO_INFO_PACKET_PERIOD, bytes({0x07, 0x12, 0x34}));
        page.fillCurrentDevSettings();
        QComboBox *info = combo(&page, "ElectroInfoPacketCol");
        // Code 7 is five minutes in the packet lists.
        QCOMPARE(info->currentText(), QStringLiteral("5 minutes"));
        selectText(info, "1 week");
        page.collectNewDevSettings();
        // After "1 week" is chosen, the first byte becomes 5 and bytes 12 34 are left as they
        // were.
        QCOMPARE(parameterBytesCopy(Param::ELECTRO_INFO_PACKET_PERIOD), bytes({0x05, 0x12, 0x34}));
    }

    // The packet periods have codes of their own: 5 is five minutes for the
    // transmission period but a week for a packet.
    void spbzipCodeFiveInBothLists()
    {
        SPBZiP page;
        storeNumber(Param::TRANS_PERIOD, 5);
        store(Param::ELECTRO_INFO_PACKET_PERIOD, bytes({0x05}));
        store(Param::ELECTRO_ENERGY_PACKET_PERIOD, bytes({0x07}));
        page.fillCurrentDevSettings();
        QCOMPARE(combo(&page, "Electro_TransmissionPeriod")->currentText(), QStringLiteral("5 minutes"));
        QCOMPARE(combo(&page, "ElectroInfoPacketCol")->currentText(), QStringLiteral("1 week"));
        QCOMPARE(combo(&page, "ElectroEnergyPacketCol")->currentText(), QStringLiteral("5 minutes"));
        // The packet list codes in list order: 7, 8 and 9 for 5, 15 and 30 minutes, 1 to 4 for 1
        // to 24 hours, then 5 for a week and 6 for a month.
        QCOMPARE(itemCodes(combo(&page, "ElectroEnergyPacketCol")), QList<int>({7, 8, 9, 1, 2, 3, 4, 5, 6}));
        QCOMPARE(itemTexts(combo(&page, "ElectroEnergyPacketCol")),
                 kPlainPeriods + QStringList({"1 week", "1 month"}));
    }

    void spbzipSwitchesAndUnknownCodes()
    {
        SPBZiP page;
        // 2 is not 1, yet it ticks the box. Any non-zero code reads as on.
        storeNumber(Param::ELECTRO_ENABLE_POWER_PROFILE, 2);
        storeNumber(Param::ELECTRO_ENABLE_SEND_EVENTS, 0);
        // Code 0 and code 0x0A have no item in the packet lists.
        store(Param::ELECTRO_INFO_PACKET_PERIOD, bytes({0x00, 0x12, 0x34}));
        store(Param::ELECTRO_ENERGY_PACKET_PERIOD, bytes({0x0A, 0x56, 0x78}));
        page.fillCurrentDevSettings();
        QVERIFY(child<QCheckBox>(&page, "ElectroEnablePowerProfile")->isChecked());
        QVERIFY(!child<QCheckBox>(&page, "ElectroEnableSendEvents")->isChecked());
        QCOMPARE(combo(&page, "ElectroInfoPacketCol")->currentIndex(), -1);
        QCOMPARE(combo(&page, "ElectroEnergyPacketCol")->currentIndex(), -1);
        page.collectNewDevSettings();
        // With nothing touched, the odd code 2 goes back as read instead of being reduced to 1.
        QCOMPARE(number(Param::ELECTRO_ENABLE_POWER_PROFILE), 2);
        QCOMPARE(number(Param::ELECTRO_ENABLE_SEND_EVENTS), 0);
        QCOMPARE(parameterBytesCopy(Param::ELECTRO_INFO_PACKET_PERIOD), bytes({0x00, 0x12, 0x34}));
        QCOMPARE(parameterBytesCopy(Param::ELECTRO_ENERGY_PACKET_PERIOD), bytes({0x0A, 0x56, 0x78}));
    }

    void spbzipStates()
    {
        SPBZiP page;
        storeNumber(Param::TEMPERATURE, 21);
        storeNumber(Param::LORAWAN_CLASS, 1);
        // Class 1 shows as "CLASS A", and class 2 as "CLASS C".
        page.updateState(100);
        QCOMPARE(label(&page, "ElectroTemperature"), QStringLiteral("21°C"));
        QCOMPARE(label(&page, "ElectroCurrentClass"), QStringLiteral("CLASS A"));
        storeNumber(Param::LORAWAN_CLASS, 2);
        page.updateState(100);
        QCOMPARE(label(&page, "ElectroCurrentClass"), QStringLiteral("CLASS C"));
    }

    // ---- Betar ----------------------------------------------------------

    void betarWritesEveryFieldInPlace_data() { addBetarTypes(); }

    void betarWritesEveryFieldInPlace()
    {
        QFETCH(int, type);
        Betar page{EDeviceType(type)};
        // 4 is the guard mode code for which the leak box reads as unticked. Ticking the box then
        // has to write 2.
        storeNumber(Param::INPUT1_GUARD_MODE, 4);
        expectWrites(page,
                     [&] {
                         // "15 minutes" is code 6 in the transmission period list.
                         selectText(combo(&page, "OPW1_TransmissionPeriod"), "15 minutes");
                         selectText(combo(&page, "OPW1_CollectionPeriod"), "12 hours");
                         selectText(combo(&page, "OPW1_TimeZone"), "UTC+05:45");
                         child<QCheckBox>(&page, "opwBlockDisplay")->setChecked(true);
                         child<QCheckBox>(&page, "opwSendAlarmWhenLeak")->setChecked(true);
                         // Hidden for the first edition, and kept all the same.
                         selectText(combo(&page, "betarConfiguratorTimeout"), "2 minutes");
                     },
                     {{Param::TRANS_PERIOD, 0, bytes({0x06})},
                      {Param::COLLECTION_PERIOD, 0, bytes({0x03})},
                      {Param::TIMEZONE, 0, bytes({0x59, 0x01})},
                      {Param::INSTANT_SEND, 0, bytes({0x01})},
                      {Param::INPUT1_GUARD_MODE, 0, bytes({0x02})},
                      {Param::CONFIGURATOR_TIMEOUT, 0, bytes({0x78, 0x00})}});
    }

    void betarVolume_data()
    {
        // Meter types 0 and 1 name a diameter. The other types leave the diameter label as it was
        // and show a volume of zero.
        QTest::addColumn<int>("meterType");
        QTest::addColumn<quint64>("rotations");
        QTest::addColumn<QString>("diameter");
        QTest::addColumn<QString>("volume");
        // A 15mm meter counts 0.000025 per rotation: 10000 rotations give 0.25, shown with four
        // decimals.
        QTest::newRow("15mm") << 0 << quint64(10000) << "15mm" << "0.2500";
        // A 20mm meter counts twice as much per rotation: 10000 rotations give 0.5.
        QTest::newRow("20mm") << 1 << quint64(10000) << "20mm" << "0.5000";
        QTest::newRow("type 2") << 2 << quint64(10000) << "before" << "0.0000";
        QTest::newRow("type 3") << 3 << quint64(10000) << "before" << "0.0000";
        // Single precision, as the module counts: the exact quotient is 3086.419725.
        QTest::newRow("large count") << 0 << quint64(123456789) << "15mm" << "3086.4199";
        // 3 rotations give 0.000075, which four decimals round to 0.0001.
        QTest::newRow("3 rotations") << 0 << quint64(3) << "15mm" << "0.0001";
    }

    void betarVolume()
    {
        QFETCH(int, meterType);
        QFETCH(quint64, rotations);
        QFETCH(QString, diameter);
        QFETCH(QString, volume);
        Betar page(DEV_OPW_V2);
        // The label is given a known text first, so rows whose diameter stays "before" prove the
        // page left it untouched.
        child<QLabel>(&page, "OPW1_MeterDiameter")->setText(QStringLiteral("before"));
        storeNumber(Param::OPW_METER_TYPE, meterType);
        storeNumber(Param::OPW_ROTATION_COUNT, qint64(rotations));
        storeNumber(Param::TEMPERATURE, 3);
        storeNumber(Param::BATTERY_CHARGE, 100);
        page.updateState(1);
        QCOMPARE(label(&page, "OPW1_MeterDiameter"), diameter);
        QCOMPARE(label(&page, "OPW1_WaterCount"), volume);
        QCOMPARE(label(&page, "OPW1_Temperature"), QStringLiteral("3°C"));
        QCOMPARE(label(&page, "OPW1_BatteryLevel"), QStringLiteral("100%"));
    }

    void betarSwitches_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("toggled"); // written once the box is clicked
        // On the leak box, any guard mode except 4 reads as ticked. A click writes 4 when
        // unticking and 2 when ticking.
        QTest::newRow("leak 0") << int(Param::INPUT1_GUARD_MODE) << "opwSendAlarmWhenLeak" << 0 << true << 4;
        QTest::newRow("leak 2") << int(Param::INPUT1_GUARD_MODE) << "opwSendAlarmWhenLeak" << 2 << true << 4;
        QTest::newRow("leak 4") << int(Param::INPUT1_GUARD_MODE) << "opwSendAlarmWhenLeak" << 4 << false << 2;
        // On the lock box, any non-zero code reads as ticked. A click writes 0 when unticking and
        // 1 when ticking.
        QTest::newRow("lock 5") << int(Param::INSTANT_SEND) << "opwBlockDisplay" << 5 << true << 0;
        QTest::newRow("lock 0") << int(Param::INSTANT_SEND) << "opwBlockDisplay" << 0 << false << 1;
    }

    void betarSwitches()
    {
        QFETCH(int, id);
        QFETCH(QString, box);
        QFETCH(int, stored);
        QFETCH(bool, ticked);
        QFETCH(int, toggled);
        Betar page(DEV_OPW_V2);
        storeNumber(id, stored);
        page.fillCurrentDevSettings();
        auto *check = child<QCheckBox>(&page, qPrintable(box));
        QCOMPARE(check->isChecked(), ticked);
        // Untouched, a code the box does not know goes back as read.
        page.collectNewDevSettings();
        QCOMPARE(number(id), stored);
        // `click()` toggles the box, so the last collect writes the code for the opposite state.
        check->click();
        page.collectNewDevSettings();
        QCOMPARE(number(id), toggled);
    }

    void betarTimeoutWarning()
    {
        Betar page(DEV_OPW_V2);
        page.show();
        auto *warning = child<QWidget>(&page, "confTimeoutWarning_3");
        QComboBox *timeouts = combo(&page, "betarConfiguratorTimeout");
        // The time-out codes are in seconds, with 0 for "No timeout".
        QCOMPARE(itemCodes(timeouts), QList<int>({0, 30, 60, 120, 180, 240, 300, 600, 900}));

        // A stored time-out that is no item: no item shown, kept, no warning.
        storeNumber(Param::CONFIGURATOR_TIMEOUT, 45);
        page.fillCurrentDevSettings();
        QCOMPARE(timeouts->currentIndex(), -1);
        QVERIFY(warning->isHidden());
        page.collectNewDevSettings();
        QCOMPARE(number(Param::CONFIGURATOR_TIMEOUT), 45);

        // A fill that changes the selection does not warn either.
        storeNumber(Param::CONFIGURATOR_TIMEOUT, 900);
        page.fillCurrentDevSettings();
        QCOMPARE(timeouts->currentText(), QStringLiteral("15 minutes"));
        QVERIFY(warning->isHidden());

        // The user's choice warns until the next fill.
        selectText(timeouts, "No timeout");
        // The warning stays hidden until the user picks a time-out.
        QVERIFY(!warning->isHidden());
        page.fillCurrentDevSettings();
        QVERIFY(warning->isHidden());
    }

    void betarFirstEditionStillWritesTheTimeout()
    {
        Betar page(DEV_OPW);
        page.show();
        // The first edition hides the group of extra settings, yet its time-out field is still
        // filled and collected.
        QVERIFY(child<QGroupBox>(&page, "betarExtSettings")->isHidden());
        storeNumber(Param::CONFIGURATOR_TIMEOUT, 300);
        page.fillCurrentDevSettings();
        QComboBox *timeouts = combo(&page, "betarConfiguratorTimeout");
        QCOMPARE(timeouts->currentText(), QStringLiteral("5 minutes"));
        selectText(timeouts, "10 minutes");
        page.collectNewDevSettings();
        // "10 minutes" is written as 600 seconds.
        QCOMPARE(number(Param::CONFIGURATOR_TIMEOUT), 600);
        // A level of 0 followed by 2 must not reveal the group for the first edition.
        page.setFirmwareVersion(0);
        page.setFirmwareVersion(2);
        QVERIFY(child<QGroupBox>(&page, "betarExtSettings")->isHidden());
    }

    void betarLists()
    {
        Betar page(DEV_OPW_V2);
        QCOMPARE(itemTexts(combo(&page, "OPW1_TransmissionPeriod")), kPlainPeriods);
        // The collection period starts at one hour, unlike the transmission period list.
        QCOMPARE(itemTexts(combo(&page, "OPW1_CollectionPeriod")),
                 QStringList({"1 hour", "6 hours", "12 hours", "24 hours"}));
        QCOMPARE(combo(&page, "OPW1_TimeZone")->count(), 39);
    }

    void betarFirmwareLevelZeroThenOne_data() { addBetarTypes(); }

    void betarFirmwareLevelZeroThenOne()
    {
        QFETCH(int, type);
        Betar page{EDeviceType(type)};
        page.show();
        auto *extra = child<QGroupBox>(&page, "betarExtSettings");
        QComboBox *periods = combo(&page, "OPW1_TransmissionPeriod");
        // Before any level is set, the extra group is hidden only for the first edition.
        QCOMPARE(extra->isHidden(), type == DEV_OPW);

        // Level 0 hides the extra group for both editions, along with replacing the period list.
        page.setFirmwareVersion(0);
        QCOMPARE(itemTexts(periods), QStringList({"Please, update device firmware"}));
        QVERIFY(!periods->isEnabled());
        QVERIFY(extra->isHidden());
        // The note stands in for the period; it writes nothing.
        const qint64 period = number(Param::TRANS_PERIOD);
        page.collectNewDevSettings();
        QCOMPARE(number(Param::TRANS_PERIOD), period);

        storeNumber(Param::TRANS_PERIOD, PERIOD_30MIN);
        // Level 1 restores the list and picks the 30-minute code stored just before, then shows
        // the group again, but only for the second edition.
        page.setFirmwareVersion(1);
        QCOMPARE(itemTexts(periods), kPlainPeriods);
        QVERIFY(periods->isEnabled());
        QCOMPARE(periods->currentText(), QStringLiteral("30 minutes"));
        QCOMPARE(extra->isHidden(), type == DEV_OPW);
        // A full round trip at level 1 is then run for each edition.
        PageRoundTrip::run(page, uint8_t(type));
    }

    void betarPasswordSlot_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("password");
        // Empty and non-hexadecimal text each produce a single error dialog and send nothing. Hex
        // text is sent as a 16-bit number: "0A1" gives 0xA1.
        QTest::newRow("empty") << "" << "Password required" << -1;
        QTest::newRow("not hexadecimal") << "xyz" << "Wrong input" << -1;
        QTest::newRow("ffff") << "ffff" << "" << 0xFFFF;
        QTest::newRow("0A1") << "0A1" << "" << 0x0A1;
    }

    // The hidden password field: its request reaches the window through the
    // wiring the registry gives the family.
    void betarPasswordSlot()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, password);
        // The page is built through the registry, not directly, so the signal connections come
        // from the family's `wire` call, just as the window gets them.
        std::unique_ptr<DevicesInterface> page(PageRegistry::instance().build(DEV_OPW_V2));
        RecordingHost host;
        PageRegistry::instance().family(DEV_OPW_V2)->wire(page.get(), DEV_OPW_V2, host);
        QSignalSpy messages(page.get(), &DevicesInterface::showDialog);

        auto *edit = child<QLineEdit>(page.get(), "PasswordLineEdit");
        QVERIFY(edit->isHidden());
        // Four hex digits are the most a 16-bit password takes.
        QCOMPARE(edit->maxLength(), 4);
        edit->setText(typed);
        emit button(page.get(), "OPW1SendPasswordButton")->pressed();

        if (message.isEmpty()) {
            QCOMPARE(messages.size(), 0);
            // A valid password reaches the host exactly once and shows no dialog.
            QCOMPARE(host.passwords, QList<uint16_t>({uint16_t(password)}));
        } else {
            QCOMPARE(host.passwords, QList<uint16_t>());
            QCOMPARE(messages.size(), 1);
            // The dialog type must be an error, and the text is the row's message.
            QCOMPARE(messages.first().at(0).value<EDialogType>(), DIALOG_ERROR);
            QCOMPARE(messages.first().at(1).toString(), message);
        }
    }

    void betarCommands_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("command");
        // Only the clear-black-box button is visible on the first edition. The hidden buttons
        // still send their commands when pressed.
        QTest::newRow("clear black box") << "OPW1ClearBB" << true << int(CMD_CLEAR_BLACK_BOX);
        QTest::newRow("calibration") << "OPW1EnableCalibrationModeBtn" << false << int(CMD_METER_CALIBRATION_MODE);
        QTest::newRow("reset data") << "OPW1ClearMeasuredDataBtn" << false << int(CMD_RESET_MEASURED_DATA);
        QTest::newRow("storage") << "OpwGoToStorageButton" << false << int(CMD_STORAGE_MODE);
    }

    void betarCommands()
    {
        QFETCH(QString, buttonName);
        QFETCH(bool, shown);
        QFETCH(int, command);
        // The first edition is used, on which only one command button is shown.
        Betar page(DEV_OPW);
        page.show();
        QPushButton *pressed = button(&page, qPrintable(buttonName));
        QCOMPARE(pressed->isHidden(), !shown);
        // The password button is hidden on this edition too.
        QVERIFY(child<QPushButton>(&page, "OPW1SendPasswordButton")->isHidden());
        QSignalSpy commands(&page, &DevicesInterface::sendCommandToDevice);
        emit pressed->pressed();
        QCOMPARE(commands.size(), 1);
        // Exactly one command is sent per press, and it must be the row's command.
        QCOMPARE(int(commands.first().first().value<kv_cmd_e>()), command);
    }

    // ---- NorqDLMS -------------------------------------------------------

    void dlmsWritesEveryFieldInPlace()
    {
        NorqDLMS page;
        // Bit 3 (0x08) is not tied to any box and must survive every write.
        storeNumber(Param::DLMS_BITFIELD, 0x08);
        expectWrites(page,
                     [&] {
                         child<QCheckBox>(&page, "dlmsValuesPolling")->setChecked(true);
                         child<QCheckBox>(&page, "dlmsDailyPacket2")->setChecked(true);
                         child<QCheckBox>(&page, "dlmsMonthlyPacket2")->setChecked(true);
                         child<QRadioButton>(&page, "dlmsDailyPeriodically")->setChecked(true);
                         child<QRadioButton>(&page, "dlmsPowerPeriodically")->setChecked(true);
                         selectText(combo(&page, "DLMS_CollectionPeriod"), "6 hours");
                         selectText(combo(&page, "DLMS_TransmissionPeriod"), "24 hours");
                     },
                     {{Param::DLMS_BITFIELD, 0, bytes({0xA9})},
                      {Param::ELECTRO_DAILY_PACKET_PERIOD, 0, bytes({0x01})},
                      {Param::ELECTRO_ENABLE_POWER_PROFILE, 0, bytes({0x01})},
                      {Param::COLLECTION_PERIOD, 0, bytes({0x02})},
                      {Param::TRANS_PERIOD, 0, bytes({0x04})}});
    }

    void dlmsBitField_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("written");
        // With every box unticked, the field keeps only bit 3: 0x08 stays 0x08, and 0xFF drops to
        // 0x08.
        QTest::newRow("bit 3 kept") << 0x08 << 0x08;
        QTest::newRow("all boxes unticked") << 0xFF << 0x08;
    }

    void dlmsBitField()
    {
        QFETCH(int, stored);
        QFETCH(int, written);
        NorqDLMS page;
        storeNumber(Param::DLMS_BITFIELD, stored);
        page.fillCurrentDevSettings();
        const char *boxes[] = {"dlmsValuesPolling", "dlmsEventsPolling", "dlmsPowerPolling", "dlmsDailyPacket1",
                               "dlmsDailyPacket2", "dlmsMonthlyPacket1", "dlmsMonthlyPacket2"};
        for (const char *name : boxes) {
            // With 0xFF stored every box reads ticked, and with 0x08 none does.
            QCOMPARE(child<QCheckBox>(&page, name)->isChecked(), stored == 0xFF);
            child<QCheckBox>(&page, name)->setChecked(false);
        }
        page.collectNewDevSettings();
        QCOMPARE(number(Param::DLMS_BITFIELD), written);
    }

    void dlmsPassword_data()
    {
        const QByteArray thirtyFive(35, 'p');
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("written");
        // The password record is 36 bytes. The shown text ends at the first zero byte.
        QTest::newRow("empty") << QByteArray(36, '\0') << "" << QByteArray(36, '\0');
        // Untouched, the bytes go back as read, those after the text's end too.
        QTest::newRow("abc") << QByteArray("abc\0xyz", 7) << "abc" << QByteArray("abc\0xyz", 7).leftJustified(36, '\0');
        // 35 bytes of text leave room for one zero byte, so the last byte of the record is 00.
        QTest::newRow("35 bytes") << thirtyFive << QString::fromLatin1(thirtyFive) << thirtyFive + QByteArray(1, '\0');
        // A full 36 bytes with no zero is still shown whole.
        QTest::newRow("36 bytes with no ending zero") << QByteArray(36, 'q') << QString(36, u'q')
                                                      << QByteArray(36, 'q');
        // Stored bytes are read as UTF-8, so Cyrillic text shows as typed.
        QTest::newRow("UTF-8") << QByteArray("пароль") << QStringLiteral("пароль")
                               << QByteArray("пароль").leftJustified(36, '\0');
        // Bytes that are not valid UTF-8 show as whatever `fromUtf8` makes of them. Untouched, the
        // raw bytes, including those after the zero, go back unchanged.
        QTest::newRow("bytes that are no UTF-8 stay")
            << bytes({0xC8, 0xE2, 0x00, 0x55}) << QString::fromUtf8(bytes({0xC8, 0xE2}))
            << bytes({0xC8, 0xE2, 0x00, 0x55}).leftJustified(36, '\0');
    }

    void dlmsPassword()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        QFETCH(QByteArray, written);
        NorqDLMS page;
        // The field is filled through `store`, so shorter values leave the rest of the 36 bytes
        // zero.
        store(Param::DMLS_PASSWD, stored);
        page.fillCurrentDevSettings();
        auto *edit = child<QLineEdit>(&page, "dlmsPassword");
        QCOMPARE(edit->text(), shown);
        // The password can only be viewed here, not edited by the user.
        QVERIFY(edit->isReadOnly());
        page.collectNewDevSettings();
        QCOMPARE(parameterBytesCopy(Param::DMLS_PASSWD).toHex(' '), written.toHex(' '));
    }

    // A password edited, even back to the text shown, is the user's: it
    // goes out as shown, and nothing after its ending zero stays behind.
    void dlmsPasswordEditedBackIsWrittenAsShown()
    {
        NorqDLMS page;
        store(Param::DMLS_PASSWD, QByteArray("abc\0xyz", 7));
        page.fillCurrentDevSettings();
        const ImageSnapshot read;
        auto *edit = child<QLineEdit>(&page, "dlmsPassword");
        // Changing the text and changing it back counts as an edit, even though it ends equal to
        // what was shown.
        edit->setText(QStringLiteral("abd"));
        edit->setText(QStringLiteral("abc"));
        page.collectNewDevSettings();
        // The edited text goes out as "abc" followed by zeros, so the "xyz" after the old zero
        // byte is cleared.
        QCOMPARE(parameterBytesCopy(Param::DMLS_PASSWD).toHex(' '),
                 QByteArray("abc").leftJustified(36, '\0').toHex(' '));
        // Every changed byte must lie inside the 36 bytes of the password record.
        for (int position : read.changedSince())
            QVERIFY2(position >= ImageSnapshot::position(Param::DMLS_PASSWD)
                         && position < ImageSnapshot::position(Param::DMLS_PASSWD) + 36,
                     qPrintable(ImageSnapshot::describe(position)));
    }

    // A password that came from elsewhere (a settings file) is stored as UTF-8.
    void dlmsChangedPasswordIsStoredAsUtf8()
    {
        NorqDLMS page;
        store(Param::DMLS_PASSWD, bytes({0xC8, 0xE2}));
        page.fillCurrentDevSettings();
        auto *edit = child<QLineEdit>(&page, "dlmsPassword");
        // "Ключ" is written as its UTF-8 bytes and padded with zeros to 36.
        edit->setText(QStringLiteral("Ключ"));
        page.collectNewDevSettings();
        QCOMPARE(parameterBytesCopy(Param::DMLS_PASSWD), QByteArray("Ключ").leftJustified(36, '\0'));
        // 18 two-byte letters make 36 bytes. This edit must leave the record as 36 zero bytes.
        edit->setText(QString(18, u'ж')); // 36 bytes of UTF-8
        page.collectNewDevSettings();
        QCOMPARE(parameterBytesCopy(Param::DMLS_PASSWD), QByteArray(36, '\0'));
    }

    void dlmsMeterConnection()
    {
        NorqDLMS page;
        // 65535 and 12 must show as decimal text, and go back unchanged because both fields are
        // read-only.
        storeNumber(Param::DMLS_PHY_ADDRESS, 65535);
        storeNumber(Param::DMLS_DEVICES_ON_LINE, 12);
        page.fillCurrentDevSettings();
        QCOMPARE(child<QLineEdit>(&page, "dlmsAddress")->text(), QStringLiteral("65535"));
        QCOMPARE(child<QLineEdit>(&page, "dlmsOnLineNum")->text(), QStringLiteral("12"));
        QVERIFY(child<QLineEdit>(&page, "dlmsAddress")->isReadOnly());
        QVERIFY(child<QLineEdit>(&page, "dlmsOnLineNum")->isReadOnly());
        page.collectNewDevSettings();
        QCOMPARE(number(Param::DMLS_PHY_ADDRESS), 65535);
        QCOMPARE(number(Param::DMLS_DEVICES_ON_LINE), 12);
    }

    void dlmsProfileChoices_data()
    {
        QTest::addColumn<int>("daily");
        QTest::addColumn<int>("power");
        // Any non-zero code selects the periodic choice, and 0 selects the beginning of the day.
        QTest::newRow("periodic, non-zero") << 2 << 7;
        QTest::newRow("beginning of the day") << 0 << 0;
    }

    void dlmsProfileChoices()
    {
        QFETCH(int, daily);
        QFETCH(int, power);
        NorqDLMS page;
        // Until the first fill the periodic choices are selected.
        QVERIFY(child<QRadioButton>(&page, "dlmsDailyPeriodically")->isChecked());
        QVERIFY(child<QRadioButton>(&page, "dlmsPowerPeriodically")->isChecked());
        storeNumber(Param::ELECTRO_DAILY_PACKET_PERIOD, daily);
        storeNumber(Param::ELECTRO_ENABLE_POWER_PROFILE, power);
        page.fillCurrentDevSettings();
        QCOMPARE(child<QRadioButton>(&page, "dlmsDailyPeriodically")->isChecked(), daily != 0);
        QCOMPARE(child<QRadioButton>(&page, "dlmsDailyBeginning")->isChecked(), daily == 0);
        QCOMPARE(child<QRadioButton>(&page, "dlmsPowerPeriodically")->isChecked(), power != 0);
        QCOMPARE(child<QRadioButton>(&page, "dlmsPowerBeginning")->isChecked(), power == 0);
        // Untouched, the codes go back as read; a choice writes its own code.
        page.collectNewDevSettings();
        QCOMPARE(number(Param::ELECTRO_DAILY_PACKET_PERIOD), daily);
        QCOMPARE(number(Param::ELECTRO_ENABLE_POWER_PROFILE), power);
        // Only the daily choice is flipped, so the power code must stay as read.
        child<QRadioButton>(&page, daily != 0 ? "dlmsDailyBeginning" : "dlmsDailyPeriodically")->setChecked(true);
        page.collectNewDevSettings();
        // The daily choice writes 0 for the beginning of the day and 1 for periodic.
        QCOMPARE(number(Param::ELECTRO_DAILY_PACKET_PERIOD), daily != 0 ? 0 : 1);
        QCOMPARE(number(Param::ELECTRO_ENABLE_POWER_PROFILE), power);
    }

    void dlmsEchoToggle()
    {
        NorqDLMS page;
        auto *edit = child<QLineEdit>(&page, "dlmsPassword");
        // The password is hidden by default.
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        QPushButton *vision = button(&page, "dlmsPassVision");
        QVERIFY(vision->isCheckable());
        // The button carries an icon only, with no text.
        QVERIFY(vision->text().isEmpty());
        // Each `pressed` emission switches the echo mode between Password and Normal.
        emit vision->pressed();
        QCOMPARE(edit->echoMode(), QLineEdit::Normal);
        page.fillCurrentDevSettings();
        // A fill does not reset the echo mode the user chose.
        QCOMPARE(edit->echoMode(), QLineEdit::Normal);
        emit vision->pressed();
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
    }

    void dlmsIconFollowsTheColourScheme()
    {
        // The current palette is saved so it can be restored after the dark check.
        const QPalette light = QApplication::palette();
        NorqDLMS page;
        QPushButton *vision = button(&page, "dlmsPassVision");
        // Icons are compared through their rendered 24x24 images, because two QIcon objects cannot
        // be compared for equality directly.
        const auto pixels = [](const QIcon &icon) { return icon.pixmap(24, 24).toImage(); };
        QCOMPARE(pixels(vision->icon()), pixels(QIcon(QStringLiteral(":/icons/diag.png"))));

        QPalette dark = light;
        // A dark Window colour is enough for the button to switch to the icon for dark themes.
        dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        QApplication::setPalette(dark);
        QCOMPARE(pixels(vision->icon()), pixels(QIcon(QStringLiteral(":/DarkTheme/icons/diag_W.png"))));
        // Restoring the light palette brings the light icon back.
        QApplication::setPalette(light);
        QCOMPARE(pixels(vision->icon()), pixels(QIcon(QStringLiteral(":/icons/diag.png"))));
    }

    void dlmsStates()
    {
        NorqDLMS page;
        // The temperature -100 is not shown as a number; the label shows a sensor breakage.
        storeNumber(Param::TEMPERATURE, 0x9C); // -100
        storeNumber(Param::LORAWAN_CLASS, 1);
        page.updateState(100);
        QCOMPARE(label(&page, "DLMS_Temperature"), QStringLiteral("Sensor breakage"));
        QCOMPARE(label(&page, "DLMSLoRaWANClass"), QStringLiteral("CLASS A"));
        // Class 0 shows as "CLASS C".
        storeNumber(Param::LORAWAN_CLASS, 0);
        page.updateState(100);
        QCOMPARE(label(&page, "DLMSLoRaWANClass"), QStringLiteral("CLASS C"));
    }

    // ---- all four -------------------------------------------------------

    void pagesSpeakRussian()
    {
        RV4 rv4;
        Betar betar(DEV_OPW_V2);
        SPBZiP spbzip;
        NorqDLMS dlms;
        // RV4 is put at level 0 first, so the firmware note is present and gets translated too.
        rv4.setFirmwareVersion(0);
        AppTranslation russian;
        QVERIFY(russian.load());
        russian.install();
        // Installing a translator posts a language change. Sending the posted events here makes
        // every page retranslate before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

        QCOMPARE(combo(&rv4, "RV4_GuardInput1Setting")->itemText(0), QStringLiteral("замыкании"));
        QCOMPARE(combo(&rv4, "RV4_TransmissionPeriod")->itemText(0),
                 QStringLiteral("Пожалуйста, обновите прошивку устройства"));
        QCOMPARE(child<QGroupBox>(&rv4, "rv4ReadingsGroup")->title(), QStringLiteral("Показания счётчика газа"));
        // A list rebuilt after the translation is loaded must already be in Russian.
        rv4.setFirmwareVersion(1);
        QCOMPARE(combo(&rv4, "RV4_TransmissionPeriod")->itemText(0), QStringLiteral("5 минут"));
        QCOMPARE(combo(&betar, "betarConfiguratorTimeout")->itemText(0), QStringLiteral("Без тайм-аута"));
        QCOMPARE(combo(&spbzip, "ElectroInfoPacketCol")->itemText(7), QStringLiteral("1 неделя"));
        QCOMPARE(child<QCheckBox>(&dlms, "dlmsDailyPacket1")->text(), QStringLiteral("Пакет №1"));
        dlms.updateState(1);
        // The LoRaWAN class label is translated as well as the widget captions.
        QCOMPARE(label(&dlms, "DLMSLoRaWANClass"), QStringLiteral("КЛАСС C"));

        // Removing the translator and delivering the change again brings the English texts back,
        // so later tests find their items by English text.
        russian.remove();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(combo(&rv4, "RV4_GuardInput1Setting")->itemText(0), QStringLiteral("short"));
    }
};

// QTEST_MAIN creates the application and runs every private slot, calling `init()` before each
// one.
QTEST_MAIN(TestMeterModules)
#include "tst_metermodules.moc"
