#pragma once
// Stored bytes of a setting that no editor of a page can read or show.

#include <QList>
#include <QString>
#include <QStringList>

struct UnreadableBytes {
    QList<int> ids;       // the records that hold them
    QString what;         // names them, to follow a colon in a message
    bool dropped = false; // the user's edit drops them; else they go out as given

    bool isEmpty() const { return ids.isEmpty(); }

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
};
