// Outside link/ the parameter images are addressed by parameter id: a byte
// offset into DeviceSettings, DeviceState or LoRaWANSettings anywhere else in
// the sources (tests and benchmarks aside) fails here, naming file and line.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// Folders whose code may know the images' layout, or only pins it.
const QStringList kExempt = {QStringLiteral("link"), QStringLiteral("tests"), QStringLiteral("bench")};

// "file:line: text" of every line that indexes an image, adds to one or takes its address.
QStringList offsetSites(const QString &root, const QString &path)
{
    static const QRegularExpression offset(
        QStringLiteral(R"(\b(DeviceSettings|DeviceState|LoRaWANSettings)\s*[\[+]|&\s*(DeviceSettings|DeviceState|LoRaWANSettings)\b)"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("%1: cannot be read").arg(path)};
    QStringList sites;
    int number = 0;
    while (!file.atEnd()) {
        ++number;
        const QString line = QString::fromUtf8(file.readLine());
        const QString code = line.left(line.indexOf(QLatin1String("//"))).trimmed();
        if (code.startsWith(u'*') || code.startsWith(QLatin1String("/*")))
            continue;
        if (offset.match(code).hasMatch())
            sites << QStringLiteral("%1:%2: %3").arg(QDir(root).relativeFilePath(path)).arg(number).arg(code);
    }
    return sites;
}

bool isBuildTree(const QString &dir)
{
    return QFile::exists(dir + QLatin1String("/CMakeCache.txt"));
}

} // namespace

class TestImageOffsets : public QObject
{
    Q_OBJECT

private slots:
    void imagesAreAddressedByIdOutsideTheLink()
    {
        const QString root = QStringLiteral(CONFIGURATOR_SOURCE_DIR);
        QStringList found;
        QStringList dirs{root};
        while (!dirs.isEmpty()) {
            const QDir dir(dirs.takeFirst());
            for (const QFileInfo &entry :
                 dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
                const QString relative = QDir(root).relativeFilePath(entry.filePath());
                if (entry.isDir() && !entry.fileName().startsWith(u'.') && !kExempt.contains(relative)
                    && !isBuildTree(entry.filePath()))
                    dirs << entry.filePath();
                else if (entry.isFile() && QStringList{"cpp", "h", "c"}.contains(entry.suffix()))
                    found << offsetSites(root, entry.filePath());
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(QLatin1Char('\n') + found.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestImageOffsets)
#include "tst_imageoffsets.moc"
