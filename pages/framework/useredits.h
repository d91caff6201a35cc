#pragma once
// What the user set, field by field: the one record that decides what a
// collect writes. A field in it goes out as its widget shows it; every other
// byte goes back as stored.
//
// Only the user's own action is an edit. The program changes widgets too: a
// fill shows what the images hold, a firmware level withholds or gives back
// lists, a language switch and a poll rebuild lists. Each of those runs under
// a ProgramChange, and a widget change seen while one lives is the program's.
//
//     {
//         const UserEdits::ProgramChange program;
//         box->setCurrentIndex(0); // no edit
//     }
//
// Every other change of a setting's widget is the user's: typed, picked,
// ticked, or made by a rule of the page in answer to what the user did. The
// widget that shows the field records it (`set`), naming itself, so two
// widgets that show one field never write each other's edits:
//
//     UserEdits::set(this, Param::ONEWIRE_LIMIT, slot + kMode, 1);
//
// A feature the user turns on (a ticked alarm, a read given a function) needs
// the fields it works with to go out as shown; it sets them up, and takes
// them back when the user turns it off again, which leaves a field the user
// set by hand the user's:
//
//     UserEdits::setUp(alarmBox, this, Param::PULSE_LIMIT1, countAt, 4);
//     ...
//     UserEdits::takeBack(alarmBox);
//
// A fill forgets what its widgets recorded (`forget`).

#include <QList>
#include <QObject>

#include <cstdint>

class QComboBox;

namespace UserEdits {

// While one lives, widget changes are the program's.
class ProgramChange
{
public:
    ProgramChange();
    ~ProgramChange();
    ProgramChange(const ProgramChange &) = delete;
    ProgramChange &operator=(const ProgramChange &) = delete;
};

// Whether a ProgramChange lives now.
bool programChanging();

// The user set `width` bytes at `offset` of record `id`, shown by `shownBy`
// (a widget bound to the field, a hosted editor, a dialog).
void set(const QObject *shownBy, uint16_t id, int offset, int width);
// The user turned `feature` on (or changed its mode): the field, shown by
// `shownBy`, goes out as shown until the feature is taken back.
void setUp(const QObject *feature, const QObject *shownBy, uint16_t id, int offset, int width);
// The user turned `feature` off: the fields it set up go back as stored
// (unless the user set them by hand too), and a list it gave an item shows
// none again while it still shows that item.
void takeBack(const QObject *feature);
// Records the field `shownBy` shows whenever `signal` of `widget` reports a
// change that is the user's.
template <class Widget, class Signal>
void recordOn(Widget *widget, Signal signal, const QObject *shownBy, uint16_t id, int offset, int width)
{
    QObject::connect(widget, signal, shownBy, [=] {
        if (!programChanging())
            set(shownBy, id, offset, width);
    });
}

// A list among the fields of a feature the user turned on that shows no item
// (a stored code it lacks) gets its first item, so what it writes is shown.
void showAnItem(const QObject *feature, QComboBox *list);

// Whether the user set any of these bytes, as shown by `shownBy`.
bool isSet(const QObject *shownBy, uint16_t id, int offset, int width);
// Forgets what `shownBy` recorded (of these bytes only, when a width is
// given): a fill shows the images again.
void forget(const QObject *shownBy);
void forget(const QObject *shownBy, uint16_t id, int offset, int width);
// The settings the user set, shown by one of `shownBy` (by anyone when
// empty), each once.
QList<uint16_t> ids(const QList<const QObject *> &shownBy = {});

} // namespace UserEdits
