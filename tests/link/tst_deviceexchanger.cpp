// The device link against a simulated device on a pseudo-terminal, through
// a real QSerialPort: request bytes, identification, reads, polls, writes,
// commands, port search and device text.

#include <QSignalSpy>
#include <QTextCodec>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

#include "crc_lib.h"
#include "deviceexchanger.h"
#include "fake_system.h"
#include "linkframe.h"
#include "settingnames.h"
#include "simdevice.h"
#include "simdevice_harness.h"

namespace {

// Drops spaces before decoding, so byte vectors can be written spaced out: "AA 06" gives the two
// bytes 0xAA and 0x06.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A request as it must appear on the wire, checksum by the bitwise routine.
QByteArray expectedFrame(uint8_t command, const QByteArray &payload)
{
    // Builds the frame field by field, apart from LinkFrame::build, so requestBytes checks the
    // link against a second construction rather than against its own code.
    QByteArray frame;
    // Every request starts with 0xAA.
    frame.append(char(0xAA));
    // The two length bytes count the payload only, low byte first: a six-byte payload gives 06 00.
    frame.append(char(payload.size() & 0xFF));
    frame.append(char(payload.size() >> 8));
    // The command byte follows the length, e.g. 0x06 for a read, as in the vector of
    // frameHelperMatchesKnownVector.
    frame.append(char(command));
    frame.append(payload);
    // The checksum covers everything before it, start byte included. It uses the bitwise routine,
    // which tst_crc holds equal to the table routine.
    const uint16_t crc = crc16_slow(reinterpret_cast<const uint8_t *>(frame.constData()),
                                    uint16_t(frame.size()));
    // The checksum goes low byte first.
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    return frame;
}

// Four bytes, low byte first, as frameHelperMatchesKnownVector shows: 5 becomes 05 00 00 00.
QByteArray seqBytes(uint32_t sequence)
{
    QByteArray bytes;
    LinkFrame::appendU32(bytes, sequence);
    return bytes;
}

// Names each read "R<id>", the word LinkHarness::wire() gives a read, so expected wire lists can
// be built from id lists.
QStringList reads(std::initializer_list<int> ids)
{
    QStringList words;
    for (const int id : ids)
        words << QStringLiteral("R%1").arg(id);
    return words;
}

// The same for a QList, the form the type lists return.
QStringList readsOf(const QList<int> &ids)
{
    QStringList words;
    for (const int id : ids)
        words << QStringLiteral("R%1").arg(id);
    return words;
}

// Snapshots the bytes each id's record holds now, so a later snapshot shows whether anything was
// taken over them. Each id is expected to have a dictionary record.
QMap<int, QByteArray> hostValues(const QList<int> &ids)
{
    QMap<int, QByteArray> values;
    for (const int id : ids) {
        const SettingStateRecord *record = FindSettingRecord(uint16_t(id));
        values.insert(id, QByteArray(reinterpret_cast<const char *>(record->storage), record->size));
    }
    return values;
}

// Asks the link for a request in the words of LinkHarness::wire(), plus
// "poll", "get" and "keys" for a whole run of reads.
void ask(DeviceExchanger &link, const QString &word)
{
    // The number after the first character: "W1099" gives 1099, "P4660" gives 4660, "C9" gives 9.
    // For "poll", "get" and "keys" it is 0 and goes unused.
    const int number = word.mid(1).toInt();
    // Whole words are tested first, then the W and P prefixes. Any other word, such as "C9" or
    // "C31", is sent as the command its digits number.
    if (word == "poll")
        link.LoadState();
    else if (word == "get")
        link.LoadSettings();
    else if (word == "keys")
        link.LoadKeys();
    else if (word == "A")
        link.SaveSettings();
    else if (word.startsWith('W'))
        link.setParam(number);
    else if (word.startsWith('P'))
        link.SendPassword(uint16_t(number));
    else
        link.SendCommand(kv_cmd_e(number));
}

// The keys of a type, and one of its other settings; the simulated device
// takes new keys on a key reset.
struct KeyReset {
    // The type's settings inside the key id range, in values() order, which is the order in which
    // a key read asks for them.
    QList<int> keys;
    // The last non-key setting met in values() order; it stays 0 if every setting is a key.
    int other = 0;
    // For each key, the value the device takes on a key reset.
    QMap<uint16_t, QByteArray> newKeys;
};

// Gives each key a new value of its record's size, filled with 0x40 + id. Key 57, for instance,
// gets bytes of 0x79, unlike the host's value and unlike every other key.
KeyReset newKeysOnReset(SimDevice &sim, uint8_t type)
{
    KeyReset reset;
    for (const int id : DeviceTypesSettings.values(type)) {
        if (id >= ID_KEYS_FIRST && id <= ID_KEYS_LAST)
            reset.keys << id;
        else
            reset.other = id;
    }
    for (const int id : std::as_const(reset.keys))
        reset.newKeys.insert(uint16_t(id), QByteArray(FindSettingRecord(uint16_t(id))->size, char(0x40 + id)));
    // Registers the values under CMD_RESET_KEYS. Once the simulated device answers a key reset it
    // holds them, and the next key read brings them.
    sim.valuesOnCommand.insert(CMD_RESET_KEYS, reset.newKeys);
    return reset;
}

// Runs `act` once, as the device receives the first read of `id`.
void onceAtRead(SimDevice &sim, int id, std::function<void()> act)
{
    // The flag sits in a shared_ptr because the lambda is copied into the connection and outlives
    // this function. The connection stays but does nothing after its first run. sim is captured by
    // reference and is also the connection's context, so the two go away together.
    auto done = std::make_shared<bool>(false);
    QObject::connect(&sim, &SimDevice::hostFrame, &sim, [&sim, id, act = std::move(act), done](quint8 command) {
        // Acts only on a read frame, and only when the frame just received asks for the given id.
        if (*done || command != LinkFrame::CmdReadParam || sim.received.last().id() != id)
            return;
        *done = true;
        act();
    });
}

} // namespace

// Each test builds its own LinkHarness with a simulated device. The dictionary storage,
// CurrentDeviceType and the setting images are process-wide, so values one test writes there can
// be met by tests that run later.
class tst_DeviceExchanger : public QObject
{
    Q_OBJECT
private slots:
    void frameHelperMatchesKnownVector();
    void requestBytes_data();
    void requestBytes();
    void writeAllCarriesConstantAndKeepsCounter();
    void writeAllOfTypeWithoutSettings();

    void identificationOrder_data();
    void identificationOrder();
    void dongleIdentifiesDeviceBehindIt();

    void settingsReadStoresValuesAndEndsWithMarker();
    void statePoll_data();
    void statePoll();
    void statePollNotStackedOnBusyQueue();
    void loneMarkersNeverGoOnTheWire();
    void runCutShortTakesNothing_data();
    void runCutShortTakesNothing();
    void writeAllAskedDuringTheKeysReadCarriesTheUsersKeys();
    void writeAllCarriesWhatStoodWhenItWasAsked_data();
    void writeAllCarriesWhatStoodWhenItWasAsked();
    void applyAtConnectionTakesWhatTheConnectionReads_data();
    void applyAtConnectionTakesWhatTheConnectionReads();
    void applyBehindTwoKeyResetsTakesTheLastKeys_data();
    void applyBehindTwoKeyResetsTakesTheLastKeys();
    void secondApplyCarriesItsOwnValues_data();
    void secondApplyCarriesItsOwnValues();
    void keyReadWithoutValueHoldsTheApply_data();
    void keyReadWithoutValueHoldsTheApply();
    void keyReadCutShortHoldsTheApply();
    void keyReadStartedOverOrHeldStillFeedsTheApply_data();
    void keyReadStartedOverOrHeldStillFeedsTheApply();
    void completedGetIsNotToldCutLater();

    void writeAllBlockAndResult_data();
    void writeAllBlockAndResult();
    void saveSettingsRefusals();

    void commandAnswer();
    void slowMeterCommandsWaitForNextSend();
    void reservedCommandReplacesPoll();
    void firmwareCommandPausesPolling_data();
    void firmwareCommandPausesPolling();
    void disconnectStopsRequestInFlight();
    void writeAheadKeepsWhatTheUserAskedFor_data();
    void writeAheadKeepsWhatTheUserAskedFor();
    void writesAheadKeepPrefixesAndTheirOrder_data();
    void writesAheadKeepPrefixesAndTheirOrder();
    void passwordResults_data();
    void passwordResults();
    void requestsRefusedWithoutPort();

    void portSearch_data();
    void portSearch();
    void slowMeterNeedsPortName();

    void deviceTextIsDecoded();
    void bootloaderTextReconnects();
    void reconnectWaitEndsWithUserChoice_data();
    void reconnectWaitEndsWithUserChoice();
    void clockAnswer_data();
    void clockAnswer();
    void diagnosticsCarryNoSecrets();
};

// Pins LinkFrame::build to fixed bytes: a read of id 1009 with sequence 5. 1009 is 0x03F1, sent
// low byte first as F1 03, and the last two bytes are the checksum.
void tst_DeviceExchanger::frameHelperMatchesKnownVector()
{
    QByteArray payload = seqBytes(5);
    LinkFrame::appendU16(payload, 1009);
    QCOMPARE(LinkFrame::build(LinkFrame::CmdReadParam, payload), hex("AA 06 00 06 05 00 00 00 F1 03 FE 00"));
}

void tst_DeviceExchanger::requestBytes_data()
{
    // action selects a branch of requestBytes' switch. afterSequence is the payload after the four
    // sequence bytes: 61 is 0x3D, 1099 is 0x044B, and 0x1234 goes as 34 12.
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("afterSequence");
    QTest::newRow("read key 61") << 0 << 0x06 << hex("3D 00");
    // The write carries the id, a size byte of 4, and the four bytes requestBytes copies into the
    // record.
    QTest::newRow("write serial number") << 1 << 0x04 << hex("4B 04 04 78 56 34 12");
    QTest::newRow("command link check") << 2 << 0x02 << hex("01");
    QTest::newRow("password") << 3 << 0x0C << hex("34 12");
}

void tst_DeviceExchanger::requestBytes()
{
    QFETCH(int, action);
    QFETCH(int, command);
    QFETCH(QByteArray, afterSequence);

    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    // The first request after connection must carry the counter as it stands now.
    const uint32_t sequence = h.link.currentSequenceNumber();
    const int before = h.sim.received.size();
    switch (action) {
    case 0: h.link.LoadKeys(); break;
    case 1:
        // Puts the value into the record before setParam, so the write carries exactly these four
        // bytes.
        std::memcpy(FindSettingRecord(1099)->storage, "\x78\x56\x34\x12", 4);
        h.link.setParam(1099);
        break;
    case 2: h.link.SendCommand(CMD_LINK_CHECK); break;
    case 3: h.link.SendPassword(0x1234); break;
    }
    // Waits for one new frame. A key read sends more than one, but only the first is compared
    // here.
    QVERIFY(h.waitFrames(before + 1));
    // Must match byte for byte, checksum included.
    QCOMPARE(h.sim.received.at(before).raw, expectedFrame(uint8_t(command), seqBytes(sequence) + afterSequence));
    QVERIFY(h.waitIdle());
    // Each frame sent advances the counter by one: after a key read of KV32's five keys it stands
    // at sequence + 5.
    QCOMPARE(h.link.currentSequenceNumber(), sequence + uint32_t(h.sim.received.size() - before));
}

