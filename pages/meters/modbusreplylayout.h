#pragma once
// MODBUS_DATA_KV33: what the device read over Modbus for the rows of
// MODBUS_SETUP_KV33. Each used row's share follows the share of the used row
// before it, without gaps; rows without a function take no room.

#include <QByteArray>

struct ModbusReplyLayout {
    static constexpr int Size = 40;

    // Bytes of one row's share: two per register (functions 3 and 4), one
    // per started eight bits (functions 1 and 2), none for an unused row.
    static int shareBytes(int function, int count)
    {
        if (function <= 0 || count <= 0)
            return 0;
        return function > 2 ? 2 * count : (count + 7) / 8;
    }

    // The part of `reply` a share at `offset` covers; never past the field.
    static QByteArray share(const QByteArray &reply, int offset, int bytes)
    {
        const int end = qMin(offset + bytes, qMin(int(reply.size()), Size));
        return offset < end ? reply.mid(offset, end - offset) : QByteArray();
    }
};
