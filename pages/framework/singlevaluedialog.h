#pragma once
// The layout the small one-value dialogs share: a label, its input beside it,
// and OK and Cancel below.

class QDialog;
class QDialogButtonBox;
class QLabel;
class QWidget;

namespace SingleValueDialog {

// OK and Cancel, accepting and rejecting the dialog.
QDialogButtonBox *makeButtons(QDialog *dialog);
// Puts the label (buddy of the input), the input and the buttons in place.
void layOut(QDialog *dialog, QLabel *label, QWidget *input, QDialogButtonBox *buttons);

} // namespace SingleValueDialog
