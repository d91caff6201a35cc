/*
 * Captures what each input widget under a root shows. Later it compares a fresh capture with the
 * stored one, entry by entry, to tell whether anything was edited.
 */
#include "editsnapshot.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// What one input widget shows; invalid for widgets that take no input.
QVariant shownBy(QWidget *widget)
{
    if (auto *box = qobject_cast<QComboBox *>(widget))
        return box->currentIndex();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        return spin->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->isCheckable() ? QVariant(button->isChecked()) : QVariant();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->isReadOnly() ? QVariant() : QVariant(edit->text());
    if (auto *text = qobject_cast<QPlainTextEdit *>(widget))
        return text->toPlainText();
    return QVariant();
}

} // namespace

QList<EditSnapshot::Entry> EditSnapshot::capture(QWidget *root)
{
    QList<Entry> entries;
    if (!root)
        return entries;
    // The root counts as well. Order follows findChildren, and changed compares entries by
    // position.
    QList<QWidget *> widgets{root};
    widgets += root->findChildren<QWidget *>();
    for (QWidget *widget : std::as_const(widgets)) {
        const QVariant shown = shownBy(widget);
        if (shown.isValid())
            entries.append({widget, shown});
    }
    return entries;
}

void EditSnapshot::take(QWidget *root)
{
    m_root = root;
    m_entries = capture(root);
    m_taken = true;
}

bool EditSnapshot::changed() const
{
    if (!m_taken)
        return true;
    // m_root is a QPointer. Once the root is gone, capture yields an empty list, which differs
    // from any non-empty snapshot.
    const QList<Entry> now = capture(m_root);
    if (now.size() != m_entries.size())
        return true;
    for (qsizetype i = 0; i < now.size(); ++i) {
        if (now[i].widget != m_entries[i].widget || now[i].shown != m_entries[i].shown)
            return true;
    }
    return false;
}
