/*
 * Builds the PT0707 alarm-button page. It fills the notification-mode list, binds the timing,
 * accelerometer, period and time-zone controls to device fields, and on each update turns the
 * button-state code into a text.
 */
#include "PT0707.h"

#include "pageregistry.h"
#include "parameterids.h"
#include "ui_PT0707.h"
#include "translatedlist.h"

namespace {
const char *const kContext = "PT0707";

// Texts of the button states 1 to 5; every other value is unknown.
const char *const kButtonStates[] = {
    QT_TRANSLATE_NOOP("PT0707", "Idle"),
    QT_TRANSLATE_NOOP("PT0707", "Pressed, alarm generating"),
    QT_TRANSLATE_NOOP("PT0707", "Alarm received by server"),
    QT_TRANSLATE_NOOP("PT0707", "Alarm cancelled"),
    QT_TRANSLATE_NOOP("PT0707", "Alarm accepted"),
};
} // namespace

PT0707::PT0707(DevicesInterface *) : FormPage(DEV_PT0707)
{
    initializeComboBoxes(this);
    // The codes run opposite to the list order: "Simple" is 1 and "With confirmation" is 0.
    TranslatedList::append(ui->ptNotifyMode, kContext, {{QT_TRANSLATE_NOOP("PT0707", "Simple"), 1},
                                                        {QT_TRANSLATE_NOOP("PT0707", "With confirmation"), 0}});

    bindings.spin(ui->PT0707_HeatTime, field(Param::ZP_HEAT_TIME))
        .spin(ui->PT0707_CollectionPeriodOutOfThresold, field(Param::ALARM_COLLECTION_PERIOD))
        .flag(ui->PT0707_AccelDisableCheckBox, field(Param::ACCELEROMETER_DISABLE))
        .combo(ui->PT_CollectionPeriod, field(Param::COLLECTION_PERIOD))
        .combo(ui->PT_TransmissionPeriod, field(Param::TRANS_PERIOD))
        .combo(ui->PT_TimeZone, field(Param::TIMEZONE).signedValue())
        .combo(ui->ptNotifyMode, field(Param::NOTIFICATION_MODE));
}

void PT0707::updateState(int)
{
    updateStatesLabels(this);
    const qint64 state = readField(field(Param::LORA_BUTT_ON)).value_or(0);
    // State 3, for example, shows kButtonStates[2], "Alarm received by server"; a missing field
    // (read as 0) or any value above 5 reads "Unknown".
    ui->PT0707_CurrentState->setText(state >= 1 && state <= 5 ? tr(kButtonStates[state - 1]) : tr("Unknown"));
}

namespace {
const PageRegistration registration{PageFamily{
    "PT0707",
    {{DEV_PT0707, 40, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-PT0707")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new PT0707(nullptr); }}};
} // namespace
