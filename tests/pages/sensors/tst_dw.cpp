// The hub page: its form, the layout per code, what it loads and stores, the
// polling blocks, its commands, the 1-Wire grid, its states and log, and one
// run against the simulated device.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QDialog>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QScrollArea>
#include <QAction>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <memory>
#include <tuple>

#include "DW.h"
#include "deviceexchanger.h"
#include "devicewindow.h"
#include "extendedmodbuswidget.h"
#include "fake_system.h"
#include "hexlineedit.h"
#include "imagesnapshot.h"
#include "kv33blockssettings.h"
#include "mainwindowtest.h"
#include "onewiresettingstable.h"
#include "pagetestkit.h"
#include "pageroundtrip.h"
#include "parameterids.h"
#include "settingbindings.h"
#include "settingsblock.h"
#include "settingorigins.h"
#include "settingsfile.h"
#include "testfiles.h"
#include "uiprompts.h"
#include "ui_DW.h"
#include "waitingspinnerwidget.h"
#include "widgetlookup.h"

using namespace PageTestKit;

namespace {

// Tests of the DW settings page in its three editions, codes 21, 29 and 157 (DW-1, DW-2 and DW-2
// v2 in the row names). The helpers at the top put bytes at fixed offsets in the shared
// DeviceSettings and DeviceState images. Most tests then build a page, load it with
// fillCurrentDevSettings, change widgets, store with collectNewDevSettings and compare bytes, so a
// load has to come before the collect it is checked against. State tests write DeviceState and
// call updateState. The end-to-end tests drive a DeviceWindow against its SimDevice (connect, wait
// for a poll, get, edit, apply), and checkOnlyEdited then lists every setting whose bytes on the
// device changed.
constexpr int kFrames = 721;       // polling blocks in DeviceSettings, 1200 bytes
// The length of the polling-block area: storeFrames clears all of it, and the tests compare all of
// it to show that no byte behind a setting was left or added.
constexpr int kFramesSize = 1200;
constexpr int kLimits = 2807;      // ONEWIRE_LIMIT: max, min, diff, mode per sensor
// The byte whose bit 0 the dw2OneWireEn box owns: 0xA6 loads unticked and 0xA7 ticked, and the
// other bits go back as they were read.
constexpr int kOneWireConfig = 2806;
constexpr int kIndex = 271;        // ONE_WIRE_INDEX in DeviceState
constexpr int kTemperatures = 211; // ONE_WIRE_TEMPERATURE_EXT in DeviceState
// A DeviceState byte: at 1 the 1-Wire grid and the limits table show 30 rows, at 0 they show 10
// (see thirtySensorsWhenTheDeviceServesThem).
constexpr int kFunctionality = 795;
// A DeviceState byte that the add-all button sets to 1; the search indicator hides at the first
// updateState that finds it at 0.
constexpr int kAutoAdd = 210;

// Writes a polling setting as the device would hold it, so the page loads it from the start of the
// area.
void storeFrames(const QByteArray &setting)
{
    // The area is cleared first so that no bytes of a longer setting from an earlier call are left
    // behind a shorter one. The setting must fit in kFramesSize bytes, because the copy below does
    // not check its length.
    std::memset(DeviceSettings + kFrames, 0, kFramesSize);
    std::memcpy(DeviceSettings + kFrames, setting.constData(), size_t(setting.size()));
}

// Sensor i in place i of the 1-Wire order.
QByteArray identityOrder()
{
    QByteArray order;
    // Thirty slots, the largest grid the page shows. Byte i is i, so each row shows the sensor of
    // its own number.
    for (int i = 0; i < 30; ++i)
        order.append(char(i));
    return order;
}

// Tests that read rows of the OneWireSettingsTable call this first, so that table row k holds the
// limits stored for sensor k. With it, row(1).min is -11 from dw2v2Fixture.
void setIdentityOrder()
{
    const QByteArray order = identityOrder();
    std::memcpy(DeviceState + kIndex, order.constData(), size_t(order.size()));
}

void setTemperature(int sensor, int tenths)
{
    // Each sensor takes two little-endian bytes, so sensor 20 starts at 211 + 40 = 251. The value
    // is in tenths of a degree: 215 shows "21.5".
    std::memcpy(DeviceState + kTemperatures + 2 * sensor, le16(tenths).constData(), 2);
}

// Rows that every edition loads and stores. Each row is an offset and the bytes put there, and the
// rows are joined with + into the fixture of each code.
const Bytes kCommonFixture = {
    {60, bytes({6})},           // TRANS_PERIOD 15 minutes
    {62, bytes({1})},           // COLLECTION_PERIOD 1 hour
    {126, le16(-210)},          // TIMEZONE UTC-03:30
    {2477, bytes({2, 1})},      // INPUT1_MODE guard, INPUT2_MODE pulse
    {2525, bytes({3, 2})},      // guard modes
};

// Rows for the RS-485 line, added only for the two DW-2 editions, which show dw2RsSettings.
const Bytes kRs485Fixture = {
    {67, bytes({7, 3, 1, 2})},  // speed 115200, parity odd, 7 data bits, 2 stop bits
    {111, le16(3000)},          // answer time-out
    {2359, bytes({1})},         // line given to Modbus devices
};

// Ten Modbus read rows. Each takes four bytes at 2363 + 4i (function, count, a little-endian
// 16-bit value) plus one format byte at 2403 + i.
Bytes modbusFixture()
{
    Bytes rows = {{2362, bytes({17})}}; // MODBUS_SLAVE_ID
    for (int i = 0; i < 10; ++i) {
        // The function cycles through 1, 2, 3, 4 with the row number.
        const int function = i % 4 + 1;
        // Functions 1 and 2 take a count of 9 + i and the others a count of i % 4 + 1. Row 5:
        // function 2, count 14, value 1385, at 2383, with format byte 6 at 2408.
        const int count = function <= 2 ? 9 + i : i % 4 + 1;
        rows.append({2363 + 4 * i, bytes({function, count}) + le16(1000 + 77 * i)});
        rows.append({2403 + i, bytes({i + 1})}); // MODBUS_FORMAT
    }
    return rows;
}

// The rows that only DW-2 v2 shows: heat time, pulse filters and limits, protocol version and
// time-out, the 1-Wire byte, one polling block and the 1-Wire limits.
Bytes dw2v2Fixture()
{
    Bytes rows = {
        {121, bytes({15})},                            // ZP_HEAT_TIME
        {2413, le16(10) + le16(20) + le16(30) + le16(40)}, // PULSE_FILTER1, 2
        {2462, bytes({3, 1})},                         // polling Modbus RTU, time stamp on
        {2481, bytes({3, 5}) + le32(100) + bytes({6}) + le32(5)},  // PULSE_LIMIT1
        {2492, bytes({1, 1}) + le32(7) + bytes({4}) + le32(2)},    // PULSE_LIMIT2
        {2643, bytes({1, 1}) + le16(600)},              // PROTOCOL_VERSION 1.1, time-out 10 minutes
        {kOneWireConfig, bytes({0xA7})},
        {kFrames, pollingSetting({pollingRecord(bytes({1, 3, 0, 0, 0, 10}))})},
    };
    // The limits take four bytes per sensor for 30 sensors, 120 bytes in all, the same length the
    // end-to-end tests give ONEWIRE_LIMIT.
    QByteArray limits;
    for (int k = 0; k < 30; ++k) {
        // Each sensor a window of its own, the first at the ends of the sensor range.
        const int max = k == 0 ? 125 : 20 + k;
        const int min = k == 0 ? -55 : -10 - k;
        limits += bytes({max, min, k, k % 5});
    }
    rows.append({kLimits, limits});
    return rows;
}

// Rows are counted from 1, as the grid labels are named: value(page, 1) is the first row.
QString value(const DW &page, int row)
{
    return child<QLabel>(&page, qPrintable(QStringLiteral("oneWireSensorValue_%1").arg(row)))->text();
}

// Checks isHidden rather than isVisible, so the result holds on a page that was never shown.
bool rowShown(const DW &page, int row)
{
    return !child<QLabel>(&page, qPrintable(QStringLiteral("oneWireSensorValue_%1").arg(row)))->isHidden();
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data supplies the rows that its
// namesake fetches with QFETCH.
class TestDW : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test function, once per data row, so every test starts from
    // the images resetImages leaves.
    void init() { resetImages(); }

    // One row per widget that the page looks up by name, with the exact class it must have in the
    // form.
    void formDeclaresItsWidgets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        const char *const combos[] = {
            "DW1INput1Mode", "DW1INput2Mode", "DW1GuardInput1Setting", "DW1GuardInput2Setting",
            "DW2_1Wire_Modbus_Box", "DW1CellularNetworkMode", "DW1CollectionPeriod", "DW1TransmissionPeriod",
            "DW1TimeZone", "dw2RsSpeed", "dw2RsDataBits", "dw2RsParity", "dw2RsStopBits", "dw2RsTimeout",
            "dw2RsPollingMode", "dw2ProtocolVer", "dw2ConfiguratorTimeout"};
        for (const char *name : combos)
            QTest::newRow(name) << name << "QComboBox";
        const char *const labels[] = {"DW1Input1PulseCount", "DW1Input2PulseCount", "DW1BatteryLevel", "DW1ADC1",
                                      "DW1ADC2", "dw2Temperature", "DWLoRaWANClass", "dw2bbCountLabel",
                                      "DW1_cellmodeLabel", "dw2RsPollingModeLabel"};
        for (const char *name : labels)
            QTest::newRow(name) << name << "QLabel";
        const char *const buttons[] = {"dw1ImpulseReset1", "dw1ImpulseReset2", "AddbbDataButton", "clearBBButton",
                                       "DW1SwitchOneWireAutoAddModeBtn", "dw2AddAllSensonrs",
                                       "DW1OneWireDeleteAllSensorsBtn", "dw2EditOneWireSensors", "modbusPollButton_2"};
        for (const char *name : buttons)
            QTest::newRow(name) << name << "QPushButton";
        for (const char *name : {"dw2OneWireEn", "dwEnableHeatTime", "DW1UseGNSS", "dw2_timestamp"})
            QTest::newRow(name) << name << "QCheckBox";
        for (const char *name : {"DW_HeatTime", "extModbusSlaveId_2"})
            QTest::newRow(name) << name << "QSpinBox";
        for (const char *name : {"groupBox_58", "groupBox_54", "dw2RsSettings", "dw2ExtSettings", "modBusGroupBox",
                                 "groupBox_59", "DW1OneWireGroupBox", "blackBoxGroup", "oneWireGB",
                                 "DevOutputGroupBox_2"})
            QTest::newRow(name) << name << "QGroupBox";
        for (const char *name : {"DW1InputsMode", "DW2_1WireModeWidget", "DW2InputSettingsGroup", "dwExtSensorGroup",
                                 "confTimeoutWarning_4", "dw2ModbusContainer", "dw2ModBusHeader", "dw2OWSensors",
                                 "dw2AutoAddWaitWidget", "dw2AutoAddWaitWidgetCircle", "Dev_Dw1",
                                 "DW2ModBusSettings", "DWStates"})
            QTest::newRow(name) << name << "QWidget";
        QTest::newRow("DeviceOutput_2") << "DeviceOutput_2" << "QPlainTextEdit";
        QTest::newRow("tabWidget") << "tabWidget" << "QTabWidget";
    }

