#pragma once
// Limit rules of up to 30 1-Wire temperature sensors, one row per place in the
// order the device reports; each row edits the limit slot of the sensor at its place.

#include <QList>
#include <QWidget>

#include <cstdint>

#include "retranslatable.h"
#include "settingbindings.h"

class QComboBox;
class QLabel;
class QSpinBox;

// ONEWIRE_LIMIT holds a slot of kLimitSize bytes per sensor index;
// ONE_WIRE_TEMPERATURE_EXT an int16 in tenths of a degree per sensor index;
// ONE_WIRE_INDEX the sensor index of each place; FUNCTIONALITY is 1 when the
// device handles 30 sensors, else 10.
namespace OneWireLayout {
constexpr int kSlots = 30;
constexpr int kLimitSize = 4;
constexpr int kBasicRows = 10;
// Field offsets inside one limit slot.
constexpr int kMax = 0;   // int8, °C
constexpr int kMin = 1;   // int8, °C
constexpr int kDiff = 2;  // uint8, °C
constexpr int kMode = 3;  // 0 off, 1 threshold, 2..4 differential rules

// The sensor index at place row, or -1 when it names no slot.
int sensorAt(int row);
// The temperature a sensor index reports, in tenths of a degree.
int temperatureTenths(int sensor);
} // namespace OneWireLayout

struct SettingsFields {
    QLabel *sensor = nullptr;
    QLabel *temperature = nullptr;
    QSpinBox *min = nullptr;
    QSpinBox *max = nullptr;
    QSpinBox *diff = nullptr;
    QComboBox *mode = nullptr;
};

class OneWireSettingsTable : public Retranslatable<QWidget>
{
    Q_OBJECT

public:
    explicit OneWireSettingsTable(QWidget *parent = nullptr);


    // Row visibility by FUNCTIONALITY; also makes the rows follow a changed sensor order.
    void updateIndexes();
    void updateStates();
    void updateUI();
    void updateSetting();
    // The record updateSetting writes, by the fields of each sensor's limit slot.
    QList<SettingBindings::EditorRecord> records() const;
    // The fields of the slots the shown rows write that nobody set and
    // whose widget does not show what they hold (a limit a box can only
    // show clamped, a mode the list lacks): they go out as given.
    QList<UnreadableBytes> valuesNotShown() const;
    // The limits by the rows and columns that show them: "Sensor 1 to
    // Sensor 10, Min,°C to Mode".
    FieldProblems::Caption settingCaption(uint16_t id) const;

    const SettingsFields &row(int r) const { return m_rows.at(r); }
    int rowCount() const { return m_rowCount; }

public slots:
    void checkRowState(int row);
    // The minimum/maximum rule of a row, once the user has finished its
    // minimum (the maximum moves above it) or its maximum (the minimum
    // moves below it). Never run by a fill.
    void setUpMode(int row);
    void checkUpperThreshold(int row);
    void checkLowerThreshold(int row);
    void retranslate() override;

protected:

private:
    void loadRow(int r, const uint8_t *slot);
    // Records a change of the user's to byte `at` of row r's slot.
    void recordEdit(int r, int at);
    void followSensorOrder();
    // Whether row r is the first to show its sensor, and so edits its slot.
    bool ownsSlot(int r) const;
    // Whether row r writes its sensor's slot back: it owns it and is shown.
    bool writesSlot(int r) const;

    QList<SettingsFields> m_rows;
    QLabel *m_sensorHeader = nullptr;
    QLabel *m_temperatureHeader = nullptr;
    QLabel *m_minHeader = nullptr;
    QLabel *m_maxHeader = nullptr;
    QLabel *m_diffHeader = nullptr;
    QLabel *m_modeHeader = nullptr;
    int m_rowCount = OneWireLayout::kSlots;
    // The sensor index each row's widgets were loaded from (-1: none), so edits
    // stay with their sensor when the device reports a new order.
    QList<int> m_loadedSensor;
    // What each sensor's mode, as the user chose it, set up (the feature
    // UserEdits takes back when the user chooses another mode for it).
    QList<QObject *> m_modeOfSensor;
};
