/*
 * Builds the alarm-threshold and sensitivity lists, binds them and both period lists, and
 * withholds the period lists below the current firmware generation. The tilt-angle label shows the
 * firmware note in place of the angle when the generation is not current. Retranslation then keeps
 * that note in the new language.
 */
#include "BQ0707.h"
#include "firmwaresteps.h"

#include "pageregistry.h"
#include "parameterids.h"
#include "smartsensors.h"
#include "ui_BQ0707.h"
#include "translatedlist.h"

namespace {
const char *const kContext = "BQ0707";
const char *const kUpdateFirmware = QT_TRANSLATE_NOOP("BQ0707", "Please, update device firmware");
} // namespace

BQ0707::BQ0707(DevicesInterface *) : FormPage(DEV_BQ0707)
{
    // One item per entry of kGuardIntervals, coded by its number of seconds.
    for (int seconds : kGuardIntervals)
        TranslatedList::append(ui->BQ0707_AlarmThreshold, kContext, {{QT_TRANSLATE_NOOP("BQ0707", "%1 sec"), seconds}});
    TranslatedList::append(ui->BQ0707_Sensivity, kContext, {{QT_TRANSLATE_NOOP("BQ0707", "low"), 1},
                                                            {QT_TRANSLATE_NOOP("BQ0707", "mid"), 2},
                                                            {QT_TRANSLATE_NOOP("BQ0707", "high"), 3}});
    initializeComboBoxes(this);

    // Level 0 shows the note in the period lists and writes it as 0.
    bindings.levelNote(kContext, kUpdateFirmware);
    // The collection and transmission periods are withheld below FirmwareSteps::kCurrent; the
    // other two lists always collect.
    bindings.combo(ui->BQ0707_AlarmThreshold, field(Param::ALARM_THRESHOLD))
        .combo(ui->BQ0707_Sensivity, field(Param::SENSOR_SENSIVITY))
        .combo(ui->BQ0707_CollectionPeriodBox, field(Param::COLLECTION_PERIOD)).withheldBelow(FirmwareSteps::kCurrent)
        .combo(ui->BQ0707_TransmissionPeriod, field(Param::TRANS_PERIOD)).withheldBelow(FirmwareSteps::kCurrent);
}

void BQ0707::updateState(int firmwareLevel)
{
    updateStatesLabels(this);
    // This test uses the raw level: any non-zero level shows the angle and level 0 shows the note.
    ui->BQ0707_TitlAngleLabel->setText(firmwareLevel != 0 ? angleText(Param::TILT_ANGLE) : tr(kUpdateFirmware));
}

void BQ0707::setFirmwareVersion(int firmwareLevel)
{
    // The base page gets the generation, not the raw level, so withheldBelow compares against
    // generations.
    FormPage::setFirmwareVersion(FirmwareSteps::generation(firmwareLevel));
    const bool current = FirmwareSteps::generation(firmwareLevel) == FirmwareSteps::kCurrent;
    ui->BQ0707_TiltAngleLabel2->setEnabled(current);
    ui->BQ0707_TitlAngleLabel->setEnabled(current);
    // A current generation empties the label until updateState puts the angle in.
    ui->BQ0707_TitlAngleLabel->setText(current ? QString() : tr(kUpdateFirmware));
}

void BQ0707::retranslate()
{
    // The base retranslation runs first; the note was translated when it was set, so it is set
    // again here in the new language.
    FormPage::retranslate();
    // A disabled tilt angle is the one firmware of level 0 cannot report.
    if (!ui->BQ0707_TitlAngleLabel->isEnabled())
        ui->BQ0707_TitlAngleLabel->setText(tr(kUpdateFirmware));
}

namespace {
// The factory ignores the device type it gets and creates the page with no parent.
const PageRegistration registration{PageFamily{
    "BQ0707",
    {{DEV_BQ0707, 31, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-BQ0707")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new BQ0707(nullptr); }}};
} // namespace
