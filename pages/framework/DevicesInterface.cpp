/*
 * Fills and refreshes the combo boxes and state labels of a device page by walking its widgets and
 * matching fragments of their lower-case object names. initializeComboBoxes adds items (time
 * zones, periods filtered by name fragments, meters, BLE power levels), most of them through
 * TranslatedList so that retranslateComboBoxes can relabel them. setDataToComboBoxes later
 * reselects the time-zone, transmission and collection lists from the parameter fields, leaving
 * alone any list that a settingBindings() binding covers. updateStatesLabels writes the battery
 * and temperature texts.
 */
#include "DevicesInterface.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QtEndian>

#include <initializer_list>
#include <optional>

#include "fake_system.h"
#include "parameterids.h"
#include "settingbindings.h"
#include "translatedlist.h"
#include "useredits.h"

namespace {

// The shared lists' items follow the language like a page's own.
void addSharedItem(QComboBox *box, const char *source, int code, const char *prefix = nullptr)
{
    TranslatedList::append(box, "DevicesInterface", {{source, code, prefix}});
}

// Offsets of the time-zone list in minutes east of UTC, in display order.
constexpr int kTimeZoneMinutes[] = {
    -720, -660, -600, -570, -540, -480, -420, -360, -300, -270, -240, -210, -180,
    -120, -60,  0,    60,   120,  180,  210,  240,  270,  300,  330,  345,  360,
    390,  420,  480,  510,  540,  570,  600,  630,  660,  690,  720,  780,  840,
};

// When a period item is offered, decided on the lower-case object name.
enum class PeriodGroup {
    Short,   // "zt81" / "gt1" forms: the seconds and odd-hour choices
    Medium,  // "zp71" / "kv33n" forms
    Minutes, // always, except on the collection list of "opw1" forms
    Always,
};

// One row of the period table: the untranslated text, the code stored as item data, and the group
// that decides when it is offered.
struct PeriodItem {
    const char *text;
    PeriodCode code;
    PeriodGroup group;
};

// Kept in display order, with groups mixed: 3 hours and 9 hours sit between Always items but
// appear only with the Short forms.
constexpr PeriodItem kPeriodItems[] = {
    {QT_TRANSLATE_NOOP("DevicesInterface", "15 seconds"), PERIOD_15S, PeriodGroup::Short},
    {QT_TRANSLATE_NOOP("DevicesInterface", "30 seconds"), PERIOD_30S, PeriodGroup::Short},
    {QT_TRANSLATE_NOOP("DevicesInterface", "1 minute"), PERIOD_1MIN, PeriodGroup::Short},
    {QT_TRANSLATE_NOOP("DevicesInterface", "2 minutes"), PERIOD_2MIN, PeriodGroup::Short},
    {QT_TRANSLATE_NOOP("DevicesInterface", "3 minutes"), PERIOD_3MIN, PeriodGroup::Short},
    {QT_TRANSLATE_NOOP("DevicesInterface", "4 minutes"), PERIOD_4MIN, PeriodGroup::Short},
    {QT_TRANSLATE_NOOP("DevicesInterface", "30 seconds"), PERIOD_30S, PeriodGroup::Medium},
    {QT_TRANSLATE_NOOP("DevicesInterface", "1 minute"), PERIOD_1MIN, PeriodGroup::Medium},
    {QT_TRANSLATE_NOOP("DevicesInterface", "3 minutes"), PERIOD_3MIN, PeriodGroup::Medium},
    {QT_TRANSLATE_NOOP("DevicesInterface", "5 minutes"), PERIOD_5MIN, PeriodGroup::Minutes},
    {QT_TRANSLATE_NOOP("DevicesInterface", "15 minutes"), PERIOD_15MIN, PeriodGroup::Minutes},
    {QT_TRANSLATE_NOOP("DevicesInterface", "30 minutes"), PERIOD_30MIN, PeriodGroup::Minutes},
    {QT_TRANSLATE_NOOP("DevicesInterface", "1 hour"), PERIOD_1H, PeriodGroup::Always},
    {QT_TRANSLATE_NOOP("DevicesInterface", "3 hours"), PERIOD_3H, PeriodGroup::Short},
    {QT_TRANSLATE_NOOP("DevicesInterface", "6 hours"), PERIOD_6H, PeriodGroup::Always},
    {QT_TRANSLATE_NOOP("DevicesInterface", "9 hours"), PERIOD_9H, PeriodGroup::Short},
    {QT_TRANSLATE_NOOP("DevicesInterface", "12 hours"), PERIOD_12H, PeriodGroup::Always},
    {QT_TRANSLATE_NOOP("DevicesInterface", "24 hours"), PERIOD_24H, PeriodGroup::Always},
};

// A meter list row: untranslated text and the code stored as item data.
struct MeterItem {
    const char *text;
    PluggedMeterType code;
};

// Two names carry Cyrillic capitals, as the meters are labelled (written as
// UTF-8 so the translation tools read them whole).
constexpr MeterItem kMeterItems[] = {
    {QT_TRANSLATE_NOOP("DevicesInterface", "---------"), METER_NONE},
    {QT_TRANSLATE_NOOP("DevicesInterface", "Mercury 20X"), METER_MERCURY_20X},
    {QT_TRANSLATE_NOOP("DevicesInterface", "Mercury 23X"), METER_MERCURY_23X},
    {QT_TRANSLATE_NOOP("DevicesInterface", "Energomera СЕ102M"), METER_ENERGOMERA_CE102M},
    {QT_TRANSLATE_NOOP("DevicesInterface", "Pulse STK-15-M-RS-485"), METER_PULSE_STK15},
    {QT_TRANSLATE_NOOP("DevicesInterface", "Lenelectro LE-2"), METER_LENELECTRO_LE2},
    {QT_TRANSLATE_NOOP("DevicesInterface", "PULSAR"), METER_PULSAR},
    {QT_TRANSLATE_NOOP("DevicesInterface", "АЭТКАZ КМ-5"), METER_AETKAZ_KM5},
};

// Power prefixes of the BLE list; the item data is the index.
constexpr const char *kBlePowerPrefixes[] = {
    "-40 ", "-20 ", "-16 ", "-12 ", "-8 ", "-4 ", "+0 ",
    "+2 ",  "+3 ",  "+4 ",  "+5 ",  "+6 ",  "+7 ",  "+8 ",
};

bool containsAny(const QString &name, std::initializer_list<const char *> tokens)
{
    // Returns at the first token found; an empty token list gives false.
    for (const char *token : tokens) {
        if (name.contains(QLatin1String(token)))
            return true;
    }
    return false;
}

QString timeZoneText(int minutes)
{
    // Worked values: -570 gives sign '-', 9 hours and 30 minutes, so "UTC-09:30"; 345 gives
    // "UTC+05:45"; 0 gives "UTC+00:00".
    const QChar sign = minutes < 0 ? u'-' : u'+';
    const int magnitude = minutes < 0 ? -minutes : minutes;
    return QStringLiteral("UTC%1%2:%3")
        .arg(sign)
        .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

void appendPeriods(QComboBox *box, const QString &name, bool collectionList)
{
    const bool shortList = containsAny(name, {"zt81", "gt1"});
    const bool mediumList = containsAny(name, {"zp71", "kv33n"});
    // Minutes items are dropped only for collection lists whose name contains "opw1". For example,
    // such a list named "opw1collection" gets only the Always items.
    const bool minutes = !(collectionList && name.contains(QLatin1String("opw1")));
    for (const PeriodItem &item : kPeriodItems) {
        bool offered = false;
        switch (item.group) {
        case PeriodGroup::Short: offered = shortList; break;
        case PeriodGroup::Medium: offered = mediumList; break;
        case PeriodGroup::Minutes: offered = minutes; break;
        case PeriodGroup::Always: offered = true; break;
        }
        if (offered)
            addSharedItem(box, item.text, int(item.code));
    }
}

// Calls visit(widget, lower-case object name) for every widget of class W below root.
template <class W, class Visit>
void forEachNamed(QWidget *root, Visit visit)
{
    if (!root)
        return;
    // findChildren searches the whole subtree, so widgets nested in frames or tabs are visited
    // too.
    const auto widgets = root->findChildren<W *>();
    for (W *widget : widgets)
        visit(widget, widget->objectName().toLower());
}

} // namespace

// The parent argument is not passed on: the widget starts with no parent and is marked
// disconnected.
DevicesInterface::DevicesInterface(QWidget * /*parent*/, EDeviceType type)
    : QWidget(nullptr), deviceConnected(false), m_deviceType(type)
{
}

void DevicesInterface::initializeComboBoxes(QWidget *root)
{
    // The first matching fragment wins. For example, a name containing both "transmission" and
    // "collection" gets the transmission periods.
    forEachNamed<QComboBox>(root, [](QComboBox *box, const QString &name) {
        if (name.contains(QLatin1String("timezone"))) {
            for (int minutes : kTimeZoneMinutes)
                box->addItem(timeZoneText(minutes), minutes);
        } else if (name.contains(QLatin1String("transmission"))) {
            appendPeriods(box, name, false);
        } else if (containsAny(name, {"collection", "pollingperiod"})) {
            // A "pollingperiod" list is filled like a collection list, including the opw1 rule.
            appendPeriods(box, name, true);
        } else if (name.contains(QLatin1String("pluggeddevicetype_new"))) {
            for (const MeterItem &item : kMeterItems)
                addSharedItem(box, item.text, int(item.code));
        } else if (name.contains(QLatin1String("signalstr"))) {
            // Item data runs from 0 for the "-40 " prefix to 13 for "+8 ", each item labelled with
            // its prefix and the translated unit.
            int code = 0;
            for (const char *prefix : kBlePowerPrefixes)
                addSharedItem(box, QT_TRANSLATE_NOOP("DevicesInterface", "dBm"), code++, prefix);
        }
    });
}

void DevicesInterface::retranslateComboBoxes(QWidget *root)
{
    TranslatedList::retranslate(root);
}

const SettingBindings &DevicesInterface::settingBindings() const
{
    // One static instance, shared by all pages and returned by reference.
    static const SettingBindings none;
    return none;
}

QList<UnreadableBytes> DevicesInterface::unreadableSettings() const
{
    return settingBindings().unreadable();
}

void DevicesInterface::setDataToComboBoxes(QWidget *root)
{
    // A list a binding shows, or one inside a bound editor (a row of a
    // table), shows its own setting, which its binding fills: a name like
    // another setting's never reselects it from that one.
    QList<const QWidget *> bound;
    // Collects the widget of every binding, so the check below can look each list up.
    for (const SettingBindings::Binding &b : settingBindings().bindings())
        bound << b.widget;
    const auto shownByABinding = [&bound](const QWidget *box) {
        // Walks up the parent chain, so a list inside a bound editor (a table row) counts as bound
        // too.
        for (const QWidget *widget = box; widget; widget = widget->parentWidget()) {
            if (bound.contains(widget))
                return true;
        }
        return false;
    };
    // A settings file that does not hold the setting leaves the list as it was.
    const auto reselect = [](QComboBox *box, const ParamField &f) {
        if (UserEdits::fillsAgain(f.id))
            reselectItemByData(box, readField(f));
    };
    forEachNamed<QComboBox>(root, [&](QComboBox *box, const QString &name) {
        if (shownByABinding(box))
            return;
        // The time zone is read as signed so that western offsets match the negative minute values
        // stored as item data.
        if (name.contains(QLatin1String("timezone")))
            reselect(box, field(Param::TIMEZONE).signedValue());
        else if (name.contains(QLatin1String("transmission")))
            reselect(box, field(Param::TRANS_PERIOD));
        else if (name.contains(QLatin1String("collection")))
            reselect(box, field(Param::COLLECTION_PERIOD));
    });
}

void DevicesInterface::updateStatesLabels(QWidget *root)
{
    forEachNamed<QLabel>(root, [](QLabel *label, const QString &name) {
        if (name.contains(QLatin1String("battery"))) {
            // A field that cannot be read shows as 0%.
            label->setText(QString::number(readField(field(Param::BATTERY_CHARGE)).value_or(0)) + u'%');
        } else if (name.contains(QLatin1String("temperature"))) {
            // Read as signed so that temperatures below zero show as negative.
            const qint64 temperature = readField(field(Param::TEMPERATURE).signedValue()).value_or(0);
            // The breakage code is checked before formatting, so it is never shown as a
            // temperature.
            if (temperature == TEMPERATURE_SENSOR_BREAKAGE)
                label->setText(tr("Sensor breakage"));
            else
                label->setText(QString::number(temperature) + QStringLiteral("\u00B0C"));
        }
    });
}
