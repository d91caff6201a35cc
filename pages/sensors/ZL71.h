#pragma once
// Page of the ZL-71 simple sensor in both its versions (codes 24 and 202):
// collection and transmission periods and time zone; shows temperature and
// battery.

#include "formpage.h"

namespace Ui {
class ZL71;
}

class ZL71 : public FormPage<Ui::ZL71>
{
    Q_OBJECT
    // The type code the page was built for; both versions of the sensor get the first.
    Q_PROPERTY(int deviceType READ deviceTypeCode CONSTANT)

public:
    explicit ZL71(DevicesInterface *parent = nullptr);

    int deviceTypeCode() const { return DEV_ZL71; }

    void updateState(int) override { updateStatesLabels(this); }
    void setFirmwareVersion(int) override {}
    void changeAppMod(QString) override {}
};
