// Firmware through the device's bootloader: the update command, the restart,
// the reopened port, the banner, the raw image whole or in pieces, status
// frames and the watchdog; and an image kept for a later connection, which
// goes into a device only on the user's word.

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "fake_system.h"
#include "firmware_recorder.h"
#include "linkframe.h"
#include "simdevice_harness.h"

class tst_FirmwareBootloader : public QObject
{
    Q_OBJECT
private slots:
    void update_data();
    void update();
    void roadFollowsTheConnectedDevice_data();
    void roadFollowsTheConnectedDevice();
    void requestsWaitWhileTheBootloaderHasTheLine();
    void repeatedStatusWritesNoExtraPiece_data();
    void repeatedStatusWritesNoExtraPiece();
    void bootloaderThatDoesNotMoveOnEndsTheUpdate_data();
    void bootloaderThatDoesNotMoveOnEndsTheUpdate();
    void bootloaderCountingWronglyEndsTheUpdate_data();
    void bootloaderCountingWronglyEndsTheUpdate();
    void slowBootloaderThatMovesOnCompletes_data();
    void slowBootloaderThatMovesOnCompletes();
    void statusPausedInsideIsWaitedFor_data();
    void statusPausedInsideIsWaitedFor();
    void noiseInFrontOfAStatusCostsNothing_data();
    void noiseInFrontOfAStatusCostsNothing();
    void countCreepingFromItsFirstStatusIsStopped();
    void restartsWithoutBannerEndTheUpdate();
    void wholeImageCountedAgainBeforeTheVerdict_data();
    void wholeImageCountedAgainBeforeTheVerdict();
    void everyUpdateOfASessionStarts();
    void echoIsDroppedWholeWhateverStandsInIt_data();
    void echoIsDroppedWholeWhateverStandsInIt();
    void failures_data();
    void failures();
    void updateCommandWithoutRestart_data();
    void updateCommandWithoutRestart();
    void disconnectDuringRestartEndsTheUpdate();
    void slowBootloaderRestart();
    void strayStatusIsIgnored();
    void statusFramesOutOfRange_data();
    void statusFramesOutOfRange();
    void keptImageGoesOnlyOnWord_data();
    void keptImageGoesOnlyOnWord();
    void imageForLaterConnectionAsksInApplicationMode_data();
    void imageForLaterConnectionAsksInApplicationMode();
    void silentBootloaderEndsTheUpdate();
    void lineGoneDuringUpload();
    void bannerWithoutImage();
    void foundInBootloaderWithoutImage_data();
    void foundInBootloaderWithoutImage();
    void echoOfInterruptedUpdateIsForgotten();
    void refusalsWhileImageWaits();
};

namespace {
const QString kDone = QStringLiteral("Frimware uploading done, device disconnected");
const QString kLost = QStringLiteral("Connection with device is lost");
const QString kLostDuringUpload = QStringLiteral(
    "Connection with device is lost. The firmware was not completely written, and the device may wait in its "
    "bootloader. Connect the device again to retry the update.");
const QString kFailed = QStringLiteral("Frimware uploading failed, device disconnected");
QString notCompletelyWritten(int done, int size)
{
    return QStringLiteral("The bootloader ended the update at %1 of the image's %2 bytes: the firmware was not "
                          "completely written. Device disconnected; the image is kept, connect the device again to "
                          "retry the update.")
        .arg(done)
        .arg(size);
}
const QByteArray kBanner = QByteArrayLiteral("bootloader ready to receive firmware\n");

DeviceExchangerTimings timingsWithWatchdog(int watchdogMs, int answerTimeoutMs = 60000)
{
    DeviceExchangerTimings timings = fastTimings(answerTimeoutMs);
    timings.firmwareWatchdogMs = watchdogMs;
    return timings;
}

void startUpdate(LinkHarness &h, const QByteArray &image)
{
    h.sim.bootloaderOnUpdateCommand = true;
    h.sim.firmwareSize = image.size();
    h.link.SetFirmware(image);
    h.link.SendCommand(CMD_FIRMWARE_UPDATE);
}

// A write of the serial number goes straight to the device.
bool serialNumberWriteGoes(LinkHarness &h)
{
    const int before = int(h.sim.received.size());
    h.link.setParam(ID_FACTORY_SERIAL_NUMBER);
    return h.waitFrames(before + 1) && h.wire(before) == QStringList({"W1099"});
}

// What the user is told of a bootloader whose count creeps on, as a pattern.
QString creepingCount(int imageSize)
{
    return QStringLiteral("The bootloader's count rose by only \\d+ bytes in \\d+ s, to \\d+ of the image's %1 bytes, "
                          "so the update was stopped: the firmware was not completely written\\. Device "
                          "disconnected; the image is kept, connect the device again to retry the update\\.")
        .arg(imageSize);
}

bool matches(const QString &pattern, const QString &text)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

QByteArray statusPayload(uint32_t done, uint32_t total, uint8_t status)
{
    QByteArray payload;
    LinkFrame::appendU32(payload, done);
    LinkFrame::appendU32(payload, total);
    payload.append(char(status));
    return payload;
}
} // namespace

void tst_FirmwareBootloader::update_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("echo");
    QTest::addColumn<int>("baud");
    QTest::addColumn<QList<int>>("pieces");   // empty: one write
    QTest::addColumn<QList<int>>("percents"); // from the status frames on
    // The window lost the type once connected, as it did for a type no
    // row of its list names: the device's own word still decides.
    QTest::addColumn<bool>("typeLost");
    QTest::newRow("type 1, one write") << 1 << 5000 << false << 115200 << QList<int>{} << QList<int>{40, 81, 100}
                                       << false;
    QTest::newRow("type 129, pieces") << 129 << 1000 << false << 115200 << QList<int>{80, 256, 256, 256, 152}
                                      << QList<int>{8, 33, 59, 84, 100} << false;
    QTest::newRow("type 16, pieces with echo") << 16 << 1000 << true << 9600 << QList<int>{80, 256, 256, 256, 152}
                                               << QList<int>{8, 33, 59, 84, 100} << false;
    QTest::newRow("type 28, pieces, nothing skipped") << 28 << 600 << false << 115200 << QList<int>{80, 256, 256, 8}
                                                      << QList<int>{13, 56, 98, 100} << false;
    QTest::newRow("type 5, pieces, type lost by the window")
        << 5 << 1000 << false << 115200 << QList<int>{80, 256, 256, 256, 152} << QList<int>{8, 33, 59, 84, 100}
        << true;
}

void tst_FirmwareBootloader::update()
{
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(bool, echo);
    QFETCH(int, baud);
    QFETCH(QList<int>, pieces);
    QFETCH(QList<int>, percents);
    QFETCH(bool, typeLost);
    LinkHarness h{uint8_t(type)};
    h.link.setTimings(timingsWithWatchdog(5000));
    h.sim.echoHostFrames = echo;
    h.sim.echoRawBytes = echo;
    QVERIFY(h.connectDevice());
    if (typeLost)
        CurrentDeviceType = DEV_NONE;
    FirmwareRecorder events(h.link);
    int baudAfterReconnect = 0;
    connect(&h.link, &DeviceExchanger::FWUpdMessage, this, [&](const QString &m) {
        if (m == "Device reconnected")
            baudAfterReconnect = h.link.portBaudRate();
    });
    const QByteArray image = firmwareImage(size);

    startUpdate(h, image);
    QVERIFY(QTest::qWaitFor([&] { return events.count(kDone) == 1; }, 30000));

    QCOMPARE(h.sim.firmware, image);
    if (!pieces.isEmpty())
        QCOMPARE(h.sim.firmwarePieces, pieces);
    QCOMPARE(events.percents, QList<int>({0, 0}) + percents); // the window stays, its OK off, through the restart
    QStringList expected{"Prepare to update device...", "Wait for device reconnection...", "Device reconnected"};
    for (int i = 1; i < percents.size(); ++i)
        expected << "Uploading firmware...";
    QCOMPARE(events.messages, expected << kDone);
    QCOMPARE(events.pauses, QList<bool>({true}));
    QCOMPARE(baudAfterReconnect, baud);
    QVERIFY(!h.link.isPortOpen());
    QVERIFY(!h.link.isConnected());
    QVERIFY(!h.link.isFirmwareWaiting());
    QVERIFY(events.exchangeErrors.isEmpty());
    // The verdict came without a status that counts the whole image: nothing
    // is left running that could end the update a second time.
    QVERIFY(!h.link.isFirmwareWatchdogActive());

    // The restarted device connects as before.
    QVERIFY(h.connectDevice());
}

