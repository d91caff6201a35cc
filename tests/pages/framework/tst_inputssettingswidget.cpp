/*
 * Checks InputsSettingsWidget against the raw DeviceSettings bytes of up to four inputs. Each test
 * starts from a zeroed image with defaults applied, writes records at fixed offsets and builds a
 * widget for a device type and input count, which reads the image when constructed. It then checks
 * the boxes, calls updateSetting and compares the bytes with an ImageSnapshot or with expected
 * values. offsetsMatchDictionary ties the fixed offsets to the parameter dictionary, so the direct
 * byte writes in the other tests address the same records the widget finds by id. Enabling rules,
 * the modeInputChanged signal, label parsing, hidden rows, box sizing and retranslation are tested
 * too.
 */
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTranslator>
#include <QtEndian>
#include <QtTest>

#include <climits>
#include <cstring>

#include "fake_system.h"
#include "imagesnapshot.h"
#include "inputssettingswidget.h"

using namespace InputsLayout;

namespace {

// Where the device keeps input 1's records; the next inputs follow at the
// stride. The widget finds them by parameter id; these pin the layout.
constexpr int kModeOffset = 2477;        // INPUT1_MODE .. INPUT4_MODE, 1 byte each
constexpr int kGuardModeOffset = 2525;   // INPUT1_GUARD_MODE .. INPUT4_GUARD_MODE, 1 byte each
constexpr int kPulseFilterOffset = 2413; // PULSE_FILTER1 .. 4: uint16 pulse, uint16 pause
constexpr int kPulseFilterStride = 4;
constexpr int kPulseLimitOffset = 2481;  // PULSE_LIMIT1 .. 4
// offsetsMatchDictionary expects this record to be 11 bytes. Input 3's record therefore starts at
// 2481 + 2 * 11 = 2503.
constexpr int kPulseLimitStride = int(sizeof(PulseLimitRecord));

// Marks every text of one context, so a test can tell translated from untranslated.
class MarkingTranslator : public QTranslator
{
public:
    // Reports itself non-empty, since no translation file is loaded into it and translate()
    // supplies every text.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string for other contexts leaves their texts untranslated. Every text of the
        // widget's context comes back with "T:" in front of it.
        return qstrcmp(context, "InputsSettingsWidget") == 0 ? QStringLiteral("T:") + QString::fromUtf8(source)
                                                             : QString();
    }
};

// One input's values in record order: mode byte, guard-mode byte, the filter's pulse and pause,
// then the limit record's fields.
struct InputFixture {
    uint8_t mode, guard;
    uint16_t pulse, pause;
    uint8_t flags, morePeriod;
    uint32_t moreCount;
    uint8_t lessPeriod;
    uint32_t lessCount;
};

// Distinct values per input and field; a guard input carries no alarm flags,
// since the widget never stores alarms for it.
const InputFixture kFixture[4] = {
    {1, 3, 2, 65535, 3, 5, 0, 4, 1},
    {2, 2, 120, 340, 0, 7, 2147483647, 3, 77},
    {1, 1, 65534, 9, 1, 1, 123456, 2, 654321},
    {1, 2, 500, 2, 2, 6, 42, 4, 2147483647},
};

// Little-endian, as the device stores them. The limit record holds the flags at byte 0, the
// more-than period at 1, its count at 2..5, the less-than period at 6 and its count at 7..10. For
// example, input 2's pause goes to 2413 + 4 + 2 = 2419.
void writeFixture()
{
    for (int i = 0; i < 4; ++i) {
        const InputFixture &f = kFixture[i];
        DeviceSettings[kModeOffset + i] = f.mode;
        DeviceSettings[kGuardModeOffset + i] = f.guard;
        uint8_t *filter = DeviceSettings + kPulseFilterOffset + i * kPulseFilterStride;
        qToLittleEndian<quint16>(f.pulse, filter);
        qToLittleEndian<quint16>(f.pause, filter + 2);
        uint8_t *limit = DeviceSettings + kPulseLimitOffset + i * kPulseLimitStride;
        limit[0] = f.flags;
        limit[1] = f.morePeriod;
        qToLittleEndian<quint32>(f.moreCount, limit + 2);
        limit[6] = f.lessPeriod;
        qToLittleEndian<quint32>(f.lessCount, limit + 7);
    }
}

