#include "framereceiver.h"

#include <QSerialPort>
#include <QTimer>

#include "linkframe.h"
#include "logcategories.h"

using namespace LinkFrame;

namespace {

// A run of bytes that is no frame is dropped at a line end, or once it grows
// past any frame's length.
constexpr int kMaxUnframed = kMaxPayload + kOverhead;
// A frame's bytes follow each other on the line; a frame whose rest has not
// come for this long beyond its line time never will.
constexpr int kQuietMarginMs = 200;

} // namespace

FrameReceiver::FrameReceiver(QSerialPort *line, QObject *parent)
    : QObject(parent)
    , line(line)
{
    partialFrameTimer = new QTimer(this);
    connect(partialFrameTimer, &QTimer::timeout, this, &FrameReceiver::lineQuiet);
    if (line)
        connect(line, &QSerialPort::readyRead, this, &FrameReceiver::readLine);
}

void FrameReceiver::readLine()
{
    receive(line->readAll());
}

void FrameReceiver::receive(const QByteArray &bytes)
{
    buffer.append(bytes);
    if (receiving)
        return;
    receiving = true;
    if (!rawBytes || !rawBytes(buffer))
        takeFrames();
    receiving = false;
    watchPartialFrame();
}

void FrameReceiver::clear()
{
    buffer.clear();
    partialFrameTimer->stop();
}

void FrameReceiver::lineClosed()
{
    partialFrameTimer->stop();
}

void FrameReceiver::takeFrames()
{
    // Listeners may clear the buffer from inside a signal (a lost link does),
    // so its size is looked at afresh on every round.
    while (buffer.size() > 3) {
        if (uint8_t(buffer[0]) != kSync) {
            const qsizetype sync = buffer.indexOf(char(kSync));
            if (sync > 0) {
                // Noise or an unframed line stands before the next frame.
                qCDebug(lcLink) << "skipping" << sync << "bytes before a frame";
                buffer.remove(0, sync);
                continue;
            }
            // No frame begins here yet. A text line may still come in pieces
            // (the bootloader's banner does), so it waits for its end.
            const char last = buffer.back();
            if (last == '\r' || last == '\n' || buffer.size() > kMaxUnframed) {
                qCDebug(lcLink) << "dropping" << buffer.size() << "unframed bytes";
                buffer.clear();
            }
            break;
        }
        const int length = readU16(buffer, 1);
        if (length > kMaxPayload) {
            // No frame is this long: this sync byte begins none. The search
            // goes on behind it.
            qCDebug(lcLink) << "frame length" << length << "out of range";
            buffer.remove(0, 1);
            emit frameDamaged();
            continue;
        }
        const int total = length + kOverhead;
        if (buffer.size() < total)
            break;
        const QByteArray frame = buffer.left(total);
        buffer.remove(0, total);
        if (isHostRequestCode(uint8_t(frame[3])))
            continue; // our own request echoed back
        if (!crcMatches(frame, length)) {
            qCDebug(lcLink) << "frame with a bad checksum dropped";
            emit frameDamaged();
            continue;
        }
        emit frameReceived(frame);
    }
}

void FrameReceiver::watchPartialFrame()
{
    if (!line || !line->isOpen() || buffer.isEmpty() || uint8_t(buffer[0]) != kSync) {
        partialFrameTimer->stop();
        return;
    }
    // Quiet for longer than the missing bytes take on the line, and then some.
    const qint64 missing = buffer.size() >= 3 ? readU16(buffer, 1) + kOverhead - buffer.size() : kOverhead;
    partialFrameTimer->start(lineTimeMs(qMax<qint64>(missing, 1), line->baudRate()) + kQuietMarginMs);
}

void FrameReceiver::lineQuiet()
{
    partialFrameTimer->stop();
    if (!line || !line->isOpen() || receiving)
        return;
    // Bytes the event loop has not handed over yet mean the line is busy.
    if (line->bytesAvailable() > 0) {
        readLine();
        return;
    }
    if (line->waitForReadyRead(0))
        return; // they went through readLine, which watches again
    line->clearError(); // the look found nothing: a time-out, not a fault
    skipStalledFrame();
}

void FrameReceiver::skipStalledFrame()
{
    if (buffer.isEmpty() || uint8_t(buffer[0]) != kSync)
        return;
    // Nothing behind the stalled frame is still on its way either, so the
    // stream picks up at the first whole frame behind its start.
    qsizetype next = -1;
    for (qsizetype at = buffer.indexOf(char(kSync), 1); at > 0 && buffer.size() - at >= kOverhead;
         at = buffer.indexOf(char(kSync), at + 1)) {
        if (wholeFrameAt(buffer, at) > 0) {
            next = at;
            break;
        }
    }
    qCDebug(lcLink) << "a frame stopped short;" << (next < 0 ? "no whole frame behind it" : "resuming behind it");
    if (next < 0) {
        buffer.clear();
        return;
    }
    buffer.remove(0, next);
    receive(QByteArray());
}
