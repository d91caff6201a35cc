#include "MBus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QValidator>

#include <limits>

#include "MbusCommandRecord.h"
#include "MbusMeterRecord.h"
#include "TSchedule.h"
#include "hexlineedit.h"
#include "pagelists.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "translatedlist.h"
#include "ui_MBus.h"
#include "useredits.h"

namespace {

// The meter slots of MBUS_METER_TYPE are written from this firmware major
// on, the single meter of MBUS_DEVICE_TYPE below it.
constexpr int kSlotsMajor = 2;

struct ListItem {
    int code;
    const char *text;
    bool translated = true;
};

const ListItem kSpeeds[] = {
    {1, "300", false},   {2, "600", false},   {3, "1200", false},  {4, "2400", false},
    {5, "4800", false},  {6, "9600", false},  {8, "19200", false}, {9, "38400", false},
};

const ListItem kAnswerTimeouts[] = {
    {100, QT_TRANSLATE_NOOP("MBus", "100ms")},   {500, QT_TRANSLATE_NOOP("MBus", "500ms")},
    {1000, QT_TRANSLATE_NOOP("MBus", "1000ms")}, {3000, QT_TRANSLATE_NOOP("MBus", "3000ms")},
    {5000, QT_TRANSLATE_NOOP("MBus", "5000ms")}, {6000, QT_TRANSLATE_NOOP("MBus", "6000ms")},
};

// Meters the older firmware knows as its single meter.
const ListItem kSingleMeters[] = {
    {0, QT_TRANSLATE_NOOP("MBus", "---------")},
    {1, QT_TRANSLATE_NOOP("MBus", "Heat meter Teplouchet-1")},
    {2, QT_TRANSLATE_NOOP("MBus", "Heat meter Berill STE 21.20")},
    {4, QT_TRANSLATE_NOOP("MBus", "Teplovodomer ELF-M")},
    {7, QT_TRANSLATE_NOOP("MBus", "Heat meter Multical 402 (403, 602, 603)")},
    {8, "Landis Gyr", false},
    {10, QT_TRANSLATE_NOOP("MBus", "Heat meter Pulsar")},
    {12, QT_TRANSLATE_NOOP("MBus", "Heat meter CALEC ST II")},
    {15, QT_TRANSLATE_NOOP("MBus", "Heat meter CALEC ST II (v.2)")},
    {14, QT_TRANSLATE_NOOP("MBus", "Heat meter Sensonic II")},
    {16, QT_TRANSLATE_NOOP("MBus", "Heat meter Zenner Multidata WR3")},
    {17, QT_TRANSLATE_NOOP("MBus", "Heat meter Pulse STK-15")},
    {18, QT_TRANSLATE_NOOP("MBus", "Heat meter Hiterm PUTM-1")},
    {21, QT_TRANSLATE_NOOP("MBus", "SVM F2 Calculator")},
    {22, QT_TRANSLATE_NOOP("MBus", "Electric meter Garo-Galvazzi")},
    {23, QT_TRANSLATE_NOOP("MBus", "Heat meter Karat-Compact 2-223 (3.038)")},
    {24, QT_TRANSLATE_NOOP("MBus", "Teplouchet 1M")},
    {25, QT_TRANSLATE_NOOP("MBus", "STK MARS NEO")},
    {26, QT_TRANSLATE_NOOP("MBus", "Heat meter Karat-Compact 2-223 (3.130)")},
};

// Meters of the ten slots of newer firmware.
const ListItem kSlotMeters[] = {
    {0, QT_TRANSLATE_NOOP("MBus", "---------")},
    {1, QT_TRANSLATE_NOOP("MBus", "Heat meter Teplouchet-1")},
    {2, QT_TRANSLATE_NOOP("MBus", "Heat meter Berill STE 21.20")},
    {4, QT_TRANSLATE_NOOP("MBus", "Heat meter Teplovodomer ELF-M")},
    {7, QT_TRANSLATE_NOOP("MBus", "Heat meter Multical 402 (403, 602, 603)")},
    {8, QT_TRANSLATE_NOOP("MBus", "Heat meter Landis Gyr")},
    {9, QT_TRANSLATE_NOOP("MBus", "Heat meter Sharky 775")},
    {10, QT_TRANSLATE_NOOP("MBus", "Heat meter Pulsar")},
    {12, QT_TRANSLATE_NOOP("MBus", "Heat meter CALEC ST II")},
    {15, QT_TRANSLATE_NOOP("MBus", "Heat meter CALEC ST II (v.2)")},
    {14, QT_TRANSLATE_NOOP("MBus", "Heat meter Sensonic II")},
    {16, QT_TRANSLATE_NOOP("MBus", "Heat meter Zenner Multidata WR3")},
    {17, QT_TRANSLATE_NOOP("MBus", "Heat meter Pulse STK-15")},
    {18, QT_TRANSLATE_NOOP("MBus", "Heat meter Hiterm PUTM-1")},
    {21, QT_TRANSLATE_NOOP("MBus", "SVM F2 Calculator")},
    {22, QT_TRANSLATE_NOOP("MBus", "Electric meter Garo-Galvazzi")},
    {23, QT_TRANSLATE_NOOP("MBus", "Heat meter Karat-Compact 2-223 (3.038)")},
    {24, QT_TRANSLATE_NOOP("MBus", "Teplouchet 1M")},
    {25, QT_TRANSLATE_NOOP("MBus", "STK MARS NEO")},
    {26, QT_TRANSLATE_NOOP("MBus", "Heat meter Karat-Compact 2-223 (3.130)")},
};

const ListItem kScheduleTypes[] = {
    {TSchedule::Hourly, QT_TRANSLATE_NOOP("MBus", "hourly")},
    {TSchedule::Daily, QT_TRANSLATE_NOOP("MBus", "daily")},
    {TSchedule::Monthly, QT_TRANSLATE_NOOP("MBus", "monthly")},
    {TSchedule::Weekly, QT_TRANSLATE_NOOP("MBus", "weekly")},
};

const char *const kWeekdays[] = {
    QT_TRANSLATE_NOOP("MBus", "mon."), QT_TRANSLATE_NOOP("MBus", "tue."), QT_TRANSLATE_NOOP("MBus", "wed."),
    QT_TRANSLATE_NOOP("MBus", "thu."), QT_TRANSLATE_NOOP("MBus", "fri."), QT_TRANSLATE_NOOP("MBus", "sat."),
    QT_TRANSLATE_NOOP("MBus", "sun."),
};

template <std::size_t N>
void fillList(QComboBox *box, const ListItem (&items)[N])
{
    for (const ListItem &item : items) {
        if (item.translated)
            TranslatedList::append(box, "MBus", {{item.text, item.code}});
        else
            TranslatedList::appendFixed(box, {{item.text, item.code}});
    }
}

// Meter addresses are unsigned 32-bit numbers typed in decimal: digits only,
// and nothing the field cannot hold.
class MeterAddressValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        if (input.isEmpty())
            return Acceptable;
        for (const QChar ch : std::as_const(input)) {
            if (ch < u'0' || ch > u'9')
                return Invalid;
        }
        bool ok = false;
        const qulonglong value = input.toULongLong(&ok);
        return ok && value <= std::numeric_limits<uint32_t>::max() ? Acceptable : Invalid;
    }
};

