#pragma once
// A rule that moves one field after another (a low and a high threshold kept
// apart) acts on the value the user has finished: on Return, or when the
// cursor leaves the field. The "3" typed first of "35" is no value of the
// user's, and a value the program sets while the user works elsewhere (a
// fill) shows what the device holds; neither runs the rule.
//
//     FinishedEdit::watch(low, [=] { if (high->value() <= low->value()) high->setValue(low->value() + 1); });
//
// Pages run the rules of an edit still under way before they collect
// (finishUnder), and forget what a fill replaced (forgetUnder); FormPage does
// both for its own widgets.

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

// Runs now the rules of the changed fields below `root` (the root included)
// whose edit has not finished: Apply by its shortcut leaves the cursor in
// the field, and what it sends is final.
void finishUnder(QWidget *root);
// Drops the unfinished changes below `root` (the root included): a fill has
// replaced them with what the device holds.
void forgetUnder(QWidget *root);

} // namespace FinishedEdit
