/*
 * Builds one page for the two multisensor modules and the Smart Ovra socket, choosing its layout
 * from the device type given at construction. The constructor fills the lists, gives the typed CO2
 * and light boxes range validators, and binds each widget to a device field. Some bindings apply
 * only to the sensor modules and the GSM ones only to the socket. It then ties each low box to its
 * high box and has ThresholdGuard keep every pair in order. updateState rewrites the reading
 * labels on each call, changeAppMod shows or hides the self-test controls, and the self-test
 * button sends its command only at a non-zero firmware level.
 */
#include "NK0707.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "pagelists.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "smartsensors.h"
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

// The light thresholds are 16-bit fields; the device takes a CO2 threshold
// up to 10000 ppm. Neither typing nor a correction may go past these, so no
// value is ever cut to fit, or left unwritten as one that cannot be stored.
constexpr qint64 kMostLightThreshold = 65535;
constexpr qint64 kMostCo2Threshold = 10000;

// One to five digits without a leading zero, and no more than `most`: a
// number past it is refused as typed, not held as unfinished.
class ThresholdValidator : public QRegularExpressionValidator
{
public:
    // The pattern gives the shape (no leading zero, at most five digits), and validate adds the
    // ceiling, so `most` is an inclusive upper bound.
    ThresholdValidator(qint64 most, QObject *parent)
        : QRegularExpressionValidator(QRegularExpression(QStringLiteral("^(?!0)[0-9]{1,5}")), parent), m_most(most)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        const State state = QRegularExpressionValidator::validate(input, pos);
        // With a ceiling of 10000, typing "10001" matches the pattern but reads 10001 > 10000, so
        // the keystroke is refused; an empty box keeps the base state, so the field can still be
        // cleared and retyped.
        if (state != Invalid && !input.isEmpty() && input.toLongLong() > m_most)
            return Invalid;
        return state;
    }

private:
    qint64 m_most;
};

} // namespace

// The parent argument is ignored; the page's layout depends only on `type`.
NK0707::NK0707(EDeviceType type, DevicesInterface *) : FormPage(type)
{
    initializeComboBoxes(this);
    // The socket hides the sensor rows it lacks, and every other type hides the GSM group, so each
    // device sees only its own controls.
    if (isSocket())
        currentDevIsOvra();
    else
        ui->socketGsmNotification->hide();

    // One validator serves both boxes of a pair; parented to the page, it lives as long as the
    // page does.
    auto *co2Range = new ThresholdValidator(kMostCo2Threshold, this);
    ui->Multisensor_CO2HighThresoldBox->setValidator(co2Range);
    ui->Multisensor_CO2LowThresoldBox->setValidator(co2Range);
    auto *lightRange = new ThresholdValidator(kMostLightThreshold, this);
    ui->Multisensor_LightHighThresoldBox->setValidator(lightRange);
    ui->Multisensor_LightLowThresoldBox->setValidator(lightRange);

    // The item data is the code itself, so item k carries code k, from 0 ("Off") to 3 ("SMS +
    // call").
    for (int code = 0; code < int(std::size(kNotifyMethods)); ++code)
        TranslatedList::append(ui->socketNotifyMethod, "NK0707", {{kNotifyMethods[code], code}});
    // These lists must be filled here, before the bindings and guards below start reading them.
    addThresholdPair(ui->Multisensor_TempLowThresoldBox, ui->Multisensor_TempHiThresoldBox, -10, 85);
    addThresholdPair(ui->Multisensor_HumidLowThresoldBox, ui->Multisensor_HumidHighThresoldBox, 0, 80);
    addThresholdPair(ui->Multisensor_NoiseLowThresoldBox, ui->Multisensor_NoiseHighThresoldBox, 0, 110);

    // Each low value is filled before its high value, so a stored pair out
    // of order keeps its high value and shows the low one just below it.
    // The socket exchanges neither the poll period nor the noise and light
    // thresholds, so its page leaves them alone; only the socket has the
    // GSM notifications.
    const std::initializer_list<EDeviceType> sensorModules = {DEV_NK0707, DEV_NK0707_V2};
    // The light and CO2 boxes take typed numbers, limited by the validators above; every other
    // threshold is picked from a list, and the time zone and the temperature and humidity limits
    // are read as signed values.
    bindings.combo(ui->Multisensor_TransmissionPeriodBox, field(Param::TRANS_PERIOD))
        .combo(ui->Multisensor_CollectionPeriodBox, field(Param::COLLECTION_PERIOD))
        .combo(ui->Multisensor_TimeZoneBox, field(Param::TIMEZONE).signedValue())
        .combo(ui->Multisensor_SensorsCollectionPeriodBox, field(Param::SENSORS_POLL_PERIOD)).forTypes(sensorModules)
        .combo(ui->Multisensor_TempLowThresoldBox, field(Param::TEMPERATURE_LIMIT_LOW).signedValue())
        .combo(ui->Multisensor_TempHiThresoldBox, field(Param::TEMPERATURE_LIMIT_HIGH).signedValue())
        .tie(ui->Multisensor_TempLowThresoldBox, ui->Multisensor_TempHiThresoldBox)
        .combo(ui->Multisensor_HumidLowThresoldBox, field(Param::HUMID_LIMIT_LOW).signedValue())
        .combo(ui->Multisensor_HumidHighThresoldBox, field(Param::HUMID_LIMIT_HIGH).signedValue())
        .tie(ui->Multisensor_HumidLowThresoldBox, ui->Multisensor_HumidHighThresoldBox)
        .combo(ui->Multisensor_NoiseLowThresoldBox, field(Param::NOISE_THRESHOLD_LOW)).forTypes(sensorModules)
        .combo(ui->Multisensor_NoiseHighThresoldBox, field(Param::NOISE_THRESHOLD_HI)).forTypes(sensorModules)
        .tie(ui->Multisensor_NoiseLowThresoldBox, ui->Multisensor_NoiseHighThresoldBox)
        .check(ui->Multisensor_ThresoldCheckbox, field(Param::INSTANT_SEND), 0)
        .number(ui->Multisensor_LightLowThresoldBox, field(Param::LIGHT_THRESHOLD_LOW)).forTypes(sensorModules)
        .number(ui->Multisensor_LightHighThresoldBox, field(Param::LIGHT_THRESHOLD_HI)).forTypes(sensorModules)
        .tie(ui->Multisensor_LightLowThresoldBox, ui->Multisensor_LightHighThresoldBox)
        .number(ui->Multisensor_CO2LowThresoldBox, field(Param::CO2_THRESHOLD_LOW))
        .number(ui->Multisensor_CO2HighThresoldBox, field(Param::CO2_THRESHOLD_HI))
        .tie(ui->Multisensor_CO2LowThresoldBox, ui->Multisensor_CO2HighThresoldBox)
        .text(ui->socketTel1, field(Param::GSM_NOTIFY_TEL_1)).forTypes({DEV_SMART_OVRA})
        .text(ui->socketTel2, field(Param::GSM_NOTIFY_TEL_2)).forTypes({DEV_SMART_OVRA})
        .text(ui->socketTel3, field(Param::GSM_NOTIFY_TEL_3)).forTypes({DEV_SMART_OVRA})
        .combo(ui->socketNotifyMethod, field(Param::GSM_NOTIFY_METHOD)).forTypes({DEV_SMART_OVRA});

    // Item k of a high list is item k of its low list plus one.
    ThresholdGuard::keepOrdered(ui->Multisensor_TempLowThresoldBox, ui->Multisensor_TempHiThresoldBox,
                                ThresholdGuard::Unshown::TakesPart);
    ThresholdGuard::keepOrdered(ui->Multisensor_HumidLowThresoldBox, ui->Multisensor_HumidHighThresoldBox,
                                ThresholdGuard::Unshown::TakesPart);
    ThresholdGuard::keepOrdered(ui->Multisensor_NoiseLowThresoldBox, ui->Multisensor_NoiseHighThresoldBox,
                                ThresholdGuard::Unshown::TakesPart);
    // The typed pairs get the same ceiling their validators use, where the list pairs above take
    // Unshown::TakesPart.
    ThresholdGuard::keepOrdered(ui->Multisensor_LightLowThresoldBox, ui->Multisensor_LightHighThresoldBox,
                                kMostLightThreshold);
    ThresholdGuard::keepOrdered(ui->Multisensor_CO2LowThresoldBox, ui->Multisensor_CO2HighThresoldBox,
                                kMostCo2Threshold);
    // The click calls startSelfTests; bindings.sends also ties the button to the same command.
    connect(ui->Nk0707_StartSelfTest, &QPushButton::clicked, this, &NK0707::startSelfTests);
    bindings.sends(ui->Nk0707_StartSelfTest, CMD_START_SELF_TESTS);
}

