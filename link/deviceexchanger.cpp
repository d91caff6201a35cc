#include "deviceexchanger.h"

#include <QDateTime>
#include <QDebug>
#include <QtEndian>
#include <QSerialPortInfo>
#include <QTextCodec>

#include <cstdio>
#include <cstring>
#include <limits>

#include "crc_lib.h"
#include "fake_system.h"
#include "linkframe.h"
#include "logcategories.h"

using namespace LinkFrame;

namespace {

constexpr uint16_t ID_FREQUENCY_PLAN = 1;
constexpr uint16_t ID_ALARM_MAC_1 = 302;
constexpr uint16_t ID_ALARM_MAC_3 = 304;

// Offsets inside LoRaWANSettings of the custom plan's join and RX2 frequencies.
constexpr int kJoinFrequencyOffsets[] = {5, 9, 13};
constexpr int kRx2FrequencyOffset = 69;


// Minimum payload of each answer kind: sequence and the fields read from it.
constexpr int kMinResultPayload = 5;
constexpr int kMinValuePayload = 7;
constexpr int kMinBootloaderStatusPayload = 9;
constexpr int kMinFileAnswerPayload = 8;

// A run of bytes that is no frame is dropped at a line end, or once it grows
// past any frame's length.
constexpr int kMaxUnframed = 65531 + 6;
// A frame's bytes follow each other on the line; a frame whose rest has not
// come for this long beyond its line time never will.
constexpr int kQuietMarginMs = 200;

const char kBootloaderText[] = "go to bootloader";
const QByteArray kBootloaderBanner = QByteArrayLiteral("bootloader ready to receive firmware\n");

// Bootloader pieces: a first short one, then one per status frame.
constexpr int kFirstPieceSize = 80;
constexpr int kPieceSize = 256;

// A chunk record (3, u16 index, bytes) travels in a frame payload behind the
// sequence and the data length; the chunk index is 16 bits wide.
constexpr int kMaxChunkSize = LinkFrame::kMaxPayload - 4 - 2 - 3;
constexpr qint64 kMaxChunks = 65536;

// done / (total / 100), truncated and kept within 0..100. A device may report
// more done than its total; the quotient is bounded before it becomes an int.
int percentOf(double done, double total)
{
    const double percent = done / (total * 0.01);
    if (!(percent > 0))
        return 0;
    return percent >= 100 ? 100 : int(percent);
}

bool isSlowMeterType(uint8_t type)
{
    return type == DEV_OPW || type == DEV_OPW_V2;
}

uint8_t *storageOf(uint16_t id)
{
    const SettingStateRecord *record = FindSettingRecord(id);
    return record ? record->storage : nullptr;
}

void storeU32(uint16_t id, uint32_t value)
{
    if (uint8_t *p = storageOf(id)) {
        for (int i = 0; i < 4; ++i)
            p[i] = uint8_t(value >> (8 * i));
    }
}

uint32_t loraU32(int offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | LoRaWANSettings[offset + i];
    return value;
}

QList<int> settingIdsOfCurrentType()
{
    return DeviceTypesSettings.values(CurrentDeviceType);
}

QList<int> stateIdsOfCurrentType()
{
    return DeviceTypesStates.values(CurrentDeviceType);
}

} // namespace

DeviceExchanger::DeviceExchanger(QObject *parent)
    : QObject(parent)
{
    port = new QSerialPort(this);
    answerTimer = new QTimer(this);
    reconnectTimer = new QTimer(this);
    // A coarse timer may fire up to 5 % early, and a bootloader that is still
    // restarting would miss the reopened port.
    reconnectTimer->setTimerType(Qt::PreciseTimer);
    spareTimer = new QTimer(this);
    identifyTimer = new QTimer(this);
    firmwareWatchdog = new QTimer(this);

    connect(answerTimer, &QTimer::timeout, this, &DeviceExchanger::CommandTimeout);
    connect(reconnectTimer, &QTimer::timeout, this, &DeviceExchanger::ReconnectDevice);
    connect(identifyTimer, &QTimer::timeout, this, &DeviceExchanger::GetDevType);
    connect(firmwareWatchdog, &QTimer::timeout, this, &DeviceExchanger::FmwUpdateTimeout);
    connect(spareTimer, &QTimer::timeout, this, &DeviceExchanger::lineQuiet);
    connect(port, &QSerialPort::readyRead, this, &DeviceExchanger::ParseData);
    connect(port, &QSerialPort::errorOccurred, this, &DeviceExchanger::portErrorOccurred);

    portLister = [] {
        QList<SerialPortIdentity> ports;
        for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
            SerialPortIdentity identity;
            identity.name = info.portName();
            if (info.hasVendorIdentifier())
                identity.vendorId = info.vendorIdentifier();
            if (info.hasProductIdentifier())
                identity.productId = info.productIdentifier();
            ports.append(identity);
        }
        return ports;
    };
}

DeviceExchanger::~DeviceExchanger() = default;

void DeviceExchanger::setPortLister(SerialPortLister lister)
{
    portLister = std::move(lister);
}

// ---------------------------------------------------------------------------
// Queue and wire

void DeviceExchanger::clearQueue()
{
    requestQueue.clear();
    // The request on the wire is abandoned with the rest: its answer, if it
    // still comes, is a late one, and what is queued next goes out at once
    // instead of being completed by that answer.
    inFlightHasSequence = false;
    answerTimer->stop();
}

bool DeviceExchanger::isMarker(const QueueEntry &entry) const
{
    return entry.second == ReadParam
           && (entry.first == MARKER_STATE_END || entry.first == MARKER_SETTINGS_END);
}

bool DeviceExchanger::writeQueuedFor(uint16_t id) const
{
    bool writeAllQueued = false;
    for (const QueueEntry &entry : requestQueue) {
        if (entry.second == WriteParam && entry.first == id)
            return true;
        if (entry.second == WriteAllSettings)
            writeAllQueued = true;
    }
    if (!writeAllQueued)
        return false;
    const SettingStateRecord *record = FindSettingRecord(id);
    return record && record->type == TYPE_SETTING && settingIdsOfCurrentType().contains(id);
}

bool DeviceExchanger::takeMarkersAtHead()
{
    const quint64 writtenBefore = framesWritten;
    while (!requestQueue.isEmpty() && isMarker(requestQueue.first())) {
        const unsigned short marker = requestQueue.takeFirst().first;
        if (marker == MARKER_STATE_END)
            emit StateLoaded();
        else
            finishSettingsRead();
    }
    return framesWritten != writtenBefore;
}

