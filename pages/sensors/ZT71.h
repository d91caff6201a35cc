#pragma once
// Page of the ZT-71 temperature sensor with one guard input (code 7): the
// guard condition, the temperature thresholds kept one degree apart, the
// periods and the time zone. Firmware level 0 lacks most of these: the page
// then withholds their lists and writes only the transmission period and the
// guard condition.

#include "levelzeropage.h"

namespace Ui {
class ZT71;
}

class ZT71 : public LevelZeroPage<Ui::ZT71>
{
    Q_OBJECT
    // The type code the page is built for.
    Q_PROPERTY(int deviceType READ deviceTypeCode CONSTANT)

public:
    explicit ZT71(DevicesInterface *parent = nullptr);

    void fillCurrentDevSettings() override;
    void updateState(int firmwareLevel) override;
    void setFirmwareVersion(int firmwareLevel) override;
    void changeAppMod(QString) override {}

    int deviceTypeCode() const { return DEV_ZT71; }

private slots:
    void checkComboThreshold(int index);

private:
    // Every level but 0 (-1 too: none given yet).
    bool newerFirmware() const override { return firmwareLevel != 0; }
    void declare(SettingBindings &into, bool newer);
    // Widgets level 0 neither fills nor collects.
    QList<QWidget *> newerOnly() const;
};
