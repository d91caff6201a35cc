/*
 * Binds the form's lists to device parameters and reshapes them by firmware generation. The
 * constructor builds the bindings, sets the page to the current generation and builds that
 * generation's lists. setFirmwareVersion reduces a level to its generation and acts only when the
 * generation flips. It then rebuilds the two lists whose items differ and refills them from the
 * stored values, because a rebuild empties a list and drops its selection. retranslate and
 * updateState keep the two sensor state labels in step with the generation.
 */
#include "DX0707.h"
#include "firmwaresteps.h"

#include "pageregistry.h"
#include "parameterids.h"
#include "smartsensors.h"
#include "ui_DX0707.h"
#include "translatedlist.h"

namespace {

// Must match the context literal in every QT_TRANSLATE_NOOP here, since the marked strings are
// looked up under this name.
const char *const kContext = "DX0707";
const char *const kUpdateFirmware = QT_TRANSLATE_NOOP("DX0707", "Please, update device firmware");

// Modes carry values 1 to 3, and "disabled" carries 4 only when asked. The second input always
// gets four modes; the first gets four on current firmware and three on the previous one.
void addGuardModes(QComboBox *box, bool withDisabled)
{
    TranslatedList::append(box, kContext, {{QT_TRANSLATE_NOOP("DX0707", "closing"), 1},
                                           {QT_TRANSLATE_NOOP("DX0707", "opening"), 2},
                                           {QT_TRANSLATE_NOOP("DX0707", "closing and opening"), 3}});
    if (withDisabled)
        TranslatedList::append(box, kContext, {{QT_TRANSLATE_NOOP("DX0707", "disabled"), 4}});
}

} // namespace

DX0707::DX0707(DevicesInterface *) : FormPage(DEV_DX0707)
{
    initializeComboBoxes(this);
    // The second input's list is built once, as both generations offer it the same items;
    // showGeneration builds the first input's list.
    addGuardModes(ui->DX0707_GuardInput2Setting, true);
    // Level 0 shows the note in the lists it lacks. The guard message
    // interval is older firmware's alone: current firmware shows its one
    // retired item and never writes it.
    bindings.levelNote(kContext, kUpdateFirmware);
    // The first input's guard mode carries no level modifier, so it stays bound in both
    // generations.
    bindings.combo(ui->DX0707_TransmissionPeriod, field(Param::TRANS_PERIOD)).withheldBelow(FirmwareSteps::kCurrent)
        .combo(ui->DX0707_GuardInput2Setting, field(Param::INPUT2_GUARD_MODE))
        .withheldBelow(FirmwareSteps::kCurrent).fromLevel(FirmwareSteps::kCurrent)
        .combo(ui->DX0707_CollectionPeriodBox, field(Param::COLLECTION_PERIOD))
        .withheldBelow(FirmwareSteps::kCurrent).fromLevel(FirmwareSteps::kCurrent)
        .combo(ui->DX0707_AlarmThreshold, field(Param::ALARM_THRESHOLD)).belowLevel(FirmwareSteps::kCurrent)
        .combo(ui->DX0707_GuardInput1Setting, field(Param::INPUT1_GUARD_MODE));
    // Until it is told a level the page counts as current firmware, so the
    // lists of that generation stand from the start.
    FormPage::setFirmwareVersion(FirmwareSteps::kCurrent);
    showGeneration();
    // No mode appears chosen until stored values are filled.
    ui->DX0707_GuardInput2Setting->setCurrentIndex(-1);
}

bool DX0707::currentFirmware() const
{
    // Any level other than kPrevious counts as current, including the kCurrent the constructor
    // sets.
    return bindings.firmwareLevel() != FirmwareSteps::kPrevious;
}

void DX0707::showGeneration()
{
    const bool current = currentFirmware();
    ui->DX0707_AlarmThreshold->setEnabled(!current);
    for (QWidget *widget : {ui->DX0707_Hall1StateLabel, ui->DX0707_Hall2StateLabel, ui->DX0707_Hall1Label,
                            ui->DX0707_Hall2Label})
        widget->setEnabled(current);
    ui->DX0707_Hall1StateLabel->clear();
    ui->DX0707_Hall2StateLabel->clear();
    showWithheldStates();

    // Both lists are emptied and rebuilt, which drops their selection; setFirmwareVersion refills
    // them afterwards, while the constructor leaves them blank.
    ui->DX0707_AlarmThreshold->clear();
    ui->DX0707_GuardInput1Setting->clear();
    addGuardModes(ui->DX0707_GuardInput1Setting, current);
    if (current) {
        TranslatedList::append(ui->DX0707_AlarmThreshold, kContext,
                               {{QT_TRANSLATE_NOOP("DX0707", "This option is no longer supported"), 0}});
    } else {
        // One item for each entry of kGuardIntervals, with its seconds as the item's value.
        for (int seconds : kGuardIntervals)
            TranslatedList::append(ui->DX0707_AlarmThreshold, kContext, {{QT_TRANSLATE_NOOP("DX0707", "%1 sec"), seconds}});
    }
    // The retired interval shows its one item; the other lists show none
    // until they are filled.
    ui->DX0707_AlarmThreshold->setCurrentIndex(current ? 0 : -1);
    ui->DX0707_GuardInput1Setting->setCurrentIndex(-1);
}

void DX0707::showWithheldStates()
{
    if (currentFirmware())
        return;
    ui->DX0707_Hall1StateLabel->setText(tr(kUpdateFirmware));
    ui->DX0707_Hall2StateLabel->setText(tr(kUpdateFirmware));
}

void DX0707::retranslate()
{
    FormPage::retranslate();
    // The note is plain text set through tr, so it must be set again in the new language.
    showWithheldStates();
}

void DX0707::fillCurrentDevSettings()
{
    FormPage::fillCurrentDevSettings();
    // The retired interval keeps showing its one item.
    if (currentFirmware())
        ui->DX0707_AlarmThreshold->setCurrentIndex(0);
}

void DX0707::setFirmwareVersion(int firmwareLevel)
{
    const bool wasCurrent = currentFirmware();
    // The bindings get the generation, not the raw level; a new level within the same generation
    // returns below without touching the lists.
    FormPage::setFirmwareVersion(FirmwareSteps::generation(firmwareLevel));
    if (currentFirmware() == wasCurrent)
        return;
    showGeneration();
    // The rebuilt lists show the stored values again.
    bindings.fill(ui->DX0707_GuardInput1Setting);
    // Only the previous generation binds the interval, so only then is it refilled; on current
    // firmware showGeneration already chose its one item.
    if (!currentFirmware())
        bindings.fill(ui->DX0707_AlarmThreshold);
}

QString DX0707::openingText(uint16_t stateId) const
{
    // A stored value of 1 reads as closed, and any other value, 0 included, as opened.
    return readField(field(stateId)) == 1 ? tr("Closed") : tr("Opened");
}

void DX0707::updateState(int firmwareLevel)
{
    updateStatesLabels(this);
    // With level 0 the two state labels keep whatever they showed, after the common labels are
    // updated.
    if (firmwareLevel == 0)
        return;
    ui->DX0707_Hall1StateLabel->setText(openingText(Param::HALL1));
    ui->DX0707_Hall2StateLabel->setText(openingText(Param::HALL2));
}

namespace {
// The factory ignores the page-host parameter and always builds a page with no parent.
const PageRegistration registration{PageFamily{
    "DX0707",
    {{DEV_DX0707, 32, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-DX0707")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new DX0707(nullptr); }}};
} // namespace
