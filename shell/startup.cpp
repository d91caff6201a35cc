#include "startup.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QMutex>
#include <QMutexLocker>
#include <QResource>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

#include <fontconfig/fontconfig.h>
#include <time.h>
#include <unistd.h>

#include <future>
#include <vector>

#include "firmwareinfo.h"
#include "labelfonts.h"
#include "shellresources.h"
#include "logcategories.h"

const char *const kMessagePattern = "%{time [hh:mm:ss::z]} %{if-category}%{category}: %{endif}%{message}";

void dummyOutput(QtMsgType, const QMessageLogContext &, const QString &) {}

void toFileOutput(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    static QFile logFile(QStringLiteral("output.log"));
    // One attempt only: a log that cannot be opened must not slow every message down.
    static const bool logFileIsOpen = logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    if (!logFileIsOpen)
        return;
    QByteArray line = qFormatLogMessage(type, context, message).toUtf8();
    line.append('\n');
    logFile.write(line);
    logFile.flush();
}

namespace {
std::future<void> fontConfigWarmUp;

struct Phase {
    const char *name;
    qint64 nanoseconds;
};

struct StartupPhases {
    bool enabled = qEnvironmentVariableIsSet("CONFIGURATOR_STARTUP_PHASES");
    std::vector<Phase> marks;
};

// The monotonic clock, which a benchmark that started the program shares.
qint64 monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

StartupPhases &startupPhases()
{
    static StartupPhases phases;
    return phases;
}
} // namespace

void startupMark(const char *phase)
{
    StartupPhases &phases = startupPhases();
    if (phases.enabled)
        phases.marks.push_back({phase, monotonicNanoseconds()});
}

void startFontConfigWarmUp()
{
    // Parsing the configuration files is most of the time a first text takes;
    // fontconfig publishes the finished configuration atomically.
    fontConfigWarmUp = std::async(std::launch::async, [] { FcConfigGetCurrent(); });
}

void prepareIdentity(QApplication &app)
{
    initShellResources();
    // The skip list holds these records; the settings store can only read
    // them back once the type is known by name.
    registerFirmwareInfoType();
    app.setOrganizationDomain(QStringLiteral("norq-tessel.example"));
    app.setOrganizationName(QStringLiteral("Norq Tessel"));
    app.setApplicationName(QStringLiteral("LoRaWAN configurator"));
    // No icon file is shipped under this name; windows then show the platform's
    // icon. Asking for a missing icon would load every icon-engine plug-in.
    const QString windowIcon = QStringLiteral(":/configurator.ico");
    if (QFile::exists(windowIcon))
        QApplication::setWindowIcon(QIcon(windowIcon));

    qCDebug(lcShell) << QStyleFactory::keys();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // The log view asks for a monospaced family that free systems lack.
    QFont::insertSubstitutions(QStringLiteral("Consolas"),
                               {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                                QStringLiteral("Noto Mono"), QStringLiteral("Monospace")});
}

QString registerEmbeddedFonts()
{
    static const QString condensedFamily = [] {
        if (fontConfigWarmUp.valid())
            fontConfigWarmUp.get();
        startupMark("font configuration read");

        // The barcode labels draw with the embedded "Code 128" font.
        registerLabelFonts();

        // The face is stored uncompressed (resources.qrc) and registered where it
        // lies: font loading reads only the tables it needs, where reading the
        // resource as a file would first copy all 680 KB into fresh memory.
        const QResource font(QStringLiteral(":/Myriad_Pro_Condensed.ttf"));
        if (!font.isValid())
            return QString();
        const int id = QFontDatabase::addApplicationFontFromData(font.uncompressedData());
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            return QString();
        qCDebug(lcShell) << "readed font:" << families.first();
        // Label printing asks for the font by its commercial name; the embedded
        // free face stands in for it, and its condensed family is the one to use.
        QString condensed = families.first();
        for (const QString &family : families) {
            if (family.contains(QLatin1String("Condensed")))
                condensed = family;
        }
        QFont::insertSubstitution(QStringLiteral("Myriad Pro Cond"), condensed);
        return families.first();
    }();
    return condensedFamily;
}

QString prepareApplication(QApplication &app)
{
    prepareIdentity(app);
    return registerEmbeddedFonts();
}

void armStartupMarker(QWidget *shownWindow)
{
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("CONFIGURATOR_READY_FD", &ok);
    const bool quit = qEnvironmentVariableIsSet("CONFIGURATOR_QUIT_WHEN_READY");
    if (!ok && !quit)
        return;
    QTimer::singleShot(0, shownWindow, [fd, ok, quit] {
        if (ok && fd > 2) {
            startupMark("idle");
            QByteArray report("ready\n");
            for (const Phase &phase : startupPhases().marks)
                report += "phase " + QByteArray(phase.name) + ' ' + QByteArray::number(phase.nanoseconds) + '\n';
            const ssize_t written = ::write(fd, report.constData(), size_t(report.size()));
            Q_UNUSED(written);
        }
        if (quit)
            QCoreApplication::quit();
    });
}
