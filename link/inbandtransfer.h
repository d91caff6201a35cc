#pragma once
// A file sent inside ordinary frames: a start record with the image's size
// and CRC-32, then chunks of the size the device asks for, each acknowledged
// before the next goes. The transfer rides the link's request queue as one
// entry whose key is the phase (0 start record, 1 chunks); the link owns that
// entry, and does with it what the transfer's answers say.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include "device_types.h"
#include "linktext.h"

class InbandTransfer : public QObject
{
    Q_OBJECT
public:
    // What becomes of the transfer's queue entry after an answer.
    enum class Entry {
        Stays,     // the entry goes again as it is
        ToChunks,  // its key becomes 1: the chunks follow
        Removed    // the transfer has ended
    };

    explicit InbandTransfer(QObject *parent = nullptr);

    // Takes an image to send and pauses polling until it has gone; false,
    // with a message, for an image that no chunk size can carry.
    bool begin(const QByteArray &image);
    // The transfer data of the entry with key `phase`: the start record or
    // the next chunk. Null when there is nothing left to send.
    QByteArray record(unsigned short phase);
    // A file-transfer answer (0x0F) while the entry with key `phase` leads.
    Entry takeAnswer(const QByteArray &frame, unsigned short phase);
    // An answer of a kind the link does not know came while the transfer's
    // entry led: the transfer ends, told as a file-transfer error.
    void takeOtherAnswer();
    // The answer to the transfer's entry was of another request's kind: the
    // entry goes again, unless such answers keep coming.
    Entry takeAnswerOfOtherKind();
    // The link is gone, and the transfer with it; the link tells the user.
    void abandon();
    // The connection ends under the transfer: it ends, told with `text`.
    void interrupt(const LinkText &text);
    // From begin() until the transfer has ended, whichever way.
    bool isRunning() const { return running; }

signals:
    void progress(int percent);
    void message(const LinkText &text);
    void pollingPause(bool pause);
    // Nothing was begun; the caller tells the user at once.
    void refused(const QString &text);
    // The transfer has ended, done or not; emitted after its last progress
    // and message.
    void ended();

private:
    void cutImage(uint16_t chunkSize);
    // The device opened a transfer with a chunk size that cannot carry the
    // image: nothing of it goes, and the device's transfer is closed first.
    void refuseChunkSize(uint16_t chunkSize);
    // An answer that did not take the transfer on: the entry goes again, or
    // the transfer ends when the device keeps answering so.
    Entry stalled();
    void fail(error_codes code);
    // By value: the refusal it may be given is cleared here.
    void end(LinkText errorText);
    void finish();
    void forget();

    QByteArray image;
    QList<QByteArray> chunks;
    // Up to 65 536 chunks, so one past the last index must still fit.
    int chunkIndex = 0;
    // Set while an empty start record closes a transfer the device's chunk
    // size cannot carry; the user is told once the device has answered it.
    LinkText refusal;
    // Answers in a row that did not take the transfer on (a start answer
    // without a chunk size, an answer of the other phase).
    int stalledAnswers = 0;
    bool running = false;
};
