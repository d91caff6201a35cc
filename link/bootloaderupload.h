#pragma once
// The bootloader road of a firmware update. After the update command the
// device restarts into its bootloader; the link reopens the port, and the
// bootloader's text banner hands the line over to the raw image, written
// whole or in pieces, while the bootloader reports progress in status frames
// (0x09). A watchdog ends the connection when the device falls silent, and
// another when its count stops moving on; a bootloader that keeps moving on
// is waited for however slowly it goes.
//
// An image is written only on the user's word for this connection: the word
// is given by starting the update on a connected device, or by answering the
// question a later connection asks. Until then the image is kept, and an
// update that ends without finishing keeps it again.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>

#include "linktext.h"

class QSerialPort;
class QTimer;

class BootloaderUpload : public QObject
{
    Q_OBJECT
public:
    // What the bytes in front of the receive buffer are.
    enum class RawBytes {
        Frames,            // nothing of the bootloader's: frames are looked for
        Used,              // echo: all taken
        Banner,            // the banner, with an image waiting: the line is to be handed over
        BannerWithoutImage // the banner, and nothing to give the bootloader
    };

    // What the user is told when the line goes during an upload.
    static LinkText lostDuringUploadText();

    // `line` is the link's port, which the image is written to.
    explicit BootloaderUpload(QSerialPort *line, QObject *parent = nullptr);

    // How long the device has to confirm its restart after accepting the
    // update command, the longest gap allowed between status frames, and how
    // long a restarted device has to announce its bootloader.
    void setWatchTimes(int restartMs, int statusGapMs, int bannerMs);

    // The image the bootloader gets, chosen for a device of `deviceType`
    // (DEV_NONE: for whichever device connects next); it waits until the
    // update has finished. A new image has no word yet.
    void setImage(const QByteArray &data, uint8_t deviceType);
    bool hasImage() const { return !image.isEmpty(); }
    uint8_t imageDeviceType() const { return imageType; }
    // The user's word for writing the image into a device of `deviceType`
    // on this connection; that device's road (whole or in pieces, echo or
    // not) is the one the image takes.
    void confirm(uint8_t deviceType);
    bool isConfirmed() const { return confirmed; }
    // An image waits for the user's word.
    bool isKept() const { return hasImage() && !confirmed; }
    // The user's word was given and the update has not ended yet: from the
    // update command through the restart and the banner to the last status.
    bool isRunning() const { return hasImage() && confirmed; }
    // From the reopened port's wait for the banner until the connection
    // ends the line belongs to the bootloader, which takes whatever comes as
    // its image: no frame may go in between.
    bool ownsLine() const { return uploading || bannerAwaited; }
    bool isWatching() const;
    // The update waits for a frame from the device (its word that it
    // restarts, or the bootloader's next status) within the watchdog's time,
    // which is the time a frame that has begun is given to end.
    bool awaitsFrame() const;
    std::chrono::steady_clock::time_point bannerReceivedAt() const { return bannerTime; }

    // The device answered the update command with `result`.
    void commandAnswered(uint8_t result);
    // The update command got no answer of its own: the update did not start,
    // and `text` says why. The command is not sent again (the device may be
    // restarting), so the image waits for the user's word again.
    void commandUnanswered(const LinkText &text);
    // The device said it restarts into its bootloader; false when it has said
    // so too often without its bootloader announcing itself, and the update
    // has ended.
    bool deviceRestarts();
    // The port is open again after the restart: the banner is owed.
    void awaitBanner();
    // The port could not be opened again after the restart: the update
    // ends as if the line had gone during the restart.
    void reopenFailed();
    // Skips what the line echoes of the pieces written, and looks for the
    // banner; `buffer` is the receive buffer. A banner during an upload
    // starts the image again, but a bootloader that keeps announcing itself
    // ends the update (Used). With Frames, `ready` is how many bytes at the
    // front are frames to read now; those behind wait for the bytes that
    // tell whether they are echo.
    RawBytes takeRawBytes(QByteArray &buffer, qsizetype &ready);
    // Writes the image, or its first piece; the link has given up the line.
    void begin();
    // A bootloader status frame.
    void takeStatus(const QByteArray &frame);
    // The connection has ended: frames may go again.
    void releaseLine();
    // Forgets an upload that can go no further, and stops watching it.
    void abandon();
    // The update ends unfinished (or the connection it was confirmed for):
    // as abandon(), and the image waits for the user's word again.
    void interrupt();

signals:
    void progress(int percent);
    void message(const LinkText &text);
    void pollingPause(bool pause);
    // The bootloader is done, failed or gone: the connection ends.
    void connectionEnds();
    // isKept() changed.
    void keptChanged(bool kept);
    // isRunning() changed.
    void runningChanged(bool running);
    // The update has ended, whichever way; emitted after its last progress
    // and message.
    void ended();

private slots:
    void statusOverdue();
    void countOverdue();

private:
    // What the watchdog is waiting for.
    enum class Watch { Restart, Banner, Status };

