#pragma once
// How a message names a setting: first as the screen shows it, by its
// caption, then by its key text in brackets, the name the log view and the
// device's own texts give it, so the two can be matched: "Parity
// (INTERFACE_PARITY)". A setting nothing on the screen shows keeps its key
// text alone, and so does every setting while nothing shows settings.
//
// The link knows no screen: whoever shows the settings gives the captions
// (the page kit does, for the main window), and they are asked for as each
// message is composed, so a name follows the language shown.

#include <QList>
#include <QString>

#include <functional>

namespace SettingNames {

// The caption the screen shows for setting `id` now; empty where nothing
// shows it.
using Captions = std::function<QString(int id)>;

// Replaces the captions asked for; empty ones leave the key texts alone.
void setCaptions(Captions captions);

// The setting as a message names it: "Caption (KEY_TEXT)", or the key text
// alone (a number for an id without one).
QString of(int id);
// The settings named so, in the given order, separated by ", ".
QString of(const QList<int> &ids);
// Setting `id` named by `caption`, or by its key text alone when the
// caption is empty.
QString withCaption(const QString &caption, int id);

} // namespace SettingNames
