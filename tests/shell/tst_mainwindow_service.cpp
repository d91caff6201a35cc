// Main window: key and plan dialogs, about box, the writes of the serial
// number, inspection date and 1-Wire order, and the file server.
#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstring>

#include "deviceexchanger.h"
#include "fake_system.h"
#include "imagesnapshot.h"
#include "linkframe.h"
#include "loopbacksshd.h"
#include "mainwindow.h"
#include "mainwindowtest.h"
#include "onewiresensorsdialog.h"
#include "prompt_recorder.h"
#include "sftpdialog.h"
#include "sftpfilesmodel.h"
#include "simdevice.h"
#include "simdevice_harness.h"
#include "testfiles.h"
#include "workerrun.h"

namespace {

// Setting ids of the three fields these tests write; each is used both for FindSettingRecord
// lookups and for the "W<id>" frame text that sawWrite matches, so 1099 is seen on the wire as
// "W1099".
constexpr uint16_t kSerialNumberId = 1099;
constexpr uint16_t kInspectionDateId = 1100;
constexpr uint16_t kOneWireIndexId = 1154;
// Device type handed to SimDevice where a test only needs some connected device.
constexpr int kKv32 = 2;

// Copies the record's `size` bytes out of its storage, so the result is the in-memory value at the
// time of the call and later writes do not change it. A record must exist for `id`, because the
// pointer is used without a check.
QByteArray stateValue(uint16_t id)
{
    const SettingStateRecord *record = FindSettingRecord(id);
    return QByteArray(reinterpret_cast<const char *>(record->storage), record->size);
}

// Scans every frame the simulator has received and compares its LinkHarness description with
// "W<id>". With no frames received, or none for this id, the result is false.
bool sawWrite(const SimDevice &sim, uint16_t id)
{
    for (const SimHostFrame &frame : sim.received) {
        if (LinkHarness::describe(frame) == QStringLiteral("W%1").arg(id))
            return true;
    }
    return false;
}

// A negative argument selects the slot that takes no parameters, so the default -1 covers the
// button slots and 10 goes to the 1-Wire slot as an int. A failed QVERIFY here records the failure
// and returns from this helper only.
void invoke(MainWindow &window, const char *slot, int argument = -1)
{
    if (argument < 0)
        QVERIFY(QMetaObject::invokeMethod(&window, slot));
    else
        QVERIFY(QMetaObject::invokeMethod(&window, slot, Q_ARG(int, argument)));
}

// Whether `text` was shown, and only once.
bool shownOnce(const PromptRecorder &prompts, const QString &text)
{
    // Counts exact text matches, so a message never shown and one shown twice both give false.
    return std::count_if(prompts.messages.cbegin(), prompts.messages.cend(),
                         [&text](const RecordedMessage &message) { return message.text == text; })
           == 1;
}

// What the user enters in each of the three write dialogs.
enum class Entry {
    SerialNumber,
    // The serial number line edit is cleared; nothing is expected to be written.
    EmptySerialNumber,
    LastInspectionDate,
    FirstInspectionDate,
    OneWireOrder,
    // The order is changed in the dialog, then the dialog is rejected, so no write is expected.
    OneWireOrderCancelled
};

} // namespace

// Lets Entry serve as a QTest column type through addColumn<Entry> and QFETCH.
Q_DECLARE_METATYPE(Entry)

class TestMainWindowService : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void buttonsOpenTheirDialogs_data();
    void buttonsOpenTheirDialogs();
    void writesRefusedWithoutDevice_data();
    void writesRefusedWithoutDevice();
    void writesReachDevice_data();
    void writesReachDevice();
    void writeKeepsQueuedUserRequest_data();
    void writeKeepsQueuedUserRequest();
    void writeWaitsForFirmwareUpdate();
    void unconfirmedWriteLeavesWhatTheDeviceGave_data();
    void unconfirmedWriteLeavesWhatTheDeviceGave();
    void unconfirmedWriteNamesItsField_data();
    void unconfirmedWriteNamesItsField();
    void fileServerAsksPasswordAndNeverStoresIt();
    void fileServerAddressSettings_data();
    void fileServerAddressSettings();

