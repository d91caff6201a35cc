#include "shownsettings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>

#include <algorithm>

#include "commandnames.h"
#include "fieldproblems.h"
#include "settingbindings.h"
#include "settingnames.h"

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ShownSettings)
};

struct Installed {
    const void *owner = nullptr;
    ShownSettings::Shown shown;
};

Installed &installed()
{
    static Installed current;
    return current;
}

// The tab widget that offers `page` as one of its tabs, if any.
const QTabWidget *tabsOffering(const QWidget *page, int *index)
{
    const QWidget *stack = page->parentWidget();
    const auto *tabs = stack && qobject_cast<const QStackedWidget *>(stack)
                           ? qobject_cast<const QTabWidget *>(stack->parentWidget())
                           : nullptr;
    *index = tabs ? tabs->indexOf(page) : -1;
    return *index >= 0 ? tabs : nullptr;
}

// The titles of the groups and tabs around `widget`, the innermost first.
QStringList placesAround(const QWidget *widget)
{
    QStringList titles;
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        const auto *group = qobject_cast<const QGroupBox *>(w);
        if (w != widget && group && !FieldProblems::plainText(group->title()).isEmpty())
            titles << FieldProblems::plainText(group->title());
        int index = -1;
        if (const QTabWidget *tabs = tabsOffering(w, &index))
            titles << FieldProblems::plainText(tabs->tabText(index));
    }
    return titles;
}

// The caption text a widget shows as a caption of something else: a
// label's, a group's title, a button's text.
QString captionTextOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return FieldProblems::labelText(label);
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return FieldProblems::plainText(group->title());
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return FieldProblems::plainText(button->text());
    return QString();
}

// The group or tab around every one of `widgets` that is closest to them,
// by its title, and whether it is a tab; empty where none holds them all.
QString titleHolding(const QList<const QWidget *> &widgets, bool *tab)
{
    *tab = false;
    const auto holdsAll = [&widgets](const QWidget *around) {
        return std::all_of(widgets.cbegin(), widgets.cend(),
                           [around](const QWidget *w) { return around->isAncestorOf(w); });
    };
    for (const QWidget *w = widgets.first()->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        if (!holdsAll(w))
            continue;
        if (const auto *group = qobject_cast<const QGroupBox *>(w);
            group && !FieldProblems::plainText(group->title()).isEmpty())
            return ShownSettings::caption(group);
        int index = -1;
        if (const QTabWidget *tabs = tabsOffering(w, &index)) {
            *tab = true;
            return FieldProblems::plainText(tabs->tabText(index));
        }
    }
    return QString();
}

// The caption that `widgets`, all on screen, show for the one setting
// they show together: one widget's own; the caption several share (a tick
// box and the number it turns on); fields of one column by its header;
// else the group that holds them (a set of options or ticks), never one
// option's text. A tab holds the other settings it shows as well: where
// only a tab holds them, each names its part ("Enable 1-Wire and Sensor
// type").
QString captionOfAll(const QList<const QWidget *> &widgets)
{
    if (widgets.isEmpty())
        return QString();
    QStringList captions;
    for (const QWidget *widget : widgets)
        captions << ShownSettings::caption(widget);
    captions.removeDuplicates();
    captions.removeAll(QString());
    if (captions.size() <= 1)
        return captions.value(0);
    bool tab = false;
    const QString holding = titleHolding(widgets, &tab);
    // Fields of one setting down a table's column (an input's pulse and
    // pause durations) are that column's; the table holds others beside.
    const FieldProblems::Caption header = FieldProblems::columnHeader(widgets.first());
    const bool oneColumn =
        header.source && std::all_of(widgets.cbegin(), widgets.cend(), [&header](const QWidget *widget) {
            return FieldProblems::columnHeader(widget).source == header.source;
        });
    if (oneColumn && !header.text.isEmpty())
        return holding.isEmpty() ? header.text : FieldProblems::cellText(holding, header.text);
    return holding.isEmpty() || tab ? ShownSettings::listed(captions) : holding;
}

QList<const QWidget *> onScreenOnly(const QList<const QWidget *> &widgets)
{
    QList<const QWidget *> shown;
    for (const QWidget *widget : widgets) {
        if (ShownSettings::onScreen(widget) && !shown.contains(widget))
            shown << widget;
    }
    return shown;
}

