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

    // SCHEDULE_COLLECTION by its fields, for an editor binding, and each field.
    static SettingBindings::EditorRecord fields();
    static ParamField typeField() { return at(0, 1); }
    static ParamField hourByteField() { return at(1, 1); }
    static ParamField weekdaysField() { return at(2, 1); }
    static ParamField daysField() { return at(3, 4); }
    static ParamField hoursField() { return at(7, 4); }
    static ParamField minutesField() { return at(11, 2); }

    uint8_t type() const { return uint8_t(get(typeField())); }
    void setType(uint8_t value) { set(typeField(), value); }
    uint8_t hourByte() const { return uint8_t(get(hourByteField())); }
    void setHourByte(uint8_t value) { set(hourByteField(), value); }
    // Bit k = weekday k, 1 Monday .. 7 Sunday; bit 0 reserved.
    uint8_t weekdays() const { return uint8_t(get(weekdaysField())); }
    void setWeekdays(uint8_t value) { set(weekdaysField(), value); }
    // Bit d = day d of the month; bit 0 the month's last day.
    uint32_t days() const { return uint32_t(get(daysField())); }
    void setDays(uint32_t value) { set(daysField(), value); }
    // Bit h = h:00; bits 24-31 reserved.
    uint32_t hours() const { return uint32_t(get(hoursField())); }
    void setHours(uint32_t value) { set(hoursField(), value); }
    // Bit m = minute 5m of every hour; bits 12-15 reserved.
    uint16_t minutes() const { return uint16_t(get(minutesField())); }
    void setMinutes(uint16_t value) { set(minutesField(), value); }

private:
    static ParamField at(int offset, int width);
    static qint64 get(const ParamField &f);
    static void set(const ParamField &f, qint64 value);
};
