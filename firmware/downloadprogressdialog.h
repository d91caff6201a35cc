#pragma once
// A small window for the progress of a firmware download: a bar, and an OK
// button that becomes usable once everything has arrived.

#include <QDialog>

namespace Ui {
class DownloadProgressDialog;
}

class DownloadProgressDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DownloadProgressDialog(QWidget *parent = nullptr);
    ~DownloadProgressDialog() override;

    // Equal numbers mean the download is complete, (0, 0) included.
    void setCurrentProgress(long long bytesReceived, long long bytesTotal);

signals:
    void cancelClicked();

private:
    Ui::DownloadProgressDialog *ui;
};
