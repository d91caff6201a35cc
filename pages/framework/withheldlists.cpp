/*
 * Stands in for lists that older firmware lacks. For each list, withhold() saves every role of
 * every row, the current index and the enabled state, then shows one disabled note item with data
 * 0. It also disables the other widgets, saving their enabled state. restore() rebuilds the rows
 * from the saved roles, puts back the index and enabled state, and clears what was saved. Signals
 * are blocked around each item change.
 */
#include "withheldlists.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QSignalBlocker>
#include <QWidget>

void WithheldLists::withhold(const QList<QComboBox *> &lists, const QList<QWidget *> &others, const QString &note)
{
    // Without this return, a second call would save the note item over the real items.
    if (active())
        return;
    for (QComboBox *box : lists) {
        SavedList saved;
        saved.box = box;
        saved.current = box->currentIndex();
        saved.enabled = box->isEnabled();
        const QAbstractItemModel *model = box->model();
        for (int row = 0; row < box->count(); ++row)
            saved.items << model->itemData(model->index(row, box->modelColumn()));
        m_lists << saved;
        const QSignalBlocker hold(box);
        box->clear();
        box->addItem(note, 0);
        box->setCurrentIndex(0);
        box->setEnabled(false);
    }
    for (QWidget *widget : others) {
        m_others << SavedWidget{widget, widget->isEnabled()};
        widget->setEnabled(false);
    }
}

void WithheldLists::restore()
{
    for (const SavedList &saved : std::as_const(m_lists)) {
        const QSignalBlocker hold(saved.box);
        saved.box->clear();
        QAbstractItemModel *model = saved.box->model();
        for (const QMap<int, QVariant> &roles : saved.items) {
            // addItem() creates the row; setItemData() then gives it the saved roles, replacing
            // the empty text.
            saved.box->addItem(QString());
            model->setItemData(model->index(saved.box->count() - 1, saved.box->modelColumn()), roles);
        }
        saved.box->setCurrentIndex(saved.current);
        saved.box->setEnabled(saved.enabled);
    }
    for (const SavedWidget &saved : std::as_const(m_others))
        saved.widget->setEnabled(saved.enabled);
    // Emptying the saved lists makes active() false again, so a later withhold() takes effect.
    m_lists.clear();
    m_others.clear();
}

bool WithheldLists::contains(const QWidget *widget) const
{
    for (const SavedList &saved : m_lists) {
        if (saved.box == widget)
            return true;
    }
    return false;
}

void WithheldLists::showNote(const QString &note)
{
    for (const SavedList &saved : std::as_const(m_lists)) {
        const QSignalBlocker hold(saved.box);
        // Only row 0 exists while the lists are withheld, so the note is the only text replaced.
        saved.box->setItemText(0, note);
        saved.box->setCurrentIndex(0);
    }
}
