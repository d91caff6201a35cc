// The KV-32 v2, KV-33 and KV-33 v2 pages in the real main window, against the
// simulated device on a pseudo-terminal: what the device holds reaches the
// page, goes back unchanged, and edits and commands reach the device.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <map>

#include "KV32.h"
#include "KV33.h"
#include "KV33ModbusDeviceWidget.h"
#include "KV33v2_KV43.h"
#include "devicewindow.h"
#include "fake_system.h"
#include "hexlineedit.h"
#include "inputssettingswidget.h"
#include "kv33blockssettings.h"
#include "mainwindow.h"
#include "mainwindowtest.h"
#include "parameterids.h"
#include "scenarioswidget.h"
#include "settingbindings.h"
#include "settingsfile.h"
#include "uiprompts.h"
#include "widgetlookup.h"

namespace {

// Turns hex digits into bytes, so "5802" becomes the two bytes 0x58 0x02, which is 600 low byte
// first.
QByteArray hex(const char *digits) { return QByteArray::fromHex(digits); }

// Every setting id of the type, as the device holds them now.
std::map<uint16_t, QByteArray> deviceSettings(SimDevice &sim, uint8_t type)
{
    // std::map keeps the ids sorted. Two snapshots then compare equal with == when the same ids
    // hold the same bytes, whatever order values() returns them in.
    std::map<uint16_t, QByteArray> values;
    for (uint16_t id : DeviceTypesSettings.values(type))
        values[id] = sim.value(id);
    return values;
}

// The ids of the records of the last write-all block.
QList<uint16_t> writtenIds(const QByteArray &block)
{
    QList<uint16_t> ids;
    // Each record is a two-byte id (low byte first), a one-byte length, then that many value
    // bytes. The loop stops once fewer than three bytes are left for a header. For example, the
    // bytes 10 00 01 05 give the id 0x0010 and move pos to 4.
    for (int pos = 0; pos + 3 <= block.size(); pos += 3 + uint8_t(block[pos + 2]))
        ids << uint16_t(uint8_t(block[pos]) | uint8_t(block[pos + 1]) << 8);
    return ids;
}

bool waitCommand(SimDevice &sim, uint8_t command)
{
    // Returns true once the command is among those the simulated device received, or false once
    // DeviceWindow::WaitMs passes.
    return QTest::qWaitFor([&] { return sim.commands().contains(command); }, DeviceWindow::WaitMs);
}

// Export settings into `path`: the records of the file written.
std::map<uint16_t, QByteArray> exported(DeviceWindow &w, const QString &path)
{
    // The file dialog is replaced by a handler that returns path without asking. The handler is
    // cleared right after the press, so no later dialog is answered by it.
    UiPrompts::setFileHandler([path](QWidget *, bool, const QString &, const QString &, const QString &) {
        return path;
    });
    w.press("saveSettingsToFile");
    UiPrompts::setFileHandler({});
    QFile file(path);
    std::map<uint16_t, QByteArray> records;
    // If the file can't be opened, the returned map stays empty.
    if (file.open(QIODevice::ReadOnly)) {
        for (const SettingsFile::Record &record : SettingsFile::parse(file.readAll()).block.records)
            records[record.id] = record.value;
    }
    return records;
}

void selectDevice(DeviceWindow &w, uint8_t type)
{
    QComboBox *devices = combo(&w.window(), "DeviceModel");
    // The entries carry the model code as item data, so findData finds the model by its code.
    devices->setCurrentIndex(devices->findData(int(type)));
}

// An Energomera meter plugged in, which talks 7 bits, even parity and 1
// stop bit, while the device holds 8 bits, no parity and 2 stop bits.
void holdLineTheMeterDoesNotTalk(SimDevice &sim)
{
    sim.setValue(Param::PLUGGED_DEVICE, hex("01"));
    // The device holds 02, 01 and 02, which the question names as 8 bit, none and 2 stop bit.
    sim.setValue(Param::INTERFACE_DATABITS, hex("02"));
    sim.setValue(Param::INTERFACE_PARITY, hex("01"));
    sim.setValue(Param::INTERFACE_STOPBITS, hex("02"));
}

} // namespace

