// The file-server window, headless, against a private sshd on 127.0.0.1:
// login on showing, browsing with the keyboard, the download button, the save
// dialog, closing, a refused password, an unknown server key, a status too
// long for its line, names that are not UTF-8, a whole session's log without
// the password, and the end of the program while the worker cannot end.
#include <QApplication>
#include <QDir>
#include <QErrorMessage>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <memory>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "apptranslation.h"
#include "loopbacksshd.h"
#include "prompt_recorder.h"
#include "sftpdialog.h"
#include "sftpfilesmodel.h"
#include "stallingrelay.h"
#include "testfiles.h"
#include "widgetlookup.h"
#include "workerrun.h"

namespace {

// Every line of the message log, from every thread.
QMutex logMutex;
QStringList capturedLog;
void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    const QMutexLocker lock(&logMutex);
    capturedLog << message;
}

// The whole status, however much of it the line shows.
QString statusOf(const SftpDialog &window)
{
    return child<QLabel>(&window, "statusText")->toolTip();
}

} // namespace

class TestSftpDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void browseAndDownload();
    void refusedLocalNames();
    void showingLogsInOnce();
    void closeClearsTheList();
    void closeDuringStalledDownload();
    void destroyedWhileWorkerBlocked();
    void refusedPasswordAsksAgain();
    void unknownKeyIsAsked_data();
    void unknownKeyIsAsked();
    void longStatusShowsWhatFits();
    void namesNotUtf8();
    void wholeSessionNeverLogsThePassword();
    void russianTexts();

private:
    std::unique_ptr<SftpDialog> openWindow(const QString &password, const QString &knownHosts = QString());
    int rowOf(SftpDialog &window, const QString &name) const;
    void select(SftpDialog &window, const QString &name) const;
    void pressKey(SftpDialog &window, Qt::Key key) const;

    LoopbackSshd m_sshd;
    QTemporaryDir m_scratch;
    QString m_knownHosts;
};

void TestSftpDialog::initTestCase()
{
    QVERIFY2(m_sshd.start(), qPrintable(m_sshd.error()));
    m_knownHosts = m_scratch.filePath(QStringLiteral("known_hosts"));
    QVERIFY(writeFileBytes(m_knownHosts, m_sshd.knownHostsLine()));
}

std::unique_ptr<SftpDialog> TestSftpDialog::openWindow(const QString &password, const QString &knownHosts)
{
    auto window = std::make_unique<SftpDialog>(nullptr, loopbackOptions(knownHosts.isEmpty() ? m_knownHosts : knownHosts));
    window->address = m_sshd.address();
    window->password = password;
    window->show();
    return window;
}

int TestSftpDialog::rowOf(SftpDialog &window, const QString &name) const
{
    QAbstractItemModel *model = child<QTableView>(&window, "filesTable")->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 1).data(SftpFilesModel::NameRole).toString() == name)
            return row;
    }
    return -1;
}

void TestSftpDialog::select(SftpDialog &window, const QString &name) const
{
    auto *table = child<QTableView>(&window, "filesTable");
    const int row = rowOf(window, name);
    QVERIFY2(row >= 0, qPrintable(name));
    table->setFocus();
    table->selectRow(row);
}

void TestSftpDialog::pressKey(SftpDialog &window, Qt::Key key) const
{
    QTest::keyClick(child<QTableView>(&window, "filesTable"), key);
}

