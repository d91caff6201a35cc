#pragma once
// Page of the hubs: DW-1 (21, with a cellular modem), DW-2 (29, whose RS-485
// line serves 1-Wire sensors or a Modbus reader) and DW-2 v2 (157, with its
// own polling requests, an inputs editor and 1-Wire limits). One form serves
// the three; the constructor adapts it to the code.

#include "formpage.h"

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

public:
    explicit DW(EDeviceType type, DevicesInterface *parent = nullptr);

    QString ownSettingsProblem() override;
    void collectNewDevSettings() override;
    void fillCurrentDevSettings() override;
    void updateState(int firmwareLevel) override;

    // The device's text output; the first edition keeps no log.
    void appendDeviceText(const QString &text) override;
    void clearDeviceText() override;

signals:
    void buttonEditOneWairePressed(int OneWireCounter);

protected:
    void retranslate() override;

private slots:
    void resetPulseCounter1();
    void resetPulseCounter2();
    void addDataToBlackBox();
    void clearBlackBoxAtDevice();
    void changePollingMode(int index);
    void pollingModbusDevices();

private:
    void currentDevDW1();
    void currentDevDW2();
    void currentDevDW2v2();
    void removeModbusTab();
    void fillLists();
    void bindFields();
    // Enabled states that follow the stored values after a fill or collect.
    void enableGuardCombos();
    void enableByLineSwitch();
    void enableDW2v2Widgets();
    // The start-up time as the enable box writes it.
    void showHeatTime();
    void loadPollingBlocks();

    OneWireSensorBlock *m_oneWire = nullptr;
    OneWireSettingsTable *m_limitTable = nullptr;
    KV33BlocksSettings *m_pollingBlocks = nullptr;
    ExtendedModbusWidget *m_modbusReader = nullptr;
    InputsSettingsWidget *m_inputs = nullptr;
    DeviceTextLog *m_log = nullptr;
    // The start-up time the box showed before it was unticked (0: none).
    int m_heatTimeOff = 0;
};
