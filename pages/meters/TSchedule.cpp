#include "TSchedule.h"

#include "parameterids.h"

qint64 TSchedule::get(int offset, int width)
{
    return readField(field(Param::SCHEDULE_COLLECTION).at(offset, width)).value_or(0);
}

void TSchedule::set(int offset, int width, qint64 value)
{
    writeField(field(Param::SCHEDULE_COLLECTION).at(offset, width), value);
}