void TestSftpDialog::browseAndDownload()
{
    PromptRecorder prompts;
    auto window = openWindow(LoopbackSshd::password());
    SftpFilesModel *model = window->filesModel();
    QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() > 0, 30000);
    QSignalSpy opened(window.get(), &SftpDialog::openDir);
    QStringList statuses;
    connect(window->worker(), &SftpWorker::sendStatus, this, [&statuses](const QString &s) { statuses << s; });

    // ".." on top, folders above files.
    QCOMPARE(rowOf(*window, QStringLiteral("..")), 0);
    QVERIFY(rowOf(*window, QStringLiteral("fw")) < rowOf(*window, QStringLiteral("data1m.bin")));

    // Return without a selection opens nothing.
    pressKey(*window, Qt::Key_Return);
    QCOMPARE(opened.size(), 0);

    auto *button = child<QPushButton>(window.get(), "downloadButton");
    QVERIFY(!button->isEnabled());
    select(*window, QStringLiteral("fw"));
    QVERIFY(!button->isEnabled());
    pressKey(*window, Qt::Key_Return);
    QCOMPARE(opened.takeFirst().first().toString(), QStringLiteral("fw"));
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(*window, QStringLiteral("device.nrbf")) >= 0, 30000);
    QVERIFY(rowOf(*window, QStringLiteral("sub")) >= 0);
    pressKey(*window, Qt::Key_Backspace);
    QCOMPARE(opened.takeFirst().first().toString(), QStringLiteral(".."));
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(*window, QStringLiteral("data1m.bin")) >= 0, 30000);

    // A file enables the button; the save dialog proposes the home folder
    // while there is no downloads folder, and a cancel sends nothing.
    select(*window, QStringLiteral("data100k.bin"));
    QVERIFY(button->isEnabled());
    statuses.clear();
    button->click();
    QCOMPARE(prompts.fileDialogs.size(), 1);
    QVERIFY(prompts.fileDialogs.first().save);
    QCOMPARE(prompts.fileDialogs.first().caption, QStringLiteral("Save file"));
    QCOMPARE(prompts.fileDialogs.first().dir, QDir::homePath() + QStringLiteral("/data100k.bin"));
    QVERIFY(syncWorker(window->worker(), this));
    QVERIFY(statuses.isEmpty());

    // With a downloads folder it is proposed instead, and the file arrives.
    QVERIFY(QDir::home().mkpath(QStringLiteral("Downloads")));
    const QString dest = m_scratch.filePath(QStringLiteral("chosen.bin"));
    prompts.files << dest;
    button->click();
    QCOMPARE(prompts.fileDialogs.last().dir, QDir::homePath() + QStringLiteral("/Downloads/data100k.bin"));
    QVERIFY(syncWorker(window->worker(), this));
    QCOMPARE(readFileBytes(dest), LoopbackSshd::content(100000));
    QCOMPARE(statusOf(*window), QString());
    QVERIFY(window->errorWindow()->isHidden());
    QVERIFY(QDir::home().rmdir(QStringLiteral("Downloads")));
}

void TestSftpDialog::refusedLocalNames()
{
    PromptRecorder prompts;
    SftpDialog window(nullptr, loopbackOptions(m_knownHosts));
    for (const QByteArray &name : {QByteArray(), QByteArray("."), QByteArray(".."), QByteArray("../x"),
                                   QByteArray("/etc/passwd")}) {
        window.downloadFileRequest(name);
    }
    QCOMPARE(prompts.fileDialogs.size(), 0);
    QCOMPARE(prompts.messages.size(), 5);
    QCOMPARE(prompts.messages.first().icon, QMessageBox::Warning);
}

