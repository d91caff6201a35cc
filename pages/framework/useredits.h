#pragma once
// What the user set, field by field: the one record that decides what a
// collect writes. A field in it goes out as its widget shows it; every other
// byte goes back as given.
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
// Every other change of a setting's widget is the user's: typed, picked or
// ticked. The widget that shows the field records it (`set`), naming itself,
// so two widgets that show one field never write each other's edits:
//
//     UserEdits::set(this, Param::ONEWIRE_LIMIT, slot + kMode, 1);
//
// A rule of the page that moves another widget in answer to what the user
// did (a high threshold kept above the low one, a list moved to an item the
// new choice allows) moves it under a RuleMove: the partner then goes out
// as it shows, but nobody gave its value, so over a setting nobody gave
// Apply still asks:
//
//     {
//         const UserEdits::RuleMove rule;
//         high->setValue(low->value() + 1); // set up, not the user's
//     }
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
// What each recorded byte held as given (read from the device, loaded from
// a file, shown by a fill, taken by the device in an Apply) is kept beside
// the record, so a collect that wrote a set-up field into the images (an
// Export, an Apply answered Cancel, a language switch) does not make it
// stored: taking the feature back puts the given bytes into the images again.
//
// A fill forgets what its widgets recorded (`forget`) and takes what it
// showed as given (`given`).

#include <QByteArray>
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

// While one lives, a rule of the page moves widgets in answer to what the
// user did. It is a ProgramChange, so no move is the user's edit; a widget
// that records its field sets it up instead (setUp, the widget standing for
// the rule): it goes out as shown, and coverage() counts none of it. Under
// another ProgramChange (a fill selecting what a rule watches) it is that
// change alone.
class RuleMove
{
public:
    RuleMove();
    ~RuleMove();
    RuleMove(const RuleMove &) = delete;
    RuleMove &operator=(const RuleMove &) = delete;

private:
    bool m_moves;
    ProgramChange m_program;
};

// Whether a RuleMove moves widgets now (outside any other ProgramChange).
bool ruleMoving();

// While one lives the screen is being built again from the images its last
// collect wrote: fills neither forget what the user set nor take what they
// show as given. In another language every widget is new and filled; over
// a settings file loaded on top of the collect, only the widgets of the
// records the file wrote (`renewed`) are filled, anew like any fill, and
// the rest of the screen stays as the user left it.
class Rebuild
{
public:
    Rebuild();
    explicit Rebuild(const QList<uint16_t> &renewed);
    ~Rebuild();
    Rebuild(const Rebuild &) = delete;
    Rebuild &operator=(const Rebuild &) = delete;
};

bool rebuilding();
// Whether a fill now shows record `id` anew: no Rebuild lives, or the one
// that lives renews it.
bool showsAnew(uint16_t id);
// Whether a fill now fills a widget that shows record `id` at all.
bool fillsAgain(uint16_t id);
// Whether a fill now shows record `id` as a settings file gave it (a
// Rebuild over a file lives and renews it).
bool givenByFile(uint16_t id);

// While one lives, the user has given the word for records nobody gave
// (asked by Apply about placeholders, the user said OK): a collect writes
// every field of them that a widget shows as it shows it, repaired or not,
// never the placeholder under it. What no widget shows stays as given.
class AsShown
{
public:
    explicit AsShown(const QList<uint16_t> &ids);
    ~AsShown();
    AsShown(const AsShown &) = delete;
    AsShown &operator=(const AsShown &) = delete;

private:
    QList<uint16_t> m_before;
};

// Whether an AsShown that lives names record `id`.
bool wholeAsShown(uint16_t id);

