// The kit's editors bound in one line by the records they name: each passes
// the page round trip (an edit writes inside those records only), an Apply
// nobody edited sends back every byte as filled, also values the editor can
// only show repaired, and an edit writes only the fields the user changed.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QSpinBox>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>

#include "boundpage.h"
#include "extendedmodbuswidget.h"
#include "fake_system.h"
#include "imagesnapshot.h"
#include "inputssettingswidget.h"
#include "kv33blockssettings.h"
#include "onewiresettingstable.h"
#include "pageroundtrip.h"
#include "parameterids.h"
#include "scenarioswidget.h"

// What the user does in an editor between a fill and a collect.
using EditorEdit = std::function<void(QWidget *editor)>;

namespace {

enum class Editor { Inputs, Scenarios, OneWireLimits, ModbusReads, PollingBlocks };

// The editor bound on `page` (which the editor must outlive).
std::unique_ptr<QWidget> bindEditor(BoundPage &page, Editor kind, EDeviceType type)
{
    std::unique_ptr<QWidget> widget;
    switch (kind) {
    case Editor::Inputs: {
        auto *inputs = new InputsSettingsWidget(type, 4);
        page.bindings.editor(inputs);
        widget.reset(inputs);
        break;
    }
    case Editor::Scenarios: {
        auto *scenarios = new ScenariosWidget(type);
        page.bindings.editor(scenarios);
        widget.reset(scenarios);
        break;
    }
    case Editor::OneWireLimits: {
        auto *limits = new OneWireSettingsTable;
        page.bindings.editor(limits);
        widget.reset(limits);
        break;
    }
    case Editor::ModbusReads: {
        auto *reads = new ExtendedModbusWidget;
        // The reads' formats live in the image only.
        page.bindings.editor(reads).imageOnly();
        widget.reset(reads);
        break;
    }
    case Editor::PollingBlocks: {
        auto *blocks = new KV33BlocksSettings;
        page.bindings.editor(blocks);
        widget.reset(blocks);
        break;
    }
    }
    widget->setObjectName(QStringLiteral("editor"));
    return widget;
}

void fillImagesWithNoise(quint32 seed)
{
    QRandomGenerator noise(seed);
    for (auto [image, size] : {std::pair{LoRaWANSettings, LORAWAN_SETTINGS_SIZE},
                               std::pair{DeviceSettings, DEVICE_SETTINGS_SIZE}, std::pair{DeviceState, DEVICE_STATE_SIZE}})
        for (int i = 0; i < size; ++i)
            image[i] = uint8_t(noise.bounded(256));
}

} // namespace

class TestKitEditors : public QObject
{
    Q_OBJECT

private slots:
    void init() { set_default_settings(); }

    void eachInputWritesInsideItsRecords_data() { boundByTheirRecords_data(); }

    void boundByTheirRecords_data()
    {
        QTest::addColumn<Editor>("kind");
        QTest::addColumn<int>("type");
        QTest::newRow("inputs") << Editor::Inputs << int(DEV_KV31_V2);
        QTest::newRow("scenarios") << Editor::Scenarios << int(DEV_KV32_V2);
        QTest::newRow("1-Wire limits") << Editor::OneWireLimits << int(DEV_KSEL);
        QTest::newRow("Modbus reads") << Editor::ModbusReads << int(DEV_DW2);
        QTest::newRow("polling blocks") << Editor::PollingBlocks << int(DEV_KV33_V2);
    }

