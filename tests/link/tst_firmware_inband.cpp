// In-band file transfer over the ordinary frames: start record, chunks cut to
// the device's size, one answer per chunk, and the device's errors.

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <sys/mman.h>

#include "crc_lib.h"
#include "linkframe.h"
#include "fake_system.h"
#include "firmware_recorder.h"
#include "simdevice_harness.h"

class tst_FirmwareInband : public QObject
{
    Q_OBJECT
private slots:
    void transfer_data();
    void transfer();
    void transferAtChunkIndexLimit();
    void deviceErrors_data();
    void deviceErrors();
    void lostOrDamagedAnswerSendsChunkAgain_data();
    void lostOrDamagedAnswerSendsChunkAgain();
    void refusals();
    void disconnectEndsTheTransfer();
    void recordAnsweredByTextStatusOrRestart_data();
    void recordAnsweredByTextStatusOrRestart();
    void getQueuedBehindATransferItEndsIsTold();
};

namespace {
QStringList chunkMessages(int chunks)
{
    QStringList texts;
    for (int i = 1; i <= chunks; ++i)
        texts << QStringLiteral("Send chunk %1 of %2").arg(i).arg(chunks);
    return texts;
}

uint32_t crc32Of(const QByteArray &data)
{
    return crc32_fast_full(reinterpret_cast<const uint8_t *>(data.constData()), uint32_t(data.size()));
}
} // namespace

void tst_FirmwareInband::transfer_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("chunkSize");
    QTest::addColumn<QList<int>>("percents");
    QTest::addColumn<bool>("echo"); // the line returns what the host sends
    // The last chunk counts as sent only once its answer has come: 100 only
    // at the end.
    QTest::newRow("four chunks, the last shorter") << 1000 << 256 << QList<int>{25, 50, 75, 99, 100} << false;
    QTest::newRow("seven chunks") << 1700 << 256 << QList<int>{14, 28, 42, 57, 71, 85, 99, 100} << false;
    QTest::newRow("chunks fill the image") << 512 << 256 << QList<int>{50, 99, 100} << false;
    QTest::newRow("largest chunk a frame carries") << 70000 << 65522 << QList<int>{50, 99, 100} << false;
    QTest::newRow("empty image") << 0 << 256 << QList<int>{100} << false;
    // The echoed start record and chunks are the host's own, no answers.
    QTest::newRow("four chunks on a line that echoes") << 1000 << 256 << QList<int>{25, 50, 75, 99, 100} << true;
}

void tst_FirmwareInband::transfer()
{
    QFETCH(int, size);
    QFETCH(int, chunkSize);
    QFETCH(QList<int>, percents);
    QFETCH(bool, echo);
    // A stale answer time-out after the transfer would hold the next poll
    // for a minute, far beyond the waits below.
    LinkHarness h(DEV_KV32, 60000);
    QVERIFY(h.connectDevice());
    h.sim.fileChunkSize = uint16_t(chunkSize);
    h.sim.echoHostFrames = echo;
    FirmwareRecorder events(h.link);
    const QByteArray image = firmwareImage(size);

    QVERIFY(h.link.SendBinaryData(image));
    QVERIFY(QTest::qWaitFor([&] { return events.count("Transmit data complete!") == 1; }, 60000));

    QCOMPARE(h.sim.announcedFileSize, uint32_t(size));
    QCOMPARE(h.sim.announcedFileCrc, crc32Of(image));
    QCOMPARE(h.sim.fileImage, image);
    QCOMPARE(h.sim.fileComplete, size > 0);
    const int chunks = percents.size() - 1;
    QCOMPARE(events.percents, percents);
    QCOMPARE(events.messages, chunkMessages(chunks) << "Transmit data complete!");
    QCOMPARE(events.pauses, QList<bool>({true, false}));
    QVERIFY(events.errorDialogs.isEmpty());

    // Polling resumes at once.
    QSignalSpy stateLoaded(&h.link, &DeviceExchanger::StateLoaded);
    QTRY_VERIFY(!h.link.isWaitingForAnswer());
    h.link.LoadState();
    QVERIFY(QTest::qWaitFor([&] { return stateLoaded.count() == 1; }, 30000));
}

