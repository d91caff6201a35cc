// Times the configurator's start-up against the baseline program: each run
// lasts from the fork until the child, idle after show(), writes its marker to
// the descriptor named by CONFIGURATOR_READY_FD. Runs alternate, after one
// warm-up run of each; the median ratio must stay under 2.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kRuns = 10;
constexpr int kReadyFd = 3;
constexpr int kTimeoutMs = 60000;

struct Sample {
    double seconds = -1;
    long peakKiB = 0;
    // Start-up marks the program reported: name and milliseconds since the fork.
    std::vector<std::pair<std::string, double>> phases;
};

double now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

extern "C" char **environ;

Sample runOnce(const char *program, std::vector<std::string> overrides, const QByteArray &settings)
{
    // Every run starts from a fresh settings store holding only `settings`:
    // the configurator writes its settings on the way out.
    QTemporaryDir config;
    overrides.push_back("XDG_CONFIG_HOME=" + config.path().toStdString());
    QDir(config.path()).mkpath(QStringLiteral("Norq Tessel"));
    QFile store(config.filePath(QStringLiteral("Norq Tessel/LoRaWAN configurator.conf")));
    if (!store.open(QIODevice::WriteOnly) || store.write(settings) != settings.size())
        std::fprintf(stderr, "settings store could not be written\n");
    store.close();

    // The environment is built before the fork: the child only execs.
    std::vector<std::string> entries;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        const bool replaced = std::any_of(overrides.begin(), overrides.end(), [&](const std::string &o) {
            return o.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (!replaced)
            entries.push_back(entry);
    }
    entries.insert(entries.end(), overrides.begin(), overrides.end());
    std::vector<char *> envp;
    for (std::string &entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        std::perror("pipe2");
        std::exit(2);
    }
    const double start = now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], kReadyFd); // dup2 clears close-on-exec on the copy
        char *const args[] = {const_cast<char *>(program), nullptr};
        execve(program, args, envp.data());
        _exit(127);
    }
    close(fds[1]);

    Sample sample;
    pollfd p{fds[0], POLLIN, 0};
    std::string report;
    if (poll(&p, 1, kTimeoutMs) == 1) {
        char buffer[4096];
        ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got > 0) {
            sample.seconds = now() - start;
            // The phases follow the marker in the same write, or just after it.
            do {
                report.append(buffer, size_t(got));
            } while ((got = read(fds[0], buffer, sizeof buffer)) > 0);
        }
    }
    close(fds[0]);
    size_t line = 0;
    while ((line = report.find("phase ", line)) != std::string::npos) {
        const size_t end = report.find('\n', line);
        const std::string entry = report.substr(line + 6, end - line - 6);
        const size_t space = entry.rfind(' ');
        if (space != std::string::npos)
            sample.phases.emplace_back(entry.substr(0, space),
                                       (std::atof(entry.c_str() + space + 1) / 1e9 - start) * 1000);
        line = end;
    }
    if (sample.seconds < 0)
        kill(pid, SIGKILL);

    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    sample.peakKiB = usage.ru_maxrss;
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);

    // A loopback port that was just free and is now closed: the catalogue
    // request fails at once instead of waiting for a network.
    quint16 closedPort = 9;
    {
        QTcpServer probe;
        if (probe.listen(QHostAddress::LocalHost, 0))
            closedPort = probe.serverPort();
    }
    const QByteArray settings = "[FirmwareCatalogue]\nScheme=http\nHost=127.0.0.1\nPort="
                                + QByteArray::number(closedPort) + "\n";

    const std::vector<std::string> env = {
        "QT_QPA_PLATFORM=offscreen",
        "LC_ALL=en_US.UTF-8",
        "CONFIGURATOR_READY_FD=" + std::to_string(kReadyFd),
        "CONFIGURATOR_QUIT_WHEN_READY=1",
        "CONFIGURATOR_STARTUP_PHASES=1",
    };
    const char *programs[2] = {CONFIGURATOR_PATH, BASELINE_PATH};

    runOnce(programs[0], env, settings); // warm-up: file cache, font cache
    runOnce(programs[1], env, settings);

    std::vector<double> times[2];
    std::vector<double> ratios;
    // Per program, per phase: ms since the mark before.
    std::vector<std::string> phaseNames[2];
    std::vector<std::vector<double>> phaseSteps[2];
    long peak[2] = {0, 0};
    for (int i = 0; i < kRuns; ++i) {
        Sample s[2];
        for (int p = 0; p < 2; ++p) {
            s[p] = runOnce(programs[p], env, settings);
            if (s[p].seconds < 0) {
                std::fprintf(stderr, "%s gave no ready marker\n", programs[p]);
                return 2;
            }
            times[p].push_back(s[p].seconds);
            peak[p] = std::max(peak[p], s[p].peakKiB);
        }
        ratios.push_back(s[0].seconds / s[1].seconds);
        for (int p = 0; p < 2; ++p) {
            if (phaseNames[p].empty()) {
                for (const auto &phase : s[p].phases)
                    phaseNames[p].push_back(phase.first);
                phaseSteps[p].resize(phaseNames[p].size());
            }
            for (size_t k = 0; k < s[p].phases.size() && k < phaseNames[p].size(); ++k)
                phaseSteps[p][k].push_back(s[p].phases[k].second - (k ? s[p].phases[k - 1].second : 0.0));
        }
    }

    // Where the configurator's time goes, mark by mark (the baseline is one
    // empty window: its whole start-up is the budget the marks share).
    // "main" is loading the program, its libraries and their static data.
    const char *labels[2] = {"configurator", "baseline"};
    for (int p = 0; p < 2; ++p) {
        std::printf("%s start-up by phase (median ms since the previous mark, the first since the fork):\n",
                    labels[p]);
        for (size_t k = 0; k < phaseNames[p].size(); ++k)
            std::printf("  %-28s %7.2f\n", phaseNames[p][k].c_str(), median(phaseSteps[p][k]));
    }

    const double ratio = median(ratios);
    std::printf("configurator: median %.1f ms, peak memory %ld KiB\n", median(times[0]) * 1000, peak[0]);
    std::printf("baseline:     median %.1f ms, peak memory %ld KiB\n", median(times[1]) * 1000, peak[1]);
    std::printf("median ratio: %.2f (limit 2.00) %s\n", ratio, ratio < 2.0 ? "OK" : "TOO SLOW");
    return ratio < 2.0 ? 0 : 1;
}
