/*
 * Builds a grid editor with one row per input, up to kMaxInputs: mode, count-at choice, pulse and
 * pause filter durations, and two pulse-count alarms, each with a tick, a count and a period.
 * updateUI fills the rows from each input's mode, guard-mode, pulse-filter and pulse-limit
 * records, and updateSetting writes them back; while m_pulseSettingsStored is false both touch
 * only mode and count-at. recordUserEdits tells UserEdits which bytes of which record each user
 * change stands for, enableRow keeps the alarm widgets usable only for a pulse input, and
 * m_heldAlarms keeps a row's ticks while its mode shows guard.
 */
#include "inputssettingswidget.h"
#include "settingbindings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QSpinBox>
#include <QtEndian>
#include <QtGlobal>

#include <climits>

#include "fittedspinbox.h"
#include "pagelists.h"
#include "logcategories.h"
#include "parameterids.h"
#include "useredits.h"

using namespace InputsLayout;

namespace {

// One entry of a period list: the untranslated text, which retranslate passes through tr, and the
// code stored in the record's period byte.
struct PeriodItem {
    const char *text;
    int code;
};

// Period codes as the device knows them; the temperature sensor also offers the short periods.
const PeriodItem kShortPeriods[] = {
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "5 minutes"), 5},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "15 minutes"), 6},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "30 minutes"), 7},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "1 hour"), 1},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "6 hours"), 2},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "12 hours"), 3},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "24 hours"), 4},
};

// The list the ZT81 gets (longPeriodList). Its codes are not in list order, so items are selected
// and stored by their data, never by index.
const PeriodItem kLongPeriods[] = {
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "15 seconds"), 9},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "30 seconds"), 10},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "1 minute"), 11},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "2 minutes"), 12},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "3 minutes"), 13},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "4 minutes"), 14},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "5 minutes"), 5},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "15 minutes"), 6},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "30 minutes"), 7},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "1 hour"), 1},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "3 hours"), 15},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "6 hours"), 2},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "9 hours"), 16},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "12 hours"), 3},
    {QT_TRANSLATE_NOOP("InputsSettingsWidget", "24 hours"), 4},
};

// Retranslate tells which table a period list was filled from by its item count alone, so the two
// tables must differ in length (7 and 15 now).
constexpr int kShortCount = int(sizeof(kShortPeriods) / sizeof(kShortPeriods[0]));
constexpr int kLongCount = int(sizeof(kLongPeriods) / sizeof(kLongPeriods[0]));

// The alarm counts are as wide as this many digits (wider for a longer
// value), not as the ten their range allows.
constexpr int kCountDigits = 6;

// Range of both filter spin boxes; the upper bound is the largest value the two-byte record field
// holds.
constexpr int kDurationMin = 2;
constexpr int kDurationMax = 65535;

// The records of input row `row` (0 .. kMaxInputs - 1).
uint8_t *modeByte(int row) { return parameterBytes(uint16_t(Param::INPUT1_MODE + row)); }
// As with modeByte: the rows' record ids follow one another, so row r's record is the first row's
// id plus r.
uint8_t *guardModeByte(int row) { return parameterBytes(uint16_t(Param::INPUT1_GUARD_MODE + row)); }
uint8_t *pulseFilter(int row) { return parameterBytes(uint16_t(Param::PULSE_FILTER1 + row)); }
uint8_t *pulseLimit(int row) { return parameterBytes(uint16_t(Param::PULSE_LIMIT1 + row)); }

// Counts are 32-bit unsigned in the device but the spin box holds an int: clamp, never wrap.
int countToSpin(uint32_t value) { return value > uint32_t(INT_MAX) ? INT_MAX : int(value); }

// What takes input follows what the row shows, whatever came before: the
// filter and the alarms for an input that counts pulses (on a device that
// keeps them), an alarm's count and period while it is ticked.
void enableRow(const InputForms &f, bool pulseSettingsStored)
{
    // Without stored pulse settings the whole filter and alarm part is disabled, whatever the mode
    // shows.
    const bool pulse = pulseSettingsStored && currentItemData(f.mode) == kModePulse;
    f.pulseDuration->setEnabled(pulse);
    f.pauseDuration->setEnabled(pulse);
    f.moreThanCheck->setEnabled(pulse);
    f.lessThanCheck->setEnabled(pulse);
    // A count and period take input only while their alarm is ticked: a pulse row with only
    // less-than ticked enables the less-than count and period and greys the more-than ones.
    f.moreThanCount->setEnabled(pulse && f.moreThanCheck->isChecked());
    f.moreThanPeriod->setEnabled(pulse && f.moreThanCheck->isChecked());
    f.lessThanCount->setEnabled(pulse && f.lessThanCheck->isChecked());
    f.lessThanPeriod->setEnabled(pulse && f.lessThanCheck->isChecked());
}

