#pragma once
// Page of the 1-Wire thermal cable (code 203), the device's only view: its
// model, clock, firmware and production date, its device ID, firmware update
// and check, the temperatures of up to 30 sensors and the device's text output.

#include "formpage.h"

class DeviceTextLog;
class OneWireSensorBlock;

namespace Ui {
class OneWireBundle;
}

class OneWireBundle : public FormPage<Ui::OneWireBundle>
{
    Q_OBJECT

public:
    explicit OneWireBundle(DevicesInterface *parent = nullptr);

    void updateState(int firmwareLevel) override;

    void appendDeviceText(const QString &text) override;
    void clearDeviceText() override;

signals:
    void buttonEditOneWairePressed(int OneWireCounter);
    void updateFirmware();
    void checkFirmwareUpdates();

private:
    OneWireSensorBlock *m_oneWire = nullptr;
    DeviceTextLog *m_log = nullptr;
};
