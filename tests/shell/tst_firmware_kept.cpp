// Main window on the bootloader road: a firmware image kept for a later
// connection goes into a device only on the user's word, and the progress
// window shows the image while it waits and drops it; every way an update
// ends gives one message and one OK, nothing starts a second update while
// one runs, and the window's texts follow a language switch.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "DevicesInterface.h"
#include "deviceexchanger.h"
#include "fake_system.h"
#include "firmware_recorder.h"
#include "firmwareupdwindow.h"
#include "mainwindow.h"
#include "mainwindowtest.h"
#include "prompt_recorder.h"
#include "simdevice.h"
#include "simdevice_harness.h"
#include "testfiles.h"
#include "widgetlookup.h"

class TestFirmwareKept : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void keptImageAskedAtConnection_data();
    void keptImageAskedAtConnection();
    void keptImageOfNoModel();
    void deviceWithoutListRow_data();
    void deviceWithoutListRow();
    void unfinishedUpdateEndsWithOneOk_data();
    void unfinishedUpdateEndsWithOneOk();
    void nothingElseStartsWhileTheUpdateRuns();
    void okOnlyOnceTheUpdateHasEnded_data();
    void okOnlyOnceTheUpdateHasEnded();
    void firmwareTextsFollowTheLanguage();
};

namespace {

// A name that does not wrap: the note asks for a window wider than the
// screen gives it.
const QString kLongName = QStringLiteral("norq_kv31_v2_release_candidate_build_12345_field_service_edition.nrbf");

// Why the kept-image note is cut in the progress window; empty when it
// shows whole.
QString noteCut(FirmwareUpdWindow *progress)
{
    QCoreApplication::sendPostedEvents(); // the layout's pending requests
    const QLabel *note = child<QLabel>(progress, "KeptImageNote");
    if (!note->isVisible())
        return QStringLiteral("no note");
    const int needed = note->heightForWidth(note->width());
    if (note->height() < needed || !progress->rect().contains(note->geometry()))
        return QStringLiteral("%1 px of %2 shown").arg(note->height()).arg(needed);
    return QString();
}

// The main window connected to a simulated device whose bootloader takes
// one stream, every message box recorded.
struct UpdatingWindow {
    PromptRecorder prompts;
    MainWindow window;
    SimDevice sim{DEV_KV32};
    QTemporaryDir dir;

    DeviceExchanger *link() const { return window.exchanger(); }
    FirmwareUpdWindow *progress() const { return window.firmwareWindow(); }

    bool connectDevice()
    {
        window.show();
        return connectWindowToSim(window, sim);
    }

    // Updates the device with a firmware file chosen in the file dialog;
    // the image, or nothing when the file could not be made.
    QByteArray startUpdate()
    {
        const QString path = dir.filePath(kLongName);
        const QByteArray image = firmwareImage(6000);
        if (!writeFileBytes(path, image))
            return QByteArray();
        sim.bootloaderOnUpdateCommand = true;
        sim.firmwareSize = image.size();
        prompts.files << path;
        window.updateFirmware();
        return image;
    }
};

} // namespace

void TestFirmwareKept::init()
{
    QSettings store;
    store.clear();
    set_default_settings();
    CurrentDeviceType = 0;
}

void TestFirmwareKept::keptImageAskedAtConnection_data()
{
    QTest::addColumn<bool>("inBootloader");
    QTest::addColumn<QString>("word"); // "Yes", "Cancel", or "Drop" in the progress window before connecting
    QTest::newRow("application mode, Yes") << false << "Yes";
    QTest::newRow("application mode, Cancel") << false << "Cancel";
    QTest::newRow("another device in its bootloader, Cancel") << true << "Cancel";
    QTest::newRow("dropped in the window") << false << "Drop";
}