// Row r's pulse-limit record id; the alarm fields are named by this id and a byte offset within
// PulseLimitRecord.
uint16_t limitId(int row) { return uint16_t(Param::PULSE_LIMIT1 + row); }

// An alarm that the user turns on (ticked, or its input turned to count
// pulses) goes out with the count and period it shows (a period list showing
// no item shows its first one). The alarm's box stands for the alarm
// whoever turns it on or off, so what it set up is taken back with it.
void setUpAlarm(QCheckBox *alarm, const QObject *editor, int row, QComboBox *period, size_t periodAt,
                size_t countAt)
{
    // The period list is given an item first, so the period byte set up next is the one on screen;
    // the period byte and the four count bytes are set up under the alarm box, so taking the box
    // back takes both back.
    UserEdits::showAnItem(alarm, period);
    UserEdits::setUp(alarm, editor, limitId(row), int(periodAt), 1);
    UserEdits::setUp(alarm, editor, limitId(row), int(countAt), int(sizeof(uint32_t)));
}

// The widgets setInputsCount shows or hides together; the column headers are shared by all rows
// and stay.
QList<QWidget *> rowWidgets(const InputForms &f)
{
    return {f.inputLabel,    f.mode,          f.countAt,       f.pulseDuration,
            f.pauseDuration, f.moreThanCheck, f.moreThanCount, f.moreThanPeriod,
            f.lessThanCheck, f.lessThanCount, f.lessThanPeriod};
}

} // namespace

// Rows 0 and 1 of the grid hold the headers and each input gets a row from 2 on; columns 2, 4, 7
// and 11 hold no widget and take the stretch, so they absorb any extra width.
InputsSettingsWidget::InputsSettingsWidget(EDeviceType type, int inputCount, QWidget *parent)
    : Retranslatable<QWidget>(parent), m_type(type)
{
    auto *grid = new QGridLayout(this);
    const Qt::Alignment centred = Qt::AlignCenter;

    m_modeHeader = new QLabel(this);
    m_countAtHeader = new QLabel(this);
    m_filterHeader = new QLabel(this);
    m_alarmHeader = new QLabel(this);
    m_moreThanHeader = new QLabel(this);
    m_moreCountHeader = new QLabel(this);
    m_morePeriodHeader = new QLabel(this);
    m_lessThanHeader = new QLabel(this);
    m_lessCountHeader = new QLabel(this);
    m_lessPeriodHeader = new QLabel(this);

    auto *pictureBox = new QWidget(this);
    auto *pictureGrid = new QGridLayout(pictureBox);
    pictureGrid->setContentsMargins(0, 0, 0, 0);
    pictureGrid->setSpacing(0);
    m_pictureLabel = new QLabel(pictureBox);
    m_pauseLabel = new QLabel(pictureBox);
    m_pulseLabel = new QLabel(pictureBox);
    pictureGrid->addWidget(m_pictureLabel, 0, 0, 1, 2, centred);
    pictureGrid->addWidget(m_pauseLabel, 1, 0, centred);
    pictureGrid->addWidget(m_pulseLabel, 1, 1, centred);
    loadPicture();

    // The filter header spans the pause and pulse columns 5 and 6, the alarm header columns 8 to
    // 14.
    grid->addWidget(m_filterHeader, 0, 5, 1, 2, centred);
    grid->addWidget(m_alarmHeader, 0, 8, 1, 7, centred);
    grid->addWidget(m_modeHeader, 1, 1);
    grid->addWidget(m_countAtHeader, 1, 3);
    grid->addWidget(pictureBox, 1, 5, 1, 2, centred);
    grid->addWidget(m_moreThanHeader, 1, 8);
    grid->addWidget(m_moreCountHeader, 1, 9, centred);
    grid->addWidget(m_morePeriodHeader, 1, 10, centred);
    grid->addWidget(m_lessThanHeader, 1, 12);
    grid->addWidget(m_lessCountHeader, 1, 13, centred);
    grid->addWidget(m_lessPeriodHeader, 1, 14, centred);
    for (int column : {2, 4, 7, 11})
        grid->setColumnStretch(column, 1);
    // Fifteen columns, the empty ones included, each take the spacing: at the
    // default the Russian texts made the editor wider than a hub page at
    // 1280 pixels, which cut the page's right side off.
    grid->setHorizontalSpacing(3);

    // buildRow appends to m_inputs, so building rows in order keeps a row's number and its list
    // index the same.
    const int rows = qBound(0, inputCount, kMaxInputs);
    for (int i = 0; i < rows; ++i)
        buildRow(i);

    // Texts are set before the first fill; updateUI then runs under ProgramChange, so the
    // selections and values it sets are not recorded as user edits.
    retranslate();
    // What the editor shows before its first fill is no edit.
    const UserEdits::ProgramChange program;
    updateUI();
}