    // Every input the user can reach, changed one at a time, writes inside
    // the records the editor names (the round trip tries only some).
    void eachInputWritesInsideItsRecords()
    {
        QFETCH(Editor, kind);
        QFETCH(int, type);
        BoundPage page{EDeviceType(type)};
        const std::unique_ptr<QWidget> editor = bindEditor(page, kind, EDeviceType(type));
        QSet<int> records;
        for (const SettingBindings::EditorRecord &record : page.bindings.bindings().front().records) {
            for (int i = 0; i < parameterSize(record.id); ++i)
                records << ImageSnapshot::position(record.id, i);
            // Named fields fill whole slots of their record.
            int slot = 0;
            for (int width : record.fieldWidths)
                slot += width;
            QVERIFY2(slot == 0 || parameterSize(record.id) % slot == 0, qPrintable(QString::number(record.id)));
        }
        page.fillCurrentDevSettings();
        // A scenario and a block in use, so that they can be edited.
        if (auto *scenarios = qobject_cast<ScenariosWidget *>(editor.get()))
            scenarios->addButton()->click();
        if (auto *blocks = qobject_cast<KV33BlocksSettings *>(editor.get()))
            blocks->addButton()->click();
        page.collectNewDevSettings();
        const ImageSnapshot stored;
        const int inputs = int(PageRoundTrip::editorInputs(editor.get()).size());
        QVERIFY(inputs > 0);
        for (int i = 0; i < inputs; ++i) {
            stored.restore();
            page.fillCurrentDevSettings();
            // The inputs a fill leaves reachable may differ from the last ones.
            const QList<QWidget *> now = PageRoundTrip::editorInputs(editor.get());
            if (i >= now.size())
                break;
            PageRoundTrip::changeInput(now.at(i));
            page.collectNewDevSettings();
            for (int position : stored.changedSince())
                QVERIFY2(records.contains(position), qPrintable(QStringLiteral("input %1 (%2) wrote %3")
                                                                    .arg(i)
                                                                    .arg(now.at(i)->metaObject()->className(),
                                                                         ImageSnapshot::describe(position))));
        }
    }

