#pragma once
// One meter slot of the M-Bus converter's MBUS_METER_TYPE: ten records back
// to back, slot 1 first, each a meter code and the meter's M-Bus address.

#include "parameterids.h"
#include "settingbindings.h"

struct MbusMeterRecord {
    static constexpr int Size = 5;
    static constexpr int Count = 10;

    // Fields of slot 1..Count.
    static ParamField meterCode(int slot) { return field(Param::MBUS_METER_TYPE).at(start(slot), 1); }
    static ParamField address(int slot) { return field(Param::MBUS_METER_TYPE).at(start(slot) + 1, 4); }

private:
    static int start(int slot) { return (slot - 1) * Size; }
};