void tst_FirmwareInband::transferAtChunkIndexLimit()
{
    // 65 536 one-byte chunks use every 16-bit chunk index; counting past the
    // last one must end the transfer, not start it over. One more chunk is
    // refused (deviceErrors).
    constexpr int kChunks = 65536;
    LinkHarness h(DEV_KV32, 60000);
    QVERIFY(h.connectDevice());
    h.sim.fileChunkSize = 1;
    FirmwareRecorder events(h.link);
    const QByteArray image = firmwareImage(kChunks);

    // An event loop that wakes on every frame: a polling wait would sleep
    // between the round trips.
    QEventLoop loop;
    connect(&h.link, &DeviceExchanger::FWUpdMessage, &loop, [&](const QString &m) {
        if (m == "Transmit data complete!")
            loop.quit();
    });
    connect(&h.link, &DeviceExchanger::showDialog, &loop, &QEventLoop::quit);
    QTimer::singleShot(240000, &loop, &QEventLoop::quit);
    QVERIFY(h.link.SendBinaryData(image));
    loop.exec();
    QCOMPARE(events.count("Transmit data complete!"), 1);
    QVERIFY(events.errorDialogs.isEmpty());
    QVERIFY(h.sim.fileComplete);
    QCOMPARE(h.sim.fileImage, image);
    QCOMPARE(h.sim.fileChunkLog.size(), qsizetype(kChunks));
    QCOMPARE(h.sim.fileChunkLog.last(), kChunks - 1);
    QCOMPARE(events.messages.size(), kChunks + 1);
    QCOMPARE(events.messages.at(kChunks - 1), QString("Send chunk 65536 of 65536"));
    QCOMPARE(events.percents.last(), 100);
    QVERIFY(h.waitIdle());
}

