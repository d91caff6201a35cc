// Time of a full settings read and state poll of the type with the most round
// trips, against a simulated device whose line runs at 115 200 baud, as a
// multiple of the bare line time of the bytes exchanged.

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

#include "benchwait.h"
#include "deviceexchanger.h"
#include "fake_system.h"
#include "simdevice.h"

namespace {

constexpr double kBaud = 115200.0;
// With an even count of runs, the medians below average the two middle samples.
constexpr int kRuns = 10;

} // namespace

int main(int argc, char **argv)
{
    // The product discards its diagnostic lines too.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QCoreApplication app(argc, argv);
    set_default_settings();

    QThread deviceThread;
    auto *sim = new SimDevice(DEV_KSEL);
    // The same pacing as the line rate: 1e9 × 10 / 115200 rounds to 86806 ns per byte.
    sim->setBytePacing(std::chrono::nanoseconds(qint64(1e9 * 10 / kBaud + 0.5)));
    sim->moveToThread(&deviceThread);
    // The simulator is freed through deleteLater once its thread finishes, after the quit near the
    // end of main.
    QObject::connect(&deviceThread, &QThread::finished, sim, &QObject::deleteLater);
    deviceThread.start();

    DeviceExchanger link;
    CurrentDeviceType = DEV_KSEL;
    // Waiting until the link is idle keeps connection traffic out of the first run's byte count.
    if (!link.SearchDevice(sim->portName()) || !waitFor(link, &DeviceExchanger::DeviceConnected)
        || !waitIdle(link)) {
        std::fprintf(stderr, "link_bench: the simulated device did not connect\n");
        return 1;
    }

    std::vector<double> ratios;
    std::vector<double> millis;
    qint64 bytesPerRun = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Counts both directions. The difference after the run gives that run's bytes.
        const qint64 bytesBefore = sim->bytesIn + sim->bytesOut;
        const auto start = std::chrono::steady_clock::now();
        link.LoadSettings();
        if (!waitFor(link, &DeviceExchanger::SettingsLoaded))
            return 1;
        link.LoadState();
        if (!waitFor(link, &DeviceExchanger::StateLoaded))
            return 1;
        // Elapsed time is taken before the idle wait, but the bytes are counted after it, so
        // trailing exchanges add bytes without adding time.
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!waitIdle(link))
            return 1;
        bytesPerRun = sim->bytesIn + sim->bytesOut - bytesBefore;
        // Example: 2000 bytes × 10 / 115200 = 0.1736 s of bare line time.
        const double lineTime = double(bytesPerRun) * 10.0 / kBaud;
        ratios.push_back(elapsed / lineTime);
        millis.push_back(elapsed * 1000.0);
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(millis.begin(), millis.end());
    // With ten sorted samples, this averages indices 4 and 5.
    const double medianRatio = (ratios[kRuns / 2 - 1] + ratios[kRuns / 2]) / 2.0;
    const double medianMs = (millis[kRuns / 2 - 1] + millis[kRuns / 2]) / 2.0;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\nsettings read + state poll of type %d: %lld bytes both ways, %d runs\n",
                int(DEV_KSEL), static_cast<long long>(bytesPerRun), kRuns);
    std::printf("median elapsed %.1f ms, line time %.1f ms\n", medianMs,
                double(bytesPerRun) * 10.0 / kBaud * 1000.0);
    std::printf("median elapsed / line time: %.3f (target at most 1.25)\n", medianRatio);
    // ru_maxrss is the process's peak resident size, which Linux reports in kilobytes.
    std::printf("peak memory: %ld KiB\n", usage.ru_maxrss);

    link.Disconnect();
    deviceThread.quit();
    deviceThread.wait();
    // Exit 3 when the median ratio is above 1.25. The early returns of 1 skip the disconnect and
    // the thread shutdown.
    return medianRatio <= 1.25 ? 0 : 3;
}