// Bits set for the ticked boxes, box i giving bit i + shift.
uint32_t tickedBits(const QCheckBox *const *boxes, int count, int shift = 0)
{
    uint32_t bits = 0;
    for (int i = 0; i < count; ++i) {
        if (boxes[i]->isChecked())
            bits |= uint32_t(1) << (i + shift);
    }
    return bits;
}

void tickFromBits(QCheckBox *const *boxes, int count, uint32_t bits, int shift = 0)
{
    for (int i = 0; i < count; ++i)
        boxes[i]->setChecked((bits >> (i + shift)) & 1);
}

constexpr int kHoursOfDay = 24;
constexpr int kDaysOfMonth = 31;
constexpr int kLastDayEntry = 31;
constexpr int kWeekdayCount = 7;
constexpr int kFiveMinuteSteps = 12;
constexpr int kLatestHour = 23;

constexpr uint32_t kReservedHours = 0xFF000000u;
constexpr uint8_t kReservedWeekdays = 0x01;
constexpr uint16_t kReservedMinutes = 0xF000;
constexpr uint8_t kReservedHourBits = 0x60;

} // namespace

MBus::MBus(EDeviceType type, DevicesInterface *) : FormPage(type)
{
    initializeComboBoxes(this);
    // The schedule takes the collection period's place on these devices.
    ui->mbusColPeriod->hide();

    fillList(ui->MBUSInterfaceSpeed, kSpeeds);
    fillList(ui->MBUSAnswerTimeout, kAnswerTimeouts);
    fillList(ui->MBUSPluggedDeviceType, kSingleMeters);

    composeScheduleUi(ui->mbusServerCollectScheduleGroup);
    fillScheduleTypes();
    // The editor starts from the stored schedule: the type change that
    // selecting its group runs writes the editor into the record, which
    // would otherwise wipe the stored days and hours.
    updateScheduleUi();

    m_pollRows.resize(MbusCommandRecord::Count);
    createMbusUniPollUI(ui->mbusUniversalPoll, m_pollRows, m_pollHeaders);
    changeStateUnuversalPoll(0);

    translateScheduleUi();

    // Older firmware knows one meter, newer firmware ten slots; both are
    // shown, and the major decides which collect writes and so which take input.
    bindings.combo(ui->MBUSInterfaceSpeed, field(Param::MBUS_INTERFACE_SPEED))
        .combo(ui->MBUSAnswerTimeout, field(Param::INTERFACE_ANS_TIMEOUT))
        .spin(ui->mbusWarmup, field(Param::ZP_HEAT_TIME))
        .checkCodes(ui->mbusIsUniversalPoll, field(Param::MBUS_UNIVERSAL_POLL_EN), 1, 0)
        .combo(ui->MBUSTransmissionPeriod, field(Param::TRANS_PERIOD))
        .combo(ui->MBUSTimeZone, field(Param::TIMEZONE).signedValue())
        .combo(ui->MBUSPluggedDeviceType, field(Param::MBUS_DEVICE_TYPE)).belowLevel(kSlotsMajor);
    for (int slot = 1; slot <= MbusMeterRecord::Count; ++slot) {
        auto *meter = findChild<QComboBox *>(QStringLiteral("mbusType_%1").arg(slot));
        auto *address = findChild<QLineEdit *>(QStringLiteral("MBUSPluggedDeviceAddress_%1").arg(slot));
        fillList(meter, kSlotMeters);
        address->setValidator(new MeterAddressValidator(address));
        bindings.combo(meter, MbusMeterRecord::meterCode(slot)).fromLevel(kSlotsMajor)
            .number(address, MbusMeterRecord::address(slot)).fromLevel(kSlotsMajor);
    }
    bindings.editor(ui->mbusServerCollectScheduleGroup, {TSchedule::fields()}, [this] { updateScheduleUi(); },
                    [this] { updateScheduleSettings(); })
        .reportsValuesNotShown([this] { return scheduleValuesNotShown(); })
        .editor(ui->mbusUniversalPoll, {MbusCommandRecord::fields()}, [this] { updateMbusPollUI(m_pollRows); },
                [this] { updateMbusPollSettings(m_pollRows); })
        .reportsValuesNotShown([this] { return pollValuesNotShown(); })
        // Ticked by the user, the poll goes out with the table it shows. A
        // period list showing no item stands for a period not set (0) or a
        // code it lacks: the tick gives it no item, and it goes back as given.
        .setsUp(ui->mbusIsUniversalPoll, {ui->mbusUniversalPoll}, SettingBindings::EmptyLists::StayEmpty);
    // Until a major is given the page writes as for major 0.
    FormPage::setFirmwareVersion(0);
    // Only now: building the editors changed their widgets, which is no edit.
    recordScheduleEdits();
    recordPollEdits();

    connect(ui->MBUSPollMeters, &QPushButton::pressed, this, &MBus::pollConnectedMeters);
    bindings.sends(ui->MBUSPollMeters, CMD_POLL_CONNECTED_METERS);
}

