// The label printer setup window, driven headless: the print dialog and the
// message boxes are answered through the prompt seam, and the test labels
// go through a private PDF print queue and are read back with zbar.
#include <QApplication>
#include <QLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "labelfonts.h"
#include "labelqueue.h"
#include "logcapture.h"
#include "prompt_recorder.h"
#include "settingswindow.h"
#include "startup.h"
#include "symbolreader.h"

namespace {

// The DevEui that the test print in testPrintsTwoLabelsInOrder is expected to carry; both of its
// PDFs are read back against it.
const QString sampleEui = QStringLiteral("1234567890123456");

// Puts non-default values in several fields, so a test can tell which ones a window action changes
// and which it keeps.
TProgrammSettings startingSettings()
{
    TProgrammSettings settings;
    settings.name = QStringLiteral("station 3");
    settings.bigPrinter.printerName = QStringLiteral("OldPrinter");
    settings.bigPrinter.pageSize = QSizeF(10, 12);
    settings.bigPrinter.marginTop = 5;
    settings.bigPrinter.marginBottom = 6;
    settings.bigPrinter.marginLeft = 7;
    settings.bigPrinter.marginRight = 8;
    settings.smallPrinter.printerName = QStringLiteral("Other");
    settings.text4 = QStringLiteral("kept");
    return settings;
}

// Compares the six printer fields one by one: page size, the four margins and the printer name.
bool samePrinter(const TPrinterSettings &a, const TPrinterSettings &b)
{
    return a.pageSize == b.pageSize && a.marginTop == b.marginTop && a.marginBottom == b.marginBottom
        && a.marginLeft == b.marginLeft && a.marginRight == b.marginRight
        && a.printerName == b.printerName;
}

QPushButton *button(SettingsWindow &window, const char *name)
{
    // Returns null when no button has that object name, which form() reports by the name.
    return window.findChild<QPushButton *>(QLatin1String(name));
}

// The user picks the print queue in the print dialog and presses Print.
int chooseLabelQueue(QDialog *dialog)
{
    // Any dialog other than a print dialog is rejected, so an unexpected message box or dialog
    // cannot be taken as accepted.
    auto *print = qobject_cast<QPrintDialog *>(dialog);
    if (!print)
        return QDialog::Rejected;
    // Only the printer name is chosen here. The rest of the dialog's printer state stays as the
    // window set it.
    print->printer()->setPrinterName(QString::fromLatin1(LabelQueue::PrinterName));
    return QDialog::Accepted;
}

} // namespace

// Slots run in declaration order against one shared queue. The two test-print slots that must send
// nothing come before testPrintsTwoLabelsInOrder, which counts jobs from 1.
class TestSettingsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void form();
    void cancelledSetupChangesNothing();
    void acceptedSetupSetsThePrinter_data();
    void acceptedSetupSetsThePrinter();
    void testWithoutPrinterComplains();
    void testOnARemovedPrinterSaysSo();
    void testPrintsTwoLabelsInOrder_data();
    void testPrintsTwoLabelsInOrder();

private:
    LabelQueue m_queue;
    bool m_started = false;
    // The jobs expected in the queue so far. Each row of testPrintsTwoLabelsInOrder adds two, so
    // the three rows get jobs 1–2, 3–4 and 5–6.
    int m_jobs = 0;
    SymbolReader m_reader;
};

void TestSettingsWindow::initTestCase()
{
    // The queue starts before prepareApplication, as in the other label test.
    m_started = m_queue.start();
    prepareApplication(*qApp);
    registerLabelFonts();
}

void TestSettingsWindow::cleanupTestCase()
{
    m_queue.stop();
}

