#include "ZT71.h"

#include <QCheckBox>
#include <QComboBox>

#include "pageregistry.h"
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

ZT71::ZT71(DevicesInterface *)
{
    initializeComboBoxes(this);
    for (int code = 1; code <= 3; ++code)
        TranslatedList::append(ui->ZT71_GuardInput1Setting, "ZT71", {{kGuardModes[code - 1], code}});
    for (int t = kLowestThreshold; t <= kHighestThreshold; ++t) {
        if (t > kLowestThreshold)
            ui->ZT71_TempHiThresholdBox->addItem(QString::number(t), t);
        if (t < kHighestThreshold)
            ui->ZT71_TempLowThresholdBox->addItem(QString::number(t), t);
    }
    declare(bindings, true);
    declare(everyFirmware, false);
    levelZeroLacks({ui->ZT71_TimeZoneBox, ui->ZT71_TransmissionPeriod, ui->ZT71_CollectionPeriodBox,
                    ui->ZT71_TempLowThresholdBox, ui->ZT71_TempHiThresholdBox},
                   {ui->ZT71_InstantSendCheckBox}, "ZT71", kUpdateFirmware);
    connect(ui->ZT71_TempLowThresholdBox, &QComboBox::currentIndexChanged, this, &ZT71::checkComboThreshold);
    connect(ui->ZT71_TempHiThresholdBox, &QComboBox::currentIndexChanged, this, &ZT71::checkComboThreshold);
}

void ZT71::declare(SettingBindings &into, bool newer)
{
    into.combo(ui->ZT71_TransmissionPeriod, field(Param::TRANS_PERIOD));
    if (newer) {
        into.combo(ui->ZT71_CollectionPeriodBox, field(Param::COLLECTION_PERIOD))
            .combo(ui->ZT71_TimeZoneBox, field(Param::TIMEZONE).signedValue());
    }
    into.combo(ui->ZT71_GuardInput1Setting, field(Param::INPUT1_GUARD_MODE));
    if (newer) {
        // The high threshold is filled first, so a stored pair out of order
        // keeps its low value and shows the high one a degree above it.
        into.checkCodes(ui->ZT71_InstantSendCheckBox, field(Param::INSTANT_SEND), 1, 0)
            .combo(ui->ZT71_CollectionPeriodOutOfThresholdBox, field(Param::ALARM_COLLECTION_PERIOD))
            .combo(ui->ZT71_TempHiThresholdBox, field(Param::TEMPERATURE_LIMIT_HIGH).signedValue())
            .combo(ui->ZT71_TempLowThresholdBox, field(Param::TEMPERATURE_LIMIT_LOW).signedValue())
            .tie(ui->ZT71_TempLowThresholdBox, ui->ZT71_TempHiThresholdBox);
    }
}

QList<QWidget *> ZT71::newerOnly() const
{
    return {ui->ZT71_CollectionPeriodBox, ui->ZT71_TimeZoneBox, ui->ZT71_InstantSendCheckBox,
            ui->ZT71_CollectionPeriodOutOfThresholdBox, ui->ZT71_TempHiThresholdBox, ui->ZT71_TempLowThresholdBox};
}

void ZT71::fillCurrentDevSettings()
{
    if (newerFirmware()) {
        FormPage::fillCurrentDevSettings();
        return;
    }
    fillAllBut(newerOnly());
    showCollectionPeriod(ui->ZT71_CollectionPeriodOutOfThresholdBox);
}

void ZT71::updateState(int)
{
    updateStatesLabels(this);
}

void ZT71::setFirmwareVersion(int level)
{
    firmwareLevel = level;
    if (!newerFirmware()) {
        withhold();
    } else if (withholding()) {
        // Selected from the images, so nothing the note stood for is written.
        giveBack(newerOnly() << ui->ZT71_TransmissionPeriod);
    }
}

void ZT71::checkComboThreshold(int index)
{
    // Keeps low < high by moving the other list to the same index. A list
    // showing no item (index -1) takes part like any other index, so a fill
    // whose stored high value has no item ends one degree above the low one.
    // A list asked for the index it shows would signal again (even for no
    // item), so only a real move is made.
    QComboBox *low = ui->ZT71_TempLowThresholdBox;
    QComboBox *high = ui->ZT71_TempHiThresholdBox;
    const QString name = sender() ? sender()->objectName() : QString();
    if (name.contains(QLatin1String("LowThreshold"))) {
        if (index >= high->currentIndex() && high->currentIndex() != index)
            high->setCurrentIndex(index);
    } else if (name.contains(QLatin1String("HiThreshold"))) {
        if (low->currentIndex() >= index && low->currentIndex() != index)
            low->setCurrentIndex(index);
    }
}

namespace {
const PageRegistration registration{PageFamily{
    "ZT71",
    {{DEV_ZT71, 12, QT_TRANSLATE_NOOP("MainWindow", "Norq ZT-71")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new ZT71(nullptr); }}};
} // namespace