void tst_FirmwareBootloader::roadFollowsTheConnectedDevice_data()
{
    QTest::addColumn<int>("connected");
    QTest::addColumn<int>("chosenFor"); // the list's model when the file was chosen
    QTest::addColumn<bool>("echo");     // the connection returns what the link writes
    QTest::addColumn<bool>("pieces");
    QTest::newRow("type 50, chosen for the dongle") << 50 << int(DEV_FSK_DONGLE) << false << true;
    QTest::newRow("type 5, chosen for no model") << 5 << int(DEV_NONE) << false << true;
    QTest::newRow("type 129, chosen for type 1") << 129 << 1 << false << true;
    QTest::newRow("type 16 with echo, chosen for type 1") << 16 << 1 << true << true;
    // Echo skipping by the image's model would eat this device's status frames.
    QTest::newRow("type 28, chosen for type 16") << 28 << 16 << false << true;
    QTest::newRow("type 1, chosen for type 129") << 1 << 129 << false << false;
    QTest::newRow("type 2, chosen for type 50") << 2 << 50 << false << false;
}

void tst_FirmwareBootloader::roadFollowsTheConnectedDevice()
{
    QFETCH(int, connected);
    QFETCH(int, chosenFor);
    QFETCH(bool, echo);
    QFETCH(bool, pieces);
    LinkHarness h{uint8_t(connected)};
    h.link.setTimings(timingsWithWatchdog(5000));
    h.sim.bootloaderOnUpdateCommand = true;
    h.sim.echoHostFrames = echo;
    h.sim.echoRawBytes = echo;
    const QByteArray image = firmwareImage(1000);
    h.sim.firmwareSize = image.size();
    // Chosen while disconnected, for whatever the list showed.
    CurrentDeviceType = uint8_t(chosenFor);
    h.link.SetFirmware(image);
    h.link.SendCommand(CMD_FIRMWARE_UPDATE);
    QCOMPARE(int(h.link.firmwareImageType()), chosenFor);
    FirmwareRecorder events(h.link);
    QSignalSpy asked(&h.link, &DeviceExchanger::keptFirmwareReached);

    QVERIFY(h.open(connected));
    QVERIFY(QTest::qWaitFor([&] { return asked.count() == 1; }, 30000));
    h.link.writeKeptFirmware();
    QVERIFY2(QTest::qWaitFor([&] { return events.count(kDone) == 1; }, 30000), qPrintable(events.messages.join('|')));
    QCOMPARE(h.sim.firmware, image);
    // The device asked for pieces gets them; one that takes the image whole
    // would have ended a short piece as the whole image.
    if (pieces)
        QCOMPARE(h.sim.firmwarePieces, QList<int>({80, 256, 256, 256, 152}));
    QVERIFY(events.exchangeErrors.isEmpty());
}

void tst_FirmwareBootloader::requestsWaitWhileTheBootloaderHasTheLine()
{
    LinkHarness h(DEV_KV31_V2);
    h.link.setTimings(timingsWithWatchdog(5000));
    QVERIFY(h.connectDevice());
    FirmwareRecorder events(h.link);
    connect(&h.link, &DeviceExchanger::FWUpdMessage, this, [&](const QString &m) {
        // The restarted device waits for its banner, or takes the image:
        // any frame would go into its flash.
        if ((m == "Device reconnected" || m == "Uploading firmware...") && events.count(m) == 1) {
            h.link.SendCommand(CMD_LINK_CHECK);
            h.link.SendPassword(1234);
        }
        // Nor does a second update start in between.
        if (m == "Device reconnected") {
            h.link.SetFirmware(firmwareImage(500, 2));
            h.link.SendCommand(CMD_FIRMWARE_UPDATE);
        }
    });
    const QByteArray image = firmwareImage(1000);
    startUpdate(h, image);
    QVERIFY(QTest::qWaitFor([&] { return events.count(kDone) == 1; }, 30000));
    QCOMPARE(h.sim.firmware, image);
    QCOMPARE(h.sim.firmwarePieces, QList<int>({80, 256, 256, 256, 152}));
    QCOMPARE(h.sim.lineSinceRestart, image);
    // What was asked for meanwhile never went, and is told so once the
    // bootloader has taken the line, or the update has ended the connection.
    const QString running = DeviceExchanger::updateRunningText();
    const QString taken = QStringLiteral(" was not sent: the device's bootloader took the line before it went out.");
    const QString ended = QStringLiteral(" was not sent: the firmware update ended the connection before it went out.");
    QCOMPARE(events.errorDialogs, QStringList({running, running, "Command 1" + taken, "The password" + taken,
                                               "Command 1" + ended, "The password" + ended}));
    QVERIFY(h.link.pendingRequests().isEmpty());
}

void tst_FirmwareBootloader::repeatedStatusWritesNoExtraPiece_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("echo");
    QTest::addColumn<bool>("copyBeforeEcho"); // the copy comes after the next piece went, before its echo
    QTest::newRow("type 50") << 50 << false << false;
    QTest::newRow("type 16, on a line that echoes") << 16 << true << false;
    QTest::newRow("type 16, the copy between a piece and its echo") << 16 << true << true;
}

// Each status 0 comes twice: the copy asks for no piece, so the bootloader
// gets the image and nothing more. On a line that echoes, a copy that comes
// between a piece and that piece's echo is read as the frame it is, and the
// echo behind it still goes whole, though every piece ends in bytes that
// look like the start of a long frame.
void tst_FirmwareBootloader::repeatedStatusWritesNoExtraPiece()
{
    QFETCH(int, type);
    QFETCH(bool, echo);
    QFETCH(bool, copyBeforeEcho);
    LinkHarness h{uint8_t(type)};
    h.link.setTimings(timingsWithWatchdog(5000));
    h.sim.echoHostFrames = echo;
    h.sim.echoRawBytes = echo;
    QVERIFY(h.connectDevice());
    h.sim.repeatStatus = true;
    h.sim.repeatStatusBeforeEcho = copyBeforeEcho;
    FirmwareRecorder events(h.link);
    QByteArray image = firmwareImage(1000);
    if (copyBeforeEcho) {
        for (const int end : {80, 336, 592, 848, 1000})
            image.replace(end - 3, 3, QByteArray::fromHex("aa1251"));
    }
    startUpdate(h, image);
    QVERIFY2(QTest::qWaitFor([&] { return events.count(kDone) + events.count(kFailed) == 1; }, 30000),
             qPrintable(events.messages.join('|')));
    QCOMPARE(events.messages.last(), kDone);
    QCOMPARE(h.sim.firmware, image);
    QCOMPARE(h.sim.lineSinceRestart, image);
    QCOMPARE(h.sim.firmwarePieces, QList<int>({80, 256, 256, 256, 152}));
}