void InputsSettingsWidget::loadPicture()
{
    // Without the image file the picture label stays empty and only the pause and pulse labels
    // show under the filter header.
    m_pictureLabel->setMaximumHeight(20);
    QImage image(QStringLiteral(":/icons/pulse_img.png"));
    if (image.isNull())
        return;
    // Black lines vanish on a dark palette, so draw them light there.
    const QPalette pal = palette();
    if (pal.color(QPalette::Window).lightness() < pal.color(QPalette::WindowText).lightness())
        image.invertPixels();
    m_pictureLabel->setPixmap(QPixmap::fromImage(image.scaledToHeight(40, Qt::FastTransformation)));
}

void InputsSettingsWidget::setPulseSettingsStored(bool stored)
{
    // Stored before the loop because the enable lambdas built in buildRow read this member
    // whenever they next run.
    m_pulseSettingsStored = stored;
    for (const InputForms &f : std::as_const(m_inputs)) {
        if (!stored) {
            // What the device does not keep shows nothing, least of all
            // another device's values; fills leave it so.
            for (QSpinBox *box : {f.pulseDuration, f.pauseDuration, static_cast<QSpinBox *>(f.moreThanCount),
                                  static_cast<QSpinBox *>(f.lessThanCount)})
                PageLists::showNoValue(box);
            for (QAbstractButton *box : {f.moreThanCheck, f.lessThanCheck})
                PageLists::showNoValue(box);
            for (QComboBox *list : {f.moreThanPeriod, f.lessThanPeriod})
                PageLists::showNoValue(list);
        }
        // Run for both values, so turning pulse settings back on enables each row by its mode and
        // ticks again.
        enableRow(f, stored);
    }
}

// Only the ZT81 gets the fifteen-entry list; every other device type gets the seven short periods.
bool InputsSettingsWidget::longPeriodList() const { return m_type == DEV_ZT81; }

