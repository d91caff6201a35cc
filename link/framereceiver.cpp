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
// A frame's bytes follow each other on the line; a frame nobody waits for
// whose rest has not come for this long beyond its line time never will.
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
    const qsizetype ready = rawBytes ? rawBytes(buffer) : buffer.size();
    holding = ready < buffer.size();
    takeFrames(holding ? ready : -1);
    settleFalseStart();
    receiving = false;
    watchPartialFrame();
}

void FrameReceiver::clear()
{
    buffer.clear();
    holding = false;
    beforeRequest = 0;
    falseStartPending = false;
    partialFrameTimer->stop();
}

void FrameReceiver::requestSent()
{
    ++requestsSent;
    beforeRequest = buffer.size();
}

void FrameReceiver::falseStart()
{
    if (falseStartPending)
        return;
    falseStartPending = true;
    requestsAtFalseStart = requestsSent;
}

void FrameReceiver::settleFalseStart()
{
    if (!falseStartPending)
        return;
    falseStartPending = false;
    // The frames behind it answered the request on the wire when the next
    // one has gone out since: it was noise in front of that answer. Told as
    // damaged otherwise, since it may have been the answer itself.
    if (requestsSent == requestsAtFalseStart)
        emit frameDamaged();
}

void FrameReceiver::dropFront(qsizetype count)
{
    buffer.remove(0, count);
    beforeRequest = qMax<qsizetype>(0, beforeRequest - count);
}

void FrameReceiver::lineClosed()
{
    partialFrameTimer->stop();
}

void FrameReceiver::takeFrames(qsizetype ready)
{
    // Listeners may clear the buffer from inside a signal (a lost link does),
    // so its size is looked at afresh on every round.
    const auto readable = [&] { return ready < 0 ? buffer.size() : qMin(ready, buffer.size()); };
    const auto drop = [&](qsizetype count) {
        dropFront(count);
        if (ready >= 0)
            ready = qMax<qsizetype>(0, ready - count);
    };
    while (readable() > 3) {
        const qsizetype have = readable();
        if (uint8_t(buffer[0]) != kSync) {
            const qsizetype sync = buffer.indexOf(char(kSync));
            if (sync > 0 && sync < have) {
                // Noise or an unframed line stands before the next frame.
                qCDebug(lcLink) << "skipping" << sync << "bytes before a frame";
                drop(sync);
                continue;
            }
            // No frame begins here yet. A text line may still come in pieces
            // (the bootloader's banner does), so it waits for its end.
            const char last = buffer[have - 1];
            if (last == '\r' || last == '\n' || have > kMaxUnframed) {
                qCDebug(lcLink) << "dropping" << have << "unframed bytes";
                drop(have);
            }
            break;
        }
        const int length = readU16(buffer, 1);
        if (length > kMaxPayload) {
            // No frame is this long: this sync byte begins none. The search
            // goes on behind it.
            qCDebug(lcLink) << "frame length" << length << "out of range";
            drop(1);
            falseStart();
            continue;
        }
        const int total = length + kOverhead;
        if (have < total)
            break;
        const QByteArray frame = buffer.left(total);
        drop(total);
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
    // Bytes the hook holds are its own to tell apart.
    if (!line || !line->isOpen() || holding || buffer.isEmpty() || uint8_t(buffer[0]) != kSync) {
        partialFrameTimer->stop();
        return;
    }
    // While something is awaited the frame is not given up on a quiet line
    // (lineQuiet): the quiet only lets a whole frame behind its start show
    // that it was none, and the sooner that shows, the sooner the answer
    // behind it is read. Otherwise: quiet for longer than the missing bytes
    // take on the line, and then some.
    if (answerAwaited && answerAwaited()) {
        partialFrameTimer->start(kQuietMarginMs);
        return;
    }
    const qint64 missing = buffer.size() >= 3 ? readU16(buffer, 1) + kOverhead - buffer.size() : kOverhead;
    partialFrameTimer->start(lineTimeMs(qMax<qint64>(missing, 1), line->baudRate()) + kQuietMarginMs);
}

bool FrameReceiver::takeWaitingBytes()
{
    if (!line || !line->isOpen())
        return false;
    // Bytes the event loop has not handed over yet mean the line is busy.
    if (line->bytesAvailable() > 0) {
        readLine();
        return true;
    }
    if (line->waitForReadyRead(0))
        return true; // they went through readLine
    line->clearError(); // the look found nothing: a time-out, not a fault
    return false;
}

void FrameReceiver::lineQuiet()
{
    partialFrameTimer->stop();
    if (!line || !line->isOpen() || receiving)
        return;
    if (takeWaitingBytes())
        return; // readLine watches again
    // A bridge that passes the device's answer on in slices, or a device
    // that sends in bursts, pauses inside a frame for far longer than its
    // bytes take. While a request waits for its answer (or an update for
    // the bootloader's status), a frame that began is given that whole time,
    // which answerTimeUp() or the update's own watchdog ends; a whole frame
    // behind its start shows it was none, and what came behind it is read.
    // Nobody waiting, a false start would swallow the next answer.
    if (answerAwaited && answerAwaited() && wholeFrameBehindFront() < 0)
        return;
    skipStalledFrame();
}

void FrameReceiver::answerTimeUp()
{
    if (receiving || holding)
        return;
    takeWaitingBytes();
    skipStalledFrame();
}

void FrameReceiver::skipStalledFrame()
{
    if (buffer.isEmpty() || uint8_t(buffer[0]) != kSync)
        return;
    // An answer cut short may have been acted on like a damaged one; a copy
    // of the host's own request cut short, or a frame that began before the
    // last request went out, is no answer to it.
    const bool answer = beforeRequest == 0 && !(buffer.size() > 3 && isHostRequestCode(uint8_t(buffer[3])));
    // Nothing behind the stalled frame is still on its way either, so the
    // stream picks up at the first whole frame behind its start.
    const qsizetype next = wholeFrameBehindFront();
    qCDebug(lcLink) << "a frame stopped short;" << (next < 0 ? "no whole frame behind it" : "resuming behind it");
    dropFront(next < 0 ? buffer.size() : next);
    partialFrameTimer->stop();
    if (answer)
        falseStart();
    if (!buffer.isEmpty())
        receive(QByteArray());
    settleFalseStart();
}

qsizetype FrameReceiver::wholeFrameBehindFront() const
{
    for (qsizetype at = buffer.indexOf(char(kSync), 1); at > 0 && buffer.size() - at >= kOverhead;
         at = buffer.indexOf(char(kSync), at + 1)) {
        if (wholeFrameAt(buffer, at) > 0)
            return at;
    }
    return -1;
}
