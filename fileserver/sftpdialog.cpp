#include "sftpdialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QErrorMessage>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QThread>

#include <algorithm>

#include "downloadbuttonsdelegate.h"
#include "filebrowserproxymodel.h"
#include "sftpfilesmodel.h"
#include "sftpwatchdog.h"
#include "uiprompts.h"
#include "logcategories.h"

namespace {

constexpr int kPasswordRetryDelayMs = 1000;

// A server entry name becomes a local file name only when it names a file and
// cannot climb out of the folder it is saved to.
bool usableLocalName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/'));
}

} // namespace

SftpDialog::SftpDialog(QWidget *parent, const SftpWorker::Options &options)
    : Retranslatable<QWidget>(parent),
      m_worker(new SftpWorker(options)),
      m_thread(new QThread),
      m_model(std::make_unique<SftpFilesModel>()),
      m_errorWindow(std::make_unique<QErrorMessage>())
{
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
    m_watchdog = new SftpWatchdog(m_worker, options.stallTimeoutMs, this);

    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("filesTable"));
    m_proxy = new FileBrowserProxyModel(m_table);
    m_proxy->setSourceModel(m_model.get());
    m_table->setModel(m_proxy);
    m_delegate = new DownloadButtonsDelegate(m_table);
    m_table->setItemDelegateForColumn(0, m_delegate);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    // Compact rows, yet tall enough for the 18-pixel icons 2 pixels below each row's top.
    m_table->verticalHeader()->setDefaultSectionSize(std::max(m_table->verticalHeader()->minimumSectionSize(), 22));
    m_table->setColumnWidth(0, 30);
    m_table->setColumnWidth(2, 100);
    m_table->setColumnWidth(3, 150);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(1, Qt::AscendingOrder);
    m_table->installEventFilter(this);

    m_downloadButton = new QPushButton(this);
    m_downloadButton->setObjectName(QStringLiteral("downloadButton"));
    m_downloadButton->setEnabled(false);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    // An error naming a long host would not fit in one line: the line shows
    // what fits and never widens the window.
    m_statusText = new QLabel(m_statusBar);
    m_statusText->setObjectName(QStringLiteral("statusText"));
    m_statusText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_statusText->installEventFilter(this);
    m_statusBar->addWidget(m_statusText, 1);
    m_progress = new QProgressBar(m_statusBar);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setFixedSize(200, 10);
    m_progress->setTextVisible(false);
    m_progress->setValue(0);
    m_statusBar->addPermanentWidget(m_progress);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_table, 0, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_downloadButton);
    layout->addLayout(buttons, 1, 0);
    layout->addWidget(m_statusBar, 2, 0);
    resize(700, 500);

    m_passwordRetry = new QTimer(this);
    m_passwordRetry->setObjectName(QStringLiteral("passwordRetry"));
    m_passwordRetry->setSingleShot(true);
    m_passwordRetry->setInterval(kPasswordRetryDelayMs);
    connect(m_passwordRetry, &QTimer::timeout, this, &SftpDialog::askPasswordAgain);

    connect(m_table, &QTableView::doubleClicked, this, &SftpDialog::clickOnRow);
    connect(m_worker, &SftpWorker::errorReceived, this, &SftpDialog::printError, Qt::QueuedConnection);
    connect(this, &SftpDialog::openDir, m_worker, &SftpWorker::changeDir, Qt::QueuedConnection);
    connect(m_worker, &SftpWorker::filesListReceived, this, &SftpDialog::updateTable, Qt::QueuedConnection);
    connect(m_delegate, &DownloadButtonsDelegate::download, this, &SftpDialog::downloadFileRequest,
            Qt::QueuedConnection);
    connect(m_worker, &SftpWorker::sendStatus, this, &SftpDialog::showStatus, Qt::QueuedConnection);
    connect(m_worker, &SftpWorker::sendProgress, this, &SftpDialog::showProgress, Qt::QueuedConnection);
    connect(m_worker, &SftpWorker::accessDenied, this, &SftpDialog::onAccessDenied, Qt::QueuedConnection);
    connect(m_worker, &SftpWorker::unknownHostKey, this, &SftpDialog::onUnknownHostKey, Qt::QueuedConnection);
    connect(m_worker, &SftpWorker::fileDownloaded, this, &SftpDialog::tempFileDownloaded, Qt::QueuedConnection);
    connect(this, &SftpDialog::startAuth, m_worker, &SftpWorker::slotAcceptUserLogin, Qt::QueuedConnection);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SftpDialog::onTableSelectionChanged);
    connect(m_downloadButton, &QPushButton::clicked, this, &SftpDialog::downloadSelected);

    retranslate();
}