private:
    // Kept as a member so one server object serves every data row of fileServerAddressSettings,
    // each of which calls start() on it.
    LoopbackSshd m_sshd;
};

// Runs before each test function and each data row: the stored settings are cleared and synced,
// the defaults written back and the device type reset to 0, so no row inherits what an earlier one
// left.
void TestMainWindowService::init()
{
    QSettings store;
    store.clear();
    store.sync();
    set_default_settings();
    CurrentDeviceType = 0;
}

// A trigger is either a push button's object name or, for the about box, a menu action's text;
// dialogClass is the class the recorder must see executed.
void TestMainWindowService::buttonsOpenTheirDialogs_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("dialogClass");
    QTest::newRow("keys") << "EditKeysBtn" << "KeysSettingsWindow";
    QTest::newRow("custom plan") << "FreqPlanEditBtn" << "RegionSettingsWindow";
    QTest::newRow("about") << "About" << "AboutDialog";
}

void TestMainWindowService::buttonsOpenTheirDialogs()
{
    QFETCH(QString, trigger);
    QFETCH(QString, dialogClass);

    PromptRecorder prompts;
    MainWindow window;
    // Taken after the window is built, so only changes made while the dialog runs count.
    const ImageSnapshot before;
    // No push button is named "About", so that row falls to the menu bar search. The button's
    // pressed() signal is emitted directly, without a mouse event.
    if (auto *button = window.findChild<QPushButton *>(trigger)) {
        emit button->pressed();
    } else {
        QAction *about = nullptr;
        // Matches by visible text; if several actions match, the last one wins.
        for (QAction *action : window.menuBar()->actions()) {
            if (action->text() == trigger)
                about = action;
        }
        QVERIFY(about);
        about->trigger();
    }
    // The recorder has no onExec here, and exactly one dialog of the expected class must have been
    // executed.
    QCOMPARE(prompts.execClasses, QStringList{dialogClass});
    // A cancelled dialog changes nothing and nothing goes to the device.
    QCOMPARE(ImageSnapshot::current(), before.bytes());
    QVERIFY(window.exchanger()->pendingRequests().isEmpty());
}

void TestMainWindowService::writesRefusedWithoutDevice_data()
{
    // The slot name is kept as bytes because invokeMethod takes a const char *; -1 means the slot
    // takes no argument.
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<int>("argument");
    QTest::newRow("serial number") << QByteArray("on_opwSNButton_clicked") << -1;
    QTest::newRow("inspection date") << QByteArray("on_opwVerifButton_clicked") << -1;
    QTest::newRow("1-Wire order") << QByteArray("editOneWireSensorIndexes") << 10;
}

void TestMainWindowService::writesRefusedWithoutDevice()
{
    QFETCH(QByteArray, slot);
    QFETCH(int, argument);

    PromptRecorder prompts;
    // Every dialog is accepted, so had the slot opened one it would have gone on to write; the
    // empty execClasses check proves none was opened.
    prompts.onExec = [](QDialog *dialog) {
        dialog->accept();
        return dialog->result();
    };
    MainWindow window;
    const ImageSnapshot before;
    invoke(window, slot.constData(), argument);
    // Exactly one message, titled "Device not connected", and no dialog, state change or queued
    // request.
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Device not connected"));
    QVERIFY(prompts.execClasses.isEmpty());
    QCOMPARE(ImageSnapshot::current(), before.bytes());
    QVERIFY(window.exchanger()->pendingRequests().isEmpty());
}

void TestMainWindowService::writesReachDevice_data()
{
    // An empty `expected` means either that no write is expected or, for the 1-Wire row, that the
    // value is built from the order the dialog returns.
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("expected"); // empty: taken from the dialog
    // The dialog is given 99999999; these bytes are what both the stored state and the device must
    // then hold.
    QTest::newRow("largest serial number") << Entry::SerialNumber << int(kSerialNumberId)
                                           << QByteArray("\xff\xe0\xf5\x05", 4);
    QTest::newRow("empty serial number is not written") << Entry::EmptySerialNumber << int(kSerialNumberId)
                                                        << QByteArray();
    QTest::newRow("inspection date 2254") << Entry::LastInspectionDate << int(kInspectionDateId)
                                          << QByteArray("\xea\x01\x01", 3);
    QTest::newRow("inspection date 2020") << Entry::FirstInspectionDate << int(kInspectionDateId)
                                          << QByteArray("\x00\x0c\x1f", 3);
    QTest::newRow("1-Wire order of 10 rows") << Entry::OneWireOrder << int(kOneWireIndexId) << QByteArray();
    QTest::newRow("1-Wire order changed, then cancelled") << Entry::OneWireOrderCancelled << int(kOneWireIndexId)
                                                          << QByteArray();
}