void tst_DeviceExchanger::writeAllCarriesConstantAndKeepsCounter()
{
    LinkHarness h(DEV_FSK_DONGLE);
    QVERIFY(h.connectDevice());
    const int before = h.sim.received.size();
    h.link.setParam(1099);
    h.link.SaveSettings();
    h.link.setParam(1099);
    QVERIFY(h.waitFrames(before + 3));
    QVERIFY(h.waitIdle());
    const SimHostFrame &first = h.sim.received.at(before);
    const SimHostFrame &all = h.sim.received.at(before + 1);
    const SimHostFrame &second = h.sim.received.at(before + 2);
    QCOMPARE(h.wire(before), QStringList({"W1099", "A", "W1099"}));
    // The write-all's payload starts with a constant 1 in four bytes instead of a sequence number.
    QCOMPARE(all.payload.left(4), hex("01 00 00 00"));
    // The write after the write-all takes the number next after the write before it, so the
    // write-all uses up no number.
    QCOMPARE(second.sequence(), first.sequence() + 1);
}

void tst_DeviceExchanger::writeAllOfTypeWithoutSettings()
{
    LinkHarness h(DEV_MRQ1);
    QVERIFY(h.connectDevice());
    QSignalSpy applied(&h.link, &DeviceExchanger::settingsApplied);
    const int before = h.sim.received.size();
    // Even with no settings to send, the write-all goes out and settingsApplied fires.
    h.link.SaveSettings();
    QVERIFY(applied.wait(30000));
    // Only the checksum of the empty block: B = 2, CRC 0xFFFF.
    QCOMPARE(h.sim.received.at(before).raw, expectedFrame(0x0A, hex("01 00 00 00 02 00 FF FF")));
}

void tst_DeviceExchanger::identificationOrder_data()
{
    // Connection traffic: clock 1008 written, 1033 read, clock written again, then type 1007 and
    // firmware 1009, then keys 57 up to 61.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("imageWaiting");
    QTest::addColumn<QStringList>("expected");
    const QStringList keys = reads({57, 58, 59, 60, 61});
    QTest::newRow("KV32") << int(DEV_KV32) << false
                          << (QStringList({"W1008", "R1033", "W1008", "R1007", "R1009"}) + keys);
    // The one-wire cable is asked neither 1033 nor any key.
    QTest::newRow("one-wire cable") << int(DEV_ONEWIRE_CABLE) << false
                                    << QStringList({"W1008", "R1007", "R1009"});
    // A tracker also reads its alarm MACs, 302 to 304, after its keys.
    QTest::newRow("alarm MACs") << int(DEV_SMART_PENDO) << false
                                << (QStringList({"W1008", "R1033", "W1008", "R1007", "R1009"}) + keys
                                    + reads({302, 303, 304}));
    // With a firmware image waiting, only the type, firmware and keys are read, and the clock is
    // not written.
    QTest::newRow("firmware image waiting") << int(DEV_KV32) << true << (reads({1007, 1009}) + keys);
}

void tst_DeviceExchanger::identificationOrder()
{
    QFETCH(int, type);
    QFETCH(bool, imageWaiting);
    QFETCH(QStringList, expected);
    LinkHarness h{uint8_t(type)};
    if (imageWaiting)
        h.link.SetFirmware(QByteArray(100, '\x01'));
    // Key 58 gets a distinct value on the device, so the last check can show that keys read at
    // connection are stored.
    h.sim.setValue(58, QByteArray(16, '\x5A'));
    QSignalSpy connected(&h.link, &DeviceExchanger::DeviceConnected);
    QSignalSpy plans(&h.link, &DeviceExchanger::DeviceFreqPlansReceived);
    QVERIFY(h.connectDevice());
    QCOMPARE(h.wire(), expected);
    QCOMPARE(connected.count(), 1);
    QCOMPARE(connected.at(0).at(0).value<EDeviceType>(), EDeviceType(type));
    // Frequency plans are announced once, except for the cable and when an image is waiting.
    QCOMPARE(plans.count(), type == DEV_ONEWIRE_CABLE || imageWaiting ? 0 : 1);
    QVERIFY(h.link.isConnected());
    QCOMPARE(int(CurrentDeviceType), type);
    // The fragmented flag follows bit 7 of the type: the tracker, type 193 or 0xC1, has it set.
    QCOMPARE(int(fragmentedTransmission), (type & 0x80) ? 1 : 0);
    // The simulated device answers "3.14.2" for 1009, and the link stores it in the record.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(FindSettingRecord(1009)->storage), 6), QByteArray("3.14.2"));
    if (type != DEV_ONEWIRE_CABLE)
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(FindSettingRecord(58)->storage), 16), QByteArray(16, '\x5A'));
}

void tst_DeviceExchanger::dongleIdentifiesDeviceBehindIt()
{
    LinkHarness h(DEV_FSK_DONGLE);
    h.sim.dongleTarget = DEV_KV32;
    QSignalSpy connected(&h.link, &DeviceExchanger::DeviceConnected);
    QVERIFY(h.connectDevice(DEV_KV32));
    QVERIFY(h.link.isFskConnection());
    QCOMPARE(connected.count(), 1);
    // Right after connection the current type is still the dongle's. The device behind it is found
    // only by a later poll.
    QCOMPARE(int(CurrentDeviceType), int(DEV_FSK_DONGLE));

    const int before = h.sim.received.size();
    h.link.LoadState();
    // The second DeviceConnected names the device behind the dongle.
    QVERIFY(QTest::qWaitFor([&] { return connected.count() == 2; }, 30000));
    QCOMPARE(connected.at(1).at(0).value<EDeviceType>(), DEV_KV32);
    QVERIFY(h.waitIdle());
    // The dongle's poll ends at the device type answer; the device behind it
    // is identified next, and its own type answer changes nothing more.
    QCOMPARE(h.wire(before), reads({1009, 1007}) + QStringList({"R1033", "W1008"})
                                 + reads({1009, 1007, 57, 58, 59, 60, 61}));
    // That device's own type answer raised no third signal.
    QCOMPARE(connected.count(), 2);
    QCOMPARE(int(CurrentDeviceType), int(DEV_KV32));
}

void tst_DeviceExchanger::settingsReadStoresValuesAndEndsWithMarker()
{
    LinkHarness h(DEV_ZT71);
    // Setting 16 takes one byte and setting 2 takes 69. The checks find them at DeviceSettings[60]
    // and at LoRaWANSettings + 5.
    h.sim.setValue(16, QByteArray(1, '\x07'));
    h.sim.setValue(2, QByteArray(69, '\x33'));
    QVERIFY(h.connectDevice());
    QSignalSpy loaded(&h.link, &DeviceExchanger::SettingsLoaded);
    QSignalSpy dialogs(&h.link, &DeviceExchanger::showDialog);
    const int before = h.sim.received.size();
    h.link.LoadSettings();
    QVERIFY(loaded.wait(30000));
    // Every read of the type's settings list, in its order, and nothing else.
    QCOMPARE(h.wire(before), readsOf(DeviceTypesSettings.values(DEV_ZT71)));
    QCOMPARE(int(DeviceSettings[60]), 7);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(LoRaWANSettings + 5), 69), QByteArray(69, '\x33'));
    // The dialog may come after SettingsLoaded, hence a wait of its own.
    QVERIFY(QTest::qWaitFor([&] { return dialogs.count() == 1; }, 30000));
    QCOMPARE(dialogs.at(0).at(0).value<EDialogType>(), DIALOG_INFORMATION);
    QCOMPARE(dialogs.at(0).at(1).toString(), QString("Device settings received"));
    QCOMPARE(loaded.count(), 1);
}

void tst_DeviceExchanger::statePoll_data()
{
    // fskKeyPolled says whether 1152 stays in the poll; fskStatesPolled says whether the FSK
    // states are added at its end.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("fskKeyPolled");
    QTest::addColumn<bool>("fskStatesPolled");
    QTest::newRow("first generation") << int(DEV_KV32) << false << false;
    QTest::newRow("second generation") << int(DEV_KV32_V2) << true << true;
    QTest::newRow("dongle") << int(DEV_FSK_DONGLE) << false << true;
    QTest::newRow("one-wire cable") << int(DEV_ONEWIRE_CABLE) << false << false;
}

void tst_DeviceExchanger::statePoll()
{
    QFETCH(int, type);
    QFETCH(bool, fskKeyPolled);
    QFETCH(bool, fskStatesPolled);
    LinkHarness h{uint8_t(type)};
    QVERIFY(h.connectDevice());
    // 1147 is marked unknown. Of FskStates only 1007, 1088, 1148 and 1149 may therefore be polled,
    // so an unknown parameter is skipped.
    h.link.appendUnknownParameters({1147});
    QSignalSpy loaded(&h.link, &DeviceExchanger::StateLoaded);
    const int before = h.sim.received.size();
    h.link.LoadState();
    QVERIFY(loaded.wait(30000));
    QVERIFY(h.waitIdle());

    QList<int> expected = DeviceTypesStates.values(uint8_t(type));
    // 1152 leaves the expected poll unless the row says it is polled.
    if (!fskKeyPolled)
        expected.removeAll(1152);
    // The FSK states come after the type's own states, in FskStates order, without 1147.
    if (fskStatesPolled)
        expected << 1007 << 1088 << 1148 << 1149;
    QCOMPARE(h.wire(before), readsOf(expected));
    QCOMPARE(loaded.count(), 1);
}

void tst_DeviceExchanger::statePollNotStackedOnBusyQueue()
{
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    // Answers are held until sendDelayedAnswers, so the first key read stays in flight.
    h.sim.delayAnswers = 1;
    const int before = h.sim.received.size();
    // A key read asks from 61 downward.
    h.link.LoadKeys();
    QVERIFY(h.waitFrames(before + 1));
    h.link.LoadState(); // a read is in flight: nothing is added
    QCOMPARE(h.link.pendingRequests().size(), 6); // the five keys and their end
    h.sim.sendText("tick"); // a text frame leaves the waiting read waiting
    h.sim.sendDelayedAnswers();
    // The answer behind the text sends the next read; nothing came between.
    QVERIFY(h.waitFrames(before + 2));
    QCOMPARE(h.wire(before), QStringList({"R61", "R60"}));
}

