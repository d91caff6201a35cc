#pragma once
// Stored bytes of a setting that no editor of a page can read or show, or
// that one shows replaced by a rule of the page.

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>

struct UnreadableBytes {
    QList<int> ids;       // the records that hold them
    QString what;         // names them, to follow a colon in a message
    bool dropped = false; // the user's edit drops them
    // A rule of the page shows other values in their place, which go out
    // only once the user agrees to what the screen shows (Apply asks).
    bool replaced = false;
    // Where `what` names one setting and values it holds ("Name: value"),
    // the name and the values apart, so that reports of one setting fold
    // into one (ShownSettings::merged); a text is named alone, no values.
    QString name;
    QStringList values;

    bool isEmpty() const { return ids.isEmpty(); }
    // Neither dropped nor replaced: they go out as given.
    bool keptAsGiven() const { return !dropped && !replaced; }

    // `ids`, then the records of all of `all`, each once.
    static QList<int> idsOf(const QList<UnreadableBytes> &all, QList<int> ids = {})
    {
        for (const UnreadableBytes &bytes : all) {
            for (const int id : bytes.ids) {
                if (!ids.contains(id))
                    ids << id;
            }
        }
        return ids;
    }

    // `ids`, then the records of those of `all` a rule of the page
    // replaced, each once.
    static QList<int> replacedIds(QList<UnreadableBytes> all, QList<int> ids = {})
    {
        all.removeIf([](const UnreadableBytes &bytes) { return !bytes.replaced; });
        return idsOf(all, std::move(ids));
    }

    // What each of `all` names, in one list for a message, each once.
    static QString whatOf(const QList<UnreadableBytes> &all)
    {
        QStringList whats;
        for (const UnreadableBytes &bytes : all) {
            if (!whats.contains(bytes.what))
                whats << bytes.what;
        }
        return whats.join(QLatin1String("; "));
    }

    // How many values whatOf lists: each value of a setting named with its
    // values (the fields of a hidden row fold into one setting, with each of
    // theirs), and one for each thing named alone. A message's words agree
    // with it, not with how many reports it lists.
    static qsizetype valueCount(const QList<UnreadableBytes> &all)
    {
        QStringList whats;
        qsizetype count = 0;
        for (const UnreadableBytes &bytes : all) {
            if (whats.contains(bytes.what))
                continue;
            whats << bytes.what;
            count += std::max<qsizetype>(bytes.values.size(), 1);
        }
        return count;
    }
};
