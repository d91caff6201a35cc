// The device link when the line misbehaves: frames cut or merged, echoes,
// stray text, damaged or short frames, answers out of step, silence.

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <limits>

#include "device_types.h"
#include "deviceexchanger.h"
#include "fake_system.h"
#include "firmware_recorder.h"
#include "linkframe.h"
#include "simdevice.h"
#include "simdevice_harness.h"

namespace {

const QStringList kKeyReads = {"R61", "R60", "R59", "R58", "R57"};

QByteArray hostValue(uint16_t id)
{
    const SettingStateRecord *record = FindSettingRecord(id);
    return QByteArray(reinterpret_cast<const char *>(record->storage), record->size);
}

void setHostValue(uint16_t id, const QByteArray &value)
{
    const SettingStateRecord *record = FindSettingRecord(id);
    QCOMPARE(value.size(), int(record->size));
    std::memcpy(record->storage, value.constData(), record->size);
}

void giveKeys(SimDevice &sim)
{
    for (uint16_t id = 57; id <= 61; ++id)
        sim.setValue(id, QByteArray(16, char(id)));
}

void verifyKeysCopied(const SimDevice &sim)
{
    for (uint16_t id = 57; id <= 61; ++id)
        QCOMPARE(hostValue(id), sim.value(id));
}

// Asks for `request` ("keys", "join", "write", "write-all", "password") and
// returns the words it puts on the wire when each goes once.
QStringList ask(DeviceExchanger &link, const QString &request)
{
    if (request == "keys") {
        link.LoadKeys();
        return kKeyReads;
    }
    if (request == "join") {
        link.SendCommand(CMD_JOIN_NETWORK);
        return {"C0"};
    }
    if (request == "write") {
        link.setParam(ID_FACTORY_SERIAL_NUMBER);
        return {QStringLiteral("W%1").arg(ID_FACTORY_SERIAL_NUMBER)};
    }
    if (request == "write-all") {
        link.SaveSettings();
        return {"A"};
    }
    link.SendPassword(1234);
    return {"P1234"};
}

// What the requester of `request` hears when the device gave it no answer,
// or announced its restart in its place; empty for a read.
QString notConfirmed(const QString &request, bool restarted)
{
    const QString name = keyTextsOf({int(ID_FACTORY_SERIAL_NUMBER)});
    const QMap<QString, QStringList> texts{
        {"join",
         {"The device did not confirm command 0: it gave no answer.",
          "The device did not confirm command 0: it announced its restart instead of answering. The command may "
          "have been carried out."}},
        {"write",
         {name + " was not confirmed: the device gave no answer.",
          name + " was not confirmed: the device announced its restart instead of answering. It may have been "
                 "written."}},
        {"write-all",
         {"Device settings were not confirmed: the device gave no answer. Once it is connected again, Get settings "
          "shows what it holds.",
          "Device settings were not confirmed: the device announced its restart instead of answering. They may have "
          "been written; Get settings shows what the device holds."}},
        {"password",
         {"The password was not confirmed: the device gave no answer.",
          "The password was not confirmed: the device announced its restart instead of answering. It may have been "
          "checked."}}};
    return texts.value(request).value(restarted ? 1 : 0);
}

// Asks for `request`: each of its requests goes once, the device's answers
// are taken and told as it gave them, and the link stays.
void verifyAnsweredOnce(LinkHarness &h, const QString &request)
{
    FirmwareRecorder events(h.link);
    QSignalSpy answers(&h.link, &DeviceExchanger::commandAnswer);
    QSignalSpy dialogs(&h.link, &DeviceExchanger::showDialog);
    const int before = int(h.sim.received.size());
    const QStringList words = ask(h.link, request);
    QVERIFY(h.waitIdle());
    QTest::qWait(100); // anything still to come has come
    QCOMPARE(h.wire(before), words);
    if (request == "keys")
        verifyKeysCopied(h.sim);
    if (request == "write")
        QCOMPARE(h.sim.value(ID_FACTORY_SERIAL_NUMBER), hostValue(ID_FACTORY_SERIAL_NUMBER));
    QCOMPARE(answers.size(), request == "join" ? 1 : 0);
    if (request == "join")
        QCOMPARE(answers.first().at(1).value<kv_cmd_result_e>(), CMD_RESULT_SUCCESS);
    QStringList told;
    for (const QList<QVariant> &dialog : std::as_const(dialogs))
        told << dialog.at(1).toString();
    QCOMPARE(told, request == "write-all"  ? QStringList({"Device settings applied"})
                   : request == "password" ? QStringList({"Access granted"})
                                           : QStringList());
    QVERIFY(events.exchangeErrors.isEmpty());
    QVERIFY(h.link.isConnected());
}

// The device takes the next request and, in place of its answer, announces
// that it restarts.
void restartInPlaceOfTheNextAnswer(SimDevice &sim)
{
    sim.silentFrames = 1;
    QObject::connect(&sim, &SimDevice::hostFrame, &sim, [&sim] {
        if (sim.silentFrames != 0)
            sim.sendText("Device go to bootloader\r\n");
    });
}

} // namespace

class tst_DeviceExchangerFaults : public QObject
{
    Q_OBJECT
private slots:
    void streamCutting_data();
    void streamCutting();
    void unframedBytesBeforeFrameAreSkipped();
    void receiveBufferIsBounded();
    void floodEndsLink_data();
    void floodEndsLink();
    void answerAfterNoiseNeedsNoTimeout();
    void vanishedDeviceEndsLinkAtOnce();
    void droppedFramesResendOnce_data();
    void droppedFramesResendOnce();
    void valueOfUnknownSizeOrId();
    void outOfStepAnswerKeepsQueue();
    void readGivenUpAfterRepeatedOtherIds();
    void unexpectedCommandRemovesRead();
    void unknownKindAnswerTellsTheRequester_data();
    void unknownKindAnswerTellsTheRequester();
    void damagedFrameRepeatsOnlyWhatMayGoTwice_data();
    void damagedFrameRepeatsOnlyWhatMayGoTwice();
    void answerOfAnotherKindEndsWhatActsOnce_data();
    void answerOfAnotherKindEndsWhatActsOnce();
    void answerOfAnotherKindToAReadKeepsItsRepeats_data();
    void answerOfAnotherKindToAReadKeepsItsRepeats();
    void stalledAnswerEndsWhatActsOnce_data();
    void stalledAnswerEndsWhatActsOnce();
    void damagedAnswersCountOncePerRequest_data();
    void damagedAnswersCountOncePerRequest();
    void requestBehindWhatEndsAtItsTimeoutGoesByItself_data();
    void requestBehindWhatEndsAtItsTimeoutGoesByItself();
    void urgentWriteGoesBehindTheRequestOnTheWire_data();
    void urgentWriteGoesBehindTheRequestOnTheWire();
    void unconfirmedUrgentWriteGivesBackOnlyWhatTheDeviceLastGave_data();
    void unconfirmedUrgentWriteGivesBackOnlyWhatTheDeviceLastGave();
    void secondUrgentWriteKeepsWhatTheDeviceLastGave();
    void plansReadForADroppedImageGoesBehindTheCommandOnTheWire_data();
    void plansReadForADroppedImageGoesBehindTheCommandOnTheWire();
    void lateAnswerNeverDropsQueuedWrite_data();
    void lateAnswerNeverDropsQueuedWrite();
    void clearedQueueForgetsTheRequestInFlight();
    void requestQueuedBehindALateAnswer_data();
    void requestQueuedBehindALateAnswer();
    void lateDuplicateAnswersDropped_data();
    void lateDuplicateAnswersDropped();
    void writeAllResultAnsweringNothingSendsNothing_data();
    void writeAllResultAnsweringNothingSendsNothing();
    void frameAnsweringNothingFreesNothing_data();
    void frameAnsweringNothingFreesNothing();
    void answerPausedInsideIsTakenOnce_data();
    void answerPausedInsideIsTakenOnce();
    void frameThatNeverEndsIsDroppedAtTheTimeout_data();
    void frameThatNeverEndsIsDroppedAtTheTimeout();
    void linkLossOnThirdTimeout();
    void textOrStatusInPlaceOfTheAnswerGivesNoFreshRepeats_data();
    void textOrStatusInPlaceOfTheAnswerGivesNoFreshRepeats();
    void restartAnnouncedInPlaceOfTheAnswerIsTold_data();
    void restartAnnouncedInPlaceOfTheAnswerIsTold();
    void restartTextsOutsideAnUpdateOnlyReconnect();
    void everyAskedRequestEndsToldWhenTheQueueIsEmptied_data();
    void everyAskedRequestEndsToldWhenTheQueueIsEmptied();
    void falseStartInFrontOfAnAnswerIsNoise_data();
    void falseStartInFrontOfAnAnswerIsNoise();
    void damagedAnswerBehindNoiseGoesAgainAtOnce_data();
    void damagedAnswerBehindNoiseGoesAgainAtOnce();
    void timeoutCountStartsFreshOnNewConnection();
    void disconnectBeforeIdentificationSendsNothing();
};

void tst_DeviceExchangerFaults::streamCutting_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("frames split over reads") << "split";
    QTest::newRow("text frame and answer in one read") << "merged";
    QTest::newRow("host frames echoed") << "echo";
    QTest::newRow("unframed line behind an answer") << "line";
}

void tst_DeviceExchangerFaults::streamCutting()
{
    QFETCH(QString, fault);
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    giveKeys(h.sim); // values the host has not seen yet
    QSignalSpy texts(&h.link, &DeviceExchanger::PrintfReceived);
    if (fault == "split")
        h.sim.splitAnswers = true;
    else if (fault == "merged")
        h.sim.beforeNextAnswer = LinkFrame::build(LinkFrame::CmdText, "hello");
    else if (fault == "echo")
        h.sim.echoHostFrames = true;
    else
        h.sim.afterNextAnswer = "modem: boot 1.0\r\n";

    const int before = h.sim.received.size();
    h.link.LoadKeys();
    QVERIFY(h.waitIdle());
    QCOMPARE(h.wire(before), kKeyReads);
    verifyKeysCopied(h.sim);
    QCOMPARE(texts.count(), fault == "merged" ? 1 : 0);
}

void tst_DeviceExchangerFaults::unframedBytesBeforeFrameAreSkipped()
{
    LinkHarness h(DEV_KV32, 60000);
    QVERIFY(h.connectDevice());
    giveKeys(h.sim); // values the host has not seen yet
    h.sim.sendRaw("partial"); // no line end; the answer behind it is still taken
    const int before = h.sim.received.size();
    h.link.LoadKeys();
    QVERIFY(h.waitIdle());
    QCOMPARE(h.wire(before), kKeyReads);
    verifyKeysCopied(h.sim);
}

void tst_DeviceExchangerFaults::receiveBufferIsBounded()
{
    LinkHarness h(DEV_KV32, 1000);
    QVERIFY(h.connectDevice());
    giveKeys(h.sim); // values the host has not seen yet
    QSignalSpy errors(&h.link, &DeviceExchanger::ExchangeError);
    h.sim.sendRaw(QByteArray(70000, 'x')); // noise without any line end
    h.link.LoadKeys();
    QVERIFY(h.waitIdle());
    verifyKeysCopied(h.sim);
    QCOMPARE(errors.count(), 0);
}

