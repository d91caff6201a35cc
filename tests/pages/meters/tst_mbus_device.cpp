// The M-Bus converter page in the real main window, over the real serial
// port, against the simulated device.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include "MBus.h"
#include "devicewindow.h"
#include "fake_system.h"
#include "hexlineedit.h"
#include "mainwindowtest.h"
#include "mbustestrecords.h"
#include "pageedits.h"
#include "parameterids.h"
#include "settingbindings.h"
#include "settingsfile.h"
#include "testfiles.h"
#include "uiprompts.h"
#include "widgetlookup.h"

using namespace MbusTestRecords;

namespace {

// Puts the valid settings of the page into the simulated device, with a
// firmware of the given major; the window has read none of them yet.
void prepareDevice(SimDevice &sim, int major)
{
    // The version text is the major followed by ".7", so the page learns this major from the
    // device once the window reads the version.
    sim.setValue(Param::FIRMWARE_VERSION, QByteArray::number(major) + ".7");
    // Each valid page setting goes into the simulated device, and the same record in the local
    // parameter image is zeroed. A value shown afterwards can then only have come from a real read
    // over the port.
    for (const auto &[id, bytes] : deviceSettings()) {
        sim.setValue(id, bytes);
        std::memset(parameterBytes(id), 0, size_t(parameterSize(id)));
    }
}

// The ids of the settings records in a write-all block.
QSet<uint16_t> blockIds(const QByteArray &block)
{
    // Each record in the block is two bytes of id (low byte first), one byte of length, then that
    // many value bytes. For example, 34 12 02 AA BB gives id 0x1234, and the next record starts
    // five bytes on.
    QSet<uint16_t> ids;
    // The loop stops once fewer than three bytes remain, so a trailing partial header is ignored
    // and an empty block gives an empty set.
    for (int pos = 0; pos + 3 <= block.size(); pos += 3 + uint8_t(block[pos + 2]))
        ids << uint16_t(uint8_t(block[pos]) | uint8_t(block[pos + 1]) << 8);
    return ids;
}

// These are the ids a write-all from this page must carry; the first test checks that each of them
// appears in the block the device received.
const QList<uint16_t> kPageSettings = {
    Param::MBUS_INTERFACE_SPEED, Param::INTERFACE_ANS_TIMEOUT, Param::MBUS_DEVICE_TYPE,
    Param::MBUS_METER_TYPE,      Param::ZP_HEAT_TIME,          Param::MBUS_UNIVERSAL_POLL_EN,
    Param::MBUS_COMMAND,         Param::SCHEDULE_COLLECTION,   Param::TRANS_PERIOD,
    Param::TIMEZONE,
};

// Selects the item whose data is `code`. If no item has that code, QVERIFY2 fails the test and
// returns before the index is changed.
void selectCode(QComboBox *list, int code)
{
    const int index = list->findData(code);
    QVERIFY2(index >= 0, qPrintable(QStringLiteral("%1 has no code %2").arg(list->objectName()).arg(code)));
    list->setCurrentIndex(index);
}

// The schedule type is the only combo box looked up inside the schedule group, so the first one
// found is taken.
QComboBox *scheduleType(QWidget *page)
{
    return child<QGroupBox>(page, "mbusServerCollectScheduleGroup")->findChild<QComboBox *>();
}

// The schedule editor's box with this text (weekday, hour or day).
QCheckBox *scheduleBox(QWidget *page, const QString &text)
{
    // The boxes are matched by their visible text ("fri.", "sun." and so on), so this lookup
    // depends on the untranslated captions.
    for (QCheckBox *box : child<QGroupBox>(page, "mbusServerCollectScheduleGroup")->findChildren<QCheckBox *>()) {
        if (box->text() == text)
            return box;
    }
    // A missing box aborts the whole run, because a null box would otherwise crash the caller.
    qFatal("no schedule box \"%s\"", qPrintable(text));
    return nullptr;
}

} // namespace

