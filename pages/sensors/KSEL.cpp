#include "KSEL.h"

KSEL::KSEL(DevicesInterface *parent)
    : LogStandInPage(QT_TRANSLATE_NOOP("StandInPage", "Norq KSEL insulation monitoring module"),
                     DEV_KSEL, QStringLiteral("DeviceOutput_2"), parent)
{
}