void InputsSettingsWidget::buildRow(int row)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    InputForms f;
    f.inputLabel = new QLabel(this);

    // The item data are the mode codes stored in the mode byte; index 0 is pulse and index 1
    // guard, an order inputIndexChange and retranslate rely on.
    f.mode = new QComboBox(this);
    f.mode->addItem(QString(), kModePulse);
    f.mode->addItem(QString(), kModeGuard);
    connect(f.mode, &QComboBox::currentIndexChanged, this, &InputsSettingsWidget::inputIndexChange);

    f.countAt = new QComboBox(this);
    // Count-at codes 1, 2 and 3, in the order retranslate names them: short, open, short and open.
    for (int code = 1; code <= 3; ++code)
        f.countAt->addItem(QString(), code);

    f.pulseDuration = new QSpinBox(this);
    f.pulseDuration->setRange(kDurationMin, kDurationMax);
    f.pauseDuration = new QSpinBox(this);
    f.pauseDuration->setRange(kDurationMin, kDurationMax);
    f.moreThanCheck = new QCheckBox(QStringLiteral("-"), this);
    f.moreThanCount = new FittedSpinBox(kCountDigits, this);
    // The range stops at INT_MAX because a spin box holds an int; countToSpin clamps larger device
    // counts to it.
    f.moreThanCount->setRange(0, INT_MAX);
    f.moreThanPeriod = new QComboBox(this);
    f.lessThanCheck = new QCheckBox(QStringLiteral("-"), this);
    f.lessThanCount = new FittedSpinBox(kCountDigits, this);
    f.lessThanCount->setRange(1, INT_MAX);
    f.lessThanPeriod = new QComboBox(this);

    // The table is chosen by device type once, here; retranslate later recognises it only by its
    // item count.
    for (QComboBox *combo : {f.moreThanPeriod, f.lessThanPeriod}) {
        combo->clear();
        if (longPeriodList()) {
            for (const PeriodItem &p : kLongPeriods)
                combo->addItem(QString(), p.code);
        } else {
            for (const PeriodItem &p : kShortPeriods)
                combo->addItem(QString(), p.code);
        }
    }

    // The alarms only make sense for an input that counts pulses.
    const auto enable = [this, f] { enableRow(f, m_pulseSettingsStored); };
    // The lambda holds its own copy of the row's widget pointers, so it stays valid after f is
    // appended, and it reads m_pulseSettingsStored afresh at each call.
    connect(f.mode, &QComboBox::currentIndexChanged, this, enable);
    connect(f.moreThanCheck, &QCheckBox::toggled, this, enable);
    connect(f.lessThanCheck, &QCheckBox::toggled, this, enable);
    // Run once so a new row starts with the enabling its first mode and ticks call for.
    enable();
    // Connected after the enable lambda, so on a mode change the row's enabling is updated before
    // the edit handlers run.
    recordUserEdits(row, f);

    // Pause comes before pulse, in columns 5 and 6, under the picture's pause and pulse labels.
    const int gridRow = 2 + row;
    grid->addWidget(f.inputLabel, gridRow, 0);
    grid->addWidget(f.mode, gridRow, 1);
    grid->addWidget(f.countAt, gridRow, 3);
    grid->addWidget(f.pauseDuration, gridRow, 5);
    grid->addWidget(f.pulseDuration, gridRow, 6);
    grid->addWidget(f.moreThanCheck, gridRow, 8, Qt::AlignRight);
    grid->addWidget(f.moreThanCount, gridRow, 9);
    grid->addWidget(f.moreThanPeriod, gridRow, 10);
    grid->addWidget(f.lessThanCheck, gridRow, 12, Qt::AlignRight);
    grid->addWidget(f.lessThanCount, gridRow, 13);
    grid->addWidget(f.lessThanPeriod, gridRow, 14);

    // m_inputs and m_heldAlarms grow together, so an index valid in one is valid in the other.
    m_inputs.append(f);
    m_heldAlarms.append(HeldAlarms{});
}

