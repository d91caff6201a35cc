#include "NK0707.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "pageregistry.h"
#include "parameterids.h"
#include "ui_NK0707.h"
#include "translatedlist.h"

namespace {

// By code, 0 to 3.
const char *const kNotifyMethods[] = {
    QT_TRANSLATE_NOOP("NK0707", "Off"),
    QT_TRANSLATE_NOOP("NK0707", "SMS"),
    QT_TRANSLATE_NOOP("NK0707", "Call"),
    QT_TRANSLATE_NOOP("NK0707", "SMS + call"),
};

// The light and CO2 thresholds are 16-bit fields: neither typing nor a
// correction may go past this, so no value is ever cut to fit.
constexpr qint64 kMostThreshold = 65535;

// One to five digits without a leading zero, and no more than a field holds.
class LightThresholdValidator : public QRegularExpressionValidator
{
public:
    explicit LightThresholdValidator(QObject *parent)
        : QRegularExpressionValidator(QRegularExpression(QStringLiteral("^(?!0)[0-9]{1,5}")), parent)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        const State state = QRegularExpressionValidator::validate(input, pos);
        if (state != Invalid && !input.isEmpty() && input.toLongLong() > kMostThreshold)
            return Invalid;
        return state;
    }
};

// A threshold text as a number; what is no number counts as 0.
qint64 thresholdValue(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : 0;
}

// Appends first..last to a pair of lists so that item k of the high list is
// item k of the low list plus one.
void addThresholdItems(QComboBox *low, QComboBox *high, int first, int last)
{
    for (int v = first; v <= last; ++v) {
        if (v > first)
            high->addItem(QString::number(v), v);
        if (v < last)
            low->addItem(QString::number(v), v);
    }
}

} // namespace

