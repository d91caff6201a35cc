#pragma once
// Page of the KV-31 four-input pulse counters: codes 1 and 129 (second
// generation), and 5, a customer edition that only an identified device
// brings up. Shows the pulse counts with the thresholds the device reports
// and edits the periods, the time zone and the inputs; the second
// generation also has the protocol version and the configurator time-out.

#include "formpage.h"

class InputsSettingsWidget;

namespace Ui {
class KV31;
}

class KV31 : public FormPage<Ui::KV31>
{
    Q_OBJECT

public:
    explicit KV31(EDeviceType type, DevicesInterface *parent = nullptr);

    void fillCurrentDevSettings() override;
    void updateState(int firmwareLevel) override;

private:
    InputsSettingsWidget *inputs;
};
