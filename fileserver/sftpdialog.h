#pragma once
// Window of the maker's file server: lists the server's folders, lets the
// user walk them with the mouse or the keyboard and saves a chosen file
// locally. Every showing logs in anew and closing ends the connection. All
// network work is done by an SftpWorker in a thread of its own; the window
// only sends it requests and shows its answers.

#include <QList>
#include <QModelIndex>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "ftpfile.h"
#include "sftpworker.h"

#include "retranslatable.h"

class DownloadButtonsDelegate;
class FileBrowserProxyModel;
class QErrorMessage;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTableView;
class QThread;
class SftpFilesModel;
class SftpWatchdog;

class SftpDialog : public Retranslatable<QWidget>
{
    Q_OBJECT

public:
    explicit SftpDialog(QWidget *parent = nullptr,
                        const SftpWorker::Options &options = SftpWorker::Options::fromSettings());
    ~SftpDialog() override;

    // Login name, at sign, host, colon and port.
    QString address;
    // Held only in memory for the logins; never written to a log or a file.
    QString password;

    SftpWorker *worker() const { return m_worker; }
    SftpFilesModel *filesModel() const { return m_model.get(); }
    QErrorMessage *errorWindow() const { return m_errorWindow.get(); }

    // A refused password is asked for again at most this often in a row.
    static constexpr int kPasswordAsks = 3;
    // How long destruction waits for the worker to end before leaving it.
    static constexpr int kWorkerEndWaitMs = 3000;

signals:
    // The entry's name as the server's bytes, or "..".
    void openDir(QByteArray path);
    void startAuth(QString addr, QString pass);

public slots:
    void autorization();
    void printError(QString message);
    void updateTable(QList<FtpFile> files);
    // `file`: the entry's name as the server's bytes.
    void downloadFileRequest(QByteArray file);
    void onTableSelectionChanged();
    void clickOnRow(QModelIndex index);
    void tempFileDownloaded(bool temp);
    void retranslate() override;

public:
    // `status` is the worker's source text (see SftpWorker::sendStatus),
    // worded now and again after a language switch.
    void showStatus(const QString &status, const QString &detail = QString());
    void showProgress(int percent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onAccessDenied(SftpWorker::LoginFailure why);
    void onUnknownHostKey(const QString &fingerprint);
    void askPasswordAgain();
    void downloadSelected();
    // Cuts a running request off and queues the end of the sessions.
    void closeSessions();
    QString hostText() const;
    void elideStatus();
    void wordStatus();

    SftpWorker *m_worker;
    QThread *m_thread;
    SftpWatchdog *m_watchdog;
    QTableView *m_table;
    std::unique_ptr<SftpFilesModel> m_model;
    FileBrowserProxyModel *m_proxy;
    DownloadButtonsDelegate *m_delegate;
    QPushButton *m_downloadButton;
    QProgressBar *m_progress;
    QStatusBar *m_statusBar;
    // Shows as much of m_status as fits; the tooltip holds all of it.
    QLabel *m_statusText = nullptr;
    QString m_statusSource;
    QString m_statusDetail;
    QString m_status;
    std::unique_ptr<QErrorMessage> m_errorWindow;
    QString m_savePath;

    // Questions after a refused password, counted since the last success or
    // showing; the next one waits a second.
    int m_passwordAsks = 0;
    QTimer *m_passwordRetry;
};