// Each slot builds its own DeviceWindow with its own simulated device, so no device state carries
// over between slots.
class TestInterfaceEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void kv32v2SettingsAndStatesTravel();
    void kv33AtMajorOneGoesBackUnchanged();
    void kv33LineTheMeterForcesIsAskedThenWritten();
    void kv33LineTheMeterForcesIsNamedAsShown_data();
    void kv33LineTheMeterForcesIsNamedAsShown();
    void kv33v2BlocksMetersAndAdvancedPoll();
    void hiddenKv33v2NeverSendsTheAdvancedPoll();
    void commandsNeedAConnection_data();
    void commandsNeedAConnection();
};

// The KV-32 v2 has every settings group seeded. The test checks the page shows it, writes it back
// unchanged, makes edits and then sends a reset.
void TestInterfaceEndToEnd::kv32v2SettingsAndStatesTravel()
{
    DeviceWindow w(DEV_KV32_V2);
    SimDevice &sim = w.sim();
    // Mode and guard mode take one byte per input. Input 1 gets mode 02 and guard 03, which show
    // below as Guard and short and open.
    const QByteArray modes = hex("02010201"), guards = hex("03020103");
    for (int n = 0; n < 4; ++n) {
        sim.setValue(uint16_t(Param::INPUT1_MODE + n), modes.mid(n, 1));
        sim.setValue(uint16_t(Param::INPUT1_GUARD_MODE + n), guards.mid(n, 1));
        // The first two bytes, 0x0064 = 100, are the pulse duration shown for each input. The next
        // two bytes, 0x00C8 = 200, are the pause, as the later write of 300 into the third input's
        // pause (64002C01) shows.
        sim.setValue(uint16_t(Param::PULSE_FILTER1 + n), hex("6400C800"));
        // The bytes E8 03 00 00, read low byte first, give 1000, which is the count the forms show
        // as moreThanCount.
        sim.setValue(uint16_t(Param::PULSE_LIMIT1 + n), hex("0104E8030000050A000000"));
    }
    // The scenarios are ten rows of 11 bytes. Row 0 ends with 2C010000, its 300-second duration,
    // and resize fills the other rows with zeros.
    QByteArray scenarios = hex("01010100050100") + hex("2C010000");
    scenarios.resize(110, '\0');
    for (int row = 1; row < 10; ++row)
        scenarios[row * 11 + 1] = 1;
    sim.setValue(Param::OUTPUT_SCENARIOS, scenarios);
    sim.setValue(Param::OUTPUT1_NORMAL_STATE, hex("01"));
    sim.setValue(Param::OUTPUT2_NORMAL_STATE, hex("00"));
    sim.setValue(Param::PROTOCOL_VERSION, hex("0200"));
    sim.setValue(Param::CONFIGURATOR_TIMEOUT, hex("5802")); // 600 s
    sim.setValue(Param::TRANS_PERIOD, hex("06"));
    sim.setValue(Param::COLLECTION_PERIOD, hex("03"));
    sim.setValue(Param::TIMEZONE, hex("4CFF")); // -180 minutes
    // E7 read as a signed byte is -25, shown as -25°C. 4D is 77, shown as 77%.
    sim.setValue(Param::TEMPERATURE, hex("E7"));
    sim.setValue(Param::BATTERY_CHARGE, hex("4D"));
    for (int n = 0; n < 4; ++n) {
        sim.setU32(uint16_t(Param::PULSE1_COUNT + n), 1000u * (n + 1));
        sim.setU32(uint16_t(Param::PULSES_FLOOR_1 + n), 10u + n);
        sim.setU32(uint16_t(Param::PULSES_CEIL_1 + n), 4000000000u + n);
    }
    sim.setValue(Param::LORAWAN_CLASS, hex("01"));

    QVERIFY(w.connectDevice());
    QVERIFY(w.waitPolls(1));
    auto *page = qobject_cast<KV32 *>(w.page());
    QVERIFY(page);
    // The counts were seeded as 1000 × the input number, so input 3 shows 3000.
    QCOMPARE(label(page, "KV32Input3PulseCount"), QStringLiteral("3000"));
    QCOMPARE(label(page, "kv32pulseLo4"), QStringLiteral("13"));
    QCOMPARE(label(page, "kv32pulseUp2"), QStringLiteral("4000000001"));
    QCOMPARE(label(page, "KV32Temperature"), QStringLiteral("-25°C"));
    QCOMPARE(label(page, "KV32BatteryLevel"), QStringLiteral("77%"));
    QCOMPARE(label(page, "KV32LoRaWANClass"), QStringLiteral("CLASS A"));

    QVERIFY(w.getSettings());
    // inputForms counts from zero, so index 0 is input 1.
    const InputForms &input1 = page->inputsEditor()->inputForms(0);
    QCOMPARE(input1.mode->currentText(), QStringLiteral("Guard"));
    QCOMPARE(input1.countAt->currentText(), QStringLiteral("short and open"));
    QCOMPARE(page->inputsEditor()->inputForms(3).pulseDuration->value(), 100);
    QCOMPARE(page->inputsEditor()->inputForms(1).moreThanCount->value(), 1000);
    QCOMPARE(page->scenariosEditor()->scenario(0).duration->value(), 300);
    QCOMPARE(combo(page, "kv32DefaultOut1")->currentText(), QStringLiteral("On"));
    QCOMPARE(combo(page, "kv32ProtocolVer")->currentText(), QStringLiteral("2.0"));
    QCOMPARE(combo(page, "kv32ConfiguratorTimeout")->currentText(), QStringLiteral("10 minutes"));
    QCOMPARE(combo(page, "KV32TransmissionPeriod")->currentText(), QStringLiteral("15 minutes"));
    QCOMPARE(combo(page, "KV32_TimeZone")->currentText(), QStringLiteral("UTC-03:00"));

    // This snapshot covers every setting of the type. If it is equal after an Apply with no edits,
    // the round trip writes back exactly what was read.
    const std::map<uint16_t, QByteArray> read = deviceSettings(sim, DEV_KV32_V2);
    QVERIFY(w.apply());
    QVERIFY(deviceSettings(sim, DEV_KV32_V2) == read);

    // Edits reach the device.
    input1.mode->setCurrentIndex(0);
    page->inputsEditor()->inputForms(2).pauseDuration->setValue(300);
    page->scenariosEditor()->scenario(0).action->setCurrentIndex(2);
    combo(page, "kv32DefaultOut2")->setCurrentIndex(1);
    combo(page, "kv32ProtocolVer")->setCurrentIndex(0);
    combo(page, "kv32ConfiguratorTimeout")->setCurrentIndex(0);
    combo(page, "KV32_CollectionPeriod")->setCurrentIndex(0);
    QVERIFY(w.apply());
    QCOMPARE(sim.value(Param::INPUT1_MODE), hex("01"));
    // Only the pause half changes, to 0x012C = 300, while the duration stays at 100.
    QCOMPARE(sim.value(Param::PULSE_FILTER3), hex("64002C01"));
    // Action index 2 is stored as byte 06 at offset 4 of row 0.
    QCOMPARE(sim.value(Param::OUTPUT_SCENARIOS).mid(4, 1), hex("06"));
    QCOMPARE(sim.value(Param::OUTPUT2_NORMAL_STATE), hex("01"));
    // Index 0 of the protocol list is version 1.0, stored as 01 00.
    QCOMPARE(sim.value(Param::PROTOCOL_VERSION), hex("0100"));
    QCOMPARE(sim.value(Param::CONFIGURATOR_TIMEOUT), hex("0000"));
    // Index 0 of the collection list is stored as 05.
    QCOMPARE(sim.value(Param::COLLECTION_PERIOD), hex("05"));

    w.press("kv32ResetPulse3");
    QVERIFY(waitCommand(sim, CMD_RESET_PULSE_COUNTER_3));
}

