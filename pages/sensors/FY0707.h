#pragma once
// Page of the Smart-FY0707 guard sensor (code 12), which arms itself after a
// chosen time: arming time, transmission period, time zone and the arming
// message; shows temperature and battery. Firmware of level 0 has neither a
// time zone nor a period to choose.

#include "formpage.h"

namespace Ui {
class FY0707;
}

class FY0707 : public FormPage<Ui::FY0707>
{
    Q_OBJECT

public:
    explicit FY0707(DevicesInterface *parent = nullptr);

    void updateState(int) override { updateStatesLabels(this); }
    void setFirmwareVersion(int firmwareLevel) override;
};
