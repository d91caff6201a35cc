// Start-up of the real program and its diagnostic output.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "startup.h"

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void startsSilentlyAndQuits();
    void fileOutputAppendsOneLinePerMessage();
};

void TestStartup::startsSilentlyAndQuits()
{
    // The program under test is looked for one directory above the test binary, and its full path
    // is printed if it is missing.
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../configurator"));
    QVERIFY2(QFile::exists(program), qPrintable(program));
    QTemporaryDir config;
    QVERIFY(config.isValid());

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window come up without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // XDG_CONFIG_HOME points the program's settings into the temporary directory, which is where
    // the check on the saved configuration file below looks.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // The program must end by itself once it is ready, or the wait below runs out.
    env.insert(QStringLiteral("CONFIGURATOR_QUIT_WHEN_READY"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    // Running in the temporary directory means any output.log written to the current directory
    // would land where the test looks for it.
    process.setWorkingDirectory(config.path());
    process.start(program, {});
    QVERIFY(process.waitForStarted());
    // Allows up to 120000 ms, that is two minutes, for start-up and exit together.
    QVERIFY2(process.waitForFinished(120000), "the program did not quit after start-up");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    // Start-up must write nothing to either stream, so any warning printed during start-up fails
    // the test.
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), QString());
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardOutput()), QString());
    // Nothing is logged to a file either.
    QVERIFY(!QFile::exists(config.filePath(QStringLiteral("output.log"))));
    // The window's state was saved on the way out.
    QVERIFY(QFile::exists(config.filePath(QStringLiteral("Norq Tessel/LoRaWAN configurator.conf"))));
}

void TestStartup::fileOutputAppendsOneLinePerMessage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // toFileOutput writes output.log in the current directory, so the test moves into the
    // temporary directory and returns afterwards.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    {
        QFile earlier(QStringLiteral("output.log"));
        QVERIFY(earlier.open(QIODevice::WriteOnly | QIODevice::Text));
        earlier.write("earlier run\n");
    }

    // The pattern from startup.h is set so that each logged line takes the timestamped shape
    // matched below.
    qSetMessagePattern(QString::fromLatin1(kMessagePattern));
    const QtMessageHandler old = qInstallMessageHandler(toFileOutput);
    qDebug("first message");
    qDebug("second message");
    // The previous handler and directory are restored before any check, so a failing check cannot
    // leave messages going to the file.
    qInstallMessageHandler(old);
    QDir::setCurrent(previous);

    QFile log(dir.filePath(QStringLiteral("output.log")));
    QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4); // three lines and the empty rest after the last line feed
    QCOMPARE(lines.at(0), QStringLiteral("earlier run"));
    // Expects hours, minutes and seconds followed by a double colon and one to three millisecond
    // digits, then the message.
    const QRegularExpression shape(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d::\\d{1,3}\\] (first|second) message$"));
    QVERIFY2(shape.match(lines.at(1)).hasMatch(), qPrintable(lines.at(1)));
    QVERIFY2(shape.match(lines.at(2)).hasMatch(), qPrintable(lines.at(2)));
    // Checks the order: the second message must be the last line, after the first.
    QVERIFY(lines.at(2).endsWith(QLatin1String("second message")));
    QCOMPARE(lines.at(3), QString());
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
