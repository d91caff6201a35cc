/*
 * Shows the scenario records of OUTPUT_SCENARIOS, kCount records of kRecordSize bytes, each
 * holding a trigger, comparison, trigger state, action, new state and duration, as one line per
 * record. updateUI reads the records into the widgets under a ProgramChange and shows only rows
 * whose trigger or action is not Off; updateSetting writes the widgets back, zeroing the trigger
 * and action of hidden rows. Add and Remove show or hide a row, tell UserEdits its trigger and
 * action were set, and write back at once. Each field's widget records the user's edits to its
 * byte range, and turning a trigger or action on from Off also sets up the fields it works with.
 * The trigger and action lists grey each other's matching output.
 */
#include "scenarioswidget.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QtEndian>

#include <utility>

#include "fieldproblems.h"
#include "fittedspinbox.h"
#include "parameterids.h"
#include "settingbindings.h"
#include "useredits.h"

using namespace ScenariosLayout;

namespace {

constexpr int kCodeOff = 0;
// Output codes follow the input codes 1 to kInputs, so retranslate names code 5 "Output 1" and
// code 6 "Output 2" as code minus kInputs.
constexpr int kCodeOutput1 = 5;
constexpr int kCodeOutput2 = 6;
constexpr int kInputs = 4;
// A scenario's line is as narrow as its parts allow, so that the line and
// its Remove button fit a 1280-pixel window in every language: the gaps
// between condition, action and duration are small, and the duration is as
// wide as six digits (wider for a longer one), not the ten its range allows.
constexpr int kPartsSpacing = 20;
constexpr int kDurationDigits = 6;

// Points straight into the parameter image: row r's record starts r * kRecordSize bytes in, so row
// 2's starts at 2 * kRecordSize. Writes through it change the image itself.
uint8_t *record(int row) { return parameterBytes(Param::OUTPUT_SCENARIOS) + row * kRecordSize; }

// A list showing no item (a stored code it does not offer) counts as none.
int codeOf(const QComboBox *combo) { return int(currentItemData(combo).value_or(0)); }

// Only a QStandardItemModel, the model a QComboBox creates by default, lets one item be greyed;
// with any other model, or an index past the list, the list is left as it is.
void setItemEnabled(QComboBox *combo, int index, bool on)
{
    auto *model = qobject_cast<QStandardItemModel *>(combo->model());
    if (model && model->item(index))
        model->item(index)->setEnabled(on);
}

} // namespace

// Every row is built hidden and greyed by the enable rule before any signal is connected, so that
// first greying triggers no handler. recordUserEdits is connected before triggerChanged and
// actionChanged, so on a change its handlers run first.
ScenariosWidget::ScenariosWidget(EDeviceType type, QWidget *parent) : Retranslatable<QWidget>(parent), m_type(type)
{
    auto *vbox = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    vbox->addLayout(grid);
    m_addButton = new QPushButton(this);
    m_addButton->setFixedWidth(300);
    vbox->addWidget(m_addButton, 0, Qt::AlignHCenter);
    // Column 3 holds no widget and takes the spare width, which keeps the number, group and Remove
    // columns packed to the left.
    grid->setColumnStretch(3, 1);

    for (int row = 0; row < kCount; ++row)
        buildRow(row, grid);
    for (const ScenarioUI &s : std::as_const(m_scenarios))
        applyEnableRule(s);

    for (int row = 0; row < kCount; ++row) {
        const ScenarioUI &s = m_scenarios.at(row);
        recordUserEdits(row);
        connect(s.trigger, &QComboBox::currentIndexChanged, this, [this, row] { triggerChanged(row); });
        connect(s.action, &QComboBox::currentIndexChanged, this, [this, row] { actionChanged(row); });
        connect(s.durationCheck, &QCheckBox::toggled, this,
                [this, row] { applyEnableRule(m_scenarios.at(row)); });
        connect(s.remove, &QPushButton::clicked, this, [this, row] { removeScenario(row); });
    }
    connect(m_addButton, &QPushButton::clicked, this, &ScenariosWidget::addScenario);

    // The items were added with empty texts; retranslate fills them in before updateUI selects
    // items by their data.
    retranslate();
    updateUI();
}

