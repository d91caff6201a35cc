// The M-Bus converter page on its own: every field by its place in the
// record, the meter slots by firmware major, the collection schedule and the
// universal poll table.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "MBus.h"
#include "mbustestrecords.h"
#include "fake_system.h"
#include "hexlineedit.h"
#include "imagesnapshot.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "settingbindings.h"
#include "useredits.h"
#include "widgetlookup.h"

using namespace MbusTestRecords;
using PageAction = std::function<void(MBus &)>;
// Registers the std::function type so a data row can carry an edit that the test function applies
// to its own page.
Q_DECLARE_METATYPE(PageAction)

namespace {

// Zeroes all three images before the defaults are set, so any byte the defaults do not cover
// starts at 0 rather than keeping a previous test's value.
void resetImages()
{
    std::fill(std::begin(LoRaWANSettings), std::end(LoRaWANSettings), uint8_t(0));
    std::fill(std::begin(DeviceSettings), std::end(DeviceSettings), uint8_t(0));
    std::fill(std::begin(DeviceState), std::end(DeviceState), uint8_t(0));
    set_default_settings();
}

void setRecord(uint16_t id, const QByteArray &bytes, int offset = 0)
{
    // If the bytes would pass the record's end, QVERIFY marks the test failed and returns from
    // setRecord before memcpy. The caller continues.
    QVERIFY(offset + bytes.size() <= parameterSize(id));
    std::memcpy(parameterBytes(id) + offset, bytes.constData(), size_t(bytes.size()));
}

QByteArray record(uint16_t id, int offset = 0, int width = -1)
{
    // mid with the default width of -1 copies from offset to the record's end.
    return parameterBytesCopy(id).mid(offset, width);
}

qint64 value(uint16_t id, int offset, int width)
{
    // A read that yields no value gives -1, which the tables compare like any other number.
    return readField(field(id).at(offset, width)).value_or(-1);
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A device that holds a valid value in every one of the page's settings.
void storeDeviceSettings()
{
    // Copies every id and record from the shared test records into the images.
    for (const auto &[id, bytes] : deviceSettings())
        setRecord(id, bytes);
}

QList<QGroupBox *> scheduleGroups(MBus &page)
{
    // Returns only direct child group boxes, in child order. ScheduleGroupIndex names the
    // positions in that list.
    return child<QGroupBox>(&page, "mbusServerCollectScheduleGroup")
        ->findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly);
}

// These are positions in scheduleGroups, not schedule type codes. schedule() maps them to the
// codes 2, 3, 4 and 1.
enum ScheduleGroupIndex { Daily, Monthly, Weekly, Hourly };

QGroupBox *scheduleGroup(MBus &page, ScheduleGroupIndex which)
{
    // QList::value returns nullptr for an index that is out of range.
    return scheduleGroups(page).value(which);
}

QComboBox *scheduleType(MBus &page)
{
    // The type picker is the first combo box found anywhere under the schedule group.
    return child<QGroupBox>(&page, "mbusServerCollectScheduleGroup")->findChild<QComboBox *>();
}

QCheckBox *box(QGroupBox *group, const QString &text)
{
    for (QCheckBox *candidate : group->findChildren<QCheckBox *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    // qFatal ends the whole run when no box carries the text, instead of handing back a null
    // pointer.
    qFatal("no box \"%s\"", qPrintable(text));
    return nullptr;
}

QList<int> itemCodes(const QComboBox *list)
{
    QList<int> codes;
    for (int i = 0; i < list->count(); ++i)
        codes << list->itemData(i).toInt();
    return codes;
}

QStringList itemTexts(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

void selectCode(QComboBox *list, int code)
{
    const int index = list->findData(code);
    // When no item carries the code, QVERIFY2 reports the list's object name and the code, then
    // returns before any index is set.
    QVERIFY2(index >= 0, qPrintable(QStringLiteral("%1 has no code %2").arg(list->objectName()).arg(code)));
    list->setCurrentIndex(index);
}

QComboBox *periodList(MBus &page, int row)
{
    // Rows are numbered 1 to 10 in the object names.
    return child<QComboBox>(&page, qPrintable(QStringLiteral("mbusUniversalPollcollectionPeriod%1").arg(row)));
}

// The widgets of universal poll row n, found in the table's grid.
struct PollRow {
    HexLineEdit *command;
    QComboBox *period;
    QSpinBox *timeout;
    QCheckBox *sendAnswer;
};

PollRow pollRow(MBus &page, int row)
{
    auto *group = child<QGroupBox>(&page, "mbusUniversalPoll");
    const QList<HexLineEdit *> edits = group->findChildren<HexLineEdit *>();
    const QList<QSpinBox *> spins = group->findChildren<QSpinBox *>();
    const QList<QCheckBox *> checks = group->findChildren<QCheckBox *>();
    // Commands, spin boxes and check boxes are matched to rows by their order in findChildren, so
    // the nth of each belongs to row n. Only the period list is found by name. value() gives
    // nullptr past the last row.
    return {edits.value(row - 1), periodList(page, row), spins.value(row - 1), checks.value(row - 1)};
}

} // namespace

class TestMBus : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetImages(); }

    // Every field by its place in its record; the meters by firmware major.
    void roundTripByMajor_data()
    {
        QTest::addColumn<int>("major");
        // -100 marks the row that never calls setFirmwareVersion.
        QTest::newRow("major 0 (never told)") << -100;
        QTest::newRow("major 1") << 1;
        QTest::newRow("major 2") << 2;
    }

