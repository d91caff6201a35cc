// The frame receiver on its own, without a port: the same frames come out of
// a stream however the line cuts it, past noise, text lines, echoes and
// damaged frames; a stalled frame is skipped; rubbish never piles up.

#include <QSignalSpy>
#include <QtTest>

#include "framereceiver.h"
#include "linkframe.h"

using namespace LinkFrame;

namespace {

QByteArray answer(uint8_t tag)
{
    return build(CmdParamValue, QByteArray::fromHex("01000000") + QByteArray(3, char(tag)));
}

QByteArray damaged(QByteArray frame)
{
    frame[frame.size() - 1] = char(frame.back() ^ 0x01);
    return frame;
}

// A damaged frame whose last byte is a sync byte.
QByteArray endingInSync(QByteArray frame)
{
    frame[frame.size() - 1] = char(kSync);
    if (crcMatches(frame, int(frame.size()) - kOverhead))
        frame[frame.size() - 2] = char(frame[frame.size() - 2] ^ 0x01);
    return frame;
}

struct Received {
    QList<QByteArray> frames;
    int damaged = 0;
};

// With `awaited`, the link's side is played: an answer is owed all along,
// every frame taken sends the next request, and the answer's time runs out
// once the stream has come.
Received receiveInPieces(const QByteArray &stream, const QList<qsizetype> &cuts, bool awaited = false)
{
    FrameReceiver receiver(nullptr);
    Received out;
    QObject::connect(&receiver, &FrameReceiver::frameReceived, [&](const QByteArray &frame) {
        out.frames << frame;
        if (awaited)
            receiver.requestSent();
    });
    QObject::connect(&receiver, &FrameReceiver::frameDamaged, [&] { ++out.damaged; });
    if (awaited)
        receiver.setAnswerAwaited([] { return true; });
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        receiver.receive(stream.mid(from, cut - from));
        from = cut;
    }
    receiver.receive(stream.mid(from));
    if (awaited)
        receiver.answerTimeUp();
    return out;
}

// Whole, in two pieces at every point, and byte by byte.
QList<QList<qsizetype>> everyCutting(qsizetype size)
{
    QList<QList<qsizetype>> cuttings{{}};
    QList<qsizetype> everyByte;
    for (qsizetype at = 1; at < size; ++at) {
        cuttings.append(QList<qsizetype>{at});
        everyByte.append(at);
    }
    cuttings.append(everyByte);
    return cuttings;
}

} // namespace

class tst_FrameReceiver : public QObject
{
    Q_OBJECT
private slots:
    void sameFramesHoweverTheLineCutsThem_data();
    void sameFramesHoweverTheLineCutsThem();
    void stalledFrameIsSkipped_data();
    void stalledFrameIsSkipped();
    void noiseInFrontOfAnAwaitedFrame_data();
    void noiseInFrontOfAnAwaitedFrame();
    void falseStartAloneWaitsForItsRequestsEnd_data();
    void falseStartAloneWaitsForItsRequestsEnd();
    void unframedRunIsBounded();
    void bytesTheHookHoldsWait();
    void listenersMayFeedOrClearDuringAPass();
};

void tst_FrameReceiver::sameFramesHoweverTheLineCutsThem_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<int>("damagedCount");
    const QByteArray a = answer(1);
    const QByteArray b = answer(2);
    const QByteArray hostRead = build(CmdReadParam, QByteArray::fromHex("050000000900"));
    QTest::newRow("frames back to back") << a + b << QList<QByteArray>{a, b} << 0;
    QTest::newRow("noise before a frame") << QByteArray("xyz") + a << QList<QByteArray>{a} << 0;
    QTest::newRow("text line between frames") << a + "modem: boot 1.0\r\n" + b << QList<QByteArray>{a, b} << 0;
    QTest::newRow("host request echoed") << hostRead + a << QList<QByteArray>{a} << 0;
    QTest::newRow("echo with a bad checksum is still an echo") << damaged(hostRead) + a << QList<QByteArray>{a} << 0;
    QTest::newRow("bad checksum") << damaged(a) + b << QList<QByteArray>{b} << 1;
    QTest::newRow("length beyond any frame") << QByteArray::fromHex("aaffff07") + a << QList<QByteArray>{a} << 1;
}

void tst_FrameReceiver::sameFramesHoweverTheLineCutsThem()
{
    QFETCH(QByteArray, stream);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(int, damagedCount);
    for (const QList<qsizetype> &cuts : everyCutting(stream.size())) {
        const Received out = receiveInPieces(stream, cuts);
        QCOMPARE(out.frames, frames);
        QCOMPARE(out.damaged, damagedCount);
    }
}

