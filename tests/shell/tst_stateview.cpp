// Main window without a device: the display formats of the information tab,
// firmware-level parsing, the log view, messages and the LoRaWAN tab's rules.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

#include "DevicesInterface.h"
#include "fake_system.h"
#include "logbox.h"
#include "mainwindow.h"
#include "uiprompts.h"
#include "widgetlookup.h"
#include "mainwindowtest.h"
#include "testbytes.h"

namespace {

// One message that the test handler caught in place of a dialog, kept so the tests can read its
// icon, title and text.
struct Shown {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};


// Overwrites the stored bytes of one setting record. The whole record is zeroed first, so a
// shorter value leaves a zero tail and a longer one is cut to the record size. For example, the
// 10-byte firmware value "V 1.2\0junk" is copied only up to the record's size, and the display is
// expected to stop at the zero.
void setState(uint16_t id, const QByteArray &value)
{
    const SettingStateRecord *record = FindSettingRecord(id);
    QVERIFY(record);
    std::memset(record->storage, 0, record->size);
    std::memcpy(record->storage, value.constData(), size_t(qMin<qsizetype>(value.size(), record->size)));
}


// Takes the cursor rectangle at the end of the document and reports whether it overlaps the
// viewport, which is how the log tests tell that the newest line is on screen.
bool lastLineVisible(QPlainTextEdit *log)
{
    QTextCursor end(log->document());
    end.movePosition(QTextCursor::End);
    return log->viewport()->rect().intersects(log->cursorRect(end));
}

// Loads the bundled signal icon for a given number of bars, so that it can be compared pixel by
// pixel with the label's pixmap.
QImage picture(int bars) { return QPixmap(QStringLiteral(":/icons/sig_%1.png").arg(bars)).toImage(); }

} // namespace

class TestStateView : public QObject
{
    Q_OBJECT

    QList<Shown> shown;

private slots:
    void init();
    void cleanup();
    void firmwareLevel_data();
    void firmwareLevel();
    void stateFormats_data();
    void stateFormats();
    void marginPictures();
    void deviceText_data();
    void deviceText();
    void logPagesGetTextsWithoutLineFeed();
    void logFollowsNewLinesOnlyWhileAtItsEnd();
    void logKeepsNewestLines();
    void messageTitles_data();
    void messageTitles();
    void blackBoxConfirmationOnlyOnSuccess();
    void applyWithoutDeviceKeepsImagesAndReports();
    void editButtonFollowsCustomPlan();
    void fskKeyWrittenToImage();
};

// Each test starts from cleared settings, default setting values and device type 0. The handler
// records every message and answers Ok, so no modal dialog blocks the run.
void TestStateView::init()
{
    QSettings().clear();
    set_default_settings();
    CurrentDeviceType = 0;
    shown.clear();
    UiPrompts::setMessageHandler([this](QWidget *, QMessageBox::Icon icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons) {
        shown.append({icon, title, text});
        return QMessageBox::Ok;
    });
}

// Removes the recording handler so that it cannot outlive this test object.
void TestStateView::cleanup() { UiPrompts::setMessageHandler({}); }

// The expected values come from the rows: "KV-31 2.17" gives 2 and 17, while a text with no dot,
// an empty text or a trailing blank gives -1 for both. A part that does not read as a number, such
// as "2a" or "14.2", or one past int range, gives 0 for that part only.
void TestStateView::firmwareLevel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::newRow("name and version") << "KV-31 2.17" << 2 << 17;
    QTest::newRow("version only") << "3.14" << 3 << 14;
    QTest::newRow("letter in major") << "KV 2a.5" << 0 << 5;
    QTest::newRow("two dots") << "KV 3.14.2" << 3 << 0;
    QTest::newRow("no dot") << "KV 314" << -1 << -1;
    QTest::newRow("empty") << "" << -1 << -1;
    QTest::newRow("trailing blank") << "KV 2.1 " << -1 << -1;
    QTest::newRow("too large") << "v 99999999999.1" << 0 << 1;
}

