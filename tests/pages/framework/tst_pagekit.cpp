// The page kit: setting bindings by parameter id, the list-selection rule,
// the shared lists' language change and the retranslate hook.
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QList>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTranslator>

#include <cstring>

#include "DevicesInterface.h"
#include "boundpage.h"
#include "fieldproblems.h"
#include "fake_system.h"
#include "imagesnapshot.h"
#include "pageroundtrip.h"
#include "parameterids.h"
#include "retranslatable.h"
#include "settingbindings.h"
#include "withheldlist.h"
#include "translatedlist.h"
#include "useredits.h"

Q_DECLARE_METATYPE(ParamField)

namespace {

class ListsPage : public DevicesInterface
{
public:
    ListsPage()
    {
        for (const char *name : {"DevTransmissionPeriod", "DevTimeZone", "PluggedDeviceType_new_1", "gt1SignalStr"}) {
            auto *box = new QComboBox(this);
            box->setObjectName(QLatin1String(name));
        }
        initializeComboBoxes(this);
        // An item of the page's own among the shared ones.
        findChild<QComboBox *>(QStringLiteral("DevTransmissionPeriod"))->addItem(QStringLiteral("own item"), 99);
    }
    void collectNewDevSettings() override {}
    void fillCurrentDevSettings() override {}
    void updateState(int) override {}
    void setFirmwareVersion(int) override {}
    void changeAppMod(QString) override {}
};

// Two lists named like the shared collection period: a binding shows the
// first from a setting of its own, the shared fill selects the second.
class NamedListsPage : public BoundPage
{
public:
    QComboBox *own = new QComboBox(this);
    QComboBox *shared = new QComboBox(this);
    NamedListsPage()
    {
        own->setObjectName(QStringLiteral("MoveCollectionPeriod"));
        shared->setObjectName(QStringLiteral("DevCollectionPeriod"));
        initializeComboBoxes(this);
        bindings.combo(own, field(Param::GT_MOVE_COLLECTION_PERIOD));
    }
    void fillCurrentDevSettings() override
    {
        setDataToComboBoxes(this);
        bindings.fill();
    }
};

// Writes a second field from the widget that is bound to the first.
class LeakyPage : public BoundPage
{
public:
    QSpinBox period;
    LeakyPage()
    {
        period.setObjectName(QStringLiteral("period"));
        period.setRange(1, 16);
        bindings.spin(&period, field(Param::TRANS_PERIOD));
    }
    void collectNewDevSettings() override
    {
        bindings.collect();
        writeField(field(Param::COLLECTION_PERIOD), period.value());
    }
};

// Two lists kept in order by a rule: raising the first raises the second.
class OrderedPairPage : public BoundPage
{
public:
    QComboBox low;
    QComboBox high;
    explicit OrderedPairPage(bool tied)
    {
        low.setObjectName(QStringLiteral("low"));
        high.setObjectName(QStringLiteral("high"));
        for (int t = 0; t < 10; ++t) {
            low.addItem(QString::number(t), t);
            high.addItem(QString::number(t + 1), t + 1);
        }
        bindings.combo(&high, field(Param::TEMPERATURE_LIMIT_HIGH)).combo(&low, field(Param::TEMPERATURE_LIMIT_LOW));
        if (tied)
            bindings.tie(&low, &high);
        QObject::connect(&low, &QComboBox::currentIndexChanged, &high, [this](int index) {
            if (index >= 0 && high.currentIndex() >= 0 && index >= high.currentIndex())
                high.setCurrentIndex(index);
        });
    }
};

// Binds a field that no device type's lists carry.
class ImageOnlyPage : public BoundPage
{
public:
    QSpinBox dust;
    explicit ImageOnlyPage(bool marked)
    {
        dust.setRange(0, 65535);
        bindings.spin(&dust, field(Param::THRESHOLD_FOG_MIN));
        if (marked)
            bindings.imageOnly();
    }
};

// Translates the context "Own" by putting the text in brackets.
class BracketTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return qstrcmp(context, "Own") == 0 ? u'[' + QString::fromUtf8(source) + u']' : QString();
    }
};

class CountingWidget : public Retranslatable<QWidget>
{
public:
    int retranslated = 0;

protected:
    void retranslate() override { ++retranslated; }
};


} // namespace

class TestPageKit : public QObject
{
    Q_OBJECT

private slots:
    void init() { set_default_settings(); }

    void fieldsReadAndWriteByParameterId_data()
    {
        QTest::addColumn<ParamField>("f");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<qint64>("value");
        QTest::newRow("signed 16-bit") << field(Param::TIMEZONE).signedValue() << QByteArray("\xC4\xFF", 2) << qint64(-60);
        QTest::newRow("unsigned 16-bit") << field(Param::TIMEZONE) << QByteArray("\xC4\xFF", 2) << qint64(65476);
        QTest::newRow("byte inside a record") << field(Param::PULSE_FILTER1).at(2, 2) << QByteArray("\x01\x02\x03\x04", 4)
                                              << qint64(0x0403);
        QTest::newRow("32-bit") << field(Param::DEVICE_ADDRESS) << QByteArray("\xFF\xFF\xFF\xFF", 4) << qint64(4294967295);
    }

