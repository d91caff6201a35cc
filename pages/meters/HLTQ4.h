#pragma once
// Page of the HLTQ-4 gas meter with its radio module (code 199): the
// meter's gas volume, temperature and battery, the radio module's pulse
// input, battery, tamper button and magnetic seal; edits the periods, the
// time zone and the pulse input.

#include "formpage.h"

class InputsSettingsWidget;

namespace Ui {
class HLTQ4;
}

class HLTQ4 : public FormPage<Ui::HLTQ4>
{
    Q_OBJECT
    // The type code the page is built for.
    Q_PROPERTY(int deviceType READ deviceTypeCode CONSTANT)

public:
    explicit HLTQ4(DevicesInterface *parent = nullptr);

    void fillCurrentDevSettings() override;
    void collectNewDevSettings() override;
    void updateState(int firmwareLevel) override;
    // Every firmware level offers the same choices.
    void setFirmwareVersion(int) override {}
    void changeAppMod(QString) override {}

    int deviceTypeCode() const { return DEV_HLTQ4; }

private slots:
    void resetPulse();

private:
    InputsSettingsWidget *inputs;
};
