#include "fieldproblems.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QStringList>
#include <QWidget>

namespace {

using FieldProblems::labelText;

// A caption's text without its shortcut marks, its hint marks ("[?]", over
// which a tool tip explains it) and its closing colon, on one line: a
// caption broken over lines to fit its place reads as one.
QString plain(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(u'&').replace(u'\x01', u'&');
    shown.remove(QLatin1String("[?]"));
    shown = shown.simplified();
    shown.replace(QLatin1String(" ,"), QLatin1String(","));
    while (shown.endsWith(u':'))
        shown.chop(1);
    return shown.trimmed();
}

using Caption = FieldProblems::Caption;

// The caption a label in `item` gives, if any.
Caption labelCaption(QLayoutItem *item)
{
    const auto *label = item ? qobject_cast<const QLabel *>(item->widget()) : nullptr;
    return label ? Caption{labelText(label), label} : Caption{};
}

// The caption `item` gives the field after it in its row: a label's, or
// the text of a tick box or button that stands there in place of a label.
Caption rowItemCaption(QLayoutItem *item)
{
    const auto *button = item ? qobject_cast<const QAbstractButton *>(item->widget()) : nullptr;
    return button ? Caption{plain(button->text()), button} : labelCaption(item);
}

// The text a caption's widget shows, as it stands.
QString sourceText(const QWidget *source)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(source))
        return button->text();
    return static_cast<const QLabel *>(source)->text();
}

// Whether `text`, a caption's as it stands, ends in a colon: it names what
// follows it.
bool endsInColon(const QString &text)
{
    return text.trimmed().endsWith(u':');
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

// Of the labels before a field in its row, nearest first, the one that
// reads as its caption: the nearest that ends in a colon, else the nearest
// (the others show values or units beside it).
Caption rowCaption(const QList<QLayoutItem *> &before)
{
    Caption nearest;
    for (QLayoutItem *item : before) {
        const Caption label = rowItemCaption(item);
        if (label.text.isEmpty())
            continue;
        if (endsInColon(sourceText(label.source)))
            return label;
        if (!nearest.source)
            nearest = label;
    }
    return nearest;
}

// Whether another field in `row` of `grid` takes its caption from the same
// `caption` as `field`: one after it with no label between.
bool sharesRowCaption(QGridLayout *grid, int row, const QWidget *field, const QWidget *caption)
{
    int captionRow = 0, captionColumn = 0, rowSpan = 0, columnSpan = 0;
    const int at = grid->indexOf(const_cast<QWidget *>(caption));
    if (at < 0)
        return false;
    grid->getItemPosition(at, &captionRow, &captionColumn, &rowSpan, &columnSpan);
    for (int c = captionColumn + columnSpan; c < grid->columnCount(); ++c) {
        QLayoutItem *item = grid->itemAtPosition(row, c);
        const QWidget *widget = item ? item->widget() : nullptr;
        if (!widget || widget == field)
            continue;
        if (qobject_cast<const QLabel *>(widget) || qobject_cast<const QAbstractButton *>(widget))
            return false;
        return true;
    }
    return false;
}

// The caption the label in `item`, at `row` and `column` of `grid`, gives
// the column of fields below it: none where it stands after a caption of
// its own row and is none itself (no colon closes it), for it shows that
// row's value, a reading or a count beside "Current readings:", whatever
// it shows now.
Caption headerIn(QGridLayout *grid, QLayoutItem *item, int row, int column)
{
    const Caption label = labelCaption(item);
    if (!label.source || endsInColon(sourceText(label.source)))
        return label;
    QList<QLayoutItem *> before;
    for (int c = column - 1; c >= 0; --c)
        before << grid->itemAtPosition(row, c);
    const Caption own = rowCaption(before);
    return own.source && endsInColon(sourceText(own.source)) ? Caption{} : label;
}

// The header above a column of fields like `field` (a label that shows a
// value has labels like it above, and no header).
Caption headerAbove(QGridLayout *grid, int row, int column, const QWidget *field)
{
    for (int r = row - 1; r >= 0; --r) {
        QLayoutItem *above = grid->itemAtPosition(r, column);
        if (!above || !above->widget())
            break;
        if (above->widget()->metaObject() == field->metaObject())
            continue;
        return headerIn(grid, above, r, column);
    }
    return {};
}

Caption gridCaption(QGridLayout *grid, int index, const QWidget *field)
{
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    QList<QLayoutItem *> before;
    for (int c = column - 1; c >= 0; --c)
        before << grid->itemAtPosition(row, c);
    QList<Caption> parts;
    if (const Caption label = rowCaption(before); !label.text.isEmpty())
        parts << label;
    if (const Caption header = headerAbove(grid, row, column, field); !header.text.isEmpty())
        parts << header;
    // Fields side by side under one row caption (a channel A and a channel
    // B) are told apart by the label above each, past the fields of other
    // kinds between.
    if (parts.size() == 1 && sharesRowCaption(grid, row, field, parts.first().source)) {
        for (int r = row - 1; r >= 0; --r) {
            QLayoutItem *above = grid->itemAtPosition(r, column);
            if (!above || !above->widget())
                break;
            if (labelCaption(above).source) {
                if (const Caption label = headerIn(grid, above, r, column); !label.text.isEmpty())
                    parts << label;
                break;
            }
        }
    }
    if (parts.size() < 2)
        return parts.value(0);
    return {FieldProblems::cellText(parts.at(0).text, parts.at(1).text), parts.at(0).source};
}

// The layout among those of `field`'s parent that holds it, and its index
// there.
QLayout *layoutHolding(const QWidget *field, int *index)
{
    const QWidget *parent = field->parentWidget();
    return parent && parent->layout() ? holderOf(parent->layout(), field, index) : nullptr;
}

Caption layoutCaption(const QWidget *field)
{
    int index = -1;
    QLayout *holder = layoutHolding(field, &index);
    if (!holder)
        return {};
    if (auto *form = qobject_cast<QFormLayout *>(holder)) {
        if (auto *label = qobject_cast<QLabel *>(form->labelForField(const_cast<QWidget *>(field))))
            return {labelText(label), label};
        return {};
    }
    if (auto *grid = qobject_cast<QGridLayout *>(holder))
        return gridCaption(grid, index, field);
    QList<QLayoutItem *> before;
    for (int i = index - 1; i >= 0; --i)
        before << holder->itemAt(i);
    return rowCaption(before);
}

QString tr(const char *text)
{
    return QCoreApplication::translate("FieldProblems", text);
}

QString quoted(const QString &text)
{
    return QCoreApplication::translate("FieldProblems", "\"%1\"").arg(text);
}

} // namespace

