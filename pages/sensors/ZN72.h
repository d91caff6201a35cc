#pragma once
// Page of the ZN-72 handheld terminal (code 197): sound, start logo, GNSS,
// shutdown time-out, menu language and the communication period. A stored
// period of a day or more, which the time of day cannot show, goes back as
// stored unless the user edits the time.

#include "formpage.h"

namespace Ui {
class ZN72;
}

class ZN72 : public FormPage<Ui::ZN72>
{
    Q_OBJECT

public:
    explicit ZN72(DevicesInterface *parent = nullptr);

    void updateState(int) override { updateStatesLabels(this); }
};