    void editWritesOnlyTheEditedFields_data()
    {
        QTest::addColumn<Editor>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("stored");  // hex, from the record's start
        QTest::addColumn<EditorEdit>("edit");
        QTest::addColumn<QByteArray>("written"); // hex, as long as stored

        const auto input = [](QWidget *e) { return static_cast<InputsSettingsWidget *>(e)->inputForms(0); };
        const auto scenario = [](QWidget *e) { return static_cast<ScenariosWidget *>(e)->scenario(0); };
        const auto limits = [](QWidget *e) { return static_cast<OneWireSettingsTable *>(e)->row(0); };
        // Pulse filter: pulse, pause (uint16 each, shown from 2).
        QTest::newRow("filter 0/0: pulse edited, pause stays 0")
            << Editor::Inputs << int(DEV_KV31_V2) << int(Param::PULSE_FILTER1) << QByteArray("0000" "0000")
            << EditorEdit([=](QWidget *e) { input(e).pulseDuration->setValue(50); }) << QByteArray("3200" "0000");
        // Pulse limits: flags, more-than period and count, less-than period and count (shown from 1).
        QTest::newRow("limits: more-than count edited, less-than count stays 0")
            << Editor::Inputs << int(DEV_KV31_V2) << int(Param::PULSE_LIMIT1)
            << QByteArray("01" "04" "0a000000" "04" "00000000")
            << EditorEdit([=](QWidget *e) { input(e).moreThanCount->setValue(20); })
            << QByteArray("01" "04" "14000000" "04" "00000000");
        // An alarm the user ticks goes out as shown: the count beside it
        // (shown as 1, its lowest) and its period; the other alarm stays.
        QTest::newRow("limits: alarm ticked goes out with the count shown")
            << Editor::Inputs << int(DEV_KV31_V2) << int(Param::PULSE_LIMIT1)
            << QByteArray("00" "04" "00000000" "04" "00000000")
            << EditorEdit([=](QWidget *e) { input(e).lessThanCheck->setChecked(true); })
            << QByteArray("02" "04" "00000000" "04" "01000000");
        // A period the list lacks shows the first item once ticked, and a
        // count above 2^31-1 goes out as the 2^31-1 shown; the bits no box
        // shows stay.
        QTest::newRow("limits: alarm ticked over a period the list lacks")
            << Editor::Inputs << int(DEV_KV31_V2) << int(Param::PULSE_LIMIT1)
            << QByteArray("a9" "47" "1109f3b7" "9f" "110a26f6")
            << EditorEdit([=](QWidget *e) { input(e).lessThanCheck->setChecked(true); })
            << QByteArray("ab" "47" "1109f3b7" "05" "ffffff7f");
        // The mode's rule changes only the alarm bits it must.
        QTest::newRow("limits: mode set to pulse keeps the flags' other bits")
            << Editor::Inputs << int(DEV_KV31_V2) << int(Param::PULSE_LIMIT1)
            << QByteArray("8d" "04" "0a000000" "04" "00000000")
            << EditorEdit([=](QWidget *e) {
                   QComboBox *mode = input(e).mode;
                   mode->setCurrentIndex(mode->findData(InputsLayout::kModeGuard));
                   mode->setCurrentIndex(mode->findData(InputsLayout::kModePulse));
               })
            << QByteArray("8d" "04" "0a000000" "04" "00000000");
        // A guard input raises no alarms: the mode's rule clears the flags,
        // so they go as shown though nobody unticked them; the counts stay
        // (input 1 counts pulses as set up).
        QTest::newRow("limits: mode set to guard clears the flags")
            << Editor::Inputs << int(DEV_KV31_V2) << int(Param::PULSE_LIMIT1)
            << QByteArray("03" "04" "0a000000" "04" "00000000")
            << EditorEdit([=](QWidget *e) {
                   QComboBox *mode = input(e).mode;
                   mode->setCurrentIndex(mode->findData(InputsLayout::kModeGuard));
               })
            << QByteArray("00" "04" "0a000000" "04" "00000000");
        // Counts above 2^31-1 show as 2^31-1: an edited one goes back whole,
        // no byte of it as read; the other stays as read.
        QTest::newRow("limits: count 2^32-1 edited as a whole number")
            << Editor::Inputs << int(DEV_KV31_V2) << int(Param::PULSE_LIMIT1)
            << QByteArray("00" "04" "00000080" "04" "ffffffff")
            << EditorEdit([=](QWidget *e) { input(e).lessThanCount->setValue(0x7FFFFFFE); })
            << QByteArray("00" "04" "00000080" "04" "feffff7f");
        // Scenario: trigger, comparison, trigger state, action, new state, duration (shown up to 2e9).
        QTest::newRow("scenario: action edited, duration 2^32-1 stays")
            << Editor::Scenarios << int(DEV_KV32_V2) << int(Param::OUTPUT_SCENARIOS)
            << QByteArray("01" "01" "0100" "05" "0100" "ffffffff")
            << EditorEdit([=](QWidget *e) { scenario(e).action->setCurrentIndex(scenario(e).action->findData(6)); })
            << QByteArray("01" "01" "0100" "06" "0100" "ffffffff");
        // 1-Wire slot: maximum, minimum (shown from -55), difference, mode.
        QTest::newRow("1-Wire: maximum edited, minimum stays -60")
            << Editor::OneWireLimits << int(DEV_KSEL) << int(Param::ONEWIRE_LIMIT) << QByteArray("1e" "c4" "05" "01")
            << EditorEdit([=](QWidget *e) { limits(e).max->setValue(40); }) << QByteArray("28" "c4" "05" "01");
        // A threshold mode the user chooses goes out with the limits shown
        // (-54 and -55, the lowest the boxes hold), not those read.
        QTest::newRow("1-Wire: threshold mode chosen over limits the boxes cannot show")
            << Editor::OneWireLimits << int(DEV_KSEL) << int(Param::ONEWIRE_LIMIT) << QByteArray("be" "83" "16" "b7")
            << EditorEdit([=](QWidget *e) { limits(e).mode->setCurrentIndex(limits(e).mode->findData(1)); })
            << QByteArray("ca" "c9" "16" "01");
        // The guard that keeps the thresholds in order moves the minimum: it is written too.
        QTest::newRow("1-Wire: maximum below the minimum pushes it")
            << Editor::OneWireLimits << int(DEV_KSEL) << int(Param::ONEWIRE_LIMIT) << QByteArray("1e" "14" "05" "01")
            << EditorEdit([=](QWidget *e) {
                   // The maximum typed, then the rule of its finished edit.
                   limits(e).max->setValue(10);
                   static_cast<OneWireSettingsTable *>(e)->checkLowerThreshold(0);
               })
            << QByteArray("0a" "09" "05" "01");
        // A feature turned on and off again takes back what it set up: the
        // period list shows no item again and nothing goes out but the bytes read.
        QTest::newRow("limits: alarm ticked, then unticked")
            << Editor::Inputs << int(DEV_KV31_V2) << int(Param::PULSE_LIMIT1)
            << QByteArray("a9" "47" "1109f3b7" "9f" "110a26f6")
            << EditorEdit([=](QWidget *e) {
                   input(e).lessThanCheck->setChecked(true);
                   input(e).lessThanCheck->setChecked(false);
                   QCOMPARE(input(e).lessThanPeriod->currentIndex(), -1);
               })
            << QByteArray("a9" "47" "1109f3b7" "9f" "110a26f6");
        // An item picked by hand stays the user's when the feature that gave
        // the list an item is taken back, even the item it gave.
        QTest::newRow("limits: period picked by hand, then alarm unticked")
            << Editor::Inputs << int(DEV_KV31_V2) << int(Param::PULSE_LIMIT1)
            << QByteArray("00" "33" "ffffffff" "04" "00000000")
            << EditorEdit([=](QWidget *e) {
                   input(e).moreThanCheck->setChecked(true);
                   QCOMPARE(input(e).moreThanPeriod->currentIndex(), 0);
                   input(e).moreThanPeriod->setCurrentIndex(1);
                   input(e).moreThanPeriod->setCurrentIndex(0);
                   input(e).moreThanCheck->setChecked(false);
                   QCOMPARE(input(e).moreThanPeriod->currentIndex(), 0);
                   QCOMPARE(input(e).moreThanPeriod->currentData().toInt(), 5);
               })
            << QByteArray("00" "05" "ffffffff" "04" "00000000");
        QTest::newRow("Modbus: format picked by hand, then function None")
            << Editor::ModbusReads << int(DEV_DW2) << int(Param::MODBUS_FORMAT) << QByteArray("63")
            << EditorEdit([](QWidget *e) {
                   const ExtendedModbusWidget::OneBlock &row = static_cast<ExtendedModbusWidget *>(e)->row(0);
                   row.function->setCurrentIndex(row.function->findData(3));
                   QCOMPARE(row.format->currentIndex(), 0);
                   row.format->setCurrentIndex(1);
                   row.format->setCurrentIndex(0);
                   row.function->setCurrentIndex(row.function->findData(0));
                   QCOMPARE(row.format->currentIndex(), 0);
               })
            << QByteArray("01");
        QTest::newRow("1-Wire: differential, then threshold off")
            << Editor::OneWireLimits << int(DEV_KSEL) << int(Param::ONEWIRE_LIMIT) << QByteArray("7f" "7f" "ff" "00")
            << EditorEdit([=](QWidget *e) {
                   limits(e).mode->setCurrentIndex(limits(e).mode->findData(2));
                   limits(e).mode->setCurrentIndex(limits(e).mode->findData(0));
               })
            << QByteArray("7f" "7f" "ff" "00");
        // A pick is the user's whatever its bytes: "Threshold off" over a
        // mode the list lacks writes 0, as the blank list would have.
        QTest::newRow("1-Wire: threshold off chosen over an unknown mode")
            << Editor::OneWireLimits << int(DEV_KSEL) << int(Param::ONEWIRE_LIMIT) << QByteArray("1e" "0a" "02" "05")
            << EditorEdit([=](QWidget *e) { limits(e).mode->setCurrentIndex(limits(e).mode->findData(0)); })
            << QByteArray("1e" "0a" "02" "00");
        // Another mode takes back the limits of the one before.
        QTest::newRow("1-Wire: threshold, then differential, over limits the boxes cannot show")
            << Editor::OneWireLimits << int(DEV_KSEL) << int(Param::ONEWIRE_LIMIT) << QByteArray("be" "83" "ff" "00")
            << EditorEdit([=](QWidget *e) {
                   limits(e).mode->setCurrentIndex(limits(e).mode->findData(1));
                   limits(e).mode->setCurrentIndex(limits(e).mode->findData(2));
               })
            << QByteArray("be" "83" "7d" "02");
        // Modbus read: function, count (shown from 1), u16 address; stored at once on an edit.
        QTest::newRow("Modbus: function turned on, then None")
            << Editor::ModbusReads << int(DEV_DW2) << int(Param::MODBUS_SETUP) << QByteArray("00" "00" "0000")
            << EditorEdit([](QWidget *e) {
                   QComboBox *function = static_cast<ExtendedModbusWidget *>(e)->row(0).function;
                   function->setCurrentIndex(function->findData(3));
                   function->setCurrentIndex(function->findData(0));
               })
            << QByteArray("00" "00" "0000");
        // Another function is a mode change: the count goes out as shown.
        QTest::newRow("Modbus: function changed over a count shown repaired")
            << Editor::ModbusReads << int(DEV_DW2) << int(Param::MODBUS_SETUP) << QByteArray("03" "00" "ffff")
            << EditorEdit([](QWidget *e) {
                   QComboBox *function = static_cast<ExtendedModbusWidget *>(e)->row(0).function;
                   function->setCurrentIndex(function->findData(1));
               })
            << QByteArray("01" "01" "ffff");
        QTest::newRow("Modbus: address edited, count stays 0")
            << Editor::ModbusReads << int(DEV_DW2) << int(Param::MODBUS_SETUP) << QByteArray("03" "00" "3412")
            << EditorEdit([](QWidget *e) {
                   HexDecEdit *address = static_cast<ExtendedModbusWidget *>(e)->row(0).address;
                   address->setText(QStringLiteral("17185"));
                   address->changeData();
               })
            << QByteArray("03" "00" "2143");
        // A read the user turns on goes out with the count it shows.
        QTest::newRow("Modbus: function turned on goes out with the count shown")
            << Editor::ModbusReads << int(DEV_DW2) << int(Param::MODBUS_SETUP) << QByteArray("00" "00" "0000")
            << EditorEdit([](QWidget *e) {
                   QComboBox *function = static_cast<ExtendedModbusWidget *>(e)->row(0).function;
                   function->setCurrentIndex(function->findData(3));
               })
            << QByteArray("03" "01" "0000");
    }

