// libFuzzer target for the device link's receive path.
//
// Each input opens a link on a pseudo-terminal (nothing answers on the other
// side), brings its queue into one of several states (idle, identifying,
// polling, reading or writing settings, an in-band transfer, a firmware
// update waiting for the bootloader, a command and a password in line) and
// then feeds it: raw bytes, frames with a valid checksum (some carrying the
// sequence number of the request on the wire), the proper answer to the head
// of the queue, pieces of frames, and the link's own timer events. Beyond
// "no crash, no undefined behaviour" it checks that the receive buffer stays
// bounded.
//
// Input: byte 0 picks the device type, byte 1 the queue state, then
// operations of one opcode byte each followed by their operands.

#include "bootloaderupload.h"
#include "deviceexchanger.h"
#include "fake_system.h"
#include "framereceiver.h"
#include "linkframe.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <memory>
#include <unistd.h>

using namespace LinkFrame;

namespace {

QString ptyPath;
int ptyMaster = -1;

const uint8_t kTypes[] = {DEV_KV32, DEV_OPW, DEV_FSK_DONGLE, DEV_ONEWIRE_CABLE, DEV_KSEL, DEV_KV33_V2};
// The link's timers and those of its receiver and bootloader upload, by the
// slots they drive.
struct TimerSlot {
    enum Owner { Link, Receiver, Bootloader } owner;
    const char *slot;
};
const TimerSlot kTimerSlots[] = {{TimerSlot::Link, "CommandTimeout"},
                                 {TimerSlot::Receiver, "lineQuiet"},
                                 {TimerSlot::Bootloader, "statusOverdue"},
                                 {TimerSlot::Bootloader, "countOverdue"},
                                 {TimerSlot::Link, "GetDevType"},
                                 {TimerSlot::Link, "ReconnectDevice"}};

// Bytes never unconsumed in the link: the longest frame that may still be
// coming, a run of unframed bytes up to its bound, and one feed.
constexpr qsizetype kBufferBound = 2 * (kMaxPayload + kOverhead) + 0x10000;

struct Input {
    const uint8_t *data;
    size_t size;
    size_t pos = 0;