void tst_DeviceExchanger::loneMarkersNeverGoOnTheWire()
{
    LinkHarness h(DEV_MRQ1); // a type without a settings list
    QVERIFY(h.connectDevice());
    QSignalSpy settings(&h.link, &DeviceExchanger::SettingsLoaded);
    int before = h.sim.received.size();
    h.link.LoadSettings();
    // With no settings list the Get ends inside LoadSettings itself, without sending a frame.
    QCOMPARE(settings.count(), 1);
    QVERIFY(h.waitIdle(1000));
    QCOMPARE(h.sim.received.size(), before);

    // A marker behind a write fires once the write is acknowledged.
    h.link.setParam(1099);
    h.link.LoadSettings();
    QVERIFY(settings.wait(30000));
    QVERIFY(h.waitIdle());
    // Only the write reaches the wire; the marker behind it sent nothing.
    QCOMPARE(h.wire(before), QStringList({"W1099"}));

    // A type without a state list: the poll ends at once.
    LinkHarness other(15);
    QVERIFY(other.connectDevice());
    QSignalSpy states(&other.link, &DeviceExchanger::StateLoaded);
    before = other.sim.received.size();
    other.link.LoadState();
    // StateLoaded fires inside LoadState, before any wait.
    QCOMPARE(states.count(), 1);
    QVERIFY(other.waitIdle(1000));
    QCOMPARE(other.sim.received.size(), before);
}

void tst_DeviceExchanger::runCutShortTakesNothing_data()
{
    QTest::addColumn<QString>("run"); // "get", "poll", "keys" or "identification"
    QTest::addColumn<int>("cutAt");   // the read of the run the line goes at, -1 for its last
    QTest::addColumn<QString>("how"); // "gone" (the port), "silent" (three time-outs) or "disconnect"
    QTest::addColumn<QString>("told");
    // The text for a connection lost outside a Get.
    const QString lost = QStringLiteral("Connection with device is lost");
    // A Get cut by a lost connection and a Get ended by Disconnect say different things, but both
    // say that nothing read was taken.
    const QString getLost = QStringLiteral("Connection with device is lost before Get settings completed, so nothing "
                                           "it read was taken: the settings shown, Export settings and Apply "
                                           "settings hold what they held before it.");
    const QString getEnded = QStringLiteral("Get settings did not complete, so nothing it read was taken: the "
                                            "settings shown, Export settings and Apply settings hold what they held "
                                            "before it.");
    QTest::newRow("Get, port gone at its first read") << "get" << 0 << "gone" << getLost;
    // Index 15 of KV32's settings list, a read in the middle.
    QTest::newRow("Get, line silent at a middle read") << "get" << 15 << "silent" << getLost;
    QTest::newRow("Get, Disconnect at its last read") << "get" << -1 << "disconnect" << getEnded;
    QTest::newRow("poll, port gone at a middle read") << "poll" << 4 << "gone" << lost;
    QTest::newRow("keys, line silent at the last key") << "keys" << -1 << "silent" << lost;
    QTest::newRow("identification, port gone at a key") << "identification" << 3 << "gone" << lost;
}

// A run of reads the line leaves before its end takes nothing of what it
// read: the images and the record of who gave each setting stay as they
// were, no listener hears of a completed read, and a Get says it did not
// complete.
void tst_DeviceExchanger::runCutShortTakesNothing()
{
    QFETCH(QString, run);
    QFETCH(int, cutAt);
    QFETCH(QString, how);
    QFETCH(QString, told);
    LinkHarness h(DEV_KV32, 300);
    const QList<int> settings = DeviceTypesSettings.values(DEV_KV32);
    QList<int> states = DeviceTypesStates.values(DEV_KV32);
    states.removeAll(ID_FSK_CONNECTION_KEY); // not polled on a first-generation device
    // The reads of each run: a key read asks 61 down to 57, identification 57 up to 61, as
    // identificationOrder also shows.
    const QList<int> reads = run == "get"             ? settings
                             : run == "poll"          ? states
                             : run == "keys"          ? QList<int>{61, 60, 59, 58, 57}
                                                      : QList<int>{57, 58, 59, 60, 61};
    // -1 stands for the run's last read, so for keys it picks reads.at(4), id 57.
    const int cutId = reads.at(cutAt < 0 ? reads.size() - 1 : cutAt);
    if (run != "identification")
        QVERIFY(h.connectDevice());
    // The device holds other values than the host's throughout.
    for (const int id : settings + states) {
        // The type stays as it is, so the device still reports its own type.
        if (id == ID_DEVTYPE)
            continue;
        QByteArray value = hostValues({id}).value(id);
        value[0] = char(value[0] ^ 0x5A);
        h.sim.setValue(uint16_t(id), value);
    }
    // Identification takes the device's type and firmware at once.
    const QList<int> kept = run == "identification" ? settings : settings + states;
    const QMap<int, QByteArray> images = hostValues(kept);
    QList<SettingOrigin> origins;
    // The origin of each setting before the run, in settings order, to compare afterwards.
    for (const int id : settings)
        origins << h.link.settingOrigins().of(id);
    QSignalSpy settingsLoaded(&h.link, &DeviceExchanger::SettingsLoaded);
    QSignalSpy statesLoaded(&h.link, &DeviceExchanger::StateLoaded);
    QStringList texts;
    // Error texts and dialog texts go into one list, since the expected text may come through
    // either.
    QObject::connect(&h.link, &DeviceExchanger::ExchangeError, [&](const QString &text) { texts << text; });
    QObject::connect(&h.link, &DeviceExchanger::showDialog, [&](EDialogType, const QString &text) { texts << text; });
    bool cut = false;
    // At the first read of cutId the device goes silent for good. "gone" and "disconnect" then
    // drop the line on the next pass of the event loop, outside this frame handler.
    QObject::connect(&h.sim, &SimDevice::hostFrame, &h.sim, [&](quint8 command) {
        if (cut || command != LinkFrame::CmdReadParam || h.sim.received.last().id() != cutId)
            return;
        cut = true;
        // -1 silences every later frame. Alone it gives the "silent" case, where the link's
        // time-outs end the run.
        h.sim.silentFrames = -1;
        if (how == "gone")
            QTimer::singleShot(0, &h.sim, [&h] { h.sim.vanish(); });
        else if (how == "disconnect")
            QTimer::singleShot(0, &h.link, [&h] { h.link.Disconnect(); });
    });

    // Identification runs when the port opens, so that run starts here rather than after
    // connectDevice.
    if (run == "identification")
        QVERIFY(h.open());
    else if (run == "get")
        h.link.LoadSettings();
    else if (run == "poll")
        h.link.LoadState();
    else
        h.link.LoadKeys();
    // Waits until the cut has happened and the link has closed its port.
    QVERIFY(QTest::qWaitFor([&] { return cut && !h.link.isPortOpen(); }, 30000));
    QVERIFY(QTest::qWaitFor([&] { return texts.contains(told); }, 30000));
    // Told exactly once, not once per dropped read.
    QCOMPARE(texts.count(told), 1);
    // No listener heard of a completed Get or poll.
    QCOMPARE(settingsLoaded.count(), 0);
    QCOMPARE(statesLoaded.count(), 0);
    const QMap<int, QByteArray> after = hostValues(kept);
    for (const int id : kept)
        QVERIFY2(after.value(id) == images.value(id), qPrintable(QString::number(id)));
    // The record of who gave each setting is unchanged as well.
    for (int i = 0; i < settings.size(); ++i) {
        QVERIFY2(h.link.settingOrigins().of(settings.at(i)) == origins.at(i),
                 qPrintable(QString::number(settings.at(i))));
    }
}

// The user sets the keys and applies while the device's keys are being read,
// some of them already in: the read's end takes none of them over the
// user's, and the write-all carries the user's.
void tst_DeviceExchanger::writeAllAskedDuringTheKeysReadCarriesTheUsersKeys()
{
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    const QList<int> keys{57, 58, 59, 60, 61};
    QMap<int, QByteArray> users;
    for (const int id : keys) {
        const int size = int(FindSettingRecord(uint16_t(id))->size);
        // Device keys are 0x40 + id and the user's are 0x10 + id. For key 57, the device holds
        // 0x79 and the user types 0x49.
        h.sim.setValue(uint16_t(id), QByteArray(size, char(0x40 + id)));
        users.insert(id, QByteArray(size, char(0x10 + id)));
    }
    // The user applies once the read has had the device's first keys.
    QSignalSpy applied(&h.link, &DeviceExchanger::settingsApplied);
    QObject::connect(&h.sim, &SimDevice::hostFrame, &h.sim, [&](quint8 command) {
        // A key read asks 61 downward, so when the read of 58 arrives the device's 61, 60 and 59
        // are already answered.
        if (command != LinkFrame::CmdReadParam || h.sim.received.last().id() != 58)
            return;
        for (const int id : keys) {
            const QByteArray &value = users.value(id);
            // The user's keys go into the records, then Apply is asked while the key read is still
            // running.
            std::memcpy(FindSettingRecord(uint16_t(id))->storage, value.constData(), size_t(value.size()));
        }
        h.link.SaveSettings();
    });
    h.link.LoadKeys();
    QVERIFY(applied.wait(30000));
    // The write-all and the records must both hold the user's keys: the end of the read took none
    // back.
    const QMap<int, QByteArray> written = h.sim.lastWriteAllRecords();
    for (const int id : keys) {
        QCOMPARE(written.value(id), users.value(id));
        QCOMPARE(hostValues({id}).value(id), users.value(id));
    }
}

// A write-all carries the settings as they stood when it was asked for,
// with what a key read asked before it brings; what changes after it waits
// for the next one.
void tst_DeviceExchanger::writeAllCarriesWhatStoodWhenItWasAsked_data()
{
    // before lists the words asked ahead of the Apply. changedAfter says whether every setting is
    // overwritten once the Apply is queued.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<bool>("changedAfter");
    QTest::newRow("changed while it waits behind a poll") << QStringList{"poll"} << true;
    // "C9" is the key reset, so the "keys" read behind it brings the new keys.
    QTest::newRow("behind a key reset and its key read") << QStringList{"C9", "keys"} << false;
    QTest::newRow("behind a key reset, changed while it waits") << QStringList{"C9", "keys"} << true;
}

