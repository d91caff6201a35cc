#pragma once
// Page of the meter reading module on a Betar water meter (codes 16 and 50):
// the module counts the meter's rotations and knows its size, so the page
// shows the water volume, edits the periods and two switches, and for the
// second edition the time-out of the connection with the configurator.

#include <cstdint>

#include "formpage.h"

namespace Ui {
class Betar;
}

class Betar : public FormPage<Ui::Betar>
{
    Q_OBJECT

public:
    explicit Betar(EDeviceType type, DevicesInterface *parent = nullptr);

    void fillCurrentDevSettings() override;
    void updateState(int firmwareLevel) override;
    void setFirmwareVersion(int firmwareLevel) override;

signals:
    // The password the user typed for the device's protected commands.
    void sendPassword(quint16 password);

private slots:
    void Opw1SendPassword();
    void Opw1EnablePoverka();
    void Opw1ClearData();
    void OpwGoStorage();
    void Opw1ClearBB();
};
