// Firmware through the bootloader at 115 200 baud: a 256 KiB image to a
// simulated device that paces each direction of its line. The upload, from
// the host's receipt of the banner's line feed to its receipt of status 1, is
// set against the line time of the image (plus, in pieces, of the status
// frames that pace it). The restart before it is printed on its own; the
// fixed reconnect delay dominates it.
//   firmware_bench [runs per mode, default 1]

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cstdio>

#include "benchwait.h"
#include "deviceexchanger.h"
#include "fake_system.h"
#include "firmware_recorder.h"
#include "simdevice.h"

namespace {

using Clock = std::chrono::steady_clock;

// Every byte counts as ten bit times at this rate, both in the device's pacing and in the line
// time the upload is measured against.
constexpr double kBaud = 115200.0;
constexpr int kImageSize = 256 * 1024;
// The upload may take at most this multiple of its line time; main returns 3 if any run goes over.
constexpr double kTarget = 1.15;

// Only `ok` says the run passed; the three times are filled in only when it did, and stay 0
// otherwise.
struct Result {
    bool ok = false;
    double restartSeconds = 0;
    double uploadSeconds = 0;
    double lineSeconds = 0;
};

// The simulated device is created without a parent and moved to its own thread before that thread
// starts. Its state is read back and it is deleted on that thread, and the thread is stopped only
// after the deletion.
Result run(uint8_t type, const QByteArray &image)
{
    Result result;
    set_default_settings();
    QThread deviceThread;
    auto *sim = new SimDevice(type);
    // Example: 1e9 × 10 / 115200 = 86805.6 ns per byte; adding 0.5 before the integer conversion
    // rounds it to 86806 ns.
    sim->setBytePacing(std::chrono::nanoseconds(qint64(1e9 * 10 / kBaud + 0.5)));
    sim->bootloaderOnUpdateCommand = true;
    sim->firmwareSize = image.size();
    sim->moveToThread(&deviceThread);
    deviceThread.start();

    DeviceExchanger link;
    CurrentDeviceType = type;
    // The link must have nothing queued before the clock starts, so traffic from connecting is not
    // counted. If SearchDevice fails, neither wait runs.
    if (!link.SearchDevice(sim->portName()) || !waitFor(link, &DeviceExchanger::DeviceConnected, 60000)
        || !waitIdle(link)) {
        std::fprintf(stderr, "firmware_bench: type %d did not connect\n", int(type));
    } else {
        // Stays at its default value unless progress reports 100 or a value below -1.
        Clock::time_point finished{};
        int lastPercent = 0;
        QEventLoop loop;
        QObject::connect(&link, &DeviceExchanger::FWUpdPercent, &loop, [&](int percent) {
            lastPercent = percent;
            // Progress of -1 does not end the wait; only 100 or anything lower than -1 does.
            if (percent == 100 || percent < -1) {
                finished = Clock::now();
                loop.quit();
            }
        });
        QString error;
        QString lastText;
        QObject::connect(&link, &DeviceExchanger::FWUpdMessage, &loop, [&](const QString &m) { lastText = m; });
        QObject::connect(&link, &DeviceExchanger::ExchangeError, &loop, [&](const QString &e) {
            error = e;
            loop.quit();
        });
        // An update that ends unfinished says so in its progress text alone.
        QObject::connect(&link, &DeviceExchanger::firmwareUpdateRunning, &loop, [&](bool running) {
            if (!running)
                loop.quit();
        });
        // A hard cap of three minutes. If it fires, lastPercent is normally short of 100 and the
        // run is reported as failed.
        QTimer::singleShot(180000, &loop, &QEventLoop::quit);

        // Taken before the update command, so restartSeconds covers the command, the restart and
        // the wait for the banner.
        const Clock::time_point start = Clock::now();
        link.SetFirmware(image);
        link.SendCommand(CMD_FIRMWARE_UPDATE);
        loop.exec();

        QByteArray received;
        qint64 statusBytes = 0;
        // Runs on the device thread and blocks until it is done, so the received image and the
        // status count are copied on the thread that owns them.
        QMetaObject::invokeMethod(
            sim, [&] { received = sim->firmware; statusBytes = sim->statusBytesSent; },
            Qt::BlockingQueuedConnection);
        const Clock::time_point banner = link.bannerReceivedAt();
        // Three checks: progress reached 100, the device got every byte of the image, and the
        // banner time is not older than this run's command.
        if (lastPercent != 100 || received != image || banner < start) {
            std::fprintf(stderr, "firmware_bench: type %d upload failed (progress %d, %lld of %d bytes): %s %s\n",
                         int(type), lastPercent, static_cast<long long>(received.size()), int(image.size()),
                         qPrintable(lastText), qPrintable(error));
        } else {
            const bool pieces = sim->bootloaderInPieces();
            result.ok = true;
            result.restartSeconds = std::chrono::duration<double>(banner - start).count();
            result.uploadSeconds = std::chrono::duration<double>(finished - banner).count();
            // Example: 262144 bytes × 10 / 115200 = 22.76 s. In pieces mode, the status bytes the
            // device sent are added to that.
            result.lineSeconds = double(image.size() + (pieces ? statusBytes : 0)) * 10.0 / kBaud;
        }
    }
    // Teardown order: disconnect the link, delete the simulator on its own thread, then stop the
    // thread.
    link.Disconnect();
    QMetaObject::invokeMethod(sim, [sim] { delete sim; }, Qt::BlockingQueuedConnection);
    deviceThread.quit();
    deviceThread.wait();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QCoreApplication app(argc, argv);
    // A missing or non-numeric argument gives 0 from toInt, which qMax raises to 1.
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 1;
    const QByteArray image = firmwareImage(kImageSize);

    bool allWithin = true;
    const struct {
        uint8_t type;
        const char *mode;
    } modes[] = {{DEV_KV31, "one write"}, {DEV_KV31_V2, "pieces"}};
    for (const auto &mode : modes) {
        for (int i = 0; i < runs; ++i) {
            const Result r = run(mode.type, image);
            // Any failed run ends the whole bench with exit code 1, before a ratio is taken.
            if (!r.ok)
                return 1;
            // Example: a 25.0 s upload against 22.76 s of line time gives 1.099, which is within
            // 1.15.
            const double ratio = r.uploadSeconds / r.lineSeconds;
            allWithin = allWithin && ratio <= kTarget;
            std::printf("type %3d (%s), %d bytes: command to banner %.3f s; banner to status 1 %.3f s, "
                        "line time %.3f s, ratio %.3f (target at most %.2f)\n",
                        int(mode.type), mode.mode, kImageSize, r.restartSeconds, r.uploadSeconds,
                        r.lineSeconds, ratio, kTarget);
            std::fflush(stdout);
        }
    }
    return allWithin ? 0 : 3;
}
