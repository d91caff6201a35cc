// The meter module pages end to end: the real main window and link over a
// pseudo-terminal to the simulated device. Each page's fields travel from the
// device into the form and back in the write-all block.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMap>
#include <QRadioButton>
#include <QTest>

#include <initializer_list>

#include "DevicesInterface.h"
#include "deviceexchanger.h"
#include "devicewindow.h"
#include "linkframe.h"
#include "logcapture.h"
#include "mainwindow.h"
#include "mainwindowtest.h"
#include "parameterids.h"
#include "widgetlookup.h"
#include "testbytes.h"

namespace {


// Packs `value` into eight bytes, least significant first, for 64-bit counters stored in the
// simulator. For example, u64(25) gives 19 00 00 00 00 00 00 00.
QByteArray u64(quint64 value)
{
    QByteArray out;
    for (int i = 0; i < 8; ++i)
        out.append(char(value >> (8 * i)));
    return out;
}

// Selects a combo entry by its visible text. If the text is absent, QVERIFY2 fails the test with
// that text as the message and returns from this helper only. The caller goes on, so a later
// comparison may also fail.
void selectText(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

// Every id of `ids` was asked of the device.
void expectRead(const SimDevice &sim, std::initializer_list<int> ids)
{
    // Only checks that each id is contained. Other ids may also have been read, and ids read more
    // than once still pass.
    const QList<uint16_t> read = sim.readIds();
    for (int id : ids)
        QVERIFY2(read.contains(uint16_t(id)), qPrintable(QString::number(id)));
}

// Each id of `expected` went in the last write-all block with exactly these bytes.
void expectSent(const SimDevice &sim, const QMap<uint16_t, QByteArray> &expected)
{
    // Compares two things for each expected id: the record sent in the most recent write-all
    // block, and the value the simulator now stores. The second check shows the write actually
    // landed. Ids not listed in `expected` are not checked, so an edit can be tested against just
    // the fields it should change.
    const QMap<int, QByteArray> sent = sim.lastWriteAllRecords();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QVERIFY2(sent.contains(it.key()), qPrintable(QString::number(it.key())));
        // Comparing spaced hex strings makes a mismatch print readable bytes instead of raw
        // binary.
        QCOMPARE(sent.value(it.key()).toHex(' '), it.value().toHex(' '));
        QCOMPARE(sim.value(it.key()).toHex(' '), it.value().toHex(' '));
    }
}

uint8_t commandOf(const SimHostFrame &frame)
{
    // Byte 4 of a device-command payload is the command code. Payloads shorter than five bytes
    // yield 0xFF.
    return frame.payload.size() >= 5 ? uint8_t(frame.payload[4]) : 0xFF;
}

// Index of the first host frame from `from` on that carries `command`, or -1.
int commandFrom(const SimDevice &sim, int from, kv_cmd_e command)
{
    // Scans only frames received at or after `from`, so a caller can snapshot `received.size()`
    // before pressing a button and look just at the traffic that followed.
    for (int i = from; i < sim.received.size(); ++i) {
        if (sim.received[i].command == LinkFrame::CmdDeviceCommand && commandOf(sim.received[i]) == command)
            return i;
    }
    return -1;
}

// Connects, waits for the first poll and reads the settings; the page the
// window then shows, or null when any step failed.
DevicesInterface *connectAndRead(DeviceWindow &w, const char *className)
{
    // The steps short-circuit in order: connect, wait for a poll, read the settings. A failed step
    // skips the rest.
    if (!w.connectDevice() || !w.waitPolls(1) || !w.getSettings())
        return nullptr;
    DevicesInterface *page = w.page();
    // The page class name is compared as well, so a read that leaves the window on some other
    // module's page counts as a failure.
    if (!page || QLatin1String(page->metaObject()->className()) != QLatin1String(className))
        return nullptr;
    return page;
}

} // namespace