void TestFirmwareKept::keptImageAskedAtConnection()
{
    QFETCH(bool, inBootloader);
    QFETCH(QString, word);

    PromptRecorder prompts;
    MainWindow window;
    window.show();
    DeviceExchanger *link = window.exchanger();
    DeviceExchangerTimings timings = fastTimings(3000);
    // The product's margin for the banner of a device already in its
    // bootloader, which a window busy with its first paint may need.
    timings.identifyDelayWithImageMs = DeviceExchangerTimings().identifyDelayWithImageMs;
    link->setTimings(timings);
    QComboBox *list = combo(&window, "DeviceModel");
    const int chosenFor = inBootloader ? DEV_KV31 : DEV_KV31_V2;
    list->setCurrentIndex(list->findData(chosenFor));
    const QString model = list->currentText();

    // Update firmware while disconnected: "after connection? Yes".
    QTemporaryDir dir;
    const QString path = dir.filePath(kLongName);
    const QByteArray image = firmwareImage(1000);
    QVERIFY(writeFileBytes(path, image));
    prompts.answers << QMessageBox::Yes;
    if (word != QLatin1String("Drop"))
        prompts.answers << (word == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::Cancel);
    prompts.files << path;
    window.updateFirmware();

    FirmwareUpdWindow *progress = window.firmwareWindow();
    QVERIFY(progress->isVisible());
    const QString note = progress->keptImageNote();
    QVERIFY2(note.contains(QDir::toNativeSeparators(path)) && note.contains(model), qPrintable(note));
    const QString cut = noteCut(progress);
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
    QPushButton *drop = button(progress, "DropImageButton");
    QVERIFY(drop->isVisible());
    if (word == QLatin1String("Drop")) {
        drop->click();
        QVERIFY(!link->isFirmwareWaiting());
        QVERIFY(progress->keptImageNote().isEmpty());
        QVERIFY(!drop->isVisible());
        QVERIFY(link->pendingRequests().isEmpty());
    }

    SimDevice sim(inBootloader ? DEV_OPW_V2 : chosenFor);
    sim.firmwareSize = image.size();
    sim.bootloaderOnUpdateCommand = true;
    if (inBootloader)
        sim.enterBootloader();
    QVERIFY(link->SearchDevice(sim.portName()));

    if (word == QLatin1String("Drop")) {
        // Nothing is kept, so nothing is asked: the connection goes on as
        // any other.
        QTRY_VERIFY_WITH_TIMEOUT(link->isConnected() && link->pendingRequests().isEmpty(), 30000);
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(!sim.commands().contains(CMD_FIRMWARE_UPDATE));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(prompts.messages.size() >= 2, 30000);
    const RecordedMessage question = prompts.messages.at(1);
    QCOMPARE(question.title, QStringLiteral("Firmware update"));
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::Cancel);
    QVERIFY2(question.text.contains(QDir::toNativeSeparators(path)) && question.text.contains(model),
             qPrintable(question.text));
    if (!inBootloader)
        QVERIFY(question.text.contains(QStringLiteral("Connected device: ") + model));

    if (word == QLatin1String("Yes")) {
        QTRY_COMPARE_WITH_TIMEOUT(progress->progress(), 100, 30000);
        QCOMPARE(sim.firmware, image);
        QCOMPARE(progress->text(), QStringLiteral("Frimware uploading done, device disconnected"));
    } else {
        QVERIFY(!link->isFirmwareWaiting());
        QVERIFY2(sim.firmware.isEmpty(), sim.firmware.toHex().constData());
        QVERIFY(!sim.commands().contains(CMD_FIRMWARE_UPDATE));
        if (inBootloader) {
            // No frame may reach a bootloader that waits for an image.
            QVERIFY(!link->isPortOpen());
            QCOMPARE(prompts.messages.size(), 3);
            QCOMPARE(prompts.messages.last().icon, QMessageBox::Information);
            QVERIFY(sim.received.isEmpty());
        } else {
            QVERIFY(link->isConnected());
        }
    }
    QVERIFY(progress->keptImageNote().isEmpty());
    QVERIFY(!drop->isVisible());
}

void TestFirmwareKept::keptImageOfNoModel()
{
    // A fresh program: the list stands on its first row, which nobody chose.
    PromptRecorder prompts;
    MainWindow window;
    window.show();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image.nrbf"));
    QVERIFY(writeFileBytes(path, firmwareImage(100)));
    prompts.answers << QMessageBox::Yes;
    prompts.files << path;
    window.updateFirmware();
    QCOMPARE(int(window.exchanger()->firmwareImageType()), int(DEV_NONE));
    const QString note = window.firmwareWindow()->keptImageNote();
    QVERIFY2(note.contains(QStringLiteral("chosen for the device connected next")), qPrintable(note));
}

