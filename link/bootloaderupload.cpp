#include "bootloaderupload.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QTimer>

#include "device_types.h"
#include "fake_system.h"
#include "linkframe.h"
#include "logcategories.h"
#include "transferprogress.h"

using namespace LinkFrame;

// The texts are the link's messages and translated in its context.

namespace {

const QByteArray kBanner = QByteArrayLiteral("bootloader ready to receive firmware\n");

// Pieces: a first short one, then one per status frame.
constexpr int kFirstPieceSize = 80;
constexpr int kPieceSize = 256;

} // namespace

BootloaderUpload::BootloaderUpload(QSerialPort *line, QObject *parent)
    : QObject(parent)
    , line(line)
{
    watchdog = new QTimer(this);
    connect(watchdog, &QTimer::timeout, this, &BootloaderUpload::statusOverdue);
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

void BootloaderUpload::confirm()
{
    confirmed = true;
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

bool BootloaderUpload::isWatching() const
{
    return watchdog->isActive();
}

void BootloaderUpload::commandAnswered(uint8_t result)
{
    if (result != 0) {
        // The device stays as it is; nothing more will come, and the image
        // must not block the writes of this connection.
        image.clear();
        confirmed = false;
        reportKept();
        emit message(QCoreApplication::translate("DeviceExchanger", "Device refused the firmware update"));
        emit progress(-1);
        emit pollingPause(false);
        return;
    }
    // The device's word that it restarts is owed now, within the time any
    // answer gets: a bootloader may take longer to come up than the gap
    // allowed between status frames.
    watch(Watch::Restart, restartMs);
}

void BootloaderUpload::deviceRestarts()
{
    watchdog->stop();
}

void BootloaderUpload::awaitBanner()
{
    watch(Watch::Banner, bannerMs);
}

// The road follows the model the image was chosen for: a device waiting in
// its bootloader cannot say what it is, and the device list may have moved on.
bool BootloaderUpload::inPieces() const
{
    const uint8_t type = imageType;
    return type == DEV_KV31_PQ || type == DEV_OPW || type == DEV_RMHLTR || type == DEV_OPW_V2 || (type & 0x80);
}

bool BootloaderUpload::echoes() const
{
    const uint8_t type = imageType;
    return type != DEV_KV31_PQ && type != DEV_RMHLTR && type != DEV_OPW_V2 && !(type & 0x80);
}

BootloaderUpload::RawBytes BootloaderUpload::takeRawBytes(QByteArray &buffer)
{
    // Some connections return what the link writes; those bytes come first.
    if (echoCount != 0 && echoes()) {
        const int skipped = int(qMin<qsizetype>(echoCount, buffer.size()));
        buffer.remove(0, skipped);
        echoCount = uint16_t(echoCount - skipped);
        if (buffer.isEmpty())
            return RawBytes::Used;
    }
    if (!buffer.contains(kBanner))
        return RawBytes::Frames;
    buffer.clear();
    if (image.isEmpty()) {
        qCDebug(lcLink) << "bootloader is ready, but there is no firmware to give it";
        return RawBytes::Used;
    }
    // The banner came: what happens next is begin(), or the user's word.
    if (watching == Watch::Banner)
        watchdog->stop();
    return RawBytes::Banner;
}

void BootloaderUpload::begin()
{
    bannerTime = std::chrono::steady_clock::now();
    echoCount = 0;
    uploading = true;
    remainder = image;
    const qint64 size = remainder.size();
    writePiece(inPieces() ? kFirstPieceSize : int(size));
    // The first status frame is owed once the bytes are on the line.
    watch(Watch::Status, statusGapMs + lineTimeMs(inPieces() ? kFirstPieceSize : size, line->baudRate()));
}

void BootloaderUpload::writePiece(int maxSize)
{
    const QByteArray piece = remainder.left(maxSize);
    remainder.remove(0, piece.size());
    if (piece.isEmpty())
        return;
    if (inPieces() && echoes())
        echoCount = uint16_t(echoCount + piece.size());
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
        watch(Watch::Status, statusGapMs);
        emit message(QCoreApplication::translate("DeviceExchanger", "Uploading firmware..."));
        if (total != 0)
            emit progress(percentOf(done, total));
        if (inPieces())
            writePiece(kPieceSize);
        break;
    case 1:
        watchdog->stop();
        image.clear();
        confirmed = false;
        remainder.clear();
        echoCount = 0;
        reportKept();
        emit connectionEnds();
        emit message(QCoreApplication::translate("DeviceExchanger", "Frimware uploading done, device disconnected"));
        emit progress(100);
        break;
    case 2:
    case 3:
        // The bootloader's verdict ends the update: a watchdog left running
        // would add a loss to it and show the window again.
        watchdog->stop();
        remainder.clear();
        // Kept for a retry, which takes the user's word again.
        confirmed = false;
        if (status == 2) {
            emit message(
                QCoreApplication::translate("DeviceExchanger", "Frimware uploading failed, device disconnected"));
            emit progress(-1);
        } else {
            emit message(QCoreApplication::translate(
                "DeviceExchanger", "Can't update firmware, flash memory corruption. Device disconnected"));
            emit progress(-2);
        }
        emit connectionEnds();
        reportKept();
        break;
    default:
        qCDebug(lcLink) << "bootloader status" << status << "unknown";
        break;
    }
}

QString BootloaderUpload::lostDuringUploadText()
{
    return QCoreApplication::translate("DeviceExchanger",
                                       "Connection with device is lost. The firmware was not completely written, and "
                                       "the device may wait in its bootloader. Connect the device again to retry the "
                                       "update.");
}

void BootloaderUpload::statusOverdue()
{
    watchdog->stop();
    QString text;
    if (watching == Watch::Banner) {
        text = QCoreApplication::translate("DeviceExchanger",
                                           "The device did not announce its bootloader within %1 s. No firmware was "
                                           "written, and the port was closed. Connect the device again to retry the "
                                           "update.")
                   .arg((bannerMs + 999) / 1000);
        emit message(text);
    } else if (uploading) {
        text = lostDuringUploadText();
        emit message(text);
    } else {
        text = QCoreApplication::translate("DeviceExchanger", "Connection with device is lost");
    }
    remainder.clear();
    confirmed = false;
    emit progress(-1);
    // The port is closed before anyone is told, so no message box holds it.
    emit connectionEnds();
    reportKept();
    emit error(text);
}

void BootloaderUpload::releaseLine()
{
    uploading = false;
}

void BootloaderUpload::abandon()
{
    watchdog->stop();
    uploading = false;
    remainder.clear();
    echoCount = 0;
}

void BootloaderUpload::interrupt()
{
    abandon();
    confirmed = false;
    reportKept();
}
