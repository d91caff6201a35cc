// File-server download speed: a 64 MiB file from a private sshd on 127.0.0.1,
// through the worker and through OpenSSH's own sftp client, interleaved in
// one run. Every round logs the worker in afresh and downloads the file a few
// times in that login, then runs the client's "get" and "get -f", each in a
// login of its own. A connection's speed can be settled at login (the
// algorithms it agrees on, the state its socket falls into), so each login's
// downloads are printed together with the algorithms it agreed on: a login
// that is slow throughout shows as such instead of hiding in a best-of.
//
// The client's time is its run less the median of runs that only log in and
// out. The worker saves through QSaveFile, which flushes the file to disk
// before it replaces the destination, like the client's "get -f"; the plain
// "get" leaves the data in the page cache. Every login of the worker must
// reach at least 0.8 times the client's median "get" (its own median download
// against the client's median); the ratio to "get -f" is printed beside it.
//   fileserver_bench [rounds, default 6] [downloads per login, default 3]
// (as root: the sshd runs in a mount namespace). On a machine busy with other
// work, `chrt -r 5 bench/fileserver_bench` keeps that work from setting the
// times: there the processors' share, not the transfer, decides them.

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <time.h>

#include "loopbacksshd.h"
#include "testfiles.h"
#include "workerrun.h"

namespace {

constexpr qint64 kFileSize = 64LL * 1024 * 1024;
constexpr double kTarget = 0.8;
const QString kRemoteName = QStringLiteral("bench64.bin");

// The worker's diagnostics are dropped except the line naming the algorithms
// a login agreed on.
QMutex transportMutex;
QString transportLine;
void keepTransport(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.startsWith(QLatin1String("transport: "))) {
        const QMutexLocker lock(&transportMutex);
        transportLine = message.mid(11);
    }
}

