#pragma once
// Page of the ZP-71 current-loop sensor (code 9): two guard inputs, the
// current thresholds kept in order, periods, time zone and the external
// sensor's start-up time and measurement count. Some settings exist only in
// firmware above level 0; level 0 also withholds four period and time-zone
// lists and the threshold controls.

#include "levelzeropage.h"

namespace Ui {
class ZP71;
}

class ZP71 : public LevelZeroPage<Ui::ZP71>
{
    Q_OBJECT
    // The type code the page is built for.
    Q_PROPERTY(int deviceType READ deviceTypeCode CONSTANT)

public:
    explicit ZP71(DevicesInterface *parent = nullptr);

    void fillCurrentDevSettings() override;
    // Every poll brings the level; the form follows it.
    void updateState(int firmwareLevel) override;
    void setFirmwareVersion(int firmwareLevel) override { applyLevel(firmwareLevel); }
    void changeAppMod(QString) override {}

    int deviceTypeCode() const { return DEV_ZP71; }

private slots:
    void checkThreshold(int Value);

private:
    // Only a known level above 0 has every setting.
    bool newerFirmware() const override { return firmwareLevel > 0; }
    void declare(SettingBindings &into, bool newer);
    void applyLevel(int level);
    // Filled and collected only above level 0.
    QList<QWidget *> newerOnly() const;
};
