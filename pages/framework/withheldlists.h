#pragma once
// Lists that older firmware lacks. While a device reports firmware level 0 a
// page shows each such list as one disabled note item ("update the firmware")
// with data 0; when the level leaves 0 the items come back, so the page can
// select them again from the images. The lists' signals are held while their
// items change, so rules that watch them (threshold order) see only the
// selections the page makes afterwards.

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

class QComboBox;
class QWidget;

class WithheldLists
{
public:
    // Replaces the items of `lists` by the note, selected, and disables them
    // and `others`. Does nothing while lists are already withheld.
    void withhold(const QList<QComboBox *> &lists, const QList<QWidget *> &others, const QString &note);
    // Puts the saved items and current items back and enables what withhold
    // disabled. Does nothing while nothing is withheld.
    void restore();

    bool active() const { return !m_lists.isEmpty(); }
    bool contains(const QWidget *widget) const;
    // The note again, in the current language, and selected.
    void showNote(const QString &note);

private:
    struct SavedList {
        QComboBox *box = nullptr;
        QList<QMap<int, QVariant>> items;
        int current = -1;
        bool enabled = true;
    };
    struct SavedWidget {
        QWidget *widget = nullptr;
        bool enabled = true;
    };

    QList<SavedList> m_lists;
    QList<SavedWidget> m_others;
};
