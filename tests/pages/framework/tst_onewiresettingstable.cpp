/*
 * Exercises OneWireSettingsTable against the shared DeviceSettings and DeviceState byte images.
 * Each test writes limit records, sensor indexes, temperatures and the functionality byte straight
 * into the images, then builds a table. It drives the table through updateUI, updateIndexes,
 * updateStates and the row widgets, and reads the images back after updateSetting. The helpers
 * address records by sensor index, not by row, so the tests can check that edits land in the
 * sensor's own slot whatever order the rows show.
 */
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QTranslator>
#include <QtEndian>
#include <QtTest>

#include <cstring>

#include "fake_system.h"
#include "onewiresettingstable.h"

using namespace OneWireLayout;

namespace {

// Where the device keeps the records; the table finds them by parameter id,
// these pin the layout.
constexpr int kLimitOffset = 2807;        // ONEWIRE_LIMIT in DeviceSettings, 4 bytes per sensor index
constexpr int kTemperatureOffset = 211;   // ONE_WIRE_TEMPERATURE_EXT in DeviceState, int16 per sensor index
constexpr int kIndexOffset = 271;         // ONE_WIRE_INDEX in DeviceState, sensor index per place
constexpr int kFunctionalityOffset = 795; // FUNCTIONALITY in DeviceState: 1 = 30 sensors, else 10

// Prefixes "T:" to every string asked for in the OneWireSettingsTable context and returns an empty
// string for any other context, which leaves those strings at their source text. A retranslated
// text therefore shows whether it went through that context. isEmpty returns false so the
// application consults it.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return qstrcmp(context, "OneWireSettingsTable") == 0 ? QStringLiteral("T:") + QString::fromUtf8(source)
                                                             : QString();
    }
};

// Start of a sensor's limit record, kLimitSize bytes per sensor after kLimitOffset, so sensor 2
// starts at kLimitOffset + 2 * kLimitSize. Callers here pass sensor indexes 0 to kSlots - 1.
uint8_t *slot(int sensor) { return DeviceSettings + kLimitOffset + sensor * kLimitSize; }

// Each value is cut to one byte, so negative limits are stored in two's complement: -5 becomes
// 251. The tests read them back through int8_t.
void putSlot(int sensor, int max, int min, int diff, int mode)
{
    uint8_t *s = slot(sensor);
    s[kMax] = uint8_t(max);
    s[kMin] = uint8_t(min);
    s[kDiff] = uint8_t(diff);
    s[kMode] = uint8_t(mode);
}

// One byte per place; place row shows the sensor whose index it holds.
void setIndex(int row, int sensor) { DeviceState[kIndexOffset + row] = uint8_t(sensor); }

// Tenths of a degree as a little-endian int16, two bytes per sensor, so 235 is shown as 23.5.
void setTemperature(int sensor, int tenths)
{
    qToLittleEndian<qint16>(qint16(tenths), DeviceState + kTemperatureOffset + 2 * sensor);
}

// Byte-for-byte copies taken before a call, so a later comparison shows any byte the call changed.
QByteArray settingsImage() { return QByteArray(reinterpret_cast<const char *>(DeviceSettings), DEVICE_SETTINGS_SIZE); }
QByteArray stateImage() { return QByteArray(reinterpret_cast<const char *>(DeviceState), DEVICE_STATE_SIZE); }

// Distinct, valid limits in every slot: min < max, both in range.
void fillDistinctLimits()
{
    // Slot k gets max 60 + k, min 10 + k, difference 100 - k and mode k % 5. Slot 3, for example,
    // holds 63, 13, 97 and 3, so every value read back names the slot it came from.
    for (int k = 0; k < kSlots; ++k)
        putSlot(k, 60 + k, 10 + k, 100 - k, k % 5);
}

} // namespace