    void roundTripByMajor()
    {
        QFETCH(int, major);
        storeDeviceSettings();
        MBus page(DEV_WQ1);
        if (major != -100)
            page.setFirmwareVersion(major);
        // The ten slots take input only when the major is above 1.
        const bool slotsLive = major > 1;

        // What the device holds comes back byte for byte.
        page.fillCurrentDevSettings();
        const ImageSnapshot read;
        page.collectNewDevSettings();
        // An unedited collect must reproduce every image byte the fill read.
        QCOMPARE(ImageSnapshot::current(), read.bytes());
        // Only what collect writes takes input: the single meter below major
        // 2 (also before any major is told), the ten slots from major 2.
        QCOMPARE(child<QComboBox>(&page, "MBUSPluggedDeviceType")->isEnabled(), !slotsLive);
        for (int slot = 1; slot <= 10; ++slot) {
            QCOMPARE(child<QComboBox>(&page, qPrintable(QStringLiteral("mbusType_%1").arg(slot)))->isEnabled(), slotsLive);
            QCOMPARE(child<QLineEdit>(&page, qPrintable(QStringLiteral("MBUSPluggedDeviceAddress_%1").arg(slot)))
                         ->isEnabled(),
                     slotsLive);
        }

        // Edits land at their places; the meters only in the live set.
        selectCode(child<QComboBox>(&page, "MBUSInterfaceSpeed"), 9);
        selectCode(child<QComboBox>(&page, "MBUSAnswerTimeout"), 6000);
        // Edits the single-meter type. It is written only while slots are not live; otherwise the
        // stored 7 stays.
        selectCode(child<QComboBox>(&page, "MBUSPluggedDeviceType"), 10);
        selectCode(child<QComboBox>(&page, "mbusType_3"), 9);
        // Slot 3 starts at offset 10, with its type there and its address at offset 11. Slot n's
        // type is at 5*(n-1), so slot 10's type is at 45 and its address at 46.
        child<QLineEdit>(&page, "MBUSPluggedDeviceAddress_3")->setText(QStringLiteral("4000000000"));
        child<QSpinBox>(&page, "mbusWarmup")->setValue(17);
        child<QCheckBox>(&page, "mbusIsUniversalPoll")->setChecked(true);
        // Row 3 of the command table starts at offset 50 (2 * 25). Its period is at +0, its
        // timeout at +1..2, its command from +3, its length at +23 and its send-answer byte at
        // +24.
        const PollRow row3 = pollRow(page, 3);
        // "01ff" is stored as bytes 01 FF, which read little-endian at offset 53 gives 0xFF01. The
        // eight bytes that follow stay zero, and the length becomes 2.
        row3.command->setText(QStringLiteral("01ff"));
        selectCode(row3.period, 1);
        row3.timeout->setValue(42);
        row3.sendAnswer->setChecked(true);
        selectCode(scheduleType(page), 3);
        box(scheduleGroup(page, Monthly), QStringLiteral("15"))->setChecked(true);
        // Sets the monthly hour to 9. 0x69 has 9 in its low five bits; bits 5-7 come from the
        // stored byte.
        scheduleGroup(page, Monthly)->findChild<QSpinBox *>()->setValue(9);
        selectCode(child<QComboBox>(&page, "MBUSTransmissionPeriod"), 4);
        selectCode(child<QComboBox>(&page, "MBUSTimeZone"), 345);
        page.collectNewDevSettings();

        struct Row {
            uint16_t id;
            int offset;
            int width;
            qint64 expected;
        };
        // Each row gives an id, offset, width and expected value; value() reads them back
        // little-endian.
        const Row rows[] = {
            {Param::MBUS_INTERFACE_SPEED, 0, 1, 9},
            {Param::INTERFACE_ANS_TIMEOUT, 0, 2, 6000},
            {Param::MBUS_DEVICE_TYPE, 0, 1, slotsLive ? 7 : 10},
            {Param::MBUS_METER_TYPE, 10, 1, slotsLive ? 9 : 4},
            {Param::MBUS_METER_TYPE, 11, 4, slotsLive ? 4000000000 : 333333},
            {Param::MBUS_METER_TYPE, 45, 1, 26},
            {Param::MBUS_METER_TYPE, 46, 4, 4294967295},
            {Param::ZP_HEAT_TIME, 0, 1, 17},
            {Param::MBUS_UNIVERSAL_POLL_EN, 0, 1, 1},
            {Param::MBUS_COMMAND, 50, 1, 1},
            {Param::MBUS_COMMAND, 51, 2, 42},
            {Param::MBUS_COMMAND, 53, 2, 0xFF01},
            {Param::MBUS_COMMAND, 55, 8, 0},
            {Param::MBUS_COMMAND, 73, 1, 2},
            {Param::MBUS_COMMAND, 74, 1, 1},
            {Param::SCHEDULE_COLLECTION, 0, 1, 3},
            {Param::SCHEDULE_COLLECTION, 1, 1, 0x69},
            {Param::SCHEDULE_COLLECTION, 3, 4, 0x80008001},
            {Param::TRANS_PERIOD, 0, 1, 4},
            {Param::TIMEZONE, 0, 2, 345},
        };
        for (const Row &row : rows) {
            // On a mismatch, the message shows the id, offset, actual and expected value.
            QVERIFY2(value(row.id, row.offset, row.width) == row.expected,
                     qPrintable(QStringLiteral("id %1 +%2: %3, expected %4")
                                    .arg(row.id)
                                    .arg(row.offset)
                                    .arg(value(row.id, row.offset, row.width))
                                    .arg(row.expected)));
        }
        // The hidden collection period is left alone.
        QCOMPARE(value(Param::COLLECTION_PERIOD, 0, 1), 4);
    }

    // A fill before the major is known, then a newer major: the slots hold
    // what was read, so applying sends the device's own meters back.
    void slotsFilledAtEveryMajor_data()
    {
        QTest::addColumn<int>("firstMajor");
        QTest::newRow("never told") << -100;
        QTest::newRow("major 0") << 0;
        QTest::newRow("major 1") << 1;
    }

    void slotsFilledAtEveryMajor()
    {
        QFETCH(int, firstMajor);
        // The stored settings fill every slot, with slot 10's address at 4294967295 and slot 6's
        // type at 9.
        storeDeviceSettings();
        MBus page(DEV_WQ1);
        if (firstMajor != -100)
            page.setFirmwareVersion(firstMajor);
        page.fillCurrentDevSettings();
        // The slots are filled even while the major leaves them disabled.
        QCOMPARE(child<QLineEdit>(&page, "MBUSPluggedDeviceAddress_10")->text(), QStringLiteral("4294967295"));
        QCOMPARE(child<QComboBox>(&page, "mbusType_6")->currentData().toInt(), 9);
        const ImageSnapshot read;
        page.setFirmwareVersion(2);
        page.collectNewDevSettings();
        // Switched to major 2 after the fill, the slots send back exactly what was read.
        QCOMPARE(ImageSnapshot::current(), read.bytes());
        // Back to older firmware: the single meter is live again.
        page.setFirmwareVersion(1);
        // Going back to major 1 enables the single meter again.
        QVERIFY(child<QComboBox>(&page, "MBUSPluggedDeviceType")->isEnabled());
    }

