#include "bootloaderupload.h"

#include <QSerialPort>
#include <QTimer>

#include "device_types.h"
#include "fake_system.h"
#include "linkframe.h"
#include "logcategories.h"
#include "transferprogress.h"

using namespace LinkFrame;

namespace {

const QByteArray kBanner = QByteArrayLiteral("bootloader ready to receive firmware\n");

// Pieces: a first short one, then one per status frame.
constexpr int kFirstPieceSize = 80;
constexpr int kPieceSize = 256;

// A bootloader that does not move on (repeats its count, counts another
// image, announces itself again) ends the update after this many in a row,
// and the image is started at most this often in one update.
constexpr int kMaxStalls = 3;
constexpr int kMaxImageStarts = 3;

// A run of the echo this long (or the whole rest of it) is taken for the echo
// wherever it stands, behind bytes that were not recognised too: a few bytes
// that happen to match are no echo.
constexpr qsizetype kMinLooseEchoMatch = 8;

// Bytes the echo skipping holds back until more tell whether they are echo.
constexpr qsizetype kMaxHeld = kMaxPayload + kOverhead;

// A frame may begin at `at` whose rest has not come yet.
bool frameMayBeginAt(const QByteArray &buffer, qsizetype at)
{
    if (uint8_t(buffer[at]) != kSync)
        return false;
    const qsizetype have = buffer.size() - at;
    if (have < 3)
        return true;
    const int length = readU16(buffer, int(at) + 1);
    return length <= kMaxPayload && have < length + kOverhead;
}

// A frame no longer than a status may begin at `at` whose rest has not come
// yet.
bool statusMayBeComing(const QByteArray &buffer, qsizetype at)
{
    return frameMayBeginAt(buffer, at)
           && (buffer.size() - at < 3 || readU16(buffer, int(at) + 1) <= kStatusPayload);
}

} // namespace

BootloaderUpload::BootloaderUpload(QSerialPort *line, QObject *parent)
    : QObject(parent)
    , line(line)
{
    // Precise, both: the count's deadline runs out just behind the status
    // watchdog's, so that a bootloader that falls silent is told so.
    watchdog = new QTimer(this);
    watchdog->setTimerType(Qt::PreciseTimer);
    connect(watchdog, &QTimer::timeout, this, &BootloaderUpload::statusOverdue);
    countDeadline = new QTimer(this);
    countDeadline->setTimerType(Qt::PreciseTimer);
    countDeadline->setSingleShot(true);
    connect(countDeadline, &QTimer::timeout, this, &BootloaderUpload::countOverdue);
}

void BootloaderUpload::setWatchTimes(int restart, int statusGap, int banner)
{
    restartMs = restart;
    statusGapMs = statusGap;
    bannerMs = banner;
}

void BootloaderUpload::setImage(const QByteArray &data, uint8_t deviceType)
{
    image = data;
    imageType = deviceType;
    confirmed = false;
    // Told even when an image replaces a kept one: it is another image.
    keptReported = !isKept();
    reportKept();
}

void BootloaderUpload::confirm(uint8_t deviceType)
{
    roadType = deviceType;
    confirmed = true;
    imageStarts = 0;
    restartsWithoutBanner = 0;
    reportKept();
}

void BootloaderUpload::reportKept()
{
    if (isKept() != keptReported) {
        keptReported = isKept();
        emit keptChanged(keptReported);
    }
    if (isRunning() != runningReported) {
        runningReported = isRunning();
        emit runningChanged(runningReported);
    }
}

void BootloaderUpload::watch(Watch what, int ms)
{
    watching = what;
    watchdog->start(ms);
}

void BootloaderUpload::stopWatching()
{
    watchdog->stop();
    countDeadline->stop();
}

bool BootloaderUpload::isWatching() const
{
    return watchdog->isActive() || countDeadline->isActive();
}

bool BootloaderUpload::awaitsFrame() const
{
    // The banner is a text line, no frame.
    return watchdog->isActive() && watching != Watch::Banner;
}

void BootloaderUpload::commandAnswered(uint8_t result)
{
    if (result != 0) {
        // The device stays as it is; nothing more will come, and the image
        // must not block the writes of this connection.
        image.clear();
        confirmed = false;
        reportKept();
        emit message(LinkText(QT_TRANSLATE_NOOP("DeviceExchanger", "Device refused the firmware update")));
        emit progress(-1);
        emit pollingPause(false);
        emit ended();
        return;
    }
    // The device's word that it restarts is owed now, within the time any
    // answer gets: a bootloader may take longer to come up than the gap
    // allowed between status frames.
    watch(Watch::Restart, restartMs);
}

