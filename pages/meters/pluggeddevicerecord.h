#pragma once
// One standard meter polled by the second-generation interface counters
// (KV_PLUGGED_DEVICE_1 .. KV_PLUGGED_DEVICE_6), little-endian.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct PluggedDeviceRecord {
    uint8_t type;     // PluggedMeterType
    uint32_t address; // meter address

    static constexpr int TypeOffset = 0;
    static constexpr int TypeWidth = 1;
    static constexpr int AddressOffset = 1;
    static constexpr int AddressWidth = 4;
};
#pragma pack(pop)
static_assert(sizeof(PluggedDeviceRecord) == 5, "PluggedDeviceRecord is a 5-byte record");
static_assert(offsetof(PluggedDeviceRecord, address) == PluggedDeviceRecord::AddressOffset,
              "the address follows the type byte");
