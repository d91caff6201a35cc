// When a setting binding applies: what nobody edited, hosted editors, firmware
// levels, withheld lists and device types, and the round trip over them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

#include "DevicesInterface.h"
#include "boundpage.h"
#include "fake_system.h"
#include "imagesnapshot.h"
#include "pageroundtrip.h"
#include "parameterids.h"
#include "settingbindings.h"
#include "useredits.h"

namespace {


// Stands for a kit editor: two spin boxes over the two halves of a record
// (a pulse filter's pulse and pause), which it shows clamped to 2..100, and
// records each half the user sets.
class FilterEditor : public QWidget
{
public:
    QSpinBox *pulse = new QSpinBox(this);
    QSpinBox *pause = new QSpinBox(this);
    // Writes a byte of another record too, to show the round trip finds it.
    bool leaks = false;

    FilterEditor()
    {
        for (QSpinBox *box : {pulse, pause})
            box->setRange(2, 100);
        UserEdits::recordOn(pulse, &QSpinBox::valueChanged, this, Param::PULSE_FILTER1, 0, 2);
        UserEdits::recordOn(pause, &QSpinBox::valueChanged, this, Param::PULSE_FILTER1, 2, 2);
    }
    void load()
    {
        pulse->setValue(int(readField(field(Param::PULSE_FILTER1).at(0, 2)).value_or(0)));
        pause->setValue(int(readField(field(Param::PULSE_FILTER1).at(2, 2)).value_or(0)));
    }
    void store() const
    {
        writeField(field(Param::PULSE_FILTER1).at(0, 2), pulse->value());
        writeField(field(Param::PULSE_FILTER1).at(2, 2), pause->value());
        if (leaks)
            writeField(field(Param::TRANS_PERIOD), pulse->value());
    }
};


} // namespace

class TestBindingConditions : public QObject
{
    Q_OBJECT

private slots:
    void init() { set_default_settings(); }

