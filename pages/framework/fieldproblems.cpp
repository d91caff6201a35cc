#include "fieldproblems.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QStringList>
#include <QWidget>

namespace {

// A caption's text without its shortcut marks and closing colon.
QString plain(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(u'&').replace(u'\x01', u'&');
    shown = shown.trimmed();
    while (shown.endsWith(u':'))
        shown.chop(1);
    return shown.trimmed();
}

QString labelText(QLayoutItem *item)
{
    const auto *label = item ? qobject_cast<const QLabel *>(item->widget()) : nullptr;
    return label ? plain(label->text()) : QString();
}

// The layout among `layout` and its nested layouts that holds `field`, and
// the field's index in it.
QLayout *holderOf(QLayout *layout, const QWidget *field, int *index)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == field) {
            *index = i;
            return layout;
        }
        if (QLayout *inner = item->layout()) {
            if (QLayout *found = holderOf(inner, field, index))
                return found;
        }
    }
    return nullptr;
}

QString gridCaption(QGridLayout *grid, int index, const QWidget *field)
{
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    QStringList parts;
    for (int c = column - 1; c >= 0; --c) {
        const QString text = labelText(grid->itemAtPosition(row, c));
        if (!text.isEmpty()) {
            parts << text;
            break;
        }
    }
    // A header above a column of fields like this one.
    for (int r = row - 1; r >= 0; --r) {
        QLayoutItem *above = grid->itemAtPosition(r, column);
        const QString text = labelText(above);
        if (!text.isEmpty()) {
            parts << text;
            break;
        }
        if (!above || !above->widget() || above->widget()->metaObject() != field->metaObject())
            break;
    }
    return parts.join(QLatin1String(", "));
}

QString layoutCaption(const QWidget *field)
{
    const QWidget *parent = field->parentWidget();
    if (!parent || !parent->layout())
        return QString();
    int index = -1;
    QLayout *holder = holderOf(parent->layout(), field, &index);
    if (!holder)
        return QString();
    if (auto *form = qobject_cast<QFormLayout *>(holder)) {
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(const_cast<QWidget *>(field))))
            return plain(label->text());
        return QString();
    }
    if (auto *grid = qobject_cast<QGridLayout *>(holder))
        return gridCaption(grid, index, field);
    for (int i = index - 1; i >= 0; --i) {
        const QString text = labelText(holder->itemAt(i));
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

QString tr(const char *text)
{
    return QCoreApplication::translate("FieldProblems", text);
}

QString quoted(const QString &text)
{
    return QStringLiteral("\"%1\"").arg(text);
}

} // namespace

QString FieldProblems::caption(const QWidget *field)
{
    for (const QLabel *label : field->window()->findChildren<QLabel *>()) {
        if (label->buddy() == field && !plain(label->text()).isEmpty())
            return plain(label->text());
    }
    if (!plain(field->accessibleName()).isEmpty())
        return plain(field->accessibleName());
    const QString inLayout = layoutCaption(field);
    if (!inLayout.isEmpty())
        return inLayout;
    for (const QWidget *around = field->parentWidget(); around; around = around->parentWidget()) {
        if (const auto *group = qobject_cast<const QGroupBox *>(around); group && !plain(group->title()).isEmpty())
            return plain(group->title());
    }
    return field->objectName();
}

QString FieldProblems::describe(const QList<QWidget *> &changed, const QList<Unstored> &unstored,
                               const QList<UnstoredText> &texts)
{
    QStringList paragraphs;
    if (!changed.isEmpty()) {
        QStringList names;
        for (const QWidget *field : changed)
            names << quoted(caption(field));
        paragraphs << tr("Finishing the value being typed changed what these fields show: %1. Check what they show "
                         "now, then try again.")
                          .arg(names.join(QLatin1String(", ")));
    }
    QStringList lines;
    for (const Unstored &number : unstored)
        lines << tr("%1 holds no number the device can store: enter a whole number from %2 to %3.")
                     .arg(quoted(caption(number.field)))
                     .arg(number.least)
                     .arg(number.most);
    for (const UnstoredText &text : texts) {
        if (text.tooLong)
            lines << tr("%1 holds a text too long for the device: it stores at most %2 bytes, and a character "
                        "outside the Latin alphabet takes two or more.")
                         .arg(quoted(caption(text.field)))
                         .arg(text.most);
        else
            lines << tr("%1 holds characters the device cannot store there: enter only Latin letters and the "
                        "digits 0 to 9 its format takes.")
                         .arg(quoted(caption(text.field)));
    }
    if (!lines.isEmpty())
        paragraphs << lines.join(u'\n');
    if (paragraphs.isEmpty())
        return QString();
    return tr("Nothing was written.") + QLatin1String("\n\n") + paragraphs.join(QLatin1String("\n\n"));
}
