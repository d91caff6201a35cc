#pragma once
// Page of the four-input pulse counters with two on/off outputs: KV-32 (2),
// KV-32R (49) and KV-32 v2 (130). The code decides once which parts show and
// which shared editors the page hosts; everything else is common.

#include <array>

#include "editsnapshot.h"
#include "formpage.h"

class InputsSettingsWidget;
class QComboBox;
class ScenariosWidget;

namespace Ui {
class KV32;
}

class KV32 : public FormPage<Ui::KV32>
{
    Q_OBJECT

public:
    explicit KV32(EDeviceType type, DevicesInterface *parent = nullptr);
    ~KV32() override;

    void collectNewDevSettings() override;
    void fillCurrentDevSettings() override;
    void updateState(int firmwareLevel) override;
    void setFirmwareVersion(int) override {}
    void changeAppMod(QString) override {}

    EDeviceType deviceType() const { return type; }
    // The hosted editors, or null for the codes that have none.
    InputsSettingsWidget *inputsEditor() const { return inputsEditorWidget; }
    ScenariosWidget *scenariosEditor() const { return scenariosEditorWidget; }

protected:
    void retranslate() override;

private slots:
    void showBatteryLifeWarning(int index);
    void resetPulseCounter();
    void changeInputMode(int index);

private:
    void currentDevIsKv32();
    void currentDevIsKv32R();
    void currentDevIsKv32v2();
    void fillLists();
    void declareFields();
    void enableGuardCombos();
    std::array<QComboBox *, 4> modeCombos() const;
    std::array<QComboBox *, 4> guardCombos() const;

    const EDeviceType type;
    InputsSettingsWidget *inputsEditorWidget = nullptr;
    ScenariosWidget *scenariosEditorWidget = nullptr;
    // Fields the page writes that this code's device does not exchange, or
    // that an editor writes after them; kept out of `bindings`, which holds
    // what the page exchanges with the device.
    SettingBindings passThrough;
    // What the editors showed after the last fill: they write only when the
    // user changed them, so values they can only show repaired (a pulse
    // filter of 0 shows as 2, an unknown trigger as none) stay as stored.
    EditSnapshot inputsShown;
    EditSnapshot scenariosShown;
};
