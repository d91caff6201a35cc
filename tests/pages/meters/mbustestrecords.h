#pragma once
// Records of the M-Bus converter's settings as its tests build them, and a
// device that holds a valid value in each of the page's ten settings.

#include <QByteArray>
#include <QList>
#include <QPair>

#include <cstdint>

#include "parameterids.h"

namespace MbusTestRecords {

inline QByteArray littleEndian(uint64_t value, int width)
{
    QByteArray bytes;
    for (int i = 0; i < width; ++i)
        bytes.append(char(value >> (8 * i)));
    return bytes;
}

// One universal poll row: period, timeout, command bytes (the field is 20),
// length, send answer.
inline QByteArray commandRecord(int period, int timeout, const QByteArray &command, int length, int sendAnswer)
{
    QByteArray bytes = littleEndian(uint8_t(period), 1) + littleEndian(uint16_t(timeout), 2);
    bytes += command.left(20).leftJustified(20, '\0');
    return bytes + littleEndian(uint8_t(length), 1) + littleEndian(uint8_t(sendAnswer), 1);
}

// A collection schedule: type, hour byte, weekdays, days, hours, minutes.
inline QByteArray scheduleRecord(int type, int hourByte, int weekdays, uint32_t days, uint32_t hours, int minutes)
{
    return littleEndian(uint8_t(type), 1) + littleEndian(uint8_t(hourByte), 1) + littleEndian(uint8_t(weekdays), 1)
           + littleEndian(days, 4) + littleEndian(hours, 4) + littleEndian(uint16_t(minutes), 2);
}

// Meter codes of slots 1..10 in the device below, and their addresses.
constexpr int kSlotCodes[10] = {1, 2, 4, 7, 8, 9, 10, 12, 14, 26};
inline uint32_t slotAddress(int slot)
{
    return slot == 10 ? 4294967295u : uint32_t(slot * 111111);
}

// Weekly at 05 GMT on Monday and Friday, with every reserved bit set.
inline QByteArray weeklySchedule()
{
    return scheduleRecord(4, 0x65, 0x23, 0x80000001u, 0xAB000F0Fu, 0xF00F);
}

// A device that holds a valid value in every one of the page's settings:
// speed 19200, timeout 3000 ms, single meter 7, ten slots, warm-up 200 s,
// standard polling, two poll rows, weekly schedule, 12 hours, UTC-03:30.
inline QList<QPair<uint16_t, QByteArray>> deviceSettings()
{
    QByteArray meters;
    for (int slot = 1; slot <= 10; ++slot)
        meters += littleEndian(uint8_t(kSlotCodes[slot - 1]), 1) + littleEndian(slotAddress(slot), 4);
    QByteArray twenty;
    for (int i = 1; i <= 20; ++i)
        twenty.append(char(i));
    QByteArray commands = commandRecord(2, 500, QByteArray::fromHex("680B0B68"), 4, 1)
                          + commandRecord(7, 65535, twenty, 20, 0);
    for (int row = 3; row <= 10; ++row)
        commands += commandRecord(4, 0, QByteArray(), 0, 0);
    return {
        {Param::MBUS_INTERFACE_SPEED, littleEndian(8, 1)},
        {Param::INTERFACE_ANS_TIMEOUT, littleEndian(3000, 2)},
        {Param::MBUS_DEVICE_TYPE, littleEndian(7, 1)},
        {Param::MBUS_METER_TYPE, meters},
        {Param::ZP_HEAT_TIME, littleEndian(200, 1)},
        {Param::MBUS_UNIVERSAL_POLL_EN, littleEndian(0, 1)},
        {Param::MBUS_COMMAND, commands},
        {Param::SCHEDULE_COLLECTION, weeklySchedule()},
        {Param::TRANS_PERIOD, littleEndian(3, 1)},
        {Param::TIMEZONE, littleEndian(uint16_t(-210), 2)},
    };
}

} // namespace MbusTestRecords