void tst_DeviceExchangerFaults::floodEndsLink_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("random bytes") << int(SimDevice::Flood::Noise);
    QTest::newRow("frames with bad checksums") << int(SimDevice::Flood::BadChecksums);
}

void tst_DeviceExchangerFaults::floodEndsLink()
{
    QFETCH(int, kind);
    // Time-outs alone would take three minutes: the broken frames must count.
    LinkHarness h(DEV_KV32, 60000);
    QVERIFY(h.connectDevice());
    QSignalSpy errors(&h.link, &DeviceExchanger::ExchangeError);
    QSignalSpy disconnected(&h.link, &DeviceExchanger::DeviceDisconnected);
    qsizetype largestBuffer = 0;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        largestBuffer = qMax(largestBuffer, h.link.pendingReceivedBytes());
    });
    sampler.start(1);

    h.sim.startFlood(SimDevice::Flood(kind));
    QVERIFY(QTest::qWaitFor([&] { return h.sim.bytesOut > 200000; }, 30000));
    QCOMPARE(errors.count(), 0); // rubbish with nothing asked is only rubbish
    // Answers the flood carries would be read wherever they stand: the
    // device gives none, so only the rubbish can end the link.
    h.sim.silentFrames = -1;
    const int before = h.sim.received.size();
    h.link.LoadKeys();
    QVERIFY(QTest::qWaitFor([&] { return disconnected.count() == 1; }, 30000));
    h.sim.stopFlood();
    h.sim.silentFrames = 0;
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(), QString("Connection with device is lost"));
    QVERIFY(!h.link.isPortOpen());
    QVERIFY(largestBuffer <= 4 * (LinkFrame::kMaxPayload + 6));

    // The next connection's frames come behind everything the lost one sent:
    // the request went out at most three times. (Closing the lost port may
    // discard a repeat still in its write buffer, so fewer can arrive.)
    QVERIFY(h.connectDevice());
    const QStringList wire = h.wire(before);
    const QStringList sent = wire.mid(0, wire.indexOf("W1008"));
    QVERIFY2(!sent.isEmpty() && sent.size() <= 3 && sent.count("R61") == sent.size(), qPrintable(sent.join(' ')));
}

void tst_DeviceExchangerFaults::answerAfterNoiseNeedsNoTimeout()
{
    LinkHarness h(DEV_KV32, 60000);
    QVERIFY(h.connectDevice());
    giveKeys(h.sim); // values the host has not seen yet
    QSignalSpy errors(&h.link, &DeviceExchanger::ExchangeError);
    h.sim.startFlood(SimDevice::Flood::Noise);
    QVERIFY(QTest::qWaitFor([&] { return h.sim.bytesOut > 100000; }, 30000));
    h.sim.stopFlood();
    // The noise ends inside a frame that announces far more than comes.
    h.sim.sendRaw(QByteArray::fromHex("aa00100700000000"));

    const int before = h.sim.received.size();
    h.link.LoadKeys();
    QVERIFY(h.waitIdle());
    QCOMPARE(h.wire(before), kKeyReads); // no read went twice, so none waited for its time-out
    verifyKeysCopied(h.sim);
    QCOMPARE(errors.count(), 0);
}

void tst_DeviceExchangerFaults::vanishedDeviceEndsLinkAtOnce()
{
    LinkHarness h(DEV_KV32, 60000); // far beyond the wait below
    QVERIFY(h.connectDevice());
    QStringList events;
    QObject::connect(&h.link, &DeviceExchanger::ExchangeError, [&](const QString &text) { events << text; });
    QObject::connect(&h.link, &DeviceExchanger::DeviceDisconnected, [&] { events << "disconnected"; });
    h.link.LoadKeys();
    h.sim.vanish();
    QVERIFY(QTest::qWaitFor([&] { return events.contains("disconnected"); }, 30000));
    QCOMPARE(events, QStringList({"Connection with device is lost", "disconnected"}));
    QVERIFY(!h.link.isPortOpen());
    QVERIFY(!h.link.isConnected());
    QVERIFY(!h.link.isWaitingForAnswer());
    QVERIFY(h.link.pendingRequests().isEmpty());
}

void tst_DeviceExchangerFaults::droppedFramesResendOnce_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("bad checksum") << "crc";
    QTest::newRow("too short for a value") << "short";
    QTest::newRow("length beyond any frame") << "length";
}

void tst_DeviceExchangerFaults::droppedFramesResendOnce()
{
    QFETCH(QString, fault);
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    giveKeys(h.sim); // values the host has not seen yet
    const int before = h.sim.received.size();
    if (fault == "crc") {
        h.sim.corruptCrc = 1;
    } else if (fault == "short") {
        h.sim.truncateAnswers = 1;
    } else {
        h.sim.silentFrames = 1;
    }
    h.link.LoadKeys();
    if (fault == "length") {
        QVERIFY(h.waitFrames(before + 1));
        h.sim.sendRaw(QByteArray::fromHex("AAFFFF07") + QByteArray(20, '\x01'));
    }
    QVERIFY(h.waitIdle());
    QCOMPARE(h.wire(before), QStringList({"R61"}) + kKeyReads);
    verifyKeysCopied(h.sim);
}

void tst_DeviceExchangerFaults::valueOfUnknownSizeOrId()
{
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    giveKeys(h.sim); // values the host has not seen yet
    const QByteArray old61 = hostValue(61);
    h.sim.wrongSizeByte = 1;
    const int before = h.sim.received.size();
    h.link.LoadKeys();
    QVERIFY(h.waitIdle());
    QCOMPARE(h.wire(before), kKeyReads); // the read is answered, only not stored
    QCOMPARE(hostValue(61), old61);
    QCOMPARE(hostValue(60), h.sim.value(60));
    QVERIFY(h.link.unknownParameters().contains(61));

    // A value for an id the dictionary lacks changes no image.
    h.sim.silentFrames = 1;
    h.link.LoadKeys();
    QVERIFY(h.waitFrames(before + 6));
    QByteArray payload;
    LinkFrame::appendU32(payload, h.sim.received.last().sequence());
    LinkFrame::appendU16(payload, 1089);
    payload.append(char(2)).append("\x01\x02", 2);
    h.sim.sendFrame(LinkFrame::CmdParamValue, payload);
    QVERIFY(h.waitIdle());
    QVERIFY(h.link.unknownParameters().contains(1089));
    QCOMPARE(h.wire(before + 5), QStringList({"R61"}) + kKeyReads);
}

void tst_DeviceExchangerFaults::outOfStepAnswerKeepsQueue()
{
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    giveKeys(h.sim); // values the host has not seen yet
    QSignalSpy states(&h.link, &DeviceExchanger::StateLoaded);
    h.sim.answerOtherId = 1;
    const int before = h.sim.received.size();
    h.link.LoadState();
    QVERIFY(states.wait(30000));
    QVERIFY(h.waitIdle());
    // The read answered for the wrong id goes out once more; the poll still ends.
    const QStringList wire = h.wire(before);
    QCOMPARE(wire.at(0), wire.at(1));
    QCOMPARE(states.count(), 1);
}

void tst_DeviceExchangerFaults::readGivenUpAfterRepeatedOtherIds()
{
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    giveKeys(h.sim);
    const QByteArray old61 = hostValue(61);
    h.sim.answerOtherId = 3;
    const int before = h.sim.received.size();
    h.link.LoadKeys();
    QVERIFY(h.waitIdle());
    QCOMPARE(h.wire(before), QStringList({"R61", "R61", "R61", "R60", "R59", "R58", "R57"}));
    QCOMPARE(hostValue(61), old61);
    QCOMPARE(hostValue(60), h.sim.value(60));
}

void tst_DeviceExchangerFaults::unexpectedCommandRemovesRead()
{
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    giveKeys(h.sim); // values the host has not seen yet
    const QByteArray old61 = hostValue(61);
    h.sim.silentFrames = 1;
    const int before = h.sim.received.size();
    h.link.LoadKeys();
    QVERIFY(h.waitFrames(before + 1));
    h.sim.sendFrame(0x20, QByteArray(5, '\0'));
    QVERIFY(h.waitIdle());
    QCOMPARE(h.wire(before), kKeyReads);
    QCOMPARE(hostValue(61), old61);
    QCOMPARE(hostValue(60), h.sim.value(60));
}

void tst_DeviceExchangerFaults::unknownKindAnswerTellsTheRequester_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("ownAnswer"); // the request's own answer follows the unknown frame
    QTest::addColumn<bool>("damaged");   // instead, its own answer arrives damaged, and nothing else comes
    QTest::addColumn<QString>("told");   // what its requester hears last
    QTest::addColumn<int>("result");     // of commandAnswer, -1 for none
    const QString noResult = QStringLiteral("a frame of an unknown kind (0x20) and gave no result");
    const QString notSentAgain = QStringLiteral("arrived damaged. It was not sent again");
    const QString firstKey = keyTextsOf({DeviceTypesSettings.values(DEV_KV32).first()});
    const QString unread = QStringLiteral("Device settings received, but 1 setting could not be read: %1. Apply "
                                          "settings would write the value shown for it.")
                               .arg(firstKey);
    // A read ends unread at once; whatever acts waits for its own answer.
    QTest::newRow("settings read") << "read" << false << false << unread << -1;
    QTest::newRow("settings read, its value late") << "read" << true << false << unread << -1;
    QTest::newRow("write-all, no result") << "write-all" << false << false
                                          << "Device settings were not applied: the device answered with " + noResult + "."
                                          << -1;
    QTest::newRow("write-all, refused") << "write-all" << true << false << "Access denied" << -1;
    QTest::newRow("password, no result") << "password" << false << false
                                         << "The password was not checked: the device answered with " + noResult + "."
                                         << -1;
    QTest::newRow("password, granted") << "password" << true << false << "Access granted" << -1;
    QTest::newRow("join, no result") << "join" << false << false
                                     << "The device did not confirm command 0: it answered with " + noResult + "."
                                     << int(DeviceExchanger::kCommandNotConfirmed);
    QTest::newRow("join, done") << "join" << true << false << QString() << 0;
    QTest::newRow("command 3, no result") << "command 3" << false << false
                                          << "The device did not confirm command 3: it answered with " + noResult + "."
                                          << int(DeviceExchanger::kCommandNotConfirmed);
    QTest::newRow("command 3, done") << "command 3" << true << false << QString() << 0;
    QTest::newRow("update command, no result")
        << "update" << false << false
        << "The device answered the firmware update command with " + noResult
               + ", so the update did not start: no firmware was written, and the image is kept. Should the device "
                 "restart into its bootloader, you are asked before the image is written."
        << int(DeviceExchanger::kCommandNotConfirmed);
    QTest::newRow("update command, refused") << "update" << true << false << "Device refused the firmware update" << 9;
    // An answer that arrived damaged shows the device heard the request:
    // whatever acts is ended at its time-out as not confirmed, once.
    QTest::newRow("join, answer damaged")
        << "join" << false << true
        << "The device did not confirm command 0: its answer arrived damaged. The command was not sent again, since "
           "the device may have carried it out."
        << int(DeviceExchanger::kCommandNotConfirmed);
    QTest::newRow("password, answer damaged")
        << "password" << false << true
        << "The password was not confirmed: the device's answer " + notSentAgain
               + ", since a second copy would count as another attempt."
        << -1;
    QTest::newRow("write of one setting, answer damaged")
        << "write" << false << true
        << keyTextsOf({int(ID_FACTORY_SERIAL_NUMBER)}) + " was not confirmed: the device's answer " + notSentAgain + "."
        << -1;
    QTest::newRow("write-all, answer damaged")
        << "write-all" << false << true
        << "Device settings were not confirmed: the device's answer arrived damaged. They were not sent again; Get "
           "settings shows what the device holds."
        << -1;
    QTest::newRow("update command, answer damaged")
        << "update" << false << true
        << "The device's answer to the firmware update command arrived damaged, so the update did not start: no "
           "firmware was written, and the image is kept. Should the device restart into its bootloader, you are "
           "asked before the image is written."
        << int(DeviceExchanger::kCommandNotConfirmed);
}

