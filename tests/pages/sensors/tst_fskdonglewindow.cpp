// The FSK dongle page in the real main window with the simulated dongle:
// the radio connection is started only for a key the link took, and the
// page's region and power lists send what they show.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "FSKDongle.h"
#include "deviceexchanger.h"
#include "devicewindow.h"
#include "fake_system.h"
#include "mainwindow.h"
#include "mainwindowtest.h"
#include "testbytes.h"
#include "uiprompts.h"
#include "widgetlookup.h"

namespace {

// Answers the key dialog with these digits; counts the dialogs run.
struct KeyAnswer {
    int dialogs = 0;
    explicit KeyAnswer(const QString &digits)
    {
        UiPrompts::setExecHandler([this, digits](QDialog *dialog) {
            ++dialogs;
            auto *edit = dialog->findChild<QLineEdit *>();
            edit->clear();
            QTest::keyClicks(edit, digits);
            return int(QDialog::Accepted);
        });
    }
    ~KeyAnswer() { UiPrompts::setExecHandler({}); }
};

bool keyWriteQueued(MainWindow &window)
{
    for (const DeviceExchanger::QueueEntry &entry : window.exchanger()->pendingRequests()) {
        if (entry.second == WriteParam && entry.first == 1150)
            return true;
    }
    return false;
}

void pressConnect(FSKDongle *page)
{
    emit button(page, "fskConnectButton")->pressed();
}

QList<QString> texts(const QList<DeviceWindow::Message> &messages, int from)
{
    QList<QString> found;
    for (int i = from; i < messages.size(); ++i)
        found << messages[i].text;
    return found;
}

} // namespace

class TestFskDongleWindow : public QObject
{
    Q_OBJECT

private slots:
    void connectWithoutDongle();
    void connectWhileTransferHoldsTheLink();
    void keyDigits_data();
    void keyDigits();
    void listsKeepTheDongleValuesWhenRebuilt();
    void firstStartOnTheDongleRow();
    void reachedDeviceEndsTheCountdown();
};

void TestFskDongleWindow::connectWithoutDongle()
{
    DeviceWindow w(DEV_FSK_DONGLE);
    FSKDongle *page = w.window().fskDonglePage();
    KeyAnswer answer(QStringLiteral("0123456789ABCDEF"));
    pressConnect(page);
    QCOMPARE(answer.dialogs, 0);
    QCOMPARE(texts(w.messages, 0), QList<QString>({"Device not connected"}));
    QCOMPARE(w.messages.first().title, QStringLiteral("Error"));
    QVERIFY(!page->isConnecting());
    QVERIFY(!keyWriteQueued(w.window()));
}

void TestFskDongleWindow::connectWhileTransferHoldsTheLink()
{
    DeviceWindow w(DEV_FSK_DONGLE);
    QVERIFY(w.connectDevice());
    QVERIFY(w.waitPolls(1));
    FSKDongle *page = w.window().fskDonglePage();
    const QByteArray keyBefore = w.sim().value(1150);

    // A file on its way to the device holds the link.
    w.sim().silentFrames = -1;
    QVERIFY(w.window().exchanger()->SendBinaryData(QByteArray(4096, 'x')));
    const int seen = w.messages.size();
    KeyAnswer answer(QStringLiteral("0123456789ABCDEF"));
    pressConnect(page);
    QCOMPARE(answer.dialogs, 1);
    // The window's refusal is the only answer, and nothing counts down.
    QCOMPARE(texts(w.messages, seen),
             QList<QString>({"A file is being sent to the device. Please try again when the transfer has finished."}));
    QVERIFY(!page->isConnecting());
    QVERIFY(button(page, "fskConnectButton")->isEnabled());
    QVERIFY(!keyWriteQueued(w.window()));
    QCOMPARE(w.sim().value(1150), keyBefore);
}

void TestFskDongleWindow::keyDigits_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("sent");
    QTest::newRow("16 digits") << "A1B2C3D4E5F60718" << true;
    QTest::newRow("15 digits") << "A1B2C3D4E5F6071" << false;
}

