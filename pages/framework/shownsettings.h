#pragma once
// Names settings and their values in messages as the screen shows them.
//
// A setting is named by the caption of the widget that shows it, without its
// closing colon, in the language shown, then by its key text in brackets
// (SettingNames): "Parity (INTERFACE_PARITY)". Where another place on the
// screen shows the same caption (a page's serial line and its Modbus line,
// the LoRaWAN tab and a page), the group or tab around the widget that
// tells them apart follows the caption: Data bits in "Interface settings".
// A value is named by what its widget shows for it (a list's item text, a
// number as its box shows it); one the widget cannot show is named as
// such, with its code: "55, which its list does not show".
//
// The main window tells where the screen shows each setting (install), so
// the link's messages, which know only ids, name settings by the same
// captions:
//
//     ShownSettings::install(this, [this] { return QList<const SettingBindings *>{&m_loraBindings, ...}; });

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "unreadablebytes.h"

class QComboBox;
class QWidget;
class SettingBindings;

namespace ShownSettings {

// The caption the screen shows for `widget` (FieldProblems::shownCaption),
// with the group or tab that tells it from another place showing the same
// caption; empty where it shows none.
QString caption(const QWidget *widget);
// Setting `id` shown by `widget`: "Caption (KEY_TEXT)"; where the widget
// shows no caption or is not on screen (onScreen), as every other message
// names it (SettingNames::of: by another place on screen that shows it,
// else by its key text alone).
QString name(const QWidget *widget, int id);
// Setting `id` shown by all of `widgets` together: by the caption they
// share (a tick box beside the number it turns on); else by the group that
// holds them (a set of options or ticks), never one option's text; where
// only a tab holds them (it shows other settings too), by the caption of
// each together ("Enable 1-Wire and Sensor type"); as name() where
// none of them is on screen.
QString name(const QList<const QWidget *> &widgets, int id);
// The rows or columns a setting spans in a table, by the first and the
// last: "Min,°C to Mode"; one alone by itself.
QString span(const QString &first, const QString &last);
// A setting and its value, for a message's list: "Parity (INTERFACE_PARITY): none".
QString withValue(const QString &name, const QString &value);
// Parts named together, in a sentence's words: "A", "A and B", "A, B and C".
QString listed(const QStringList &parts);
// A value `widget` does not show, as a message names it: "55, which its
// list does not show"; a null widget is a field too.
QString notShownValue(const QWidget *widget, const QString &value);
// `all`, each setting once: reports of one setting by one name (a list on
// a hidden tab and the one shown in its place, fields of one hidden row)
// fold into one that names it once, with each of their values once; other
// reports alike in every word fold too. The first keeps its place.
QList<UnreadableBytes> merged(const QList<UnreadableBytes> &all);
// What a check box shows: ticked or not.
QString checkValue(bool ticked);
// What `list` shows for `code`: its item's text, or notShownValue.
QString listValue(const QComboBox *list, qint64 code);
// Whether the screen shows `widget`: neither it nor a widget around it is
// hidden, and a tab around it is offered (a tab not current shows it too).
bool onScreen(const QWidget *widget);

// The settings shown now and where: bindings whose widgets show them (and
// the widgets they name, SettingBindings::names), asked anew each time.
using Shown = std::function<QList<const SettingBindings *>()>;
// Messages that know only ids (the link's, the main window's) name each
// setting as the first bindings of `shown` that show it on screen name it:
// by a name given for it (SettingBindings::names), by the name an editor of
// several settings gives it alone, by the widgets bound to it (name), else
// by the editor that shows it; and each device command by the text of the
// first button on screen that sends it (SettingBindings::sends), with its
// row's caption where other buttons show the same text ("Input 3 pulse
// count, Reset"). So for as long as `owner` keeps it installed.
void install(const void *owner, Shown shown);
void uninstall(const void *owner);

} // namespace ShownSettings