QString FieldProblems::plainText(const QString &text)
{
    return plain(text);
}

QString FieldProblems::labelText(const QLabel *label)
{
    const QString named = plain(label->accessibleName());
    return named.isEmpty() ? plain(label->text()) : named;
}

QString FieldProblems::cellText(const QString &row, const QString &column)
{
    return row + QLatin1String(", ") + column;
}

FieldProblems::Caption FieldProblems::columnHeader(const QWidget *field)
{
    int index = -1;
    auto *grid = qobject_cast<QGridLayout *>(layoutHolding(field, &index));
    if (!grid)
        return {};
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return headerAbove(grid, row, column, field);
}

FieldProblems::Caption FieldProblems::shownCaption(const QWidget *field)
{
    for (const QLabel *label : field->window()->findChildren<QLabel *>()) {
        if (label->buddy() == field && !labelText(label).isEmpty())
            return {labelText(label), label};
    }
    if (!plain(field->accessibleName()).isEmpty())
        return {plain(field->accessibleName()), field};
    // A group of fields and a check box say themselves what they are; a
    // button does where no label names what it changes.
    const auto *button = qobject_cast<const QAbstractButton *>(field);
    const QString ownText = button ? plain(button->text()) : QString();
    if (const auto *group = qobject_cast<const QGroupBox *>(field); group && !plain(group->title()).isEmpty())
        return {plain(group->title()), field};
    if (button && button->isCheckable() && !ownText.isEmpty())
        return {ownText, field};
    // A label that names what it shows and the row beside it.
    if (const auto *label = qobject_cast<const QLabel *>(field); label && label->text().trimmed().endsWith(u':'))
        return {plain(label->text()), field};
    const Caption inLayout = layoutCaption(field);
    if (!inLayout.text.isEmpty())
        return inLayout;
    if (!ownText.isEmpty())
        return {ownText, field};
    for (const QWidget *around = field->parentWidget(); around; around = around->parentWidget()) {
        if (const auto *group = qobject_cast<const QGroupBox *>(around); group && !plain(group->title()).isEmpty())
            return {plain(group->title()), group};
    }
    return {};
}

QString FieldProblems::caption(const QWidget *field)
{
    const Caption shown = shownCaption(field);
    return shown.text.isEmpty() ? field->objectName() : shown.text;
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