    void fieldsReadAndWriteByParameterId()
    {
        QFETCH(ParamField, f);
        QFETCH(QByteArray, stored);
        QFETCH(qint64, value);
        std::memcpy(parameterBytes(f.id), stored.constData(), size_t(stored.size()));
        QCOMPARE(readField(f), std::optional<qint64>(value));
        QCOMPARE(fieldNumber(f), QString::number(value));
        const ImageSnapshot before;
        QVERIFY(writeField(f, value));
        QCOMPARE(ImageSnapshot::current(), before.bytes());
    }

    void fieldsOutsideTheirRecordAreRefused()
    {
        QVERIFY(!readField(field(0)));
        QVERIFY(!readField(field(Param::TRANS_PERIOD).at(0, 2)));
        QCOMPARE(fieldNumber(field(0)), QString());
        const ImageSnapshot before;
        QVERIFY(!writeField(field(Param::TRANS_PERIOD).at(1, 1), 7));
        QVERIFY(!writeField(field(201), 7)); // a queue marker, never stored
        QCOMPARE(ImageSnapshot::current(), before.bytes());
    }

    // A list with no item for the stored code shows none and keeps the code.
    void listWithoutItemKeepsStoredValue()
    {
        std::unique_ptr<QComboBox> box(codeList({5, 6, 7}));
        SettingBindings bindings;
        bindings.combo(box.get(), field(Param::TRANS_PERIOD));
        *parameterBytes(Param::TRANS_PERIOD) = 9;
        box->setCurrentIndex(1);
        bindings.fill();
        QCOMPARE(box->currentIndex(), -1);
        bindings.collect();
        QCOMPARE(*parameterBytes(Param::TRANS_PERIOD), uint8_t(9));
        // An item whose data is 0 that is chosen still writes 0.
        box->addItem(QStringLiteral("off"), 0);
        box->setCurrentIndex(3);
        bindings.collect();
        QCOMPARE(*parameterBytes(Param::TRANS_PERIOD), uint8_t(0));
    }

    void bitFieldsChangeOnlyTheirBits()
    {
        std::unique_ptr<QComboBox> mode(codeList({0, 1, 2, 3}));
        QCheckBox enable;
        SettingBindings bindings;
        bindings.combo(mode.get(), field(Param::ONEWIRE_CONFIG), 0x0E).check(&enable, field(Param::ONEWIRE_CONFIG), 0x01);
        *parameterBytes(Param::ONEWIRE_CONFIG) = 0xA6; // bits 1-3 hold 3, bit 0 clear
        bindings.fill();
        QCOMPARE(mode->currentData().toInt(), 3);
        QVERIFY(!enable.isChecked());
        enable.setChecked(true);
        mode->setCurrentIndex(1);
        bindings.collect();
        QCOMPARE(*parameterBytes(Param::ONEWIRE_CONFIG), uint8_t(0xA3));
        // A code too wide for its bits keeps the stored ones.
        mode->addItem(QStringLiteral("too wide"), 9);
        mode->setCurrentIndex(4);
        bindings.collect();
        QCOMPARE(*parameterBytes(Param::ONEWIRE_CONFIG), uint8_t(0xA3));
    }

