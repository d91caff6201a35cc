#pragma once
// Page of the second-generation pulse counters with a serial meter interface:
// KV-33 v2 (179, and the edition 62 the list keeps hidden) and KV-43 (191).
// Besides the inputs and the serial line it sets up which meters the device
// polls: up to six standard meters, or free-form polling-request blocks.

#include <array>

#include "editsnapshot.h"
#include "formpage.h"

class InputsSettingsWidget;
class KV33BlocksSettings;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace Ui {
class KV33v2;
}

class KV33v2 : public FormPage<Ui::KV33v2>
{
    Q_OBJECT

public:
    static constexpr int MeterCount = 6;

    explicit KV33v2(EDeviceType type, DevicesInterface *parent = nullptr);
    ~KV33v2() override;

    void collectNewDevSettings() override;
    void fillCurrentDevSettings() override;
    void updateState(int firmwareLevel) override;
    void setFirmwareVersion(int) override {}
    void changeAppMod(QString) override {}

    KV33BlocksSettings *blocksEditor() const { return blocks; }
    InputsSettingsWidget *inputsEditor() const { return inputs; }

private slots:
    void setPollingMode(int index);
    void resetPulseCounter();
    void pollConnectedMeters();
    void checkAdvPossible(int index);

private:
    void fillLists();
    void declareFields(EDeviceType type);
    void collectPollingBlocks();
    std::array<QLineEdit *, MeterCount> addressEdits() const;
    std::array<QComboBox *, MeterCount> typeCombos() const;
    std::array<QCheckBox *, MeterCount> advancedPollBoxes() const;

    KV33BlocksSettings *blocks = nullptr;
    InputsSettingsWidget *inputs = nullptr;
    // The advanced-poll bits of an edition that does not exchange them.
    SettingBindings passThrough;
    EditSnapshot inputsShown;
};
