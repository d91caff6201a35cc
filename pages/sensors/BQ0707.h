#pragma once
// Page of the Smart-BQ0707 tilt sensor (code 11): guard interval, sensitivity
// and the two periods; shows temperature, battery and the tilt angle. Firmware
// of level 0 has no periods to choose and reports no tilt angle.

#include "formpage.h"
#include "withheldlist.h"

namespace Ui {
class BQ0707;
}

class BQ0707 : public FormPage<Ui::BQ0707>
{
    Q_OBJECT
    // The type code the page was built for.
    Q_PROPERTY(int deviceType READ deviceTypeCode CONSTANT)

public:
    explicit BQ0707(DevicesInterface *parent = nullptr);

    int deviceTypeCode() const { return DEV_BQ0707; }

    void fillCurrentDevSettings() override;
    void updateState(int firmwareLevel) override;
    void setFirmwareVersion(int firmwareLevel) override;
    void changeAppMod(QString) override {}
    void retranslate() override;

private:
    WithheldList transmission;
    WithheldList collection;
};