void tst_FirmwareBootloader::bootloaderThatDoesNotMoveOnEndsTheUpdate_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("takeAtMost");    // bytes the bootloader takes of the image; -1 all
    QTest::addColumn<bool>("totalZero");    // its status frames count a total of 0
    QTest::addColumn<bool>("bannerAgain");  // it keeps announcing itself
    QTest::addColumn<bool>("restartAgain"); // it keeps restarting the device into itself
    QTest::addColumn<int>("bytesWritten");  // by the link, in all
    QTest::addColumn<QString>("message");
    const QString kept = QStringLiteral(
        "so the update was stopped: the firmware was not completely written. Device disconnected; the image is "
        "kept, connect the device again to retry the update.");
    const QString sameDone = QStringLiteral("The bootloader kept reporting %1 of the image's 3000 bytes without "
                                            "taking more of it, ") + kept;
    const QString otherTotal = QStringLiteral("The bootloader kept reporting an image of 0 bytes, but the image "
                                              "has 3000 bytes, ") + kept;
    const QString banner = QStringLiteral("The bootloader kept announcing itself during the upload, so the update "
                                          "was stopped after the image had been started 3 times: the firmware "
                                          "was not completely written. Device disconnected; the image is kept, "
                                          "connect the device again to retry the update.");
    QTest::newRow("same done count, pieces") << 129 << 80 << false << false << false << 80 + 256 << sameDone.arg(80);
    QTest::newRow("same done count, one write") << 1 << 2048 << false << false << false << 3000 << sameDone.arg(2048);
    QTest::newRow("total 0, pieces") << 129 << -1 << true << false << false << 80 << otherTotal;
    QTest::newRow("total 0, one write") << 1 << 2048 << true << false << false << 3000 << otherTotal;
    QTest::newRow("banner again, pieces") << 129 << 0 << false << true << false << 3 * 80 << banner;
    QTest::newRow("banner again, one write") << 1 << 0 << false << true << false << 3 * 3000 << banner;
    QTest::newRow("restarts again, pieces") << 129 << -1 << false << false << true << 3 * 80 << banner;
}

// A bootloader that repeats itself without taking the image on (the same
// done count, a total that is not the image's, its banner over and over, a
// restart into itself) ends the update in its window, however long the
// watchdog would give each of its frames, and the image goes out a bounded
// number of times.
void tst_FirmwareBootloader::bootloaderThatDoesNotMoveOnEndsTheUpdate()
{
    QFETCH(int, type);
    QFETCH(int, takeAtMost);
    QFETCH(bool, totalZero);
    QFETCH(bool, bannerAgain);
    QFETCH(bool, restartAgain);
    QFETCH(int, bytesWritten);
    QFETCH(QString, message);
    LinkHarness h{uint8_t(type)};
    h.link.setTimings(timingsWithWatchdog(60000));
    QVERIFY(h.connectDevice());
    h.sim.takeAtMost = takeAtMost;
    h.sim.statusTotalZero = totalZero;
    h.sim.statusRepeatMs = 100;
    h.sim.bannerRepeatMs = bannerAgain ? 200 : 0;
    h.sim.restartAgainAfter = restartAgain ? 1 : -1;
    FirmwareRecorder events(h.link);
    QSignalSpy ended(&h.link, &DeviceExchanger::firmwareTransferEnded);
    startUpdate(h, firmwareImage(3000));

    QVERIFY2(QTest::qWaitFor([&] { return ended.count() == 1; }, 15000), qPrintable(events.messages.join('|')));
    QCOMPARE(events.messages.last(), message);
    QCOMPARE(events.percents.last(), -1);
    QVERIFY(events.exchangeErrors.isEmpty());
    QVERIFY(!h.link.isPortOpen());
    QVERIFY(!h.link.isFirmwareWatchdogActive());
    QVERIFY(h.link.isFirmwareKept());
    QTest::qWait(500); // nothing more goes
    QCOMPARE(h.sim.rawBytesHeard, bytesWritten);
    QCOMPARE(ended.count(), 1);
}

void tst_FirmwareBootloader::bootloaderCountingWronglyEndsTheUpdate_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("takeAtMost");  // bytes the bootloader takes of the image
    QTest::addColumn<qint64>("doneFrom"); // its first status counts this; -1 what it took
    QTest::addColumn<int>("step");        // each status it repeats counts this many more
    QTest::addColumn<QString>("message"); // a pattern
    const QString past = QStringLiteral(
        "The bootloader reported %1 bytes written, more than the image's 3000 bytes: the device may hold something "
        "other than this firmware\\. Device disconnected; the image is kept, connect the device again to retry "
        "the update\\.");
    const QString creeps = creepingCount(3000);
    QTest::newRow("past the image, pieces") << 129 << 80 << qint64(3100) << 100 << past.arg(3300);
    QTest::newRow("past the image and any int, one write") << 1 << 2048 << qint64(0xFFFFFFFF) << 0
                                                           << past.arg(4294967295u);
    QTest::newRow("one byte a status, pieces") << 129 << 80 << qint64(-1) << 1 << creeps;
    QTest::newRow("one byte a status, one write") << 1 << 2048 << qint64(-1) << 1 << creeps;
}

// A bootloader whose count runs past the image, or creeps on so slowly that
// it would take far longer than the line needs for the image, ends the
// update in its window, though each of its statuses restarts or keeps
// within the watchdog.
void tst_FirmwareBootloader::bootloaderCountingWronglyEndsTheUpdate()
{
    QFETCH(int, type);
    QFETCH(int, takeAtMost);
    QFETCH(qint64, doneFrom);
    QFETCH(int, step);
    QFETCH(QString, message);
    LinkHarness h{uint8_t(type)};
    h.link.setTimings(timingsWithWatchdog(1500));
    QVERIFY(h.connectDevice());
    h.sim.takeAtMost = takeAtMost;
    h.sim.statusDoneFrom = doneFrom;
    h.sim.statusDoneStep = step;
    h.sim.statusRepeatMs = 100;
    FirmwareRecorder events(h.link);
    QSignalSpy ended(&h.link, &DeviceExchanger::firmwareTransferEnded);
    startUpdate(h, firmwareImage(3000));

    QVERIFY2(QTest::qWaitFor([&] { return ended.count() == 1; }, 30000), qPrintable(events.messages.join('|')));
    QVERIFY2(matches(message, events.messages.last()), qPrintable(events.messages.last()));
    QCOMPARE(events.percents.last(), -1);
    QVERIFY(events.exchangeErrors.isEmpty());
    QVERIFY(!h.link.isPortOpen());
    QVERIFY(!h.link.isFirmwareWatchdogActive());
    QVERIFY(h.link.isFirmwareKept());
}

void tst_FirmwareBootloader::slowBootloaderThatMovesOnCompletes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("statusEvery"); // bytes a status counts on the one-write road
    QTest::addColumn<bool>("completes");
    QTest::newRow("pieces, a piece a second") << 129 << 1000 << 0 << true;
    QTest::newRow("one write, a piece a second") << 1 << 1300 << 256 << true;
    // As steady, but by less than a piece within the watchdog's time.
    QTest::newRow("one write, 100 bytes a second") << 1 << 1300 << 100 << false;
}

// Each status comes a second after the bytes it counts, well within the
// watchdog's time, so the image takes far longer than the line needs for it:
// a bootloader whose count rises by a piece each time completes, one whose
// count rises by less ends the update, told.
void tst_FirmwareBootloader::slowBootloaderThatMovesOnCompletes()
{
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(int, statusEvery);
    QFETCH(bool, completes);
    LinkHarness h{uint8_t(type)};
    h.link.setTimings(timingsWithWatchdog(2000));
    QVERIFY(h.connectDevice());
    h.sim.pieceTimeMs = 1000;
    if (statusEvery > 0)
        h.sim.statusEvery = statusEvery;
    FirmwareRecorder events(h.link);
    QSignalSpy ended(&h.link, &DeviceExchanger::firmwareTransferEnded);
    const QByteArray image = firmwareImage(size);
    startUpdate(h, image);

    QVERIFY2(QTest::qWaitFor([&] { return ended.count() == 1; }, 30000), qPrintable(events.messages.join('|')));
    if (completes) {
        QCOMPARE(events.messages.last(), kDone);
        QCOMPARE(h.sim.firmware, image);
        QCOMPARE(h.sim.lineSinceRestart, image);
    } else {
        QVERIFY2(matches(creepingCount(size), events.messages.last()), qPrintable(events.messages.last()));
        QCOMPARE(events.percents.last(), -1);
        QVERIFY(h.link.isFirmwareKept());
    }
    QVERIFY(events.exchangeErrors.isEmpty());
    QVERIFY(!h.link.isPortOpen());
    QVERIFY(!h.link.isFirmwareWatchdogActive());
}

