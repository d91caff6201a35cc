#pragma once
// Page of the insulation-resistance monitoring module (code 201): Hall sensor
// actions, resistance control of channels A and B, periods, inputs, the 1-Wire
// sensors with their limits, the states with the insulation classes, and the
// device's text output.

#include "formpage.h"

class DeviceTextLog;
class InputsSettingsWidget;
class OneWireSensorBlock;
class OneWireSettingsTable;
class QLabel;

namespace Ui {
class KSEL;
}

// Class of an insulation resistance in ohms: 0 for wet insulation, then 5
// (worst) to 1 (best).
unsigned int resistanceRanging(unsigned int ohms);

class KSEL : public FormPage<Ui::KSEL>
{
    Q_OBJECT

public:
    explicit KSEL(DevicesInterface *parent = nullptr);

    void updateState(int firmwareLevel) override;

    void appendDeviceText(const QString &text) override;
    void clearDeviceText() override;

signals:
    void buttonEditOneWairePressed(int OneWireCounter);

protected:
    void retranslate() override;

private slots:
    void resetPulseCounter1();
    void resetPulseCounter2();
    void addDataToBlackBox();
    void clearBlackBoxAtDevice();

private:
    void showInsulation(uint16_t id, QLabel *value, QLabel *classLabel);
    void showSignalWire(uint16_t id, QLabel *value, QLabel *classLabel);

    InputsSettingsWidget *m_inputs = nullptr;
    OneWireSettingsTable *m_limitTable = nullptr;
    OneWireSensorBlock *m_oneWire = nullptr;
    DeviceTextLog *m_log = nullptr;
};