// The user set `width` bytes at `offset` of record `id`, shown by `shownBy`
// (a widget bound to the field, a hosted editor, a dialog). With a `mask`
// only those bits of the field's little-endian value are the user's.
void set(const QObject *shownBy, uint16_t id, int offset, int width, uint64_t mask = 0);
// The user turned the widget `shownBy` back to what these bytes of record
// `id` were given: what the user passed through on the way is no edit. The
// widget still writes what it shows (the given value, over whatever a
// collect on the way wrote), but the bytes count as nobody's (ids(),
// coverage()) until the user turns it away again.
void turnedBack(const QObject *shownBy, uint16_t id, int offset, int width);
// The user turned `feature` on (or changed its mode): the field, shown by
// `shownBy`, goes out as shown until the feature is taken back.
void setUp(const QObject *feature, const QObject *shownBy, uint16_t id, int offset, int width, uint64_t mask = 0);
// The user turned `feature` off: the fields it set up go back as given
// (unless the user set them by hand too, or another feature still sets them
// up), and a list it gave an item shows none again while it still shows
// that item.
void takeBack(const QObject *feature);
// The user picked an item of `list` by hand: an item a feature gave it is
// the user's from now on.
void picked(const QObject *list);
// Records the field `shownBy` shows whenever `signal` of `widget` reports a
// change that is the user's; one a rule of the page made (RuleMove) sets
// the field up.
template <class Widget, class Signal>
void recordOn(Widget *widget, Signal signal, const QObject *shownBy, uint16_t id, int offset, int width)
{
    QObject::connect(widget, signal, shownBy, [=] {
        if (ruleMoving())
            setUp(widget, shownBy, id, offset, width);
        if (programChanging())
            return;
        set(shownBy, id, offset, width);
        picked(widget);
    });
}

// A list among the fields of a feature the user turned on that shows no item
// (a stored code it lacks) gets its first item, so what it writes is shown.
void showAnItem(const QObject *feature, QComboBox *list);

// Whether any of these bytes go out as `shownBy` shows them: set by the
// user, set up by a feature or carried (see carry()).
bool isSet(const QObject *shownBy, uint16_t id, int offset, int width);
// Forgets what `shownBy` recorded (of these bytes only, when a width is
// given): a fill shows the images again. While a Rebuild lives, only what
// it renews is forgotten.
void forget(const QObject *shownBy);
void forget(const QObject *shownBy, uint16_t id, int offset, int width);
// The settings that go out as shown by one of `shownBy` (by anyone when
// empty), each once.
QList<uint16_t> ids(const QList<const QObject *> &shownBy = {});

// How much of record `id` the user set by hand, shown by one of `shownBy`
// (by anyone when empty): nothing, part of it, or every bit. What a feature
// sets up goes out as shown but is nobody's word on the bytes beneath it
// (over a placeholder, Apply still asks); a field the user set by hand too
// counts.
enum class Cover { Nothing, Part, Whole };
Cover coverage(uint16_t id, const QList<const QObject *> &shownBy = {});

// The images hold these bytes of record `id` (all of it when `width` is 0)
// as given: read, loaded, shown by a fill or taken by the device (a fill
// under a Rebuild that does not renew the record shows nothing given).
void given(uint16_t id, int offset = 0, int width = 0);
// The bytes as last given; the images' own where nothing was given.
QByteArray givenBytes(uint16_t id, int offset, int width);

// Bytes that move. A block of a stream kept over several records goes out
// wherever the blocks before it leave it, as the user adds or removes
// others, so its fields have no fixed place in a record. Such an editor
// names where the bytes of each of its pieces were given (`from`, in the
// piece's order): those pieces carry them. The places a carrying object
// names go out as it shows them (isSet()), though the user gave none of
// their bits (coverage() counts none of them, so a record they lie in is
// set in part at most, unless the user set the rest of it too).
//
//     UserEdits::carry(block, {{Param::KV33_FRAMES0, 190, 10}, {Param::KV33_FRAMES1, 0, 21}});
//     const QByteArray asGiven = UserEdits::carriedBytes(block);
//
// A collect that writes the piece elsewhere names that place too
// (`carriedTo`); once any of it is given there (the device took what the
// collect wrote), the piece carries the bytes from there.
struct Span {
    uint16_t id = 0;
    int offset = 0;
    int width = 0;
};
// Replaces what `shownBy` carried before.
void carry(const QObject *shownBy, const QList<Span> &from);
// The bytes `shownBy` carries, as given, in the order named; empty when it
// carries none (a piece the user added).
QByteArray carriedBytes(const QObject *shownBy);
// Replaces the places a collect wrote `shownBy`'s bytes to before.
void carriedTo(const QObject *shownBy, const QList<Span> &to);

// The screen was built again: what the widgets under `from` recorded
// (shown or set up by them) passes to the widgets at the same places under
// `to`, and what finds no such widget is dropped.
void moveRecord(const QObject *from, const QObject *to);

} // namespace UserEdits
