/*
 * Builds and checks the link's wire frames and reads and writes their little-endian fields.
 * build() lays out sync, length, command and payload, then appends a CRC-16 over those bytes.
 * crcMatchesAt() and wholeFrameAt() recompute that CRC over a received frame's header and payload
 * and compare it with the two bytes that follow. The two classifiers sort command bytes by who
 * sends them, and lineTimeMs() turns a byte count into a wait.
 */
#include "linkframe.h"

#include <QtGlobal>

#include <limits>

#include "crc_lib.h"

namespace LinkFrame {

bool isHostRequestCode(uint8_t command)
{
    switch (command) {
    // Code 0x00 is accepted as a host request along with the listed commands.
    case 0x00:
    case CmdDeviceCommand:
    case CmdWriteParam:
    case CmdReadParam:
    case CmdWriteAll:
    case CmdPassword:
    case CmdFileTransfer:
        return true;
    default:
        return false;
    }
}

bool isDeviceFrameCode(uint8_t command)
{
    switch (command) {
    case CmdCommandAnswer:
    case CmdWriteAck:
    case CmdParamValue:
    case CmdText:
    case CmdBootloaderStatus:
    case CmdWriteAllResult:
    case CmdPasswordResult:
    case CmdFileTransferAnswer:
        return true;
    default:
        return false;
    }
}

void appendU16(QByteArray &out, uint16_t value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

void appendU32(QByteArray &out, uint32_t value)
{
    appendU16(out, uint16_t(value & 0xFFFF));
    appendU16(out, uint16_t(value >> 16));
}

uint16_t readU16(const QByteArray &data, int offset)
{
    // Low byte first: the bytes 0x34, 0x12 read as 0x1234.
    return uint16_t(uint8_t(data[offset]) | (uint8_t(data[offset + 1]) << 8));
}

uint32_t readU32(const QByteArray &data, int offset)
{
    return uint32_t(readU16(data, offset)) | (uint32_t(readU16(data, offset + 2)) << 16);
}

QByteArray build(uint8_t command, const QByteArray &payload)
{
    Q_ASSERT(payload.size() <= kMaxPayload);
    QByteArray frame;
    // The reservation leaves room for the header and the CRC around the payload.
    frame.reserve(payload.size() + kOverhead);
    frame.append(char(kSync));
    appendU16(frame, uint16_t(payload.size()));
    frame.append(char(command));
    frame.append(payload);
    // The CRC covers the L + 4 bytes already in the frame, header and payload.
    appendU16(frame, crc16_fast(reinterpret_cast<const uint8_t *>(frame.constData()),
                                uint16_t(frame.size())));
    return frame;
}

uint16_t expectedCrc(const QByteArray &frame, int payloadLength)
{
    return crc16_fast(reinterpret_cast<const uint8_t *>(frame.constData()),
                      uint16_t(payloadLength + kHeaderSize));
}

bool crcMatches(const QByteArray &frame, int payloadLength)
{
    return crcMatchesAt(frame, 0, payloadLength);
}

bool crcMatchesAt(const QByteArray &data, qsizetype offset, int payloadLength)
{
    const uint16_t crc = crc16_fast(reinterpret_cast<const uint8_t *>(data.constData() + offset),
                                    uint16_t(payloadLength + kHeaderSize));
    // The stored CRC sits right after the payload, at offset + L + 4.
    return crc == readU16(data, int(offset) + payloadLength + kHeaderSize);
}

qsizetype wholeFrameAt(const QByteArray &data, qsizetype at)
{
    const qsizetype have = data.size() - at;
    // Too few bytes for even an empty frame, or no sync byte at `at`: no frame starts here.
    if (have < kOverhead || uint8_t(data[at]) != kSync)
        return 0;
    const int length = readU16(data, int(at) + 1);
    // An oversized length is rejected, and so is a frame not yet fully received: with L = 3, nine
    // bytes must follow `at`.
    if (length > kMaxPayload || have < length + kOverhead)
        return 0;
    return crcMatchesAt(data, at, length) ? length + kOverhead : 0;
}

int lineTimeMs(qint64 bytes, qint32 baudRate)
{
    const qint64 baud = qMax<qint64>(baudRate, 1);
    // Each byte takes ten bits, so 100 bytes at 9600 baud give 1000000 / 9600 = 104, plus 1 = 105
    // ms. A baud rate below 1 counts as 1, and the result is capped at half of int's maximum.
    return int(qMin<qint64>(bytes * 10 * 1000 / baud + 1, std::numeric_limits<int>::max() / 2));
}

} // namespace LinkFrame
