// The device link when the line misbehaves: frames cut or merged, echoes,
// stray text, damaged or short frames, answers out of step, silence.

#include <QSignalSpy>
#include <QtTest>

#include <cstring>

#include "deviceexchanger.h"
#include "fake_system.h"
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

} // namespace

class tst_DeviceExchangerFaults : public QObject
{
    Q_OBJECT
private slots:
    void streamCutting_data();
    void streamCutting();
    void unframedBytesWaitForLineEnd();
    void receiveBufferIsBounded();
    void droppedFramesResendOnce_data();
    void droppedFramesResendOnce();
    void valueOfUnknownSizeOrId();
    void outOfStepAnswerKeepsQueue();
    void readGivenUpAfterRepeatedOtherIds();
    void unexpectedCommandRemovesRead();
    void lateAnswerNeverDropsQueuedWrite_data();
    void lateAnswerNeverDropsQueuedWrite();
    void linkLossOnThirdTimeout();
    void processedFrameResetsTimeoutCount();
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

void tst_DeviceExchangerFaults::unframedBytesWaitForLineEnd()
{
    LinkHarness h(DEV_KV32, 1000);
    QVERIFY(h.connectDevice());
    giveKeys(h.sim); // values the host has not seen yet
    h.sim.sendRaw("partial"); // no line end: the answer behind it is held
    const int before = h.sim.received.size();
    h.link.LoadKeys();
    QVERIFY(h.waitFrames(before + 1));
    h.sim.sendRaw("\n"); // everything held goes; the read is repeated after its time-out
    QVERIFY(h.waitIdle());
    QCOMPARE(h.wire(before), QStringList({"R61"}) + kKeyReads);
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
    QByteArray payload;
    LinkFrame::appendU32(payload, 0);
    LinkFrame::appendU16(payload, 1089);
    payload.append(char(2)).append("\x01\x02", 2);
    h.sim.sendFrame(LinkFrame::CmdParamValue, payload);
    QVERIFY(QTest::qWaitFor([&] { return h.link.unknownParameters().contains(1089); }, 30000));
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

void tst_DeviceExchangerFaults::processedFrameResetsTimeoutCount()
{
    LinkHarness h(DEV_KV32, 1000);
    QVERIFY(h.connectDevice());
    QSignalSpy errors(&h.link, &DeviceExchanger::ExchangeError);
    h.sim.silentFrames = -1;
    const int before = h.sim.received.size();
    h.link.LoadKeys();
    QVERIFY(h.waitFrames(before + 3)); // two time-outs so far
    h.sim.sendText("still here");
    QVERIFY(errors.wait(30000));
    QCOMPARE(h.wire(before), QStringList({"R61", "R61", "R61", "R61", "R61"}));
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
    QTest::qWait(200); // past the identification delay
    QVERIFY(!h.link.isWaitingForAnswer());
    QVERIFY(h.link.pendingRequests().isEmpty());
    QCOMPARE(h.sim.received.size(), 0);
    QCOMPARE(errors.count(), 0);
}

QTEST_GUILESS_MAIN(tst_DeviceExchangerFaults)
#include "tst_deviceexchanger_faults.moc"
