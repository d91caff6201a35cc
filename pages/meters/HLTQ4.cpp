/*
 * Builds the HLTQ-4 page: an input editor for one input sits in its layout, the collection and
 * transmission period lists, the signed time zone and the editor are bound to their settings, and
 * the reset button is connected to a slot that emits the pulse counter reset. The same button is
 * also declared to the bindings as the sender of that command. updateState then refreshes the
 * state labels from the fields the device reported.
 */
#include "HLTQ4.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "inputssettingswidget.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "ui_HLTQ4.h"

HLTQ4::HLTQ4(DevicesInterface *) : FormPage(DEV_HLTQ4)
{
    initializeComboBoxes(this);
    // The second argument matches the single pulse input whose count and thresholds updateState
    // shows.
    inputs = new InputsSettingsWidget(DEV_HLTQ4, 1);
    ui->inputSettingsLayoutHltq4->addWidget(inputs);

    // The device also exchanges the alarm collection period, instant sending
    // and the configurator time-out; with no widgets here they go back as read.
    bindings.combo(ui->hltq4_CollectionPeriod, field(Param::COLLECTION_PERIOD))
        .combo(ui->hltq4_TransmissionPeriod, field(Param::TRANS_PERIOD))
        .combo(ui->hltq4_TimeZone, field(Param::TIMEZONE).signedValue())
        .editor(inputs);

    connect(ui->hltq4ResetPulse1, &QPushButton::pressed, this, &HLTQ4::resetPulse);
    bindings.sends(ui->hltq4ResetPulse1, CMD_RESET_PULSE_COUNTER_1);
}

void HLTQ4::updateState(int)
{
    updateStatesLabels(this);
    ui->hltq4PulseCount->setText(fieldNumber(field(Param::PULSE1_COUNT)));
    ui->hltq4pulseLo->setText(fieldNumber(field(Param::PULSES_FLOOR_1)));
    ui->hltq4pulseUp->setText(fieldNumber(field(Param::PULSES_CEIL_1)));
    // The battery charge is shown as a number with a percent sign after it.
    ui->hltq4RadioBatt->setText(fieldNumber(field(Param::BATTERY_CHARGE_1)) + u'%');
    ui->hltq4GasVolume->setText(tr("%1 m³").arg(fieldNumber(field(Param::GAS_VOLUME))));
    // A tamper or seal field that cannot be read counts as 0, so it shows the quiet state rather
    // than an alarm.
    ui->hltq4Tamper->setText(readField(field(Param::TAMPER)).value_or(0) != 0 ? tr("pressed") : tr("not pressed"));
    ui->hltq4Seal->setText(readField(field(Param::MAGNETIC_SEAL)).value_or(0) != 0 ? tr("triggered") : tr("normal"));
}

void HLTQ4::resetPulse()
{
    emit sendCommandToDevice(CMD_RESET_PULSE_COUNTER_1);
}

namespace {
const PageRegistration registration{PageFamily{
    "HLTQ4",
    {{DEV_HLTQ4, 42, QT_TRANSLATE_NOOP("MainWindow", "Norq HLTQ-4")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new HLTQ4(nullptr); }}};
} // namespace
