#pragma once
// Editor of the ten output scenarios of a pulse counter with switched outputs:
// "when this input/output is in this state, switch that output (for a while)".

#include <QList>
#include <QWidget>

#include "device_types.h"
#include "retranslatable.h"
#include "settingbindings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace ScenariosLayout {
// OUTPUT_SCENARIOS holds kCount records of kRecordSize bytes.
constexpr int kRecordSize = 11;
constexpr int kCount = 10;
// Field offsets inside one record.
constexpr int kTrigger = 0;
constexpr int kComparison = 1;
constexpr int kTriggerState = 2; // int16
constexpr int kAction = 4;
constexpr int kNewState = 5; // int16
constexpr int kDuration = 7; // uint32, 0 = for good
constexpr int kDurationMax = 2000000000;
} // namespace ScenariosLayout

struct ScenarioUI {
    QComboBox *trigger = nullptr;
    QComboBox *comparison = nullptr;
    QComboBox *triggerState = nullptr;
    QComboBox *action = nullptr;
    QComboBox *newState = nullptr;
    QSpinBox *duration = nullptr;
    QCheckBox *durationCheck = nullptr;
    QGroupBox *group = nullptr;
    QLabel *number = nullptr;
    QPushButton *remove = nullptr;
    bool visible = false;
    QLabel *triggerLabel = nullptr;
    QLabel *actionLabel = nullptr;
    QLabel *changeToLabel = nullptr;
};

class ScenariosWidget : public Retranslatable<QWidget>
{
    Q_OBJECT

public:
    ScenariosWidget(EDeviceType type, QWidget *parent = nullptr);

    void updateUI();
    void updateSetting();
    // The record updateSetting writes, by the fields of each scenario.
    QList<SettingBindings::EditorRecord> records() const;
    // The fields nobody set whose widget does not show what the record
    // holds (a code no list item carries, a duration past the box's end),
    // in every row, those of rows hidden as no scenario too: they go out as
    // given.
    QList<UnreadableBytes> valuesNotShown() const;

    const ScenarioUI &scenario(int row) const { return m_scenarios.at(row); }
    QPushButton *addButton() const { return m_addButton; }

public slots:
    // InputNumber 1..4 names the trigger items of inputs 1..4; other numbers are ignored.
    void setEnabledInput(int InputNumber, bool enabled);

private:
    void buildRow(int row, class QGridLayout *grid);
    // The record of edits: the fields of row `row` as the user sets them,
    // and what a trigger or an action the user turns on needs.
    void recordUserEdits(int row);
    void setUpTrigger(int row);
    void setUpAction(int row);
    void set(int row, int fieldOffset, int width) const;
    void applyEnableRule(const ScenarioUI &s);
    void triggerChanged(int row);
    void actionChanged(int row);
    void addScenario();
    void removeScenario(int row);
    void updateScenarios();
    void checkScenariosVisibility();
    void retranslate() override;

    QList<ScenarioUI> m_scenarios;
    QPushButton *m_addButton = nullptr;
    EDeviceType m_type;
    // Inputs the page allows as triggers (guard mode); a pulse-counting input is not one.
    bool m_inputAllowed[4] = {true, true, true, true};
    // The codes each row's trigger and action lists show (0 for no item).
    int m_triggerShown[ScenariosLayout::kCount] = {};
    int m_actionShown[ScenariosLayout::kCount] = {};
};
