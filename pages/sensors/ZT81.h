#pragma once
// Page of the ZT-81 temperature sensor with two external sensor inputs and
// two pulse or guard inputs (code 195) and of the ZT-71 v2 with one of each
// (196): per-input temperature thresholds kept in order, with ranges that
// follow the sensor type, the input editor, periods, time zone, the
// protocol version (196) and the pulse-counter resets.

#include "formpage.h"

class InputsSettingsWidget;
class QLabel;
class QSpinBox;

namespace Ui {
class ZT81;
}

// Type of an external temperature sensor as the device stores it.
enum TempSensType_e : uint8_t {
    TEMP_SENSOR_OFF = 0,
    TEMP_SENSOR_NTC10000 = 1,
    TEMP_SENSOR_PT1000 = 2,
};

class ZT81 : public FormPage<Ui::ZT81>
{
    Q_OBJECT

public:
    explicit ZT81(EDeviceType type, DevicesInterface *parent = nullptr);

    void updateState(int firmwareLevel) override;
    void retranslate() override;

private slots:
    void resetPulseCounter1();
    void resetPulseCounter2();

private:
    void currentDevIsZt71v2();
    void currentDevIsZt81();
    bool isZt81() const { return deviceType() == DEV_ZT81; }
    // Range, enabled state and caption of each input from its stored sensor type.
    void showSensorTypes();
    void showSensorTypeCaptions();

    InputsSettingsWidget *inputs = nullptr;
    // The sensor types the input captions name, input 1 and 2.
    int sensorTypes[2] = {TEMP_SENSOR_NTC10000, TEMP_SENSOR_OFF};
};
