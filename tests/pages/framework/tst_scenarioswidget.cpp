/*
 * Tests ScenariosWidget against the scenario records in DeviceSettings: kCount records of
 * kRecordSize bytes starting at kOffset, with each field at its own k-offset. put() writes a
 * record in little-endian form. Each test then builds the widget, which loads from the image, and
 * drives its ScenarioUI rows, the add and remove buttons, or updateSetting(). Finally it reads the
 * bytes back, often comparing against an ImageSnapshot so that any byte changed beyond the
 * intended ones shows up. Two device types run the same cases because they code the new state in
 * opposite ways.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QtEndian>
#include <QtTest>

#include <cstring>

#include "fake_system.h"
#include "imagesnapshot.h"
#include "scenarioswidget.h"

using namespace ScenariosLayout;

namespace {

// Where the device keeps OUTPUT_SCENARIOS; the widget finds it by parameter
// id, this pins the layout.
constexpr int kOffset = 2529;

// Mirrors the fields of one record in the order put() writes them; triggerState and newState are
// signed 16-bit values.
struct Scenario {
    uint8_t trigger, comparison;
    int16_t triggerState;
    uint8_t action;
    int16_t newState;
    uint32_t duration;
};

// Points at record row, where row runs from 0 to kCount - 1.
uint8_t *rec(int row) { return DeviceSettings + kOffset + row * kRecordSize; }

// Each field goes to its own offset within the record, with the multi-byte fields in little-endian
// order; bytes the k-offsets do not name are left as they were.
void put(int row, const Scenario &s)
{
    uint8_t *r = rec(row);
    r[kTrigger] = s.trigger;
    r[kComparison] = s.comparison;
    qToLittleEndian<qint16>(s.triggerState, r + kTriggerState);
    r[kAction] = s.action;
    qToLittleEndian<qint16>(s.newState, r + kNewState);
    qToLittleEndian<quint32>(s.duration, r + kDuration);
}


// The two codings of the new state, one row each.
void addTypeRows()
{
    // Supplies the "type" column that the _data slots calling this helper fetch as an int and cast
    // to EDeviceType.
    QTest::addColumn<int>("type");
    QTest::newRow("outputs switch on at 1") << int(DEV_KV32_V2);
    QTest::newRow("outputs switch on at 0") << int(DEV_KV32R);
}

// Reads the per-item enabled flag from the combo box's QStandardItemModel. index is an item
// position, not a code.
bool itemEnabled(const QComboBox *combo, int index)
{
    auto *model = qobject_cast<QStandardItemModel *>(combo->model());
    return model->item(index)->isEnabled();
}

} // namespace

class TestScenariosWidget : public QObject
{
    Q_OBJECT

private slots:
    // The whole image is zeroed before the defaults are applied, so any byte the defaults leave
    // out starts at 0.
    void init()
    {
        std::memset(DeviceSettings, 0, DEVICE_SETTINGS_SIZE);
        set_default_settings();
    }

    void offsetMatchesDictionary()
    {
        // The dictionary record looked up by this parameter id must start at kOffset and cover all
        // kCount records.
        const SettingStateRecord *r = FindSettingRecord(258);
        QVERIFY(r);
        QCOMPARE(r->storage, DeviceSettings + kOffset);
        QCOMPARE(int(r->size), kCount * kRecordSize);
    }

    void recordsRoundTrip_data() { addTypeRows(); }

    void recordsRoundTrip()
    {
        QFETCH(int, type);
        // A position-dependent pattern (byte 0 = 1, byte 1 = 14, and so on) makes any byte that is
        // rewritten wrongly differ from the snapshot.
        for (int i = 0; i < DEVICE_SETTINGS_SIZE; ++i)
            DeviceSettings[i] = uint8_t(i * 13 + 1);
        // DEV_KV32R's trigger list has no code 6 (five items instead of seven), so row 2 uses
        // trigger 3 on that device.
        const bool outputsTrigger = type != DEV_KV32R;
        put(0, {1, 1, 1, 5, 1, 300});
        put(1, {4, 1, 0, 6, 0, 0});
        put(2, {uint8_t(outputsTrigger ? 6 : 3), 1, 1, 5, 0, 2000000000});
        put(3, {0, 1, 1, 0, 1, 45}); // empty scenario whose other fields are still kept
        put(4, {2, 1, 0, 0, 0, 0});
        put(5, {0, 1, 0, 6, 1, 1});
        for (int row = 6; row < kCount; ++row)
            put(row, {uint8_t(row - 5), 1, int16_t(row % 2), 5, int16_t((row + 1) % 2), uint32_t(row * 1000)});
        const ImageSnapshot before;

        ScenariosWidget w(EDeviceType(type), nullptr);
        // The widget has already loaded. Overwriting every record with 0xEE means updateSetting()
        // must rebuild each byte from the widgets for the snapshot comparison to pass.
        std::memset(rec(0), 0xEE, kCount * kRecordSize);
        w.updateSetting();
        QCOMPARE(ImageSnapshot::current(), before.bytes());

        // Row 3 (trigger 0, action 0) is hidden, while row 5 stays visible because it has an
        // action despite having no trigger.
        QVERIFY(w.scenario(0).visible);
        QVERIFY(!w.scenario(3).visible);
        QVERIFY(w.scenario(3).group->isHidden());
        QVERIFY(w.scenario(5).visible);
        QCOMPARE(w.scenario(0).duration->value(), 300);
        QVERIFY(w.scenario(0).durationCheck->isChecked());
    }

    void newStateCodingFollowsType()
    {
        put(0, {1, 1, 0, 5, 1, 0});
        // On DEV_KV32R, stored new state 1 reads as "Off", whereas DEV_KV32_V2 reads it as "On".
        ScenariosWidget inverted(DEV_KV32R, nullptr);
        QCOMPARE(inverted.scenario(0).trigger->count(), 5);
        QCOMPARE(inverted.scenario(0).newState->currentText(), QStringLiteral("Off"));
        ScenariosWidget plain(DEV_KV32_V2, nullptr);
        QCOMPARE(plain.scenario(0).trigger->count(), 7);
        QCOMPARE(plain.scenario(0).newState->currentText(), QStringLiteral("On"));

        // Choosing "On" on the inverted device writes 0.
        inverted.scenario(0).newState->setCurrentIndex(1); // "On"
        inverted.updateSetting();
        QCOMPARE(qFromLittleEndian<qint16>(rec(0) + kNewState), qint16(0));
    }

    void loadingSetsVisibilityAndEnabling()
    {
        // Row 0 has a trigger but no action, so the action-side widgets are disabled. Row 1 has
        // only an action, so comparison is disabled.
        put(0, {2, 1, 1, 0, 0, 0});
        put(1, {0, 1, 0, 5, 1, 0});
        ScenariosWidget w(DEV_KV32_V2, nullptr);
        const ScenarioUI &triggerOnly = w.scenario(0);
        QVERIFY(triggerOnly.visible);
        QVERIFY(!triggerOnly.group->isHidden() && !triggerOnly.remove->isHidden() && !triggerOnly.number->isHidden());
        QVERIFY(triggerOnly.comparison->isEnabled() && triggerOnly.triggerState->isEnabled());
        QVERIFY(!triggerOnly.newState->isEnabled());
        QVERIFY(!triggerOnly.durationCheck->isEnabled());
        QVERIFY(!triggerOnly.duration->isEnabled());

        const ScenarioUI &actionOnly = w.scenario(1);
        QVERIFY(!actionOnly.comparison->isEnabled());
        QVERIFY(actionOnly.newState->isEnabled() && actionOnly.durationCheck->isEnabled());
        // The duration spin box waits for its check box, even in a row where the check box itself
        // is enabled.
        QVERIFY(!actionOnly.duration->isEnabled());
        actionOnly.durationCheck->setChecked(true);
        QVERIFY(actionOnly.duration->isEnabled());

        QVERIFY(!w.scenario(2).visible);
        QVERIFY(w.scenario(2).group->isHidden());
    }

    void durationLoads_data()
    {
        QTest::addColumn<quint32>("stored");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("shown");
        QTest::addColumn<quint32>("written");
        // With 0 stored the box is unticked and the spin box shows 1, yet 0 is written back.
        QTest::newRow("none") << 0u << false << 1 << 0u;
        QTest::newRow("300 s") << 300u << true << 300 << 300u;
        QTest::newRow("largest") << 2000000000u << true << 2000000000 << 2000000000u;
        // Stored values above 2000000000 load clamped and are written back clamped, not kept.
        QTest::newRow("above range") << 2000000001u << true << 2000000000 << 2000000000u;
        QTest::newRow("beyond int") << 0xFFFFFFFFu << true << 2000000000 << 2000000000u;
    }

    void durationLoads()
    {
        QFETCH(quint32, stored);
        QFETCH(bool, checked);
        QFETCH(int, shown);
        QFETCH(quint32, written);
        put(0, {1, 1, 1, 5, 1, stored});
        ScenariosWidget w(DEV_KV32_V2, nullptr);
        QCOMPARE(w.scenario(0).durationCheck->isChecked(), checked);
        QCOMPARE(w.scenario(0).duration->isEnabled(), checked);
        QCOMPARE(w.scenario(0).duration->value(), shown);
        w.updateSetting();
        QCOMPARE(qFromLittleEndian<quint32>(rec(0) + kDuration), written);
    }

    // A comparison the device does not know shows no item and stays as
    // stored; a scenario the user adds compares the one way there is.
    void unknownComparisonStaysUntilAScenarioIsAdded()
    {
        put(0, {1, 0, 1, 5, 1, 0});
        // Row 1 has neither trigger nor action, so it is hidden, yet its unknown comparison 9 must
        // survive updateSetting().
        put(1, {0, 9, 0, 0, 0, 0});
        ScenariosWidget w(DEV_KV32_V2, nullptr);
        QCOMPARE(w.scenario(0).comparison->currentIndex(), -1);
        w.updateSetting();
        QCOMPARE(int(rec(0)[kComparison]), 0);
        QCOMPARE(int(rec(1)[kComparison]), 9);
        // Add shows row 1, the first hidden row, sets its comparison to "=" (code 1) and stores
        // the change at once.
        w.addButton()->click();
        QVERIFY(w.scenario(1).visible);
        QCOMPARE(w.scenario(1).comparison->currentText(), QStringLiteral("="));
        QCOMPARE(int(rec(1)[kComparison]), 1);
    }

    // A code a list does not offer shows no item and counts as none for the
    // row's visibility; a hidden row stores no trigger, the rest keep their codes.
    void unknownCodesLoadAsNone()
    {
        // Trigger 9 is not offered and action 0 is none, so the row is hidden. It then stores
        // trigger 0 but keeps trigger state 7.
        put(0, {9, 1, 7, 0, 0, 0});
        ScenariosWidget w(DEV_KV32_V2, nullptr);
        QCOMPARE(w.scenario(0).trigger->currentIndex(), -1);
        QVERIFY(!w.scenario(0).visible);
        w.updateSetting();
        QCOMPARE(int(rec(0)[kTrigger]), 0);
        QCOMPARE(qFromLittleEndian<qint16>(rec(0) + kTriggerState), qint16(7));
    }

    // An edit in one row writes every row: codes the lists do not offer go
    // back as stored, not as "Off" (0 is "On" for the inverted outputs).
    void unknownCodesStayWhenAnotherRowIsEdited_data() { addTypeRows(); }

    void unknownCodesStayWhenAnotherRowIsEdited()
    {
        QFETCH(int, type);
        put(0, {1, 1, 7, 5, 9, 0});  // trigger state and new state not offered
        put(1, {9, 1, 1, 6, -1, 0}); // trigger not offered, shown by its action
        put(2, {2, 1, 1, 8, 1, 0});  // action not offered, shown by its trigger
        put(3, {3, 1, 0, 5, 1, 0});
        ScenariosWidget w(EDeviceType(type), nullptr);
        // New state 9 is not offered by either coding, so the list shows no item.
        QCOMPARE(w.scenario(0).newState->currentIndex(), -1);
        QVERIFY(w.scenario(1).visible && w.scenario(2).visible);
        const ImageSnapshot before;

        // The only edit happens in row 3; the snapshot taken after loading catches any other row
        // being rewritten differently.
        w.scenario(3).durationCheck->setChecked(true);
        w.scenario(3).duration->setValue(60);
        w.updateSetting();
        QCOMPARE(qFromLittleEndian<quint32>(rec(3) + kDuration), quint32(60));
        QCOMPARE(qFromLittleEndian<qint16>(rec(0) + kTriggerState), qint16(7));
        QCOMPARE(qFromLittleEndian<qint16>(rec(0) + kNewState), qint16(9));
        QCOMPARE(int(rec(1)[kTrigger]), 9);
        QCOMPARE(qFromLittleEndian<qint16>(rec(1) + kNewState), qint16(-1));
        QCOMPARE(int(rec(2)[kAction]), 8);
        // Nothing but the edited duration (its low byte) changed.
        QCOMPARE(before.changedSince().size(), 1);
    }

    void addShowsFirstHiddenRowAndStores()
    {
        // Rows 0, 1 and 3 are in use, so row 2 is the first hidden row.
        put(0, {1, 1, 0, 5, 1, 0});
        put(1, {2, 1, 0, 5, 1, 0});
        put(3, {3, 1, 0, 6, 1, 0});
        ScenariosWidget w(DEV_KV32_V2, nullptr);
        // An edit on a hidden row is not stored by itself; the add click that shows the row writes
        // trigger 4.
        w.scenario(2).trigger->setCurrentIndex(4); // an edit on the hidden row
        QTest::mouseClick(w.addButton(), Qt::LeftButton);
        QVERIFY(w.scenario(2).visible);
        QVERIFY(!w.scenario(2).group->isHidden());
        QVERIFY(!w.scenario(4).visible);
        QCOMPARE(int(rec(2)[kTrigger]), 4);

        // Rows 4 to 9 are the six still hidden, so six clicks show every row.
        for (int i = 0; i < 6; ++i)
            w.addButton()->click();
        for (int row = 0; row < kCount; ++row)
            QVERIFY(w.scenario(row).visible);
        w.scenario(9).duration->setValue(77);
        w.scenario(9).durationCheck->setChecked(true);
        w.addButton()->click(); // nothing left to show, but the setting is still stored
        QCOMPARE(qFromLittleEndian<quint32>(rec(9) + kDuration), 77u);
    }

    void removeStoresEmptyTriggerAndActionAtOnce()
    {
        put(0, {1, 1, 1, 5, 1, 300});
        ScenariosWidget w(DEV_KV32_V2, nullptr);
        // The trigger state is edited just before removal, so removal stores that edit along with
        // trigger 0 and action 0.
        w.scenario(0).triggerState->setCurrentIndex(0);
        w.scenario(0).remove->click();
        QVERIFY(!w.scenario(0).visible);
        QVERIFY(w.scenario(0).group->isHidden());
        QCOMPARE(int(rec(0)[kTrigger]), 0);
        QCOMPARE(int(rec(0)[kAction]), 0);
        QCOMPARE(qFromLittleEndian<qint16>(rec(0) + kTriggerState), qint16(0));
        QCOMPARE(qFromLittleEndian<qint16>(rec(0) + kNewState), qint16(1));
        // Removal stores new state 1 and duration 300 as they stand.
        QCOMPARE(qFromLittleEndian<quint32>(rec(0) + kDuration), 300u);

        // Add brings the row back with what its widgets still hold.
        w.addButton()->click();
        // Row 0 is again the first hidden row, and it returns with the codes its lists kept:
        // trigger 1 and action 5.
        QVERIFY(w.scenario(0).visible);
        QCOMPARE(int(rec(0)[kTrigger]), 1);
        QCOMPARE(int(rec(0)[kAction]), 5);
    }

    void anOutputIsNotBothTriggerAndAction()
    {
        ScenariosWidget w(DEV_KV32_V2, nullptr);
        const ScenarioUI &s = w.scenario(0);
        // Selecting code 5 as the trigger disables code 5 in the action list and leaves code 6
        // enabled.
        s.trigger->setCurrentIndex(s.trigger->findData(5));
        QVERIFY(!itemEnabled(s.action, s.action->findData(5)));
        QVERIFY(itemEnabled(s.action, s.action->findData(6)));
        s.action->setCurrentIndex(s.action->findData(6));
        QVERIFY(!itemEnabled(s.trigger, s.trigger->findData(6)));
        QVERIFY(itemEnabled(s.trigger, s.trigger->findData(5)));
        // The rule never changes what is already selected.
        QCOMPARE(s.trigger->currentData().toInt(), 5);
        QVERIFY(s.comparison->isEnabled() && s.newState->isEnabled());
    }

    void withheldInputStaysWithheld()
    {
        ScenariosWidget w(DEV_KV32_V2, nullptr);
        // Withholding input 2 disables trigger item 2 in every row.
        w.setEnabledInput(2, false);
        for (int row = 0; row < kCount; ++row)
            QVERIFY(!itemEnabled(w.scenario(row).trigger, 2));
        QVERIFY(itemEnabled(w.scenario(0).trigger, 1));

        // Changing the action re-enables trigger items, but not the withheld input.
        w.scenario(0).action->setCurrentIndex(1);
        // The re-enabling that follows a new action skips the withheld item; index 5 is off as
        // well, by the rule that follows this action choice.
        QVERIFY(!itemEnabled(w.scenario(0).trigger, 2));
        QVERIFY(!itemEnabled(w.scenario(0).trigger, 5));

        w.setEnabledInput(2, true);
        QVERIFY(itemEnabled(w.scenario(3).trigger, 2));

        // Numbers that name no input touch no item (5 would be output 1).
        w.setEnabledInput(5, false);
        // 0 names no input either, so items 0 and 5 stay enabled.
        w.setEnabledInput(0, false);
        QVERIFY(itemEnabled(w.scenario(3).trigger, 5));
        QVERIFY(itemEnabled(w.scenario(3).trigger, 0));
    }

    void languageChangeKeepsSelections()
    {
        // Trigger 5 and action 6 show as "Output 1" and "Output 2".
        put(0, {5, 1, 1, 6, 1, 10});
        ScenariosWidget w(DEV_KV32_V2, nullptr);
        // This unstored edit of the trigger state must survive the retranslation.
        w.scenario(0).triggerState->setCurrentIndex(0);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&w, &change);
        QCOMPARE(w.scenario(0).trigger->currentText(), QStringLiteral("Output 1"));
        QCOMPARE(w.scenario(0).action->currentText(), QStringLiteral("Output 2"));
        QCOMPARE(w.scenario(0).triggerState->currentIndex(), 0);
        // The row number label is rebuilt too, as "№1:".
        QCOMPARE(w.scenario(0).number->text(), QStringLiteral("№1:"));
    }
};

QTEST_MAIN(TestScenariosWidget)
#include "tst_scenarioswidget.moc"