void tst_FirmwareBootloader::statusPausedInsideIsWaitedFor_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("echo");
    QTest::addColumn<int>("pauseAt"); // bytes of the status before the pause: 1 behind the sync byte, 13 before the checksum
    QTest::addColumn<int>("pauseMs");
    // On the one-write road the bootloader counts the image as it takes it:
    // a status every so many bytes (0: only the verdict), taking this long
    // over them, so that no status stands behind another's rest.
    QTest::addColumn<int>("statusEvery");
    QTest::addColumn<int>("pieceMs");
    QTest::newRow("one write, 260 ms behind the sync byte") << 1 << 3000 << false << 1 << 260 << 1024 << 500;
    QTest::newRow("one write, the verdict 1 s before its checksum") << 1 << 3000 << false << 13 << 1000 << 0 << 0;
    QTest::newRow("pieces, 400 ms inside") << 129 << 1000 << false << 7 << 400 << 0 << 0;
    QTest::newRow("pieces, 3 s behind the sync byte") << 129 << 400 << false << 1 << 3000 << 0 << 0;
    QTest::newRow("pieces with echo, 1 s inside") << 16 << 600 << true << 7 << 1000 << 0 << 0;
}

// A bridge that passes the bootloader's bytes on in slices pauses inside its
// status frames for far longer than their bytes take, but well within the
// status watchdog's time: each status is taken when its last byte comes, and
// the update completes with nothing written twice.
void tst_FirmwareBootloader::statusPausedInsideIsWaitedFor()
{
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(bool, echo);
    QFETCH(int, pauseAt);
    QFETCH(int, pauseMs);
    QFETCH(int, statusEvery);
    QFETCH(int, pieceMs);
    LinkHarness h{uint8_t(type)};
    h.link.setTimings(timingsWithWatchdog(5000));
    h.sim.echoHostFrames = echo;
    h.sim.echoRawBytes = echo;
    QVERIFY(h.connectDevice());
    h.sim.statusPauseAt = pauseAt;
    h.sim.statusPauseMs = pauseMs;
    h.sim.statusEvery = statusEvery > 0 ? statusEvery : size;
    h.sim.pieceTimeMs = pieceMs;
    FirmwareRecorder events(h.link);
    QSignalSpy ended(&h.link, &DeviceExchanger::firmwareTransferEnded);
    const QByteArray image = firmwareImage(size);
    startUpdate(h, image);

    QVERIFY2(QTest::qWaitFor([&] { return ended.count() == 1; }, 60000), qPrintable(events.messages.join('|')));
    QCOMPARE(events.messages.last(), kDone);
    QCOMPARE(events.percents.last(), 100);
    QCOMPARE(h.sim.firmware, image);
    QCOMPARE(h.sim.lineSinceRestart, image);
    QVERIFY(events.exchangeErrors.isEmpty());
    QVERIFY(!h.link.isFirmwareWaiting());
    QVERIFY(!h.link.isFirmwareWatchdogActive());
}

void tst_FirmwareBootloader::noiseInFrontOfAStatusCostsNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("noise");
    QTest::addColumn<int>("leadMs"); // > 0: the noise comes this long ahead of each status, in a read of its own
    for (const int type : {129, 16}) {
        for (const char *noise : {"aa0300", "aa0800", "aaffff01"}) {
            for (const int lead : {0, 40}) {
                QTest::addRow("type %d, %s, %s", type, noise, lead > 0 ? "a read ahead" : "one read")
                    << type << QByteArray::fromHex(noise) << lead;
            }
        }
    }
}

// Line noise that begins like a frame, with a length that ends inside the
// status behind it or one no frame has, comes in front of every status on
// the pieces road (and of the update command's answer): each status is read
// once, the image goes byte for byte, and the update completes.
void tst_FirmwareBootloader::noiseInFrontOfAStatusCostsNothing()
{
    QFETCH(int, type);
    QFETCH(QByteArray, noise);
    QFETCH(int, leadMs);
    LinkHarness h{uint8_t(type)};
    h.link.setTimings(timingsWithWatchdog(5000));
    h.sim.echoHostFrames = type == 16;
    h.sim.echoRawBytes = type == 16;
    QVERIFY(h.connectDevice());
    h.sim.noise = noise;
    h.sim.noisyFrames = -1;
    h.sim.noiseLeadMs = leadMs;
    FirmwareRecorder events(h.link);
    QSignalSpy ended(&h.link, &DeviceExchanger::firmwareTransferEnded);
    const QByteArray image = firmwareImage(1000);
    startUpdate(h, image);

    QVERIFY2(QTest::qWaitFor([&] { return ended.count() == 1; }, 30000), qPrintable(events.messages.join('|')));
    QCOMPARE(events.messages.last(), kDone);
    QCOMPARE(h.sim.firmware, image);
    QCOMPARE(h.sim.lineSinceRestart, image);
    QCOMPARE(h.sim.firmwarePieces, QList<int>({80, 256, 256, 256, 152}));
    QVERIFY(events.exchangeErrors.isEmpty());
    QVERIFY(!h.link.isFirmwareWaiting());
}

// A bootloader whose count creeps from its very first status never rises by
// a piece: it is stopped within the first window from the image's start, not
// only once its count has crept past a piece.
void tst_FirmwareBootloader::countCreepingFromItsFirstStatusIsStopped()
{
    LinkHarness h(DEV_KV31);
    h.link.setTimings(timingsWithWatchdog(2000));
    QVERIFY(h.connectDevice());
    h.sim.pieceTimeMs = 400;
    h.sim.statusEvery = 10;
    FirmwareRecorder events(h.link);
    QSignalSpy ended(&h.link, &DeviceExchanger::firmwareTransferEnded);
    startUpdate(h, firmwareImage(1300));
    QVERIFY2(QTest::qWaitFor([&] { return ended.count() == 1; }, 60000), qPrintable(events.messages.join('|')));
    QVERIFY2(matches(creepingCount(1300), events.messages.last()), qPrintable(events.messages.last()));
    // A piece's worth would take 26 statuses.
    QVERIFY2(h.sim.statusFramesSent < 15, qPrintable(QString::number(h.sim.statusFramesSent)));
    QVERIFY(h.link.isFirmwareKept());
}

// After the update command the device announces its restart again after
// every reopening of the port, and its bootloader never announces itself:
// the fourth announcement in a row ends the update in its window. The next
// update counts its own.
void tst_FirmwareBootloader::restartsWithoutBannerEndTheUpdate()
{
    LinkHarness h(DEV_KV32);
    h.link.setTimings(timingsWithWatchdog(5000));
    QVERIFY(h.connectDevice());
    h.sim.restartTextMs = 20;
    FirmwareRecorder events(h.link);
    QSignalSpy ended(&h.link, &DeviceExchanger::firmwareTransferEnded);
    startUpdate(h, firmwareImage(1000));
    QVERIFY2(QTest::qWaitFor([&] { return ended.count() == 1; }, 30000), qPrintable(events.messages.join('|')));
    QCOMPARE(events.messages.last(),
             QString("The device announced its restart into the bootloader 4 times, but the bootloader never "
                     "announced itself, so the update was stopped: the firmware was not completely written. Device "
                     "disconnected; the image is kept, connect the device again to retry the update."));
    QCOMPARE(events.percents.last(), -1);
    QCOMPARE(events.count("Wait for device reconnection..."), 3);
    QVERIFY(events.exchangeErrors.isEmpty());
    QVERIFY(h.link.isFirmwareKept());
    QTest::qWait(300); // no reconnection follows
    QVERIFY(!h.link.isPortOpen());
    QVERIFY(!h.link.isReconnectPending());
    QCOMPARE(events.count("Device reconnected"), 3);
    QCOMPARE(ended.count(), 1);

    h.sim.restartTextMs = -1;
    h.sim.restartIntoApplication();
    QSignalSpy asked(&h.link, &DeviceExchanger::keptFirmwareReached);
    QVERIFY(h.open());
    QVERIFY(QTest::qWaitFor([&] { return asked.count() == 1; }, 30000));
    h.link.writeKeptFirmware();
    QVERIFY2(QTest::qWaitFor([&] { return ended.count() == 2; }, 30000), qPrintable(events.messages.join('|')));
    QCOMPARE(events.messages.last(), kDone);
    QCOMPARE(h.sim.firmware, firmwareImage(1000));
}

