#pragma once
// The serial request/answer link to the connected device: one request on the
// wire at a time, answers copied into the parameter images, identification
// and link loss. A run of reads that ends at a marker (a Get settings, a
// state poll, the keys) reaches the images whole at its marker, or not at
// all. The frames come from its FrameReceiver; a firmware image goes through
// its InbandTransfer or BootloaderUpload.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSerialPort>
#include <QSet>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

#include "device_types.h"
#include "inbandtransfer.h"
#include "linktext.h"
#include "settingorigins.h"

// A serial port as the system lists it; a pty has no USB identity, so tests
// hand in their own list.
struct SerialPortIdentity {
    QString name;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
};
using SerialPortLister = std::function<QList<SerialPortIdentity>()>;

// Delays of the link in milliseconds. The product uses the defaults; tests
// shorten them so a link loss does not take half a minute.
struct DeviceExchangerTimings {
    int answerTimeoutMs = 10000;
    int identifyDelayMs = 100;
    int identifyDelayWithImageMs = 2000; // also after a reconnect without an image
    int reconnectDelayMs = 4000;
    int firmwareWatchdogMs = 5000;
    // From reopening the port after the restart to the bootloader's banner;
    // some devices take long to come up.
    int bootloaderBannerMs = 60000;
};

class BootloaderUpload;
class FrameReceiver;

class DeviceExchanger : public QObject
{
    Q_OBJECT
public:
    // A request in the queue, with what it carries to its turn on the line.
    // Queue entries compare by kind and key alone.
    struct QueueEntry : TRequest {
        QueueEntry() = default;
        QueueEntry(unsigned short key, TRequestType kind) : TRequest(key, kind) {}
        // A write-all: the settings as they stood when it was asked for.
        QHash<uint16_t, QByteArray> settings;
        // A write-all: the settings whose reads, asked before it, bring the
        // device's word into it (nobody had changed them since).
        QSet<uint16_t> followsReads;
        // A read of a setting outside a Get: what the images held when it
        // was asked, as far as the device's own answers have moved it
        // since; null for a Get's reads, states and markers.
        QByteArray whenAsked;
    };

    // The result commandAnswer carries for a command the device never gave
    // a result for (it answered with a frame of a kind the link does not
    // know): not done, as any result other than success.
    static constexpr kv_cmd_result_e kCommandNotConfirmed = kv_cmd_result_e(0xFF);

    static constexpr uint16_t kUsbVendorId = 0x0483;
    static constexpr uint16_t kUsbProductId = 0x5740;

    // What became of a write put ahead of the queue.
    enum class UrgentWrite {
        Queued,          // it goes first, and what the user had asked for follows
        NotTaken,        // refused with the link's own message; the image holds the value
        TransferRunning, // nothing done: a file is being sent through the queue
        UpdateStarting   // nothing done: the firmware update command is queued
    };

    // Types that are searched only on the port the user chose: the search
    // for the device's USB identity does not find them.
    static bool needsChosenPort(uint8_t type);
    // The last SearchDevice found a port to open but could not open it, and
    // said so through ExchangeError.
    bool searchFoundBusyPort() const { return busyPortReported; }

    explicit DeviceExchanger(QObject *parent = nullptr);
    ~DeviceExchanger() override;

    void LoadKeys();
    bool isFskConnection() const { return fskConnection; }

    void setTimings(const DeviceExchangerTimings &timings);
    const DeviceExchangerTimings &currentTimings() const { return timings; }
    void setPortLister(SerialPortLister lister);

    // Stores `value` as parameter `id` and writes it right behind the
    // request on the wire (first, when none is). Everything else queued keeps
    // its place in the order asked; a run of reads the write cuts off (a Get,
    // a poll, the keys) starts over whole right behind it. Nothing is done
    // while a firmware transfer holds the queue. Until the device confirms a
    // write queued here, what it last gave is kept: a write that ends
    // unconfirmed (or is not sent) puts it back into the image
    // (unconfirmedWriteUndone).
    UrgentWrite writeAheadOfQueue(uint16_t id, const QByteArray &value);

