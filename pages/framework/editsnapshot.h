#pragma once
// What a group of input widgets shows, to tell later whether the user has
// edited any of it. Pages take one after fill and, at collect, let an editor
// write only when it was edited, so values it cannot show as stored (and
// repairs on the way) never replace what nobody touched.

#include <QList>
#include <QPointer>
#include <QVariant>

class QWidget;

class EditSnapshot
{
public:
    EditSnapshot() = default;

    // Takes what `root` and its descendants show now.
    void take(QWidget *root);
    // True when a widget shows something else than at take(), when widgets
    // came or went, or when nothing was taken yet.
    bool changed() const;

private:
    struct Entry {
        QPointer<QWidget> widget;
        QVariant shown;
    };
    static QList<Entry> capture(QWidget *root);

    QPointer<QWidget> m_root;
    QList<Entry> m_entries;
    bool m_taken = false;
};
