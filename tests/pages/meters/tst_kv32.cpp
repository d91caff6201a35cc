// The KV-32 pulse counter page for its three codes.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QtEndian>

#include <functional>
#include <memory>

#include "KV32.h"
#include "fake_system.h"
#include "imagesnapshot.h"
#include "inputssettingswidget.h"
#include "pageroundtrip.h"
#include "parameterids.h"
#include "scenarioswidget.h"
#include "settingbindings.h"
#include "widgetlookup.h"

namespace {

QByteArray bytesOf(uint16_t id) { return parameterBytesCopy(id); }
// Copies a parameter's bytes from the QByteArray into its storage. The caller must pass no more
// bytes than the parameter holds, since memcpy writes bytes.size() bytes with no bound.
void setBytes(uint16_t id, const QByteArray &bytes) { memcpy(parameterBytes(id), bytes.constData(), size_t(bytes.size())); }

// Returns true only when the combo's model is a QStandardItemModel and the item at row is enabled,
// so any other model counts as not offered. Row must lie within the model, because item(row) is
// dereferenced directly.
bool itemEnabled(const QComboBox *box, int row)
{
    const auto *model = qobject_cast<const QStandardItemModel *>(box->model());
    return model && model->item(row)->isEnabled();
}

// Whether every scenario row offers input n as its trigger.
QList<bool> inputsOffered(const KV32 &page)
{
    // Input n is checked at trigger row n, so row 0 is not an input: the tests use index 0 to turn
    // a trigger off. Element 0 of the result is input 1. An input counts only when all
    // ScenariosLayout::kCount rows enable it. The page must have a scenarios editor, which only
    // codes 49 and 130 build.
    QList<bool> offered;
    for (int input = 1; input <= 4; ++input) {
        bool all = true;
        for (int row = 0; row < ScenariosLayout::kCount; ++row)
            all = all && itemEnabled(page.scenariosEditor()->scenario(row).trigger, input);
        offered << all;
    }
    return offered;
}

// One scenario record as the device keeps it.
QByteArray scenario(int trigger, int comparison, int state, int action, int newState, quint32 duration)
{
    // The record starts zero-filled, so any byte no field below sets stays 0.
    QByteArray bytes(ScenariosLayout::kRecordSize, '\0');
    auto *at = reinterpret_cast<uchar *>(bytes.data());
    at[ScenariosLayout::kTrigger] = uchar(trigger);
    at[ScenariosLayout::kComparison] = uchar(comparison);
    // The two-byte states are stored little-endian and truncated to qint16. The test records use
    // small values such as 7 and 9.
    qToLittleEndian<qint16>(qint16(state), at + ScenariosLayout::kTriggerState);
    at[ScenariosLayout::kAction] = uchar(action);
    qToLittleEndian<qint16>(qint16(newState), at + ScenariosLayout::kNewState);
    // The duration is a 32-bit unsigned little-endian field, so 3000000000 fits in the record even
    // though the editor's box tops out at kDurationMax.
    qToLittleEndian<quint32>(duration, at + ScenariosLayout::kDuration);
    return bytes;
}

} // namespace

using ScenarioEdit = std::function<void(const ScenariosWidget &)>;
// Registers the std::function type so a QTest data column can hold it through
// addColumn<ScenarioEdit> and QFETCH.
Q_DECLARE_METATYPE(ScenarioEdit)