// The caption the screen shows for setting `id`, by the bindings installed:
// a name given for it (a window's title while its button shows), the name
// an editor of several settings gives it, the widgets bound to it, else the
// editor that shows it. Empty where nothing on screen shows it.
QString shownCaption(int id)
{
    const ShownSettings::Shown &shown = installed().shown;
    if (!shown)
        return QString();
    for (const SettingBindings *bindings : shown()) {
        for (const SettingBindings::Named &named : bindings->named()) {
            if (named.id != id || !ShownSettings::onScreen(named.widget))
                continue;
            const QString caption = named.caption ? FieldProblems::plainText(named.caption())
                                                  : ShownSettings::caption(named.widget);
            if (!caption.isEmpty())
                return caption;
        }
        QList<const QWidget *> widgets;
        QList<const QWidget *> editors;
        for (const SettingBindings::Binding &b : bindings->bindings()) {
            if (!SettingBindings::idsOf(b).contains(uint16_t(id)))
                continue;
            if (b.kind != SettingBindings::Kind::Editor) {
                widgets << b.widget;
                continue;
            }
            const FieldProblems::Caption own = b.settingCaption ? b.settingCaption(uint16_t(id))
                                                                : FieldProblems::Caption{};
            // An editor that tells its settings apart names this one alone,
            // or nothing where the place it shows it is not on screen.
            if (own.source) {
                if (ShownSettings::onScreen(own.source) && !own.text.isEmpty())
                    return FieldProblems::plainText(own.text);
                continue;
            }
            editors << b.widget;
        }
        if (const QString caption = captionOfAll(onScreenOnly(widgets)); !caption.isEmpty())
            return caption;
        for (const QWidget *editor : onScreenOnly(editors)) {
            if (const QString caption = ShownSettings::caption(editor); !caption.isEmpty())
                return caption;
        }
    }
    return QString();
}

// `text`, which `widget` shows as do `alike` elsewhere on screen, with the
// first group or tab around it that holds none of them; as it is where
// none tells them apart.
QString toldApartByPlace(const QWidget *widget, const QString &text, const QList<const QWidget *> &alike)
{
    QList<QStringList> theirs;
    for (const QWidget *other : alike)
        theirs << placesAround(other);
    for (const QString &title : placesAround(widget)) {
        if (std::none_of(theirs.cbegin(), theirs.cend(), [&title](const QStringList &t) { return t.contains(title); }))
            return Texts::tr("%1 in \"%2\"").arg(text, title);
    }
    return text;
}

// The caption of the row a button stands in ("Input 3 pulse count"),
// empty where it stands in none.
QString rowOf(const QAbstractButton *button)
{
    const FieldProblems::Caption row = FieldProblems::shownCaption(button);
    return row.source != button ? row.text : QString();
}

// The name of `button` as messages give the command it sends: its text;
// where another button on screen shows the same text (a Reset in each
// input's row), with the caption of its row, else with the group or tab
// that tells it apart.
QString buttonName(const QAbstractButton *button)
{
    const QString text = FieldProblems::plainText(button->text());
    QList<const QWidget *> alike;
    for (const QAbstractButton *other : button->window()->findChildren<QAbstractButton *>()) {
        if (other != button && FieldProblems::plainText(other->text()) == text && ShownSettings::onScreen(other))
            alike << other;
    }
    if (alike.isEmpty())
        return text;
    const QString row = rowOf(button);
    const bool rowTellsApart =
        !row.isEmpty() && std::none_of(alike.cbegin(), alike.cend(), [&row](const QWidget *other) {
            return rowOf(static_cast<const QAbstractButton *>(other)) == row;
        });
    return rowTellsApart ? FieldProblems::cellText(row, text) : toldApartByPlace(button, text, alike);
}

// The name of the first button on screen that sends `command` (buttonName),
// by the bindings installed; empty where none does.
QString shownCommand(int command)
{
    const ShownSettings::Shown &shown = installed().shown;
    if (!shown)
        return QString();
    for (const SettingBindings *bindings : shown()) {
        for (const auto &[button, sent] : bindings->sent()) {
            if (sent != command || !ShownSettings::onScreen(button))
                continue;
            if (!FieldProblems::plainText(button->text()).isEmpty())
                return buttonName(button);
        }
    }
    return QString();
}

