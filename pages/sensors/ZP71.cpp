#include "ZP71.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include "pageregistry.h"
#include "ui_ZP71.h"
#include "translatedlist.h"

namespace {

const char *const kGuardModes[] = {
    QT_TRANSLATE_NOOP("ZP71", "short"),
    QT_TRANSLATE_NOOP("ZP71", "open"),
    QT_TRANSLATE_NOOP("ZP71", "short and open"),
};

const char *const kUpdateFirmware = QT_TRANSLATE_NOOP("ZP71", "Please, update device firmware");

} // namespace

ZP71::ZP71(DevicesInterface *)
{
    initializeComboBoxes(this);
    for (QComboBox *box : {ui->ZP71_GuardInput1Setting, ui->ZP71_GuardInput2Setting}) {
        box->clear();
        for (int code = 1; code <= 3; ++code)
            TranslatedList::append(box, "ZP71", {{kGuardModes[code - 1], code}});
    }
    declare(bindings, true);
    declare(everyFirmware, false);
    levelZeroLacks({ui->ZP71_TimeZoneBox, ui->ZP71_TransmissionPeriod, ui->ZP71_PollingPeriod,
                    ui->ZP71_CollectionPeriodBox},
                   {ui->ZP71_CurrentHighThreshold, ui->ZP71_CurrentLowThreshold, ui->ZP71_InstantSendCheckBox},
                   "ZP71", kUpdateFirmware);
    connect(ui->ZP71_CurrentLowThreshold, &QSpinBox::valueChanged, this, &ZP71::checkThreshold);
    connect(ui->ZP71_CurrentHighThreshold, &QSpinBox::valueChanged, this, &ZP71::checkThreshold);
}

void ZP71::declare(SettingBindings &into, bool newer)
{
    into.combo(ui->ZP71_TransmissionPeriod, field(Param::TRANS_PERIOD));
    if (newer) {
        into.combo(ui->ZP71_CollectionPeriodBox, field(Param::COLLECTION_PERIOD))
            .combo(ui->ZP71_TimeZoneBox, field(Param::TIMEZONE).signedValue());
    }
    into.combo(ui->ZP71_GuardInput1Setting, field(Param::INPUT1_GUARD_MODE))
        .combo(ui->ZP71_GuardInput2Setting, field(Param::INPUT2_GUARD_MODE))
        .spin(ui->ZP71_HeatTime, field(Param::ZP_HEAT_TIME));
    if (newer) {
        // The low threshold is filled first, so a stored pair out of order
        // keeps its high value and shows the low one just below it.
        into.checkCodes(ui->ZP71_InstantSendCheckBox, field(Param::INSTANT_SEND), 1, 0)
            .combo(ui->ZP71_OutOfRangeCollectionPeriodBox, field(Param::ALARM_COLLECTION_PERIOD))
            .spin(ui->ZP71_CurrentLowThreshold, field(Param::LIMIT_LOW))
            .spin(ui->ZP71_CurrentHighThreshold, field(Param::LIMIT_HIGH))
            .tie(ui->ZP71_CurrentLowThreshold, ui->ZP71_CurrentHighThreshold);
    }
    into.combo(ui->ZP71_PollingPeriod, field(Param::POLLING_PERIOD))
        .spin(ui->zp71CollectionOffset, field(Param::OFFSET_COLLECTION_PERIOD))
        .spin(ui->ZP71_NumMeasurments, field(Param::COUNT_CURRENT_MEASURMENT));
}

QList<QWidget *> ZP71::newerOnly() const
{
    return {ui->ZP71_InstantSendCheckBox, ui->ZP71_OutOfRangeCollectionPeriodBox, ui->ZP71_CurrentLowThreshold,
            ui->ZP71_CurrentHighThreshold};
}

void ZP71::fillCurrentDevSettings()
{
    if (newerFirmware()) {
        FormPage::fillCurrentDevSettings();
        return;
    }
    // The collection period and time zone are shown though not written.
    fillAllBut(newerOnly());
    showCollectionPeriod(ui->ZP71_OutOfRangeCollectionPeriodBox);
}

void ZP71::updateState(int level)
{
    updateStatesLabels(this);
    applyLevel(level);
    ui->ZP71LoRaWANClass->setText(readField(field(Param::LORAWAN_CLASS)) == 1 ? tr("CLASS A") : tr("CLASS C"));
}

void ZP71::applyLevel(int level)
{
    const bool wasNewer = newerFirmware();
    firmwareLevel = level;
    if (level == 0) {
        withhold();
        return;
    }
    // The lists come back selected from the images, so the note's 0 never
    // reaches the collection period or the time zone; fields the last fill
    // left alone are shown from the images before they are written.
    QList<QWidget *> refill;
    if (withholding())
        refill << ui->ZP71_TimeZoneBox << ui->ZP71_TransmissionPeriod << ui->ZP71_PollingPeriod
               << ui->ZP71_CollectionPeriodBox;
    if (!wasNewer && newerFirmware())
        refill << newerOnly();
    giveBack(refill);
}

void ZP71::checkThreshold(int Value)
{
    // With the boxes' ranges (low at most 2499, high at least 201) the pair
    // always settles with low < high.
    const QString name = sender() ? sender()->objectName() : QString();
    if (name.contains(QLatin1String("LowThreshold"))) {
        if (Value >= ui->ZP71_CurrentHighThreshold->value())
            ui->ZP71_CurrentHighThreshold->setValue(Value + 1);
    } else if (name.contains(QLatin1String("HighThreshold"))) {
        if (ui->ZP71_CurrentLowThreshold->value() >= Value)
            ui->ZP71_CurrentLowThreshold->setValue(Value - 1);
    }
}

namespace {
const PageRegistration registration{PageFamily{
    "ZP71",
    {{DEV_ZP71, 15, QT_TRANSLATE_NOOP("MainWindow", "Norq ZP-71")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new ZP71(nullptr); }}};
} // namespace