void tst_FirmwareInband::deviceErrors_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("chunkSize");
    QTest::addColumn<int>("startError");
    QTest::addColumn<int>("chunkErrorAt");
    QTest::addColumn<int>("chunkError");
    QTest::addColumn<int>("strayAnswerAt");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("chunksSent");
    QTest::addColumn<int>("startRecords");
    // From this transfer record on (1 the start record, 2 the first chunk),
    // the device answers with a frame of otherKind carrying the record's
    // sequence number; 0 never.
    QTest::addColumn<int>("otherKindFrom");
    QTest::addColumn<int>("otherKind");
    const QString prefix = QStringLiteral("Sending file error: ");
    QTest::newRow("start refused") << 1000 << 256 << 4 << -1 << 0 << -1 << prefix + "ERR_FLASH_WRITE_ERROR" << QList<int>{} << 1 << 0 << 0;
    QTest::newRow("start refused, code without a name") << 1000 << 256 << 9 << -1 << 0 << -1 << prefix << QList<int>{} << 1 << 0 << 0;
    QTest::newRow("chunk refused") << 1000 << 256 << 0 << 1 << 3 << -1 << prefix + "ERR_DATA_CORRUPT" << QList<int>{0, 1} << 1 << 0 << 0;
    QTest::newRow("last chunk refused") << 1000 << 256 << 0 << 3 << 2 << -1 << prefix + "ERR_FLASH_ERASE_ERROR" << QList<int>{0, 1, 2, 3} << 1 << 0 << 0;
    QTest::newRow("unknown answer to a chunk") << 1000 << 256 << 0 << -1 << 0 << 1 << prefix + "ERR_UNKNOWN_PARAMETER" << QList<int>{0, 1} << 1 << 0 << 0;
    // Answers that do not take the transfer on end it after a few tries.
    const QString stalled = prefix + QStringLiteral("the device answered 3 times in a row without taking the "
                                                     "transfer on, so the transfer was stopped.");
    QTest::newRow("start answered without a chunk size") << 1000 << -1 << 0 << -1 << 0 << -1 << stalled << QList<int>{} << 3 << 0 << 0;
    QTest::newRow("start answered as a chunk") << 1000 << -2 << 0 << -1 << 0 << -1 << stalled << QList<int>{} << 3 << 0 << 0;
    // So do answers of another request's kind with the record's own sequence
    // number: the device heard the record, but did not take it.
    QTest::newRow("start answered as a write") << 1000 << 256 << 0 << -1 << 0 << -1 << stalled << QList<int>{} << 3
                                               << 1 << int(LinkFrame::CmdWriteAck);
    QTest::newRow("chunk answered as a write") << 1000 << 256 << 0 << -1 << 0 << -1 << stalled
                                               << QList<int>{0, 1, 1, 1} << 1 << 3 << int(LinkFrame::CmdWriteAck);
    QTest::newRow("chunk answered as a command") << 1000 << 256 << 0 << -1 << 0 << -1 << stalled
                                                 << QList<int>{0, 1, 1, 1} << 1 << 3
                                                 << int(LinkFrame::CmdCommandAnswer);
    // A chunk size that cannot carry the image is the host's refusal, not the
    // device's error: no chunk goes, and an empty start record closes the
    // transfer the device has opened.
    const auto cannotCarry = [](int chunkSize, int size) {
        const QString chunks = chunkSize == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(chunkSize);
        return QStringLiteral("The device asks for chunks of %1, which cannot carry this file of %2 bytes: a "
                              "transfer holds at most 65536 chunks of 1 to 65522 bytes. The transfer was closed "
                              "before any of the file was sent.")
            .arg(chunks)
            .arg(size);
    };
    QTest::newRow("chunk size 0") << 1000 << 0 << 0 << -1 << 0 << -1 << cannotCarry(0, 1000) << QList<int>{} << 2 << 0 << 0;
    QTest::newRow("chunk too large for a frame") << 70000 << 65523 << 0 << -1 << 0 << -1 << cannotCarry(65523, 70000) << QList<int>{} << 2 << 0 << 0;
    QTest::newRow("more chunks than indices") << 65537 << 1 << 0 << -1 << 0 << -1 << cannotCarry(1, 65537) << QList<int>{} << 2 << 0 << 0;
}

void tst_FirmwareInband::deviceErrors()
{
    QFETCH(int, size);
    QFETCH(int, chunkSize);
    QFETCH(int, startError);
    QFETCH(int, chunkErrorAt);
    QFETCH(int, chunkError);
    QFETCH(int, strayAnswerAt);
    QFETCH(QString, text);
    QFETCH(QList<int>, chunksSent);
    QFETCH(int, startRecords);
    QFETCH(int, otherKindFrom);
    QFETCH(int, otherKind);
    LinkHarness h(DEV_KV32, 60000);
    QVERIFY(h.connectDevice());
    int records = 0;
    connect(&h.sim, &SimDevice::hostFrame, this, [&](quint8 command) {
        if (command == LinkFrame::CmdFileTransfer && ++records == otherKindFrom) {
            h.sim.otherKind = uint8_t(otherKind);
            h.sim.otherKindAnswers = -1;
        }
    });
    // Chunk size -1: the start answer carries none; -2: it answers as a chunk.
    if (chunkSize == -1)
        h.sim.fileStartReply = QByteArray::fromHex("0200");
    else if (chunkSize == -2)
        h.sim.fileStartReply = QByteArray::fromHex("0300");
    else
        h.sim.fileChunkSize = uint16_t(chunkSize);
    h.sim.fileStartError = uint8_t(startError);
    h.sim.fileChunkErrorAt = chunkErrorAt;
    h.sim.fileChunkError = uint8_t(chunkError);
    h.sim.strayAnswerAt = strayAnswerAt;
    FirmwareRecorder events(h.link);
    const int before = h.sim.received.size();

    QVERIFY(h.link.SendBinaryData(firmwareImage(size)));
    QVERIFY(QTest::qWaitFor([&] { return !events.percents.isEmpty() && events.percents.last() == -1; }, 30000));
    // The progress window says it, with its one OK, and nothing else does.
    QCOMPARE(events.messages.last(), text);
    QCOMPARE(events.count(text), 1);
    QCoreApplication::processEvents();
    QVERIFY(events.errorDialogs.isEmpty());
    QCOMPARE(events.pauses, QList<bool>({true, false}));
    QCOMPARE(events.count("Transmit data complete!"), 0);
    QVERIFY(h.waitIdle());
    QCOMPARE(h.sim.fileChunkLog, chunksSent);
    QCOMPARE(h.wire(before).count(QStringLiteral("?%1").arg(int(LinkFrame::CmdFileTransfer))),
             startRecords + chunksSent.size());
    if (startRecords == 2) { // an empty start record closed the device's transfer
        QCOMPARE(h.sim.announcedFileSize, 0u);
        QCOMPARE(h.sim.announcedFileCrc, 0u);
    }

    // Nothing of the failed transfer is left to block the next one.
    h.sim.otherKindAnswers = 0;
    h.sim.fileStartError = 0;
    h.sim.fileStartReply.clear();
    h.sim.fileChunkSize = 256;
    const QByteArray retry = firmwareImage(300, 7);
    QVERIFY(h.link.SendBinaryData(retry));
    QVERIFY(QTest::qWaitFor([&] { return events.count("Transmit data complete!") == 1; }, 30000));
    QCOMPARE(h.sim.fileImage, retry);
}

