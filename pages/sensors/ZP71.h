#pragma once
// Page of the ZP-71 current-loop sensor (code 9): two guard inputs, the
// current thresholds kept in order, periods, time zone and the external
// sensor's start-up time and measurement count. Some settings exist only in
// firmware above level 0, and are written only once such a level is known;
// level 0 also withholds four period and time-zone lists and the threshold
// controls.

#include "formpage.h"

namespace Ui {
class ZP71;
}

class ZP71 : public FormPage<Ui::ZP71>
{
    Q_OBJECT

public:
    explicit ZP71(DevicesInterface *parent = nullptr);

    void fillCurrentDevSettings() override;
    // Every poll brings the level; the form follows it.
    void updateState(int firmwareLevel) override;
    void setFirmwareVersion(int firmwareLevel) override;
};
