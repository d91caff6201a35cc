#pragma once
// Abstract base of every device page. The main window holds the current page
// only through this class: it drives the five operations below and listens to
// the two signals. Pages keep no values of their own; they read and write the
// parameter images in place.

#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>

#include "device_types.h"
#include "unreadablebytes.h"

class PageHost;
class QComboBox;
class SettingBindings;

// Codes of the shared period lists (transmission, collection and the other
// period settings that use them).
enum PeriodCode : uint8_t {
    PERIOD_1H = 1,
    PERIOD_6H = 2,
    PERIOD_12H = 3,
    PERIOD_24H = 4,
    PERIOD_5MIN = 5,
    PERIOD_15MIN = 6,
    PERIOD_30MIN = 7,
    PERIOD_15S = 9,
    PERIOD_30S = 10,
    PERIOD_1MIN = 11,
    PERIOD_2MIN = 12,
    PERIOD_3MIN = 13,
    PERIOD_4MIN = 14,
    PERIOD_3H = 15,
    PERIOD_9H = 16,
};

// Codes of the shared plugged-meter list.
enum PluggedMeterType : uint8_t {
    METER_NONE = 0,
    METER_ENERGOMERA_CE102M = 1,
    METER_MERCURY_20X = 2,
    METER_PULSE_STK15 = 3,
    METER_MERCURY_23X = 4,
    METER_LENELECTRO_LE2 = 5,
    METER_PULSAR = 6,
    METER_AETKAZ_KM5 = 7,
};

// Codes of the shared BLE transmit-power list, -40 dBm to +8 dBm.
enum BleTxPowerCode : uint8_t {
    BLE_TX_POWER_M40DBM = 0,
    BLE_TX_POWER_M20DBM = 1,
    BLE_TX_POWER_M16DBM = 2,
    BLE_TX_POWER_M12DBM = 3,
    BLE_TX_POWER_M8DBM = 4,
    BLE_TX_POWER_M4DBM = 5,
    BLE_TX_POWER_0DBM = 6,
    BLE_TX_POWER_2DBM = 7,
    BLE_TX_POWER_3DBM = 8,
    BLE_TX_POWER_4DBM = 9,
    BLE_TX_POWER_5DBM = 10,
    BLE_TX_POWER_6DBM = 11,
    BLE_TX_POWER_7DBM = 12,
    BLE_TX_POWER_8DBM = 13,
};

// TEMPERATURE value the device reports for a broken sensor.
constexpr int8_t TEMPERATURE_SENSOR_BREAKAGE = -100;

class DevicesInterface : public QWidget
{
    Q_OBJECT
    // The type code the page was built for (0 for a page built for none).
    Q_PROPERTY(int deviceType READ deviceTypeCode CONSTANT)

public:
    // The parent is deliberately not passed on: pages are top-level widgets
    // owned and deleted by the main window, whatever the caller hands in.
    explicit DevicesInterface(QWidget *parent = nullptr, EDeviceType type = DEV_NONE);

    EDeviceType deviceType() const { return m_deviceType; }
    int deviceTypeCode() const { return m_deviceType; }

    // True while a device is connected; set and cleared by the main window.
    bool deviceConnected;

    // Why the settings shown cannot be written, or an empty text when they
    // can. Apply and Export ask before they collect and, given a reason,
    // show it and write nothing: an editor holding what the device would
    // misread (a polling request whose mask and pattern differ in length)
    // must not leave the device with a half-applied set, nor may a field go
    // out other than as it shows. Asking finishes an edit under way, which
    // may move a field (formpage.h).
    virtual QString settingsProblem() { return QString(); }
    // What the last collect wrote of stored bytes that no editor can read
    // or show: kept as given, byte for byte (Apply asks about them where a
    // settings file gave them, Export leaves them out), dropped by the
    // user's edit (Apply asks), or replaced on screen by a rule of the page
    // (Apply asks, then writes what is shown; Export holds that). Empty when
    // there are none. The page's bindings tell it (SettingBindings::unreadable).
    virtual QList<UnreadableBytes> unreadableSettings() const;
    // Widgets into DeviceSettings (before "Apply settings" and file saving).
    virtual void collectNewDevSettings() = 0;
    // DeviceSettings into widgets (after a settings read or a file load).
    virtual void fillCurrentDevSettings() = 0;
    // DeviceState into the state labels, after every completed poll.
    virtual void updateState(int firmwareLevel) = 0;
    // Offer or withhold choices that older firmware lacks.
    virtual void setFirmwareVersion(int firmwareLevel) = 0;
    // "Simple" or "Advanced".
    virtual void changeAppMod(QString mode) = 0;

    // The window that shows the page; null until the page is shown (and in
    // tests that give it none).
    void setHost(PageHost *host) { m_host = host; }
    PageHost *host() const { return m_host; }

    // The page's fields bound by parameter id (none for a page without any).
    virtual const SettingBindings &settingBindings() const;
    // The program rebuilt lists the page shows (models shared with the main
    // window): each shows again the stored value, or the user's choice.
    virtual void showListsAgain() {}

    // Pages with a log of the device's text output take each piece of it
    // here and clear their log on request; the others ignore both.
    virtual void appendDeviceText(const QString &text) { Q_UNUSED(text); }
    virtual void clearDeviceText() {}

    // Shared routines that work on the descendants of root by object name.
    void initializeComboBoxes(QWidget *root);
    // Selects the stored time zone and periods in the lists named for them
    // that no binding of the page shows.
    void setDataToComboBoxes(QWidget *root);
    void updateStatesLabels(QWidget *root);
    // Sets the texts of the shared lists' items, and of the pages' own items
    // added through TranslatedList, again in the current language; other
    // items are left alone.
    static void retranslateComboBoxes(QWidget *root);

signals:
    void sendCommandToDevice(kv_cmd_e Command);
    void showDialog(EDialogType Type, QString Text);

private:
    PageHost *m_host = nullptr;
    const EDeviceType m_deviceType;
};
