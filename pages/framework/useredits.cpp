#include "useredits.h"

#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <cstring>
#include <optional>

#include "fake_system.h"

namespace {

// What an entry says of its bytes.
enum class Role {
    Covers,    // they go out as shown, and the bits named are the user's (or, set up, a feature's)
    Carries,   // they go out as shown, though nobody set them: given bytes carried from here
    WrittenTo, // a collect wrote carried bytes there; not yet given there
    TurnedBack, // the user turned the widget back to what was given: it goes out as
                // shown (as given), but the user set none of it
};

struct Entry {
    const QObject *shownBy = nullptr;
    const QObject *feature = nullptr; // null: set by hand
    uint16_t id = 0;
    int offset = 0;
    int width = 0;
    uint64_t mask = 0; // bits of the field's value; 0: all of them
    Role role = Role::Covers;

    bool goesOutAsShown() const { return role != Role::WrittenTo; }

    bool overlaps(uint16_t otherId, int otherOffset, int otherWidth) const
    {
        return id == otherId && offset < otherOffset + otherWidth && otherOffset < offset + width;
    }

    // The bits of the record's byte `at` this entry covers.
    uint8_t bitsAt(int at) const
    {
        if (role != Role::Covers || at < offset || at >= offset + width)
            return 0;
        if (!mask)
            return 0xFF;
        const int i = at - offset;
        return i < 8 ? uint8_t(mask >> (8 * i)) : 0;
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
// The RuleMoves that move widgets now.
int g_ruleMoves = 0;
int g_rebuilds = 0;
// The records the Rebuilds that live now show anew, and whether one of
// them keeps the rest of the screen as it is.
QList<uint16_t> g_renewed;
bool g_keepsOthers = false;
QList<Entry> g_entries;
// Whether g_entries may hold a WrittenTo entry: set when one is added,
// cleared once a look through finds none left.
bool g_mayHoldWrittenTo = false;
QList<GivenItem> g_given;
// The records the AsShown that live name.
QList<uint16_t> g_asShown;
QSet<const QObject *> g_watched;
// Records as last given, whole; a record nobody gave is the images' own.
QHash<uint16_t, QByteArray> g_givenRecords;

uint8_t *recordBytes(uint16_t id, int *size)
{
    const SettingStateRecord *record = FindSettingRecord(id);
    *size = record ? record->size : 0;
    return record ? record->storage : nullptr;
}

// The bits of byte `at` of record `id` the record still covers.
uint8_t coveredBits(uint16_t id, int at)
{
    uint8_t bits = 0;
    for (const Entry &e : std::as_const(g_entries)) {
        if (e.id == id)
            bits |= e.bitsAt(at);
    }
    return bits;
}

// Whether `feature` still sets up a field (a Rebuild may keep what it set
// up while the fills forget the rest).
bool setsUpAny(const QObject *feature)
{
    if (g_rebuilds == 0)
        return false;
    for (const Entry &e : std::as_const(g_entries)) {
        if (e.feature == feature)
            return true;
    }
    return false;
}

// Puts the given bits back into the images where no entry covers them any
// more.
void restoreUncovered(const QList<Entry> &removed)
{
    for (const Entry &e : removed) {
        int size = 0;
        uint8_t *bytes = recordBytes(e.id, &size);
        const auto given = g_givenRecords.constFind(e.id);
        if (!bytes || given == g_givenRecords.cend() || given->size() != size)
            continue;
        for (int at = qMax(0, e.offset); at < qMin(size, e.offset + e.width); ++at) {
            const uint8_t back = e.bitsAt(at) & ~coveredBits(e.id, at);
            bytes[at] = uint8_t((bytes[at] & ~back) | (uint8_t(given->at(at)) & back));
        }
    }
}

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
            && e.offset == entry.offset && e.width == entry.width && e.mask == entry.mask && e.role == entry.role)
            return;
    }
    watch(entry.shownBy);
    watch(entry.feature);
    // A record no fill showed: what the images hold before anyone covers
    // it is what was given.
    if (!g_givenRecords.contains(entry.id))
        UserEdits::given(entry.id);
    g_entries.append(entry);
}