void TestInterfaceEndToEnd::kv33AtMajorOneGoesBackUnchanged()
{
    DeviceWindow w(DEV_KV33);
    SimDevice &sim = w.sim();
    // The poll reads major version 1 from this text, as the firmwareLevel check below shows.
    sim.setValue(Param::FIRMWARE_VERSION, QByteArray("KV-33 1.4"));
    sim.setValue(Param::INPUT2_MODE, hex("02"));
    sim.setValue(Param::INTERFACE_SPEED, hex("09"));
    sim.setValue(Param::INTERFACE_ANS_TIMEOUT, hex("B80B"));
    sim.setValue(Param::PLUGGED_DEVICE, hex("04"));
    // All 32 bits are set, and the address field shows them as 4294967295.
    sim.setU32(Param::DEVICE_ADDRESS, 4294967295u);
    sim.setU32(Param::DEVICE3_ADDRESS, 12);
    sim.setValue(Param::PLUG_DEVICE3_ADDRESS, QByteArray("00123"));
    sim.setValue(Param::TRANS_PERIOD, hex("01"));
    sim.setValue(Param::COLLECTION_PERIOD, hex("02"));
    sim.setValue(Param::TIMEZONE, hex("B400"));
    sim.setValue(Param::MODBUS_ENABLE, hex("01"));
    sim.setValue(Param::MODBUS_SLAVE_ID, hex("2A"));
    sim.setValue(Param::MODBUS_SPEED, hex("04"));
    sim.setValue(Param::MODBUS_DATABITS, hex("01"));
    sim.setValue(Param::MODBUS_PARITY, hex("02"));
    sim.setValue(Param::MODBUS_STOPBITS, hex("02"));
    // 0x2710 = 10000, shown as 10000ms.
    sim.setValue(Param::MODBUS_ANS_TIMEOUT, hex("1027"));
    // These are six rows of five bytes. Rows 0 and 2 are set and the rest are zero, and the Modbus
    // data checked below fills those same two rows.
    sim.setValue(Param::MODBUS_SETUP_KV33, hex("0302000100") + hex("0000000000") + hex("010A000500")
                                              + QByteArray(15, '\0'));
    // The first byte, 03, counts the bytes that follow, and they show as "0a 1b ff".
    sim.setValue(Param::USER_DATA, hex("030A1BFF"));

    // Reading settings before the first poll, then the poll names the level.
    MainWindow::Timings slow = w.window().timings();
    // A ten-minute interval keeps the timer from polling, so Get runs while polls is still 0. The
    // timer is restarted at the test interval afterwards.
    slow.pollMs = 600000;
    w.window().setTimings(slow);
    QVERIFY(w.connectDevice());
    QVERIFY(w.getSettings());
    QCOMPARE(w.polls, 0);
    auto *page = qobject_cast<KV33 *>(w.page());
    QVERIFY(page);
    w.window().pollingTimer()->start(DeviceWindow::PollMs);
    QVERIFY(w.waitPolls(1));
    QCOMPARE(page->firmwareLevel(), 1);
    QCOMPARE(combo(page, "Kv33ModbusAnswerTimeout")->currentText(), QStringLiteral("10000ms"));
    QCOMPARE(child<QLineEdit>(page, "KV33_UserData")->text(), QStringLiteral("0a 1b ff"));
    QCOMPARE(child<QLineEdit>(page, "PluggedDeviceAddress")->text(), QStringLiteral("4294967295"));

    const std::map<uint16_t, QByteArray> read = deviceSettings(sim, DEV_KV33);
    QVERIFY(w.apply());
    QVERIFY(deviceSettings(sim, DEV_KV33) == read);
    // A second Get and Apply shows that the round trip stays stable when repeated.
    QVERIFY(w.getSettings());
    QVERIFY(w.apply());
    QVERIFY(deviceSettings(sim, DEV_KV33) == read);

    // The reply of rows 1 and 3 (2 registers, 10 coils) shows at the next poll.
    sim.setValue(Param::MODBUS_DATA_KV33, hex("0102ABCD7F03") + QByteArray(34, '\0'));
    QVERIFY(w.waitPolls(2));
    QCOMPARE(page->modbusRow(0)->dataEdit()->text(), QStringLiteral("0x0102ABCD"));
    QCOMPARE(page->modbusRow(2)->dataEdit()->text(), QStringLiteral("0x7F03"));

    // Switching to the text-addressed meter shows the text set for what
    // nobody typed in, and writes the text set only.
    combo(page, "KV33InterrogatePluggedDevice")->setCurrentIndex(3);
    // The third address field shows the text held in PLUG_DEVICE3_ADDRESS, although nobody typed
    // it.
    QCOMPARE(child<QLineEdit>(page, "PluggedDeviceAddress_3")->text(), QStringLiteral("00123"));
    child<QLineEdit>(page, "PluggedDeviceAddress_2")->setText(QStringLiteral("5555"));
    QVERIFY(w.apply());
    // List index 3 is stored as 01, the same meter type that forces its serial line in the tests
    // that follow.
    QCOMPARE(sim.value(Param::PLUGGED_DEVICE), hex("01"));
    // The text address is written with a terminating zero, so the first five bytes are "5555" and
    // a zero.
    QCOMPARE(sim.value(Param::PLUG_DEVICE2_ADDRESS).left(5), QByteArray("5555\0", 5));
    QCOMPARE(sim.value(Param::PLUG_DEVICE3_ADDRESS).left(6), QByteArray("00123\0", 6));
    // The numeric addresses keep what they held, because only the text set is written.
    QCOMPARE(sim.value(Param::DEVICE_ADDRESS), hex("FFFFFFFF"));
    QCOMPARE(sim.value(Param::DEVICE3_ADDRESS), hex("0C000000"));
    // 02 is the even parity that meter type forces.
    QCOMPARE(sim.value(Param::INTERFACE_PARITY), hex("02"));

    w.press("KV33PollMeters");
    QVERIFY(waitCommand(sim, CMD_POLL_CONNECTED_METERS));
}

