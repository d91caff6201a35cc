/*
 * Builds the settings page of a guard sensor that arms itself after a chosen time. The arming-time
 * list is filled from kGuardIntervals, then four controls are bound to device parameters. The
 * period and time-zone lists are withheld below FirmwareSteps::kCurrent and show the update note
 * instead. setFirmwareVersion turns the raw level into a generation before the base class sees it.
 */
#include "FY0707.h"
#include "firmwaresteps.h"

#include "pageregistry.h"
#include "parameterids.h"
#include "smartsensors.h"
#include "ui_FY0707.h"
#include "translatedlist.h"

namespace {
const char *const kContext = "FY0707";
// The single item of the lists withheld from firmware of level 0.
const char *const kUpdateFirmware = QT_TRANSLATE_NOOP("FY0707", "Please, update device firmware");
} // namespace

FY0707::FY0707(DevicesInterface *) : FormPage(DEV_FY0707)
{
    initializeComboBoxes(this);
    // Cleared first, so the list holds only the generated items, whatever initializeComboBoxes or
    // the form had put there.
    ui->FY0707_AlarmThreshold->clear();
    for (int minutes : kGuardIntervals)
        TranslatedList::append(ui->FY0707_AlarmThreshold, kContext, {{QT_TRANSLATE_NOOP("FY0707", "%1 min"), minutes}});

    // Level 0 shows the note in the period and time-zone lists and writes it as 0.
    bindings.levelNote(kContext, kUpdateFirmware);
    bindings.combo(ui->FY0707_TransmissionPeriod, field(Param::TRANS_PERIOD)).withheldBelow(FirmwareSteps::kCurrent)
        .combo(ui->FY0707_AlarmThreshold, field(Param::ALARM_THRESHOLD))
        .combo(ui->FY0707_TimeZoneBox, field(Param::TIMEZONE).signedValue()).withheldBelow(FirmwareSteps::kCurrent)
        .flag(ui->FY0707_ArmingCheckBox, field(Param::AUTOARMING_MESSAGE_ENABLE));
}

void FY0707::setFirmwareVersion(int firmwareLevel)
{
    // The base class gets the generation, not the raw level, so the withheldBelow checks in the
    // constructor compare FirmwareSteps values.
    FormPage::setFirmwareVersion(FirmwareSteps::generation(firmwareLevel));
}

namespace {
const PageRegistration registration{PageFamily{
    "FY0707",
    {{DEV_FY0707, 33, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-FY0707")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new FY0707(nullptr); }}};
} // namespace