    // Read-only views for diagnostics and tests.
    const QList<QueueEntry> &pendingRequests() const { return requestQueue; }
    bool isConnected() const { return connected; }
    bool isPortOpen() const { return port->isOpen(); }
    qint32 portBaudRate() const { return port->baudRate(); }
    bool isWaitingForAnswer() const { return answerTimer->isActive(); }
    // The link is inside its own handling now: bytes from the device are
    // being received or a frame handled, or an answer time-out, a retry, a
    // reconnection or a dead port is dealt with (their signals run inside,
    // a damaged frame's and a lost link's too). A modal box opened here
    // would hold the link in the middle of it, and its event loop would let
    // timers send meanwhile, so callers show theirs once it has ended.
    bool isHandling() const;
    uint32_t currentSequenceNumber() const { return sequenceNumber; }
    const QSet<int> &unknownParameters() const { return unknownIds; }
    // Where each setting's value came from since this device connected:
    // the link marks what it read, what a Get could not read and what the
    // device took; the window marks settings files and edits.
    SettingOrigins &settingOrigins() { return origins; }
    const SettingOrigins &settingOrigins() const { return origins; }
    // Settings of the current type a Get asked for and got no value of
    // their own for (wrong size, no answer, answered for another id), and
    // nothing has given since, in read order; their images still hold what
    // they held before.
    QList<int> unreadSettings() const;
    // A Get settings is queued or under way: what it reads is held aside,
    // and reaches the images when it completes.
    bool isReadingSettings() const { return settingsReadQueued(); }
    // An Apply settings is queued or under way: its write-all carries the
    // settings as they stood when it was asked for, and has not ended.
    bool isApplyingSettings() const;
    // Settings whose reads, asked before now, are still to come and would
    // bring the device's word into an Apply pressed now: nobody has changed
    // them since the read was asked. Such an Apply takes what they bring, or
    // does not go if they bring nothing.
    QList<int> settingsReadsWillBring() const;
    bool isFirmwareWaiting() const;
    // A firmware image waits for the user's word before it is written into
    // any device (chosen while disconnected, or kept from an update that did
    // not finish).
    bool isFirmwareKept() const;
    // The device type the waiting image was chosen for; DEV_NONE when it
    // was chosen for whichever device connects next.
    uint8_t firmwareImageType() const;
    // A connection reached a device the kept image would be written into,
    // and waits for writeKeptFirmware() or dropFirmware().
    bool isAwaitingFirmwareWord() const { return keptFirmwareAsk != KeptFirmwareAsk::None; }
    // The user's word for an image was given and its update has not ended:
    // the device is restarting, its bootloader is awaited or takes the image.
    bool isFirmwareUpdateRunning() const;
    // A file is being sent in-band (SendBinaryData) and its transfer has not
    // ended.
    bool isFileTransferRunning() const;
    // Why nothing starts a second firmware update while one runs.
    static QString updateRunningText();
    // What the link last said about a firmware transfer (FWUpdMessage),
    // worded in the language chosen now.
    QString firmwareMessage() const;
    bool isIdentificationPending() const { return identifyTimer->isActive(); }
    bool isReconnectPending() const { return reconnectTimer->isActive(); }
    bool isFirmwareWatchdogActive() const;
    // Received bytes not yet taken as frames.
    qsizetype pendingReceivedBytes() const;
    // When the bootloader's banner was last taken from the line.
    std::chrono::steady_clock::time_point bannerReceivedAt() const;

public slots:
    // Empties the queue; a request on the wire still owns the line until its
    // answer or its time-out, and what is queued meanwhile goes out after it.
    // That answer completes nothing: what acts among the requests is told as
    // not confirmed (on the wire) or not sent.
    void clearQueue();
    bool SearchDevice(QString portname);
    // Ends the connection; an update under way ends with it, and its image
    // waits for the user's word again.
    void Disconnect();
    QString getPortName();
    void LoadSettings();
    void LoadState();
    void SaveSettings();
    void setParam(int idparam);
    void SendCommand(kv_cmd_e cmd);
    void SendPassword(uint16_t pwd);
    void appendUnknownParameters(QList<int> pars);
    bool SendBinaryData(QByteArray data);
    // The image is taken as chosen for CurrentDeviceType. Nothing replaces
    // the image of an update that runs.
    void SetFirmware(QByteArray data);
    // The same, for an image chosen for a device of type `model`.
    void setFirmwareFor(QByteArray data, uint8_t model);
    // The user's answers about a kept image: write it (a device in
    // application mode is restarted into its bootloader first and takes
    // its own road; a device found waiting in its bootloader takes the
    // road of the model the image was chosen for), or forget it. Dropping
    // refuses nothing while an update the user started is under way.
    void writeKeptFirmware();
    void dropFirmware();
    // Bytes as the port delivers them: the port's own notifications end up
    // here, and a test or fuzzer can feed the receive path directly.
    void receiveBytes(const QByteArray &bytes);

signals:
    void SettingsLoaded();
    void StateLoaded();
    void PrintfReceived(QString data);
    void ExchangeError(QString ErrorText);
    void DeviceConnected(EDeviceType CurrentDeviceType);
    void DeviceDisconnected();
    void FWUpdPercent(int percent);
    void FWUpdMessage(QString message);
    void DeviceNotFound();
    // showDialog and ExchangeError are emitted as their causes arrive, also
    // from inside the link's handling: a listener that opens a modal box
    // shows it once isHandling() is over, behind those that came before.
    void showDialog(EDialogType Type, QString text);
    void DeviceFreqPlansReceived();
    // Every end of a write-all block: its answer, taken or refused, or its
    // end without one (not confirmed, or not sent).
    void settingsApplied();
    void commandAnswer(kv_cmd_e, kv_cmd_result_e);
    void unknownCommand();
    void pollingPause(bool);
    // A connection reached a device the kept firmware image would now be
    // written into, in its bootloader or in application mode (after
    // DeviceConnected). Nothing is written before writeKeptFirmware().
    // Emitted from the event loop, never from inside the receive path.
    void keptFirmwareReached(bool inBootloader);
    // A write put ahead of the queue ended unconfirmed or unsent: the image of
    // `id` holds again what the device last gave.
    void unconfirmedWriteUndone(int id);
    // Reads the link asked because what the screen held for `ids` may not
    // have been the device's (its keys, its alarm MACs) ended without a
    // value: the values shown are nobody's for this device now.
    void settingsNotRead(const QList<int> &ids);
    // isFirmwareKept() changed.
    void firmwareKeptChanged(bool kept);
    // isFirmwareUpdateRunning() changed.
    void firmwareUpdateRunning(bool running);
    // A firmware update or an in-band file transfer has ended, whichever way
    // (done, failed, refused, line lost); emitted after its last
    // FWUpdPercent and FWUpdMessage.
    void firmwareTransferEnded();

private slots:
    void CommandTimeout();
    void GetDevType();
    void SetDevTime();
    void GetDevFreqPlans();
    void ReconnectDevice();
    void portErrorOccurred(QSerialPort::SerialPortError error);
    void takeFrame(const QByteArray &frame);
    void frameDamaged();
    // A firmware message: remembered, and told through FWUpdMessage.
    void tellFirmware(const LinkText &text);

private:
    // How an answer fits the request on the wire.
    enum class Answer {
        Taken,    // answers the request on the wire: the line is free
        Damaged,  // too short for its kind: no answer at all
        Stray,    // answers no request on the wire (a late or repeated copy,
                  // device text, a bootloader status): it completes, sends
                  // and frees nothing
        Abandoned // the answer owed to a request the queue let go of while
                  // it was on the wire: it completes nothing, and the line
                  // is free
    };