void BootloaderUpload::commandUnanswered(const LinkText &text)
{
    confirmed = false;
    reportKept();
    emit message(text);
    emit progress(-1);
    emit pollingPause(false);
    emit ended();
}

bool BootloaderUpload::deviceRestarts()
{
    stopWatching();
    if (!isRunning())
        return true;
    // Bounded as the image's starts are: a device that keeps restarting
    // while its bootloader never announces itself would be waited for, and
    // reconnected to, for good.
    if (++restartsWithoutBanner <= kMaxImageStarts)
        return true;
    qCDebug(lcLink) << "device restarted" << restartsWithoutBanner << "times without its bootloader's banner";
    endUnfinished(LinkText(QT_TRANSLATE_NOOP("DeviceExchanger",
                                             "The device announced its restart into the bootloader %1 times, but the "
                                             "bootloader never announced itself, so the update was stopped: the "
                                             "firmware was not completely written. Device disconnected; the image is "
                                             "kept, connect the device again to retry the update."))
                      .arg(restartsWithoutBanner),
                  -1);
    return false;
}

void BootloaderUpload::awaitBanner()
{
    bannerAwaited = true;
    watch(Watch::Banner, bannerMs);
}

void BootloaderUpload::reopenFailed()
{
    abandon();
    // The progress window says it, with its one OK: no box says it again,
    // and the window the user waits in does not stay without a way out.
    endUnfinished(LinkText(QT_TRANSLATE_NOOP("DeviceExchanger",
                                             "Connection error: the port could not be opened again after the device "
                                             "restarted into its bootloader. No firmware was written. Connect the "
                                             "device again to retry the update.")),
                  -1);
}

// The road is the device's: a bootloader that asks for pieces chokes on the
// whole image, and one that takes it whole ends a short piece as the whole.
bool BootloaderUpload::inPieces() const
{
    const uint8_t type = roadType;
    return type == DEV_KV31_PQ || type == DEV_OPW || type == DEV_RMHLTR || type == DEV_OPW_V2 || (type & 0x80);
}

bool BootloaderUpload::echoes() const
{
    const uint8_t type = roadType;
    return type != DEV_KV31_PQ && type != DEV_RMHLTR && type != DEV_OPW_V2 && !(type & 0x80);
}

BootloaderUpload::RawBytes BootloaderUpload::takeRawBytes(QByteArray &buffer, qsizetype &ready)
{
    ready = buffer.size();
    // Some connections return what the link writes.
    if (!echoOwed.isEmpty() && echoes()) {
        ready = dropEcho(buffer);
        if (buffer.isEmpty())
            return RawBytes::Used;
    }
    if (!buffer.contains(kBanner))
        return RawBytes::Frames;
    buffer.clear();
    restartsWithoutBanner = 0;
    if (image.isEmpty()) {
        qCDebug(lcLink) << "bootloader is ready, but there is no firmware to give it";
        return RawBytes::BannerWithoutImage;
    }
    // A bootloader that restarted during the upload takes the image from its
    // start again; one that keeps announcing itself (or keeps restarting
    // the device into it) would take it for ever.
    if (confirmed && (uploading || imageStarts >= kMaxImageStarts) && stalled(Stall::Banner, 0))
        return RawBytes::Used;
    // The banner came: what happens next is begin(), or the user's word.
    if (watching == Watch::Banner)
        watchdog->stop();
    return RawBytes::Banner;
}

qsizetype BootloaderUpload::echoRunAt(const QByteArray &buffer, qsizetype at, qsizetype offset) const
{
    const qsizetype comparable = qMin(buffer.size() - at, echoOwed.size() - offset);
    qsizetype same = 0;
    while (same < comparable && buffer[at + same] == echoOwed[offset + same])
        ++same;
    return same;
}

bool BootloaderUpload::isEchoRun(qsizetype run, qsizetype offset) const
{
    return run > 0 && run >= qMin(kMinLooseEchoMatch, echoOwed.size() - offset);
}

qsizetype BootloaderUpload::frameInRun(const QByteArray &buffer, qsizetype at, qsizetype run) const
{
    for (qsizetype begin = qMax(at, at + run - kMinLooseEchoMatch + 1); begin < at + run; ++begin) {
        const qsizetype frame = wholeFrameAt(buffer, begin);
        if (frame > 0 ? at + run - begin <= frame : statusMayBeComing(buffer, begin))
            return begin;
    }
    return at + run;
}