void tst_FirmwareInband::lostOrDamagedAnswerSendsChunkAgain_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("chunk");
    QTest::newRow("answer to a chunk lost") << "lost" << 1;
    QTest::newRow("answer to the last chunk lost") << "lost" << 3;
    QTest::newRow("answer to a chunk damaged") << "damaged" << 1;
    QTest::newRow("answer to the last chunk damaged") << "damaged" << 3;
    // The late answer comes behind the one to the chunk sent again, when
    // the next chunk is already out: it must neither count for that chunk
    // nor send it once more.
    QTest::newRow("answer to a chunk late") << "late" << 2;
}

void tst_FirmwareInband::lostOrDamagedAnswerSendsChunkAgain()
{
    QFETCH(QString, fault);
    QFETCH(int, chunk);
    LinkHarness h(DEV_KV32, fault == "damaged" ? 60000 : 300);
    QVERIFY(h.connectDevice());
    if (fault == "lost")
        h.sim.loseChunkAnswerAt = chunk;
    else if (fault == "damaged")
        h.sim.damageChunkAnswerAt = chunk;
    else
        h.sim.holdChunkAnswerAt = chunk;
    FirmwareRecorder events(h.link);
    int chunksAtCompletion = -1;
    connect(&h.link, &DeviceExchanger::FWUpdMessage, this, [&](const QString &m) {
        if (m == "Transmit data complete!")
            chunksAtCompletion = int(h.sim.fileChunkLog.size());
    });
    const QByteArray image = firmwareImage(1000);

    QVERIFY(h.link.SendBinaryData(image));
    QVERIFY(QTest::qWaitFor([&] { return events.count("Transmit data complete!") == 1; }, 30000));
    QList<int> expected{0, 1, 2, 3};
    expected.insert(chunk, chunk);
    QCOMPARE(h.sim.fileChunkLog, expected);
    QCOMPARE(chunksAtCompletion, 5);
    QCOMPARE(h.sim.fileImage, image);
    QVERIFY(h.sim.fileComplete);
    QCOMPARE(events.percents.last(), 100);
    QVERIFY(events.errorDialogs.isEmpty());
    QVERIFY(events.exchangeErrors.isEmpty());
}

