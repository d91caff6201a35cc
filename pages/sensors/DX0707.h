#pragma once
// Page of the Smart-DX0707 opening sensor (code 8). Its settings follow the
// firmware generation: current firmware edits both opening sensors' guard
// modes and the collection period; firmware of level 0 edits the first
// sensor's guard mode (three modes) and the guard message interval instead.
// Each generation writes only its own fields. Until it is told a level the
// page counts as current firmware.

#include "formpage.h"

namespace Ui {
class DX0707;
}

class DX0707 : public FormPage<Ui::DX0707>
{
    Q_OBJECT

public:
    explicit DX0707(DevicesInterface *parent = nullptr);

    void fillCurrentDevSettings() override;
    void updateState(int firmwareLevel) override;
    void setFirmwareVersion(int firmwareLevel) override;
    void retranslate() override;

private:
    bool currentFirmware() const;
    // The lists and states whose items or texts differ by generation.
    void showGeneration();
    // Firmware of level 0 reports no opening sensors.
    void showWithheldStates();
    QString openingText(uint16_t stateId) const;
};