SftpDialog::~SftpDialog()
{
    delete m_watchdog;
    m_watchdog = nullptr;
    // The worker closes its sessions as it goes and the thread ends with it.
    closeSessions();
    m_thread->quit();
    if (m_thread->wait(QDeadlineTimer(kWorkerEndWaitMs))) {
        delete m_thread;
    } else {
        // Still inside a call that cutting the connection does not end (libssh
        // reading a known-hosts file that blocks, say), which may never come
        // back. Waiting would hold the program open for good, and the worker
        // and its thread are in use: both are left to end on their own, the
        // worker deleting itself as its thread ends and the thread after it.
        // The worker needs nothing of the window, and the process does not
        // wait for the thread when it exits.
        qCWarning(lcFirmware) << "the file-server worker did not end; it is left to end on its own";
        connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
        if (m_thread->isFinished())
            delete m_thread;
    }
    m_proxy->setSourceModel(nullptr);
}

// ---------------------------------------------------------------------------
// Login

void SftpDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window restored from minimised is still logged in.
    if (event->spontaneous())
        return;
    m_passwordAsks = 0;
    autorization();
}

void SftpDialog::autorization()
{
    emit startAuth(address, password);
}

QString SftpDialog::hostText() const
{
    // The login may hold "@" itself; the host follows the last one.
    return address.section(QLatin1Char('@'), -1);
}

void SftpDialog::onAccessDenied(SftpWorker::LoginFailure why)
{
    // The password is never sent again on its own: the user types it anew.
    if (why != SftpWorker::LoginFailure::WrongPassword || !isVisible() || m_passwordAsks >= kPasswordAsks)
        return;
    m_passwordRetry->start();
}

void SftpDialog::askPasswordAgain()
{
    if (!isVisible() || m_passwordAsks >= kPasswordAsks)
        return;
    ++m_passwordAsks;
    const std::optional<QString> answer = UiPrompts::text(
        this, tr("File server"),
        tr("The file server %1 refused the password. Password:").arg(hostText()), true);
    if (!answer || !isVisible())
        return;
    password = *answer;
    autorization();
}

void SftpDialog::onUnknownHostKey(const QString &fingerprint)
{
    if (!isVisible())
        return;
    const QMessageBox::StandardButton answer = UiPrompts::message(
        this, QMessageBox::Question, tr("File server"),
        tr("The file server %1 is not known yet. Its key has the fingerprint\n%2\n"
           "Trust this key only if it is the one the server's administrator gave you. Trust it and connect?")
            .arg(hostText(), fingerprint),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes || !isVisible())
        return;
    QMetaObject::invokeMethod(m_worker, "trustHostKey", Qt::QueuedConnection, Q_ARG(QString, fingerprint));
    autorization();
}

// ---------------------------------------------------------------------------
// List, status and errors

void SftpDialog::updateTable(QList<FtpFile> files)
{
    m_passwordAsks = 0;
    m_model->setFiles(files);
    // The new list has no selection yet.
    m_downloadButton->setEnabled(false);
}