class TestOneWireSettingsTable : public QObject
{
    Q_OBJECT

private slots:
    // Defaults are applied after the zeroing so they land on a known image. The identity order
    // then maps row r to sensor r, which the tests that set no order rely on.
    void init()
    {
        std::memset(DeviceSettings, 0, DEVICE_SETTINGS_SIZE);
        std::memset(DeviceState, 0, DEVICE_STATE_SIZE);
        set_default_settings();
        for (int r = 0; r < kSlots; ++r)
            setIndex(r, r);
    }

    // Each parameter id must resolve to a record whose storage and size match the offsets the
    // helpers write to. Otherwise the other tests would write where the table never looks.
    void offsetsMatchDictionary()
    {
        const struct {
            uint16_t id;
            const uint8_t *where;
            int size;
        } expected[] = {
            {250, DeviceSettings + kLimitOffset, kSlots * kLimitSize},
            {1153, DeviceState + kTemperatureOffset, 2 * kSlots},
            {1154, DeviceState + kIndexOffset, kSlots},
            {1155, DeviceState + kFunctionalityOffset, 1},
        };
        for (const auto &e : expected) {
            const SettingStateRecord *rec = FindSettingRecord(e.id);
            QVERIFY(rec);
            QCOMPARE(rec->storage, e.where);
            QCOMPARE(int(rec->size), e.size);
        }
    }

    // Mode 1 shows as Threshold, which enables the minimum and maximum and leaves the difference
    // off. The sensor label counts from 1.
    void thresholdSlotLoads()
    {
        putSlot(0, 30, 10, 5, 1);
        OneWireSettingsTable t;
        const SettingsFields &f = t.row(0);
        QCOMPARE(f.min->value(), 10);
        QCOMPARE(f.max->value(), 30);
        QCOMPARE(f.diff->value(), 5);
        QCOMPARE(f.mode->currentText(), QStringLiteral("Threshold"));
        QVERIFY(f.min->isEnabled() && f.max->isEnabled() && f.mode->isEnabled());
        QVERIFY(!f.diff->isEnabled());
        QCOMPARE(f.sensor->text(), QStringLiteral("Sensor 1:"));
    }