void tst_DeviceExchanger::writeAllCarriesWhatStoodWhenItWasAsked()
{
    QFETCH(QStringList, before);
    QFETCH(bool, changedAfter);
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    const KeyReset reset = newKeysOnReset(h.sim, DEV_KV32);
    const QList<int> &keys = reset.keys;
    const int setting = reset.other;
    const QMap<uint16_t, QByteArray> &newKeys = reset.newKeys;
    const QList<int> ids = DeviceTypesSettings.values(DEV_KV32);
    // What every setting of the type holds at the moment the Apply is asked.
    const QMap<int, QByteArray> asked = hostValues(ids);

    for (const QString &word : std::as_const(before))
        ask(h.link, word);
    QSignalSpy applied(&h.link, &DeviceExchanger::settingsApplied);
    h.link.SaveSettings();
    // Something is on the wire, so the Apply has to wait in the queue.
    QVERIFY(h.link.isWaitingForAnswer());
    if (changedAfter) {
        // As an Export or a language switch takes the screen in.
        for (const int id : ids)
            std::memset(FindSettingRecord(uint16_t(id))->storage, 0x77, FindSettingRecord(uint16_t(id))->size);
    }
    QVERIFY(applied.wait(30000));
    const QMap<int, QByteArray> written = h.sim.lastWriteAllRecords();
    // The write-all carries exactly the type's settings.
    QCOMPARE(written.keys(), asked.keys());
    // A non-key setting goes as it stood at the Apply, even when the records were overwritten with
    // 0x77 meanwhile.
    QCOMPARE(written.value(setting), asked.value(setting));
    const bool keysReadBefore = before.contains("keys");
    // Keys read before the Apply go as the device gave them. In the row that also changes
    // afterwards, the records still end at 0x77, so the read fed the write-all without taking over
    // the later edit.
    for (const int id : std::as_const(keys)) {
        QCOMPARE(written.value(id), keysReadBefore ? newKeys.value(uint16_t(id)) : asked.value(id));
        // The keys window shows what the device now holds.
        if (keysReadBefore && !changedAfter)
            QCOMPARE(hostValues({id}).value(id), newKeys.value(uint16_t(id)));
    }
    // What changed after it is still there for the next one.
    if (changedAfter) {
        for (const int id : ids)
            QCOMPARE(hostValues({id}).value(id), QByteArray(FindSettingRecord(uint16_t(id))->size, '\x77'));
    }
}

// Apply pressed as soon as a device shows connected, while the connection
// still reads its keys (and a tracker's alarm MACs): the images hold the
// previous device's values, and the write-all takes this device's own,
// which the images then show too. A key changed after the read was asked
// and before the Apply goes out as changed.
void tst_DeviceExchanger::applyAtConnectionTakesWhatTheConnectionReads_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("behind"); // the type behind a dongle, 0 for none
    QTest::addColumn<bool>("changed");
    QTest::newRow("keys") << int(DEV_KV32) << 0 << false;
    QTest::newRow("keys and alarm MACs") << int(DEV_SMART_PENDO) << 0 << false;
    QTest::newRow("keys behind a dongle") << int(DEV_FSK_DONGLE) << int(DEV_KV32) << false;
    QTest::newRow("a key changed before the Apply") << int(DEV_KV32) << 0 << true;
}

void tst_DeviceExchanger::applyAtConnectionTakesWhatTheConnectionReads()
{
    QFETCH(int, type);
    QFETCH(int, behind);
    QFETCH(bool, changed);
    LinkHarness h(uint8_t(type), 500);
    h.sim.dongleTarget = uint8_t(behind);
    const uint8_t device = uint8_t(behind ? behind : type);
    QList<int> ids;
    // The keys, plus the alarm MACs 302 to 304 where the type lists them, in the order the
    // connection reads them.
    for (const int id : settingIdsInOrder(device)) {
        if ((id >= ID_KEYS_FIRST && id <= ID_KEYS_LAST) || (id >= 302 && id <= 304))
            ids << id;
    }
    // The five keys at least.
    QVERIFY(ids.size() >= 5);
    QMap<int, QByteArray> own;
    for (const int id : std::as_const(ids)) {
        const SettingStateRecord *record = FindSettingRecord(uint16_t(id));
        // The records hold 0xA0, standing for the previous device; the device itself holds 0x10 +
        // id.
        std::memset(record->storage, 0xA0, record->size);
        own.insert(id, QByteArray(record->size, char(0x10 + id)));
        h.sim.setValue(uint16_t(id), own.value(id));
    }
    const int changedId = ids.first();
    const QByteArray typed(FindSettingRecord(uint16_t(changedId))->size, '\x5C');
    // When the user types into the first key after its read was asked, the typed value is what
    // must go out.
    if (changed)
        own.insert(changedId, typed);

    QSignalSpy applied(&h.link, &DeviceExchanger::settingsApplied);
    // Only the connection of the device whose keys are checked counts. Behind a dongle, the
    // dongle's own connection is passed over.
    QObject::connect(&h.link, &DeviceExchanger::DeviceConnected, &h.link, [&](EDeviceType connected) {
        if (connected != device)
            return;
        // A slow line: the read behind the type goes unanswered once.
        h.sim.silentFrames = 1;
        // Posted, so the Apply is asked after the connection signal returns, with the connection's
        // reads still waiting.
        QTimer::singleShot(0, &h.link, [&] {
            // The connection's reads must still be queued at the Apply, or the row would not test
            // what it names.
            QVERIFY(!h.link.pendingRequests().isEmpty());
            if (changed)
                std::memcpy(FindSettingRecord(uint16_t(changedId))->storage, typed.constData(), typed.size());
            h.link.SaveSettings();
        });
    });
    QVERIFY(h.open(device));
    if (behind) {
        // The dongle's own identification read its keys; the device behind
        // it holds others.
        QVERIFY(QTest::qWaitFor([&] { return h.link.isConnected() && h.link.pendingRequests().isEmpty(); }, 30000));
        for (const int id : std::as_const(ids)) {
            // The dongle's identification brought the device's values into the records.
            QCOMPARE(hostValues({id}).value(id), own.value(id));
            // The device behind the dongle now holds 0x30 + id, which its own connection must
            // read.
            own.insert(id, QByteArray(own.value(id).size(), char(0x30 + id)));
            h.sim.setValue(uint16_t(id), own.value(id));
        }
        // The poll finds the device behind the dongle. Its connection reads the new values and,
        // through the handler above, asks the Apply.
        h.link.LoadState();
    }
    QVERIFY(applied.wait(30000));
    QVERIFY(h.waitIdle());
    const QMap<int, QByteArray> written = h.sim.lastWriteAllRecords();
    for (const int id : std::as_const(ids)) {
        // The write-all, the device and the records agree on the device's own values, or on the
        // typed one.
        QCOMPARE(written.value(id), own.value(id));
        QCOMPARE(h.sim.value(uint16_t(id)), own.value(id));
        QCOMPARE(hostValues({id}).value(id), own.value(id));
    }
}

// Reset keys twice, then Apply: the write-all and the images take the keys
// of the second reset, whether the first key read was in before the Apply
// or not.
void tst_DeviceExchanger::applyBehindTwoKeyResetsTakesTheLastKeys_data()
{
    QTest::addColumn<bool>("firstReadIn");
    QTest::newRow("Apply before either key read is in") << false;
    QTest::newRow("Apply once the first key read is in") << true;
}

void tst_DeviceExchanger::applyBehindTwoKeyResetsTakesTheLastKeys()
{
    QFETCH(bool, firstReadIn);
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    const KeyReset reset = newKeysOnReset(h.sim, DEV_KV32);
    // The second reset's keys are 0x60 + id, unlike the first reset's 0x40 + id.
    QMap<uint16_t, QByteArray> secondKeys;
    for (const int id : reset.keys)
        secondKeys.insert(uint16_t(id), QByteArray(FindSettingRecord(uint16_t(id))->size, char(0x60 + id)));
    QSignalSpy applied(&h.link, &DeviceExchanger::settingsApplied);
    int answered = 0;
    // The first command answer swaps in the second keys, so the second reset gives those. The
    // second answer comes after the first key read, and in the firstReadIn row it asks the Apply.
    QObject::connect(&h.link, &DeviceExchanger::commandAnswer, &h.link, [&] {
        if (++answered == 1)
            h.sim.valuesOnCommand.insert(CMD_RESET_KEYS, secondKeys);
        else if (firstReadIn)
            h.link.SaveSettings();
    });
    const int before = h.sim.received.size();
    // Queues reset, key read, reset, key read.
    for (int i = 0; i < 2; ++i) {
        h.link.SendCommand(CMD_RESET_KEYS);
        h.link.LoadKeys();
    }
    // Otherwise the Apply is asked now, behind all four.
    if (!firstReadIn)
        h.link.SaveSettings();
    QVERIFY(applied.wait(30000));
    QVERIFY(h.waitIdle());
    // In both rows the Apply goes last, after both key reads.
    QCOMPARE(h.wire(before), QStringList{"C9"} + readsOf(reset.keys) + QStringList{"C9"} + readsOf(reset.keys)
                                 + QStringList{"A"});
    const QMap<int, QByteArray> written = h.sim.lastWriteAllRecords();
    for (const int id : reset.keys) {
        // The write-all, the device and the records all end with the second keys.
        QCOMPARE(written.value(id), secondKeys.value(uint16_t(id)));
        QCOMPARE(h.sim.value(uint16_t(id)), secondKeys.value(uint16_t(id)));
        QCOMPARE(hostValues({id}).value(id), secondKeys.value(uint16_t(id)));
    }
}

// A second Apply, pressed after a change while the first waits for the line
// or is on it, carries its own values: the device ends with the second.
void tst_DeviceExchanger::secondApplyCarriesItsOwnValues_data()
{
    QTest::addColumn<bool>("firstWaits");
    QTest::newRow("the first waits behind a poll") << true;
    QTest::newRow("the first on the wire") << false;
}

void tst_DeviceExchanger::secondApplyCarriesItsOwnValues()
{
    QFETCH(bool, firstWaits);
    LinkHarness h(DEV_KV32, 500);
    QVERIFY(h.connectDevice());
    // Any non-key setting of the type serves.
    const int setting = newKeysOnReset(h.sim, DEV_KV32).other;
    const SettingStateRecord *record = FindSettingRecord(uint16_t(setting));
    QSignalSpy applied(&h.link, &DeviceExchanger::settingsApplied);
    // One unanswered frame keeps the poll's first read in flight, so the first Apply waits behind
    // it.
    if (firstWaits) {
        h.sim.silentFrames = 1;
        h.link.LoadState();
    }
    // The first Apply's value.
    std::memset(record->storage, 0x11, record->size);
    h.link.SaveSettings();
    QVERIFY(h.link.isWaitingForAnswer());
    // The head is the request in flight: the poll's read, or the first write-all itself.
    QCOMPARE(h.link.pendingRequests().first().second, firstWaits ? ReadParam : WriteAllSettings);
    // Changed after the first Apply was asked. The second Apply must carry 0x22 rather than merge
    // into the first, which carries 0x11.
    std::memset(record->storage, 0x22, record->size);
    h.link.SaveSettings();
    // Both Applies are answered.
    QVERIFY(QTest::qWaitFor([&] { return applied.count() == 2; }, 30000));
    QVERIFY(h.waitIdle());
    // The device ends with the second value, and the record still shows it.
    QCOMPARE(h.sim.value(uint16_t(setting)), QByteArray(record->size, '\x22'));
    QCOMPARE(hostValues({setting}).value(setting), QByteArray(record->size, '\x22'));
}

