// Printing label images on a named printer, through a private print queue
// that writes PDF files, read back with a real barcode reader.
#include <QApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "barcodelimit.h"
#include "labelfonts.h"
#include "labelprinter.h"
#include "labelqueue.h"
#include "startup.h"
#include "symbolreader.h"

namespace {

// Settings for the private queue with margins left at their defaults. The default 31 × 31 mm page
// is the size the read-back tests expect in the PDF, and the refusal rows pass bad sizes through
// page.
TPrinterSettings labelPrinter(QSizeF page = QSizeF(31, 31))
{
    TPrinterSettings settings;
    settings.printerName = QString::fromLatin1(LabelQueue::PrinterName);
    settings.pageSize = page;
    return settings;
}

// Page size of a PDF's first page in millimetres.
QSizeF pdfPageSize(const QString &pdf)
{
    // Runs the pdfinfo tool and parses its "Page size: W x H pts" line. On a 30 s timeout or
    // output that doesn't match, it returns an empty QSizeF (-1 × -1), which then fails the
    // caller's tolerance check.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(30000))
        return {};
    const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch match = size.match(QString::fromLocal8Bit(info.readAllStandardOutput()));
    if (!match.hasMatch())
        return {};
    // A point is 1/72 inch, so 87.87 pts × 25.4 / 72 gives 31.0 mm.
    const double mmPerPoint = 25.4 / 72;
    return {match.captured(1).toDouble() * mmPerPoint, match.captured(2).toDouble() * mmPerPoint};
}

} // namespace

// Qt Test runs the slots in declaration order against one shared queue, so job numbers depend on
// that order: the refusal slot must send nothing before printedLabelReadsBack expects job 1.
class TestLabelPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void settingsReachThePageLayout();
    void labelFitsThePage_data();
    void labelFitsThePage();
    void refusesBeforeAnyJob_data();
    void refusesBeforeAnyJob();
    void printedLabelReadsBack();
    void printedBarcodeReadsBack_data();
    void printedBarcodeReadsBack();
    void barcodeTooNarrowNeverQueued();

private:
    // Started once before all slots and stopped after them. Every job printed by any slot lands
    // here, numbered from 1.
    LabelQueue m_queue;
    // Set from start(). Each slot that needs the queue checks it first, so a failed start fails
    // that slot with the queue's own error text.
    bool m_started = false;
    SymbolReader m_reader;
};

void TestLabelPrint::initTestCase()
{
    // Before anything asks the print system for its printers.
    m_started = m_queue.start();
    // Runs only after the queue is up, with the label fonts registered after it, so composed
    // labels render with them.
    prepareApplication(*qApp);
    registerLabelFonts();
}

void TestLabelPrint::cleanupTestCase()
{
    m_queue.stop();
}

void TestLabelPrint::settingsReachThePageLayout()
{
    QVERIFY2(m_started, qPrintable(m_queue.error()));
    TPrinterSettings settings = labelPrinter();
    settings.marginTop = 1;
    settings.marginBottom = 2;
    settings.marginLeft = 3;
    settings.marginRight = 4;
    // This printer never prints. Only the page layout that setupPrinter leaves on it is read back.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPrinterName(settings.printerName);
    LabelPrinter::setupPrinter(printer, settings);
    const QPageLayout layout = printer.pageLayout();
    // QMarginsF takes left, top, right, bottom, so top 1, bottom 2, left 3, right 4 become (3, 1,
    // 4, 2).
    QCOMPARE(layout.margins(QPageLayout::Millimeter), QMarginsF(3, 1, 4, 2));
    QCOMPARE(layout.pageSize().size(QPageSize::Millimeter), QSizeF(31, 31));
    // Full-page mode makes painting coordinates start at the paper corner rather than inside the
    // printable area.
    QVERIFY(printer.fullPage());
}