void tst_FirmwareInband::refusals()
{
    {
        LinkHarness h(DEV_KV32, 60000);
        QVERIFY(h.connectDevice());
        h.sim.silentFrames = -1; // the start record stays unanswered
        FirmwareRecorder events(h.link);
        QVERIFY(h.link.SendBinaryData(firmwareImage(100)));
        QVERIFY(!h.link.SendBinaryData(firmwareImage(100, 2)));
        QCOMPARE(events.errorDialogs, QStringList({"Sending already in progress, please wait!"}));
        QCOMPARE(events.pauses, QList<bool>({true}));
        QCOMPARE(h.link.pendingRequests(), QList<DeviceExchanger::QueueEntry>({{0, FileTransfer}}));
    }
    {
        LinkHarness h(DEV_KV32);
        FirmwareRecorder events(h.link);
        QVERIFY(!h.link.SendBinaryData(firmwareImage(100)));
        QCOMPARE(events.errorDialogs, QStringList({"Can't send file, device isn't connected"}));
        QVERIFY(events.pauses.isEmpty());
        QVERIFY(h.link.pendingRequests().isEmpty());
    }
    {
        // More than 65 536 of the largest chunks a frame carries: whatever
        // the device would ask for, the image cannot go, so no transfer is
        // opened on the device. The image is address space only, never touched.
        constexpr qint64 kTooLarge = 65536LL * 65522 + 1;
        void *pages = mmap(nullptr, size_t(kTooLarge), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        QVERIFY(pages != MAP_FAILED);
        const QByteArray image = QByteArray::fromRawData(static_cast<const char *>(pages), kTooLarge);
        LinkHarness h(DEV_KV32, 60000);
        QVERIFY(h.connectDevice());
        FirmwareRecorder events(h.link);
        const int before = h.sim.received.size();
        QVERIFY(!h.link.SendBinaryData(image));
        QCOMPARE(events.errorDialogs,
                 QStringList({"The file is too large to be sent in chunks: 4294049793 bytes, at most 4294049792 "
                              "(65536 chunks of 65522 bytes). Nothing was sent to the device."}));
        QVERIFY(events.pauses.isEmpty());
        QVERIFY(h.link.pendingRequests().isEmpty());
        QVERIFY(!h.link.isWaitingForAnswer());
        QCOMPARE(h.sim.received.size(), before);
        munmap(pages, size_t(kTooLarge));
    }
}

// A transfer the device never answers would hold the queue for good: the
// user's Disconnect ends it, told in its window, and closes the line.
void tst_FirmwareInband::disconnectEndsTheTransfer()
{
    LinkHarness h(DEV_KV32, 60000);
    QVERIFY(h.connectDevice());
    h.sim.silentFrames = -1;
    FirmwareRecorder events(h.link);
    QSignalSpy ended(&h.link, &DeviceExchanger::firmwareTransferEnded);
    const int before = int(h.sim.received.size());
    QVERIFY(h.link.SendBinaryData(firmwareImage(1000)));
    QVERIFY(h.waitFrames(before + 1));
    QVERIFY(h.link.isFileTransferRunning());

    h.link.Disconnect();
    QVERIFY(!h.link.isPortOpen());
    QVERIFY(!h.link.isFileTransferRunning());
    QCOMPARE(events.messages.last(),
             QString("Sending file error: the device was disconnected before the transfer ended."));
    QCOMPARE(events.percents.last(), -1);
    QCOMPARE(events.pauses, QList<bool>({true, false}));
    QCOMPARE(ended.count(), 1);

    // The next connection sends a file afresh.
    h.sim.silentFrames = 0;
    QVERIFY(h.connectDevice());
    const QByteArray image = firmwareImage(300, 5);
    QVERIFY(h.link.SendBinaryData(image));
    QVERIFY(QTest::qWaitFor([&] { return events.count("Transmit data complete!") == 1; }, 30000));
    QCOMPARE(h.sim.fileImage, image);
}

void tst_FirmwareInband::recordAnsweredByTextStatusOrRestart_data()
{
    QTest::addColumn<int>("record"); // 2 the start record, 3 the first chunk
    QTest::addColumn<QString>("reply");
    for (const int record : {2, 3}) {
        for (const char *reply : {"text", "status", "restart"})
            QTest::addRow("%s, %s", record == 2 ? "start record" : "chunk", reply) << record << QString::fromLatin1(reply);
    }
}

// The device gives a record of the transfer only a text line or a bootloader
// status in place of its answer: the record goes with its repeats on the
// time-outs, then the link is lost and the transfer with it. Its restart
// announced in place of the answer ends the transfer in its window, and the
// link connects to the device again.
void tst_FirmwareInband::recordAnsweredByTextStatusOrRestart()
{
    QFETCH(int, record);
    QFETCH(QString, reply);
    LinkHarness h(DEV_KV32, 200);
    QVERIFY(h.connectDevice());
    FirmwareRecorder events(h.link);
    QSignalSpy ended(&h.link, &DeviceExchanger::firmwareTransferEnded);
    QSignalSpy connected(&h.link, &DeviceExchanger::DeviceConnected);
    const auto isRecord = [record](const SimHostFrame &frame) {
        return frame.command == LinkFrame::CmdFileTransfer && frame.payload.size() > 6
               && uint8_t(frame.payload[6]) == record;
    };
    QObject::connect(&h.sim, &SimDevice::hostFrame, [&] {
        if (!isRecord(h.sim.received.last()))
            return;
        h.sim.silentFrames = 1;
        if (reply == "text")
            h.sim.sendText("uptime 42 s\r\n");
        else if (reply == "status")
            h.sim.sendFrame(LinkFrame::CmdBootloaderStatus, QByteArray(9, '\0'));
        else
            h.sim.sendText("Device go to bootloader\r\n");
    });
    const int before = int(h.sim.received.size());
    QVERIFY(h.link.SendBinaryData(firmwareImage(1000)));
    QVERIFY(QTest::qWaitFor([&] { return ended.count() == 1; }, 30000));
    if (reply == "restart") {
        QCOMPARE(events.messages.last(), QString("Sending file error: the device announced its restart before the "
                                                 "transfer ended. It is being connected again."));
        QCOMPARE(events.percents.last(), -1);
        QVERIFY(QTest::qWaitFor([&] { return connected.count() == 1; }, 30000));
        QVERIFY(h.waitIdle());
        QVERIFY(events.exchangeErrors.isEmpty());
    } else {
        QCOMPARE(events.percents.last(), -100);
        QCOMPARE(events.exchangeErrors, QStringList({"Connection with device is lost"}));
    }
    QTest::qWait(300); // nothing more goes
    qsizetype copies = 0;
    for (qsizetype i = before; i < h.sim.received.size(); ++i)
        copies += isRecord(h.sim.received.at(i)) ? 1 : 0;
    QCOMPARE(copies, reply == "restart" ? 1 : 3);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!h.link.isFileTransferRunning());
    QCOMPARE(events.pauses.last(), false);
}

