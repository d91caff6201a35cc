#pragma once
// The M-Bus converter's collection schedule (SCHEDULE_COLLECTION, 13 bytes):
// when the device collects its meters' data. Reads and writes go straight to
// the parameter image, so every holder of a TSchedule sees the same record.

#include <cstdint>

#include "settingbindings.h"

class TSchedule
{
public:
    enum Type : uint8_t { Unset = 0, Hourly = 1, Daily = 2, Monthly = 3, Weekly = 4 };

    // Bits of the hour byte.
    static constexpr uint8_t HourBits = 0x1F;     // collection hour of the monthly and weekly types
    static constexpr uint8_t RandomTimeBit = 0x80; // random communication time during the day

    uint8_t type() const { return uint8_t(get(0, 1)); }
    void setType(uint8_t value) { set(0, 1, value); }
    uint8_t hourByte() const { return uint8_t(get(1, 1)); }
    void setHourByte(uint8_t value) { set(1, 1, value); }
    // Bit k = weekday k, 1 Monday .. 7 Sunday; bit 0 reserved.
    uint8_t weekdays() const { return uint8_t(get(2, 1)); }
    void setWeekdays(uint8_t value) { set(2, 1, value); }
    // Bit d = day d of the month; bit 0 the month's last day.
    uint32_t days() const { return uint32_t(get(3, 4)); }
    void setDays(uint32_t value) { set(3, 4, value); }
    // Bit h = h:00; bits 24-31 reserved.
    uint32_t hours() const { return uint32_t(get(7, 4)); }
    void setHours(uint32_t value) { set(7, 4, value); }
    // Bit m = minute 5m of every hour; bits 12-15 reserved.
    uint16_t minutes() const { return uint16_t(get(11, 2)); }
    void setMinutes(uint16_t value) { set(11, 2, value); }

private:
    static qint64 get(int offset, int width);
    static void set(int offset, int width, qint64 value);
};