void TestLabelPrint::labelFitsThePage_data()
{
    // Each row expects the image scaled to fit the page with its aspect ratio kept, anchored
    // top-left, and the result truncated to whole units.
    QTest::addColumn<QRectF>("page");
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QRect>("viewport");
    QTest::newRow("square fills square") << QRectF(0, 0, 117.2, 117.2) << QSize(708, 708)
                                         << QRect(0, 0, 117, 117);
    // 117.2 × 330 / 992 = 38.99, truncated to 38 rather than rounded to 39.
    QTest::newRow("wide on square: full width") << QRectF(0, 0, 117.2, 117.2) << QSize(992, 330)
                                                << QRect(0, 0, 117, 38);
    // Here the height limits the fit: 50 × 992 / 330 = 150.3, so the width is 150 at the left
    // edge.
    QTest::newRow("wide on wider: full height, left") << QRectF(0, 0, 200, 50) << QSize(992, 330)
                                                      << QRect(0, 0, 150, 50);
    // 117.2 × 708 / 755 = 109.9, truncated to 109.
    QTest::newRow("tall on square: full height, left") << QRectF(0, 0, 117.2, 117.2)
                                                       << QSize(708, 755) << QRect(0, 0, 109, 117);
    // The offset truncates, 10.7, 5.9 to 10, 5, and the smaller 50 × 50 image is scaled up to fill
    // the 100 × 100 page.
    QTest::newRow("offset truncated") << QRectF(10.7, 5.9, 100, 100) << QSize(50, 50)
                                      << QRect(10, 5, 100, 100);
}

void TestLabelPrint::labelFitsThePage()
{
    QFETCH(QRectF, page);
    QFETCH(QSize, image);
    QFETCH(QRect, viewport);
    QCOMPARE(LabelPrinter::labelViewport(page, image), viewport);
}

void TestLabelPrint::refusesBeforeAnyJob_data()
{
    QTest::addColumn<QString>("printerName");
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<bool>("nullImage");
    QTest::addColumn<QString>("reason");
    const QString queue = QString::fromLatin1(LabelQueue::PrinterName);
    // Each row breaks one precondition, and the reason text must match exactly.
    QTest::newRow("no printer") << QString() << QSizeF(31, 31) << false
                                << "No label printer is set.";
    QTest::newRow("unknown printer") << "NoSuchPrinter" << QSizeF(31, 31) << false
                                     << "The printer \"NoSuchPrinter\" is not available.";
    QTest::newRow("null image") << queue << QSizeF(31, 31) << true
                                << "The label is empty: there is nothing to print.";
    // -1 × -1 is the size a default-constructed QSizeF holds.
    QTest::newRow("page never set") << queue << QSizeF(-1, -1) << false
                                    << "The label size -1 × -1 mm is not valid.";
    QTest::newRow("no width") << queue << QSizeF(0, 31) << false
                              << "The label size 0 × 31 mm is not valid.";
}

void TestLabelPrint::refusesBeforeAnyJob()
{
    QFETCH(QString, printerName);
    QFETCH(QSizeF, page);
    QFETCH(bool, nullImage);
    QFETCH(QString, reason);
    QVERIFY2(m_started, qPrintable(m_queue.error()));
    TPrinterSettings settings = labelPrinter(page);
    settings.printerName = printerName;
    LabelPrinter printer(settings);
    // A default QImage is null, which the null image row relies on. The other rows get an opaque
    // 100 × 100 image, so only the printer or the page can be at fault.
    QImage image;
    if (!nullImage) {
        image = QImage(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::black);
    }
    const PrintOutcome outcome = printer.PrintLabel(settings, image);
    QVERIFY(!outcome.printed);
    QCOMPARE(outcome.reason, reason);
    // LabelPrinter is the default printer: a job that went out anyway shows
    // up as job 1 ahead of the printed label of the next test.
}

