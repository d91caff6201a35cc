/*
 * Builds the settings page of a multisensor. The constructor fills the opening-mode, sensitivity,
 * guard-interval and threshold lists and binds every control to its parameter.
 * collectNewDevSettings checks each low/high threshold pair before the base class collects. When
 * low is not below high, both lists are refilled from the stored values, so the bad pair is never
 * written. updateState adds humidity, tilt and the two opening-sensor texts to the shared state
 * labels.
 */
#include "JZ0707.h"

#include "pageregistry.h"
#include "parameterids.h"
#include "smartsensors.h"
#include "ui_JZ0707.h"
#include "translatedlist.h"

namespace {

const char *const kContext = "JZ0707";

// Both opening-sensor lists share these four modes with values 1 to 4, where 4 is the item
// labelled Disable.
void addOpeningModes(QComboBox *box)
{
    TranslatedList::append(box, kContext, {{QT_TRANSLATE_NOOP("JZ0707", "On close"), 1},
                                           {QT_TRANSLATE_NOOP("JZ0707", "On open"), 2},
                                           {QT_TRANSLATE_NOOP("JZ0707", "On open and close"), 3},
                                           {QT_TRANSLATE_NOOP("JZ0707", "Disable"), 4}});
}

} // namespace

JZ0707::JZ0707(DevicesInterface *) : FormPage(DEV_JZ0707)
{
    initializeComboBoxes(this);
    addOpeningModes(ui->JZ0707_Hall1ModeBox);
    addOpeningModes(ui->JZ0707_Hall2ModeBox);
    TranslatedList::append(ui->JZ0707_MoveModeBox, kContext, {{QT_TRANSLATE_NOOP("JZ0707", "Low"), 1},
                                                              {QT_TRANSLATE_NOOP("JZ0707", "Medium"), 2},
                                                              {QT_TRANSLATE_NOOP("JZ0707", "High"), 3},
                                                              {QT_TRANSLATE_NOOP("JZ0707", "Disable"), 4}});
    // One item per entry of kGuardIntervals, labelled in seconds on this page.
    for (int seconds : kGuardIntervals)
        TranslatedList::append(ui->JZ0707_AccelAlarmThresoldBox, kContext, {{QT_TRANSLATE_NOOP("JZ0707", "%1 sec"), seconds}});
    // Temperature limits offer each whole degree from -40 to 85 and humidity limits 0 to 100, both
    // ends included.
    addNumbers(ui->JZ0707_TempHiThresoldBox, -40, 85);
    addNumbers(ui->JZ0707_TempLowThresoldBox, -40, 85);
    addNumbers(ui->JZ0707_HumidHighThresoldBox, 0, 100);
    addNumbers(ui->JZ0707_HumidLowThresoldBox, 0, 100);

    bindings.combo(ui->JZ0707_Hall1ModeBox, field(Param::INPUT1_GUARD_MODE))
        .combo(ui->JZ0707_Hall2ModeBox, field(Param::INPUT2_GUARD_MODE))
        .combo(ui->JZ0707_MoveModeBox, field(Param::SENSOR_SENSIVITY))
        .combo(ui->JZ0707_TempLowThresoldBox, field(Param::TEMPERATURE_LIMIT_LOW).signedValue())
        .combo(ui->JZ0707_TempHiThresoldBox, field(Param::TEMPERATURE_LIMIT_HIGH).signedValue())
        .combo(ui->JZ0707_HumidLowThresoldBox, field(Param::HUMID_LIMIT_LOW).signedValue())
        .combo(ui->JZ0707_HumidHighThresoldBox, field(Param::HUMID_LIMIT_HIGH).signedValue())
        .flag(ui->JZ0707_TempHumidThresoldCheckbox, field(Param::INSTANT_SEND))
        .combo(ui->JZ0707_AccelAlarmThresoldBox, field(Param::ALARM_THRESHOLD))
        .combo(ui->JZ0707_TransmissionPeriodBox, field(Param::TRANS_PERIOD))
        .combo(ui->JZ0707_CollectionPeriodBox, field(Param::COLLECTION_PERIOD))
        .combo(ui->JZ0707_CollectionPeriodOutOfThresoldBox, field(Param::ALARM_COLLECTION_PERIOD))
        .combo(ui->JZ0707_TimeZoneBox, field(Param::TIMEZONE).signedValue());
}

// With a shown low of 30 and high of 25, or both at 25, both lists are refilled from their stored
// fields, so the user's choice is dropped before anything is collected.
void JZ0707::keepValidPair(QComboBox *low, const ParamField &lowField, QComboBox *high,
                           const ParamField &highField)
{
    // A list showing no item stands for its stored value.
    const qint64 lowValue = currentItemData(low).value_or(readField(lowField).value_or(0));
    const qint64 highValue = currentItemData(high).value_or(readField(highField).value_or(0));
    // Equal values count as a bad pair too: low must be strictly below high.
    if (lowValue >= highValue) {
        bindings.fill(low);
        bindings.fill(high);
    }
}

void JZ0707::collectNewDevSettings()
{
    // Runs before the base collect, so the values it gathers already hold any restored pair.
    keepValidPair(ui->JZ0707_TempLowThresoldBox, field(Param::TEMPERATURE_LIMIT_LOW).signedValue(),
                  ui->JZ0707_TempHiThresoldBox, field(Param::TEMPERATURE_LIMIT_HIGH).signedValue());
    keepValidPair(ui->JZ0707_HumidLowThresoldBox, field(Param::HUMID_LIMIT_LOW).signedValue(),
                  ui->JZ0707_HumidHighThresoldBox, field(Param::HUMID_LIMIT_HIGH).signedValue());
    FormPage::collectNewDevSettings();
}

QString JZ0707::openingText(uint16_t stateId) const
{
    // Only a state of exactly 1 reads as closed. Any other value, and a missing reading, reads as
    // opened.
    return readField(field(stateId)) == 1 ? tr("Closed") : tr("Opened");
}

void JZ0707::updateState(int)
{
    updateStatesLabels(this);
    ui->JZ0707_HumidityLabel->setText(
        QString::number(readField(field(Param::EXT_HUMIDITY).signedValue()).value_or(0)) + u'%');
    ui->JZ0707_TiltAngleLabel->setText(angleText(Param::TILT_ANGLE));
    ui->JZ0707_Hall1Label->setText(openingText(Param::HALL1));
    ui->JZ0707_Hall2Label->setText(openingText(Param::HALL2));
}

namespace {
const PageRegistration registration{PageFamily{
    "JZ0707",
    {{DEV_JZ0707, 34, QT_TRANSLATE_NOOP("MainWindow", "Norq Smart-JZ0707")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new JZ0707(nullptr); }}};
} // namespace