    // Only the generated Ui::DW is set up, on a plain QWidget, so these checks see the form as
    // drawn, before DW's constructor fills lists or hides anything.
    void formDeclaresItsWidgets()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QWidget page;
        Ui::DW form;
        form.setupUi(&page);
        QWidget *w = page.findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
        // The form hides and disables nothing (besides the tabs not shown); the page decides.
        QVERIFY(!w->isHidden() || qobject_cast<QStackedWidget *>(w->parentWidget()));
        QVERIFY(w->isEnabled());
        // The combo boxes are empty in the form, so every item and its code come from the page
        // (see lists).
        if (auto *box = qobject_cast<QComboBox *>(w))
            QCOMPARE(box->count(), 0);
        if (auto *check = qobject_cast<QCheckBox *>(w))
            QVERIFY(!check->isChecked());
        // These two labels are left out of the empty-text check: the form gives them text of their
        // own.
        if (auto *label = qobject_cast<QLabel *>(w); label && name != QLatin1String("DW1_cellmodeLabel")
                                                     && name != QLatin1String("dw2RsPollingModeLabel"))
            QCOMPARE(label->text(), QString());
    }

    // The form itself opens on the States tab (index 2), while layoutFollowsTheCode expects the
    // page to start on tab 0, so that choice belongs to the page.
    void formStartsOnStatesWithItsRanges()
    {
        QWidget page;
        Ui::DW form;
        form.setupUi(&page);
        QCOMPARE(page.objectName(), QStringLiteral("DW"));
        QCOMPARE(page.windowTitle(), QStringLiteral("Form"));
        QCOMPARE(form.tabWidget->currentIndex(), 2);
        QCOMPARE(form.tabWidget->tabText(0), QStringLiteral("DW-1"));
        QCOMPARE(form.tabWidget->tabText(1), QStringLiteral("modBusSettings"));
        QCOMPARE(form.tabWidget->tabText(2), QStringLiteral("States"));
        QCOMPARE(form.DW_HeatTime->value(), 1);
        QCOMPARE(form.DW_HeatTime->minimum(), 1);
        QCOMPARE(form.DW_HeatTime->maximum(), 60);
        QCOMPARE(form.extModbusSlaveId_2->value(), 0);
        QCOMPARE(form.extModbusSlaveId_2->maximum(), 255);
        QCOMPARE(form.DeviceOutput_2->lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(form.DeviceOutput_2->isReadOnly());

        // Exactly these names carry the shared code's tokens.
        QStringList comboTokens, labelTokens;
        // Names are lowered before matching, so a widget that only differs in case is still
        // caught.
        for (QComboBox *box : page.findChildren<QComboBox *>()) {
            const QString n = box->objectName().toLower();
            if (n.contains(QLatin1String("timezone")) || n.contains(QLatin1String("transmission"))
                || n.contains(QLatin1String("collection")) || n.contains(QLatin1String("pollingperiod")))
                comboTokens << box->objectName();
        }
        for (QLabel *label : page.findChildren<QLabel *>()) {
            const QString n = label->objectName().toLower();
            if (n.contains(QLatin1String("battery")) || n.contains(QLatin1String("temperature")))
                labelTokens << label->objectName();
        }
        // Both lists are sorted because findChildren returns widgets in creation order, not by
        // name.
        comboTokens.sort();
        labelTokens.sort();
        QCOMPARE(comboTokens, QStringList({"DW1CollectionPeriod", "DW1TimeZone", "DW1TransmissionPeriod"}));
        QCOMPARE(labelTokens, QStringList({"DW1BatteryLevel", "dw2Temperature"}));
    }

    // Per device code: the tab titles, whether the tab bar shows, widgets that must be hidden or
    // shown, and the embedded editors found, in a fixed order.
    void layoutFollowsTheCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<bool>("tabBarShown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("hosted");
        // DW-1 keeps two tabs and hides the bar, so the States tab can't be picked by the user.
        QTest::newRow("DW-1") << 21 << QStringList{"Device settings", "States"} << false
                              << QStringList{"DW2_1WireModeWidget", "dw2ProtocolVer", "dw2RsPollingModeLabel",
                                             "dw2RsPollingMode", "dwExtSensorGroup", "dw2ExtSettings",
                                             "DW2InputSettingsGroup", "oneWireGB", "dw2RsSettings", "dw2_timestamp",
                                             "dw2OneWireEn", "confTimeoutWarning_4", "dw2AutoAddWaitWidget"}
                              << QStringList{"DW1InputsMode", "DW1_cellmodeLabel", "DW1CellularNetworkMode",
                                             "DW1UseGNSS", "groupBox_54"}
                              << QString();
        // Only DW-2 keeps the ModBus tab; it hosts the ExtendedModbusWidget reader and shows the
        // RS-485 settings.
        QTest::newRow("DW-2") << 29 << QStringList{"Device settings", "ModBus settings", "States"} << true
                              << QStringList{"DW1CellularNetworkMode", "DW1_cellmodeLabel", "DW1UseGNSS",
                                             "dw2ProtocolVer", "dw2RsPollingModeLabel", "dw2RsPollingMode",
                                             "dwExtSensorGroup", "dw2ExtSettings", "DW2InputSettingsGroup",
                                             "oneWireGB", "dw2_timestamp", "dw2OneWireEn", "confTimeoutWarning_4"}
                              << QStringList{"DW1InputsMode", "DW2_1WireModeWidget", "dw2RsSettings"}
                              << QStringLiteral("ExtendedModbusWidget in modBusGroupBox");
        // DW-2 v2 drops the ModBus tab and hosts its editors inside the settings tab instead.
        QTest::newRow("DW-2 v2") << 157 << QStringList{"Device settings", "States"} << true
                                 << QStringList{"DW2_1WireModeWidget", "DW1CellularNetworkMode", "DW1_cellmodeLabel",
                                                "DW1UseGNSS", "DW1InputsMode", "confTimeoutWarning_4"}
                                 << QStringList{"DW2InputSettingsGroup", "dwExtSensorGroup", "dw2ExtSettings",
                                                "oneWireGB", "dw2RsSettings", "dw2RsPollingMode", "dw2_timestamp",
                                                "dw2OneWireEn"}
                                 << QStringLiteral("OneWireSettingsTable in oneWireGB, KV33BlocksSettings in "
                                                   "dw2ModbusContainer, InputsSettingsWidget in DW2InputSettingsGroup");
    }

    void layoutFollowsTheCode()
    {
        QFETCH(int, code);
        QFETCH(QStringList, tabs);
        QFETCH(bool, tabBarShown);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, shown);
        QFETCH(QString, hosted);

        // Built on the heap so the page can be destroyed inside the test, with the LanguageChange
        // checks run first.
        auto page = std::make_unique<DW>(EDeviceType(code));
        auto *tabWidget = child<QTabWidget>(page.get(), "tabWidget");
        const auto tabTexts = [tabWidget] {
            QStringList texts;
            for (int i = 0; i < tabWidget->count(); ++i)
                texts << tabWidget->tabText(i);
            return texts;
        };
        QCOMPARE(tabTexts(), tabs);
        // The page starts on its first tab, although the form starts on index 2.
        QCOMPARE(tabWidget->currentIndex(), 0);
        QCOMPARE(!tabWidget->tabBar()->isHidden(), tabBarShown);
        // isHidden is used because the page is never shown; it reports the page's own hide calls.
        for (const QString &name : hidden)
            QVERIFY2(child<QWidget>(page.get(), qPrintable(name))->isHidden(), qPrintable(name));
        for (const QString &name : shown)
            QVERIFY2(!child<QWidget>(page.get(), qPrintable(name))->isHidden(), qPrintable(name));

        QStringList found;
        // Adds one entry for each widget under holder, at any depth, whose class name matches
        // exactly, so subclasses don't count. Entries follow the call order below, so the expected
        // string must list the editors in that order.
        const auto host = [&](const char *cls, const char *holder) {
            for (QWidget *w : child<QWidget>(page.get(), holder)->findChildren<QWidget *>()) {
                if (QLatin1String(w->metaObject()->className()) == QLatin1String(cls))
                    found << QStringLiteral("%1 in %2").arg(QLatin1String(cls), QLatin1String(holder));
            }
        };
        host("ExtendedModbusWidget", "modBusGroupBox");
        host("OneWireSettingsTable", "oneWireGB");
        host("KV33BlocksSettings", "dw2ModbusContainer");
        // InputsSettingsWidget is searched for only on DW-2 v2; for the other codes it is not
        // looked for.
        if (code == DEV_DW2_V2)
            host("InputsSettingsWidget", "DW2InputSettingsGroup");
        QCOMPARE(found.join(QStringLiteral(", ")), hosted);

        // A language change retitles the tabs; the tab taken out is not touched.
        QEvent change(QEvent::LanguageChange);
        // The event goes straight to the page. After the retranslation the tab list must be the
        // same, so a removed tab does not come back and no title goes untranslated.
        QCoreApplication::sendEvent(page.get(), &change);
        QCOMPARE(tabTexts(), tabs);
    }

    // Item texts with the code each item stores. The codes follow no index order: 1200 baud stores
    // 10 and 9600 stores 2.
    void lists_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QVariantList>("codes");
        QTest::newRow("time-out") << "dw2ConfiguratorTimeout"
                                  << QStringList{"No timeout", "30 seconds", "1 minute", "2 minutes", "3 minutes",
                                                 "4 minutes", "5 minutes", "10 minutes", "15 minutes"}
                                  << QVariantList{0, 30, 60, 120, 180, 240, 300, 600, 900};
        // Any stored speed code outside these nine matches no item (see unlistedCodesStay with 8).
        QTest::newRow("speed") << "dw2RsSpeed"
                               << QStringList{"1200", "2400", "4800", "9600", "14400", "19200", "38400", "57600",
                                              "115200"}
                               << QVariantList{10, 11, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("answer time-out") << "dw2RsTimeout"
                                         << QStringList{"100 ms", "500 ms", "1000 ms", "3000 ms", "5000 ms"}
                                         << QVariantList{100, 500, 1000, 3000, 5000};
        // Polling mode codes are 0, 3 and 2, so the second item stores 3.
        QTest::newRow("polling") << "dw2RsPollingMode" << QStringList{"Polling off", "ModBus RTU", "Custom"}
                                 << QVariantList{0, 3, 2};
        QTest::newRow("line") << "DW2_1Wire_Modbus_Box" << QStringList{"1-Wire", "ModBus", "Off"}
                              << QVariantList{0, 1, 2};
        QTest::newRow("parity") << "dw2RsParity" << QStringList{"none", "even", "odd"} << QVariantList{1, 2, 3};
        QTest::newRow("guard") << "DW1GuardInput1Setting" << QStringList{"short", "open", "short and open"}
                               << QVariantList{1, 2, 3};
    }

    void lists()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, texts);
        QFETCH(QVariantList, codes);
        // Every list is checked on a DW-2 v2 page.
        DW page(DEV_DW2_V2);
        QComboBox *box = combo(&page, qPrintable(name));
        QCOMPARE(box->count(), texts.size());
        for (int i = 0; i < box->count(); ++i) {
            QCOMPARE(box->itemText(i), texts.at(i));
            QCOMPARE(box->itemData(i).toInt(), codes.at(i).toInt());
        }
    }

    void bytesRoundTrip_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<Bytes>("fixture");
        // DW-1 adds its own rows at 129 and 292 on top of the common ones.
        QTest::newRow("DW-1") << 21 << (kCommonFixture + Bytes{{129, bytes({3})}, {292, bytes({1})}});
        QTest::newRow("DW-2") << 29 << (kCommonFixture + kRs485Fixture + modbusFixture());
        QTest::newRow("DW-2 v2") << 157 << (kCommonFixture + kRs485Fixture + dw2v2Fixture());
    }

    void bytesRoundTrip()
    {
        QFETCH(int, code);
        QFETCH(Bytes, fixture);
        DW page{EDeviceType(code)};
        // The shared round trip runs first; if it failed, the test stops so that the checks below
        // don't pile up on one fault.
        PageRoundTrip::run(page, uint8_t(code));
        if (QTest::currentTestFailed())
            return;

        // The round trip left the images written, so they are cleared before the fixture goes in.
        resetImages();
        // The identity order lines up table rows with sensors, so the limits come back to their
        // own slots.
        setIdentityOrder();
        put(DeviceSettings, fixture);
        // The snapshot is taken after the fixture is in. A load followed by a store must change no
        // byte; on failure describe names the first one that changed.
        const ImageSnapshot stored;
        page.fillCurrentDevSettings();
        page.collectNewDevSettings();
        const QList<int> changed = stored.changedSince();
        QVERIFY2(changed.isEmpty(), qPrintable(ImageSnapshot::describe(changed.value(0))));

        // The widgets show the fixture.
        QCOMPARE(combo(&page, "DW1TimeZone")->currentText(), QStringLiteral("UTC-03:30"));
        // The transmission period is checked by stored code (6 at offset 60), not by text.
        QCOMPARE(combo(&page, "DW1TransmissionPeriod")->currentData().toInt(), 6);
        // DW-1 has no RS-485 lists, so these checks are skipped for it. Answer time-out 3000 at
        // 111 and speed code 7 at 67 show "3000 ms" and "115200".
        if (code != DEV_DW1) {
            QCOMPARE(combo(&page, "dw2RsTimeout")->currentText(), QStringLiteral("3000 ms"));
            QCOMPARE(combo(&page, "dw2RsSpeed")->currentText(), QStringLiteral("115200"));
        }
        // Only DW-2 v2 loads the protocol version, configurator time-out, polling block and limits
        // table.
        if (code == DEV_DW2_V2) {
            QCOMPARE(combo(&page, "dw2ProtocolVer")->currentText(), QStringLiteral("1.1"));
            QCOMPARE(combo(&page, "dw2ConfiguratorTimeout")->currentText(), QStringLiteral("10 minutes"));
            // The fixture stores one polling record, so the editor holds exactly one block.
            QCOMPARE(page.findChild<KV33BlocksSettings *>()->blocks().size(), 1);
            // Row 0 is sensor 0, which the fixture stores at the ends of the range, -55 and 125.
            const SettingsFields &first = page.findChild<OneWireSettingsTable *>()->row(0);
            QCOMPARE(first.min->value(), -55);
            QCOMPARE(first.max->value(), 125);
            QCOMPARE(page.findChild<OneWireSettingsTable *>()->row(1).min->value(), -11);
        }
    }

    // Columns: the byte stored at 121, whether the box loads ticked, the spin value shown, the
    // value typed (0 types nothing), whether the box is unticked and ticked again, and the byte
    // written back.
    void heatTime_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("typed"); // 0: untouched
        QTest::addColumn<bool>("tickedAgain"); // after the typing, unticked and ticked again
        QTest::addColumn<int>("written");
        // Unticked, the greyed box shows the 0 that goes out.
        QTest::newRow("off") << 0 << false << 0 << 0 << false << 0;
        // A stored 200 shows as 60, the spin box's maximum, but goes back as 200 because nobody
        // changed it.
        QTest::newRow("above the range, untouched") << 200 << true << 60 << 0 << false << 200;
        QTest::newRow("ticked and typed") << 0 << false << 0 << 15 << false << 15;
        // The tick turned back to where it was given writes nothing over the time typed.
        QTest::newRow("typed, ticked again") << 10 << true << 10 << 20 << true << 20;
    }

    // Offset 121 holds the heat time; 0 loads with the box unticked.
    void heatTime()
    {
        QFETCH(int, stored);
        QFETCH(bool, ticked);
        QFETCH(int, shown);
        QFETCH(int, typed);
        QFETCH(bool, tickedAgain);
        QFETCH(int, written);
        // Written before the page exists; the page reads it only in fillCurrentDevSettings.
        DeviceSettings[121] = uint8_t(stored);
        DW page(DEV_DW2_V2);
        page.fillCurrentDevSettings();
        auto *box = child<QCheckBox>(&page, "dwEnableHeatTime");
        auto *spin = child<QSpinBox>(&page, "DW_HeatTime");
        QCOMPARE(box->isChecked(), ticked);
        QCOMPARE(spin->value(), shown);
        QCOMPARE(spin->isEnabled(), ticked);
        // A typed value needs the box ticked first; the spin box must come enabled before the
        // value is set.
        if (typed) {
            box->setChecked(true);
            QVERIFY(spin->isEnabled());
            spin->setValue(typed);
        }
        // Unticking and ticking again must bring back the typed value, not the one first loaded.
        if (tickedAgain) {
            box->setChecked(false);
            box->setChecked(true);
            QCOMPARE(spin->value(), typed);
        }
        // The byte must hold written: 200 untouched in one row, the typed 15 or 20 in others, 0
        // while unticked.
        page.collectNewDevSettings();
        QCOMPARE(int(DeviceSettings[121]), written);
    }

    // The greyed box shows what goes out: 0 once unticked; ticked again, the
    // time it showed before, which then goes out.
    void heatTimeUntickedShowsWhatGoesOut()
    {
        // A stored 5 loads ticked and shows 5.
        DeviceSettings[121] = 5;
        DW page(DEV_DW2_V2);
        page.fillCurrentDevSettings();
        auto *box = child<QCheckBox>(&page, "dwEnableHeatTime");
        auto *spin = child<QSpinBox>(&page, "DW_HeatTime");
        QCOMPARE(spin->value(), 5);
        // Unticked, the disabled box shows 0 although its minimum is 1 while ticked, and 0 is what
        // the store writes.
        box->setChecked(false);
        QVERIFY(!spin->isEnabled());
        QCOMPARE(spin->value(), 0);
        page.collectNewDevSettings();
        QCOMPARE(int(DeviceSettings[121]), 0);

        box->setChecked(true);
        QCOMPARE(spin->value(), 5);
        // Ticked again, the minimum is back at 1 and the 5 from before returns.
        QCOMPARE(spin->minimum(), 1);
        page.collectNewDevSettings();
        QCOMPARE(int(DeviceSettings[121]), 5);
    }

    void protocolVersionAndOneWireFlag()
    {
        // Version {2, 0} is in no item of dw2ProtocolVer, and 0xA6 has bit 0 clear.
        put(DeviceSettings, {{2643, bytes({2, 0})}, {kOneWireConfig, bytes({0xA6})}});
        DW page(DEV_DW2_V2);
        page.fillCurrentDevSettings();
        // A version the list does not offer shows no item and stays as stored.
        QCOMPARE(combo(&page, "dw2ProtocolVer")->currentIndex(), -1);
        // With bit 0 clear the box loads unticked and the 1-Wire group stays disabled.
        auto *enable = child<QCheckBox>(&page, "dw2OneWireEn");
        QVERIFY(!enable->isChecked());
        QVERIFY(!child<QWidget>(&page, "DW1OneWireGroupBox")->isEnabled());

        // Ticking enables the group at once, before any store.
        enable->setChecked(true);
        QVERIFY(child<QWidget>(&page, "DW1OneWireGroupBox")->isEnabled());
        QVERIFY(child<QWidget>(&page, "oneWireGB")->isEnabled());
        page.collectNewDevSettings();
        // The version no item shows is written back as it was read.
        QCOMPARE(at(DeviceSettings, 2643, 2), bytes({2, 0}));
        // Only bit 0 changes: 0xA6 becomes 0xA7.
        QCOMPARE(int(DeviceSettings[kOneWireConfig]), 0xA7);

        enable->setChecked(false);
        QVERIFY(!child<QWidget>(&page, "oneWireGB")->isEnabled());
        page.collectNewDevSettings();
        // Unticked again, bit 0 is cleared and 0xA7 turns back into 0xA6.
        QCOMPARE(int(DeviceSettings[kOneWireConfig]), 0xA6);
        QVERIFY(!child<QWidget>(&page, "DW1OneWireGroupBox")->isEnabled());
    }

    // The GNSS and time-stamp boxes are on/off flags; the 1-Wire box above
    // owns bit 0 of its byte only.
    void flagsTickForAnyValueButZero_data()
    {
        // Rows for two editions. Each names the device code, the check box and the parameter it
        // sets.
        addFlagColumns();
        addFlagRows(DEV_DW1, "DW1UseGNSS", Param::GNSS_MODULE);
        addFlagRows(DEV_DW2_V2, "dw2_timestamp", Param::TIMESTAMP_IN_TR_CHANNEL);
    }

    // The code picks the page edition that shows that box.
    void flagsTickForAnyValueButZero()
    {
        QFETCH(int, code);
        DW page{EDeviceType(code)};
        checkFlagRow(page);
    }

    void oneWireLimitsKeepTheirSign()
    {
        setIdentityOrder();
        // Two sensors of four bytes each; -55 and -10 are stored as signed bytes.
        put(DeviceSettings, {{kLimits, bytes({125, -55, 0, 1, 40, -10, 0, 1})}});
        DW page(DEV_DW2_V2);
        page.fillCurrentDevSettings();
        auto *table = page.findChild<OneWireSettingsTable *>();
        // The page reads the byte as signed, so -55 shows as -55.
        QCOMPARE(table->row(0).min->value(), -55);
        QCOMPARE(table->row(0).max->value(), 125);
        QCOMPARE(table->row(1).min->value(), -10);
        page.collectNewDevSettings();
        QCOMPARE(at(DeviceSettings, kLimits, 8), bytes({125, -55, 0, 1, 40, -10, 0, 1}));

        // A limit the user sets below zero is stored below zero.
        table->row(1).max->setValue(-5);
        // The user's -5 lands at sensor 1's maximum, four bytes in, next to its minimum.
        page.collectNewDevSettings();
        // Sensor 1 is stored as max then min, so its two bytes read -5, -10.
        QCOMPARE(at(DeviceSettings, kLimits + 4, 2), bytes({-5, -10}));
    }

    // Each row stores a value that no item of that list carries.
    void unlistedCodesStay_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("name");
        // 2000 is not among the answer time-outs offered (100 to 5000 ms).
        QTest::newRow("answer time-out 2000") << 29 << 111 << le16(2000) << "dw2RsTimeout";
        // Speed code 8 is missing from the speed list's codes 10, 11 and 1 to 7.
        QTest::newRow("speed 300 baud") << 157 << 67 << bytes({8}) << "dw2RsSpeed";
        QTest::newRow("cellular mode 2") << 21 << 129 << bytes({2}) << "DW1CellularNetworkMode";
        QTest::newRow("period 15 seconds") << 21 << 60 << bytes({9}) << "DW1TransmissionPeriod";
    }

    // The page must show no item and write the stored bytes back unchanged.
    void unlistedCodesStay()
    {
        QFETCH(int, code);
        QFETCH(int, offset);
        QFETCH(QByteArray, stored);
        QFETCH(QString, name);
        put(DeviceSettings, {{offset, stored}});
        DW page{EDeviceType(code)};
        page.fillCurrentDevSettings();
        // -1 is QComboBox's index when no item is chosen.
        QCOMPARE(combo(&page, qPrintable(name))->currentIndex(), -1);
        page.collectNewDevSettings();
        // All stored bytes are compared, two for the 16-bit time-out.
        QCOMPARE(at(DeviceSettings, offset, int(stored.size())), stored);
    }

    void guardListsFollowTheInputMode()
    {
        // Input 1 mode 1 and input 2 mode 2; in the common fixture 2 is the guard mode and 1 the
        // pulse mode.
        put(DeviceSettings, {{2477, bytes({1, 2})}});
        DW page(DEV_DW2);
        page.fillCurrentDevSettings();
        QComboBox *mode1 = combo(&page, "DW1INput1Mode");
        // The guard list is enabled only for an input whose mode is 2.
        QVERIFY(!combo(&page, "DW1GuardInput1Setting")->isEnabled());
        QVERIFY(combo(&page, "DW1GuardInput2Setting")->isEnabled());
        // A change of the mode counts at once.
        mode1->setCurrentIndex(mode1->findData(2));
        // The enable state follows the mode combo's signal, without a store or a load.
        QVERIFY(combo(&page, "DW1GuardInput1Setting")->isEnabled());
        page.collectNewDevSettings();
        // Storing does not reset what the combo change set.
        QVERIFY(combo(&page, "DW1GuardInput1Setting")->isEnabled());
    }

    void lineSwitchEnablesModbusOrOneWire()
    {
        // Offset 2359 is the line switch: 1 gives the line to Modbus.
        DeviceSettings[2359] = 1; // Modbus
        DW page(DEV_DW2);
        page.fillCurrentDevSettings();
        QVERIFY(!child<QWidget>(&page, "DW1OneWireGroupBox")->isEnabled());
        QVERIFY(child<QWidget>(&page, "modBusGroupBox")->isEnabled());
        QVERIFY(child<QWidget>(&page, "dw2ModBusHeader")->isEnabled());
        // The switch counts at once, and so after the next apply and load.
        QComboBox *line = combo(&page, "DW2_1Wire_Modbus_Box");
        // Code 0 gives the line to 1-Wire.
        line->setCurrentIndex(line->findData(0));
        // Step 0 checks right after the switch, step 1 after a store, step 2 after a load that
        // reads back the 0 just stored.
        for (int step = 0; step < 3; ++step) {
            if (step == 1)
                page.collectNewDevSettings();
            else if (step == 2)
                page.fillCurrentDevSettings();
            QVERIFY(!child<QWidget>(&page, "modBusGroupBox")->isEnabled());
            QVERIFY(!child<QWidget>(&page, "dw2ModBusHeader")->isEnabled());
            QVERIFY(child<QWidget>(&page, "DW1OneWireGroupBox")->isEnabled());
        }
    }

    void modbusReaderKeepsWhatNobodyEdited()
    {
        // A row the reader cannot show (count 0, unknown function) goes back as stored.
        put(DeviceSettings, {{2363, bytes({0, 0, 0, 0, 7, 2, 1, 0})}, {2403, bytes({0, 13})}});
        // Row 0 is all zero, row 1 holds function 7 with count 2, and the two format bytes are 0
        // and 13.
        DW page(DEV_DW2);
        page.fillCurrentDevSettings();
        page.collectNewDevSettings();
        // A load followed by a store must leave rows the reader can't show exactly as stored.
        QCOMPARE(at(DeviceSettings, 2363, 8), bytes({0, 0, 0, 0, 7, 2, 1, 0}));
        QCOMPARE(at(DeviceSettings, 2403, 2), bytes({0, 13}));

        // A read turned on goes out as shown: its function and the count
        // shown (1, the lowest); the other rows stay.
        const ExtendedModbusWidget::OneBlock &row = page.findChild<ExtendedModbusWidget *>()->row(2);
        // Turning row 2 on with function 3 shows its lowest count, 1.
        row.function->setCurrentIndex(row.function->findData(3));
        page.collectNewDevSettings();
        // Row 2 starts eight bytes in, four bytes per row.
        QCOMPARE(at(DeviceSettings, 2363 + 8, 2), bytes({3, 1}));
        // Rows 0 and 1 stay as stored after the edit.
        QCOMPARE(at(DeviceSettings, 2363, 8), bytes({0, 0, 0, 0, 7, 2, 1, 0}));
    }

    // DW-2 keeps no format per read: no pick is offered that could not reach it.
    void dw2OffersNoFormatPick()
    {
        // The line is given to Modbus, and row 1 stores format 13.
        put(DeviceSettings, {{2359, bytes({1})}, {2403, bytes({0, 13})}});
        DW page(DEV_DW2);
        page.fillCurrentDevSettings();
        page.collectNewDevSettings();
        const auto *reader = page.findChild<ExtendedModbusWidget *>();
        const ExtendedModbusWidget::OneBlock &row = reader->row(0);
        QVERIFY(row.function->isEnabled());
        // On DW-2 every row's format box stays disabled.
        for (int i = 0; i < ExtendedModbusWidget::RowCount; ++i)
            QVERIFY(!reader->row(i).format->isEnabled());
        // A read turned on leaves the format as the image holds it.
        row.function->setCurrentIndex(row.function->findData(3));
        // The function change selects no format; the index stays -1.
        QCOMPARE(row.format->currentIndex(), -1);
        page.collectNewDevSettings();
        // The function goes out with the lowest count, 1.
        QCOMPARE(at(DeviceSettings, 2363, 2), bytes({3, 1}));
        // The format bytes are left as the image holds them, 13 included.
        QCOMPARE(at(DeviceSettings, 2403, 2), bytes({0, 13}));
    }

    // The time-out warning shows only once the user changes the configurator time-out.
    void warningShowsOnlyAfterTheUsersChange()
    {
        DW page(DEV_DW2_V2);
        QWidget *warning = child<QWidget>(&page, "confTimeoutWarning_4");
        // A 600 at 2645 is the 10-minute item, as dw2v2Fixture stores it after the version bytes
        // at 2643.
        put(DeviceSettings, {{2645, le16(600)}});
        page.fillCurrentDevSettings();
        QVERIFY(warning->isHidden());
        // Index 0 is "No timeout", so the user's pick differs from the value loaded.
        combo(&page, "dw2ConfiguratorTimeout")->setCurrentIndex(0);
        QVERIFY(!warning->isHidden());
        // A fresh load hides the warning again.
        page.fillCurrentDevSettings();
        QVERIFY(warning->isHidden());
    }

    // Columns: the stored mode, whether the block editor shows, and whether its first block is in
    // the ModBus view.
    void pollingModeShowsTheEditor_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("modbusView");
        // Off hides the editor.
        QTest::newRow("off") << 0 << false << false;
        QTest::newRow("Modbus RTU") << 3 << true << true;
        QTest::newRow("custom") << 2 << true << false;
        // Code 7 matches no item and hides the editor as off does.
        QTest::newRow("unknown") << 7 << false << false;
    }

    // Each mode is loaded into a fresh page that holds one stored block.
    void pollingModeShowsTheEditor()
    {
        QFETCH(int, mode);
        QFETCH(bool, shown);
        QFETCH(bool, modbusView);
        DW page(DEV_DW2_V2);
        auto *editor = page.findChild<KV33BlocksSettings *>();
        // A page that has loaded nothing keeps the editor hidden.
        QVERIFY(editor->isHidden()); // a fresh page
        DeviceSettings[2462] = uint8_t(mode);
        // One block is stored so that first() exists whenever the editor shows.
        storeFrames(pollingSetting({pollingRecord(bytes({1, 3, 0, 0, 0, 10}))}));
        page.fillCurrentDevSettings();
        QCOMPARE(!editor->isHidden(), shown);
        if (shown)
            QCOMPARE(editor->blocks().first()->isModBusView(), modbusView);
    }

    // Custom, then ModBus RTU, then Custom again: the blocks, one of them
    // made in the ModBus view, write nothing, whatever collected between.
    void pollingModeTurnedBackWritesNothing()
    {
        // Mode 2 is Custom, in which the blocks are not in the ModBus view.
        DeviceSettings[2462] = 2;
        // The first record gets flags 0x09; the second takes pollingRecord's defaults.
        storeFrames(pollingSetting({pollingRecord(bytes({1, 3, 0, 0, 0, 10}), 0x09), pollingRecord(bytes({2, 4}))}));
        DW page(DEV_DW2_V2);
        page.fillCurrentDevSettings();
        const ImageSnapshot stored;
        QComboBox *mode = combo(&page, "dw2RsPollingMode");
        // RTU and then Custom again, storing after each pick.
        for (const int code : {3, 2}) {
            mode->setCurrentIndex(mode->findData(code));
            page.collectNewDevSettings();
        }
        // An empty list means no byte changed, the mode at 2462 and the frames included.
        QCOMPARE(stored.changedSince(), QList<int>());
    }

    void unreadableBlocksStayUntilEdited()
    {
        DeviceSettings[2462] = 2;
        const QByteArray good = pollingRecord(bytes({1, 3, 0, 0, 0, 10}));
        QByteArray damaged = pollingRecord(bytes({2, 4}));
        // Only the first byte is changed, so the record keeps its length.
        damaged[0] = 0x44; // no block magic
        // A good record, the damaged one, then a third the page will not reach.
        const QByteArray setting = pollingSetting({good, damaged, pollingRecord(bytes({3, 3}))});
        storeFrames(setting);
        // The stored area is copied so it can be compared whole after the store.
        const QByteArray stored = at(DeviceSettings, kFrames, kFramesSize);

        DW page(DEV_DW2_V2);
        // showDialog carries the dialog type first and its text second.
        QSignalSpy errors(&page, &DevicesInterface::showDialog);
        page.fillCurrentDevSettings();
        auto *editor = page.findChild<KV33BlocksSettings *>();
        // Only the good block is shown; the damaged record and the one after it are not.
        QCOMPARE(editor->blocks().size(), 1);
        // The load says so; blocks that go out as stored are nothing wrong.
        QCOMPARE(errors.size(), 1);
        // The load reports the unread blocks as one warning.
        QCOMPARE(errors.first().at(0).value<EDialogType>(), DIALOG_WARNING);
        QCOMPARE(errors.first().at(1).toString(),
                 QStringLiteral("The device's polling-request blocks could not all be read. They stay as stored until "
                                "you change the blocks."));
        // The store sends no second message; the errors count stays at 1.
        page.collectNewDevSettings();
        QCOMPARE(errors.size(), 1);
        // The whole 1200-byte area goes back exactly as stored, the unread records included.
        QCOMPARE(at(DeviceSettings, kFrames, kFramesSize), stored);
        // The rest of the apply is written all the same.
        QCOMPARE(int(DeviceSettings[2462]), 2);

        // Once the user edits the blocks, the list goes in as shown.
        editor->blocks().first()->waitSpin()->setValue(9);
        // After the edit the list is written as shown, still with no new message.
        page.collectNewDevSettings();
        QCOMPARE(errors.size(), 1);
        QByteArray edited = good;
        // Byte 4 of a record is the one the wait spin box sets.
        edited[4] = 9;
        const QByteArray expected = pollingSetting({edited});
        QCOMPARE(at(DeviceSettings, kFrames, int(expected.size())), expected);
        // Everything behind the new, shorter setting is zero.
        QCOMPARE(at(DeviceSettings, kFrames + int(expected.size()), kFramesSize - int(expected.size())),
                 QByteArray(kFramesSize - int(expected.size()), '\0'));
    }

    // An edit of one block writes the list; the fields another block can
    // only show repaired (wait and interval 0, bits no box shows) stay as read.
    void blockEditLeavesTheOthersAsRead()
    {
        // Custom mode, so the blocks are loaded and shown.
        DeviceSettings[2462] = 2;
        // Flags 0xF8, wait 0 and interval 0: values a block can only show after changing them.
        const QByteArray odd = pollingRecord(bytes({1, 3, 0, 0, 0, 10}), 0xF8, 0, 0);
        const QByteArray plain = pollingRecord(bytes({2, 4}));
        storeFrames(pollingSetting({odd, plain}));
        DW page(DEV_DW2_V2);
        page.fillCurrentDevSettings();
        auto *editor = page.findChild<KV33BlocksSettings *>();
        // Only the second block is edited: its wait becomes 7.
        editor->blocks().last()->waitSpin()->setValue(7);
        page.collectNewDevSettings();
        QByteArray edited = plain;
        edited[4] = 7;
        const QByteArray expected = pollingSetting({odd, edited});
        // The first record must be written exactly as it was read; hex with spaces makes a failure
        // readable.
        QCOMPARE(at(DeviceSettings, kFrames, int(expected.size())).toHex(' '), expected.toHex(' '));
    }

    void rejectedBlockKeepsTheFrames()
    {
        DeviceSettings[2462] = 2;
        storeFrames(pollingSetting({pollingRecord(bytes({1, 3, 0, 0, 0, 10}))}));
        const QByteArray stored = at(DeviceSettings, kFrames, kFramesSize);
        DW page(DEV_DW2_V2);
        QSignalSpy errors(&page, &DevicesInterface::showDialog);
        page.fillCurrentDevSettings();
        auto *editor = page.findChild<KV33BlocksSettings *>();
        emit editor->addButton()->clicked();
        SettingsBlock *added = editor->blocks().last();
        // A two-byte mask against a three-byte pattern makes the block invalid.
        added->maskEdit()->setText(QStringLiteral("FF FF"));
        added->patternEdit()->setText(QStringLiteral("01 02 03"));
        // validation is what sets the page's settingsProblem text.
        added->validation();
        // The added block counts as polling request 2, after the stored one.
        QCOMPARE(page.settingsProblem(), QStringLiteral("Error in DW-2 poll settings!\n\nPolling request 2: Mask and "
                                                        "pattern must be the same length!\n\nNothing was written. "
                                                        "Correct or remove the polling requests named above first."));
        // A collect that meets it all the same (a language switch) names it.
        page.collectNewDevSettings();
        // The store meets the problem and shows it once, with the same text settingsProblem holds.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(1).toString(), page.settingsProblem());
        // Nothing of the frames is written while a block is invalid.
        QCOMPARE(at(DeviceSettings, kFrames, kFramesSize), stored);
    }

    void emptiedListStoresTheEmptySetting()
    {
        storeFrames(pollingSetting({pollingRecord(bytes({1, 3, 0, 0, 0, 10}))}));
        // Offset 1000 is behind a one-block setting; it shows whether the store clears the whole
        // area.
        DeviceSettings[kFrames + 1000] = 0x5A; // a stray byte behind the setting
        DW page(DEV_DW2_V2);
        page.fillCurrentDevSettings();
        auto *editor = page.findChild<KV33BlocksSettings *>();
        // Removing the only block leaves the editor with an empty list.
        emit editor->blocks().first()->removeButton()->clicked();
        QVERIFY(editor->blocks().isEmpty());
        page.collectNewDevSettings();
        // The empty setting takes five bytes.
        QCOMPARE(at(DeviceSettings, kFrames, 5), bytes({0x05, 0x00, 0x00, 0x6C, 0x27}));
        // Everything after it is zero, the stray byte included.
        QCOMPARE(at(DeviceSettings, kFrames + 5, kFramesSize - 5), QByteArray(kFramesSize - 5, '\0'));
    }

    // Columns: code, button, whether a device is connected, the answer to any question, the
    // command expected (-1 for none), the message expected and the question expected.
    void commands_data()
    {
        QTest::addColumn<int>("code");
        addCommandColumns();
        const QString notConnected = QStringLiteral("Device not connected");
        const QString clear = QStringLiteral("Warning: Are you sure you want to clear the black box?");
        const QString remove = QStringLiteral("Warning: Are you sure you want to delete all 1-Wire sensors?");
        // Answers given to a question box; Cancel must send nothing.
        const int ok = QMessageBox::Ok, cancel = QMessageBox::Cancel;
        // The pulse resets send their command whether a device is connected or not.
        QTest::newRow("reset 1 without device") << 157 << "dw1ImpulseReset1" << false << ok << 4 << "" << "";
        QTest::newRow("reset 2 without device") << 21 << "dw1ImpulseReset2" << false << ok << 5 << "" << "";
        QTest::newRow("compose") << 157 << "AddbbDataButton" << true << ok << 17 << "" << "";
        QTest::newRow("compose without device") << 157 << "AddbbDataButton" << false << ok << -1 << notConnected << "";
        QTest::newRow("clear") << 29 << "clearBBButton" << true << ok << 24 << "" << clear;
        QTest::newRow("clear cancelled") << 29 << "clearBBButton" << true << cancel << -1 << "" << clear;
        QTest::newRow("clear without device") << 29 << "clearBBButton" << false << ok << -1 << notConnected << "";
        QTest::newRow("add one") << 157 << "DW1SwitchOneWireAutoAddModeBtn" << true << ok << 10 << "" << "";
        QTest::newRow("add one without device")
            << 157 << "DW1SwitchOneWireAutoAddModeBtn" << false << ok << -1 << notConnected << "";
        QTest::newRow("add all") << 29 << "dw2AddAllSensonrs" << true << ok << 37 << "" << "";
        QTest::newRow("add all without device") << 29 << "dw2AddAllSensonrs" << false << ok << -1 << notConnected << "";
        QTest::newRow("delete all") << 157 << "DW1OneWireDeleteAllSensorsBtn" << true << ok << 11 << "" << remove;
        QTest::newRow("delete all cancelled")
            << 157 << "DW1OneWireDeleteAllSensorsBtn" << true << cancel << -1 << "" << remove;
        QTest::newRow("delete all without device")
            << 157 << "DW1OneWireDeleteAllSensorsBtn" << false << ok << -1 << notConnected << "";
        // The Modbus poll button also sends its command with no device connected.
        QTest::newRow("Modbus poll without device") << 29 << "modbusPollButton_2" << false << ok << 21 << "" << "";
    }

    void commands()
    {
        QFETCH(int, code);
        DW page{EDeviceType(code)};
        // checkCommandRow presses the row's button and compares what follows with the row.
        checkCommandRow(page);
    }

    void questionsDefaultToCancel()
    {
        // The real question box: Return presses its default button.
        DW page(DEV_DW2_V2);
        // Connected, so the clear button goes as far as its question.
        page.deviceConnected = true;
        PageOutput seen(page);
        QString asked;
        // The timer checks every 10 ms for the modal box that the press opens, and answers it with
        // Return.
        QTimer answerer;
        // Only a QMessageBox is answered; any other modal widget is left alone.
        QObject::connect(&answerer, &QTimer::timeout, &page, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                asked = box->windowTitle() + QLatin1String(": ") + box->text();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        answerer.start(10);
        // The signal only returns once the box has closed, so the timer has answered by the time
        // the next line runs.
        emit child<QPushButton>(&page, "clearBBButton")->pressed();
        answerer.stop();
        QCOMPARE(asked, QStringLiteral("Warning: Are you sure you want to clear the black box?"));
        // Return presses the box's default button and no command goes out, so the default is not
        // the button that clears.
        QVERIFY(seen.commands.isEmpty());
    }

    void searchShowsTheIndicatorAtOnce()
    {
        DW page(DEV_DW2_V2);
        // The page is shown so that the indicator and spinner states are those of a shown widget.
        page.show();
        page.deviceConnected = true;
        QWidget *indicator = child<QWidget>(&page, "dw2AutoAddWaitWidget");
        QVERIFY(indicator->isHidden());
        emit child<QPushButton>(&page, "dw2AddAllSensonrs")->pressed();
        // The press sets the byte straight away, before any poll.
        QCOMPARE(int(DeviceState[kAutoAdd]), 1);
        QVERIFY(!indicator->isHidden());
        QVERIFY(page.findChild<WaitingSpinnerWidget *>()->isSpinning());
        // The first poll that reports the search over hides it.
        DeviceState[kAutoAdd] = 0;
        // The indicator's state is taken from DeviceState on each updateState.
        page.updateState(100);
        QVERIFY(indicator->isHidden());
    }

    void oneWireGrid()
    {
        DW page(DEV_DW2);
        // Rows follow the reported order: row 1 shows sensor 2, row 2 sensor 0, row 3 sensor 1.
        put(DeviceState, {{kIndex, bytes({2, 0, 1, 3, 4})}});
        // Sensors 0 to 4: -2000 and -1500 are reported as states, the others as temperatures in
        // tenths.
        const int temperatures[] = {-2000, -1500, 235, 0, -1};
        for (int sensor = 0; sensor < 5; ++sensor)
            setTemperature(sensor, temperatures[sensor]);
        page.updateState(100);
        // Row 1 shows sensor 2, whose 235 reads 23.5.
        QCOMPARE(value(page, 1), QStringLiteral("23.5"));
        // Row 2 shows sensor 0, whose -2000 reads "not added".
        QCOMPARE(value(page, 2), QStringLiteral("not added"));
        // Row 3 shows sensor 1, whose -1500 reads "disconnected".
        QCOMPARE(value(page, 3), QStringLiteral("disconnected"));
        QCOMPARE(value(page, 4), QStringLiteral("0"));
        // The last row shows sensor 4: -1 tenth reads -0.1, with no trailing zero on the 0 in row
        // 4.
        QCOMPARE(value(page, 5), QStringLiteral("-0.1"));
        QCOMPARE(child<QLabel>(&page, "oneWireSensorName_1")->text(), QStringLiteral("t1,\u00B0\u0421:"));

        // A slot that names no sensor shows nothing.
        DeviceState[kIndex] = 30;
        // 30 is one past the last of 30 sensors (0 to 29), so row 1 names no sensor.
        page.updateState(100);
        QCOMPARE(value(page, 1), QString());
        // 255 names no sensor either.
        DeviceState[kIndex] = 255;
        page.updateState(100);
        QCOMPARE(value(page, 1), QString());
    }

    void thirtySensorsWhenTheDeviceServesThem()
    {
        DW page(DEV_DW2_V2);
        setIdentityOrder();
        setTemperature(20, 215);
        // The signal carries the number of rows shown when the edit button is pressed.
        QSignalSpy order(&page, &DW::buttonEditOneWairePressed);
        page.updateState(100);
        // With the functionality byte at 0 the grid shows 10 rows.
        QVERIFY(rowShown(page, 10));
        QVERIFY(!rowShown(page, 11));
        // Sensor 20 has a temperature, but row 21 was never filled while hidden.
        QCOMPARE(value(page, 21), QString());
        emit child<QPushButton>(&page, "dw2EditOneWireSensors")->pressed();

        // At 1 the device serves 30 sensors, and the grid grows to 30 rows.
        DeviceState[kFunctionality] = 1;
        page.updateState(100);
        QVERIFY(rowShown(page, 30));
        QCOMPARE(value(page, 21), QStringLiteral("21.5"));
        // The group grows to 970 pixels for 30 rows and goes back to 370 for 10.
        QCOMPARE(child<QWidget>(&page, "oneWireGB")->minimumHeight(), 970);
        QVERIFY(!page.findChild<OneWireSettingsTable *>()->row(29).min->isHidden());
        emit child<QPushButton>(&page, "dw2EditOneWireSensors")->pressed();

        // Back to 10 rows, with a new temperature for sensor 20.
        DeviceState[kFunctionality] = 0;
        setTemperature(20, 100);
        page.updateState(100);
        QVERIFY(!rowShown(page, 11));
        // Hidden rows keep the text they had; the new 100 is not shown in row 21.
        QCOMPARE(value(page, 21), QStringLiteral("21.5")); // hidden rows keep their text
        QCOMPARE(child<QWidget>(&page, "oneWireGB")->minimumHeight(), 370);
        // Two presses: one with 10 rows shown, one with 30.
        QCOMPARE(order.size(), 2);
        QCOMPARE(order.at(0).first().toInt(), 10);
        QCOMPARE(order.at(1).first().toInt(), 30);
    }

    void states_data()
    {
        QTest::addColumn<int>("adc");
        QTest::addColumn<QString>("volts");
        QTest::addColumn<int>("loraClass");
        QTest::addColumn<QString>("classText");
        QTest::addColumn<quint32>("records");
        QTest::newRow("zero") << 0 << "0.00" << 0 << "CLASS C" << 0u;
        // 3300 shows 3.30, one unit per thousandth; class 1 shows CLASS A.
        QTest::newRow("3.3 V, class A") << 3300 << "3.30" << 1 << "CLASS A" << 2147483648u;
        // 12345 rounds to 12.35. Class 2 shows CLASS C as 0 does, and the count covers the whole
        // unsigned 32-bit range.
        QTest::newRow("rounded") << 12345 << "12.35" << 2 << "CLASS C" << 4294967295u;
    }

    void states()
    {
        QFETCH(int, adc);
        QFETCH(QString, volts);
        QFETCH(int, loraClass);
        QFETCH(QString, classText);
        QFETCH(quint32, records);
        DW page(DEV_DW1); // the first edition shows them too, on a tab it cannot select
        // Both ADC fields get the same value, so both labels must show the same text.
        writeField(field(Param::ADC1_DATA), adc);
        writeField(field(Param::ADC2_DATA), adc);
        writeField(field(Param::LORAWAN_CLASS), loraClass);
        writeField(field(Param::TOTAL_BLACK_BOX_MESSAGES), records);
        writeField(field(Param::PULSE1_COUNT), records);
        writeField(field(Param::BATTERY_CHARGE), 87);
        page.updateState(100);
        QCOMPARE(label(&page, "DW1ADC1"), volts);
        QCOMPARE(label(&page, "DW1ADC2"), volts);
        QCOMPARE(label(&page, "DWLoRaWANClass"), classText);
        QCOMPARE(label(&page, "dw2bbCountLabel"), QString::number(records));
        QCOMPARE(label(&page, "DW1Input1PulseCount"), QString::number(records));
        QCOMPARE(label(&page, "DW1BatteryLevel"), QStringLiteral("87%"));
    }

    void logFollowsTheEndWhileAutoscrolling()
    {
        DW page(DEV_DW2_V2);
        page.resize(600, 500);
        page.show();
        // Tab 1 of DW-2 v2 is States, where the log box sits.
        child<QTabWidget>(&page, "tabWidget")->setCurrentIndex(1);
        checkLogBox(page, child<QPlainTextEdit>(&page, "DeviceOutput_2"));
    }

    void firstEditionKeepsNoLog()
    {
        DW page(DEV_DW1);
        // A DW-1 page keeps no device text in the log box.
        page.appendDeviceText(QStringLiteral("text"));
        QCOMPARE(child<QPlainTextEdit>(&page, "DeviceOutput_2")->toPlainText(), QString());
    }

    void pageWithBlocksDies()
    {
        // Blocks awaiting deletion and blocks in the list go with the page.
        storeFrames(pollingSetting({pollingRecord(bytes({1})), pollingRecord(bytes({2})), pollingRecord(bytes({3}))}));
        // Three stored blocks, loaded before any block is added or removed.
        auto page = std::make_unique<DW>(DEV_DW2_V2);
        page->fillCurrentDevSettings();
        auto *editor = page->findChild<KV33BlocksSettings *>();
        // Adding and then removing a block leaves widgets waiting for deferred deletion.
        emit editor->addButton()->clicked();
        emit editor->blocks().first()->removeButton()->clicked();
        // A second load replaces the list while those widgets are still waiting.
        page->fillCurrentDevSettings();
        // The page goes first, with blocks both in its list and waiting for deletion.
        page.reset();
        // The posted deletes run after the page is gone. The test has no compare: it passes if
        // both steps run to the end.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void endToEndWithTheDevice()
    {
        DeviceWindow w(DEV_DW2_V2);
        SimDevice &sim = w.sim();
        // The device holds the factory values and a few of its own.
        giveFactorySettings(sim, DEV_DW2_V2);
        // Custom polling mode, so the block editor shows after the get.
        sim.setValue(Param::KV_POLLING_MODE, bytes({2}));
        sim.setValue(Param::ONEWIRE_CONFIG, bytes({0x01}));
        sim.setValue(Param::INTERFACE_ANS_TIMEOUT, le16(500));
        // Sensor 0 at max 30, min -5, and 116 zero bytes for the other sensors, 120 bytes in all.
        sim.setValue(Param::ONEWIRE_LIMIT, bytes({30, -5, 0, 1}) + QByteArray(116, '\0'));
        // The identity order makes table row 0 sensor 0.
        sim.setValue(Param::ONE_WIRE_INDEX, identityOrder());
        QVERIFY(w.connectDevice());
        QVERIFY(w.waitPolls(1));
        // The messages are printed before the check, so a failed get shows why.
        const bool loaded = w.getSettings();
        for (const auto &m : w.messages)
            qWarning() << m.title << m.text;
        QVERIFY(loaded);

        auto *page = qobject_cast<DW *>(w.page());
        QVERIFY(page);
        QCOMPARE(combo(page, "dw2RsTimeout")->currentText(), QStringLiteral("500 ms"));
        QCOMPARE(combo(page, "dw2RsPollingMode")->currentText(), QStringLiteral("Custom"));
        auto *table = page->findChild<OneWireSettingsTable *>();
        QCOMPARE(table->row(0).min->value(), -5);
        QCOMPARE(table->row(0).max->value(), 30);

        // The device's settings are taken after the get, so checkOnlyEdited compares the apply
        // against them.
        const QHash<int, QByteArray> before = deviceSettings(sim, DEV_DW2_V2);

        table->row(0).min->setValue(-12);
        auto *editor = page->findChild<KV33BlocksSettings *>();
        emit editor->addButton()->clicked();
        // A new block gets this request; the record written carries flags 0 with wait and interval
        // 1.
        editor->blocks().last()->requestEdit()->setText(QStringLiteral("01 03 00 10 00 02"));
        // The apply must write only the limits and the frames.
        QVERIFY(w.apply());

        const QByteArray limits = sim.value(Param::ONEWIRE_LIMIT);
        QCOMPARE(limits.left(4), bytes({30, -12, 0, 1}));
        QCOMPARE(limits.mid(4), before.value(Param::ONEWIRE_LIMIT).mid(4));
        // The six request bytes go into the record exactly as typed.
        const QByteArray block = pollingRecord(bytes({1, 3, 0, 0x10, 0, 2}), 0x00, 1, 1);
        const QByteArray expected = pollingSetting({block});
        QCOMPARE(sim.value(Param::KV33_FRAMES0).left(int(expected.size())), expected);
        // The simulator recorded a write during the apply.
        QVERIFY(!w.sim().lastWriteAllBlock.isEmpty());
        // Every other setting on the device must be unchanged.
        checkOnlyEdited(sim, before, {Param::ONEWIRE_LIMIT, Param::KV33_FRAMES0});
    }

    // A hub whose sensor 1 holds Max 30, Min 10, sensor 2 a factory
    // window (0, 0) under a differential rule. Max typed "35", the sensor
    // order changed in its dialog, Apply: only the typed maximum changes.
    void oneWireLimitsTypedAndReorderedEndToEnd()
    {
        DeviceWindow w(DEV_DW2_V2);
        SimDevice &sim = w.sim();
        giveFactorySettings(sim, DEV_DW2_V2);
        sim.setValue(Param::ONEWIRE_CONFIG, bytes({0x01}));
        // Sensor 0: max 30, min 10. Sensor 1: max and min 0 with its own last two bytes. The rest
        // is zero.
        const QByteArray limits = bytes({30, 10, 0, 1, 0, 0, 0x7d, 2}) + QByteArray(112, '\0');
        sim.setValue(Param::ONEWIRE_LIMIT, limits);
        sim.setValue(Param::ONE_WIRE_INDEX, identityOrder());
        QVERIFY(w.connectDevice());
        QVERIFY(w.waitPolls(1));
        QVERIFY(w.getSettings());
        auto *page = qobject_cast<DW *>(w.page());
        QVERIFY(page);
        auto *table = page->findChild<OneWireSettingsTable *>();
        // Row 1 shows sensor 1's window, 0 and 0.
        QCOMPARE(table->row(1).min->value(), 0);
        QCOMPARE(table->row(1).max->value(), 0);
        // Taken before the typing and the reordering, so only the typed change may differ.
        const QHash<int, QByteArray> before = deviceSettings(sim, DEV_DW2_V2);

        auto *tabs = child<QTabWidget>(page, "tabWidget");
        // The settings tab must be current for the spin box to take keyboard focus.
        tabs->setCurrentWidget(child<QWidget>(page, "Dev_Dw1"));
        // Key clicks need an active window; the wait makes sure it is active before focus is set.
        w.window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window()));
        QSpinBox *max = table->row(0).max;
        // QTRY_VERIFY waits until the focus has arrived.
        max->setFocus();
        QTRY_VERIFY(max->hasFocus());
        max->selectAll();
        // selectAll means the typed "35" replaces 30 rather than being added to it.
        QTest::keyClicks(max, QStringLiteral("35"));
        // Tab moves the focus on and commits the typed value.
        QTest::keyClick(max, Qt::Key_Tab);
        // The minimum is not touched by the typing.
        QCOMPARE(table->row(0).min->value(), 10);

        // The order dialog puts sensor 2 first; the device reports it at the next poll.
        UiPrompts::setExecHandler([](QDialog *dialog) {
            // Row 1 is sensor 2 in the dialog's list.
            dialog->findChild<QTableView *>()->selectRow(1);
            // The first direct child push button of the dialog is taken as the up button.
            dialog->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly).first()->click(); // up
            dialog->accept();
            return dialog->result();
        });
        // The handler answers the dialog while press runs, then is removed so no later dialog
        // meets it.
        w.press("dw2EditOneWireSensors");
        UiPrompts::setExecHandler({});
        // After the next poll the device reports the new order, and row 1 shows sensor 0 with the
        // typed 35.
        QTRY_COMPARE_WITH_TIMEOUT(table->row(1).max->value(), 35, DeviceWindow::WaitMs);
        // Row 0 now shows sensor 1's 0 and 0.
        QCOMPARE(table->row(0).max->value(), 0);
        QCOMPARE(table->row(0).min->value(), 0);

        QVERIFY(w.apply());
        // Only sensor 0's maximum changes on the device; every other byte stays as it was.
        QCOMPARE(sim.value(Param::ONEWIRE_LIMIT).toHex(), (bytes({35, 10, 0, 1}) + limits.mid(4)).toHex());
        checkOnlyEdited(sim, before, {Param::ONEWIRE_LIMIT});
    }

    // Custom polling with a request whose mask has no pattern: Apply, Export
    // and Import say which request is wrong and why; nothing is written, and
    // the Import loads nothing (the file's transmit power stays out).
    void invalidPollingBlockSendsNothing()
    {
        // A device with only factory settings.
        DeviceWindow w(DEV_DW2_V2);
        SimDevice &sim = w.sim();
        giveFactorySettings(sim, DEV_DW2_V2);
        QVERIFY(w.connectDevice());
        QVERIFY(w.waitPolls(1));
        QVERIFY(w.getSettings());
        auto *page = qobject_cast<DW *>(w.page());
        QVERIFY(page);
        const QHash<int, QByteArray> before = deviceSettings(sim, DEV_DW2_V2);

        QComboBox *mode = combo(page, "dw2RsPollingMode");
        mode->setCurrentIndex(mode->findData(2));
        auto *editor = page->findChild<KV33BlocksSettings *>();
        emit editor->addButton()->clicked();
        SettingsBlock *block = editor->blocks().last();
        block->requestEdit()->setText(QStringLiteral("01 03"));
        // The mask is typed with no pattern, so the block is invalid.
        block->maskEdit()->setText(QStringLiteral("00 FF")); // the cursor never left the mask

        const QString problem = QStringLiteral("Error in DW-2 poll settings!\n\nPolling request 1: Mask and pattern "
                                               "must be the same length!\n\nNothing was written. Correct or remove "
                                               "the polling requests named above first.");
        // A file that holds a transmit power of its own.
        QTemporaryDir dir;
        // A file in a temporary folder that is removed with the folder.
        const QString file = dir.filePath(QStringLiteral("power.nlsf"));
        // The transmit power the page loaded, or -1 if the field can't be read.
        const qint64 power = readField(field(Param::TX_POWER)).value_or(-1);
        QList<int> others = settingIdsInOrder(DEV_DW2_V2);
        // The file encodes every other setting; the removal must have found TX_POWER.
        QVERIFY(others.removeAll(Param::TX_POWER) > 0);
        // A power that differs from the loaded one is written around the encode.
        writeField(field(Param::TX_POWER), power == 3 ? 1 : 3);
        QVERIFY(writeFileBytes(file, SettingsFile::encode(DEV_DW2_V2, others)));
        // The image gets the loaded power back, so what the page shows matches the device again.
        writeField(field(Param::TX_POWER), power);
        QComboBox *powerList = combo(&w.window(), "TxPower");
        const QString powerShown = powerList->currentText();

        // Counts file dialogs; it must stay 0, since no dialog may open while a block is invalid.
        int filesAsked = 0;
        UiPrompts::setFileHandler([&](QWidget *, bool, const QString &, const QString &, const QString &) {
            ++filesAsked;
            return file;
        });
        // New messages are counted from here.
        const qsizetype seen = w.messages.size();
        w.press("ApplySettingsBtn");
        w.press("saveSettingsToFile");
        w.press("loadSettingsFromFile");
        UiPrompts::setFileHandler({});
        // One message each for Apply, Export and Import.
        QCOMPARE(w.messages.size(), seen + 3);
        const QString notLoaded = QStringLiteral("The settings file was not loaded: the settings shown cannot be kept "
                                                 "as they are. Correct what is named below, then import the file "
                                                 "again.\n\n");
        // Each message is critical with its own title; the import's text adds its lead to the same
        // problem text.
        for (const auto &[message, title, text] :
             {std::tuple{w.messages.at(seen), QStringLiteral("Apply settings"), problem},
              std::tuple{w.messages.at(seen + 1), QStringLiteral("Export settings"), problem},
              std::tuple{w.messages.at(seen + 2), QStringLiteral("Import settings"), notLoaded + problem}}) {
            QCOMPARE(message.icon, QMessageBox::Critical);
            QCOMPARE(message.title, title);
            QCOMPARE(message.text, text);
        }
        // Neither the export nor the import asked for a file.
        QCOMPARE(filesAsked, 0);
        // The power shown in the window is unchanged, as is the image and where the value came
        // from.
        QCOMPARE(powerList->currentText(), powerShown);
        QCOMPARE(readField(field(Param::TX_POWER)), std::optional<qint64>(power));
        QCOMPARE(w.window().exchanger()->settingOrigins().of(Param::TX_POWER), SettingOrigin::Device);
        // The next request on the wire shows that no write went before it.
        w.window().exchanger()->SendCommand(CMD_LINK_CHECK);
        // The simulator has seen the link check, so any request sent before it has been handled
        // too.
        QTRY_VERIFY_WITH_TIMEOUT(sim.commands().contains(CMD_LINK_CHECK), DeviceWindow::WaitMs);
        // No write reached the device.
        QVERIFY(sim.lastWriteAllBlock.isEmpty());
        checkOnlyEdited(sim, before, {});

        // Once the request is whole, the mode and the request go in together.
        block->patternEdit()->setText(QStringLiteral("00 03"));
        // With the pattern matching the mask, the apply succeeds.
        QVERIFY(w.apply());
        // The Custom mode and the block go to the device together.
        QCOMPARE(sim.value(Param::KV_POLLING_MODE), bytes({2}));
        const QByteArray record =
            bytes({0x55, 0xAA, 0xFE, 0, 1}) + le16(1) + le16(2) + le16(2) + bytes({1, 3, 0, 0xFF, 0, 3});
        const QByteArray expected = pollingSetting({record});
        QCOMPARE(sim.value(Param::KV33_FRAMES0).left(int(expected.size())), expected);
    }

    // Stored blocks the page cannot read go out as stored until the user
    // edits the list: the Get says so, once, and neither a language switch,
    // an Export nor an Apply names a fault in what goes out. An edit that
    // drops them is asked about.
    void unreadableBlocksGoOutAsStoredEndToEnd()
    {
        DeviceWindow w(DEV_DW2_V2);
        SimDevice &sim = w.sim();
        giveFactorySettings(sim, DEV_DW2_V2);
        sim.setValue(Param::KV_POLLING_MODE, bytes({2}));
        QByteArray damaged = pollingRecord(bytes({2, 4}));
        // Only the first byte of the second record is changed, so the page can't read it.
        damaged[0] = 0x44; // no block magic
        // Padded to 200 bytes, so the whole value is compared, padding included.
        const QByteArray stored =
            pollingSetting({pollingRecord(bytes({1, 3, 0, 0, 0, 10}), 0x08, 0, 0), damaged}).leftJustified(200, '\0');
        sim.setValue(Param::KV33_FRAMES0, stored);
        QVERIFY(w.connectDevice());
        QVERIFY(w.waitPolls(1));
        // The log warning from the parse is expected and does not fail the test.
        QTest::ignoreMessage(QtWarningMsg, "Error in parse KV33 setting block (magic number)!");
        QVERIFY(w.getSettings());
        const QString unread = QStringLiteral("The device's polling-request blocks could not all be read. They stay "
                                              "as stored until you change the blocks.");
        QVERIFY(w.waitMessage(unread));
        QVERIFY(w.waitMessage(QStringLiteral("Device settings received")));
        // The get gives the warning plus the success message, and nothing more.
        QCOMPARE(w.messages.size(), 2);
        QCOMPARE(w.messages.first().icon, QMessageBox::Warning);
        const QHash<int, QByteArray> before = deviceSettings(sim, DEV_DW2_V2);

        // A switch to Russian and back reloads texts; it must not add a message.
        w.window().findChild<QAction *>(QStringLiteral("Russian"))->trigger();
        w.window().findChild<QAction *>(QStringLiteral("English"))->trigger();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("blocks.nlsf"));
        // The export writes to the temporary file without opening a dialog.
        UiPrompts::setFileHandler([&path](QWidget *, bool, const QString &, const QString &, const QString &) {
            return path;
        });
        w.press("saveSettingsToFile");
        UiPrompts::setFileHandler({});
        QVERIFY(QFileInfo::exists(path));
        // The export added no message.
        QCOMPARE(w.messages.size(), 2);

        // The apply adds one message, and the stored frames stay as they were.
        QVERIFY(w.apply());
        QCOMPARE(w.messages.size(), 3);
        QCOMPARE(sim.value(Param::KV33_FRAMES0), stored);
        checkOnlyEdited(sim, before, {});

        // Edited, the list goes out as shown, which drops the block it
        // cannot show: Apply names it and asks, and Cancel sends nothing.
        w.page()->findChild<KV33BlocksSettings *>()->blocks().first()->waitSpin()->setValue(9);
        // Cleared so that the check below sees only writes from this press.
        sim.lastWriteAllBlock.clear();
        // The question is answered with Cancel.
        w.answers = {QMessageBox::Cancel};
        w.press("ApplySettingsBtn");
        // The apply asks one question, which names the request the edit drops.
        QCOMPARE(w.messages.size(), 4);
        QCOMPARE(w.messages.last().text,
                 QStringLiteral("Your change drops stored bytes that no editor can show: the polling-request blocks "
                                "from polling request 2 on.\n\nApply the settings anyway?"));
        w.window().exchanger()->SendCommand(CMD_LINK_CHECK);
        QTRY_VERIFY_WITH_TIMEOUT(sim.commands().contains(CMD_LINK_CHECK), DeviceWindow::WaitMs);
        // The link check shows that nothing was written before it.
        QVERIFY(sim.lastWriteAllBlock.isEmpty());
        QCOMPARE(sim.value(Param::KV33_FRAMES0), stored);
        // Without Cancel queued the apply goes through, and two more messages follow.
        QVERIFY(w.apply());
        QCOMPARE(w.messages.size(), 6);
        const QByteArray edited = pollingSetting({pollingRecord(bytes({1, 3, 0, 0, 0, 10}), 0x08, 9, 0)});
        // The one shown block with wait 9 goes out, padded with zeros to the 200 bytes stored.
        QCOMPARE(sim.value(Param::KV33_FRAMES0).toHex(' '), edited.leftJustified(200, '\0').toHex(' '));
        checkOnlyEdited(sim, before, {Param::KV33_FRAMES0});
    }

    // A block stored with interval 0 and no own interval: own interval
    // ticked (it shows 1) and unticked again goes out as the device holds
    // it, over a language switch too; once an Apply wrote the 1, as the
    // device took it.
    void ownIntervalTurnedBackEndToEnd()
    {
        DeviceWindow w(DEV_DW2_V2);
        SimDevice &sim = w.sim();
        giveFactorySettings(sim, DEV_DW2_V2);
        sim.setValue(Param::KV_POLLING_MODE, bytes({2}));
        const QByteArray request = bytes({1, 3, 0, 0, 0, 10});
        // Flags 0x08, wait 5 and interval 0, padded to 200 bytes.
        sim.setValue(Param::KV33_FRAMES0,
                     pollingSetting({pollingRecord(request, 0x08, 5, 0)}).leftJustified(200, '\0'));
        QVERIFY(w.connectDevice());
        QVERIFY(w.waitPolls(1));
        QVERIFY(w.getSettings());
        // Fetched again on each call, since a language switch may rebuild the blocks.
        const auto ownInterval = [&w] {
            return w.page()->findChild<KV33BlocksSettings *>()->blocks().first()->intervalCheck();
        };
        // What the device holds, and the setting with the block so.
        const auto held = [&sim] { return sim.value(Param::KV33_FRAMES0).left(22).toHex(' '); };
        // The expected one-record setting; held reads its length, 22 bytes, from the device.
        const auto block = [&request](int flags, int interval) {
            return pollingSetting({pollingRecord(request, flags, 5, interval)}).toHex(' ');
        };

        // Ticking shows an interval of 1 that the device does not hold.
        ownInterval()->setChecked(true);
        w.window().findChild<QAction *>(QStringLiteral("Russian"))->trigger();
        w.window().findChild<QAction *>(QStringLiteral("English"))->trigger();
        // The tick survives the language switch.
        QVERIFY(ownInterval()->isChecked());
        // Unticked again before any apply, so the block goes out as the device holds it, interval
        // 0.
        ownInterval()->setChecked(false);
        QVERIFY(w.apply());
        QCOMPARE(held(), block(0x08, 0));

        // Ticked and applied: the interval 1 goes to the device and the flags gain 0x02.
        ownInterval()->setChecked(true);
        QVERIFY(w.apply());
        // The device now holds flags 0x0A and interval 1.
        QCOMPARE(held(), block(0x0A, 1));
        // Unticked after that apply: the flags lose 0x02, while the interval stays at the 1 the
        // device took.
        ownInterval()->setChecked(false);
        QVERIFY(w.apply());
        QCOMPARE(held(), block(0x08, 1));
    }

    void pollingBlockShowsItsWholeText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "English";
        QTest::newRow("Russian") << "Russian";
    }

    // A maximised window 1280 pixels wide: every control of a polling
    // request block shows its whole text and lies inside the page's view.
    void pollingBlockShowsItsWholeText()
    {
        // Each language is checked in its own row.
        QFETCH(QString, language);
        // A whole main window, so the page gets the width a real window gives it.
        MainWindow window;
        QComboBox *models = combo(&window, "DeviceModel");
        models->setCurrentIndex(models->findData(int(DEV_DW2_V2)));
        window.findChild<QAction *>(language)->trigger();
        // 1280 pixels wide, the width the test is written for.
        window.resize(1280, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *page = qobject_cast<DW *>(window.currentDevicePage());
        QVERIFY(page);
        child<QTabWidget>(page, "tabWidget")->setCurrentWidget(child<QWidget>(page, "Dev_Dw1"));
        QComboBox *mode = combo(page, "dw2RsPollingMode");
        mode->setCurrentIndex(mode->findData(2));
        auto *editor = page->findChild<KV33BlocksSettings *>();
        emit editor->addButton()->clicked();
        SettingsBlock *block = editor->blocks().last();
        block->intervalCheck()->setChecked(true);
        // Lets the layouts settle after the tick before any size is read.
        QCoreApplication::processEvents();
        // The viewport of the page's scroll area is the region the user can see.
        auto *view = child<QScrollArea>(page, "scrollArea_2")->viewport();
        const QRect seen = view->rect();
        // Every child at any depth; the loop keeps only direct, visible children of the block.
        const QList<QWidget *> controls = block->findChildren<QWidget *>();
        for (QWidget *control : controls) {
            // Nested widgets are left to their parent, and hidden ones take no room.
            if (!control->isVisible() || control->parentWidget() != block)
                continue;
            const QRect rect(control->mapTo(view, QPoint(0, 0)), control->size());
            const QString name = QString::fromLatin1(control->metaObject()->className()) + QLatin1Char(' ')
                                 + control->property("text").toString();
            // Only left and right edges are checked; a control may lie beyond the viewport's
            // bottom.
            QVERIFY2(seen.left() <= rect.left() && rect.right() <= seen.right(), qPrintable(name));
            // A control narrower than its minimum size hint would be cut off.
            QVERIFY2(control->width() >= control->minimumSizeHint().width(), qPrintable(name));
            // Labels and buttons must also reach their full size hint, so that their text is not
            // cut.
            if (qobject_cast<QLabel *>(control) || qobject_cast<QAbstractButton *>(control))
                QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(name));
        }
    }
};

// Runs TestDW through runMainWindowTest instead of QTEST_MAIN.
int main(int argc, char *argv[])
{
    return runMainWindowTest<TestDW>(argc, argv);
}

#include "tst_dw.moc"