// The device answers the read of its AppKey without a value (a frame of an
// unknown kind, or a value of another size), at connection or after a key
// reset. The key shown is nobody's now; an Apply waiting for the read is not
// sent, and nothing is written.
void tst_DeviceExchanger::keyReadWithoutValueHoldsTheApply_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("behind");      // the type behind a dongle, 0 for none
    QTest::addColumn<int>("failing");     // the setting whose read gives no value
    QTest::addColumn<bool>("reset");      // the key read after a key reset, else at connection
    QTest::addColumn<bool>("wrongSize");  // else a frame of an unknown kind
    QTest::addColumn<bool>("applyWaits"); // Apply asked while the read waits, else none
    // The second id of the key range.
    const int appKey = ID_KEYS_FIRST + 1;
    QTest::newRow("connection, unknown kind, Apply waits") << int(DEV_KV32) << 0 << appKey << false << false << true;
    QTest::newRow("connection, wrong size, Apply waits") << int(DEV_KV32) << 0 << appKey << false << true << true;
    QTest::newRow("connection, unknown kind, no Apply") << int(DEV_KV32) << 0 << appKey << false << false << false;
    QTest::newRow("key reset, unknown kind, Apply waits") << int(DEV_KV32) << 0 << appKey << true << false << true;
    QTest::newRow("key reset, wrong size, Apply waits") << int(DEV_KV32) << 0 << appKey << true << true << true;
    QTest::newRow("key reset, wrong size, no Apply") << int(DEV_KV32) << 0 << appKey << true << true << false;
    QTest::newRow("behind a dongle, wrong size, Apply waits")
        << int(DEV_FSK_DONGLE) << int(DEV_KV32) << appKey << false << true << true;
    QTest::newRow("type 193's alarm MAC, unknown kind, Apply waits")
        << int(DEV_SMART_PENDO) << 0 << 303 << false << false << true;
}

void tst_DeviceExchanger::keyReadWithoutValueHoldsTheApply()
{
    QFETCH(int, type);
    QFETCH(int, behind);
    QFETCH(int, failing);
    QFETCH(bool, reset);
    QFETCH(bool, wrongSize);
    QFETCH(bool, applyWaits);
    LinkHarness h{uint8_t(type)};
    h.sim.dongleTarget = uint8_t(behind);
    const uint8_t device = uint8_t(behind ? behind : type);
    // Keys and their reset values for the device whose read fails, which is the one behind the
    // dongle when there is one.
    const KeyReset keys = newKeysOnReset(h.sim, device);
    // What the screen holds: another device's keys and MACs.
    QList<int> read = keys.keys;
    // A tracker's read also brings its alarm MACs.
    if (device == DEV_SMART_PENDO)
        read << 302 << 303 << 304;
    QVERIFY(read.contains(failing));
    // Every id the read brings starts at 0xA0 in the records.
    for (const int id : std::as_const(read))
        std::memset(FindSettingRecord(uint16_t(id))->storage, 0xA0, FindSettingRecord(uint16_t(id))->size);
    // What the failing id shows before its read. The branches where the read comes later replace
    // it.
    QByteArray shown = hostValues({failing}).value(failing);
    // What the device must still hold at the end: the reset's new key, or its present value.
    QByteArray devicesOwn = reset ? keys.newKeys.value(uint16_t(failing)) : h.sim.value(uint16_t(failing));
    // Makes the device answer the failing id with a five-byte value or with a frame of another
    // kind. It is called only once the reads that must succeed are over.
    const auto failRead = [&] {
        if (wrongSize)
            h.sim.answerSizeFor.insert(uint16_t(failing), 5);
        else
            h.sim.answerKindFor.insert(uint16_t(failing), 0x1E);
    };
    QSignalSpy applied(&h.link, &DeviceExchanger::settingsApplied);
    QSignalSpy dialogs(&h.link, &DeviceExchanger::showDialog);
    QSignalSpy notRead(&h.link, &DeviceExchanger::settingsNotRead);
    int before = 0;
    // The connection reads every key whole first; only the reset's key read fails.
    if (reset) {
        QVERIFY(h.connectDevice());
        // After a whole read the key counts as the device's.
        QCOMPARE(h.link.settingOrigins().of(failing), SettingOrigin::Device);
        shown = hostValues({failing}).value(failing); // the key from before the reset
        failRead();
        before = int(h.sim.received.size());
        h.link.SendCommand(CMD_RESET_KEYS);
        h.link.LoadKeys();
        if (applyWaits)
            h.link.SaveSettings();
    } else {
        // Asks the Apply once the device under test shows connected, posted so that the signal
        // returns first.
        QObject::connect(&h.link, &DeviceExchanger::DeviceConnected, &h.link, [&](EDeviceType connected) {
            if (connected != device)
                return;
            QTimer::singleShot(0, &h.link, [&] {
                if (applyWaits)
                    h.link.SaveSettings();
            });
        });
        if (behind) {
            // The dongle's own keys are read first, and read whole; the
            // device behind it holds others.
            QVERIFY(h.connectDevice());
            shown = hostValues({failing}).value(failing);
            for (const int id : std::as_const(read))
                h.sim.setValue(uint16_t(id), QByteArray(FindSettingRecord(uint16_t(id))->size, char(0x30 + id)));
            devicesOwn = h.sim.value(uint16_t(failing));
            failRead();
            // The poll finds the device behind the dongle, and its connection's read of the
            // failing id goes wrong.
            h.link.LoadState();
        } else {
            failRead();
            QVERIFY(h.open());
        }
    }
    // The link names the unread setting once, by id.
    QVERIFY(notRead.wait(30000));
    QVERIFY(h.waitIdle());
    QCOMPARE(notRead.count(), 1);
    QCOMPARE(notRead.at(0).at(0).value<QList<int>>(), QList<int>{failing});

    // The value shown is the one the read was asked over, and nobody's.
    QCOMPARE(hostValues({failing}).value(failing), shown);
    QCOMPARE(h.link.settingOrigins().of(failing), SettingOrigin::None);
    // Every other id takes the device's value and counts as the device's, so one failed read
    // spoils none of the rest.
    for (const int id : std::as_const(read)) {
        if (id == failing)
            continue;
        QCOMPARE(hostValues({id}).value(id), h.sim.value(uint16_t(id)));
        QCOMPARE(h.link.settingOrigins().of(id), SettingOrigin::Device);
    }
    const QString name = SettingNames::of(failing);
    // Keeps only the dialogs that name the failing setting.
    QStringList told;
    for (const QList<QVariant> &dialog : std::as_const(dialogs)) {
        if (dialog.at(1).toString().contains(name))
            told << dialog.at(1).toString();
    }
    if (applyWaits) {
        // settingsApplied still fires once, yet no write-all reached the wire.
        QCOMPARE(applied.count(), 1);
        QVERIFY(!h.wire(before).contains(QStringLiteral("A")));
        QCOMPARE(told, QStringList{name + " could not be read from the device; the value shown is not the device's "
                                          "own. Apply settings, which was waiting for it, was not sent, so nothing "
                                          "was written. Apply settings again asks about it first."});
    } else {
        QCOMPARE(told, QStringList{name + " could not be read from the device; the value shown is not the device's "
                                          "own."});
        // No Apply was asked, so none is reported.
        QCOMPARE(applied.count(), 0);
    }
    // Nothing was written to the device.
    QCOMPARE(h.sim.value(uint16_t(failing)), devicesOwn);
}

// Command 3 empties the queue while the keys of a key reset are read, one
// of them already answered: none is taken, each is nobody's now, and the
// Apply waiting for them is not sent.
void tst_DeviceExchanger::keyReadCutShortHoldsTheApply()
{
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    const KeyReset reset = newKeysOnReset(h.sim, DEV_KV32);
    const QMap<int, QByteArray> shown = hostValues(reset.keys);
    QSignalSpy applied(&h.link, &DeviceExchanger::settingsApplied);
    QSignalSpy dialogs(&h.link, &DeviceExchanger::showDialog);
    // At the read of the second key in read order, command 3 is asked and empties the queue.
    onceAtRead(h.sim, reset.keys.at(1), [&h] { h.link.SendCommand(CMD_RESERVED_3); });
    const int before = int(h.sim.received.size());
    h.link.SendCommand(CMD_RESET_KEYS);
    h.link.LoadKeys();
    // The Apply waits behind the key read.
    h.link.SaveSettings();
    QVERIFY(applied.wait(30000));
    QVERIFY(h.waitIdle());
    // Only the reset, the two reads already sent and command 3 reach the wire.
    QCOMPARE(h.wire(before), QStringList{"C9"} + readsOf(reset.keys.mid(0, 2)) + QStringList{"C3"});
    QCOMPARE(applied.count(), 1);
    // Not even the key already answered was taken.
    QCOMPARE(hostValues(reset.keys), shown);
    for (const int id : reset.keys)
        QCOMPARE(h.link.settingOrigins().of(id), SettingOrigin::None);
    QStringList texts;
    for (const QList<QVariant> &dialog : std::as_const(dialogs))
        texts << dialog.at(1).toString();
    // The names come in the type's settings order, joined into one text.
    QList<int> named = settingIdsInOrder(DEV_KV32);
    named.removeIf([&reset](int id) { return !reset.keys.contains(id); });
    QCOMPARE(texts, QStringList{SettingNames::of(named)
                                + " could not be read from the device; the values shown are not the device's own. "
                                  "Apply settings, which was waiting for them, was not sent, so nothing was written. "
                                  "Apply settings again asks about them first."});
}

// Guards for two roads by which a read brings the device's word into an
// Apply: a key read started over behind a write put ahead of it keeps what
// it was asked over, and a key answered and held until its run ends counts
// for an Apply asked meanwhile.
void tst_DeviceExchanger::keyReadStartedOverOrHeldStillFeedsTheApply_data()
{
    QTest::addColumn<bool>("startedOver");
    QTest::newRow("started over behind a write put ahead") << true;
    QTest::newRow("answered and held when the Apply is asked") << false;
}

void tst_DeviceExchanger::keyReadStartedOverOrHeldStillFeedsTheApply()
{
    QFETCH(bool, startedOver);
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    const KeyReset reset = newKeysOnReset(h.sim, DEV_KV32);
    QSignalSpy applied(&h.link, &DeviceExchanger::settingsApplied);
    bool done = false;
    // At the third key read two keys are in, held until the run ends.
    onceAtRead(h.sim, reset.keys.at(2), [&] {
        done = true;
        // Two keys are in, held for the run's end.
        if (startedOver)
            QCOMPARE(h.link.writeAheadOfQueue(ID_FACTORY_SERIAL_NUMBER, QByteArray("\x01\x02\x03\x04", 4)),
                     DeviceExchanger::UrgentWrite::Queued);
        else
            h.link.SaveSettings();
    });
    const int before = int(h.sim.received.size());
    h.link.SendCommand(CMD_RESET_KEYS);
    h.link.LoadKeys();
    // Asked at the start, so it waits behind the key read that the write will cut and start over.
    if (startedOver)
        h.link.SaveSettings();
    QVERIFY(applied.wait(30000));
    QVERIFY(h.waitIdle());
    QVERIFY(done);
    // In both rows the write-all comes last, after the key read.
    QVERIFY(h.wire(before).endsWith(QStringLiteral("A")));
    const QMap<int, QByteArray> written = h.sim.lastWriteAllRecords();
    for (const int id : reset.keys) {
        // It carries the reset's keys, which the records show too.
        QCOMPARE(written.value(id), reset.newKeys.value(uint16_t(id)));
        QCOMPARE(hostValues({id}).value(id), reset.newKeys.value(uint16_t(id)));
    }
}