NK0707::NK0707(EDeviceType type, DevicesInterface *)
    : deviceType(type)
{
    initializeComboBoxes(this);
    if (isSocket())
        currentDevIsOvra();
    else
        ui->socketGsmNotification->hide();

    auto *co2Range = new QIntValidator(1, 10000, this);
    ui->Multisensor_CO2HighThresoldBox->setValidator(co2Range);
    ui->Multisensor_CO2LowThresoldBox->setValidator(co2Range);
    auto *lightRange = new LightThresholdValidator(this);
    ui->Multisensor_LightHighThresoldBox->setValidator(lightRange);
    ui->Multisensor_LightLowThresoldBox->setValidator(lightRange);

    for (int code = 0; code < int(std::size(kNotifyMethods)); ++code)
        TranslatedList::append(ui->socketNotifyMethod, "NK0707", {{kNotifyMethods[code], code}});
    addThresholdItems(ui->Multisensor_TempLowThresoldBox, ui->Multisensor_TempHiThresoldBox, -10, 85);
    addThresholdItems(ui->Multisensor_HumidLowThresoldBox, ui->Multisensor_HumidHighThresoldBox, 0, 80);
    addThresholdItems(ui->Multisensor_NoiseLowThresoldBox, ui->Multisensor_NoiseHighThresoldBox, 0, 110);

    // Each low value is filled before its high value, so a stored pair out
    // of order keeps its high value and shows the low one just below it.
    // The socket exchanges neither the poll period nor the noise and light
    // thresholds, so its page leaves them alone.
    bindings.combo(ui->Multisensor_TransmissionPeriodBox, field(Param::TRANS_PERIOD))
        .combo(ui->Multisensor_CollectionPeriodBox, field(Param::COLLECTION_PERIOD))
        .combo(ui->Multisensor_TimeZoneBox, field(Param::TIMEZONE).signedValue());
    if (!isSocket())
        bindings.combo(ui->Multisensor_SensorsCollectionPeriodBox, field(Param::SENSORS_POLL_PERIOD));
    bindings.combo(ui->Multisensor_TempLowThresoldBox, field(Param::TEMPERATURE_LIMIT_LOW).signedValue())
        .combo(ui->Multisensor_TempHiThresoldBox, field(Param::TEMPERATURE_LIMIT_HIGH).signedValue())
        .tie(ui->Multisensor_TempLowThresoldBox, ui->Multisensor_TempHiThresoldBox)
        .combo(ui->Multisensor_HumidLowThresoldBox, field(Param::HUMID_LIMIT_LOW).signedValue())
        .combo(ui->Multisensor_HumidHighThresoldBox, field(Param::HUMID_LIMIT_HIGH).signedValue())
        .tie(ui->Multisensor_HumidLowThresoldBox, ui->Multisensor_HumidHighThresoldBox);
    if (!isSocket()) {
        bindings.combo(ui->Multisensor_NoiseLowThresoldBox, field(Param::NOISE_THRESHOLD_LOW))
            .combo(ui->Multisensor_NoiseHighThresoldBox, field(Param::NOISE_THRESHOLD_HI))
            .tie(ui->Multisensor_NoiseLowThresoldBox, ui->Multisensor_NoiseHighThresoldBox);
    }
    bindings.check(ui->Multisensor_ThresoldCheckbox, field(Param::INSTANT_SEND), 0);
    if (!isSocket()) {
        bindings.number(ui->Multisensor_LightLowThresoldBox, field(Param::LIGHT_THRESHOLD_LOW))
            .number(ui->Multisensor_LightHighThresoldBox, field(Param::LIGHT_THRESHOLD_HI))
            .tie(ui->Multisensor_LightLowThresoldBox, ui->Multisensor_LightHighThresoldBox);
    }
    bindings.number(ui->Multisensor_CO2LowThresoldBox, field(Param::CO2_THRESHOLD_LOW))
        .number(ui->Multisensor_CO2HighThresoldBox, field(Param::CO2_THRESHOLD_HI))
        .tie(ui->Multisensor_CO2LowThresoldBox, ui->Multisensor_CO2HighThresoldBox);
    if (isSocket()) {
        bindings.text(ui->socketTel1, field(Param::GSM_NOTIFY_TEL_1))
            .text(ui->socketTel2, field(Param::GSM_NOTIFY_TEL_2))
            .text(ui->socketTel3, field(Param::GSM_NOTIFY_TEL_3))
            .combo(ui->socketNotifyMethod, field(Param::GSM_NOTIFY_METHOD));
    }

    for (QComboBox *box : {ui->Multisensor_TempHiThresoldBox, ui->Multisensor_TempLowThresoldBox,
                           ui->Multisensor_HumidHighThresoldBox, ui->Multisensor_HumidLowThresoldBox,
                           ui->Multisensor_NoiseHighThresoldBox, ui->Multisensor_NoiseLowThresoldBox})
        connect(box, &QComboBox::currentIndexChanged, this, &NK0707::checkComboThreshold);
    for (QLineEdit *edit : {ui->Multisensor_LightHighThresoldBox, ui->Multisensor_LightLowThresoldBox,
                            ui->Multisensor_CO2HighThresoldBox, ui->Multisensor_CO2LowThresoldBox})
        connect(edit, &QLineEdit::textChanged, this, &NK0707::checkThreshold);
    connect(ui->Nk0707_StartSelfTest, &QPushButton::clicked, this, &NK0707::startSelfTests);
}

void NK0707::currentDevIsOvra()
{
    for (QWidget *row : {ui->nk07AlarmContainer, ui->nk07LightContainer, ui->nk07NoiseContainer,
                         ui->nk07LightHighContainer, ui->nk07LightLowContainer, ui->nk07NoiseHighContainer,
                         ui->nk07NoiseLowContainer, ui->nk07TiltAngleContainer, ui->nk07PollPeriodContainer})
        row->hide();
}

void NK0707::updateState(int)
{
    updateStatesLabels(this);
    ui->Multisensor_HumidityLabel->setText(fieldNumber(field(Param::EXT_HUMIDITY).signedValue()) + u'%');
    ui->Multisensor_CO2Label->setText(fieldNumber(field(Param::CO2_CONCENTRATION)) + QStringLiteral(" ppm"));
    ui->Multisensor_TiltAngleLabel->setText(fieldNumber(field(Param::TILT_ANGLE).signedValue())
                                            + QStringLiteral("\u00B0"));
    switch (readField(field(Param::POWER_STATUS)).value_or(0)) {
    case 1:
        ui->Multisensor_PowerStateLabel->setText(tr("Battery power"));
        break;
    case 2:
        ui->Multisensor_PowerStateLabel->setText(tr("External power"));
        break;
    default:
        ui->Multisensor_PowerStateLabel->setText(tr("N/A"));
        break;
    }
    ui->Multisensor_NoiseLevelLabel->setText(fieldNumber(field(Param::NOISE_LEVEL)) + QStringLiteral(" dB"));
    ui->Multisensor_LightSensorLabel->setText(fieldNumber(field(Param::LIGHT_LEVEL)) + QStringLiteral(" lux"));
}