QByteArray digest(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double megabytesPerSecond(double seconds)
{
    return kFileSize / seconds / 1e6;
}

struct Login {
    QString transport;
    std::vector<double> seconds;
    // CPU time of the worker's thread during each download: far below the
    // download's time, the worker waits on the socket.
    std::vector<double> cpuSeconds;
};

double threadCpuSeconds(SftpWorker *worker)
{
    double seconds = 0;
    QMetaObject::invokeMethod(
        worker,
        [&seconds] {
            timespec time{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
            seconds = double(time.tv_sec) + double(time.tv_nsec) / 1e9;
        },
        Qt::BlockingQueuedConnection);
    return seconds;
}

// One login of the worker and `downloads` downloads in it, each timed from
// the request to the saved file; empty seconds on failure.
Login workerLogin(const LoopbackSshd &sshd, const QString &dest, const QByteArray &expected, int downloads)
{
    Login login;
    SftpWorker::Options options = loopbackOptions(QDir(QFileInfo(dest).path()).filePath(QStringLiteral("kh")));
    options.pinnedFingerprint = sshd.hostKeyFingerprint();
    WorkerRun run(options);
    {
        const QMutexLocker lock(&transportMutex);
        transportLine.clear();
    }
    run.login(sshd.address(), LoopbackSshd::password());
    if (!run.sync() || run.successes != 1)
        return login;
    {
        const QMutexLocker lock(&transportMutex);
        login.transport = transportLine;
    }
    for (int i = 0; i < downloads; ++i) {
        const double cpuBefore = threadCpuSeconds(run.worker());
        QElapsedTimer timer;
        timer.start();
        run.download(kRemoteName.toUtf8(), dest);
        if (!run.sync(600000) || run.downloads != i + 1)
            return Login();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        login.cpuSeconds.push_back(threadCpuSeconds(run.worker()) - cpuBefore);
        if (digest(dest) != expected)
            return Login();
        QFile::remove(dest);
        login.seconds.push_back(seconds);
    }
    return login;
}

struct ClientRun {
    double seconds = -1;
    QString transport;
};

// One sftp client run with this batch in a login of its own; seconds < 0 on
// failure.
ClientRun clientRun(const LoopbackSshd &sshd, const QTemporaryDir &folder, const QString &batch)
{
    ClientRun result;
    const QString batchFile = folder.filePath(QStringLiteral("batch"));
    if (!writeFileBytes(batchFile, batch.toUtf8()))
        return result;

    QProcess sftp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SSH_ASKPASS"), folder.filePath(QStringLiteral("askpass")));
    environment.insert(QStringLiteral("SSH_ASKPASS_REQUIRE"), QStringLiteral("force"));
    sftp.setProcessEnvironment(environment);
    sftp.setStandardInputFile(QProcess::nullDevice());
    sftp.setProcessChannelMode(QProcess::MergedChannels);
    // -v only for the line that names the algorithms agreed on.
    const QStringList arguments{
        QStringLiteral("-v"),
        QStringLiteral("-F"), QStringLiteral("/dev/null"),
        QStringLiteral("-o"), QStringLiteral("BatchMode=no"),
        QStringLiteral("-o"), QStringLiteral("StrictHostKeyChecking=yes"),
        QStringLiteral("-o"), QStringLiteral("UserKnownHostsFile=%1").arg(folder.filePath(QStringLiteral("known_hosts"))),
        QStringLiteral("-o"), QStringLiteral("GlobalKnownHostsFile=/dev/null"),
        QStringLiteral("-P"), QString::number(sshd.port()),
        QStringLiteral("-b"), batchFile,
        QStringLiteral("%1@127.0.0.1").arg(LoopbackSshd::user())};
    QElapsedTimer timer;
    timer.start();
    sftp.start(QStringLiteral("sftp"), arguments);
    if (!sftp.waitForFinished(600000) || sftp.exitStatus() != QProcess::NormalExit || sftp.exitCode() != 0) {
        std::fprintf(stderr, "fileserver_bench: sftp failed: %s\n", sftp.readAll().constData());
        return result;
    }
    result.seconds = double(timer.nsecsElapsed()) / 1e9;
    const QString output = QString::fromLocal8Bit(sftp.readAll());
    static const QRegularExpression agreed(QStringLiteral("kex: server->client cipher: (\\S+) MAC: (\\S+)"));
    const QRegularExpressionMatch match = agreed.match(output);
    if (match.hasMatch())
        result.transport = match.captured(1) + QStringLiteral(" with ") + match.captured(2);
    return result;
}

QString downloadList(const Login &login)
{
    QStringList texts;
    for (size_t i = 0; i < login.seconds.size(); ++i)
        texts << QStringLiteral("%1 s (CPU %2 s)").arg(login.seconds[i], 0, 'f', 3).arg(login.cpuSeconds[i], 0, 'f', 3);
    return texts.join(QLatin1String(", "));
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(keepTransport);
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 6;
    const int downloads = argc > 2 ? qMax(1, QByteArray(argv[2]).toInt()) : 3;

    LoopbackSshd sshd;
    if (!sshd.start()) {
        std::fprintf(stderr, "fileserver_bench: %s\n", qPrintable(sshd.error()));
        return 1;
    }
    if (!sshd.addFile(kRemoteName, kFileSize)) {
        std::fprintf(stderr, "fileserver_bench: cannot make the test file\n");
        return 1;
    }
    QTemporaryDir folder;
    const QString askpass = folder.filePath(QStringLiteral("askpass"));
    if (!writeFileBytes(askpass, QStringLiteral("#!/bin/sh\necho '%1'\n").arg(LoopbackSshd::password()).toUtf8())
        || !QFile::setPermissions(askpass, QFileDevice::ReadOwner | QFileDevice::ExeOwner)
        || !writeFileBytes(folder.filePath(QStringLiteral("known_hosts")), sshd.knownHostsLine()))
        return 1;
    const QByteArray expected = QCryptographicHash::hash(LoopbackSshd::content(kFileSize), QCryptographicHash::Sha256);
    const QString workerDest = folder.filePath(QStringLiteral("worker.bin"));
    const QString clientDest = folder.filePath(QStringLiteral("client.bin"));

    std::vector<Login> logins;
    std::vector<double> loginOnly;
    std::vector<double> clientRuns[2];
    QString clientTransport;
    for (int round = 1; round <= rounds; ++round) {
        const Login login = workerLogin(sshd, workerDest, expected, downloads);
        if (login.seconds.empty()) {
            std::fprintf(stderr, "fileserver_bench: the worker's download failed\n");
            return 1;
        }
        logins.push_back(login);

        const ClientRun pwd = clientRun(sshd, folder, QStringLiteral("pwd\n"));
        double withGet[2] = {};
        for (const bool flushed : {false, true}) {
            const QString get = flushed ? QStringLiteral("get -f %1 %2\n") : QStringLiteral("get %1 %2\n");
            const ClientRun run = clientRun(sshd, folder, get.arg(kRemoteName, clientDest));
            if (pwd.seconds < 0 || run.seconds < 0 || digest(clientDest) != expected) {
                std::fprintf(stderr, "fileserver_bench: the sftp client's download failed\n");
                return 1;
            }
            QFile::remove(clientDest);
            withGet[flushed ? 1 : 0] = run.seconds;
            clientTransport = run.transport;
        }
        loginOnly.push_back(pwd.seconds);
        // The login time is taken off once all rounds are in, as a median.
        clientRuns[0].push_back(withGet[0]);
        clientRuns[1].push_back(withGet[1]);
        std::printf("round %d: worker login (%s): %s; sftp client run get %.3f s, get -f %.3f s, login only %.3f s\n",
                    round, qPrintable(login.transport), qPrintable(downloadList(login)), withGet[0], withGet[1],
                    pwd.seconds);
        std::fflush(stdout);
    }

    const double loginTime = median(loginOnly);
    const double client = std::max(median(clientRuns[0]) - loginTime, 1e-3);
    const double clientFlushed = std::max(median(clientRuns[1]) - loginTime, 1e-3);
    std::vector<double> all;
    double slowest = 0;
    for (const Login &login : logins) {
        all.insert(all.end(), login.seconds.begin(), login.seconds.end());
        slowest = std::max(slowest, median(login.seconds));
    }
    std::printf("sftp client (%s): median get %.3f s (%.1f MB/s), get -f %.3f s (%.1f MB/s), login %.3f s taken off\n",
                qPrintable(clientTransport), client, megabytesPerSecond(client), clientFlushed,
                megabytesPerSecond(clientFlushed), loginTime);
    std::printf("worker: median download %.3f s (%.1f MB/s); slowest login's median %.3f s (%.1f MB/s)\n",
                median(all), megabytesPerSecond(median(all)), slowest, megabytesPerSecond(slowest));
    const double ratio = client / slowest;
    std::printf("slowest login against the client: %.2f of get (target at least %.2f), %.2f of get -f; "
                "median download %.2f of get\n",
                ratio, kTarget, clientFlushed / slowest, client / median(all));
    return ratio >= kTarget ? 0 : 3;
}
