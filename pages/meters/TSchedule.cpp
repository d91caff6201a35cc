/*
 * Maps the schedule's accessors onto the SCHEDULE_COLLECTION fields of the parameter image.
 */
#include "TSchedule.h"

#include "parameterids.h"

SettingBindings::EditorRecord TSchedule::fields()
{
    // Type, hour byte, weekdays, days, hours, minutes.
    return SettingBindings::EditorRecord::withFields(Param::SCHEDULE_COLLECTION, {1, 1, 1, 4, 4, 2});
}

ParamField TSchedule::at(int offset, int width)
{
    return field(Param::SCHEDULE_COLLECTION).at(offset, width);
}

qint64 TSchedule::get(const ParamField &f)
{
    // An unreadable field reads as 0, which type() gives as Unset.
    return readField(f).value_or(0);
}

void TSchedule::set(const ParamField &f, qint64 value)
{
    writeField(f, value);
}
