#pragma once
// Page of the ZL-71 simple sensor in both its versions (codes 24 and 202):
// collection and transmission periods and time zone; shows temperature and
// battery. Both versions build the page for the first code (24).

#include "formpage.h"

namespace Ui {
class ZL71;
}

class ZL71 : public FormPage<Ui::ZL71>
{
    Q_OBJECT

public:
    explicit ZL71(DevicesInterface *parent = nullptr);

    void updateState(int) override { updateStatesLabels(this); }
};