// A device of the Energomera meter type that holds another serial line:
// after a Get the page shows the line that meter talks, Apply names what the
// device holds and asks (Cancel sends nothing), Export holds what Apply
// writes once the user agrees, and the next Get shows what was written.
void TestInterfaceEndToEnd::kv33LineTheMeterForcesIsAskedThenWritten()
{
    DeviceWindow w(DEV_KV33);
    SimDevice &sim = w.sim();
    holdLineTheMeterDoesNotTalk(sim);
    QVERIFY(w.connectDevice());
    QVERIFY(w.waitPolls(1));
    QVERIFY(w.getSettings());
    DevicesInterface *page = w.page();
    QCOMPARE(combo(page, "KV33InterfaceDataBits")->currentText(), QStringLiteral("7 bit"));
    QCOMPARE(combo(page, "KV33InterfaceParity")->currentText(), QStringLiteral("even"));
    QCOMPARE(combo(page, "KV33InterfaceStopBits")->currentText(), QStringLiteral("1 stop bit"));
    // This snapshot is taken before Cancel, so a later equality shows Cancel changed nothing.
    const std::map<uint16_t, QByteArray> held = deviceSettings(sim, DEV_KV33);

    const qsizetype seen = w.messages.size();
    // The block is cleared first, so an empty block afterwards shows that no write-all went out.
    sim.lastWriteAllBlock.clear();
    // The answers are given in order to the message boxes that come up.
    w.answers = {QMessageBox::Cancel};
    w.press("ApplySettingsBtn");
    QCOMPARE(w.messages.size(), seen + 1);
    const QString question = w.messages.last().text;
    // The question names the values the device holds, not the values the page shows.
    QVERIFY2(question.contains(QLatin1String("Data bits (INTERFACE_DATABITS): 8 bit; Parity (INTERFACE_PARITY): none; "
                                             "Stop bits (INTERFACE_STOPBITS): 2 stop bit")),
             qPrintable(question));
    // A poll is allowed to pass, so a write sent after Cancel would have had time to arrive.
    QVERIFY(w.waitPolls(1));
    QVERIFY(sim.lastWriteAllBlock.isEmpty());
    QVERIFY(deviceSettings(sim, DEV_KV33) == held);

    QTemporaryDir dir;
    const std::map<uint16_t, QByteArray> file = exported(w, dir.filePath(QStringLiteral("kv33.nlsf")));
    // The file holds what the page shows: 01 for 7 bit, 02 for even and 01 for 1 stop bit.
    QCOMPARE(file.at(Param::INTERFACE_DATABITS), hex("01"));
    QCOMPARE(file.at(Param::INTERFACE_PARITY), hex("02"));
    QCOMPARE(file.at(Param::INTERFACE_STOPBITS), hex("01"));

    w.answers = {QMessageBox::Ok};
    QVERIFY(w.apply());
    // The question is now second to last, because another message follows the write.
    QCOMPARE(w.messages.at(w.messages.size() - 2).text, question);
    // After the write, the device holds every record that the export held.
    for (const auto &[id, value] : file)
        QVERIFY2(sim.value(id) == value, qPrintable(QString::number(id)));

    // What the device now holds is what the page shows: nothing to ask.
    QVERIFY(w.getSettings());
    const qsizetype before = w.messages.size();
    QVERIFY(w.apply());
    // Only one message appears this time, because nothing is left to ask about.
    QCOMPARE(w.messages.size(), before + 1);
    QCOMPARE(combo(page, "KV33InterfaceParity")->currentText(), QStringLiteral("even"));
}

