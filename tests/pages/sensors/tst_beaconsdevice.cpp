// The tracker page in the real main window against the simulated Smart
// Pendo: its settings are read into the page, two edits go out in the
// write-all block with everything else as the device sent it, and the state
// view shows what the device reports; a password the device cannot store,
// a byte half typed and a control character the bullets hide are refused
// by Apply and Export.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <functional>

#include "Beacons.h"
#include "devicewindow.h"
#include "fake_system.h"
#include "mainwindow.h"
#include "mainwindowtest.h"
#include "testbytes.h"
#include "widgetlookup.h"

// What the user does to a field.
using Entry = std::function<void(QLineEdit *)>;
// Registering Entry as a metatype lets it be a QTest data column and be read back with QFETCH in
// the data-driven test below.
Q_DECLARE_METATYPE(Entry)

class TestBeaconsDevice : public QObject
{
    Q_OBJECT

private slots:
    void settingsAndStatesWithTheDevice();
    void passwordOfFiveCharactersIsRefused();
    // QtTest runs this _data slot first and runs the slot of the same name once per row it adds.
    void halfTypedBytesAndControlCharactersAreRefused_data();
    void halfTypedBytesAndControlCharactersAreRefused();
};

// Seeds the simulator before connecting, so both the state labels and the settings read come from
// these values. The test then edits two fields and checks that the write-all block carries exactly
// the device's ids, with only those two changed.
void TestBeaconsDevice::settingsAndStatesWithTheDevice()
{
    DeviceWindow w(DEV_SMART_PENDO);
    SimDevice &sim = w.sim();
    sim.setU32(1033, 0x0007); // RU868, EU868, Custom
    const QList<std::pair<int, QByteArray>> values = {
        {1, bytes({1})},           {3, bytes({1})},           {4, bytes({2})},
        {5, bytes({1})},           {6, bytes({1})},           {7, bytes({5})},
        {8, bytes({1})},           {9, bytes({1})},           {10, bytes({5})},
        {16, bytes({4})},          {49, bytes({1})},          {62, bytes({9})},
        {63, bytes({16})},         {71, bytes({1})},          {252, bytes({0x2C, 0x01})},
        {253, bytes({10})},        {254, bytes({3})},         {44, bytes({2})},
        {271, bytes({6})},         {272, bytes({13})},        {261, bytes({1, 1})},
        {310, bytes({0x12, 0x34})}, {286, bytes({0xE8, 0x03})}, {300, bytes({1})},
        {301, bytes({0})},         {302, bytes({0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F})},
        {303, bytes({1, 2, 3, 4, 5, 6})}, {304, bytes({0xF0, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5})},
        {285, bytes({0xC5})},      {316, bytes({0xBA})},      {317, QByteArray("123456")},
    };
    // Every id is set before connectDevice, so the first settings read already sees these bytes.
    for (const auto &[id, value] : values)
        sim.setValue(uint16_t(id), value);
    // What the device reports: one iBeacon received, two alarm verdicts.
    QByteArray beacons(87, '\0');
    // Only the fields the labels below check are filled: the first byte, the MAC at bytes 1 to 6,
    // and two signed RSSI bytes at 27 and 28; the rest stays zero.
    beacons[0] = 1;
    beacons.replace(1, 6, QByteArray::fromHex("C0FFEE001122"));
    // The RSSI bytes read as signed: 0xC5 is 197 - 256 = -59 and 0xB4 is 180 - 256 = -76, which
    // are the label texts expected below.
    beacons[27] = char(0xC5);
    beacons[28] = char(0xB4);
    sim.setValue(1156, beacons);
    sim.setValue(1157, QByteArray::fromHex("AABBCCDDEEFF"));
    // 0xB9 read as a signed byte is -71, the value expected in GT2_alarm_rxrssi_1.
    sim.setValue(1168, bytes({0xB9}));
    sim.setValue(1169, bytes({5}));

    QVERIFY(w.connectDevice());
    auto *page = qobject_cast<Beacons *>(w.page());
    QVERIFY(page);
    QCOMPARE(page->deviceTypeCode(), int(DEV_SMART_PENDO));
    // The state labels are compared only after one poll has completed.
    QVERIFY(w.waitPolls(1));
    QCOMPARE(label(page, "GT2_beacon_type_1"), QStringLiteral("iBeacon"));
    QCOMPARE(label(page, "GT2_beacon_mac_1"), QStringLiteral("C0:FF:EE:00:11:22"));
    QCOMPARE(label(page, "GT2_beacon_rssi_1"), QStringLiteral("-59"));
    QCOMPARE(label(page, "GT2_beacon_rxrssi_1"), QStringLiteral("-76"));
    QCOMPARE(label(page, "GT2_beacon_type_2"), QStringLiteral("empty"));
    QCOMPARE(label(page, "gt2Mac"), QStringLiteral("AA:BB:CC:DD:EE:FF"));
    QCOMPARE(label(page, "GT2_alarm_rxrssi_1"), QStringLiteral("-71"));
    QCOMPARE(label(page, "GT2_alarm_state_1"), QStringLiteral("Detected"));
    QCOMPARE(label(page, "GT2_alarm_state_2"), QStringLiteral("Not detected"));
    QCOMPARE(label(page, "GT2_alarm_state_3"), QStringLiteral("Unknown "));

    // The widgets are checked only after getSettings. Id 252 holds 0x012C = 300 little-endian, and
    // the spin box shows 5, matching 300 / 60.
    QVERIFY(w.getSettings());
    QCOMPARE(child<QLineEdit>(page, "GT2_alarm_mac_1")->text(), QStringLiteral("0A:1B:2C:3D:4E:5F"));
    QCOMPARE(child<QSpinBox>(page, "GT2_GPSTime")->value(), 5);
    QCOMPARE(combo(page, "GT2_Mode")->currentText(), QStringLiteral("BLE+GPS"));
    QCOMPARE(combo(page, "beaconLocation")->currentText(), QStringLiteral("Multi"));
    QCOMPARE(combo(page, "beaconType")->currentText(), QStringLiteral("iBeacon"));
    QCOMPARE(child<QLineEdit>(page, "beaconFilter")->text(), QStringLiteral("12 34"));
    // Id 316 holds 0xBA, which is -70 as a signed byte.
    QCOMPARE(child<QSpinBox>(page, "gtMinRssiLevel")->value(), -70);
    QCOMPARE(child<QLineEdit>(page, "gtBlePass")->text(), QStringLiteral("123456"));
    QCOMPARE(combo(page, "GT1_MovementTransmissionPeriod")->currentText(), QStringLiteral("9 hours"));

    // Everything the device sent, as it will come back.
    QMap<int, QByteArray> before;
    // Snapshot of every setting id listed for this device type. It is taken before editing, so it
    // records the device's values, not the page's.
    for (int id : DeviceTypesSettings.values(DEV_SMART_PENDO))
        before.insert(id, sim.value(uint16_t(id)));

    // Select-all plus Backspace clears the field, so the lowercase keys are the whole entry. The
    // block below expects uppercase bytes A1..F6, so the page ignores letter case.
    auto *mac = child<QLineEdit>(page, "GT2_alarm_mac_1");
    mac->selectAll();
    QTest::keyClick(mac, Qt::Key_Backspace);
    QTest::keyClicks(mac, QStringLiteral("a1b2c3d4e5f6"));
    // Seven minutes goes out as 7 * 60 = 420 = 0x01A4, little-endian A4 01, in id 252.
    child<QSpinBox>(page, "GT2_GPSTime")->setValue(7);
    QVERIFY(w.apply());

    const QMap<int, QByteArray> sent = sim.lastWriteAllRecords();
    // Same key set: the block holds no id missing from the device's list, and it leaves out no
    // listed id.
    QCOMPARE(QSet<int>(sent.keyBegin(), sent.keyEnd()), QSet<int>(before.keyBegin(), before.keyEnd()));
    QCOMPARE(sent.value(302), QByteArray::fromHex("A1B2C3D4E5F6"));
    QCOMPARE(sent.value(252), bytes({0xA4, 0x01})); // 420 s
    // Every other id must go back byte for byte as it was read, so untouched fields are not reset
    // by the page.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.key() != 302 && it.key() != 252)
            QVERIFY2(sent.value(it.key()) == it.value(), qPrintable(QStringLiteral("id %1").arg(it.key())));
    }
    // The verdicts stay the device's.
    QCOMPARE(sim.value(1168), bytes({0xB9}));
    // The simulator now holds the written MAC, so the write reached the device and was not only
    // queued.
    QCOMPARE(sim.value(302), QByteArray::fromHex("A1B2C3D4E5F6"));
}

