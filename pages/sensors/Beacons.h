#pragma once
// Page of the trackers (codes 19, 59, 192, 193 and 194): GNSS position and
// movement, the BLE beacons the tracker scans for and has received, the
// alarm beacons it watches by MAC address, and its periods and guard flags.

#include "formpage.h"

namespace Ui {
class Beacons;
}

class Beacons : public FormPage<Ui::Beacons>
{
    Q_OBJECT

public:
    explicit Beacons(EDeviceType type, DevicesInterface *parent = nullptr);

    // What the user typed that the device cannot store as shown: a byte of
    // one digit in an alarm MAC or the filter, a password of another length
    // or with a control or format character.
    QString ownSettingsProblem() override;
    void collectNewDevSettings() override;
    void fillCurrentDevSettings() override;
    void updateState(int firmwareLevel) override;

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

    // Fields in forms of the page's own (the alarm MACs and the iBeacon
    // filter as hexadecimal text, the minimum RSSI as a box and a threshold,
    // the password of exactly six bytes), each bound as an editor that names
    // the fields the user edits, so what nobody edited goes back as read.
    void fillMacs();
    void collectMacs();
    // An alarm MAC by its row and column, as the screen shows it alone.
    FieldProblems::Caption alarmMacCaption(uint16_t id) const;
    void fillFilter();
    void collectFilter();
    void fillMinimumRssi();
    void collectMinimumRssi();
    void fillPassword();
    void collectPassword();
    // Names each field of those forms the user edits in the record of edits.
    void recordUserEdits();
    void updateBeaconRows();
    // "Generate alarm event at movement start" means nothing with the
    // accelerometer off.
    void enableAlarmOnMovement();
};