void TestInterfaceEndToEnd::kv33LineTheMeterForcesIsNamedAsShown_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("question");
    QTest::newRow("English") << "English"
                             << "The page's rules show other values in place of those read or loaded for these "
                                "settings: Data bits (INTERFACE_DATABITS): 8 bit; Parity (INTERFACE_PARITY): none; "
                                "Stop bits (INTERFACE_STOPBITS): 2 stop bit. Apply settings would write the values "
                                "shown.\n\nApply the settings anyway?";
    QTest::newRow("Russian") << "Russian"
                             << "Правила страницы показывают для этих настроек другие значения вместо прочитанных или "
                                "загруженных: Биты данных (INTERFACE_DATABITS): 8 бит; Чётность (INTERFACE_PARITY): "
                                "нет; Стоп-биты (INTERFACE_STOPBITS): 2 стоп-бита. «Применить настройки» запишет "
                                "показанные значения.\n\nВсё равно применить настройки?";
}

// The question over the serial line the meter type forces names each
// setting by the caption the page shows for it, and what the device holds
// by the text its list shows, in the language shown.
void TestInterfaceEndToEnd::kv33LineTheMeterForcesIsNamedAsShown()
{
    QFETCH(QString, language);
    QFETCH(QString, question);
    DeviceWindow w(DEV_KV33);
    holdLineTheMeterDoesNotTalk(w.sim());
    // The language is chosen through the main window action whose object name is the language
    // name.
    w.window().findChild<QAction *>(language)->trigger();
    w.choosePort();
    QVERIFY(w.connectDevice());
    QVERIFY(w.waitPolls(1));
    QVERIFY(w.getSettings());

    const qsizetype seen = w.messages.size();
    w.answers = {QMessageBox::Cancel};
    w.press("ApplySettingsBtn");
    QCOMPARE(w.messages.size(), seen + 1);
    QCOMPARE(w.messages.last().text, question);
    // English is set again before the test ends.
    w.window().findChild<QAction *>(QStringLiteral("English"))->trigger();
}