qsizetype BootloaderUpload::strayEnd(const QByteArray &buffer, qsizetype from, qsizetype offset) const
{
    for (qsizetype at = from + 1; at < buffer.size(); ++at) {
        if (wholeFrameAt(buffer, at) > 0)
            return at;
        const qsizetype run = echoRunAt(buffer, at, offset);
        if (isEchoRun(run, offset))
            return at;
        if (run > 0 && at + run == buffer.size())
            return kUndecided;
    }
    return kNothingBehind;
}

qsizetype BootloaderUpload::dropEcho(QByteArray &buffer)
{
    // The echo follows what was written, in order, but what the bootloader
    // sends meanwhile (a status, a damaged or cut frame, a stray sync byte, a
    // text line) may stand in front of it or between two of its parts. Runs
    // of the echo are taken out and whole frames stay where they are; what
    // is neither goes once the echo or a frame behind it shows where it
    // ends, since read as a frame it could take in the frames behind it.
    // Every point `at` stops at is one where something begins.
    const auto takeEcho = [&](qsizetype at, qsizetype run) {
        buffer.remove(at, run);
        echoOwed.remove(0, run);
    };
    // What is held waits for more bytes; never more than any frame's length,
    // whatever keeps the question open.
    const auto hold = [&](qsizetype at) { return buffer.size() - at > kMaxHeld ? buffer.size() : at; };
    qsizetype at = 0;
    while (!echoOwed.isEmpty() && at < buffer.size()) {
        // The run stops in front of a frame its last few bytes may begin (a
        // status behind a piece that ends in a sync byte): so short a run
        // tells the echo's tail from a frame only by going on past its end.
        const qsizetype echoRun = echoRunAt(buffer, at, 0);
        const qsizetype run = frameInRun(buffer, at, echoRun) - at;
        const qsizetype frame = wholeFrameAt(buffer, at);
        if (run > 0 && (isEchoRun(run, 0) || frame > 0)) {
            takeEcho(at, run);
            continue;
        }
        if (frame > 0) {
            at += frame;
            continue;
        }
        // A status the line has cut may begin like the echo's tail: its rest
        // tells.
        if (run < echoRun && !wholeFrameAt(buffer, at + run))
            return hold(at);
        if (run > 0) {
            // The echo so far, or a frame's start: the bytes to come tell.
            if (at + run == buffer.size())
                return hold(at);
            // A few bytes of the echo, and something else behind them: a
            // frame, the echo going on behind stray bytes, or bytes that no
            // frame can begin with. Taken by chance, the echo behind them
            // still shows where the stray bytes end.
            if (wholeFrameAt(buffer, at + run) || !frameMayBeginAt(buffer, at)) {
                takeEcho(at, run);
                continue;
            }
            const qsizetype behind = strayEnd(buffer, at + run, run);
            if (behind == kUndecided)
                return hold(at);
            if (behind >= 0 && isEchoRun(echoRunAt(buffer, behind, run), run)) {
                takeEcho(at, run);
                continue;
            }
        }
        // Neither echo nor a whole frame begins here: a damaged or cut
        // frame, a stray sync byte, a text line, or a frame still coming.
        const qsizetype end = strayEnd(buffer, at, 0);
        if (end == kUndecided)
            return hold(at);
        // Nothing behind it is echo: it is read as it is. Nor is the
        // bootloader's banner dropped, wherever it stands.
        if (end == kNothingBehind || buffer.mid(at, end - at).contains(kBanner))
            break;
        qCDebug(lcLink) << "dropping" << end - at << "bytes inside the echo";
        buffer.remove(at, end - at);
    }
    return buffer.size();
}

void BootloaderUpload::begin()
{
    bannerTime = std::chrono::steady_clock::now();
    if (!uploading)
        stalls = 0;
    ++imageStarts;
    echoOwed.clear();
    lastAnsweredDone = -1;
    uploading = true;
    bannerAwaited = false;
    remainder = image;
    const qint64 size = remainder.size();
    writePiece(inPieces() ? kFirstPieceSize : int(size));
    // The first status frame is owed once the bytes are on the line.
    const int firstStatusMs = statusGapMs + lineTimeMs(inPieces() ? kFirstPieceSize : size, line->baudRate());
    watch(Watch::Status, firstStatusMs);
    markCount(0, firstStatusMs);
}

void BootloaderUpload::markCount(qint64 done, int ms)
{
    // However slowly a bootloader goes, it is waited for while it moves on:
    // within the time the watchdog gives a status its count rises by a piece
    // (or by all that was written). The line time of a piece on top lets the
    // watchdog tell a bootloader that falls silent.
    countMark = done;
    countWindowMs = ms + lineTimeMs(kPieceSize, line->baudRate());
    countDeadline->start(countWindowMs);
}

