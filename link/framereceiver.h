#pragma once
// Cuts the byte stream from the device into whole frames with a good
// checksum. Noise and unframed text lines in between are skipped, also a
// sync byte of noise whose length takes in the frame behind it; a frame
// whose rest never comes is given up (when the answer's time runs out while
// a request waits, once the line has gone quiet otherwise), and the bytes
// kept while waiting stay bounded however much rubbish arrives.

#include <QByteArray>
#include <QObject>

#include <functional>

class QSerialPort;
class QTimer;

class FrameReceiver : public QObject
{
    Q_OBJECT
public:
    // Bytes that are not frames but belong to someone else (the bootloader's
    // echo and banner) are offered first on every pass; the hook takes what
    // is its own and returns how many bytes at the front are to be read as
    // frames now. Those behind them wait for the bytes that tell what they
    // are.
    using RawBytesHook = std::function<qsizetype(QByteArray &buffer)>;
    // Whether a request on the wire still waits for its answer, or an update
    // for a frame from the bootloader.
    using AnswerAwaited = std::function<bool()>;

    // `line` may be null: then bytes come only through receive() and no
    // unfinished frame is watched.
    explicit FrameReceiver(QSerialPort *line, QObject *parent = nullptr);

    void setRawBytesHook(RawBytesHook hook) { rawBytes = std::move(hook); }
    // While it says yes, a frame that began is waited for however the line
    // paces it, until answerTimeUp(); the quiet line gives it up only when a
    // whole frame behind its start shows it was none. So is a frame behind
    // a false start (an impossible length, or a short one that failed its
    // checksum with the frame's first bytes), and the false start is told
    // as damaged only when nothing behind it has answered by then.
    void setAnswerAwaited(AnswerAwaited awaited) { answerAwaited = std::move(awaited); }

    // Takes bytes as the line delivers them and hands on every frame they
    // complete.
    void receive(const QByteArray &bytes);
    // Forgets what has come and not been taken yet.
    void clear();
    // A request has gone out: a frame that began before it and stops short
    // is no answer of its, and a false start still waiting was noise in
    // front of the answer to the one before.
    void requestSent();
    // Nothing more comes for a frame still unfinished; what has come is
    // still taken by the pass under way.
    void lineClosed();
    qsizetype pendingBytes() const { return buffer.size(); }
    // A pass over the received bytes is under way: what its signals start
    // runs inside the receive path.
    bool isReceiving() const { return receiving; }

    // The frame in front stopped short (or, with a bad checksum, waited for
    // a frame inside it) and nothing more is coming: reading picks up at the
    // first whole frame behind its start, or everything is dropped when
    // there is none. It is told as damaged unless it is an echo
    // of the host's own request, began before the last request went out, or
    // a frame behind it answered the request on the wire (a request went
    // out since): then it was noise in front of that answer.
    void skipStalledFrame();
    // The time for an answer is up: what the line holds is taken, a frame
    // that began and has not ended by now stopped short, and a false start
    // that nothing behind it has shown to be noise is told as damaged.
    void answerTimeUp();

signals:
    // A whole frame with a good checksum that is not an echo of the host's
    // own requests. Emitted inside the receive path: a listener that opens a
    // modal box defers it.
    void frameReceived(const QByteArray &frame);
    // A frame that failed its checksum, or one that announced an impossible
    // length or stopped short when nothing behind it answered the request
    // on the wire.
    void frameDamaged();

private slots:
    void readLine();
    void lineQuiet();

private:
    // Reads frames from the `ready` bytes at the front; -1 for all there are,
    // also those that arrive meanwhile.
    void takeFrames(qsizetype ready);
    // Bytes taken from the front of the buffer.
    void dropFront(qsizetype count);
    // Bytes waiting at the line that the event loop has not handed over yet
    // are taken; false when there were none.
    bool takeWaitingBytes();
    void watchPartialFrame();
    // Where the first whole frame behind the start of the frame in front
    // begins; -1 for none.
    qsizetype wholeFrameBehindFront() const;
    // Where the first whole frame that begins at a sync byte in [from, to)
    // begins; -1 for none.
    qsizetype wholeFrameWithin(qsizetype from, qsizetype to) const;
    // The frame in front has come whole within the first `have` bytes and
    // failed its checksum: whether a frame the device sends may begin inside
    // it and still be arriving, with its header still to come or with more.
    enum class Arriving { Nothing, Header, Frame };
    Arriving arrivingInsideDamagedFront(qsizetype have) const;
    // A sync byte that began no frame: an impossible length, a short length
    // that took in a frame behind it, or a frame that stopped short. Whether
    // it is told as damaged waits for the frames behind it: forgotten once a
    // request goes out (they answered the one on the wire), told otherwise
    // (settleFalseStart).
    void falseStart();
    void settleFalseStart();
    bool awaiting() const;

    QSerialPort *line = nullptr;
    QByteArray buffer;
    RawBytesHook rawBytes;
    AnswerAwaited answerAwaited;
    // Fires when a frame that began on the line stopped short of its end.
    QTimer *partialFrameTimer = nullptr;
    // A listener may open a modal box from a frame handed on; bytes that
    // arrive meanwhile wait in the buffer for the outer pass.
    bool receiving = false;
    // The hook holds bytes at the end of the buffer until more come.
    bool holding = false;
    // Bytes at the front that came before the last request went out.
    qsizetype beforeRequest = 0;
    // A false start not yet told or forgotten.
    bool falseStartPending = false;
};