void TestInterfaceEndToEnd::kv33v2BlocksMetersAndAdvancedPoll()
{
    DeviceWindow w(DEV_KV33_V2);
    SimDevice &sim = w.sim();
    // A block setting that runs across three of the six 200-byte settings.
    KV33BlocksSettings editor;
    for (int i = 0; i < 3; ++i) {
        emit editor.addButton()->clicked();
        // Each block's request is 150 bytes of 0xAB, so the three blocks together exceed 400
        // bytes.
        editor.blocks().last()->requestEdit()->setText(QString(QStringLiteral("AB ")).repeated(150));
    }
    QVERIFY(editor.makeSetting());
    QByteArray frames = editor.setting();
    QVERIFY(frames.size() > 400);
    // The setting is padded to six parts of 200 bytes, 1200 bytes in all.
    frames.resize(1200, '\0');
    for (int part = 0; part < 6; ++part)
        sim.setValue(uint16_t(Param::KV33_FRAMES0 + part), frames.mid(part * 200, 200));
    sim.setValue(Param::KV_POLLING_MODE, hex("02"));
    for (int meter = 0; meter < 6; ++meter)
        sim.setValue(uint16_t(Param::KV_PLUGGED_DEVICE_1 + meter), hex(meter % 2 ? "02" : "04") + hex("39300000"));
    // C5 sets bits 0 and 2, so meters 1 and 3 use the advanced poll. That is why
    // PluggedDeviceExt_3 is checked, and why unchecking meter 1 below gives C4.
    sim.setValue(Param::EXTRA_POLL, hex("C5FF"));

    QVERIFY(w.connectDevice());
    QVERIFY(w.getSettings());
    auto *page = qobject_cast<KV33v2 *>(w.page());
    QVERIFY(page);
    QCOMPARE(page->blocksEditor()->blocks().size(), 3);
    QVERIFY(child<QCheckBox>(page, "PluggedDeviceExt_3")->isChecked());
    QCOMPARE(child<QLineEdit>(page, "PluggedDeviceAddress_new_6")->text(), QStringLiteral("12345"));

    const std::map<uint16_t, QByteArray> read = deviceSettings(sim, DEV_KV33_V2);
    QVERIFY(w.apply());
    QVERIFY(deviceSettings(sim, DEV_KV33_V2) == read);

    child<QCheckBox>(page, "PluggedDeviceExt_1")->setChecked(false);
    child<QLineEdit>(page, "PluggedDeviceAddress_new_2")->setText(QStringLiteral("4294967295"));
    // Meter 4 held type 02, and list index 2 is stored as 04, while its address stays 12345.
    combo(page, "PluggedDeviceType_new_4")->setCurrentIndex(2); // Mercury 23X
    page->blocksEditor()->blocks().first()->requestEdit()->setText(QStringLiteral("01 02"));
    QVERIFY(w.apply());
    QCOMPARE(sim.value(Param::EXTRA_POLL), hex("C4FF"));
    // Meter 2 keeps type 02 and takes the new address FFFFFFFF.
    QCOMPARE(sim.value(Param::KV_PLUGGED_DEVICE_2), hex("02FFFFFFFF"));
    QCOMPARE(sim.value(Param::KV_PLUGGED_DEVICE_4), hex("0439300000"));
    QVERIFY(w.getSettings());
    QCOMPARE(page->blocksEditor()->blocks().size(), 3);
    QCOMPARE(page->blocksEditor()->blocks().first()->requestEdit()->text(), QStringLiteral("01 02"));
    // With the shorter block setting written, the last 200-byte part holds only zeros.
    QCOMPARE(sim.value(Param::KV33_FRAMES5), QByteArray(200, '\0'));

    w.press("KV33PollMeters_3");
    QVERIFY(waitCommand(sim, CMD_POLL_CONNECTED_METERS));
}