// recordOn ties a widget's change signal to a record id, a byte offset and a width; the mode and
// the alarm ticks are handled below instead, because their changes also decide which alarm fields
// go out.
void InputsSettingsWidget::recordUserEdits(int row, const InputForms &f)
{
    const uint16_t limit = limitId(row);
    constexpr size_t flagsAt = offsetof(PulseLimitRecord, flags);
    const auto list = &QComboBox::currentIndexChanged;
    const auto box = &QSpinBox::valueChanged;
    constexpr int countWidth = int(sizeof(uint32_t));
    // The count-at list stands for the whole one-byte guard-mode record of the row.
    UserEdits::recordOn(f.countAt, list, this, uint16_t(Param::INPUT1_GUARD_MODE + row), 0, 1);
    // The two durations share the filter record, at kFilterPulse and kFilterPause, two bytes each.
    UserEdits::recordOn(f.pulseDuration, box, this, uint16_t(Param::PULSE_FILTER1 + row), kFilterPulse, 2);
    UserEdits::recordOn(f.pauseDuration, box, this, uint16_t(Param::PULSE_FILTER1 + row), kFilterPause, 2);
    UserEdits::recordOn(f.moreThanPeriod, list, this, limit, int(offsetof(PulseLimitRecord, moreThanPeriod)), 1);
    UserEdits::recordOn(f.lessThanPeriod, list, this, limit, int(offsetof(PulseLimitRecord, lessThanPeriod)), 1);
    UserEdits::recordOn(f.moreThanCount, box, this, limit, int(offsetof(PulseLimitRecord, moreThanCount)), countWidth);
    UserEdits::recordOn(f.lessThanCount, box, this, limit, int(offsetof(PulseLimitRecord, lessThanCount)), countWidth);

    // Each alarm is a feature of its own, on while its input counts pulses
    // and its box is ticked. Whichever change turns it on or off, the box's
    // or the mode's, it sets up or takes back the same fields.
    const auto followAlarm = [=](QCheckBox *alarm) {
        // What the alarm set up before is dropped first, so an alarm turned off, by clearing its
        // box or by leaving pulse mode, leaves nothing set up.
        UserEdits::takeBack(alarm);
        if (currentItemData(f.mode) != kModePulse || !alarm->isChecked())
            return;
        // Read on and turned on again, it sets up nothing: what the user
        // passed through is no edit.
        const uint8_t bit = alarm == f.moreThanCheck ? kFlagMoreThan : kFlagLessThan;
        // The image already has the input in pulse mode with this alarm's bit set, so the device
        // has the alarm on and nothing is set up; a flag byte that cannot be read counts as 0, so
        // the alarm is set up.
        if (givenField(field(uint16_t(Param::INPUT1_MODE + row))) == kModePulse
            && givenField(field(limit).at(int(flagsAt), 1)).value_or(0) & bit)
            return;
        if (alarm == f.moreThanCheck)
            setUpAlarm(alarm, this, row, f.moreThanPeriod, offsetof(PulseLimitRecord, moreThanPeriod),
                       offsetof(PulseLimitRecord, moreThanCount));
        else
            setUpAlarm(alarm, this, row, f.lessThanPeriod, offsetof(PulseLimitRecord, lessThanPeriod),
                       offsetof(PulseLimitRecord, lessThanCount));
    };
    // Which alarm flags go out follows the mode too: the mode sets them up,
    // and they are the user's only where the user ticks an alarm.
    connect(f.mode, &QComboBox::currentIndexChanged, this, [=] {
        // Fills and showAlarmsOfMode change the list under ProgramChange; those changes record
        // nothing.
        if (UserEdits::programChanging())
            return;
        // The mode byte is the user's; the flag byte is only set up under the mode list, since
        // which flags go out follows the mode.
        UserEdits::set(this, uint16_t(Param::INPUT1_MODE + row), 0, 1);
        UserEdits::setUp(f.mode, this, limit, int(flagsAt), 1);
        // Runs before followAlarm, so the ticks it clears or restores decide which alarms are set
        // up; its own toggles are ignored as program changes.
        showAlarmsOfMode(row);
        followAlarm(f.moreThanCheck);
        followAlarm(f.lessThanCheck);
    });
    for (QCheckBox *check : {f.moreThanCheck, f.lessThanCheck}) {
        connect(check, &QCheckBox::toggled, this, [=] {
            if (UserEdits::programChanging())
                return;
            // A tick changes the flag byte directly, so that byte becomes the user's, unlike on a
            // mode change.
            UserEdits::set(this, limit, int(flagsAt), 1);
            followAlarm(check);
        });
    }
}

// held.held makes only the first switch to guard save the ticks; later ones keep them. Example: a
// row with more-than ticked turned to guard saves {true, true, false} and clears both boxes;
// turned back to pulse, it ticks more-than again and empties held.
void InputsSettingsWidget::showAlarmsOfMode(int row)
{
    const InputForms &f = m_inputs.at(row);
    HeldAlarms &held = m_heldAlarms[row];
    // A guard input writes its alarms off, so its greyed boxes show them
    // off; turned back to count pulses, the input shows the alarms it had.
    const UserEdits::ProgramChange program;
    if (currentItemData(f.mode) == kModeGuard) {
        if (!held.held)
            held = {true, f.moreThanCheck->isChecked(), f.lessThanCheck->isChecked()};
        f.moreThanCheck->setChecked(false);
        f.lessThanCheck->setChecked(false);
    } else if (held.held) {
        f.moreThanCheck->setChecked(held.moreThan);
        f.lessThanCheck->setChecked(held.lessThan);
        held = {};
    }
}

