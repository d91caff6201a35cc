#include "DX0707.h"

#include "pageregistry.h"
#include "parameterids.h"
#include "smartsensors.h"
#include "ui_DX0707.h"
#include "translatedlist.h"

namespace {

const char *const kContext = "DX0707";
const char *const kUpdateFirmware = QT_TRANSLATE_NOOP("DX0707", "Please, update device firmware");

void addGuardModes(QComboBox *box, bool withDisabled)
{
    TranslatedList::append(box, kContext, {{QT_TRANSLATE_NOOP("DX0707", "closing"), 1},
                                           {QT_TRANSLATE_NOOP("DX0707", "opening"), 2},
                                           {QT_TRANSLATE_NOOP("DX0707", "closing and opening"), 3}});
    if (withDisabled)
        TranslatedList::append(box, kContext, {{QT_TRANSLATE_NOOP("DX0707", "disabled"), 4}});
}

} // namespace

DX0707::DX0707(DevicesInterface *)
    : transmission(ui->DX0707_TransmissionPeriod), collection(ui->DX0707_CollectionPeriodBox)
{
    initializeComboBoxes(this);
    bindings.combo(ui->DX0707_TransmissionPeriod, field(Param::TRANS_PERIOD))
        .combo(ui->DX0707_GuardInput2Setting, field(Param::INPUT2_GUARD_MODE))
        .combo(ui->DX0707_CollectionPeriodBox, field(Param::COLLECTION_PERIOD))
        .combo(ui->DX0707_AlarmThreshold, field(Param::ALARM_THRESHOLD))
        .combo(ui->DX0707_GuardInput1Setting, field(Param::INPUT1_GUARD_MODE));
    // Until it is told a level the page counts as current firmware, so the
    // lists of that generation stand from the start.
    buildLists();
}

void DX0707::buildLists()
{
    const bool current = level != 0;
    ui->DX0707_AlarmThreshold->setEnabled(!current);
    const QList<QWidget *> currentOnly = {ui->DX0707_GuardInput2Setting, ui->DX0707_Hall1StateLabel,
                                          ui->DX0707_Hall2StateLabel, ui->DX0707_Hall1Label, ui->DX0707_Hall2Label};
    for (QWidget *widget : currentOnly)
        widget->setEnabled(current);
    ui->DX0707_Hall1StateLabel->clear();
    ui->DX0707_Hall2StateLabel->clear();
    showWithheldStates();

    ui->DX0707_AlarmThreshold->clear();
    ui->DX0707_GuardInput1Setting->clear();
    ui->DX0707_GuardInput2Setting->clear();
    if (current) {
        TranslatedList::append(ui->DX0707_AlarmThreshold, kContext, {{QT_TRANSLATE_NOOP("DX0707", "This option is no longer supported"), 0}});
        addGuardModes(ui->DX0707_GuardInput1Setting, true);
        addGuardModes(ui->DX0707_GuardInput2Setting, true);
    } else {
        TranslatedList::append(ui->DX0707_GuardInput2Setting, kContext, {{kUpdateFirmware, 0}});
        addGuardModes(ui->DX0707_GuardInput1Setting, false);
        for (int seconds : kGuardIntervals)
            TranslatedList::append(ui->DX0707_AlarmThreshold, kContext, {{QT_TRANSLATE_NOOP("DX0707", "%1 sec"), seconds}});
    }
    // The lists of the other generation are left on their single item.
    for (QComboBox *box : {ui->DX0707_AlarmThreshold, ui->DX0707_GuardInput2Setting})
        box->setCurrentIndex(box->count() == 1 ? 0 : -1);
    ui->DX0707_GuardInput1Setting->setCurrentIndex(-1);

    for (WithheldList *list : {&transmission, &collection})
        followFirmwareLevel(*list, level, kContext, bindings);
}

void DX0707::showWithheldStates()
{
    if (level != 0)
        return;
    ui->DX0707_Hall1StateLabel->setText(tr(kUpdateFirmware));
    ui->DX0707_Hall2StateLabel->setText(tr(kUpdateFirmware));
}

void DX0707::retranslate()
{
    FormPage::retranslate();
    showWithheldStates();
}

QList<QWidget *> DX0707::generationWidgets() const
{
    if (level != 0)
        return {ui->DX0707_TransmissionPeriod, ui->DX0707_GuardInput2Setting, ui->DX0707_CollectionPeriodBox,
                ui->DX0707_GuardInput1Setting};
    return {ui->DX0707_TransmissionPeriod, ui->DX0707_AlarmThreshold, ui->DX0707_GuardInput1Setting};
}

void DX0707::fillCurrentDevSettings()
{
    for (QWidget *widget : generationWidgets())
        bindings.fill(widget);
    transmission.keepCurrent();
}

void DX0707::collectNewDevSettings()
{
    for (QWidget *widget : generationWidgets())
        bindings.collect(widget);
}

void DX0707::setFirmwareVersion(int firmwareLevel)
{
    level = firmwareLevel;
    buildLists();
    // The rebuilt lists show the stored values again.
    bindings.fill(ui->DX0707_GuardInput1Setting);
    bindings.fill(level != 0 ? ui->DX0707_GuardInput2Setting : ui->DX0707_AlarmThreshold);
}

QString DX0707::openingText(uint16_t stateId) const
{
    return readField(field(stateId)) == 1 ? tr("Closed") : tr("Opened");
}

void DX0707::updateState(int firmwareLevel)
{
    updateStatesLabels(this);
    if (firmwareLevel == 0)
        return;
    ui->DX0707_Hall1StateLabel->setText(openingText(Param::HALL1));
    ui->DX0707_Hall2StateLabel->setText(openingText(Param::HALL2));
}

namespace {
const PageRegistration registration{PageFamily{
    "DX0707",
    {{DEV_DX0707, 32, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-DX0707")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new DX0707(nullptr); }}};
} // namespace