// The controls that only Pulse mode uses. Guard mode must disable every one of them.
QList<QWidget *> pulseOnlyControls(const InputForms &f)
{
    return {f.pulseDuration, f.pauseDuration, f.moreThanCheck,  f.lessThanCheck,
            f.moreThanCount, f.moreThanPeriod, f.lessThanCount, f.lessThanPeriod};
}

} // namespace

class TestInputsSettingsWidget : public QObject
{
    Q_OBJECT

private slots:
    // Zeroing first keeps bytes that one test scrambled from reaching the next test.
    void init()
    {
        std::memset(DeviceSettings, 0, DEVICE_SETTINGS_SIZE);
        set_default_settings();
    }

    // For example, with n = 2 the record with id 39 must point at DeviceSettings + 2526 and be 1
    // byte long.
    void offsetsMatchDictionary()
    {
        for (int n = 1; n <= 4; ++n) {
            const struct {
                uint16_t id;
                const uint8_t *where;
                int size;
            } expected[] = {
                {uint16_t(11 + n), DeviceSettings + kModeOffset + n - 1, 1},
                {uint16_t(37 + n), DeviceSettings + kGuardModeOffset + n - 1, 1},
                {uint16_t(153 + n), DeviceSettings + kPulseFilterOffset + (n - 1) * kPulseFilterStride, 4},
                {uint16_t(241 + n), DeviceSettings + kPulseLimitOffset + (n - 1) * kPulseLimitStride, 11},
            };
            for (const auto &e : expected) {
                const SettingStateRecord *rec = FindSettingRecord(e.id);
                QVERIFY2(rec, qPrintable(QString::number(e.id)));
                QCOMPARE(rec->storage, e.where);
                QCOMPARE(int(rec->size), e.size);
            }
        }
    }

    void roundTripIsByteExact()
    {
        // Everything around the inputs' records must come out untouched too.
        for (int i = 0; i < DEVICE_SETTINGS_SIZE; ++i)
            DeviceSettings[i] = uint8_t(i * 7 + 3);
        // The fixture overwrites only the inputs' records. The byte pattern stays everywhere else,
        // so any stray write changes a distinctive value.
        writeFixture();
        const ImageSnapshot before;

        InputsSettingsWidget w(DEV_KV32_V2, 4, nullptr);
        QCOMPARE(w.inputsCount(), 4);
        // Each of these reads a different input and field from the fixture: input 2's mode 2,
        // input 3's count 123456, input 4's count 2^31-1 and input 1's pause 65535.
        QCOMPARE(w.inputForms(1).mode->currentData().toInt(), 2);
        QCOMPARE(w.inputForms(2).moreThanCount->value(), 123456);
        QCOMPARE(w.inputForms(3).lessThanCount->value(), 2147483647);
        QCOMPARE(w.inputForms(0).pauseDuration->value(), 65535);

        for (int i = 0; i < 4; ++i) { // scramble the records, so only the widgets hold the values
            DeviceSettings[kModeOffset + i] = 0xEE;
            DeviceSettings[kGuardModeOffset + i] = 0xEE;
            std::memset(DeviceSettings + kPulseFilterOffset + i * kPulseFilterStride, 0xEE, kPulseFilterStride);
            // The alarm flags' other bits are no box's: they stay in the record.
            uint8_t *limit = DeviceSettings + kPulseLimitOffset + i * kPulseLimitStride;
            // Inverting the two alarm bits makes the widget rewrite them from its boxes. The other
            // flag bits must survive as they are in the record.
            const uint8_t flags = uint8_t(limit[0] ^ (kFlagMoreThan | kFlagLessThan));
            std::memset(limit, 0xEE, kPulseLimitStride);
            limit[0] = flags;
        }
        // Only the boxes now hold the records' values. Matching the snapshot shows every field is
        // written back byte for byte.
        w.updateSetting();
        QCOMPARE(ImageSnapshot::current(), before.bytes());
    }

    // stored is placed at offset, the widget is built, and written is what updateSetting must
    // leave there. For example, a stored pulse of 0 comes back as 2, and a count of 2^31 comes
    // back capped at 0x7FFFFFFF. Codes 9 and 16 stay as they are, because the DEV_ZT81 list holds
    // them.
    void storedValuesAreRepaired_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<quint32>("stored");
        QTest::addColumn<quint32>("written");

