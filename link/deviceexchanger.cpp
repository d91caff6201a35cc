#include "deviceexchanger.h"

#include <QDateTime>
#include <QDebug>
#include <QtEndian>
#include <QSerialPortInfo>
#include <QTextCodec>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bootloaderupload.h"
#include "commandnames.h"
#include "crc_lib.h"
#include "fake_system.h"
#include "framereceiver.h"
#include "inbandtransfer.h"
#include "linkframe.h"
#include "logcategories.h"
#include "settingnames.h"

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
constexpr int kMinFileAnswerPayload = 8;

const char kBootloaderText[] = "go to bootloader";

// Ends a read of the keys, and at identification of the alarm MACs read with
// them; like the other markers, no parameter has this id.
constexpr unsigned short MARKER_KEYS_END = 204;

// A command the user asked for, as the object of a sentence: by the button
// that sends it, its number in brackets; by its number alone where no
// button on screen sends it.
QString commandAsked(int command)
{
    const QString button = CommandNames::captionOf(command);
    return button.isEmpty() ? DeviceExchanger::tr("command %1").arg(command)
                            : DeviceExchanger::tr("\"%1\" (command %2)").arg(button, QString::number(command));
}

// The kind of request an answer code answers, -1 for a code that answers
// none (device text, bootloader status, a kind the link does not know).
int requestKindAnswered(uint8_t command)
{
    switch (command) {
    case CmdCommandAnswer: return SendDeviceCommand;
    case CmdWriteAck: return WriteParam;
    case CmdParamValue: return ReadParam;
    case CmdWriteAllResult: return WriteAllSettings;
    case CmdPasswordResult: return PasswordRequest;
    case CmdFileTransferAnswer: return FileTransfer;
    default: return -1;
    }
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

// The image of a setting (empty for a state or an unknown id).
QByteArray settingImage(uint16_t id)
{
    const SettingStateRecord *record = FindSettingRecord(id);
    if (!record || record->type != TYPE_SETTING)
        return {};
    return QByteArray(reinterpret_cast<const char *>(record->storage), record->size);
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

bool isSetting(int id)
{
    const SettingStateRecord *record = FindSettingRecord(uint16_t(id));
    return record && record->type == TYPE_SETTING;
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
    identifyTimer = new QTimer(this);

    connect(answerTimer, &QTimer::timeout, this, &DeviceExchanger::CommandTimeout);
    connect(reconnectTimer, &QTimer::timeout, this, &DeviceExchanger::ReconnectDevice);
    connect(identifyTimer, &QTimer::timeout, this, &DeviceExchanger::GetDevType);
    connect(port, &QSerialPort::errorOccurred, this, &DeviceExchanger::portErrorOccurred);

    receiver = new FrameReceiver(port, this);
    receiver->setRawBytesHook([this](QByteArray &buffer) { return takeBootloaderBytes(buffer); });
    // An update waiting for the bootloader's next status gives a status that
    // has begun its watchdog's time, as a request gives its answer.
    receiver->setAnswerAwaited([this] { return answerTimer->isActive() || bootloader->awaitsFrame(); });
    connect(receiver, &FrameReceiver::frameReceived, this, &DeviceExchanger::takeFrame);
    connect(receiver, &FrameReceiver::frameDamaged, this, &DeviceExchanger::frameDamaged);

    inband = new InbandTransfer(this);
    connect(inband, &InbandTransfer::progress, this, &DeviceExchanger::FWUpdPercent);
    connect(inband, &InbandTransfer::message, this, &DeviceExchanger::tellFirmware);
    connect(inband, &InbandTransfer::pollingPause, this, &DeviceExchanger::pollingPause);
    connect(inband, &InbandTransfer::refused, this,
            [this](const QString &text) { emit showDialog(DIALOG_ERROR, text); });
    connect(inband, &InbandTransfer::ended, this, &DeviceExchanger::firmwareTransferEnded);

    bootloader = new BootloaderUpload(port, this);
    bootloader->setWatchTimes(timings.answerTimeoutMs, timings.firmwareWatchdogMs, timings.bootloaderBannerMs);
    connect(bootloader, &BootloaderUpload::keptChanged, this, &DeviceExchanger::firmwareKeptChanged);
    connect(bootloader, &BootloaderUpload::runningChanged, this, &DeviceExchanger::firmwareUpdateRunning);
    connect(bootloader, &BootloaderUpload::progress, this, &DeviceExchanger::FWUpdPercent);
    connect(bootloader, &BootloaderUpload::message, this, &DeviceExchanger::tellFirmware);
    connect(bootloader, &BootloaderUpload::pollingPause, this, &DeviceExchanger::pollingPause);
    connect(bootloader, &BootloaderUpload::connectionEnds, this, [this] { closeConnection(QueueEnd::UpdateEnded); });
    connect(bootloader, &BootloaderUpload::ended, this, &DeviceExchanger::firmwareTransferEnded);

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

void DeviceExchanger::setTimings(const DeviceExchangerTimings &newTimings)
{
    timings = newTimings;
    bootloader->setWatchTimes(timings.answerTimeoutMs, timings.firmwareWatchdogMs, timings.bootloaderBannerMs);
}

void DeviceExchanger::setPortLister(SerialPortLister lister)
{
    portLister = std::move(lister);
}

bool DeviceExchanger::isFirmwareWaiting() const
{
    return bootloader->hasImage();
}

bool DeviceExchanger::isFirmwareKept() const
{
    return bootloader->isKept();
}

uint8_t DeviceExchanger::firmwareImageType() const
{
    return bootloader->imageDeviceType();
}

bool DeviceExchanger::isFirmwareUpdateRunning() const
{
    return bootloader->isRunning();
}

bool DeviceExchanger::isFileTransferRunning() const
{
    return inband->isRunning();
}

QString DeviceExchanger::updateRunningText()
{
    return tr("A firmware update is under way. Wait until it has ended before you start another one.");
}

QString DeviceExchanger::firmwareMessage() const
{
    return firmwareText.worded();
}

void DeviceExchanger::tellFirmware(const LinkText &text)
{
    firmwareText = text;
    emit FWUpdMessage(text.worded());
}

bool DeviceExchanger::isFirmwareWatchdogActive() const
{
    return bootloader->isWatching();
}

bool DeviceExchanger::isHandling() const
{
    return handling > 0 || receiver->isReceiving();
}

qsizetype DeviceExchanger::pendingReceivedBytes() const
{
    return receiver->pendingBytes();
}

std::chrono::steady_clock::time_point DeviceExchanger::bannerReceivedAt() const
{
    return bootloader->bannerReceivedAt();
}

// ---------------------------------------------------------------------------
// Queue and wire

void DeviceExchanger::clearQueue()
{
    clearQueue(QueueEnd::Cleared);
}

void DeviceExchanger::clearQueue(QueueEnd why)
{
    cutQueue(why);
    abandonRequestInFlight();
}

void DeviceExchanger::cutQueue(QueueEnd why)
{
    // What acts and went out may have been carried out; its answer, should it
    // still come, completes nothing. What never went is told as not sent.
    // Either way its requester hears of it here, once.
    if (requestThatActsOnWire()) {
        const Unanswered ended = takeUnansweredHead();
        const Gave gave = why == QueueEnd::Restart    ? Gave::Restart
                          : why == QueueEnd::LinkLost ? ended.gave
                                                      : Gave::Cut;
        abandonRequestInFlight();
        qCDebug(lcLink) << "request" << ended.entry.second << ended.entry.first
                        << "on the wire when the queue was emptied";
        tellUnanswered(ended.entry, gave, ended.otherKind, why);
    }
    // The link's own reads it cuts end without a value while the
    // connection goes on. Where the connection itself ends, a run cut short
    // changes nothing, as ever: a new connection reads them again.
    if (why == QueueEnd::Cleared || why == QueueEnd::CommandAhead || why == QueueEnd::TransferStarted
        || why == QueueEnd::TransferEnded) {
        for (const QueueEntry &entry : std::as_const(requestQueue)) {
            if (entry.second == ReadParam && !entry.whenAsked.isNull())
                readsWithoutValue << entry;
        }
        for (const HeldValue &h : std::as_const(heldValues)) {
            QueueEntry read(h.id, ReadParam);
            read.whenAsked = h.whenAsked;
            if (!read.whenAsked.isNull())
                readsWithoutValue << read;
        }
        settleReadsWithoutValue();
    }
    readsWithoutValue.clear();
    const QList<QueueEntry> dropped = std::exchange(requestQueue, {});
    for (const QueueEntry &entry : dropped)
        tellNotSent(entry, why);
    restoreUnconfirmedWrites();
    dropHeldValues();
}

void DeviceExchanger::restoreUnconfirmedWrites()
{
    for (auto it = lastGivenValues.begin(); it != lastGivenValues.end();) {
        const uint16_t id = it.key();
        // A write still queued (the one on the wire leads the queue) may be
        // confirmed yet.
        const SettingStateRecord *record = FindSettingRecord(id);
        if (requestQueue.contains(QueueEntry(id, WriteParam)) || !record) {
            ++it;
            continue;
        }
        // No write of it is owed an answer any more, and the device never
        // confirmed one: the image shows again what it last gave.
        std::memcpy(record->storage, it.value().constData(), std::min<size_t>(record->size, size_t(it.value().size())));
        it = lastGivenValues.erase(it);
        emit unconfirmedWriteUndone(id);
    }
}

void DeviceExchanger::abandonRequestInFlight()
{
    // The device still owes the request on the wire its answer, and an
    // answer the line is still carrying would otherwise be taken for the
    // next head's. What is queued now goes out once that answer has come
    // (and completes nothing) or its time has run out.
    if (answerTimer->isActive())
        inFlightAbandoned = true;
}

DeviceExchanger::UrgentWrite DeviceExchanger::writeAheadOfQueue(uint16_t id, const QByteArray &value)
{
    const SettingStateRecord *record = FindSettingRecord(id);
    if (!record)
        return UrgentWrite::NotTaken;
    for (const QueueEntry &entry : std::as_const(requestQueue)) {
        if (entry.second == FileTransfer)
            return UrgentWrite::TransferRunning;
        if (entry == QueueEntry(uint16_t(CMD_FIRMWARE_UPDATE), SendDeviceCommand))
            return UrgentWrite::UpdateStarting;
    }
    const QByteArray given(reinterpret_cast<const char *>(record->storage), record->size);
    std::memcpy(record->storage, value.constData(), std::min<size_t>(record->size, size_t(value.size())));
    // Refused, the image still holds the value: the radio key's dialog
    // offers again the key the user typed.
    if (!mayWrite(id))
        return UrgentWrite::NotTaken;

    // Everything the user asked for keeps its place, so what the device ends
    // with is what was asked last (a reset behind an Apply stays behind it).
    // The request on the wire stays in front: its own answer completes it,
    // and queued again it would go a second time. A read of a run is let go
    // of instead, and its run starts over whole right behind the write, so
    // that what it takes into the images is one consistent read.
    qsizetype at = 0;
    if (runEndOfHead() != 0) {
        restartRunAtHead();
        abandonRequestInFlight();
    } else if (isHeadOnWire()) {
        at = placeBehindWire();
    } else {
        abandonRequestInFlight();
    }
    // A write of the same setting that has not gone out would only carry
    // the same bytes once more: the image has one value.
    for (qsizetype i = requestQueue.size() - 1; i >= at; --i) {
        if (requestQueue.at(i) == QueueEntry(id, WriteParam))
            requestQueue.removeAt(i);
    }
    // Writes put ahead before this one go first, as they were asked.
    while (at < requestQueue.size() && requestQueue.at(at).second == WriteParam
           && lastGivenValues.contains(requestQueue.at(at).first))
        ++at;
    requestQueue.insert(at, QueueEntry(id, WriteParam));
    // Until the device confirms the write, the image holds a value it may
    // never take: what it last gave is kept to go back to.
    if (!lastGivenValues.contains(id))
        lastGivenValues.insert(id, given);
    SendNextRequest();
    return UrgentWrite::Queued;
}

qsizetype DeviceExchanger::placeBehindWire() const
{
    if (!isHeadOnWire())
        return 0;
    // A meter module takes a command only right behind its prefix.
    if (isSlowMeterType(CurrentDeviceType) && requestQueue.first() == QueueEntry(CMD_COMMAND_PREFIX, SendDeviceCommand)
        && requestQueue.size() > 1 && requestQueue.at(1).second == SendDeviceCommand)
        return 2;
    return 1;
}

void DeviceExchanger::restartRunAtHead()
{
    const unsigned short marker = runEndOfHead();
    // What the run read so far is dropped, and read again.
    requestQueue = runReadsTaken + requestQueue;
    runReadsTaken.clear();
    heldValues.clear();
    readsWithoutValue.clear();
    if (marker == MARKER_SETTINGS_END) {
        const QList<int> ids = settingIdsOfCurrentType();
        settingsAwaitingValue = QSet<int>(ids.cbegin(), ids.cend());
    }
}

bool DeviceExchanger::isMarker(const QueueEntry &entry) const
{
    return entry.second == ReadParam
           && (entry.first == MARKER_STATE_END || entry.first == MARKER_SETTINGS_END
               || entry.first == MARKER_KEYS_END);
}

unsigned short DeviceExchanger::runEndOfHead() const
{
    // A run's reads are queued together, right in front of its marker.
    for (const QueueEntry &entry : requestQueue) {
        if (isMarker(entry))
            return entry.first;
        if (entry.second != ReadParam)
            return 0;
    }
    return 0;
}

bool DeviceExchanger::holdsValueOf(uint16_t id) const
{
    // The device's type is taken at once: it decides what the link talks to.
    if (id == ID_DEVTYPE)
        return false;
    // A poll holds all it reads; a Get and a key read hold the settings, and
    // the states read among the keys at identification are taken at once.
    const unsigned short end = runEndOfHead();
    return end == MARKER_STATE_END || (end != 0 && isSetting(id));
}

void DeviceExchanger::takeHeldValues()
{
    const QList<HeldValue> held = std::exchange(heldValues, {});
    for (const HeldValue &h : held)
        takeAnswered(h.id, h.value, h.whenAsked);
}

DeviceExchanger::QueueEntry DeviceExchanger::readOf(uint16_t id)
{
    QueueEntry entry(id, ReadParam);
    entry.whenAsked = settingImage(id);
    return entry;
}

bool DeviceExchanger::takeAnswered(uint16_t id, const QByteArray &value, const QByteArray &whenAsked)
{
    if (!writeQueuedFor(id))
        return takeValue(id, value);
    // A write of the setting alone, queued since the value came, carries
    // what the user set.
    if (!singleWriteQueuedFor(id))
        takeValueUnderWriteAll(id, value, whenAsked);
    return true;
}

void DeviceExchanger::takeValueUnderWriteAll(uint16_t id, const QByteArray &value, const QByteArray &whenAsked)
{
    // The read was asked before the write-all: where nobody has changed
    // the setting since it was asked, the device's answer is the newer
    // word (the keys a key reset made). A change made after it stands.
    if (whenAsked.isNull())
        return;
    // A write-all on the wire went out as it was.
    const bool onWire = isHeadOnWire() && requestQueue.first().second == WriteAllSettings;
    for (qsizetype i = onWire ? 1 : 0; i < requestQueue.size(); ++i) {
        QueueEntry &entry = requestQueue[i];
        if (entry.second == WriteAllSettings && entry.followsReads.contains(id))
            entry.settings.insert(id, value);
    }
    if (settingImage(id) == whenAsked)
        takeValue(id, value);
}

template <class Link, class Visit>
void DeviceExchanger::visitReadsToCome(Link &link, const Visit &visit)
{
    // Queued, left the queue with a run under way, or answered and held
    // for the run's marker.
    for (auto *reads : {&link.requestQueue, &link.runReadsTaken}) {
        for (auto &entry : *reads) {
            if (entry.second == ReadParam)
                visit(entry.first, entry.whenAsked);
        }
    }
    for (auto &h : link.heldValues)
        visit(h.id, h.whenAsked);
}

QSet<uint16_t> DeviceExchanger::settingsFollowingReads(const QHash<uint16_t, QByteArray> &settings) const
{
    // A read that ended without a value still counts until its run ends:
    // the Apply that took it into account does not go then.
    QSet<uint16_t> ids;
    visitReadsToCome(*this, [&](uint16_t id, const QByteArray &whenAsked) {
        if (!whenAsked.isNull() && settings.value(id) == whenAsked)
            ids.insert(id);
    });
    return ids;
}

QList<int> DeviceExchanger::settingsReadsWillBring() const
{
    QHash<uint16_t, QByteArray> shown;
    const QList<int> ids = settingIdsInOrder(CurrentDeviceType);
    for (const int id : ids)
        shown.insert(uint16_t(id), settingImage(uint16_t(id)));
    const QSet<uint16_t> coming = settingsFollowingReads(shown);
    QList<int> found;
    for (const int id : ids) {
        if (coming.contains(uint16_t(id)) && !found.contains(id))
            found << id;
    }
    return found;
}

void DeviceExchanger::readGaveNoValue(const QueueEntry &read)
{
    if (read.second != ReadParam || read.whenAsked.isNull())
        return;
    qCDebug(lcLink) << "read of" << read.first << "ended without a value";
    readsWithoutValue.append(read);
    // The reads of a run are told together, at its end.
    if (runEndOfHead() == 0)
        settleReadsWithoutValue();
}

void DeviceExchanger::settleReadsWithoutValue()
{
    const QList<QueueEntry> ended = std::exchange(readsWithoutValue, {});
    // A device that never gave its type was never taken for connected: it
    // is told so, and no setting it did not give counts for anything.
    if (!connected)
        return;
    QSet<int> unread;
    for (const QueueEntry &read : ended) {
        // Nobody changed it since the read was asked: the value shown is
        // the one the screen held for another device, or before this one
        // changed it (a key reset), and is nobody's word for this device.
        if (settingImage(read.first) == read.whenAsked)
            origins.mark(read.first, SettingOrigin::None);
        unread.insert(read.first);
    }
    if (unread.isEmpty())
        return;
    // Named in the order a Get names what it could not read.
    QList<int> ids = settingIdsInOrder(CurrentDeviceType);
    ids.removeIf([&unread](int id) { return !unread.contains(id); });
    for (const int id : std::as_const(unread)) {
        if (!ids.contains(id))
            ids << id;
    }
    emit settingsNotRead(ids);
    // An Apply waiting for what these reads bring would carry the values
    // shown in place of the device's own: it does not go at all.
    int dropped = 0;
    const bool onWire = isHeadOnWire() && requestQueue.first().second == WriteAllSettings;
    for (qsizetype i = requestQueue.size() - 1; i >= (onWire ? 1 : 0); --i) {
        const QueueEntry &entry = requestQueue.at(i);
        const auto followed = [&entry](int id) { return entry.followsReads.contains(uint16_t(id)); };
        if (entry.second == WriteAllSettings && std::any_of(ids.cbegin(), ids.cend(), followed)) {
            requestQueue.removeAt(i);
            ++dropped;
        }
    }
    for (int i = 0; i < dropped; ++i)
        emit settingsApplied();
    const bool one = ids.size() == 1;
    const QString names = SettingNames::of(ids);
    if (dropped == 0)
        emit showDialog(DIALOG_WARNING,
                        one ? tr("%1 could not be read from the device; the value shown is not the device's own.")
                                  .arg(names)
                            : tr("%1 could not be read from the device; the values shown are not the device's own.")
                                  .arg(names));
    else
        emit showDialog(DIALOG_ERROR,
                        one ? tr("%1 could not be read from the device; the value shown is not the device's own. "
                                 "Apply settings, which was waiting for it, was not sent, so nothing was written. "
                                 "Apply settings again asks about it first.")
                                  .arg(names)
                            : tr("%1 could not be read from the device; the values shown are not the device's own. "
                                 "Apply settings, which was waiting for them, was not sent, so nothing was written. "
                                 "Apply settings again asks about them first.")
                                  .arg(names));
}

void DeviceExchanger::followDeviceValue(uint16_t id, const QByteArray &before, const QByteArray &after)
{
    if (before == after)
        return;
    visitReadsToCome(*this, [&](uint16_t read, QByteArray &whenAsked) {
        if (read == id && whenAsked == before)
            whenAsked = after;
    });
}

void DeviceExchanger::dropHeldValues()
{
    heldValues.clear();
    runReadsTaken.clear();
    if (!settingsReadUnderWay || settingsReadQueued())
        return;
    settingsReadUnderWay = false;
    // Told once the caller is done, which may go on with the queue.
    QMetaObject::invokeMethod(
        this,
        [this] {
            emit showDialog(DIALOG_ERROR,
                            tr("Get settings did not complete, so nothing it read was taken: the settings shown, "
                               "Export settings and Apply settings hold what they held before it."));
        },
        Qt::QueuedConnection);
}

bool DeviceExchanger::singleWriteQueuedFor(uint16_t id) const
{
    return requestQueue.contains(QueueEntry(id, WriteParam));
}

bool DeviceExchanger::isApplyingSettings() const
{
    return std::any_of(requestQueue.cbegin(), requestQueue.cend(),
                       [](const QueueEntry &entry) { return entry.second == WriteAllSettings; });
}

bool DeviceExchanger::writeQueuedFor(uint16_t id) const
{
    return std::any_of(requestQueue.cbegin(), requestQueue.cend(), [id](const QueueEntry &entry) {
        return (entry.second == WriteParam && entry.first == id)
               || (entry.second == WriteAllSettings && entry.settings.contains(id));
    });
}

void DeviceExchanger::takeReadOffHead()
{
    // A run's reads are remembered until its marker: cut short, it starts
    // over with them.
    if (runEndOfHead() != 0)
        runReadsTaken.append(requestQueue.first());
    requestQueue.removeFirst();
}

bool DeviceExchanger::takeMarkersAtHead()
{
    const quint64 writtenBefore = framesWritten;
    while (!requestQueue.isEmpty() && isMarker(requestQueue.first())) {
        const unsigned short marker = requestQueue.takeFirst().first;
        runReadsTaken.clear();
        takeHeldValues();
        settleReadsWithoutValue();
        if (marker == MARKER_STATE_END)
            emit StateLoaded();
        else if (marker == MARKER_SETTINGS_END)
            finishSettingsRead();
    }
    return framesWritten != writtenBefore;
}

bool DeviceExchanger::settingsReadQueued() const
{
    return requestQueue.contains(QueueEntry(MARKER_SETTINGS_END, ReadParam));
}

QList<int> DeviceExchanger::unreadSettings() const
{
    return origins.withOrigin(settingIdsInOrder(CurrentDeviceType), SettingOrigin::Unread);
}

void DeviceExchanger::finishSettingsRead()
{
    QList<int> unread;
    const QList<int> ids = settingIdsInOrder(CurrentDeviceType);
    for (const int id : ids) {
        if (settingsAwaitingValue.contains(id) && !unread.contains(id))
            unread.append(id);
    }
    // The images still hold the previous values of what was not read, and
    // Apply settings would write them as if they were the device's own.
    origins.mark(unread, SettingOrigin::Unread);
    origins.setSettingsGiven();
    // A Get queued behind this one reads every id once more.
    settingsReadUnderWay = settingsReadQueued();
    settingsAwaitingValue = settingsReadUnderWay ? QSet<int>(ids.cbegin(), ids.cend()) : QSet<int>();
    emit SettingsLoaded();
    const int count = int(unread.size());
    if (count == 0)
        emit showDialog(DIALOG_INFORMATION, tr("Device settings received"));
    else if (count == 1)
        emit showDialog(DIALOG_WARNING, tr("Device settings received, but 1 setting could not be read: %1. "
                                             "Apply settings would write the value shown for it.")
                                              .arg(SettingNames::of(unread)));
    else
        emit showDialog(DIALOG_WARNING, tr("Device settings received, but %1 settings could not be read: "
                                             "%2. Apply settings would write the values shown for them.")
                                              .arg(count)
                                              .arg(SettingOrigins::names(unread)));
}

void DeviceExchanger::SendNextRequest()
{
    // The raw image owns the line until the bootloader is done: a frame in
    // between would end up in the device's flash. What is queued meanwhile
    // waits, and goes with the connection.
    if (bootloader->ownsLine()) {
        answerTimer->stop();
        return;
    }
    // One request on the wire at a time, and never one whose answer is still
    // owed: whatever ends it (its answer, its time-out, a retry) frees the
    // line first.
    if (answerTimer->isActive())
        return;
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
        if (frame.isEmpty()) {
            qCDebug(lcLink) << "dropping a request of kind" << head.second << "that cannot be composed";
            if (!requestQueue.isEmpty() && requestQueue.first() == head)
                requestQueue.removeFirst();
            continue;
        }
        inFlightEntry = head;
        inFlightSequence = sequence;
        inFlightHasSequence = sequenceNumber != sequence;
        // A write-all carries the constant 1 where the others carry the
        // sequence number, and an answer repeats it.
        if (head.second == WriteAllSettings) {
            inFlightSequence = 1;
            inFlightHasSequence = true;
        }
        inFlightAbandoned = false;
        inFlightOtherKind = -1;
        inFlightDamaged = false;
        inFlightWriteValue.clear();
        if (const SettingStateRecord *record = head.second == WriteParam ? FindSettingRecord(head.first) : nullptr)
            inFlightWriteValue = QByteArray(reinterpret_cast<const char *>(record->storage), record->size);
        // The timer runs before the bytes go: a port that fails on the write
        // ends the link from inside it, and that must not be undone here.
        ++framesWritten;
        receiver->requestSent();
        answerTimer->start(timings.answerTimeoutMs);
        if (port->isOpen()) {
            port->write(frame);
            port->flush(); // out now rather than on the next pass of the event loop
        }
        return;
    }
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
        payload = composeWriteAllPayload(head.settings);
        break;
    case FileTransfer: {
        const QByteArray data = inband->record(head.first);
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

QByteArray DeviceExchanger::composeWriteAllPayload(const QHash<uint16_t, QByteArray> &values) const
{
    // The block carries what the write-all took when it was asked for, in
    // the table's order, and nothing of the images as they stand now.
    QByteArray block;
    for (uint16_t index = 0; GetSettingStateSize(index) != 0; ++index) {
        if (GetSettingStateType(index) != TYPE_SETTING)
            continue;
        const uint16_t id = GetSettingStateId(index);
        const auto value = values.constFind(id);
        if (value == values.cend() || value->size() != GetSettingStateSize(index))
            continue;
        appendU16(block, id);
        block.append(char(value->size()));
        block.append(*value);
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

void DeviceExchanger::CommandTimeout()
{
    const HandlingScope scope(handling);
    // What has come by now is taken first: an answer that arrived whole ends
    // the request, and one that began and stopped short is a damaged one.
    // Either way the time-out belongs to that event and counts no more.
    const quint64 writtenBefore = framesWritten;
    receiver->answerTimeUp();
    if (!answerTimer->isActive() || framesWritten != writtenBefore)
        return;
    if (endsAtTimeout()) {
        // A damaged answer has counted this failure already.
        if (!inFlightDamaged && ++retryCount >= 3)
            failuresSpent();
        else
            endUnanswered();
        return;
    }
    answerFailed(true);
}

bool DeviceExchanger::mayGoTwice(const QueueEntry &entry)
{
    switch (entry.second) {
    case ReadParam:
    case FileTransfer: // a chunk carries its index: the device takes a copy as a repeat
        return true;
    case WriteParam:
        // A write acts as a command does (the radio key starts a connection
        // attempt). The device's clock is the link's own: a second copy only
        // sets it a moment later.
        return entry.first == ID_DEVUTC;
    case SendDeviceCommand:
    case PasswordRequest: // a second copy counts as another attempt
    case WriteAllSettings:
        return false;
    }
    return false;
}

bool DeviceExchanger::endsAtTimeout() const
{
    if (inFlightAbandoned || requestQueue.isEmpty() || requestQueue.first() != inFlightEntry)
        return false;
    // The device may have taken the update command and be restarting with
    // its answer lost: a second copy would reach its bootloader as image.
    if (inFlightEntry == QueueEntry(uint16_t(CMD_FIRMWARE_UPDATE), SendDeviceCommand))
        return true;
    // The device heard this one and answered something: a second copy
    // could act twice.
    return inFlightOtherKind >= 0 || inFlightDamaged;
}

DeviceExchanger::Unanswered DeviceExchanger::takeUnansweredHead()
{
    Unanswered ended{requestQueue.takeFirst(), Gave::Nothing, inFlightOtherKind};
    if (inFlightOtherKind >= 0)
        ended.gave = requestKindAnswered(uint8_t(inFlightOtherKind)) < 0 ? Gave::Unknown : Gave::OtherRequest;
    else if (inFlightDamaged)
        ended.gave = Gave::Damaged;
    inFlightOtherKind = -1;
    inFlightDamaged = false;
    return ended;
}

void DeviceExchanger::endUnanswered()
{
    const Unanswered ended = takeUnansweredHead();
    // The request has ended: the next one's failures are its own.
    retryCount = 0;
    // Its answer, should it still come, is a late one: it completes nothing.
    answerTimer->stop();
    qCDebug(lcLink) << "request" << ended.entry.second << ended.entry.first << "ended without its answer";
    // Why the queue was emptied is told only for Gave::Cut.
    tellUnanswered(ended.entry, ended.gave, ended.otherKind, QueueEnd::LinkLost);
    restoreUnconfirmedWrites();
    // A listener may have sent the next request already.
    SendNextRequest();
}

QString DeviceExchanger::queueEndText(QueueEnd why)
{
    switch (why) {
    case QueueEnd::Cleared: return tr("the queue was cleared");
    case QueueEnd::Restart: return tr("the device announced its restart");
    case QueueEnd::Disconnected: return tr("the device was disconnected");
    case QueueEnd::LinkLost: return tr("the connection with the device was lost");
    case QueueEnd::NewConnection: return tr("the connection was started afresh");
    case QueueEnd::UpdateStarted: return tr("a firmware update was started");
    case QueueEnd::UpdateEnded: return tr("the firmware update ended the connection");
    case QueueEnd::Bootloader: return tr("the device's bootloader took the line");
    case QueueEnd::TransferStarted: return tr("a file transfer was started");
    case QueueEnd::TransferEnded: return tr("the file transfer ahead of it failed");
    case QueueEnd::CommandAhead: return tr("command %1 cleared the queue").arg(int(CMD_RESERVED_3));
    }
    return {};
}

void DeviceExchanger::tellUnanswered(const QueueEntry &entry, Gave gave, int otherKind, QueueEnd why)
{
    const QString kind = LinkText::codeText(uint8_t(otherKind));
    const QString reason = queueEndText(why);
    // One text for each of Gave, in its order: what the device gave instead
    // of a result (a frame of a kind the link does not know, one of another
    // request's kind, or an answer that arrived damaged: it heard the
    // request either way; nothing at all; its restart, after which the
    // request may have been carried out), or what ended the connection or
    // emptied the queue while the answer was owed.
    const auto told = [gave](const QString &ifUnknown, const QString &ifOtherRequests, const QString &ifDamaged,
                             const QString &ifNothing, const QString &ifRestart, const QString &ifCut) {
        return QStringList{ifUnknown, ifOtherRequests, ifDamaged, ifNothing, ifRestart, ifCut}.at(int(gave));
    };
    switch (entry.second) {
    case SendDeviceCommand: {
        // Every command on the wire gets its one answer.
        if (entry.first != CMD_COMMAND_PREFIX && entry.first != CMD_POLL_SUFFIX)
            emit commandAnswer(kv_cmd_e(entry.first), kCommandNotConfirmed);
        if (entry.first == CMD_FIRMWARE_UPDATE) {
            const int seconds = (timings.answerTimeoutMs + 999) / 1000;
            LinkText text;
            if (gave == Gave::Unknown)
                text = LinkText(QT_TR_NOOP("The device answered the firmware update command with a frame of an "
                                           "unknown kind (%1) and gave no result, so the update did not start: no "
                                           "firmware was written, and the image is kept. Should the device restart "
                                           "into its bootloader, you are asked before the image is written."))
                           .argCode(uint8_t(otherKind));
            else if (gave == Gave::OtherRequest)
                text = LinkText(QT_TR_NOOP("The device answered the firmware update command with a frame of "
                                           "another kind (%1), which is no command result, so the update did not "
                                           "start: no firmware was written, and the image is kept. Should the "
                                           "device restart into its bootloader, you are asked before the image is "
                                           "written."))
                           .argCode(uint8_t(otherKind));
            else if (gave == Gave::Damaged)
                text = LinkText(QT_TR_NOOP("The device's answer to the firmware update command arrived damaged, so "
                                           "the update did not start: no firmware was written, and the image is "
                                           "kept. Should the device restart into its bootloader, you are asked "
                                           "before the image is written."));
            else
                text = LinkText(QT_TR_NOOP("The device did not answer the firmware update command within %1 s, so "
                                           "the update did not start: no firmware was written, and the image is "
                                           "kept. Should the device restart into its bootloader, you are asked "
                                           "before the image is written."))
                           .arg(seconds);
            bootloader->commandUnanswered(text);
            break;
        }
        // The meter modules' prefix and poll suffix are the link's own.
        if (entry.first == CMD_COMMAND_PREFIX || entry.first == CMD_POLL_SUFFIX)
            break;
        const QString asked = commandAsked(entry.first);
        emit showDialog(DIALOG_ERROR,
                        told(tr("The device did not confirm %1: it answered with a frame of an unknown kind (%2) "
                                "and gave no result.")
                                 .arg(asked, kind),
                             tr("The device did not confirm %1: it answered with a frame of another kind (%2), "
                                "which is no command result. The command was not sent again, since the device "
                                "may have carried it out.")
                                 .arg(asked, kind),
                             tr("The device did not confirm %1: its answer arrived damaged. The command was not "
                                "sent again, since the device may have carried it out.")
                                 .arg(asked),
                             tr("The device did not confirm %1: it gave no answer.").arg(asked),
                             tr("The device did not confirm %1: it announced its restart instead of answering. The "
                                "command may have been carried out.")
                                 .arg(asked),
                             tr("The device did not confirm %1: %2 before its answer came. The command may have "
                                "been carried out.")
                                 .arg(asked, reason)));
        break;
    }
    case WriteAllSettings:
        // Listeners waiting for the result stop waiting.
        emit settingsApplied();
        emit showDialog(DIALOG_ERROR,
                        told(tr("Device settings were not applied: the device answered with a frame of an unknown "
                                "kind (%1) and gave no result.")
                                 .arg(kind),
                             tr("Device settings were not confirmed: the device answered with a frame of another "
                                "kind (%1), which is no result of writing them. They were not sent again; Get "
                                "settings shows what the device holds.")
                                 .arg(kind),
                             tr("Device settings were not confirmed: the device's answer arrived damaged. They "
                                "were not sent again; Get settings shows what the device holds."),
                             tr("Device settings were not confirmed: the device gave no answer. Once it is "
                                "connected again, Get settings shows what it holds."),
                             tr("Device settings were not confirmed: the device announced its restart instead of "
                                "answering. They may have been written; Get settings shows what the device "
                                "holds."),
                             tr("Device settings were not confirmed: %1 before its answer came, so they may not "
                                "have been written. Once the device is connected, Get settings shows what it "
                                "holds.")
                                 .arg(reason)));
        break;
    case PasswordRequest:
        emit showDialog(DIALOG_ERROR,
                        told(tr("The password was not checked: the device answered with a frame of an unknown kind "
                                "(%1) and gave no result.")
                                 .arg(kind),
                             tr("The password was not confirmed: the device answered with a frame of another kind "
                                "(%1), which is no password result. It was not sent again, since a second copy "
                                "would count as another attempt.")
                                 .arg(kind),
                             tr("The password was not confirmed: the device's answer arrived damaged. It was not "
                                "sent again, since a second copy would count as another attempt."),
                             tr("The password was not confirmed: the device gave no answer."),
                             tr("The password was not confirmed: the device announced its restart instead of "
                                "answering. It may have been checked."),
                             tr("The password was not confirmed: %1 before its answer came.").arg(reason)));
        break;
    case WriteParam: {
        // The device's clock is the link's own business.
        if (entry.first == ID_DEVUTC)
            break;
        const QString name = SettingNames::of(int(entry.first));
        emit showDialog(DIALOG_ERROR,
                        told(tr("%1 was not written: the device answered with a frame of an unknown kind (%2) and "
                                "gave no result.")
                                 .arg(name)
                                 .arg(kind),
                             tr("%1 was not confirmed: the device answered with a frame of another kind (%2), "
                                "which is no write acknowledgement. It was not sent again.")
                                 .arg(name)
                                 .arg(kind),
                             tr("%1 was not confirmed: the device's answer arrived damaged. It was not sent again.")
                                 .arg(name),
                             tr("%1 was not confirmed: the device gave no answer.").arg(name),
                             tr("%1 was not confirmed: the device announced its restart instead of answering. It "
                                "may have been written.")
                                 .arg(name),
                             tr("%1 was not confirmed: %2 before its answer came. It may not have been "
                                "written.")
                                 .arg(name)
                                 .arg(reason)));
        break;
    }
    case ReadParam:
    case FileTransfer:
        break;
    }
}

bool DeviceExchanger::isAskedAction(const QueueEntry &entry)
{
    // The update command's end is told by its road; the meter modules'
    // prefix and poll suffix, and the device's clock, are the link's own.
    if (mayGoTwice(entry) || entry == QueueEntry(uint16_t(CMD_FIRMWARE_UPDATE), SendDeviceCommand))
        return false;
    return entry.second != SendDeviceCommand
           || (entry.first != CMD_COMMAND_PREFIX && entry.first != CMD_POLL_SUFFIX);
}

void DeviceExchanger::tellNotSent(const QueueEntry &entry, QueueEnd why)
{
    if (!isAskedAction(entry))
        return;
    const QString reason = queueEndText(why);
    qCDebug(lcLink) << "request" << entry.second << entry.first << "dropped unsent";
    switch (entry.second) {
    case SendDeviceCommand:
        emit commandAnswer(kv_cmd_e(entry.first), kCommandNotConfirmed);
        if (const QString button = CommandNames::captionOf(entry.first); !button.isEmpty())
            emit showDialog(DIALOG_ERROR, tr("\"%1\" (command %2) was not sent: %3 before it went out.")
                                              .arg(button, QString::number(entry.first), reason));
        else
            emit showDialog(DIALOG_ERROR,
                            tr("Command %1 was not sent: %2 before it went out.").arg(entry.first).arg(reason));
        break;
    case WriteAllSettings:
        emit settingsApplied();
        emit showDialog(DIALOG_ERROR, tr("Device settings were not sent: %1 before they went out, so the device "
                                         "holds what it held before.")
                                          .arg(reason));
        break;
    case PasswordRequest:
        emit showDialog(DIALOG_ERROR, tr("The password was not sent: %1 before it went out.").arg(reason));
        break;
    case WriteParam:
        emit showDialog(DIALOG_ERROR, tr("%1 was not written: %2 before it went out.")
                                          .arg(SettingNames::of(int(entry.first)), reason));
        break;
    case ReadParam:
    case FileTransfer:
        break;
    }
}

bool DeviceExchanger::isHeadOnWire() const
{
    return answerTimer->isActive() && !inFlightAbandoned && !requestQueue.isEmpty()
           && requestQueue.first() == inFlightEntry;
}

bool DeviceExchanger::requestThatActsOnWire() const
{
    return isHeadOnWire() && !mayGoTwice(inFlightEntry)
           && inFlightEntry != QueueEntry(uint16_t(CMD_FIRMWARE_UPDATE), SendDeviceCommand);
}

void DeviceExchanger::failuresSpent()
{
    // Whatever acts may have been carried out, also when the device never
    // answered: its requester hears so as the link goes (cutQueue).
    loseLink();
}

void DeviceExchanger::answerFailed(bool clearBuffers)
{
    ++retryCount;
    if (retryCount < 3) {
        qCDebug(lcLink) << "no valid answer, repeating the request (" << retryCount << ")";
        if (clearBuffers) {
            if (port->isOpen())
                port->clear();
            receiver->clear();
        }
        // The copy on the wire is given up; the head goes again.
        answerTimer->stop();
        SendNextRequest();
        return;
    }
    qCDebug(lcLink) << "third failed answer in a row, connection lost";
    failuresSpent();
}

void DeviceExchanger::loseLink()
{
    // A Get cut short here is told with the loss.
    const bool settingsReadCut = settingsReadUnderWay;
    settingsReadUnderWay = false;
    // What is left belongs to a connection that is gone; what acts on the
    // wire is told while it is still known to be there.
    cutQueue(QueueEnd::LinkLost);
    retryCount = 0;
    answerTimer->stop();
    if (port->isOpen()) {
        port->clear();
        port->close();
    }
    port->clearError();
    receiver->clear();
    const bool uploading = bootloader->ownsLine();
    const bool updating = bootloader->isRunning();
    const bool transferring = inband->isRunning();
    // An update under way ends here; its image waits for the user's word.
    bootloader->interrupt();
    keptFirmwareAsk = KeptFirmwareAsk::None;
    inband->abandon();
    // An update under way ends in its progress window, which stays to say
    // so with its one OK (and shows the image kept). Otherwise the window
    // goes, and an error box tells.
    if (uploading) {
        tellFirmware(BootloaderUpload::lostDuringUploadText());
        emit FWUpdPercent(-1);
    } else if (updating) {
        tellFirmware(LinkText(QT_TR_NOOP("Connection with device is lost before the update began: no firmware was "
                                         "written, and the image is kept. Connect the device again to retry the "
                                         "update.")));
        emit FWUpdPercent(-1);
    } else {
        emit FWUpdPercent(-100);
    }
    if (uploading || updating || transferring)
        emit firmwareTransferEnded();
    emit pollingPause(false);
    connected = false;
    identifying = false;
    settingsAwaitingValue.clear();
    if (!uploading && !updating)
        emit ExchangeError(settingsReadCut
                               ? tr("Connection with device is lost before Get settings completed, so nothing it "
                                    "read was taken: the settings shown, Export settings and Apply settings hold "
                                    "what they held before it.")
                               : tr("Connection with device is lost"));
    emit DeviceDisconnected();
}

void DeviceExchanger::portErrorOccurred(QSerialPort::SerialPortError error)
{
    // The device was unplugged or its side of the line closed: every
    // further read fails at once, so the port goes now rather than after
    // three answer time-outs.
    if (error != QSerialPort::ResourceError || !port->isOpen())
        return;
    const HandlingScope scope(handling);
    qCDebug(lcLink) << "port" << port->portName() << "is gone:" << port->errorString();
    // Closed first: anything more asked of the dead port fails the same way.
    port->close();
    loseLink();
}

// ---------------------------------------------------------------------------
// Answers: the receiver hands over whole frames with a good checksum.

void DeviceExchanger::receiveBytes(const QByteArray &bytes)
{
    receiver->receive(bytes);
}

void DeviceExchanger::takeFrame(const QByteArray &frame)
{
    const HandlingScope scope(handling);
    switch (ParsePacket(frame)) {
    case Answer::Damaged:
        // A damaged answer is no answer: the request goes again, but a line
        // that only ever brings damaged frames ends the link.
        frameDamaged();
        return;
    case Answer::Stray:
        // The answer to the request on the wire is still to come. Text and
        // status frames answer no request either, so they give it no fresh
        // repeats: a device that only prints would have it sent for ever.
        return;
    case Answer::Abandoned:
        qCDebug(lcLink) << "answer to a request no longer queued dropped";
        retryCount = 0;
        inFlightAbandoned = false;
        inFlightHasSequence = false;
        answerTimer->stop();
        SendNextRequest(); // the head waited for the line
        return;
    case Answer::Taken:
        break;
    }
    retryCount = 0;
    // The request on the wire has its answer: the line is free.
    answerTimer->stop();
    if (requestQueue.isEmpty()) {
        if (identifying && !connected)
            giveUpIdentification();
    } else {
        SendNextRequest();
    }
}

void DeviceExchanger::frameDamaged()
{
    // Also from the receiver's watch over a frame that stopped short, away
    // from any frame handed over.
    const HandlingScope scope(handling);
    if (!answerTimer->isActive())
        return;
    // The damaged frame may have been the answer, the request acted on: one
    // that would act twice waits for its own answer, and its time-out ends
    // it as not confirmed. A line that brings only damaged frames still
    // ends the link.
    if (inFlightAbandoned || mayGoTwice(inFlightEntry)) {
        answerFailed(false);
        return;
    }
    inFlightDamaged = true;
    if (++retryCount >= 3)
        failuresSpent();
}

bool DeviceExchanger::answersRequestInFlight(const QByteArray &frame) const
{
    return answerTimer->isActive() && inFlightHasSequence && readU32(frame, 4) == inFlightSequence;
}

DeviceExchanger::Answer DeviceExchanger::ParsePacket(const QByteArray &frame)
{
    const int length = readU16(frame, 1);
    const uint8_t command = uint8_t(frame[3]);
    const auto tooShort = [&](int minimum) {
        if (length >= minimum)
            return false;
        qCDebug(lcLink) << "answer" << command << "too short:" << length << "bytes";
        return true;
    };
    const bool carriesSequence = command == CmdCommandAnswer || command == CmdWriteAck || command == CmdParamValue
                                 || command == CmdPasswordResult || command == CmdFileTransferAnswer;
    // Whether the frame answers the request on the wire. Those that carry a
    // sequence number repeat the one of the request they answer; a write-all
    // result answers a write-all, and another request on the wire when it
    // carries that one's sequence number; text and bootloader status answer
    // no request; a frame of an unknown kind is taken for the answer to
    // whatever is on the wire.
    bool answersWire = false;
    if (carriesSequence) {
        if (tooShort(4))
            return Answer::Damaged;
        answersWire = answersRequestInFlight(frame);
        if (!answersWire) {
            qCDebug(lcLink) << "late answer" << command << "to an earlier request dropped";
            return Answer::Stray;
        }
    } else if (command == CmdWriteAllResult) {
        answersWire = answerTimer->isActive()
                      && (inFlightEntry.second == WriteAllSettings || (length >= 4 && answersRequestInFlight(frame)));
    } else if (command != CmdText && command != CmdBootloaderStatus) {
        answersWire = answerTimer->isActive();
    }
    // While the queue's head waits for the line it has not been sent, so no
    // answer can be its own: what answers now answers the request the queue
    // let go of.
    if (answersWire && inFlightAbandoned)
        return Answer::Abandoned;
    // The device heard the request on the wire, but answered it as another
    // kind of request: that gives it no result.
    const int answeredKind = requestKindAnswered(command);
    if (answersWire && answeredKind >= 0 && answeredKind != inFlightEntry.second) {
        qCDebug(lcLink) << "answer" << command << "of another kind to request" << inFlightEntry.second
                        << inFlightEntry.first;
        return noResultFor(command);
    }
    const bool haveHead = !requestQueue.isEmpty();
    const QueueEntry head = haveHead ? requestQueue.first() : QueueEntry(0, ReadParam);

    switch (command) {
    case CmdCommandAnswer:
        if (tooShort(kMinResultPayload))
            return Answer::Damaged;
        if (haveHead && head.second == SendDeviceCommand) {
            requestQueue.removeFirst();
            if (head.first == CMD_FIRMWARE_UPDATE)
                bootloader->commandAnswered(uint8_t(frame[8]));
            emit commandAnswer(static_cast<kv_cmd_e>(head.first),
                               static_cast<kv_cmd_result_e>(uint8_t(frame[8])));
        }
        return Answer::Taken;
    case CmdWriteAck:
        if (haveHead && head.second == WriteParam) {
            requestQueue.removeFirst();
            // A setting written alone is the device's own from now on.
            if (isSetting(head.first))
                origins.mark(head.first, SettingOrigin::Device);
            // The device holds what went out: should a later write of it
            // not be confirmed, the image goes back to this.
            if (lastGivenValues.contains(head.first)) {
                if (requestQueue.contains(head))
                    lastGivenValues.insert(head.first, inFlightWriteValue);
                else
                    lastGivenValues.remove(head.first);
            }
        }
        return Answer::Taken;
    case CmdParamValue:
        if (tooShort(kMinValuePayload) || tooShort(kMinValuePayload + uint8_t(frame[10])))
            return Answer::Damaged;
        handleValueAnswer(frame);
        return Answer::Taken;
    case CmdText:
        handleDeviceText(frame, length);
        return Answer::Stray;
    case CmdBootloaderStatus:
        // Damaged or not, it answers no request, so nothing goes again.
        if (!tooShort(kStatusPayload))
            bootloader->takeStatus(frame);
        return Answer::Stray;
    case CmdWriteAllResult: {
        // A repeated result, or one while another request is on the wire,
        // answers nothing: taken, it would send the head a second time.
        if (!answersWire) {
            qCDebug(lcLink) << "write-all result with no write-all on the wire dropped";
            return Answer::Stray;
        }
        if (tooShort(kMinResultPayload))
            return Answer::Damaged;
        if (haveHead && head.second == WriteAllSettings && head.first == MARKER_WRITE_ALL) {
            requestQueue.removeFirst();
            const uint8_t result = uint8_t(frame[8]);
            if (result == 0) {
                // The device now holds what the block carried; a setting
                // changed since the Apply was asked for is not its own yet.
                QList<int> taken;
                for (const int id : settingIdsOfCurrentType()) {
                    const auto sent = head.settings.constFind(uint16_t(id));
                    if (sent != head.settings.cend() && *sent == settingImage(uint16_t(id)))
                        taken << id;
                }
                origins.mark(taken, SettingOrigin::Device);
                origins.setSettingsGiven();
            }
            emit settingsApplied();
            if (result == 0)
                emit showDialog(DIALOG_INFORMATION, tr("Device settings applied"));
            else if (result == 4)
                emit showDialog(DIALOG_ERROR, tr("Access denied"));
            else
                emit showDialog(DIALOG_ERROR, tr("Error save settings"));
        }
        return Answer::Taken;
    }
    case CmdPasswordResult: {
        if (tooShort(kMinResultPayload))
            return Answer::Damaged;
        if (haveHead && head.second == PasswordRequest) {
            requestQueue.removeFirst();
            switch (uint8_t(frame[8])) {
            case 52: emit showDialog(DIALOG_INFORMATION, tr("Access granted")); break;
            case 53: emit showDialog(DIALOG_ERROR, tr("Wrong password")); break;
            case 54: emit showDialog(DIALOG_ERROR, tr("Exceed number of attempts")); break;
            default: break;
            }
        }
        return Answer::Taken;
    }
    case CmdFileTransferAnswer:
        if (tooShort(kMinFileAnswerPayload) || tooShort(6 + readU16(frame, 8))
            || readU16(frame, 8) < 2)
            return Answer::Damaged;
        if (haveHead && head.second == FileTransfer)
            takeTransferAnswer(frame, head.first);
        return Answer::Taken;
    default:
        qCDebug(lcLink) << "unexpected answer code" << command;
        if (!answersWire || !haveHead)
            return Answer::Stray;
        // A read may end unread: a poll comes again, and a Get names what
        // it could not read.
        if (head.second == ReadParam) {
            readGaveNoValue(head);
            takeReadOffHead();
            return Answer::Taken;
        }
        return noResultFor(command);
    }
}

DeviceExchanger::Answer DeviceExchanger::noResultFor(uint8_t kind)
{
    if (inFlightEntry.second == FileTransfer) {
        if (requestKindAnswered(kind) < 0) {
            // A frame of a kind the link does not know ends the transfer,
            // and what waited behind it.
            inband->takeOtherAnswer();
            cutQueue(QueueEnd::TransferEnded);
        } else {
            // One of another request's kind is sent again for, as long as
            // such answers do not keep coming.
            takeTransferEntry(inband->takeAnswerOfOtherKind());
        }
        return Answer::Taken;
    }
    // A read goes again, as after a damaged answer, within its repeats.
    if (mayGoTwice(inFlightEntry))
        return Answer::Damaged;
    // Whatever acts waits for its own answer, which may still come; the
    // frame carries no result, so it completes nothing. Without that answer
    // its time-out ends it as not done, and it does not go again.
    inFlightOtherKind = kind;
    retryCount = 0; // the device is there
    return Answer::Stray;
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
            takeReadOffHead();
            outOfStepAnswers = 0;
        } else if (!requestQueue.isEmpty() && requestQueue.first().second == ReadParam
                   && ++outOfStepAnswers >= kMaxOutOfStepAnswers) {
            // A device that keeps answering for other ids would otherwise
            // hold this read, and everything behind it, for ever.
            qCDebug(lcLink) << "giving up a read of" << requestQueue.first().first;
            readGaveNoValue(requestQueue.first());
            takeReadOffHead();
            outOfStepAnswers = 0;
        }
        takeMarkersAtHead();
    };

    // A late answer must not overwrite a value the user is about to write.
    // The device will hold what the write carries, so the id is not one a
    // later Apply needs to ask about. A write-all waiting behind the read
    // that asked for it weighs the value when it is taken; an answer for
    // an id no read at the head asked for has nothing to weigh it by.
    const QByteArray whenAsked = headIsOwnRead() ? requestQueue.first().whenAsked : QByteArray();
    if (singleWriteQueuedFor(id) || (writeQueuedFor(id) && whenAsked.isNull())) {
        qCDebug(lcLink) << "value of" << id << "ignored, a write of it is queued";
        settingsAwaitingValue.remove(id);
        removeAnsweredRead();
        return;
    }

    const SettingStateRecord *record = FindSettingRecord(id);
    if (!record || record->size != size) {
        qCDebug(lcLink) << "value of" << id << "has no record or size" << size;
        unknownIds.insert(id);
        if (headIsOwnRead())
            readGaveNoValue(requestQueue.first());
        removeAnsweredRead();
        return;
    }

    settingsAwaitingValue.remove(id);
    const QByteArray value(frame.constData() + 11, size);
    if (holdsValueOf(id))
        heldValues.append({id, value, whenAsked});
    else if (!takeAnswered(id, value, whenAsked))
        return;
    // An answer for another id leaves the queue alone: the head goes out again.
    removeAnsweredRead();
}

bool DeviceExchanger::takeValue(uint16_t id, const QByteArray &value)
{
    const SettingStateRecord *record = FindSettingRecord(id);
    if (!record || record->size != value.size())
        return true;
    const QByteArray before = settingImage(id);
    std::memcpy(record->storage, value.constData(), record->size);
    if (isSetting(id)) {
        origins.mark(id, SettingOrigin::Device);
        followDeviceValue(id, before, value);
    }

    if (id == ID_DEVTYPE) {
        const uint8_t type = record->storage[0];
        fragmentedTransmission = (type & 0x80) ? 1 : 0;
        if (type != CurrentDeviceType || !connected) {
            connected = true;
            identifying = false;
            CurrentDeviceType = type;
            reportedType = type;
            // Nothing shown yet was given for this device; the reads that
            // follow the type mark their own settings. A placeholder a Get
            // could not fill stays one until someone gives its setting.
            origins.forgetGiven();
            // What the run under way read before came from another device.
            heldValues.clear();
            if (type == DEV_FSK_DONGLE) {
                fskConnection = true;
                emit DeviceConnected(static_cast<EDeviceType>(type));
            } else if (fskConnection) {
                identifyDeviceBehindDongle(static_cast<EDeviceType>(type));
                return false;
            } else {
                emit DeviceConnected(static_cast<EDeviceType>(type));
            }
            askAboutKeptFirmwareInApplication();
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
    return true;
}

void DeviceExchanger::identifyDeviceBehindDongle(EDeviceType type)
{
    cutQueue(QueueEnd::NewConnection);
    GetDevFreqPlans();
    SetDevTime();
    for (const uint16_t id : {ID_FIRMWARE_VERSION, ID_DEVTYPE, uint16_t(57), uint16_t(58),
                              uint16_t(59), uint16_t(60), uint16_t(61)})
        requestQueue.append(readOf(id));
    requestQueue.append(QueueEntry(MARKER_KEYS_END, ReadParam));
    emit DeviceConnected(type);
    askAboutKeptFirmwareInApplication();
}

void DeviceExchanger::handleDeviceText(const QByteArray &frame, int length)
{
    static QTextCodec *codec = QTextCodec::codecForName("Windows-1251");
    const QByteArray raw = frame.mid(kHeaderSize, length);
    const QString text = codec ? codec->toUnicode(raw) : QString::fromLatin1(raw);
    emit PrintfReceived(text);
    if (text.contains(QLatin1String(kBootloaderText))) {
        // An update whose device keeps restarting has ended, and closed the
        // connection with it.
        if (!bootloader->deviceRestarts())
            return;
        // The device restarts in place of answering the request on the wire,
        // which may have been carried out, and nothing queued goes to it:
        // their requesters hear so.
        closeConnection(QueueEnd::Restart);
        reconnectTimer->start(timings.reconnectDelayMs);
        tellFirmware(LinkText(QT_TR_NOOP("Wait for device reconnection...")));
        // A file under way in-band rode the queue, which went with the
        // connection: its window says so last, and offers its OK.
        inband->interrupt(LinkText(QT_TR_NOOP("Sending file error: the device announced its restart before the "
                                              "transfer ended. It is being connected again.")));
    }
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
        busyPortReported = true;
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
    identifyTimer->start(bootloader->hasImage() ? timings.identifyDelayWithImageMs : timings.identifyDelayMs);
    return true;
}

bool DeviceExchanger::needsChosenPort(uint8_t type)
{
    return type == DEV_KV31_PQ || type == DEV_OPW || type == DEV_RMHLTR || type == DEV_OPW_V2;
}

bool DeviceExchanger::SearchDevice(QString portname)
{
    // A restart the user no longer waits for must not reopen the port under
    // the new connection.
    reconnectTimer->stop();
    receiver->clear();
    if (port->isOpen())
        port->close();
    cutQueue(QueueEnd::NewConnection);
    identifying = false;
    busyPortReported = false;
    // Whatever an interrupted update left behind belongs to the old
    // connection: its echo count would eat this one's answers, and its
    // watchdog would end this one. A waiting image goes into this
    // connection's device only on the user's word.
    bootloader->interrupt();
    keptFirmwareAsk = KeptFirmwareAsk::None;

    const uint8_t type = CurrentDeviceType;
    if (needsChosenPort(type)) {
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
    clearQueue(QueueEnd::NewConnection);
    identifying = true;
    if (uint8_t *fskExchange = storageOf(ID_FSK_EXCHANGE))
        *fskExchange = 0;
    SetDevTime();
    requestQueue.append(readOf(ID_DEVTYPE));
    requestQueue.append(readOf(ID_FIRMWARE_VERSION));
    if (CurrentDeviceType != DEV_ONEWIRE_CABLE) {
        GetDevFreqPlans();
        for (uint16_t id = ID_KEYS_FIRST; id <= ID_KEYS_LAST; ++id)
            requestQueue.append(readOf(id));
        if (CurrentDeviceType == DEV_SMART_PENDO) {
            for (uint16_t id = ID_ALARM_MAC_1; id <= ID_ALARM_MAC_3; ++id)
                requestQueue.append(readOf(id));
        }
        requestQueue.append(QueueEntry(MARKER_KEYS_END, ReadParam));
    }
    SendNextRequest();
}

void DeviceExchanger::SetDevTime()
{
    storeU32(ID_DEVUTC, uint32_t(QDateTime::currentSecsSinceEpoch()));
    if (bootloader->hasImage())
        return;
    requestQueue.append(QueueEntry(ID_DEVUTC, WriteParam));
    SendNextRequest();
}

void DeviceExchanger::GetDevFreqPlans()
{
    if (bootloader->hasImage())
        return;
    // It goes first; but a request on the wire that acts stays in front,
    // since let go of it would go a second time, and so does the command
    // behind a prefix on the wire.
    const bool behindHead = requestThatActsOnWire();
    if (!behindHead)
        abandonRequestInFlight();
    requestQueue.insert(behindHead ? placeBehindWire() : 0, readOf(ID_FREQ_PLANS));
    SendNextRequest();
}

void DeviceExchanger::giveUpIdentification()
{
    const QString name = port->portName();
    qCDebug(lcLink) << "identification on" << name << "ended without the device type";
    // Left open, the port would look free to the user but hold on to the
    // device until the next Connect.
    Disconnect();
    receiver->clear();
    emit ExchangeError(tr("The device on %1 did not report its type, so it could not be identified. "
                          "The port was closed; press Connect to try again.")
                           .arg(name));
}

void DeviceExchanger::Disconnect()
{
    // Whatever the firmware road waits for (the restart, the banner, a
    // status frame) belongs to this connection: left running, its watchdog
    // would report the loss of a connection the user ended, and close again.
    const bool updateRunning = bootloader->isRunning();
    bootloader->interrupt();
    // Also the wait for a restarting device; a restart the link expects
    // starts the timer after closing.
    reconnectTimer->stop();
    if (updateRunning) {
        tellFirmware(LinkText(
            QT_TR_NOOP("Firmware update abandoned: the device was disconnected before the update ended.")));
        emit FWUpdPercent(-1);
        emit firmwareTransferEnded();
    }
    // A file under way in-band ends with the connection, told in its window.
    inband->interrupt(LinkText(
        QT_TR_NOOP("Sending file error: the device was disconnected before the transfer ended.")));
    closeConnection(QueueEnd::Disconnected);
}

void DeviceExchanger::closeConnection(QueueEnd why)
{
    unknownIds.clear();
    settingsAwaitingValue.clear();
    connected = false;
    identifying = false;
    fskConnection = false;
    keptFirmwareAsk = KeptFirmwareAsk::None;
    if (uint8_t *fskExchange = storageOf(ID_FSK_EXCHANGE))
        *fskExchange = 0;
    if (port->isOpen())
        port->close();
    cutQueue(why);
    answerTimer->stop();
    receiver->lineClosed();
    bootloader->releaseLine();
    emit DeviceDisconnected();
}

void DeviceExchanger::ReconnectDevice()
{
    const HandlingScope scope(handling);
    reconnectTimer->stop();
    if (!port->open(QIODevice::ReadWrite)) {
        qCDebug(lcLink) << "reopening" << port->portName() << "failed:" << port->errorString();
        port->clearError();
        // An update under way ends as one whose line went during the
        // restart: its window tells, and its OK lets the user go on.
        if (bootloader->isRunning()) {
            bootloader->reopenFailed();
            return;
        }
        bootloader->interrupt();
        emit ExchangeError(tr("Connection error"));
        return;
    }
    retryCount = 0;
    // Nothing written to the bootloader before the restart counts.
    bootloader->abandon();
    // The line is the bootloader's before anyone hears of the reconnection.
    const bool imageWaits = bootloader->hasImage();
    if (imageWaits)
        bootloader->awaitBanner();
    tellFirmware(LinkText(QT_TR_NOOP("Device reconnected")));
    // The update goes on: its window stays, and offers its OK only once the
    // update has ended.
    if (bootloader->isRunning())
        emit FWUpdPercent(0);
    else if (!imageWaits)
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
    settingsReadUnderWay = true;
    // A Get is read whole for the screen to show; a write-all asked behind
    // it goes out as it was asked, without what the Get brings.
    for (const int id : ids)
        requestQueue.append(QueueEntry(uint16_t(id), ReadParam));
    requestQueue.append(QueueEntry(MARKER_SETTINGS_END, ReadParam));
    SendNextRequest();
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
            requestQueue.append(readOf(uint16_t(id)));
        }
        if (type != DEV_ONEWIRE_CABLE && (type == DEV_FSK_DONGLE || type >= 128)) {
            for (const int id : FskStates) {
                if (!unknownIds.contains(id))
                    requestQueue.append(readOf(uint16_t(id)));
            }
        }
        requestQueue.append(QueueEntry(MARKER_STATE_END, ReadParam));
        if (isSlowMeterType(type))
            requestQueue.append(QueueEntry(CMD_POLL_SUFFIX, SendDeviceCommand));
    }
    SendNextRequest();
}

void DeviceExchanger::LoadKeys()
{
    if (!connected) {
        emit showDialog(DIALOG_ERROR, tr("Can't load keys, device isn't connected"));
        return;
    }
    bool keysQueued = false;
    for (const int id : settingIdsOfCurrentType()) {
        if (id >= ID_KEYS_FIRST && id <= ID_KEYS_LAST) {
            // An Apply asked behind the read takes the keys it brings (a
            // key reset's new ones) unless they are changed meanwhile.
            requestQueue.append(readOf(uint16_t(id)));
            keysQueued = true;
        }
    }
    // The keys are taken together, or not at all.
    if (keysQueued)
        requestQueue.append(QueueEntry(MARKER_KEYS_END, ReadParam));
    SendNextRequest();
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
    // The block carries the settings as they stand now, whenever its turn
    // comes: a change made while it waits is for the next Apply. A read
    // asked before it brings the device's word in, where nobody has
    // changed that setting since the read was asked.
    QueueEntry writeAll(MARKER_WRITE_ALL, WriteAllSettings);
    for (const int id : settingIdsOfCurrentType()) {
        const QByteArray image = settingImage(uint16_t(id));
        if (!image.isNull())
            writeAll.settings.insert(uint16_t(id), image);
    }
    writeAll.followsReads = settingsFollowingReads(writeAll.settings);
    requestQueue.append(writeAll);
    SendNextRequest();
}

bool DeviceExchanger::mayWrite(int idparam)
{
    if (bootloader->hasImage()) {
        emit showDialog(DIALOG_ERROR, tr("Can't write parameter, firmware update is pending"));
        return false;
    }
    if (idparam <= 0 || idparam > 0xFFFF || !FindSettingRecord(uint16_t(idparam))) {
        qCDebug(lcLink) << "write of parameter" << idparam << "without a record refused";
        return false;
    }
    if (!port->isOpen()) {
        emit showDialog(DIALOG_ERROR, tr("Can't write parameter, device isn't connected"));
        return false;
    }
    return true;
}

void DeviceExchanger::setParam(int idparam)
{
    if (!mayWrite(idparam))
        return;
    requestQueue.append(QueueEntry(uint16_t(idparam), WriteParam));
    SendNextRequest();
}

void DeviceExchanger::SendCommand(kv_cmd_e cmd)
{
    const uint8_t type = CurrentDeviceType;
    if (cmd == CMD_FIRMWARE_UPDATE) {
        // Without an image the device would sit in its bootloader with
        // nothing to receive.
        if (!bootloader->hasImage()) {
            emit showDialog(DIALOG_ERROR, tr("Can't update firmware, firmware image is empty"));
            return;
        }
        // A second command would reach a device that is restarting or waits
        // in its bootloader, which takes it as its image.
        if (bootloader->isRunning()) {
            emit showDialog(DIALOG_ERROR, updateRunningText());
            return;
        }
        // A firmware image may wait for the next connection, so this one is
        // queued even while no port is open.
        emit pollingPause(true);
        clearQueue(QueueEnd::UpdateStarted);
        // On a connected device this is the user's word for the image;
        // queued for a later connection, it is asked for there.
        keptFirmwareAsk = KeptFirmwareAsk::None;
        if (connected) {
            // The device's own word on its type decides the road, whatever
            // the window's list shows.
            bootloader->confirm(reportedType);
            emit FWUpdPercent(0);
            tellFirmware(LinkText(QT_TR_NOOP("Prepare to update device...")));
        }
        requestQueue.append(QueueEntry(uint16_t(cmd), SendDeviceCommand));
        // Polling is paused now, so no poll tick would carry it for the
        // meters that otherwise wait for one.
        if (port->isOpen())
            SendNextRequest();
        return;
    }
    if (!port->isOpen()) {
        emit showDialog(DIALOG_ERROR, tr("Can't send command, device isn't connected"));
        return;
    }
    if (cmd == CMD_RESERVED_3)
        clearQueue(QueueEnd::CommandAhead);
    if (isSlowMeterType(type))
        requestQueue.append(QueueEntry(CMD_COMMAND_PREFIX, SendDeviceCommand));
    requestQueue.append(QueueEntry(uint16_t(cmd), SendDeviceCommand));
    if (!isSlowMeterType(type))
        SendNextRequest();
}

void DeviceExchanger::SendPassword(uint16_t pwd)
{
    if (!port->isOpen()) {
        emit showDialog(DIALOG_ERROR, tr("Can't send password, device isn't connected"));
        return;
    }
    requestQueue.append(QueueEntry(pwd, PasswordRequest));
    if (!isSlowMeterType(CurrentDeviceType))
        SendNextRequest();
}

void DeviceExchanger::appendUnknownParameters(QList<int> pars)
{
    for (const int id : pars)
        unknownIds.insert(id);
}

// ---------------------------------------------------------------------------
// Firmware transfer: the link's side of it. The in-band transfer rides the
// queue as one entry; the bootloader road takes the line from the banner on.

bool DeviceExchanger::SendBinaryData(QByteArray data)
{
    // The bootloader road owns the device until its image has gone.
    if (bootloader->hasImage()) {
        emit showDialog(DIALOG_ERROR, tr("Can't send file, firmware update is pending"));
        return false;
    }
    for (const QueueEntry &entry : std::as_const(requestQueue)) {
        if (entry.second == FileTransfer) {
            emit showDialog(DIALOG_ERROR, tr("Sending already in progress, please wait!"));
            return false;
        }
    }
    if (!port->isOpen()) {
        emit showDialog(DIALOG_ERROR, tr("Can't send file, device isn't connected"));
        return false;
    }
    if (!inband->begin(data))
        return false;
    clearQueue(QueueEnd::TransferStarted);
    requestQueue.append(QueueEntry(0, FileTransfer));
    SendNextRequest();
    return true;
}

void DeviceExchanger::takeTransferAnswer(const QByteArray &frame, unsigned short phase)
{
    takeTransferEntry(inband->takeAnswer(frame, phase));
}

void DeviceExchanger::takeTransferEntry(InbandTransfer::Entry entry)
{
    switch (entry) {
    case InbandTransfer::Entry::Stays:
        break;
    case InbandTransfer::Entry::ToChunks:
        requestQueue.first().first = 1;
        break;
    case InbandTransfer::Entry::Removed:
        removeTransferHead();
        break;
    }
}

void DeviceExchanger::removeTransferHead()
{
    if (!requestQueue.isEmpty() && requestQueue.first().second == FileTransfer)
        requestQueue.removeFirst();
}

void DeviceExchanger::SetFirmware(QByteArray data)
{
    setFirmwareFor(data, CurrentDeviceType);
}

void DeviceExchanger::setFirmwareFor(QByteArray data, uint8_t model)
{
    // The image under way is the one its device gets.
    if (bootloader->isRunning()) {
        emit showDialog(DIALOG_ERROR, updateRunningText());
        return;
    }
    keptFirmwareAsk = KeptFirmwareAsk::None;
    bootloader->setImage(data, model);
}

void DeviceExchanger::askAboutKeptFirmwareInApplication()
{
    if (!bootloader->isKept() || keptFirmwareAsk != KeptFirmwareAsk::None)
        return;
    keptFirmwareAsk = KeptFirmwareAsk::InApplication;
    askForFirmwareWordLater();
}

void DeviceExchanger::askForFirmwareWordLater()
{
    // The answer sends or closes, which must not happen inside the receive
    // path; and in application mode it comes after DeviceConnected.
    QMetaObject::invokeMethod(
        this,
        [this, asked = keptFirmwareAsk] {
            if (keptFirmwareAsk == asked)
                emit keptFirmwareReached(asked == KeptFirmwareAsk::InBootloader);
        },
        Qt::QueuedConnection);
}

void DeviceExchanger::writeKeptFirmware()
{
    const KeptFirmwareAsk asked = keptFirmwareAsk;
    keptFirmwareAsk = KeptFirmwareAsk::None;
    if (!bootloader->hasImage())
        return;
    switch (asked) {
    case KeptFirmwareAsk::None:
        break;
    case KeptFirmwareAsk::InBootloader:
        if (!port->isOpen())
            return;
        // Nobody told the link what waits in the bootloader: the image's
        // model, which the user was asked about, decides its road.
        bootloader->confirm(bootloader->imageDeviceType());
        emit FWUpdPercent(0);
        tellFirmware(LinkText(QT_TR_NOOP("Uploading firmware...")));
        handOverLine();
        break;
    case KeptFirmwareAsk::InApplication:
        if (connected)
            SendCommand(CMD_FIRMWARE_UPDATE);
        break;
    }
}

void DeviceExchanger::dropFirmware()
{
    if (bootloader->hasImage() && bootloader->isConfirmed())
        return;
    const KeptFirmwareAsk asked = keptFirmwareAsk;
    keptFirmwareAsk = KeptFirmwareAsk::None;
    bootloader->setImage(QByteArray(), 0);
    // The update command queued for a later connection goes with its image.
    if (!requestQueue.isEmpty() && requestQueue.first() == QueueEntry(uint16_t(CMD_FIRMWARE_UPDATE), SendDeviceCommand))
        abandonRequestInFlight();
    requestQueue.removeAll(QueueEntry(uint16_t(CMD_FIRMWARE_UPDATE), SendDeviceCommand));
    if (asked == KeptFirmwareAsk::InBootloader) {
        // A bootloader takes whatever comes as its image: no frame may reach it.
        Disconnect();
    } else if (asked == KeptFirmwareAsk::InApplication && connected) {
        // What the identification left out for the image.
        SetDevTime();
        if (CurrentDeviceType != DEV_ONEWIRE_CABLE)
            GetDevFreqPlans();
    }
}

qsizetype DeviceExchanger::takeBootloaderBytes(QByteArray &buffer)
{
    qsizetype ready = 0;
    switch (bootloader->takeRawBytes(buffer, ready)) {
    case BootloaderUpload::RawBytes::Frames:
        return ready;
    case BootloaderUpload::RawBytes::Used:
        return 0;
    case BootloaderUpload::RawBytes::BannerWithoutImage:
        foundInBootloaderWithoutImage();
        return 0;
    case BootloaderUpload::RawBytes::Banner:
        break;
    }
    if (bootloader->isConfirmed()) {
        handOverLine();
        return 0;
    }
    // A device waiting in its bootloader, and an image nobody has said it
    // is for: nothing goes to it, and identification would only feed its
    // flash with frames.
    silenceLine();
    if (keptFirmwareAsk == KeptFirmwareAsk::None) {
        keptFirmwareAsk = KeptFirmwareAsk::InBootloader;
        askForFirmwareWordLater();
    }
    return 0;
}

void DeviceExchanger::foundInBootloaderWithoutImage()
{
    // A device that answers frames is past its bootloader, whatever text
    // it printed.
    if (connected || !port->isOpen())
        return;
    // The bootloader takes whatever comes as its image: the identification
    // must not go on into it, and nothing else may either.
    const QString name = port->portName();
    silenceLine();
    Disconnect();
    receiver->clear();
    const QString text =
        tr("The device on %1 waits in its bootloader for a firmware image, so it could not be identified. The port "
           "was closed, and nothing more was written to the device. To give it an image, press Update firmware, "
           "answer Yes to uploading after connection, choose the firmware file made for this device, and press "
           "Connect.")
            .arg(name);
    // Told at once, in turn with what came before it; the listener opens
    // its box only once the link's handling is over (isHandling()).
    emit ExchangeError(text);
}

void DeviceExchanger::silenceLine()
{
    cutQueue(QueueEnd::Bootloader);
    identifyTimer->stop();
    identifying = false;
    answerTimer->stop();
    retryCount = 0;
}

void DeviceExchanger::handOverLine()
{
    // The raw image owns the line from now on: nothing queued goes, and
    // nothing is in flight any more, since a time-out would clear the
    // port's buffers under the image.
    silenceLine();
    bootloader->begin();
}