    // A switch, list or mode turned away and back to what was read sets
    // up nothing: the fields it works with, shown repaired, go back as read.
    void switchTurnedBackWritesNothing_data()
    {
        QTest::addColumn<Editor>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("stored"); // hex, from the record's start
        QTest::addColumn<EditorEdit>("edit");
        const auto input = [](QWidget *e) { return static_cast<InputsSettingsWidget *>(e)->inputForms(0); };
        const auto pick = [](QComboBox *list, int code) { list->setCurrentIndex(list->findData(code)); };
        // Both alarms on, over periods the lists lack and counts past the boxes.
        QTest::newRow("inputs: alarm unticked and ticked again")
            << Editor::Inputs << int(DEV_KV31_V2) << int(Param::PULSE_LIMIT1)
            << QByteArray("ab" "47" "1109f3b7" "9f" "110a26f6") << EditorEdit([=](QWidget *e) {
                   input(e).lessThanCheck->setChecked(false);
                   input(e).lessThanCheck->setChecked(true);
                   QCOMPARE(input(e).lessThanPeriod->currentIndex(), -1);
               });
        QTest::newRow("scenario: action turned off and back")
            << Editor::Scenarios << int(DEV_KV32_V2) << int(Param::OUTPUT_SCENARIOS)
            << QByteArray("01" "01" "0100" "05" "0900" "ffffffff") << EditorEdit([=](QWidget *e) {
                   QComboBox *action = static_cast<ScenariosWidget *>(e)->scenario(0).action;
                   pick(action, 0);
                   pick(action, 5);
               });
        QTest::newRow("1-Wire: threshold off and back")
            << Editor::OneWireLimits << int(DEV_KSEL) << int(Param::ONEWIRE_LIMIT) << QByteArray("be" "83" "16" "01")
            << EditorEdit([=](QWidget *e) {
                   QComboBox *mode = static_cast<OneWireSettingsTable *>(e)->row(0).mode;
                   pick(mode, 0);
                   pick(mode, 1);
               });
        QTest::newRow("Modbus: function changed and back")
            << Editor::ModbusReads << int(DEV_DW2) << int(Param::MODBUS_SETUP) << QByteArray("03" "00" "ffff")
            << EditorEdit([=](QWidget *e) {
                   QComboBox *function = static_cast<ExtendedModbusWidget *>(e)->row(0).function;
                   pick(function, 0);
                   pick(function, 3);
               });
    }

