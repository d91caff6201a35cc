#pragma once
// Byte-level helpers of the device link's wire frames:
//   0xAA, u16 payload length L, command, L payload bytes, u16 CRC-16/CCITT-FALSE
// over everything before the CRC. All multi-byte fields are little-endian.
// The host and the simulated device of the tests share these helpers; the
// tests pin the exact bytes against fixed vectors so a shared mistake shows.

#include <QByteArray>
#include <cstdint>

namespace LinkFrame {

constexpr uint8_t kSync = 0xAA;
constexpr int kHeaderSize = 4;   // sync, length, command
constexpr int kOverhead = 6;     // header and CRC
// The CRC routine takes a 16-bit length and covers L + 4 bytes.
constexpr int kMaxPayload = 65531;
// A bootloader status: the bytes done and the image's total (u32 each), then
// the status code.
constexpr int kStatusPayload = 9;

enum Command : uint8_t {
    CmdDeviceCommand = 0x02,
    CmdCommandAnswer = 0x03,
    CmdWriteParam = 0x04,
    CmdWriteAck = 0x05,
    CmdReadParam = 0x06,
    CmdParamValue = 0x07,
    CmdText = 0x08,
    CmdBootloaderStatus = 0x09,
    CmdWriteAll = 0x0A,
    CmdWriteAllResult = 0x0B,
    CmdPassword = 0x0C,
    CmdPasswordResult = 0x0D,
    CmdFileTransfer = 0x0E,
    CmdFileTransferAnswer = 0x0F,
};

// Codes of the host's own requests, which some connections echo back.
bool isHostRequestCode(uint8_t command);
// Codes of the frames the device sends: its answers, text and bootloader
// status.
bool isDeviceFrameCode(uint8_t command);

QByteArray build(uint8_t command, const QByteArray &payload);

// The frame's checksum as it should be; `frame` holds at least L + 6 bytes.
uint16_t expectedCrc(const QByteArray &frame, int payloadLength);
bool crcMatches(const QByteArray &frame, int payloadLength);
// The same for a frame that starts at `offset` of `data`.
bool crcMatchesAt(const QByteArray &data, qsizetype offset, int payloadLength);
// The length of the whole frame with a good checksum that starts at `at` of
// `data`, or 0 where none does.
qsizetype wholeFrameAt(const QByteArray &data, qsizetype at);

void appendU16(QByteArray &out, uint16_t value);
void appendU32(QByteArray &out, uint32_t value);
// Callers check the bounds first.
uint16_t readU16(const QByteArray &data, int offset);
uint32_t readU32(const QByteArray &data, int offset);

// Milliseconds `bytes` take on a line of `baudRate` (ten bits a byte), rounded
// up by one so a wait built on it never ends before the last byte.
int lineTimeMs(qint64 bytes, qint32 baudRate);

} // namespace LinkFrame
