#include "ZP71.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include "firmwaresteps.h"
#include "pagelists.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "smartsensors.h"
#include "ui_ZP71.h"
#include "translatedlist.h"

namespace {

const char *const kGuardModes[] = {
    QT_TRANSLATE_NOOP("ZP71", "short"),
    QT_TRANSLATE_NOOP("ZP71", "open"),
    QT_TRANSLATE_NOOP("ZP71", "short and open"),
};

const char *const kUpdateFirmware = QT_TRANSLATE_NOOP("ZP71", "Please, update device firmware");

// Newer settings are written above level 0 alone, and withheld at level 0
// alone (firmwaresteps.h).
using FirmwareSteps::kNewer;
using FirmwareSteps::kNotKnown;

} // namespace

ZP71::ZP71(DevicesInterface *) : FormPage(DEV_ZP71)
{
    initializeComboBoxes(this);
    for (QComboBox *box : {ui->ZP71_GuardInput1Setting, ui->ZP71_GuardInput2Setting}) {
        box->clear();
        for (int code = 1; code <= 3; ++code)
            TranslatedList::append(box, "ZP71", {{kGuardModes[code - 1], code}});
    }

    // The settings of newer firmware are written only from kNewer on;
    // level 0 shows the note in the lists it lacks (the transmission and
    // polling periods are still written, as the note's 0). The low threshold
    // is filled first, so a stored pair out of order keeps its high value
    // and shows the low one just below it.
    bindings.levelNote("ZP71", kUpdateFirmware);
    bindings.combo(ui->ZP71_TransmissionPeriod, field(Param::TRANS_PERIOD)).withheldBelow(kNotKnown)
        .combo(ui->ZP71_CollectionPeriodBox, field(Param::COLLECTION_PERIOD))
        .withheldBelow(kNotKnown).fromLevel(kNewer)
        .combo(ui->ZP71_TimeZoneBox, field(Param::TIMEZONE).signedValue())
        .withheldBelow(kNotKnown).fromLevel(kNewer)
        .combo(ui->ZP71_GuardInput1Setting, field(Param::INPUT1_GUARD_MODE))
        .combo(ui->ZP71_GuardInput2Setting, field(Param::INPUT2_GUARD_MODE))
        .spin(ui->ZP71_HeatTime, field(Param::ZP_HEAT_TIME))
        .checkCodes(ui->ZP71_InstantSendCheckBox, field(Param::INSTANT_SEND), 1, 0)
        .withheldBelow(kNotKnown).fromLevel(kNewer)
        .combo(ui->ZP71_OutOfRangeCollectionPeriodBox, field(Param::ALARM_COLLECTION_PERIOD))
        .fromLevel(kNewer)
        .spin(ui->ZP71_CurrentLowThreshold, field(Param::LIMIT_LOW))
        .withheldBelow(kNotKnown).fromLevel(kNewer)
        .spin(ui->ZP71_CurrentHighThreshold, field(Param::LIMIT_HIGH))
        .withheldBelow(kNotKnown).fromLevel(kNewer)
        .tie(ui->ZP71_CurrentLowThreshold, ui->ZP71_CurrentHighThreshold)
        .combo(ui->ZP71_PollingPeriod, field(Param::POLLING_PERIOD)).withheldBelow(kNotKnown)
        .spin(ui->zp71CollectionOffset, field(Param::OFFSET_COLLECTION_PERIOD))
        .spin(ui->ZP71_NumMeasurments, field(Param::COUNT_CURRENT_MEASURMENT));
    // Until a level is given none is known.
    FormPage::setFirmwareVersion(kNotKnown);
    // With the boxes' ranges (low at most 2499, high at least 201) the pair
    // always settles with low < high.
    ThresholdGuard::keepOrdered(ui->ZP71_CurrentLowThreshold, ui->ZP71_CurrentHighThreshold);
}

void ZP71::fillCurrentDevSettings()
{
    FormPage::fillCurrentDevSettings();
    // Below newer firmware the out-of-range list stands in for the
    // collection period.
    if (bindings.firmwareLevel() < kNewer)
        showCollectionPeriod(ui->ZP71_OutOfRangeCollectionPeriodBox);
}

void ZP71::setFirmwareVersion(int firmwareLevel)
{
    FormPage::setFirmwareVersion(FirmwareSteps::of(firmwareLevel));
}

void ZP71::updateState(int firmwareLevel)
{
    updateStatesLabels(this);
    setFirmwareVersion(firmwareLevel);
    ui->ZP71LoRaWANClass->setText(PageLists::loraWanClassText());
}

namespace {
const PageRegistration registration{PageFamily{
    "ZP71",
    {{DEV_ZP71, 15, QT_TRANSLATE_NOOP("MainWindow", "Norq ZP-71")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new ZP71(nullptr); }}};
} // namespace
