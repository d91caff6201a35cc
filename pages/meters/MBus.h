#pragma once
// Page of the M-Bus converters (codes 6 and 14, both built as 6): the M-Bus
// line and its meters, the collection schedule, the universal poll of raw
// commands, transmission period and time zone, and the device's state.
//
// Older firmware (major 1 or less) knows one meter type (MBUS_DEVICE_TYPE);
// newer firmware ten meter slots with addresses (MBUS_METER_TYPE). Both sets
// of widgets are always shown and filled; the firmware major decides which
// of them collect writes, and only those take input.

#include <QList>

#include <array>

#include "formpage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class HexLineEdit;
class TSchedule;

namespace Ui {
class MBus;
}

class MBus : public FormPage<Ui::MBus>
{
    Q_OBJECT

public:
    // One row of the universal poll table.
    struct MbusUniversalPoll {
        HexLineEdit *command = nullptr;
        QComboBox *period = nullptr;
        QSpinBox *answerTimeout = nullptr;
        QCheckBox *sendAnswer = nullptr;
    };
    // The table's header labels, left to right.
    struct MbusUniversalPollHEaders {
        QLabel *number = nullptr;
        QLabel *command = nullptr;
        QLabel *period = nullptr;
        QLabel *answerTimeout = nullptr;
        QLabel *sendAnswer = nullptr;
    };

    explicit MBus(EDeviceType type, DevicesInterface *parent = nullptr);

    void fillCurrentDevSettings() override;
    void updateState(int firmwareLevel) override;

    void retranslate() override;

    // The collection schedule editor.
    void composeScheduleUi(QGroupBox *group);
    void translateScheduleUi();
    // Shows the list item and the group of schedule type `type`.
    void showScheduleType(uint8_t type);
    void updateScheduleUi();
    void updateScheduleSettings();
    // The schedule's fields nobody set that the editor does not show as
    // the record holds them: a type the list lacks (or none, shown as
    // daily), a collection hour past the box's end.
    QList<UnreadableBytes> scheduleValuesNotShown() const;

    // The universal poll table.
    void createMbusUniPollUI(QGroupBox *group, QList<MbusUniversalPoll> &rows, MbusUniversalPollHEaders &headers);
    void mbusSetHeaders(MbusUniversalPollHEaders &headers);
    void updateMbusPollUI(QList<MbusUniversalPoll> &rows);
    void updateMbusPollSettings(QList<MbusUniversalPoll> &rows);
    // The poll rows' fields nobody set that the rows do not show as the
    // record holds them: a period code the list lacks, a command longer
    // than its field, a "send answer" of neither 0 nor 1.
    QList<UnreadableBytes> pollValuesNotShown() const;

public slots:
    void changeStateUnuversalPoll(int state);

private slots:
    void pollConnectedMeters();

private:
    // One group of the schedule editor: its boxes (entries past them stay
    // null), its "Check all" button and, for the monthly and weekly groups,
    // the collection hour.
    struct ScheduleGroup {
        QGroupBox *box = nullptr;
        std::array<QCheckBox *, 32> checks{};
        QPushButton *checkAll = nullptr;
        QLabel *hourLabel = nullptr;
        QSpinBox *hour = nullptr;
        QCheckBox *randomTime = nullptr;
    };

    void fillScheduleTypes();
    // The record of edits: each field of the schedule and of the poll rows
    // the user edits, and the fields a schedule type the user picks uses.
    void recordScheduleEdits();
    void setUpScheduleType();
    void recordPollEdits();
    // The group whose collection hour the schedule of `type` writes, or
    // null for a type without one.
    const ScheduleGroup *timedGroup(uint8_t type) const;
    void checkAll(ScheduleGroup &group, bool checked);
    void setCheckAllText(ScheduleGroup &group);
    void showLoRaWANClass();

    QList<MbusUniversalPoll> m_pollRows;
    MbusUniversalPollHEaders m_pollHeaders;
    QList<QLabel *> m_pollNumbers;

    QLabel *m_scheduleTypeLabel = nullptr;
    QComboBox *m_scheduleType = nullptr;
    ScheduleGroup m_daily;
    ScheduleGroup m_monthly;
    ScheduleGroup m_weekly;
    ScheduleGroup m_hourly;
};