void TestStateView::firmwareLevel()
{
    QFETCH(QString, text);
    QFETCH(int, major);
    QFETCH(int, minor);
    QCOMPARE(GetFwInclinationVersion(text, VERSION_MAJOR), major);
    QCOMPARE(GetFwInclinationVersion(text, VERSION_MINOR), minor);
}

void TestStateView::stateFormats_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("shown");
    // A non-zero pair in front of the two version bytes makes the label show "unknown" instead of
    // the version.
    QTest::newRow("protocol marker with a version behind it")
        << 1105 << bytes({0x1A, 0x9C, 3, 1}) << "protocolVersion" << "unknown";
    QTest::newRow("protocol version") << 1105 << bytes({0, 0, 3, 1}) << "protocolVersion" << "3.1";
    // Bytes 200 and 255 must appear as 200 and 255, not as negative values.
    QTest::newRow("protocol version bytes are unsigned") << 1105 << bytes({1, 2, 200, 255}) << "protocolVersion"
                                                         << "200.255";
    QTest::newRow("no production date") << 1151 << bytes({0, 0, 0, 0}) << "productionDate" << "-";
    QTest::newRow("production date in UTC") << 1151 << bytes({0x80, 0x4F, 0x12, 0x65}) << "productionDate"
                                            << "26.09.2023 03:26:56";
    QTest::newRow("inspection date") << 1100 << bytes({4, 2, 29}) << "opwVerifDate" << "29.02.2024";
    // A day 29 in February of a year that has no such day yields an empty label, the same as an
    // all-zero date.
    QTest::newRow("no such inspection date") << 1100 << bytes({3, 2, 29}) << "opwVerifDate" << "";
    QTest::newRow("inspection date unset") << 1100 << bytes({0, 0, 0}) << "opwVerifDate" << "";
    QTest::newRow("serial number") << 1099 << bytes({0xFF, 0xFF, 0xFF, 0xFF}) << "opwSerialNumber"
                                   << "4294967295";
    QTest::newRow("device address padded") << 1004 << bytes({0x0A, 0, 0, 0}) << "DevAdd" << "0000000A";
    QTest::newRow("unjoined") << 1010 << bytes({2}) << "JoinStatus" << "Unjoined";
    QTest::newRow("firmware of full length") << 1009 << QByteArray("ABCDEFGHIJKLMNOP 1.2") << "DeviceFirmware"
                                             << "ABCDEFGHIJKLMNOP 1.2";
    // The shown firmware text stops at the first zero byte, so the bytes after it are not
    // displayed.
    QTest::newRow("firmware up to its zero") << 1009 << QByteArray("V 1.2\0junk", 10) << "DeviceFirmware"
                                             << "V 1.2";
}

void TestStateView::stateFormats()
{
    QFETCH(int, id);
    QFETCH(QByteArray, value);
    QFETCH(QString, widget);
    QFETCH(QString, shown);
    // A fresh window per row, then setState and a refresh, so that only the record under test
    // differs from the defaults.
    MainWindow window;
    setState(uint16_t(id), value);
    window.updateStateWidgets();
    QCOMPARE(label(&window, widget.toLatin1().constData()), shown);
}

void TestStateView::marginPictures()
{
    MainWindow window;
    // Pairs of margin value and expected bar count. They fix the band edges: 0 gives 0 bars, 1 to
    // 6 give 1, 7 to 12 give 2, 13 gives 3, 19 to 24 give 4, and 25 up to 255 give 5.
    const int rows[][2] = {{0, 0}, {1, 1}, {6, 1}, {7, 2}, {12, 2}, {13, 3}, {19, 4}, {24, 4}, {25, 5}, {255, 5}};
    for (const auto &row : rows) {
        setState(1016, bytes({row[0]}));
        window.updateStateWidgets();
        QVERIFY2(child<QLabel>(&window, "LinkCheckMargin")->pixmap().toImage() == picture(row[1]),
                 qPrintable(QString::number(row[0])));
    }
}

