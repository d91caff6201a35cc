#pragma once
// Page of the Smart-DX0707 opening sensor (code 8). Its settings follow the
// firmware generation: current firmware edits both opening sensors' guard
// modes and the collection period; firmware of level 0 edits the first
// sensor's guard mode (three modes) and the guard message interval instead.
// Each generation fills and writes only its own fields. Until it is told a
// level the page counts as current firmware.

#include "formpage.h"
#include "withheldlist.h"

namespace Ui {
class DX0707;
}

class DX0707 : public FormPage<Ui::DX0707>
{
    Q_OBJECT
    // The type code the page was built for.
    Q_PROPERTY(int deviceType READ deviceTypeCode CONSTANT)

public:
    explicit DX0707(DevicesInterface *parent = nullptr);

    int deviceTypeCode() const { return DEV_DX0707; }

    void collectNewDevSettings() override;
    void fillCurrentDevSettings() override;
    void updateState(int firmwareLevel) override;
    void setFirmwareVersion(int firmwareLevel) override;
    void changeAppMod(QString) override {}
    void retranslate() override;

private:
    void buildLists();
    // Firmware of level 0 reports no opening sensors.
    void showWithheldStates();
    // The widgets whose fields the kept level fills and writes.
    QList<QWidget *> generationWidgets() const;
    QString openingText(uint16_t stateId) const;

    int level = -1;
    WithheldList transmission;
    WithheldList collection;
};