    void switchTurnedBackWritesNothing()
    {
        QFETCH(QByteArray, stored);
        editThenCollect(stored);
    }

    void editWritesOnlyTheEditedFields()
    {
        QFETCH(QByteArray, written);
        editThenCollect(written);
    }

private:
    // The row's editor filled from `stored`, edited, collected: its record
    // starts with `written` (hex).
    static void editThenCollect(const QByteArray &written)
    {
        QFETCH(Editor, kind);
        QFETCH(int, type);
        QFETCH(int, id);
        QFETCH(QByteArray, stored);
        QFETCH(EditorEdit, edit);
        BoundPage page{EDeviceType(type)};
        const std::unique_ptr<QWidget> editor = bindEditor(page, kind, EDeviceType(type));
        // The 1-Wire table's first row shows sensor 0.
        writeField(field(Param::ONE_WIRE_INDEX).at(0, 1), 0);
        const QByteArray bytes = QByteArray::fromHex(stored);
        QVERIFY(bytes.size() <= parameterSize(uint16_t(id)));
        std::memcpy(parameterBytes(uint16_t(id)), bytes.constData(), size_t(bytes.size()));
        page.fillCurrentDevSettings();
        edit(editor.get());
        page.collectNewDevSettings();
        QCOMPARE(parameterBytesCopy(uint16_t(id)).left(bytes.size()).toHex(), written);
    }

private slots:

    // Two features on the same fields: the mode turns an alarm on, the box
    // turns it off. Off, it takes back what it set up, whoever set it up;
    // the flags and the mode the user changed go out as shown.
    void modeThenAlarmTakenBack_data()
    {
        QTest::addColumn<EditorEdit>("edit");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("written"); // PULSE_LIMIT1, hex
        const auto input = [](QWidget *e) { return static_cast<InputsSettingsWidget *>(e)->inputForms(0); };
        const auto choose = [](QComboBox *mode, int code) { mode->setCurrentIndex(mode->findData(code)); };
        QTest::newRow("pulse, then more-than unticked")
            << EditorEdit([=](QWidget *e) {
                   choose(input(e).mode, InputsLayout::kModePulse);
                   QVERIFY(input(e).moreThanCheck->isChecked());
                   input(e).moreThanCheck->setChecked(false);
                   QCOMPARE(input(e).moreThanPeriod->currentIndex(), -1);
               })
            << InputsLayout::kModePulse << QByteArray("00" "33" "ffffffff" "04" "00000000");
        // Back to guard: the alarms go out off and show off.
        QTest::newRow("pulse, then guard again")
            << EditorEdit([=](QWidget *e) {
                   choose(input(e).mode, InputsLayout::kModePulse);
                   choose(input(e).mode, InputsLayout::kModeGuard);
                   QVERIFY(!input(e).moreThanCheck->isChecked());
                   QVERIFY(!input(e).moreThanCheck->isEnabled());
                   QCOMPARE(input(e).moreThanPeriod->currentIndex(), -1);
               })
            << InputsLayout::kModeGuard << QByteArray("00" "33" "ffffffff" "04" "00000000");
        // A period picked by hand stays the user's through the take-back.
        QTest::newRow("pulse, a period picked, more-than unticked")
            << EditorEdit([=](QWidget *e) {
                   choose(input(e).mode, InputsLayout::kModePulse);
                   choose(input(e).moreThanPeriod, 7);
                   input(e).moreThanCheck->setChecked(false);
               })
            << InputsLayout::kModePulse << QByteArray("00" "07" "ffffffff" "04" "00000000");
    }