bool BootloaderUpload::stalled(Stall why, uint32_t count)
{
    ++stalls;
    if (stalls < kMaxStalls && !(why == Stall::Banner && imageStarts >= kMaxImageStarts))
        return false;
    qCDebug(lcLink) << "bootloader did not move on" << stalls << "times in a row";
    LinkText text;
    switch (why) {
    case Stall::SameDone:
        text = LinkText(QT_TRANSLATE_NOOP("DeviceExchanger",
                                          "The bootloader kept reporting %1 of the image's %2 bytes without taking "
                                          "more of it, so the update was stopped: the firmware was not completely "
                                          "written. Device disconnected; the image is kept, connect the device "
                                          "again to retry the update."))
                   .arg(count)
                   .arg(image.size());
        break;
    case Stall::PastImage:
        text = pastImageText(count);
        break;
    case Stall::OtherTotal:
        text = LinkText(QT_TRANSLATE_NOOP("DeviceExchanger",
                                          "The bootloader kept reporting an image of %1 bytes, but the image has %2 "
                                          "bytes, so the update was stopped: the firmware was not completely "
                                          "written. Device disconnected; the image is kept, connect the device "
                                          "again to retry the update."))
                   .arg(count)
                   .arg(image.size());
        break;
    case Stall::Banner:
        text = LinkText(QT_TRANSLATE_NOOP("DeviceExchanger",
                                          "The bootloader kept announcing itself during the upload, so the update "
                                          "was stopped after the image had been started %1 times: the firmware was "
                                          "not completely written. Device disconnected; the image is kept, connect "
                                          "the device again to retry the update."))
                   .arg(imageStarts);
        break;
    }
    endUnfinished(text, -1);
    return true;
}

void BootloaderUpload::writePiece(int maxSize)
{
    const QByteArray piece = remainder.left(maxSize);
    remainder.remove(0, piece.size());
    if (piece.isEmpty())
        return;
    if (inPieces() && echoes())
        echoOwed.append(piece);
    line->write(piece);
    line->flush();
}

void BootloaderUpload::takeStatus(const QByteArray &frame)
{
    const uint32_t done = readU32(frame, 4);
    const uint32_t total = readU32(frame, 8);
    const uint8_t status = uint8_t(frame[12]);
    // A status with no update under way (a stray frame, a bootloader still
    // talking after its verdict) belongs to none: a watchdog started by it
    // would end a working connection.
    if (!isRunning()) {
        qCDebug(lcLink) << "bootloader status" << status << "outside an update ignored";
        return;
    }
    switch (status) {
    case 0:
        // Only a status that counts more of this image moves the upload on
        // (and restarts the watchdog). One that repeats its count asks for
        // no more than its first copy did: a second piece would be taken as
        // image. One that counts another image, or more than this one has,
        // says the bootloader is not taking this one. Any of them, kept up,
        // ends the update.
        if (total != uint32_t(image.size())) {
            stalled(Stall::OtherTotal, total);
            break;
        }
        if (done > total) {
            stalled(Stall::PastImage, done);
            break;
        }
        if (qint64(done) <= lastAnsweredDone) {
            // The whole image counted again, with nothing left to write: the
            // bootloader is finishing, and its verdict is owed within the
            // time the first such status gave it.
            if (done == total && remainder.isEmpty()) {
                qCDebug(lcLink) << "bootloader counts the whole image again";
                break;
            }
            stalled(Stall::SameDone, done);
            break;
        }
        stalls = 0;
        lastAnsweredDone = done;
        watch(Watch::Status, statusGapMs);
        if (done == total) {
            // Nothing is left to count: the verdict is owed within the
            // watchdog's time.
            countDeadline->stop();
        } else if (done - countMark >= kPieceSize || done >= image.size() - remainder.size()) {
            // A piece more, or all that was written (the first piece is
            // shorter).
            markCount(done, statusGapMs);
        }
        emit message(LinkText(QT_TRANSLATE_NOOP("DeviceExchanger", "Uploading firmware...")));
        emit progress(percentOf(done, total));
        if (inPieces())
            writePiece(kPieceSize);
        break;
    case 1:
        stopWatching();
        // The bootloader's word alone is not enough: a bootloader on the
        // wrong road ends a short image as the whole one, and one that
        // counts more than the image took bytes that were not the image.
        if (!remainder.isEmpty() || done != uint32_t(image.size())) {
            qCDebug(lcLink) << "bootloader finished at" << done << "of" << image.size() << "bytes,"
                            << remainder.size() << "not written";
            endUnfinished(done > uint32_t(image.size())
                              ? pastImageText(done)
                              : LinkText(QT_TRANSLATE_NOOP("DeviceExchanger",
                                                           "The bootloader ended the update at %1 of the image's %2 "
                                                           "bytes: the firmware was not completely written. Device "
                                                           "disconnected; the image is kept, connect the device "
                                                           "again to retry the update."))
                                    .arg(done)
                                    .arg(image.size()),
                          -1);
            break;
        }
        image.clear();
        confirmed = false;
        remainder.clear();
        echoOwed.clear();
        reportKept();
        emit connectionEnds();
        emit message(LinkText(QT_TRANSLATE_NOOP("DeviceExchanger", "Frimware uploading done, device disconnected")));
        emit progress(100);
        emit ended();
        break;
    case 2:
        endUnfinished(LinkText(QT_TRANSLATE_NOOP("DeviceExchanger", "Frimware uploading failed, device disconnected")),
                      -1);
        break;
    case 3:
        endUnfinished(LinkText(QT_TRANSLATE_NOOP(
                          "DeviceExchanger", "Can't update firmware, flash memory corruption. Device disconnected")),
                      -2);
        break;
    default:
        qCDebug(lcLink) << "bootloader status" << status << "unknown";
        break;
    }
}

