#pragma once
// Page of the insulation-resistance monitoring module (code 201): Hall sensor
// actions, resistance control of channels A and B, periods, inputs, the 1-Wire
// sensors with their limits, the states with the insulation classes, and the
// device's text output.

#include "formpage.h"
#include "untouchedrecords.h"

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
    Q_PROPERTY(int deviceType READ deviceTypeCode CONSTANT)

public:
    explicit KSEL(DevicesInterface *parent = nullptr);

    void collectNewDevSettings() override;
    void fillCurrentDevSettings() override;
    void updateState(int firmwareLevel) override;
    void setFirmwareVersion(int) override {}
    void changeAppMod(QString) override {}

    void appendDeviceText(const QString &text) override;
    void clearDeviceText() override;

    int deviceTypeCode() const { return DEV_KSEL; }

signals:
    void buttonEditOneWairePressed(int OneWireCounter);

protected:
    void retranslate() override;

private slots:
    void resetPulseCounter();
    void addDataToBlackBox();
    void clearBlackBoxAtDevice();

private:
    void showInsulation(uint16_t id, QLabel *value, QLabel *classLabel);
    void showSignalWire(uint16_t id, QLabel *value, QLabel *classLabel);

    InputsSettingsWidget *m_inputs = nullptr;
    OneWireSettingsTable *m_limitTable = nullptr;
    OneWireSensorBlock *m_oneWire = nullptr;
    DeviceTextLog *m_log = nullptr;
    UntouchedRecords m_untouchedLimits;
    UntouchedRecords m_untouchedInputs;
};