void TestFskDongleWindow::keyDigits()
{
    QFETCH(QString, digits);
    QFETCH(bool, sent);
    DeviceWindow w(DEV_FSK_DONGLE);
    QVERIFY(w.connectDevice());
    QVERIFY(w.waitPolls(1));
    FSKDongle *page = w.window().fskDonglePage();
    const int seen = w.messages.size();
    KeyAnswer answer(digits);
    pressConnect(page);
    QCOMPARE(answer.dialogs, 1);
    QCOMPARE(page->isConnecting(), sent);
    if (sent) {
        QVERIFY(texts(w.messages, seen).isEmpty());
        QVERIFY(keyWriteQueued(w.window()));
        QTRY_COMPARE_WITH_TIMEOUT(w.sim().value(1150), QByteArray::fromHex("A1B2C3D4E5F60718"), DeviceWindow::WaitMs);
        auto *progress = child<QProgressBar>(page, "fskProgress");
        QVERIFY(progress->isVisibleTo(page));
        QCOMPARE(progress->format().left(14), QStringLiteral("Connecting... "));
        QVERIFY(!button(page, "fskConnectButton")->isEnabled());
        // Cancel withdraws the key at the dongle (once the dongle has taken it:
        // an acknowledgement still on its way would be taken for the new write's).
        QTRY_VERIFY_WITH_TIMEOUT(!keyWriteQueued(w.window()), DeviceWindow::WaitMs);
        emit button(page, "fskStopButton")->pressed();
        QTRY_COMPARE_WITH_TIMEOUT(w.sim().value(1150), QByteArray(8, '\0'), DeviceWindow::WaitMs);
        QVERIFY(!page->isConnecting());
    } else {
        QCOMPARE(texts(w.messages, seen), QList<QString>({"Please enter full password! (16 hex symbols)"}));
        QVERIFY(!keyWriteQueued(w.window()));
        // A later poll has come and gone: the dongle never got a key.
        QVERIFY(w.waitPolls(1));
        QCOMPARE(w.sim().value(1150), QByteArray(8, '\0'));
        QVERIFY(button(page, "fskConnectButton")->isEnabled());
    }
}

void TestFskDongleWindow::listsKeepTheDongleValuesWhenRebuilt()
{
    DeviceWindow w(DEV_FSK_DONGLE);
    w.sim().setU32(1033, 0x0007);
    w.sim().setValue(1, bytes({1})); // EU868, not the first row
    w.sim().setValue(9, bytes({1})); // 14 dBm, not the first row
    QVERIFY(w.connectDevice());
    QVERIFY(w.getSettings());
    FSKDongle *page = w.window().fskDonglePage();
    QComboBox *region = combo(page, "FreqPlanFsk");
    QComboBox *power = combo(page, "TxPowerFsk");
    const auto shows = [&](const char *regionText, const char *powerText) {
        return region->currentData().toInt() == 1 && power->currentData().toInt() == 1 &&
               region->currentText() == QString::fromUtf8(regionText) &&
               power->currentText() == QString::fromUtf8(powerText);
    };
    QVERIFY(shows("EU868", "14 dBm"));

    child<QAction>(&w.window(), "Russian")->trigger();
    QVERIFY(shows("EU868", "14 дБм"));
    child<QAction>(&w.window(), "English")->trigger();
    QVERIFY(shows("EU868", "14 dBm"));

    // The device reports more plans: the region list is rebuilt.
    const uint16_t mask = 0x0F7F;
    std::memcpy(FindSettingRecord(1033)->storage, &mask, 2);
    emit w.window().exchanger()->DeviceFreqPlansReceived();
    QVERIFY(region->count() > 3);
    QVERIFY(shows("EU868", "14 dBm"));

    QVERIFY(w.apply());
    QCOMPARE(w.sim().value(1), bytes({1}));
    QCOMPARE(w.sim().value(9), bytes({1}));

    // What the user chose on the page survives the next rebuild.
    region->setCurrentIndex(region->findData(2));
    emit w.window().exchanger()->DeviceFreqPlansReceived();
    QCOMPARE(region->currentData().toInt(), 2);
    QVERIFY(w.apply());
    QCOMPARE(w.sim().value(1), bytes({2}));
}