void TestSftpDialog::showingLogsInOnce()
{
    SftpDialog window(nullptr, loopbackOptions(m_knownHosts));
    window.address = m_sshd.address();
    window.password = LoopbackSshd::password();
    QSignalSpy logins(&window, &SftpDialog::startAuth);
    window.show();
    window.show();
    window.raise();
    QCOMPARE(logins.size(), 1);
    QCOMPARE(logins.first().at(0).toString(), m_sshd.address());
    window.close();
    window.show();
    QCOMPARE(logins.size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(window.filesModel()->rowCount() > 0, 30000);
}

void TestSftpDialog::closeClearsTheList()
{
    auto window = openWindow(LoopbackSshd::password());
    QTRY_VERIFY_WITH_TIMEOUT(window->filesModel()->rowCount() > 0, 30000);
    window->close();
    QCOMPARE(window->filesModel()->rowCount(), 0);
    QVERIFY(!child<QPushButton>(window.get(), "downloadButton")->isEnabled());
    // The sessions are gone: a listing asked for afterwards brings nothing.
    emit window->openDir(QByteArrayLiteral("fw"));
    QVERIFY(syncWorker(window->worker(), this));
    QCOMPARE(window->filesModel()->rowCount(), 0);
}

void TestSftpDialog::closeDuringStalledDownload()
{
    // The server stops sending mid-file and the user closes the window: the
    // download ends at once and quietly, so the window shown again lists the
    // files long before the stall watchdog (30 s) would have cut the line.
    PromptRecorder prompts;
    StallingRelay relay(m_sshd.port());
    QVERIFY(relay.listen());
    SftpWorker::Options options = loopbackOptions(m_knownHosts);
    options.pinnedFingerprint = m_sshd.hostKeyFingerprint();
    SftpDialog window(nullptr, options);
    window.address = m_sshd.address(LoopbackSshd::user(), relay.port());
    window.password = LoopbackSshd::password();
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(window, QStringLiteral("data1m.bin")) >= 0, 30000);

    QTemporaryDir folder;
    const QString dest = folder.filePath(QStringLiteral("stalled.bin"));
    prompts.files << dest;
    relay.stallAfter(200000);
    select(window, QStringLiteral("data1m.bin"));
    child<QPushButton>(&window, "downloadButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(child<QProgressBar>(&window, "progressBar")->value() > 0, 30000);
    window.close();

    relay.stallAfter(-1);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(window, QStringLiteral("data1m.bin")) >= 0, 5000);
    QVERIFY(syncWorker(window.worker(), this));
    QVERIFY(window.errorWindow()->isHidden());
    QVERIFY(prompts.messages.isEmpty());
    QVERIFY(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestSftpDialog::destroyedWhileWorkerBlocked()
{
    // A known-hosts file that never gives its contents holds the worker
    // inside libssh, where no cut of the connection reaches: the window is
    // closed and destroyed, and the program still ends.
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("known_hosts"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--blocked-worker"), m_sshd.address(), fifo});
    const bool ended = child.waitForFinished(60000);
    const QByteArray output = child.readAllStandardOutput();
    if (!ended)
        child.kill();
    QVERIFY2(ended, output.constData());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(output, QByteArray("blocked\ndestroyed\n"));
}

void TestSftpDialog::refusedPasswordAsksAgain()
{
    PromptRecorder prompts;
    const QString wrong = QStringLiteral("wrong-1");
    prompts.texts << QStringLiteral("wrong-2") << QStringLiteral("wrong-3") << QStringLiteral("wrong-4");
    auto window = openWindow(wrong);
    QList<SftpWorker::LoginFailure> denied;
    connect(window->worker(), &SftpWorker::accessDenied, this,
            [&denied](SftpWorker::LoginFailure why) { denied << why; });

    // Each refusal asks for the password again, three times in a row, and
    // the last refusal asks no more.
    QTRY_COMPARE_WITH_TIMEOUT(denied.size(), 4, 30000);
    QCOMPARE(prompts.textPrompts.size(), 3);
    for (const RecordedTextPrompt &prompt : std::as_const(prompts.textPrompts))
        QVERIFY(prompt.password);
    QCOMPARE(denied.count(SftpWorker::LoginFailure::WrongPassword), 4);
    QVERIFY(!window->findChild<QTimer *>(QStringLiteral("passwordRetry"))->isActive());
    QCOMPARE(statusOf(*window),
             QStringLiteral("Wrong login or password, please try again"));
    QCOMPARE(window->filesModel()->rowCount(), 0);

    // A new showing starts afresh, and a right password logs in.
    window->close();
    prompts.texts << LoopbackSshd::password();
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(window->filesModel()->rowCount() > 0, 30000);
    QCOMPARE(prompts.textPrompts.size(), 4);

    // A hidden window asks nothing.
    window->close();
    window->password = wrong;
    window->show();
    window->hide();
    QTRY_COMPARE_WITH_TIMEOUT(denied.size(), 6, 30000);
    QVERIFY(!window->findChild<QTimer *>(QStringLiteral("passwordRetry"))->isActive());
    QCOMPARE(prompts.textPrompts.size(), 4);
}

void TestSftpDialog::unknownKeyIsAsked_data()
{
    QTest::addColumn<bool>("trust");
    QTest::newRow("trusted") << true;
    QTest::newRow("not trusted") << false;
}

void TestSftpDialog::unknownKeyIsAsked()
{
    QFETCH(bool, trust);
    PromptRecorder prompts;
    prompts.answers << (trust ? QMessageBox::Yes : QMessageBox::No);
    QTemporaryDir folder;
    const QString knownHosts = folder.filePath(QStringLiteral("known_hosts"));
    auto window = openWindow(LoopbackSshd::password(), knownHosts);
    QTRY_COMPARE_WITH_TIMEOUT(prompts.messages.size(), 1, 30000);
    QCOMPARE(prompts.messages.first().icon, QMessageBox::Question);
    QVERIFY(prompts.messages.first().text.contains(m_sshd.hostKeyFingerprint()));
    QVERIFY(syncWorker(window->worker(), this));
    if (trust) {
        QVERIFY(window->filesModel()->rowCount() > 0);
        QCOMPARE(readFileBytes(knownHosts).split(' ').value(2).trimmed(), m_sshd.knownHostsLine().split(' ').at(2).trimmed());
    } else {
        QCOMPARE(window->filesModel()->rowCount(), 0);
        QVERIFY(!QFile::exists(knownHosts));
        QCOMPARE(statusOf(*window),
                 QStringLiteral("The file server is not known yet"));
    }
}

void TestSftpDialog::longStatusShowsWhatFits()
{
    auto window = openWindow(LoopbackSshd::password());
    QTRY_VERIFY_WITH_TIMEOUT(window->filesModel()->rowCount() > 0, 30000);
    QVERIFY(syncWorker(window->worker(), this));
    auto *line = child<QLabel>(window.get(), "statusText");
    const int width = window->width();
    const QString full = QStringLiteral("Cannot reach the file server: Failed to resolve hostname files.")
                         + QString(120, QLatin1Char('n')) + QStringLiteral(".example");
    const int fullWidth = line->fontMetrics().horizontalAdvance(full);
    QVERIFY(fullWidth > width);

    // Cut with an ellipsis inside the line, the whole text in the tooltip,
    // and the window no wider.
    const auto showsWhatFits = [&] {
        const QString shown = line->text();
        return shown.size() < full.size() && shown.endsWith(QChar(0x2026)) && full.startsWith(shown.chopped(1))
               && line->fontMetrics().horizontalAdvance(shown) <= line->contentsRect().width();
    };
    window->showStatus(full);
    QVERIFY(showsWhatFits());
    QCOMPARE(line->toolTip(), full);
    QCOMPARE(window->width(), width);

    // A window wide enough shows it whole; narrowed again, it cuts again.
    window->resize(fullWidth + 400, window->height());
    QTRY_COMPARE(line->text(), full);
    window->resize(width, window->height());
    QTRY_VERIFY(showsWhatFits());
    QCOMPARE(line->toolTip(), full);

    window->showStatus(QStringLiteral("Authorization success"));
    QCOMPARE(line->text(), QStringLiteral("Authorization success"));
    QCOMPARE(line->toolTip(), QStringLiteral("Authorization success"));
    window->showStatus(QString());
    QCOMPARE(line->text(), QString());
    QCOMPARE(line->toolTip(), QString());
}

void TestSftpDialog::namesNotUtf8()
{
    // Names in the Cyrillic Windows code page show decoded; the save dialog
    // proposes the name as shown, and the server's own bytes open the folder
    // and fetch the file.
    PromptRecorder prompts;
    auto window = openWindow(LoopbackSshd::password());
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(*window, QStringLiteral("legacy")) >= 0, 30000);
    select(*window, QStringLiteral("legacy"));
    pressKey(*window, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(*window, QStringLiteral("Отчёт.txt")) >= 0, 30000);
    QVERIFY(rowOf(*window, QStringLiteral("Папка")) >= 0);

    const QString dest = m_scratch.filePath(QStringLiteral("report.txt"));
    prompts.files << dest;
    select(*window, QStringLiteral("Отчёт.txt"));
    pressKey(*window, Qt::Key_Return);
    QCOMPARE(prompts.fileDialogs.size(), 1);
    QVERIFY(prompts.fileDialogs.first().dir.endsWith(QStringLiteral("/Отчёт.txt")));
    QVERIFY(syncWorker(window->worker(), this));
    QCOMPARE(readFileBytes(dest), LoopbackSshd::content(50));

    select(*window, QStringLiteral("Папка"));
    pressKey(*window, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(*window, QStringLiteral("inner.bin")) >= 0, 30000);
    QVERIFY(window->errorWindow()->isHidden());
}

void TestSftpDialog::wholeSessionNeverLogsThePassword()
{
    capturedLog.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    const QString wrong = QStringLiteral("Wrong-Guess-314");
    {
        PromptRecorder prompts;
        prompts.texts << LoopbackSshd::password();
        auto window = openWindow(wrong);
        QTRY_VERIFY_WITH_TIMEOUT(window->filesModel()->rowCount() > 0, 30000);

        // A file gone from the server since the listing: the error window
        // says so.
        QVERIFY(m_sshd.addFile(QStringLiteral("vanishing.bin"), 10));
        emit window->openDir(QByteArrayLiteral("fw"));
        emit window->openDir(QByteArrayLiteral(".."));
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(*window, QStringLiteral("vanishing.bin")) >= 0, 30000);
        QVERIFY(QFile::remove(QDir(m_sshd.homePath()).filePath(QStringLiteral("vanishing.bin"))));
        prompts.files << m_scratch.filePath(QStringLiteral("vanished.bin"));
        select(*window, QStringLiteral("vanishing.bin"));
        pressKey(*window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(window->errorWindow()->isVisible(), 30000);
        QVERIFY(window->errorWindow()->findChild<QTextEdit *>()->toPlainText().startsWith(
            QStringLiteral("Cannot open file:")));
        QCOMPARE(window->errorWindow()->windowTitle(), QStringLiteral("File server"));
        QVERIFY(!QFile::exists(m_scratch.filePath(QStringLiteral("vanished.bin"))));
        QCOMPARE(statusOf(*window), QString());
        window->close();
    }
    qInstallMessageHandler(previous);
    const QMutexLocker lock(&logMutex);
    const QString log = capturedLog.join(QLatin1Char('\n'));
    QVERIFY(log.contains(QStringLiteral("SSH authentication success!")));
    QVERIFY(!log.contains(LoopbackSshd::password()));
    QVERIFY(!log.contains(wrong));
}

void TestSftpDialog::russianTexts()
{
    AppTranslation russian;
    QVERIFY(russian.load());
    russian.install();
    SftpDialog window(nullptr, loopbackOptions(m_knownHosts));
    QCOMPARE(window.windowTitle(), QStringLiteral("Доступные файлы"));
    QCOMPARE(child<QPushButton>(&window, "downloadButton")->text(), QStringLiteral("Скачать файл"));
    QCOMPARE(window.filesModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Имя"));
    // The worker's status, with the reason it names, follows a switch too.
    emit window.worker()->sendStatus(QStringLiteral("Cannot reach the file server: %1"), QStringLiteral("timeout"));
    QTRY_COMPARE(statusOf(window), QStringLiteral("Нет связи с файловым сервером: timeout"));
    russian.remove();
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&window, &change);
    QCOMPARE(window.windowTitle(), QStringLiteral("Available files"));
    QCOMPARE(statusOf(window), QStringLiteral("Cannot reach the file server: timeout"));
}

// The child of destroyedWhileWorkerBlocked: a window whose worker is held
// inside libssh for good, destroyed as the main window destroys it at the end
// of the run. Prints what it got through.
int runBlockedWorker(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QByteArray fifo = argv[3];
    auto *window = new SftpDialog(nullptr, loopbackOptions(QFile::decodeName(fifo)));
    window->address = QString::fromLocal8Bit(argv[2]);
    window->password = LoopbackSshd::password();
    pid_t worker = 0;
    QMetaObject::invokeMethod(window->worker(), [&worker] { worker = ::gettid(); }, Qt::BlockingQueuedConnection);
    window->show();
    // libssh opens the known hosts when it checks the server's key; with no
    // writer ever, opening the FIFO waits for good. The worker's thread is
    // seen waiting there by the system call it is in.
    const QByteArray syscallFile = "/proc/self/task/" + QByteArray::number(worker) + "/syscall";
    const auto openingFifo = [&] {
        const QList<QByteArray> call = readFileBytes(QString::fromLatin1(syscallFile)).simplified().split(' ');
        if (call.size() < 3 || call.at(0).toLong() != SYS_openat)
            return false;
        bool ok = false;
        const auto path = reinterpret_cast<const char *>(call.at(2).toULongLong(&ok, 16));
        return ok && path && fifo == path;
    };
    if (!QTest::qWaitFor(openingFifo, 30000))
        return 2;
    std::fputs("blocked\n", stdout);
    std::fflush(stdout);
    window->close();
    delete window;
    std::fputs("destroyed\n", stdout);
    std::fflush(stdout);
    return 0;
}

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], "--blocked-worker") == 0)
        return runBlockedWorker(argc, argv);

    // The save dialog's proposals depend on the home and downloads folders.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    QApplication app(argc, argv);
    TestSftpDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sftpdialog.moc"
