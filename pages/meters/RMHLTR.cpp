#include "RMHLTR.h"

#include <QSpinBox>

#include "pageregistry.h"
#include "parameterids.h"
#include "ui_RMHLTR.h"

RMHLTR::RMHLTR(DevicesInterface *) : FormPage(DEV_RMHLTR)
{
    initializeComboBoxes(this);
    // The spin box takes 1 to 15 days; a stored period outside shows at the
    // nearer end and is written back so.
    bindings.combo(ui->RV3_TimeZone, field(Param::TIMEZONE).signedValue())
        .spin(ui->rv3PeriodByDay, field(Param::TRANS_PERIOD_BY_DAY));
}

void RMHLTR::updateState(int)
{
    updateStatesLabels(this);
}

namespace {
const PageRegistration registration{PageFamily{
    "RMHLTR",
    {{DEV_RMHLTR, 45, QT_TRANSLATE_NOOP("MainWindow", "RM HLTR Betar")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new RMHLTR(nullptr); }}};
} // namespace
