#pragma once
// One row of the M-Bus converter's universal poll: a raw command the device
// sends to its meters, with its polling period, answer timeout and whether
// the meter's answer goes out over the radio. Ten records back to back in
// MBUS_COMMAND, row 1 first. Reads and writes go to the parameter image.

#include <QByteArray>

#include <cstdint>

#include "settingbindings.h"

class MbusCommandRecord
{
public:
    static constexpr int Size = 25;
    static constexpr int Count = 10;
    static constexpr int CommandSize = 20;

    // Row 1..Count of MBUS_COMMAND.
    explicit MbusCommandRecord(int row);

    // MBUS_COMMAND by the fields of its rows, for an editor binding.
    static SettingBindings::EditorRecord fields();

    ParamField period() const { return at(0, 1); }        // Period code
    ParamField answerTimeout() const { return at(1, 2); } // milliseconds
    ParamField commandField() const { return at(3, CommandSize); } // the command's bytes, zero after them
    ParamField length() const { return at(23, 1); }       // command bytes in use
    ParamField sendAnswer() const { return at(24, 1); }   // 0 off, otherwise on

    // The command's bytes; a length past the field gives the whole field.
    QByteArray command() const;
    // Zeroes the field, puts `bytes` (at most CommandSize) at its start and
    // sets the length to their number.
    void setCommand(const QByteArray &bytes) const;

private:
    ParamField at(int offset, int width) const;
    uint8_t *commandBytes() const;

    int m_start;
};
