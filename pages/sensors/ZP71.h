#pragma once
// Page of the ZP-71 current-loop sensor (code 9): two guard inputs, the
// current thresholds kept in order, periods, time zone and the external
// sensor's start-up time and measurement count. Some settings exist only in
// firmware above level 0; level 0 also withholds four period and time-zone
// lists and the threshold controls.

#include <QList>

#include "formpage.h"
#include "withheldlists.h"

class QComboBox;

namespace Ui {
class ZP71;
}

class ZP71 : public FormPage<Ui::ZP71>
{
    Q_OBJECT
    // The type code the page is built for.
    Q_PROPERTY(int deviceType READ deviceTypeCode CONSTANT)

public:
    explicit ZP71(DevicesInterface *parent = nullptr);

    void fillCurrentDevSettings() override;
    void collectNewDevSettings() override;
    void updateState(int firmwareLevel) override;
    void setFirmwareVersion(int firmwareLevel) override;
    void changeAppMod(QString) override {}
    void retranslate() override;
    // Up to a known level above 0, only the fields every firmware has.
    const SettingBindings &settingBindings() const override;

    int deviceTypeCode() const { return DEV_ZP71; }

private slots:
    void checkThreshold(int Value);

private:
    void declare(SettingBindings &into, bool newerFirmware);
    // The form follows the level both ways: 0 withholds, any other level gives back.
    void applyLevel(int level);
    bool newerFirmware() const { return firmwareLevel > 0; }
    QList<QComboBox *> listsLevelZeroLacks() const;
    // Filled and collected only above level 0.
    QList<QWidget *> newerOnly() const;

    int firmwareLevel = -1;
    SettingBindings everyFirmwareBindings;
    WithheldLists withheld;
};