void tst_FrameReceiver::noiseInFrontOfAnAwaitedFrame_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<int>("damagedCount");
    const QByteArray a = answer(1);
    const QByteArray text = build(CmdText, "boot\n");
    for (const char *noise : {"aa0300", "aa0800", "aa0000", "aa0100", "aaffff01", "aaffff"}) {
        QTest::addRow("%s in front of a frame", noise) << QByteArray::fromHex(noise) + a << QList<QByteArray>{a} << 0;
        QTest::addRow("%s in front of a text frame", noise)
            << QByteArray::fromHex(noise) + text << QList<QByteArray>{text} << 0;
    }
    QTest::newRow("noise in front of every frame")
        << QByteArray::fromHex("aa0300") + a + QByteArray::fromHex("aaffff01") + text + QByteArray::fromHex("aa0800")
               + a
        << QList<QByteArray>{a, text, a} << 0;
    // No good frame inside: damaged, as without the noise.
    QTest::newRow("short length in front of a damaged frame")
        << QByteArray::fromHex("aa0300") + damaged(a) << QList<QByteArray>{} << 1;
    QTest::newRow("a damaged frame ending in a sync byte") << endingInSync(a) << QList<QByteArray>{} << 1;
    QTest::newRow("impossible length, nothing behind") << QByteArray::fromHex("aaffff01") << QList<QByteArray>{} << 1;
}

// While an answer is owed, a sync byte of noise in front of it, with a length
// that takes in its first bytes or one that no frame has, costs the answer
// nothing however the line cuts and paces the bytes; a damaged frame with no
// good one inside is still told once.
void tst_FrameReceiver::noiseInFrontOfAnAwaitedFrame()
{
    QFETCH(QByteArray, stream);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(int, damagedCount);
    for (const QList<qsizetype> &cuts : everyCutting(stream.size())) {
        const Received out = receiveInPieces(stream, cuts, true);
        QCOMPARE(out.frames, frames);
        QCOMPARE(out.damaged, damagedCount);
    }
}

void tst_FrameReceiver::falseStartAloneWaitsForItsRequestsEnd_data()
{
    QTest::addColumn<bool>("awaited");
    QTest::addColumn<QString>("then"); // "time up", "request sent", "cleared"
    QTest::addColumn<int>("damagedAtOnce");
    QTest::addColumn<int>("damagedCount");
    QTest::newRow("its time runs out") << true << "time up" << 0 << 1;
    QTest::newRow("the next request goes out") << true << "request sent" << 0 << 0;
    QTest::newRow("the receiver is cleared") << true << "cleared" << 0 << 0;
    QTest::newRow("nothing awaited") << false << "time up" << 1 << 1;
}

// An impossible length comes alone while an answer is owed: it is told as
// damaged only when the answer's time runs out, and never to a request that
// went out behind it.
void tst_FrameReceiver::falseStartAloneWaitsForItsRequestsEnd()
{
    QFETCH(bool, awaited);
    QFETCH(QString, then);
    QFETCH(int, damagedAtOnce);
    QFETCH(int, damagedCount);
    FrameReceiver receiver(nullptr);
    receiver.setAnswerAwaited([&] { return awaited; });
    int damagedFrames = 0;
    connect(&receiver, &FrameReceiver::frameDamaged, [&] { ++damagedFrames; });
    receiver.receive(QByteArray::fromHex("aaffff01"));
    QCOMPARE(damagedFrames, damagedAtOnce);
    if (then == "request sent")
        receiver.requestSent();
    else if (then == "cleared")
        receiver.clear();
    receiver.answerTimeUp();
    QCOMPARE(damagedFrames, damagedCount);
}

void tst_FrameReceiver::stalledFrameIsSkipped_data()
{
    QTest::addColumn<QByteArray>("stalled");
    QTest::addColumn<QByteArray>("behind");
    QTest::addColumn<bool>("requestAfter"); // a request went out after the stalled frame began
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::addColumn<int>("damagedCount");
    // A frame announcing 4096 bytes of which a few came before the line fell silent.
    const QByteArray answerStart = QByteArray::fromHex("aa00100700000000");
    const QByteArray a = answer(1);
    const QByteArray b = answer(2);
    QTest::newRow("whole frames behind it") << answerStart << a + b << false << QList<QByteArray>{a, b} << 1;
    QTest::newRow("a damaged one first") << answerStart << damaged(a) + b << false << QList<QByteArray>{b} << 1;
    QTest::newRow("nothing whole behind it") << answerStart << a.left(5) << false << QList<QByteArray>{} << 1;
    // Not answers to the request on the wire, whatever became of them.
    QTest::newRow("the host's own read echoed") << QByteArray::fromHex("aa00100600000000") << a << false
                                                << QList<QByteArray>{a} << 0;
    QTest::newRow("began before the request went out") << answerStart << a << true << QList<QByteArray>{a} << 0;
}

