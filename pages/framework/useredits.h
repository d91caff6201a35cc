#pragma once
// Only the user's own action is an edit. The program changes widgets too: a
// fill shows what the images hold, a firmware level withholds or gives back
// lists, a language switch and a poll rebuild lists. Each of those runs under
// a ProgramChange, and a widget change seen while one lives is the program's.
// Every other change of a setting's widget is the user's (typed, clicked, or
// made by a rule of the page in answer to what the user did).
//
//     {
//         const UserEdits::ProgramChange program;
//         box->setCurrentIndex(0); // no edit
//     }
//
// An editor that shows several fields marks the fields a feature needs when
// the user turns that feature on, so they go out as shown:
//
//     if (!UserEdits::programChanging())
//         UserEdits::setUp(Param::PULSE_LIMIT1, 6, 1);

#include <QList>

#include <cstdint>

class QComboBox;
class QWidget;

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

// A field of a record that a feature the user turned on needs: the next
// collect writes it as its editor shows it, as an edit of the user's.
struct Range {
    uint16_t id = 0;
    int offset = 0;
    int width = 0;

    bool overlaps(uint16_t otherId, int otherOffset, int otherWidth) const
    {
        return id == otherId && offset < otherOffset + otherWidth && otherOffset < offset + width;
    }
};

// Marks a field as set up by the user; a fill of its record forgets it.
void setUp(uint16_t id, int offset, int width);
// Whether any field set up by the user overlaps these bytes of record `id`.
bool isSetUp(uint16_t id, int offset, int width);
// Forgets the fields of record `id` set up by the user (those overlapping
// `width` bytes at `offset` when a width is given).
void forgetSetUp(uint16_t id, int offset = 0, int width = 0);

// A list among the fields of a feature the user turned on that shows no item
// (a stored code it lacks) gets its first item, so what it writes is shown.
void showAnItem(QComboBox *list);

} // namespace UserEdits