    void modeThenAlarmTakenBack()
    {
        QFETCH(EditorEdit, edit);
        QFETCH(int, mode);
        QFETCH(QByteArray, written);
        BoundPage page{DEV_KV31_V2};
        const std::unique_ptr<QWidget> editor = bindEditor(page, Editor::Inputs, DEV_KV31_V2);
        // Input 1 guards, its more-than alarm stored on over a period the list lacks.
        writeField(field(Param::INPUT1_MODE), InputsLayout::kModeGuard);
        const QByteArray stored = QByteArray::fromHex("01" "33" "ffffffff" "04" "00000000");
        std::memcpy(parameterBytes(Param::PULSE_LIMIT1), stored.constData(), size_t(stored.size()));
        page.fillCurrentDevSettings();
        edit(editor.get());
        page.collectNewDevSettings();
        QCOMPARE(parameterBytesCopy(Param::PULSE_LIMIT1).toHex(), written);
        QCOMPARE(int(readField(field(Param::INPUT1_MODE)).value_or(0)), mode);
    }

    // A mode's set-up follows the sensor whose slot it set up, not the row
    // that showed it: the device may report a new order in between.
    void oneWireModeAfterASensorOrderChange()
    {
        BoundPage page{DEV_KSEL};
        const std::unique_ptr<QWidget> editor = bindEditor(page, Editor::OneWireLimits, DEV_KSEL);
        auto *table = static_cast<OneWireSettingsTable *>(editor.get());
        const ParamField order = field(Param::ONE_WIRE_INDEX);
        writeField(order.at(0, 1), 0);
        writeField(order.at(1, 1), 1);
        const QByteArray limits = QByteArray::fromHex("be" "83" "16" "00" "1e" "0a" "07" "00");
        std::memcpy(parameterBytes(Param::ONEWIRE_LIMIT), limits.constData(), size_t(limits.size()));
        page.fillCurrentDevSettings();
        const auto choose = [&](int row, int mode) {
            table->row(row).mode->setCurrentIndex(table->row(row).mode->findData(mode));
        };
        choose(0, 1); // sensor 0: threshold
        writeField(order.at(0, 1), 1);
        writeField(order.at(1, 1), 0);
        table->updateStates(); // the next state poll
        choose(0, 2); // sensor 1: differential

        // Sensor 0, on row 2, goes out as that row shows it: a threshold
        // within the limits shown (-55 to -54, the lowest the boxes hold).
        const SettingsFields &sensor0 = table->row(1);
        QCOMPARE(sensor0.mode->currentData().toInt(), 1);
        QCOMPARE(sensor0.min->value(), -55);
        QCOMPARE(sensor0.max->value(), -54);
        page.collectNewDevSettings();
        QCOMPARE(parameterBytesCopy(Param::ONEWIRE_LIMIT).left(8).toHex(),
                 QByteArray("ca" "c9" "16" "01" "1e" "0a" "07" "02"));
    }

    void boundByTheirRecords()
    {
        QFETCH(Editor, kind);
        QFETCH(int, type);
        {
            BoundPage page{EDeviceType(type)};
            const std::unique_ptr<QWidget> editor = bindEditor(page, kind, EDeviceType(type));
            PageRoundTrip::run(page, uint8_t(type));
            if (QTest::currentTestFailed())
                return;
        }
        for (quint32 seed : {1u, 2u, 3u}) {
            BoundPage page{EDeviceType(type)};
            const std::unique_ptr<QWidget> editor = bindEditor(page, kind, EDeviceType(type));
            fillImagesWithNoise(seed);
            page.fillCurrentDevSettings();
            // As filled: the scenarios repair an unknown comparison on loading.
            const ImageSnapshot stored;
            page.collectNewDevSettings();
            const QList<int> changed = stored.changedSince();
            QVERIFY2(changed.isEmpty(), qPrintable(ImageSnapshot::describe(changed.value(0))));
        }
    }
};

QTEST_MAIN(TestKitEditors)
#include "tst_kiteditors.moc"