void TestStateView::deviceText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");
    QTest::newRow("carriage return and line feed") << "ok\r\n" << "ok";
    // The view shows the kept carriage return as a line break.
    QTest::newRow("second carriage return kept") << "a\rb\rc\n" << "ab\nc";
    QTest::newRow("marked id") << "NorqKvP: param id 16 stored\n" << "NorqKvP: param id 16 [TRANS_PERIOD] stored";
    QTest::newRow("unmarked id") << "param id 16 stored\n" << "param id 16 stored";
    // Only the number right after "param id" gets a name, so the 10 and the 1 later in the line
    // stay as they are.
    QTest::newRow("same digits elsewhere stay") << "NorqKvP: param id 1 value 10, 1 byte\n"
                                                << "NorqKvP: param id 1 [FREQUENCY_PLAN] value 10, 1 byte";
    QTest::newRow("numbers before the id stay") << "NorqKvP: [16] param id 9\n"
                                                << "NorqKvP: [16] param id 9 [TX_POWER]";
    // An id with no known name, including one too large for 32 bits, still gets a bracket pair,
    // left empty.
    QTest::newRow("unknown id") << "NorqKvP: param id 9999 unknown\n" << "NorqKvP: param id 9999 [] unknown";
    QTest::newRow("id past 32 bits") << "NorqKvP: param id 99999999999\n" << "NorqKvP: param id 99999999999 []";
    QTest::newRow("no line feed") << "partial" << "";
    QTest::newRow("line feed only") << "\n" << "";
}

void TestStateView::deviceText()
{
    QFETCH(QString, text);
    QFETCH(QString, logged);
    MainWindow window;
    auto *log = child<QPlainTextEdit>(&window, "DeviceOutput");
    window.PrintfReceived(text);
    // Text with no line feed is held back, so the log stays empty. "\n" alone does reach the stamp
    // check and leaves an empty rest after the stamp.
    if (logged.isEmpty() && !text.contains(QLatin1Char('\n'))) {
        QVERIFY(log->toPlainText().isEmpty());
        return;
    }
    // Every logged line starts with a date and time stamp in brackets followed by a colon. The
    // rest after "]:" is compared after trimming.
    static const QRegularExpression stamp(QStringLiteral("^\\[\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d\\]:"));
    const QString line = log->toPlainText();
    QVERIFY2(stamp.match(line).hasMatch(), qPrintable(line));
    QCOMPARE(line.mid(line.indexOf(QLatin1String("]:")) + 2).trimmed(), logged);
}

void TestStateView::logPagesGetTextsWithoutLineFeed()
{
    MainWindow window;
    QComboBox *devices = combo(&window, "DeviceModel");
    const struct {
        int code;
        const char *box;
    } rows[] = {{DEV_DW2, "DeviceOutput_2"}, {DEV_DW2_V2, "DeviceOutput_2"}, {DEV_KSEL, "DeviceOutput_2"},
                {DEV_ONEWIRE_CABLE, "DeviceOutput"}};
    // On these device pages, text without a line feed goes straight into the page's own log box,
    // with the id name already inserted.
    for (const auto &row : rows) {
        devices->setCurrentIndex(devices->findData(row.code));
        DevicesInterface *page = window.currentDevicePage();
        QVERIFY(page);
        window.PrintfReceived(QStringLiteral("NorqKvP: param id 16 partial"));
        QCOMPARE(child<QPlainTextEdit>(page, row.box)->toPlainText(),
                 QStringLiteral("NorqKvP: param id 16 [TRANS_PERIOD] partial"));
    }
    // The main window's own log must stay empty while a device page takes the text.
    QVERIFY(child<QPlainTextEdit>(&window, "DeviceOutput")->toPlainText().isEmpty());
}