void TestMainWindowService::writesReachDevice()
{
    QFETCH(Entry, entry);
    QFETCH(int, id);
    QFETCH(QByteArray, expected);

    PromptRecorder prompts;
    MainWindow window;
    SimDevice sim(kKv32);
    QVERIFY(connectWindowToSim(window, sim));

    // The 1-Wire field holds 30 rows; the dialog shows 10 of them.
    QByteArray indexes(30, '\0');
    // Filling the 30 bytes with 0..29 makes any reordering of the first 10 visible and lets the
    // test check that bytes 10..29 are left as they were.
    for (int i = 0; i < 30; ++i)
        indexes[i] = char(i);
    // Written straight into the setting's storage before `before` is taken, so the unchanged-value
    // checks compare against this pattern.
    std::memcpy(FindSettingRecord(kOneWireIndexId)->storage, indexes.constData(), 30);
    const QByteArray before = stateValue(uint16_t(id));

    QList<int> chosenOrder;
    // Runs inside the slot when it executes its dialog; it captures `entry` and `chosenOrder` by
    // reference so the order read here is available after the slot returns.
    prompts.onExec = [&](QDialog *dialog) {
        switch (entry) {
        case Entry::SerialNumber:
        case Entry::EmptySerialNumber:
            dialog->findChild<QLineEdit *>()->setText(entry == Entry::SerialNumber ? QStringLiteral("99999999")
                                                                                   : QString());
            break;
        case Entry::LastInspectionDate:
            dialog->findChild<QDateEdit *>()->setDate(QDate(2254, 1, 1));
            break;
        case Entry::FirstInspectionDate:
            dialog->findChild<QDateEdit *>()->setDate(QDate(2020, 12, 31));
            break;
        case Entry::OneWireOrder:
        case Entry::OneWireOrderCancelled: {
            // Row 3 is selected, then the first direct child push button, the up button, moves it;
            // the order is read before accept or reject.
            dialog->findChild<QTableView *>()->selectRow(3);
            const auto buttons = dialog->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
            buttons.first()->click(); // up
            chosenOrder = static_cast<OneWireSensorsDialog *>(dialog)->getIndexes();
            break;
        }
        }
        // The returned result becomes exec's return value, which is what the slot acts on.
        if (entry == Entry::OneWireOrderCancelled)
            dialog->reject();
        else
            dialog->accept();
        return dialog->result();
    };

    switch (entry) {
    case Entry::SerialNumber:
    case Entry::EmptySerialNumber:
        invoke(window, "on_opwSNButton_clicked");
        break;
    case Entry::LastInspectionDate:
    case Entry::FirstInspectionDate:
        invoke(window, "on_opwVerifButton_clicked");
        break;
    case Entry::OneWireOrder:
    case Entry::OneWireOrderCancelled:
        invoke(window, "editOneWireSensorIndexes", 10);
        break;
    }
    // Each entry opens exactly one dialog and raises no question or error.
    QCOMPARE(prompts.questionsAndErrors(), 0);
    QCOMPARE(prompts.execClasses.size(), 1);

    if (entry == Entry::EmptySerialNumber || entry == Entry::OneWireOrderCancelled) {
        // For these entries the stored value must equal the snapshot taken before the slot ran.
        QCOMPARE(stateValue(uint16_t(id)), before);
        // The next request on the wire shows that no write went before it.
        window.exchanger()->SendCommand(CMD_LINK_CHECK);
        // The link check waits up to 30 s to reach the simulator; only then is the absence of
        // "W<id>" among the frames received before it meaningful.
        QTRY_VERIFY_WITH_TIMEOUT(sim.commands().contains(CMD_LINK_CHECK), 30000);
        QVERIFY(!sawWrite(sim, uint16_t(id)));
        return;
    }
    if (entry == Entry::OneWireOrder) {
        // The dialog gives 10 indexes, and moving row 3 up must make them differ from 0..9. The
        // expected value is the full 30 bytes with only the first 10 replaced, so bytes 10..29
        // must stay 10..29.
        QCOMPARE(chosenOrder.size(), 10);
        QVERIFY(chosenOrder != QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        expected = indexes;
        for (int i = 0; i < 10; ++i)
            expected[i] = char(chosenOrder.at(i));
    }
    // The stored state holds the new value as soon as the slot returns, while the device receives
    // it later and is polled for up to 30 s.
    QCOMPARE(stateValue(uint16_t(id)), expected);
    QTRY_VERIFY_WITH_TIMEOUT(sim.value(uint16_t(id)) == expected, 30000);
}

void TestMainWindowService::writeKeepsQueuedUserRequest_data()
{
    // Chooses which long user request is already queued when the serial number write arrives.
    QTest::addColumn<bool>("writeAll");
    QTest::newRow("settings read") << false;
    QTest::newRow("write all") << true;
}

void TestMainWindowService::writeKeepsQueuedUserRequest()
{
    QFETCH(bool, writeAll);

    PromptRecorder prompts;
    MainWindow window;
    SimDevice sim(kKv32);
    QVERIFY(connectWindowToSim(window, sim));
    DeviceExchanger *link = window.exchanger();
    // Spies on the signal that ends the queued request: settingsApplied after SaveSettings,
    // SettingsLoaded after LoadSettings.
    QSignalSpy done(link, writeAll ? &DeviceExchanger::settingsApplied : &DeviceExchanger::SettingsLoaded);

    // The user request is queued first and the write second; the write must still reach the
    // device, and the queued request must finish exactly once instead of being dropped or
    // repeated.
    if (writeAll)
        link->SaveSettings();
    else
        link->LoadSettings();
    prompts.onExec = [](QDialog *dialog) {
        dialog->findChild<QLineEdit *>()->setText(QStringLiteral("1234"));
        dialog->accept();
        return dialog->result();
    };
    invoke(window, "on_opwSNButton_clicked");

    QTRY_VERIFY_WITH_TIMEOUT(sawWrite(sim, kSerialNumberId), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 30000);
    // The device holds the typed 1234 as its four stored bytes.
    QCOMPARE(sim.value(kSerialNumberId), QByteArray("\xd2\x04\x00\x00", 4));
}

void TestMainWindowService::writeWaitsForFirmwareUpdate()
{
    PromptRecorder prompts;
    MainWindow window;
    SimDevice sim(kKv32);
    QVERIFY(connectWindowToSim(window, sim, 10000));
    QTemporaryDir dir;
    // Any non-empty file will do; the device never answers the update, so its content does not
    // matter.
    QFile firmware(dir.filePath(QStringLiteral("fw.nrbf")));
    QVERIFY(firmware.open(QIODevice::WriteOnly) && firmware.write(QByteArray(256, '\x33')) == 256);
    firmware.close();

    // The device has not answered the update command yet.
    sim.silentFrames = -1;
    window.startFirmwareUpdate(firmware.fileName());
    // The update request must be pending before the write is tried.
    QVERIFY(window.exchanger()->pendingRequests().contains(TRequest(CMD_FIRMWARE_UPDATE, SendDeviceCommand)));

    const QByteArray before = stateValue(kSerialNumberId);
    prompts.onExec = [](QDialog *dialog) {
        dialog->findChild<QLineEdit *>()->setText(QStringLiteral("1234"));
        dialog->accept();
        return dialog->result();
    };
    invoke(window, "on_opwSNButton_clicked");
    // The write is refused with a single message titled "Firmware update". The stored value stays
    // as it was, and the update request stays queued.
    QCOMPARE(prompts.questionsAndErrors(), 1);
    QCOMPARE(prompts.messages.last().title, QStringLiteral("Firmware update"));
    QCOMPARE(stateValue(kSerialNumberId), before);
    QVERIFY(window.exchanger()->pendingRequests().contains(TRequest(CMD_FIRMWARE_UPDATE, SendDeviceCommand)));
}

void TestMainWindowService::unconfirmedWriteLeavesWhatTheDeviceGave_data()
{
    // Chooses how the wait for the unanswered write ends.
    QTest::addColumn<QString>("end");
    QTest::newRow("cable pulled while the write waits") << "port lost";
    QTest::newRow("device silent until the link is lost") << "silent";
    QTest::newRow("Disconnect while the write waits") << "disconnect";
}

// A new serial number shows on the Device info tab while its write waits
// for the device; when the device never confirms it, the tab shows again
// the number the device gave.
void TestMainWindowService::unconfirmedWriteLeavesWhatTheDeviceGave()
{
    QFETCH(QString, end);
    PromptRecorder prompts;
    MainWindow window;
    SimDevice sim(DEV_OPW_V2); // polls its serial number
    // Seeds the device's serial number so the value it gave can be told apart from the typed 1234.
    sim.setU32(kSerialNumberId, 4321);
    QVERIFY(connectWindowToSim(window, sim, 300));
    auto *shown = window.findChild<QLabel *>(QStringLiteral("opwSerialNumber"));
    QVERIFY(shown);
    // Waits until the tab shows the device's number, so `given` is the value the device reported.
    QTRY_COMPARE_WITH_TIMEOUT(shown->text(), QStringLiteral("4321"), 30000);
    const QByteArray given = stateValue(kSerialNumberId);

    // The write reaches the device, which never answers it.
    QObject::connect(&sim, &SimDevice::hostFrame, &sim, [&](quint8 command) {
        if (command != LinkFrame::CmdWriteParam || sim.received.last().id() != kSerialNumberId)
            return;
        sim.silentFrames = -1;
        if (end == "port lost")
            QTimer::singleShot(0, &sim, [&sim] { sim.vanish(); });
        else if (end == "disconnect")
            QTimer::singleShot(0, window.exchanger(), [&window] { window.exchanger()->Disconnect(); });
    });
    prompts.onExec = [](QDialog *dialog) {
        dialog->findChild<QLineEdit *>()->setText(QStringLiteral("1234"));
        dialog->accept();
        return dialog->result();
    };
    invoke(window, "on_opwSNButton_clicked");
    // The label shows the typed value at once, before any answer from the device.
    QCOMPARE(shown->text(), QStringLiteral("1234"));
    // All three endings close the port; then the label and the stored state must return to what
    // the device gave.
    QTRY_VERIFY_WITH_TIMEOUT(!window.exchanger()->isPortOpen(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(shown->text(), QStringLiteral("4321"), 30000);
    QCOMPARE(stateValue(kSerialNumberId), given);
    const QString name = QStringLiteral("Serial number (FACTORY_SERIAL_NUMBER)");
    // A disconnect gets its own text, which says the value may not have been written; the two
    // other endings say the device gave no answer.
    const QString told = end == "disconnect" ? name + " was not confirmed: the device was disconnected before its "
                                                      "answer came. It may not have been written."
                                             : name + " was not confirmed: the device gave no answer.";
    // The text must appear exactly once, so a repeated message also fails.
    QTRY_VERIFY_WITH_TIMEOUT(shownOnce(prompts, told), 30000);
}

void TestMainWindowService::unconfirmedWriteNamesItsField_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("told");
    // Each row pairs an entry with the object name of a language action and the exact message
    // expected in that language.
    QTest::newRow("serial number, English")
        << Entry::SerialNumber << "English"
        << "Serial number (FACTORY_SERIAL_NUMBER) was not confirmed: the device gave no answer.";
    QTest::newRow("inspection date, English")
        << Entry::LastInspectionDate << "English"
        << "Inspection date (INSPECTION_DATE) was not confirmed: the device gave no answer.";
    QTest::newRow("serial number, Russian")
        << Entry::SerialNumber << "Russian"
        << "Запись параметра Серийный номер (FACTORY_SERIAL_NUMBER) не подтверждена: устройство не ответило.";
    QTest::newRow("inspection date, Russian")
        << Entry::LastInspectionDate << "Russian"
        << "Запись параметра Дата поверки (INSPECTION_DATE) не подтверждена: устройство не ответило.";
    // Written from the window the page's button opens, and named by its title.
    QTest::newRow("1-Wire order, English")
        << Entry::OneWireOrder << "English"
        << "1-Wire sensors settings (ONE_WIRE_INDEX) was not confirmed: the device gave no answer.";
    QTest::newRow("1-Wire order, Russian")
        << Entry::OneWireOrder << "Russian"
        << "Запись параметра Настройка датчиков 1-Wire (ONE_WIRE_INDEX) не подтверждена: устройство не ответило.";
}

// A write of the Device info tab the device never confirms is told by the
// caption the tab shows for it, in the language shown, with its key text
// behind it in brackets.
void TestMainWindowService::unconfirmedWriteNamesItsField()
{
    QFETCH(Entry, entry);
    QFETCH(QString, language);
    QFETCH(QString, told);
    PromptRecorder prompts;
    MainWindow window;
    const bool oneWire = entry == Entry::OneWireOrder;
    // The 1-Wire row uses DEV_KSEL and the others DEV_OPW_V2; the serial number is seeded in both
    // cases.
    SimDevice sim(oneWire ? DEV_KSEL : DEV_OPW_V2);
    sim.setU32(kSerialNumberId, 4321);
    QVERIFY(connectWindowToSim(window, sim, 300));
    // The meter module's states show once polled.
    auto *shown = window.findChild<QLabel *>(QStringLiteral("opwSerialNumber"));
    // Only the meter rows wait for the polled serial number to show.
    if (!oneWire)
        QTRY_COMPARE_WITH_TIMEOUT(shown->text(), QStringLiteral("4321"), 30000);
    // The language action is found by an object name equal to the row's language and is triggered
    // after connecting, so the message is built in that language.
    window.findChild<QAction *>(language)->trigger();

    // Picks the id whose write the device will leave unanswered.
    const uint16_t id = oneWire                       ? kOneWireIndexId
                        : entry == Entry::SerialNumber ? kSerialNumberId
                                                       : kInspectionDateId;
    // Only the write of this id makes the device fall silent, so traffic before it is answered
    // normally.
    QObject::connect(&sim, &SimDevice::hostFrame, &sim, [&](quint8 command) {
        if (command == LinkFrame::CmdWriteParam && sim.received.last().id() == id)
            sim.silentFrames = -1;
    });
    // The 1-Wire dialog is accepted as it stands; the serial number and date rows get a value
    // first.
    prompts.onExec = [entry](QDialog *dialog) {
        if (entry == Entry::SerialNumber)
            dialog->findChild<QLineEdit *>()->setText(QStringLiteral("1234"));
        else if (entry == Entry::LastInspectionDate)
            dialog->findChild<QDateEdit *>()->setDate(QDate(2254, 1, 1));
        dialog->accept();
        return dialog->result();
    };
    if (oneWire)
        invoke(window, "editOneWireSensorIndexes", 10);
    else
        invoke(window, entry == Entry::SerialNumber ? "on_opwSNButton_clicked" : "on_opwVerifButton_clicked");
    QTRY_VERIFY_WITH_TIMEOUT(shownOnce(prompts, told), 30000);
    // Returns the language to English at the end of the row.
    window.findChild<QAction *>(QStringLiteral("English"))->trigger();
}

void TestMainWindowService::fileServerAsksPasswordAndNeverStoresIt()
{
    // A server local to this test, separate from m_sshd.
    LoopbackSshd sshd;
    QVERIFY2(sshd.start(), qPrintable(sshd.error()));
    QTemporaryDir folder;
    const QString knownHosts = folder.filePath(QStringLiteral("known_hosts"));
    // The known-hosts file holds the server's own line, so the host check has an entry that
    // matches it.
    QVERIFY(writeFileBytes(knownHosts, sshd.knownHostsLine()));
    const QString secret = LoopbackSshd::password();
    QString settingsPath;
    {
        PromptRecorder prompts;
        MainWindow window;
        // Written after the window exists; openFileServer must pick these values up when it is
        // called.
        QSettings store;
        store.setValue(QStringLiteral("FileServer/Host"), QStringLiteral("127.0.0.1"));
        store.setValue(QStringLiteral("FileServer/Port"), sshd.port());
        store.setValue(QStringLiteral("FileServer/Login"), LoopbackSshd::user());
        store.setValue(QStringLiteral("FileServer/KnownHosts"), knownHosts);

        // Cancelling the question opens nothing.
        window.openFileServer();
        QCOMPARE(prompts.textPrompts.size(), 1);
        QVERIFY(prompts.textPrompts.first().password);
        QVERIFY(!window.fileServerWindow());

        // The window logs in with the typed password and lists the files.
        prompts.texts << secret;
        window.openFileServer();
        QCOMPARE(prompts.textPrompts.size(), 2);
        SftpDialog *server = window.fileServerWindow();
        QVERIFY(server);
        QVERIFY(server->isVisible());
        QCOMPARE(server->password, secret);
        QCOMPARE(server->address, sshd.address());
        QTRY_VERIFY_WITH_TIMEOUT(server->filesModel()->rowCount() > 0, 30000);

        // Later openings bring the same window forward without asking again.
        server->close();
        QCOMPARE(server->filesModel()->rowCount(), 0);
        window.openFileServer();
        QCOMPARE(window.fileServerWindow(), server);
        QVERIFY(server->isVisible());
        QCOMPARE(prompts.textPrompts.size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(server->filesModel()->rowCount() > 0, 30000);

        // Synced and its path taken inside the block, so the window and settings object are gone
        // before the file is read back.
        store.sync();
        settingsPath = store.fileName();
    }
    QFile file(settingsPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(content.contains("127.0.0.1"));
    // The host must be in the saved settings while the password must not.
    QVERIFY(!content.contains(secret.toUtf8()));
}

void TestMainWindowService::fileServerAddressSettings_data()
{
    // An empty port stands for the test server's.
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("status");

    const QString user = LoopbackSshd::user();
    const QString localhost = QStringLiteral("127.0.0.1");
    // Each row gives the settings under test; an empty status means the listing must succeed.
    QTest::newRow("login with at sign") << LoopbackSshd::atUser() << localhost << QString() << QString();
    QTest::newRow("bare IPv6 host") << user << "::1" << QString() << QString();
    QTest::newRow("bracketed IPv6 host") << user << "[::1]" << QString() << QString();
    QTest::newRow("port not a number") << user << localhost << "twenty-two"
                                       << "The file server port \"twenty-two\" is not a number from 1 to 65535";
}

void TestMainWindowService::fileServerAddressSettings()
{
    QFETCH(QString, login);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, status);
    QVERIFY2(m_sshd.start(), qPrintable(m_sshd.error()));
    // Rows whose host contains a colon, both IPv6 forms, are skipped when the server has no IPv6
    // loopback.
    if (host.contains(QLatin1Char(':')) && !m_sshd.listensOnIpv6())
        QSKIP("no IPv6 loopback here");

    PromptRecorder prompts;
    // The password is queued before openFileServer asks for it.
    prompts.texts << LoopbackSshd::password();
    MainWindow window;
    QSettings store;
    store.setValue(QStringLiteral("FileServer/Host"), host);
    store.setValue(QStringLiteral("FileServer/Port"), port.isEmpty() ? QString::number(m_sshd.port()) : port);
    store.setValue(QStringLiteral("FileServer/Login"), login);
    // Here the host is checked by its SHA-256 fingerprint, not by a known-hosts file.
    store.setValue(QStringLiteral("FileServer/HostKeySha256"), m_sshd.hostKeyFingerprint());
    window.openFileServer();
    SftpDialog *server = window.fileServerWindow();
    QVERIFY(server);
    // An empty status requires a listing. Otherwise the status label's tooltip must carry the
    // message, and once syncWorker has waited on the worker, the list must still be empty.
    if (status.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(server->filesModel()->rowCount() > 0, 30000);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(server->findChild<QLabel *>(QStringLiteral("statusText"))->toolTip(), status, 30000);
        QVERIFY(syncWorker(server->worker(), this));
        QCOMPARE(server->filesModel()->rowCount(), 0);
    }
}

int main(int argc, char *argv[])
{
    return runMainWindowTest<TestMainWindowService>(argc, argv);
}

#include "tst_mainwindow_service.moc"
