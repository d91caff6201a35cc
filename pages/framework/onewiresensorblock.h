#pragma once
// The 1-Wire sensor block of the pages of devices with up to 30 1-Wire
// temperature sensors (hub, 1-Wire cable, monitoring module): the grid of
// temperatures in the order the device reports, the commands that add one
// sensor, add all sensors and delete all sensors, the request to reorder
// them, and on the pages that have one the "searching" indicator.
//
// The page's form holds the widgets; the block fills the sensor area and
// drives the rest.

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>

class DevicesInterface;
class QAbstractButton;
class QLabel;
class SettingBindings;
class WaitingSpinnerWidget;

class OneWireSensorBlock : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSensors = 30;
    static constexpr int kBasicSensors = 10;
    // ONE_WIRE_TEMPERATURE_EXT values that are no temperature.
    static constexpr int16_t kNotAdded = -2000;
    static constexpr int16_t kDisconnected = -1500;

    struct Widgets {
        QWidget *sensorArea = nullptr;      // its grid layout takes the rows
        QWidget *indicator = nullptr;       // "searching" text; null on pages without one
        QWidget *indicatorCircle = nullptr; // where the spinner turns
        QAbstractButton *addOne = nullptr;
        QAbstractButton *addAll = nullptr;
        QAbstractButton *deleteAll = nullptr;
        QAbstractButton *editOrder = nullptr;
    };

    // Rows beyond the shown count keep their last text, or are refreshed too.
    enum class HiddenRows { KeepText, Refresh };

    OneWireSensorBlock(DevicesInterface *page, const Widgets &widgets, HiddenRows hiddenRows);

    // Rows shown: 30 on devices that report FUNCTIONALITY 1, else 10.
    int sensorCount() const { return m_count; }
    // Shows the indicator, with a turning spinner, while the device searches.
    void updateIndicator();
    // Follows FUNCTIONALITY and shows the temperatures.
    void updateSensors();

    QLabel *nameLabel(int row) const { return m_names.at(row); }
    QLabel *valueLabel(int row) const { return m_values.at(row); }
    WaitingSpinnerWidget *spinner() const { return m_spinner; }

    // Tells `bindings` what the block's buttons change and send, for the
    // messages that name them: the sensor order by the title of the window
    // its button opens, each command by its button.
    void nameIn(SettingBindings &bindings) const;

    // What a value label shows for one ONE_WIRE_TEMPERATURE_EXT value.
    static QString temperatureText(int tenths);

signals:
    // The user asks to reorder the sensors shown.
    void orderRequested(int sensorCount);
    // An add command went out and the indicator shows; the page refreshes
    // its states at once, before the device answers.
    void searchStarted();

private slots:
    void switchOneWireAutoAddMode();
    void addAllSensonrs();
    void deleteOneWireAllSensors();
    void editOneWireSensorsIndexes();

private:
    void change1WireSensorsVisibility();
    void startSearch(uint8_t command);

    DevicesInterface *m_page;
    Widgets m_widgets;
    HiddenRows m_hiddenRows;
    QList<QLabel *> m_names;
    QList<QLabel *> m_values;
    WaitingSpinnerWidget *m_spinner = nullptr;
    int m_count = kBasicSensors;
};
