#pragma once
// Page of the four-input pulse counters with two on/off outputs: KV-32 (2),
// KV-32R (49) and KV-32 v2 (130). The code decides once which parts show and
// which shared editors the page hosts; everything else is common.

#include <array>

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

    // The hosted editors, or null for the codes that have none.
    InputsSettingsWidget *inputsEditor() const { return inputsEditorWidget; }
    ScenariosWidget *scenariosEditor() const { return scenariosEditorWidget; }

private:
    void currentDevIsKv32();
    void currentDevIsKv32R();
    void currentDevIsKv32v2();
    void fillLists();
    void declareFields();
    // A field this code's device does not exchange still travels with the
    // image: the binding declared last is marked so.
    void keptInImageUnlessExchanged(uint16_t id);
    void enableGuardCombos();
    std::array<QComboBox *, 4> modeCombos() const;
    std::array<QComboBox *, 4> guardCombos() const;

    InputsSettingsWidget *inputsEditorWidget = nullptr;
    ScenariosWidget *scenariosEditorWidget = nullptr;
};