void InputsSettingsWidget::updateUI()
{
    for (int i = 0; i < m_inputs.size(); ++i) {
        const InputForms &f = m_inputs.at(i);
        // The boxes show the record again, as the device holds it.
        m_heldAlarms[i] = {};
        // Filter durations and alarm counts are little-endian in the records; the one flags byte
        // carries both alarm bits.
        const uint8_t *filter = pulseFilter(i);
        const uint8_t *limit = pulseLimit(i);
        const uint8_t flags = limit[offsetof(PulseLimitRecord, flags)];

        selectItemByData(f.mode, *modeByte(i));
        selectItemByData(f.countAt, *guardModeByte(i));
        // Without stored pulse settings the boxes keep the no-value look setPulseSettingsStored
        // gave them.
        if (!m_pulseSettingsStored)
            continue;
        f.pulseDuration->setValue(qFromLittleEndian<quint16>(filter + kFilterPulse));
        f.pauseDuration->setValue(qFromLittleEndian<quint16>(filter + kFilterPause));
        f.moreThanCheck->setChecked(flags & kFlagMoreThan);
        f.lessThanCheck->setChecked(flags & kFlagLessThan);
        // A device count of 3000000000 shows as 2147483647, the spin box's maximum.
        f.moreThanCount->setValue(
            countToSpin(qFromLittleEndian<quint32>(limit + offsetof(PulseLimitRecord, moreThanCount))));
        f.lessThanCount->setValue(
            countToSpin(qFromLittleEndian<quint32>(limit + offsetof(PulseLimitRecord, lessThanCount))));
        selectItemByData(f.moreThanPeriod, limit[offsetof(PulseLimitRecord, moreThanPeriod)]);
        selectItemByData(f.lessThanPeriod, limit[offsetof(PulseLimitRecord, lessThanPeriod)]);
    }
}

// Writes every row back into the parameter images, field for field the reverse of updateUI.
void InputsSettingsWidget::updateSetting()
{
    for (int i = 0; i < m_inputs.size(); ++i) {
        const InputForms &f = m_inputs.at(i);
        uint8_t *filter = pulseFilter(i);
        uint8_t *limit = pulseLimit(i);

        // Written first because the flag step below reads the mode back from the image just
        // written.
        storeItemData(f.mode, modeByte(i));
        storeItemData(f.countAt, guardModeByte(i));
        // The device keeps no filters and alarms: the images keep theirs.
        if (!m_pulseSettingsStored)
            continue;
        // The spin range 2 to 65535 fits quint16, so the cast keeps the value.
        qToLittleEndian<quint16>(quint16(f.pulseDuration->value()), filter + kFilterPulse);
        qToLittleEndian<quint16>(quint16(f.pauseDuration->value()), filter + kFilterPause);

        // A guard input raises no pulse-count alarms, whatever the boxes
        // still show; the bits no box shows stay as they are.
        uint8_t flags = limit[offsetof(PulseLimitRecord, flags)] & ~(kFlagMoreThan | kFlagLessThan);
        if (*modeByte(i) == kModePulse) {
            if (f.moreThanCheck->isChecked())
                flags |= kFlagMoreThan;
            if (f.lessThanCheck->isChecked())
                flags |= kFlagLessThan;
        }
        limit[offsetof(PulseLimitRecord, flags)] = flags;
        // The counts are never negative, so the cast to quint32 keeps their value.
        qToLittleEndian<quint32>(quint32(f.moreThanCount->value()),
                                 limit + offsetof(PulseLimitRecord, moreThanCount));
        qToLittleEndian<quint32>(quint32(f.lessThanCount->value()),
                                 limit + offsetof(PulseLimitRecord, lessThanCount));
        storeItemData(f.moreThanPeriod, limit + offsetof(PulseLimitRecord, moreThanPeriod));
        storeItemData(f.lessThanPeriod, limit + offsetof(PulseLimitRecord, lessThanPeriod));
    }
}