// A frame of a kind the link does not know, while a request is on the wire,
// ends no request untold: a read ends unread at once; a request that acts
// waits for its own answer, and without one its time-out ends it as not
// done, told to its requester, and it never goes a second time.
void tst_DeviceExchangerFaults::unknownKindAnswerTellsTheRequester()
{
    QFETCH(QString, request);
    QFETCH(bool, ownAnswer);
    QFETCH(bool, damaged);
    QFETCH(QString, told);
    QFETCH(int, result);
    LinkHarness h(DEV_KV32, 500);
    QVERIFY(h.connectDevice());
    FirmwareRecorder events(h.link);
    QSignalSpy dialogs(&h.link, &DeviceExchanger::showDialog);
    QSignalSpy answers(&h.link, &DeviceExchanger::commandAnswer);
    QSignalSpy applied(&h.link, &DeviceExchanger::settingsApplied);
    QSignalSpy loaded(&h.link, &DeviceExchanger::SettingsLoaded);
    QSignalSpy ended(&h.link, &DeviceExchanger::firmwareTransferEnded);
    const QByteArray unknown = LinkFrame::build(0x20, QByteArray(5, '\0'));
    h.sim.writeAllResult = 4;
    h.sim.commandResult = request == "update" ? 9 : 0;
    if (damaged)
        h.sim.corruptCrc = 1;
    else if (ownAnswer)
        h.sim.beforeNextAnswer = unknown;
    else
        h.sim.silentFrames = 1;
    const int before = int(h.sim.received.size());

    QString word;
    if (request == "read") {
        h.link.LoadSettings();
        word = QStringLiteral("R%1").arg(DeviceTypesSettings.values(DEV_KV32).first());
    } else if (request == "write-all") {
        h.link.SaveSettings();
        word = "A";
    } else if (request == "password") {
        h.link.SendPassword(1234);
        word = "P1234";
    } else if (request == "join") {
        h.link.SendCommand(CMD_JOIN_NETWORK);
        word = "C0";
    } else if (request == "command 3") {
        h.link.SendCommand(CMD_RESERVED_3);
        word = "C3";
    } else if (request == "write") {
        h.link.setParam(ID_FACTORY_SERIAL_NUMBER);
        word = QStringLiteral("W%1").arg(ID_FACTORY_SERIAL_NUMBER);
    } else {
        h.link.SetFirmware(firmwareImage(1000));
        h.link.SendCommand(CMD_FIRMWARE_UPDATE);
        word = "C2";
    }
    if (!ownAnswer && !damaged) {
        QVERIFY(h.waitFrames(before + 1));
        h.sim.sendRaw(unknown);
    }

    if (request == "update") {
        QVERIFY(QTest::qWaitFor([&] { return ended.count() == 1; }, 30000));
        QCOMPARE(events.messages.last(), told);
        QCOMPARE(events.percents.last(), -1);
        QCOMPARE(events.pauses, QList<bool>({true, false}));
        // Refused, the image goes; unanswered, the device may be restarting,
        // and the image waits for the user's word.
        QCOMPARE(h.link.isFirmwareKept(), !ownAnswer);
        QVERIFY(!h.link.isFirmwareUpdateRunning());
        QCOMPARE(int(answers.first().at(1).value<kv_cmd_result_e>()), result);
    } else if (result >= 0) {
        QVERIFY(QTest::qWaitFor([&] { return answers.count() == 1; }, 30000));
        QCOMPARE(int(answers.first().at(1).value<kv_cmd_result_e>()), result);
    } else {
        QVERIFY(QTest::qWaitFor([&] { return !dialogs.isEmpty(); }, 30000));
    }
    QVERIFY(h.waitIdle());
    QTest::qWait(100); // anything still to come has come
    if (!told.isEmpty() && request != "update") {
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.last().at(1).toString(), told);
    } else if (request != "update") {
        QCOMPARE(dialogs.size(), 0);
    }
    QCOMPARE(answers.size(), result >= 0 ? 1 : 0);
    QCOMPARE(applied.size(), request == "write-all" ? 1 : 0);
    QCOMPARE(loaded.size(), request == "read" ? 1 : 0);
    QCOMPARE(h.wire(before).count(word), 1);
    QVERIFY(events.exchangeErrors.isEmpty());
    QVERIFY(h.link.isConnected());
}

void tst_DeviceExchangerFaults::damagedFrameRepeatsOnlyWhatMayGoTwice_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("impossibleLength"); // or a bad checksum
    QTest::newRow("update command, bad checksum") << "update" << false;
    QTest::newRow("update command, impossible length") << "update" << true;
    QTest::newRow("join command, bad checksum") << "join" << false;
    QTest::newRow("password, bad checksum") << "password" << false;
}

// A damaged frame in front of the answer may have been an answer itself: a
// request whose second copy would act twice waits for its own answer.
void tst_DeviceExchangerFaults::damagedFrameRepeatsOnlyWhatMayGoTwice()
{
    QFETCH(QString, request);
    QFETCH(bool, impossibleLength);
    LinkHarness h(DEV_KV32, 60000);
    QVERIFY(h.connectDevice());
    FirmwareRecorder events(h.link);
    QSignalSpy answers(&h.link, &DeviceExchanger::commandAnswer);
    QSignalSpy dialogs(&h.link, &DeviceExchanger::showDialog);
    QByteArray damaged = LinkFrame::build(LinkFrame::CmdCommandAnswer, QByteArray(5, '\0'));
    damaged[damaged.size() - 1] = char(damaged[damaged.size() - 1] ^ 0x5A);
    if (impossibleLength)
        damaged = QByteArray::fromHex("AAFFFF03") + QByteArray(8, '\x01');
    h.sim.beforeNextAnswer = damaged;
    const QByteArray image = firmwareImage(1000);
    const int before = int(h.sim.received.size());

    if (request == "update") {
        h.sim.bootloaderOnUpdateCommand = true;
        h.sim.firmwareSize = image.size();
        h.link.SetFirmware(image);
        h.link.SendCommand(CMD_FIRMWARE_UPDATE);
        QVERIFY2(QTest::qWaitFor([&] { return events.count("Frimware uploading done, device disconnected") == 1; },
                                 30000),
                 qPrintable(events.messages.join('|')));
        QCOMPARE(h.sim.firmware, image);
        QCOMPARE(h.sim.lineSinceRestart, image); // no second command reached the restarting device
        QCOMPARE(h.wire(before), QStringList({"C2"}));
        return;
    }
    if (request == "join")
        h.link.SendCommand(CMD_JOIN_NETWORK);
    else
        h.link.SendPassword(1234);
    QVERIFY(h.waitIdle());
    QCOMPARE(h.wire(before), QStringList({request == "join" ? "C0" : "P1234"}));
    QCOMPARE(answers.size(), request == "join" ? 1 : 0);
    QTRY_COMPARE(dialogs.size(), request == "join" ? 0 : 1);
}

void tst_DeviceExchangerFaults::answerOfAnotherKindEndsWhatActsOnce_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("kind");
    const QList<int> answerKinds{LinkFrame::CmdCommandAnswer, LinkFrame::CmdWriteAck, LinkFrame::CmdParamValue,
                                LinkFrame::CmdWriteAllResult, LinkFrame::CmdPasswordResult,
                                LinkFrame::CmdFileTransferAnswer};
    const QList<std::pair<const char *, int>> requests{{"password", LinkFrame::CmdPasswordResult},
                                                       {"join", LinkFrame::CmdCommandAnswer},
                                                       {"link check", LinkFrame::CmdCommandAnswer},
                                                       {"update command", LinkFrame::CmdCommandAnswer},
                                                       {"radio key ahead of the queue", LinkFrame::CmdWriteAck},
                                                       {"write-all", LinkFrame::CmdWriteAllResult}};
    for (const auto &[request, ownKind] : requests) {
        for (const int kind : answerKinds) {
            if (kind != ownKind)
                QTest::addRow("%s answered 0x%02X", request, kind) << QString::fromLatin1(request) << kind;
        }
    }
}

// The device answers every copy of a request that acts with a frame of
// another request's kind, carrying the request's own sequence number: it
// heard the request but gave it no result. The request goes once and ends at
// its time-out, told as not confirmed.
void tst_DeviceExchangerFaults::answerOfAnotherKindEndsWhatActsOnce()
{
    QFETCH(QString, request);
    QFETCH(int, kind);
    LinkHarness h(DEV_KV32, 300);
    QVERIFY(h.connectDevice());
    FirmwareRecorder events(h.link);
    QSignalSpy answers(&h.link, &DeviceExchanger::commandAnswer);
    QSignalSpy ended(&h.link, &DeviceExchanger::firmwareTransferEnded);
    QSignalSpy applied(&h.link, &DeviceExchanger::settingsApplied);
    h.sim.otherKind = uint8_t(kind);
    h.sim.otherKindAnswers = -1;
    const int before = int(h.sim.received.size());
    const QString other = QStringLiteral("a frame of another kind (%1)").arg(LinkText::codeText(uint8_t(kind)));
    const auto command = [&](kv_cmd_e code) {
        h.link.SendCommand(code);
        return QStringLiteral("The device did not confirm command %1: it answered with %2, which is no command "
                              "result. The command was not sent again, since the device may have carried it out.")
            .arg(int(code))
            .arg(other);
    };
    QString word;
    QString told;
    if (request == "password") {
        h.link.SendPassword(1234);
        word = "P1234";
        told = "The password was not confirmed: the device answered with " + other
               + ", which is no password result. It was not sent again, since a second copy would count as another "
                 "attempt.";
    } else if (request == "join") {
        told = command(CMD_JOIN_NETWORK);
        word = "C0";
    } else if (request == "link check") {
        told = command(CMD_LINK_CHECK);
        word = "C1";
    } else if (request == "update command") {
        h.link.SetFirmware(firmwareImage(1000));
        h.link.SendCommand(CMD_FIRMWARE_UPDATE);
        word = "C2";
        told = "The device answered the firmware update command with " + other
               + ", which is no command result, so the update did not start: no firmware was written, and the image "
                 "is kept. Should the device restart into its bootloader, you are asked before the image is written.";
    } else if (request == "write-all") {
        h.link.SaveSettings();
        word = "A";
        told = "Device settings were not confirmed: the device answered with " + other
               + ", which is no result of writing them. They were not sent again; Get settings shows what the device "
                 "holds.";
    } else {
        QCOMPARE(h.link.writeAheadOfQueue(ID_FSK_KEY, QByteArray::fromHex("0102030405060708")),
                 DeviceExchanger::UrgentWrite::Queued);
        word = QStringLiteral("W%1").arg(ID_FSK_KEY);
        told = keyTextsOf({int(ID_FSK_KEY)}) + " was not confirmed: the device answered with " + other
               + ", which is no write acknowledgement. It was not sent again.";
    }

    QVERIFY2(QTest::qWaitFor([&] { return events.errorDialogs.contains(told) || events.messages.contains(told); },
                             30000),
             qPrintable((events.errorDialogs + events.messages).join('|')));
    QVERIFY(h.waitIdle());
    QTest::qWait(700); // two more answer times: nothing goes again
    QCOMPARE(h.wire(before), QStringList({word}));
    if (request == "update command") {
        QCOMPARE(events.messages.last(), told);
        QCOMPARE(events.percents.last(), -1);
        QVERIFY(events.errorDialogs.isEmpty());
        QCOMPARE(ended.count(), 1);
        QVERIFY(h.link.isFirmwareKept());
    } else {
        QCOMPARE(events.errorDialogs, QStringList({told}));
    }
    const bool isCommand = word.startsWith('C');
    QCOMPARE(answers.size(), isCommand ? 1 : 0);
    if (isCommand)
        QCOMPARE(answers.first().at(1).value<kv_cmd_result_e>(), DeviceExchanger::kCommandNotConfirmed);
    QCOMPARE(applied.size(), word == "A" ? 1 : 0);
    QVERIFY(events.exchangeErrors.isEmpty());
    QVERIFY(h.link.isConnected());
}