bool DeviceExchanger::settingsReadQueued() const
{
    return requestQueue.contains(QueueEntry(MARKER_SETTINGS_END, ReadParam));
}

void DeviceExchanger::finishSettingsRead()
{
    unreadSettingIds.clear();
    const QList<int> ids = settingIdsOfCurrentType();
    for (const int id : ids) {
        if (settingsAwaitingValue.contains(id) && !unreadSettingIds.contains(id))
            unreadSettingIds.append(id);
    }
    // A Get queued behind this one reads every id once more.
    settingsAwaitingValue = settingsReadQueued() ? QSet<int>(ids.cbegin(), ids.cend()) : QSet<int>();
    emit SettingsLoaded();
    // The images still hold the previous values of what was not read, and
    // Apply settings would write them as if they were the device's own.
    const int count = int(unreadSettingIds.size());
    if (count == 0)
        showDialogLater(DIALOG_INFORMATION, tr("Device settings received"));
    else if (count == 1)
        showDialogLater(DIALOG_WARNING, tr("Device settings received, but 1 setting could not be read: %1. "
                                           "Apply settings would write the value shown for it.")
                                            .arg(keyTextsOf(unreadSettingIds)));
    else
        showDialogLater(DIALOG_WARNING, tr("Device settings received, but %1 settings could not be read: "
                                           "%2. Apply settings would write the values shown for them.")
                                            .arg(count)
                                            .arg(keyTextsOf(unreadSettingIds)));
}

void DeviceExchanger::SendNextRequest()
{
    // The raw image owns the line until the bootloader is done: a frame in
    // between would end up in the device's flash. What is queued meanwhile
    // waits, and goes with the connection.
    if (bootloaderUploading) {
        answerTimer->stop();
        return;
    }
    for (;;) {
        if (requestQueue.isEmpty()) {
            answerTimer->stop();
            return;
        }
        // End markers are bookkeeping and never go to the device.
        if (isMarker(requestQueue.first())) {
            if (takeMarkersAtHead())
                return;
            continue;
        }
        const QueueEntry head = requestQueue.first();
        const uint32_t sequence = sequenceNumber;
        const QByteArray frame = ComposeRequest();
        inFlightSequence = sequence;
        inFlightHasSequence = sequenceNumber != sequence;
        if (frame.isEmpty()) {
            qCDebug(lcLink) << "dropping a request of kind" << head.second << "that cannot be composed";
            if (!requestQueue.isEmpty() && requestQueue.first() == head)
                requestQueue.removeFirst();
            continue;
        }
        // The timer runs before the bytes go: a port that fails on the write
        // ends the link from inside it, and that must not be undone here.
        ++framesWritten;
        answerTimer->start(timings.answerTimeoutMs);
        if (port->isOpen()) {
            port->write(frame);
            port->flush(); // out now rather than on the next pass of the event loop
        }
        return;
    }
}

void DeviceExchanger::sendIfIdle()
{
    if (!answerTimer->isActive())
        SendNextRequest();
}

QByteArray DeviceExchanger::ComposeRequest()
{
    if (requestQueue.isEmpty())
        return {};
    const QueueEntry head = requestQueue.first();
    QByteArray payload;
    uint8_t command = 0;
    switch (head.second) {
    case ReadParam:
        if (isMarker(head))
            return {};
        command = CmdReadParam;
        appendU32(payload, sequenceNumber++);
        appendU16(payload, head.first);
        break;
    case SendDeviceCommand:
        command = CmdDeviceCommand;
        appendU32(payload, sequenceNumber++);
        payload.append(char(head.first & 0xFF));
        break;
    case WriteParam: {
        // Without a record there is nothing to write; never fall back to
        // another parameter's value.
        const SettingStateRecord *record = FindSettingRecord(head.first);
        if (!record)
            return {};
        command = CmdWriteParam;
        appendU32(payload, sequenceNumber++);
        appendU16(payload, head.first);
        payload.append(char(record->size));
        payload.append(reinterpret_cast<const char *>(record->storage), record->size);
        break;
    }
    case PasswordRequest:
        command = CmdPassword;
        appendU32(payload, sequenceNumber++);
        appendU16(payload, head.first);
        break;
    case WriteAllSettings:
        command = CmdWriteAll;
        payload = composeWriteAllPayload();
        break;
    case FileTransfer: {
        const QByteArray data = composeTransferData(head.first);
        if (data.isNull())
            return {};
        command = CmdFileTransfer;
        appendU32(payload, sequenceNumber++);
        appendU16(payload, uint16_t(data.size()));
        payload.append(data);
        break;
    }
    default:
        return {};
    }
    return build(command, payload);
}

QByteArray DeviceExchanger::composeWriteAllPayload() const
{
    const QList<int> typeIds = settingIdsOfCurrentType();
    const QSet<int> ids(typeIds.cbegin(), typeIds.cend());
    QByteArray block;
    for (uint16_t index = 0; GetSettingStateSize(index) != 0; ++index) {
        if (GetSettingStateType(index) != TYPE_SETTING)
            continue;
        const uint16_t id = GetSettingStateId(index);
        if (!ids.contains(id))
            continue;
        const uint8_t size = GetSettingStateSize(index);
        appendU16(block, id);
        block.append(char(size));
        block.append(reinterpret_cast<const char *>(GetSettingStatePtr(index)), size);
    }
    const uint16_t blockCrc =
        crc16_fast(reinterpret_cast<const uint8_t *>(block.constData()), uint16_t(block.size()));
    QByteArray payload;
    appendU32(payload, 1); // write-all carries a constant where others carry the sequence
    appendU16(payload, uint16_t(block.size() + 2));
    payload.append(block);
    appendU16(payload, blockCrc);
    return payload;
}

QByteArray DeviceExchanger::composeTransferData(unsigned short phase)
{
    QByteArray data("");
    if (phase == 0) {
        data.append(char(2));
        appendU32(data, uint32_t(transferImage.size()));
        appendU32(data, crc32_fast_full(reinterpret_cast<const uint8_t *>(transferImage.constData()),
                                        uint32_t(transferImage.size())));
    } else if (phase == 1) {
        if (chunkIndex >= transferChunks.size())
            return {};
        data.append(char(3));
        appendU16(data, uint16_t(chunkIndex));
        data.append(transferChunks.at(chunkIndex));
        // A chunk sent again after a lost answer reports the same step again.
        const int total = transferChunks.size();
        emit FWUpdPercent(percentOf(chunkIndex + 1, total));
        emit FWUpdMessage(tr("Send chunk %1 of %2").arg(chunkIndex + 1).arg(total));
    }
    return data;
}

