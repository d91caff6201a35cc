#include "ZT71.h"
#include "firmwaresteps.h"

#include <QCheckBox>
#include <QComboBox>

#include "pagelists.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "smartsensors.h"
#include "ui_ZT71.h"
#include "translatedlist.h"

namespace {

const char *const kGuardModes[] = {
    QT_TRANSLATE_NOOP("ZT71", "short"),
    QT_TRANSLATE_NOOP("ZT71", "open"),
    QT_TRANSLATE_NOOP("ZT71", "short and open"),
};

const char *const kUpdateFirmware = QT_TRANSLATE_NOOP("ZT71", "Please, update device firmware");

// Degrees Celsius; item k of the high list is item k of the low list plus one.
constexpr int kLowestThreshold = -55;
constexpr int kHighestThreshold = 100;

} // namespace

ZT71::ZT71(DevicesInterface *) : FormPage(DEV_ZT71)
{
    initializeComboBoxes(this);
    for (int code = 1; code <= 3; ++code)
        TranslatedList::append(ui->ZT71_GuardInput1Setting, "ZT71", {{kGuardModes[code - 1], code}});
    addThresholdPair(ui->ZT71_TempLowThresholdBox, ui->ZT71_TempHiThresholdBox, kLowestThreshold, kHighestThreshold);

    // Level 0 writes only the transmission period (its note's 0) and the
    // guard condition; the lists it lacks show the note. The high threshold
    // is filled first, so a stored pair out of order keeps its low value and
    // shows the high one a degree above it.
    bindings.levelNote("ZT71", kUpdateFirmware);
    bindings.combo(ui->ZT71_TransmissionPeriod, field(Param::TRANS_PERIOD)).withheldBelow(FirmwareSteps::kCurrent)
        .combo(ui->ZT71_CollectionPeriodBox, field(Param::COLLECTION_PERIOD))
        .withheldBelow(FirmwareSteps::kCurrent).fromLevel(FirmwareSteps::kCurrent)
        .combo(ui->ZT71_TimeZoneBox, field(Param::TIMEZONE).signedValue())
        .withheldBelow(FirmwareSteps::kCurrent).fromLevel(FirmwareSteps::kCurrent)
        .combo(ui->ZT71_GuardInput1Setting, field(Param::INPUT1_GUARD_MODE))
        .checkCodes(ui->ZT71_InstantSendCheckBox, field(Param::INSTANT_SEND), 1, 0)
        .withheldBelow(FirmwareSteps::kCurrent).fromLevel(FirmwareSteps::kCurrent)
        .combo(ui->ZT71_CollectionPeriodOutOfThresholdBox, field(Param::ALARM_COLLECTION_PERIOD))
        .fromLevel(FirmwareSteps::kCurrent)
        .combo(ui->ZT71_TempHiThresholdBox, field(Param::TEMPERATURE_LIMIT_HIGH).signedValue())
        .withheldBelow(FirmwareSteps::kCurrent).fromLevel(FirmwareSteps::kCurrent)
        .combo(ui->ZT71_TempLowThresholdBox, field(Param::TEMPERATURE_LIMIT_LOW).signedValue())
        .withheldBelow(FirmwareSteps::kCurrent).fromLevel(FirmwareSteps::kCurrent)
        .tie(ui->ZT71_TempLowThresholdBox, ui->ZT71_TempHiThresholdBox);
    // A list showing no item (a stored value outside it) takes part, so a
    // fill whose stored high value has no item ends a degree above the low one.
    ThresholdGuard::keepOrdered(ui->ZT71_TempLowThresholdBox, ui->ZT71_TempHiThresholdBox,
                                ThresholdGuard::Unshown::TakesPart);
}

void ZT71::fillCurrentDevSettings()
{
    FormPage::fillCurrentDevSettings();
    // Level 0 lacks the out-of-range period: the list stands in for the
    // collection period.
    if (bindings.firmwareLevel() == FirmwareSteps::kPrevious)
        showCollectionPeriod(ui->ZT71_CollectionPeriodOutOfThresholdBox);
}

void ZT71::setFirmwareVersion(int firmwareLevel)
{
    FormPage::setFirmwareVersion(FirmwareSteps::generation(firmwareLevel));
}

namespace {
const PageRegistration registration{PageFamily{
    "ZT71",
    {{DEV_ZT71, 12, QT_TRANSLATE_NOOP("MainWindow", "Norq ZT-71")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new ZT71(nullptr); }}};
} // namespace
