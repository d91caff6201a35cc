#pragma once
// Editor of the dry-contact inputs of a device: mode, contact event, pulse
// filter and the two pulse-count alarms per input. Reads and writes the
// records of those parameters in place (INPUTn_MODE, INPUTn_GUARD_MODE,
// PULSE_FILTERn, PULSE_LIMITn).

#include <QList>
#include <QWidget>

#include <cstddef>
#include <cstdint>

#include "device_types.h"
#include "retranslatable.h"
#include "settingbindings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

// Pulse-count alarms of one input, as the device stores them (packed, little-endian).
#pragma pack(push, 1)
struct PulseLimitRecord {
    uint8_t flags;          // bit 0: more-than alarm on, bit 1: less-than alarm on
    uint8_t moreThanPeriod; // period code
    uint32_t moreThanCount;
    uint8_t lessThanPeriod; // period code
    uint32_t lessThanCount;
};
#pragma pack(pop)
static_assert(sizeof(PulseLimitRecord) == 11, "PulseLimitRecord is 11 bytes on the wire");

namespace InputsLayout {
constexpr int kMaxInputs = 4;
// A pulse filter record (PULSE_FILTERn): uint16 pulse, then uint16 pause, in ms.
constexpr int kFilterPulse = 0;
constexpr int kFilterPause = 2;

constexpr uint8_t kFlagMoreThan = 0x01;
constexpr uint8_t kFlagLessThan = 0x02;
constexpr int kModePulse = 1;
constexpr int kModeGuard = 2;
} // namespace InputsLayout

// The widgets of one input row; the InputsSettingsWidget owns them.
struct InputForms {
    QLabel *inputLabel = nullptr;
    QComboBox *mode = nullptr;
    QComboBox *countAt = nullptr;
    QSpinBox *pulseDuration = nullptr;
    QSpinBox *pauseDuration = nullptr;
    QCheckBox *moreThanCheck = nullptr;
    QSpinBox *moreThanCount = nullptr;
    QComboBox *moreThanPeriod = nullptr;
    QCheckBox *lessThanCheck = nullptr;
    QSpinBox *lessThanCount = nullptr;
    QComboBox *lessThanPeriod = nullptr;
};

class InputsSettingsWidget : public Retranslatable<QWidget>
{
    Q_OBJECT

public:
    // inputCount is limited to 0..4: the device has parameters for four inputs only.
    InputsSettingsWidget(EDeviceType type, int inputCount, QWidget *parent = nullptr);


    void updateUI();
    void updateSetting();
    // The records updateSetting writes, by their fields: every row's mode,
    // contact event, pulse filter and pulse limits (hidden rows too).
    QList<SettingBindings::EditorRecord> records() const;
    // The fields nobody set whose widget does not show what the records
    // hold (a code no list item carries, a filter or count a box can only
    // show clamped): they go out as given.
    QList<UnreadableBytes> valuesNotShown() const;
    // Each input's setting by its row and column: a mode as "Input 2, Input
    // mode", a pulse filter and the alarms by the header over their columns.
    FieldProblems::Caption settingCaption(uint16_t id) const;
    // Whether the device keeps the pulse filters and alarms (PULSE_FILTERn,
    // PULSE_LIMITn). For one that keeps only the modes and contact events a
    // change there could never reach it: those fields then show no value
    // and take no input, and the images keep what they hold.
    void setPulseSettingsStored(bool stored);
    // Shows the first count rows and hides the others; creates no rows.
    void setInputsCount(int count);
    void retranslate() override;

    int inputsCount() const { return int(m_inputs.size()); }
    const InputForms &inputForms(int row) const { return m_inputs.at(row); }

    // The input number a row label names: the first run of digits in it.
    static int inputNumberFromLabel(const QString &text);

signals:
    // index 1 (Guard) gives 1, anything else 0.
    void modeInputChanged(int InputNumber, int index);

protected slots:
    void inputIndexChange(int index);

private:
    // An input's row under a column `header`: how a setting of it is named.
    static QString cellOf(const InputForms &input, const QLabel *header);
    void buildRow(int row);
    void recordUserEdits(int row, const InputForms &f);
    // The alarm boxes as the mode the user chose writes them.
    void showAlarmsOfMode(int row);
    void loadPicture();
    bool longPeriodList() const;

    QList<InputForms> m_inputs;
    // The alarm boxes of an input the user turned to Guard, as they were
    // before; they show again if the user turns it back to count pulses.
    struct HeldAlarms {
        bool held = false;
        bool moreThan = false;
        bool lessThan = false;
    };
    QList<HeldAlarms> m_heldAlarms;

    QLabel *m_modeHeader = nullptr;
    QLabel *m_countAtHeader = nullptr;
    QLabel *m_filterHeader = nullptr;
    QLabel *m_alarmHeader = nullptr;
    QLabel *m_pauseLabel = nullptr;
    QLabel *m_pictureLabel = nullptr;
    QLabel *m_moreThanHeader = nullptr;
    QLabel *m_moreCountHeader = nullptr;
    QLabel *m_morePeriodHeader = nullptr;
    QLabel *m_lessThanHeader = nullptr;
    QLabel *m_lessCountHeader = nullptr;
    QLabel *m_lessPeriodHeader = nullptr;
    QLabel *m_pulseLabel = nullptr;

    EDeviceType m_type;
    bool m_pulseSettingsStored = true;
};