// A Get that completed is over: a later Disconnect tells nothing of it.
void tst_DeviceExchanger::completedGetIsNotToldCutLater()
{
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    QSignalSpy loaded(&h.link, &DeviceExchanger::SettingsLoaded);
    QSignalSpy dialogs(&h.link, &DeviceExchanger::showDialog);
    // The Get is complete before the Disconnect.
    h.link.LoadSettings();
    QVERIFY(loaded.wait(30000));
    h.link.Disconnect();
    QTest::qWait(100); // a box about the Get would be posted to the event loop
    QStringList texts;
    for (const QList<QVariant> &dialog : std::as_const(dialogs))
        texts << dialog.at(1).toString();
    // Only the Get's own success text; nothing about a cut Get.
    QCOMPARE(texts, QStringList({"Device settings received"}));
}

void tst_DeviceExchanger::writeAllBlockAndResult_data()
{
    // result is the code the device answers the write-all with; each code maps to a dialog type
    // and text.
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("dialogType");
    QTest::addColumn<QString>("text");
    QTest::newRow("applied") << 0 << int(DIALOG_INFORMATION) << "Device settings applied";
    QTest::newRow("denied") << 4 << int(DIALOG_ERROR) << "Access denied";
    QTest::newRow("other") << 9 << int(DIALOG_ERROR) << "Error save settings";
}

void tst_DeviceExchanger::writeAllBlockAndResult()
{
    QFETCH(int, result);
    QFETCH(int, dialogType);
    QFETCH(QString, text);
    LinkHarness h(DEV_ZT71);
    QVERIFY(h.connectDevice());
    // The simulated device answers the write-all with this code.
    h.sim.writeAllResult = uint8_t(result);
    DeviceSettings[60] = 0x21; // TRANS_PERIOD
    // A fixed plan, so the region check lets the Apply through.
    LoRaWANSettings[0] = 1;
    QSignalSpy applied(&h.link, &DeviceExchanger::settingsApplied);
    QSignalSpy dialogs(&h.link, &DeviceExchanger::showDialog);
    h.link.SaveSettings();
    QVERIFY(applied.wait(30000));
    QVERIFY(QTest::qWaitFor([&] { return dialogs.count() == 1; }, 30000));
    QCOMPARE(int(dialogs.at(0).at(0).value<EDialogType>()), dialogType);
    QCOMPARE(dialogs.at(0).at(1).toString(), text);

    // Table order, not the type list's order, and the stored values.
    QByteArray expected;
    const QList<int> typeIds = DeviceTypesSettings.values(DEV_ZT71);
    // For each of the type's settings, in dictionary order: the id low byte first, a size byte,
    // then the stored bytes.
    for (uint16_t index = 0; index < SETTINGS_STATE_COUNT; ++index) {
        const SettingStateRecord &record = SettingsStateTable[index];
        if (record.type != TYPE_SETTING || !typeIds.contains(record.id))
            continue;
        LinkFrame::appendU16(expected, record.id);
        expected.append(char(record.size));
        expected.append(reinterpret_cast<const char *>(record.storage), record.size);
    }
    QCOMPARE(h.sim.lastWriteAllBlock, expected);
    // The device stored the new value of setting 16.
    QCOMPARE(h.sim.value(16), QByteArray(1, '\x21'));
}

void tst_DeviceExchanger::saveSettingsRefusals()
{
    LinkHarness h(DEV_KV32);
    QSignalSpy dialogs(&h.link, &DeviceExchanger::showDialog);
    // Refused at once, since no port is open.
    h.link.SaveSettings();
    QCOMPARE(dialogs.count(), 1);
    QCOMPARE(dialogs.at(0).at(1).toString(), QString("Can't save settings, device isn't connected"));

    QVERIFY(h.connectDevice());
    const int before = h.sim.received.size();
    LoRaWANSettings[0] = 3; // custom plan, join frequencies set, RX2 missing
    // The join frequencies at offsets 5, 9 and 13 get non-zero values.
    for (const int offset : {5, 9, 13})
        std::memcpy(LoRaWANSettings + offset, "\x40\x42\x0F\x00", 4);
    std::memset(LoRaWANSettings + 69, 0, 4);
    h.link.SaveSettings();
    // The refusal is shown at once.
    QCOMPARE(dialogs.count(), 2);
    QCOMPARE(dialogs.at(1).at(1).toString(), QString("Can't save settings, region settings is empty"));
    // A refused Apply queues nothing.
    QVERIFY(h.link.pendingRequests().isEmpty());

    LoRaWANSettings[0] = 1; // a fixed plan ignores the custom frequencies
    QSignalSpy applied(&h.link, &DeviceExchanger::settingsApplied);
    h.link.SaveSettings();
    QVERIFY(applied.wait(30000));
    // Only this Apply reached the wire; the refused ones sent nothing.
    QCOMPARE(h.wire(before), QStringList({"A"}));
}

void tst_DeviceExchanger::commandAnswer()
{
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    // The device answers every command with code 5.
    h.sim.commandResult = 5;
    QSignalSpy answers(&h.link, &DeviceExchanger::commandAnswer);
    h.link.SendCommand(CMD_RESET_PULSE_COUNTER_2);
    QVERIFY(answers.wait(30000));
    // The answer names the command and passes the device's code through unchanged.
    QCOMPARE(answers.at(0).at(0).value<kv_cmd_e>(), CMD_RESET_PULSE_COUNTER_2);
    QCOMPARE(int(answers.at(0).at(1).value<kv_cmd_result_e>()), 5);
    QVERIFY(h.waitIdle());
}

void tst_DeviceExchanger::slowMeterCommandsWaitForNextSend()
{
    LinkHarness h(DEV_OPW);
    QVERIFY(h.connectDevice());
    // The slow meter's port runs at 9600 baud.
    QCOMPARE(h.link.portBaudRate(), qint32(9600));
    const int before = h.sim.received.size();
    h.link.SendCommand(CMD_RESET_PULSE_COUNTER_1);
    QVERIFY(!h.link.isWaitingForAnswer()); // a send would have started the answer timer
    // The command plus the prefix command put in front of it.
    QCOMPARE(h.link.pendingRequests().size(), 2);
    h.link.LoadState(); // the queue is busy: the tick only sends its head
    QVERIFY(h.waitIdle());
    // The poll added nothing: only prefix 14 and command 4 went out.
    QCOMPARE(h.wire(before), QStringList({"C14", "C4"}));
}

void tst_DeviceExchanger::reservedCommandReplacesPoll()
{
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    QSignalSpy states(&h.link, &DeviceExchanger::StateLoaded);
    // The poll's first read goes unanswered and stays in flight.
    h.sim.silentFrames = 1;
    const int before = h.sim.received.size();
    h.link.LoadState();
    QVERIFY(h.waitFrames(before + 1));
    h.link.SendCommand(CMD_RESERVED_3);
    // Command 3 replaced the rest of the poll; it is the only entry.
    QCOMPARE(h.link.pendingRequests().size(), 1);
    QCOMPARE(h.link.pendingRequests().first(), DeviceExchanger::QueueEntry(CMD_RESERVED_3, SendDeviceCommand));
    // A stray acknowledgement answers nothing; the head, now the command, goes out.
    h.sim.sendFrame(LinkFrame::CmdWriteAck, QByteArray(4, '\0'));
    QVERIFY(h.waitIdle());
    // The poll's first read, then the command.
    QCOMPARE(h.wire(before).mid(0, 2), QStringList({"R1151", "C3"}));
    // The cut poll never reports loading.
    QCOMPARE(states.count(), 0);
}

void tst_DeviceExchanger::firmwareCommandPausesPolling_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("KV32") << int(DEV_KV32);
    // Polling is paused, so no poll tick would carry it.
    QTest::newRow("slow meter, no prefix") << int(DEV_OPW);
}

void tst_DeviceExchanger::firmwareCommandPausesPolling()
{
    QFETCH(int, type);
    LinkHarness h{uint8_t(type)};
    QVERIFY(h.connectDevice());
    QStringList events;
    QObject::connect(&h.link, &DeviceExchanger::pollingPause, [&](bool on) { events << QStringLiteral("pause %1").arg(on); });
    QObject::connect(&h.link, &DeviceExchanger::FWUpdPercent, [&](int p) { events << QStringLiteral("percent %1").arg(p); });
    QObject::connect(&h.link, &DeviceExchanger::FWUpdMessage, [&](const QString &text) { events << text; });
    const int before = h.sim.received.size();
    h.link.SetFirmware(QByteArray(100, '\x01'));
    h.link.SendCommand(CMD_FIRMWARE_UPDATE);
    // Emitted inside SendCommand, in this order.
    QCOMPARE(events, QStringList({"pause 1", "percent 0", "Prepare to update device..."}));
    // No prefix, even for a slow meter, and no poll queued.
    QCOMPARE(h.link.pendingRequests(), QList<DeviceExchanger::QueueEntry>({{CMD_FIRMWARE_UPDATE, SendDeviceCommand}}));
    QVERIFY(h.waitIdle());
    // Only the firmware command, number 2, goes out.
    QCOMPARE(h.wire(before), QStringList({"C2"}));
}

void tst_DeviceExchanger::disconnectStopsRequestInFlight()
{
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    QSignalSpy disconnected(&h.link, &DeviceExchanger::DeviceDisconnected);
    // No answers at all, so the key read stays in flight.
    h.sim.silentFrames = -1;
    h.link.LoadKeys();
    QVERIFY(h.link.isWaitingForAnswer());
    h.link.Disconnect();
    // Disconnect acts before it returns: the link no longer waits, and its queue, port and
    // connected state are all cleared.
    QCOMPARE(disconnected.count(), 1);
    QVERIFY(!h.link.isWaitingForAnswer());
    QVERIFY(h.link.pendingRequests().isEmpty());
    QVERIFY(!h.link.isPortOpen());
    QVERIFY(!h.link.isConnected());
}

