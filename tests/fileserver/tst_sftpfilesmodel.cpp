// The file list of the file-server window: size texts, what each column
// shows, the order of rows by every column both ways, and the row icons.
#include <QApplication>
#include <QTest>

#include "downloadbuttonsdelegate.h"
#include "filebrowserproxymodel.h"
#include "ftpfile.h"
#include "sftpfilesmodel.h"

namespace {

// Every entry has the same time of day in one month, so only the day separates mtimes and drives
// the date order.
FtpFile entry(const QString &name, quint8 type, quint64 size, int day)
{
    FtpFile file;
    file.name = name;
    file.type = type;
    file.size = size;
    file.mtime = QDateTime(QDate(2024, 3, day), QTime(10, 20, 30));
    return file;
}

// Eight entries of every kind, with ".." in the middle so ordering must move it. a.nrbf is past 32
// bits, and "C.bin" is capitalised to show the name order is case-sensitive: "C" sorts before "a".
QList<FtpFile> sampleFiles()
{
    return {
        entry(QStringLiteral("b.txt"), FtpFile::RegularFile, 10, 3),
        entry(QStringLiteral("a_dir"), FtpFile::Directory, 8192, 2),
        entry(QStringLiteral("lnk"), FtpFile::SymbolicLink, 7, 1),
        entry(QStringLiteral("a.nrbf"), FtpFile::RegularFile, 5000000000ULL, 1),
        entry(QStringLiteral(".."), FtpFile::Directory, 4096, 9),
        entry(QStringLiteral("C.bin"), FtpFile::RegularFile, 300, 2),
        entry(QStringLiteral("pipe"), FtpFile::Special, 0, 4),
        entry(QStringLiteral("b_dir"), FtpFile::Directory, 4096, 1),
    };
}

} // namespace

class TestSftpFilesModel : public QObject
{
    Q_OBJECT

private slots:
    void sizeText_data();
    void sizeText();
    void columns();
    void order_data();
    void order();
    void icons_data();
    void icons();
};

// Units step by 1024 with two decimals: 1023 stays bytes, 1024 turns into 1.00 KB, and 1536/1024
// gives 1.50 KB. TB is the last unit, so 2048 TiB shows as 2048.00 TB.
void TestSftpFilesModel::sizeText_data()
{
    QTest::addColumn<quint64>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << quint64(0) << "0.00 bytes";
    QTest::newRow("512") << quint64(512) << "512.00 bytes";
    QTest::newRow("1023") << quint64(1023) << "1023.00 bytes";
    QTest::newRow("1024") << quint64(1024) << "1.00 KB";
    QTest::newRow("1536") << quint64(1536) << "1.50 KB";
    QTest::newRow("1 MiB") << quint64(1048576) << "1.00 MB";
    QTest::newRow("4 GiB") << quint64(4294967296ULL) << "4.00 GB";
    QTest::newRow("5 TiB") << quint64(5) * 1024 * 1024 * 1024 * 1024 << "5.00 TB";
    QTest::newRow("past TB") << quint64(2048) * 1024 * 1024 * 1024 * 1024 << "2048.00 TB";
}

void TestSftpFilesModel::sizeText()
{
    QFETCH(quint64, size);
    QFETCH(QString, text);
    QCOMPARE(SftpFilesModel::size_human(size), text);
}

void TestSftpFilesModel::columns()
{
    SftpFilesModel model;
    model.setFiles(sampleFiles());
    // Rows keep the order they were given; the model itself does not sort.
    QCOMPARE(model.rowCount(), 8);
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Size"));
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Changed"));
    // Column 0 has no header, and the vertical header counts from 1, so row 4 shows 5.
    QVERIFY(!model.headerData(0, Qt::Horizontal).isValid());
    QCOMPARE(model.headerData(4, Qt::Vertical).toInt(), 5);

    // A file shows its size; a folder and a link do not.
    QCOMPARE(model.index(3, 2).data().toString(), QStringLiteral("4.66 GB"));
    // Row 3 above is a.nrbf: 5000000000 / 1073741824 ≈ 4.657, shown as 4.66 GB. Rows 1 and 2 are
    // a_dir and lnk and give no value.
    QVERIFY(!model.index(1, 2).data().isValid());
    QVERIFY(!model.index(2, 2).data().isValid());
    // Row 0 is b.txt, day 3, shown as day, month, year, then time.
    QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("03.03.2024 10:20:30"));
    // ".." reports ParentKind although its type is Directory; other folders report their FtpFile
    // type.
    QCOMPARE(model.index(4, 0).data(SftpFilesModel::KindRole).toInt(), SftpFilesModel::ParentKind);
    QCOMPARE(model.index(1, 0).data(SftpFilesModel::KindRole).toInt(), int(FtpFile::Directory));
    // Row 8 is one past the end and gives an invalid value; the model also refuses edits.
    QVERIFY(!model.index(8, 1).data().isValid());
    QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("x")));

    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

