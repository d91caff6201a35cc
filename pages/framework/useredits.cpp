#include "useredits.h"

#include <QComboBox>

namespace {

// The widgets live in the GUI thread only.
int g_programChanges = 0;
QList<UserEdits::Range> g_setUp;

} // namespace

namespace UserEdits {

ProgramChange::ProgramChange() { ++g_programChanges; }

ProgramChange::~ProgramChange() { --g_programChanges; }

bool programChanging() { return g_programChanges > 0; }

void setUp(uint16_t id, int offset, int width)
{
    if (width < 1 || isSetUp(id, offset, width))
        return;
    g_setUp.append({id, offset, width});
}

bool isSetUp(uint16_t id, int offset, int width)
{
    for (const Range &range : std::as_const(g_setUp)) {
        if (range.overlaps(id, offset, width))
            return true;
    }
    return false;
}

void forgetSetUp(uint16_t id, int offset, int width)
{
    if (g_setUp.isEmpty())
        return;
    g_setUp.removeIf([=](const Range &range) {
        return width > 0 ? range.overlaps(id, offset, width) : range.id == id;
    });
}

void showAnItem(QComboBox *list)
{
    if (list && list->currentIndex() < 0 && list->count() > 0)
        list->setCurrentIndex(0);
}

} // namespace UserEdits
