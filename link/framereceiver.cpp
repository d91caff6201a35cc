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
    // Noise may come ahead of the answer in a read of its own: while the
    // answer is owed, its coming (the next request goes out) or the end of
    // its time tells what the false start was.
    if (!awaiting())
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
    beforeRequest = buffer.size();
    // The request before this one has ended: a false start still waiting
    // was noise in front of its answer, and is nothing to the new one.
    falseStartPending = false;
}

void FrameReceiver::falseStart()
{
    falseStartPending = true;
}

void FrameReceiver::settleFalseStart()
{
    if (!falseStartPending)
        return;
    falseStartPending = false;
    // No request went out behind it, so nothing behind it answered the
    // request on the wire: it may have been the answer itself.
    emit frameDamaged();
}

bool FrameReceiver::awaiting() const
{
    return answerAwaited && answerAwaited();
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
        // Our own request echoed back answers nothing, damaged or not.
        const bool echo = isHostRequestCode(uint8_t(buffer[3]));
        if (crcMatches(buffer, length)) {
            const QByteArray frame = buffer.left(total);
            drop(total);
            if (!echo)
                emit frameReceived(frame);
            continue;
        }
        // A sync byte of line noise with a short length takes in the first
        // bytes of the frame behind it and fails its checksum with them: a
        // whole frame that begins inside it is read as what it is.
        const qsizetype inside = wholeFrameWithin(1, total);
        if (inside > 0) {
            qCDebug(lcLink) << "skipping" << inside << "bytes of a false start before a frame";
            if (!echo && beforeRequest == 0)
                falseStart();
            drop(inside);
            continue;
        }
        // The frame behind the noise may still be on its way.
        if (awaiting() && arrivingInsideDamagedFront(have) != Arriving::Nothing)
            break;
        drop(total);
        if (!echo) {
            qCDebug(lcLink) << "frame with a bad checksum dropped";
            emit frameDamaged();
        }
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
    if (awaiting()) {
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
    // Nobody waiting, a false start would swallow the next answer. A frame
    // with a bad checksum is held only for a frame that may begin in its
    // last bytes: once the line is quiet, that was a stray sync byte.
    if (awaiting() && wholeFrameBehindFront() < 0
        && arrivingInsideDamagedFront(buffer.size()) != Arriving::Header)
        return;
    skipStalledFrame();
}

void FrameReceiver::answerTimeUp()
{
    if (receiving || holding)
        return;
    takeWaitingBytes();
    skipStalledFrame();
    settleFalseStart();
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
    return wholeFrameWithin(1, buffer.size());
}

qsizetype FrameReceiver::wholeFrameWithin(qsizetype from, qsizetype to) const
{
    for (qsizetype at = buffer.indexOf(char(kSync), from); at >= from && at < to && buffer.size() - at >= kOverhead;
         at = buffer.indexOf(char(kSync), at + 1)) {
        if (wholeFrameAt(buffer, at) > 0)
            return at;
    }
    return -1;
}

FrameReceiver::Arriving FrameReceiver::arrivingInsideDamagedFront(qsizetype have) const
{
    if (have < kHeaderSize || uint8_t(buffer[0]) != kSync)
        return Arriving::Nothing;
    const int length = readU16(buffer, 1);
    const qsizetype total = length + kOverhead;
    if (length > kMaxPayload || have < total || crcMatches(buffer, length))
        return Arriving::Nothing;
    // A frame may begin at a sync byte whose length, where it has come, is
    // possible and ends past what has come, and whose command, where it has
    // come, is one the device sends. Any other sync byte inside is a stray.
    Arriving arriving = Arriving::Nothing;
    for (qsizetype at = buffer.indexOf(char(kSync), 1); at > 0 && at < total;
         at = buffer.indexOf(char(kSync), at + 1)) {
        const qsizetype come = have - at;
        const int innerLength = come >= 3 ? readU16(buffer, int(at) + 1) : 0;
        if (innerLength > kMaxPayload || at + innerLength + kOverhead <= have)
            continue;
        if (come < kHeaderSize)
            arriving = Arriving::Header;
        else if (isDeviceFrameCode(uint8_t(buffer[at + 3])))
            return Arriving::Frame;
    }
    return arriving;
}