void TestSettingsWindow::form()
{
    SettingsWindow window(TProgrammSettings(), DEV_KV31);
    QCOMPARE(window.objectName(), QStringLiteral("settingswindow"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Настройки печати этикеток"));
    QCOMPARE(window.size(), QSize(360, 114));
    const QList<QPair<const char *, const char *>> buttons = {
        {"BigPrinterSettings", "Настройки принтера этикеток"}, {"BigPrinterTest", "Тест печати"},
        {"printLabel", "Печать этикетки"}, {"SaveSettings", "Сохранить"}, {"Cancel", "Отмена"}};
    for (const auto &[name, text] : buttons) {
        QPushButton *b = button(window, name);
        QVERIFY2(b, name);
        QCOMPARE(b->text(), QString::fromUtf8(text));
    }
    for (const char *layout : {"verticalLayout", "horizontalLayout_3", "horizontalLayout_2", "horizontalLayout"})
        QVERIFY2(window.findChild<QLayout *>(QLatin1String(layout)), layout);
    window.show();
    QPushButton *printLabel = button(window, "printLabel");
    // Shown with the window, the button still stays hidden and disabled.
    QVERIFY(printLabel->isHidden());
    QVERIFY(!printLabel->isEnabled());
    // Still tied by name to its slot.
    QSignalSpy force(&window, &SettingsWindow::forceLabelPrint);
    // Invoking clicked emits the signal directly, past the disabled state. This shows the
    // connection made by name still reaches forceLabelPrint.
    QVERIFY(QMetaObject::invokeMethod(printLabel, "clicked"));
    QCOMPARE(force.count(), 1);

    QTest::mouseClick(button(window, "Cancel"), Qt::LeftButton);
    QCOMPARE(window.result(), int(QDialog::Rejected));
}

void TestSettingsWindow::cancelledSetupChangesNothing()
{
    PromptRecorder prompts;
    // Every dialog the window execs is rejected. execClasses then shows that exactly one was
    // shown, the print dialog.
    prompts.onExec = [](QDialog *) { return int(QDialog::Rejected); };
    const TProgrammSettings before = startingSettings();
    SettingsWindow window(before, DEV_NK0707);
    QTest::mouseClick(button(window, "BigPrinterSettings"), Qt::LeftButton);
    QCOMPARE(prompts.execClasses, QStringList{QStringLiteral("QPrintDialog")});
    // Saving still accepts the window, so the unchanged printer comes from the cancelled dialog
    // and not from a cancelled window.
    QTest::mouseClick(button(window, "SaveSettings"), Qt::LeftButton);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(samePrinter(window.programmSettings().bigPrinter, before.bigPrinter));
}

void TestSettingsWindow::acceptedSetupSetsThePrinter_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QSizeF>("page");
    // The device code alone decides the page size the window sets for the label printer.
    QTest::newRow("37") << 37 << QSizeF(29, 20);
    QTest::newRow("6") << 6 << QSizeF(42, 14);
    QTest::newRow("14") << 14 << QSizeF(49, 29);
    QTest::newRow("19 (table says 42 x 14)") << 19 << QSizeF(31, 31);
    QTest::newRow("38") << 38 << QSizeF(31, 31);
}

void TestSettingsWindow::acceptedSetupSetsThePrinter()
{
    QFETCH(int, code);
    QFETCH(QSizeF, page);
    QVERIFY2(m_started, qPrintable(m_queue.error()));
    PromptRecorder prompts;
    prompts.onExec = chooseLabelQueue;
    SettingsWindow window(startingSettings(), EDeviceType(code));
    QTest::mouseClick(button(window, "BigPrinterSettings"), Qt::LeftButton);
    const TProgrammSettings after = window.programmSettings();
    // expected keeps the default TPrinterSettings margins, so the starting margins 5 to 8 must be
    // replaced, not kept.
    TPrinterSettings expected;
    expected.printerName = QString::fromLatin1(LabelQueue::PrinterName);
    expected.pageSize = page;
    QVERIFY(samePrinter(after.bigPrinter, expected));
    // Only the label printer changes.
    QCOMPARE(after.name, QStringLiteral("station 3"));
    QCOMPARE(after.smallPrinter.printerName, QStringLiteral("Other"));
    QCOMPARE(after.text4, QStringLiteral("kept"));
}

void TestSettingsWindow::testWithoutPrinterComplains()
{
    // No onExec is set, so the recorder only collects the message boxes.
    PromptRecorder prompts;
    LogCapture log;
    SettingsWindow window(TProgrammSettings(), DEV_KV31);
    QTest::mouseClick(button(window, "BigPrinterTest"), Qt::LeftButton);
    // Exactly one message: a critical error with only an Ok button, plus the matching log line.
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].icon, QMessageBox::Critical);
    QCOMPARE(prompts.messages[0].title, QStringLiteral("Ошибка"));
    QCOMPARE(prompts.messages[0].text, QStringLiteral("Не заданы настройки принтера для печати этикеток"));
    QCOMPARE(prompts.messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(log.contains(QStringLiteral("Big printer settings empty")));
    // A job that went out anyway would come before the labels of the last test.
}