// Five characters cannot be stored: Apply and Export say so and write
// nothing, rather than report the settings applied with the device's
// password unchanged.
void TestBeaconsDevice::passwordOfFiveCharactersIsRefused()
{
    // A different device type is used here; id 317 is seeded with a six-character password so the
    // refusal can be checked against it.
    DeviceWindow w(DEV_GT410);
    SimDevice &sim = w.sim();
    sim.setValue(317, QByteArray("123456"));
    QVERIFY(w.connectDevice());
    QVERIFY(w.waitPolls(1));
    QVERIFY(w.getSettings());
    auto *password = child<QLineEdit>(w.page(), "gtBlePass");
    QCOMPARE(password->text(), QStringLiteral("123456"));

    password->setText(QStringLiteral("12345"));
    // Presses Apply and then Export. The titles checked below show the messages arrive in that
    // order.
    const DeviceWindow::Pressed pressed = w.applyAndExport();
    QCOMPARE(pressed.messages.size(), 2);
    for (const auto &[message, title] : {std::pair{pressed.messages.at(0), QStringLiteral("Apply settings")},
                                         std::pair{pressed.messages.at(1), QStringLiteral("Export settings")}}) {
        QCOMPARE(message.icon, QMessageBox::Critical);
        QCOMPARE(message.title, title);
        QVERIFY2(message.text.startsWith(QStringLiteral("Password for connecting to device:")),
                 qPrintable(message.text));
    }
    // Export asks for no file name, so the refusal happens before any file dialog.
    QCOMPARE(pressed.filesAsked, 0);
    QVERIFY(pressed.settled);
    // No write-all block was sent at all, and the stored password is still the old one.
    QVERIFY(sim.lastWriteAllBlock.isEmpty());
    QCOMPARE(sim.value(317), QByteArray("123456"));

    // Six characters go out.
    password->setText(QStringLiteral("654321"));
    // The same flow with six characters succeeds, so the refusal is about the length alone.
    QVERIFY(w.apply());
    QCOMPARE(sim.value(317), QByteArray("654321"));
}