    // A box with codes of its own shows any other stored value unticked and
    // keeps it until the user changes the box.
    void checkWithCodesKeepsOtherValuesUntilChanged_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QList<bool>>("clicks");
        QTest::addColumn<int>("written");
        QTest::newRow("on, untouched") << 1 << true << QList<bool>{} << 1;
        QTest::newRow("on, cleared") << 1 << true << QList<bool>{false} << 0;
        QTest::newRow("off, ticked") << 0 << false << QList<bool>{true} << 1;
        QTest::newRow("other, untouched") << 5 << false << QList<bool>{} << 5;
        QTest::newRow("other, ticked") << 255 << false << QList<bool>{true} << 1;
        // Left where the stored value showed it, the box keeps that value.
        QTest::newRow("other, ticked and cleared again") << 5 << false << QList<bool>{true, false} << 5;
        QTest::newRow("on, cleared and ticked again") << 1 << true << QList<bool>{false, true} << 1;
    }

    void checkWithCodesKeepsOtherValuesUntilChanged()
    {
        QFETCH(int, stored);
        QFETCH(bool, shown);
        QFETCH(QList<bool>, clicks);
        QFETCH(int, written);
        QCheckBox box;
        SettingBindings bindings;
        bindings.checkCodes(&box, field(Param::INSTANT_SEND), 1, 0);
        box.setChecked(!shown);
        *parameterBytes(Param::INSTANT_SEND) = uint8_t(stored);
        const ImageSnapshot before;
        bindings.fill();
        QCOMPARE(box.isChecked(), shown);
        for (bool ticked : clicks)
            box.setChecked(ticked);
        bindings.collect();
        QCOMPARE(int(*parameterBytes(Param::INSTANT_SEND)), written);
        *parameterBytes(Param::INSTANT_SEND) = uint8_t(stored);
        QCOMPARE(ImageSnapshot::current(), before.bytes());
    }

    // Lists a rule moves together may rewrite each other's field; the round
    // trip accepts that only when the page says so.
    // Switches and radio pairs with codes of their own keep an odd stored
    // code when the user ends where it showed them; elsewhere they write
    // their code.
    void codesLeftWhereTheyWereKeepTheStoredCode_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QList<bool>>("clicks"); // the switch, or the first radio
        QTest::addColumn<int>("written");
        QTest::newRow("switch on 7, off and on") << "switch" << 7 << QList<bool>{false, true} << 7;
        QTest::newRow("switch on 7, off") << "switch" << 7 << QList<bool>{false} << 0;
        QTest::newRow("switch 2/4 on 9, off and on") << "switch 2/4" << 9 << QList<bool>{false, true} << 9;
        QTest::newRow("switch 2/4 on 9, off") << "switch 2/4" << 9 << QList<bool>{false} << 4;
        QTest::newRow("radios over 5, there and back") << "radios" << 5 << QList<bool>{false, true} << 5;
        QTest::newRow("radios over 5, to the other") << "radios" << 5 << QList<bool>{false} << 0;
    }

    void codesLeftWhereTheyWereKeepTheStoredCode()
    {
        QFETCH(QString, kind);
        QFETCH(int, stored);
        QFETCH(QList<bool>, clicks);
        QFETCH(int, written);
        const bool radios = kind == QLatin1String("radios");
        QWidget pair;
        QAbstractButton *periodically = radios ? static_cast<QAbstractButton *>(new QRadioButton(&pair))
                                               : new QCheckBox(&pair);
        auto *beginning = new QRadioButton(&pair);
        SettingBindings bindings;
        const ParamField f = field(Param::INSTANT_SEND);
        if (kind == QLatin1String("switch 2/4"))
            bindings.toggle(periodically, f, 2, 4);
        else
            bindings.toggle(periodically, f);
        if (radios)
            bindings.checkCodes(beginning, f, 0, 1);
        *parameterBytes(Param::INSTANT_SEND) = uint8_t(stored);
        bindings.fill();
        QVERIFY(periodically->isChecked());
        for (const bool on : clicks) {
            if (radios)
                (on ? periodically : beginning)->setChecked(true);
            else
                periodically->setChecked(on);
        }
        bindings.collect();
        QCOMPARE(int(*parameterBytes(Param::INSTANT_SEND)), written);
    }

    void roundTripAcceptsTiedWidgets()
    {
        OrderedPairPage untied(false);
        QCOMPARE(PageRoundTrip::problem(untied, DEV_KV41), QStringLiteral("changing low (id 80) wrote DeviceSettings+397"));
        OrderedPairPage tied(true);
        QCOMPARE(tied.bindings.tiedWith(&tied.high), QList<QWidget *>{&tied.low});
        QCOMPARE(PageRoundTrip::problem(tied, DEV_KV41), QString());
    }

    // An emptied number field goes out as 0 and shows it; a text its field
    // cannot store keeps the stored value and is named for Apply to refuse.
    void numberFieldsWriteWhatTheyShowOrAreNamed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QString>("shown"); // after collect
        QTest::addColumn<bool>("named");
        QTest::newRow("largest") << "4294967295" << qint64(4294967295) << "4294967295" << false;
        QTest::newRow("leading zeros") << "007" << qint64(7) << "007" << false;
        QTest::newRow("emptied") << "" << qint64(0) << "0" << false;
        QTest::newRow("blanks") << "  " << qint64(0) << "0" << false;
        QTest::newRow("one past the field") << "4294967296" << qint64(12345) << "4294967296" << true;
        QTest::newRow("negative") << "-1" << qint64(12345) << "-1" << true;
        QTest::newRow("not a number") << "12a" << qint64(12345) << "12a" << true;
    }

    void numberFieldsWriteWhatTheyShowOrAreNamed()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, stored);
        QFETCH(QString, shown);
        QFETCH(bool, named);
        QLineEdit edit;
        SettingBindings bindings;
        bindings.number(&edit, field(Param::DEVICE_ADDRESS));
        writeField(field(Param::DEVICE_ADDRESS), 12345);
        bindings.fill();
        QCOMPARE(edit.text(), QStringLiteral("12345"));
        QVERIFY(bindings.numbersNotStored().isEmpty());
        edit.setText(typed);
        const QList<FieldProblems::Unstored> unstored = bindings.numbersNotStored();
        QCOMPARE(unstored.size(), named ? 1 : 0);
        if (named) {
            QCOMPARE(unstored.first().field, &edit);
            QCOMPARE(unstored.first().least, qint64(0));
            QCOMPARE(unstored.first().most, qint64(4294967295));
        }
        bindings.collect();
        QCOMPARE(readField(field(Param::DEVICE_ADDRESS)), std::optional<qint64>(stored));
        QCOMPARE(edit.text(), shown);
        // What the collect showed is no edit of the user's: the field stays
        // the user's 0, not a new change.
        QCOMPARE(bindings.editedIds(), QList<uint16_t>{Param::DEVICE_ADDRESS});
    }

    // A refusal names each field as the user sees it: by the label it is the
    // buddy of, the label or tick box before it in its row (with the header
    // of a column of like fields, or of its own column where fields share
    // the row's caption), or the group around it.
    void fieldsAreNamedByTheirCaptions()
    {
        QWidget page;
        auto *grid = new QGridLayout(&page);
        const auto label = [&page](const char *text) { return new QLabel(QString::fromUtf8(text), &page); };
        grid->addWidget(label("Bottom:"), 0, 1);
        grid->addWidget(label("Upper:"), 0, 2);
        grid->addWidget(label("Input 1 (NTC):"), 1, 0);
        auto *bottom1 = new QSpinBox;
        grid->addWidget(bottom1, 1, 1);
        grid->addWidget(new QSpinBox, 1, 2);
        grid->addWidget(label("Input 2:"), 2, 0);
        grid->addWidget(new QSpinBox, 2, 1);
        auto *upper2 = new QSpinBox;
        grid->addWidget(upper2, 2, 2);
        grid->addWidget(label("M-BUS device type:"), 3, 0);
        grid->addWidget(new QComboBox, 3, 1, 1, 2);
        grid->addWidget(label("M-BUS device address 1:"), 4, 0);
        auto *address = new QLineEdit;
        grid->addWidget(address, 4, 1);
        auto *row = new QHBoxLayout;
        grid->addLayout(row, 5, 0, 1, 3);
        row->addWidget(label("Light level high threshold:"));
        auto *light = new QLineEdit;
        row->addWidget(light);
        row->addWidget(label("lux"));
        auto *form = new QFormLayout;
        grid->addLayout(form, 6, 0, 1, 3);
        auto *count = new QLineEdit;
        form->addRow(QStringLiteral("Count:"), count);
        auto *password = new QLineEdit;
        grid->addWidget(password, 7, 2);
        label("Pass&word:")->setBuddy(password);
        auto *group = new QGroupBox(QStringLiteral("Reset settings"));
        auto *reset = new QLineEdit(group);
        grid->addWidget(group, 8, 0);
        // A tick box before a field captions it; a caption broken over lines
        // reads as one line.
        auto *startupRow = new QHBoxLayout;
        grid->addLayout(startupRow, 9, 0, 1, 3);
        startupRow->addWidget(new QCheckBox(QStringLiteral("Enable sensor startup time, sec:"), &page));
        auto *startup = new QSpinBox;
        startupRow->addWidget(startup);
        grid->addWidget(label("Pulse filtering\n(minimum duration, ms):"), 10, 0);
        auto *filter = new QSpinBox;
        grid->addWidget(filter, 10, 1, 1, 2);
        // Two fields under one row caption, by the header of each column
        // above the ticks between.
        grid->addWidget(label("Channel A"), 11, 1);
        grid->addWidget(label("Channel B"), 11, 2);
        grid->addWidget(label("Wet insulation:"), 12, 0);
        grid->addWidget(new QCheckBox, 12, 1);
        grid->addWidget(new QCheckBox, 12, 2);
        grid->addWidget(label("Threshold, kOhm:"), 13, 0);
        auto *thresholdA = new QSpinBox;
        grid->addWidget(thresholdA, 13, 1);
        auto *thresholdB = new QSpinBox;
        grid->addWidget(thresholdB, 13, 2);
        // A hint mark over which a tool tip explains the caption is no part
        // of it; nor is a value the row's caption shows, where the caption
        // names itself without it.
        grid->addWidget(label("Time zone [?]:"), 14, 0);
        auto *timeZone = new QComboBox;
        grid->addWidget(timeZone, 14, 1);
        auto *intervalRow = new QHBoxLayout;
        grid->addLayout(intervalRow, 15, 0, 1, 3);
        intervalRow->addWidget(new QCheckBox(QStringLiteral("Set interval [?], s:"), &page));
        auto *interval = new QSpinBox;
        intervalRow->addWidget(interval);
        QLabel *sensorRow = label("Input 3 (off):");
        sensorRow->setAccessibleName(QStringLiteral("Input 3"));
        grid->addWidget(sensorRow, 16, 0);
        auto *sensor3 = new QSpinBox;
        grid->addWidget(sensor3, 16, 1);
        // A reading or a count beside its row's caption heads no column:
        // the fields below it keep their own captions, whatever it shows.
        grid->addWidget(label("Current readings:"), 17, 0);
        grid->addWidget(label("1234.56"), 17, 1);
        grid->addWidget(new QPushButton(QStringLiteral("Reset"), &page), 17, 2);
        grid->addWidget(label("Number of decimal digits after dot:"), 18, 0);
        auto *decimals = new QComboBox;
        grid->addWidget(decimals, 18, 1, 1, 2);
        grid->addWidget(label("Records count:"), 19, 0);
        grid->addWidget(label("12"), 19, 1);
        grid->addWidget(label("Dry insulation:"), 20, 0);
        grid->addWidget(new QCheckBox, 20, 1);
        grid->addWidget(new QCheckBox, 20, 2);
        grid->addWidget(label("Alarm level:"), 21, 0);
        auto *alarmA = new QSpinBox;
        grid->addWidget(alarmA, 21, 1);
        grid->addWidget(new QSpinBox, 21, 2);

        QCOMPARE(FieldProblems::caption(bottom1), QStringLiteral("Input 1 (NTC), Bottom"));
        QCOMPARE(FieldProblems::caption(upper2), QStringLiteral("Input 2, Upper"));
        QCOMPARE(FieldProblems::caption(address), QStringLiteral("M-BUS device address 1"));
        QCOMPARE(FieldProblems::caption(light), QStringLiteral("Light level high threshold"));
        QCOMPARE(FieldProblems::caption(count), QStringLiteral("Count"));
        QCOMPARE(FieldProblems::caption(password), QStringLiteral("Password"));
        QCOMPARE(FieldProblems::caption(reset), QStringLiteral("Reset settings"));
        QCOMPARE(FieldProblems::caption(startup), QStringLiteral("Enable sensor startup time, sec"));
        QCOMPARE(FieldProblems::caption(filter), QStringLiteral("Pulse filtering (minimum duration, ms)"));
        QCOMPARE(FieldProblems::caption(thresholdA), QStringLiteral("Threshold, kOhm, Channel A"));
        QCOMPARE(FieldProblems::caption(thresholdB), QStringLiteral("Threshold, kOhm, Channel B"));
        QCOMPARE(FieldProblems::caption(timeZone), QStringLiteral("Time zone"));
        QCOMPARE(FieldProblems::caption(interval), QStringLiteral("Set interval, s"));
        QCOMPARE(FieldProblems::caption(sensor3), QStringLiteral("Input 3"));
        QCOMPARE(FieldProblems::caption(decimals), QStringLiteral("Number of decimal digits after dot"));
        QCOMPARE(FieldProblems::caption(alarmA), QStringLiteral("Alarm level"));
        QCOMPARE(FieldProblems::describe({}, {}), QString());
        QCOMPARE(FieldProblems::describe({light}, {{address, 0, 4294967295}}),
                 QStringLiteral("Nothing was written.\n\nFinishing the value being typed changed what these fields "
                                "show: \"Light level high threshold\". Check what they show now, then try again.\n\n"
                                "\"M-BUS device address 1\" holds no number the device can store: enter a whole "
                                "number from 0 to 4294967295."));
    }

    void spinBoxesClampAndMap()
    {
        QSpinBox minutes;
        minutes.setRange(5, 1275);
        QDoubleSpinBox volts;
        volts.setDecimals(3);
        volts.setRange(0, 65.535);
        SettingBindings bindings;
        bindings.spin(&minutes, field(Param::ONEWIRE_POLLPERIOD), ValueMapping::scaled(5))
            .doubleSpin(&volts, field(Param::INTERFACE_ANS_TIMEOUT), 1000);
        *parameterBytes(Param::ONEWIRE_POLLPERIOD) = 254;
        writeField(field(Param::INTERFACE_ANS_TIMEOUT), 3300);
        bindings.fill();
        QCOMPARE(minutes.value(), 1270);
        QCOMPARE(volts.value(), 3.3);
        minutes.setValue(1274);
        volts.setValue(1.5);
        bindings.collect();
        // The nearest step: 1275 minutes.
        QCOMPARE(*parameterBytes(Param::ONEWIRE_POLLPERIOD), uint8_t(255));
        QCOMPARE(readField(field(Param::INTERFACE_ANS_TIMEOUT)), std::optional<qint64>(1500));
    }

    void textsStayInsideTheirField()
    {
        QLineEdit edit;
        SettingBindings bindings;
        const ParamField firmware = field(Param::FIRMWARE_VERSION); // 20 bytes
        bindings.text(&edit, firmware);
        uint8_t *bytes = parameterBytes(Param::FIRMWARE_VERSION);
        // No zero byte in the field: shown up to its end, never past it.
        std::memset(bytes, 'x', 20);
        bindings.fill();
        QCOMPARE(edit.text(), QString(20, u'x'));

        // An untouched text goes back byte for byte, even when it is no valid UTF-8.
        std::memcpy(bytes, "\xC8\xE2\0tail", 7);
        const ImageSnapshot invalid;
        bindings.fill();
        bindings.collect();
        QCOMPARE(ImageSnapshot::current(), invalid.bytes());

        edit.setText(QStringLiteral("Привет")); // 12 bytes of UTF-8
        bindings.collect();
        QCOMPARE(QByteArray(reinterpret_cast<char *>(bytes), 20), QByteArray("Привет").leftJustified(20, '\0'));
        // Too long for the field: nothing is cut, the stored text stays.
        edit.setText(QString(21, u'a'));
        bindings.collect();
        QCOMPARE(QByteArray(reinterpret_cast<char *>(bytes), 20), QByteArray("Привет").leftJustified(20, '\0'));
    }

    // What the edit can show decides: an untouched text its mask or length
    // limit changed goes back as stored; a mask holding no input stores zeros.
    void maskedAndLimitedTexts()
    {
        QLineEdit limited;
        limited.setMaxLength(4);
        QLineEdit masked;
        masked.setInputMask(QStringLiteral("+0000000000000"));
        SettingBindings bindings;
        bindings.text(&limited, field(Param::FIRMWARE_VERSION)).text(&masked, field(Param::GSM_NOTIFY_TEL_1));
        std::memcpy(parameterBytes(Param::FIRMWARE_VERSION), "version 1.2", 12);
        std::memcpy(parameterBytes(Param::GSM_NOTIFY_TEL_1), "7916\0+1", 7);
        const ImageSnapshot stored;
        bindings.fill();
        QCOMPARE(limited.text(), QStringLiteral("vers"));
        QCOMPARE(masked.text(), QStringLiteral("+7916"));
        bindings.collect();
        QCOMPARE(ImageSnapshot::current(), stored.bytes());

        masked.clear();
        QCOMPARE(masked.text(), QStringLiteral("+"));
        bindings.collect();
        QCOMPARE(QByteArray(reinterpret_cast<char *>(parameterBytes(Param::GSM_NOTIFY_TEL_1)), 14), QByteArray(14, '\0'));
    }

    void sharedListsFollowTheLanguage()
    {
        ListsPage page;
        auto *periods = page.findChild<QComboBox *>(QStringLiteral("DevTransmissionPeriod"));
        auto *power = page.findChild<QComboBox *>(QStringLiteral("gt1SignalStr"));
        QCOMPARE(periods->itemText(0), QStringLiteral("5 minutes"));
        periods->setCurrentIndex(3);
        QTranslator russian;
        QVERIFY(russian.load(QStringLiteral(":/i18n/framework.qm")));
        QCoreApplication::installTranslator(&russian);
        DevicesInterface::retranslateComboBoxes(&page);
        QCOMPARE(periods->itemText(0), QStringLiteral("5 минут"));
        QCOMPARE(periods->currentIndex(), 3);
        QCOMPARE(periods->itemText(periods->count() - 1), QStringLiteral("own item"));
        QVERIFY(power->itemText(0).startsWith(QLatin1String("-40 ")));
        QVERIFY(!power->itemText(0).endsWith(QLatin1String("dBm")));
        QCoreApplication::removeTranslator(&russian);
        DevicesInterface::retranslateComboBoxes(&page);
        QCOMPARE(periods->itemText(0), QStringLiteral("5 minutes"));
        QCOMPARE(power->itemText(0), QStringLiteral("-40 dBm"));
    }

    // A flag shows every value but 0 ticked and writes 1 or 0; a time of
    // day shows a count modulo a day. Both keep a value they cannot show
    // until they are changed, and a change back is a change again.
    void flagsAndTimesKeepWhatTheyCannotShow()
    {
        QCheckBox sound;
        QTimeEdit cycle;
        QLineEdit name;
        SettingBindings bindings;
        bindings.flag(&sound, field(Param::SOUND))
            .time(&cycle, field(Param::REQUEST_CYCLE).signedValue())
            .text(&name, field(Param::FIRMWARE_VERSION));
        writeField(field(Param::SOUND), 5);
        writeField(field(Param::REQUEST_CYCLE), 90000);
        std::memcpy(parameterBytes(Param::FIRMWARE_VERSION), "v1", 3);
        bindings.fill();
        QVERIFY(sound.isChecked());
        QCOMPARE(cycle.time(), QTime(1, 0));
        const ImageSnapshot untouched;
        bindings.collect();
        QCOMPARE(ImageSnapshot::current(), untouched.bytes());

        sound.setChecked(false);
        cycle.setTime(QTime(0, 2, 3));
        name.setText(QStringLiteral("v2"));
        bindings.collect();
        QCOMPARE(readField(field(Param::SOUND)), std::optional<qint64>(0));
        QCOMPARE(readField(field(Param::REQUEST_CYCLE)), std::optional<qint64>(123));
        QCOMPARE(parameterText(Param::FIRMWARE_VERSION), QStringLiteral("v2"));

        // Ticked again, the flag is where its stored 5 showed it: a collect
        // between (an Export, an Apply answered Cancel) wrote nothing to the
        // device, so the 5 stays.
        sound.setChecked(true);
        cycle.setTime(QTime(1, 0));
        name.setText(QStringLiteral("v1"));
        bindings.collect();
        QCOMPARE(readField(field(Param::SOUND)), std::optional<qint64>(5));
        QCOMPARE(readField(field(Param::REQUEST_CYCLE)), std::optional<qint64>(3600));
        QCOMPARE(parameterText(Param::FIRMWARE_VERSION), QStringLiteral("v1"));

        // A negative count counts back from midnight.
        writeField(field(Param::REQUEST_CYCLE), 4294967295);
        bindings.fill();
        QCOMPARE(cycle.time(), QTime(23, 59, 59));
    }

    void imageOnlyFieldsPassTheIdCheck()
    {
        QCOMPARE(PageRoundTrip::boundIdProblem(ImageOnlyPage(false), DEV_LW0708),
                 QStringLiteral("bound id 171 is not a parameter of type 55"));
        ImageOnlyPage marked(true);
        PageRoundTrip::run(marked, DEV_LW0708);
    }

    void ownListItemsFollowTheLanguage()
    {
        ListsPage page;
        auto *own = new QComboBox(&page);
        TranslatedList::append(own, "Own", {{"%1 sec", 10}});
        TranslatedList::append(own, "Own", {{"off", 0}});
        QCOMPARE(own->itemText(0), QStringLiteral("10 sec"));
        BracketTranslator brackets;
        QCoreApplication::installTranslator(&brackets);
        DevicesInterface::retranslateComboBoxes(&page);
        QCOMPARE(own->itemText(0), QStringLiteral("[10 sec]"));
        QCOMPARE(own->itemText(1), QStringLiteral("[off]"));
        QCOMPARE(own->itemData(0).toInt(), 10);
        QCoreApplication::removeTranslator(&brackets);
        DevicesInterface::retranslateComboBoxes(&page);
        QCOMPARE(own->itemText(1), QStringLiteral("off"));
    }

    // Firmware too old for a list sees one item with data 0; the list comes
    // back whole, in the language of the moment.
    void withheldListComesBack()
    {
        ListsPage page;
        auto *periods = page.findChild<QComboBox *>(QStringLiteral("DevTransmissionPeriod"));
        const int count = periods->count();
        SettingBindings bindings;
        bindings.combo(periods, field(Param::TRANS_PERIOD));
        writeField(field(Param::TRANS_PERIOD), PERIOD_6H);
        WithheldList withheld(periods);

        withheld.withhold("Own", "update");
        QVERIFY(withheld.isWithheld());
        QCOMPARE(periods->count(), 1);
        QVERIFY(!periods->isEnabled());
        bindings.fill();
        QCOMPARE(periods->currentIndex(), -1);
        withheld.keepCurrent();
        QCOMPARE(periods->currentText(), QStringLiteral("update"));
        bindings.collect();
        QCOMPARE(readField(field(Param::TRANS_PERIOD)), std::optional<qint64>(0));
        withheld.withhold("Own", "update");
        QCOMPARE(periods->count(), 1);

        BracketTranslator brackets;
        QCoreApplication::installTranslator(&brackets);
        DevicesInterface::retranslateComboBoxes(&page);
        QCOMPARE(periods->currentText(), QStringLiteral("[update]"));
        QCoreApplication::removeTranslator(&brackets);
        withheld.restore();
        QVERIFY(!withheld.isWithheld());
        QVERIFY(periods->isEnabled());
        QCOMPARE(periods->count(), count);
        QCOMPARE(periods->itemText(0), QStringLiteral("5 minutes"));
        QCOMPARE(periods->itemText(count - 1), QStringLiteral("own item"));
        writeField(field(Param::TRANS_PERIOD), PERIOD_6H);
        bindings.fill();
        QCOMPARE(periods->currentData().toInt(), int(PERIOD_6H));
        withheld.keepCurrent();
        QCOMPARE(periods->currentData().toInt(), int(PERIOD_6H));
    }

    // Placeholders the user, asked, sends anyway go out as their widgets
    // show them, untouched: a spin box its repaired value, a tick the code
    // of what it shows (a switch's 2 over 1, a flag's 1 over 3). A list
    // showing no item, or withheld (showing a note), shows no value: the
    // bytes stay.
    void placeholdersGoOutAsShownOnTheUsersWord()
    {
        BoundPage page;
        QSpinBox heat;
        heat.setRange(5, 100);
        QCheckBox leakAlarm;
        QCheckBox instant;
        QComboBox *sound = codeList({0, 1});
        QComboBox *period = codeList({5, 6, 7});
        page.bindings.levelNote("Own", "update");
        page.bindings.spin(&heat, field(Param::ZP_HEAT_TIME))
            .toggle(&leakAlarm, field(Param::INPUT1_GUARD_MODE), 2, 4)
            .flag(&instant, field(Param::INSTANT_SEND))
            .combo(sound, field(Param::SOUND))
            .combo(period, field(Param::TRANS_PERIOD))
            .withheldBelow(1);
        writeField(field(Param::ZP_HEAT_TIME), 0);
        writeField(field(Param::INPUT1_GUARD_MODE), 1);
        writeField(field(Param::INSTANT_SEND), 3);
        writeField(field(Param::SOUND), 7);
        writeField(field(Param::TRANS_PERIOD), 6);
        page.setFirmwareVersion(0);
        page.fillCurrentDevSettings();
        QCOMPARE(heat.value(), 5);
        QVERIFY(leakAlarm.isChecked() && instant.isChecked());
        const ImageSnapshot placeholders;
        page.collectNewDevSettings();
        QCOMPARE(ImageSnapshot::current(), placeholders.bytes());

        {
            const UserEdits::AsShown word({Param::ZP_HEAT_TIME, Param::INPUT1_GUARD_MODE, Param::INSTANT_SEND,
                                           Param::SOUND, Param::TRANS_PERIOD});
            page.collectNewDevSettings();
        }
        QCOMPARE(readField(field(Param::ZP_HEAT_TIME)), 5);
        QCOMPARE(readField(field(Param::INPUT1_GUARD_MODE)), 2);
        QCOMPARE(readField(field(Param::INSTANT_SEND)), 1);
        QCOMPARE(readField(field(Param::SOUND)), 7);
        QCOMPARE(readField(field(Param::TRANS_PERIOD)), 6);
        delete sound;
        delete period;
    }

    // An Import shows anew only what its file holds: the shared fill leaves
    // a list a binding shows from its own setting alone, also over a file
    // that holds the collection period, and a list of its own as it was
    // over a file without it.
    void sharedFillOverAFile_data()
    {
        QTest::addColumn<int>("renewed"); // the setting the file holds, as 3
        QTest::addColumn<int>("own");     // what each list shows after the Import
        QTest::addColumn<int>("shared");
        QTest::newRow("file with the collection period") << int(Param::COLLECTION_PERIOD) << 7 << 3;
        QTest::newRow("file without it") << int(Param::TRANS_PERIOD) << 7 << 1;
    }

    void sharedFillOverAFile()
    {
        QFETCH(int, renewed);
        QFETCH(int, own);
        QFETCH(int, shared);
        writeField(field(Param::COLLECTION_PERIOD), 4);
        writeField(field(Param::GT_MOVE_COLLECTION_PERIOD), 7);
        NamedListsPage page;
        page.fillCurrentDevSettings();
        QCOMPARE(page.own->currentData().toInt(), 7);
        QCOMPARE(page.shared->currentData().toInt(), 4);
        page.shared->setCurrentIndex(page.shared->findData(1));

        // As the Import does: the screen collected, the file's setting
        // loaded, only what the file wrote shown anew.
        page.collectNewDevSettings();
        writeField(field(uint16_t(renewed)), 3);
        {
            const UserEdits::ProgramChange program;
            const UserEdits::Rebuild rebuild({uint16_t(renewed)});
            page.fillCurrentDevSettings();
        }
        QCOMPARE(page.own->currentData().toInt(), own);
        QCOMPARE(page.shared->currentData().toInt(), shared);
    }

    // The round trip every page passes notices a widget that writes beyond its field.
    void roundTripFindsWritesOutsideTheField()
    {
        LeakyPage page;
        QCOMPARE(PageRoundTrip::problem(page, DEV_KV31), QStringLiteral("untouched, over zeros: fill then collect changed DeviceSettings+62"));
    }

    void roundTripFindsIdsOfOtherTypes()
    {
        LeakyPage page;
        QCOMPARE(PageRoundTrip::boundIdProblem(page, DEV_FSK_DONGLE),
                 QStringLiteral("bound id 16 is not a parameter of type 57"));
    }

    void languageChangeRunsTheHookOnce()
    {
        CountingWidget widget;
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&widget, &change);
        QCOMPARE(widget.retranslated, 1);
        QEvent other(QEvent::FontChange);
        QCoreApplication::sendEvent(&widget, &other);
        QCOMPARE(widget.retranslated, 1);
    }
};

QTEST_MAIN(TestPageKit)
#include "tst_pagekit.moc"