void DeviceExchanger::CommandTimeout()
{
    answerFailed(true);
}

void DeviceExchanger::answerFailed(bool clearBuffers)
{
    ++retryCount;
    if (retryCount < 3) {
        qCDebug(lcLink) << "no valid answer, repeating the request (" << retryCount << ")";
        if (clearBuffers) {
            if (port->isOpen())
                port->clear();
            rxBuffer.clear();
        }
        SendNextRequest();
        return;
    }
    qCDebug(lcLink) << "third failed answer in a row, connection lost";
    loseLink();
}

void DeviceExchanger::loseLink()
{
    retryCount = 0;
    answerTimer->stop();
    spareTimer->stop();
    if (port->isOpen()) {
        port->clear();
        port->close();
    }
    port->clearError();
    // What is left belongs to a connection that is gone.
    rxBuffer.clear();
    requestQueue.clear();
    if (bootloaderUploading) {
        firmwareWatchdog->stop();
        bootloaderUploading = false;
        bootloaderRemainder.clear();
        echoCount = 0;
    }
    transferImage.clear();
    transferRefusal.clear();
    emit FWUpdPercent(-100);
    emit pollingPause(false);
    transferChunks.clear();
    connected = false;
    identifying = false;
    settingsAwaitingValue.clear();
    unreadSettingIds.clear();
    chunkIndex = 0;
    emit ExchangeError(tr("Connection with device is lost"));
    emit DeviceDisconnected();
}

void DeviceExchanger::portErrorOccurred(QSerialPort::SerialPortError error)
{
    // The device was unplugged or its side of the line closed: every
    // further read fails at once, so the port goes now rather than after
    // three answer time-outs.
    if (error != QSerialPort::ResourceError || !port->isOpen())
        return;
    qCDebug(lcLink) << "port" << port->portName() << "is gone:" << port->errorString();
    // Closed first: anything more asked of the dead port fails the same way.
    port->close();
    loseLink();
}

// ---------------------------------------------------------------------------
// Receiving

void DeviceExchanger::ParseData()
{
    receiveBytes(port->readAll());
}

void DeviceExchanger::receiveBytes(const QByteArray &bytes)
{
    rxBuffer.append(bytes);
    // A listener may open a modal box from a signal emitted below; bytes that
    // arrive meanwhile wait in the buffer for the outer pass.
    if (parsing)
        return;
    parsing = true;
    if (!handleBootloaderBytes())
        parseFrames();
    parsing = false;
    watchPartialFrame();
}

void DeviceExchanger::parseFrames()
{
    while (rxBuffer.size() > 3) {
        if (uint8_t(rxBuffer[0]) != kSync) {
            const qsizetype sync = rxBuffer.indexOf(char(kSync));
            if (sync > 0) {
                // Noise or an unframed line stands before the next frame.
                qCDebug(lcLink) << "skipping" << sync << "bytes before a frame";
                rxBuffer.remove(0, sync);
                continue;
            }
            // No frame begins here yet. A text line may still come in pieces
            // (the bootloader's banner does), so it waits for its end.
            const char last = rxBuffer.back();
            if (last == '\r' || last == '\n' || rxBuffer.size() > kMaxUnframed) {
                qCDebug(lcLink) << "dropping" << rxBuffer.size() << "unframed bytes";
                rxBuffer.clear();
            }
            break;
        }
        const int length = readU16(rxBuffer, 1);
        if (length > kMaxPayload) {
            // No frame is this long: this sync byte begins none. The search
            // goes on behind it, and the broken answer counts.
            qCDebug(lcLink) << "frame length" << length << "out of range";
            rxBuffer.remove(0, 1);
            if (answerTimer->isActive())
                answerFailed(false);
            continue;
        }
        const int total = length + kOverhead;
        if (rxBuffer.size() < total)
            break;
        const uint8_t command = uint8_t(rxBuffer[3]);
        const QByteArray frame = rxBuffer.left(total);
        rxBuffer.remove(0, total);
        if (isHostRequestCode(command))
            continue; // our own request echoed back

        staleAnswer = false;
        if (!ParsePacket(frame)) {
            // A damaged answer is no answer: the request goes again, but a
            // line that only ever brings damaged frames ends the link.
            if (answerTimer->isActive())
                answerFailed(false);
            continue;
        }
        if (staleAnswer)
            continue; // the answer to the request on the wire is still to come
        retryCount = 0;
        if (requestQueue.isEmpty()) {
            answerTimer->stop();
            if (identifying && !connected) {
                giveUpIdentification();
                return;
            }
        } else if (command != CmdText) {
            SendNextRequest();
        }
    }
}

void DeviceExchanger::watchPartialFrame()
{
    if (!port->isOpen() || rxBuffer.isEmpty() || uint8_t(rxBuffer[0]) != kSync) {
        spareTimer->stop();
        return;
    }
    // Quiet for longer than the missing bytes take on the line, and then some.
    const qint64 missing = rxBuffer.size() >= 3 ? readU16(rxBuffer, 1) + kOverhead - rxBuffer.size()
                                                : kOverhead;
    spareTimer->start(lineTimeMs(qMax<qint64>(missing, 1)) + kQuietMarginMs);
}

void DeviceExchanger::lineQuiet()
{
    spareTimer->stop();
    if (!port->isOpen() || parsing)
        return;
    // Bytes the event loop has not handed over yet mean the line is busy.
    if (port->bytesAvailable() > 0) {
        ParseData();
        return;
    }
    if (port->waitForReadyRead(0))
        return; // they went through ParseData, which watches again
    port->clearError(); // the look found nothing: a time-out, not a fault
    if (rxBuffer.isEmpty() || uint8_t(rxBuffer[0]) != kSync)
        return;
    // The frame in front stopped short and nothing more is coming, so
    // nothing behind it is still on its way either: the stream picks up at
    // the first whole frame behind its start.
    qsizetype next = -1;
    for (qsizetype at = rxBuffer.indexOf(char(kSync), 1); at > 0 && rxBuffer.size() - at >= kOverhead;
         at = rxBuffer.indexOf(char(kSync), at + 1)) {
        const int length = readU16(rxBuffer, int(at) + 1);
        if (length <= kMaxPayload && rxBuffer.size() - at >= length + kOverhead
            && crcMatchesAt(rxBuffer, at, length)) {
            next = at;
            break;
        }
    }
    qCDebug(lcLink) << "a frame stopped short;" << (next < 0 ? "no whole frame behind it" : "resuming behind it");
    if (next < 0) {
        rxBuffer.clear();
        return;
    }
    rxBuffer.remove(0, next);
    receiveBytes(QByteArray());
}

