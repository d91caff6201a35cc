#pragma once
// Page of the ZT-81 temperature sensor with two external sensor inputs and
// two pulse or guard inputs (code 195) and of the ZT-71 v2 with one of each
// (196): per-input temperature thresholds kept in order, with ranges that
// follow the sensor type, the input editor, periods, time zone, the
// protocol version (196) and the pulse-counter resets.

#include "formpage.h"
#include "untouchedrecords.h"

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
    // The type code the page was built for.
    Q_PROPERTY(int deviceType READ deviceTypeCode CONSTANT)

public:
    explicit ZT81(EDeviceType type, DevicesInterface *parent = nullptr);

    void fillCurrentDevSettings() override;
    void collectNewDevSettings() override;
    void updateState(int firmwareLevel) override;
    // Every firmware level offers the same choices.
    void setFirmwareVersion(int) override {}
    void changeAppMod(QString) override {}
    void retranslate() override;

    int deviceTypeCode() const { return deviceType; }

private slots:
    void resetPulseCounter();
    void checkThreshold(int Value);

private:
    void currentDevIsZt71v2();
    void currentDevIsZt81();
    bool isZt81() const { return deviceType == DEV_ZT81; }
    // Range, enabled state and caption of each input from its stored sensor type.
    void showSensorTypes();
    void showSensorTypeCaptions();

    const EDeviceType deviceType;
    InputsSettingsWidget *inputs = nullptr;
    // Input records nobody edited go back as they were read.
    UntouchedRecords untouchedInputs;
    // The sensor types the input captions name, input 1 and 2.
    int sensorTypes[2] = {TEMP_SENSOR_NTC10000, TEMP_SENSOR_OFF};
};
