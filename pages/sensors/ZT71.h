#pragma once
// Page of the ZT-71 temperature sensor with one guard input (code 7): the
// guard condition, the temperature thresholds kept one degree apart, the
// periods and the time zone. Firmware level 0 lacks most of these: the page
// then withholds their lists and writes only the transmission period and the
// guard condition.

#include <QList>

#include "formpage.h"
#include "withheldlists.h"

class QComboBox;

namespace Ui {
class ZT71;
}

class ZT71 : public FormPage<Ui::ZT71>
{
    Q_OBJECT
    // The type code the page is built for.
    Q_PROPERTY(int deviceType READ deviceTypeCode CONSTANT)

public:
    explicit ZT71(DevicesInterface *parent = nullptr);

    void fillCurrentDevSettings() override;
    void collectNewDevSettings() override;
    void updateState(int firmwareLevel) override;
    void setFirmwareVersion(int firmwareLevel) override;
    void changeAppMod(QString) override {}
    void retranslate() override;
    // At level 0, only the fields that level writes.
    const SettingBindings &settingBindings() const override;

    int deviceTypeCode() const { return DEV_ZT71; }

private slots:
    void checkComboThreshold(int index);

private:
    void declare(SettingBindings &into, bool newerFirmware);
    bool olderFirmware() const { return firmwareLevel == 0; }
    // Lists that level 0 withholds and widgets it neither fills nor collects.
    QList<QComboBox *> listsLevelZeroLacks() const;
    QList<QWidget *> widgetsLevelZeroLacks() const;

    // -1 until a level is given; only 0 withholds anything.
    int firmwareLevel = -1;
    SettingBindings levelZeroBindings;
    WithheldLists withheld;
};