bool DeviceExchanger::answersRequestInFlight(const QByteArray &frame) const
{
    return answerTimer->isActive() && inFlightHasSequence && readU32(frame, 4) == inFlightSequence;
}

bool DeviceExchanger::ParsePacket(QByteArray PortData)
{
    if (PortData.size() < kOverhead)
        return false;
    const int length = readU16(PortData, 1);
    if (PortData.size() < length + kOverhead || !crcMatches(PortData, length)) {
        qCDebug(lcLink) << "frame with a bad checksum dropped";
        return false;
    }
    const uint8_t command = uint8_t(PortData[3]);
    const auto tooShort = [&](int minimum) {
        if (length >= minimum)
            return false;
        qCDebug(lcLink) << "answer" << command << "too short:" << length << "bytes";
        return true;
    };
    switch (command) {
    case CmdCommandAnswer:
    case CmdWriteAck:
    case CmdParamValue:
    case CmdPasswordResult:
    case CmdFileTransferAnswer:
        // These repeat the sequence number of the request they answer.
        if (tooShort(4))
            return false;
        if (!answersRequestInFlight(PortData)) {
            qCDebug(lcLink) << "late answer" << command << "to an earlier request dropped";
            staleAnswer = true;
            return true;
        }
        break;
    default:
        break;
    }
    const bool haveHead = !requestQueue.isEmpty();
    const QueueEntry head = haveHead ? requestQueue.first() : QueueEntry(0, ReadParam);

    switch (command) {
    case CmdCommandAnswer:
        if (tooShort(kMinResultPayload))
            return false;
        if (haveHead && head.second == SendDeviceCommand) {
            requestQueue.removeFirst();
            if (head.first == CMD_FIRMWARE_UPDATE)
                handleUpdateCommandAnswer(uint8_t(PortData[8]));
            emit commandAnswer(static_cast<kv_cmd_e>(head.first),
                               static_cast<kv_cmd_result_e>(uint8_t(PortData[8])));
        }
        return true;
    case CmdWriteAck:
        if (haveHead && head.second == WriteParam)
            requestQueue.removeFirst();
        return true;
    case CmdParamValue:
        if (tooShort(kMinValuePayload) || tooShort(kMinValuePayload + uint8_t(PortData[10])))
            return false;
        handleValueAnswer(PortData);
        return true;
    case CmdText:
        handleDeviceText(PortData, length);
        return true;
    case CmdBootloaderStatus:
        if (tooShort(kMinBootloaderStatusPayload))
            return false;
        handleBootloaderStatus(PortData);
        return true;
    case CmdWriteAllResult: {
        if (tooShort(kMinResultPayload))
            return false;
        if (haveHead && head.second == WriteAllSettings && head.first == MARKER_WRITE_ALL) {
            requestQueue.removeFirst();
            emit settingsApplied();
            const uint8_t result = uint8_t(PortData[8]);
            if (result == 0)
                showDialogLater(DIALOG_INFORMATION, tr("Device settings applied"));
            else if (result == 4)
                showDialogLater(DIALOG_ERROR, tr("Access denied"));
            else
                showDialogLater(DIALOG_ERROR, tr("Error save settings"));
        }
        return true;
    }
    case CmdPasswordResult: {
        if (tooShort(kMinResultPayload))
            return false;
        if (haveHead && head.second == PasswordRequest) {
            requestQueue.removeFirst();
            switch (uint8_t(PortData[8])) {
            case 52: showDialogLater(DIALOG_INFORMATION, tr("Access granted")); break;
            case 53: showDialogLater(DIALOG_ERROR, tr("Wrong password")); break;
            case 54: showDialogLater(DIALOG_ERROR, tr("Exceed number of attempts")); break;
            default: break;
            }
        }
        return true;
    }
    case CmdFileTransferAnswer:
        if (tooShort(kMinFileAnswerPayload) || tooShort(6 + readU16(PortData, 8))
            || readU16(PortData, 8) < 2)
            return false;
        if (haveHead && head.second == FileTransfer)
            handleFileTransferAnswer(PortData);
        return true;
    default:
        qCDebug(lcLink) << "unexpected answer code" << command;
        if (haveHead && head.second == FileTransfer && head.first == 1) {
            errorWhileSendingFile(ERR_UNKNOWN_PARAMETER);
            requestQueue.clear();
        } else if (haveHead && head.second == FileTransfer && !transferRefusal.isEmpty()) {
            endFileTransfer(transferRefusal);
            requestQueue.clear();
        } else if (haveHead) {
            requestQueue.removeFirst();
        }
        return true;
    }
}