LinkText BootloaderUpload::pastImageText(uint32_t done) const
{
    return LinkText(QT_TRANSLATE_NOOP("DeviceExchanger",
                                      "The bootloader reported %1 bytes written, more than the image's %2 bytes: the "
                                      "device may hold something other than this firmware. Device disconnected; the "
                                      "image is kept, connect the device again to retry the update."))
        .arg(done)
        .arg(image.size());
}

void BootloaderUpload::endUnfinished(const LinkText &text, int percent)
{
    // The bootloader's verdict ends the update: a watchdog left running
    // would add a loss to it and show the window again.
    stopWatching();
    remainder.clear();
    // Kept for a retry, which takes the user's word again.
    confirmed = false;
    emit message(text);
    emit progress(percent);
    emit connectionEnds();
    reportKept();
    emit ended();
}

LinkText BootloaderUpload::lostDuringUploadText()
{
    return LinkText(QT_TRANSLATE_NOOP("DeviceExchanger",
                                      "Connection with device is lost. The firmware was not completely written, and "
                                      "the device may wait in its bootloader. Connect the device again to retry the "
                                      "update."));
}

void BootloaderUpload::statusOverdue()
{
    LinkText text;
    if (watching == Watch::Banner) {
        text = LinkText(QT_TRANSLATE_NOOP("DeviceExchanger",
                                          "The device did not announce its bootloader within %1 s. No firmware was "
                                          "written, and the port was closed. Connect the device again to retry the "
                                          "update."))
                   .arg((bannerMs + 999) / 1000);
    } else if (uploading) {
        text = lostDuringUploadText();
    } else {
        text = LinkText(QT_TRANSLATE_NOOP("DeviceExchanger", "Connection with device is lost"));
    }
    // The progress window says it, with its one OK; the port is closed
    // before the user can answer.
    endUnfinished(text, -1);
}

void BootloaderUpload::countOverdue()
{
    const qint64 counted = qMax<qint64>(lastAnsweredDone, 0);
    qCDebug(lcLink) << "bootloader counted" << counted - countMark << "more bytes in" << countWindowMs << "ms";
    endUnfinished(LinkText(QT_TRANSLATE_NOOP("DeviceExchanger",
                                             "The bootloader's count rose by only %1 bytes in %2 s, to %3 of the "
                                             "image's %4 bytes, so the update was stopped: the firmware was not "
                                             "completely written. Device disconnected; the image is kept, connect "
                                             "the device again to retry the update."))
                      .arg(counted - countMark)
                      .arg((countWindowMs + 999) / 1000)
                      .arg(counted)
                      .arg(image.size()),
                  -1);
}

void BootloaderUpload::releaseLine()
{
    uploading = false;
    bannerAwaited = false;
}

void BootloaderUpload::abandon()
{
    stopWatching();
    uploading = false;
    bannerAwaited = false;
    remainder.clear();
    echoOwed.clear();
    lastAnsweredDone = -1;
    stalls = 0;
}

void BootloaderUpload::interrupt()
{
    abandon();
    confirmed = false;
    reportKept();
}