// Creates one row's widgets, all hidden, with each list's item data being the code the record
// stores. setEnabledInput relies on the item order: Off at index 0, then inputs 1 to kInputs at
// indexes 1 to kInputs.
void ScenariosWidget::buildRow(int row, QGridLayout *grid)
{
    ScenarioUI s;
    s.group = new QGroupBox(this);
    s.group->setStyleSheet(QStringLiteral("QGroupBox{padding-top:15px; margin-top:-15px}"));

    s.trigger = new QComboBox(s.group);
    s.trigger->addItem(QString(), kCodeOff);
    for (int input = 1; input <= kInputs; ++input)
        s.trigger->addItem(QString(), input);
    // Without these items a stored output code for DEV_KV32R selects no item in its trigger list.
    if (m_type != DEV_KV32R) { // that edition cannot use an output as a trigger
        s.trigger->addItem(QString(), kCodeOutput1);
        s.trigger->addItem(QString(), kCodeOutput2);
    }

    s.comparison = new QComboBox(s.group);
    // The only comparison offered is "=", code 1; addScenario selects it when a row shows none.
    s.comparison->addItem(QStringLiteral("="), 1);

    s.triggerState = new QComboBox(s.group);
    s.triggerState->addItem(QString(), 0);
    s.triggerState->addItem(QString(), 1);

    s.action = new QComboBox(s.group);
    s.action->addItem(QString(), kCodeOff);
    s.action->addItem(QString(), kCodeOutput1);
    s.action->addItem(QString(), kCodeOutput2);

    // That edition's outputs switch on at 0.
    const bool inverted = m_type == DEV_KV32R;
    s.newState = new QComboBox(s.group);
    // For DEV_KV32R item 0 stores 1 and item 1 stores 0, so the item retranslate labels "Off"
    // writes 1 to the new state.
    s.newState->addItem(QString(), inverted ? 1 : 0);
    s.newState->addItem(QString(), inverted ? 0 : 1);

    // The minimum is 1, because a stored duration of 0 means no duration, which the unticked check
    // box stands for.
    s.duration = new FittedSpinBox(kDurationDigits, s.group);
    s.duration->setRange(1, kDurationMax);
    s.durationCheck = new QCheckBox(s.group);

    s.triggerLabel = new QLabel(s.group);
    s.actionLabel = new QLabel(s.group);
    s.changeToLabel = new QLabel(s.group);

    auto *line = new QHBoxLayout(s.group);
    line->addWidget(s.triggerLabel);
    line->addWidget(s.trigger);
    line->addWidget(s.comparison);
    line->addWidget(s.triggerState);
    line->addSpacing(kPartsSpacing);
    line->addWidget(s.actionLabel);
    line->addWidget(s.action);
    line->addWidget(s.changeToLabel);
    line->addWidget(s.newState);
    line->addSpacing(kPartsSpacing);
    line->addWidget(s.durationCheck);
    line->addWidget(s.duration);

    // This label also prefixes the accessible name of every field in the row, set in retranslate.
    s.number = new QLabel(QStringLiteral("№%1:").arg(row + 1), this);
    s.remove = new QPushButton(this);

    grid->addWidget(s.number, row, 0, Qt::AlignVCenter);
    grid->addWidget(s.group, row, 1, Qt::AlignVCenter);
    grid->addWidget(s.remove, row, 2, Qt::AlignVCenter);

    s.group->setVisible(false);
    s.number->setVisible(false);
    s.remove->setVisible(false);
    m_scenarios.append(s);
}

// Hands UserEdits the byte range of one field of OUTPUT_SCENARIOS: row * kRecordSize +
// fieldOffset, width bytes. For example, row 1's action is at kRecordSize + kAction.
void ScenariosWidget::set(int row, int fieldOffset, int width) const
{
    UserEdits::set(this, Param::OUTPUT_SCENARIOS, row * kRecordSize + fieldOffset, width);
}

