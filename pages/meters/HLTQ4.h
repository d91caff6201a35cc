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

public:
    explicit HLTQ4(DevicesInterface *parent = nullptr);

    void updateState(int firmwareLevel) override;

private slots:
    void resetPulse();

private:
    InputsSettingsWidget *inputs;
};
