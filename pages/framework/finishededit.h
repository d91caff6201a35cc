#pragma once
// A rule that moves one field after another (a low and a high threshold kept
// apart) acts on the value the user has finished: on Return, or when the
// cursor leaves the field, whatever the field holds then (an emptied field
// too, which a validator does not let finish). The "3" typed first of "35"
// is no value of the user's, and a value the program sets while the user
// works elsewhere (a fill) shows what the device holds; neither runs the rule.
//
//     FinishedEdit::watch(low, [=] { if (high->value() <= low->value()) high->setValue(low->value() + 1); });
//
// Pages finish an edit still under way before they collect (finishUnder),
// and forget what a fill replaced (forgetUnder); FormPage does both for its
// own widgets. What finishing changed on screen is kept until the program
// next waits for the user: an Apply that finished the edit itself (by its
// shortcut, or by the click that took the cursor out of the field) takes it
// (takeUnshownUnder) and refuses, so the user sees what goes out first.

#include <QList>

#include <functional>

class QLineEdit;
class QSpinBox;
class QWidget;

namespace FinishedEdit {

// Runs `rule` once an edit of `box` that changed its value is finished
// (typed, stepped, turned with the wheel); the changes a fill makes are
// dropped by forgetUnder.
void watch(QSpinBox *box, std::function<void()> rule);
// The same for a number typed into `edit` (only typing counts).
void watch(QLineEdit *edit, std::function<void()> rule);

// Finishes now, as leaving the field would, the edits below `root` (the
// root included) that have not finished: a spin box showing a text it
// cannot take shows its value again, and the rules of changed fields run.
// Apply by its shortcut leaves the cursor in the field, and what it sends
// is final.
void finishUnder(QWidget *root);
// Drops the unfinished changes below `root` (the root included): a fill has
// replaced them with what the device holds.
void forgetUnder(QWidget *root);

// The fields below `root` (the root included) whose shown value finishing
// an edit changed while the program has not yet waited for the user since,
// in the order they changed; they are no longer kept.
QList<QWidget *> takeUnshownUnder(QWidget *root);

} // namespace FinishedEdit