void TestSftpFilesModel::order_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("names");

    // ".." first, then special entries, links, folders and files; the column
    // orders only entries of one kind.
    const QStringList top{QStringLiteral(".."), QStringLiteral("pipe"), QStringLiteral("lnk")};
    // The three top entries keep their place in both directions; only each kind's own rows
    // reverse. Folders sort by size too, 4096 before 8192, although their size is not shown.
    QTest::newRow("name ascending") << 1 << int(Qt::AscendingOrder)
                                    << top + QStringList{"a_dir", "b_dir", "C.bin", "a.nrbf", "b.txt"};
    QTest::newRow("name descending") << 1 << int(Qt::DescendingOrder)
                                     << top + QStringList{"b_dir", "a_dir", "b.txt", "a.nrbf", "C.bin"};
    QTest::newRow("size ascending") << 2 << int(Qt::AscendingOrder)
                                    << top + QStringList{"b_dir", "a_dir", "b.txt", "C.bin", "a.nrbf"};
    QTest::newRow("size descending") << 2 << int(Qt::DescendingOrder)
                                     << top + QStringList{"a_dir", "b_dir", "a.nrbf", "C.bin", "b.txt"};
    QTest::newRow("date ascending") << 3 << int(Qt::AscendingOrder)
                                    << top + QStringList{"b_dir", "a_dir", "a.nrbf", "C.bin", "b.txt"};
    QTest::newRow("date descending") << 3 << int(Qt::DescendingOrder)
                                     << top + QStringList{"a_dir", "b_dir", "b.txt", "C.bin", "a.nrbf"};
}

void TestSftpFilesModel::order()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QStringList, names);

    SftpFilesModel model;
    FileBrowserProxyModel proxy;
    proxy.setSourceModel(&model);
    // The proxy is sorted while the model is still empty, so the expected order holds only if the
    // proxy re-sorts when setFiles fills the model.
    proxy.sort(column, Qt::SortOrder(order));
    model.setFiles(sampleFiles());
    QStringList sorted;
    for (int row = 0; row < proxy.rowCount(); ++row)
        sorted << proxy.index(row, 1).data().toString();
    QCOMPARE(sorted, names);
}

void TestSftpFilesModel::icons_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture");

    // "unit.v2.nrbf" counts as firmware, while the capitalised suffix gets the plain file icon.
    // The folder named fw.nrbf shows that kind is checked before the name. An empty picture means
    // no icon.
    QTest::newRow("settings file") << 1 << "unit.nrsf" << "file_settings";
    QTest::newRow("firmware file") << 1 << "unit.v2.nrbf" << "file_firmware";
    QTest::newRow("firmware suffix in capitals") << 1 << "unit.NRBF" << "file";
    QTest::newRow("name without a dot") << 1 << "nrbf" << "file_firmware";
    QTest::newRow("other file") << 1 << "notes.txt" << "file";
    QTest::newRow("folder named like firmware") << 2 << "fw.nrbf" << "folder";
    QTest::newRow("parent folder") << SftpFilesModel::ParentKind << ".." << "folder_up";
    QTest::newRow("link") << 3 << "link.nrbf" << QString();
    QTest::newRow("special") << 4 << "pipe" << QString();
    QTest::newRow("unknown") << 5 << "thing" << QString();
}

void TestSftpFilesModel::icons()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, picture);

    const DownloadButtonsDelegate delegate;
    for (const bool dark : {false, true}) {
        // Each case is checked in both themes. The dark one reads from the DarkTheme folder with a
        // _W suffix.
        const QImage *icon = delegate.iconFor(kind, name, dark);
        if (picture.isEmpty()) {
            QVERIFY(!icon);
            continue;
        }
        const QString path = dark ? QStringLiteral(":/DarkTheme/icons/%1_W.png").arg(picture)
                                  : QStringLiteral(":/icons/%1.png").arg(picture);
        QVERIFY(icon);
        // Two null images compare equal, so this check stops a missing resource from passing the
        // comparison below.
        QVERIFY2(!icon->isNull(), qPrintable(path));
        QCOMPARE(*icon, QImage(path));
    }
}

// QTEST_MAIN supplies main and runs the slots in order, each _data slot feeding the test after it.
QTEST_MAIN(TestSftpFilesModel)
#include "tst_sftpfilesmodel.moc"
