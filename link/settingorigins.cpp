/*
 * Keeps, for each setting id, where its value came from, plus the ids whose Unread mark outlived a
 * device change. mark() records an origin and tells the listener of Device and File origins.
 * forgetGiven() drops Device marks and copies the remaining Unread ids into m_unreadBefore. The
 * list queries go through of(), which treats an id never marked as None.
 */
#include "settingorigins.h"

#include <QCoreApplication>

#include "settingnames.h"

void SettingOrigins::reset()
{
    m_origins.clear();
    m_unreadBefore.clear();
    m_given = false;
}

void SettingOrigins::forgetGiven()
{
    // Unread entries stay in m_origins as Unread; only the set of ids carried over from the
    // previous device grows.
    m_origins.removeIf([](const QHash<int, SettingOrigin>::iterator it) { return it.value() == SettingOrigin::Device; });
    for (auto it = m_origins.cbegin(); it != m_origins.cend(); ++it) {
        if (it.value() == SettingOrigin::Unread)
            m_unreadBefore.insert(it.key());
    }
    m_given = false;
}

void SettingOrigins::mark(int id, SettingOrigin origin)
{
    m_origins.insert(id, origin);
    // Any new mark, whatever its origin, means the id is no longer a previous device's
    // placeholder.
    m_unreadBefore.remove(id);
    if (m_givenListener && (origin == SettingOrigin::Device || origin == SettingOrigin::File))
        m_givenListener(id);
}

void SettingOrigins::mark(const QList<int> &ids, SettingOrigin origin)
{
    for (const int id : ids)
        mark(id, origin);
}

QList<int> SettingOrigins::withOrigin(const QList<int> &ids, SettingOrigin origin) const
{
    QList<int> found;
    for (const int id : ids) {
        // An id repeated in ids appears once, at its first position.
        if (of(id) == origin && !found.contains(id))
            found.append(id);
    }
    return found;
}

QList<int> SettingOrigins::notGiven(const QList<int> &ids) const
{
    QList<int> found;
    for (const int id : ids) {
        const SettingOrigin origin = of(id);
        if ((origin == SettingOrigin::None || origin == SettingOrigin::Unread) && !found.contains(id))
            found.append(id);
    }
    return found;
}

QString SettingOrigins::names(const QList<int> &ids, int shown)
{
    if (shown < 1 || ids.size() <= shown)
        return SettingNames::of(ids);
    // For 15 ids and shown 12, more is 3: the first 12 names fill %1 and %n gives "3 more".
    const int more = int(ids.size()) - shown;
    return QCoreApplication::translate("SettingOrigins", "%1 and %n more", nullptr, more)
        .arg(SettingNames::of(ids.first(shown)));
}