// A frame of a kind the link does not know ends the transfer and what waited
// behind it: a Get settings queued there is told it did not complete, once,
// and nothing of it is left to be told again when the user disconnects.
void tst_FirmwareInband::getQueuedBehindATransferItEndsIsTold()
{
    LinkHarness h(DEV_KV32, 60000);
    QVERIFY(h.connectDevice());
    h.sim.strayAnswerAt = 1;
    FirmwareRecorder events(h.link);
    const QString notCompleted = QStringLiteral("Get settings did not complete, so nothing it read was taken: the "
                                                "settings shown, Export settings and Apply settings hold what they "
                                                "held before it.");
    QVERIFY(h.link.SendBinaryData(firmwareImage(1000)));
    h.link.LoadSettings();
    QVERIFY(QTest::qWaitFor([&] { return !events.percents.isEmpty() && events.percents.last() == -1; }, 30000));
    QVERIFY(QTest::qWaitFor([&] { return events.errorDialogs.contains(notCompleted); }, 5000));
    QVERIFY(h.waitIdle());
    QVERIFY(!h.link.isReadingSettings());
    h.link.Disconnect();
    QTest::qWait(100);
    QCOMPARE(events.errorDialogs.count(notCompleted), 1);
}

QTEST_GUILESS_MAIN(tst_FirmwareInband)
#include "tst_firmware_inband.moc"
