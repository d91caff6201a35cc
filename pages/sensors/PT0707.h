#pragma once
// Page of the Smart-PT0707 alarm button (code 181): long-press time, alarm
// repeat period, alarm clearing from the button, notification mode, periods
// and time zone; shows the button's state and the battery.

#include "formpage.h"

namespace Ui {
class PT0707;
}

class PT0707 : public FormPage<Ui::PT0707>
{
    Q_OBJECT

public:
    explicit PT0707(DevicesInterface *parent = nullptr);

    void updateState(int firmwareLevel) override;
};