// Qt Test slots. Each slot builds a DeviceWindow for one module type, seeds its SimDevice with raw
// parameter bytes, and checks three things: the ids read and the widgets shown, the bytes returned
// by write-all before and after edits, and any commands the page's buttons send.
class TestMeterModulesDevice : public QObject
{
    Q_OBJECT

private slots:
    // Runs rv4 twice, once with firmware the page treats as current and once with a version
    // starting with "0.".
    void rv4_data()
    {
        QTest::addColumn<QByteArray>("firmware");
        QTest::newRow("level 1") << QByteArray("1.2");
        QTest::newRow("level 0") << QByteArray("0.9");
    }

    void rv4()
    {
        QFETCH(QByteArray, firmware);
        // Any version beginning "0." counts as old firmware. For those, the transmission-period
        // combo is expected to be disabled and to show an update prompt.
        const bool oldFirmware = firmware.startsWith("0.");
        DeviceWindow w(DEV_RV4);
        SimDevice &sim = w.sim();
        sim.setValue(Param::FIRMWARE_VERSION, firmware);
        sim.setU32(Param::START_READINGS, 1234567);
        sim.setValue(Param::GAS_DECIMAL_COUNT, bytes({3}));
        sim.setValue(Param::INPUT1_GUARD_MODE, bytes({2}));
        sim.setValue(Param::INPUT2_GUARD_MODE, bytes({3}));
        sim.setValue(Param::TRANS_PERIOD, bytes({PERIOD_15MIN}));
        sim.setValue(Param::COLLECTION_PERIOD, bytes({PERIOD_1H}));
        // Time zone is two bytes, least significant first, holding a signed minute offset. 0xB4
        // 0x00 is 180 minutes, shown as UTC+03:00.
        sim.setValue(Param::TIMEZONE, bytes({0xB4, 0x00}));
        // 0xFB is -5 as a signed byte, hence the expected "-5°C".
        sim.setValue(Param::TEMPERATURE, bytes({0xFB}));
        sim.setValue(Param::BATTERY_CHARGE, bytes({87}));
        sim.setValue(Param::GAS_ROTATION_COUNT, u64(25));

        DevicesInterface *page = connectAndRead(w, "RV4");
        QVERIFY(page);
        // Waits for one more poll after the settings read, before any label is checked.
        QVERIFY(w.waitPolls(1));
        // Each id listed here pairs with a field in the write-all checks below: 56 start readings,
        // 70 decimal count, 38 and 39 guard modes, 16 transmission period, 49 collection period,
        // 55 time zone.
        expectRead(sim, {56, 70, 38, 39, 16, 49, 55, 1018, 1019, 1034});

        QCOMPARE(label(page, "RV4Temperature"), QStringLiteral("-5°C"));
        QCOMPARE(label(page, "RV4BatteryLevel"), QStringLiteral("87%"));
        // The expected 12345.92 is the start value 12345.67 plus 0.25, which matches 25 rotations
        // at one hundredth each.
        QCOMPARE(label(page, "RV4CurrentReadings"), QStringLiteral("12345.92"));
        // The stored 1234567 is shown divided by 100.
        QCOMPARE(child<QDoubleSpinBox>(page, "RV4_StartReadings")->value(), 12345.67);
        QCOMPARE(combo(page, "RV4_DecimalCount")->currentText(), QStringLiteral("3"));
        QCOMPARE(combo(page, "RV4_GuardInput1Setting")->currentText(), QStringLiteral("open"));
        QCOMPARE(combo(page, "RV4_GuardInput2Setting")->currentText(), QStringLiteral("short and open"));
        QCOMPARE(combo(page, "RV4_CollectionPeriod")->currentText(), QStringLiteral("1 hour"));
        QCOMPARE(combo(page, "RV4_TimeZone")->currentText(), QStringLiteral("UTC+03:00"));
        QComboBox *periods = combo(page, "RV4_TransmissionPeriod");
        // Old firmware disables the combo but keeps its period. The first apply below still sends
        // PERIOD_15MIN back unchanged.
        QCOMPARE(periods->isEnabled(), !oldFirmware);
        QCOMPARE(periods->currentText(),
                 oldFirmware ? QStringLiteral("Please, update device firmware") : QStringLiteral("15 minutes"));

        // Unchanged, everything goes back as read, the period old firmware
        // cannot change too.
        QVERIFY(w.apply());
        // 0x87 0xD6 0x12 0x00 is 1234567 least significant first, the start readings written back
        // unscaled.
        expectSent(sim, {{56, bytes({0x87, 0xD6, 0x12, 0x00})},
                         {70, bytes({3})},
                         {38, bytes({2})},
                         {39, bytes({3})},
                         {16, bytes({PERIOD_15MIN})},
                         {49, bytes({PERIOD_1H})},
                         {55, bytes({0xB4, 0x00})}});

        // Only the old-firmware row exercises a firmware change while connected. The
        // current-firmware row goes straight to editing.
        if (oldFirmware) {
            // The same device updated: the page offers the periods again,
            // chosen from what was read.
            sim.setValue(Param::FIRMWARE_VERSION, QByteArray("1.3"));
            // No settings read happens before this wait, so the combo must become enabled through
            // polling alone.
            QVERIFY(QTest::qWaitFor([periods] { return periods->isEnabled(); }, DeviceWindow::WaitMs));
            QVERIFY(w.getSettings());
            // After the re-read, the combo's item data holds the period code that was read, not
            // the update prompt.
            QCOMPARE(periods->currentData().toInt(), int(PERIOD_15MIN));
            selectText(periods, "24 hours");
        } else {
            selectText(periods, "24 hours");
        }
        // 0.29 is sent as 29, the spin box value times 100, in four little-endian bytes.
        child<QDoubleSpinBox>(page, "RV4_StartReadings")->setValue(0.29);
        selectText(combo(page, "RV4_GuardInput1Setting"), "short");
        selectText(combo(page, "RV4_CollectionPeriod"), "12 hours");
        // UTC-09:30 is -570 minutes. As a 16-bit two's-complement value that is 0xFDC6, sent as C6
        // FD.
        selectText(combo(page, "RV4_TimeZone"), "UTC-09:30");
        selectText(combo(page, "RV4_DecimalCount"), "2");
        QVERIFY(w.apply());
        // Guard input 1 changes from 2 to 1 ("short"). Input 2 keeps 3, so untouched fields still
        // travel in the block.
        expectSent(sim, {{56, bytes({29, 0, 0, 0})},
                         {70, bytes({2})},
                         {38, bytes({1})},
                         {39, bytes({3})},
                         {16, bytes({PERIOD_24H})},
                         {49, bytes({PERIOD_12H})},
                         {55, bytes({0xC6, 0xFD})}});

        // Snapshot of the frame count, so commandFrom ignores everything sent before the button
        // press.
        const int before = sim.received.size();
        w.press("RV4ResetReadings");
        // Unlike the Betar test, this only requires the reset command to appear; no prefix frame
        // is checked.
        QVERIFY(QTest::qWaitFor([&] { return commandFrom(sim, before, CMD_RESET_CURRENT_READINGS) >= 0; },
                                DeviceWindow::WaitMs));
    }