void NK0707::changeAppMod(QString mode)
{
    if (mode == QLatin1String("Simple")) {
        ui->Nk0707_SelfTestingLabel->hide();
        ui->Nk0707_StartSelfTest->hide();
    } else if (mode == QLatin1String("Advanced")) {
        ui->Nk0707_SelfTestingLabel->show();
        ui->Nk0707_StartSelfTest->show();
    }
}

void NK0707::startSelfTests()
{
    if (firmwareKnown)
        emit sendCommandToDevice(CMD_START_SELF_TESTS);
}

void NK0707::checkComboThreshold(int index)
{
    // Item k of a high list is item k of its low list plus one, so moving
    // the partner to the same index keeps low < high, one step apart.
    const QString name = sender() ? sender()->objectName() : QString();
    QComboBox *low = nullptr;
    QComboBox *high = nullptr;
    if (name.contains(QLatin1String("Multisensor_Temp"))) {
        low = ui->Multisensor_TempLowThresoldBox;
        high = ui->Multisensor_TempHiThresoldBox;
    } else if (name.contains(QLatin1String("Multisensor_Humid"))) {
        low = ui->Multisensor_HumidLowThresoldBox;
        high = ui->Multisensor_HumidHighThresoldBox;
    } else if (name.contains(QLatin1String("Multisensor_Noise"))) {
        low = ui->Multisensor_NoiseLowThresoldBox;
        high = ui->Multisensor_NoiseHighThresoldBox;
    } else {
        return;
    }
    // A list asked for the index it shows would signal again (even for no
    // item), so only a real move is made.
    if (name.contains(QLatin1String("LowThresold"))) {
        if (index >= high->currentIndex() && high->currentIndex() != index)
            high->setCurrentIndex(index);
    } else if (name.contains(QLatin1String("HighThresold")) || name.contains(QLatin1String("HiThresold"))) {
        if (low->currentIndex() >= index && low->currentIndex() != index)
            low->setCurrentIndex(index);
    }
}

void NK0707::checkThreshold(const QString &Text)
{
    // A correction sets the partner's text, which runs this check for the
    // partner; the chain ends as soon as low < high.
    const QString name = sender() ? sender()->objectName() : QString();
    QLineEdit *low = nullptr;
    QLineEdit *high = nullptr;
    if (name.contains(QLatin1String("Multisensor_Light"))) {
        low = ui->Multisensor_LightLowThresoldBox;
        high = ui->Multisensor_LightHighThresoldBox;
    } else if (name.contains(QLatin1String("Multisensor_CO2"))) {
        low = ui->Multisensor_CO2LowThresoldBox;
        high = ui->Multisensor_CO2HighThresoldBox;
    } else {
        return;
    }
    if (name.contains(QLatin1String("LowThresold"))) {
        const qint64 lowValue = thresholdValue(Text);
        if (lowValue < thresholdValue(high->text()))
            return;
        // The high value stops at the field's limit; the low one then gives way.
        const qint64 raised = qMin(lowValue + 1, kMostThreshold);
        high->setText(QString::number(raised));
        if (thresholdValue(low->text()) >= raised)
            low->setText(QString::number(raised - 1));
    } else if (name.contains(QLatin1String("HighThresold"))) {
        const qint64 highValue = thresholdValue(Text);
        if (highValue <= thresholdValue(low->text()))
            low->setText(QString::number(highValue > 0 ? highValue - 1 : highValue));
    }
}

namespace {
const PageRegistration registration{PageFamily{
    "NK0707",
    {{DEV_NK0707, 37, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-NK0707")},
     {DEV_NK0707_V2, 38, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-NK0707 v2")},
     {DEV_SMART_OVRA, 39, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart Ovra")}},
    {},
    [](EDeviceType type) -> DevicesInterface * { return new NK0707(type, nullptr); }}};
} // namespace