// Pairs each widget with the record bytes it stands for, so NotShownFields can report stored
// values the widget cannot show; filter and alarm fields are looked at only while pulse settings
// are stored.
QList<UnreadableBytes> InputsSettingsWidget::valuesNotShown() const
{
    NotShownFields found(this);
    constexpr int countWidth = int(sizeof(uint32_t));
    for (int i = 0; i < m_inputs.size(); ++i) {
        const InputForms &f = m_inputs.at(i);
        const ParamField filter = field(uint16_t(Param::PULSE_FILTER1 + i));
        const ParamField limit = field(limitId(i));
        found.look(f.mode, field(uint16_t(Param::INPUT1_MODE + i)).at(0, 1))
            .look(f.countAt, field(uint16_t(Param::INPUT1_GUARD_MODE + i)).at(0, 1));
        if (!m_pulseSettingsStored)
            continue;
        found.look(f.pulseDuration, filter.at(kFilterPulse, 2))
            .look(f.pauseDuration, filter.at(kFilterPause, 2))
            .look(f.moreThanPeriod, limit.at(int(offsetof(PulseLimitRecord, moreThanPeriod)), 1))
            .look(f.moreThanCount, limit.at(int(offsetof(PulseLimitRecord, moreThanCount)), countWidth))
            .look(f.lessThanPeriod, limit.at(int(offsetof(PulseLimitRecord, lessThanPeriod)), 1))
            .look(f.lessThanCount, limit.at(int(offsetof(PulseLimitRecord, lessThanCount)), countWidth));
    }
    return found.found();
}

// Names a cell by its input's label and a column header, both taken as plain text.
QString InputsSettingsWidget::cellOf(const InputForms &input, const QLabel *header)
{
    return FieldProblems::cellText(FieldProblems::plainText(input.inputLabel->text()),
                                   FieldProblems::plainText(header->text()));
}

// Maps a record id to the caption and widget a problem report uses: mode and count-at use their
// list's own caption, the filter and limit records the input's label under their header, pointing
// at the pulse duration or the more-than count. An id of no row gives an empty caption.
FieldProblems::Caption InputsSettingsWidget::settingCaption(uint16_t id) const
{
    for (int i = 0; i < m_inputs.size(); ++i) {
        const InputForms &f = m_inputs.at(i);
        const auto under = [&f](const QLabel *header, const QWidget *shownBy) {
            return FieldProblems::Caption{cellOf(f, header), shownBy};
        };
        if (id == Param::INPUT1_MODE + i)
            return {FieldProblems::shownCaption(f.mode).text, f.mode};
        if (id == Param::INPUT1_GUARD_MODE + i)
            return {FieldProblems::shownCaption(f.countAt).text, f.countAt};
        if (id == Param::PULSE_FILTER1 + i)
            return under(m_filterHeader, f.pulseDuration);
        if (id == limitId(i))
            return under(m_alarmHeader, f.moreThanCount);
    }
    return {};
}

// Lists the four records each input binds, giving the field widths of the filter and limit records
// so each of their fields can be treated on its own.
QList<SettingBindings::EditorRecord> InputsSettingsWidget::records() const
{
    using Record = SettingBindings::EditorRecord;
    // A pulse filter: uint16 pulse, uint16 pause. Pulse limits: flags, then
    // each alarm's period and count.
    const QList<int> filterFields = {kFilterPause - kFilterPulse, int(sizeof(quint16))};
    // The limit fields in PulseLimitRecord order: flags, more-than period and count, less-than
    // period and count; the filter's first width is the distance from pulse to pause.
    const QList<int> limitFields = {int(sizeof(PulseLimitRecord::flags)), int(sizeof(PulseLimitRecord::moreThanPeriod)),
                                    int(sizeof(PulseLimitRecord::moreThanCount)),
                                    int(sizeof(PulseLimitRecord::lessThanPeriod)),
                                    int(sizeof(PulseLimitRecord::lessThanCount))};
    QList<Record> records;
    for (int i = 0; i < m_inputs.size(); ++i) {
        records << Record{uint16_t(Param::INPUT1_MODE + i)} << Record{uint16_t(Param::INPUT1_GUARD_MODE + i)}
                << Record::withFields(uint16_t(Param::PULSE_FILTER1 + i), filterFields)
                << Record::withFields(uint16_t(Param::PULSE_LIMIT1 + i), limitFields);
    }
    return records;
}

// Hides the rows at or past count and shows the others; rows are never built here, so a larger
// count shows all rows built, and hidden rows are still filled and stored.
void InputsSettingsWidget::setInputsCount(int count)
{
    for (int i = 0; i < m_inputs.size(); ++i) {
        const bool shown = i < count;
        for (QWidget *w : rowWidgets(m_inputs.at(i)))
            w->setVisible(shown);
    }
}

