#pragma once
// Page of the ZT-71 temperature sensor with one guard input (code 7): the
// guard condition, the temperature thresholds kept one degree apart, the
// periods and the time zone. Firmware level 0 lacks most of these: the page
// then withholds their lists and writes only the transmission period and the
// guard condition.

#include "formpage.h"

namespace Ui {
class ZT71;
}

class ZT71 : public FormPage<Ui::ZT71>
{
    Q_OBJECT

public:
    explicit ZT71(DevicesInterface *parent = nullptr);

    void fillCurrentDevSettings() override;
    void updateState(int) override { updateStatesLabels(this); }
    void setFirmwareVersion(int firmwareLevel) override;
};