void TestFirmwareKept::deviceWithoutListRow_data()
{
    QTest::addColumn<bool>("chosenBefore"); // the file was chosen while disconnected
    QTest::newRow("file chosen while connected") << false;
    QTest::newRow("file chosen before the device connected") << true;
}

// No row of the list names type 5: the window keeps the type the device
// reported, builds its page, names it, and its firmware goes in pieces.
void TestFirmwareKept::deviceWithoutListRow()
{
    QFETCH(bool, chosenBefore);
    PromptRecorder prompts;
    MainWindow window;
    window.show();
    DeviceExchanger *link = window.exchanger();
    link->setTimings(fastTimings(3000));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pq.nrbf"));
    const QByteArray image = firmwareImage(1000);
    QVERIFY(writeFileBytes(path, image));
    SimDevice sim(DEV_KV31_PQ);
    sim.bootloaderOnUpdateCommand = true;
    sim.firmwareSize = image.size();
    prompts.files << path;
    QPushButton *disconnectButton = button(&window, "DisconnectFromDeviceBtn");

    if (chosenBefore) {
        prompts.answers << QMessageBox::Yes << QMessageBox::Yes; // after connection; the kept image now
        window.updateFirmware();
        // The list's model when the port was opened, as the user left it.
        QVERIFY(link->SearchDevice(sim.portName()));
        QTRY_VERIFY_WITH_TIMEOUT(prompts.messages.size() == 2, 30000);
        const QString question = prompts.messages.at(1).text;
        QVERIFY2(question.contains(QStringLiteral("Connected device: device type 5.")), qPrintable(question));
    } else {
        CurrentDeviceType = DEV_KV31_PQ; // its port chosen in Advanced mode
        QVERIFY(link->SearchDevice(sim.portName()));
        QTRY_VERIFY_WITH_TIMEOUT(disconnectButton->isEnabled(), 30000);
        QCOMPARE(int(CurrentDeviceType), int(DEV_KV31_PQ));
        QVERIFY(window.currentDevicePage());
        QCOMPARE(int(window.currentDevicePage()->deviceType()), int(DEV_KV31_PQ));
        window.updateFirmware();
    }

    QTRY_COMPARE_WITH_TIMEOUT(window.firmwareWindow()->progress(), 100, 30000);
    QCOMPARE(sim.firmware, image);
    QCOMPARE(sim.firmwarePieces, QList<int>({80, 256, 256, 256, 152}));
}

void TestFirmwareKept::unfinishedUpdateEndsWithOneOk_data()
{
    QTest::addColumn<int>("result");      // the bootloader's final status; -1: the line goes instead,
                                          // -2: the port does not open again after the restart,
                                          // -3: the device is pulled out once it answered the command
    QTest::addColumn<int>("doneShortBy"); // of the final status
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bar");
    QTest::newRow("bootloader fails") << 2 << 0 << QStringLiteral("Frimware uploading failed, device disconnected")
                                      << 34;
    QTest::newRow("line lost mid-upload")
        << -1 << 0
        << QStringLiteral("Connection with device is lost. The firmware was not completely written, and the device "
                          "may wait in its bootloader. Connect the device again to retry the update.")
        << 34;
    QTest::newRow("done short of the image")
        << 1 << 1
        << QStringLiteral("The bootloader ended the update at 5999 of the image's 6000 bytes: the firmware was not "
                          "completely written. Device disconnected; the image is kept, connect the device again to "
                          "retry the update.")
        << 68;
    QTest::newRow("port not opened again after the restart")
        << -2 << 0
        << QStringLiteral("Connection error: the port could not be opened again after the device restarted into its "
                          "bootloader. No firmware was written. Connect the device again to retry the update.")
        << 0;
    QTest::newRow("line lost while preparing")
        << -3 << 0
        << QStringLiteral("Connection with device is lost before the update began: no firmware was written, and the "
                          "image is kept. Connect the device again to retry the update.")
        << 0;
}

