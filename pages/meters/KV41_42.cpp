#include "KV41_42.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <cstddef>

#include "inputssettingswidget.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "ui_KV41_42.h"

namespace {

struct CodeItem {
    const char *text;
    int code;
};

constexpr CodeItem kModes[] = {
    {QT_TRANSLATE_NOOP("KV41_42", "Pulse"), InputsLayout::kModePulse},
    {QT_TRANSLATE_NOOP("KV41_42", "Guard"), InputsLayout::kModeGuard},
};

constexpr CodeItem kGuardModes[] = {
    {QT_TRANSLATE_NOOP("KV41_42", "short"), 1},
    {QT_TRANSLATE_NOOP("KV41_42", "open"), 2},
    {QT_TRANSLATE_NOOP("KV41_42", "short and open"), 3},
};

// Thresholds in degrees Celsius; the high list starts one degree above the
// low one, so item k of the high list is item k of the low list plus one.
constexpr int kLowestThreshold = -55;
constexpr int kHighestThreshold = 100;

template <std::size_t N>
void setItemTexts(QComboBox *box, const CodeItem (&items)[N])
{
    for (int i = 0; i < box->count() && i < int(N); ++i)
        box->setItemText(i, KV41_42::tr(items[i].text));
}

template <std::size_t N>
void addItems(QComboBox *box, const CodeItem (&items)[N])
{
    for (const CodeItem &item : items)
        box->addItem(KV41_42::tr(item.text), item.code);
}

} // namespace

KV41_42::KV41_42(EDeviceType type, DevicesInterface *)
    : deviceType(type)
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
            addItems(modes[i], kModes);
            addItems(guards[i], kGuardModes);
            bindings.combo(modes[i], field(uint16_t(Param::INPUT1_MODE + i)))
                .combo(guards[i], field(uint16_t(Param::INPUT1_GUARD_MODE + i)));
        }
    } else {
        ui->InputKV41Widget->hide();
        ui->KV41_GuardInput1Setting_2->hide();
        inputs = new InputsSettingsWidget(DEV_KV42, 4);
        ui->inputSettingsLayoutKv42->addWidget(inputs);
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
    connect(ui->KV41_TempLowThresholdBox, &QComboBox::currentIndexChanged, this, &KV41_42::checkComboThreshold);
    connect(ui->KV41_TempHiThresholdBox, &QComboBox::currentIndexChanged, this, &KV41_42::checkComboThreshold);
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

void KV41_42::enableGuardListsByStoredMode()
{
    const QList<QComboBox *> guards = guardLists();
    for (int i = 0; i < guards.size(); ++i)
        guards[i]->setEnabled(readField(field(uint16_t(Param::INPUT1_MODE + i))) == InputsLayout::kModeGuard);
}

void KV41_42::fillCurrentDevSettings()
{
    FormPage::fillCurrentDevSettings();
    if (hasOwnInputLists())
        enableGuardListsByStoredMode();
    else
        inputs->updateUI();
}

void KV41_42::collectNewDevSettings()
{
    FormPage::collectNewDevSettings();
    if (hasOwnInputLists())
        enableGuardListsByStoredMode();
    else
        inputs->updateSetting();
}

void KV41_42::updateState(int)
{
    updateStatesLabels(this);
    const QList<QLabel *> counts{ui->KV41Input1PulseCount, ui->KV41Input2PulseCount, ui->KV41Input3PulseCount,
                                 ui->KV41Input4PulseCount};
    for (int i = 0; i < counts.size(); ++i)
        counts[i]->setText(fieldNumber(field(uint16_t(Param::PULSE1_COUNT + i))));
}

void KV41_42::retranslate()
{
    FormPage::retranslate();
    if (!hasOwnInputLists())
        return;
    for (QComboBox *box : modeLists())
        setItemTexts(box, kModes);
    for (QComboBox *box : guardLists())
        setItemTexts(box, kGuardModes);
}

void KV41_42::checkComboThreshold(int index)
{
    // Keeps low < high. A list that shows no item (a stored value outside
    // it) is left alone, and so is the other list, so nothing the user did
    // not choose is rewritten.
    QComboBox *low = ui->KV41_TempLowThresholdBox;
    QComboBox *high = ui->KV41_TempHiThresholdBox;
    if (index < 0 || low->currentIndex() < 0 || high->currentIndex() < 0)
        return;
    const QString name = sender() ? sender()->objectName() : QString();
    if (name.contains(QLatin1String("LowThreshold"))) {
        if (index >= high->currentIndex())
            high->setCurrentIndex(index);
    } else if (name.contains(QLatin1String("HiThreshold"))) {
        if (low->currentIndex() >= index)
            low->setCurrentIndex(index);
    }
}

namespace {
const PageRegistration registration{PageFamily{
    "KV41_42",
    {{DEV_KV41, 9, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-41")},
     {DEV_KV42, 10, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-42")}},
    {},
    [](EDeviceType type) -> DevicesInterface * { return new KV41_42(type, nullptr); }}};
} // namespace