void tst_DeviceExchangerFaults::answerOfAnotherKindToAReadKeepsItsRepeats_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("copies"); // answered so, -1 for all
    for (const int kind : {LinkFrame::CmdCommandAnswer, LinkFrame::CmdWriteAck, LinkFrame::CmdWriteAllResult,
                           LinkFrame::CmdPasswordResult, LinkFrame::CmdFileTransferAnswer})
        QTest::addRow("every copy answered 0x%02X", kind) << kind << -1;
    QTest::newRow("one copy answered 0x05") << int(LinkFrame::CmdWriteAck) << 1;
}

// A read answered with a frame of another request's kind, carrying its own
// sequence number, goes again within its repeats, as after a damaged answer;
// when they are spent, the link is lost as after as many time-outs.
void tst_DeviceExchangerFaults::answerOfAnotherKindToAReadKeepsItsRepeats()
{
    QFETCH(int, kind);
    QFETCH(int, copies);
    LinkHarness h(DEV_KV32, 60000); // no repeat waits for a time-out
    QVERIFY(h.connectDevice());
    giveKeys(h.sim);
    FirmwareRecorder events(h.link);
    h.sim.otherKind = uint8_t(kind);
    h.sim.otherKindAnswers = copies;
    const int before = int(h.sim.received.size());
    h.link.LoadKeys();
    if (copies < 0) {
        QVERIFY(QTest::qWaitFor([&] { return events.disconnects == 1; }, 30000));
        QCOMPARE(h.wire(before), QStringList({"R61", "R61", "R61"}));
        QCOMPARE(events.exchangeErrors, QStringList({"Connection with device is lost"}));
        QVERIFY(!h.link.isPortOpen());
        return;
    }
    QVERIFY(h.waitIdle());
    QCOMPARE(h.wire(before), QStringList({"R61"}) + kKeyReads);
    verifyKeysCopied(h.sim);
    QVERIFY(events.exchangeErrors.isEmpty());
}

void tst_DeviceExchangerFaults::stalledAnswerEndsWhatActsOnce_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("stalledLength"); // the length the cut answer announces; -1 its own
    QTest::addColumn<QString>("told");
    const QString join = QStringLiteral("The device did not confirm command 0: its answer arrived damaged. The "
                                        "command was not sent again, since the device may have carried it out.");
    QTest::newRow("join") << "join" << -1 << join;
    // Its line time is far beyond the answer time: the time-out finds it cut.
    QTest::newRow("join, a long answer stops short") << "join" << 0xFFF0 << join;
    QTest::newRow("write-all") << "write-all" << -1
                               << "Device settings were not confirmed: the device's answer arrived damaged. They were "
                                  "not sent again; Get settings shows what the device holds.";
    QTest::newRow("password") << "password" << -1
                              << "The password was not confirmed: the device's answer arrived damaged. It was not "
                                 "sent again, since a second copy would count as another attempt.";
    QTest::newRow("write of one setting")
        << "write" << -1
        << keyTextsOf({int(ID_FACTORY_SERIAL_NUMBER)})
               + " was not confirmed: the device's answer arrived damaged. It was not sent again.";
}

// The device acts, then its answer stops after the sequence number and the
// line falls silent: an answer cut short is a damaged one, so the request is
// not sent again and ends at its time-out, told.
void tst_DeviceExchangerFaults::stalledAnswerEndsWhatActsOnce()
{
    QFETCH(QString, request);
    QFETCH(int, stalledLength);
    QFETCH(QString, told);
    LinkHarness h(DEV_KV32, 500);
    QVERIFY(h.connectDevice());
    FirmwareRecorder events(h.link);
    QSignalSpy answers(&h.link, &DeviceExchanger::commandAnswer);
    QSignalSpy applied(&h.link, &DeviceExchanger::settingsApplied);
    h.sim.stallAnswers = 1;
    h.sim.stalledLength = stalledLength;
    const int before = int(h.sim.received.size());
    QString word;
    if (request == "join") {
        h.link.SendCommand(CMD_JOIN_NETWORK);
        word = "C0";
    } else if (request == "write-all") {
        h.link.SaveSettings();
        word = "A";
    } else if (request == "password") {
        h.link.SendPassword(1234);
        word = "P1234";
    } else {
        h.link.setParam(ID_FACTORY_SERIAL_NUMBER);
        word = QStringLiteral("W%1").arg(ID_FACTORY_SERIAL_NUMBER);
    }
    QVERIFY(QTest::qWaitFor([&] { return !events.errorDialogs.isEmpty(); }, 30000));
    QVERIFY(h.waitIdle());
    QTest::qWait(1200); // two more answer times: nothing goes again
    QCOMPARE(h.wire(before), QStringList({word}));
    QCOMPARE(events.errorDialogs, QStringList({told}));
    QCOMPARE(answers.size(), request == "join" ? 1 : 0);
    QCOMPARE(applied.size(), request == "write-all" ? 1 : 0);
    QVERIFY(events.exchangeErrors.isEmpty());
    QVERIFY(h.link.isConnected());
}

void tst_DeviceExchangerFaults::damagedAnswersCountOncePerRequest_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("damagedCopies"); // of its answer, in one read
    QTest::newRow("password answered damaged") << "P1234" << 1;
    QTest::newRow("join answered damaged twice") << "C0" << 2;
}

// A request that acts ends at its time-out when its answers arrived damaged;
// that time-out is part of the same failure, and the next request's repeats
// are its own: a read answered damaged once right after goes again, and the
// link stays.
void tst_DeviceExchangerFaults::damagedAnswersCountOncePerRequest()
{
    QFETCH(QString, request);
    QFETCH(int, damagedCopies);
    LinkHarness h(DEV_KV32, 600);
    QVERIFY(h.connectDevice());
    giveKeys(h.sim);
    FirmwareRecorder events(h.link);
    h.sim.corruptCrc = 1;
    if (damagedCopies > 1) {
        QByteArray copy = LinkFrame::build(LinkFrame::CmdCommandAnswer, QByteArray(5, '\0'));
        copy[copy.size() - 1] = char(copy.back() ^ 0x5A);
        h.sim.beforeNextAnswer = copy.repeated(damagedCopies - 1);
    }
    const int before = int(h.sim.received.size());
    if (request == "C0")
        h.link.SendCommand(CMD_JOIN_NETWORK);
    else
        h.link.SendPassword(1234);
    QVERIFY(QTest::qWaitFor([&] { return !events.errorDialogs.isEmpty(); }, 30000));
    QVERIFY(h.waitIdle());

    h.sim.corruptCrc = 1;
    h.link.LoadKeys();
    QVERIFY(h.waitIdle());
    QCOMPARE(h.wire(before), QStringList({request, "R61"}) + kKeyReads);
    verifyKeysCopied(h.sim);
    QCOMPARE(events.errorDialogs.size(), 1);
    QVERIFY(events.exchangeErrors.isEmpty());
    QVERIFY(h.link.isConnected());
}

void tst_DeviceExchangerFaults::requestBehindWhatEndsAtItsTimeoutGoesByItself_data()
{
    QTest::addColumn<QString>("reply"); // what the device gives the Join in place of its result
    QTest::newRow("a frame of another kind") << "other kind";
    QTest::newRow("a damaged answer") << "damaged";
}

// A Join the device heard but did not confirm ends at its time-out; the
// password asked for behind it then goes on its own, once, and is answered.
void tst_DeviceExchangerFaults::requestBehindWhatEndsAtItsTimeoutGoesByItself()
{
    QFETCH(QString, reply);
    LinkHarness h(DEV_KV32, 300);
    QVERIFY(h.connectDevice());
    QSignalSpy answers(&h.link, &DeviceExchanger::commandAnswer);
    QStringList told;
    QObject::connect(&h.link, &DeviceExchanger::showDialog, [&](EDialogType, const QString &text) { told << text; });
    if (reply == "damaged") {
        h.sim.corruptCrc = 1;
    } else {
        h.sim.otherKind = LinkFrame::CmdWriteAck;
        h.sim.otherKindAnswers = 1;
    }
    const int before = int(h.sim.received.size());
    h.link.SendCommand(CMD_JOIN_NETWORK);
    h.link.SendPassword(1234);
    QVERIFY2(QTest::qWaitFor([&] { return told.contains("Access granted"); }, 30000), qPrintable(told.join('|')));
    QVERIFY(h.waitIdle());
    QTest::qWait(700); // two more answer times: nothing goes again
    QCOMPARE(h.wire(before), QStringList({"C0", "P1234"}));
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first().at(1).value<kv_cmd_result_e>(), DeviceExchanger::kCommandNotConfirmed);
    QCOMPARE(told.size(), 2); // the Join not confirmed, the password granted
    QVERIFY(h.link.isConnected());
}

void tst_DeviceExchangerFaults::urgentWriteGoesBehindTheRequestOnTheWire_data()
{
    QTest::addColumn<QString>("request");
    QTest::newRow("password") << "P1234";
    QTest::newRow("join") << "C0";
}

