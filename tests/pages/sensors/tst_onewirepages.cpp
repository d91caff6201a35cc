// The monitoring-module page (KSEL) and the 1-Wire cable page: settings and
// bit fields, states and insulation classes, the shared 1-Wire rows, their
// commands and logs, and runs against the simulated device.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

#include "DW.h"
#include "KSEL.h"
#include "OneWireBundle.h"
#include "apptranslation.h"
#include "devicewindow.h"
#include "fake_system.h"
#include "imagesnapshot.h"
#include "mainwindowtest.h"
#include "onewiresettingstable.h"
#include "pagetestkit.h"
#include "pageroundtrip.h"
#include "parameterids.h"
#include "settingbindings.h"
#include "waitingspinnerwidget.h"
#include "widgetlookup.h"

using namespace PageTestKit;

using PageMaker = std::function<DevicesInterface *()>;
// Registers the factory type with Qt's meta-type system, which QTest::addColumn<PageMaker>
// requires before a data column can carry it.
Q_DECLARE_METATYPE(PageMaker)

namespace {

constexpr int kIndex = 271;        // ONE_WIRE_INDEX in DeviceState
constexpr int kTemperatures = 211; // ONE_WIRE_TEMPERATURE_EXT in DeviceState
// A DeviceState byte that sets how many sensor rows the pages show: the tests below expect all 30
// rows and a taller group box when it holds 1, and ten rows when it holds 0.
constexpr int kFunctionality = 795;
constexpr int kFirmware = 110;     // FIRMWARE_VERSION in DeviceState, 20 bytes
// DeviceSettings offset of the sensor windows, 30 entries of four bytes each, as monitoringFixture
// fills it.
constexpr int kLimits = 2807;

// Returns a factory rather than a page, so each data row builds a fresh page only when its test
// runs; the caller owns the result and wraps it in a unique_ptr.
PageMaker monitoringModule()
{
    return [] { return new KSEL; };
}

PageMaker cable()
{
    return [] { return new OneWireBundle; };
}

// Each sensor has a two-byte little-endian slot, so sensor n sits at kTemperatures + 2n; sensor
// 25, for example, lands at offset 261. Values are in tenths of a degree, so -55 is expected to
// show as "-5.5".
void setTemperature(int sensor, int tenths)
{
    put(DeviceState, {{kTemperatures + 2 * sensor, le16(tenths)}});
}

// Rows are named from 1, so the label of the first row is oneWireSensorValue_1.
QString sensorValue(const QWidget *page, int row)
{
    return label(page, qPrintable(QStringLiteral("oneWireSensorValue_%1").arg(row)));
}

// Uses isHidden rather than isVisible, because isVisible stays false on a page that was never
// shown, while isHidden reports only the widget's own explicit hide.
bool sensorShown(const QWidget *page, int row)
{
    return !child<QLabel>(page, qPrintable(QStringLiteral("oneWireSensorValue_%1").arg(row)))->isHidden();
}

// RGB triples that colourOf looks for in a class label's style sheet; the resistance rows expect
// one of them for each class.
const char *const kRed = "250, 128, 114";
const char *const kGreen = "0, 255, 127";
const char *const kYellow = "255, 215, 0";

// Checks the colours in the order red, green, yellow and returns the first one the style sheet
// contains, or an empty string when none matches.
QString colourOf(const QLabel *classLabel)
{
    for (const char *colour : {kRed, kGreen, kYellow}) {
        if (classLabel->styleSheet().contains(QLatin1String(colour)))
            return QLatin1String(colour);
    }
    return QString();
}

// Settings of the module, all values its widgets can show.
Bytes monitoringFixture()
{
    // Builds 30 four-byte windows. Entry k holds {10+k, -20+k, k, k%5}, except entry 3, which
    // takes the range ends 125 and -55. Entry 2, for instance, is {12, -18, 2, 2}, and the round
    // trip later reads its -18 back from the table.
    QByteArray limits;
    for (int k = 0; k < 30; ++k)
        limits += bytes({k == 3 ? 125 : 10 + k, k == 3 ? -55 : -20 + k, k, k % 5});
    // Maps each DeviceSettings offset to the bytes placed there. The round trip requires that a
    // fill followed by a collect writes these same bytes back, so each value must be one its
    // widget can show unchanged.
    return {
        {60, bytes({2})},                          // TRANS_PERIOD 6 hours
        {62, bytes({7})},                          // COLLECTION_PERIOD 30 minutes
        {121, bytes({30})},                        // ZP_HEAT_TIME
        {126, le16(345)},                          // TIMEZONE UTC+05:45
        {2413, le16(12) + le16(34) + le16(56) + le16(78)},
        {2477, bytes({1, 2})},
        {2481, bytes({3, 2}) + le32(1000) + bytes({3}) + le32(10)},
        {2492, bytes({0, 4}) + le32(0) + bytes({4}) + le32(1)},
        {2525, bytes({2, 3})},
        {2806, bytes({0xE7})},                     // 1-Wire on, sensor type 3, high bits kept
        {kLimits, limits},
        {2927, bytes({12})},                       // polled every hour
        {3010, bytes({0x96, 0xF5}) + le16(250) + le16(1000)}, // Hall, alarms, thresholds
    };
}

} // namespace