void TestStateView::logFollowsNewLinesOnlyWhileAtItsEnd()
{
    QSettings().setValue(QStringLiteral("AppMode"), QStringLiteral("A")); // the log is an expert view
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *log = child<QPlainTextEdit>(&window, "DeviceOutput");
    QScrollBar *bar = log->verticalScrollBar();
    // 200 lines are enough to make the log scroll, which the check on the maximum confirms before
    // following is tested.
    for (int i = 0; i < 200; ++i)
        window.PrintfReceived(QStringLiteral("line %1\n").arg(i));
    QCoreApplication::processEvents();
    QVERIFY(bar->maximum() > 0);
    QVERIFY(lastLineVisible(log));

    // The user drags the handle up to read: new lines leave the view alone.
    bar->setValue(0);
    // setValue does not emit sliderMoved, so the signal is sent by hand to act like a drag by the
    // user.
    emit bar->sliderMoved(0);
    window.PrintfReceived(QStringLiteral("more\n"));
    QCoreApplication::processEvents();
    QCOMPARE(bar->value(), 0);
    QVERIFY(!lastLineVisible(log));

    // Back at the end, the view follows again.
    bar->setValue(bar->maximum());
    // Moving back to the maximum with the same signal turns following on again, so the next line
    // must come into view.
    emit bar->sliderMoved(bar->maximum());
    window.PrintfReceived(QStringLiteral("last\n"));
    QCoreApplication::processEvents();
    QVERIFY(lastLineVisible(log));
}

void TestStateView::logKeepsNewestLines()
{
    QSettings().setValue(QStringLiteral("AppMode"), QStringLiteral("A")); // the log is an expert view
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *log = child<QPlainTextEdit>(&window, "DeviceOutput");
    // A device that prints without end must not fill the memory.
    for (int i = 0; i < MaxLogLines + 5; ++i)
        window.PrintfReceived(QStringLiteral("line %1\n").arg(i));
    QCoreApplication::processEvents();
    QCOMPARE(log->blockCount(), MaxLogLines);
    QVERIFY(log->document()->firstBlock().text().endsWith(QLatin1String("]: line 5")));
    QVERIFY(log->document()->lastBlock().text().endsWith(QStringLiteral("]: line %1").arg(MaxLogLines + 4)));
    QVERIFY(lastLineVisible(log));
}

void TestStateView::messageTitles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("stopsIndicator");
    // The titles are compared exactly as the window spells them.
    QTest::newRow("none") << 0 << "Unkwown" << int(QMessageBox::NoIcon) << false;
    QTest::newRow("information") << 1 << "Infomation" << int(QMessageBox::Information) << false;
    QTest::newRow("warning") << 2 << "Warning" << int(QMessageBox::Warning) << false;
    // Of the four types, only an error hides the loading indicator that was shown before the
    // message.
    QTest::newRow("error") << 3 << "Error" << int(QMessageBox::Critical) << true;
}

void TestStateView::messageTitles()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(bool, stopsIndicator);
    MainWindow window;
    emit window.startLoading(QStringLiteral("Load settings..."));
    QCoreApplication::processEvents();
    // The indicator must be visible before the message, otherwise the hidden state checked at the
    // end would prove nothing.
    QVERIFY(!child<QWidget>(&window, "loadingWidget")->isHidden());

    window.showDialogWindow(EDialogType(type), QStringLiteral("text"));
    QCoreApplication::processEvents();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().title, title);
    QCOMPARE(int(shown.first().icon), icon);
    QCOMPARE(shown.first().text, QStringLiteral("text"));
    QCOMPARE(child<QWidget>(&window, "loadingWidget")->isHidden(), stopsIndicator);
}

