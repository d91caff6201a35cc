/*
 * Applies the shared MaxLogLines cap to one text box.
 */
#include "logbox.h"

#include <QPlainTextEdit>

void configureLogBox(QPlainTextEdit *box)
{
    box->setMaximumBlockCount(MaxLogLines);
}