// Setting `id` by `caption`; without one (its widgets are not on screen or
// show none), by the name every other message gives it, so that a list
// on a hidden tab and the one shown in its place name it alike.
QString nameBy(const QString &caption, int id)
{
    return caption.isEmpty() ? SettingNames::of(id) : SettingNames::withCaption(caption, id);
}

} // namespace

bool ShownSettings::onScreen(const QWidget *widget)
{
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        int index = -1;
        if (const QTabWidget *tabs = tabsOffering(w, &index)) {
            if (!tabs->isTabVisible(index))
                return false;
            continue;
        }
        // Hidden on purpose; a widget of a window not shown yet is hidden
        // only until the window shows.
        if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return false;
    }
    return widget != nullptr;
}

QString ShownSettings::caption(const QWidget *widget)
{
    const FieldProblems::Caption shown = FieldProblems::shownCaption(widget);
    if (shown.text.isEmpty())
        return QString();
    QList<const QWidget *> alike;
    for (const QWidget *other : widget->window()->findChildren<QWidget *>()) {
        if (other != shown.source && other != widget && captionTextOf(other) == shown.text && onScreen(other))
            alike << other;
    }
    return alike.isEmpty() ? shown.text : toldApartByPlace(widget, shown.text, alike);
}

QString ShownSettings::name(const QWidget *widget, int id)
{
    return nameBy(widget && onScreen(widget) ? caption(widget) : QString(), id);
}

QString ShownSettings::name(const QList<const QWidget *> &widgets, int id)
{
    return nameBy(captionOfAll(onScreenOnly(widgets)), id);
}

QString ShownSettings::listed(const QStringList &parts)
{
    if (parts.size() <= 1)
        return parts.value(0);
    QString joined = parts.first();
    for (qsizetype i = 1; i + 1 < parts.size(); ++i)
        joined = Texts::tr("%1, %2").arg(joined, parts.at(i));
    return Texts::tr("%1 and %2").arg(joined, parts.last());
}

QString ShownSettings::span(const QString &first, const QString &last)
{
    return first == last ? first : Texts::tr("%1 to %2").arg(first, last);
}

QString ShownSettings::withValue(const QString &name, const QString &value)
{
    return Texts::tr("%1: %2").arg(name, value);
}

QString ShownSettings::notShownValue(const QWidget *widget, const QString &value)
{
    return qobject_cast<const QComboBox *>(widget) ? Texts::tr("%1, which its list does not show").arg(value)
                                                   : Texts::tr("%1, which its field does not show").arg(value);
}

QList<UnreadableBytes> ShownSettings::merged(const QList<UnreadableBytes> &all)
{
    QList<UnreadableBytes> merged;
    for (const UnreadableBytes &bytes : all) {
        const auto same = std::find_if(merged.begin(), merged.end(), [&bytes](const UnreadableBytes &kept) {
            return kept.dropped == bytes.dropped && kept.replaced == bytes.replaced
                   && (bytes.name.isEmpty() ? kept.what == bytes.what : kept.name == bytes.name);
        });
        if (same == merged.end()) {
            merged << bytes;
            continue;
        }
        for (const int id : bytes.ids) {
            if (!same->ids.contains(id))
                same->ids << id;
        }
        if (bytes.name.isEmpty())
            continue;
        for (const QString &value : bytes.values) {
            if (!same->values.contains(value))
                same->values << value;
        }
        same->what = same->values.isEmpty() ? same->name : withValue(same->name, listed(same->values));
    }
    return merged;
}

QString ShownSettings::checkValue(bool ticked)
{
    return ticked ? Texts::tr("ticked") : Texts::tr("not ticked");
}

QString ShownSettings::listValue(const QComboBox *list, qint64 code)
{
    const int index = itemOfData(list, code);
    return index >= 0 ? list->itemText(index) : notShownValue(list, QString::number(code));
}

void ShownSettings::install(const void *owner, Shown shown)
{
    installed() = {owner, std::move(shown)};
    SettingNames::setCaptions(shownCaption);
    CommandNames::setCaptions(shownCommand);
}

void ShownSettings::uninstall(const void *owner)
{
    if (installed().owner != owner)
        return;
    installed() = {};
    SettingNames::setCaptions({});
    CommandNames::setCaptions({});
}