void SftpDialog::showStatus(const QString &status, const QString &detail)
{
    m_statusSource = status;
    m_statusDetail = detail;
    wordStatus();
}

void SftpDialog::wordStatus()
{
    m_status = QCoreApplication::translate("SftpWorker", m_statusSource.toUtf8().constData());
    if (m_status.contains(QLatin1String("%1")))
        m_status = m_status.arg(m_statusDetail);
    m_statusText->setToolTip(m_status);
    elideStatus();
}

void SftpDialog::elideStatus()
{
    m_statusText->setText(
        m_statusText->fontMetrics().elidedText(m_status, Qt::ElideRight, m_statusText->contentsRect().width()));
}

void SftpDialog::showProgress(int percent)
{
    m_progress->setValue(percent);
}

void SftpDialog::printError(QString message)
{
    qCWarning(lcFirmware).noquote() << message;
    m_errorWindow->showMessage(message);
}

// ---------------------------------------------------------------------------
// Opening entries and downloads

void SftpDialog::clickOnRow(QModelIndex index)
{
    const int kind = index.data(SftpFilesModel::KindRole).toInt();
    const QByteArray name = index.data(SftpFilesModel::RawNameRole).toByteArray();
    if (kind == FtpFile::RegularFile)
        downloadFileRequest(name);
    else
        emit openDir(name);
}

void SftpDialog::downloadFileRequest(QByteArray file)
{
    // The local file takes the name as shown.
    const QString shown = FtpFile::decodeName(file);
    if (!usableLocalName(shown)) {
        UiPrompts::message(this, QMessageBox::Warning, tr("Save file"),
                           tr("The name \"%1\" cannot be used for a local file.").arg(shown));
        return;
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString path = UiPrompts::saveFileName(this, tr("Save file"), folder + QLatin1Char('/') + shown, QString());
    if (path.isEmpty())
        return;
    m_savePath = path;
    QMetaObject::invokeMethod(m_worker, "downloadFile", Qt::QueuedConnection, Q_ARG(QByteArray, file),
                              Q_ARG(QString, path), Q_ARG(bool, false));
}

void SftpDialog::downloadSelected()
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.first().data(SftpFilesModel::KindRole).toInt() != FtpFile::RegularFile)
        return;
    downloadFileRequest(rows.first().data(SftpFilesModel::RawNameRole).toByteArray());
}

void SftpDialog::onTableSelectionChanged()
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    m_downloadButton->setEnabled(rows.first().data(SftpFilesModel::KindRole).toInt() == FtpFile::RegularFile);
}

void SftpDialog::tempFileDownloaded(bool temp)
{
    if (!temp)
        qCDebug(lcFirmware) << m_savePath << "downloaded";
}

bool SftpDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_statusText && event->type() == QEvent::Resize) {
        elideStatus();
        return false;
    }
    if (watched == m_table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_table->selectionModel()->hasSelection()) {
                clickOnRow(m_table->currentIndex());
                return true;
            }
        } else if (key == Qt::Key_Backspace) {
            emit openDir(QByteArrayLiteral(".."));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Closing and language

void SftpDialog::closeSessions()
{
    // A download waiting on a server that stopped answering would only see a
    // stop after its next block: the cut ends it at once, without a message,
    // and the requests queued behind it run.
    m_worker->abort();
    QMetaObject::invokeMethod(m_worker, &SftpWorker::closeSessions, Qt::QueuedConnection);
}

void SftpDialog::closeEvent(QCloseEvent *event)
{
    m_passwordRetry->stop();
    closeSessions();
    m_model->clear();
    m_downloadButton->setEnabled(false);
    QWidget::closeEvent(event);
}

void SftpDialog::retranslate()
{
    setWindowTitle(tr("Available files"));
    // A window without a parent gets no title of its own.
    m_errorWindow->setWindowTitle(tr("File server"));
    m_downloadButton->setText(tr("Download file"));
    wordStatus();
}