void TestStateView::blackBoxConfirmationOnlyOnSuccess()
{
    MainWindow window;
    // A non-success result, and a success for a different command, must both stay silent, so only
    // the third answer below may show the confirmation.
    window.onCommandAnswer(CMD_CLEAR_BLACK_BOX, kv_cmd_result_e(1));
    window.onCommandAnswer(CMD_JOIN_NETWORK, CMD_RESULT_SUCCESS);
    QVERIFY(shown.isEmpty());
    window.onCommandAnswer(CMD_CLEAR_BLACK_BOX, CMD_RESULT_SUCCESS);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, QStringLiteral("Black Box cleared!"));
    QCOMPARE(shown.first().title, QStringLiteral("Infomation"));
}

void TestStateView::applyWithoutDeviceKeepsImagesAndReports()
{
    // Setting 1 makes the window open with a device page, which the next check requires.
    QSettings().setValue(QStringLiteral("CurrentDev"), 1); // a page of its own
    MainWindow window;
    QVERIFY(window.currentDevicePage());
    combo(&window, "ActivationType")->setCurrentIndex(1); // ABP
    combo(&window, "TxDatarate")->setCurrentIndex(3);
    QSignalSpy loading(&window, &MainWindow::startLoading);
    // The pressed signal is sent directly, so the apply runs without a click on a shown window.
    emit child<QPushButton>(&window, "ApplySettingsBtn")->pressed();
    // The chosen activation type and data rate are written into the settings image even though no
    // device is connected, and only then is the failure reported.
    QCOMPARE(LoRaWANSettings[74], uint8_t(2));
    QCOMPARE(LoRaWANSettings[81], uint8_t(3));
    QCOMPARE(loading.count(), 1);
    QCOMPARE(loading.first().first().toString(), QStringLiteral("Apply settings..."));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, QStringLiteral("Can't save settings, device isn't connected"));
    QCoreApplication::processEvents();
    // After events are processed, the loading indicator started by the apply is hidden again.
    QVERIFY(child<QWidget>(&window, "loadingWidget")->isHidden());
}

void TestStateView::editButtonFollowsCustomPlan()
{
    MainWindow window;
    QComboBox *plans = combo(&window, "FreqPlan");
    auto *edit = child<QPushButton>(&window, "FreqPlanEditBtn");
    // The edit button is enabled only while the plan with data 3 is selected. Plan 1 disables it.
    plans->setCurrentIndex(plans->findData(3));
    QVERIFY(edit->isEnabled());
    plans->setCurrentIndex(plans->findData(1));
    QVERIFY(!edit->isEnabled());

    // A language change rebuilds the lists with the choices they showed (on
    // a device's page: the dongle's own lists stand in for the tab's).
    combo(&window, "DeviceModel")->setCurrentIndex(combo(&window, "DeviceModel")->findData(int(DEV_KV31)));
    plans->setCurrentIndex(plans->findData(3));
    combo(&window, "TxPower")->setCurrentIndex(combo(&window, "TxPower")->findData(2));
    // Triggering the English action rebuilds the lists. The selected plan, the edit button state
    // and the power choice, shown as "11 dBm", must come through unchanged.
    child<QAction>(&window, "English")->trigger();
    QCOMPARE(plans->currentData().toInt(), 3);
    QVERIFY(edit->isEnabled());
    QCOMPARE(combo(&window, "TxPower")->currentText(), QStringLiteral("11 dBm"));
}

void TestStateView::fskKeyWrittenToImage()
{
    MainWindow window;
    const SettingStateRecord *key = FindSettingRecord(1150);
    // Starting the attempt copies the 8-byte key into the storage of record 1150. Stopping it
    // zeroes all 8 bytes again.
    window.startTryingFSKConnection(QByteArray::fromHex("0102030405060708"));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(key->storage), 8), QByteArray::fromHex("0102030405060708"));
    window.stopTryingFSKConnection();
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(key->storage), 8), QByteArray(8, '\0'));
}

int main(int argc, char *argv[])
{
    return runMainWindowTest<TestStateView>(argc, argv);
}

#include "tst_stateview.moc"