    void lists()
    {
        MBus page(DEV_WQ1);
        auto *speed = child<QComboBox>(&page, "MBUSInterfaceSpeed");
        // Speed codes skip 7, which is why codesWithoutItemsAreKept uses 7.
        QCOMPARE(itemCodes(speed), QList<int>({1, 2, 3, 4, 5, 6, 8, 9}));
        QCOMPARE(speed->itemText(6), QStringLiteral("19200"));
        QCOMPARE(itemCodes(child<QComboBox>(&page, "MBUSAnswerTimeout")), QList<int>({100, 500, 1000, 3000, 5000, 6000}));

        auto *single = child<QComboBox>(&page, "MBUSPluggedDeviceType");
        auto *slot = child<QComboBox>(&page, "mbusType_7");
        QList<int> slotCodes = itemCodes(slot);
        slotCodes.removeOne(9);
        // The single-meter list equals the slot list without code 9, in the same order; only the
        // texts differ, as the next lines show.
        QCOMPARE(itemCodes(single), slotCodes);
        QCOMPARE(single->itemText(single->findData(4)), QStringLiteral("Teplovodomer ELF-M"));
        QCOMPARE(slot->itemText(slot->findData(4)), QStringLiteral("Heat meter Teplovodomer ELF-M"));
        QCOMPARE(single->itemText(single->findData(8)), QStringLiteral("Landis Gyr"));
        QCOMPARE(slot->itemText(slot->findData(8)), QStringLiteral("Heat meter Landis Gyr"));
        QCOMPARE(slot->itemText(slot->findData(9)), QStringLiteral("Heat meter Sharky 775"));
        for (int n = 1; n <= 10; ++n)
            QCOMPARE(itemTexts(child<QComboBox>(&page, qPrintable(QStringLiteral("mbusType_%1").arg(n)))), itemTexts(slot));

        // The shared lists once each, the rows' period lists included.
        const QList<int> periods({5, 6, 7, 1, 2, 3, 4});
        QCOMPARE(itemCodes(child<QComboBox>(&page, "MBUSTransmissionPeriod")), periods);
        QCOMPARE(itemCodes(child<QComboBox>(&page, "MBUSCollectionPeriod")), periods);
        QCOMPARE(child<QComboBox>(&page, "MBUSTimeZone")->count(), 39);
        for (int row = 1; row <= 10; ++row)
            QCOMPARE(itemCodes(periodList(page, row)), periods);
        QCOMPARE(itemCodes(scheduleType(page)), QList<int>({1, 2, 3, 4}));
    }

    // Codes no item carries leave their list empty (or the box unticked) and
    // their value stored.
    void codesWithoutItemsAreKept_data()
    {
        QTest::addColumn<int>("major");
        QTest::newRow("major 1") << 1;
        QTest::newRow("major 2") << 2;
    }

    void codesWithoutItemsAreKept()
    {
        QFETCH(int, major);
        // 7 is not among the speed codes, and the device type 9 is missing from the single-meter
        // list.
        writeField(field(Param::MBUS_INTERFACE_SPEED), 7);
        writeField(field(Param::MBUS_DEVICE_TYPE), 9);
        writeField(field(Param::MBUS_METER_TYPE).at(0, 1), 3);
        // A poll-enable value of 2 shows as unticked, yet it is written back as 2 when untouched.
        writeField(field(Param::MBUS_UNIVERSAL_POLL_EN), 2);
        MBus page(DEV_WQ1);
        page.setFirmwareVersion(major);
        page.fillCurrentDevSettings();
        QVERIFY(!child<QCheckBox>(&page, "mbusIsUniversalPoll")->isChecked());
        QCOMPARE(child<QComboBox>(&page, "MBUSInterfaceSpeed")->currentIndex(), -1);
        QCOMPARE(child<QComboBox>(&page, "MBUSPluggedDeviceType")->currentIndex(), -1);
        QCOMPARE(child<QComboBox>(&page, "mbusType_1")->currentIndex(), -1);
        const ImageSnapshot read;
        page.collectNewDevSettings();
        // Even though no item shows them, collect writes all four values back unchanged.
        QCOMPARE(ImageSnapshot::current(), read.bytes());
    }

