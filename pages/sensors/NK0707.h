#pragma once
// Page of the smart multisensor (codes 37 and 165) and of its power-socket
// variant Smart Ovra (200): readings, transmission settings, alarm
// thresholds kept in order, the socket's GSM notifications and the
// self-test, which the Simple mode hides.

#include "formpage.h"

class QComboBox;
class QLineEdit;

namespace Ui {
class NK0707;
}

class NK0707 : public FormPage<Ui::NK0707>
{
    Q_OBJECT
    // The type code the page was built for.
    Q_PROPERTY(int deviceType READ deviceTypeCode CONSTANT)

public:
    explicit NK0707(EDeviceType type, DevicesInterface *parent = nullptr);

    void updateState(int firmwareLevel) override;
    // Any level makes the device's firmware known; the self-test waits for it.
    void setFirmwareVersion(int) override { firmwareKnown = true; }
    void changeAppMod(QString mode) override;

    int deviceTypeCode() const { return deviceType; }

private slots:
    void startSelfTests();
    void checkThreshold(const QString &Text);
    void checkComboThreshold(int index);

private:
    // The socket has no tilt, light or noise sensor and no battery poll period.
    void currentDevIsOvra();
    bool isSocket() const { return deviceType == DEV_SMART_OVRA; }

    const EDeviceType deviceType;
    bool firmwareKnown = false;
};
