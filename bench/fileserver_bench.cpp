// File-server download speed: a 64 MiB file from a private sshd on 127.0.0.1,
// through the worker and through OpenSSH's own sftp client, in one run. The
// client's time is its "get" less a run that only logs in and out.
//
// The worker saves through QSaveFile, which flushes the file to disk before
// it replaces the destination, so it is held against the client's "get -f",
// which flushes too; the plain "get", which leaves the data in the page
// cache, is printed beside it. The flush costs what the disk is busy with
// meanwhile, from nothing to a few hundred milliseconds on a shared machine.
// The worker must reach at least 0.8 times the client's throughput.
//   fileserver_bench [runs, default 3]   (as root: the sshd runs in a mount namespace)

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include "loopbacksshd.h"
#include "testfiles.h"
#include "workerrun.h"

namespace {

constexpr qint64 kFileSize = 64LL * 1024 * 1024;
constexpr double kTarget = 0.8;
const QString kRemoteName = QStringLiteral("bench64.bin");

QByteArray digest(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
}

// Seconds the worker takes from the request to the saved file; < 0 on failure.
double workerDownload(const LoopbackSshd &sshd, const QString &dest)
{
    SftpWorker::Options options = loopbackOptions(QDir(QFileInfo(dest).path()).filePath(QStringLiteral("kh")));
    options.pinnedFingerprint = sshd.hostKeyFingerprint();
    WorkerRun run(options);
    run.login(sshd.address(), LoopbackSshd::password());
    if (!run.sync() || run.successes != 1)
        return -1;
    QElapsedTimer timer;
    timer.start();
    run.download(kRemoteName, dest);
    if (!run.sync(600000) || run.downloads != 1)
        return -1;
    return double(timer.nsecsElapsed()) / 1e9;
}

// Seconds one sftp client run with this batch takes; < 0 on failure.
double clientRun(const LoopbackSshd &sshd, const QTemporaryDir &folder, const QString &batch)
{
    const QString batchFile = folder.filePath(QStringLiteral("batch"));
    if (!writeFileBytes(batchFile, batch.toUtf8()))
        return -1;

    QProcess sftp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SSH_ASKPASS"), folder.filePath(QStringLiteral("askpass")));
    environment.insert(QStringLiteral("SSH_ASKPASS_REQUIRE"), QStringLiteral("force"));
    sftp.setProcessEnvironment(environment);
    sftp.setStandardInputFile(QProcess::nullDevice());
    sftp.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList arguments{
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
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 3;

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

    double bestWorker = 1e9;
    double bestClient = 1e9;
    double bestUnflushed = 1e9;
    for (int i = 0; i < runs; ++i) {
        const QString workerDest = folder.filePath(QStringLiteral("worker.bin"));
        const double worker = workerDownload(sshd, workerDest);
        if (worker < 0 || digest(workerDest) != expected) {
            std::fprintf(stderr, "fileserver_bench: the worker's download failed\n");
            return 1;
        }
        QFile::remove(workerDest);

        const QString clientDest = folder.filePath(QStringLiteral("client.bin"));
        const double loginOnly = clientRun(sshd, folder, QStringLiteral("pwd\n"));
        double times[2] = {};
        for (const bool flushed : {true, false}) {
            const QString get = flushed ? QStringLiteral("get -f %1 %2\n") : QStringLiteral("get %1 %2\n");
            const double withGet = clientRun(sshd, folder, get.arg(kRemoteName, clientDest));
            if (loginOnly < 0 || withGet < 0 || digest(clientDest) != expected) {
                std::fprintf(stderr, "fileserver_bench: the sftp client's download failed\n");
                return 1;
            }
            QFile::remove(clientDest);
            times[flushed ? 0 : 1] = std::max(withGet - loginOnly, 1e-3);
        }
        bestWorker = std::min(bestWorker, worker);
        bestClient = std::min(bestClient, times[0]);
        bestUnflushed = std::min(bestUnflushed, times[1]);
        std::printf("run %d: worker %.3f s (%.1f MB/s), sftp client with flush %.3f s (%.1f MB/s), "
                    "without %.3f s (%.1f MB/s)\n",
                    i + 1, worker, kFileSize / worker / 1e6, times[0], kFileSize / times[0] / 1e6, times[1],
                    kFileSize / times[1] / 1e6);
        std::fflush(stdout);
    }
    const double ratio = bestClient / bestWorker;
    std::printf("best of %d: worker %.1f MB/s, sftp client with flush %.1f MB/s, ratio %.2f (target at least %.2f); "
                "client without flush %.1f MB/s, ratio %.2f\n",
                runs, kFileSize / bestWorker / 1e6, kFileSize / bestClient / 1e6, ratio, kTarget,
                kFileSize / bestUnflushed / 1e6, bestUnflushed / bestWorker);
    return ratio >= kTarget ? 0 : 3;
}