void TestSettingsWindow::testOnARemovedPrinterSaysSo()
{
    PromptRecorder prompts;
    TProgrammSettings settings;
    // A name the print system doesn't know, with a valid page, so the failure comes from the
    // printer's availability alone.
    settings.bigPrinter.printerName = QStringLiteral("RemovedPrinter");
    settings.bigPrinter.pageSize = QSizeF(31, 31);
    SettingsWindow window(settings, DEV_MRQ1);
    QTest::mouseClick(button(window, "BigPrinterTest"), Qt::LeftButton);
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages[0].icon, QMessageBox::Critical);
    // The message matches the reason the refusal tests expect from LabelPrinter for an unknown
    // printer.
    QCOMPARE(prompts.messages[0].text, QStringLiteral("The printer \"RemovedPrinter\" is not available."));
}

void TestSettingsWindow::testPrintsTwoLabelsInOrder_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("frontSymbol");
    // The device code decides whether the front label carries a CODE-128 or a QR-Code.
    QTest::newRow("5 barcode") << 5 << "CODE-128";
    QTest::newRow("30 basic") << 30 << "QR-Code";
    QTest::newRow("37 small") << 37 << "QR-Code";
}

void TestSettingsWindow::testPrintsTwoLabelsInOrder()
{
    QFETCH(int, code);
    QFETCH(QString, frontSymbol);
    QVERIFY2(m_started, qPrintable(m_queue.error()));
    PromptRecorder prompts;
    prompts.onExec = chooseLabelQueue;
    LogCapture log;
    SettingsWindow window{TProgrammSettings(), EDeviceType(code)};
    // Setup picks the queue through chooseLabelQueue, then the test print runs with no message
    // shown.
    QTest::mouseClick(button(window, "BigPrinterSettings"), Qt::LeftButton);
    QTest::mouseClick(button(window, "BigPrinterTest"), Qt::LeftButton);
    QCOMPARE(prompts.messages.size(), 0);

    // The front label is queued before the device-info label, so it takes the lower job number.
    const int front = ++m_jobs;
    const int devinfo = ++m_jobs;
    const QString frontPdf = m_queue.waitForJobPdf(front);
    QVERIFY2(!frontPdf.isEmpty(), qPrintable(m_queue.error()));
    const QString devinfoPdf = m_queue.waitForJobPdf(devinfo);
    QVERIFY2(!devinfoPdf.isEmpty(), qPrintable(m_queue.error()));
    QList<int> expectedJobs;
    for (int id = 1; id <= m_jobs; ++id)
        expectedJobs.append(id);
    // The whole queue must be exactly 1..m_jobs, so no slot or earlier row left an extra job.
    QCOMPARE(m_queue.jobIds(), expectedJobs);

    QCOMPARE(SymbolReader::dataOf(m_reader.readPdf(frontPdf), frontSymbol), QStringList{sampleEui});
    QVERIFY2(m_reader.error().isEmpty(), qPrintable(m_reader.error()));
    const QStringList keys = SymbolReader::dataOf(m_reader.readPdf(devinfoPdf), QStringLiteral("QR-Code"));
    QCOMPARE(keys.size(), 1);
    // The device-info QR text must start with the DevEui line, followed by AppEui.
    QVERIFY(keys[0].startsWith(QStringLiteral("DevEui=1234567890123456\nAppEui=")));
    // Everything after "AppKey=", trimmed, must be 32 characters.
    const QString key = keys[0].section(QStringLiteral("AppKey="), 1).trimmed();
    QCOMPARE(key.size(), 32);
    QVERIFY(!log.lines().isEmpty());
    // Something was logged, but never the AppKey itself.
    QVERIFY(!log.contains(key));
}

QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