    void spbzip()
    {
        DeviceWindow w(DEV_SPBZIP);
        SimDevice &sim = w.sim();
        // Here the transmission period is the raw byte 5, which this page shows as "5 minutes".
        // Choosing "1 hour" later sends 1.
        sim.setValue(Param::TRANS_PERIOD, bytes({5}));
        // Only the first byte of these three-byte packet periods is the period choice. 0x07 is
        // shown as "5 minutes" and 0x05 as "1 week". The two trailing bytes are expected back
        // unchanged after edits.
        sim.setValue(Param::ELECTRO_INFO_PACKET_PERIOD, bytes({0x07, 0x12, 0x34}));
        sim.setValue(Param::ELECTRO_ENERGY_PACKET_PERIOD, bytes({0x05, 0xAB, 0xCD}));
        sim.setValue(Param::ELECTRO_ENABLE_POWER_PROFILE, bytes({1}));
        sim.setValue(Param::ELECTRO_ENABLE_SEND_EVENTS, bytes({0}));
        sim.setValue(Param::TEMPERATURE, bytes({21}));
        sim.setValue(Param::LORAWAN_CLASS, bytes({1}));

        DevicesInterface *page = connectAndRead(w, "SPBZiP");
        QVERIFY(page);
        expectRead(sim, {16, 50, 52, 53, 72, 1018, 1028});
        QCOMPARE(label(page, "ElectroTemperature"), QStringLiteral("21°C"));
        QCOMPARE(label(page, "ElectroCurrentClass"), QStringLiteral("CLASS A"));
        QCOMPARE(combo(page, "Electro_TransmissionPeriod")->currentText(), QStringLiteral("5 minutes"));
        QCOMPARE(combo(page, "ElectroInfoPacketCol")->currentText(), QStringLiteral("5 minutes"));
        QCOMPARE(combo(page, "ElectroEnergyPacketCol")->currentText(), QStringLiteral("1 week"));
        QVERIFY(child<QCheckBox>(page, "ElectroEnablePowerProfile")->isChecked());
        QVERIFY(!child<QCheckBox>(page, "ElectroEnableSendEvents")->isChecked());

        QVERIFY(w.apply());
        expectSent(sim, {{16, bytes({5})},
                         {50, bytes({0x07, 0x12, 0x34})},
                         {52, bytes({0x05, 0xAB, 0xCD})},
                         {53, bytes({1})},
                         {72, bytes({0})}});

        // Picking "1 week" turns 07 12 34 into 05 12 34. Picking "1 month" turns 05 AB CD into 06
        // AB CD. In both cases the trailing bytes are untouched.
        selectText(combo(page, "ElectroInfoPacketCol"), "1 week");
        selectText(combo(page, "ElectroEnergyPacketCol"), "1 month");
        child<QCheckBox>(page, "ElectroEnablePowerProfile")->setChecked(false);
        child<QCheckBox>(page, "ElectroEnableSendEvents")->setChecked(true);
        selectText(combo(page, "Electro_TransmissionPeriod"), "1 hour");
        QVERIFY(w.apply());
        expectSent(sim, {{16, bytes({1})},
                         {50, bytes({0x05, 0x12, 0x34})},
                         {52, bytes({0x06, 0xAB, 0xCD})},
                         {53, bytes({0})},
                         {72, bytes({1})}});

        // The class label is expected to follow the simulator on later polls without another
        // settings read: 1 is CLASS A, 2 is CLASS C.
        sim.setValue(Param::LORAWAN_CLASS, bytes({2}));
        QVERIFY(QTest::qWaitFor([page] { return label(page, "ElectroCurrentClass") == QLatin1String("CLASS C"); },
                                DeviceWindow::WaitMs));
    }