void tst_FirmwareBootloader::wholeImageCountedAgainBeforeTheVerdict_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::newRow("one write") << 1 << 100;
    QTest::newRow("pieces") << 129 << 1000;
}

// While it finishes, the bootloader counts the whole image again and again
// before its verdict: with nothing left to write that is no stall, and the
// update completes. It takes its time over every piece, so the verdict comes
// within the watchdog's time of the whole image counted, but later than that
// from the rise before.
void tst_FirmwareBootloader::wholeImageCountedAgainBeforeTheVerdict()
{
    QFETCH(int, type);
    QFETCH(int, size);
    LinkHarness h{uint8_t(type)};
    h.link.setTimings(timingsWithWatchdog(1500));
    QVERIFY(h.connectDevice());
    h.sim.pieceTimeMs = 700;
    h.sim.finalStatusDelayMs = 150;
    h.sim.wholeImageStatusCopies = 6;
    FirmwareRecorder events(h.link);
    QSignalSpy ended(&h.link, &DeviceExchanger::firmwareTransferEnded);
    const QByteArray image = firmwareImage(size);
    startUpdate(h, image);
    QVERIFY2(QTest::qWaitFor([&] { return ended.count() == 1; }, 30000), qPrintable(events.messages.join('|')));
    QCOMPARE(events.messages.last(), kDone);
    QCOMPARE(h.sim.firmware, image);
    QVERIFY(events.exchangeErrors.isEmpty());
    QVERIFY(!h.link.isFirmwareWaiting());
}

// The bound on how often the image is started counts from the user's word
// for each update, not over the session.
void tst_FirmwareBootloader::everyUpdateOfASessionStarts()
{
    LinkHarness h(DEV_KV32);
    h.link.setTimings(timingsWithWatchdog(5000));
    FirmwareRecorder events(h.link);
    for (int update = 1; update <= 4; ++update) {
        QVERIFY(h.connectDevice());
        const QByteArray image = firmwareImage(1000, uint32_t(update));
        startUpdate(h, image);
        QVERIFY2(QTest::qWaitFor([&] { return events.count(kDone) == update; }, 30000),
                 qPrintable(events.messages.join('|')));
        QCOMPARE(h.sim.firmware, image);
    }
    QVERIFY(events.exchangeErrors.isEmpty());
}

void tst_FirmwareBootloader::echoIsDroppedWholeWhateverStandsInIt_data()
{
    QTest::addColumn<QByteArray>("intruder");
    QTest::addColumn<int>("at");     // the image's byte the intruder comes in front of, in the echo
    QTest::addColumn<int>("pause");  // the line pauses this many bytes from the intruder's start on; -1 not
    QTest::addColumn<QByteArray>("secondPiece"); // its first bytes, where given
    QTest::addColumn<QByteArray>("tail");        // its last bytes, where given
    // The second piece (bytes 80 to 335) is echoed; the status that asked
    // for it comes again.
    const QByteArray status = LinkFrame::build(LinkFrame::CmdBootloaderStatus, statusPayload(80, 1000, 0));
    QByteArray damaged = status;
    damaged[damaged.size() - 1] = char(damaged.back() ^ 0x5A);
    const QList<std::pair<const char *, QByteArray>> intruders{
        {"status copy", status},
        {"damaged copy", damaged},
        {"cut frame", status.left(8)},
        {"lone sync byte", QByteArray(1, char(LinkFrame::kSync))},
        {"unknown kind", LinkFrame::build(0x20, QByteArray(5, '\0'))},
        {"text line", QByteArrayLiteral("modem: ok\r\n")},
    };
    for (const auto &[name, bytes] : intruders) {
        QTest::addRow("%s inside the echo", name) << bytes << 80 + 128 << -1 << QByteArray() << QByteArray();
        QTest::addRow("%s in front of the echo", name) << bytes << 80 << -1 << QByteArray() << QByteArray();
    }
    // A status's sync byte comes alone while the echo owed starts with one.
    QTest::newRow("sync byte alone, the echo owed starting with one")
        << status << 80 << 1 << QByteArray::fromHex("aa1251") << QByteArray();
    // Behind stray bytes and a whole frame, the first few bytes of the echo
    // come alone; they end in a line end, and the image goes on with the bytes
    // of a failure status, which read as a frame would end the update.
    QTest::newRow("a few bytes of the echo behind a frame")
        << QByteArray("x\r\n") + status << 80 << 3 + int(status.size()) + 5
        << QByteArray::fromHex("112233440a")
               + LinkFrame::build(LinkFrame::CmdBootloaderStatus, statusPayload(0, 1000, 2))
        << QByteArray();
    // The status comes in front of the echo's last bytes, which begin like it:
    // a sync byte, or a status's first three bytes; whole, or cut by the line.
    for (const QByteArray &tail : {QByteArray::fromHex("aa"), QByteArray::fromHex("aa0900")}) {
        const int at = 80 + 256 - int(tail.size());
        QTest::addRow("status copy in front of a %d-byte tail", int(tail.size()))
            << status << at << -1 << QByteArray() << tail;
        QTest::addRow("status copy cut by the line in front of a %d-byte tail", int(tail.size()))
            << status << at << 4 << QByteArray() << tail;
    }
}

// On a line that echoes, what the bootloader sends while a piece's echo is
// on its way arrives in front of it or between its parts: the echo is
// dropped whole, what stands in it is read as the frames it is, and the
// image goes byte for byte. The watchdog is shorter than a status would
// wait behind a frame's start left over from the echo.
void tst_FirmwareBootloader::echoIsDroppedWholeWhateverStandsInIt()
{
    QFETCH(QByteArray, intruder);
    QFETCH(int, at);
    QFETCH(int, pause);
    QFETCH(QByteArray, secondPiece);
    QFETCH(QByteArray, tail);
    LinkHarness h(DEV_OPW);
    h.link.setTimings(timingsWithWatchdog(2000));
    h.sim.echoHostFrames = true;
    h.sim.echoRawBytes = true;
    QVERIFY(h.connectDevice());
    h.sim.echoIntruder = intruder;
    h.sim.echoIntruderAt = at;
    h.sim.echoPauseAfter = pause;
    FirmwareRecorder events(h.link);
    QByteArray image = firmwareImage(1000);
    // Bytes read as a frame's start that announces a long frame.
    image.replace(100, 3, QByteArray::fromHex("aa1251"));
    image.replace(80, secondPiece.size(), secondPiece);
    image.replace(80 + 256 - tail.size(), tail.size(), tail);
    startUpdate(h, image);
    QVERIFY2(QTest::qWaitFor([&] { return events.count(kDone) + events.percents.count(-1) > 0; }, 30000),
             qPrintable(events.messages.join('|')));
    QCOMPARE(events.messages.last(), kDone);
    QVERIFY(h.sim.echoIntruder.isEmpty()); // it did come
    QCOMPARE(h.sim.firmware, image);
    QCOMPARE(h.sim.lineSinceRestart, image);
    QCOMPARE(h.sim.firmwarePieces, QList<int>({80, 256, 256, 256, 152}));
    QVERIFY(events.exchangeErrors.isEmpty());
}

