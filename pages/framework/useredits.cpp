#include "useredits.h"

#include <QComboBox>
#include <QPointer>
#include <QSet>
#include <QWidget>

namespace {

struct Entry {
    const QObject *shownBy = nullptr;
    const QObject *feature = nullptr; // null: set by hand
    uint16_t id = 0;
    int offset = 0;
    int width = 0;

    bool overlaps(uint16_t otherId, int otherOffset, int otherWidth) const
    {
        return id == otherId && offset < otherOffset + otherWidth && otherOffset < offset + width;
    }
};

// A list a feature gave its first item.
struct GivenItem {
    const QObject *feature = nullptr;
    QPointer<QComboBox> list;
    int index = -1;
};

// The widgets live in the GUI thread only.
int g_programChanges = 0;
QList<Entry> g_entries;
QList<GivenItem> g_given;
QSet<const QObject *> g_watched;

// A widget that goes takes what it recorded with it: another one may be
// made at its address.
void watch(const QObject *object)
{
    if (!object || g_watched.contains(object))
        return;
    g_watched.insert(object);
    QObject::connect(const_cast<QObject *>(object), &QObject::destroyed, [object] {
        g_watched.remove(object);
        g_entries.removeIf([object](const Entry &e) { return e.shownBy == object || e.feature == object; });
        g_given.removeIf([object](const GivenItem &g) { return g.feature == object; });
    });
}

void add(const Entry &entry)
{
    if (entry.width < 1)
        return;
    for (const Entry &e : std::as_const(g_entries)) {
        if (e.shownBy == entry.shownBy && e.feature == entry.feature && e.id == entry.id
            && e.offset == entry.offset && e.width == entry.width)
            return;
    }
    watch(entry.shownBy);
    watch(entry.feature);
    g_entries.append(entry);
}

} // namespace

namespace UserEdits {

ProgramChange::ProgramChange() { ++g_programChanges; }

ProgramChange::~ProgramChange() { --g_programChanges; }

bool programChanging() { return g_programChanges > 0; }

void set(const QObject *shownBy, uint16_t id, int offset, int width)
{
    add({shownBy, nullptr, id, offset, width});
    // The user's own pick stays, whatever becomes of a feature.
    g_given.removeIf([shownBy](const GivenItem &g) { return g.list == shownBy; });
}

void setUp(const QObject *feature, const QObject *shownBy, uint16_t id, int offset, int width)
{
    if (feature)
        add({shownBy, feature, id, offset, width});
}

void takeBack(const QObject *feature)
{
    if (!feature)
        return;
    g_entries.removeIf([feature](const Entry &e) { return e.feature == feature; });
    QList<GivenItem> lists;
    for (qsizetype i = g_given.size() - 1; i >= 0; --i) {
        if (g_given.at(i).feature == feature)
            lists << g_given.takeAt(i);
    }
    const ProgramChange program;
    for (const GivenItem &given : std::as_const(lists)) {
        if (given.list && given.list->currentIndex() == given.index)
            given.list->setCurrentIndex(-1);
    }
}

void showAnItem(const QObject *feature, QComboBox *list)
{
    if (!list || list->currentIndex() >= 0 || list->count() < 1)
        return;
    {
        // The item goes out through the feature's set-up, not as a pick.
        const ProgramChange program;
        list->setCurrentIndex(0);
    }
    g_given.append({feature, list, 0});
}

bool isSet(const QObject *shownBy, uint16_t id, int offset, int width)
{
    for (const Entry &e : std::as_const(g_entries)) {
        if (e.shownBy == shownBy && e.overlaps(id, offset, width))
            return true;
    }
    return false;
}

void forget(const QObject *shownBy)
{
    g_entries.removeIf([shownBy](const Entry &e) { return e.shownBy == shownBy; });
    // A list the fill selected again is no longer the feature's to take back.
    const auto *widget = qobject_cast<const QWidget *>(shownBy);
    g_given.removeIf([=](const GivenItem &g) {
        return !g.list || g.list == shownBy || (widget && widget->isAncestorOf(g.list));
    });
}

void forget(const QObject *shownBy, uint16_t id, int offset, int width)
{
    g_entries.removeIf([=](const Entry &e) { return e.shownBy == shownBy && e.overlaps(id, offset, width); });
    g_given.removeIf([shownBy](const GivenItem &g) { return !g.list || g.list == shownBy; });
}

QList<uint16_t> ids(const QList<const QObject *> &shownBy)
{
    QList<uint16_t> found;
    for (const Entry &e : std::as_const(g_entries)) {
        if ((shownBy.isEmpty() || shownBy.contains(e.shownBy)) && !found.contains(e.id))
            found << e.id;
    }
    return found;
}

} // namespace UserEdits
