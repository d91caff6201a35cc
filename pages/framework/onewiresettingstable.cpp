#include "onewiresettingstable.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>

#include "finishededit.h"
#include "logcategories.h"
#include "parameterids.h"
#include "shownsettings.h"
#include "useredits.h"

using namespace OneWireLayout;

namespace {

const char *const kModeTexts[] = {
    QT_TRANSLATE_NOOP("OneWireSettingsTable", "Threshold off"),
    QT_TRANSLATE_NOOP("OneWireSettingsTable", "Threshold"),
    QT_TRANSLATE_NOOP("OneWireSettingsTable", "Differential"),
    QT_TRANSLATE_NOOP("OneWireSettingsTable", "Diff. growth"),
    QT_TRANSLATE_NOOP("OneWireSettingsTable", "Diff. decline"),
};
constexpr int kModeCount = int(sizeof(kModeTexts) / sizeof(kModeTexts[0]));
constexpr int kModeThreshold = 1;
constexpr int kModeDifferential = 2;

// Limits span what a 1-Wire sensor can measure, -55 to 125 °C; the
// minimum stays below the maximum.
constexpr int kMinLow = -55, kMinHigh = 124;
constexpr int kMaxLow = -54, kMaxHigh = 125;
constexpr int kDiffLow = 0, kDiffHigh = 125;

uint8_t *limitSlot(int sensor) { return parameterBytes(Param::ONEWIRE_LIMIT) + sensor * kLimitSize; }

ParamField functionality() { return field(Param::FUNCTIONALITY); }

} // namespace

int OneWireLayout::sensorAt(int row)
{
    if (row < 0 || row >= kSlots)
        return -1;
    const qint64 sensor = readField(field(Param::ONE_WIRE_INDEX).at(row, 1)).value_or(kSlots);
    return sensor < kSlots ? int(sensor) : -1;
}

int OneWireLayout::temperatureTenths(int sensor)
{
    return int(readField(field(Param::ONE_WIRE_TEMPERATURE_EXT).at(2 * sensor, 2).signedValue()).value_or(0));
}

OneWireSettingsTable::OneWireSettingsTable(QWidget *parent) : Retranslatable<QWidget>(parent)
{
    // Ten rows until the device says it handles thirty.
    writeField(functionality(), 0);

    auto *grid = new QGridLayout(this);
    m_sensorHeader = new QLabel(this);
    m_temperatureHeader = new QLabel(QStringLiteral("t°C"), this);
    m_temperatureHeader->setMinimumWidth(40);
    m_minHeader = new QLabel(this);
    m_maxHeader = new QLabel(this);
    m_diffHeader = new QLabel(this);
    m_modeHeader = new QLabel(this);
    const QList<QLabel *> headers = {m_sensorHeader, m_temperatureHeader, m_minHeader,
                                     m_maxHeader,    m_diffHeader,        m_modeHeader};
    for (int c = 0; c < headers.size(); ++c)
        grid->addWidget(headers.at(c), 0, c, Qt::AlignCenter);

    for (int r = 0; r < m_rowCount; ++r) {
        SettingsFields f;
        f.sensor = new QLabel(this);
        f.temperature = new QLabel(this);
        f.min = new QSpinBox(this);
        f.min->setRange(kMinLow, kMinHigh);
        f.max = new QSpinBox(this);
        f.max->setRange(kMaxLow, kMaxHigh);
        f.diff = new QSpinBox(this);
        f.diff->setRange(kDiffLow, kDiffHigh);
        f.mode = new QComboBox(this);
        for (int code = 0; code < kModeCount; ++code)
            f.mode->addItem(QString(), code);

        FinishedEdit::watch(f.min, [this, r] { checkUpperThreshold(r); });
        FinishedEdit::watch(f.max, [this, r] { checkLowerThreshold(r); });
        connect(f.mode, &QComboBox::currentTextChanged, this, [this, r] { checkRowState(r); });
        connect(f.mode, &QComboBox::currentIndexChanged, this, [this, r] { setUpMode(r); });
        // A neighbour the window's rule moves goes out as shown, set up by the
        // rule: only what the user sets is the user's.
        connect(f.min, &QSpinBox::valueChanged, this, [this, r] { recordEdit(r, kMin); });
        connect(f.max, &QSpinBox::valueChanged, this, [this, r] { recordEdit(r, kMax); });
        connect(f.diff, &QSpinBox::valueChanged, this, [this, r] { recordEdit(r, kDiff); });

        grid->addWidget(f.sensor, r + 1, 0, Qt::AlignCenter);
        grid->addWidget(f.temperature, r + 1, 1, Qt::AlignCenter);
        grid->addWidget(f.min, r + 1, 2);
        grid->addWidget(f.max, r + 1, 3);
        grid->addWidget(f.diff, r + 1, 4);
        grid->addWidget(f.mode, r + 1, 5);
        m_rows.append(f);
        m_loadedSensor.append(-1);
    }
    for (int sensor = 0; sensor < kSlots; ++sensor)
        m_modeOfSensor.append(new QObject(this));

    {
        // What the table shows before its first fill is no edit.
        const UserEdits::ProgramChange program;
        updateIndexes();
        updateUI();
        updateStates();
    }
    retranslate();
}