// Each test builds its own DeviceWindow over the simulated device. The order is always connect,
// wait for the first poll, read the settings, edit, then apply.
class TestMBusDevice : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a device type, the firmware major the simulated device reports, and the class
    // text the state label is expected to show.
    void settingsAndStatesTravel_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("major");
        QTest::addColumn<QString>("classText");
        QTest::newRow("WQ-1, major 2") << int(DEV_WQ1) << 2 << "CLASS A";
        // The WQ-2 reports no LoRaWAN class: the label shows the image's 0.
        QTest::newRow("WQ-2, major 1") << int(DEV_WQ2) << 1 << "CLASS C";
    }

    void settingsAndStatesTravel()
    {
        QFETCH(int, type);
        QFETCH(int, major);
        QFETCH(QString, classText);
        // The device type picks the page family. `sim()` is the simulated device behind the real
        // serial port.
        DeviceWindow w{uint8_t(type)};
        prepareDevice(w.sim(), major);
        // -7 is stored as one signed byte so that the label can show a negative temperature.
        w.sim().setValue(Param::TEMPERATURE, QByteArray(1, char(-7)));
        w.sim().setValue(Param::BATTERY_CHARGE, QByteArray(1, char(77)));
        // The device reports class 1 while the local image holds 0. The row's expected text then
        // shows which of the two sources the label read.
        w.sim().setValue(Param::LORAWAN_CLASS, QByteArray(1, char(1)));
        writeField(field(Param::LORAWAN_CLASS), 0);
        // The first poll has to pass before the read, so that the firmware major is known when the
        // settings are filled in.
        QVERIFY(w.connectDevice());
        QVERIFY(w.waitPolls(1));
        QVERIFY(w.getSettings());
        auto *page = qobject_cast<MBus *>(w.page());
        QVERIFY(page);

        // Read: every setting shows what the device holds.
        QCOMPARE(child<QComboBox>(page, "MBUSInterfaceSpeed")->currentData().toInt(), 8);
        // Combo box values are compared by item data (the device code), not by the shown text.
        QCOMPARE(child<QComboBox>(page, "MBUSAnswerTimeout")->currentData().toInt(), 3000);
        QCOMPARE(child<QComboBox>(page, "MBUSPluggedDeviceType")->currentData().toInt(), 7);
        // The plugged device type can be edited only at major 1 or lower; at major 2 it is shown
        // but disabled.
        QCOMPARE(child<QComboBox>(page, "MBUSPluggedDeviceType")->isEnabled(), major <= 1);
        QCOMPARE(child<QComboBox>(page, "mbusType_6")->currentData().toInt(), 9);
        // 4294967295 is the largest value a four-byte address holds, so the address field must
        // show the full unsigned range.
        QCOMPARE(child<QLineEdit>(page, "MBUSPluggedDeviceAddress_10")->text(), QStringLiteral("4294967295"));
        QCOMPARE(child<QSpinBox>(page, "mbusWarmup")->value(), 200);
        QVERIFY(!child<QCheckBox>(page, "mbusIsUniversalPoll")->isChecked());
        QCOMPARE(child<QGroupBox>(page, "mbusUniversalPoll")->findChild<HexLineEdit *>()->text(),
                 QStringLiteral("68 0B 0B 68"));
        QCOMPARE(scheduleType(page)->currentData().toInt(), 4);
        QVERIFY(scheduleBox(page, QStringLiteral("fri."))->isChecked());
        QCOMPARE(child<QComboBox>(page, "MBUSTransmissionPeriod")->currentData().toInt(), 3);
        // Time zones are held in minutes: -210 is UTC-03:30.
        QCOMPARE(child<QComboBox>(page, "MBUSTimeZone")->currentData().toInt(), -210);
        // States.
        QCOMPARE(label(page, "MBUSTemperature"), QStringLiteral("-7°C"));
        // The battery charge 77 is shown with a percent sign.
        QCOMPARE(label(page, "MBUSBatteryLevel"), QStringLiteral("77%"));
        QCOMPARE(label(page, "MBUSLoRaWANClass"), classText);

        // Written: the edits reach the device; the meters of the other major stay.
        selectCode(child<QComboBox>(page, "MBUSInterfaceSpeed"), 9);
        // Each edit picks a code that differs from the value read, so every written value below
        // can be told apart from the original.
        selectCode(child<QComboBox>(page, "MBUSAnswerTimeout"), 6000);
        selectCode(child<QComboBox>(page, "MBUSPluggedDeviceType"), 10);
        selectCode(child<QComboBox>(page, "mbusType_3"), 9);
        // 4000000000 still fits in four bytes, unlike the value in the next test that Apply
        // refuses.
        child<QLineEdit>(page, "MBUSPluggedDeviceAddress_3")->setText(QStringLiteral("4000000000"));
        child<QSpinBox>(page, "mbusWarmup")->setValue(17);
        selectCode(child<QComboBox>(page, "mbusUniversalPollcollectionPeriod2"), 1);
        scheduleBox(page, QStringLiteral("sun."))->setChecked(true);
        selectCode(child<QComboBox>(page, "MBUSTransmissionPeriod"), 4);
        selectCode(child<QComboBox>(page, "MBUSTimeZone"), 345);
        // `apply()` sends one write-all block; the simulated device keeps it in
        // `lastWriteAllBlock`.
        QVERIFY(w.apply());

        // Every page setting has to be present in the block, even ones the major leaves
        // uneditable.
        const QSet<uint16_t> sent = blockIds(w.sim().lastWriteAllBlock);
        for (uint16_t id : kPageSettings)
            QVERIFY2(sent.contains(id), qPrintable(QStringLiteral("id %1 not sent").arg(id)));
        // Looks up the value `prepareDevice` gave a setting. It returns an empty array for an id
        // that `deviceSettings()` lacks.
        const auto original = [](uint16_t id) {
            for (const auto &[settingId, bytes] : deviceSettings()) {
                if (settingId == id)
                    return bytes;
            }
            return QByteArray();
        };
        // The meter table holds five-byte rows: a one-byte type, then a four-byte address. Row 3
        // therefore starts at offset (3 - 1) * 5 = 10.
        QByteArray meters = original(Param::MBUS_METER_TYPE);
        // The row 3 edits reach the table only above major 1. At major 1 the table goes back
        // exactly as read.
        if (major > 1)
            meters.replace(10, 5, littleEndian(9, 1) + littleEndian(4000000000u, 4));
        QByteArray commands = original(Param::MBUS_COMMAND);
        // Command records are 25 bytes long, so byte 25 is the first byte of row 2, which receives
        // the period code 1 chosen for row 2.
        commands[25] = 1;
        QByteArray schedule = original(Param::SCHEDULE_COLLECTION);
        // Ticking "sun." changes only byte 2 of the schedule record, and the expected record is
        // the original with that one byte replaced.
        schedule[2] = char(0xA3);
        QCOMPARE(w.sim().value(Param::MBUS_INTERFACE_SPEED), littleEndian(9, 1));
        QCOMPARE(w.sim().value(Param::INTERFACE_ANS_TIMEOUT), littleEndian(6000, 2));
        // The device type is written only where it was editable: 10 at major 1, and the 7 read
        // back unchanged at major 2.
        QCOMPARE(w.sim().value(Param::MBUS_DEVICE_TYPE), littleEndian(major > 1 ? 7 : 10, 1));
        // Comparing hex text makes a failure show the differing bytes.
        QCOMPARE(w.sim().value(Param::MBUS_METER_TYPE).toHex(' '), meters.toHex(' '));
        QCOMPARE(w.sim().value(Param::ZP_HEAT_TIME), littleEndian(17, 1));
        // The universal poll stays off, because its box was never ticked.
        QCOMPARE(w.sim().value(Param::MBUS_UNIVERSAL_POLL_EN), littleEndian(0, 1));
        QCOMPARE(w.sim().value(Param::MBUS_COMMAND).toHex(' '), commands.toHex(' '));
        QCOMPARE(w.sim().value(Param::SCHEDULE_COLLECTION).toHex(' '), schedule.toHex(' '));
        QCOMPARE(w.sim().value(Param::TRANS_PERIOD), littleEndian(4, 1));
        // 345 minutes is UTC+05:45, written as two little-endian bytes.
        QCOMPARE(w.sim().value(Param::TIMEZONE), littleEndian(345, 2));

        // Polling the meters is a device command.
        w.press("MBUSPollMeters");
        // The button sends a command rather than a setting, so the test waits until the simulated
        // device has logged it, up to `DeviceWindow::WaitMs`.
        QVERIFY(QTest::qWaitFor([&w] { return w.sim().commands().contains(CMD_POLL_CONNECTED_METERS); },
                                DeviceWindow::WaitMs));
    }

    // An address emptied and left goes out as 0 and shows 0; one the field
    // cannot hold (set past the validator) refuses Apply by its caption and
    // sends nothing.
    void emptiedAddressGoesOutAsShown()
    {
        // A WQ-1 at major 2 is used, so the meter rows are editable.
        DeviceWindow w{uint8_t(DEV_WQ1)};
        prepareDevice(w.sim(), 2);
        QByteArray meters;
        for (const auto &[id, bytes] : deviceSettings()) {
            if (id == Param::MBUS_METER_TYPE)
                meters = bytes;
        }
        // Row 1 keeps its type byte at offset 0, and its four-byte address at offsets 1 to 4 is
        // set to 7.
        meters.replace(1, 4, littleEndian(7, 4));
        w.sim().setValue(Param::MBUS_METER_TYPE, meters);
        QVERIFY(w.connectDevice());
        QVERIFY(w.waitPolls(1));
        QVERIFY(w.getSettings());
        // The window must be active for keyboard focus, and the Tab pressed below, to reach the
        // address field.
        QVERIFY(QTest::qWaitForWindowActive(&w.window()));
        auto *address = child<QLineEdit>(w.page(), "MBUSPluggedDeviceAddress_1");
        QCOMPARE(address->text(), QStringLiteral("7"));

        // 4294967296 is 2^32, one past what four bytes hold. It is set directly so that the
        // validator cannot reject it as it is typed.
        address->setText(QStringLiteral("4294967296"));
        // The message count is noted first, so exactly one new message can be required.
        const qsizetype seen = w.messages.size();
        w.press("ApplySettingsBtn");
        QCOMPARE(w.messages.size(), seen + 1);
        // The refusal has to name the field by its caption, in quotes.
        QVERIFY2(w.messages.last().text.contains(QLatin1String("\"M-BUS device address 1\"")),
                 qPrintable(w.messages.last().text));
        // A refused Apply must not send any block to the device.
        QVERIFY(w.sim().lastWriteAllBlock.isEmpty());

        // The field is emptied by typing, and Tab then takes the focus away. That is the path on
        // which the page turns an empty address into 0.
        typeOver(address, QString());
        QTest::keyClick(address, Qt::Key_Tab);
        QVERIFY(w.apply());
        // Only the address bytes of row 1 change; the type byte and all other rows stay as read.
        meters.replace(1, 4, littleEndian(0, 4));
        QCOMPARE(w.sim().value(Param::MBUS_METER_TYPE).toHex(' '), meters.toHex(' '));
        // The field then shows the 0 that was written, not an empty text.
        QCOMPARE(address->text(), QStringLiteral("0"));
    }

    // Settings read before or after the firmware major is learnt go back
    // unchanged when nothing was edited.
    void unchangedApplyKeepsEverything_data()
    {
        // Each device and major is tried with the settings read both before and after the first
        // poll reports the firmware major.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("major");
        QTest::addColumn<bool>("beforeFirstPoll");
        QTest::newRow("WQ-1, major 2, read before the first poll") << int(DEV_WQ1) << 2 << true;
        QTest::newRow("WQ-1, major 2, read after it") << int(DEV_WQ1) << 2 << false;
        QTest::newRow("WQ-2, major 1, read before the first poll") << int(DEV_WQ2) << 1 << true;
        QTest::newRow("WQ-2, major 1, read after it") << int(DEV_WQ2) << 1 << false;
    }

    // Applying with nothing edited must write back, byte for byte, what `prepareDevice` put into
    // the device. This holds whatever firmware level the page assumed when the settings were
    // filled in.
    void unchangedApplyKeepsEverything()
    {
        QFETCH(int, type);
        QFETCH(int, major);
        QFETCH(bool, beforeFirstPoll);
        DeviceWindow w{uint8_t(type)};
        prepareDevice(w.sim(), major);
        QVERIFY(w.connectDevice());
        if (beforeFirstPoll) {
            // As a window tells a new page the level of the device it saw
            // last, here an older one.
            w.page()->setFirmwareVersion(1);
            // The settings are read while the page still assumes level 1, and the zero poll count
            // proves that no poll has yet told it the real major.
            QVERIFY(w.getSettings());
            QCOMPARE(w.polls, 0);
        }
        // The poll then reports the real major, which may change what the page allows after its
        // fields were filled.
        QVERIFY(w.waitPolls(1));
        if (!beforeFirstPoll)
            QVERIFY(w.getSettings());
        QVERIFY(w.apply());
        // Every setting is compared, not only the ones this page shows.
        for (const auto &[id, bytes] : deviceSettings())
            QVERIFY2(w.sim().value(id) == bytes, qPrintable(QStringLiteral("id %1 changed").arg(id)));
    }

    // The device polls by its own command rows, the universal poll off; a
    // settings file that holds only the transmission period leaves the rows
    // as the device holds them, so ticking the poll sends their periods.
    void importWithoutTheTableThenUniversalPoll_data()
    {
        // Only the device type varies; both rows use major 2.
        QTest::addColumn<int>("type");
        QTest::newRow("WQ-1") << int(DEV_WQ1);
        QTest::newRow("WQ-2") << int(DEV_WQ2);
    }

    void importWithoutTheTableThenUniversalPoll()
    {
        QFETCH(int, type);
        DeviceWindow w{uint8_t(type)};
        prepareDevice(w.sim(), 2);
        // Ten rows, each with its own period code, so the check after the import can tell every
        // row apart.
        const int periods[] = {1, 6, 2, 7, 3, 5, 1, 6, 2, 7};
        QByteArray table;
        for (int period : periods)
            table += commandRecord(period, 1000, QByteArray::fromHex("105BFE16"), 4, 1);
        w.sim().setValue(Param::MBUS_COMMAND, table);
        QVERIFY(w.connectDevice());
        QVERIFY(w.waitPolls(1));
        QVERIFY(w.getSettings());

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("period.nlsf"));
        // `others` lists every setting id of this device type except the transmission period,
        // which `removeAll` must actually have found.
        QList<int> others = settingIdsInOrder(uint8_t(type));
        QVERIFY(others.removeAll(Param::TRANS_PERIOD) > 0);
        // The file is encoded while the image holds period 1. The image is then set to 3, so
        // reading 1 after the load proves that the value came from the file.
        writeField(field(Param::TRANS_PERIOD), 1);
        QVERIFY(writeFileBytes(file, SettingsFile::encode(uint8_t(type), others)));
        writeField(field(Param::TRANS_PERIOD), 3);
        // The file dialog is replaced by a handler that always returns the temporary file. It is
        // reset right after the press, so no later prompt receives this path.
        UiPrompts::setFileHandler([&file](QWidget *, bool, const QString &, const QString &, const QString &) {
            return file;
        });
        w.press("loadSettingsFromFile");
        UiPrompts::setFileHandler({});
        QWidget *page = w.page();
        QCOMPARE(child<QComboBox>(page, "MBUSTransmissionPeriod")->currentData().toInt(), 1);
        // Row names count from 1, and the `periods` array from 0.
        for (int row = 1; row <= 10; ++row) {
            auto *period = child<QComboBox>(page, qPrintable(QStringLiteral("mbusUniversalPollcollectionPeriod%1").arg(row)));
            QCOMPARE(period->currentData().toInt(), periods[row - 1]);
        }

        // Ticking the universal poll, with the rows left as they are, must send the table exactly
        // as the device held it.
        child<QCheckBox>(page, "mbusIsUniversalPoll")->setChecked(true);
        QVERIFY(w.apply());
        QCOMPARE(w.sim().value(Param::MBUS_UNIVERSAL_POLL_EN), littleEndian(1, 1));
        QCOMPARE(w.sim().value(Param::MBUS_COMMAND).toHex(' '), table.toHex(' '));
        QCOMPARE(w.sim().value(Param::TRANS_PERIOD), littleEndian(1, 1));
    }

    void universalPollAndWeeklySchedule()
    {
        // Major 2 is used, and the schedule record starts with type 2 and no day boxes ticked.
        DeviceWindow w(DEV_WQ1);
        prepareDevice(w.sim(), 2);
        w.sim().setValue(Param::SCHEDULE_COLLECTION, scheduleRecord(2, 0x00, 0, 0, 0x00000F00u, 0));
        QVERIFY(w.connectDevice());
        QVERIFY(w.waitPolls(1));
        QVERIFY(w.getSettings());
        QWidget *page = w.page();

        // The universal poll box swaps the two groups: its own group becomes visible and the
        // schedule group is hidden.
        child<QCheckBox>(page, "mbusIsUniversalPoll")->setChecked(true);
        QVERIFY(child<QGroupBox>(page, "mbusUniversalPoll")->isVisibleTo(page));
        QVERIFY(!child<QGroupBox>(page, "mbusServerCollectScheduleGroup")->isVisibleTo(page));
        auto *group = child<QGroupBox>(page, "mbusUniversalPoll");
        // The third of each kind of widget in the group belongs to row 3, the row the checks below
        // read back.
        auto *command = group->findChildren<HexLineEdit *>().value(2);
        command->clear();
        // The command is typed key by key in lower case, and must be stored as the four bytes 10
        // 5B FE 16.
        QTest::keyClicks(command, QStringLiteral("10 5b fe 16"));
        selectCode(child<QComboBox>(page, "mbusUniversalPollcollectionPeriod3"), 6);
        group->findChildren<QSpinBox *>().value(2)->setValue(1500);
        group->findChildren<QCheckBox *>().value(2)->setChecked(true);

        // The schedule is edited while its group is hidden, and it must still be written.
        selectCode(scheduleType(page), 4);
        scheduleBox(page, QStringLiteral("tue."))->setChecked(true);
        scheduleBox(page, QStringLiteral("sat."))->setChecked(true);
        // The second spin box in the schedule group supplies the value that appears as 0x05 in the
        // expected record.
        child<QGroupBox>(page, "mbusServerCollectScheduleGroup")->findChildren<QSpinBox *>().value(1)->setValue(5);
        QVERIFY(w.apply());

        QCOMPARE(w.sim().value(Param::MBUS_UNIVERSAL_POLL_EN), littleEndian(1, 1));
        // Row 3 starts at byte 50 (2 * 25). Its record must carry period 6, timeout 1500, the four
        // command bytes and the ticked flag.
        QCOMPARE(w.sim().value(Param::MBUS_COMMAND).mid(50, 25).toHex(' '),
                 commandRecord(6, 1500, QByteArray::fromHex("105BFE16"), 4, 1).toHex(' '));
        QCOMPARE(w.sim().value(Param::SCHEDULE_COLLECTION).toHex(' '),
                 scheduleRecord(4, 0x05, 0x44, 0, 0x00000F00u, 0).toHex(' '));
    }
};

int main(int argc, char *argv[])
{
    // `runMainWindowTest` runs the test class inside the application's real main window setup.
    return runMainWindowTest<TestMBusDevice>(argc, argv);
}

#include "tst_mbus_device.moc"