void TestBeaconsDevice::halfTypedBytesAndControlCharactersAreRefused_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("named");
    QTest::addColumn<Entry>("corrected");
    QTest::addColumn<QByteArray>("written");
    // Clears the field and types keys as individual key clicks, so the text passes through the
    // edit as a user would enter it. The captured pointer refers to a string literal, which
    // outlives the test row.
    const auto typed = [](const char *keys) {
        return Entry([keys](QLineEdit *edit) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, QLatin1String(keys));
        });
    };
    // Appends without clearing: the digit that completes the half-typed byte.
    const auto more = [](const char *keys) {
        return Entry([keys](QLineEdit *edit) { QTest::keyClicks(edit, QLatin1String(keys)); });
    };
    // Pastes text with an embedded newline, which cannot be typed into a QLineEdit by key clicks.
    // In the password field, the bullets hide it.
    const Entry pasted = [](QLineEdit *edit) {
        QGuiApplication::clipboard()->setText(QStringLiteral("ab\ncd1"));
        edit->setFocus();
        edit->selectAll();
        QTest::keySequence(edit, QKeySequence::Paste);
    };
    // 123 is three hex digits, one and a half bytes. Adding 4 completes 12 34.
    QTest::newRow("filter 12 3") << "beaconFilter" << 310 << QByteArray::fromHex("5678") << typed("123")
                                 << "\"iBeacon (major) filter\"" << more("4") << QByteArray::fromHex("1234");
    // abc is refused. After d, the field goes out as AB CD followed by four zero bytes, so the
    // unfilled bytes are sent as zeros.
    QTest::newRow("alarm MAC AB C") << "GT2_alarm_mac_1" << 302 << QByteArray::fromHex("0A1B2C3D4E5F") << typed("abc")
                                    << "\"1, MAC\"" << more("d") << QByteArray::fromHex("ABCD00000000");
    // Replaces the pasted text wholesale with a printable six-character password.
    const Entry retyped = [](QLineEdit *edit) { edit->setText(QStringLiteral("abxcd1")); };
    QTest::newRow("password with a line break") << "gtBlePass" << 317 << QByteArray("123456") << pasted
                                                << "Password for connecting to device:" << retyped
                                                << QByteArray("abxcd1");
}

// A byte half typed or a control character the bullets hide: Apply and
// Export name the field and write nothing; completed, the field goes out as
// shown.
void TestBeaconsDevice::halfTypedBytesAndControlCharactersAreRefused()
{
    QFETCH(QString, widget);
    QFETCH(int, id);
    QFETCH(QByteArray, stored);
    QFETCH(Entry, entry);
    QFETCH(QString, named);
    QFETCH(Entry, corrected);
    QFETCH(QByteArray, written);
    DeviceWindow w(DEV_SMART_PENDO);
    SimDevice &sim = w.sim();
    sim.setValue(261, bytes({0, 1})); // a single iBeacon: the filter is shown
    // The stored value is seeded so the test can prove it is still on the device after the
    // refusal.
    sim.setValue(uint16_t(id), stored);
    QVERIFY(w.connectDevice());
    QVERIFY(w.waitPolls(1));
    QVERIFY(w.getSettings());
    auto *edit = child<QLineEdit>(w.page(), qPrintable(widget));
    // Checking visibility guards against passing by editing a hidden field. The filter needs the
    // id 261 setting above to be shown.
    QVERIFY(edit->isVisible());

    entry(edit);
    const DeviceWindow::Pressed pressed = w.applyAndExport();
    QCOMPARE(pressed.messages.size(), 2);
    for (const DeviceWindow::Message &message : pressed.messages) {
        QCOMPARE(message.icon, QMessageBox::Critical);
        // Each message begins with the field's name from the data row, so the user can tell which
        // field to correct.
        QVERIFY2(message.text.startsWith(named), qPrintable(message.text));
    }
    QCOMPARE(pressed.filesAsked, 0);
    QVERIFY(pressed.settled);
    QVERIFY(sim.lastWriteAllBlock.isEmpty());
    QCOMPARE(sim.value(uint16_t(id)), stored);

    corrected(edit);
    QVERIFY(w.apply());
    // Comparing hex strings makes a failure print readable bytes.
    QCOMPARE(sim.value(uint16_t(id)).toHex(' '), written.toHex(' '));
}

int main(int argc, char *argv[])
{
    // Runs the test class through runMainWindowTest with the process arguments.
    return runMainWindowTest<TestBeaconsDevice>(argc, argv);
}

#include "tst_beaconsdevice.moc"