// A write put ahead of the queue (the radio key) while a request whose
// answer is late is on the wire goes right behind it: the request is
// completed by its own answer and goes once.
void tst_DeviceExchangerFaults::urgentWriteGoesBehindTheRequestOnTheWire()
{
    QFETCH(QString, request);
    LinkHarness h(DEV_KV32, 60000);
    QVERIFY(h.connectDevice());
    QSignalSpy answers(&h.link, &DeviceExchanger::commandAnswer);
    QSignalSpy dialogs(&h.link, &DeviceExchanger::showDialog);
    h.sim.delayAnswers = 1;
    const int before = int(h.sim.received.size());
    if (request == "C0")
        h.link.SendCommand(CMD_JOIN_NETWORK);
    else
        h.link.SendPassword(1234);
    QVERIFY(h.waitFrames(before + 1));

    const QByteArray key = QByteArray::fromHex("0102030405060708");
    QCOMPARE(h.link.writeAheadOfQueue(ID_FSK_KEY, key), DeviceExchanger::UrgentWrite::Queued);
    QVERIFY(!h.waitFrames(before + 2, 300)); // the answer is still owed
    h.sim.sendDelayedAnswers();
    QVERIFY(h.waitIdle());
    QTest::qWait(100); // anything still to come has come
    QCOMPARE(h.wire(before), QStringList({request, QStringLiteral("W%1").arg(ID_FSK_KEY)}));
    QCOMPARE(h.sim.value(ID_FSK_KEY), key);
    if (request == "C0") {
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.first().at(1).value<kv_cmd_result_e>(), CMD_RESULT_SUCCESS);
    } else {
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first().at(1).toString(), QString("Access granted"));
    }
}

void tst_DeviceExchangerFaults::unconfirmedUrgentWriteGivesBackOnlyWhatTheDeviceLastGave_data()
{
    QTest::addColumn<QStringList>("replies"); // to each write put ahead, the second asked while the first waits
    QTest::addColumn<bool>("polled");         // then the device holds another number, and a poll reads it
    QTest::addColumn<QString>("shown");       // the number the image holds at the end
    QTest::addColumn<int>("undone");          // times the image went back
    QTest::newRow("unconfirmed") << QStringList({"unconfirmed"}) << false << "given" << 1;
    QTest::newRow("unconfirmed, then a poll reads a newer number")
        << QStringList({"unconfirmed"}) << true << "polled" << 1;
    QTest::newRow("unconfirmed, a second write of it confirmed")
        << QStringList({"unconfirmed", "confirmed"}) << false << "second" << 0;
    QTest::newRow("confirmed") << QStringList({"confirmed"}) << false << "first" << 0;
    QTest::newRow("confirmed, a second write of it unconfirmed")
        << QStringList({"confirmed", "unconfirmed"}) << false << "first" << 1;
}

// A serial number put ahead of the queue shows at once; should the device
// never confirm it, the image goes back to what the device last gave: the
// number it held, or the one it confirmed since. It never goes back over a
// number read later, nor over a second write of it still waiting to go,
// and the queue emptied later (here by Disconnect) takes nothing back.
void tst_DeviceExchangerFaults::unconfirmedUrgentWriteGivesBackOnlyWhatTheDeviceLastGave()
{
    QFETCH(QStringList, replies);
    QFETCH(bool, polled);
    QFETCH(QString, shown);
    QFETCH(int, undone);
    constexpr uint16_t id = ID_FACTORY_SERIAL_NUMBER;
    const auto number = [](uint32_t value) {
        QByteArray bytes;
        LinkFrame::appendU32(bytes, value);
        return bytes;
    };
    const QMap<QString, QByteArray> numbers{
        {"given", number(4321)}, {"first", number(1234)}, {"second", number(5678)}, {"polled", number(8765)}};
    LinkHarness h(DEV_OPW_V2, 300); // polls its serial number
    QVERIFY(h.connectDevice());
    h.sim.setValue(id, numbers["given"]);
    setHostValue(id, numbers["given"]);
    QSignalSpy undoneSpy(&h.link, &DeviceExchanger::unconfirmedWriteUndone);
    // The device takes each write; it confirms it, or answers it with a
    // frame of another kind, which confirms nothing. The first answer waits
    // while a second write is asked for.
    int writes = 0;
    h.sim.otherKind = LinkFrame::CmdCommandAnswer;
    QObject::connect(&h.sim, &SimDevice::hostFrame, &h.sim, [&](quint8 command) {
        if (command != LinkFrame::CmdWriteParam || h.sim.received.last().id() != id)
            return;
        const int at = writes++;
        h.sim.otherKindAnswers = replies.value(at) == "unconfirmed" ? 1 : 0;
        h.sim.delayAnswers = at == 0 && replies.size() > 1 ? 1 : 0;
    });
    const int before = int(h.sim.received.size());

    QCOMPARE(h.link.writeAheadOfQueue(id, numbers["first"]), DeviceExchanger::UrgentWrite::Queued);
    QCOMPARE(hostValue(id), numbers["first"]);
    if (replies.size() > 1) {
        QVERIFY(h.waitFrames(before + 1));
        QCOMPARE(h.link.writeAheadOfQueue(id, numbers["second"]), DeviceExchanger::UrgentWrite::Queued);
        h.sim.sendDelayedAnswers();
    }
    QVERIFY(h.waitIdle());
    QCOMPARE(writes, int(replies.size()));
    if (polled) {
        h.sim.setValue(id, numbers["polled"]);
        QSignalSpy states(&h.link, &DeviceExchanger::StateLoaded);
        h.link.LoadState();
        QVERIFY(states.wait(30000));
        QVERIFY(h.waitIdle());
    }
    QCOMPARE(hostValue(id), numbers[shown]);
    h.link.Disconnect();
    QCOMPARE(hostValue(id), numbers[shown]);
    QCOMPARE(undoneSpy.count(), undone);
}

// Declined, a firmware image kept for this connection has the link read what
// the identification left out for it, the frequency plans first; a Join
// whose answer is still owed stays in front of them, its own answer
// completes it, and it goes once.
// A second write of the setting asked while the first waits for its answer
// keeps what the device last gave to go back to: cut off by Disconnect, the
// two leave the number the device holds, not the first write's.
void tst_DeviceExchangerFaults::secondUrgentWriteKeepsWhatTheDeviceLastGave()
{
    constexpr uint16_t id = ID_FACTORY_SERIAL_NUMBER;
    const QByteArray given("\x01\x02\x03\x04", 4);
    LinkHarness h(DEV_KV32, 3000);
    QVERIFY(h.connectDevice());
    h.sim.setValue(id, given);
    setHostValue(id, given);
    QSignalSpy undone(&h.link, &DeviceExchanger::unconfirmedWriteUndone);
    h.sim.silentFrames = -1;
    const int before = int(h.sim.received.size());
    QCOMPARE(h.link.writeAheadOfQueue(id, QByteArray(4, '\x11')), DeviceExchanger::UrgentWrite::Queued);
    QVERIFY(h.waitFrames(before + 1));
    QCOMPARE(h.link.writeAheadOfQueue(id, QByteArray(4, '\x22')), DeviceExchanger::UrgentWrite::Queued);
    QCOMPARE(h.link.pendingRequests(),
             QList<DeviceExchanger::QueueEntry>({{id, WriteParam}, {id, WriteParam}}));
    h.link.Disconnect();
    QCOMPARE(hostValue(id), given);
    QCOMPARE(undone.count(), 1);
}

// The plans read a dropped firmware image leaves goes behind the command on
// the wire; a meter module's command goes right behind its prefix, so the
// read goes behind the two, whether the prefix is answered late or goes
// again.
void tst_DeviceExchangerFaults::plansReadForADroppedImageGoesBehindTheCommandOnTheWire_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("unanswered");
    QTest::newRow("Join on the wire") << int(DEV_KV32) << false;
    for (const int type : {int(DEV_OPW), int(DEV_OPW_V2)}) {
        QTest::addRow("type %d, its prefix answered late", type) << type << false;
        QTest::addRow("type %d, its prefix unanswered", type) << type << true;
    }
}

void tst_DeviceExchangerFaults::plansReadForADroppedImageGoesBehindTheCommandOnTheWire()
{
    QFETCH(int, type);
    QFETCH(bool, unanswered);
    LinkHarness h(uint8_t(type), unanswered ? 500 : 60000);
    CurrentDeviceType = uint8_t(type);
    h.link.SetFirmware(firmwareImage(1000));
    h.link.SendCommand(CMD_FIRMWARE_UPDATE); // for the next connection
    QVERIFY(h.link.isFirmwareKept());
    QSignalSpy asked(&h.link, &DeviceExchanger::keptFirmwareReached);
    QVERIFY(h.connectDevice());
    QVERIFY(QTest::qWaitFor([&] { return asked.count() == 1; }, 30000));
    QSignalSpy answers(&h.link, &DeviceExchanger::commandAnswer);
    QSignalSpy plans(&h.link, &DeviceExchanger::DeviceFreqPlansReceived);
    if (unanswered)
        h.sim.silentFrames = 1;
    else
        h.sim.delayAnswers = 1;
    const int before = int(h.sim.received.size());
    h.link.SendCommand(CMD_JOIN_NETWORK);
    h.link.LoadState(); // a meter module's command goes with the next poll
    QVERIFY(h.waitFrames(before + 1));

    h.link.dropFirmware();
    if (!unanswered)
        h.sim.sendDelayedAnswers();
    QVERIFY(h.waitIdle());
    QTest::qWait(100); // anything still to come has come
    const QStringList wire = h.wire(before);
    QCOMPARE(wire.count("C0"), 1);
    const qsizetype command = wire.indexOf("C0");
    if (type != DEV_KV32) // the meter modules
        QVERIFY2(command > 0 && wire.at(command - 1) == "C14", qPrintable(wire.join(' ')));
    else
        QCOMPARE(command, 0);
    QVERIFY2(wire.indexOf("R1033") > command, qPrintable(wire.join(' ')));
    QCOMPARE(answers.last().at(0).value<kv_cmd_e>(), CMD_JOIN_NETWORK);
    QCOMPARE(answers.last().at(1).value<kv_cmd_result_e>(), CMD_RESULT_SUCCESS);
    QCOMPARE(plans.count(), 1);
}

void tst_DeviceExchangerFaults::lateAnswerNeverDropsQueuedWrite_data()
{
    QTest::addColumn<int>("writtenId");
    QTest::newRow("same id as the late answer") << 61;
    QTest::newRow("another id") << 60;
}

void tst_DeviceExchangerFaults::lateAnswerNeverDropsQueuedWrite()
{
    QFETCH(int, writtenId);
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    giveKeys(h.sim); // values the host has not seen yet
    const int before = h.sim.received.size();
    h.link.LoadKeys(); // the read of 61 is now on the wire
    // The user writes while that answer is still under way.
    h.link.clearQueue();
    const QByteArray newValue = QByteArray(int(FindSettingRecord(uint16_t(writtenId))->size), '\x77');
    setHostValue(uint16_t(writtenId), newValue);
    h.link.setParam(writtenId);

    QVERIFY(h.waitIdle());
    QCOMPARE(h.wire(before).first(), QString("R61"));
    QVERIFY(h.wire(before).contains(QStringLiteral("W%1").arg(writtenId)));
    QCOMPARE(h.sim.value(uint16_t(writtenId)), newValue);
    QCOMPARE(hostValue(uint16_t(writtenId)), newValue);
}