// Called only from the constructor, and only for the socket.
void NK0707::currentDevIsOvra()
{
    for (QWidget *row : {ui->nk07AlarmContainer, ui->nk07LightContainer, ui->nk07NoiseContainer,
                         ui->nk07LightHighContainer, ui->nk07LightLowContainer, ui->nk07NoiseHighContainer,
                         ui->nk07NoiseLowContainer, ui->nk07TiltAngleContainer, ui->nk07PollPeriodContainer})
        row->hide();
}

// The firmware level is ignored here; updateStatesLabels goes first, then the page's own labels
// are overwritten.
void NK0707::updateState(int)
{
    updateStatesLabels(this);
    ui->Multisensor_HumidityLabel->setText(fieldNumber(field(Param::EXT_HUMIDITY).signedValue()) + u'%');
    ui->Multisensor_CO2Label->setText(fieldNumber(field(Param::CO2_CONCENTRATION)) + QStringLiteral(" ppm"));
    ui->Multisensor_TiltAngleLabel->setText(fieldNumber(field(Param::TILT_ANGLE).signedValue())
                                            + QStringLiteral("\u00B0"));
    // A missing field reads as 0 and so as "N/A"; for example, 2 reads "External power" and 7
    // reads "N/A".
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

// Any mode other than these two strings leaves the self-test controls as they are.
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

// At firmware level 0 the click does nothing.
void NK0707::startSelfTests()
{
    if (bindings.firmwareLevel())
        emit sendCommandToDevice(CMD_START_SELF_TESTS);
}

namespace {
// All three types share one factory that passes the type through, and this is how the constructor
// picks the socket layout.
const PageRegistration registration{PageFamily{
    "NK0707",
    {{DEV_NK0707, 37, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-NK0707")},
     {DEV_NK0707_V2, 38, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-NK0707 v2")},
     {DEV_SMART_OVRA, 39, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart Ovra")}},
    {},
    [](EDeviceType type) -> DevicesInterface * { return new NK0707(type, nullptr); }}};
} // namespace