    // Every kind of binding gives back what it can show only repaired
    // until its widget is edited.
    void untouchedWidgetsGiveBackWhatTheyCannotShow()
    {
        BoundPage page;
        QSpinBox box;
        box.setRange(2, 100);
        QCheckBox bits;
        page.bindings.spin(&box, field(Param::PULSE_FILTER1).at(0, 2))
            .check(&bits, field(Param::COLLECTION_PERIOD), 0x30);
        writeField(field(Param::PULSE_FILTER1).at(0, 2), 0);
        writeField(field(Param::COLLECTION_PERIOD), 0x10); // one bit of the two the box owns
        page.fillCurrentDevSettings();
        QCOMPARE(box.value(), 2);
        QVERIFY(bits.isChecked());
        const ImageSnapshot read;
        page.collectNewDevSettings();
        QCOMPARE(ImageSnapshot::current(), read.bytes());

        // An edit is written; set back to what the fill showed, it is an
        // edit again, since the device now holds the other value.
        box.setValue(7);
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::PULSE_FILTER1).at(0, 2)), 7);
        box.setValue(2);
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::PULSE_FILTER1).at(0, 2)), 2);
        // Once the box is edited, all its bits follow it.
        bits.setChecked(false);
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::COLLECTION_PERIOD)), 0x00);

        // Bytes changed behind the page (a load without a fill) stay: nobody
        // edited the widget since its fill.
        page.fillCurrentDevSettings();
        writeField(field(Param::PULSE_FILTER1).at(0, 2), 55);
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::PULSE_FILTER1).at(0, 2)), 55);
    }

    void valuesNoWidgetShowsAreNamed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QString>("what"); // empty: the widget shows it
        QTest::newRow("list, a code no item carries")
            << "list" << qint64(7) << "TRANS_PERIOD: 7, which its list does not show";
        QTest::newRow("list, a code an item carries") << "list" << qint64(2) << "";
        QTest::newRow("list, withheld") << "withheld list" << qint64(7) << "";
        QTest::newRow("list, no device type's") << "image-only list" << qint64(7) << "";
        QTest::newRow("spin box, clamped") << "spin" << qint64(0) << "PULSE_FILTER1: 0, which its field does not show";
        QTest::newRow("spin box, in range") << "spin" << qint64(50) << "";
        QTest::newRow("box of two codes, neither") << "codes" << qint64(3) << "SOUND: 3, which its field does not show";
        QTest::newRow("flag, 3") << "flag" << qint64(3) << "SOUND: 3, which its field does not show";
        QTest::newRow("bits") << "bits" << qint64(0xEE) << "";
        QTest::newRow("time past a day")
            << "time" << qint64(90000) << "REQUEST_CYCLE: 90000, which its field does not show";
        // A phone field: "+" and digits.
        QTest::newRow("masked text, a number it takes") << "masked text" << qint64(0x33322b) << "";
        QTest::newRow("masked text, letters") << "masked text" << qint64(0x4141) << "GSM_NOTIFY_TEL_1";
        QTest::newRow("masked text, no text") << "masked text" << qint64(0) << "";
    }

    // What goes out as given that no widget shows is named, once each,
    // until the user sets the widget.
    void valuesNoWidgetShowsAreNamed()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, stored);
        QFETCH(QString, what);
        BoundPage page(DEV_KV31);
        QComboBox list;
        list.addItem(QStringLiteral("1"), 1);
        list.addItem(QStringLiteral("2"), 2);
        QComboBox twin; // shows the list's field too, and takes the user's pick
        twin.addItem(QStringLiteral("1"), 1);
        twin.addItem(QStringLiteral("2"), 2);
        QComboBox *picked = &list;
        QSpinBox spin;
        spin.setRange(2, 100);
        QCheckBox box;
        QTimeEdit time;
        QLineEdit text;
        text.setInputMask(QStringLiteral("+0000000000000"));
        QWidget *shown = nullptr;
        ParamField f = field(Param::SOUND);
        if (kind.endsWith(QLatin1String("list"))) {
            f = field(Param::TRANS_PERIOD);
            page.bindings.combo(&list, f);
            if (kind.startsWith(QLatin1String("withheld")))
                page.bindings.withheldBelow(2);
            else if (kind.startsWith(QLatin1String("image-only")))
                page.bindings.imageOnly();
            else
                page.bindings.combo(picked = &twin, f);
            shown = &list;
        } else if (kind == QLatin1String("spin")) {
            f = field(Param::PULSE_FILTER1).at(0, 2);
            page.bindings.spin(&spin, f);
            shown = &spin;
        } else if (kind == QLatin1String("codes")) {
            page.bindings.checkCodes(&box, f, 2, 1);
            shown = &box;
        } else if (kind == QLatin1String("flag")) {
            page.bindings.flag(&box, f);
            shown = &box;
        } else if (kind == QLatin1String("bits")) {
            page.bindings.check(&box, f, 0x0F);
            shown = &box;
        } else if (kind == QLatin1String("time")) {
            f = field(Param::REQUEST_CYCLE);
            page.bindings.time(&time, f);
            shown = &time;
        } else if (kind == QLatin1String("masked text")) {
            f = field(Param::GSM_NOTIFY_TEL_1).at(0, 8);
            page.bindings.text(&text, f);
            shown = &text;
        }
        page.setFirmwareVersion(1);
        writeField(f, stored);
        page.fillCurrentDevSettings();
        const auto named = [&page] {
            QStringList whats;
            for (const UnreadableBytes &bytes : page.unreadableSettings()) {
                whats << bytes.what;
                if (bytes.dropped)
                    whats << QStringLiteral("dropped");
            }
            return whats.join(QLatin1String("; "));
        };
        QCOMPARE(named(), what);
        page.collectNewDevSettings();
        QCOMPARE(named(), what);
        QCOMPARE(readField(f), stored);

        // Set by the user, the field goes out as shown.
        if (shown == &list)
            picked->setCurrentIndex(1);
        else if (shown == &spin)
            spin.setValue(9);
        else if (shown == &box)
            box.toggle();
        else if (shown == &time)
            time.setTime(QTime(2, 0));
        else if (shown == &text)
            text.setText(QStringLiteral("+79"));
        page.collectNewDevSettings();
        QCOMPARE(named(), QString());
    }

    void editorKeepsEachPieceNobodyEdited_data()
    {
        QTest::addColumn<bool>("storesEachChange");
        QTest::newRow("stores on collect") << false;
        // As the Modbus reads do: the pieces nobody touched are written in
        // the editor's own form before the collect.
        QTest::newRow("stores each change at once") << true;
    }

    void editorKeepsEachPieceNobodyEdited()
    {
        QFETCH(bool, storesEachChange);
        BoundPage page;
        FilterEditor editor;
        page.bindings.editor(&editor, {{Param::PULSE_FILTER1, 2}}, [&] { editor.load(); }, [&] { editor.store(); });
        writeField(field(Param::PULSE_FILTER1).at(0, 2), 0);
        writeField(field(Param::PULSE_FILTER1).at(2, 2), 500);
        page.fillCurrentDevSettings();
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::PULSE_FILTER1).at(0, 2)), 0);
        QCOMPARE(readField(field(Param::PULSE_FILTER1).at(2, 2)), 500);
        if (storesEachChange) {
            for (QSpinBox *box : {editor.pulse, editor.pause})
                QObject::connect(box, &QSpinBox::valueChanged, &editor, [&] { editor.store(); });
        }

        // The pause edited: the pulse nobody touched stays as read.
        editor.pause->setValue(40);
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::PULSE_FILTER1).at(0, 2)), 0);
        QCOMPARE(readField(field(Param::PULSE_FILTER1).at(2, 2)), 40);
        QCOMPARE(page.bindings.ids(), QList<uint16_t>{Param::PULSE_FILTER1});

        // What the device gives behind the page (an answer, a write it took)
        // is what the pulse nobody touched goes back to.
        writeField(field(Param::PULSE_FILTER1).at(0, 2), 77);
        UserEdits::given(Param::PULSE_FILTER1);
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::PULSE_FILTER1).at(0, 2)), 77);
    }

    void filledOnlyWhenWrittenKeepsWhatItShowedOutsideItsLevels()
    {
        BoundPage page;
        FilterEditor editor;
        page.bindings.editor(&editor, {{Param::PULSE_FILTER1, 2}}, [&] { editor.load(); }, [&] { editor.store(); })
            .fromLevel(1)
            .filledOnlyWhenWritten();
        page.setFirmwareVersion(0);
        writeField(field(Param::PULSE_FILTER1).at(0, 2), 40);
        page.fillCurrentDevSettings();
        QCOMPARE(editor.pulse->value(), 2);
        // The window opens: the editor shows the images, and goes back as read.
        page.setFirmwareVersion(1);
        QCOMPARE(editor.pulse->value(), 40);
        writeField(field(Param::PULSE_FILTER1).at(0, 2), 50);
        page.fillCurrentDevSettings();
        QCOMPARE(editor.pulse->value(), 50);
        // Closed again: a fill leaves it alone and a collect writes nothing.
        page.setFirmwareVersion(0);
        writeField(field(Param::PULSE_FILTER1).at(0, 2), 60);
        page.fillCurrentDevSettings();
        QCOMPARE(editor.pulse->value(), 50);
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::PULSE_FILTER1).at(0, 2)), 60);
    }

    void levelsDecideWhatIsWritten()
    {
        BoundPage page;
        QComboBox *older = codeList({1, 2, 3});
        QComboBox *newer = codeList({1, 2, 3});
        page.bindings.combo(older, field(Param::TRANS_PERIOD)).belowLevel(2);
        page.bindings.combo(newer, field(Param::COLLECTION_PERIOD)).fromLevel(2);
        writeField(field(Param::TRANS_PERIOD), 1);
        writeField(field(Param::COLLECTION_PERIOD), 1);
        page.fillCurrentDevSettings();

        // An unknown level writes both.
        older->setCurrentIndex(1);
        newer->setCurrentIndex(1);
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::TRANS_PERIOD)), 2);
        QCOMPARE(readField(field(Param::COLLECTION_PERIOD)), 2);

        const struct {
            int level;
            qint64 trans, collection;
        } rows[] = {{0, 3, 2}, {1, 3, 2}, {2, 2, 3}, {5, 2, 3}};
        for (const auto &row : rows) {
            writeField(field(Param::TRANS_PERIOD), 2);
            writeField(field(Param::COLLECTION_PERIOD), 2);
            page.setFirmwareVersion(row.level);
            page.fillCurrentDevSettings();
            older->setCurrentIndex(2);
            newer->setCurrentIndex(2);
            page.collectNewDevSettings();
            QCOMPARE(readField(field(Param::TRANS_PERIOD)), row.trans);
            QCOMPARE(readField(field(Param::COLLECTION_PERIOD)), row.collection);
        }
        delete older;
        delete newer;
    }

    void aWindowThatOpensShowsTheImages()
    {
        BoundPage page;
        QComboBox *newer = codeList({1, 2, 3});
        page.bindings.combo(newer, field(Param::COLLECTION_PERIOD)).fromLevel(1);
        page.setFirmwareVersion(0);
        writeField(field(Param::COLLECTION_PERIOD), 3);
        page.fillCurrentDevSettings();
        newer->setCurrentIndex(0); // chosen while it is not written
        page.setFirmwareVersion(1);
        QCOMPARE(newer->currentData().toInt(), 3);
        delete newer;
    }

    void withheldListShowsTheNoteAndComesBackSelected()
    {
        BoundPage page;
        QComboBox *list = codeList({5, 6, 7});
        QSpinBox box;
        box.setRange(0, 100);
        page.bindings.levelNote("Own", "Please, update device firmware");
        page.bindings.combo(list, field(Param::TRANS_PERIOD)).withheldBelow(1);
        page.bindings.spin(&box, field(Param::COLLECTION_PERIOD)).withheldBelow(1).fromLevel(1);
        writeField(field(Param::TRANS_PERIOD), 6);
        writeField(field(Param::COLLECTION_PERIOD), 9);

        page.setFirmwareVersion(0);
        page.fillCurrentDevSettings();
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->currentText(), QStringLiteral("Please, update device firmware"));
        QVERIFY(!list->isEnabled());
        QVERIFY(!box.isEnabled());
        // The note stands for no code: nobody chose it, so what was read stays.
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::TRANS_PERIOD)), 6);
        QCOMPARE(readField(field(Param::COLLECTION_PERIOD)), 9);

        writeField(field(Param::TRANS_PERIOD), 7);
        page.setFirmwareVersion(3);
        QCOMPARE(list->count(), 3);
        QVERIFY(list->isEnabled() && box.isEnabled());
        QCOMPARE(list->currentData().toInt(), 7);
        QCOMPARE(box.value(), 9);
        // Back to 0 and up again, both ways.
        page.setFirmwareVersion(0);
        QCOMPARE(list->count(), 1);
        page.setFirmwareVersion(1);
        QCOMPARE(list->currentData().toInt(), 7);
        delete list;
    }

    void forTypesLeavesOtherTypesOut()
    {
        QSpinBox a, b;
        a.setRange(0, 255);
        b.setRange(0, 255);
        BoundPage kv31(DEV_KV31);
        kv31.bindings.spin(&a, field(Param::TRANS_PERIOD)).forTypes({DEV_KV32, DEV_KV33}).imageOnly();
        kv31.bindings.spin(&b, field(Param::COLLECTION_PERIOD)).forTypes({DEV_KV31});
        QCOMPARE(kv31.bindings.bindings().size(), size_t(1));
        QCOMPARE(kv31.bindings.bindings().front().widget, &b);
        // The left-out binding's condition did not land on another one.
        QVERIFY(!kv31.bindings.bindings().front().imageOnly);
    }

    // A page showing the same fields for several types: a field only some
    // of them exchange stays bound, in the image only, for the others.
    void imageOnlyUnlessTheTypeExchangesIt()
    {
        QSpinBox accel, scan;
        for (EDeviceType type : {DEV_GT1, DEV_GT411}) {
            BoundPage page(type);
            page.bindings.spin(&accel, field(Param::ACCELEROMETER_DISABLE))
                .imageOnlyUnless({DEV_GT1})
                .spin(&scan, field(Param::BLE_SCAN_TIME))
                .imageOnlyUnless({DEV_GT411, DEV_SMART_KIVU});
            QCOMPARE(page.bindings.bindings().size(), size_t(2));
            QCOMPARE(page.bindings.bindings().front().imageOnly, type != DEV_GT1);
            QCOMPARE(page.bindings.bindings().back().imageOnly, type != DEV_GT411);
            QCOMPARE(PageRoundTrip::boundIdProblem(page, type), QString());
        }
    }

    void roundTripWalksEditorsAndLevels()
    {
        {
            BoundPage page(DEV_KV31);
            FilterEditor editor;
            editor.setObjectName(QStringLiteral("filters"));
            QComboBox *newer = codeList({1, 2, 3});
            newer->setObjectName(QStringLiteral("newer"));
            page.bindings.editor(&editor, {{Param::PULSE_FILTER1, 2}}, [&] { editor.load(); }, [&] { editor.store(); });
            page.bindings.combo(newer, field(Param::TRANS_PERIOD)).fromLevel(1);
            QCOMPARE(PageRoundTrip::problem(page, DEV_KV31), QString());
            delete newer;
        }
        {
            BoundPage page(DEV_KV31);
            FilterEditor editor;
            editor.setObjectName(QStringLiteral("filters"));
            editor.leaks = true;
            page.bindings.editor(&editor, {{Param::PULSE_FILTER1, 2}}, [&] { editor.load(); }, [&] { editor.store(); });
            const QString found = PageRoundTrip::problem(page, DEV_KV31);
            QVERIFY2(found.endsWith(ImageSnapshot::describe(ImageSnapshot::position(Param::TRANS_PERIOD, 0))),
                     qPrintable(found));
        }
        {
            // A binding that writes below its level is found.
            class WrongLevelPage : public BoundPage
            {
            public:
                QComboBox *newer = codeList({1, 2, 3});
                WrongLevelPage() : BoundPage(DEV_KV31)
                {
                    newer->setObjectName(QStringLiteral("newer"));
                    bindings.combo(newer, field(Param::TRANS_PERIOD)).fromLevel(1);
                }
                ~WrongLevelPage() override { delete newer; }
                void collectNewDevSettings() override
                {
                    bindings.collect();
                    writeField(field(Param::TRANS_PERIOD), newer->currentData().toInt());
                }
            } page;
            const QString found = PageRoundTrip::problem(page, DEV_KV31);
            QVERIFY2(found.endsWith(ImageSnapshot::describe(ImageSnapshot::position(Param::TRANS_PERIOD, 0))),
                     qPrintable(found));
        }
    }
};

QTEST_MAIN(TestBindingConditions)
#include "tst_bindingconditions.moc"