// QtTest calls init before every test function and before every data row, so each case starts from
// images that resetImages has just prepared.
class TestOneWirePages : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetImages(); }

    // Each row writes one stored byte, checks what the widget shows, optionally sets the widget,
    // and then checks both the byte collected and what a fresh fill shows.
    void monitoringModuleBitFields_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("setTo"); // -1: untouched
        // Only the field's own bits may change. 0xFB becomes 0xF9 when only bit 0x02 flips, 0x5A
        // becomes 0x52 through 0x08, and 0xE5 becomes 0xF5 through 0x10; every other bit read from
        // the device goes back as stored.
        QTest::addColumn<int>("written");
        QTest::addColumn<QString>("shownAgain");
        // A Hall action code the list lacks shows no item and stays as stored.
        QTest::newRow("Hall 0x0B, detected") << 3010 << 0x0B << "hallFieldDetected" << "" << -1 << 0x0B << "";
        QTest::newRow("Hall 0x0B, loss") << 3010 << 0x0B << "hallFieldLoss" << "Generate and send" << -1 << 0x0B
                                         << "Generate and send";
        QTest::newRow("Hall detected set, high bits kept") << 3010 << 0xFB << "hallFieldDetected" << "" << 1 << 0xF9
                                                           << "Generate record";
        QTest::newRow("Hall loss set to off") << 3010 << 0x5A << "hallFieldLoss" << "Generate and send" << 0 << 0x52
                                              << "Off";
        QTest::newRow("alarm 0xE5") << 3011 << 0xE5 << "enableResistanceControl" << "0" << -1 << 0xE5 << "0";
        QTest::newRow("alarm 0xE5, A wet insulation") << 3011 << 0xE5 << "aiCheckBox" << "0" << 1 << 0xE7 << "1";
        QTest::newRow("alarm control on") << 3011 << 0xE5 << "enableResistanceControl" << "0" << 1 << 0xF5 << "1";
        QTest::newRow("1-Wire type, bits kept") << 2806 << 0xF5 << "oneWireSensorType" << "2" << 7 << 0xFF << "7";
        QTest::newRow("1-Wire off, bits kept") << 2806 << 0xF5 << "ext1WireEnable" << "1" << 0 << 0xF4 << "0";
        // Typed between two 5-minute steps, the period settles on the nearest
        // when its edit finishes, and that goes out.
        QTest::newRow("1274 minutes") << 2927 << 10 << "oneWirePeriod" << "50" << 1274 << 255 << "1275";
        QTest::newRow("1272 minutes") << 2927 << 10 << "oneWirePeriod" << "50" << 1272 << 254 << "1270";
        QTest::newRow("5 minutes") << 2927 << 10 << "oneWirePeriod" << "50" << 5 << 1 << "5";
        // Shown at the end of the box's range; untouched, the value read stays.
        QTest::newRow("period 0") << 2927 << 0 << "oneWirePeriod" << "5" << -1 << 0 << "5";
        QTest::newRow("heat 0") << 121 << 0 << "startupTime_2" << "1" << -1 << 0 << "1";
        QTest::newRow("heat 200") << 121 << 200 << "startupTime_2" << "60" << -1 << 200 << "60";
    }

    // Follows the row's order: store, fill, compare, optionally edit, collect, compare the byte,
    // then fill again to prove the shown text reproduces what was written.
    void monitoringModuleBitFields()
    {
        QFETCH(int, offset);
        QFETCH(int, stored);
        QFETCH(QString, widget);
        QFETCH(QString, shown);
        QFETCH(int, setTo);
        QFETCH(int, written);
        QFETCH(QString, shownAgain);
        KSEL page;
        DeviceSettings[offset] = uint8_t(stored);
        QWidget *w = child<QWidget>(&page, qPrintable(widget));
        // Reads a combo by its current text, a check box as "0" or "1", and any other widget as a
        // spin box.
        const auto showing = [w]() -> QString {
            if (auto *box = qobject_cast<QComboBox *>(w))
                return box->currentText();
            if (auto *check = qobject_cast<QCheckBox *>(w))
                return QString::number(int(check->isChecked()));
            // Any widget that is neither a combo nor a check box is cast to a spin box unchecked,
            // so rows may name only these three kinds of widget.
            return QString::number(static_cast<QSpinBox *>(w)->value());
        };
        page.fillCurrentDevSettings();
        QCOMPARE(showing(), shown);
        if (setTo >= 0) {
            if (auto *box = qobject_cast<QComboBox *>(w))
                box->setCurrentIndex(box->findData(setTo));
            else if (auto *check = qobject_cast<QCheckBox *>(w))
                check->setChecked(setTo != 0);
            else
                static_cast<QSpinBox *>(w)->setValue(setTo);
        }
        page.collectNewDevSettings();
        QCOMPARE(int(DeviceSettings[offset]), written);
        // Checked only after an edit, because untouched rows may show a clamped value that differs
        // from the stored byte.
        if (setTo >= 0)
            QCOMPARE(showing(), shownAgain); // what went out is what is shown
        page.fillCurrentDevSettings();
        QCOMPARE(showing(), shownAgain);
    }

    // Resistance control read on, with a start-up time and thresholds the
    // boxes can only show repaired: turned off and on again, nothing is
    // written; turned on from off, the fields go out as shown.
    void resistanceControlTurnedBackWritesNothing_data()
    {
        QTest::addColumn<int>("config");
        QTest::addColumn<bool>("written");
        // Per the bit-field rows, 0xF5 reads with the control box checked and 0xE5 with it
        // unchecked.
        QTest::newRow("read on, off and on again") << 0xF5 << false;
        QTest::newRow("read off, turned on") << 0xE5 << true;
    }

    // The zeros lie below what the boxes accept, so after the fill they show different values from
    // those stored; the test checks whether the collect writes those shown values.
    void resistanceControlTurnedBackWritesNothing()
    {
        QFETCH(int, config);
        QFETCH(bool, written);
        KSEL page;
        writeField(field(Param::RESIST_ALARM_CONFIG), config);
        // A start-up time and thresholds below their boxes' lowest.
        for (const uint16_t id : {Param::ZP_HEAT_TIME, Param::RAI_THRESHOLD, Param::RBI_THRESHOLD})
            writeField(field(id), 0);
        page.fillCurrentDevSettings();
        // Taken after the fill, so only writes made by collectNewDevSettings count as changes.
        const ImageSnapshot stored;
        auto *control = child<QCheckBox>(&page, "enableResistanceControl");
        // Only the row read as on goes through unchecking; both rows end with the box checked, and
        // only their history differs.
        if (control->isChecked())
            control->setChecked(false);
        control->setChecked(true);
        page.collectNewDevSettings();
        const QList<int> changed = stored.changedSince();
        QCOMPARE(changed.isEmpty(), !written);
        // When the fields do go out, the start-up time stored equals what its box shows, which for
        // a stored 0 is the box's minimum rather than 0.
        if (written)
            QCOMPARE(readField(field(Param::ZP_HEAT_TIME)),
                     std::optional<qint64>(child<QSpinBox>(&page, "startupTime_2")->value()));
    }

    // Checks that group enabling follows the check boxes' toggles at once, without a new fill, and
    // that collecting ignores whether a widget is enabled.
    void groupsFollowTheirBoxes()
    {
        KSEL page;
        QCOMPARE(child<QTabWidget>(&page, "tabWidget")->currentWidget()->objectName(), QStringLiteral("OneWire"));
        // Before the first fill all four are disabled.
        for (const char *name : {"qx14guardSettings", "warmUpSettings_2", "oneWireGB", "oneWireControls"})
            QVERIFY2(!child<QWidget>(&page, name)->isEnabled(), name);
        // 0xE5 reads with resistance control off, and bit 0x01 of 2806 turns 1-Wire on, so after
        // the fill the resistance groups are disabled and the 1-Wire groups enabled.
        DeviceSettings[3011] = 0xE5;
        DeviceSettings[2806] = 0x01;
        page.fillCurrentDevSettings();
        QVERIFY(!child<QWidget>(&page, "qx14guardSettings")->isEnabled());
        QVERIFY(!child<QWidget>(&page, "warmUpSettings_2")->isEnabled());
        QVERIFY(child<QWidget>(&page, "oneWireGB")->isEnabled());
        QVERIFY(child<QWidget>(&page, "oneWireControls")->isEnabled());

        child<QCheckBox>(&page, "enableResistanceControl")->setChecked(true);
        child<QCheckBox>(&page, "ext1WireEnable")->setChecked(false);
        QVERIFY(child<QWidget>(&page, "qx14guardSettings")->isEnabled());
        QVERIFY(child<QWidget>(&page, "warmUpSettings_2")->isEnabled());
        QVERIFY(!child<QWidget>(&page, "oneWireGB")->isEnabled());
        QVERIFY(!child<QWidget>(&page, "oneWireControls")->isEnabled());
        // Sensor type and polling period stay editable, and disabled widgets are collected.
        QVERIFY(child<QWidget>(&page, "oneWireSensorType")->isEnabled());
        QVERIFY(child<QWidget>(&page, "oneWirePeriod")->isEnabled());
        // rThresholdA is stored little-endian at 3012, just after the two bytes at 3010; the
        // fixture's le16(250) and le16(1000) at 3012 and 3014 follow the same layout.
        child<QSpinBox>(&page, "rThresholdA")->setValue(321);
        // The threshold is set while its group is enabled and the group is then disabled, proving
        // a disabled widget's value is still written.
        child<QCheckBox>(&page, "enableResistanceControl")->setChecked(false);
        page.collectNewDevSettings();
        QCOMPARE(at(DeviceSettings, 3012, 2), le16(321));
    }

    // Runs the shared round trip first, then a second pass with a fixture chosen so that each
    // widget must reproduce its bytes exactly.
    void monitoringModuleRoundTrip()
    {
        KSEL page;
        PageRoundTrip::run(page, DEV_KSEL);
        // A failing QCOMPARE inside PageRoundTrip::run returns only from that function, so this
        // check stops the test before it adds misleading failures.
        if (QTest::currentTestFailed())
            return;

        resetImages();
        // Reverses the slot-to-sensor map, so slot i holds sensor 29 - i.
        for (int i = 0; i < 30; ++i)
            DeviceState[kIndex + i] = uint8_t(29 - i);
        put(DeviceSettings, monitoringFixture());
        // Settings of the type without a widget here travel as stored.
        put(DeviceSettings, {{2645, le16(300)}, {398, bytes({6})}});
        const ImageSnapshot stored;
        page.fillCurrentDevSettings();
        page.collectNewDevSettings();
        const QList<int> changed = stored.changedSince();
        // Names the first changed offset in the message; changed.value(0) falls back to 0 on an
        // empty list, and that value is used only when the check fails.
        QVERIFY2(changed.isEmpty(), qPrintable(ImageSnapshot::describe(changed.value(0))));

        // 345 minutes is 5 hours 45 minutes, hence UTC+05:45.
        QCOMPARE(combo(&page, "Timezone")->currentText(), QStringLiteral("UTC+05:45"));
        QCOMPARE(combo(&page, "oneWireSensorType")->currentText(), QStringLiteral("3"));
        // The stored 12 steps of 5 minutes make 60.
        QCOMPARE(child<QSpinBox>(&page, "oneWirePeriod")->value(), 60);
        QCOMPARE(child<QSpinBox>(&page, "rThresholdB")->value(), 1000);
        // Row 27 shows sensor 2, row 26 sensor 3 with its window at the ends of the sensor range.
        auto *table = page.findChild<OneWireSettingsTable *>();
        QCOMPARE(table->row(26).min->value(), -55);
        QCOMPARE(table->row(26).max->value(), 125);
        QCOMPARE(table->row(27).min->value(), -18);
    }

    // Insulation is stored in tenths of a kOhm: 59 shows "5.9", and 65534 and 65535 mean not
    // measured and above the range. The wire value is in Ohms, with 254 and 255 playing the same
    // roles.
    void resistances_data()
    {
        QTest::addColumn<bool>("insulation"); // else the signal wire
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("classText");
        QTest::addColumn<QString>("colour");
        QTest::newRow("not measured") << true << 65534 << "-" << "not measured" << kRed;
        // Insulation classes by stored value: below 60 is soaking (yellow), 60 to 509 is norm 5,
        // 510 is norm 4, 1010 is norm 3, 5010 to 10009 is norm 2, and 10010 or more is norm 1. The
        // wire is fine up to 200 Ohm and an open circuit from 201.
        QTest::newRow("above the range") << true << 65535 << ">6553.5" << "norm 1" << kGreen;
        QTest::newRow("wet") << true << 59 << "5.9" << "soaking" << kYellow;
        QTest::newRow("6 kOhm") << true << 60 << "6" << "norm 5" << kGreen;
        QTest::newRow("50.9 kOhm") << true << 509 << "50.9" << "norm 5" << kGreen;
        QTest::newRow("51 kOhm") << true << 510 << "51" << "norm 4" << kGreen;
        QTest::newRow("101 kOhm") << true << 1010 << "101" << "norm 3" << kGreen;
        QTest::newRow("501 kOhm") << true << 5010 << "501" << "norm 2" << kGreen;
        QTest::newRow("1000.9 kOhm") << true << 10009 << "1000.9" << "norm 2" << kGreen;
        QTest::newRow("1001 kOhm") << true << 10010 << "1001" << "norm 1" << kGreen;
        QTest::newRow("12.3 kOhm") << true << 123 << "12.3" << "norm 5" << kGreen;
        QTest::newRow("wire 0 Ohm") << false << 0 << "0" << "fine" << kGreen;
        QTest::newRow("wire 200 Ohm") << false << 200 << "200" << "fine" << kGreen;
        QTest::newRow("wire 201 Ohm") << false << 201 << "201" << "open circuit" << kRed;
        QTest::newRow("wire not measured") << false << 254 << "-" << "not measured" << kRed;
        QTest::newRow("wire above the range") << false << 255 << ">255" << "open circuit" << kRed;
    }

    // Writes the same value to both channels of the chosen kind, so a single row checks the value
    // label, class text and colour of channels A and B.
    void resistances()
    {
        QFETCH(bool, insulation);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(QString, classText);
        QFETCH(QString, colour);
        KSEL page;
        writeField(field(insulation ? Param::RESISTANCE_A1 : Param::RESISTANCE_A2), stored);
        writeField(field(insulation ? Param::RESISTANCE_B1 : Param::RESISTANCE_B2), stored);
        page.updateState(100);
        // Each pair names the value label and then the class label for one channel.
        const std::pair<const char *, const char *> channels[] = {
            insulation ? std::pair{"Input1ResistLabel", "ra1Label"} : std::pair{"Input2ResistLabel", "ra2Label"},
            insulation ? std::pair{"Input3ResistLabel", "rb1Label"} : std::pair{"Input4ResistLabel", "rb2Label"}};
        for (const auto &[value, classLabel] : channels) {
            QCOMPARE(label(&page, value), shown);
            QCOMPARE(label(&page, classLabel), classText);
            QCOMPARE(colourOf(child<QLabel>(&page, classLabel)), colour);
        }
    }

    // The same class boundaries expressed in Ohms: a stored 60 tenths of a kOhm is 6000 Ohm and
    // the first value in class 5, while anything below 6000 gets rank 0.
    void resistanceClasses_data()
    {
        QTest::addColumn<uint>("ohms");
        QTest::addColumn<uint>("rank");
        QTest::newRow("5999") << 5999u << 0u;
        QTest::newRow("6000") << 6000u << 5u;
        QTest::newRow("50999") << 50999u << 5u;
        QTest::newRow("51000") << 51000u << 4u;
        QTest::newRow("101000") << 101000u << 3u;
        QTest::newRow("501000") << 501000u << 2u;
        QTest::newRow("1000999") << 1000999u << 2u;
        QTest::newRow("1001000") << 1001000u << 1u;
    }

    void resistanceClasses()
    {
        QFETCH(uint, ohms);
        QFETCH(uint, rank);
        QCOMPARE(resistanceRanging(ohms), rank);
    }

    // Checks the status labels together with the sensor rows, first with ten rows shown and then
    // with all 30.
    void monitoringModuleStates()
    {
        KSEL page;
        writeField(field(Param::SYPPLY_VOLTAGE), 3612);
        writeField(field(Param::BATTERY_CHARGE), 77);
        writeField(field(Param::TEMPERATURE), -5);
        writeField(field(Param::HALL_SENSOR), 1);
        // Both counters exceed the signed 32-bit range (2147483649 is INT32_MAX + 2), so the
        // labels must print them without wrapping.
        writeField(field(Param::PULSE2_COUNT), qint64(4000000000));
        writeField(field(Param::TOTAL_BLACK_BOX_MESSAGES), qint64(2147483649));
        // An identity map, so row n shows sensor n - 1.
        for (int i = 0; i < 30; ++i)
            DeviceState[kIndex + i] = uint8_t(i);
        // Per the expected texts, -2000 tenths marks a sensor that was not added and -1500 one
        // that is disconnected; ordinary readings show in degrees.
        setTemperature(0, -2000);
        setTemperature(1, -1500);
        setTemperature(2, 0);
        setTemperature(3, -55);
        setTemperature(25, 250);
        page.updateState(100);
        // The supply voltage in millivolts, although its name carries the battery token.
        QCOMPARE(label(&page, "BatteryVoltageLabel"), QStringLiteral("3612"));
        QCOMPARE(label(&page, "BatteryLevelLabel"), QStringLiteral("77%"));
        QCOMPARE(label(&page, "TemperatureLabel"), QStringLiteral("-5\u00B0C"));
        QCOMPARE(label(&page, "HallStateLabel"), QStringLiteral("1"));
        QCOMPARE(label(&page, "Input2PulseCntLabel"), QStringLiteral("4000000000"));
        QCOMPARE(label(&page, "bbCountLabel"), QStringLiteral("2147483649"));
        QCOMPARE(sensorValue(&page, 1), QStringLiteral("not added"));
        QCOMPARE(sensorValue(&page, 2), QStringLiteral("disconnected"));
        QCOMPARE(sensorValue(&page, 3), QStringLiteral("0"));
        QCOMPARE(sensorValue(&page, 4), QStringLiteral("-5.5"));
        // Every pair is refreshed, shown or not.
        QVERIFY(!sensorShown(&page, 26));
        QCOMPARE(sensorValue(&page, 26), QStringLiteral("25"));
        QCOMPARE(child<QWidget>(&page, "oneWireGB")->minimumHeight(), 300);

        // Switching to 30 rows reveals row 30 and raises the group's minimum height from 300 to
        // 950.
        DeviceState[kFunctionality] = 1;
        page.updateState(100);
        QVERIFY(sensorShown(&page, 30));
        QCOMPARE(child<QWidget>(&page, "oneWireGB")->minimumHeight(), 950);
        DeviceState[kFunctionality] = 0;
        // Row 26 is hidden again, yet it picks up the new reading of 1 degree on this poll.
        setTemperature(25, 10);
        page.updateState(100);
        QVERIFY(sensorShown(&page, 10));
        QVERIFY(!sensorShown(&page, 11));
        QCOMPARE(sensorValue(&page, 26), QStringLiteral("1"));
        QCOMPARE(child<QWidget>(&page, "oneWireGB")->minimumHeight(), 300);
    }

    // Both values are seconds since 1970 shown as dd.MM.yyyy hh:mm:ss in UTC. A zero production
    // date shows "-", while a zero clock still shows the epoch.
    void cableStates_data()
    {
        QTest::addColumn<quint32>("clock");
        QTest::addColumn<QString>("clockText");
        QTest::addColumn<quint32>("produced");
        QTest::addColumn<QString>("producedText");
        QTest::newRow("production date not set") << 0u << "01.01.1970 00:00:00" << 0u << "-";
        QTest::newRow("2023") << 1700000000u << "14.11.2023 22:13:20" << 1700000000u << "14.11.2023 22:13:20";
        // 4000000000 exceeds the signed 32-bit range, so the clock must be read as unsigned to
        // reach the expected text.
        QTest::newRow("unsigned clock") << 4000000000u << "02.10.2096 07:06:40" << 1u << "01.01.1970 00:00:01";
    }

    void cableStates()
    {
        QFETCH(quint32, clock);
        QFETCH(QString, clockText);
        QFETCH(quint32, produced);
        QFETCH(QString, producedText);
        OneWireBundle page;
        writeField(field(Param::DEVUTC), clock);
        writeField(field(Param::PRODUCTION_DATE), produced);
        page.updateState(100);
        QCOMPARE(label(&page, "DevModel"), QStringLiteral("1Wire Thermal cable"));
        QCOMPARE(label(&page, "DeviceTime"), clockText);
        QCOMPARE(label(&page, "productionDate"), producedText);
    }

    void cableFirmwareTextEndsWithItsField()
    {
        OneWireBundle page;
        // The 20-character text fills the firmware field exactly, and the 'Z' bytes just past it
        // must not appear.
        put(DeviceState, {{kFirmware, QByteArray("FW-2.7.1-ABCDEFGHIJK")}, {kFirmware + 20, bytes({'Z', 'Z'})}});
        page.updateState(100);
        QCOMPARE(label(&page, "DeviceFirmware"), QStringLiteral("FW-2.7.1-ABCDEFGHIJK"));
        // Only 11 bytes are overwritten, so text from the previous value remains after them, but
        // the NUL at index 3 ends the shown text at "1.4".
        put(DeviceState, {{kFirmware, QByteArray("1.4\0garbage", 11)}});
        page.updateState(100);
        QCOMPARE(label(&page, "DeviceFirmware"), QStringLiteral("1.4"));
    }

    // Checks the cable's fresh-page state, the device-id round trip, and the signals its buttons
    // emit.
    void cableDeviceIdAndRows()
    {
        OneWireBundle page;
        PageRoundTrip::run(page, DEV_ONEWIRE_CABLE);
        resetImages();
        // A fresh page shows ten rows and no search.
        QVERIFY(sensorShown(&page, 10));
        QVERIFY(!sensorShown(&page, 11));
        QVERIFY(child<QWidget>(&page, "AutoAddWaitWidget")->isHidden());
        QVERIFY(child<QWidget>(&page, "fwUpdateIcon")->isHidden());

        writeField(field(Param::MODBUS_SLAVE_ID), 17);
        page.fillCurrentDevSettings();
        QCOMPARE(child<QSpinBox>(&page, "DeviceId")->value(), 17);
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::MODBUS_SLAVE_ID)).value_or(-1), 17);
        child<QSpinBox>(&page, "DeviceId")->setValue(200);
        page.collectNewDevSettings();
        QCOMPARE(readField(field(Param::MODBUS_SLAVE_ID)).value_or(-1), 200);

        // The signal's first argument carries 30 once the page shows thirty rows.
        QSignalSpy order(&page, &OneWireBundle::buttonEditOneWairePressed);
        DeviceState[kFunctionality] = 1;
        page.updateState(100);
        QVERIFY(sensorShown(&page, 30));
        emit button(&page, "EditOneWireSensors")->pressed();
        QCOMPARE(order.size(), 1);
        QCOMPARE(order.first().first().toInt(), 30);

        QSignalSpy update(&page, &OneWireBundle::updateFirmware);
        QSignalSpy check(&page, &OneWireBundle::checkFirmwareUpdates);
        emit button(&page, "UpdateFirmwareBtn")->pressed();
        emit button(&page, "checkFwUpdates")->pressed();
        QCOMPARE(update.size(), 1);
        QCOMPARE(check.size(), 1);
    }

    // Runs on both pages, because both use the shared 1-Wire rows.
    void slotNamingNoSensorShowsNothing_data()
    {
        QTest::addColumn<PageMaker>("make");
        QTest::newRow("monitoring module") << monitoringModule();
        QTest::newRow("cable") << cable();
    }

    void slotNamingNoSensorShowsNothing()
    {
        QFETCH(PageMaker, make);
        std::unique_ptr<DevicesInterface> page(make());
        // The slot map is fresh here, so the first row shows sensor 0, and 123 tenths shows as
        // "12.3".
        setTemperature(0, 123);
        page->updateState(100);
        QCOMPARE(sensorValue(page.get(), 1), QStringLiteral("12.3"));
        // Slot values outside the 0 to 29 sensor range, 30 as well as 255, must leave the row's
        // text empty instead of showing a reading.
        for (int index : {30, 255}) {
            DeviceState[kIndex] = uint8_t(index);
            page->updateState(100);
            QCOMPARE(sensorValue(page.get(), 1), QString());
        }
    }

    // Rows are filled in the order of the columns that addCommandColumns adds and that
    // checkCommandRow reads; -1 marks a row where no command is expected.
    void commands_data()
    {
        QTest::addColumn<PageMaker>("make");
        addCommandColumns();
        const QString notConnected = QStringLiteral("Device not connected");
        const QString clear = QStringLiteral("Warning: Are you sure you want to clear the black box?");
        const QString remove = QStringLiteral("Warning: Are you sure you want to delete all 1-Wire sensors?");
        const int ok = QMessageBox::Ok, cancel = QMessageBox::Cancel;
        const PageMaker module = monitoringModule(), bundle = cable();
        QTest::newRow("module reset 1") << module << "pulseReset1Button" << false << ok << 4 << "" << "";
        QTest::newRow("module reset 2") << module << "pulseReset2Button" << false << ok << 5 << "" << "";
        QTest::newRow("module compose") << module << "AddbbDataButton" << true << ok << 17 << "" << "";
        QTest::newRow("module compose without device")
            << module << "AddbbDataButton" << false << ok << -1 << notConnected << "";
        QTest::newRow("module clear") << module << "clearBBButton" << true << ok << 24 << "" << clear;
        QTest::newRow("module clear cancelled") << module << "clearBBButton" << true << cancel << -1 << "" << clear;
        QTest::newRow("module clear without device")
            << module << "clearBBButton" << false << ok << -1 << notConnected << "";
        QTest::newRow("module add one") << module << "addOneSesorsButton" << true << ok << 10 << "" << "";
        QTest::newRow("module add all") << module << "addAllSesorsButton" << true << ok << 37 << "" << "";
        QTest::newRow("module add all without device")
            << module << "addAllSesorsButton" << false << ok << -1 << notConnected << "";
        QTest::newRow("module delete all")
            << module << "DW1OneWireDeleteAllSensorsBtn" << true << ok << 11 << "" << remove;
        QTest::newRow("module delete all cancelled")
            << module << "DW1OneWireDeleteAllSensorsBtn" << true << cancel << -1 << "" << remove;
        // Add one, add all and delete all expect the same codes, 10, 37 and 11, on both pages, and
        // each cancelled row expects no command after the same warning.
        QTest::newRow("cable add one") << bundle << "SwitchOneWireAutoAddModeBtn" << true << ok << 10 << "" << "";
        QTest::newRow("cable add one without device")
            << bundle << "SwitchOneWireAutoAddModeBtn" << false << ok << -1 << notConnected << "";
        QTest::newRow("cable add all") << bundle << "AddAllSensonrs" << true << ok << 37 << "" << "";
        QTest::newRow("cable delete all") << bundle << "OneWireDeleteAllSensorsBtn" << true << ok << 11 << "" << remove;
        QTest::newRow("cable delete all cancelled")
            << bundle << "OneWireDeleteAllSensorsBtn" << true << cancel << -1 << "" << remove;
        QTest::newRow("cable delete all without device")
            << bundle << "OneWireDeleteAllSensorsBtn" << false << ok << -1 << notConnected << "";
        QTest::newRow("cable firmware without device") << bundle << "UpdateFirmwareBtn" << false << ok << -1 << "" << "";
    }

    // A new page is built for each row, so no state set by one command's dialog carries over to
    // the next.
    void commands()
    {
        QFETCH(PageMaker, make);
        std::unique_ptr<DevicesInterface> page(make());
        checkCommandRow(*page);
    }

    // Pressing the cable's add-one button writes 1 to the auto-add field and shows the indicator;
    // once the device's state reads 0 on the next update, the indicator hides.
    void searchIndicatorOnTheCable()
    {
        OneWireBundle page;
        page.deviceConnected = true;
        emit button(&page, "SwitchOneWireAutoAddModeBtn")->pressed();
        QCOMPARE(readField(field(Param::ONE_WIRE_AUTOADD_MODE)).value_or(0), 1);
        QVERIFY(!child<QWidget>(&page, "AutoAddWaitWidget")->isHidden());
        // Its spinner turns whenever the indicator shows.
        QVERIFY(page.findChild<WaitingSpinnerWidget *>()->isSpinning());
        writeField(field(Param::ONE_WIRE_AUTOADD_MODE), 0);
        page.updateState(100);
        QVERIFY(child<QWidget>(&page, "AutoAddWaitWidget")->isHidden());
    }

    void moduleSearchLeavesTheStateToTheDevice()
    {
        // The module has no indicator: its add commands only go to the device.
        KSEL page;
        page.deviceConnected = true;
        emit button(&page, "addOneSesorsButton")->pressed();
        // The fallback -1 keeps an absent field from passing as 0; the field must be read back as
        // 0.
        QCOMPARE(readField(field(Param::ONE_WIRE_AUTOADD_MODE)).value_or(-1), 0);
    }

    // The two pages name their log boxes differently, so each row supplies its own name.
    void logs_data()
    {
        QTest::addColumn<PageMaker>("make");
        QTest::addColumn<QString>("box");
        QTest::newRow("monitoring module") << monitoringModule() << "DeviceOutput_2";
        QTest::newRow("cable") << cable() << "DeviceOutput";
    }

    void logs()
    {
        QFETCH(PageMaker, make);
        QFETCH(QString, box);
        std::unique_ptr<DevicesInterface> page(make());
        page->resize(700, 600);
        page->show();
        checkLogBox(*page, child<QPlainTextEdit>(page.get(), qPrintable(box)));
    }

    // Installs the Russian translation before building the pages, then removes it to check that
    // the already built pages retranslate.
    void pagesSpeakRussian()
    {
        AppTranslation russian;
        QVERIFY(russian.load());
        russian.install();
        DW hub(DEV_DW2_V2);
        KSEL module;
        OneWireBundle bundle;
        setTemperature(0, -2000);
        // The raw value 65535 falls in class norm 1, so the Russian class text is checked against
        // that class.
        writeField(field(Param::RESISTANCE_A1), 65535);
        for (DevicesInterface *page : std::initializer_list<DevicesInterface *>{&hub, &module, &bundle})
            page->updateState(100);
        QCOMPARE(child<QTabWidget>(&hub, "tabWidget")->tabText(0), QStringLiteral("Настройки устройства"));
        QCOMPARE(combo(&hub, "dw2RsTimeout")->itemText(0), QStringLiteral("100 мс"));
        QCOMPARE(sensorValue(&hub, 1), QStringLiteral("не добавлен"));
        QCOMPARE(combo(&module, "hallFieldDetected")->itemText(1), QStringLiteral("Создать запись"));
        QCOMPARE(label(&module, "ra1Label"), QStringLiteral("норма 1"));
        QCOMPARE(label(&bundle, "DevModel"), QStringLiteral("1Wire Термокоса"));

        // Back to English: the page's own lists and tabs follow.
        russian.remove();
        // QTRY_COMPARE keeps running the event loop until the text matches or time runs out, so
        // retranslation that arrives through events can land before the check fails; the plain
        // comparisons after it rely on that wait.
        QTRY_COMPARE(child<QTabWidget>(&hub, "tabWidget")->tabText(0), QStringLiteral("Device settings"));
        QCOMPARE(combo(&hub, "dw2RsTimeout")->itemText(0), QStringLiteral("100 ms"));
        QCOMPARE(combo(&hub, "DW1INput1Mode")->itemText(0), QStringLiteral("Pulse"));
        QCOMPARE(combo(&module, "hallFieldDetected")->itemText(1), QStringLiteral("Generate record"));
    }

    // Runs the page inside a window connected to the simulated device, from settings read to an
    // edit applied back.
    void monitoringModuleEndToEnd()
    {
        DeviceWindow w(DEV_KSEL);
        SimDevice &sim = w.sim();
        giveFactorySettings(sim, DEV_KSEL);
        sim.setValue(Param::RAI_THRESHOLD, le16(150));
        sim.setValue(Param::RBI_THRESHOLD, le16(900));
        sim.setValue(Param::ONEWIRE_POLLPERIOD, bytes({3}));
        sim.setValue(Param::RESIST_ALARM_CONFIG, bytes({0x3D}));
        sim.setValue(Param::GUARD_HALL_SENSOR_MODE, bytes({0x09}));
        // 120 bytes, 30 windows of four bytes, with only the first window set.
        sim.setValue(Param::ONEWIRE_LIMIT, bytes({40, -30, 5, 2}) + QByteArray(116, '\0'));
        QVERIFY(w.connectDevice());
        QVERIFY(w.waitPolls(1));
        QVERIFY(w.getSettings());

        auto *page = qobject_cast<KSEL *>(w.page());
        QVERIFY(page);
        QCOMPARE(child<QSpinBox>(page, "rThresholdA")->value(), 150);
        // The poll period of 3 steps shows as 15 minutes.
        QCOMPARE(child<QSpinBox>(page, "oneWirePeriod")->value(), 15);
        QVERIFY(child<QCheckBox>(page, "enableResistanceControl")->isChecked());
        QCOMPARE(combo(page, "hallFieldDetected")->currentText(), QStringLiteral("Generate record"));

        // Snapshot of the simulated settings taken before the edit, so checkOnlyEdited can compare
        // them after apply.
        const QHash<int, QByteArray> before = deviceSettings(sim, DEV_KSEL);
        child<QSpinBox>(page, "rThresholdA")->setValue(420);
        QVERIFY(w.apply());
        QCOMPARE(sim.value(Param::RAI_THRESHOLD), le16(420));
        checkOnlyEdited(sim, before, {Param::RAI_THRESHOLD});
    }

    // Checks that applying without an edit leaves the id as read, and that an edited id reaches
    // the simulated device.
    void cableEndToEnd()
    {
        DeviceWindow w(DEV_ONEWIRE_CABLE);
        w.sim().setValue(Param::MODBUS_SLAVE_ID, bytes({17}));
        QVERIFY(w.connectDevice());
        QVERIFY(w.getSettings());
        auto *page = qobject_cast<OneWireBundle *>(w.page());
        QVERIFY(page);
        QCOMPARE(child<QSpinBox>(page, "DeviceId")->value(), 17);
        QVERIFY(w.apply());
        QCOMPARE(w.sim().value(Param::MODBUS_SLAVE_ID), bytes({17}));
        child<QSpinBox>(page, "DeviceId")->setValue(42);
        QVERIFY(w.apply());
        QCOMPARE(w.sim().value(Param::MODBUS_SLAVE_ID), bytes({42}));
    }
};

// Hands the arguments to runMainWindowTest, which runs this test class.
int main(int argc, char *argv[])
{
    return runMainWindowTest<TestOneWirePages>(argc, argv);
}

#include "tst_onewirepages.moc"