void tst_FrameReceiver::stalledFrameIsSkipped()
{
    QFETCH(QByteArray, stalled);
    QFETCH(QByteArray, behind);
    QFETCH(bool, requestAfter);
    QFETCH(QList<QByteArray>, frames);
    QFETCH(int, damagedCount);
    FrameReceiver receiver(nullptr);
    QList<QByteArray> received;
    int damagedFrames = 0;
    connect(&receiver, &FrameReceiver::frameReceived, [&](const QByteArray &frame) { received << frame; });
    connect(&receiver, &FrameReceiver::frameDamaged, [&] { ++damagedFrames; });
    receiver.receive(stalled.left(5));
    if (requestAfter)
        receiver.requestSent();
    receiver.receive(stalled.mid(5) + behind);
    QVERIFY(received.isEmpty());
    receiver.skipStalledFrame();
    QCOMPARE(received, frames);
    QCOMPARE(damagedFrames, damagedCount);
    QCOMPARE(receiver.pendingBytes(), 0);
}

void tst_FrameReceiver::unframedRunIsBounded()
{
    FrameReceiver receiver(nullptr);
    QList<QByteArray> received;
    connect(&receiver, &FrameReceiver::frameReceived, [&](const QByteArray &frame) { received << frame; });
    const QByteArray noise(4096, 'x'); // no sync byte and no line end
    for (int i = 0; i < 40; ++i) {
        receiver.receive(noise);
        QVERIFY(receiver.pendingBytes() <= kMaxPayload + kOverhead);
    }
    const QByteArray a = answer(1);
    receiver.receive(a);
    QCOMPARE(received, QList<QByteArray>{a});
}

// The hook may hold the bytes at the end until more tell what they are: the
// reader neither reads nor drops them meanwhile.
void tst_FrameReceiver::bytesTheHookHoldsWait()
{
    FrameReceiver receiver(nullptr);
    QList<QByteArray> received;
    connect(&receiver, &FrameReceiver::frameReceived, [&](const QByteArray &frame) { received << frame; });
    const QByteArray a = answer(1);
    const QByteArray b = answer(2);
    const QByteArray held("a line\n"); // read, it would go at its end
    int pass = 0;
    receiver.setRawBytesHook([&](QByteArray &buffer) -> qsizetype {
        if (++pass == 1)
            return a.size();
        // The next pass shows they were the hook's own.
        if (buffer.startsWith(held))
            buffer.remove(0, held.size());
        return buffer.size();
    });
    receiver.receive(a + held);
    QCOMPARE(received, QList<QByteArray>{a});
    QCOMPARE(receiver.pendingBytes(), held.size());
    receiver.receive(b);
    QCOMPARE(received, (QList<QByteArray>{a, b}));
    QCOMPARE(receiver.pendingBytes(), 0);
}

void tst_FrameReceiver::listenersMayFeedOrClearDuringAPass()
{
    const QByteArray a = answer(1);
    const QByteArray b = answer(2);
    const QByteArray c = answer(3);
    {
        // A modal box opened from a frame runs the event loop, which may
        // bring more bytes: they wait for the pass under way, in order.
        FrameReceiver receiver(nullptr);
        QList<QByteArray> received;
        connect(&receiver, &FrameReceiver::frameReceived, [&](const QByteArray &frame) {
            received << frame;
            if (frame == a)
                receiver.receive(c);
        });
        receiver.receive(a + b);
        QCOMPARE(received, (QList<QByteArray>{a, b, c}));
    }
    {
        // A link lost on a frame forgets what came behind it.
        FrameReceiver receiver(nullptr);
        QList<QByteArray> received;
        connect(&receiver, &FrameReceiver::frameReceived, [&](const QByteArray &frame) {
            received << frame;
            receiver.clear();
        });
        receiver.receive(a + b);
        QCOMPARE(received, QList<QByteArray>{a});
        QCOMPARE(receiver.pendingBytes(), 0);
    }
}

QTEST_GUILESS_MAIN(tst_FrameReceiver)
#include "tst_framereceiver.moc"