void TestLabelPrint::printedLabelReadsBack()
{
    QVERIFY2(m_started, qPrintable(m_queue.error()));
    // CurrentLang is shared state. It is 1 only while composing and goes back to 0 straight after,
    // so later slots see 0.
    CurrentLang = 1;
    LabelPrinter printer(labelPrinter());
    const QString devEui = QStringLiteral("70B3D5E75E0A1B2C");
    const QImage label = printer.ComposeFrontLabelInt(devEui, 600, DEV_KV31);
    CurrentLang = 0;
    QCOMPARE(label.size(), QSize(708, 708));
    const PrintOutcome outcome = printer.PrintLabel(printer.settings(), label);
    QVERIFY2(outcome.printed, qPrintable(outcome.reason));

    // The job is 1 because every earlier slot sent nothing. An empty path means the wait failed,
    // and the queue's error explains why.
    const QString pdf = m_queue.waitForJobPdf(1);
    QVERIFY2(!pdf.isEmpty(), qPrintable(m_queue.error()));
    // Exactly one job in the queue shows the print went out once.
    QCOMPARE(m_queue.jobIds(), QList<int>{1});
    const QSizeF page = pdfPageSize(pdf);
    // The print system sets custom pages in whole points (0.35 mm).
    QVERIFY2(qAbs(page.width() - 31) < 0.4 && qAbs(page.height() - 31) < 0.4,
             qPrintable(QStringLiteral("page %1 x %2 mm").arg(page.width()).arg(page.height())));
    // Only QR-Code symbols are kept, so other marks on the label don't count; the list must be
    // exactly the one DevEui.
    const QStringList qr = SymbolReader::dataOf(m_reader.readPdf(pdf), QStringLiteral("QR-Code"));
    QVERIFY2(m_reader.error().isEmpty(), qPrintable(m_reader.error()));
    QCOMPARE(qr, QStringList{devEui});
}

void TestLabelPrint::printedBarcodeReadsBack_data()
{
    QTest::addColumn<QString>("devEui");
    const QString hex = QStringLiteral("70B3D5E75E0A1B2C");
    QTest::newRow("hex, digits first") << hex;
    QTest::newRow("hex, letters first") << QStringLiteral("A84041FFFF1E2B3C");
    QTest::newRow("all digits") << QStringLiteral("1234567890123456");
    // firstRefusedLength gives the shortest length refused for 600 and 16, so one less is the
    // longest that still prints.
    QTest::newRow("longest accepted") << devEuiOfLength(hex, firstRefusedLength(hex, 600, 16) - 1);
}

// The page the print system makes can lose a fraction of a point at its
// edges; the barcode still reads from what comes out.
void TestLabelPrint::printedBarcodeReadsBack()
{
    QFETCH(QString, devEui);
    QVERIFY2(m_started, qPrintable(m_queue.error()));
    LabelPrinter printer(labelPrinter());
    // Earlier slots and rows have already queued jobs, so the new job is found as the difference
    // between the job lists before and after, and it must be exactly one.
    const QList<int> before = m_queue.jobIds();
    const PrintOutcome outcome = printer.PrintFrontLabel(devEui, QString(), 600, DEV_KV31_PQ);
    QVERIFY2(outcome.printed, qPrintable(outcome.reason));
    QList<int> added = m_queue.jobIds();
    for (int id : before)
        added.removeAll(id);
    QCOMPARE(added.size(), 1);

    const QString pdf = m_queue.waitForJobPdf(added.first());
    QVERIFY2(!pdf.isEmpty(), qPrintable(m_queue.error()));
    const QStringList read = SymbolReader::dataOf(m_reader.readPdf(pdf), QStringLiteral("CODE-128"));
    QVERIFY2(m_reader.error().isEmpty(), qPrintable(m_reader.error()));
    QCOMPARE(read, QStringList{devEui});
}

void TestLabelPrint::barcodeTooNarrowNeverQueued()
{
    QVERIFY2(m_started, qPrintable(m_queue.error()));
    const QString pattern = QStringLiteral("70B3D5E75E0A1B2C");
    // It must be above 16, so that ordinary 16-character values like those in the previous slot
    // still fit.
    const int refused = firstRefusedLength(pattern, 600, 16);
    QVERIFY(refused > 16);
    LabelPrinter printer(labelPrinter());
    const QList<int> before = m_queue.jobIds();
    const PrintOutcome outcome =
        printer.PrintFrontLabel(devEuiOfLength(pattern, refused), QString(), 600, DEV_KV31_PQ);
    QVERIFY(!outcome.printed);
    // The reason must match the pattern built for the same 600 value.
    QVERIFY2(QRegularExpression(narrowBarsPattern(600)).match(outcome.reason).hasMatch(),
             qPrintable(outcome.reason));
    // An unchanged job list shows the refusal came before anything was queued.
    QCOMPARE(m_queue.jobIds(), before);
}

QTEST_MAIN(TestLabelPrint)
#include "tst_labelprint.moc"
