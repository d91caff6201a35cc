#pragma once
// Page of the trackers (codes 19, 59, 192, 193 and 194): GNSS position and
// movement, the BLE beacons the tracker scans for and has received, the
// alarm beacons it watches by MAC address, and its periods and guard flags.

#include <QHash>
#include <QVariant>

#include "formpage.h"

namespace Ui {
class Beacons;
}

class Beacons : public FormPage<Ui::Beacons>
{
    Q_OBJECT
    Q_PROPERTY(int deviceType READ deviceTypeCode CONSTANT)

public:
    explicit Beacons(EDeviceType type, DevicesInterface *parent = nullptr);

    void collectNewDevSettings() override;
    void fillCurrentDevSettings() override;
    void updateState(int firmwareLevel) override;
    void setFirmwareVersion(int) override {}
    void changeAppMod(QString) override {}

    int deviceTypeCode() const { return type; }

private slots:
    void setCurrentBeaconType(int index);
    void setCurrentLocation(int index);
    void setGT2Mode(int index);

private:
    void currentDevIsGt1();
    void currentDevIsGt2();
    void currentDevIsGt410();
    void currentDevIsPendo();
    void currentDevIsKivu();

    void declareBindings();
    void fillOwnLists();
    // The widgets' states that match the images, taken after every fill and
    // collect: a widget nobody touched since gives its field back unchanged,
    // also where it cannot show the stored value (90 s of GPS time shown as
    // 1 minute, a threshold beyond the spin box's range).
    void rememberStates();
    bool keepsStored(QWidget *widget) const;

    void fillMacs();
    void collectMacs();
    void fillFilter();
    void collectFilter();
    void fillMinimumRssi();
    void collectMinimumRssi();
    void fillPassword();
    void collectPassword();
    void updateBeaconRows();

    const EDeviceType type;
    // Every field in fill order; the FormPage's own bindings hold the subset
    // the device type exchanges (what reaches the device and settings files).
    SettingBindings allBindings;
    QHash<QWidget *, QVariant> statesAsStored;
};