void OneWireSettingsTable::updateIndexes()
{
    const bool all = readField(functionality()) == 1;
    for (int r = kBasicRows; r < m_rowCount; ++r) {
        const SettingsFields &f = m_rows.at(r);
        for (QWidget *w : {static_cast<QWidget *>(f.sensor), static_cast<QWidget *>(f.temperature),
                           static_cast<QWidget *>(f.min), static_cast<QWidget *>(f.max),
                           static_cast<QWidget *>(f.diff), static_cast<QWidget *>(f.mode)})
            w->setVisible(all);
    }
    followSensorOrder();
}

void OneWireSettingsTable::updateStates()
{
    followSensorOrder();
    for (int r = 0; r < m_rowCount; ++r) {
        const int sensor = sensorAt(r);
        if (sensor < 0) {
            m_rows.at(r).temperature->clear();
            continue;
        }
        m_rows.at(r).temperature->setText(
            QString::number(temperatureTenths(sensor) / 10.0, 'g', QLocale::FloatingPointShortest));
    }
}

void OneWireSettingsTable::loadRow(int r, const uint8_t *slot)
{
    const SettingsFields &f = m_rows.at(r);
    // The window as the device holds it (a factory slot's 0 and 0 too): the
    // minimum/maximum rule is the user's, not the fill's.
    f.min->setValue(int8_t(slot[kMin]));
    f.max->setValue(int8_t(slot[kMax]));
    FinishedEdit::forgetUnder(f.min);
    FinishedEdit::forgetUnder(f.max);
    f.diff->setValue(slot[kDiff]);
    // A mode the list lacks shows no item and stays as read.
    selectItemByData(f.mode, slot[kMode]);
    checkRowState(r);
}

void OneWireSettingsTable::updateUI()
{
    for (int r = 0; r < m_rowCount; ++r) {
        const int sensor = sensorAt(r);
        m_loadedSensor[r] = sensor;
        if (sensor < 0)
            checkRowState(r); // a place that names no sensor cannot be edited
        else
            loadRow(r, limitSlot(sensor));
    }
}

QList<SettingBindings::EditorRecord> OneWireSettingsTable::records() const
{
    // Every sensor's slot: maximum, minimum, difference, mode.
    return {SettingBindings::EditorRecord::withFields(
        Param::ONEWIRE_LIMIT, {kMin - kMax, kDiff - kMin, kMode - kDiff, kLimitSize - kMode})};
}

FieldProblems::Caption OneWireSettingsTable::settingCaption(uint16_t id) const
{
    if (id != Param::ONEWIRE_LIMIT || m_rows.isEmpty())
        return {};
    int last = 0;
    for (int r = 0; r < m_rowCount; ++r) {
        if (ShownSettings::onScreen(m_rows.at(r).min))
            last = r;
    }
    const auto text = [](const QLabel *label) { return FieldProblems::plainText(label->text()); };
    const QString rows = ShownSettings::span(text(m_rows.first().sensor), text(m_rows.at(last).sensor));
    return {FieldProblems::cellText(rows, ShownSettings::span(text(m_minHeader), text(m_modeHeader))),
            m_rows.first().min};
}

QList<UnreadableBytes> OneWireSettingsTable::valuesNotShown() const
{
    NotShownFields found(this);
    for (int r = 0; r < m_rowCount; ++r) {
        if (!writesSlot(r))
            continue;
        const SettingsFields &f = m_rows.at(r);
        const int slot = m_loadedSensor.at(r) * kLimitSize;
        const auto at = [slot](int fieldOffset) { return field(Param::ONEWIRE_LIMIT).at(slot + fieldOffset, 1); };
        found.look(f.max, at(kMax).signedValue())
            .look(f.min, at(kMin).signedValue())
            .look(f.diff, at(kDiff))
            .look(f.mode, at(kMode));
    }
    return found.found();
}

bool OneWireSettingsTable::ownsSlot(int r) const
{
    const int sensor = m_loadedSensor.at(r);
    return sensor >= 0 && m_loadedSensor.indexOf(sensor) == r;
}

bool OneWireSettingsTable::writesSlot(int r) const
{
    // A hidden row keeps what was loaded, clamped; writing it back could
    // only change what the user never saw.
    return ownsSlot(r) && !m_rows.at(r).mode->isHidden();
}

void OneWireSettingsTable::updateSetting()
{
    FinishedEdit::finishUnder(this);
    followSensorOrder();
    for (int r = 0; r < m_rowCount; ++r) {
        if (!writesSlot(r))
            continue;
        const int sensor = m_loadedSensor.at(r);
        const SettingsFields &f = m_rows.at(r);
        uint8_t *slot = limitSlot(sensor);
        slot[kMin] = uint8_t(int8_t(f.min->value()));
        slot[kMax] = uint8_t(int8_t(f.max->value()));
        slot[kDiff] = uint8_t(f.diff->value());
        slot[kMode] = uint8_t(f.mode->currentData().toInt());
    }
}

