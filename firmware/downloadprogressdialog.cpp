/*
 * Builds the progress window with its OK box disabled and a cancel button that only passes its
 * click on as cancelClicked. setCurrentProgress() feeds the bar and, once the received count
 * equals the total, enables OK, shows the completion text and disables cancel.
 */
#include "downloadprogressdialog.h"
#include "ui_downloadprogressdialog.h"

#include <QPushButton>

DownloadProgressDialog::DownloadProgressDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::DownloadProgressDialog)
{
    ui->setupUi(this);
    // OK is usable only once setCurrentProgress() has seen received equal to total.
    ui->buttonBox->setEnabled(false);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->cancelButton, &QPushButton::clicked, this, &DownloadProgressDialog::cancelClicked);
}

DownloadProgressDialog::~DownloadProgressDialog()
{
    delete ui;
}

void DownloadProgressDialog::setCurrentProgress(long long bytesReceived, long long bytesTotal)
{
    // A server that sends no length gives -1: the bar then shows only that
    // something is going on.
    ui->progressBar->setMaximum(bytesTotal < 0 ? 0 : int(bytesTotal));
    ui->progressBar->setValue(int(bytesReceived));
    // With 500 of 1000 the window is left as it is; with 1000 of 1000 it switches to the finished
    // state.
    if (bytesReceived != bytesTotal)
        return;
    ui->buttonBox->setEnabled(true);
    ui->label->setText(tr("Firmware download is completed!"));
    ui->cancelButton->setEnabled(false);
}