// A request written before the queue was cleared is abandoned: its late
// answer must not complete the request queued after the clearing.
void tst_DeviceExchangerFaults::clearedQueueForgetsTheRequestInFlight()
{
    LinkHarness h(DEV_KV32, 60000);
    QVERIFY(h.connectDevice());
    const int before = h.sim.received.size();
    const int size = int(FindSettingRecord(61)->size);
    const QByteArray oldValue(size, '\x11');
    const QByteArray newValue(size, '\x77');
    setHostValue(61, oldValue);
    h.link.setParam(61); // on the wire, its acknowledgement not yet read
    h.link.clearQueue();
    setHostValue(61, newValue);
    h.link.setParam(61);
    QVERIFY(h.waitIdle());
    QCOMPARE(h.wire(before), QStringList({"W61", "W61"}));
    QCOMPARE(h.sim.value(61), newValue);
}

void tst_DeviceExchangerFaults::requestQueuedBehindALateAnswer_data()
{
    QTest::addColumn<bool>("update");      // the request queued is the firmware update command
    QTest::addColumn<bool>("answerComes"); // or the wait for it runs out
    QTest::newRow("update command, the late answer comes") << true << true;
    QTest::newRow("command that empties the queue, the late answer comes") << false << true;
    QTest::newRow("command that empties the queue, the wait runs out") << false << false;
}

// A request that empties the queue while an answer is still on its way
// waits for the line: it goes out when that answer has come (and is
// dropped) or its time has run out, and only its own answer completes it.
// The command let go of is told at once that it was not confirmed.
void tst_DeviceExchangerFaults::requestQueuedBehindALateAnswer()
{
    QFETCH(bool, update);
    QFETCH(bool, answerComes);
    LinkHarness h(DEV_KV32, answerComes ? 60000 : 300);
    QVERIFY(h.connectDevice());
    FirmwareRecorder events(h.link);
    QSignalSpy answers(&h.link, &DeviceExchanger::commandAnswer);
    const QByteArray image = firmwareImage(1000);
    h.sim.bootloaderOnUpdateCommand = true;
    h.sim.firmwareSize = image.size();
    h.sim.commandResult = 7; // the link check's answer, held back
    h.sim.delayAnswers = 1;
    const int before = int(h.sim.received.size());
    h.link.SendCommand(CMD_LINK_CHECK);
    QVERIFY(h.waitFrames(before + 1));
    h.sim.commandResult = 0;

    const uint32_t sequence = h.link.currentSequenceNumber();
    const kv_cmd_e queued = update ? CMD_FIRMWARE_UPDATE : CMD_RESERVED_3;
    if (update)
        h.link.SetFirmware(image);
    h.link.SendCommand(queued);
    QCOMPARE(h.link.currentSequenceNumber(), sequence); // nothing composed while the line is owed an answer
    if (answerComes)
        h.sim.sendDelayedAnswers();

    if (update) {
        QVERIFY2(QTest::qWaitFor([&] { return events.count(QStringLiteral(
                                                  "Frimware uploading done, device disconnected")) == 1; },
                                 30000),
                 qPrintable(events.messages.join('|')));
        QCOMPARE(h.sim.firmware, image);
        QVERIFY(events.exchangeErrors.isEmpty());
    } else {
        QVERIFY(QTest::qWaitFor([&] { return answers.count() == 2; }, 30000));
        QVERIFY(h.waitIdle());
    }
    QCOMPARE(h.wire(before), QStringList({"C1", update ? "C2" : "C3"}));
    QCOMPARE(answers.count(), 2);
    QCOMPARE(answers.first().at(0).value<kv_cmd_e>(), CMD_LINK_CHECK);
    QCOMPARE(answers.first().at(1).value<kv_cmd_result_e>(), DeviceExchanger::kCommandNotConfirmed);
    QCOMPARE(answers.last().at(0).value<kv_cmd_e>(), queued);
    QCOMPARE(answers.last().at(1).value<kv_cmd_result_e>(), CMD_RESULT_SUCCESS);
    QCOMPARE(events.errorDialogs,
             QStringList({QString("The device did not confirm command 1: %1 before its answer came. The command "
                                  "may have been carried out.")
                              .arg(update ? "a firmware update was started" : "command 3 cleared the queue")}));
}

void tst_DeviceExchangerFaults::lateDuplicateAnswersDropped_data()
{
    QTest::addColumn<bool>("afterWrite");
    QTest::newRow("read timed out, then answered twice") << false;
    QTest::newRow("answer repeated after the id's write was acknowledged") << true;
}

void tst_DeviceExchangerFaults::lateDuplicateAnswersDropped()
{
    QFETCH(bool, afterWrite);
    LinkHarness h(DEV_KV32, afterWrite ? 60000 : 1000);
    QVERIFY(h.connectDevice());
    giveKeys(h.sim); // values the host has not seen yet
    const int before = h.sim.received.size();
    if (!afterWrite) {
        h.sim.delayAnswers = 1; // comes only in front of the answer to the second copy
        h.link.LoadKeys();
        QVERIFY(h.waitIdle());
        QCOMPARE(h.wire(before), QStringList({"R61"}) + kKeyReads);
        verifyKeysCopied(h.sim);
        return;
    }
    h.sim.repeatAnswers = 1; // a copy comes behind the write's acknowledgement
    h.link.LoadKeys();
    h.link.clearQueue();
    const QByteArray newValue(int(FindSettingRecord(61)->size), '\x77');
    setHostValue(61, newValue);
    h.link.setParam(61);
    QVERIFY(h.waitIdle());
    // A later answer proves the copy has been through the receive path.
    QSignalSpy answers(&h.link, &DeviceExchanger::commandAnswer);
    h.link.SendCommand(CMD_LINK_CHECK);
    QVERIFY(answers.wait(30000));
    QCOMPARE(h.wire(before), QStringList({"R61", "W61", "C1"}));
    QCOMPARE(h.sim.value(61), newValue);
    QCOMPARE(hostValue(61), newValue);
}

void tst_DeviceExchangerFaults::writeAllResultAnsweringNothingSendsNothing_data()
{
    QTest::addColumn<bool>("heldUntilUpdate"); // or answered twice while owed
    QTest::newRow("answered twice while owed") << false;
    QTest::newRow("held until the update command, then in front of its answer") << true;
}

// The update command goes once: a write-all result that answers no
// write-all on the wire (a repeated copy, or one that comes while the
// update command is on the wire) neither completes nor sends anything, so
// no second command reaches a device that is restarting.
void tst_DeviceExchangerFaults::writeAllResultAnsweringNothingSendsNothing()
{
    QFETCH(bool, heldUntilUpdate);
    LinkHarness h(DEV_KV32, heldUntilUpdate ? 300 : 60000);
    QVERIFY(h.connectDevice());
    FirmwareRecorder events(h.link);
    const QByteArray image = firmwareImage(1000);
    h.sim.bootloaderOnUpdateCommand = true;
    h.sim.firmwareSize = image.size();
    if (heldUntilUpdate)
        h.sim.delayAnswers = 1; // goes out in front of the next answer
    else
        h.sim.silentFrames = 1; // answered below, twice
    const int before = int(h.sim.received.size());
    h.link.SaveSettings();
    QVERIFY(h.waitFrames(before + 1));
    const uint32_t writeAll = h.sim.received.last().sequence();

    h.link.SetFirmware(image);
    h.link.SendCommand(CMD_FIRMWARE_UPDATE);
    if (!heldUntilUpdate) {
        QByteArray result;
        LinkFrame::appendU32(result, writeAll);
        result.append(char(0));
        const QByteArray frame = LinkFrame::build(LinkFrame::CmdWriteAllResult, result);
        h.sim.delayAnswers = 1; // the update command's answer waits
        h.sim.sendRaw(frame + frame);
        // A later frame proves the copies have been through the receive path.
        QSignalSpy texts(&h.link, &DeviceExchanger::PrintfReceived);
        h.sim.sendText("after");
        QVERIFY(texts.wait(30000));
        QVERIFY(h.waitFrames(before + 2)); // the update command, once the line is free
        QVERIFY(!h.waitFrames(before + 3, 500));
        QCOMPARE(h.wire(before), QStringList({"A", "C2"}));
        h.sim.sendDelayedAnswers();
    }
    QVERIFY2(QTest::qWaitFor([&] { return events.count(QStringLiteral(
                                              "Frimware uploading done, device disconnected")) == 1; },
                             30000),
             qPrintable(events.messages.join('|')));
    QCOMPARE(h.sim.firmware, image);
    QCOMPARE(h.sim.lineSinceRestart, image); // nothing reached the restarting device
    QCOMPARE(h.wire(before), QStringList({"A", "C2"}));
    QVERIFY(events.exchangeErrors.isEmpty());
}

void tst_DeviceExchangerFaults::frameAnsweringNothingFreesNothing_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("bootloader status") << int(LinkFrame::CmdBootloaderStatus);
    QTest::newRow("device text") << int(LinkFrame::CmdText);
    QTest::newRow("write-all result") << int(LinkFrame::CmdWriteAllResult);
}

// While the answer to the request on the wire is owed, a frame that answers
// no request frees nothing: the request queued meanwhile goes only once
// that answer has come, and only its own answer completes it.
void tst_DeviceExchangerFaults::frameAnsweringNothingFreesNothing()
{
    QFETCH(int, command);
    LinkHarness h(DEV_KV32, 60000);
    QVERIFY(h.connectDevice());
    QSignalSpy answers(&h.link, &DeviceExchanger::commandAnswer);
    h.sim.delayAnswers = 1; // the link check's answer, held back
    const int before = int(h.sim.received.size());
    h.link.SendCommand(CMD_LINK_CHECK);
    QVERIFY(h.waitFrames(before + 1));
    h.link.SendCommand(CMD_RESERVED_3); // empties the queue

    QByteArray payload(9, '\0');
    if (command == LinkFrame::CmdText)
        payload = QByteArrayLiteral("hello\n");
    h.sim.sendFrame(uint8_t(command), payload);
    // A later frame proves the first has been through the receive path.
    QSignalSpy texts(&h.link, &DeviceExchanger::PrintfReceived);
    h.sim.sendText("after");
    QVERIFY(texts.wait(30000));
    QVERIFY(!h.waitFrames(before + 2, 500));
    QCOMPARE(h.wire(before), QStringList({"C1"}));

    h.sim.sendDelayedAnswers();
    QVERIFY(QTest::qWaitFor([&] { return answers.count() == 2; }, 30000));
    QVERIFY(h.waitIdle());
    QCOMPARE(h.wire(before), QStringList({"C1", "C3"}));
    // The link check was let go of: told once, when the queue was emptied.
    QCOMPARE(answers.first().at(0).value<kv_cmd_e>(), CMD_LINK_CHECK);
    QCOMPARE(answers.first().at(1).value<kv_cmd_result_e>(), DeviceExchanger::kCommandNotConfirmed);
    QCOMPARE(answers.last().at(0).value<kv_cmd_e>(), CMD_RESERVED_3);
}