void MBus::fillCurrentDevSettings()
{
    // The shared routine selects only the hidden collection period: the
    // bindings show the other lists, the poll rows' periods from their own
    // records. Setting "Universal poll" shows the table or the standard polling.
    setDataToComboBoxes(this);
    FormPage::fillCurrentDevSettings();
}

void MBus::updateState(int)
{
    updateStatesLabels(this);
    showLoRaWANClass();
}

void MBus::showLoRaWANClass()
{
    ui->MBUSLoRaWANClass->setText(PageLists::loraWanClassText());
}

void MBus::retranslate()
{
    FormPage::retranslate();
    translateScheduleUi();
    mbusSetHeaders(m_pollHeaders);
    for (int i = 0; i < m_pollNumbers.size(); ++i)
        m_pollNumbers[i]->setText(tr("%1").arg(i + 1));
    if (!ui->MBUSLoRaWANClass->text().isEmpty())
        showLoRaWANClass();
}

void MBus::pollConnectedMeters()
{
    emit sendCommandToDevice(CMD_POLL_CONNECTED_METERS);
}

// ---- Collection schedule -------------------------------------------------

void MBus::composeScheduleUi(QGroupBox *group)
{
    auto *grid = new QGridLayout(group);
    m_scheduleTypeLabel = new QLabel(group);
    m_scheduleType = new QComboBox(group);
    grid->addWidget(m_scheduleTypeLabel, 0, 0);
    grid->addWidget(m_scheduleType, 0, 1);
    grid->setColumnStretch(2, 1);

    const auto makeGroup = [group](ScheduleGroup &target) {
        target.box = new QGroupBox(group);
        target.checkAll = new QPushButton(target.box);
        target.checkAll->setCheckable(true);
        return new QGridLayout(target.box);
    };
    const auto addHourLine = [](ScheduleGroup &target, QGridLayout *layout) {
        target.hourLabel = new QLabel(target.box);
        target.hour = new QSpinBox(target.box);
        target.hour->setRange(0, kLatestHour);
        target.randomTime = new QCheckBox(target.box);
        target.randomTime->hide();
        auto *line = new QHBoxLayout;
        line->addWidget(target.hourLabel);
        line->addWidget(target.hour);
        line->addWidget(target.randomTime);
        line->addStretch(1);
        layout->addLayout(line, 0, 0, 1, 2);
    };
    // The boxes of the monthly and weekly groups sit in a widget of their own.
    const auto boxesWidget = [](ScheduleGroup &target, QGridLayout *layout) {
        auto *inner = new QWidget(target.box);
        auto *innerGrid = new QGridLayout(inner);
        innerGrid->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(inner, 1, 0);
        layout->addWidget(target.checkAll, 1, 1);
        return innerGrid;
    };

    // Daily: hours 0-11 and 12-23 in two rows.
    QGridLayout *daily = makeGroup(m_daily);
    for (int h = 0; h < kHoursOfDay; ++h) {
        m_daily.checks[h] = new QCheckBox(QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0')), m_daily.box);
        daily->addWidget(m_daily.checks[h], h / 12, h % 12);
    }
    daily->addWidget(m_daily.checkAll, 1, 12);

    // Monthly: days in rows of eleven, the month's last day closing the third.
    QGridLayout *monthly = makeGroup(m_monthly);
    addHourLine(m_monthly, monthly);
    QGridLayout *days = boxesWidget(m_monthly, monthly);
    for (int d = 1; d <= kDaysOfMonth; ++d) {
        m_monthly.checks[d - 1] = new QCheckBox(QString::number(d), m_monthly.box);
        days->addWidget(m_monthly.checks[d - 1], (d - 1) / 11, (d - 1) % 11);
    }
    m_monthly.checks[kLastDayEntry] = new QCheckBox(m_monthly.box);
    days->addWidget(m_monthly.checks[kLastDayEntry], 2, 10);

    // Weekly: Monday to Sunday in one row.
    QGridLayout *weekly = makeGroup(m_weekly);
    addHourLine(m_weekly, weekly);
    QGridLayout *weekdays = boxesWidget(m_weekly, weekly);
    for (int k = 0; k < kWeekdayCount; ++k) {
        m_weekly.checks[k] = new QCheckBox(m_weekly.box);
        weekdays->addWidget(m_weekly.checks[k], 0, k);
    }

    // Hourly: minutes 00, 05, .., 55 in one row.
    QGridLayout *hourly = makeGroup(m_hourly);
    for (int m = 0; m < kFiveMinuteSteps; ++m) {
        m_hourly.checks[m] = new QCheckBox(QStringLiteral("%1").arg(m * 5, 2, 10, QLatin1Char('0')), m_hourly.box);
        hourly->addWidget(m_hourly.checks[m], 0, m);
    }
    hourly->addWidget(m_hourly.checkAll, 0, kFiveMinuteSteps);

    int row = 1;
    for (ScheduleGroup *target : {&m_daily, &m_monthly, &m_weekly, &m_hourly}) {
        grid->addWidget(target->box, row++, 0, 1, 3);
        connect(target->checkAll, &QPushButton::clicked, this,
                [this, target](bool checked) { checkAll(*target, checked); });
    }
    connect(m_scheduleType, &QComboBox::currentIndexChanged, this, &MBus::updateScheduleSettings);
}

void MBus::recordScheduleEdits()
{
    QGroupBox *const editor = ui->mbusServerCollectScheduleGroup;
    const uint16_t id = Param::SCHEDULE_COLLECTION;
    // An edit of a group's boxes or hour is an edit of the schedule the group
    // is of, so the type the list shows goes out with it.
    const auto record = [=](const ParamField &f) {
        if (UserEdits::programChanging())
            return;
        UserEdits::set(editor, id, f.offset, f.width);
        UserEdits::set(editor, id, TSchedule::typeField().offset, TSchedule::typeField().width);
    };
    const auto recordBoxes = [=](const ScheduleGroup &group, int count, const ParamField &f) {
        for (int i = 0; i < count; ++i)
            connect(group.checks[size_t(i)], &QCheckBox::toggled, editor, [=] { record(f); });
    };
    recordBoxes(m_daily, kHoursOfDay, TSchedule::hoursField());
    recordBoxes(m_monthly, kDaysOfMonth + 1, TSchedule::daysField());
    recordBoxes(m_weekly, kWeekdayCount, TSchedule::weekdaysField());
    recordBoxes(m_hourly, kFiveMinuteSteps, TSchedule::minutesField());
    for (const ScheduleGroup *timed : {&m_monthly, &m_weekly}) {
        const auto recordHour = [=] { record(TSchedule::hourByteField()); };
        connect(timed->hour, &QSpinBox::valueChanged, editor, recordHour);
        connect(timed->randomTime, &QCheckBox::toggled, editor, recordHour);
    }
    connect(m_scheduleType, &QComboBox::currentIndexChanged, editor, [this] { setUpScheduleType(); });
}

void MBus::setUpScheduleType()
{
    if (UserEdits::programChanging())
        return;
    QGroupBox *const editor = ui->mbusServerCollectScheduleGroup;
    const uint16_t id = Param::SCHEDULE_COLLECTION;
    const ParamField type = TSchedule::typeField();
    UserEdits::set(editor, id, type.offset, type.width);
    // A type the user picks goes out with the days and hour its group shows;
    // what another type set up goes back as stored, and so does all of it
    // when the type is turned back to the one read.
    UserEdits::takeBack(m_scheduleType);
    const qint64 picked = currentItemData(m_scheduleType).value_or(TSchedule::Unset);
    if (givenField(field(id).at(type.offset, type.width)) == picked)
        return;
    QList<ParamField> used;
    switch (picked) {
    case TSchedule::Hourly: used = {TSchedule::minutesField()}; break;
    case TSchedule::Daily: used = {TSchedule::hoursField()}; break;
    case TSchedule::Monthly: used = {TSchedule::daysField(), TSchedule::hourByteField()}; break;
    case TSchedule::Weekly: used = {TSchedule::weekdaysField(), TSchedule::hourByteField()}; break;
    default: break;
    }
    for (const ParamField &f : std::as_const(used))
        UserEdits::setUp(m_scheduleType, editor, id, f.offset, f.width);
}

void MBus::fillScheduleTypes()
{
    const QSignalBlocker blocker(m_scheduleType);
    m_scheduleType->clear();
    fillList(m_scheduleType, kScheduleTypes);
}

void MBus::translateScheduleUi()
{
    m_scheduleTypeLabel->setText(tr("Type:"));
    for (int k = 0; k < kWeekdayCount; ++k)
        m_weekly.checks[k]->setText(tr(kWeekdays[k]));
    m_monthly.checks[kLastDayEntry]->setText(tr("last day of month"));
    for (ScheduleGroup *target : {&m_daily, &m_monthly, &m_weekly, &m_hourly})
        setCheckAllText(*target);
    for (ScheduleGroup *target : {&m_monthly, &m_weekly}) {
        target->hourLabel->setText(tr("Collection hour:"));
        target->hourLabel->setToolTip(tr("Data collection will take place exactly at the specified hour GMT"));
        target->randomTime->setText(tr("Random communication time during the day"));
    }
}

void MBus::setCheckAllText(ScheduleGroup &group)
{
    group.checkAll->setText(group.checkAll->isChecked() ? tr("Uncheck all") : tr("Check all"));
}

void MBus::checkAll(ScheduleGroup &group, bool checked)
{
    for (QCheckBox *box : group.checks) {
        if (box)
            box->setChecked(checked);
    }
    setCheckAllText(group);
}

void MBus::showScheduleType(uint8_t type)
{
    // A record of no type (a factory device's) shows as daily, which a new
    // schedule starts as; it is written so only once the user edits it. A
    // type the list lacks shows no item and no group, and stays as read.
    if (type == TSchedule::Unset)
        type = TSchedule::Daily;
    {
        const QSignalBlocker blocker(m_scheduleType);
        selectItemByData(m_scheduleType, type);
    }
    m_daily.box->setVisible(type == TSchedule::Daily);
    m_monthly.box->setVisible(type == TSchedule::Monthly);
    m_weekly.box->setVisible(type == TSchedule::Weekly);
    m_hourly.box->setVisible(type == TSchedule::Hourly);
}

void MBus::updateScheduleUi()
{
    TSchedule record;
    tickFromBits(m_daily.checks.data(), kHoursOfDay, record.hours());
    tickFromBits(m_monthly.checks.data(), kDaysOfMonth, record.days(), 1);
    m_monthly.checks[kLastDayEntry]->setChecked(record.days() & 1);
    tickFromBits(m_weekly.checks.data(), kWeekdayCount, record.weekdays(), 1);
    tickFromBits(m_hourly.checks.data(), kFiveMinuteSteps, record.minutes());
    const uint8_t hourByte = record.hourByte();
    for (ScheduleGroup *target : {&m_monthly, &m_weekly}) {
        target->randomTime->setChecked(hourByte & TSchedule::RandomTimeBit);
        target->hour->setValue(qMin(hourByte & TSchedule::HourBits, kLatestHour));
    }
    showScheduleType(record.type());
}

void MBus::updateScheduleSettings()
{
    TSchedule record;
    if (const std::optional<qint64> type = currentItemData(m_scheduleType))
        record.setType(uint8_t(*type));
    record.setHours((record.hours() & kReservedHours) | tickedBits(m_daily.checks.data(), kHoursOfDay));
    record.setDays(tickedBits(m_monthly.checks.data(), kDaysOfMonth, 1)
                   | (m_monthly.checks[kLastDayEntry]->isChecked() ? 1u : 0u));
    record.setWeekdays(uint8_t((record.weekdays() & kReservedWeekdays)
                               | tickedBits(m_weekly.checks.data(), kWeekdayCount, 1)));
    record.setMinutes(uint16_t((record.minutes() & kReservedMinutes)
                               | tickedBits(m_hourly.checks.data(), kFiveMinuteSteps)));
    if (const ScheduleGroup *timed = timedGroup(record.type())) {
        record.setHourByte(uint8_t((record.hourByte() & kReservedHourBits)
                                   | (timed->hour->value() & TSchedule::HourBits)
                                   | (timed->randomTime->isChecked() ? TSchedule::RandomTimeBit : 0)));
    }
    showScheduleType(record.type());
}

const MBus::ScheduleGroup *MBus::timedGroup(uint8_t type) const
{
    // Only the monthly and weekly schedules have a collection hour.
    return type == TSchedule::Monthly ? &m_monthly : type == TSchedule::Weekly ? &m_weekly : nullptr;
}

QList<UnreadableBytes> MBus::scheduleValuesNotShown() const
{
    // Every day, hour, weekday and minute has its box; the reserved bits
    // are no value the user sets.
    NotShownFields found(ui->mbusServerCollectScheduleGroup);
    found.look(m_scheduleType, TSchedule::typeField());
    if (const ScheduleGroup *timed = timedGroup(TSchedule().type()))
        found.look(timed->hour, TSchedule::hourByteField(), TSchedule::HourBits);
    return found.found();
}

// ---- Universal poll ------------------------------------------------------

void MBus::createMbusUniPollUI(QGroupBox *group, QList<MbusUniversalPoll> &rows, MbusUniversalPollHEaders &headers)
{
    auto *grid = new QGridLayout(group);
    headers.number = new QLabel(group);
    headers.command = new QLabel(group);
    headers.period = new QLabel(group);
    headers.answerTimeout = new QLabel(group);
    headers.sendAnswer = new QLabel(group);
    int column = 0;
    for (QLabel *header : {headers.number, headers.command, headers.period, headers.answerTimeout, headers.sendAnswer})
        grid->addWidget(header, 0, column++);

    int n = 0;
    for (MbusUniversalPoll &row : rows) {
        ++n;
        auto *number = new QLabel(tr("%1").arg(n), group);
        m_pollNumbers << number;
        row.command = new HexLineEdit(group);
        row.command->setMaxByteLength(MbusCommandRecord::CommandSize);
        row.period = new QComboBox(group);
        row.period->setObjectName(QStringLiteral("%1collectionPeriod%2").arg(group->objectName()).arg(n));
        row.answerTimeout = new QSpinBox(group);
        row.answerTimeout->setRange(0, std::numeric_limits<uint16_t>::max());
        row.sendAnswer = new QCheckBox(group);
        grid->addWidget(number, n, 0);
        grid->addWidget(row.command, n, 1);
        grid->addWidget(row.period, n, 2);
        grid->addWidget(row.answerTimeout, n, 3);
        grid->addWidget(row.sendAnswer, n, 4);
    }
    grid->setColumnStretch(1, 1);
    // The group holds no other list, so this gives each row's period list once.
    initializeComboBoxes(group);

    mbusSetHeaders(headers);
    connect(ui->mbusIsUniversalPoll, &QCheckBox::stateChanged, this, &MBus::changeStateUnuversalPoll);
}

void MBus::recordPollEdits()
{
    QGroupBox *const editor = ui->mbusUniversalPoll;
    const uint16_t id = Param::MBUS_COMMAND;
    for (int n = 1; n <= m_pollRows.size(); ++n) {
        const MbusUniversalPoll &row = m_pollRows.at(n - 1);
        const MbusCommandRecord record(n);
        const ParamField period = record.period();
        const ParamField timeout = record.answerTimeout();
        const ParamField command = record.commandField();
        const ParamField length = record.length();
        const ParamField send = record.sendAnswer();
        // The command goes out with the length it has.
        UserEdits::recordOn(row.command, &QLineEdit::textChanged, editor, id, command.offset, command.width);
        UserEdits::recordOn(row.command, &QLineEdit::textChanged, editor, id, length.offset, length.width);
        UserEdits::recordOn(row.period, &QComboBox::currentIndexChanged, editor, id, period.offset, period.width);
        UserEdits::recordOn(row.answerTimeout, &QSpinBox::valueChanged, editor, id, timeout.offset, timeout.width);
        UserEdits::recordOn(row.sendAnswer, &QCheckBox::toggled, editor, id, send.offset, send.width);
    }
}

void MBus::mbusSetHeaders(MbusUniversalPollHEaders &headers)
{
    headers.number->setText(QStringLiteral("№"));
    headers.command->setText(tr("Command"));
    headers.period->setText(tr("Polling period"));
    headers.answerTimeout->setText(tr("Answer timeout, ms"));
    headers.sendAnswer->setText(tr("Send answer"));
}

void MBus::updateMbusPollUI(QList<MbusUniversalPoll> &rows)
{
    for (int n = 1; n <= rows.size(); ++n) {
        const MbusUniversalPoll &row = rows[n - 1];
        const MbusCommandRecord record(n);
        row.command->setText(QString::fromLatin1(record.command().toHex().toUpper()));
        // The row's own period, whatever the shared routine chose for lists
        // named like a collection period.
        selectItemByData(row.period, readField(record.period()).value_or(-1));
        row.answerTimeout->setValue(int(readField(record.answerTimeout()).value_or(0)));
        row.sendAnswer->setChecked(readField(record.sendAnswer()).value_or(0) != 0);
    }
}

void MBus::updateMbusPollSettings(QList<MbusUniversalPoll> &rows)
{
    for (int n = 1; n <= rows.size(); ++n) {
        const MbusUniversalPoll &row = rows[n - 1];
        const MbusCommandRecord record(n);
        record.setCommand(row.command->data());
        // What an earlier collect wrote into the images is not the device's:
        // a period the list cannot show goes back as given.
        std::optional<qint64> period = currentItemData(row.period);
        if (!period)
            period = givenField(record.period());
        if (period)
            writeField(record.period(), *period);
        writeField(record.answerTimeout(), row.answerTimeout->value());
        // Any value but 0 shows ticked; a box left where the given value
        // showed it keeps that value.
        const bool send = row.sendAnswer->isChecked();
        const qint64 givenSend = givenField(record.sendAnswer()).value_or(0);
        writeField(record.sendAnswer(), (givenSend != 0) == send ? givenSend : (send ? 1 : 0));
    }
}

QList<UnreadableBytes> MBus::pollValuesNotShown() const
{
    // The rows are written while the poll is off and the table hidden too.
    // A command shows its bytes; a period list showing no item stands for
    // 0, no period.
    NotShownFields found(ui->mbusUniversalPoll);
    for (int n = 1; n <= m_pollRows.size(); ++n) {
        const MbusUniversalPoll &row = m_pollRows.at(n - 1);
        const MbusCommandRecord record(n);
        const std::optional<qint64> period = readField(record.period());
        found.tell(period == 0 || showsField(row.period, record.period()), row.period, record.period())
            .look(row.answerTimeout, record.answerTimeout())
            .tell(readField(record.length()).value_or(0) <= MbusCommandRecord::CommandSize, record.length())
            .look(row.sendAnswer, record.sendAnswer());
    }
    return found.found();
}

void MBus::changeStateUnuversalPoll(int state)
{
    const bool universal = state != 0;
    ui->mbusStandardPoll->setVisible(!universal);
    ui->mbusUniversalPoll->setVisible(universal);
    if (deviceType() == DEV_WQ1)
        ui->mbusServerCollectScheduleGroup->setVisible(!universal);
}

namespace {
const PageRegistration registration{PageFamily{
    "MBus",
    {{DEV_WQ1, 19, QT_TRANSLATE_NOOP("MainWindow", "Norq WQ-1")},
     {DEV_WQ2, 20, QT_TRANSLATE_NOOP("MainWindow", "Norq WQ-2")}},
    {},
    // Both editions share the first one's page variant.
    [](EDeviceType) -> DevicesInterface * { return new MBus(DEV_WQ1, nullptr); }}};
} // namespace
