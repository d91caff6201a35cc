#pragma once
// Page of the Smart-JZ0707 multisensor (code 27): opening-sensor alarms,
// accelerometer, guard interval, temperature and humidity thresholds, periods
// and time zone; shows temperature, humidity, battery, tilt and both opening
// sensors. A threshold pair whose low value is not below its high value is
// not written: both lists go back to the stored pair.

#include "formpage.h"

namespace Ui {
class JZ0707;
}

class QComboBox;

class JZ0707 : public FormPage<Ui::JZ0707>
{
    Q_OBJECT

public:
    explicit JZ0707(DevicesInterface *parent = nullptr);

    void collectNewDevSettings() override;
    void updateState(int firmwareLevel) override;

private:
    void keepValidPair(QComboBox *low, const ParamField &lowField, QComboBox *high,
                       const ParamField &highField);
    QString openingText(uint16_t stateId) const;
};
