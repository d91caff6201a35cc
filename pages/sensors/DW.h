#pragma once
// Page of the hubs: DW-1 (21, with a cellular modem), DW-2 (29, whose RS-485
// line serves 1-Wire sensors or a Modbus reader) and DW-2 v2 (157, with its
// own polling requests, an inputs editor and 1-Wire limits). One form serves
// the three; the constructor adapts it to the code.

#include "formpage.h"
#include "untouchedrecords.h"

class DeviceTextLog;
class ExtendedModbusWidget;
class InputsSettingsWidget;
class KV33BlocksSettings;
class OneWireSensorBlock;
class OneWireSettingsTable;

namespace Ui {
class DW;
}

class DW : public FormPage<Ui::DW>
{
    Q_OBJECT
    Q_PROPERTY(int deviceType READ deviceTypeCode CONSTANT)

public:
    explicit DW(EDeviceType type, DevicesInterface *parent = nullptr);

    void collectNewDevSettings() override;
    void fillCurrentDevSettings() override;
    void updateState(int firmwareLevel) override;
    void setFirmwareVersion(int) override {}
    void changeAppMod(QString) override {}

    // The device's text output; the first edition keeps no log.
    void appendDeviceText(const QString &text) override;
    void clearDeviceText() override;

    int deviceTypeCode() const { return m_type; }

signals:
    void buttonEditOneWairePressed(int OneWireCounter);

protected:
    void retranslate() override;

private slots:
    void showBatteryLifeWarning(int index);
    void resetPulseCounter();
    void addDataToBlackBox();
    void clearBlackBoxAtDevice();
    void changePollingMode(int index);
    void pollingModbusDevices();

private:
    bool isDW2Family() const;
    void currentDevDW1();
    void currentDevDW2();
    void currentDevDW2v2();
    void removeModbusTab();
    void fillLists();
    void bindFields();
    void enableGuardCombos();
    void fillRs485();
    void fillDW2v2();
    void collectDW2v2();
    void fillPollingBlocks();
    void collectPollingBlocks();
    void enableOneWireBySwitch();

    EDeviceType m_type;
    OneWireSensorBlock *m_oneWire = nullptr;
    OneWireSettingsTable *m_limitTable = nullptr;
    KV33BlocksSettings *m_pollingBlocks = nullptr;
    ExtendedModbusWidget *m_modbusReader = nullptr;
    InputsSettingsWidget *m_inputs = nullptr;
    DeviceTextLog *m_log = nullptr;

    // The switch of DW-2 v2 is hidden and not exchanged with that device,
    // but carried through as loaded.
    SettingBindings m_carried;
    // Editors that would write back their own form of untouched values.
    UntouchedRecords m_untouchedLimits;
    UntouchedRecords m_untouchedInputs;
    UntouchedRecords m_untouchedModbus;
};
