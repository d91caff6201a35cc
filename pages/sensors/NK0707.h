#pragma once
// Page of the smart multisensor (codes 37 and 165) and of its power-socket
// variant Smart Ovra (200): readings, transmission settings, alarm
// thresholds kept in order, the socket's GSM notifications and the
// self-test, which the Simple mode hides.

#include "formpage.h"

namespace Ui {
class NK0707;
}

class NK0707 : public FormPage<Ui::NK0707>
{
    Q_OBJECT

public:
    explicit NK0707(EDeviceType type, DevicesInterface *parent = nullptr);

    void updateState(int firmwareLevel) override;
    void changeAppMod(QString mode) override;

private slots:
    // Sent once the device's firmware is known (any level given).
    void startSelfTests();

private:
    // The socket has no tilt, light or noise sensor and no battery poll period.
    void currentDevIsOvra();
    bool isSocket() const { return deviceType() == DEV_SMART_OVRA; }
};