void tst_DeviceExchanger::writeAheadKeepsWhatTheUserAskedFor_data()
{
    // What is queued before the write, in the words of LinkHarness::wire()
    // plus "poll", "get" and "keys" for a whole run of reads. The first word
    // is on the wire, some of its run's reads answered already, when the
    // write comes; the expected words follow the write.
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("queued");
    QTest::addColumn<QStringList>("expected");
    // Adds one row with the given name.
    const auto row = [](const char *name, int type, const QStringList &queued, const QStringList &expected) {
        QTest::newRow(name) << type << queued << expected;
    };
    // Each case twice: behind a poll and behind a Get.
    for (const QString head : {"poll", "get"}) {
        const QByteArray behind = head.toLatin1() + ": ";
        // The write goes first. The run it cut starts over whole, and the rest follows in the
        // order asked.
        row(behind + "reset keys, then its key read", DEV_KV32, {head, "C9", "keys"},
            {"W1099", head, "C9", "keys"});
        row(behind + "reset to default, then Apply", DEV_KV32, {head, "C31", "A"}, {"W1099", head, "C31", "A"});
        row(behind + "Join, then Apply", DEV_KV32, {head, "C0", "A"}, {"W1099", head, "C0", "A"});
        row(behind + "Apply, then Get", DEV_KV32, {head, "A", "get"}, {"W1099", head, "A", "get"});
    }
    // The queued W1099, not sent yet, is dropped because the write put ahead already carries that
    // setting. Everything else keeps its place, both writes of 1100 included.
    row("every kind keeps its place; an unsent write of the same setting goes once", DEV_KV32,
        {"poll", "W1100", "P4660", "W1099", "C1", "W1100", "A"},
        {"W1099", "poll", "W1100", "P4660", "C1", "W1100", "A"});
    // A key read that was cut off starts over whole behind the write.
    row("the key read starts over whole", DEV_KV32, {"keys", "W1100"}, {"W1099", "keys", "W1100"});
    // For a slow meter, prefix 14 stays in front of command 4, and command 15 stays after the
    // poll.
    row("meter module prefix and poll suffix stay where they were", DEV_OPW, {"poll", "C4"},
        {"W1099", "poll", "C15", "C14", "C4"});
}

void tst_DeviceExchanger::writeAheadKeepsWhatTheUserAskedFor()
{
    QFETCH(int, type);
    QFETCH(QStringList, queued);
    QFETCH(QStringList, expected);
    LinkHarness h{uint8_t(type)};
    QVERIFY(h.connectDevice());
    // The device takes new keys on a key reset, and its default for a
    // setting Apply writes on a reset to default.
    const KeyReset keyReset = newKeysOnReset(h.sim, uint8_t(type));
    const QList<int> &keys = keyReset.keys;
    const int reset = keyReset.other;
    // What the record holds now, which an Apply after a reset to default must restore on the
    // device.
    const QByteArray applied = hostValues({reset}).value(reset);
    // A reset to default puts 0x5A into that setting on the device.
    h.sim.valuesOnCommand.insert(CMD_RESET_TO_DEFAULT, {{uint16_t(reset), QByteArray(applied.size(), '\x5A')}});
    QSignalSpy settingsLoaded(&h.link, &DeviceExchanger::SettingsLoaded);
    QSignalSpy stateLoaded(&h.link, &DeviceExchanger::StateLoaded);

    QMap<QString, QStringList> runs;
    QList<int> polled = DeviceTypesStates.values(uint8_t(type));
    polled.removeAll(1152); // the radio key is polled from the second generation on
    runs.insert("poll", readsOf(polled));
    runs.insert("get", readsOf(DeviceTypesSettings.values(uint8_t(type))));
    runs.insert("keys", readsOf(keys));
    // Expands run words into their reads; other words stand as they are.
    const auto expand = [&runs](const QStringList &words) {
        QStringList wire;
        for (const QString &word : words)
            wire += runs.value(word, {word});
        return wire;
    };

    const int before = h.sim.received.size();
    for (const QString &word : std::as_const(queued)) {
        ask(h.link, word);
        // Part of the first run has been read when the write comes.
        if (word == queued.first())
            QVERIFY(h.waitFrames(before + 3));
    }
    // The first run is on the wire.
    QVERIFY(h.link.isWaitingForAnswer());

    const QByteArray value("\x11\x22\x33\x44", 4);
    // The urgent write is accepted into the queue.
    QCOMPARE(h.link.writeAheadOfQueue(1099, value), DeviceExchanger::UrgentWrite::Queued);
    QVERIFY(h.waitIdle());
    QTest::qWait(100); // anything still to come has come

    // In front of the write, the reads of the first run that went out before
    // it; behind it, what was asked, once each, in its order, the run cut
    // off starting over whole.
    const QStringList wire = h.wire(before);
    const qsizetype write = wire.indexOf("W1099");
    // At least the three reads waited for went out before the write.
    QVERIFY2(write >= 3, qPrintable(wire.join(' ')));
    // In front of the write there is nothing but the start of the first run.
    QCOMPARE(wire.first(write), runs.value(queued.first()).first(write));
    QCOMPARE(wire.mid(write), expand(expected));
    QCOMPARE(h.sim.value(1099), value);
    // Each Get and poll completes once, the cut one included.
    QCOMPARE(settingsLoaded.count(), int(queued.count("get")));
    QCOMPARE(stateLoaded.count(), int(queued.count("poll")));
    // The keys and settings shown are the device's own, read after what
    // changed them.
    if (queued.contains("keys") || queued.contains("get")) {
        for (const int id : keys)
            QCOMPARE(hostValues({id}).value(id), h.sim.value(uint16_t(id)));
    }
    // The Apply behind the reset put back the value the host held.
    if (queued.contains("C31"))
        QCOMPARE(h.sim.value(uint16_t(reset)), applied);
}

void tst_DeviceExchanger::writesAheadKeepPrefixesAndTheirOrder_data()
{
    // What is queued, its first request on the wire, then the writes put
    // ahead; expected are the writes and commands on the wire in order.
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("queued");
    QTest::addColumn<bool>("unanswered");
    QTest::addColumn<QList<int>>("writes");
    QTest::addColumn<QStringList>("expected");
    // Each id is written ahead on both slow meter types.
    for (const int id : {1099, 1100, int(ID_ONE_WIRE_INDEX), int(ID_FSK_KEY)}) {
        for (const int type : {int(DEV_OPW), int(DEV_OPW_V2)}) {
            const QString write = QStringLiteral("W%1").arg(id);
            // An answered prefix stays with its command in front of the write.
            QTest::addRow("type %d: prefix on the wire, then %s", type, qPrintable(write))
                << type << QStringList{"C0"} << false << QList<int>{id} << QStringList{"C14", "C0", write};
            // The prefix alone goes again; it acts on nothing.
            QTest::addRow("type %d: prefix unanswered, then %s", type, qPrintable(write))
                << type << QStringList{"C9"} << true << QList<int>{id} << QStringList{"C14", "C14", "C9", write};
        }
    }
    // Two writes keep the order asked. Behind a poll they go next; behind an Apply or a command,
    // right after it.
    const QList<int> two{1099, 1100};
    QTest::newRow("two behind a poll") << int(DEV_KV32) << QStringList{"poll"} << false << two
                                       << QStringList{"W1099", "W1100"};
    QTest::newRow("two behind an Apply") << int(DEV_KV32) << QStringList{"A", "C0"} << false << two
                                         << QStringList{"A", "W1099", "W1100", "C0"};
    QTest::newRow("two behind a command") << int(DEV_KV32) << QStringList{"C0", "A"} << false << two
                                          << QStringList{"C0", "W1099", "W1100", "A"};
    QTest::newRow("two behind a prefix") << int(DEV_OPW) << QStringList{"C0"} << false << two
                                         << QStringList{"C14", "C0", "W1099", "W1100"};
}

void tst_DeviceExchanger::writesAheadKeepPrefixesAndTheirOrder()
{
    QFETCH(int, type);
    QFETCH(QStringList, queued);
    QFETCH(bool, unanswered);
    QFETCH(QList<int>, writes);
    QFETCH(QStringList, expected);
    LinkHarness h(uint8_t(type), 500);
    QVERIFY(h.connectDevice());
    // Lets the connection's traffic end, so the wire from here holds only what this test asks.
    QVERIFY(h.waitIdle());
    const int before = h.sim.received.size();
    // The next frame goes unanswered.
    if (unanswered)
        h.sim.silentFrames = 1;
    for (const QString &word : std::as_const(queued))
        ask(h.link, word);
    // A meter module's command waits for the next poll's turn.
    h.link.LoadState();
    QVERIFY(h.link.isWaitingForAnswer());
    for (const int id : std::as_const(writes))
        QCOMPARE(h.link.writeAheadOfQueue(uint16_t(id), QByteArray(8, char(id))), DeviceExchanger::UrgentWrite::Queued);
    QVERIFY(h.waitIdle());
    QTest::qWait(100); // anything still to come has come

    QStringList acting = h.wire(before);
    // Reads are dropped; only writes and commands are compared.
    acting.removeIf([](const QString &word) { return word.startsWith('R'); });
    QCOMPARE(acting, expected);
}

void tst_DeviceExchanger::passwordResults_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    // Codes 52 to 54 each show a text; code 18 shows nothing.
    QTest::newRow("granted") << 52 << "Access granted";
    QTest::newRow("wrong") << 53 << "Wrong password";
    QTest::newRow("attempts") << 54 << "Exceed number of attempts";
    QTest::newRow("not supported") << 18 << QString();
}

void tst_DeviceExchanger::passwordResults()
{
    QFETCH(int, result);
    QFETCH(QString, text);
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    h.sim.passwordResult = uint8_t(result);
    QSignalSpy dialogs(&h.link, &DeviceExchanger::showDialog);
    h.link.SendPassword(1234);
    QVERIFY(h.waitIdle());
    // A second password whose answer is shown proves what the first one showed.
    h.sim.passwordResult = 52;
    h.link.SendPassword(1234);
    QStringList expected;
    // A code without text adds nothing ahead of the second answer's text.
    if (!text.isEmpty())
        expected << text;
    expected << "Access granted";
    // Waits for exactly as many dialogs as expected.
    QVERIFY(QTest::qWaitFor([&] { return dialogs.count() == expected.size(); }, 30000));
    QVERIFY(h.waitIdle());
    QStringList shown;
    for (const QList<QVariant> &dialog : dialogs)
        shown << dialog.at(1).toString();
    QCOMPARE(shown, expected);
}