    bool atEnd() const { return pos >= size; }
    uint8_t byte() { return pos < size ? data[pos++] : 0; }
    QByteArray take(size_t n)
    {
        n = qMin(n, size - pos);
        const QByteArray bytes(reinterpret_cast<const char *>(data + pos), qsizetype(n));
        pos += n;
        return bytes;
    }
};

void fail(const char *what)
{
    std::fprintf(stderr, "link receive invariant broken: %s\n", what);
    std::abort();
}

void drainPty()
{
    char sink[65536];
    while (::read(ptyMaster, sink, sizeof sink) > 0) {
    }
}

// The sequence number of the request on the wire, as a device repeats it.
uint32_t inFlightSequence(const DeviceExchanger &link)
{
    return link.currentSequenceNumber() - 1;
}

// What a well-behaved device answers to the head of the queue.
QByteArray answerToHead(const DeviceExchanger &link, Input &in)
{
    if (link.pendingRequests().isEmpty())
        return {};
    const DeviceExchanger::QueueEntry head = link.pendingRequests().first();
    QByteArray payload;
    appendU32(payload, head.second == WriteAllSettings ? 1u : inFlightSequence(link));
    switch (head.second) {
    case ReadParam: {
        appendU16(payload, head.first);
        const SettingStateRecord *record = FindSettingRecord(head.first);
        const int size = record ? record->size : 1;
        payload.append(char(size));
        for (int i = 0; i < size; ++i)
            payload.append(char(in.byte()));
        return build(CmdParamValue, payload);
    }
    case WriteParam:
        return build(CmdWriteAck, payload);
    case SendDeviceCommand:
        payload.append(char(in.byte() % 3 == 0 ? 1 : 0));
        return build(CmdCommandAnswer, payload);
    case WriteAllSettings:
        payload.append(char(0));
        return build(CmdWriteAllResult, payload);
    case PasswordRequest:
        payload.append(char(52));
        return build(CmdPasswordResult, payload);
    case FileTransfer: {
        QByteArray data;
        data.append(char(head.first == 0 ? 2 : 3));
        data.append(char(in.byte() % 8 == 0 ? 3 : 0));
        if (head.first == 0)
            appendU16(data, uint16_t(in.byte() + 1));
        appendU16(payload, uint16_t(data.size()));
        payload.append(data);
        return build(CmdFileTransferAnswer, payload);
    }
    }
    return {};
}

void feed(DeviceExchanger &link, const QByteArray &bytes, uint8_t split)
{
    // A frame may arrive in two reads.
    const qsizetype cut = split && !bytes.isEmpty() ? qsizetype(split) % bytes.size() : 0;
    if (cut > 0)
        link.receiveBytes(bytes.left(cut));
    link.receiveBytes(bytes.mid(cut));
    if (link.pendingReceivedBytes() > kBufferBound)
        fail("the receive buffer grows without bound");
}

// Answers the head until the device counts as connected (identification).
void connectLink(DeviceExchanger &link, Input &in)
{
    QMetaObject::invokeMethod(&link, "GetDevType");
    for (int i = 0; i < 20 && !link.isConnected() && !link.pendingRequests().isEmpty(); ++i)
        feed(link, answerToHead(link, in), 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    // The link's diagnostic lines and its console note would only slow the
    // fuzzer down; libFuzzer reports on stderr.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    if (!std::freopen("/dev/null", "w", stdout))
        fail("cannot silence stdout");
    ptyMaster = posix_openpt(O_RDWR | O_NOCTTY);
    if (ptyMaster < 0 || grantpt(ptyMaster) != 0 || unlockpt(ptyMaster) != 0)
        fail("no pseudo-terminal");
    ptyPath = QString::fromLocal8Bit(ptsname(ptyMaster));
    fcntl(ptyMaster, F_SETFL, fcntl(ptyMaster, F_GETFL) | O_NONBLOCK);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in{data, size};
    set_default_settings();
    CurrentDeviceType = kTypes[in.byte() % (sizeof kTypes / sizeof kTypes[0])];

    auto link = std::make_unique<DeviceExchanger>();
    // Nothing fires by itself while an input runs; timer events come from the input.
    DeviceExchangerTimings timings;
    timings.answerTimeoutMs = timings.identifyDelayMs = timings.identifyDelayWithImageMs =
        timings.reconnectDelayMs = timings.firmwareWatchdogMs = timings.bootloaderBannerMs = 600000;
    link->setTimings(timings);
    if (!link->SearchDevice(ptyPath))
        fail("cannot open the pseudo-terminal");

    const uint8_t state = in.byte() % 9;
    if (state == 1)
        QMetaObject::invokeMethod(link.get(), "GetDevType");
    else if (state >= 2)
        connectLink(*link, in);
    switch (state) {
    case 3: link->LoadState(); break;
    case 4: link->LoadSettings(); break;
    case 5: link->SaveSettings(); break;
    case 6: link->SendBinaryData(in.take(in.byte() * 8u)); break;
    case 7:
        link->SetFirmware(in.take(in.byte() * 4u + 1));
        link->SendCommand(CMD_FIRMWARE_UPDATE);
        break;
    case 8:
        link->setParam(ID_FACTORY_SERIAL_NUMBER);
        link->SendPassword(1234);
        link->SendCommand(CMD_LINK_CHECK);
        break;
    default: break;
    }

    while (!in.atEnd()) {
        const uint8_t op = in.byte();
        switch (op % 5) {
        case 0: // raw bytes
            feed(*link, in.take(in.byte()), 0);
            break;
        case 1: { // a frame with a valid checksum, perhaps answering the request on the wire
            const uint8_t command = in.byte();
            QByteArray payload = in.take(in.byte());
            if ((op & 0x10) && payload.size() >= 4) {
                QByteArray sequence;
                appendU32(sequence, inFlightSequence(*link));
                payload.replace(0, 4, sequence);
            }
            QByteArray frame = build(command, payload);
            if (op & 0x20)
                frame[frame.size() - 1] = char(frame.back() ^ 0x01);
            feed(*link, frame, (op & 0x40) ? in.byte() : 0);
            break;
        }
        case 2: // the device's proper answer
            feed(*link, answerToHead(*link, in), (op & 0x40) ? in.byte() : 0);
            break;
        case 3: { // one of the link's timers runs out
            const TimerSlot &timer = kTimerSlots[(op >> 3) % std::size(kTimerSlots)];
            QObject *owner = link.get();
            if (timer.owner == TimerSlot::Receiver)
                owner = link->findChild<FrameReceiver *>();
            else if (timer.owner == TimerSlot::Bootloader)
                owner = link->findChild<BootloaderUpload *>();
            if (!QMetaObject::invokeMethod(owner, timer.slot))
                fail("a timer slot is missing");
            break;
        }
        case 4: // queued messages are shown
            QCoreApplication::processEvents();
            break;
        }
    }
    QCoreApplication::processEvents();
    link.reset();
    drainPty();
    return 0;
}