// Each field's width is the distance to the next field's offset, and the duration runs to the end
// of the record. The check box and the spin box both record the duration, since either one changes
// what updateSetting writes there.
void ScenariosWidget::recordUserEdits(int row)
{
    const ScenarioUI &s = m_scenarios.at(row);
    const auto record = [this, row](auto *widget, auto signal, int fieldOffset, int width) {
        UserEdits::recordOn(widget, signal, this, Param::OUTPUT_SCENARIOS, row * kRecordSize + fieldOffset, width);
    };
    record(s.comparison, &QComboBox::currentIndexChanged, kComparison, kTriggerState - kComparison);
    record(s.triggerState, &QComboBox::currentIndexChanged, kTriggerState, kAction - kTriggerState);
    record(s.newState, &QComboBox::currentIndexChanged, kNewState, kDuration - kNewState);
    record(s.durationCheck, &QCheckBox::toggled, kDuration, kRecordSize - kDuration);
    record(s.duration, &QSpinBox::valueChanged, kDuration, kRecordSize - kDuration);
    // A trigger or an action the user turns on (from "Off") goes out with
    // the fields it works with, as shown; "Off" takes them back, and so does
    // turning it back to the code read. Turned to another input or output,
    // what it works with stays as it stood.
    using SetUp = void (ScenariosWidget::*)(int);
    // *shown holds the code the list last showed, and it is updated for program changes too. That
    // way, before is the previous code even when a fill set it, and a later user pick is judged
    // against what was on screen.
    const auto turnsOn = [this, row](QComboBox *list, int *shown, int fieldOffset, SetUp setUp) {
        connect(list, &QComboBox::currentIndexChanged, this, [=] {
            const int before = std::exchange(*shown, codeOf(list));
            if (UserEdits::programChanging())
                return;
            set(row, fieldOffset, 1);
            const ParamField code = field(Param::OUTPUT_SCENARIOS).at(row * kRecordSize + fieldOffset, 1);
            if (*shown == kCodeOff || givenField(code) == *shown)
                UserEdits::takeBack(list);
            else if (before == kCodeOff)
                (this->*setUp)(row);
        });
    };
    turnsOn(s.trigger, &m_triggerShown[row], kTrigger, &ScenariosWidget::setUpTrigger);
    turnsOn(s.action, &m_actionShown[row], kAction, &ScenariosWidget::setUpAction);
}

// Does nothing while the trigger is Off. Otherwise it has UserEdits show an item in the comparison
// and trigger-state lists for the trigger, and registers both fields as set up by the trigger, so
// taking back the trigger takes them back too.
void ScenariosWidget::setUpTrigger(int row)
{
    const ScenarioUI &s = m_scenarios.at(row);
    if (codeOf(s.trigger) == kCodeOff)
        return;
    for (QComboBox *list : {s.comparison, s.triggerState})
        UserEdits::showAnItem(s.trigger, list);
    const int at = row * kRecordSize;
    UserEdits::setUp(s.trigger, this, Param::OUTPUT_SCENARIOS, at + kComparison, kTriggerState - kComparison);
    UserEdits::setUp(s.trigger, this, Param::OUTPUT_SCENARIOS, at + kTriggerState, kAction - kTriggerState);
}

// Works like setUpTrigger, but for the action, with the new state and the duration as the fields
// it sets up.
void ScenariosWidget::setUpAction(int row)
{
    const ScenarioUI &s = m_scenarios.at(row);
    if (codeOf(s.action) == kCodeOff)
        return;
    UserEdits::showAnItem(s.action, s.newState);
    const int at = row * kRecordSize;
    UserEdits::setUp(s.action, this, Param::OUTPUT_SCENARIOS, at + kNewState, kDuration - kNewState);
    UserEdits::setUp(s.action, this, Param::OUTPUT_SCENARIOS, at + kDuration, kRecordSize - kDuration);
}

// Greys the comparison and trigger state while the trigger is Off, and the new state and duration
// while the action is Off. The duration box also needs its check box ticked. Through codeOf, a
// list that shows no item counts as Off.
void ScenariosWidget::applyEnableRule(const ScenarioUI &s)
{
    const bool hasTrigger = codeOf(s.trigger) != kCodeOff;
    const bool hasAction = codeOf(s.action) != kCodeOff;
    s.comparison->setEnabled(hasTrigger);
    s.triggerState->setEnabled(hasTrigger);
    s.newState->setEnabled(hasAction);
    s.durationCheck->setEnabled(hasAction);
    s.duration->setEnabled(hasAction && s.durationCheck->isChecked());
}

// An output cannot be both the trigger and the action of one scenario.
void ScenariosWidget::triggerChanged(int row)
{
    const ScenarioUI &s = m_scenarios.at(row);
    // For an output trigger (5 or 6), this greys the action item with the same code; input codes 1
    // to 4 match no action item.
    const int trigger = codeOf(s.trigger);
    for (int i = 0; i < s.action->count(); ++i)
        setItemEnabled(s.action, i, s.action->itemData(i).toInt() != trigger);
    applyEnableRule(s);
}