void tst_DeviceExchanger::requestsRefusedWithoutPort()
{
    LinkHarness h(DEV_KV32);
    QSignalSpy dialogs(&h.link, &DeviceExchanger::showDialog);
    QSignalSpy errors(&h.link, &DeviceExchanger::ExchangeError);
    h.link.setParam(1099);
    h.link.SendCommand(CMD_RESET_KEYS);
    h.link.LoadSettings();
    h.link.LoadKeys();
    h.link.SendPassword(0xBEEF);
    // Each of the five requests is refused at once with an error dialog.
    QCOMPARE(dialogs.count(), 5);
    for (const QList<QVariant> &dialog : dialogs)
        QCOMPARE(dialog.at(0).value<EDialogType>(), DIALOG_ERROR);
    QCOMPARE(dialogs.at(2).at(1).toString(), QString("Can't load settings, device isn't connected"));
    QCOMPARE(dialogs.at(3).at(1).toString(), QString("Can't load keys, device isn't connected"));
    QCOMPARE(dialogs.at(4).at(1).toString(), QString("Can't send password, device isn't connected"));
    QVERIFY(h.link.pendingRequests().isEmpty());
    QVERIFY(!h.link.isWaitingForAnswer());
    // Refusals come as dialogs, never as exchange errors.
    QCOMPARE(errors.count(), 0);

    // A firmware update may wait for the next connection.
    QSignalSpy paused(&h.link, &DeviceExchanger::pollingPause);
    QSignalSpy progress(&h.link, &DeviceExchanger::FWUpdMessage);
    h.link.SetFirmware(QByteArray(100, '\x01'));
    h.link.SendCommand(CMD_FIRMWARE_UPDATE);
    // Polling is paused and the command is kept for later, but no progress text goes out.
    QCOMPARE(paused.count(), 1);
    QCOMPARE(progress.count(), 0);
    QCOMPARE(h.link.pendingRequests().size(), 1);
}

void tst_DeviceExchanger::portSearch_data()
{
    QTest::addColumn<QStringList>("ports"); // "sim", "gone" (cannot open) or "other" (no USB identity)
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("busyMessages");
    QTest::newRow("none") << QStringList({"other"}) << false << 0;
    QTest::newRow("first busy, second free") << QStringList({"gone", "other", "sim"}) << true << 0;
    QTest::newRow("both busy") << QStringList({"gone", "gone"}) << false << 1;
}

void tst_DeviceExchanger::portSearch()
{
    QFETCH(QStringList, ports);
    QFETCH(bool, found);
    QFETCH(int, busyMessages);
    LinkHarness h(DEV_KV32);
    const QString simPort = h.sim.portName();
    // Only "sim" gets the pseudo-terminal's name; every other entry names a path that cannot be
    // opened. "other" entries carry no USB identity.
    h.link.setPortLister([ports, simPort] {
        QList<SerialPortIdentity> list;
        for (const QString &kind : ports) {
            SerialPortIdentity port;
            port.name = kind == "sim" ? simPort : QStringLiteral("/dev/nonexistent-serial-port");
            if (kind != "other") {
                port.vendorId = DeviceExchanger::kUsbVendorId;
                port.productId = DeviceExchanger::kUsbProductId;
            }
            list << port;
        }
        return list;
    });
    QSignalSpy errors(&h.link, &DeviceExchanger::ExchangeError);
    QSignalSpy connected(&h.link, &DeviceExchanger::DeviceConnected);
    // The search depends on the current type; slowMeterNeedsPortName shows the other branch.
    CurrentDeviceType = DEV_KV32;
    QCOMPARE(h.link.SearchDevice(QString()), found);
    // Busy ports give one message in all, not one per port.
    QCOMPARE(errors.count(), busyMessages);
    if (busyMessages)
        QCOMPARE(errors.at(0).at(0).toString(), QString("Device is found, but it's busy"));
    QCOMPARE(h.link.isPortOpen(), found);
    if (found) {
        // The name the link reports may be shorter than the full path.
        QVERIFY(simPort.endsWith(h.link.getPortName()));
        // A found port runs at 115200 baud, unlike the slow meter's 9600.
        QCOMPARE(h.link.portBaudRate(), qint32(115200));
        // Identification follows a successful search.
        QVERIFY(connected.wait(30000));
    }
}

void tst_DeviceExchanger::slowMeterNeedsPortName()
{
    LinkHarness h(DEV_OPW);
    bool listed = false;
    h.link.setPortLister([&listed] {
        listed = true;
        return QList<SerialPortIdentity>();
    });
    QSignalSpy errors(&h.link, &DeviceExchanger::ExchangeError);
    CurrentDeviceType = DEV_OPW;
    // With no port name a slow meter is not searched for: false, no listing, no error.
    QVERIFY(!h.link.SearchDevice(QString()));
    QVERIFY(!listed);
    QVERIFY(!h.link.isPortOpen());
    QCOMPARE(errors.count(), 0);
}

void tst_DeviceExchanger::deviceTextIsDecoded()
{
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    QSignalSpy texts(&h.link, &DeviceExchanger::PrintfReceived);
    QSignalSpy disconnected(&h.link, &DeviceExchanger::DeviceDisconnected);
    // Cyrillic text followed by the bootloader words in capitals.
    const QString words = QString::fromUtf8("Напряжение 3.6 В, GO TO BOOTLOADER");
    // Sent as Windows-1251, which the link must decode back to the same text.
    h.sim.sendText(QTextCodec::codecForName("Windows-1251")->fromUnicode(words));
    QVERIFY(texts.wait(30000));
    QCOMPARE(texts.at(0).at(0).toString(), words);
    QCOMPARE(disconnected.count(), 0); // the bootloader words are case-sensitive
    QVERIFY(h.link.isConnected());
}

void tst_DeviceExchanger::bootloaderTextReconnects()
{
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    QSignalSpy disconnected(&h.link, &DeviceExchanger::DeviceDisconnected);
    QSignalSpy messages(&h.link, &DeviceExchanger::FWUpdMessage);
    QSignalSpy connected(&h.link, &DeviceExchanger::DeviceConnected);
    // The bootloader words in lower case drop the connection and start a reconnect.
    h.sim.sendText("boot: go to bootloader now");
    QVERIFY(disconnected.wait(30000));
    QVERIFY(!h.link.isConnected());
    // The waiting message first, then the reconnection.
    QVERIFY(QTest::qWaitFor([&] { return messages.count() >= 2; }, 30000));
    QCOMPARE(messages.at(0).at(0).toString(), QString("Wait for device reconnection..."));
    QCOMPARE(messages.at(1).at(0).toString(), QString("Device reconnected"));
    // Without a firmware image waiting the device is identified again.
    QVERIFY(connected.wait(30000));
    QVERIFY(h.link.isConnected());
}

void tst_DeviceExchanger::reconnectWaitEndsWithUserChoice_data()
{
    QTest::addColumn<bool>("connectAgain");
    QTest::newRow("connect again") << true;
    QTest::newRow("disconnect") << false;
}

void tst_DeviceExchanger::reconnectWaitEndsWithUserChoice()
{
    QFETCH(bool, connectAgain);
    LinkHarness h(DEV_KV32);
    DeviceExchangerTimings timings = fastTimings(10000);
    timings.reconnectDelayMs = 60000; // the user acts long before the restart is over
    h.link.setTimings(timings);
    QVERIFY(h.connectDevice());
    QSignalSpy errors(&h.link, &DeviceExchanger::ExchangeError);
    QSignalSpy disconnected(&h.link, &DeviceExchanger::DeviceDisconnected);
    h.sim.sendText("boot: go to bootloader now");
    QVERIFY(disconnected.wait(30000));
    // The reconnect is waiting on its timer.
    QVERIFY(h.link.isReconnectPending());

    // Either choice must cancel the pending reconnect.
    if (connectAgain) {
        QVERIFY(h.connectDevice());
    } else {
        h.link.Disconnect();
        QVERIFY(!h.link.isPortOpen());
    }
    // A timer left running would reopen the port under the user's choice.
    QVERIFY(!h.link.isReconnectPending());
    QCOMPARE(h.link.isConnected(), connectAgain);
    // No error comes from the cancelled reconnect.
    QCOMPARE(errors.count(), 0);
}

void tst_DeviceExchanger::clockAnswer_data()
{
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<QStringList>("expected");
    // A clock on today's date is only read; a clock one day behind is read and then written.
    QTest::newRow("today") << 0 << QStringList({"R1008"});
    QTest::newRow("yesterday") << 1 << QStringList({"R1008", "W1008"});
}

void tst_DeviceExchanger::clockAnswer()
{
    QFETCH(int, daysAgo);
    QFETCH(QStringList, expected);
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    // Noon keeps the date clear of midnight and time-zone edges.
    const QDateTime when(QDate::currentDate().addDays(-daysAgo), QTime(12, 0));
    // The device clock, as seconds since the epoch.
    h.sim.setU32(1008, uint32_t(when.toSecsSinceEpoch()));
    const int before = h.sim.received.size();
    QSignalSpy states(&h.link, &DeviceExchanger::StateLoaded);
    h.link.LoadState();
    QVERIFY(states.wait(30000));
    QVERIFY(h.waitIdle());
    QStringList clock;
    // Keeps only the clock's read and write.
    for (const QString &word : h.wire(before))
        if (word.endsWith("1008"))
            clock << word;
    QCOMPARE(clock, expected);
    const uint32_t deviceClock = LinkFrame::readU32(h.sim.value(1008), 0);
    // Either way, the device's clock ends on today's date.
    QCOMPARE(QDateTime::fromSecsSinceEpoch(deviceClock).date(), QDate::currentDate());
}

namespace {
// Global because a Qt message handler is a plain function and cannot capture.
QStringList capturedMessages;
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedMessages << message;
}
} // namespace

void tst_DeviceExchanger::diagnosticsCarryNoSecrets()
{
    LinkHarness h(DEV_KV32_V2);
    // Keys 57 to 61 and 1152 hold 'Z' bytes, whose hex form is 5a, so a leak shows as "ZZ" or
    // "5a5a".
    for (uint16_t id = 57; id <= 61; ++id)
        h.sim.setValue(id, QByteArray(16, 'Z'));
    h.sim.setValue(1152, QByteArray(8, 'Z'));
    capturedMessages.clear();
    // Catches every log line from here on, the connection's included.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    const bool connected = h.connectDevice();
    h.sim.wrongSizeByte = 1; // a key answer that is not stored
    h.link.LoadKeys();
    h.link.LoadState();
    // The written setting holds 'Z' too.
    std::memset(FindSettingRecord(1150)->storage, 'Z', 8);
    h.link.setParam(1150);
    // 0xBEEF is 48879 in decimal; the checks below look for both forms.
    h.link.SendPassword(0xBEEF);
    const bool idle = h.waitIdle();
    // Restored before any QVERIFY, since a failing check returns at once and would leave the
    // handler installed; hence the results are kept in locals first.
    qInstallMessageHandler(previous);
    QVERIFY(connected);
    QVERIFY(idle);
    // Something was logged, so the loop checks real output.
    QVERIFY(!capturedMessages.isEmpty());
    for (const QString &message : capturedMessages) {
        QVERIFY2(!message.contains("ZZ") && !message.contains("5a5a", Qt::CaseInsensitive), qPrintable(message));
        QVERIFY2(!message.contains("48879") && !message.contains("beef", Qt::CaseInsensitive), qPrintable(message));
    }
}

QTEST_GUILESS_MAIN(tst_DeviceExchanger)
#include "tst_deviceexchanger.moc"