void OneWireSettingsTable::followSensorOrder()
{
    QList<int> current;
    for (int r = 0; r < m_rowCount; ++r)
        current.append(sensorAt(r));
    if (current == m_loadedSensor)
        return;

    // The rows still hold what the user set for each sensor; carry it,
    // finished, to the sensor's new place.
    FinishedEdit::finishUnder(this);
    QHash<int, QByteArray> edited;
    for (int r = 0; r < m_rowCount; ++r) {
        if (!writesSlot(r))
            continue;
        const int sensor = m_loadedSensor.at(r);
        const SettingsFields &f = m_rows.at(r);
        QByteArray slot(kLimitSize, 0);
        slot[kMin] = char(f.min->value());
        slot[kMax] = char(f.max->value());
        slot[kDiff] = char(f.diff->value());
        slot[kMode] = char(f.mode->currentData().toInt());
        edited.insert(sensor, slot);
    }
    // What the rows show at their new places is no new edit: the user's
    // edits are recorded by sensor, and move with it.
    const UserEdits::ProgramChange program;
    for (int r = 0; r < m_rowCount; ++r) {
        const int sensor = current.at(r);
        m_loadedSensor[r] = sensor;
        if (sensor < 0)
            checkRowState(r);
        else if (edited.contains(sensor))
            loadRow(r, reinterpret_cast<const uint8_t *>(edited.value(sensor).constData()));
        else
            loadRow(r, limitSlot(sensor));
    }
}

void OneWireSettingsTable::checkRowState(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const SettingsFields &f = m_rows.at(row);
    // A row that repeats an earlier row's sensor only shows it: edits go
    // through the first row with that sensor.
    const bool editable = ownsSlot(row);
    const int mode = f.mode->currentData().toInt();
    f.mode->setEnabled(editable);
    f.min->setEnabled(editable && mode == kModeThreshold);
    f.max->setEnabled(editable && mode == kModeThreshold);
    f.diff->setEnabled(editable && mode >= kModeDifferential);
}

void OneWireSettingsTable::recordEdit(int r, int at)
{
    if (!ownsSlot(r))
        return;
    const int offset = m_loadedSensor.at(r) * kLimitSize + at;
    if (UserEdits::ruleMoving())
        UserEdits::setUp(this, this, Param::ONEWIRE_LIMIT, offset, 1);
    else if (!UserEdits::programChanging())
        UserEdits::set(this, Param::ONEWIRE_LIMIT, offset, 1);
}

void OneWireSettingsTable::setUpMode(int row)
{
    if (UserEdits::programChanging() || !ownsSlot(row))
        return;
    // A mode the user chooses is written whatever its code, and goes out
    // with the limits it works with, as they are shown; the limits another
    // mode set up go back as stored. The set-up belongs to the sensor's slot,
    // which may move to another row when the device reports a new order.
    recordEdit(row, kMode);
    const int sensor = m_loadedSensor.at(row);
    const QObject *mode = m_modeOfSensor.at(sensor);
    UserEdits::takeBack(mode);
    const int chosen = int(currentItemData(m_rows.at(row).mode).value_or(0));
    const int slot = sensor * kLimitSize;
    // Turned back to the mode read, it sets up nothing.
    if (givenField(field(Param::ONEWIRE_LIMIT).at(slot + kMode, 1)) == chosen)
        return;
    if (chosen == kModeThreshold) {
        UserEdits::setUp(mode, this, Param::ONEWIRE_LIMIT, slot + kMin, 1);
        UserEdits::setUp(mode, this, Param::ONEWIRE_LIMIT, slot + kMax, 1);
    } else if (chosen >= kModeDifferential) {
        UserEdits::setUp(mode, this, Param::ONEWIRE_LIMIT, slot + kDiff, 1);
    }
}

void OneWireSettingsTable::checkUpperThreshold(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const SettingsFields &f = m_rows.at(row);
    const int value = f.min->value();
    if (f.max->value() <= value) {
        const UserEdits::RuleMove move;
        f.max->setValue(qMin(value + 1, kMaxHigh));
        qCDebug(lcKit) << "1-Wire maximum raised to" << f.max->value();
    }
}

void OneWireSettingsTable::checkLowerThreshold(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const SettingsFields &f = m_rows.at(row);
    const int value = f.max->value();
    if (f.min->value() >= value) {
        const UserEdits::RuleMove move;
        f.min->setValue(qMax(value - 1, kMinLow));
        qCDebug(lcKit) << "1-Wire minimum lowered to" << f.min->value();
    }
}

void OneWireSettingsTable::retranslate()
{
    const QString unit = QStringLiteral(",°C");
    m_sensorHeader->setText(tr("Sensor"));
    m_minHeader->setText(tr("Min") + unit);
    m_maxHeader->setText(tr("Max") + unit);
    m_diffHeader->setText(tr("Diff") + unit);
    m_modeHeader->setText(tr("Mode"));
    for (int r = 0; r < m_rowCount; ++r) {
        const SettingsFields &f = m_rows.at(r);
        f.sensor->setText(tr("Sensor %1:").arg(r + 1));
        for (int code = 0; code < kModeCount; ++code)
            f.mode->setItemText(code, tr(kModeTexts[code]));
    }
}

