#pragma once
// What Apply and Export say when the fields of a page cannot go out as they
// show: each field is named by its caption as the user sees it.
//
//     QString problem = FieldProblems::describe(FinishedEdit::takeUnshownUnder(page), bindings.numbersNotStored(),
//                                               bindings.textsNotStored());

#include <QList>
#include <QString>

class QLabel;
class QWidget;

namespace FieldProblems {

// A number field whose text its parameter field cannot store, and the
// values that field can hold.
struct Unstored {
    QWidget *field = nullptr;
    qint64 least = 0;
    qint64 most = 0;
};

// A text field whose text its parameter field cannot store: longer than
// the `most` bytes the field holds, or with characters its input mask does
// not take (only Latin letters and the digits 0 to 9 are stored there).
struct UnstoredText {
    QWidget *field = nullptr;
    int most = 0;
    bool tooLong = false; // else characters the mask does not take
};

// The caption a user sees for `field` and the widget that shows it: the
// label it is the buddy of, else the name it gives itself (its accessible
// name; a group's title, a check box's text, a label's own text that ends
// in a colon), else the label before it in its row, or the tick box or
// button that stands there in its place, the nearest that ends in a colon if
// any (with its column's header in a table of like fields, or where fields
// side by side share the row's caption; a label that shows a value beside
// its own row's caption, a reading or a count, heads no column), else a
// button's own text, else the title of the group around it. Shortcut marks
// and a closing colon are left out, and a caption broken over lines reads
// as one. Empty, with no source, where it has none.
struct Caption {
    QString text;
    const QWidget *source = nullptr;
};
Caption shownCaption(const QWidget *field);
// shownCaption's text, or the field's object name where it has none.
QString caption(const QWidget *field);
// A caption's text as shownCaption gives it.
QString plainText(const QString &text);
// The caption `label` gives what it stands beside: its accessible name
// where it has one (a label that shows a value in its caption, "Input 2
// (off):", names itself without the value), else its text, as plainText.
QString labelText(const QLabel *label);
// The caption of a field in a table of like fields: its row's caption,
// then its column's.
QString cellText(const QString &row, const QString &column);
// The header above `field` where it stands in a column of like fields in a
// table; empty, with no source, elsewhere.
Caption columnHeader(const QWidget *field);

// Why nothing is written: finishing an edit changed what `changed` show,
// `unstored` hold numbers their fields cannot store, or `texts` texts theirs
// cannot store. Empty when all are.
QString describe(const QList<QWidget *> &changed, const QList<Unstored> &unstored,
                 const QList<UnstoredText> &texts = {});

} // namespace FieldProblems
