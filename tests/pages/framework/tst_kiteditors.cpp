// The kit's editors bound in one line by the records they name: each passes
// the page round trip (an edit writes inside those records only), and an
// Apply nobody edited sends back every byte as filled, also values the
// editor can only show repaired.
#include <QApplication>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <memory>

#include "boundpage.h"
#include "extendedmodbuswidget.h"
#include "fake_system.h"
#include "imagesnapshot.h"
#include "inputssettingswidget.h"
#include "kv33blockssettings.h"
#include "onewiresettingstable.h"
#include "pageroundtrip.h"
#include "scenarioswidget.h"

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
