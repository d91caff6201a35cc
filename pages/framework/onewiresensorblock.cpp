/*
 * Fills the page's sensor area with a grid of thirty name and value label pairs, three columns of
 * ten, and drives them from the device's fields. updateSensors reads FUNCTIONALITY to choose ten
 * or thirty visible rows, then gives each row the temperature of the sensor that ONE_WIRE_INDEX
 * names for that slot. The add buttons send guarded commands through startSearch. When a command
 * goes out on a page that has an indicator, startSearch marks the search mode locally and emits
 * searchStarted. Delete asks first, and reorder only emits orderRequested with the row count.
 */
#include "onewiresensorblock.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>

#include "DevicesInterface.h"
#include "guardedcommand.h"
#include "onewiresensorsdialog.h"
#include "parameterids.h"
#include "settingbindings.h"
#include "waitingspinnerwidget.h"

namespace {

constexpr int kRowsPerColumn = 10;

// The number of sensor slot `row`, or -1 when the device names none there.
int sensorAt(int row)
{
    // A missing field reads as kSensors, so it ends as -1, like any stored value of 30 or more.
    const qint64 sensor = readField(field(Param::ONE_WIRE_INDEX).at(row, 1)).value_or(OneWireSensorBlock::kSensors);
    return sensor < OneWireSensorBlock::kSensors ? int(sensor) : -1;
}

} // namespace

OneWireSensorBlock::OneWireSensorBlock(DevicesInterface *page, const Widgets &widgets, HiddenRows hiddenRows)
    : QObject(page), m_page(page), m_widgets(widgets), m_hiddenRows(hiddenRows)
{
    auto *grid = qobject_cast<QGridLayout *>(widgets.sensorArea->layout());
    if (!grid)
        grid = new QGridLayout(widgets.sensorArea);
    for (int i = 0; i < kSensors; ++i) {
        // Not translated: the unit carries the Cyrillic capital Es, as the devices' labels do.
        auto *name = new QLabel(QStringLiteral("t%1,\u00B0\u0421:").arg(i + 1), widgets.sensorArea);
        // Object names count from 1, as the visible t-labels do: row 0 is oneWireSensorName_1.
        name->setObjectName(QStringLiteral("oneWireSensorName_%1").arg(i + 1));
        auto *value = new QLabel(widgets.sensorArea);
        value->setObjectName(QStringLiteral("oneWireSensorValue_%1").arg(i + 1));
        value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // For sensor 23: 23 / 10 = 2 gives grid columns 4 and 5, and 23 % 10 = 3 gives grid row 3.
        const int column = 2 * (i / kRowsPerColumn);
        grid->addWidget(name, i % kRowsPerColumn, column);
        grid->addWidget(value, i % kRowsPerColumn, column + 1);
        m_names.append(name);
        m_values.append(value);
    }

    // Only pages with an indicator get a spinner; elsewhere m_spinner stays null, and
    // updateIndicator and startSearch check the indicator before touching it.
    if (widgets.indicator) {
        m_spinner = new WaitingSpinnerWidget(page, true, false);
        m_spinner->setRoundness(70.0);
        m_spinner->setMinimumTrailOpacity(15.0);
        m_spinner->setTrailFadePercentage(70.0);
        m_spinner->setNumberOfLines(12);
        m_spinner->setLineLength(5);
        m_spinner->setLineWidth(2);
        m_spinner->setInnerRadius(5);
        m_spinner->setRevolutionsPerSecond(1.0);
        m_spinner->setColor(QColor(0, 0, 0));
        auto *circle = new QGridLayout(widgets.indicatorCircle);
        circle->setContentsMargins(0, 0, 0, 0);
        circle->addWidget(m_spinner);
        // The indicator stays hidden until updateIndicator reads a nonzero search mode.
        widgets.indicator->hide();
    }
    // m_count starts at kBasicSensors, so rows 10 to 29 stay hidden until FUNCTIONALITY reads 1.
    change1WireSensorsVisibility();

    connect(widgets.addOne, &QAbstractButton::pressed, this, &OneWireSensorBlock::switchOneWireAutoAddMode);
    connect(widgets.addAll, &QAbstractButton::pressed, this, &OneWireSensorBlock::addAllSensonrs);
    connect(widgets.deleteAll, &QAbstractButton::pressed, this, &OneWireSensorBlock::deleteOneWireAllSensors);
    connect(widgets.editOrder, &QAbstractButton::pressed, this, &OneWireSensorBlock::editOneWireSensorsIndexes);
}