    // Why the bootloader did not take the upload on.
    enum class Stall { SameDone, OtherTotal, PastImage, Banner };

    bool inPieces() const;
    bool echoes() const;
    // Takes the echo of the pieces written out of `buffer`, wherever what
    // the bootloader sent in between put it; returns how many bytes at the
    // front are frames to read now. Bytes that may still turn out to be
    // either wait for the rest.
    qsizetype dropEcho(QByteArray &buffer);
    // How many bytes from `at` on repeat the echo owed from `offset` on.
    qsizetype echoRunAt(const QByteArray &buffer, qsizetype at, qsizetype offset) const;
    // Where a frame begins inside the run of the echo from `at` that the
    // run's rest, shorter than a run that tells, cannot tell from the echo's
    // tail: a whole frame it does not go on past, or a status still coming.
    // `at + run` when none does.
    qsizetype frameInRun(const QByteArray &buffer, qsizetype at, qsizetype run) const;
    // A run that long is the echo owed from `offset` on, not chance.
    bool isEchoRun(qsizetype run, qsizetype offset) const;
    // Where bytes that are neither echo nor a whole frame, from `from` on,
    // end: at the next whole frame or where the echo owed from `offset` on
    // goes on; kUndecided while it may go on at the end, kNothingBehind when
    // nothing behind them tells.
    qsizetype strayEnd(const QByteArray &buffer, qsizetype from, qsizetype offset) const;
    static constexpr qsizetype kUndecided = -2;
    static constexpr qsizetype kNothingBehind = -1;
    // A status or banner that did not take the upload on (`count` is the
    // done count or total it reported): a few in a row, and the update
    // ends; true when it did.
    bool stalled(Stall why, uint32_t count);
    // Writes up to `maxSize` bytes of what the bootloader still lacks.
    void writePiece(int maxSize);
    void watch(Watch what, int ms);
    void stopWatching();
    // The next rise of the count is measured from `done`: a piece's rise is
    // owed within `ms`, the time the watchdog gives the status that counted
    // it (or the image's first status), and a piece's line time.
    void markCount(qint64 done, int ms);
    LinkText pastImageText(uint32_t done) const;
    // The update ends without the whole image in the device: the user is
    // told with `percent` (-1 failed, -2 flash corrupted), the connection
    // ends, and the image waits for the user's word again.
    void endUnfinished(const LinkText &text, int percent);
    // Reports isKept() and isRunning() when they differ from what was last
    // reported.
    void reportKept();

    QSerialPort *line = nullptr;
    QTimer *watchdog = nullptr;
    // Runs from the image's start, and from each rise of the count by a
    // piece, until the bootloader has counted the whole image.
    QTimer *countDeadline = nullptr;
    // The done count the next rise is measured from, and the time it has.
    qint64 countMark = 0;
    int countWindowMs = 0;
    int restartMs = 10000;
    int statusGapMs = 5000;
    int bannerMs = 60000;
    Watch watching = Watch::Status;
    QByteArray image;
    uint8_t imageType = 0;
    // The type of the device the word was given for.
    uint8_t roadType = 0;
    bool confirmed = false;
    bool keptReported = false;
    bool runningReported = false;
    // Part of the image not yet written.
    QByteArray remainder;
    // Bytes written in pieces whose echo is still to come back.
    QByteArray echoOwed;
    // The done count of the last status that moved on: a status that
    // repeats it asks for nothing more.
    qint64 lastAnsweredDone = -1;
    // Statuses and banners in a row that did not take the upload on, and
    // how often the image has been started since the user's word.
    int stalls = 0;
    int imageStarts = 0;
    // Restarts the device announced since the user's word or the last banner.
    int restartsWithoutBanner = 0;
    bool uploading = false;
    bool bannerAwaited = false;
    std::chrono::steady_clock::time_point bannerTime{};
};
