/*
 * Tests the FSK dongle settings page on its own, without a main window. A fixture builds region
 * and TX power models the way the window does and hands them to the page through fillComboBoxes.
 * Tests then drive fill and collect against the global LoRaWANSettings and DeviceState images. The
 * connect flow runs through UiPrompts' exec handler, which answers the key dialog in place of a
 * user, and QSignalSpy records what the page emits. Each test builds its own fixture, so every
 * test starts from default settings and an empty handler.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <cstring>

#include "FSKDongle.h"
#include "fake_system.h"
#include "fskkeydialog.h"
#include "pagehost.h"
#include "pageroundtrip.h"
#include "uiprompts.h"
#include "waitingspinnerwidget.h"

namespace {

// Offsets as these tests use them: kPlan and kTxPower index LoRaWANSettings, and kFskKey indexes
// DeviceState, where the key takes 8 bytes.
constexpr int kPlan = 0;      // FREQUENCY_PLAN in LoRaWANSettings
constexpr int kTxPower = 80;  // TX_POWER in LoRaWANSettings
constexpr int kFskKey = 703;  // FSK_KEY in DeviceState

// Stores the device code under Qt::UserRole on a new row. The page's combo boxes are checked to
// select rows by this code, not by row position.
void addRow(QStandardItemModel &model, const QString &text, int code)
{
    auto *item = new QStandardItem(text);
    item->setData(code, Qt::UserRole);
    model.appendRow(item);
}

// Counts what the page asks of its window.
struct CountingHost : PageHost {
    // Counts calls so customPlanButtonOpensEditor can see that the edit button reached the host;
    // every other host request is ignored.
    int customPlanEdits = 0;
    void editCustomFrequencyPlan() override { ++customPlanEdits; }
    void editOneWireSensorOrder(int) override {}
    void startFirmwareFileUpdate() override {}
    void checkFirmwareUpdates() override {}
    void showMeterModuleService(bool, bool) override {}
    void sendPassword(uint16_t) override {}
};

// A page whose countdown reads the time left from the test.
struct ClockedDongle : FSKDongle {
    // countdownLeftMs returns this value as set, so a test can pass times beyond the full length,
    // or negative ones, to check how the display clamps them.
    qint64 leftMs = 0;
    qint64 countdownLeftMs() const override { return leftMs; }
};

// The main window's region and TX power lists, shared with the page.
struct DongleFixture {
    QStandardItemModel regions;
    QStandardItemModel powers;
    CountingHost host;
    FSKDongle page;

    // Clearing the handler keeps a dialog answer installed by one test from answering dialogs in
    // the next.
    ~DongleFixture() { UiPrompts::setExecHandler({}); }

    DongleFixture()
    {
        // The page reads and writes global images, so each fixture resets them before wiring the
        // page.
        set_default_settings();
        page.setHost(&host);
        // Connect only reaches the key dialog while this is true; connectWithoutDongle clears it
        // to check the refusal.
        page.deviceConnected = true;
        addRow(regions, QStringLiteral("EU868"), 1);
        addRow(regions, QStringLiteral("RU868"), 2);
        addRow(regions, QStringLiteral("Custom"), 3);
        // The powers are listed from low to high with codes counting down: 2 dBm gets code 5 and
        // 20 dBm gets code 0. Row 4, "14 dBm", therefore has code 1, and row 5 has code 0.
        const int dbm[] = {2, 5, 8, 11, 14, 20};
        for (int i = 0; i < 6; ++i)
            addRow(powers, QStringLiteral("%1 dBm").arg(dbm[i]), 5 - i);
        // Called after both models are full, so the page's combo boxes start out with every row.
        page.fillComboBoxes(&regions, &powers);
    }

    QComboBox *region() { return page.findChild<QComboBox *>(QStringLiteral("FreqPlanFsk")); }
    QComboBox *power() { return page.findChild<QComboBox *>(QStringLiteral("TxPowerFsk")); }
    QPushButton *button(const char *name) { return page.findChild<QPushButton *>(QLatin1String(name)); }
    // The page is never shown in most tests, so isVisibleTo checks what would be visible inside
    // the page rather than on screen.
    bool connectingShown()
    {
        return !button("fskConnectButton")->isEnabled() &&
               page.findChild<QProgressBar *>(QStringLiteral("fskProgress"))->isVisibleTo(&page) &&
               page.findChild<QWidget *>(QStringLiteral("fskLoadingWidget"))->isVisibleTo(&page) &&
               button("fskStopButton")->isVisibleTo(&page);
    }
    // Idle means Connect is usable and neither the bar nor Stop would show; the loading widget is
    // not checked here.
    bool idleShown()
    {
        return button("fskConnectButton")->isEnabled() &&
               !page.findChild<QProgressBar *>(QStringLiteral("fskProgress"))->isVisibleTo(&page) &&
               !button("fskStopButton")->isVisibleTo(&page);
    }
    // Answers the key dialog by typing digits and pressing OK (or Cancel).
    void answerKeyDialog(const QString &typed, bool accept, QString *shownKey = nullptr)
    {
        // The lambda copies shownKey, a pointer, so the caller's string is filled in when the
        // dialog runs, which happens later, on the button click.
        UiPrompts::setExecHandler([=](QDialog *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>();
            // The preset key is read as the selected text, so it is taken before the edit is
            // changed.
            if (shownKey)
                *shownKey = edit->selectedText();
            edit->setCursorPosition(0);
            edit->del(); // typing replaces the preset key
            edit->clear();
            // keyClicks sends each character as a key press, so the edit's validator or mask sees
            // every key as it would from a user.
            QTest::keyClicks(edit, typed);
            // This stands as the dialog's exec result. Rejected is treated as Cancel by the page.
            return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }
};

} // namespace

class TestFskDongle : public QObject
{
    Q_OBJECT

private slots:
    // Three cases. Codes 3 and 1 select "Custom" and "14 dBm". Codes 2 and 5 select "RU868" and "2
    // dBm". Codes 9 and 7 match no row, so both boxes show empty text. The edit button is usable
    // only for the custom plan.
    void fillSelectsStoredCodes_data()
    {
        QTest::addColumn<int>("plan");
        QTest::addColumn<int>("power");
        QTest::addColumn<QString>("regionText");
        QTest::addColumn<QString>("powerText");
        QTest::addColumn<bool>("editEnabled");
        QTest::newRow("custom plan, 14 dBm") << 3 << 1 << "Custom" << "14 dBm" << true;
        QTest::newRow("RU868, 2 dBm") << 2 << 5 << "RU868" << "2 dBm" << false;
        QTest::newRow("codes the lists lack") << 9 << 7 << "" << "" << false;
    }

    void fillSelectsStoredCodes()
    {
        QFETCH(int, plan);
        QFETCH(int, power);
        QFETCH(QString, regionText);
        QFETCH(QString, powerText);
        QFETCH(bool, editEnabled);
        DongleFixture f;
        // Starting both boxes at row 0 shows that the fill itself moves the selection. For the
        // missing codes it ends at index -1, whose currentText is empty.
        f.region()->setCurrentIndex(0);
        f.power()->setCurrentIndex(0);
        LoRaWANSettings[kPlan] = uint8_t(plan);
        LoRaWANSettings[kTxPower] = uint8_t(power);
        f.page.fillCurrentDevSettings();
        QCOMPARE(f.region()->currentText(), regionText);
        QCOMPARE(f.power()->currentText(), powerText);
        QCOMPARE(f.button("FskFreqPlanEditBtn")->isEnabled(), editEnabled);
    }

    // Row 2 is "Custom" with code 3, and power row 5 is "20 dBm" with code 0. Collect writes these
    // codes and also updates the edit button from the chosen region.
    void collectWritesCurrentCodes()
    {
        DongleFixture f;
        f.region()->setCurrentIndex(2);
        f.power()->setCurrentIndex(5);
        f.page.collectNewDevSettings();
        QCOMPARE(int(LoRaWANSettings[kPlan]), 3);
        QCOMPARE(int(LoRaWANSettings[kTxPower]), 0);
        QVERIFY(f.button("FskFreqPlanEditBtn")->isEnabled());

        // Switching to EU868, code 1, disables the edit button again on the next collect.
        f.region()->setCurrentIndex(0);
        f.page.collectNewDevSettings();
        QCOMPARE(int(LoRaWANSettings[kPlan]), 1);
        QVERIFY(!f.button("FskFreqPlanEditBtn")->isEnabled());
    }

    // A stored code the lists lack gives index -1 after the fill. Collect then leaves those bytes
    // as read, so 9 and 7 survive instead of being overwritten.
    void collectKeepsBytesOfListsWithoutRow()
    {
        DongleFixture f;
        LoRaWANSettings[kPlan] = 9;
        LoRaWANSettings[kTxPower] = 7;
        f.page.fillCurrentDevSettings();
        QCOMPARE(f.region()->currentIndex(), -1);
        QCOMPARE(f.power()->currentIndex(), -1);
        f.page.collectNewDevSettings();
        QCOMPARE(int(LoRaWANSettings[kPlan]), 9);
        QCOMPARE(int(LoRaWANSettings[kTxPower]), 7);
    }

    void stateShowsModelAndFirmware()
    {
        DongleFixture f;
        // A version text that fills the whole field has no terminating zero.
        std::memcpy(DeviceState + 110, "FSK-DONGLE-1.2.3-ABCDEF", 20);
        // The byte just after the 20-byte field must not appear: the expected text stops at the
        // 20th character.
        DeviceState[130] = 'X';
        f.page.updateState(7);
        QCOMPARE(f.page.findChild<QLabel *>(QStringLiteral("DevModelFsk"))->text(),
                 QStringLiteral("Norq FSK Dongle"));
        QCOMPARE(f.page.findChild<QLabel *>(QStringLiteral("DeviceFirmwareFsk"))->text(),
                 QStringLiteral("FSK-DONGLE-1.2.3-ABC"));
    }

    void connectWithFullKey()
    {
        DongleFixture f;
        // The 8 stored key bytes are shown in the dialog as dash-separated hex pairs, selected so
        // that typing replaces them.
        std::memcpy(DeviceState + kFskKey, "\x01\x02\x03\x04\x05\x06\x07\x08", 8);
        QString shownKey;
        f.answerKeyDialog(QStringLiteral("a1b2c3d4e5f60718"), true, &shownKey);
        QSignalSpy started(&f.page, &FSKDongle::startTyringConnection);
        QSignalSpy errors(&f.page, &FSKDongle::showDialog);
        QVERIFY(f.idleShown());

        QTest::mouseClick(f.button("fskConnectButton"), Qt::LeftButton);
        QCOMPARE(shownKey, QStringLiteral("01-02-03-04-05-06-07-08"));
        QCOMPARE(errors.size(), 0);
        QCOMPARE(started.size(), 1);
        // The 16 typed hex digits reach startTyringConnection as 8 raw bytes, and nothing is
        // written to DeviceState here.
        QCOMPARE(started.first().first().toByteArray(), QByteArray::fromHex("a1b2c3d4e5f60718"));
        // The countdown waits for the window, which starts it once the link took the key.
        QVERIFY(!f.page.isConnecting());
        QVERIFY(f.idleShown());
        // The window calls this once the link has taken the key. Clicking Connect only emits the
        // signal.
        f.page.startFskDongleConnection();
        QVERIFY(f.page.isConnecting());
        QVERIFY(f.connectingShown());
        auto *progress = f.page.findChild<QProgressBar *>(QStringLiteral("fskProgress"));
        QCOMPARE(progress->maximum(), 999999);
        // The countdown starts at the full 15 minutes and an empty bar; a
        // tick a moment later still shows the whole seconds left.
        QCOMPARE(progress->format(), QStringLiteral("Connecting... 15:00"));
        QCOMPARE(progress->value(), 0);
        // A tick right after the start still rounds to 900 whole seconds, so the text stays at
        // 15:00.
        f.page.tickFskDongleConnection();
        QCOMPARE(progress->format(), QStringLiteral("Connecting... 15:00"));

        // Cancel withdraws the key and returns to idle.
        QSignalSpy stopped(&f.page, &FSKDongle::stopTryingConnection);
        // Stop emits stopTryingConnection once and returns the page to idle at once.
        QTest::mouseClick(f.button("fskStopButton"), Qt::LeftButton);
        QCOMPARE(stopped.size(), 1);
        QVERIFY(!f.page.isConnecting());
        QVERIFY(f.idleShown());
    }

    // A clock a little ahead of or behind the page's deadline never shows
    // more than the 15 minutes nor less than nothing; within them the ticks
    // round to the nearest second.
    void countdownStaysWithinItsLength_data()
    {
        // The bar counts milliseconds elapsed from a 900000 ms length. With 899500 left the text
        // rounds to 900 s (15:00) and the bar is 900000 - 899500 = 500. With 899499 left it rounds
        // to 899 s (14:59) and the bar is 501. Values above 900000 clamp to an empty bar, and -1
        // clamps to 00:00 with a full bar of 900000.
        QTest::addColumn<qint64>("leftMs");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("bar");
        QTest::newRow("half a second over") << qint64(900500) << "15:00" << 0;
        QTest::newRow("almost a second over") << qint64(900999) << "15:00" << 0;
        QTest::newRow("half a second under") << qint64(899500) << "15:00" << 500;
        QTest::newRow("just over 14:59") << qint64(899499) << "14:59" << 501;
        QTest::newRow("half way") << qint64(450000) << "07:30" << 450000;
        QTest::newRow("past the end") << qint64(-1) << "00:00" << 900000;
    }

    void countdownStaysWithinItsLength()
    {
        QFETCH(qint64, leftMs);
        QFETCH(QString, shown);
        QFETCH(int, bar);
        // ClockedDongle needs no fixture here: startFskDongleConnection is called directly, so
        // neither host nor connection flag matters.
        ClockedDongle page;
        page.startFskDongleConnection();
        auto *progress = page.findChild<QProgressBar *>(QStringLiteral("fskProgress"));
        QCOMPARE(progress->format(), QStringLiteral("Connecting... 15:00"));
        page.leftMs = leftMs;
        page.tickFskDongleConnection();
        QCOMPARE(progress->format(), QStringLiteral("Connecting... ") + shown);
        QCOMPARE(progress->value(), bar);
        // A tick past the end does not stop the attempt. Only timeoutFskDongleConnection or Stop
        // does that.
        QVERIFY(page.isConnecting());
    }

    // Any accepted entry shorter than 16 hex digits, including an empty one, gives exactly one
    // error. Cancel gives none.
    void refusesIncompleteKey_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("errors");
        QTest::newRow("15 digits") << "123456789ABCDEF" << true << 1;
        QTest::newRow("5 digits") << "12345" << true << 1;
        QTest::newRow("nothing typed") << "" << true << 1;
        QTest::newRow("cancelled") << "0123456789ABCDEF" << false << 0;
    }

    void refusesIncompleteKey()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accept);
        QFETCH(int, errors);
        DongleFixture f;
        f.answerKeyDialog(typed, accept);
        QSignalSpy started(&f.page, &FSKDongle::startTyringConnection);
        QSignalSpy messages(&f.page, &FSKDongle::showDialog);
        // The key bytes are taken before the click to prove that neither a refused nor a cancelled
        // entry writes into DeviceState.
        const QByteArray keyBefore(reinterpret_cast<char *>(DeviceState + kFskKey), 8);

        QTest::mouseClick(f.button("fskConnectButton"), Qt::LeftButton);
        QCOMPARE(started.size(), 0);
        QCOMPARE(messages.size(), errors);
        if (errors) {
            QCOMPARE(messages.first().at(0).value<EDialogType>(), DIALOG_ERROR);
            QCOMPARE(messages.first().at(1).toString(),
                     QStringLiteral("Please enter full password! (16 hex symbols)"));
        }
        QVERIFY(f.idleShown());
        QCOMPARE(QByteArray(reinterpret_cast<char *>(DeviceState + kFskKey), 8), keyBefore);
    }

    // Without a dongle there is nobody to hand the key to: no key dialog.
    void connectWithoutDongle()
    {
        // Without a dongle the page refuses before opening the key dialog, so the handler's
        // counter must stay at 0.
        DongleFixture f;
        f.page.deviceConnected = false;
        int dialogs = 0;
        UiPrompts::setExecHandler([&](QDialog *) {
            ++dialogs;
            return int(QDialog::Accepted);
        });
        QSignalSpy started(&f.page, &FSKDongle::startTyringConnection);
        QSignalSpy messages(&f.page, &FSKDongle::showDialog);
        QTest::mouseClick(f.button("fskConnectButton"), Qt::LeftButton);
        QCOMPARE(dialogs, 0);
        QCOMPARE(started.size(), 0);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().at(0).value<EDialogType>(), DIALOG_ERROR);
        QCOMPARE(messages.first().at(1).toString(), QStringLiteral("Device not connected"));
        QVERIFY(f.idleShown());

        // The dongle goes away while the key is being typed.
        f.page.deviceConnected = true;
        // The handler clears the flag while the dialog is open. The page must check the connection
        // again after the dialog returns, and refuse the complete key it was given.
        UiPrompts::setExecHandler([&](QDialog *dialog) {
            f.page.deviceConnected = false;
            auto *edit = dialog->findChild<QLineEdit *>();
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("0123456789ABCDEF"));
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(f.button("fskConnectButton"), Qt::LeftButton);
        QCOMPARE(started.size(), 0);
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.last().at(1).toString(), QStringLiteral("Device not connected"));
        QVERIFY(f.idleShown());
    }

    // The wheel beside the bar turns only while the page shows it.
    void spinnerTurnsOnlyWhileShown()
    {
        // The spinner turns only while an attempt runs and the page is visible. Hiding stops it,
        // showing resumes it, and after a timeout a new show does not restart it.
        DongleFixture f;
        auto *spinner = f.page.findChild<WaitingSpinnerWidget *>();
        QVERIFY(spinner);
        f.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.page));
        QVERIFY(!spinner->isSpinning());
        f.page.startFskDongleConnection();
        QVERIFY(spinner->isSpinning());
        QVERIFY(spinner->isVisible());
        f.page.hide();
        QVERIFY(!spinner->isSpinning());
        f.page.show();
        QVERIFY(spinner->isSpinning());
        f.page.timeoutFskDongleConnection();
        QVERIFY(!spinner->isSpinning());
        f.page.hide();
        f.page.show();
        QVERIFY(!spinner->isSpinning());

        // Connecting while the page is out of sight starts it only when shown.
        f.page.hide();
        // Starting while hidden leaves the spinner still until the page is shown.
        f.page.startFskDongleConnection();
        QVERIFY(!spinner->isSpinning());
        f.page.show();
        QVERIFY(spinner->isSpinning());
    }

    // Disconnect sends CMD_DISCONNECT_FSK and ends the attempt, yet leaves the connecting display
    // until timeoutFskDongleConnection. A second timeout leaves the page idle.
    void linkLossAndDisconnect()
    {
        DongleFixture f;
        f.page.startFskDongleConnection();
        QSignalSpy commands(&f.page, &FSKDongle::sendCommandToDevice);

        // Disconnecting the radio link sends the command and leaves the display.
        f.page.disconnectFskDongle();
        QCOMPARE(commands.size(), 1);
        QCOMPARE(commands.first().first().value<kv_cmd_e>(), CMD_DISCONNECT_FSK);
        QVERIFY(!f.page.isConnecting());
        QVERIFY(f.connectingShown());

        f.page.timeoutFskDongleConnection();
        QVERIFY(f.idleShown());
        f.page.timeoutFskDongleConnection();
        QVERIFY(f.idleShown());
    }

    // The update button only emits updateFskDongleClicked once; firmware handling is up to the
    // window.
    void updateButtonAsksForFirmware()
    {
        DongleFixture f;
        QSignalSpy update(&f.page, &FSKDongle::updateFskDongleClicked);
        QTest::mouseClick(f.button("UpdateFirmwareBtnFsk"), Qt::LeftButton);
        QCOMPARE(update.size(), 1);
    }

    // Runs the shared fill-and-collect check on this page with its lists filled from the fixture's
    // models.
    void regionAndPowerRoundTrip()
    {
        DongleFixture f;
        PageRoundTrip::run(f.page, DEV_FSK_DONGLE);
    }

    // Choosing row 2, "Custom", enables the edit button, and a click reaches the host's
    // editCustomFrequencyPlan once.
    void customPlanButtonOpensEditor()
    {
        DongleFixture f;
        f.region()->setCurrentIndex(2);
        QVERIFY(f.button("FskFreqPlanEditBtn")->isEnabled());
        QTest::mouseClick(f.button("FskFreqPlanEditBtn"), Qt::LeftButton);
        QCOMPARE(f.host.customPlanEdits, 1);
    }
};

QTEST_MAIN(TestFskDongle)
#include "tst_fskdongle.moc"