QString OneWireSensorBlock::temperatureText(int tenths)
{
    // The markers are tested before scaling, so -2000 shows "not added" rather than -200.
    if (tenths == kNotAdded)
        return tr("not added");
    if (tenths == kDisconnected)
        return tr("disconnected");
    // Tenths become degrees with a point: 235 shows 23.5, 200 shows 20, and -15 shows -1.5.
    return QString::number(tenths / 10.0, 'g', QLocale::FloatingPointShortest);
}

void OneWireSensorBlock::updateIndicator()
{
    if (!m_widgets.indicator)
        return;
    // A missing field counts as not searching.
    const bool searching = readField(field(Param::ONE_WIRE_AUTOADD_MODE)).value_or(0) != 0;
    if (searching)
        m_spinner->start();
    m_widgets.indicator->setVisible(searching);
}

void OneWireSensorBlock::updateSensors()
{
    // Only a value of exactly 1 gives thirty rows; a missing field or any other value gives ten.
    const int count = readField(field(Param::FUNCTIONALITY)).value_or(0) == 1 ? kSensors : kBasicSensors;
    if (count != m_count) {
        m_count = count;
        change1WireSensorsVisibility();
    }
    // With Refresh, hidden rows get new text too, so they are current once shown; with KeepText,
    // only the shown rows are read.
    const int refreshed = m_hiddenRows == HiddenRows::Refresh ? kSensors : m_count;
    for (int row = 0; row < refreshed; ++row) {
        const int sensor = sensorAt(row);
        // A slot that names no sensor shows nothing rather than a value read
        // from beyond the temperatures.
        if (sensor < 0) {
            m_values.at(row)->clear();
            continue;
        }
        // Each temperature is a two-byte signed field at offset 2 × sensor, so sensor 5 reads
        // bytes 10 and 11; a missing field shows as 0.
        const qint64 tenths =
            readField(field(Param::ONE_WIRE_TEMPERATURE_EXT).at(2 * sensor, 2).signedValue()).value_or(0);
        m_values.at(row)->setText(temperatureText(int(tenths)));
    }
}

void OneWireSensorBlock::change1WireSensorsVisibility()
{
    for (int row = 0; row < kSensors; ++row) {
        m_names.at(row)->setVisible(row < m_count);
        m_values.at(row)->setVisible(row < m_count);
    }
}

void OneWireSensorBlock::startSearch(uint8_t command)
{
    // If the command does not go out, or the page has no indicator, nothing is written and no
    // signal is sent.
    if (!GuardedCommand::send(m_page, kv_cmd_e(command)) || !m_widgets.indicator)
        return;
    // The indicator shows before the device answers; the next poll brings
    // the device's own value.
    writeField(field(Param::ONE_WIRE_AUTOADD_MODE), 1);
    // The field is written first, so the page's immediate refresh already sees search mode 1.
    emit searchStarted();
}

void OneWireSensorBlock::nameIn(SettingBindings &bindings) const
{
    // The reorder button is named by the dialog title it opens; each command button is named by
    // its command.
    bindings.names(m_widgets.editOrder, Param::ONE_WIRE_INDEX, &OneWireSensorsDialog::title)
        .sends(m_widgets.addOne, CMD_ONEWIRE_AUTOADD_MODE)
        .sends(m_widgets.addAll, CMD_ONEWIRE_ADD_ALL)
        .sends(m_widgets.deleteAll, CMD_ONEWIRE_DELETE_ALL);
}

void OneWireSensorBlock::switchOneWireAutoAddMode()
{
    startSearch(CMD_ONEWIRE_AUTOADD_MODE);
}

void OneWireSensorBlock::addAllSensonrs()
{
    startSearch(CMD_ONEWIRE_ADD_ALL);
}

void OneWireSensorBlock::deleteOneWireAllSensors()
{
    // Delete starts no search: it sets no search mode and emits nothing.
    GuardedCommand::sendAfterQuestion(m_page, CMD_ONEWIRE_DELETE_ALL,
                                      tr("Are you sure you want to delete all 1-Wire sensors?"));
}

void OneWireSensorBlock::editOneWireSensorsIndexes()
{
    // Passes the shown row count, 10 or 30; the dialog's model caps it at 30.
    emit orderRequested(m_count);
}