    // Runs betar for both module types. The second type is expected to read id 263 and show the
    // extra settings group.
    void betar_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("16") << int(DEV_OPW);
        QTest::newRow("50") << int(DEV_OPW_V2);
    }

    void betar()
    {
        QFETCH(int, type);
        // `second` drives every difference between the two rows: reading and writing id 263, and
        // the visibility of betarExtSettings.
        const bool second = type == DEV_OPW_V2;
        DeviceWindow w{uint8_t(type)};
        SimDevice &sim = w.sim();
        sim.setValue(Param::FIRMWARE_VERSION, QByteArray("2.0"));
        sim.setValue(Param::TRANS_PERIOD, bytes({PERIOD_30MIN}));
        sim.setValue(Param::COLLECTION_PERIOD, bytes({PERIOD_6H}));
        sim.setValue(Param::TIMEZONE, bytes({0x00, 0x00}));
        sim.setValue(Param::INSTANT_SEND, bytes({1}));
        sim.setValue(Param::INPUT1_GUARD_MODE, bytes({4}));
        // The configurator timeout is 16-bit little-endian seconds: 0x012C is 300, shown as "5
        // minutes".
        sim.setValue(Param::CONFIGURATOR_TIMEOUT, bytes({0x2C, 0x01}));
        sim.setValue(Param::TEMPERATURE, bytes({20}));
        sim.setValue(Param::BATTERY_CHARGE, bytes({55}));
        sim.setValue(Param::OPW_ROTATION_COUNT, u64(10000));
        sim.setValue(Param::OPW_METER_TYPE, bytes({1}));

        // The user picks the module first: the link opens its port at the module's speed.
        QComboBox *devices = combo(&w.window(), "DeviceModel");
        // The model is chosen before connecting, because the port speed checked below depends on
        // that choice.
        devices->setCurrentIndex(devices->findData(type));
        DevicesInterface *page = connectAndRead(w, "Betar");
        QVERIFY(page);
        QCOMPARE(w.window().exchanger()->portBaudRate(), 9600);
        expectRead(sim, {16, 49, 55, 79, 38, 1018, 1019, 1031, 1032});
        // Id 263 is read only for the second module type. The first type must not ask for it at
        // all.
        QCOMPARE(sim.readIds().contains(263), second);
        QCOMPARE(label(page, "OPW1_Temperature"), QStringLiteral("20°C"));
        QCOMPARE(label(page, "OPW1_BatteryLevel"), QStringLiteral("55%"));
        // The test expects meter type 1 to read as a 20 mm meter and 10000 rotations to read as
        // 0.5000.
        QCOMPARE(label(page, "OPW1_MeterDiameter"), QStringLiteral("20mm"));
        QCOMPARE(label(page, "OPW1_WaterCount"), QStringLiteral("0.5000"));
        QCOMPARE(combo(page, "OPW1_TransmissionPeriod")->currentText(), QStringLiteral("30 minutes"));
        QCOMPARE(combo(page, "OPW1_CollectionPeriod")->currentText(), QStringLiteral("6 hours"));
        QCOMPARE(combo(page, "OPW1_TimeZone")->currentText(), QStringLiteral("UTC+00:00"));
        // INSTANT_SEND 1 is expected as a checked opwBlockDisplay. Guard mode 4 is expected as an
        // unchecked leak alarm.
        QVERIFY(child<QCheckBox>(page, "opwBlockDisplay")->isChecked());
        QVERIFY(!child<QCheckBox>(page, "opwSendAlarmWhenLeak")->isChecked());
        QCOMPARE(child<QGroupBox>(page, "betarExtSettings")->isHidden(), !second);
        if (second)
            QCOMPARE(combo(page, "betarConfiguratorTimeout")->currentText(), QStringLiteral("5 minutes"));

        QVERIFY(w.apply());
        // These are the values as read, expected back after an apply with no edits. Id 263 is
        // added for the second type only.
        QMap<uint16_t, QByteArray> unchanged{{16, bytes({PERIOD_30MIN})}, {49, bytes({PERIOD_6H})},
                                             {55, bytes({0, 0})},        {79, bytes({1})},
                                             {38, bytes({4})}};
        if (second)
            unchanged.insert(263, bytes({0x2C, 0x01}));
        expectSent(sim, unchanged);
        QCOMPARE(sim.lastWriteAllRecords().contains(263), second);

        child<QCheckBox>(page, "opwBlockDisplay")->setChecked(false);
        child<QCheckBox>(page, "opwSendAlarmWhenLeak")->setChecked(true);
        selectText(combo(page, "OPW1_TransmissionPeriod"), "1 hour");
        // Unchecking opwBlockDisplay sends 0 for id 79. Checking the leak alarm turns guard mode 4
        // into 2 on id 38.
        QMap<uint16_t, QByteArray> edited{{16, bytes({PERIOD_1H})}, {79, bytes({0})}, {38, bytes({2})}};
        if (second) {
            selectText(combo(page, "betarConfiguratorTimeout"), "10 minutes");
            // "10 minutes" is 600 seconds, 0x0258, sent as 58 02.
            edited.insert(263, bytes({0x58, 0x02}));
        }
        QVERIFY(w.apply());
        expectSent(sim, edited);

        // The meter module takes a command behind the prefix command, at the next poll.
        const int before = sim.received.size();
        w.press("OPW1ClearBB");
        // The wait requires an index greater than zero, so `clear - 1` below is a valid frame
        // index.
        QVERIFY(QTest::qWaitFor([&] { return commandFrom(sim, before, CMD_CLEAR_BLACK_BOX) > 0; },
                                DeviceWindow::WaitMs));
        const int clear = commandFrom(sim, before, CMD_CLEAR_BLACK_BOX);
        // The frame immediately before the clear command must be the prefix command.
        QCOMPARE(int(commandOf(sim.received[clear - 1])), int(CMD_COMMAND_PREFIX));
        // The first prefix after the snapshot must be that same frame, so no earlier, unpaired
        // prefix was sent.
        QCOMPARE(commandFrom(sim, before, CMD_COMMAND_PREFIX), clear - 1);
        QVERIFY(w.waitMessage(QStringLiteral("Black Box cleared!")));
    }

    // The hidden password field reaches the device through the window and the link.
    void betarPassword()
    {
        DeviceWindow w(DEV_OPW_V2);
        // No settings read is needed. The password field works as soon as the device answers
        // polls.
        QVERIFY(w.connectDevice());
        QVERIFY(w.waitPolls(1));
        // The hex text "1a2B" is expected to become the single 16-bit id 0x1A2B, whatever the
        // letter case.
        child<QLineEdit>(w.page(), "PasswordLineEdit")->setText(QStringLiteral("1a2B"));
        emit button(w.page(), "OPW1SendPasswordButton")->pressed();
        QVERIFY(w.waitMessage(QStringLiteral("Access granted")));
        QList<uint16_t> passwords;
        // All password frames are collected, so the comparison also rules out a duplicate or extra
        // send.
        for (const SimHostFrame &frame : std::as_const(w.sim().received)) {
            if (frame.command == LinkFrame::CmdPassword)
                passwords << frame.id();
        }
        QCOMPARE(passwords, QList<uint16_t>({0x1A2B}));
    }

    // Without a device the link refuses the command, so it cannot wait in the
    // queue for whichever module connects next.
    void betarClearBlackBoxRefusedWhileDisconnected()
    {
        DeviceWindow w(DEV_OPW_V2);
        QComboBox *devices = combo(&w.window(), "DeviceModel");
        devices->setCurrentIndex(devices->findData(int(DEV_OPW_V2)));
        QCOMPARE(QString::fromLatin1(w.page()->metaObject()->className()), QStringLiteral("Betar"));
        w.press("OPW1ClearBB");
        QVERIFY(w.waitMessage(QStringLiteral("Can't send command, device isn't connected")));

        // Two polls after connecting give any command left waiting from the disconnected press
        // time to go out.
        QVERIFY(w.connectDevice());
        QVERIFY(w.waitPolls(2));
        // Neither half of the prefixed pair may appear. This shows the refused press was dropped,
        // not sent late.
        QVERIFY(!w.sim().commands().contains(CMD_CLEAR_BLACK_BOX));
        QVERIFY(!w.sim().commands().contains(CMD_COMMAND_PREFIX));
    }

    void dlms()
    {
        // Every diagnostic line is let through, so none can hide the password.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        // The secret is checked in raw form and in several hex forms in the captured log at the
        // end.
        const QByteArray secret("Secr3t-Pa55");
        // The device value is 36 bytes: the secret followed by NUL padding. The field is expected
        // to show only the secret, without the padding.
        const QByteArray password = QByteArray(secret).leftJustified(36, '\0');
        // The capture is created before the window and outlives it, so messages logged while the
        // window is built and destroyed are included.
        LogCapture log;
        {
            // The inner scope destroys the window and its link before the log is inspected.
            DeviceWindow w(DEV_DLMS);
            SimDevice &sim = w.sim();
            sim.setValue(Param::DLMS_BITFIELD, bytes({0xA9}));
            sim.setValue(Param::ELECTRO_ENABLE_POWER_PROFILE, bytes({0}));
            sim.setValue(Param::ELECTRO_DAILY_PACKET_PERIOD, bytes({1}));
            sim.setValue(Param::COLLECTION_PERIOD, bytes({PERIOD_12H}));
            sim.setValue(Param::TRANS_PERIOD, bytes({PERIOD_6H}));
            sim.setValue(Param::DMLS_PHY_ADDRESS, bytes({0xFF, 0xFF}));
            sim.setValue(Param::DMLS_PASSWD, password);
            sim.setValue(Param::DMLS_DEVICES_ON_LINE, bytes({12, 0}));
            // 0x9C is -100 as a signed byte, which this page shows as "Sensor breakage" instead of
            // a temperature.
            sim.setValue(Param::TEMPERATURE, bytes({0x9C}));
            sim.setValue(Param::LORAWAN_CLASS, bytes({2}));

            DevicesInterface *page = connectAndRead(w, "NorqDLMS");
            QVERIFY(page);
            expectRead(sim, {280, 53, 314, 49, 16, 306, 307, 308, 1018, 1028});
            QCOMPARE(label(page, "DLMS_Temperature"), QStringLiteral("Sensor breakage"));
            QCOMPARE(label(page, "DLMSLoRaWANClass"), QStringLiteral("CLASS C"));
            QVERIFY(child<QCheckBox>(page, "dlmsValuesPolling")->isChecked());
            QVERIFY(!child<QCheckBox>(page, "dlmsEventsPolling")->isChecked());
            QVERIFY(child<QCheckBox>(page, "dlmsDailyPacket2")->isChecked());
            QVERIFY(child<QCheckBox>(page, "dlmsMonthlyPacket2")->isChecked());
            // The two radio groups follow separate ids: daily packet period 1 checks
            // "periodically", and power profile 0 checks "beginning".
            QVERIFY(child<QRadioButton>(page, "dlmsDailyPeriodically")->isChecked());
            QVERIFY(child<QRadioButton>(page, "dlmsPowerBeginning")->isChecked());
            QCOMPARE(combo(page, "DLMS_CollectionPeriod")->currentText(), QStringLiteral("12 hours"));
            QCOMPARE(combo(page, "DLMS_TransmissionPeriod")->currentText(), QStringLiteral("6 hours"));
            // Address FF FF is read as the unsigned little-endian 65535. On-line count 12 0 is 12.
            QCOMPARE(child<QLineEdit>(page, "dlmsAddress")->text(), QStringLiteral("65535"));
            QCOMPARE(child<QLineEdit>(page, "dlmsOnLineNum")->text(), QStringLiteral("12"));
            auto *shown = child<QLineEdit>(page, "dlmsPassword");
            QCOMPARE(shown->text(), QString::fromLatin1(secret));
            // The field keeps password echo mode even though its text holds the decoded secret.
            QCOMPARE(shown->echoMode(), QLineEdit::Password);

            QVERIFY(w.apply());
            // The full 36-byte padded password is written back even when the user did not touch
            // it.
            expectSent(sim, {{280, bytes({0xA9})},
                             {53, bytes({0})},
                             {314, bytes({1})},
                             {49, bytes({PERIOD_12H})},
                             {16, bytes({PERIOD_6H})},
                             {306, bytes({0xFF, 0xFF})},
                             {307, password},
                             {308, bytes({12, 0})}});

            // Checking events polling sets bit 0x02, so the bitfield 0xA9 becomes 0xAB. Switching
            // the radios flips ids 53 (0 to 1) and 314 (1 to 0) instead of bits in 280.
            child<QCheckBox>(page, "dlmsEventsPolling")->setChecked(true);
            child<QRadioButton>(page, "dlmsPowerPeriodically")->setChecked(true);
            child<QRadioButton>(page, "dlmsDailyBeginning")->setChecked(true);
            QVERIFY(w.apply());
            // The unchanged password is still expected in the block, byte for byte.
            expectSent(sim, {{280, bytes({0xAB})}, {53, bytes({1})}, {314, bytes({0})}, {307, password}});
        }
        // Filter rules are reset before the checks, so a failing check does not leave all debug
        // output on for later tests.
        QLoggingCategory::setFilterRules(QString());
        // An empty log would make the secret checks pass trivially, so the capture must hold at
        // least one line.
        QVERIFY(!log.lines().isEmpty());
        // The secret must appear in none of five forms: raw text, hex in lower and upper case, and
        // byte-spaced hex in both cases.
        for (const QByteArray &form : {secret, secret.toHex(), secret.toHex().toUpper(), secret.toHex(' '),
                                       secret.toHex(' ').toUpper()})
            QVERIFY2(!log.contains(QString::fromLatin1(form)), form.constData());
    }
};

int main(int argc, char *argv[])
{
    return runMainWindowTest<TestMeterModulesDevice>(argc, argv);
}

#include "tst_metermodules_device.moc"
