/*
 * Checks the DevicesInterface helpers that work on a page's widgets by object name.
 * initializeComboBoxes fills combo boxes with lists chosen from tokens in each name, and
 * setDataToComboBoxes selects the codes stored in DeviceSettings without writing to it.
 * updateStatesLabels writes battery and temperature from DeviceState into labels. NamedWidgetsPage
 * supplies combos and labels at two depths plus empty page hooks, and init restores default
 * settings before each test.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QtEndian>

#include "DevicesInterface.h"
#include "fake_system.h"
#include "imagesnapshot.h"

namespace {

// A page whose form opts into the shared lists by the names of its widgets.
class NamedWidgetsPage : public DevicesInterface
{
public:
    explicit NamedWidgetsPage(QWidget *parent = nullptr) : DevicesInterface(parent)
    {
        // Half of the widgets sit one level deeper, as they do in real forms.
        auto *group = new QGroupBox(this);
        for (const char *name : {"TransmissionPeriod", "ZT81_TransmissionPeriod", "GT1_CollectionPeriod",
                                 "KV33NCollectionPeriod_3", "OPW1_CollectionPeriod",
                                 "OPW1_TransmissionPeriod", "ZP71_PollingPeriod", "zt81zp71_transmission",
                                 "TimeZoneTransmission"})
            addCombo(this, name);
        for (const char *name : {"DevTimeZone", "PluggedDeviceType_new_1", "gt2AdvSignalStr", "Unrelated"})
            addCombo(group, name);
        // Every label starts as "untouched", so a label the helper does not match keeps that text.
        for (const char *name : {"BatteryLabel", "gt1Temperature", "BatteryTemperature", "OtherLabel"}) {
            auto *label = new QLabel(QStringLiteral("untouched"), group);
            label->setObjectName(QLatin1String(name));
        }
    }

    // findChild searches recursively by default, which reaches the widgets inside the group box.
    QComboBox *combo(const QString &name) { return findChild<QComboBox *>(name); }
    QLabel *label(const QString &name) { return findChild<QLabel *>(name); }

    // The page hooks are left empty so that only the shared helpers run.
    void collectNewDevSettings() override {}
    void fillCurrentDevSettings() override {}
    void updateState(int) override {}
    void setFirmwareVersion(int) override {}
    void changeAppMod(QString) override {}

private:
    // The new box is owned by its parent and found later by name.
    static void addCombo(QWidget *parent, const char *name)
    {
        auto *box = new QComboBox(parent);
        box->setObjectName(QLatin1String(name));
    }
};

// Item data of each entry, in list order, as ints; an empty box gives an empty list, so order and
// duplicates both count in comparisons.
QList<int> codesOf(const QComboBox *box)
{
    QList<int> codes;
    for (int i = 0; i < box->count(); ++i)
        codes << box->itemData(i).toInt();
    return codes;
}

// Offsets in minutes, matching the texts checked below: -570 shows as UTC-09:30 and 345 as
// UTC+05:45.
const QList<int> kTimeZones = {-720, -660, -600, -570, -540, -480, -420, -360, -300, -270,
                               -240, -210, -180, -120, -60,  0,    60,   120,  180,  210,
                               240,  270,  300,  330,  345,  360,  390,  420,  480,  510,
                               540,  570,  600,  630,  660,  690,  720,  780,  840};

} // namespace

class TestPageBase : public QObject
{
    Q_OBJECT

private slots:
    void init() { set_default_settings(); }

    void pageIsTopLevelAndDisconnected()
    {
        QWidget window;
        NamedWidgetsPage page(&window);
        // A parent passed in does not stay: the page comes out with no parent widget, as a window
        // of its own, and not connected.
        QCOMPARE(page.parentWidget(), nullptr);
        QVERIFY(page.isWindow());
        QCOMPARE(page.deviceConnected, false);
    }

    void fillsListsByObjectName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("codes");
        // Medium is 10, 11 and 13 ahead of the plain list. Short is 9 to 14 ahead of the plain
        // list, with 15 and 16 inserted.
        const QList<int> plain = {5, 6, 7, 1, 2, 3, 4};
        const QList<int> shortList = {9, 10, 11, 12, 13, 14, 5, 6, 7, 1, 15, 2, 16, 3, 4};
        const QList<int> medium = {10, 11, 13, 5, 6, 7, 1, 2, 3, 4};
        QTest::newRow("plain transmission") << "TransmissionPeriod" << plain;
        QTest::newRow("short transmission") << "ZT81_TransmissionPeriod" << shortList;
        QTest::newRow("short collection") << "GT1_CollectionPeriod" << shortList;
        QTest::newRow("medium collection") << "KV33NCollectionPeriod_3" << medium;
        // The collection list of this name is the plain list without 5, 6 and 7, while its
        // transmission list keeps them.
        QTest::newRow("opw1 collection has no minutes") << "OPW1_CollectionPeriod" << QList<int>{1, 2, 3, 4};
        QTest::newRow("opw1 transmission keeps minutes") << "OPW1_TransmissionPeriod" << plain;
        QTest::newRow("polling period takes the collection list") << "ZP71_PollingPeriod" << medium;
        // A lower-case name with both tokens gets the short head, then the medium head 10, 11 and
        // 13, then the short tail. Those three codes therefore appear twice.
        QTest::newRow("short and medium tokens give both groups")
            << "zt81zp71_transmission"
            << QList<int>{9, 10, 11, 12, 13, 14, 10, 11, 13, 5, 6, 7, 1, 15, 2, 16, 3, 4};
        // A name holding both a time-zone part and a transmission part gets only the time zones.
        QTest::newRow("time zone wins over transmission") << "TimeZoneTransmission" << kTimeZones;
        QTest::newRow("nested time zone") << "DevTimeZone" << kTimeZones;
        QTest::newRow("plugged meters") << "PluggedDeviceType_new_1" << QList<int>{0, 2, 4, 1, 3, 5, 6, 7};
        QTest::newRow("ble power")
            << "gt2AdvSignalStr" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        QTest::newRow("unrelated name") << "Unrelated" << QList<int>{};
    }

    void fillsListsByObjectName()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, codes);
        NamedWidgetsPage page;
        page.initializeComboBoxes(&page);
        QCOMPARE(codesOf(page.combo(name)), codes);
    }

    void listTexts()
    {
        NamedWidgetsPage page;
        page.initializeComboBoxes(&page);
        const QComboBox *zone = page.combo("DevTimeZone");
        QCOMPARE(zone->itemText(0), QStringLiteral("UTC-12:00"));
        QCOMPARE(zone->itemText(3), QStringLiteral("UTC-09:30"));
        QCOMPARE(zone->itemText(15), QStringLiteral("UTC+00:00"));
        QCOMPARE(zone->itemText(24), QStringLiteral("UTC+05:45"));
        QCOMPARE(zone->itemText(38), QStringLiteral("UTC+14:00"));

        const QComboBox *periods = page.combo("ZT81_TransmissionPeriod");
        QCOMPARE(periods->itemText(0), QStringLiteral("15 seconds"));
        // findData(16) finds the 9 hours entry wherever the list places it.
        QCOMPARE(periods->itemText(periods->findData(16)), QStringLiteral("9 hours"));

        const QComboBox *meters = page.combo("PluggedDeviceType_new_1");
        QCOMPARE(meters->itemText(0), QStringLiteral("---------"));
        QCOMPARE(meters->itemText(3), QStringLiteral("Energomera \u0421\u0415102M"));
        QCOMPARE(meters->itemText(7), QStringLiteral("\u0410\u042D\u0422\u041A\u0410Z \u041A\u041C-5"));

        const QComboBox *power = page.combo("gt2AdvSignalStr");
        QCOMPARE(power->itemText(0), QStringLiteral("-40 dBm"));
        QCOMPARE(power->itemText(6), QStringLiteral("+0 dBm"));
        QCOMPARE(power->itemText(13), QStringLiteral("+8 dBm"));
    }

    void fillingTwiceAppends()
    {
        NamedWidgetsPage page;
        // An item added first stays at the front. The helper appends and never clears, so two
        // calls give the plain list twice after 99.
        page.combo("TransmissionPeriod")->addItem(QStringLiteral("own item"), 99);
        page.initializeComboBoxes(&page);
        page.initializeComboBoxes(&page);
        QCOMPARE(codesOf(page.combo("TransmissionPeriod")),
                 (QList<int>{99, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4}));
    }

    void selectsStoredCodes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("timeZone");
        QTest::addColumn<int>("transPeriod");
        QTest::addColumn<int>("collectionPeriod");
        QTest::addColumn<int>("expected"); // item data selected; -1: selection unchanged

        QTest::newRow("time zone -720") << "DevTimeZone" << -720 << 0 << 0 << -720;
        QTest::newRow("time zone -570") << "DevTimeZone" << -570 << 0 << 0 << -570;
        QTest::newRow("time zone +840") << "DevTimeZone" << 840 << 0 << 0 << 840;
        // A code absent from the list leaves index 2 selected, as 45 does for the time zone.
        QTest::newRow("time zone not listed") << "DevTimeZone" << 45 << 0 << 0 << -1;
        QTest::newRow("both names: time zone") << "TimeZoneTransmission" << 180 << 4 << 0 << 180;
        QTest::newRow("short 9 hours") << "ZT81_TransmissionPeriod" << 0 << 16 << 0 << 16;
        QTest::newRow("short 3 hours") << "ZT81_TransmissionPeriod" << 0 << 15 << 0 << 15;
        // Code 9 is the 15 seconds entry of the short list, which the plain list lacks.
        QTest::newRow("plain has no 15 seconds") << "TransmissionPeriod" << 0 << 9 << 0 << -1;
        QTest::newRow("collection 24 hours") << "GT1_CollectionPeriod" << 0 << 0 << 4 << 4;
        QTest::newRow("opw1 collection has no 15 minutes") << "OPW1_CollectionPeriod" << 0 << 0 << 6 << -1;
        // Code 1 is in the polling list, yet the helper leaves this box alone.
        QTest::newRow("polling period left to its page") << "ZP71_PollingPeriod" << 0 << 0 << 1 << -1;
    }

    void selectsStoredCodes()
    {
        QFETCH(QString, name);
        QFETCH(int, timeZone);
        QFETCH(int, transPeriod);
        QFETCH(int, collectionPeriod);
        QFETCH(int, expected);

        NamedWidgetsPage page;
        page.initializeComboBoxes(&page);
        QComboBox *box = page.combo(name);
        // Index 2 is chosen first so an unchanged selection can be told apart from a selected
        // code.
        box->setCurrentIndex(2);
        const int before = box->currentData().toInt();

        // The time zone goes in as a little-endian int16 at offset 126, and the transmission and
        // collection codes as single bytes at 60 and 62.
        qToLittleEndian<qint16>(qint16(timeZone), DeviceSettings + 126);
        DeviceSettings[60] = uint8_t(transPeriod);
        DeviceSettings[62] = uint8_t(collectionPeriod);
        // The snapshot of the settings image shows that setDataToComboBoxes only reads it.
        const ImageSnapshot settingsBefore;
        page.setDataToComboBoxes(&page);

        QCOMPARE(box->currentData().toInt(), expected == -1 ? before : expected);
        QCOMPARE(ImageSnapshot::current(), settingsBefore.bytes());
    }

    void showsBatteryAndTemperature_data()
    {
        QTest::addColumn<int>("battery");
        QTest::addColumn<int>("temperature");
        QTest::addColumn<QString>("batteryText");
        QTest::addColumn<QString>("temperatureText");
        QTest::newRow("full, warm") << 100 << 25 << "100%" << QStringLiteral("25\u00B0C");
        QTest::newRow("empty, frost") << 0 << -1 << "0%" << QStringLiteral("-1\u00B0C");
        // -100 is shown as a text, not as a degree value. A battery of 255 shows as 255%,
        // unclamped.
        QTest::newRow("sensor broken") << 87 << -100 << "87%" << "Sensor breakage";
        QTest::newRow("coldest reading") << 255 << -128 << "255%" << QStringLiteral("-128\u00B0C");
    }

    void showsBatteryAndTemperature()
    {
        QFETCH(int, battery);
        QFETCH(int, temperature);
        QFETCH(QString, batteryText);
        QFETCH(QString, temperatureText);

        DeviceState[135] = uint8_t(battery);
        // The temperature byte is signed: -1 is stored as 255 and shown as -1.
        DeviceState[134] = uint8_t(int8_t(temperature));
        NamedWidgetsPage page;
        page.updateStatesLabels(&page);
        // Both battery-named labels show the battery value and gt1Temperature the temperature; an
        // unrelated name stays untouched.
        QCOMPARE(page.label("BatteryLabel")->text(), batteryText);
        QCOMPARE(page.label("gt1Temperature")->text(), temperatureText);
        QCOMPARE(page.label("BatteryTemperature")->text(), batteryText);
        QCOMPARE(page.label("OtherLabel")->text(), QStringLiteral("untouched"));
    }
};

// QTEST_MAIN supplies main with an application object; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestPageBase)
#include "tst_pagebase.moc"
