/*
 * Builds the frame the small one-value dialogs share: makeButtons ties OK and Cancel to accept and
 * reject, and layOut puts the label and input on one row with the buttons across both columns
 * below.
 */
#include "singlevaluedialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

namespace SingleValueDialog {

QDialogButtonBox *makeButtons(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

void layOut(QDialog *dialog, QLabel *label, QWidget *input, QDialogButtonBox *buttons)
{
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *grid = new QGridLayout(dialog);
    grid->addWidget(label, 0, 0);
    grid->addWidget(input, 0, 1);
    grid->addWidget(buttons, 1, 0, 1, 2);
    // As the buddy, the input takes the focus when the label's shortcut is pressed.
    label->setBuddy(input);
}

} // namespace SingleValueDialog
