#pragma once
// Page of the KV-41 and KV-42 four-input pulse counters with a temperature
// sensor (codes 10 and 26). Besides the inputs and periods it edits the
// temperature alarm thresholds, kept so that the low one stays below the
// high one. KV-41 sets its inputs in lists of its own, KV-42 in the shared
// input editor, which adds pulse filters and alarms.

#include "formpage.h"

class InputsSettingsWidget;
class QComboBox;

namespace Ui {
class KV41_42;
}

class KV41_42 : public FormPage<Ui::KV41_42>
{
    Q_OBJECT

public:
    explicit KV41_42(EDeviceType type, DevicesInterface *parent = nullptr);

    void fillCurrentDevSettings() override;
    void collectNewDevSettings() override;
    void updateState(int firmwareLevel) override;

private:
    bool hasOwnInputLists() const { return deviceType() != DEV_KV42; }
    QList<QComboBox *> modeLists() const;
    QList<QComboBox *> guardLists() const;
    void enableGuardListsByMode();

    InputsSettingsWidget *inputs = nullptr;
};
