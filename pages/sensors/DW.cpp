#include "DW.h"

DW::DW(EDeviceType type, DevicesInterface *parent)
    : LogStandInPage(QT_TRANSLATE_NOOP("StandInPage", "Norq DW hub"), type,
                     QStringLiteral("DeviceOutput_2"), parent)
{
}
