#pragma once
// The serial request/answer link to the connected device: one request on the
// wire at a time, answers copied into the parameter images, identification,
// link loss, and the hooks of firmware transfer.

#include <QByteArray>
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
};

class DeviceExchanger : public QObject
{
    Q_OBJECT
public:
    using QueueEntry = TRequest;

    static constexpr uint16_t kUsbVendorId = 0x0483;
    static constexpr uint16_t kUsbProductId = 0x5740;

    explicit DeviceExchanger(QObject *parent = nullptr);
    ~DeviceExchanger() override;

    void LoadKeys();
    bool isFskConnection() const { return fskConnection; }

    void setTimings(const DeviceExchangerTimings &timings) { this->timings = timings; }
    const DeviceExchangerTimings &currentTimings() const { return timings; }
    void setPortLister(SerialPortLister lister);

    // Read-only views for diagnostics and tests.
    const QList<QueueEntry> &pendingRequests() const { return requestQueue; }
    bool isConnected() const { return connected; }
    bool isPortOpen() const { return port->isOpen(); }
    qint32 portBaudRate() const { return port->baudRate(); }
    bool isWaitingForAnswer() const { return answerTimer->isActive(); }
    uint32_t currentSequenceNumber() const { return sequenceNumber; }
    const QSet<int> &unknownParameters() const { return unknownIds; }
    // Setting ids the last completed Get settings got no value of their own
    // for (wrong size, no answer, answered for another id), in read order;
    // their images still hold what they held before. Empty after Disconnect.
    const QList<int> &unreadSettings() const { return unreadSettingIds; }
    bool isFirmwareWaiting() const { return !bootloaderImage.isEmpty(); }
    bool isIdentificationPending() const { return identifyTimer->isActive(); }
    bool isReconnectPending() const { return reconnectTimer->isActive(); }
    bool isFirmwareWatchdogActive() const { return firmwareWatchdog->isActive(); }
    // Received bytes not yet taken as frames.
    qsizetype pendingReceivedBytes() const { return rxBuffer.size(); }
    // When the bootloader's banner was last taken from the line.
    std::chrono::steady_clock::time_point bannerReceivedAt() const { return bannerTime; }

public slots:
    void clearQueue();
    bool SearchDevice(QString portname);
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
    void SetFirmware(QByteArray data);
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
    void showDialog(EDialogType Type, QString text);
    void DeviceFreqPlansReceived();
    void settingsApplied();
    void commandAnswer(kv_cmd_e, kv_cmd_result_e);
    void unknownCommand();
    void pollingPause(bool);

private slots:
    void CommandTimeout();
    void ParseData();
    bool ParsePacket(QByteArray PortData);
    void GetDevType();
    void SetDevTime();
    void GetDevFreqPlans();
    void ReconnectDevice();
    void errorWhileSendingFile(error_codes code);
    void FmwUpdateTimeout();
    void portErrorOccurred(QSerialPort::SerialPortError error);
    void lineQuiet();

private:
    QByteArray ComposeRequest();
    void SendNextRequest();
    void parseFrames();
    // A broken answer or a missing one: the request goes again, and the
    // third failure in a row ends the link.
    void answerFailed(bool clearBuffers);
    void loseLink();
    // Whether an answer carries the sequence number of the request on the
    // wire; any other is a late copy of an earlier answer.
    bool answersRequestInFlight(const QByteArray &frame) const;
    // Watches a frame whose bytes have not all come yet.
    void watchPartialFrame();
    void sendIfIdle();
    bool tryOpen(const QString &name, qint32 baudRate);
    bool openPort(const QString &name, qint32 baudRate);
    bool startIdentification();
    bool isMarker(const QueueEntry &entry) const;
    bool settingsReadQueued() const;
    // The end of a Get settings: what it could not read is kept and told.
    void finishSettingsRead();
    // Identification ran out of requests without the device's type: the port
    // is closed and the user told, so Connect starts afresh.
    void giveUpIdentification();
    // Handles end markers at the head of the queue; true when a listener
    // already put a new request on the wire meanwhile.
    bool takeMarkersAtHead();
    bool writeQueuedFor(uint16_t id) const;
    void handleValueAnswer(const QByteArray &frame);
    void handleDeviceText(const QByteArray &frame, int length);
    void identifyDeviceBehindDongle(EDeviceType type);
    QByteArray composeWriteAllPayload() const;
    QByteArray composeTransferData(unsigned short phase);
    // Shows a message once the current frame has been handled, so a modal
    // box opened by a listener never runs inside the receive path.
    void showDialogLater(EDialogType type, const QString &text);
    // Firmware transfer: echo skipping and the bootloader's banner; true when
    // the receive buffer has been used up.
    bool handleBootloaderBytes();
    void handleBootloaderStatus(const QByteArray &frame);
    void handleFileTransferAnswer(const QByteArray &frame);
    void cutTransferImage(uint16_t chunkSize);
    // The device opened a transfer with a chunk size that cannot carry the
    // image: nothing of it goes, and the device's transfer is closed first.
    void refuseChunkSize(uint16_t chunkSize);
    // By value: the refusal it may be given is cleared here.
    void endFileTransfer(QString message);
    void finishFileTransfer();
    void removeTransferHead();
    void handleUpdateCommandAnswer(uint8_t result);
    bool bootloaderInPieces() const;
    bool bootloaderEchoes() const;
    void startBootloaderUpload();
    // Writes up to `maxSize` bytes of what the bootloader still lacks.
    void writeBootloaderPiece(int maxSize);
    int lineTimeMs(qint64 bytes) const;

    QSerialPort *port = nullptr;
    QByteArray rxBuffer;
    QList<QueueEntry> requestQueue;
    bool connected = false;
    uint32_t sequenceNumber = 0;
    uint8_t retryCount = 0;
    QTimer *answerTimer = nullptr;
    QTimer *reconnectTimer = nullptr;
    QTimer *identifyTimer = nullptr;
    QTimer *firmwareWatchdog = nullptr;
    // Fires when a frame that began on the line stopped short of its end.
    QTimer *spareTimer = nullptr;
    QByteArray bootloaderImage;
    QByteArray bootloaderRemainder;
    uint16_t echoCount = 0;
    QByteArray transferImage;
    QList<QByteArray> transferChunks;
    // Up to 65 536 chunks, so one past the last index must still fit.
    int chunkIndex = 0;
    // Sequence number of the request on the wire; write-all carries none.
    uint32_t inFlightSequence = 0;
    bool inFlightHasSequence = false;
    // The frame just parsed answered an earlier copy of a request.
    bool staleAnswer = false;
    // From the banner until the connection ends the line carries the image.
    bool bootloaderUploading = false;
    // A status 0 came since the banner: the upload is under way.
    bool uploadUnderWay = false;
    std::chrono::steady_clock::time_point bannerTime{};
    QSet<int> unknownIds;
    bool fskConnection = false;
    // From queuing the identification until the device reports its type.
    bool identifying = false;
    // Setting ids of the Get settings under way that have had no value of
    // their own yet; what is left at its end marker becomes unreadSettingIds.
    QSet<int> settingsAwaitingValue;
    QList<int> unreadSettingIds;
    // Set while an empty start record closes a transfer the device's chunk
    // size cannot carry; the user is told once the device has answered it.
    QString transferRefusal;

    DeviceExchangerTimings timings;
    SerialPortLister portLister;
    quint64 framesWritten = 0;
    int outOfStepAnswers = 0;
    static constexpr int kMaxOutOfStepAnswers = 3;
    bool parsing = false;
};
