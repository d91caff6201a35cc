#include "smartsensors.h"

#include <QComboBox>

#include "settingbindings.h"
#include "withheldlist.h"

QString angleText(uint16_t stateId)
{
    return QString::number(readField(field(stateId).signedValue()).value_or(0)) + QStringLiteral("\u00B0");
}

void followFirmwareLevel(WithheldList &list, int firmwareLevel, const char *context, SettingBindings &bindings)
{
    if (firmwareLevel == 0) {
        list.withhold(context, kUpdateFirmwareSource);
    } else if (list.isWithheld()) {
        list.restore();
        bindings.fill(list.list());
    }
}