    void slotAddresses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byProgram"); // set as a whole, past the validator
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("written");
        // Each row gives the text, whether it is set by setText past the validator, the text shown
        // and the value written. Only the rows expecting 123456 keep the stored address.
        QTest::newRow("emptied writes 0") << "" << true << "" << qint64(0);
        QTest::newRow("the maximum") << "4294967295" << false << "4294967295" << qint64(4294967295);
        // Typed key by key, the validator refuses the final digit, so 429496729 is left.
        QTest::newRow("one above the maximum") << "4294967296" << false << "429496729" << qint64(429496729);
        // The validator drops the letter, leaving 123.
        QTest::newRow("letters") << "12a3" << false << "123" << qint64(123);
        QTest::newRow("too large, set by program") << "4294967296" << true << "4294967296" << qint64(123456);
        QTest::newRow("zero") << "0" << false << "0" << qint64(0);
    }

    void slotAddresses()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byProgram);
        QFETCH(QString, shown);
        QFETCH(qint64, written);
        // Slot 5's address starts at 4 * 5 + 1 = 21.
        const ParamField address = field(Param::MBUS_METER_TYPE).at(21, 4); // slot 5
        writeField(address, 123456);
        MBus page(DEV_WQ1);
        page.setFirmwareVersion(2);
        page.fillCurrentDevSettings();
        auto *edit = child<QLineEdit>(&page, "MBUSPluggedDeviceAddress_5");
        QCOMPARE(edit->text(), QStringLiteral("123456"));
        edit->clear();
        if (byProgram)
            edit->setText(typed);
        else
            QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
        // A number the address cannot hold is kept, and Apply refuses it by name.
        const bool kept = written == 123456;
        // settingsProblem names the field, in quotes, only while the text cannot be written.
        QCOMPARE(page.settingsProblem().contains(QLatin1String("\"M-BUS device address 5\"")), kept);
        page.collectNewDevSettings();
        QCOMPARE(readField(address).value_or(-1), written);
        // After collect, the edit shows the number written, except where the stored address was
        // kept and the typed text stays.
        QCOMPARE(edit->text(), kept ? shown : QString::number(written));
        page.fillCurrentDevSettings();
        // A fresh fill always shows the stored number.
        QCOMPARE(edit->text(), QString::number(written));
    }

    void schedule_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<PageAction>("edit");
        QTest::addColumn<bool>("collect");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("shownGroup");

        // The no-op action, for rows that check an untouched record.
        const PageAction none = [](MBus &) {};
        const QByteArray weeklyReserved = weeklySchedule();

        // Untouched, a record the editor can show only repaired goes back as read.
        QTest::newRow("type 0 shows daily, untouched stays")
            << scheduleRecord(0, 0, 0, 0, 0x00800001u, 0) << none << true << scheduleRecord(0, 0, 0, 0, 0x00800001u, 0)
            << int(Daily);
        // Ticking 02:00 sets bit 2 of the daily field (0x00800001 to 0x00800005) and turns type 0
        // into daily, type 2.
        QTest::newRow("type 0 shows daily, edited is daily")
            << scheduleRecord(0, 0, 0, 0, 0x00800001u, 0)
            << PageAction([](MBus &page) { box(scheduleGroup(page, Daily), QStringLiteral("02:00"))->setChecked(true); })
            << true << scheduleRecord(2, 0, 0, 0, 0x00800005u, 0) << int(Daily);
        // Type 7 has no item and no group, so shownGroup is -1.
        QTest::newRow("type 7 shows no item and stays") << scheduleRecord(7, 0x9F, 0, 4, 1, 1) << none << true
                                                        << scheduleRecord(7, 0x9F, 0, 4, 1, 1) << -1;
        // The hour byte 0xFF has 31 in its low five bits; the spin box shows 23, its maximum.
        QTest::newRow("monthly hour 31 shows 23, untouched stays")
            << scheduleRecord(3, 0xFF, 0, 0x4, 0, 0) << none << true << scheduleRecord(3, 0xFF, 0, 0x4, 0, 0)
            << int(Monthly);
        // A day edited leaves the hour as read; the hour edited, even back
        // to the one shown, is written as shown, bits 5-7 kept.
        QTest::newRow("monthly hour 31 shows 23, a day edited keeps it")
            << scheduleRecord(3, 0xFF, 0, 0x4, 0, 0)
            << PageAction([](MBus &page) { box(scheduleGroup(page, Monthly), QStringLiteral("1"))->setChecked(true); })
            << true << scheduleRecord(3, 0xFF, 0, 0x6, 0, 0) << int(Monthly);
        // Moving away and back counts as an edit. Writing 23 (10111) into the low five bits of
        // 0xFF gives 0xF7, with bits 5-7 still 111.
        QTest::newRow("monthly hour 31 shows 23, edited back to 23 keeps bits 5-7")
            << scheduleRecord(3, 0xFF, 0, 0x4, 0, 0)
            << PageAction([](MBus &page) {
                   auto *hour = scheduleGroup(page, Monthly)->findChild<QSpinBox *>();
                   QCOMPARE(hour->value(), 23);
                   hour->setValue(22);
                   hour->setValue(23);
               })
            << true << scheduleRecord(3, 0xF7, 0, 0x4, 0, 0) << int(Monthly);
        // Turned away and back to the type read, nothing is set up: the hour
        // goes back as read.
        QTest::newRow("monthly hour 31 shows 23, type turned away and back stays")
            << scheduleRecord(3, 0xFF, 0, 0x4, 0, 0)
            << PageAction([](MBus &page) {
                   selectCode(scheduleType(page), 2);
                   selectCode(scheduleType(page), 3);
               })
            << true << scheduleRecord(3, 0xFF, 0, 0x4, 0, 0) << int(Monthly);
        QTest::newRow("reserved bits survive") << weeklyReserved << none << true << weeklyReserved << int(Weekly);
        // For type 2 only the daily field changes: 23:00 sets bit 23. The monthly and weekly hour
        // edits leave 0x9F alone.
        QTest::newRow("daily keeps the hour byte")
            << scheduleRecord(2, 0x9F, 0, 0, 0x1, 0)
            << PageAction([](MBus &page) {
                   scheduleGroup(page, Monthly)->findChild<QSpinBox *>()->setValue(3);
                   scheduleGroup(page, Weekly)->findChild<QSpinBox *>()->setValue(4);
                   box(scheduleGroup(page, Daily), QStringLiteral("23:00"))->setChecked(true);
               })
            << true << scheduleRecord(2, 0x9F, 0, 0, 0x00800001u, 0) << int(Daily);
        // In the hourly group, minute 55 sets bit 11 (55 / 5) of the hourly field, 0x0001 to
        // 0x0801. The weekly hour edit leaves 0xE5 alone.
        QTest::newRow("hourly keeps the hour byte")
            << scheduleRecord(1, 0xE5, 0, 0, 0, 0x0001)
            << PageAction([](MBus &page) {
                   scheduleGroup(page, Weekly)->findChild<QSpinBox *>()->setValue(4);
                   box(scheduleGroup(page, Hourly), QStringLiteral("55"))->setChecked(true);
               })
            << true << scheduleRecord(1, 0xE5, 0, 0, 0, 0x0801) << int(Hourly);
        // Only the monthly hour, the current type's, goes into the low five bits: 0x85 becomes
        // 0x87. The weekly 12 is dropped.
        QTest::newRow("only the current type's hour is written")
            << scheduleRecord(3, 0x85, 0, 0x2, 0, 0)
            << PageAction([](MBus &page) {
                   scheduleGroup(page, Monthly)->findChild<QSpinBox *>()->setValue(7);
                   scheduleGroup(page, Weekly)->findChild<QSpinBox *>()->setValue(12);
               })
            << true << scheduleRecord(3, 0x87, 0, 0x2, 0, 0) << int(Monthly);
        // Check all sets every bit of the monthly field, "last day of month" included, and flips
        // the button's text.
        QTest::newRow("monthly check all")
            << scheduleRecord(3, 1, 0, 0x2, 0, 0)
            << PageAction([](MBus &page) {
                   auto *checkAll = scheduleGroup(page, Monthly)->findChild<QPushButton *>();
                   QCOMPARE(checkAll->text(), QStringLiteral("Check all"));
                   checkAll->click();
                   QCOMPARE(checkAll->text(), QStringLiteral("Uncheck all"));
                   QVERIFY(box(scheduleGroup(page, Monthly), QStringLiteral("last day of month"))->isChecked());
               })
            << true << scheduleRecord(3, 1, 0, 0xFFFFFFFFu, 0, 0) << int(Monthly);
        // A second click clears every monthly bit and restores the button's first text.
        QTest::newRow("monthly check all, twice")
            << scheduleRecord(3, 1, 0, 0x2, 0, 0)
            << PageAction([](MBus &page) {
                   auto *checkAll = scheduleGroup(page, Monthly)->findChild<QPushButton *>();
                   checkAll->click();
                   checkAll->click();
                   QCOMPARE(checkAll->text(), QStringLiteral("Check all"));
               })
            << true << scheduleRecord(3, 1, 0, 0, 0, 0) << int(Monthly);
        // No collect: the pick itself writes the whole editor.
        QTest::newRow("a type pick writes at once")
            << scheduleRecord(2, 0x06, 0x80, 0x2, 0x3, 0x4)
            << PageAction([](MBus &page) {
                   // Weekly mon. sets bit 1 (0x80 to 0x82), daily 02:00 sets bit 2 (0x3 to 0x7),
                   // and picking type 4 writes all of it with no collect.
                   box(scheduleGroup(page, Weekly), QStringLiteral("mon."))->setChecked(true);
                   box(scheduleGroup(page, Daily), QStringLiteral("02:00"))->setChecked(true);
                   selectCode(scheduleType(page), 4);
               })
            << false << scheduleRecord(4, 0x06, 0x82, 0x2, 0x7, 0x4) << int(Weekly);
    }

    void schedule()
    {
        QFETCH(QByteArray, stored);
        QFETCH(PageAction, edit);
        QFETCH(bool, collect);
        QFETCH(QByteArray, expected);
        QFETCH(int, shownGroup);
        // The device's record arrives after the page was built.
        MBus page(DEV_WQ1);
        // Writing the record after construction means only the fill brings it into the page.
        setRecord(Param::SCHEDULE_COLLECTION, stored);
        page.fillCurrentDevSettings();
        edit(page);
        // Stops if a check inside the action failed.
        if (QTest::currentTestFailed())
            return;
        if (collect)
            page.collectNewDevSettings();
        QCOMPARE(record(Param::SCHEDULE_COLLECTION).toHex(' '), expected.toHex(' '));
        const QList<QGroupBox *> groups = scheduleGroups(page);
        QCOMPARE(groups.size(), 4);
        for (int i = 0; i < groups.size(); ++i)
            QCOMPARE(groups[i]->isVisibleTo(&page), i == shownGroup);
        // Type code of each group, by ScheduleGroupIndex. For shownGroup -1 the combo has no
        // current item, so currentData().toInt() is 0.
        const int typeCodes[] = {2, 3, 4, 1}; // of the groups in order
        QCOMPARE(scheduleType(page)->currentData().toInt(), shownGroup < 0 ? 0 : typeCodes[shownGroup]);
    }

    // Building the page keeps the stored schedule, a type 0 too.
    void buildingKeepsTheSchedule()
    {
        const QByteArray weekly = weeklySchedule();
        setRecord(Param::SCHEDULE_COLLECTION, weekly);
        {
            // The first page is destroyed at the end of the block, before the second record is
            // stored.
            MBus page(DEV_WQ1);
            QCOMPARE(record(Param::SCHEDULE_COLLECTION).toHex(' '), weekly.toHex(' '));
            QVERIFY(scheduleGroup(page, Weekly)->isVisibleTo(&page));
        }
        setRecord(Param::SCHEDULE_COLLECTION, scheduleRecord(0, 0x65, 0x23, 0x80000001u, 0xAB000F0Fu, 0xF00F));
        MBus page(DEV_WQ1);
        // Even a type 0 record with bits in every field is left as stored when the page is built.
        QCOMPARE(record(Param::SCHEDULE_COLLECTION).toHex(' '),
                 scheduleRecord(0, 0x65, 0x23, 0x80000001u, 0xAB000F0Fu, 0xF00F).toHex(' '));
    }

    void commandRecords_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("typed"); // keys typed at the end of the command
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("periodIndex");
        QTest::addColumn<QByteArray>("expected");

        QByteArray twenty;
        for (int i = 0; i < 20; ++i)
            twenty.append(char(0xA0 + i));
        // The command edit shows bytes in upper-case hex, separated by spaces.
        const QString twentyShown = QString::fromLatin1(twenty.toHex(' ').toUpper());

        // Untouched, a row goes back as read, bytes it cannot show included.
        QTest::newRow("length 0, untouched") << commandRecord(4, 1000, hex("1122"), 0, 1) << "" << "" << 6
                                             << commandRecord(4, 1000, hex("1122"), 0, 1);
        // Typed keys are grouped from the right, so "a1b2c" shows as "A 1B 2C" and is stored as 0A
        // 1B 2C with length 3. Period code 5 is at index 0.
        QTest::newRow("typed a1b2c") << commandRecord(5, 0, QByteArray(), 0, 0) << "a1b2c" << "A 1B 2C" << 0
                                     << commandRecord(5, 0, hex("0A1B2C"), 3, 0);
        // Twenty bytes fill the command, so typing ff adds nothing and the row is written as read.
        QTest::newRow("no 21st byte") << commandRecord(6, 300, twenty, 20, 1) << "ff" << twentyShown << 1
                                      << commandRecord(6, 300, twenty, 20, 1);
        // A stored length of 25 shows as twenty bytes. Untouched, the 25 goes back.
        QTest::newRow("stored length 25, untouched") << commandRecord(1, 65535, twenty, 25, 1) << "" << twentyShown
                                                     << 3 << commandRecord(1, 65535, twenty, 25, 1);
        // Period 0 has no item (index -1) and is written back as 0.
        QTest::newRow("period 0 keeps 0") << commandRecord(0, 10, hex("01"), 1, 0) << "" << "01" << -1
                                          << commandRecord(0, 10, hex("01"), 1, 0);
        // Send-answer 7 shows as ticked and, untouched, stays 7.
        QTest::newRow("send answer 7, untouched") << commandRecord(2, 10, hex("01"), 1, 7) << "" << "01" << 4
                                                  << commandRecord(2, 10, hex("01"), 1, 7);
    }

    void commandRecords()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, periodIndex);
        QFETCH(QByteArray, expected);
        // The rows' period lists are named like a collection period, yet
        // follow their own records, not COLLECTION_PERIOD.
        writeField(field(Param::COLLECTION_PERIOD), 5);
        MBus page(DEV_WQ1);
        // Row 5 starts at offset 100 (4 * 25).
        setRecord(Param::MBUS_COMMAND, stored, 4 * 25);
        page.fillCurrentDevSettings();
        const PollRow row = pollRow(page, 5);
        QCOMPARE(row.period->currentIndex(), periodIndex);
        // Byte 24 of the row is send-answer, and bytes 1 and 2 are the timeout, little-endian.
        QCOMPARE(row.sendAnswer->isChecked(), stored[24] != 0);
        QCOMPARE(row.timeout->value(), int(uint8_t(stored[1]) | uint8_t(stored[2]) << 8));
        // Places the cursor at the end, so typed keys append to the shown command.
        row.command->setCursorPosition(row.command->text().size());
        QTest::keyClicks(row.command, typed);
        QCOMPARE(row.command->text(), shown);
        page.collectNewDevSettings();
        QCOMPARE(record(Param::MBUS_COMMAND, 4 * 25, 25).toHex(' '), expected.toHex(' '));
        QCOMPARE(int(readField(field(Param::COLLECTION_PERIOD)).value_or(-1)), 5);
    }

    // One field of a row edited: the row's other fields, those the table can
    // only show repaired among them, go back as read.
    void pollRowEditKeepsItsOtherFields_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("expected");
        QByteArray twenty(20, char(0x5A));
        // Only the timeout bytes change, 1000 to 1500. The odd length 0xbf stays.
        QTest::newRow("answer timeout") << "timeout" << commandRecord(4, 1000, twenty, 0xbf, 1)
                                        << commandRecord(4, 1500, twenty, 0xbf, 1);
        // Unticking writes 0. The length 0xc3 stays.
        QTest::newRow("send answer unticked") << "send answer" << commandRecord(4, 1000, twenty, 0xc3, 0x9d)
                                              << commandRecord(4, 1000, twenty, 0xc3, 0);
        // Only the period byte changes, to code 2.
        QTest::newRow("period") << "period" << commandRecord(4, 1000, twenty, 0xa3, 0x9d)
                                << commandRecord(2, 1000, twenty, 0xa3, 0x9d);
        // Edited back to what it showed, the command is the user's: it goes
        // out as shown, with the length it has.
        QTest::newRow("command edited back") << "command back" << commandRecord(4, 1000, twenty, 0xbf, 1)
                                             << commandRecord(4, 1000, twenty, 20, 1);
        // Any value but 0 shows ticked and, ticked again, stays, also when
        // a collect (an Export, a cancelled Apply) wrote the unticked box
        // between.
        QTest::newRow("send answer unticked, ticked again") << "send answer back"
                                                            << commandRecord(4, 1000, twenty, 0xc3, 0x9d)
                                                            << commandRecord(4, 1000, twenty, 0xc3, 0x9d);
        // The collect in between writes 0. Ticking again brings back the 0x9d read.
        QTest::newRow("send answer ticked again over a collect") << "send answer back over a collect"
                                                                 << commandRecord(4, 1000, twenty, 0xc3, 0x9d)
                                                                 << commandRecord(4, 1000, twenty, 0xc3, 0x9d);
    }

    void pollRowEditKeepsItsOtherFields()
    {
        QFETCH(QString, edited);
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, expected);
        MBus page(DEV_WQ1);
        // Row 3 starts at offset 50 (2 * 25).
        setRecord(Param::MBUS_COMMAND, stored, 2 * 25);
        page.fillCurrentDevSettings();
        const PollRow row = pollRow(page, 3);
        // The row's name picks which one field is edited.
        if (edited == QLatin1String("timeout")) {
            row.timeout->setValue(1500);
        } else if (edited.startsWith(QLatin1String("send answer"))) {
            row.sendAnswer->setChecked(false);
            if (edited.endsWith(QLatin1String("over a collect")))
                page.collectNewDevSettings();
            // Re-ticks only for the rows whose name contains "back".
            row.sendAnswer->setChecked(edited.contains(QLatin1String("back")));
        } else if (edited == QLatin1String("command back")) {
            const QString shown = row.command->text();
            row.command->setText(QStringLiteral("00"));
            row.command->setText(shown);
        } else {
            selectCode(row.period, 2);
        }
        page.collectNewDevSettings();
        QCOMPARE(record(Param::MBUS_COMMAND, 2 * 25, 25).toHex(' '), expected.toHex(' '));
    }

    // Ticked by the user, the universal poll goes out with the table as it
    // shows it: a command length past the field goes out as the twenty bytes
    // shown. A row showing no period (none set, or a code the list lacks)
    // gets none from the tick and goes back as read; a period the user picks
    // goes out in its row only.
    void tickingUniversalPollSendsTheTableShown_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("ticked");
        const QByteArray zeros = QByteArray(10 * 25, '\0');
        // With every byte zero, ticking and collecting writes zeros back.
        QTest::newRow("every row zero") << zeros << zeros;
        QByteArray odd;
        for (int row = 1; row <= 10; ++row)
            odd += commandRecord(row % 2 ? 0 : 0xe1, 1000, QByteArray(20, char(0x5A)), 0xbf, 0x9d);
        QByteArray shown = odd;
        for (int row = 0; row < 10; ++row)
            shown[row * 25 + 23] = 20;
        QTest::newRow("no period or an odd one, a long command") << odd << shown;
    }

    void tickingUniversalPollSendsTheTableShown()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, ticked);
        setRecord(Param::MBUS_COMMAND, stored);
        MBus page(DEV_WQ1);
        page.fillCurrentDevSettings();
        auto *universal = child<QCheckBox>(&page, "mbusIsUniversalPoll");
        QVERIFY(!universal->isChecked());
        universal->setChecked(true);
        for (int row = 1; row <= 10; ++row)
            QCOMPARE(pollRow(page, row).period->currentIndex(), -1);
        page.collectNewDevSettings();
        QCOMPARE(value(Param::MBUS_UNIVERSAL_POLL_EN, 0, 1), 1);
        QCOMPARE(record(Param::MBUS_COMMAND).toHex(' '), ticked.toHex(' '));

        selectCode(pollRow(page, 4).period, 6);
        page.collectNewDevSettings();
        // Only row 4's period byte, at offset 75, changes, to 6.
        ticked[3 * 25] = 6;
        QCOMPARE(record(Param::MBUS_COMMAND).toHex(' '), ticked.toHex(' '));
    }

    // Unticked again, the poll takes back what ticking set up: the table goes
    // back as read, and its period list shows no item again.
    void universalPollTickedThenUntickedWritesNothing()
    {
        // Row 1 has an odd period (0xe1), an odd length (0xbf) and send-answer 1.
        setRecord(Param::MBUS_COMMAND, commandRecord(0xe1, 1000, QByteArray(20, char(0x5A)), 0xbf, 1));
        MBus page(DEV_WQ1);
        page.fillCurrentDevSettings();
        const ImageSnapshot read;
        auto *universal = child<QCheckBox>(&page, "mbusIsUniversalPoll");
        universal->setChecked(true);
        universal->setChecked(false);
        QCOMPARE(pollRow(page, 1).period->currentIndex(), -1);
        page.collectNewDevSettings();
        // Ticking and then unticking leaves every byte as read.
        QCOMPARE(ImageSnapshot::current(), read.bytes());
    }

    // An Import of a file without the command table (types 6 and 14 do not
    // exchange the collection period either) leaves each row showing its
    // own period; ticking the universal poll then sends them as shown.
    void importWithoutTheTableKeepsTheRowPeriods()
    {
        // These are the row periods, in row order; each row has a four-byte command.
        const int periods[] = {1, 6, 2, 7, 3, 5, 1, 6, 2, 7};
        QByteArray table;
        for (int period : periods)
            table += commandRecord(period, 1000, hex("680B0B68"), 4, 1);
        setRecord(Param::MBUS_COMMAND, table);
        // A collection period different from every row's, to show the rows ignore it.
        writeField(field(Param::COLLECTION_PERIOD), 4);
        writeField(field(Param::TRANS_PERIOD), 3);
        MBus page(DEV_WQ1);
        page.fillCurrentDevSettings();

        // As the Import does: the screen collected, the file's transmission
        // period loaded, only what the file wrote shown anew.
        page.collectNewDevSettings();
        writeField(field(Param::TRANS_PERIOD), 1);
        {
            // Both objects live only for the refill; the rebuild is limited to TRANS_PERIOD.
            const UserEdits::ProgramChange program;
            const UserEdits::Rebuild rebuild({Param::TRANS_PERIOD});
            page.fillCurrentDevSettings();
        }
        // The transmission period shows the file's 1, and each row still shows its own period.
        QCOMPARE(child<QComboBox>(&page, "MBUSTransmissionPeriod")->currentData().toInt(), 1);
        for (int row = 1; row <= 10; ++row)
            QCOMPARE(pollRow(page, row).period->currentData().toInt(), periods[row - 1]);

        child<QCheckBox>(&page, "mbusIsUniversalPoll")->setChecked(true);
        page.collectNewDevSettings();
        QCOMPARE(value(Param::MBUS_UNIVERSAL_POLL_EN, 0, 1), 1);
        // Ticking then writes the table exactly as stored.
        QCOMPARE(record(Param::MBUS_COMMAND).toHex(' '), table.toHex(' '));
    }

    // Universal poll shows the table in place of the standard polling and the
    // schedule; the hidden widgets are still written.
    void universalPoll()
    {
        storeDeviceSettings();
        writeField(field(Param::MBUS_UNIVERSAL_POLL_EN), 1);
        MBus page(DEV_WQ1);
        page.setFirmwareVersion(2);
        auto *standard = child<QGroupBox>(&page, "mbusStandardPoll");
        auto *table = child<QGroupBox>(&page, "mbusUniversalPoll");
        auto *schedule = child<QGroupBox>(&page, "mbusServerCollectScheduleGroup");
        // The poll-enable value in the image does not switch the view before a fill.
        QVERIFY(standard->isVisibleTo(&page));
        QVERIFY(!table->isVisibleTo(&page));

        page.fillCurrentDevSettings();
        QVERIFY(child<QCheckBox>(&page, "mbusIsUniversalPoll")->isChecked());
        QVERIFY(!standard->isVisibleTo(&page));
        QVERIFY(table->isVisibleTo(&page));
        QVERIFY(!schedule->isVisibleTo(&page));

        selectCode(child<QComboBox>(&page, "MBUSAnswerTimeout"), 100);
        child<QLineEdit>(&page, "MBUSPluggedDeviceAddress_2")->setText(QStringLiteral("5"));
        box(scheduleGroup(page, Weekly), QStringLiteral("sun."))->setChecked(true);
        page.collectNewDevSettings();
        QCOMPARE(value(Param::MBUS_UNIVERSAL_POLL_EN, 0, 1), 1);
        QCOMPARE(value(Param::INTERFACE_ANS_TIMEOUT, 0, 2), 100);
        // Slot 2's address is at offset 6, so the hidden edit is written.
        QCOMPARE(value(Param::MBUS_METER_TYPE, 6, 4), 5);
        // Byte 2 is the weekly field. The sun. tick is written although the schedule is hidden.
        QCOMPARE(value(Param::SCHEDULE_COLLECTION, 2, 1), 0xA3);

        child<QCheckBox>(&page, "mbusIsUniversalPoll")->setChecked(false);
        QVERIFY(standard->isVisibleTo(&page));
        QVERIFY(!table->isVisibleTo(&page));
        QVERIFY(schedule->isVisibleTo(&page));
        page.collectNewDevSettings();
        QCOMPARE(value(Param::MBUS_UNIVERSAL_POLL_EN, 0, 1), 0);
        // The table is still written while hidden.
        QCOMPARE(value(Param::MBUS_COMMAND, 3, 4), 0x680B0B68);
    }

    // Both editions get the first one's variant, which hides the schedule
    // under universal poll.
    void bothCodesBuildTheSamePage_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("WQ-1") << int(DEV_WQ1);
        QTest::newRow("WQ-2") << int(DEV_WQ2);
    }

    void bothCodesBuildTheSamePage()
    {
        QFETCH(int, code);
        // Builds the page through the registry, as the application does. The cast checks that the
        // page is an MBus.
        std::unique_ptr<DevicesInterface> built(PageRegistry::instance().build(uint8_t(code)));
        auto *page = qobject_cast<MBus *>(built.get());
        QVERIFY(page);
        auto *schedule = child<QGroupBox>(page, "mbusServerCollectScheduleGroup");
        QVERIFY(schedule->isVisibleTo(page));
        child<QCheckBox>(page, "mbusIsUniversalPoll")->setChecked(true);
        // Both codes hide the schedule while universal poll is ticked.
        QVERIFY(!schedule->isVisibleTo(page));
    }

    void hiddenCollectionPeriodIsNeverWritten()
    {
        writeField(field(Param::COLLECTION_PERIOD), 6);
        MBus page(DEV_WQ1);
        QVERIFY(!child<QWidget>(&page, "mbusColPeriod")->isVisibleTo(&page));
        page.fillCurrentDevSettings();
        auto *hidden = child<QComboBox>(&page, "MBUSCollectionPeriod");
        // The hidden combo shows the stored 6.
        QCOMPARE(hidden->currentData().toInt(), 6);
        selectCode(hidden, 2);
        page.collectNewDevSettings();
        // The edit to 2 is not written.
        QCOMPARE(value(Param::COLLECTION_PERIOD, 0, 1), 6);
    }

    void states_data()
    {
        QTest::addColumn<int>("lorawanClass");
        QTest::addColumn<QString>("classText");
        // Classes 0 and 2 both show CLASS C; only 1 shows CLASS A.
        QTest::newRow("class 0") << 0 << "CLASS C";
        QTest::newRow("class 1") << 1 << "CLASS A";
        QTest::newRow("class 2") << 2 << "CLASS C";
    }

    void states()
    {
        QFETCH(int, lorawanClass);
        QFETCH(QString, classText);
        MBus page(DEV_WQ1);
        // Before any updateState, the label is empty.
        QCOMPARE(label(&page, "MBUSTemperature"), QString());
        writeField(field(Param::TEMPERATURE), -5);
        writeField(field(Param::BATTERY_CHARGE), 200);
        writeField(field(Param::LORAWAN_CLASS), lorawanClass);
        page.updateState(100);
        // The temperature is signed, and the battery shows 200 as read, with no cap at 100.
        QCOMPARE(label(&page, "MBUSTemperature"), QStringLiteral("-5°C"));
        QCOMPARE(label(&page, "MBUSBatteryLevel"), QStringLiteral("200%"));
        QCOMPARE(label(&page, "MBUSLoRaWANClass"), classText);
    }

    // Asked for at once, connected or not.
    void pollMetersCommand()
    {
        MBus page(DEV_WQ1);
        QSignalSpy commands(&page, &DevicesInterface::sendCommandToDevice);
        QVERIFY(!page.deviceConnected);
        emit child<QPushButton>(&page, "MBUSPollMeters")->pressed();
        QCOMPARE(commands.size(), 1);
        // Pressing the button sends exactly one command at once, even with no device connected.
        QCOMPARE(commands[0][0].value<kv_cmd_e>(), CMD_POLL_CONNECTED_METERS);
    }

    // A language change sets every text the page made itself again.
    void russian()
    {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/i18n/meters_mbus.qm")));
        MBus page(DEV_WQ1);
        auto *monthlyCheckAll = scheduleGroup(page, Monthly)->findChild<QPushButton *>();
        // Check all is clicked before the translator is installed, so the button holds the
        // "Uncheck all" state when the language changes.
        monthlyCheckAll->click();
        QCoreApplication::installTranslator(&translator);
        // Delivers the posted LanguageChange events now, so the texts below are already
        // translated.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        const QString uncheckAll = monthlyCheckAll->text();
        const QString pollText = child<QPushButton>(&page, "MBUSPollMeters")->text();
        const QString slotMeter = child<QComboBox>(&page, "mbusType_1")->itemText(1);
        const QString daily = scheduleType(page)->itemText(1);
        // Removes the translator and switches back, so the last checks see the English texts
        // again.
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(uncheckAll, translator.translate("MBus", "Uncheck all"));
        QCOMPARE(pollText, translator.translate("MBus", "Poll connected meters"));
        QCOMPARE(slotMeter, translator.translate("MBus", "Heat meter Teplouchet-1"));
        QCOMPARE(daily, translator.translate("MBus", "daily"));
        // The translated text must differ from the English one.
        QVERIFY(uncheckAll != QLatin1String("Uncheck all"));
        QCOMPARE(monthlyCheckAll->text(), QStringLiteral("Uncheck all"));
        QCOMPARE(child<QComboBox>(&page, "MBUSPluggedDeviceType")->itemText(5), QStringLiteral("Landis Gyr"));
    }
};

// QTEST_MAIN runs every private slot. Because TestMBus is a Q_OBJECT declared in this .cpp, the
// moc output must be included below.
QTEST_MAIN(TestMBus)
#include "tst_mbus.moc"