void TestFirmwareKept::unfinishedUpdateEndsWithOneOk()
{
    QFETCH(int, result);
    QFETCH(int, doneShortBy);
    QFETCH(QString, text);
    QFETCH(int, bar);
    UpdatingWindow w;
    QVERIFY(w.connectDevice());
    bool vanished = false;
    if (result >= 0) {
        w.sim.bootloaderResult = result;
        w.sim.finalDoneShortBy = doneShortBy;
        w.sim.statusFramesBeforeResult = doneShortBy ? -1 : 1;
    } else if (result == -3) {
        connect(&w.sim, &SimDevice::hostFrame, &w.window, [&] {
            if (w.sim.commands().contains(CMD_FIRMWARE_UPDATE) && !vanished) {
                vanished = true;
                QTimer::singleShot(0, &w.sim, [&] { w.sim.vanish(); }); // once it has answered
            }
        });
    } else if (result == -2) {
        connect(w.link(), &DeviceExchanger::FWUpdMessage, &w.window, [&](const QString &m) {
            if (m == QLatin1String("Wait for device reconnection...") && !vanished) {
                vanished = true;
                w.sim.vanish();
            }
        });
    } else {
        // After the first status the device would say no more than the
        // line's loss lets it.
        w.sim.bootloaderResult = -1;
        w.sim.statusFramesBeforeResult = 1;
        connect(w.link(), &DeviceExchanger::FWUpdMessage, &w.window, [&](const QString &m) {
            if (m == QLatin1String("Uploading firmware...") && !vanished) {
                vanished = true;
                w.sim.vanish();
            }
        });
    }
    QVERIFY(!w.startUpdate().isEmpty());
    if (result == -3)
        w.sim.bootloaderOnUpdateCommand = false; // it answers, and is gone before it restarts

    FirmwareUpdWindow *progress = w.progress();
    QTRY_VERIFY_WITH_TIMEOUT(progress->text() == text && !w.link()->isPortOpen(), 30000);
    QCoreApplication::processEvents();
    // The progress window says it, with the image kept for a retry, and
    // nothing else does.
    QVERIFY(progress->isVisible());
    QVERIFY(progress->okEnabled());
    QCOMPARE(progress->progress(), bar);
    QVERIFY(!progress->keptImageNote().isEmpty());
    const QString cut = noteCut(progress);
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
    QVERIFY(w.prompts.messages.isEmpty());
    button(progress, "OkButton")->click();
    QVERIFY(!progress->isVisible());
    // Nothing is left to report a loss and bring the window back.
    QVERIFY(!w.link()->isFirmwareWatchdogActive());
    QVERIFY(button(&w.window, "ConnectToDeviceBtn")->isEnabled());
}

void TestFirmwareKept::nothingElseStartsWhileTheUpdateRuns()
{
    UpdatingWindow w;
    QVERIFY(w.connectDevice());
    DeviceExchanger *link = w.link();
    FirmwareUpdWindow *progress = w.progress();
    QPushButton *connectButton = button(&w.window, "ConnectToDeviceBtn");
    QStringList connectOffered; // what the window said while Connect could be pressed
    connect(link, &DeviceExchanger::FWUpdMessage, &w.window, [&](const QString &message) {
        if (connectButton->isEnabled())
            connectOffered << message;
    });
    // While the restarted device's banner is awaited the window's OK stays
    // off; the user tries it all the same, presses Connect and starts
    // another update, with a file and with what the catalogue downloaded.
    const QString second = w.dir.filePath(QStringLiteral("second.nrbf"));
    QVERIFY(writeFileBytes(second, firmwareImage(500, 2)));
    int pressed = 0;
    connect(link, &DeviceExchanger::FWUpdMessage, &w.window, [&](const QString &message) {
        if (message != QLatin1String("Device reconnected") || !link->isPortOpen() || pressed++ > 0)
            return;
        QVERIFY(!progress->okEnabled());
        button(progress, "OkButton")->click();
        connectButton->click();
        w.prompts.answers << QMessageBox::Yes;
        w.prompts.files << second;
        button(&w.window, "UpdateFirmwareBtn")->click();
        emit w.window.firmwareUpdater()->firmwareDownloaded(firmwareImage(500, 3), DEV_KV32, QByteArray());
    });
    const QByteArray image = w.startUpdate();
    QVERIFY(!image.isEmpty());

    QTRY_COMPARE_WITH_TIMEOUT(progress->progress(), 100, 30000);
    QCOMPARE(pressed, 1);
    // The first image went whole, and no frame came before or after it.
    QCOMPARE(w.sim.firmware, image);
    QCOMPARE(w.sim.lineSinceRestart, image);
    QCOMPARE(w.prompts.files, QStringList{second}); // no file was asked for
    QCOMPARE(w.prompts.messages.size(), 2);
    for (const RecordedMessage &message : std::as_const(w.prompts.messages))
        QCOMPARE(message.text, DeviceExchanger::updateRunningText());
    QCOMPARE(connectOffered, QStringList({"Frimware uploading done, device disconnected"}));
    QVERIFY(connectButton->isEnabled());
    QVERIFY(!link->isFirmwareWaiting());
}

