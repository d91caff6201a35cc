#pragma once
// Page of the Smart-FY0707 guard sensor (code 12), which arms itself after a
// chosen time: arming time, transmission period, time zone and the arming
// message; shows temperature and battery. Firmware of level 0 has neither a
// time zone nor a period to choose.

#include "formpage.h"
#include "withheldlist.h"

namespace Ui {
class FY0707;
}

class FY0707 : public FormPage<Ui::FY0707>
{
    Q_OBJECT
    // The type code the page was built for.
    Q_PROPERTY(int deviceType READ deviceTypeCode CONSTANT)

public:
    explicit FY0707(DevicesInterface *parent = nullptr);

    int deviceTypeCode() const { return DEV_FY0707; }

    void fillCurrentDevSettings() override;
    void updateState(int) override { updateStatesLabels(this); }
    void setFirmwareVersion(int firmwareLevel) override;
    void changeAppMod(QString) override {}

private:
    WithheldList timeZone;
    WithheldList transmission;
};