void TestInterfaceEndToEnd::hiddenKv33v2NeverSendsTheAdvancedPoll()
{
    DeviceWindow w(DEV_KV33_V2_HIDDEN);
    w.sim().setValue(Param::EXTRA_POLL, hex("0300"));
    QVERIFY(w.connectDevice());
    QVERIFY(w.getSettings());
    auto *page = qobject_cast<KV33v2 *>(w.page());
    QVERIFY(page);
    child<QCheckBox>(page, "PluggedDeviceExt_2")->setChecked(true);
    QVERIFY(w.apply());
    QVERIFY(w.waitPolls(1));
    // The write-all block carries records, but none of them is EXTRA_POLL. The sixth meter's
    // record shows that the meter settings were still written.
    QVERIFY(!writtenIds(w.sim().lastWriteAllBlock).isEmpty());
    QVERIFY(!writtenIds(w.sim().lastWriteAllBlock).contains(Param::EXTRA_POLL));
    QVERIFY(writtenIds(w.sim().lastWriteAllBlock).contains(Param::KV_PLUGGED_DEVICE_6));
    // EXTRA_POLL is never read either, and the device keeps the 03 00 it started with.
    QVERIFY(!w.sim().readIds().contains(Param::EXTRA_POLL));
    QCOMPARE(w.sim().value(Param::EXTRA_POLL), hex("0300"));
}