void tst_DeviceExchangerFaults::answerPausedInsideIsTakenOnce_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("pauseMs");
    for (const QString &request : QStringList{"keys", "join", "write-all", "password"}) {
        for (const int pause : {100, 400, 1000})
            QTest::addRow("%s, %d ms", qPrintable(request), pause) << request << pause;
    }
}

// A bridge that passes the device's answers on in slices pauses inside them
// for far longer than their bytes take, but well within the answer time: each
// answer is taken whole when its last byte comes, and its request goes once.
void tst_DeviceExchangerFaults::answerPausedInsideIsTakenOnce()
{
    QFETCH(QString, request);
    QFETCH(int, pauseMs);
    LinkHarness h(DEV_KV32, 3000);
    QVERIFY(h.connectDevice());
    giveKeys(h.sim);
    h.sim.splitAnswers = true;
    h.sim.splitPauseMs = pauseMs;
    verifyAnsweredOnce(h, request);
}

void tst_DeviceExchangerFaults::frameThatNeverEndsIsDroppedAtTheTimeout_data()
{
    QTest::addColumn<bool>("textBehind"); // a whole frame follows the begun one's start
    QTest::newRow("nothing behind it") << false;
    QTest::newRow("a text frame behind it") << true;
}

// The answer to a read begins and never ends: the line holds it until the
// answer's time runs out, no longer, and then drops it as a damaged answer;
// a whole frame behind its start is read, and the read goes again.
void tst_DeviceExchangerFaults::frameThatNeverEndsIsDroppedAtTheTimeout()
{
    QFETCH(bool, textBehind);
    constexpr int kAnswerMs = 800;
    LinkHarness h(DEV_KV32, kAnswerMs);
    QVERIFY(h.connectDevice());
    giveKeys(h.sim);
    FirmwareRecorder events(h.link);
    QSignalSpy texts(&h.link, &DeviceExchanger::PrintfReceived);
    QList<qint64> sentAt;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&h.sim, &SimDevice::hostFrame, [&] { sentAt << clock.elapsed(); });
    h.sim.stallAnswers = 1;
    if (textBehind) {
        h.sim.stalledLength = 1024; // its line time is a few dozen milliseconds
        h.sim.afterNextAnswer = LinkFrame::build(LinkFrame::CmdText, "hello\n");
    }
    const int before = int(h.sim.received.size());
    h.link.LoadKeys();
    QVERIFY(h.waitIdle());
    QCOMPARE(h.wire(before), QStringList({"R61"}) + kKeyReads);
    verifyKeysCopied(h.sim);
    QCOMPARE(texts.count(), textBehind ? 1 : 0);
    QVERIFY(events.exchangeErrors.isEmpty());
    QVERIFY(h.link.isConnected());
    // A whole frame behind it shows it was no answer as soon as the line is
    // quiet; alone, it is waited for until the answer's time has run out.
    QVERIFY2(textBehind ? sentAt.at(1) - sentAt.at(0) < kAnswerMs - 200 : sentAt.at(1) - sentAt.at(0) >= kAnswerMs - 100,
             qPrintable(QString::number(sentAt.at(1) - sentAt.at(0))));
}

void tst_DeviceExchangerFaults::linkLossOnThirdTimeout()
{
    LinkHarness h(DEV_KV32, 1000);
    QVERIFY(h.connectDevice());
    QStringList events;
    QObject::connect(&h.link, &DeviceExchanger::FWUpdPercent, [&](int p) { events << QStringLiteral("percent %1").arg(p); });
    QObject::connect(&h.link, &DeviceExchanger::pollingPause, [&](bool on) { events << QStringLiteral("pause %1").arg(on); });
    QObject::connect(&h.link, &DeviceExchanger::ExchangeError, [&](const QString &text) { events << text; });
    QObject::connect(&h.link, &DeviceExchanger::DeviceDisconnected, [&] { events << "disconnected"; });
    h.sim.silentFrames = -1;
    const int before = h.sim.received.size();
    h.link.LoadKeys();
    QVERIFY(QTest::qWaitFor([&] { return events.contains("disconnected"); }, 30000));
    QCOMPARE(events, QStringList({"percent -100", "pause 0", "Connection with device is lost", "disconnected"}));
    QCOMPARE(h.wire(before), QStringList({"R61", "R61", "R61"}));
    QVERIFY(!h.link.isPortOpen());
    QVERIFY(!h.link.isConnected());
    QVERIFY(h.link.pendingRequests().isEmpty());
    QVERIFY(!h.link.isWaitingForAnswer());
}

void tst_DeviceExchangerFaults::textOrStatusInPlaceOfTheAnswerGivesNoFreshRepeats_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("reply"); // what the device gives each copy in place of its answer
    for (const char *request : {"keys", "join", "write", "write-all", "password"}) {
        for (const char *reply : {"nothing", "text", "status"})
            QTest::addRow("%s, %s", request, reply) << QString::fromLatin1(request) << QString::fromLatin1(reply);
    }
}

// A device that only prints text, or only sends bootloader statuses, while it
// is asked fares as a silent one: the request goes with its repeats on the
// time-outs, then the link is lost, and what acts is told first that it was
// not confirmed.
void tst_DeviceExchangerFaults::textOrStatusInPlaceOfTheAnswerGivesNoFreshRepeats()
{
    QFETCH(QString, request);
    QFETCH(QString, reply);
    LinkHarness h(DEV_KV32, 200);
    QVERIFY(h.connectDevice());
    FirmwareRecorder events(h.link);
    QSignalSpy answers(&h.link, &DeviceExchanger::commandAnswer);
    QSignalSpy applied(&h.link, &DeviceExchanger::settingsApplied);
    h.sim.silentFrames = -1;
    QObject::connect(&h.sim, &SimDevice::hostFrame, [&] {
        if (reply == "text")
            h.sim.sendText("uptime 42 s\r\n");
        else if (reply == "status")
            h.sim.sendFrame(LinkFrame::CmdBootloaderStatus, QByteArray(9, '\0'));
    });
    const int before = int(h.sim.received.size());
    const QString word = ask(h.link, request).first();
    QVERIFY(QTest::qWaitFor([&] { return events.disconnects == 1; }, 30000));
    QTest::qWait(300); // nothing more goes
    QCOMPARE(h.wire(before), QStringList(3, word));
    const QString told = notConfirmed(request, false);
    QCOMPARE(events.errorDialogs, told.isEmpty() ? QStringList() : QStringList({told}));
    QCOMPARE(events.exchangeErrors, QStringList({"Connection with device is lost"}));
    QCOMPARE(answers.size(), request == "join" ? 1 : 0);
    if (request == "join")
        QCOMPARE(answers.first().at(1).value<kv_cmd_result_e>(), DeviceExchanger::kCommandNotConfirmed);
    QCOMPARE(applied.size(), request == "write-all" ? 1 : 0);
    QVERIFY(!h.link.isPortOpen());
}

void tst_DeviceExchangerFaults::restartAnnouncedInPlaceOfTheAnswerIsTold_data()
{
    QTest::addColumn<QString>("request");
    for (const char *request : {"keys", "join", "write", "write-all", "password"})
        QTest::newRow(request) << QString::fromLatin1(request);
}

// The device carries out the request and, in place of its answer, announces
// that it restarts: the request ends told (what acts may have been carried
// out), and the link connects to the device again.
void tst_DeviceExchangerFaults::restartAnnouncedInPlaceOfTheAnswerIsTold()
{
    QFETCH(QString, request);
    LinkHarness h(DEV_KV32, 60000); // no time-out ends anything here
    QVERIFY(h.connectDevice());
    FirmwareRecorder events(h.link);
    QSignalSpy answers(&h.link, &DeviceExchanger::commandAnswer);
    QSignalSpy applied(&h.link, &DeviceExchanger::settingsApplied);
    QSignalSpy connected(&h.link, &DeviceExchanger::DeviceConnected);
    restartInPlaceOfTheNextAnswer(h.sim);
    const int before = int(h.sim.received.size());
    const QString word = ask(h.link, request).first();
    QVERIFY(QTest::qWaitFor([&] { return connected.count() == 1; }, 30000));
    QVERIFY(h.waitIdle());
    // Up to the clock write that opens the identification after the restart.
    const QStringList wire = h.wire(before);
    QCOMPARE(wire.mid(0, wire.indexOf(QStringLiteral("W%1").arg(ID_DEVUTC))), QStringList({word}));
    const QString told = notConfirmed(request, true);
    QCOMPARE(events.errorDialogs, told.isEmpty() ? QStringList() : QStringList({told}));
    QCOMPARE(answers.size(), request == "join" ? 1 : 0);
    if (request == "join")
        QCOMPARE(answers.first().at(1).value<kv_cmd_result_e>(), DeviceExchanger::kCommandNotConfirmed);
    QCOMPARE(applied.size(), request == "write-all" ? 1 : 0);
    QCOMPARE(events.messages, QStringList({"Wait for device reconnection...", "Device reconnected"}));
    QVERIFY(events.exchangeErrors.isEmpty());
    QVERIFY(h.link.isConnected());
}

// With no update under way, the device's announcement of its restart only
// has the link connect again, however often it comes: nothing counts the
// restarts, and no update ends.
void tst_DeviceExchangerFaults::restartTextsOutsideAnUpdateOnlyReconnect()
{
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    FirmwareRecorder events(h.link);
    QSignalSpy connected(&h.link, &DeviceExchanger::DeviceConnected);
    QSignalSpy ended(&h.link, &DeviceExchanger::firmwareTransferEnded);
    constexpr int kRestarts = 5; // more than an update lets its device restart without its bootloader
    for (int restart = 1; restart <= kRestarts; ++restart) {
        h.sim.sendText("Device go to bootloader\r\n");
        QVERIFY2(QTest::qWaitFor([&] { return connected.count() == restart; }, 30000),
                 qPrintable(events.messages.join('|')));
        QVERIFY(h.waitIdle());
    }
    QCOMPARE(events.count("Wait for device reconnection..."), kRestarts);
    QCOMPARE(events.count("Device reconnected"), kRestarts);
    QCOMPARE(events.messages.size(), 2 * kRestarts);
    QCOMPARE(ended.count(), 0);
    QVERIFY(events.exchangeErrors.isEmpty());
    QVERIFY(h.link.isConnected());
}

