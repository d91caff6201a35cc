// The file server's login on a machine whose libssh loads but lacks a
// function the worker calls: the login fails as without libssh, naming
// what is missing, and the program goes on.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <unistd.h>

#include "sftpworker.h"
#include "workerrun.h"

class TestLibsshIncomplete : public QObject
{
    Q_OBJECT

private slots:
    void loginFailsNamingTheMissingFunction();
};

void TestLibsshIncomplete::loginFailsNamingTheMissingFunction()
{
    QTemporaryDir dir;
    WorkerRun run(loopbackOptions(dir.filePath(QStringLiteral("known_hosts"))));
    // Nothing listens there: libssh is refused before any connection.
    run.login(QStringLiteral("user@127.0.0.1:1"), QStringLiteral("password"));
    QVERIFY(run.sync());
    QCOMPARE(run.successes, 0);
    QCOMPARE(run.denied, QList<SftpWorker::LoginFailure>{SftpWorker::LoginFailure::Unreachable});
    const QString status = run.statuses.last();
    QVERIFY2(status.startsWith(QLatin1String("Cannot reach the file server: "))
                 && status.contains(QLatin1String("ssh_session_is_known_server")),
             qPrintable(status));

    // Asked again, it says the same and still calls nothing of libssh.
    run.login(QStringLiteral("user@127.0.0.1:1"), QStringLiteral("password"));
    QVERIFY(run.sync());
    QCOMPARE(run.denied.size(), 2);
    QCOMPARE(run.statuses.last(), status);
}

int main(int argc, char *argv[])
{
    // The loader reads LD_LIBRARY_PATH when a program starts, so the test
    // starts again with the stub's folder on it.
    const QByteArray stubFolder = LIBSSH_STUB_DIR;
    if (qgetenv("LD_LIBRARY_PATH") != stubFolder) {
        qputenv("LD_LIBRARY_PATH", stubFolder);
        execv("/proc/self/exe", argv);
        std::perror("execv");
        return 1;
    }
    QCoreApplication app(argc, argv);
    TestLibsshIncomplete test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_libsshincomplete.moc"
