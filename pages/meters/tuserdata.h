#pragma once
// The free user data bytes of USER_DATA, as the device stores them.

#include <cstdint>
#include <cstring>

#pragma pack(push, 1)
struct TUserData {
    static constexpr int MaxBytes = 64;

    uint8_t length = 0;          // valid data bytes, 0..64
    uint8_t data[MaxBytes] = {}; // only the first `length` carry meaning

    static TUserData load(const uint8_t *p)
    {
        TUserData record;
        std::memcpy(&record, p, sizeof record);
        return record;
    }
    void store(uint8_t *p) const { std::memcpy(p, this, sizeof *this); }
};
#pragma pack(pop)
static_assert(sizeof(TUserData) == 65, "TUserData is the 65-byte USER_DATA record");