void InputsSettingsWidget::retranslate()
{
    m_modeHeader->setText(tr("Input mode:"));
    m_countAtHeader->setText(tr("Count at:"));
    m_filterHeader->setText(tr("Pulse filtering\n(minimum duration, ms):"));
    m_alarmHeader->setText(tr("Alarm tresholds:"));
    m_pauseLabel->setText(tr("pause"));
    m_moreThanHeader->setText(tr("More\nthan:"));
    m_moreCountHeader->setText(tr("pulse count"));
    m_morePeriodHeader->setText(tr("over a period"));
    m_lessThanHeader->setText(tr("Less\nthan:"));
    m_lessCountHeader->setText(tr("pulse count"));
    m_lessPeriodHeader->setText(tr("over a period"));
    m_pulseLabel->setText(tr("pulse"));

    for (int i = 0; i < m_inputs.size(); ++i) {
        const InputForms &f = m_inputs.at(i);
        // Numbers in the labels start at 1; inputIndexChange reads this number back from the text.
        f.inputLabel->setText(tr("Input %1:").arg(i + 1));
        // Each field is named within its input's setting, so like fields
        // (the more-than and less-than periods) never share a name.
        const auto text = [](const QLabel *label) { return FieldProblems::plainText(label->text()); };
        const QString filter = cellOf(f, m_filterHeader);
        const QString limits = cellOf(f, m_alarmHeader);
        const QString more = FieldProblems::cellText(limits, text(m_moreThanHeader));
        const QString less = FieldProblems::cellText(limits, text(m_lessThanHeader));
        f.pulseDuration->setAccessibleName(FieldProblems::cellText(filter, text(m_pulseLabel)));
        f.pauseDuration->setAccessibleName(FieldProblems::cellText(filter, text(m_pauseLabel)));
        f.moreThanCount->setAccessibleName(FieldProblems::cellText(more, text(m_moreCountHeader)));
        f.moreThanPeriod->setAccessibleName(FieldProblems::cellText(more, text(m_morePeriodHeader)));
        f.lessThanCount->setAccessibleName(FieldProblems::cellText(less, text(m_lessCountHeader)));
        f.lessThanPeriod->setAccessibleName(FieldProblems::cellText(less, text(m_lessPeriodHeader)));
        // Item texts are set by index, so they follow the order buildRow added the items in.
        f.mode->setItemText(0, tr("Pulse"));
        f.mode->setItemText(1, tr("Guard"));
        f.countAt->setItemText(0, tr("short"));
        f.countAt->setItemText(1, tr("open"));
        f.countAt->setItemText(2, tr("short and open"));
        for (QComboBox *combo : {f.moreThanPeriod, f.lessThanPeriod}) {
            // The table is told by the item count: 7 items are the short list, 15 the long one.
            if (combo->count() == kShortCount) {
                for (int k = 0; k < kShortCount; ++k)
                    combo->setItemText(k, tr(kShortPeriods[k].text));
            } else if (combo->count() == kLongCount) {
                for (int k = 0; k < kLongCount; ++k)
                    combo->setItemText(k, tr(kLongPeriods[k].text));
            } else {
                qCDebug(lcKit, "cannot translate unknown number of items!");
            }
        }
    }
}

// The first run of digits in the text as an int, or 0 when there is none: "Input 3:" gives 3.
int InputsSettingsWidget::inputNumberFromLabel(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    const QRegularExpressionMatch m = digits.match(text);
    return m.hasMatch() ? m.captured(0).toInt() : 0;
}

// The row is found by comparing each row's mode list with the sender, so only a mode list's signal
// emits anything.
void InputsSettingsWidget::inputIndexChange(int index)
{
    for (int i = 0; i < m_inputs.size(); ++i) {
        if (m_inputs.at(i).mode != sender())
            continue;
        int number = inputNumberFromLabel(m_inputs.at(i).inputLabel->text());
        if (number < 1 || number > kMaxInputs)
            number = i + 1; // a translation without the number still names its own row
        // Index 1 is guard in buildRow, so guard gives 1 and any other index, -1 included, gives
        // 0.
        emit modeInputChanged(number, index == 1 ? 1 : 0);
        return;
    }
}