void tst_FirmwareBootloader::failures_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("result");       // -1: the device falls silent
    QTest::addColumn<int>("statusBefore"); // status 0 frames before it
    QTest::addColumn<int>("doneShortBy"); // of the final status
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("percent");
    const QString corrupt = QStringLiteral("Can't update firmware, flash memory corruption. Device disconnected");
    QTest::newRow("failed at the first status") << 129 << 2 << 0 << 0 << kFailed << -1;
    QTest::newRow("failed during the upload") << 129 << 2 << 1 << 0 << kFailed << -1;
    QTest::newRow("flash corrupt during the upload") << 129 << 3 << 2 << 0 << corrupt << -2;
    QTest::newRow("flash corrupt, one write") << 1 << 3 << 0 << 0 << corrupt << -2;
    QTest::newRow("silent during the upload") << 129 << -1 << 1 << 0 << kLostDuringUpload << -1;
    QTest::newRow("silent after the first piece") << 129 << -1 << 0 << 0 << kLostDuringUpload << -1;
    QTest::newRow("silent after one write") << 1 << -1 << 0 << 0 << kLostDuringUpload << -1;
    // Done while pieces of the image are still to be written, or short of
    // its size: not done.
    QTest::newRow("done with pieces left") << 129 << 1 << 1 << 0 << notCompletelyWritten(336, 3000) << -1;
    QTest::newRow("done short of the size, one write") << 1 << 1 << -1 << 1 << notCompletelyWritten(2999, 3000)
                                                       << -1;
}

void tst_FirmwareBootloader::failures()
{
    QFETCH(int, type);
    QFETCH(int, result);
    QFETCH(int, statusBefore);
    QFETCH(int, doneShortBy);
    QFETCH(QString, message);
    QFETCH(int, percent);
    constexpr int kWatchdogMs = 300;
    LinkHarness h{uint8_t(type)};
    h.link.setTimings(timingsWithWatchdog(kWatchdogMs));
    QVERIFY(h.connectDevice());
    h.sim.bootloaderResult = result;
    h.sim.statusFramesBeforeResult = statusBefore;
    h.sim.finalDoneShortBy = doneShortBy;
    FirmwareRecorder events(h.link);
    const QByteArray image = firmwareImage(3000);

    startUpdate(h, image);
    QVERIFY(QTest::qWaitFor([&] { return events.messages.contains(message); }, 30000));
    // One verdict: nothing is left running that could add a loss to it,
    // turn its value into another or close the connection a second time.
    QVERIFY(!h.link.isFirmwareWatchdogActive());
    QVERIFY(!h.link.isFirmwareUpdateRunning());
    // The progress window says it, with its one OK, and nothing else does.
    QVERIFY(events.exchangeErrors.isEmpty());
    QVERIFY(events.errorDialogs.isEmpty());
    QCOMPARE(events.messages.last(), message);
    QCOMPARE(events.percents.last(), percent);
    QCOMPARE(events.disconnects, 2); // the restart, and the end
    QCOMPARE(events.count(kDone), 0);
    QVERIFY(!h.link.isPortOpen());
    QVERIFY(!h.link.isConnected());
    // Kept for a retry, on the user's word.
    QVERIFY(h.link.isFirmwareKept());
}

void tst_FirmwareBootloader::updateCommandWithoutRestart_data()
{
    QTest::addColumn<QString>("device");
    QTest::newRow("device refuses the update") << "refuses";
    QTest::newRow("device answers but does not restart") << "stays";
    QTest::newRow("device does not answer") << "silent";
}

void tst_FirmwareBootloader::updateCommandWithoutRestart()
{
    QFETCH(QString, device);
    LinkHarness h(DEV_KV32);
    // The restart is owed within the answer time-out.
    h.link.setTimings(timingsWithWatchdog(300, 1000));
    QVERIFY(h.connectDevice());
    FirmwareRecorder events(h.link);
    if (device == "refuses")
        h.sim.commandResult = 4;
    if (device == "silent")
        h.sim.silentFrames = 1;
    const int before = int(h.sim.received.size());
    startUpdate(h, firmwareImage(100));
    h.sim.bootloaderOnUpdateCommand = false;
    QVERIFY(QTest::qWaitFor([&] { return events.percents.last() == -1; }, 30000));
    if (device == "refuses") {
        QCOMPARE(events.messages.last(), QString("Device refused the firmware update"));
        QCOMPARE(events.pauses, QList<bool>({true, false}));
        QVERIFY(h.link.isConnected());
    } else if (device == "stays") {
        QCOMPARE(events.messages.last(), kLost);
        QVERIFY(events.exchangeErrors.isEmpty());
        QVERIFY(!h.link.isPortOpen());
    } else {
        // The device may be restarting with its answer lost: a second
        // command would reach its bootloader as image.
        QCOMPARE(events.messages.last(),
                 QString("The device did not answer the firmware update command within 1 s, so the update did not "
                         "start: no firmware was written, and the image is kept. Should the device restart into its "
                         "bootloader, you are asked before the image is written."));
        QTest::qWait(1500); // past a second time-out
        QCOMPARE(h.wire(before).count("C2"), 1);
        QVERIFY(h.link.isFirmwareKept());
        QVERIFY(h.link.isConnected());
    }
}

void tst_FirmwareBootloader::disconnectDuringRestartEndsTheUpdate()
{
    // The user disconnects after the device took the update command and
    // before it says that it restarts, which it does only after the time
    // its restart is owed in.
    constexpr int kRestartOwedMs = 1000;
    LinkHarness h(DEV_KV32);
    h.link.setTimings(timingsWithWatchdog(300, kRestartOwedMs));
    QVERIFY(h.connectDevice());
    h.sim.bootloaderTextDelayMs = 2 * kRestartOwedMs;
    FirmwareRecorder events(h.link);
    QList<bool> kept;
    QList<bool> running;
    connect(&h.link, &DeviceExchanger::firmwareKeptChanged, this, [&](bool on) { kept << on; });
    connect(&h.link, &DeviceExchanger::firmwareUpdateRunning, this, [&](bool on) { running << on; });
    startUpdate(h, firmwareImage(1000));
    QVERIFY(QTest::qWaitFor([&] { return h.link.isFirmwareWatchdogActive(); }, 30000));

    h.link.Disconnect();
    QVERIFY(!h.link.isFirmwareWatchdogActive());
    QVERIFY(!h.link.isFirmwareUpdateRunning());
    // The update ended by the user's hand: the window is told, and the image
    // waits for a word on the next connection.
    QCOMPARE(events.messages.last(),
             QString("Firmware update abandoned: the device was disconnected before the update ended."));
    QCOMPARE(events.percents.last(), -1);
    QVERIFY(h.link.isFirmwareKept());

    // Long after the restart was owed, the device restarts to an empty line.
    QVERIFY(QTest::qWaitFor([&] { return h.sim.inBootloader(); }, 30000));
    QCoreApplication::processEvents();
    QCOMPARE(events.disconnects, 1);
    QVERIFY(events.exchangeErrors.isEmpty());
    // Chosen, given the word, kept again by the disconnect; nothing later.
    QCOMPARE(kept, QList<bool>({true, false, true}));
    QCOMPARE(running, QList<bool>({true, false}));
    QVERIFY(!h.link.isPortOpen());
}

void tst_FirmwareBootloader::slowBootloaderRestart()
{
    // The device answers the update command at once but takes longer to
    // announce its restart than the gap allowed between status frames.
    LinkHarness h(DEV_KV32);
    h.link.setTimings(timingsWithWatchdog(300, 5000));
    QVERIFY(h.connectDevice());
    h.sim.bootloaderTextDelayMs = 1000;
    FirmwareRecorder events(h.link);
    const QByteArray image = firmwareImage(3000);
    startUpdate(h, image);
    QVERIFY(QTest::qWaitFor([&] { return events.count(kDone) == 1; }, 30000));
    QCOMPARE(h.sim.firmware, image);
    QVERIFY(events.exchangeErrors.isEmpty());
}

void tst_FirmwareBootloader::strayStatusIsIgnored()
{
    // A status frame with no update under way starts no watchdog: the
    // connection outlives the time the watchdog would have given it.
    LinkHarness h(DEV_KV32);
    h.link.setTimings(timingsWithWatchdog(100));
    QVERIFY(h.connectDevice());
    FirmwareRecorder events(h.link);
    h.sim.sendFrame(LinkFrame::CmdBootloaderStatus, statusPayload(10, 100, 0));
    QTest::qWait(500);
    QVERIFY(h.link.isConnected());
    QVERIFY(!h.link.isFirmwareWatchdogActive());
    QVERIFY(events.percents.isEmpty());
    QVERIFY(events.messages.isEmpty());
    QCOMPARE(events.disconnects, 0);
}