        const int filter = kPulseFilterOffset, limit = kPulseLimitOffset;
        QTest::newRow("pulse 0") << int(DEV_KV32_V2) << filter << 2 << 0u << 2u;
        QTest::newRow("pause 1") << int(DEV_KV32_V2) << filter + 2 << 2 << 1u << 2u;
        QTest::newRow("less-than count 0") << int(DEV_KV32_V2) << limit + 7 << 4 << 0u << 1u;
        QTest::newRow("more-than count 2^31") << int(DEV_KV32_V2) << limit + 2 << 4 << 0x80000000u << 0x7FFFFFFFu;
        QTest::newRow("less-than count 2^32-1") << int(DEV_KV32_V2) << limit + 7 << 4 << 0xFFFFFFFFu << 0x7FFFFFFFu;
        QTest::newRow("15 s in long list") << int(DEV_ZT81) << limit + 1 << 1 << 9u << 9u;
        QTest::newRow("9 h in long list") << int(DEV_ZT81) << limit + 6 << 1 << 16u << 16u;
    }

    // A list without an item for the stored code shows none and keeps the code.
    void listsWithoutItemKeepTheStoredCode_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("stored");
        QTest::newRow("15 s not in the short period list") << kPulseLimitOffset + 1 << 9;
        QTest::newRow("unknown mode") << kModeOffset << 7;
        QTest::newRow("unknown count-at") << kGuardModeOffset << 4;
    }

    // Each row breaks only one of the three lists, so only one box needs to show no item. The
    // other two may show their defaults.
    void listsWithoutItemKeepTheStoredCode()
    {
        QFETCH(int, offset);
        QFETCH(int, stored);
        DeviceSettings[offset] = uint8_t(stored);
        InputsSettingsWidget w(DEV_KV32_V2, 1, nullptr);
        const QList<QComboBox *> lists = {w.inputForms(0).mode, w.inputForms(0).countAt,
                                          w.inputForms(0).moreThanPeriod};
        // An index of -1 means the box shows no item for the stored code.
        QVERIFY(std::any_of(lists.begin(), lists.end(), [](QComboBox *box) { return box->currentIndex() < 0; }));
        w.updateSetting();
        QCOMPARE(int(DeviceSettings[offset]), stored);
    }

    void storedValuesAreRepaired()
    {
        QFETCH(int, type);
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(quint32, stored);
        QFETCH(quint32, written);

        uint8_t *p = DeviceSettings + offset;
        const auto put = [&](quint32 v) {
            if (width == 1)
                *p = uint8_t(v);
            else if (width == 2)
                qToLittleEndian<quint16>(quint16(v), p);
            else
                qToLittleEndian<quint32>(v, p);
        };
        const auto get = [&]() -> quint32 {
            return width == 1 ? *p : width == 2 ? qFromLittleEndian<quint16>(p) : qFromLittleEndian<quint32>(p);
        };
        put(stored);
        InputsSettingsWidget w(EDeviceType(type), 1, nullptr);
        // The sentinel is written after the widget has read the stored value. The checked value
        // can therefore only come from the widget, and it differs from every expected value.
        put(0xABCDEF);
        w.updateSetting();
        QCOMPARE(get(), written);
    }

    void periodListsByType()
    {
        InputsSettingsWidget shortList(DEV_KV32_V2, 1, nullptr);
        InputsSettingsWidget longList(DEV_ZT81, 1, nullptr);
        // The short list has 7 period items and the long list 15. Both lists include code 9 and
        // code 16 only in the long one, as the repair rows above rely on.
        QCOMPARE(shortList.inputForms(0).moreThanPeriod->count(), 7);
        QCOMPARE(longList.inputForms(0).lessThanPeriod->count(), 15);
        // The default 24 hours is offered by both lists.
        QCOMPARE(shortList.inputForms(0).moreThanPeriod->currentData().toInt(), 4);
        QCOMPARE(longList.inputForms(0).moreThanPeriod->currentData().toInt(), 4);
    }

    void inputCountIsLimited_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("built");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("negative") << -3 << 0;
        QTest::newRow("four") << 4 << 4;
        QTest::newRow("too many") << 9 << 4;
    }

    void inputCountIsLimited()
    {
        QFETCH(int, asked);
        QFETCH(int, built);
        writeFixture();
        const ImageSnapshot before;
        // An asked count below 0 is raised to 0 and one above 4 is cut to 4. Matching the snapshot
        // also shows that no record past input 4 is written, and that the fixture's valid values
        // come back unchanged.
        InputsSettingsWidget w(DEV_KV31_V2, asked, nullptr);
        QCOMPARE(w.inputsCount(), built);
        w.updateSetting();
        // Valid values come back unchanged, and nothing is written past input 4.
        QCOMPARE(ImageSnapshot::current(), before.bytes());
    }

    void guardModeDisablesPulseControlsAndStoresNoAlarms()
    {
        // Alarms ticked in the record take no input while the input guards,
        // however the fill reached the boxes.
        DeviceSettings[kModeOffset] = kModeGuard;
        DeviceSettings[kPulseLimitOffset] = kFlagMoreThan | kFlagLessThan;
        // The pulse controls are checked twice: once straight after construction and again after
        // updateUI refills the boxes. Both paths must leave them disabled.
        InputsSettingsWidget w(DEV_KV31_V2, 1, nullptr);
        const InputForms &f = w.inputForms(0);
        for (QWidget *c : pulseOnlyControls(f))
            QVERIFY(!c->isEnabled());
        QVERIFY(f.countAt->isEnabled());
        w.updateUI();
        for (QWidget *c : pulseOnlyControls(f))
            QVERIFY(!c->isEnabled());

        f.moreThanCheck->setChecked(true);
        f.lessThanCheck->setChecked(true);
        w.updateSetting();
        // While the input guards, ticks made by hand still store no alarm flags.
        QCOMPARE(int(DeviceSettings[kPulseLimitOffset]), 0);

        // Back to Pulse: an alarm's count and period take input while it is ticked.
        f.moreThanCheck->setChecked(false);
        f.lessThanCheck->setChecked(false);
        // Index 0 is Pulse. Both alarms are unticked at this point, so only their checkboxes and
        // the pulse fields take input.
        f.mode->setCurrentIndex(0);
        for (QWidget *c : pulseOnlyControls(f)) {
            const bool alarmField = c == f.moreThanCount || c == f.moreThanPeriod || c == f.lessThanCount
                                    || c == f.lessThanPeriod;
            QCOMPARE(c->isEnabled(), !alarmField);
        }
        f.lessThanCheck->setChecked(true);
        f.moreThanCheck->setChecked(true);
        // Unticking the more-than alarm disables its own count and period only. The less-than
        // fields stay enabled because that alarm is still ticked.
        f.moreThanCheck->setChecked(false);
        QVERIFY(!f.moreThanCount->isEnabled());
        QVERIFY(!f.moreThanPeriod->isEnabled());
        QVERIFY(f.lessThanCount->isEnabled());

        f.lessThanCheck->setChecked(true);
        w.updateSetting();
        QCOMPARE(int(DeviceSettings[kPulseLimitOffset]), int(kFlagLessThan));
    }

    void modeChangeIsSignalled()
    {
        InputsSettingsWidget w(DEV_KV32_V2, 4, nullptr);
        QSignalSpy spy(&w, &InputsSettingsWidget::modeInputChanged);
        w.inputForms(2).mode->setCurrentIndex(1);
        w.inputForms(2).mode->setCurrentIndex(0);
        // The signal carries the input's 1-based number and the mode box's index. For example,
        // inputForms(2) index 1 gives {3, 1}.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0), (QVariantList{3, 1}));
        QCOMPARE(spy.at(1), (QVariantList{3, 0}));

        spy.clear();
        DeviceSettings[kModeOffset + 1] = kModeGuard;
        w.updateUI();
        // updateUI signals only the row whose mode the image changed, not all four rows.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0), (QVariantList{2, 1}));
    }

    // The number is found before, after or glued to the words of the label. A label without a
    // number gives 0.
    void inputNumberIsFoundWhereverTheTranslationPutsIt_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("number");
        QTest::newRow("english") << "Input 3:" << 3;
        QTest::newRow("number first") << "3-й вход:" << 3;
        QTest::newRow("no blank") << "Вход№4:" << 4;
        QTest::newRow("no number") << "Input:" << 0;
    }

    void inputNumberIsFoundWhereverTheTranslationPutsIt()
    {
        QFETCH(QString, label);
        QFETCH(int, number);
        QCOMPARE(InputsSettingsWidget::inputNumberFromLabel(label), number);
    }

    void labelWithoutNumberStillNamesItsRow()
    {
        InputsSettingsWidget w(DEV_KV32_V2, 4, nullptr);
        QSignalSpy spy(&w, &InputsSettingsWidget::modeInputChanged);
        w.inputForms(3).inputLabel->setText(QStringLiteral("Input:"));
        w.inputForms(3).mode->setCurrentIndex(1);
        // The label has no number, yet the signal still names input 4. The row, not its text,
        // identifies the input.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0), (QVariantList{4, 1}));
    }

    void hiddenRowsAreStillLoadedAndStored()
    {
        qToLittleEndian<quint16>(321, DeviceSettings + kPulseFilterOffset + kPulseFilterStride);
        InputsSettingsWidget w(DEV_ZT81, 2, nullptr);
        // Shrinking the count only hides row 2. Its boxes keep their loaded values and are still
        // stored by updateSetting.
        w.setInputsCount(1);
        QVERIFY(w.inputForms(1).mode->isHidden());
        QVERIFY(w.inputForms(1).inputLabel->isHidden());
        QVERIFY(!w.inputForms(0).mode->isHidden());
        QCOMPARE(w.inputForms(1).pulseDuration->value(), 321);

        w.inputForms(1).pulseDuration->setValue(654);
        w.updateSetting();
        QCOMPARE(qFromLittleEndian<quint16>(DeviceSettings + kPulseFilterOffset + kPulseFilterStride), quint16(654));
        w.setInputsCount(2);
        QVERIFY(!w.inputForms(1).mode->isHidden());
    }

    // The alarm counts take the room of six digits, not of the ten their
    // range allows, but a longer value gets all the room it needs.
    void countBoxesNeverHideADigit()
    {
        InputsSettingsWidget widget(DEV_KV31_V2, 1);
        QSpinBox *count = widget.inputForms(0).moreThanCount;
        QSpinBox tenDigits;
        tenDigits.setRange(0, INT_MAX);
        // Until its value is long, the count box asks for less room than a box whose range allows
        // ten digits.
        QVERIFY(count->minimumSizeHint().width() < tenDigits.minimumSizeHint().width());
        count->setValue(INT_MAX);
        // At INT_MAX both hints match, so no digit is cut off.
        QCOMPARE(count->sizeHint().width(), tenDigits.sizeHint().width());
        QCOMPARE(count->minimumSizeHint().width(), tenDigits.minimumSizeHint().width());
    }

    void languageChangeRetranslatesAndKeepsEdits()
    {
        InputsSettingsWidget w(DEV_ZT81, 2, nullptr);
        const InputForms &f = w.inputForms(1);
        // The pulse value and the mode choice are made before the language change. They must
        // survive the rebuilt texts.
        f.pulseDuration->setValue(777); // an edit not yet collected
        f.mode->setCurrentIndex(1);

        MarkingTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        QCoreApplication::processEvents(); // the change reaches widgets as a posted event
        QCOMPARE(f.inputLabel->text(), QStringLiteral("T:Input 2:"));
        QCOMPARE(f.mode->itemText(1), QStringLiteral("T:Guard"));
        // Texts stay with their codes.
        const int hour = f.moreThanPeriod->findText(QStringLiteral("T:1 hour"));
        // Each item keeps its code through retranslation: "1 hour" keeps code 1 and "9 hours"
        // keeps code 16.
        QCOMPARE(f.moreThanPeriod->itemData(hour).toInt(), 1);
        const int nine = f.lessThanPeriod->findText(QStringLiteral("T:9 hours"));
        QCOMPARE(f.lessThanPeriod->itemData(nine).toInt(), 16);
        QCOMPARE(f.pulseDuration->value(), 777);
        QCOMPARE(f.mode->currentIndex(), 1);

        QCoreApplication::removeTranslator(&translator);
        // Removing the translator also arrives as a posted event. The plain texts return only
        // after the events are processed.
        QCoreApplication::processEvents();
        QCOMPARE(f.inputLabel->text(), QStringLiteral("Input 2:"));
    }
};

QTEST_MAIN(TestInputsSettingsWidget)
#include "tst_inputssettingswidget.moc"