void DeviceExchanger::handleValueAnswer(const QByteArray &frame)
{
    const uint16_t id = readU16(frame, 8);
    const uint8_t size = uint8_t(frame[10]);
    const auto headIsOwnRead = [this, id] {
        return !requestQueue.isEmpty() && requestQueue.first().second == ReadParam
               && requestQueue.first().first == id;
    };
    const auto removeAnsweredRead = [this, &headIsOwnRead] {
        if (headIsOwnRead()) {
            requestQueue.removeFirst();
            outOfStepAnswers = 0;
        } else if (!requestQueue.isEmpty() && requestQueue.first().second == ReadParam
                   && ++outOfStepAnswers >= kMaxOutOfStepAnswers) {
            // A device that keeps answering for other ids would otherwise
            // hold this read, and everything behind it, for ever.
            qCDebug(lcLink) << "giving up a read of" << requestQueue.first().first;
            requestQueue.removeFirst();
            outOfStepAnswers = 0;
        }
        takeMarkersAtHead();
    };

    // A late answer must not overwrite a value the user is about to write.
    // The device will hold what the write carries, so the id is not one a
    // later Apply needs to ask about.
    if (writeQueuedFor(id)) {
        qCDebug(lcLink) << "value of" << id << "ignored, a write of it is queued";
        settingsAwaitingValue.remove(id);
        removeAnsweredRead();
        return;
    }

    const SettingStateRecord *record = FindSettingRecord(id);
    if (!record || record->size != size) {
        qCDebug(lcLink) << "value of" << id << "has no record or size" << size;
        unknownIds.insert(id);
        removeAnsweredRead();
        return;
    }

    std::memcpy(record->storage, frame.constData() + 11, size);
    settingsAwaitingValue.remove(id);

    if (id == ID_DEVTYPE) {
        const uint8_t type = record->storage[0];
        fragmentedTransmission = (type & 0x80) ? 1 : 0;
        if (type != CurrentDeviceType || !connected) {
            connected = true;
            identifying = false;
            CurrentDeviceType = type;
            if (type == DEV_FSK_DONGLE) {
                fskConnection = true;
                emit DeviceConnected(static_cast<EDeviceType>(type));
            } else if (fskConnection) {
                identifyDeviceBehindDongle(static_cast<EDeviceType>(type));
                return;
            } else {
                emit DeviceConnected(static_cast<EDeviceType>(type));
            }
        }
    } else if (id == ID_DEVUTC) {
        uint32_t seconds = 0;
        std::memcpy(&seconds, record->storage, sizeof seconds);
        const QDate deviceDate = QDateTime::fromSecsSinceEpoch(qint64(qFromLittleEndian(seconds))).date();
        if (deviceDate != QDate::currentDate()) {
            storeU32(ID_DEVUTC, uint32_t(QDateTime::currentSecsSinceEpoch()));
            requestQueue.append(QueueEntry(ID_DEVUTC, WriteParam));
        }
    } else if (id == ID_FREQ_PLANS) {
        emit DeviceFreqPlansReceived();
    }

    // An answer for another id leaves the queue alone: the head goes out again.
    removeAnsweredRead();
}

void DeviceExchanger::identifyDeviceBehindDongle(EDeviceType type)
{
    requestQueue.clear();
    GetDevFreqPlans();
    SetDevTime();
    for (const uint16_t id : {ID_FIRMWARE_VERSION, ID_DEVTYPE, uint16_t(57), uint16_t(58),
                              uint16_t(59), uint16_t(60), uint16_t(61)})
        requestQueue.append(QueueEntry(id, ReadParam));
    emit DeviceConnected(type);
}

void DeviceExchanger::handleDeviceText(const QByteArray &frame, int length)
{
    static QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    const QByteArray raw = frame.mid(kHeaderSize, length);
    const QString text = codec ? codec->toUnicode(raw) : QString::fromLatin1(raw);
    emit PrintfReceived(text);
    if (text.contains(QLatin1String(kBootloaderText))) {
        firmwareWatchdog->stop();
        Disconnect();
        requestQueue.clear();
        reconnectTimer->start(timings.reconnectDelayMs);
        emit FWUpdMessage(tr("Wait for device reconnection..."));
    }
}