void tst_FirmwareBootloader::statusFramesOutOfRange_data()
{
    QTest::addColumn<int>("finalDone"); // of the 100-byte image, in the last status
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("percent");
    QTest::newRow("done at the image's size") << 100 << kDone << 100;
    // Only the image went, so the device counted bytes that were not the
    // image: nothing says what its flash holds.
    QTest::newRow("done beyond the image")
        << 200
        << QStringLiteral("The bootloader reported 200 bytes written, more than the image's 100 bytes: the device "
                          "may hold something other than this firmware. Device disconnected; the image is kept, "
                          "connect the device again to retry the update.")
        << -1;
}

void tst_FirmwareBootloader::statusFramesOutOfRange()
{
    QFETCH(int, finalDone);
    QFETCH(QString, message);
    QFETCH(int, percent);
    LinkHarness h(DEV_KV31);
    h.link.setTimings(timingsWithWatchdog(5000));
    QVERIFY(h.connectDevice());
    h.sim.bootloaderResult = -1;
    h.sim.statusFramesBeforeResult = 0;
    FirmwareRecorder events(h.link);
    startUpdate(h, firmwareImage(100));
    QVERIFY(QTest::qWaitFor([&] { return h.sim.firmware.size() == 100; }, 30000));

    const int before = int(events.percents.size());
    // A total that is not the image's, a count past the image and a count
    // that goes back say nothing of this image; one of each does not end the
    // update.
    h.sim.sendFrame(LinkFrame::CmdBootloaderStatus, statusPayload(5, 0, 0));
    h.sim.sendFrame(LinkFrame::CmdBootloaderStatus, statusPayload(25, 100, 0));
    h.sim.sendFrame(LinkFrame::CmdBootloaderStatus, statusPayload(300, 100, 0));
    h.sim.sendFrame(LinkFrame::CmdBootloaderStatus, statusPayload(50, 100, 0));
    h.sim.sendFrame(LinkFrame::CmdBootloaderStatus, statusPayload(40, 100, 0));
    h.sim.sendFrame(LinkFrame::CmdBootloaderStatus, statusPayload(50, 100, 7));
    h.sim.sendFrame(LinkFrame::CmdBootloaderStatus, statusPayload(uint32_t(finalDone), 100, 1));
    QVERIFY(QTest::qWaitFor([&] { return !h.link.isPortOpen(); }, 30000));
    QCOMPARE(events.percents.mid(before), QList<int>({25, 50, percent}));
    QCOMPARE(events.count("Uploading firmware..."), 2);
    QCOMPARE(events.messages.last(), message);
    QCOMPARE(h.link.isFirmwareKept(), percent != 100);
    QVERIFY(events.exchangeErrors.isEmpty());
}

void tst_FirmwareBootloader::keptImageGoesOnlyOnWord_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Cancel drops it") << false;
    QTest::newRow("Yes writes it") << true;
}

void tst_FirmwareBootloader::keptImageGoesOnlyOnWord()
{
    QFETCH(bool, yes);
    // A KV-31 update fails, and its image is kept for a retry.
    LinkHarness h(DEV_KV31);
    h.link.setTimings(timingsWithWatchdog(300));
    QVERIFY(h.connectDevice());
    h.sim.bootloaderResult = 2;
    h.sim.statusFramesBeforeResult = 0;
    FirmwareRecorder events(h.link);
    QSignalSpy kept(&h.link, &DeviceExchanger::firmwareKeptChanged);
    const QByteArray image = firmwareImage(3000);
    startUpdate(h, image);
    QVERIFY(QTest::qWaitFor([&] { return events.count(kFailed) == 1 && !h.link.isPortOpen(); }, 30000));
    QVERIFY(h.link.isFirmwareKept());
    QCOMPARE(kept.last().first().toBool(), true);

    // Another device, of another type, waits in its bootloader; the device
    // list still reads KV-31.
    SimDevice other(DEV_OPW_V2);
    other.firmwareSize = image.size();
    other.enterBootloader();
    QSignalSpy asked(&h.link, &DeviceExchanger::keptFirmwareReached);
    CurrentDeviceType = DEV_KV31;
    QVERIFY(h.link.SearchDevice(other.portName()));
    QVERIFY(QTest::qWaitFor([&] { return asked.count() == 1; }, 30000));
    QCOMPARE(asked.first().first().toBool(), true);
    QVERIFY(h.link.isAwaitingFirmwareWord());
    QVERIFY(other.firmware.isEmpty());
    QVERIFY(other.received.isEmpty()); // no identification either

    if (yes) {
        h.link.writeKeptFirmware();
        QVERIFY(QTest::qWaitFor([&] { return events.count(kDone) == 1; }, 30000));
        // The road of the model it was chosen for: one write.
        QCOMPARE(other.firmware, image);
    } else {
        h.link.dropFirmware();
        QVERIFY(!h.link.isPortOpen());
        QVERIFY(other.firmware.isEmpty());
    }
    QVERIFY(!h.link.isFirmwareWaiting());
    QCOMPARE(kept.last().first().toBool(), false);
    QCOMPARE(asked.count(), 1);

    // A dropped or finished image blocks no write on the next connection.
    QVERIFY(h.connectDevice());
    QVERIFY(serialNumberWriteGoes(h));
    QVERIFY(events.errorDialogs.isEmpty());
}

void tst_FirmwareBootloader::imageForLaterConnectionAsksInApplicationMode_data()
{
    keptImageGoesOnlyOnWord_data();
}

void tst_FirmwareBootloader::imageForLaterConnectionAsksInApplicationMode()
{
    QFETCH(bool, yes);
    LinkHarness h(DEV_KV31_V2);
    h.link.setTimings(timingsWithWatchdog(5000));
    h.sim.bootloaderOnUpdateCommand = true;
    const QByteArray image = firmwareImage(1000);
    h.sim.firmwareSize = image.size();
    // Chosen while disconnected, for the model selected in the list.
    CurrentDeviceType = DEV_KV31_V2;
    h.link.SetFirmware(image);
    h.link.SendCommand(CMD_FIRMWARE_UPDATE);
    QVERIFY(h.link.isFirmwareKept());
    FirmwareRecorder events(h.link);
    QSignalSpy asked(&h.link, &DeviceExchanger::keptFirmwareReached);

    QVERIFY(h.open());
    QVERIFY(QTest::qWaitFor([&] { return asked.count() == 1; }, 30000));
    QCOMPARE(asked.first().first().toBool(), false);
    QVERIFY(h.link.isConnected());
    QVERIFY(!h.sim.commands().contains(CMD_FIRMWARE_UPDATE));

    if (yes) {
        h.link.writeKeptFirmware();
        QVERIFY(QTest::qWaitFor([&] { return events.count(kDone) == 1; }, 30000));
        QCOMPARE(h.sim.firmware, image);
        QCOMPARE(h.sim.firmwarePieces, QList<int>({80, 256, 256, 256, 152}));
        QCOMPARE(events.messages.mid(0, 3), QStringList({"Prepare to update device...",
                                                         "Wait for device reconnection...", "Device reconnected"}));
        QVERIFY(h.connectDevice()); // the restarted device
    } else {
        const int before = int(h.sim.received.size());
        h.link.dropFirmware();
        QVERIFY(h.waitIdle());
        // What the identification left out for the image comes now.
        const QStringList wire = h.wire(before);
        QVERIFY2(wire.contains("W1008") && wire.contains("R1033"), qPrintable(wire.join(' ')));
        QVERIFY(!h.sim.commands().contains(CMD_FIRMWARE_UPDATE));
        QVERIFY(events.percents.isEmpty());
    }
    QVERIFY(!h.link.isFirmwareWaiting());
    QVERIFY(serialNumberWriteGoes(h));
    QVERIFY(events.errorDialogs.isEmpty());
    QCOMPARE(asked.count(), 1);
}

