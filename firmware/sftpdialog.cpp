/*
 * Fills the file-server window with one centred, word-wrapped message at 700 by 500 pixels; its
 * title and text are set in translate(), which runs at construction and again on every language
 * change.
 */
#include "sftpdialog.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

SftpDialog::SftpDialog(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    messageLabel = new QLabel(this);
    messageLabel->setWordWrap(true);
    messageLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(messageLabel);
    resize(700, 500);
    translate();
}

void SftpDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        translate();
    QWidget::changeEvent(event);
}

void SftpDialog::translate()
{
    setWindowTitle(tr("Available files"));
    messageLabel->setText(tr("Browsing the file server is not available in this version."));
}
