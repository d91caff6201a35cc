#pragma once
// How a message names a device command: by the text of the button that
// sends it, its number in brackets, so the user finds what was asked for
// and the log view's number matches it. A command no button on screen
// sends keeps its number alone.
//
// The link knows no screen: whoever shows the buttons gives their texts
// (the page kit does, for the main window), asked for as each message is
// composed, so a name follows the language shown.

#include <QString>

#include <functional>

namespace CommandNames {

// The text of the button on screen that sends `command`; empty where none does.
using Captions = std::function<QString(int command)>;

// Replaces the captions asked for; empty ones leave the numbers alone.
void setCaptions(Captions captions);

// The button's text for `command`, empty where no button on screen sends it.
QString captionOf(int command);

} // namespace CommandNames