void ScenariosWidget::actionChanged(int row)
{
    const ScenarioUI &s = m_scenarios.at(row);
    const int action = codeOf(s.action);
    for (int i = 0; i < s.trigger->count(); ++i) {
        const int code = s.trigger->itemData(i).toInt();
        // Re-enabling must not bring back an input the page has withheld.
        const bool withheld = code >= 1 && code <= kInputs && !m_inputAllowed[code - 1];
        setItemEnabled(s.trigger, i, code != action && !withheld);
    }
    applyEnableRule(s);
}

// Numbers outside 1 to kInputs are ignored. The item index equals the input number because of the
// order buildRow uses. The flag is kept so that actionChanged does not re-enable a withheld input.
void ScenariosWidget::setEnabledInput(int InputNumber, bool enabled)
{
    if (InputNumber < 1 || InputNumber > kInputs)
        return;
    m_inputAllowed[InputNumber - 1] = enabled;
    for (const ScenarioUI &s : std::as_const(m_scenarios))
        setItemEnabled(s.trigger, InputNumber, enabled);
}

void ScenariosWidget::updateUI()
{
    // What the records hold is shown, not set.
    const UserEdits::ProgramChange program;
    for (int row = 0; row < kCount; ++row) {
        const ScenarioUI &s = m_scenarios.at(row);
        uint8_t *rec = record(row);

        selectItemByData(s.trigger, rec[kTrigger]);
        // A comparison the list lacks shows no item and stays as read.
        selectItemByData(s.comparison, rec[kComparison]);
        // The trigger state and the new state are two-byte little-endian signed values;
        // valuesNotShown reads them as signed in the same way.
        selectItemByData(s.triggerState, qFromLittleEndian<qint16>(rec + kTriggerState));
        selectItemByData(s.action, rec[kAction]);
        selectItemByData(s.newState, qFromLittleEndian<qint16>(rec + kNewState));

        const quint32 duration = qFromLittleEndian<quint32>(rec + kDuration);
        // A duration above kDurationMax shows clamped to kDurationMax. A duration of 0 unticks the
        // box and leaves the spin box's earlier value in place.
        if (duration != 0) {
            s.durationCheck->setChecked(true);
            s.duration->setValue(int(qMin<quint32>(duration, quint32(kDurationMax))));
        } else {
            s.durationCheck->setChecked(false);
        }
    }
    // Visibility comes from the loaded codes alone: a row shows when its trigger or its action is
    // not Off.
    checkScenariosVisibility();
    updateScenarios();
}

// The fields other than trigger and action are written from the widgets even for hidden rows.
void ScenariosWidget::updateSetting()
{
    for (int row = 0; row < kCount; ++row) {
        const ScenarioUI &s = m_scenarios.at(row);
        uint8_t *rec = record(row);
        // A hidden row is no scenario: it stores neither trigger nor action.
        if (s.visible) {
            storeItemData(s.trigger, rec + kTrigger, 1);
            storeItemData(s.action, rec + kAction, 1);
        } else {
            rec[kTrigger] = 0;
            rec[kAction] = 0;
        }
        storeItemData(s.comparison, rec + kComparison, 1);
        storeItemData(s.triggerState, rec + kTriggerState, 2);
        storeItemData(s.newState, rec + kNewState, 2);
        // Unticked writes 0, which updateUI reads back as no duration.
        const quint32 duration = s.durationCheck->isChecked() ? quint32(s.duration->value()) : 0;
        qToLittleEndian<quint32>(duration, rec + kDuration);
    }
}

QList<SettingBindings::EditorRecord> ScenariosWidget::records() const
{
    // Every scenario's fields, in turn over the ten.
    return {SettingBindings::EditorRecord::withFields(
        Param::OUTPUT_SCENARIOS, {kComparison - kTrigger, kTriggerState - kComparison, kAction - kTriggerState,
                                  kNewState - kAction, kDuration - kNewState, kRecordSize - kDuration})};
}

// For each row holding any nonzero byte, checks whether each widget can show the value its field
// stores, including a duration shown clamped. An all-zero row is skipped.
QList<UnreadableBytes> ScenariosWidget::valuesNotShown() const
{
    NotShownFields found(this);
    for (int row = 0; row < kCount; ++row) {
        // A row that holds nothing is no scenario, and shows as none.
        if (std::all_of(record(row), record(row) + kRecordSize, [](uint8_t byte) { return byte == 0; }))
            continue;
        const ScenarioUI &s = m_scenarios.at(row);
        const auto at = [row](int fieldOffset, int width) {
            return field(Param::OUTPUT_SCENARIOS).at(row * kRecordSize + fieldOffset, width);
        };
        found.look(s.trigger, at(kTrigger, 1))
            .look(s.comparison, at(kComparison, 1))
            .look(s.triggerState, at(kTriggerState, 2).signedValue())
            .look(s.action, at(kAction, 1))
            .look(s.newState, at(kNewState, 2).signedValue())
            .look(s.durationCheck, s.duration, at(kDuration, 4));
    }
    return found.found();
}