void DeviceExchanger::showDialogLater(EDialogType type, const QString &text)
{
    QMetaObject::invokeMethod(
        this, [this, type, text] { emit showDialog(type, text); }, Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------
// Connection

bool DeviceExchanger::tryOpen(const QString &name, qint32 baudRate)
{
    port->setPortName(name);
    port->setBaudRate(baudRate);
    if (port->open(QIODevice::ReadWrite))
        return true;
    qCDebug(lcLink) << "cannot open" << name << port->errorString();
    port->clearError();
    return false;
}

bool DeviceExchanger::openPort(const QString &name, qint32 baudRate)
{
    if (!tryOpen(name, baudRate)) {
        emit ExchangeError(tr("Device is found, but it's busy"));
        return false;
    }
    return startIdentification();
}

bool DeviceExchanger::startIdentification()
{
    // Virtual ports without modem lines refuse DTR; the link works without it.
    if (!port->setDataTerminalReady(true))
        qCDebug(lcLink) << "DTR not available on" << port->portName();
    port->clearError();
    port->clear();
    retryCount = 0;
    identifyTimer->start(bootloaderImage.isEmpty() ? timings.identifyDelayMs
                                                   : timings.identifyDelayWithImageMs);
    return true;
}

bool DeviceExchanger::SearchDevice(QString portname)
{
    // A restart the user no longer waits for must not reopen the port under
    // the new connection.
    reconnectTimer->stop();
    spareTimer->stop();
    if (port->isOpen())
        port->close();
    rxBuffer.clear();
    requestQueue.clear();
    identifying = false;
    // Whatever an interrupted update left behind belongs to the old
    // connection: its echo count would eat this one's answers, and its
    // watchdog would end this one.
    echoCount = 0;
    bootloaderRemainder.clear();
    bootloaderUploading = false;
    firmwareWatchdog->stop();

    const uint8_t type = CurrentDeviceType;
    if (type == DEV_KV31_PQ || type == DEV_OPW || type == DEV_RMHLTR || type == DEV_OPW_V2) {
        if (portname.isEmpty())
            return false;
        return openPort(portname, isSlowMeterType(type) ? QSerialPort::Baud9600
                                                              : QSerialPort::Baud115200);
    }
    if (!portname.isEmpty())
        return openPort(portname, QSerialPort::Baud115200);

    // The first port with the device's USB identity that opens; when every
    // one is busy, the last is tried once more so the user hears about it.
    QString lastBusy;
    for (const SerialPortIdentity &candidate : portLister()) {
        if (candidate.vendorId != kUsbVendorId || candidate.productId != kUsbProductId)
            continue;
        if (tryOpen(candidate.name, QSerialPort::Baud115200))
            return startIdentification();
        lastBusy = candidate.name;
    }
    if (lastBusy.isEmpty())
        return false;
    return openPort(lastBusy, QSerialPort::Baud115200);
}

void DeviceExchanger::GetDevType()
{
    identifyTimer->stop();
    // Disconnected before the delay ran out: nothing to identify, and no
    // requests that could only time out into a false link loss.
    if (!port->isOpen())
        return;
    requestQueue.clear();
    identifying = true;
    if (uint8_t *fskExchange = storageOf(ID_FSK_EXCHANGE))
        *fskExchange = 0;
    SetDevTime();
    requestQueue.append(QueueEntry(ID_DEVTYPE, ReadParam));
    requestQueue.append(QueueEntry(ID_FIRMWARE_VERSION, ReadParam));
    if (CurrentDeviceType != DEV_ONEWIRE_CABLE) {
        GetDevFreqPlans();
        for (uint16_t id = ID_KEYS_FIRST; id <= ID_KEYS_LAST; ++id)
            requestQueue.append(QueueEntry(id, ReadParam));
        if (CurrentDeviceType == DEV_SMART_PENDO) {
            for (uint16_t id = ID_ALARM_MAC_1; id <= ID_ALARM_MAC_3; ++id)
                requestQueue.append(QueueEntry(id, ReadParam));
        }
    }
    sendIfIdle();
}

void DeviceExchanger::SetDevTime()
{
    storeU32(ID_DEVUTC, uint32_t(QDateTime::currentSecsSinceEpoch()));
    if (!bootloaderImage.isEmpty())
        return;
    requestQueue.append(QueueEntry(ID_DEVUTC, WriteParam));
    sendIfIdle();
}

void DeviceExchanger::GetDevFreqPlans()
{
    if (!bootloaderImage.isEmpty())
        return;
    requestQueue.insert(0, QueueEntry(ID_FREQ_PLANS, ReadParam));
    sendIfIdle();
}

void DeviceExchanger::giveUpIdentification()
{
    const QString name = port->portName();
    qCDebug(lcLink) << "identification on" << name << "ended without the device type";
    // Left open, the port would look free to the user but hold on to the
    // device until the next Connect.
    Disconnect();
    rxBuffer.clear();
    emit ExchangeError(tr("The device on %1 did not report its type, so it could not be identified. "
                          "The port was closed; press Connect to try again.")
                           .arg(name));
}

void DeviceExchanger::Disconnect()
{
    unknownIds.clear();
    settingsAwaitingValue.clear();
    unreadSettingIds.clear();
    connected = false;
    identifying = false;
    fskConnection = false;
    if (uint8_t *fskExchange = storageOf(ID_FSK_EXCHANGE))
        *fskExchange = 0;
    if (port->isOpen())
        port->close();
    requestQueue.clear();
    answerTimer->stop();
    spareTimer->stop();
    // A disconnect the user asked for also ends the wait for a restarting
    // device; a restart the link expects starts the timer again afterwards.
    reconnectTimer->stop();
    bootloaderUploading = false;
    emit DeviceDisconnected();
}

void DeviceExchanger::ReconnectDevice()
{
    reconnectTimer->stop();
    if (!port->open(QIODevice::ReadWrite)) {
        qCDebug(lcLink) << "reopening" << port->portName() << "failed:" << port->errorString();
        port->clearError();
        emit ExchangeError(tr("Connection error"));
        return;
    }
    retryCount = 0;
    echoCount = 0;
    bootloaderRemainder.clear();
    emit FWUpdMessage(tr("Device reconnected"));
    if (!bootloaderImage.isEmpty())
        emit FWUpdPercent(-1);
    else
        identifyTimer->start(timings.identifyDelayWithImageMs);
}

QString DeviceExchanger::getPortName()
{
    return port->portName();
}

// ---------------------------------------------------------------------------
// Requests

void DeviceExchanger::LoadSettings()
{
    std::fputs("LoadSettingsPressed", stdout);
    if (!connected) {
        emit showDialog(DIALOG_ERROR, tr("Can't load settings, device isn't connected"));
        return;
    }
    const QList<int> ids = settingIdsOfCurrentType();
    // A Get already queued reads the same ids; its tally goes on.
    if (!settingsReadQueued())
        settingsAwaitingValue = QSet<int>(ids.cbegin(), ids.cend());
    for (const int id : ids)
        requestQueue.append(QueueEntry(uint16_t(id), ReadParam));
    requestQueue.append(QueueEntry(MARKER_SETTINGS_END, ReadParam));
    sendIfIdle();
}

void DeviceExchanger::LoadState()
{
    if (!connected)
        return;
    if (requestQueue.isEmpty()) {
        const uint8_t type = CurrentDeviceType;
        for (const int id : stateIdsOfCurrentType()) {
            if (id == ID_FSK_CONNECTION_KEY && type <= 126)
                continue;
            requestQueue.append(QueueEntry(uint16_t(id), ReadParam));
        }
        if (type != DEV_ONEWIRE_CABLE && (type == DEV_FSK_DONGLE || type >= 128)) {
            for (const int id : FskStates) {
                if (!unknownIds.contains(id))
                    requestQueue.append(QueueEntry(uint16_t(id), ReadParam));
            }
        }
        requestQueue.append(QueueEntry(MARKER_STATE_END, ReadParam));
        if (isSlowMeterType(type))
            requestQueue.append(QueueEntry(CMD_POLL_SUFFIX, SendDeviceCommand));
    }
    sendIfIdle();
}

void DeviceExchanger::LoadKeys()
{
    if (!connected) {
        emit showDialog(DIALOG_ERROR, tr("Can't load keys, device isn't connected"));
        return;
    }
    for (const int id : settingIdsOfCurrentType()) {
        if (id >= ID_KEYS_FIRST && id <= ID_KEYS_LAST)
            requestQueue.append(QueueEntry(uint16_t(id), ReadParam));
    }
    sendIfIdle();
}

void DeviceExchanger::SaveSettings()
{
    if (!connected) {
        emit showDialog(DIALOG_ERROR, tr("Can't save settings, device isn't connected"));
        return;
    }
    if (LoRaWANSettings[0] == PLAN_CUSTOM) {
        bool empty = loraU32(kRx2FrequencyOffset) == 0;
        for (const int offset : kJoinFrequencyOffsets)
            empty = empty || loraU32(offset) == 0;
        if (empty) {
            emit showDialog(DIALOG_ERROR, tr("Can't save settings, region settings is empty"));
            return;
        }
    }
    requestQueue.append(QueueEntry(MARKER_WRITE_ALL, WriteAllSettings));
    sendIfIdle();
}

void DeviceExchanger::setParam(int idparam)
{
    if (!bootloaderImage.isEmpty()) {
        emit showDialog(DIALOG_ERROR, tr("Can't write parameter, firmware update is pending"));
        return;
    }
    if (idparam <= 0 || idparam > 0xFFFF || !FindSettingRecord(uint16_t(idparam))) {
        qCDebug(lcLink) << "write of parameter" << idparam << "without a record refused";
        return;
    }
    if (!port->isOpen()) {
        emit showDialog(DIALOG_ERROR, tr("Can't write parameter, device isn't connected"));
        return;
    }
    requestQueue.append(QueueEntry(uint16_t(idparam), WriteParam));
    sendIfIdle();
}

void DeviceExchanger::SendCommand(kv_cmd_e cmd)
{
    const uint8_t type = CurrentDeviceType;
    if (cmd == CMD_FIRMWARE_UPDATE) {
        // Without an image the device would sit in its bootloader with
        // nothing to receive.
        if (bootloaderImage.isEmpty()) {
            emit showDialog(DIALOG_ERROR, tr("Can't update firmware, firmware image is empty"));
            return;
        }
        // A firmware image may wait for the next connection, so this one is
        // queued even while no port is open.
        emit pollingPause(true);
        requestQueue.clear();
        if (connected) {
            emit FWUpdPercent(0);
            emit FWUpdMessage(tr("Prepare to update device..."));
        }
        requestQueue.append(QueueEntry(uint16_t(cmd), SendDeviceCommand));
        // Polling is paused now, so no poll tick would carry it for the
        // meters that otherwise wait for one.
        if (port->isOpen())
            sendIfIdle();
        return;
    }
    if (!port->isOpen()) {
        emit showDialog(DIALOG_ERROR, tr("Can't send command, device isn't connected"));
        return;
    }
    if (cmd == CMD_RESERVED_3)
        requestQueue.clear();
    if (isSlowMeterType(type))
        requestQueue.append(QueueEntry(CMD_COMMAND_PREFIX, SendDeviceCommand));
    requestQueue.append(QueueEntry(uint16_t(cmd), SendDeviceCommand));
    if (!isSlowMeterType(type))
        sendIfIdle();
}

void DeviceExchanger::SendPassword(uint16_t pwd)
{
    if (!port->isOpen()) {
        emit showDialog(DIALOG_ERROR, tr("Can't send password, device isn't connected"));
        return;
    }
    requestQueue.append(QueueEntry(pwd, PasswordRequest));
    if (!isSlowMeterType(CurrentDeviceType))
        sendIfIdle();
}

void DeviceExchanger::appendUnknownParameters(QList<int> pars)
{
    for (const int id : pars)
        unknownIds.insert(id);
}

// ---------------------------------------------------------------------------
// In-band file transfer: a start record, then chunks of the size the device
// asks for, each acknowledged before the next goes.

bool DeviceExchanger::SendBinaryData(QByteArray data)
{
    // The bootloader road owns the device until its image has gone.
    if (!bootloaderImage.isEmpty()) {
        emit showDialog(DIALOG_ERROR, tr("Can't send file, firmware update is pending"));
        return false;
    }
    for (const QueueEntry &entry : requestQueue) {
        if (entry.second == FileTransfer) {
            emit showDialog(DIALOG_ERROR, tr("Sending already in progress, please wait!"));
            return false;
        }
    }
    if (!port->isOpen()) {
        emit showDialog(DIALOG_ERROR, tr("Can't send file, device isn't connected"));
        return false;
    }
    // The device picks the chunk size only after the start record; an image
    // that even the largest chunk a frame carries cannot cover must not open
    // a transfer on the device at all.
    if (data.size() > kMaxChunks * kMaxChunkSize) {
        emit showDialog(DIALOG_ERROR, tr("The file is too large to be sent in chunks: %1 bytes, at most %2 "
                                         "(%3 chunks of %4 bytes). Nothing was sent to the device.")
                                          .arg(data.size())
                                          .arg(kMaxChunks * kMaxChunkSize)
                                          .arg(kMaxChunks)
                                          .arg(kMaxChunkSize));
        return false;
    }
    transferImage = data;
    transferChunks.clear();
    transferRefusal.clear();
    chunkIndex = 0;
    emit pollingPause(true);
    requestQueue.clear();
    requestQueue.append(QueueEntry(0, FileTransfer));
    sendIfIdle();
    return true;
}

void DeviceExchanger::handleFileTransferAnswer(const QByteArray &frame)
{
    const uint16_t dataSize = readU16(frame, 8);
    const uint8_t record = uint8_t(frame[10]);
    const auto code = static_cast<error_codes>(uint8_t(frame[11]));
    const unsigned short phase = requestQueue.first().first;

    if (record == 2 && phase == 0) {
        if (!transferRefusal.isEmpty()) {
            // The empty transfer that closed the device's one is answered;
            // whatever the device says, nothing of the image went.
            endFileTransfer(transferRefusal);
            removeTransferHead();
            return;
        }
        if (code != ERR_NOERROR) {
            errorWhileSendingFile(code);
            removeTransferHead();
            return;
        }
        if (transferImage.isEmpty()) {
            finishFileTransfer();
            return;
        }
        if (dataSize < 4) {
            qCDebug(lcLink) << "start answer without a chunk size";
            return; // the start record goes again
        }
        const uint16_t chunkSize = readU16(frame, 12);
        const qint64 chunks = chunkSize == 0 ? 0 : (transferImage.size() + chunkSize - 1) / chunkSize;
        if (chunkSize == 0 || chunkSize > kMaxChunkSize || chunks > kMaxChunks) {
            refuseChunkSize(chunkSize);
            return;
        }
        cutTransferImage(chunkSize);
        requestQueue.first().first = 1;
        chunkIndex = 0;
    } else if (record == 3 && phase == 1) {
        if (code != ERR_NOERROR) {
            errorWhileSendingFile(code);
            removeTransferHead();
            return;
        }
        // Only the device's word that a chunk is in moves on to the next.
        ++chunkIndex;
        if (chunkIndex >= transferChunks.size())
            finishFileTransfer();
    } else {
        qCDebug(lcLink) << "file-transfer answer" << record << "does not fit phase" << phase;
    }
}

void DeviceExchanger::cutTransferImage(uint16_t chunkSize)
{
    transferChunks.clear();
    for (qsizetype offset = 0; offset < transferImage.size(); offset += chunkSize)
        transferChunks.append(transferImage.mid(offset, chunkSize));
}

void DeviceExchanger::refuseChunkSize(uint16_t chunkSize)
{
    qCDebug(lcLink) << "chunk size" << chunkSize << "cannot carry" << transferImage.size() << "bytes";
    transferRefusal = tr("The device asks for chunks of %1 bytes, which cannot carry this file of %2 bytes: "
                         "a transfer holds at most %3 chunks of 1 to %4 bytes. The transfer was closed "
                         "before any of the file was sent.")
                          .arg(chunkSize)
                          .arg(transferImage.size())
                          .arg(kMaxChunks)
                          .arg(kMaxChunkSize);
    // The protocol has no record that cancels a transfer, but a start record
    // always replaces the one before, and an empty image is complete without
    // any chunk: the head goes again as that start record, so the device is
    // not left waiting for chunks that never come.
    transferImage.clear();
    transferChunks.clear();
}

void DeviceExchanger::finishFileTransfer()
{
    emit FWUpdMessage(QStringLiteral("Transmit data complete!"));
    emit FWUpdPercent(100);
    emit pollingPause(false);
    transferImage.clear();
    transferChunks.clear();
    chunkIndex = 0;
    removeTransferHead();
}

void DeviceExchanger::removeTransferHead()
{
    if (!requestQueue.isEmpty() && requestQueue.first().second == FileTransfer)
        requestQueue.removeFirst();
}

void DeviceExchanger::errorWhileSendingFile(error_codes code)
{
    QString message = tr("Sending file error: ");
    if (const char *name = ErrorCodeName(code))
        message += QLatin1String(name);
    endFileTransfer(message);
}

void DeviceExchanger::endFileTransfer(QString message)
{
    emit pollingPause(false);
    transferImage.clear();
    transferChunks.clear();
    transferRefusal.clear();
    chunkIndex = 0;
    emit FWUpdMessage(message);
    emit FWUpdPercent(-1);
    showDialogLater(DIALOG_ERROR, message);
}

// ---------------------------------------------------------------------------
// Bootloader road: after the restart the bootloader announces itself with a
// text line, takes the raw image and reports progress in status frames.

void DeviceExchanger::SetFirmware(QByteArray data)
{
    bootloaderImage = data;
}

void DeviceExchanger::handleUpdateCommandAnswer(uint8_t result)
{
    if (result != 0) {
        // The device stays as it is; nothing more will come.
        emit FWUpdMessage(tr("Device refused the firmware update"));
        emit FWUpdPercent(-1);
        emit pollingPause(false);
        return;
    }
    // The device's word that it restarts is owed now, within the time any
    // answer gets: a bootloader may take longer to come up than the gap
    // allowed between status frames.
    firmwareWatchdog->start(timings.answerTimeoutMs);
}

bool DeviceExchanger::bootloaderInPieces() const
{
    const uint8_t type = CurrentDeviceType;
    return type == DEV_KV31_PQ || type == DEV_OPW || type == DEV_RMHLTR || type == DEV_OPW_V2
           || fragmentedTransmission;
}

bool DeviceExchanger::bootloaderEchoes() const
{
    const uint8_t type = CurrentDeviceType;
    return type != DEV_KV31_PQ && type != DEV_RMHLTR && type != DEV_OPW_V2 && !fragmentedTransmission;
}

int DeviceExchanger::lineTimeMs(qint64 bytes) const
{
    const qint64 baud = qMax<qint64>(port->baudRate(), 1);
    return int(qMin<qint64>(bytes * 10 * 1000 / baud + 1, std::numeric_limits<int>::max() / 2));
}

bool DeviceExchanger::handleBootloaderBytes()
{
    // Some connections return what the link writes; those bytes come first.
    if (echoCount != 0 && bootloaderEchoes()) {
        const int skipped = int(qMin<qsizetype>(echoCount, rxBuffer.size()));
        rxBuffer.remove(0, skipped);
        echoCount = uint16_t(echoCount - skipped);
        if (rxBuffer.isEmpty())
            return true;
    }
    if (!rxBuffer.contains(kBootloaderBanner))
        return false;
    rxBuffer.clear();
    if (bootloaderImage.isEmpty()) {
        qCDebug(lcLink) << "bootloader is ready, but there is no firmware to give it";
        return true;
    }
    startBootloaderUpload();
    return true;
}

void DeviceExchanger::startBootloaderUpload()
{
    bannerTime = std::chrono::steady_clock::now();
    requestQueue.clear();
    identifyTimer->stop();
    identifying = false;
    // Nothing is in flight any more; a time-out would clear the port's
    // buffers under the image.
    answerTimer->stop();
    retryCount = 0;
    echoCount = 0;
    uploadUnderWay = false;
    bootloaderUploading = true;
    bootloaderRemainder = bootloaderImage;
    const qint64 size = bootloaderRemainder.size();
    writeBootloaderPiece(bootloaderInPieces() ? kFirstPieceSize : int(size));
    // The first status frame is owed once the bytes are on the line.
    firmwareWatchdog->start(timings.firmwareWatchdogMs
                            + lineTimeMs(bootloaderInPieces() ? kFirstPieceSize : size));
}

void DeviceExchanger::writeBootloaderPiece(int maxSize)
{
    const QByteArray piece = bootloaderRemainder.left(maxSize);
    bootloaderRemainder.remove(0, piece.size());
    if (piece.isEmpty())
        return;
    if (bootloaderInPieces() && bootloaderEchoes())
        echoCount = uint16_t(echoCount + piece.size());
    port->write(piece);
    port->flush();
}

void DeviceExchanger::handleBootloaderStatus(const QByteArray &frame)
{
    const uint32_t done = readU32(frame, 4);
    const uint32_t total = readU32(frame, 8);
    const uint8_t status = uint8_t(frame[12]);
    switch (status) {
    case 0:
        firmwareWatchdog->start(timings.firmwareWatchdogMs);
        uploadUnderWay = true;
        emit FWUpdMessage(tr("Uploading firmware..."));
        if (total != 0)
            emit FWUpdPercent(percentOf(done, total));
        if (bootloaderInPieces())
            writeBootloaderPiece(kPieceSize);
        break;
    case 1:
        firmwareWatchdog->stop();
        bootloaderImage.clear();
        bootloaderRemainder.clear();
        echoCount = 0;
        Disconnect();
        emit FWUpdMessage(tr("Frimware uploading done, device disconnected"));
        emit FWUpdPercent(100);
        break;
    case 2:
    case 3:
        // Only an upload that was under way is watched on to its end; the
        // bound on the first status frame has nothing more to wait for.
        if (!uploadUnderWay)
            firmwareWatchdog->stop();
        bootloaderRemainder.clear();
        if (status == 2) {
            emit FWUpdMessage(tr("Frimware uploading failed, device disconnected"));
            emit FWUpdPercent(-1);
        } else {
            emit FWUpdMessage(tr("Can't update firmware, flash memory corruption. Device disconnected"));
            emit FWUpdPercent(-2);
        }
        Disconnect();
        break;
    default:
        qCDebug(lcLink) << "bootloader status" << status << "unknown";
        break;
    }
}

void DeviceExchanger::FmwUpdateTimeout()
{
    emit ExchangeError(tr("Connection with device is lost"));
    firmwareWatchdog->stop();
    bootloaderRemainder.clear();
    emit FWUpdPercent(-1);
    Disconnect();
}
