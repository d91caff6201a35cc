/*
 * Each row record sits at a fixed offset inside MBUS_COMMAND and reads and writes its fields in
 * the parameter image. The command's bytes and its length byte are always written together.
 */
#include "MbusCommandRecord.h"

#include <QtGlobal>

#include <cstring>

#include "parameterids.h"

// Row 1 starts at byte 0 and row 10 at byte 225; row 0 gives -25, which commandBytes refuses.
MbusCommandRecord::MbusCommandRecord(int row)
    : m_start((row - 1) * Size)
{
}

SettingBindings::EditorRecord MbusCommandRecord::fields()
{
    // Period, answer timeout, command, length, send answer.
    return SettingBindings::EditorRecord::withFields(Param::MBUS_COMMAND, {1, 2, CommandSize, 1, 1});
}

ParamField MbusCommandRecord::at(int offset, int width) const
{
    return field(Param::MBUS_COMMAND).at(m_start + offset, width);
}

uint8_t *MbusCommandRecord::commandBytes() const
{
    uint8_t *record = parameterBytes(Param::MBUS_COMMAND);
    // If the record does not fit whole in the parameter, the result is null: command() is then
    // empty and setCommand writes nothing.
    if (!record || m_start < 0 || m_start + Size > parameterSize(Param::MBUS_COMMAND))
        return nullptr;
    return record + commandField().offset;
}

QByteArray MbusCommandRecord::command() const
{
    const uint8_t *bytes = commandBytes();
    if (!bytes)
        return QByteArray();
    // A stored length of 255 reads 20 bytes; an unreadable length reads none.
    const int used = int(qMin<qint64>(readField(length()).value_or(0), CommandSize));
    return QByteArray(reinterpret_cast<const char *>(bytes), used);
}

void MbusCommandRecord::setCommand(const QByteArray &bytes) const
{
    uint8_t *target = commandBytes();
    if (!target)
        return;
    // Input longer than 20 bytes is cut to 20, and the length is written as 20.
    const int used = int(qMin<qsizetype>(bytes.size(), CommandSize));
    // Zeroing first clears the tail left by a longer earlier command.
    std::memset(target, 0, CommandSize);
    std::memcpy(target, bytes.constData(), size_t(used));
    writeField(length(), used);
}