    // Mode 0 enables neither group, mode 1 only the min/max window, and modes 2 and 4 only the
    // difference.
    void enableRuleFollowsMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("window");
        QTest::addColumn<bool>("difference");
        QTest::newRow("off") << 0 << false << false;
        QTest::newRow("threshold") << 1 << true << false;
        QTest::newRow("differential") << 2 << false << true;
        QTest::newRow("decline") << 4 << false << true;
    }

    void enableRuleFollowsMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, window);
        QFETCH(bool, difference);
        OneWireSettingsTable t;
        const SettingsFields &f = t.row(3);
        // findData selects by the stored mode code rather than by list position.
        f.mode->setCurrentIndex(f.mode->findData(mode));
        QCOMPARE(f.min->isEnabled(), window);
        QCOMPARE(f.max->isEnabled(), window);
        QCOMPARE(f.diff->isEnabled(), difference);
    }

    void storedValuesLoadClamped_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("diff");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("shownMin");
        QTest::addColumn<int>("shownMax");
        QTest::addColumn<int>("shownDiff");
        QTest::addColumn<int>("shownMode");
        QTest::newRow("negative window") << -5 << -20 << 0 << 1 << -20 << -5 << 0 << 1;
        QTest::newRow("sensor range ends") << 125 << -55 << 0 << 1 << -55 << 125 << 0 << 1;
        // Out-of-range bytes come back clamped: -60 and -100 show as -54 and -55, and a difference
        // of 200 shows as 125. The unknown mode 9 shows as 0, while its difference 3 stays.
        QTest::newRow("below the sensor range") << -60 << -100 << 0 << 1 << -55 << -54 << 0 << 1;
        QTest::newRow("difference above range") << 50 << 20 << 200 << 2 << 20 << 50 << 125 << 2;
        QTest::newRow("unknown mode") << 50 << 20 << 3 << 9 << 20 << 50 << 3 << 0;
        // A fill shows the window as the device holds it; only the user's
        // edit runs the minimum/maximum rule.
        QTest::newRow("window upside down") << 10 << 40 << 0 << 1 << 40 << 10 << 0 << 1;
        QTest::newRow("factory slot") << 0 << 0 << 125 << 2 << 0 << 0 << 125 << 2;
    }

    void storedValuesLoadClamped()
    {
        QFETCH(int, max);
        QFETCH(int, min);
        QFETCH(int, diff);
        QFETCH(int, mode);
        // Loaded over what an earlier load showed, as a second Get does.
        putSlot(2, 60, 20, 5, 1);
        // The first load shows 60, 20, 5 and 1, so updateUI must overwrite values already in the
        // boxes, not only fill fresh ones.
        OneWireSettingsTable t;
        putSlot(2, max, min, diff, mode);
        t.updateUI();
        const SettingsFields &f = t.row(2);
        QTEST(f.min->value(), "shownMin");
        QTEST(f.max->value(), "shownMax");
        QTEST(f.diff->value(), "shownDiff");
        QTEST(f.mode->currentData().toInt(), "shownMode");
        // Writing back stores the shown values, so clamped limits and modes replace the raw bytes.
        // For example, -55 goes back as byte 201 and is read through int8_t.
        t.updateSetting();
        QTEST(int(int8_t(slot(2)[kMin])), "shownMin");
        QTEST(int(int8_t(slot(2)[kMax])), "shownMax");
        QTEST(int(slot(2)[kMode]), "shownMode");
    }

    void windowIsRepaired_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<bool>("editMin");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expectedMin");
        QTest::addColumn<int>("expectedMax");
        // Editing the minimum to meet or pass the maximum pushes the maximum to minimum + 1, so 30
        // gives 31. Editing the maximum down pushes the minimum to maximum - 1, so 10 gives 9.
        QTest::newRow("minimum above maximum") << 10 << 25 << true << 30 << 30 << 31;
        QTest::newRow("minimum equal to maximum") << 10 << 25 << true << 25 << 25 << 26;
        QTest::newRow("minimum at top") << 10 << 25 << true << 124 << 124 << 125;
        QTest::newRow("maximum equal to minimum") << 10 << 25 << false << 10 << 9 << 10;
        QTest::newRow("maximum at bottom") << 10 << 25 << false << 1 << 0 << 1;
        QTest::newRow("maximum at the sensor floor") << -20 << 25 << false << -54 << -55 << -54;
        QTest::newRow("no conflict") << 10 << 25 << false << 11 << 10 << 11;
    }

    void windowIsRepaired()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(bool, editMin);
        QFETCH(int, value);
        putSlot(5, max, min, 0, 1);
        OneWireSettingsTable t;
        const SettingsFields &f = t.row(5);
        // Row 4's maximum is read before the edit so the last check can show the rule touched row
        // 5 alone.
        const int otherMax = t.row(4).max->value();
        (editMin ? f.min : f.max)->setValue(value);
        // A value the program sets moves nothing; the user's finished edit runs the rule.
        QCOMPARE((editMin ? f.max : f.min)->value(), editMin ? max : min);
        // checkUpperThreshold follows a minimum edit and checkLowerThreshold a maximum edit, each
        // run for row 5 only.
        if (editMin)
            t.checkUpperThreshold(5);
        else
            t.checkLowerThreshold(5);
        QTEST(f.min->value(), "expectedMin");
        QTEST(f.max->value(), "expectedMax");
        QCOMPARE(t.row(4).max->value(), otherMax); // other rows keep theirs
    }

    void typedLimitsActOnTheFinishedValue_data()
    {
        QTest::addColumn<int>("max"); // as stored, with the minimum
        QTest::addColumn<int>("min");
        QTest::addColumn<bool>("editMax");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("finish"); // a key, or 0: Apply with the cursor still in the box
        QTest::addColumn<int>("expectedMax");
        QTest::addColumn<int>("expectedMin");
        QTest::newRow("max 30 to 35, Tab") << 30 << 10 << true << "35" << int(Qt::Key_Tab) << 35 << 10;
        QTest::newRow("max 30 to 100, Tab") << 30 << 10 << true << "100" << int(Qt::Key_Tab) << 100 << 10;
        QTest::newRow("max 30 to -5, Return") << 30 << 10 << true << "-5" << int(Qt::Key_Return) << -5 << -6;
        QTest::newRow("min 10 to 45, Tab") << 30 << 10 << false << "45" << int(Qt::Key_Tab) << 46 << 45;
        QTest::newRow("max 30 to 10, Tab") << 30 << 10 << true << "10" << int(Qt::Key_Tab) << 10 << 9;
        QTest::newRow("max 30 to 5, Apply while typing") << 30 << 10 << true << "5" << 0 << 5 << 4;
        // Retyping the 0 already there, over a minimum of 0, counts as no edit and leaves both at
        // 0.
        QTest::newRow("factory slot, max typed as it was") << 0 << 0 << true << "0" << int(Qt::Key_Tab) << 0 << 0;
    }

    // The rule waits for the finished number: the "3" typed first of "35"
    // is no maximum of the user's.
    void typedLimitsActOnTheFinishedValue()
    {
        QFETCH(int, max);
        QFETCH(int, min);
        QFETCH(bool, editMax);
        QFETCH(QString, typed);
        QFETCH(int, finish);
        // Difference 7 is a marker that no limit edit may change, as the last check shows.
        putSlot(0, max, min, 7, 1);
        OneWireSettingsTable t;
        // The table must be a shown, active window for focus and key events to reach the spin
        // boxes.
        t.show();
        QVERIFY(QTest::qWaitForWindowActive(&t));
        const SettingsFields &f = t.row(0);
        QSpinBox *box = editMax ? f.max : f.min;
        QSpinBox *other = editMax ? f.min : f.max;
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        // Selecting all makes the typed text replace the old value instead of joining it.
        box->selectAll();
        QTest::keyClicks(box, typed);
        QCOMPARE(other->value(), editMax ? min : max); // nothing moves while typing
        // With no key the cursor stays in the box, and updateSetting must still apply the rule.
        // Typing 5 into a maximum over a minimum of 10 gives 5 and 4.
        if (finish)
            QTest::keyClick(box, Qt::Key(finish));
        t.updateSetting();
        QTEST(f.max->value(), "expectedMax");
        QTEST(f.min->value(), "expectedMin");
        QTEST(int(int8_t(slot(0)[kMax])), "expectedMax");
        QTEST(int(int8_t(slot(0)[kMin])), "expectedMin");
        QCOMPARE(int(slot(0)[kDiff]), 7);
    }

    // Passing through the boxes of a factory slot (0 and 0) is no edit.
    void tabbingThroughChangesNothing()
    {
        putSlot(0, 0, 0, 125, 1);
        OneWireSettingsTable t;
        t.show();
        QVERIFY(QTest::qWaitForWindowActive(&t));
        // The full-image comparison catches a write to any slot, not only slot 0.
        const QByteArray before = settingsImage();
        for (QSpinBox *box : {t.row(0).min, t.row(0).max}) {
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
            QTest::keyClick(box, Qt::Key_Tab);
        }
        QCOMPARE(t.row(0).min->value(), 0);
        QCOMPARE(t.row(0).max->value(), 0);
        t.updateSetting();
        QCOMPARE(settingsImage(), before);
    }

    void rowsFollowSensorOrder()
    {
        fillDistinctLimits();
        // A full permutation: row r shows sensor (7r + 3) mod 30, so row 21 shows sensor 0.
        for (int r = 0; r < kSlots; ++r) {
            setIndex(r, (7 * r + 3) % kSlots);
            // Temperatures are stored by sensor: sensor r gets 100 + r tenths. Row 0 shows sensor
            // 3, so it reads 10.3.
            setTemperature(r, 100 + r);
        }
        const QByteArray before = settingsImage();

        OneWireSettingsTable t;
        // The byte is set after construction and picked up by updateIndexes, because construction
        // leaves it 0 with only ten rows shown.
        DeviceState[kFunctionalityOffset] = 1;
        t.updateIndexes();
        // Row 0 shows sensor 3 (min 13) and row 1 shows sensor 10 (max 70, with 110 tenths shown
        // as 11). Row 21 shows sensor 0 (max 60).
        QCOMPARE(t.row(0).min->value(), 13);
        QCOMPARE(t.row(0).temperature->text(), QStringLiteral("10.3"));
        QCOMPARE(t.row(1).max->value(), 70);
        QCOMPARE(t.row(1).temperature->text(), QStringLiteral("11"));
        QCOMPARE(t.row(21).max->value(), 60);

        // Every slot is overwritten with 0x77. updateSetting must rewrite all thirty slots from
        // the rows to match the image taken before.
        std::memset(slot(0), 0x77, kSlots * kLimitSize);
        t.updateSetting();
        QCOMPARE(settingsImage(), before);

        // Row 21 shows sensor 0, so its difference lands in slot 0, while slot 29 keeps 71.
        t.row(21).diff->setValue(42);
        t.updateSetting();
        QCOMPARE(int(slot(0)[kDiff]), 42);
        QCOMPARE(int(slot(29)[kDiff]), 100 - 29);
    }

    void repeatedSensorIndexWritesFromFirstShownRow_data()
    {
        QTest::addColumn<bool>("thirtyRows");
        QTest::addColumn<bool>("reorder");
        QTest::newRow("ten rows") << false << false;
        QTest::newRow("thirty rows") << true << false;
        QTest::newRow("ten rows, order changed") << false << true;
        QTest::newRow("thirty rows, order changed") << true << true;
    }

    void repeatedSensorIndexWritesFromFirstShownRow()
    {
        // The order dialog of a ten-sensor page writes only the first ten
        // places; the others stay 0 and all name sensor 0 again.
        QFETCH(bool, thirtyRows);
        QFETCH(bool, reorder);
        // Every slot holds 30, 10, 5 and 1, so a write from a repeat row would show as a maximum
        // other than 30.
        for (int k = 0; k < kSlots; ++k)
            putSlot(k, 30, 10, 5, 1);
        for (int r = 10; r < kSlots; ++r)
            setIndex(r, 0);
        OneWireSettingsTable t;
        DeviceState[kFunctionalityOffset] = thirtyRows ? 1 : 0;
        t.updateIndexes();
        // Row 29 is hidden with the ten-row functionality byte and shown with 1.
        QCOMPARE(t.row(29).mode->isHidden(), !thirtyRows);

        t.row(0).max->setValue(77);
        if (reorder) { // sensor 0 moves to the second place
            setIndex(0, 1);
            setIndex(1, 0);
            // updateStates re-reads the order and carries the unsaved 77 to sensor 0's new row.
            t.updateStates();
            QCOMPARE(t.row(1).max->value(), 77);
        }
        t.row(reorder ? 0 : 1).max->setValue(66); // sensor 1
        t.updateSetting();
        // Only slots 0 and 1 change; the twenty repeats of sensor 0 did not write their own 30
        // over the 77.
        QCOMPARE(int(slot(0)[kMax]), 77);
        QCOMPARE(int(slot(1)[kMax]), 66);
        for (int k = 2; k < kSlots; ++k)
            QCOMPARE(int(slot(k)[kMax]), 30);
        // The repeats only show their sensor; it is edited where it first stands.
        QVERIFY(t.row(reorder ? 1 : 0).max->isEnabled());
        for (int r = 10; r < kSlots; ++r)
            QVERIFY(!t.row(r).mode->isEnabled());
    }

    void editsStayWithTheirSensorWhenTheOrderChanges()
    {
        fillDistinctLimits();
        OneWireSettingsTable t;
        // Index 1 of the mode list is the entry that slot 0 must hold as mode 1 after the write.
        t.row(0).mode->setCurrentIndex(1);
        t.row(0).max->setValue(99);
        t.row(0).min->setValue(1);

        // The sensor order dialog has put sensor 0 in place 2 and sensor 1 first.
        setIndex(0, 1);
        setIndex(1, 2);
        setIndex(2, 0);
        // updateStates moves the unsaved values with sensor 0 to row 2. Row 0, now showing sensor
        // 1, shows slot 1's stored 61.
        t.updateStates();
        QCOMPARE(t.row(2).max->value(), 99);
        QCOMPARE(t.row(2).min->value(), 1);
        QCOMPARE(t.row(0).max->value(), 61);

        // The write goes by sensor: slot 0 gets the edits, and slots 1 and 2 keep 61 and 62 from
        // fillDistinctLimits.
        t.updateSetting();
        QCOMPARE(int(slot(0)[kMax]), 99);
        QCOMPARE(int(slot(0)[kMin]), 1);
        QCOMPARE(int(slot(0)[kMode]), 1);
        QCOMPARE(int(slot(1)[kMax]), 61);
        QCOMPARE(int(slot(2)[kMax]), 62);
    }

    void rowsBeyondTenFollowFunctionality()
    {
        // The byte is 1 before the table is built and 0 after, so rows 10 to 29 start hidden.
        DeviceState[kFunctionalityOffset] = 1;
        OneWireSettingsTable t;
        QCOMPARE(int(DeviceState[kFunctionalityOffset]), 0); // until the device says otherwise
        QVERIFY(t.row(10).min->isHidden());
        QVERIFY(t.row(29).sensor->isHidden());
        QVERIFY(!t.row(9).mode->isHidden());

        DeviceState[kFunctionalityOffset] = 1;
        t.updateIndexes();
        for (int r = 0; r < kSlots; ++r) {
            QVERIFY(!t.row(r).sensor->isHidden());
            QVERIFY(!t.row(r).temperature->isHidden());
            QVERIFY(!t.row(r).mode->isHidden());
        }
        // Any value other than 1 returns to ten rows, as 2 shows.
        DeviceState[kFunctionalityOffset] = 2;
        t.updateIndexes();
        QVERIFY(t.row(10).diff->isHidden());
        QVERIFY(!t.row(9).diff->isHidden());
    }

    void temperaturesShowShortestDecimal_data()
    {
        QTest::addColumn<int>("tenths");
        QTest::addColumn<QString>("text");
        QTest::newRow("tenths") << 235 << "23.5";
        // Trailing zeros are dropped: 230 tenths shows 23, and -1500 shows -150.
        QTest::newRow("whole") << 230 << "23";
        QTest::newRow("zero") << 0 << "0";
        QTest::newRow("negative") << -5 << "-0.5";
        QTest::newRow("disconnected code") << -1500 << "-150";
    }

    void temperaturesShowShortestDecimal()
    {
        QFETCH(int, tenths);
        // German uses a decimal comma, yet the expected texts keep the point, so the shown
        // temperature does not follow the default locale. The C locale is restored before QTEST
        // can return on a failure, so later tests keep it.
        QLocale::setDefault(QLocale(QLocale::German));
        setTemperature(7, tenths);
        OneWireSettingsTable t;
        QLocale::setDefault(QLocale::c());
        QTEST(t.row(7).temperature->text(), "text");
    }

    void indexNamingNoSlotTouchesNothing_data()
    {
        QTest::addColumn<int>("sensor");
        for (int sensor : {30, 31, 100, 200, 255})
            QTest::newRow(qPrintable(QString::number(sensor))) << sensor;
    }

    void indexNamingNoSlotTouchesNothing()
    {
        QFETCH(int, sensor);
        // Patterned, non-zero bytes across both images make any write, even of 0, show in the
        // comparisons below.
        for (int i = 0; i < DEVICE_SETTINGS_SIZE; ++i)
            DeviceSettings[i] = uint8_t(i * 5 + 1);
        for (int i = 0; i < DEVICE_STATE_SIZE; ++i)
            DeviceState[i] = uint8_t(i * 3 + 2);
        DeviceState[kFunctionalityOffset] = 1;
        // Every place names the same index at or past kSlots, which has no limit record.
        for (int r = 0; r < kSlots; ++r)
            setIndex(r, sensor);

        OneWireSettingsTable t;
        // The byte is set again because construction leaves it 0.
        DeviceState[kFunctionalityOffset] = 1;
        const QByteArray settings = settingsImage();
        const QByteArray state = stateImage();

        t.updateIndexes();
        t.updateUI();
        t.updateStates();
        // Each row is disabled and shows no temperature. Edits made to it anyway must reach
        // neither image.
        for (int r = 0; r < kSlots; ++r) {
            const SettingsFields &f = t.row(r);
            QVERIFY(!f.mode->isEnabled() && !f.min->isEnabled() && !f.diff->isEnabled());
            QVERIFY(f.temperature->text().isEmpty());
            f.mode->setCurrentIndex(2);
            f.diff->setValue(9);
        }
        t.updateSetting();
        QCOMPARE(settingsImage(), settings);
        QCOMPARE(stateImage(), state);

        // A valid index again makes its row editable.
        setIndex(4, 4);
        // Row 4 names sensor 4 again and becomes editable on updateUI; row 5 still names the bad
        // index.
        t.updateUI();
        QVERIFY(t.row(4).mode->isEnabled());
        QVERIFY(!t.row(5).mode->isEnabled());
    }

    void languageChangeRetranslates()
    {
        OneWireSettingsTable t;
        // Index 3 is the Diff. growth entry; the selection must survive the retranslation.
        t.row(0).mode->setCurrentIndex(3);
        MarkingTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // Installing a translator posts a LanguageChange event, and processEvents delivers it
        // before the checks.
        QCoreApplication::processEvents();
        QCOMPARE(t.row(0).mode->itemText(0), QStringLiteral("T:Threshold off"));
        QCOMPARE(t.row(0).mode->currentText(), QStringLiteral("T:Diff. growth"));
        QCOMPARE(t.row(4).mode->itemText(4), QStringLiteral("T:Diff. decline"));
        // The label comes from the translated template, with the one-based number 12 filled in
        // afterwards.
        QCOMPARE(t.row(11).sensor->text(), QStringLiteral("T:Sensor %1:").arg(12));
        const QList<QLabel *> labels = t.findChildren<QLabel *>();
        const auto hasText = [&](const QString &text) {
            return std::any_of(labels.begin(), labels.end(), [&](QLabel *l) { return l->text() == text; });
        };
        QVERIFY(hasText(QStringLiteral("T:Min,°C")));
        QVERIFY(hasText(QStringLiteral("T:Mode")));
        // The t°C header keeps its text unprefixed, so it is not looked up in the table's context.
        QVERIFY(hasText(QStringLiteral("t°C")));
        QCoreApplication::removeTranslator(&translator);
        // Removing the translator sends another LanguageChange, which brings back the source
        // texts.
        QCoreApplication::processEvents();
        QCOMPARE(t.row(0).mode->currentText(), QStringLiteral("Diff. growth"));
    }
};

// QTEST_MAIN supplies main with an application object; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestOneWireSettingsTable)
#include "tst_onewiresettingstable.moc"