void TestInterfaceEndToEnd::commandsNeedAConnection_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("buttons");
    // These are the command codes the simulated device should receive, in the order the buttons
    // are pressed.
    QTest::addColumn<QList<int>>("commands");
    QTest::newRow("KV-32 v2") << int(DEV_KV32_V2)
                              << QStringList{"kv32ResetPulse1", "kv32ResetPulse2", "kv32ResetPulse3", "kv32ResetPulse4"}
                              << QList<int>{4, 5, 6, 7};
    QTest::newRow("KV-33") << int(DEV_KV33) << QStringList{"KV33PollMeters"} << QList<int>{16};
    QTest::newRow("KV-43") << int(DEV_KV43) << QStringList{"kv33ResetPulse1", "kv33ResetPulse2", "KV33PollMeters_3"}
                           << QList<int>{4, 5, 16};
}

void TestInterfaceEndToEnd::commandsNeedAConnection()
{
    QFETCH(int, type);
    QFETCH(QStringList, buttons);
    QFETCH(QList<int>, commands);
    DeviceWindow w{uint8_t(type)};
    selectDevice(w, uint8_t(type));
    QVERIFY(w.page());
    for (const QString &name : buttons)
        w.press(qPrintable(name));
    // Before connecting, each press gets one refusal.
    QCOMPARE(w.messages.size(), buttons.size());
    for (const DeviceWindow::Message &message : std::as_const(w.messages))
        QCOMPARE(message.text, QStringLiteral("Can't send command, device isn't connected"));

    QVERIFY(w.connectDevice());
    for (const QString &name : buttons)
        w.press(qPrintable(name));
    // The test waits until as many commands as expected have arrived, then compares both the codes
    // and their order.
    QVERIFY(QTest::qWaitFor([&] { return w.sim().commands().size() == commands.size(); }, DeviceWindow::WaitMs));
    QList<int> sent;
    for (uint8_t command : w.sim().commands())
        sent << command;
    QCOMPARE(sent, commands);
}

int main(int argc, char *argv[])
{
    return runMainWindowTest<TestInterfaceEndToEnd>(argc, argv);
}

#include "tst_interface_endtoend.moc"