void tst_DeviceExchangerFaults::everyAskedRequestEndsToldWhenTheQueueIsEmptied_data()
{
    QTest::addColumn<QString>("front");  // "poll", or a request that goes out and is not answered
    QTest::addColumn<QString>("queued"); // a request asked for behind it
    // "restart" in place of the front's answer, "disconnect", "port lost", or
    // "device behind the dongle": a dongle's poll finds another device type
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("told");
    const QString name = keyTextsOf({int(ID_FACTORY_SERIAL_NUMBER)});
    const QString restarted = "the device announced its restart before it went out.";
    QTest::newRow("Join answered by the restart, Apply behind it")
        << "join" << "write-all" << "restart"
        << QStringList{notConfirmed("join", true), "Device settings were not sent: the device announced its restart "
                                                   "before they went out, so the device holds what it held before."};
    QTest::newRow("poll answered by the restart, Join behind it")
        << "poll" << "join" << "restart" << QStringList{"Command 0 was not sent: " + restarted};
    QTest::newRow("poll answered by the restart, a write behind it")
        << "poll" << "write" << "restart" << QStringList{name + " was not written: " + restarted};
    QTest::newRow("Join answered by the restart, the password behind it")
        << "join" << "password" << "restart"
        << QStringList{notConfirmed("join", true), "The password was not sent: " + restarted};
    QTest::newRow("Disconnect while Apply waits, a Join behind it")
        << "write-all" << "join" << "disconnect"
        << QStringList{"Device settings were not confirmed: the device was disconnected before its answer came, so "
                       "they may not have been written. Once the device is connected, Get settings shows what it "
                       "holds.",
                       "Command 0 was not sent: the device was disconnected before it went out."};
    QTest::newRow("port lost while Apply waits, the password behind it")
        << "write-all" << "password" << "port lost"
        << QStringList{notConfirmed("write-all", false),
                       "The password was not sent: the connection with the device was lost before it went out."};
    QTest::newRow("dongle's poll finds the device behind it, a Join behind the poll")
        << "poll" << "join" << "device behind the dongle"
        << QStringList{"Command 0 was not sent: the connection was started afresh before it went out."};
}

// The queue is emptied where the device restarts in place of an answer, the
// user disconnects, the port goes or a dongle's poll finds the device behind
// it: nothing queued is sent later on its own, and every request asked for
// that acts ends told once: what went out as not confirmed, what never went
// as not sent.
void tst_DeviceExchangerFaults::everyAskedRequestEndsToldWhenTheQueueIsEmptied()
{
    QFETCH(QString, front);
    QFETCH(QString, queued);
    QFETCH(QString, end);
    QFETCH(QStringList, told);
    const bool dongle = end == "device behind the dongle";
    LinkHarness h(dongle ? DEV_FSK_DONGLE : DEV_KV32, 60000); // no time-out ends anything here
    if (dongle)
        h.sim.dongleTarget = DEV_KV32;
    QVERIFY(h.connectDevice(dongle ? DEV_KV32 : -1));
    FirmwareRecorder events(h.link);
    QSignalSpy answers(&h.link, &DeviceExchanger::commandAnswer);
    QSignalSpy applied(&h.link, &DeviceExchanger::settingsApplied);
    QSignalSpy connected(&h.link, &DeviceExchanger::DeviceConnected);
    if (end == "restart")
        restartInPlaceOfTheNextAnswer(h.sim);
    else if (dongle)
        h.sim.delayAnswers = 1; // the poll's first read waits until the Join is queued
    else
        h.sim.silentFrames = 1;
    const int before = int(h.sim.received.size());
    if (front == "poll")
        h.link.LoadState();
    else
        ask(h.link, front);
    QVERIFY(h.waitFrames(before + 1));
    const QString frontWord = h.wire(before).first();
    const QString queuedWord = ask(h.link, queued).first();
    if (dongle)
        h.sim.sendDelayedAnswers();
    if (end == "restart" || dongle) {
        QVERIFY(QTest::qWaitFor([&] { return connected.count() == 1; }, 30000));
        QVERIFY(h.waitIdle());
    } else if (end == "disconnect") {
        h.link.Disconnect();
    } else {
        h.sim.vanish();
        QVERIFY(QTest::qWaitFor([&] { return !h.link.isPortOpen(); }, 30000));
    }
    QTest::qWait(200); // nothing more comes

    QCOMPARE(events.errorDialogs, told);
    const QStringList wire = h.wire(before);
    QCOMPARE(wire.first(), frontWord);
    QVERIFY2(!wire.contains(queuedWord), qPrintable(wire.join(' ')));
    const auto asked = [&](const QString &request) { return int(front == request) + int(queued == request); };
    QCOMPARE(answers.size(), asked("join"));
    for (const QList<QVariant> &answer : std::as_const(answers))
        QCOMPARE(answer.at(1).value<kv_cmd_result_e>(), DeviceExchanger::kCommandNotConfirmed);
    QCOMPARE(applied.size(), asked("write-all"));
    QCOMPARE(events.exchangeErrors,
             end == "port lost" ? QStringList({"Connection with device is lost"}) : QStringList());
}

void tst_DeviceExchangerFaults::falseStartInFrontOfAnAnswerIsNoise_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QByteArray>("noise");
    QTest::addColumn<int>("leadMs");  // > 0: the noise comes this long ahead of each answer, in a read of its own
    QTest::addColumn<int>("pauseMs"); // > 0: noise and answer come in pieces, this far apart
    QTest::addColumn<int>("pieces");
    // Lengths longer than the answer.
    for (const int type : {int(DEV_KV31), int(DEV_OPW)}) {
        for (const char *noise : {"aa007f01", "aa4000", "aaffff"})
            QTest::addRow("type %d, %s", type, noise) << type << "keys" << QByteArray::fromHex(noise) << 0 << 0 << 0;
    }
    // Lengths that end inside the answer, and one no frame has.
    for (const char *request : {"keys", "join", "write-all", "password", "write"}) {
        for (const char *noise : {"aa0300", "aa0800", "aaffff01"}) {
            for (const int lead : {0, 40}) {
                QTest::addRow("%s, %s, %s", request, noise, lead > 0 ? "a read ahead" : "one read")
                    << int(DEV_KV32) << request << QByteArray::fromHex(noise) << lead << 0 << 0;
            }
        }
    }
    // A slow line: the answer's first bytes complete the noise's length long
    // before the rest of it has come.
    for (const char *request : {"keys", "join"}) {
        for (const char *noise : {"aa0300", "aa0000"})
            QTest::addRow("%s, %s, paced", request, noise) << int(DEV_KV32) << request << QByteArray::fromHex(noise)
                                                           << 0 << 15 << std::numeric_limits<int>::max();
    }
    // A bridge that passes the line on in slices: the quiet between them
    // falls inside the answer that the noise's length took in.
    for (const char *request : {"keys", "join"}) {
        for (const char *noise : {"aa0300", "aa0800"})
            QTest::addRow("%s, %s, in slices", request, noise) << int(DEV_KV32) << request
                                                               << QByteArray::fromHex(noise) << 0 << 450 << 3;
    }
}

// Line noise that begins like a frame stands in front of every answer, in
// the answer's read or a read of its own, however the line paces them: each
// answer is taken once, nothing goes twice, nothing is told damaged, and the
// link stays.
void tst_DeviceExchangerFaults::falseStartInFrontOfAnAnswerIsNoise()
{
    QFETCH(int, type);
    QFETCH(QString, request);
    QFETCH(QByteArray, noise);
    QFETCH(int, leadMs);
    QFETCH(int, pauseMs);
    QFETCH(int, pieces);
    LinkHarness h(uint8_t(type), 3000);
    QVERIFY(h.connectDevice());
    giveKeys(h.sim);
    h.sim.noise = noise;
    h.sim.noisyFrames = -1;
    h.sim.noiseLeadMs = leadMs;
    if (pauseMs > 0) {
        h.sim.splitAnswers = true;
        h.sim.splitPieces = pieces;
        h.sim.splitPauseMs = pauseMs;
    }
    verifyAnsweredOnce(h, request);
}

void tst_DeviceExchangerFaults::damagedAnswerBehindNoiseGoesAgainAtOnce_data()
{
    QTest::addColumn<QByteArray>("instead"); // what comes in place of the first answer
    using namespace LinkFrame;
    const auto valueAnswer = [](const QByteArray &value) {
        return build(CmdParamValue, QByteArray::fromHex("00000000") + QByteArray::fromHex("3d0010") + value);
    };
    const auto damaged = [](QByteArray frame, char lastByte) {
        frame[frame.size() - 1] = lastByte;
        if (crcMatches(frame, int(frame.size()) - kOverhead))
            frame[frame.size() - 2] = char(frame[frame.size() - 2] ^ 0x01);
        return frame;
    };
    const QByteArray answer = valueAnswer(QByteArray(16, '\x3d'));
    const char wrongCrc = char(answer.back() ^ 0x5A);
    QTest::newRow("a short length in front") << QByteArray::fromHex("aa0300") + damaged(answer, wrongCrc);
    QTest::newRow("ending in a sync byte") << damaged(answer, char(kSync));
    QTest::newRow("a sync byte inside that begins nothing the device sends")
        << damaged(valueAnswer(QByteArray::fromHex("aa400006") + QByteArray(12, '\x3d')), wrongCrc);
}

// A damaged answer with no good frame inside is told as one at once, with or
// without noise in front: the read goes again long before the answer's time
// is up, and takes its answer.
void tst_DeviceExchangerFaults::damagedAnswerBehindNoiseGoesAgainAtOnce()
{
    QFETCH(QByteArray, instead);
    constexpr int kAnswerMs = 3000;
    LinkHarness h(DEV_KV32, kAnswerMs);
    QVERIFY(h.connectDevice());
    giveKeys(h.sim);
    FirmwareRecorder events(h.link);
    QList<qint64> sentAt;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&h.sim, &SimDevice::hostFrame, [&] {
        sentAt << clock.elapsed();
        if (sentAt.size() == 1)
            h.sim.sendRaw(instead);
    });
    h.sim.silentFrames = 1;
    const int before = int(h.sim.received.size());
    h.link.LoadKeys();
    QVERIFY(h.waitIdle());
    QCOMPARE(h.wire(before), QStringList({"R61"}) + kKeyReads);
    verifyKeysCopied(h.sim);
    QVERIFY(events.exchangeErrors.isEmpty());
    QVERIFY(h.link.isConnected());
    QVERIFY2(sentAt.at(1) - sentAt.at(0) < kAnswerMs / 3, qPrintable(QString::number(sentAt.at(1) - sentAt.at(0))));
}

void tst_DeviceExchangerFaults::timeoutCountStartsFreshOnNewConnection()
{
    LinkHarness h(DEV_KV32, 1000);
    QVERIFY(h.connectDevice());
    QSignalSpy errors(&h.link, &DeviceExchanger::ExchangeError);
    h.sim.silentFrames = -1;
    const int before = h.sim.received.size();
    h.link.LoadKeys();
    QVERIFY(h.waitFrames(before + 3)); // two time-outs so far
    h.link.Disconnect();
    h.sim.silentFrames = 1; // the new connection's first request times out once
    QVERIFY(h.connectDevice());
    QCOMPARE(errors.count(), 0);
    QVERIFY(h.link.isConnected());
}

void tst_DeviceExchangerFaults::disconnectBeforeIdentificationSendsNothing()
{
    LinkHarness h(DEV_KV32, 1000);
    QSignalSpy errors(&h.link, &DeviceExchanger::ExchangeError);
    QVERIFY(h.open());
    h.link.Disconnect();
    // The identification delay runs out and finds nothing to identify.
    QVERIFY(QTest::qWaitFor([&] { return !h.link.isIdentificationPending(); }, 30000));
    QVERIFY(!h.link.isWaitingForAnswer());
    QVERIFY(h.link.pendingRequests().isEmpty());
    QCOMPARE(h.sim.received.size(), 0);
    QCOMPARE(errors.count(), 0);
}

QTEST_GUILESS_MAIN(tst_DeviceExchangerFaults)
#include "tst_deviceexchanger_faults.moc"