// Where an object stands under `root`: at each level its class, its name
// and how many siblings of that class and name come before it.
struct Step {
    QByteArray className;
    QString name;
    int index = 0;
};

std::optional<QList<Step>> placeOf(const QObject *object, const QObject *root)
{
    QList<Step> steps;
    for (const QObject *at = object; at != root; at = at->parent()) {
        if (!at || !at->parent())
            return std::nullopt;
        Step step{at->metaObject()->className(), at->objectName(), 0};
        for (const QObject *sibling : at->parent()->children()) {
            if (sibling == at)
                break;
            if (sibling->objectName() == step.name && step.className == sibling->metaObject()->className())
                ++step.index;
        }
        steps.prepend(step);
    }
    return steps;
}

const QObject *objectAt(const QObject *root, const QList<Step> &steps)
{
    const QObject *at = root;
    for (const Step &step : steps) {
        const QObject *found = nullptr;
        int index = 0;
        for (const QObject *child : at->children()) {
            if (child->objectName() != step.name || step.className != child->metaObject()->className())
                continue;
            if (index++ == step.index) {
                found = child;
                break;
            }
        }
        if (!found)
            return nullptr;
        at = found;
    }
    return at;
}

} // namespace

namespace UserEdits {

ProgramChange::ProgramChange() { ++g_programChanges; }

ProgramChange::~ProgramChange() { --g_programChanges; }

bool programChanging() { return g_programChanges > 0; }

RuleMove::RuleMove() : m_moves(!programChanging())
{
    if (m_moves)
        ++g_ruleMoves;
}

RuleMove::~RuleMove()
{
    if (m_moves)
        --g_ruleMoves;
}

bool ruleMoving() { return g_ruleMoves > 0; }

Rebuild::Rebuild() { ++g_rebuilds; }

Rebuild::Rebuild(const QList<uint16_t> &renewed)
{
    ++g_rebuilds;
    g_renewed << renewed;
    g_keepsOthers = true;
}

Rebuild::~Rebuild()
{
    if (--g_rebuilds > 0)
        return;
    g_renewed.clear();
    g_keepsOthers = false;
}

bool rebuilding() { return g_rebuilds > 0; }

bool showsAnew(uint16_t id) { return g_rebuilds == 0 || g_renewed.contains(id); }

bool fillsAgain(uint16_t id) { return !g_keepsOthers || g_renewed.contains(id); }

bool givenByFile(uint16_t id) { return g_keepsOthers && g_renewed.contains(id); }

AsShown::AsShown(const QList<uint16_t> &ids) : m_before(g_asShown) { g_asShown << ids; }

AsShown::~AsShown() { g_asShown = m_before; }

bool wholeAsShown(uint16_t id) { return g_asShown.contains(id); }

void set(const QObject *shownBy, uint16_t id, int offset, int width, uint64_t mask)
{
    add({shownBy, nullptr, id, offset, width, mask});
    // The user's own pick stays, whatever becomes of a feature.
    picked(shownBy);
}

void turnedBack(const QObject *shownBy, uint16_t id, int offset, int width)
{
    // Still written as shown: a collect on the way may have put what the
    // widget showed then into the images, and the given value must replace
    // it. But it counts as nobody's edit.
    const auto mine = [=](const Entry &e, Role role) {
        return e.shownBy == shownBy && !e.feature && e.role == role && e.overlaps(id, offset, width);
    };
    bool marked = false;
    for (const Entry &e : std::as_const(g_entries))
        marked = marked || mine(e, Role::TurnedBack);
    if (marked) {
        g_entries.removeIf([&](const Entry &e) { return mine(e, Role::Covers); });
        return;
    }
    for (Entry &e : g_entries) {
        if (mine(e, Role::Covers))
            e.role = Role::TurnedBack;
    }
}

void setUp(const QObject *feature, const QObject *shownBy, uint16_t id, int offset, int width, uint64_t mask)
{
    if (feature)
        add({shownBy, feature, id, offset, width, mask});
}

void takeBack(const QObject *feature)
{
    if (!feature)
        return;
    QList<Entry> removed;
    for (qsizetype i = g_entries.size() - 1; i >= 0; --i) {
        if (g_entries.at(i).feature == feature)
            removed << g_entries.takeAt(i);
    }
    restoreUncovered(removed);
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

void picked(const QObject *list)
{
    g_given.removeIf([list](const GivenItem &g) { return g.list == list; });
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
        if (e.shownBy == shownBy && e.goesOutAsShown() && e.overlaps(id, offset, width))
            return true;
    }
    return false;
}

void forget(const QObject *shownBy)
{
    g_entries.removeIf([shownBy](const Entry &e) { return e.shownBy == shownBy && showsAnew(e.id); });
    // A list the fill selected again is no longer the feature's to take back;
    // one whose feature still sets up what a Rebuild kept stays its.
    const auto *widget = qobject_cast<const QWidget *>(shownBy);
    g_given.removeIf([=](const GivenItem &g) {
        return !g.list || ((g.list == shownBy || (widget && widget->isAncestorOf(g.list))) && !setsUpAny(g.feature));
    });
}

void forget(const QObject *shownBy, uint16_t id, int offset, int width)
{
    if (!showsAnew(id))
        return;
    g_entries.removeIf([=](const Entry &e) { return e.shownBy == shownBy && e.overlaps(id, offset, width); });
    g_given.removeIf([shownBy](const GivenItem &g) { return !g.list || (g.list == shownBy && !setsUpAny(g.feature)); });
}

QList<uint16_t> ids(const QList<const QObject *> &shownBy)
{
    QList<uint16_t> found;
    for (const Entry &e : std::as_const(g_entries)) {
        if (e.goesOutAsShown() && e.role != Role::TurnedBack && (shownBy.isEmpty() || shownBy.contains(e.shownBy))
            && !found.contains(e.id))
            found << e.id;
    }
    return found;
}

Cover coverage(uint16_t id, const QList<const QObject *> &shownBy)
{
    int size = 0;
    if (!recordBytes(id, &size) || size < 1)
        return Cover::Nothing;
    QByteArray bits(size, '\0');
    bool any = false;
    for (const Entry &e : std::as_const(g_entries)) {
        if (e.id != id || e.feature || !e.goesOutAsShown() || e.role == Role::TurnedBack
            || !(shownBy.isEmpty() || shownBy.contains(e.shownBy)))
            continue;
        for (int at = qMax(0, e.offset); at < qMin(size, e.offset + e.width); ++at) {
            bits[at] = char(uint8_t(bits.at(at)) | e.bitsAt(at));
            any = true;
        }
    }
    if (!any)
        return Cover::Nothing;
    return bits == QByteArray(size, char(0xFF)) ? Cover::Whole : Cover::Part;
}

void given(uint16_t id, int offset, int width)
{
    int size = 0;
    const uint8_t *bytes = recordBytes(id, &size);
    if (!bytes || size < 1)
        return;
    QByteArray &record = g_givenRecords[id];
    if (record.size() != size)
        record = QByteArray(reinterpret_cast<const char *>(bytes), size);
    const int from = width > 0 ? qBound(0, offset, size) : 0;
    const int to = width > 0 ? qBound(0, offset + width, size) : size;
    if (to > from)
        std::memcpy(record.data() + from, bytes + from, size_t(to - from));
    // Every fill of every binding gives what it shows: the record is looked
    // through only while a collect may have written carried bytes somewhere.
    if (!g_mayHoldWrittenTo)
        return;
    // Carried bytes a collect wrote here are given here now.
    QList<const QObject *> moved;
    bool writtenToLeft = false;
    for (const Entry &e : std::as_const(g_entries)) {
        if (e.role != Role::WrittenTo)
            continue;
        if (!e.overlaps(id, from, to - from)) {
            writtenToLeft = true;
        } else if (!moved.contains(e.shownBy)) {
            moved << e.shownBy;
        }
    }
    g_mayHoldWrittenTo = writtenToLeft;
    for (const QObject *owner : std::as_const(moved)) {
        g_entries.removeIf([owner](const Entry &e) { return e.shownBy == owner && e.role == Role::Carries; });
        for (Entry &e : g_entries) {
            if (e.shownBy == owner && e.role == Role::WrittenTo)
                e.role = Role::Carries;
        }
    }
}

QByteArray givenBytes(uint16_t id, int offset, int width)
{
    int size = 0;
    const uint8_t *bytes = recordBytes(id, &size);
    if (!bytes || offset < 0 || width < 1 || offset + width > size)
        return QByteArray();
    const auto record = g_givenRecords.constFind(id);
    if (record != g_givenRecords.cend() && record->size() == size)
        return record->mid(offset, width);
    return QByteArray(reinterpret_cast<const char *>(bytes) + offset, width);
}

void carry(const QObject *shownBy, const QList<Span> &from)
{
    g_entries.removeIf([shownBy](const Entry &e) { return e.shownBy == shownBy && e.role == Role::Carries; });
    for (const Span &span : from)
        add({shownBy, nullptr, span.id, span.offset, span.width, 0, Role::Carries});
}

QByteArray carriedBytes(const QObject *shownBy)
{
    QByteArray bytes;
    for (const Entry &e : std::as_const(g_entries)) {
        if (e.shownBy == shownBy && e.role == Role::Carries)
            bytes += givenBytes(e.id, e.offset, e.width);
    }
    return bytes;
}

void carriedTo(const QObject *shownBy, const QList<Span> &to)
{
    g_entries.removeIf([shownBy](const Entry &e) { return e.shownBy == shownBy && e.role == Role::WrittenTo; });
    // Not given there yet: the record's given bytes stay as they are.
    for (const Span &span : to) {
        if (span.width < 1)
            continue;
        watch(shownBy);
        g_entries.append({shownBy, nullptr, span.id, span.offset, span.width, 0, Role::WrittenTo});
        g_mayHoldWrittenTo = true;
    }
}

void moveRecord(const QObject *from, const QObject *to)
{
    if (!from || !to || from == to)
        return;
    QHash<const QObject *, const QObject *> moved;
    // Null when the object is not under `from`, or finds no place under `to`.
    const auto counterpart = [&](const QObject *object, bool *under) -> const QObject * {
        *under = false;
        if (!object)
            return nullptr;
        const auto known = moved.constFind(object);
        if (known != moved.cend()) {
            *under = true;
            return known.value();
        }
        const std::optional<QList<Step>> place = placeOf(object, from);
        if (!place)
            return nullptr;
        *under = true;
        const QObject *there = objectAt(to, *place);
        moved.insert(object, there);
        return there;
    };
    QList<Entry> kept;
    for (const Entry &e : std::as_const(g_entries)) {
        bool shownUnder = false;
        bool featureUnder = false;
        const QObject *shownBy = counterpart(e.shownBy, &shownUnder);
        const QObject *feature = counterpart(e.feature, &featureUnder);
        if (!shownUnder && !featureUnder) {
            kept << e;
            continue;
        }
        Entry entry = e;
        if (shownUnder)
            entry.shownBy = shownBy;
        if (featureUnder)
            entry.feature = feature;
        if ((shownUnder && !shownBy) || (featureUnder && !feature))
            continue;
        kept << entry;
    }
    g_entries = kept;
    for (const Entry &e : std::as_const(g_entries)) {
        watch(e.shownBy);
        watch(e.feature);
    }
    QList<GivenItem> items;
    for (const GivenItem &g : std::as_const(g_given)) {
        bool listUnder = false;
        bool featureUnder = false;
        const QObject *list = counterpart(g.list.data(), &listUnder);
        const QObject *feature = counterpart(g.feature, &featureUnder);
        if (!listUnder && !featureUnder) {
            items << g;
            continue;
        }
        auto *newList = listUnder ? qobject_cast<QComboBox *>(const_cast<QObject *>(list)) : g.list.data();
        const QObject *newFeature = featureUnder ? feature : g.feature;
        if (newList && newFeature) {
            watch(newFeature);
            items << GivenItem{newFeature, newList, g.index};
        }
    }
    g_given = items;
}

} // namespace UserEdits