void tst_FirmwareBootloader::silentBootloaderEndsTheUpdate()
{
    LinkHarness h(DEV_KV32);
    DeviceExchangerTimings timings = timingsWithWatchdog(5000);
    timings.bootloaderBannerMs = 300;
    h.link.setTimings(timings);
    QVERIFY(h.connectDevice());
    h.sim.bannerDelayMs = -1;
    FirmwareRecorder events(h.link);
    startUpdate(h, firmwareImage(1000));
    QVERIFY(QTest::qWaitFor([&] { return events.percents.last() == -1 && !h.link.isPortOpen(); }, 30000));
    QCOMPARE(events.messages.last(), QString("The device did not announce its bootloader within 1 s. No firmware "
                                             "was written, and the port was closed. Connect the device again to "
                                             "retry the update."));
    QVERIFY(events.exchangeErrors.isEmpty());
    QCOMPARE(events.disconnects, 2); // the restart, and the end
    QVERIFY(!h.link.isPortOpen());
    QVERIFY(!h.link.isReconnectPending());
    QVERIFY(!h.link.isFirmwareWatchdogActive());
    QVERIFY(h.sim.firmware.isEmpty());
    QVERIFY(h.link.isFirmwareKept());
}

void tst_FirmwareBootloader::lineGoneDuringUpload()
{
    LinkHarness h(DEV_KV31_V2);
    h.link.setTimings(timingsWithWatchdog(5000));
    QVERIFY(h.connectDevice());
    FirmwareRecorder events(h.link);
    connect(&h.link, &DeviceExchanger::FWUpdMessage, this, [&](const QString &m) {
        if (m == "Uploading firmware..." && events.count(m) == 1)
            h.sim.vanish();
    });
    startUpdate(h, firmwareImage(3000));
    QVERIFY(QTest::qWaitFor([&] { return events.messages.last() == kLostDuringUpload; }, 30000));
    // The progress window stays to say so, with its one OK; no error box
    // says it again.
    QCOMPARE(events.percents.last(), -1);
    QCOMPARE(events.count(kLostDuringUpload), 1);
    QVERIFY(events.exchangeErrors.isEmpty());
    QVERIFY(!events.percents.contains(-100));
    QVERIFY(!h.link.isPortOpen());
    QVERIFY(!h.link.isFirmwareWatchdogActive());
    QVERIFY(h.link.isFirmwareKept());
}

void tst_FirmwareBootloader::bannerWithoutImage()
{
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    const int before = int(h.sim.received.size());
    h.sim.sendRaw(kBanner);
    QSignalSpy stateLoaded(&h.link, &DeviceExchanger::StateLoaded);
    h.link.LoadState();
    QVERIFY(QTest::qWaitFor([&] { return stateLoaded.count() == 1; }, 30000));
    for (const SimHostFrame &frame : h.sim.received.mid(before))
        QCOMPARE(int(frame.command), int(LinkFrame::CmdReadParam));
}

void tst_FirmwareBootloader::foundInBootloaderWithoutImage_data()
{
    QTest::addColumn<int>("identifyDelayMs");
    QTest::addColumn<int>("bannerDelayMs"); // from the port's opening
    QTest::newRow("banner before the identification") << 2000 << 10;
    QTest::newRow("banner after the identification began") << 1 << 300;
}

void tst_FirmwareBootloader::foundInBootloaderWithoutImage()
{
    QFETCH(int, identifyDelayMs);
    QFETCH(int, bannerDelayMs);
    LinkHarness h(DEV_KV32);
    DeviceExchangerTimings timings = fastTimings(1000);
    timings.identifyDelayMs = identifyDelayMs;
    h.link.setTimings(timings);
    h.sim.bannerDelayMs = bannerDelayMs;
    h.sim.enterBootloader();
    FirmwareRecorder events(h.link);
    QSignalSpy connected(&h.link, &DeviceExchanger::DeviceConnected);
    QVERIFY(h.open());
    QVERIFY(QTest::qWaitFor([&] { return !events.exchangeErrors.isEmpty(); }, 30000));
    QCOMPARE(events.exchangeErrors,
             QStringList(QStringLiteral(
                             "The device on %1 waits in its bootloader for a firmware image, so it could not be "
                             "identified. The port was closed, and nothing more was written to the device. To give "
                             "it an image, press Update firmware, answer Yes to uploading after connection, choose "
                             "the firmware file made for this device, and press Connect.")
                             .arg(h.link.getPortName())));
    // Nothing can follow the banner: the port is closed, and nothing is
    // queued, awaited or about to start.
    QVERIFY(h.sim.firmware.isEmpty());
    QVERIFY(!h.link.isPortOpen());
    QVERIFY(h.link.pendingRequests().isEmpty());
    QVERIFY(!h.link.isWaitingForAnswer());
    QVERIFY(!h.link.isIdentificationPending());
    QCOMPARE(connected.count(), 0);
    QCOMPARE(events.disconnects, 1);
    QVERIFY(events.messages.isEmpty());
}

void tst_FirmwareBootloader::echoOfInterruptedUpdateIsForgotten()
{
    // The first piece's echo never comes and the device gives up at once:
    // the count of echoed bytes still owed must not eat the next
    // connection's answers.
    LinkHarness h(DEV_OPW);
    h.link.setTimings(timingsWithWatchdog(300));
    QVERIFY(h.connectDevice());
    h.sim.bootloaderResult = 2;
    h.sim.statusFramesBeforeResult = 0;
    FirmwareRecorder events(h.link);
    startUpdate(h, firmwareImage(1000));
    QVERIFY(QTest::qWaitFor([&] { return events.disconnects >= 1 && !h.sim.inBootloader(); }, 30000));
    QVERIFY(QTest::qWaitFor([&] { return events.percents.last() == -1 && !h.link.isPortOpen(); }, 30000));

    h.link.SetFirmware(QByteArray());
    const int before = int(h.sim.received.size());
    QVERIFY(h.connectDevice());
    QStringList wire = h.wire(before);
    QCOMPARE(wire.mid(0, 5), QStringList({"W1008", "R1033", "W1008", "R1007", "R1009"}));
    QCOMPARE(wire.removeDuplicates(), 1); // only the clock write goes twice
}

void tst_FirmwareBootloader::refusalsWhileImageWaits()
{
    LinkHarness h(DEV_KV32);
    QVERIFY(h.connectDevice());
    FirmwareRecorder events(h.link);
    const int before = int(h.sim.received.size());

    h.link.SetFirmware(QByteArray());
    h.link.SendCommand(CMD_FIRMWARE_UPDATE);
    h.link.SetFirmware(firmwareImage(100));
    h.link.SetFirmware(QByteArray()); // a new, empty file replaces the old one
    h.link.SendCommand(CMD_FIRMWARE_UPDATE);
    QCOMPARE(events.errorDialogs, QStringList(2, "Can't update firmware, firmware image is empty"));
    QVERIFY(events.pauses.isEmpty());

    events.errorDialogs.clear();
    h.link.SetFirmware(firmwareImage(100)); // waits, as for a later connection
    h.link.setParam(1099);
    QVERIFY(!h.link.SendBinaryData(firmwareImage(100)));
    QCOMPARE(events.errorDialogs, QStringList({"Can't write parameter, firmware update is pending",
                                               "Can't send file, firmware update is pending"}));
    QVERIFY(events.pauses.isEmpty());
    QVERIFY(h.link.pendingRequests().isEmpty());
    QVERIFY(!h.link.isWaitingForAnswer());
    // The next request is the next frame on the wire: nothing went before it.
    h.link.SetFirmware(QByteArray());
    h.link.SendCommand(CMD_LINK_CHECK);
    QVERIFY(h.waitFrames(before + 1));
    QCOMPARE(h.wire(before), QStringList({"C1"}));
}

QTEST_GUILESS_MAIN(tst_FirmwareBootloader)
#include "tst_firmware_bootloader.moc"
