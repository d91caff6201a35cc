#pragma once
// Page of the second-generation pulse counters with a serial meter interface:
// KV-33 v2 (179, and the edition 62 the list keeps hidden) and KV-43 (191).
// Besides the inputs and the serial line it sets up which meters the device
// polls: up to six standard meters, or free-form polling-request blocks.

#include <array>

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

    QString ownSettingsProblem() override;
    void fillCurrentDevSettings() override;
    void updateState(int firmwareLevel) override;

    KV33BlocksSettings *blocksEditor() const { return blocks; }
    InputsSettingsWidget *inputsEditor() const { return inputs; }

private slots:
    void setPollingMode(int index);
    void pollConnectedMeters();

private:
    void fillLists();
    void declareFields();
    void loadPollingBlocks();
    void storePollingBlocks();
    // Advanced poll is offered for some meter types only, and only by the
    // editions that keep it.
    void offerAdvancedPoll(int meter, qint64 meterType);
    bool advancedPollKept() const;
    std::array<QLineEdit *, MeterCount> addressEdits() const;
    std::array<QComboBox *, MeterCount> typeCombos() const;
    std::array<QCheckBox *, MeterCount> advancedPollBoxes() const;

    KV33BlocksSettings *blocks = nullptr;
    InputsSettingsWidget *inputs = nullptr;
};