void ScenariosWidget::checkScenariosVisibility()
{
    for (ScenarioUI &s : m_scenarios)
        s.visible = codeOf(s.trigger) != kCodeOff || codeOf(s.action) != kCodeOff;
}

void ScenariosWidget::updateScenarios()
{
    for (const ScenarioUI &s : std::as_const(m_scenarios)) {
        s.group->setVisible(s.visible);
        s.number->setVisible(s.visible);
        s.remove->setVisible(s.visible);
    }
}

// Shows the first hidden row. When all kCount rows are shown, nothing changes except the
// write-back.
void ScenariosWidget::addScenario()
{
    for (int row = 0; row < kCount; ++row) {
        ScenarioUI &s = m_scenarios[row];
        if (!s.visible) {
            s.visible = true;
            // A new scenario compares the one way the device knows.
            if (s.comparison->currentIndex() < 0)
                s.comparison->setCurrentIndex(0);
            // The row in use writes its trigger and action as shown, and
            // what they work with, as a pick of them would.
            set(row, kTrigger, 1);
            set(row, kAction, 1);
            setUpTrigger(row);
            setUpAction(row);
            break;
        }
    }
    updateScenarios();
    // Writing back at once puts the new row's shown trigger and action into its record.
    updateSetting();
}

// The row's trigger and action are marked set, so the zeroes updateSetting writes for a hidden row
// go out. takeBack then undoes what picking them set up. The lists themselves keep showing their
// codes until the next updateUI.
void ScenariosWidget::removeScenario(int row)
{
    ScenarioUI &s = m_scenarios[row];
    s.visible = false;
    // No scenario: no trigger, no action, and nothing they set up.
    set(row, kTrigger, 1);
    set(row, kAction, 1);
    UserEdits::takeBack(s.trigger);
    UserEdits::takeBack(s.action);
    updateScenarios();
    updateSetting();
}

void ScenariosWidget::retranslate()
{
    const QString off = tr("Off");
    const QString on = tr("On");
    for (const ScenarioUI &s : std::as_const(m_scenarios)) {
        // The trigger list's length depends on the device type, so its texts are chosen by item
        // data rather than by index; the other lists have fixed indexes.
        for (int i = 0; i < s.trigger->count(); ++i) {
            const int code = s.trigger->itemData(i).toInt();
            if (code == kCodeOff)
                s.trigger->setItemText(i, off);
            else if (code <= kInputs)
                s.trigger->setItemText(i, tr("Input %1").arg(code));
            else
                s.trigger->setItemText(i, tr("Output %1").arg(code - kInputs));
        }
        s.triggerState->setItemText(0, off);
        s.triggerState->setItemText(1, on);
        s.action->setItemText(0, off);
        s.action->setItemText(1, tr("Output %1").arg(1));
        s.action->setItemText(2, tr("Output %1").arg(2));
        s.newState->setItemText(0, off);
        s.newState->setItemText(1, on);
        s.durationCheck->setText(tr("change for, s:"));
        s.remove->setText(tr("Remove"));
        s.triggerLabel->setText(tr("Trigger:"));
        s.actionLabel->setText(tr("Action:"));
        s.changeToLabel->setText(tr("change to:"));
        // Each field is named within its scenario's row ("№2, Action"), so
        // the like fields of the ten rows never share a name; the lists
        // after the trigger's compare it and read under its caption.
        const auto inRow = [&s](const QString &caption) {
            return FieldProblems::cellText(FieldProblems::labelText(s.number), FieldProblems::plainText(caption));
        };
        for (QWidget *part : {static_cast<QWidget *>(s.trigger), static_cast<QWidget *>(s.comparison),
                              static_cast<QWidget *>(s.triggerState)})
            part->setAccessibleName(inRow(s.triggerLabel->text()));
        s.action->setAccessibleName(inRow(s.actionLabel->text()));
        s.newState->setAccessibleName(inRow(s.changeToLabel->text()));
        s.durationCheck->setAccessibleName(inRow(s.durationCheck->text()));
        s.duration->setAccessibleName(inRow(s.durationCheck->text()));
    }
    m_addButton->setText(tr("Add"));
}