void TestFskDongleWindow::firstStartOnTheDongleRow()
{
    DeviceWindow w(DEV_FSK_DONGLE);
    MainWindow &window = w.window();
    FSKDongle *page = window.fskDonglePage();
    auto *tabs = child<QTabWidget>(&window, "tabWidget");
    // The same view as when the dongle row is chosen later: its page alone.
    QCOMPARE(tabs->currentWidget(), static_cast<QWidget *>(page));
    QVERIFY(!tabs->isTabVisible(0));
    QVERIFY(!tabs->isTabVisible(1));
    QVERIFY(page->isVisible());

    w.sim().setU32(1033, 0x0007);
    w.sim().setValue(1, bytes({2}));
    w.sim().setValue(9, bytes({4}));
    QVERIFY(w.connectDevice());
    QVERIFY(!tabs->isTabVisible(1));
    QComboBox *region = combo(page, "FreqPlanFsk");
    QComboBox *power = combo(page, "TxPowerFsk");
    // Shown from the images before any settings were read.
    QCOMPARE(region->currentData().toInt(), int(LoRaWANSettings[0]));
    QCOMPARE(power->currentData().toInt(), int(LoRaWANSettings[80]));

    region->setCurrentIndex(region->findText(QStringLiteral("EU868")));
    power->setCurrentIndex(power->findText(QStringLiteral("11 dBm")));
    QVERIFY(w.apply());
    QCOMPARE(w.sim().value(1), bytes({1}));
    QCOMPARE(w.sim().value(9), bytes({2}));
}

void TestFskDongleWindow::reachedDeviceEndsTheCountdown()
{
    DeviceWindow w(DEV_FSK_DONGLE);
    QVERIFY(w.connectDevice());
    QVERIFY(w.waitPolls(1));
    FSKDongle *page = w.window().fskDonglePage();
    KeyAnswer answer(QStringLiteral("A1B2C3D4E5F60718"));
    pressConnect(page);
    QVERIFY(page->isConnecting());
    QComboBox *devices = combo(&w.window(), "DeviceModel");
    auto *progress = child<QProgressBar>(page, "fskProgress");
    QPushButton *connectButton = button(page, "fskConnectButton");

    // The dongle reaches the device: the type read answers for it now.
    w.sim().dongleTarget = DEV_KV31_V2;
    QTRY_COMPARE_WITH_TIMEOUT(devices->currentData().toInt(), int(DEV_KV31_V2), DeviceWindow::WaitMs);
    QVERIFY(!page->isConnecting());
    QVERIFY(!progress->isVisibleTo(page));
    QVERIFY(connectButton->isEnabled());

    // Disconnect ends the radio link alone; the dongle answers as itself again.
    w.sim().setValue(1149, bytes({1})); // FSK_EXCHANGE
    QVERIFY(w.waitPolls(1));
    w.press("DisconnectFromDeviceBtn");
    QTRY_VERIFY_WITH_TIMEOUT(w.sim().commands().contains(34), DeviceWindow::WaitMs);
    w.sim().dongleTarget = 0;
    w.sim().setDeviceType(DEV_FSK_DONGLE);
    w.sim().setValue(1149, bytes({0}));
    QTRY_COMPARE_WITH_TIMEOUT(devices->currentData().toInt(), int(DEV_FSK_DONGLE), DeviceWindow::WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(page->deviceConnected, DeviceWindow::WaitMs);
    QVERIFY(!progress->isVisibleTo(page));
    QVERIFY(connectButton->isEnabled());

    // And a new attempt starts from the button.
    pressConnect(page);
    QCOMPARE(answer.dialogs, 2);
    QVERIFY(page->isConnecting());
}

int main(int argc, char *argv[])
{
    return runMainWindowTest<TestFskDongleWindow>(argc, argv);
}

#include "tst_fskdonglewindow.moc"