    QByteArray ComposeRequest();
    void SendNextRequest();
    Answer ParsePacket(const QByteArray &frame);
    // A broken answer or a missing one: the request goes again, and the
    // third failure in a row ends the link.
    void answerFailed(bool clearBuffers);
    // Whether the request may go out a second time when its answer was
    // damaged: its first copy may have acted already.
    static bool mayGoTwice(const QueueEntry &entry);
    // The request on the wire is one that does not go again after its
    // time-out: the update command, and one that acts which the device
    // answered only with a frame that gave no result (of a kind the link
    // does not know, or of another request's kind), or with a damaged one.
    bool endsAtTimeout() const;
    // The device answered the request on the wire with a frame of `kind`
    // that gives it no result: a read goes again within its repeats, the
    // in-band transfer counts it among the answers that do not take it on,
    // and whatever acts waits for its own answer until its time-out.
    Answer noResultFor(uint8_t kind);
    // What a request that acts got in place of its result, in the order of
    // the texts that tell it.
    enum class Gave {
        Unknown,      // a frame of a kind the link does not know
        OtherRequest, // the answer of another request's kind
        Damaged,      // a damaged answer
        Nothing,      // nothing at all
        Restart,      // the device's announcement that it restarts
        Cut           // the queue was emptied before its answer came
    };
    // Why the queue is emptied, as its requesters are told.
    enum class QueueEnd {
        Cleared,         // clearQueue() from outside
        Restart,         // the device announced its restart
        Disconnected,    // Disconnect
        LinkLost,        // the port went, or the failures were spent
        NewConnection,   // a port search, an identification, a device behind the dongle
        UpdateStarted,   // the firmware update command takes the queue's place
        UpdateEnded,     // the firmware road ended the connection
        Bootloader,      // the device's bootloader takes the line
        TransferStarted, // an in-band file transfer takes the queue's place
        TransferEnded,   // the device ended the in-band transfer with what waited behind it
        CommandAhead     // command 3 takes the queue's place
    };
    static QString queueEndText(QueueEnd why);
    // The request on the wire, taken off the queue without its result, and
    // what the device gave in its place.
    struct Unanswered {
        QueueEntry entry;
        Gave gave;
        int otherKind; // the kind of the frame it gave, -1 for none
    };
    Unanswered takeUnansweredHead();
    // Its time ran out: ends the request on the wire as not done, tells its
    // requester what the device gave instead, and frees the line.
    void endUnanswered();
    // Tells the requester of `entry`, which went out, that it ended without
    // its result, and why.
    void tellUnanswered(const QueueEntry &entry, Gave gave, int otherKind, QueueEnd why);
    // A request the user asked for that acts (not the link's own, nor the
    // update command, whose road tells its end).
    static bool isAskedAction(const QueueEntry &entry);
    // Tells the requester of `entry`, dropped from the queue before it went
    // out, that it was not sent, and why.
    void tellNotSent(const QueueEntry &entry, QueueEnd why);
    // The image of every write put ahead of the queue that no longer waits
    // for its answer, and that the device never confirmed, goes back to what
    // the device last gave.
    void restoreUnconfirmedWrites();
    // The request on the wire leads the queue and acts, so it does not go
    // again on a failure that shows the device heard it. The update command
    // is not among them: its end is told by its road (the link's loss, or
    // the restart it asked for).
    bool requestThatActsOnWire() const;
    // The request on the wire leads the queue, its answer still owed.
    bool isHeadOnWire() const;
    // The third failure in a row: a request on the wire that acts is told
    // as not confirmed, then the link is lost.
    void failuresSpent();
    void loseLink();
    // Closes the port and forgets the connection's requests, telling theirs
    // why; what the firmware road is waiting for goes on.
    void closeConnection(QueueEnd why);
    void clearQueue(QueueEnd why);
    // Whether an answer carries the sequence number of the request on the
    // wire; any other is a late copy of an earlier answer.
    bool answersRequestInFlight(const QByteArray &frame) const;
    // The request on the wire is no longer the head of the queue.
    void abandonRequestInFlight();
    bool tryOpen(const QString &name, qint32 baudRate);
    bool openPort(const QString &name, qint32 baudRate);
    bool startIdentification();
    bool isMarker(const QueueEntry &entry) const;
    bool settingsReadQueued() const;
    // The marker that ends the run of reads the head of the queue belongs
    // to; 0 when it belongs to none.
    unsigned short runEndOfHead() const;
    // Whether the value of `id` answering the head is held aside for the end
    // of the head's run.
    bool holdsValueOf(uint16_t id) const;
    // A value from the device into the images, with what it tells the link;
    // false when the device's type it gave has put other requests in place
    // of the queue.
    bool takeValue(uint16_t id, const QByteArray &value);
    // The run at the head of the queue has reached its marker: what it held
    // aside goes into the images.
    void takeHeldValues();
    // The run of reads under way was cut short: what it held aside is
    // dropped, and a Get settings it cut short is told.
    void dropHeldValues();
    // Empties the queue: the runs of reads in it end cut short
    // (dropHeldValues), and what acts is told (tellUnanswered, tellNotSent).
    void cutQueue(QueueEnd why);
    // The end of a Get settings: what it could not read is kept and told.
    void finishSettingsRead();
    // Identification ran out of requests without the device's type: the port
    // is closed and the user told, so Connect starts afresh.
    void giveUpIdentification();
    // Handles end markers at the head of the queue; true when a listener
    // already put a new request on the wire meanwhile.
    bool takeMarkersAtHead();
    bool writeQueuedFor(uint16_t id) const;
    bool singleWriteQueuedFor(uint16_t id) const;
    // A read of `id`, carrying what the images hold now.
    static QueueEntry readOf(uint16_t id);
    // The value a read of `id` asked when the images held `whenAsked`
    // brought, once it is to be taken: into the images, or where a write
    // is queued, as takeValueUnderWriteAll weighs it. False as takeValue.
    bool takeAnswered(uint16_t id, const QByteArray &value, const QByteArray &whenAsked);
    // A setting's value that a read asked before a waiting write-all
    // brought: it goes into each write-all that follows that read, and into
    // the images where they still hold what they held when it was asked.
    void takeValueUnderWriteAll(uint16_t id, const QByteArray &value, const QByteArray &whenAsked);
    // The device's value of `id` replaced `before` in the images: the reads
    // of it still to come were asked over what the program showed, so what
    // they measure a later change by moves with it.
    void followDeviceValue(uint16_t id, const QByteArray &before, const QByteArray &after);
    // Visits every read of `link` whose answer is still to be taken into
    // the images, with what the images held when it was asked.
    template <class Link, class Visit>
    static void visitReadsToCome(Link &link, const Visit &visit);
    // Of the reads to come, the settings an Apply asked now would take the
    // device's word of, each once.
    QSet<uint16_t> settingsFollowingReads(const QHash<uint16_t, QByteArray> &settings) const;
    // A read asked over what the screen held (whenAsked) ended without the
    // device's value: told at the end of its run, at once outside one.
    void readGaveNoValue(const QueueEntry &read);
    // The reads that ended without a value count their settings as nobody's
    // where the value shown is still the one they were asked over, and are
    // told; an Apply that was to take what they bring does not go.
    void settleReadsWithoutValue();
    // Where a request put ahead of the queue goes: behind the request on
    // the wire, and behind the command of a prefix on the wire, which the
    // device takes only right behind it.
    qsizetype placeBehindWire() const;
    // Why a single write cannot be queued now, told through showDialog;
    // true when it can.
    bool mayWrite(int id);
    // The read at the head of the queue has its answer (or is given up).
    void takeReadOffHead();
    // The run of reads at the head of the queue goes again from its first
    // read, and what it has read so far is dropped.
    void restartRunAtHead();
    void handleValueAnswer(const QByteArray &frame);
    void handleDeviceText(const QByteArray &frame, int length);
    void identifyDeviceBehindDongle(EDeviceType type);
    QByteArray composeWriteAllPayload(const QHash<uint16_t, QByteArray> &values) const;
    // The bootloader's bytes in the receive buffer; returns how many bytes at
    // the front are frames to read now.
    qsizetype takeBootloaderBytes(QByteArray &buffer);
    // Nothing queued, nothing in flight, no identification to come.
    void silenceLine();
    // The bootloader's banner on a connection that has not identified a
    // device, and no image to give: the port is closed and the user told.
    void foundInBootloaderWithoutImage();
    // The line goes to the bootloader and its image.
    void handOverLine();
    // Asks for the user's word when a device in application mode connects
    // while an image is kept.
    void askAboutKeptFirmwareInApplication();
    void askForFirmwareWordLater();
    void takeTransferAnswer(const QByteArray &frame, unsigned short phase);
    void takeTransferEntry(InbandTransfer::Entry entry);
    void removeTransferHead();

