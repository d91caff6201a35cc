#include "KV41_42.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "inputssettingswidget.h"
#include "pagelists.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "translatedlist.h"
#include "ui_KV41_42.h"

namespace {

// Thresholds in degrees Celsius; the high list starts one degree above the
// low one, so item k of the high list is item k of the low list plus one.
constexpr int kLowestThreshold = -55;
constexpr int kHighestThreshold = 100;

} // namespace

KV41_42::KV41_42(EDeviceType type, DevicesInterface *) : FormPage(type)
{
    initializeComboBoxes(this);

    bindings.combo(ui->KV41_TransmissionPeriod, field(Param::TRANS_PERIOD))
        .combo(ui->KV41_CollectionPeriod, field(Param::COLLECTION_PERIOD))
        .combo(ui->KV41_TimeZone, field(Param::TIMEZONE).signedValue());

    if (hasOwnInputLists()) {
        ui->inputSettingsGroupKv42->hide();
        const QList<QComboBox *> modes = modeLists();
        const QList<QComboBox *> guards = guardLists();
        for (int i = 0; i < modes.size(); ++i) {
            TranslatedList::fill(modes[i], "KV41_42",
                                 {{InputsLayout::kModePulse, QT_TRANSLATE_NOOP("KV41_42", "Pulse")},
                                  {InputsLayout::kModeGuard, QT_TRANSLATE_NOOP("KV41_42", "Guard")}});
            TranslatedList::fill(guards[i], "KV41_42",
                                 {{1, QT_TRANSLATE_NOOP("KV41_42", "short")},
                                  {2, QT_TRANSLATE_NOOP("KV41_42", "open")},
                                  {3, QT_TRANSLATE_NOOP("KV41_42", "short and open")}});
            bindings.combo(modes[i], field(uint16_t(Param::INPUT1_MODE + i)))
                .combo(guards[i], field(uint16_t(Param::INPUT1_GUARD_MODE + i)));
            connect(modes[i], &QComboBox::currentIndexChanged, this, &KV41_42::enableGuardListsByMode);
        }
    } else {
        ui->InputKV41Widget->hide();
        ui->KV41_GuardInput1Setting_2->hide();
        inputs = new InputsSettingsWidget(DEV_KV42, 4);
        ui->inputSettingsLayoutKv42->addWidget(inputs);
        bindings.editor(inputs);
    }

    for (int t = kLowestThreshold; t <= kHighestThreshold; ++t) {
        if (t > kLowestThreshold)
            ui->KV41_TempHiThresholdBox->addItem(QString::number(t), t);
        if (t < kHighestThreshold)
            ui->KV41_TempLowThresholdBox->addItem(QString::number(t), t);
    }
    // The high threshold is selected first, so a stored pair out of order
    // ends with the low value kept and the high one a degree above it.
    bindings.combo(ui->KV41_TempHiThresholdBox, field(Param::TEMPERATURE_LIMIT_HIGH).signedValue())
        .combo(ui->KV41_TempLowThresholdBox, field(Param::TEMPERATURE_LIMIT_LOW).signedValue())
        .tie(ui->KV41_TempLowThresholdBox, ui->KV41_TempHiThresholdBox)
        .checkCodes(ui->KV41_InstantSendCheckBox, field(Param::INSTANT_SEND), 1, 0)
        .combo(ui->KV41_CollectionPeriodOutOfThresholdBox, field(Param::ALARM_COLLECTION_PERIOD));
    // A list that shows no item (a stored value outside it) is left alone,
    // and so is the other list, so nothing the user did not choose is rewritten.
    ThresholdGuard::keepOrdered(ui->KV41_TempLowThresholdBox, ui->KV41_TempHiThresholdBox,
                                ThresholdGuard::Unshown::LeftAlone);
}

QList<QComboBox *> KV41_42::modeLists() const
{
    return {ui->KV41INput1Mode, ui->KV41INput2Mode, ui->KV41INput3Mode, ui->KV41INput4Mode};
}

QList<QComboBox *> KV41_42::guardLists() const
{
    return {ui->KV41_GuardInput1Setting, ui->KV41_GuardInput2Setting, ui->KV41_GuardInput3Setting,
            ui->KV41_GuardInput4Setting};
}

void KV41_42::enableGuardListsByMode()
{
    if (!hasOwnInputLists())
        return;
    // By the mode each input shows, at every change as after a fill.
    const QList<QComboBox *> modes = modeLists();
    const QList<QComboBox *> guards = guardLists();
    for (int i = 0; i < guards.size(); ++i)
        guards[i]->setEnabled(currentItemData(modes[i]) == InputsLayout::kModeGuard);
}

void KV41_42::fillCurrentDevSettings()
{
    FormPage::fillCurrentDevSettings();
    enableGuardListsByMode();
}

void KV41_42::collectNewDevSettings()
{
    FormPage::collectNewDevSettings();
    enableGuardListsByMode();
}

void KV41_42::updateState(int)
{
    updateStatesLabels(this);
    const QList<QLabel *> counts{ui->KV41Input1PulseCount, ui->KV41Input2PulseCount, ui->KV41Input3PulseCount,
                                 ui->KV41Input4PulseCount};
    for (int i = 0; i < counts.size(); ++i)
        counts[i]->setText(fieldNumber(field(uint16_t(Param::PULSE1_COUNT + i))));
}

namespace {
const PageRegistration registration{PageFamily{
    "KV41_42",
    {{DEV_KV41, 9, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-41")},
     {DEV_KV42, 10, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-42")}},
    {},
    [](EDeviceType type) -> DevicesInterface * { return new KV41_42(type, nullptr); }}};
} // namespace