class TestKV32 : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init before every test function and every data row, so each one starts from the
    // default image rather than the bytes an earlier test left behind.
    void init() { set_default_settings(); }

    void roundTripPerCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("KV-32") << int(DEV_KV32);
        QTest::newRow("KV-32R") << int(DEV_KV32R);
        QTest::newRow("KV-32 v2") << int(DEV_KV32_V2);
    }

    void roundTripPerCode()
    {
        QFETCH(int, code);
        // The page is built for the fetched code and filled from the image before the shared
        // round-trip check runs on it.
        KV32 page{EDeviceType(code)};
        page.fillCurrentDevSettings();
        PageRoundTrip::run(page, uint8_t(code));
        // A failing QCOMPARE inside PageRoundTrip::run returns only from that helper, so the test
        // stops here itself rather than stacking further checks on a failed state.
        if (QTest::currentTestFailed())
            return;
        // And from the factory defaults, every byte stays.
        set_default_settings();
        // The snapshot taken right after the defaults are restored lets changedSince list every
        // image position that fill and collect altered. An empty list means each default byte went
        // back unchanged.
        const ImageSnapshot defaults;
        page.fillCurrentDevSettings();
        page.collectNewDevSettings();
        QCOMPARE(defaults.changedSince(), QList<int>());
    }

    // Rows are named by code. Each row lists the widget names that must be visible and hidden for
    // that code, and whether the inputs and scenarios editors exist.
    void layoutPerCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<bool>("inputsEditor");
        QTest::addColumn<bool>("scenariosEditor");
        QTest::newRow("2") << int(DEV_KV32)
                           << QStringList{"kv32battlabel", "kv32InputSettingsOld", "kv32GuardSettingsOld",
                                          "kv32pulseFilteringGroup"}
                           << QStringList{"kv32outputsettings", "inputSettingsGroupKv32", "kv32OutputDefault",
                                          "kv32ScenariosGroup", "outputSettingsGroup", "kv32ExtSettings"}
                           << false << false;
        QTest::newRow("49") << int(DEV_KV32R)
                            << QStringList{"kv32InputSettingsOld", "kv32GuardSettingsOld", "kv32OutputDefault",
                                           "kv32pulseFilteringGroup", "kv32ScenariosGroup"}
                            << QStringList{"kv32outputsettings", "kv32battlabel", "KV32BatteryLevel",
                                           "inputSettingsGroupKv32", "kv32ExtSettings"}
                            << false << true;
        QTest::newRow("130") << int(DEV_KV32_V2)
                             << QStringList{"kv32battlabel", "kv32OutputDefault", "inputSettingsGroupKv32",
                                            "kv32ScenariosGroup", "kv32ExtSettings"}
                             << QStringList{"kv32outputsettings", "kv32InputSettingsOld", "kv32GuardSettingsOld",
                                            "kv32pulseFilteringGroup"}
                             << true << true;
    }

    void layoutPerCode()
    {
        QFETCH(int, code);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(bool, inputsEditor);
        QFETCH(bool, scenariosEditor);
        KV32 page{EDeviceType(code)};
        // The page must be shown, since isVisible is false for every child of an unshown window,
        // and the hidden checks would then pass for any code.
        page.show();
        for (const QString &name : shown)
            QVERIFY2(child<QWidget>(&page, qPrintable(name))->isVisible(), qPrintable(name));
        for (const QString &name : hidden)
            QVERIFY2(!child<QWidget>(&page, qPrintable(name))->isVisible(), qPrintable(name));
        // The editor accessors return nullptr for codes that do not build them, so comparing
        // against null checks that each editor exists exactly as the row says.
        QCOMPARE(page.inputsEditor() != nullptr, inputsEditor);
        QCOMPARE(page.scenariosEditor() != nullptr, scenariosEditor);
        if (inputsEditor)
            QCOMPARE(page.inputsEditor()->inputsCount(), 4);
        // The configurator timeout warning starts hidden on every code; it appears only after a
        // user pick, as batteryWarningOnlyForTheUsersChoice shows.
        QVERIFY(!child<QWidget>(&page, "confTimeoutWarning")->isVisible());
    }

    void hiddenFieldsStillGoIntoTheImage()
    {
        KV32 page{DEV_KV32};
        page.fillCurrentDevSettings();
        // On code 2 the output group is hidden, yet its combos are still collected. The list index
        // is not the stored value: mode index 2 is stored as 3, and timeout index 8 is stored as
        // 900.
        combo(&page, "KV32Output1Mode")->setCurrentIndex(2);
        combo(&page, "kv32DefaultOut2")->setCurrentIndex(1);
        combo(&page, "kv32ConfiguratorTimeout")->setCurrentIndex(8);
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::OUTPUT1_MODE)), std::optional<qint64>(3));
        QCOMPARE(readField(field(Param::OUTPUT2_NORMAL_STATE)), std::optional<qint64>(1));
        QCOMPARE(readField(field(Param::CONFIGURATOR_TIMEOUT)), std::optional<qint64>(900));
        // Only what this code exchanges is bound for the device; the rest
        // travels with the image only.
        PageRoundTrip::checkBoundIds(page, DEV_KV32);
        // Gathers the ids of every binding not marked imageOnly. Since OUTPUT1_MODE must be
        // absent, on code 2 that field lives in the image only.
        QList<uint16_t> exchanged;
        for (const SettingBindings::Binding &b : page.settingBindings().bindings()) {
            if (!b.imageOnly)
                exchanged << SettingBindings::idsOf(b);
        }
        QVERIFY(!exchanged.contains(Param::OUTPUT1_MODE));
    }

    void outputCodingPerCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("offWritten");
        // Code 49 inverts the output coding: stored 0 shows On and 1 shows Off, so picking Off
        // writes 1. Codes 2 and 130 store 1 for On and 0 for Off, so Off writes 0.
        QTest::newRow("49: 0 is on") << int(DEV_KV32R) << 0 << "On" << 1;
        QTest::newRow("49: 1 is off") << int(DEV_KV32R) << 1 << "Off" << 1;
        QTest::newRow("2: 1 is on") << int(DEV_KV32) << 1 << "On" << 0;
        QTest::newRow("130: 0 is off") << int(DEV_KV32_V2) << 0 << "Off" << 0;
    }

    void outputCodingPerCode()
    {
        QFETCH(int, code);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, offWritten);
        // Both outputs start with the same stored byte. Only output 1 is then edited, so output 2
        // must come back exactly as stored.
        KV32 page{EDeviceType(code)};
        *parameterBytes(Param::OUTPUT1_NORMAL_STATE) = uint8_t(stored);
        *parameterBytes(Param::OUTPUT2_NORMAL_STATE) = uint8_t(stored);
        page.fillCurrentDevSettings();
        QCOMPARE(combo(&page, "kv32DefaultOut1")->currentText(), shown);
        QCOMPARE(combo(&page, "kv32DefaultOut2")->currentText(), shown);
        combo(&page, "kv32DefaultOut1")->setCurrentIndex(combo(&page, "kv32DefaultOut1")->findText("Off"));
        page.collectNewDevSettings();
        QCOMPARE(int(*parameterBytes(Param::OUTPUT1_NORMAL_STATE)), offWritten);
        QCOMPARE(int(*parameterBytes(Param::OUTPUT2_NORMAL_STATE)), stored);
        // The scenarios of that edition use the same coding.
        if (code == DEV_KV32R)
            QCOMPARE(page.scenariosEditor()->scenario(0).newState->itemData(0).toInt(), 1);
    }

    void pulseFilter()
    {
        KV32 page{DEV_KV32};
        // The test reads each filter as two little-endian 16-bit values, pulse then pause. Filter
        // 1 is 64 00 = 100 and C8 00 = 200. Filter 2 is 0 and 1, both below the boxes' minimum.
        setBytes(Param::PULSE_FILTER1, QByteArray::fromHex("6400C800"));
        setBytes(Param::PULSE_FILTER2, QByteArray::fromHex("00000100"));
        page.fillCurrentDevSettings();
        QCOMPARE(child<QSpinBox>(&page, "pulseDuration1")->value(), 100);
        QCOMPARE(child<QSpinBox>(&page, "pauseDuration1")->value(), 200);
        // Below the minimum: shown as 2, kept as read until edited.
        QCOMPARE(child<QSpinBox>(&page, "pulseDuration2")->value(), 2);
        QCOMPARE(child<QSpinBox>(&page, "pauseDuration2")->value(), 2);
        page.collectNewDevSettings();
        // Collecting with no edit writes both filters back byte for byte, including the
        // below-minimum 0 and 1 that the boxes show as 2.
        QCOMPARE(bytesOf(Param::PULSE_FILTER1), QByteArray::fromHex("6400C800"));
        QCOMPARE(bytesOf(Param::PULSE_FILTER2), QByteArray::fromHex("00000100"));
        // Only the edited pulse field is written: 5 becomes 05 00, while the pause keeps 01 00 as
        // read even though its box shows 2.
        child<QSpinBox>(&page, "pulseDuration2")->setValue(5);
        page.collectNewDevSettings();
        QCOMPARE(bytesOf(Param::PULSE_FILTER2), QByteArray::fromHex("05000100"));
    }

    // The filter boxes of a code whose device keeps no pulse filter (49)
    // show no value, nothing of the image another device left, and take no
    // edit; the image keeps what it held.
    void pulseFilterBoxesFollowTheCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("kept");
        QTest::newRow("2") << int(DEV_KV32) << true;
        QTest::newRow("49") << int(DEV_KV32R) << false;
    }

    void pulseFilterBoxesFollowTheCode()
    {
        QFETCH(int, code);
        QFETCH(bool, kept);
        KV32 page{EDeviceType(code)};
        setBytes(Param::PULSE_FILTER1, QByteArray::fromHex("6400C800"));
        page.fillCurrentDevSettings();
        // Checks the first and last input's boxes. On code 49 they are disabled and blank, so the
        // 100/200 left in filter 1 does not appear.
        for (const char *name : {"pulseDuration1", "pauseDuration1", "pulseDuration4", "pauseDuration4"}) {
            const QSpinBox *box = child<QSpinBox>(&page, name);
            QCOMPARE(box->isEnabled(), kept);
            QCOMPARE(box->text().trimmed().isEmpty(), !kept);
        }
        if (kept)
            QCOMPARE(child<QSpinBox>(&page, "pauseDuration1")->text(), QStringLiteral("200"));
        // On both codes, fill then collect leaves the whole image unchanged, so code 49 does not
        // clear filter bytes it cannot show.
        const ImageSnapshot before;
        page.collectNewDevSettings();
        QCOMPARE(ImageSnapshot::current(), before.bytes());
    }

    void protocolVersion_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");
        // Stored 02 00 shows "2.0" and 01 00 shows "1.0". 00 00 matches no item, so the combo
        // shows empty text.
        QTest::newRow("2.0") << QByteArray::fromHex("0200") << "2.0";
        QTest::newRow("1.0") << QByteArray::fromHex("0100") << "1.0";
        QTest::newRow("unknown") << QByteArray::fromHex("0000") << "";
    }

    void protocolVersion()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        KV32 page{DEV_KV32_V2};
        setBytes(Param::PROTOCOL_VERSION, stored);
        page.fillCurrentDevSettings();
        QCOMPARE(combo(&page, "kv32ProtocolVer")->currentText(), shown);
        // Without an edit the stored value goes back as read, including the 00 00 that no item
        // matches.
        page.collectNewDevSettings();
        QCOMPARE(bytesOf(Param::PROTOCOL_VERSION), stored);
        // Index 1 is the "2.0" item, so picking it writes 02 00 regardless of what was stored.
        combo(&page, "kv32ProtocolVer")->setCurrentIndex(1);
        page.collectNewDevSettings();
        QCOMPARE(bytesOf(Param::PROTOCOL_VERSION), QByteArray::fromHex("0200"));
    }

    void triggerItemsFollowTheInputModes()
    {
        // The page is not filled here; the check relies on construction alone leaving every input
        // unoffered as a trigger.
        KV32 page{DEV_KV32R};
        // Filling the mode lists selected "Pulse": no input is a trigger yet.
        QCOMPARE(inputsOffered(page), (QList<bool>{false, false, false, false}));
        QComboBox *mode2 = combo(&page, "KV32INput2Mode");
        // Mode index 1 makes input 2 a trigger in every scenario row at once, and index 0
        // withdraws it again.
        mode2->setCurrentIndex(1);
        QCOMPARE(inputsOffered(page), (QList<bool>{false, true, false, false}));
        mode2->setCurrentIndex(0);
        QCOMPARE(inputsOffered(page), (QList<bool>{false, false, false, false}));
        // Reading settings reports the stored modes; an unknown one is no guard.
        *parameterBytes(Param::INPUT3_MODE) = 2;
        *parameterBytes(Param::INPUT4_MODE) = 2;
        page.fillCurrentDevSettings();
        QCOMPARE(inputsOffered(page), (QList<bool>{false, false, true, true}));
        *parameterBytes(Param::INPUT4_MODE) = 9;
        page.fillCurrentDevSettings();
        QCOMPARE(inputsOffered(page), (QList<bool>{false, false, true, false}));
    }

    void guardListsFollowTheModesShown()
    {
        // On code 2 an input's guard combo is enabled only while that input's mode is the one
        // stored as 2. Input 1 keeps its default mode and stays disabled.
        KV32 page{DEV_KV32};
        *parameterBytes(Param::INPUT2_MODE) = 2;
        page.fillCurrentDevSettings();
        QVERIFY(!combo(&page, "KV32_GuardInput1Setting")->isEnabled());
        QVERIFY(combo(&page, "KV32_GuardInput2Setting")->isEnabled());
        // A change on the page counts at once.
        combo(&page, "KV32INput1Mode")->setCurrentIndex(1);
        QVERIFY(combo(&page, "KV32_GuardInput1Setting")->isEnabled());
        page.collectNewDevSettings();
        QVERIFY(combo(&page, "KV32_GuardInput1Setting")->isEnabled());
    }

    void inputsEditorDecidesForCode130()
    {
        KV32 page{DEV_KV32_V2};
        page.fillCurrentDevSettings();
        // On code 130 the inputs editor, not the old mode combos, drives the trigger lists. One
        // mode pick emits modeInputChanged exactly once.
        QSignalSpy offered(page.inputsEditor(), &InputsSettingsWidget::modeInputChanged);
        page.inputsEditor()->inputForms(0).mode->setCurrentIndex(1); // Guard
        QCOMPARE(offered.size(), 1);
        QCOMPARE(inputsOffered(page).first(), true);
        page.collectNewDevSettings();
        // After collect, the editor's index 1 is stored as 2. The hidden old mode combo for input
        // 1 is set to data 1, so both views agree.
        QCOMPARE(int(*parameterBytes(Param::INPUT1_MODE)), 2);
        QCOMPARE(combo(&page, "KV32INput1Mode")->currentData().toInt(), 1);
    }

    void untouchedEditorsKeepWhatTheyCannotShow()
    {
        KV32 page{DEV_KV32_V2};
        setBytes(Param::PULSE_FILTER3, QByteArray::fromHex("00000000"));
        // The pointer aims straight into the image, so the checks below read what collect wrote
        // there.
        uint8_t *scenario = parameterBytes(Param::OUTPUT_SCENARIOS);
        scenario[ScenariosLayout::kTrigger] = 9; // no such trigger
        scenario[ScenariosLayout::kAction] = 5;
        scenario[ScenariosLayout::kComparison] = 0; // no such comparison
        // The snapshot is taken before the fill, so an empty changedSince proves that fill plus
        // collect wrote every byte back as it was.
        const ImageSnapshot filled;
        page.fillCurrentDevSettings();
        // A stored comparison with no matching item leaves the combo at index -1 rather than a
        // default item.
        QCOMPARE(page.scenariosEditor()->scenario(0).comparison->currentIndex(), -1);
        page.collectNewDevSettings();
        // Nobody edited the editors: filter durations below the minimum and
        // the scenarios stay as they were.
        QCOMPARE(bytesOf(Param::PULSE_FILTER3), QByteArray::fromHex("00000000"));
        QCOMPARE(filled.changedSince(), QList<int>());
        // An edit in an editor writes the fields edited; a code its list
        // does not offer stays as stored, and so does a pulse of 0 beside
        // an edited pause.
        page.scenariosEditor()->scenario(0).action->setCurrentIndex(2);
        page.collectNewDevSettings();
        QCOMPARE(int(scenario[ScenariosLayout::kTrigger]), 9);
        QCOMPARE(int(scenario[ScenariosLayout::kAction]), 6);
        page.inputsEditor()->inputForms(2).pauseDuration->setValue(30);
        page.collectNewDevSettings();
        QCOMPARE(bytesOf(Param::PULSE_FILTER3), QByteArray::fromHex("00001E00"));
    }

    // The scenarios editor writes the fields the user edited, as shown, and
    // what a trigger or an action the user turns on works with, until it is
    // turned off or its scenario removed; every other field goes back as
    // read, codes its lists lack and a duration past its range among them.
    void scenarioEditsWriteTheirFieldsOnly_data()
    {
        QTest::addColumn<ScenarioEdit>("edit");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        // The first record holds 3000000000, beyond the box's range, so the box shows
        // kDurationMax. Rows that write the duration as shown therefore expect shownMax.
        const quint32 shownMax = quint32(ScenariosLayout::kDurationMax);
        // Trigger state 7 and new state 9 are no items; the duration shows 2000000000.
        const QByteArray first = scenario(1, 1, 7, 5, 9, 3000000000u);
        // Comparison 0 and new state 9 are no items; no action yet.
        const QByteArray second = scenario(2, 0, 1, 0, 9, 3000000000u);
        QTest::newRow("untouched") << ScenarioEdit([](const ScenariosWidget &) {}) << first << second;
        // Only the edited state changes: the second record's state becomes 0, the item at index 0,
        // and every other field keeps what was read.
        QTest::newRow("a trigger state")
            << ScenarioEdit([](const ScenariosWidget &w) { w.scenario(1).triggerState->setCurrentIndex(0); })
            << first << scenario(2, 0, 0, 0, 9, 3000000000u);
        // Moving the duration away and back still counts as an edit, so the record gets
        // kDurationMax, the shown value, in place of 3000000000.
        QTest::newRow("a duration set back to the one shown")
            << ScenarioEdit([](const ScenariosWidget &w) {
                   w.scenario(0).duration->setValue(5);
                   w.scenario(0).duration->setValue(ScenariosLayout::kDurationMax);
               })
            << scenario(1, 1, 7, 5, 9, shownMax) << second;
        // Picking trigger 2 over trigger 1 rewrites the trigger only; the unlisted state 7 stays.
        QTest::newRow("a trigger picked over another")
            << ScenarioEdit([](const ScenariosWidget &w) { w.scenario(0).trigger->setCurrentIndex(2); })
            << scenario(2, 1, 7, 5, 9, 3000000000u) << second;
        // Turned back on to the trigger read, it goes out as read: the state
        // the list lacks stays, and the list shows none.
        QTest::newRow("a trigger turned off and on again")
            << ScenarioEdit([](const ScenariosWidget &w) {
                   w.scenario(0).trigger->setCurrentIndex(0);
                   w.scenario(0).trigger->setCurrentIndex(1);
                   QCOMPARE(w.scenario(0).triggerState->currentIndex(), -1);
               })
            << first << second;
        // Turned on to another one, it goes out with the state it shows, given one.
        QTest::newRow("a trigger turned off and on to another")
            << ScenarioEdit([](const ScenariosWidget &w) {
                   w.scenario(0).trigger->setCurrentIndex(0);
                   w.scenario(0).trigger->setCurrentIndex(2);
                   QCOMPARE(w.scenario(0).triggerState->currentIndex(), 0);
               })
            << scenario(2, 1, 0, 5, 9, 3000000000u) << second;
        QTest::newRow("a trigger turned off, on, then off")
            << ScenarioEdit([](const ScenariosWidget &w) {
                   w.scenario(0).trigger->setCurrentIndex(0);
                   w.scenario(0).trigger->setCurrentIndex(1);
                   w.scenario(0).trigger->setCurrentIndex(0);
                   QCOMPARE(w.scenario(0).triggerState->currentIndex(), -1);
               })
            << scenario(0, 1, 7, 5, 9, 3000000000u) << second;
        // Turning on action index 1 on a record with no action writes action 5, along with the new
        // state shown (0) and the duration shown (shownMax).
        QTest::newRow("an action turned on")
            << ScenarioEdit([](const ScenariosWidget &w) { w.scenario(1).action->setCurrentIndex(1); }) << first
            << scenario(2, 0, 1, 5, 0, shownMax);
        // Replacing an existing action writes only the action field (6); the new state 9 and the
        // duration stay as read.
        QTest::newRow("an action picked over another")
            << ScenarioEdit([](const ScenariosWidget &w) { w.scenario(0).action->setCurrentIndex(2); })
            << scenario(1, 1, 7, 6, 9, 3000000000u) << second;
        // Removing the second record writes trigger 0. Its action was already 0, and every other
        // field keeps what was read.
        QTest::newRow("a scenario removed")
            << ScenarioEdit([](const ScenariosWidget &w) { w.scenario(1).remove->click(); }) << first
            << scenario(0, 0, 1, 0, 9, 3000000000u);
        // Removed, a scenario takes back what its picks set up.
        QTest::newRow("an action turned on, then the scenario removed")
            << ScenarioEdit([](const ScenariosWidget &w) {
                   w.scenario(1).action->setCurrentIndex(1);
                   w.scenario(1).remove->click();
                   QCOMPARE(w.scenario(1).newState->currentIndex(), -1);
               })
            << first << scenario(0, 0, 1, 0, 9, 3000000000u);
    }

    void scenarioEditsWriteTheirFieldsOnly()
    {
        QFETCH(ScenarioEdit, edit);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        KV32 page{DEV_KV32_V2};
        // Only the first two records are set; any later records keep their defaults, and the
        // checks below cover just these two.
        setBytes(Param::OUTPUT_SCENARIOS, scenario(1, 1, 7, 5, 9, 3000000000u) + scenario(2, 0, 1, 0, 9, 3000000000u));
        page.fillCurrentDevSettings();
        const ImageSnapshot read;
        edit(*page.scenariosEditor());
        // A failing QCOMPARE inside the edit lambda returns only from the lambda, so the test
        // stops here before collecting.
        if (QTest::currentTestFailed())
            return;
        page.collectNewDevSettings();
        const int size = 2 * ScenariosLayout::kRecordSize;
        QCOMPARE(bytesOf(Param::OUTPUT_SCENARIOS).left(size).toHex(' '), (first + second).toHex(' '));
        // Every position changed since the fill must fall inside the two records, so no edit may
        // reach any other parameter.
        const int start = ImageSnapshot::position(Param::OUTPUT_SCENARIOS);
        for (int position : read.changedSince())
            QVERIFY2(position >= start && position < start + size, qPrintable(ImageSnapshot::describe(position)));
    }

    void batteryWarningOnlyForTheUsersChoice()
    {
        KV32 page{DEV_KV32_V2};
        page.show();
        QWidget *warning = child<QWidget>(&page, "confTimeoutWarning");
        QComboBox *timeout = combo(&page, "kv32ConfiguratorTimeout");
        // Index 3 is a user pick and shows the warning. A fill that sets 600 ("10 minutes") hides
        // it, so the warning follows only the user's choice.
        timeout->setCurrentIndex(3);
        QVERIFY(warning->isVisible());
        writeField(field(Param::CONFIGURATOR_TIMEOUT), 600);
        page.fillCurrentDevSettings();
        QVERIFY(!warning->isVisible());
        QCOMPARE(timeout->currentText(), QStringLiteral("10 minutes"));
        // A timeout the list lacks shows nothing and stays stored.
        writeField(field(Param::CONFIGURATOR_TIMEOUT), 45);
        page.fillCurrentDevSettings();
        QCOMPARE(timeout->currentIndex(), -1);
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::CONFIGURATOR_TIMEOUT)), std::optional<qint64>(45));
    }

    void states()
    {
        KV32 page{DEV_KV32_V2};
        // All values are written before the loop, so each updateState call sees them; the labels
        // are checked after the final update, made with class 2.
        writeField(field(Param::PULSE1_COUNT), 0xFFFFFFFF);
        writeField(field(Param::PULSE4_COUNT), 7);
        writeField(field(Param::PULSES_FLOOR_2), 3000000000);
        writeField(field(Param::PULSES_CEIL_3), 12);
        writeField(field(Param::TEMPERATURE), -5);
        writeField(field(Param::BATTERY_CHARGE), 87);
        for (int lorawanClass : {0, 1, 2}) {
            writeField(field(Param::LORAWAN_CLASS), lorawanClass);
            page.updateState(3);
            // Class 1 shows "CLASS A", while both 0 and 2 show "CLASS C".
            QCOMPARE(label(&page, "KV32LoRaWANClass"), lorawanClass == 1 ? QStringLiteral("CLASS A") : QStringLiteral("CLASS C"));
        }
        // 0xFFFFFFFF shows as 4294967295, so the count is read unsigned rather than as -1, while
        // the temperature is read signed and shows -5.
        QCOMPARE(label(&page, "KV32Input1PulseCount"), QStringLiteral("4294967295"));
        QCOMPARE(label(&page, "KV32Input4PulseCount"), QStringLiteral("7"));
        QCOMPARE(label(&page, "kv32pulseLo2"), QStringLiteral("3000000000"));
        QCOMPARE(label(&page, "kv32pulseUp3"), QStringLiteral("12"));
        QCOMPARE(label(&page, "KV32Temperature"), QStringLiteral("-5°C"));
        QCOMPARE(label(&page, "KV32BatteryLevel"), QStringLiteral("87%"));
        QCOMPARE(label(&page, "kv32TempCaption"), QStringLiteral("Temperature:"));
    }

    void resetButtonsAskAtOnce()
    {
        KV32 page{DEV_KV32};
        QSignalSpy commands(&page, &DevicesInterface::sendCommandToDevice);
        // Buttons are pressed in the order input 3, 1, 4, 2. Each press emits sendCommandToDevice
        // before returning, since the spy records every command with no event loop running.
        for (const char *name : {"kv32ResetPulse3", "kv32ResetPulse1", "kv32ResetPulse4", "kv32ResetPulse2"})
            emit button(&page, name)->pressed();
        QList<int> sent;
        for (const QList<QVariant> &args : std::as_const(commands))
            sent << int(args.first().value<kv_cmd_e>());
        // One command per press, in press order: input 1 sends 4, 2 sends 5, 3 sends 6 and 4 sends
        // 7.
        QCOMPARE(sent, (QList<int>{6, 4, 7, 5}));
    }
};

// QTEST_MAIN creates the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestKV32)
#include "tst_kv32.moc"