    QSerialPort *port = nullptr;
    FrameReceiver *receiver = nullptr;
    InbandTransfer *inband = nullptr;
    BootloaderUpload *bootloader = nullptr;
    QList<QueueEntry> requestQueue;
    bool connected = false;
    uint32_t sequenceNumber = 0;
    uint8_t retryCount = 0;
    QTimer *answerTimer = nullptr;
    QTimer *reconnectTimer = nullptr;
    QTimer *identifyTimer = nullptr;
    // Depth of the link's own handling (isHandling()).
    int handling = 0;
    struct HandlingScope {
        explicit HandlingScope(int &depth) : depth(depth) { ++depth; }
        ~HandlingScope() { --depth; }
        HandlingScope(const HandlingScope &) = delete;
        HandlingScope &operator=(const HandlingScope &) = delete;
        int &depth;
    };
    // The request on the wire, and its sequence number (write-all carries
    // none).
    QueueEntry inFlightEntry;
    uint32_t inFlightSequence = 0;
    bool inFlightHasSequence = false;
    // The request on the wire left the queue (cleared, or put behind
    // another): its answer is still owed, but the head has not been sent.
    bool inFlightAbandoned = false;
    // The kind of the frame without a result (unknown, or another request's
    // answer) the device answered the request on the wire with, -1 for
    // none; the request still waits for its own answer.
    int inFlightOtherKind = -1;
    // A damaged frame came while the request on the wire, one that acts,
    // waited for its answer; it still waits, but does not go again.
    bool inFlightDamaged = false;
    // What the write on the wire carries.
    QByteArray inFlightWriteValue;
    // For each write put ahead of the queue that the device has not
    // confirmed yet, the value it last gave (or took).
    QHash<uint16_t, QByteArray> lastGivenValues;
    // The type the connected device reported; its firmware road follows it.
    uint8_t reportedType = 0;
    QSet<int> unknownIds;
    bool fskConnection = false;
    bool busyPortReported = false;
    // From queuing the identification until the device reports its type.
    bool identifying = false;
    enum class KeptFirmwareAsk { None, InBootloader, InApplication };
    KeptFirmwareAsk keptFirmwareAsk = KeptFirmwareAsk::None;
    LinkText firmwareText;
    // Setting ids of the Get settings under way that have had no value of
    // their own yet; what is left at its end marker is marked unread.
    QSet<int> settingsAwaitingValue;
    // What the run of reads under way has read, in arrival order, until its
    // marker takes it into the images.
    struct HeldValue {
        uint16_t id;
        QByteArray value;
        QByteArray whenAsked; // of the read that brought it
    };
    QList<HeldValue> heldValues;
    // The reads of the run under way that have left the queue, in order.
    QList<QueueEntry> runReadsTaken;
    // Reads asked over what the screen held that ended without a value, not
    // yet settled (settleReadsWithoutValue).
    QList<QueueEntry> readsWithoutValue;
    // A Get settings was asked for and has neither completed nor been told
    // cut short.
    bool settingsReadUnderWay = false;
    SettingOrigins origins;

    DeviceExchangerTimings timings;
    SerialPortLister portLister;
    quint64 framesWritten = 0;
    int outOfStepAnswers = 0;
    static constexpr int kMaxOutOfStepAnswers = 3;
};