void TestFirmwareKept::okOnlyOnceTheUpdateHasEnded_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("failsAtTheEnd"); // a status 0 at 100 %, then the verdict: failed
    QTest::newRow("whole image") << int(DEV_KV32) << false;
    QTest::newRow("in pieces") << int(DEV_KV31_V2) << false;
    QTest::newRow("100 % before a failure") << int(DEV_KV32) << true;
}

// The progress window's OK would hide it while the image is still being
// written: it is offered only once the update has ended.
void TestFirmwareKept::okOnlyOnceTheUpdateHasEnded()
{
    QFETCH(int, type);
    QFETCH(bool, failsAtTheEnd);
    UpdatingWindow w;
    w.sim.setDeviceType(uint8_t(type));
    QVERIFY(w.connectDevice());
    if (failsAtTheEnd) {
        w.sim.finalStatusDelayMs = 300;
        w.sim.bootloaderResult = 2;
    }
    const QString verdict = failsAtTheEnd ? QStringLiteral("Frimware uploading failed, device disconnected")
                                          : QStringLiteral("Frimware uploading done, device disconnected");
    FirmwareUpdWindow *progress = w.progress();
    QStringList offered; // what the window said while its OK could be pressed
    const auto look = [&] {
        if (progress->okEnabled())
            offered << QStringLiteral("%1 (%2)").arg(progress->text()).arg(progress->progress());
    };
    connect(w.link(), &DeviceExchanger::FWUpdMessage, &w.window, look);
    connect(w.link(), &DeviceExchanger::FWUpdPercent, &w.window, look);
    const QByteArray image = w.startUpdate();
    QVERIFY(!image.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(progress->text() == verdict, 30000);
    QCOMPARE(progress->progress(), 100);
    QCOMPARE(w.sim.firmware, image);
    QVERIFY(!offered.isEmpty());
    QVERIFY2(offered.first().startsWith(verdict), qPrintable(offered.join(QLatin1String(" | "))));
    QVERIFY(progress->okEnabled());
}

void TestFirmwareKept::firmwareTextsFollowTheLanguage()
{
    UpdatingWindow w;
    QVERIFY(w.connectDevice());
    w.sim.bootloaderResult = 2;
    w.sim.statusFramesBeforeResult = 0;
    QVERIFY(!w.startUpdate().isEmpty());
    FirmwareUpdWindow *progress = w.progress();
    const QString failed = QStringLiteral("Frimware uploading failed, device disconnected");
    QTRY_VERIFY_WITH_TIMEOUT(progress->text() == failed && !w.link()->isPortOpen(), 30000);
    QComboBox *list = combo(&w.window, "DeviceModel");
    const auto modelName = [list] { return list->itemText(list->findData(int(DEV_KV32))); };
    const QString englishModel = modelName();
    QVERIFY(progress->keptImageNote().contains(englishModel));

    w.window.findChild<QAction *>(QStringLiteral("Russian"))->trigger();
    const QString russianModel = modelName();
    QVERIFY(russianModel != englishModel);
    QCOMPARE(progress->text(), QCoreApplication::translate("DeviceExchanger", failed.toUtf8().constData()));
    QVERIFY(progress->text() != failed);
    QVERIFY2(progress->keptImageNote().contains(russianModel), qPrintable(progress->keptImageNote()));

    w.window.findChild<QAction *>(QStringLiteral("English"))->trigger();
    QCOMPARE(progress->text(), failed);
    QVERIFY2(progress->keptImageNote().contains(englishModel) && !progress->keptImageNote().contains(russianModel),
             qPrintable(progress->keptImageNote()));
}

int main(int argc, char *argv[])
{
    return runMainWindowTest<TestFirmwareKept>(argc, argv);
}

#include "tst_firmware_kept.moc"
