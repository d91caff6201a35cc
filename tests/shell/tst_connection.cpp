// Main window end to end with the real link and serial port against the
// simulated device: connecting, polling, the information tab, reading and
// applying LoRaWAN settings, device commands, link loss and disconnection.
#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTimeZone>

#include <tuple>

#include "DevicesInterface.h"
#include "FSKDongle.h"
#include "deviceexchanger.h"
#include "inputssettingswidget.h"
#include "kv33blockssettings.h"
#include "pageregistry.h"
#include "settingbindings.h"
#include "settingnames.h"
#include "fake_system.h"
#include "parameterids.h"
#include "mainwindow.h"
#include "simdevice.h"
#include "simdevice_harness.h"
#include "settingsblock.h"
#include "settingorigins.h"
#include "settingsfile.h"
#include "uiprompts.h"
#include "widgetlookup.h"
#include "devicewindow.h"
#include "extendedmodbuswidget.h"
#include "firmware_recorder.h"
#include "firmwareupdwindow.h"
#include "keyssettingswindow.h"
#include "linkframe.h"
#include "mainwindowtest.h"
#include "onewiresettingstable.h"
#include "testbytes.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <memory>

// Whole settings by their ids.
using Records = QMap<int, QByteArray>;

namespace {

// A page that remembers the firmware levels it was told.
class LevelPage : public DevicesInterface
{
public:
    QList<int> levels;
    QList<int> stateLevels;
    void collectNewDevSettings() override {}
    void fillCurrentDevSettings() override {}
    void updateState(int level) override { stateLevels.append(level); }
    void setFirmwareVersion(int level) override { levels.append(level); }
    void changeAppMod(QString) override {}
};

class Window : public MainWindow
{
public:
    explicit Window(bool recordingPages) : recordingPages(recordingPages) {}
    QStringList checkedFirmware;

protected:
    DevicesInterface *createDevicePage() override
    {
        return recordingPages ? new LevelPage : MainWindow::createDevicePage();
    }
    void checkForNewerFirmware(const QString &text, int type) override
    {
        checkedFirmware.append(text);
        MainWindow::checkForNewerFirmware(text, type);
    }

private:
    bool recordingPages;
};



constexpr int kWaitMs = DeviceWindow::WaitMs;
bool gRecordingPages = false;

bool writeAllQueued(MainWindow *window)
{
    for (const DeviceExchanger::QueueEntry &entry : window->exchanger()->pendingRequests()) {
        if (entry.second == WriteAllSettings)
            return true;
    }
    return false;
}

// Factory settings as the page shows them (giveShowableSettings), and on the
// hub those its page shows only repaired (a filter of 0 ms, a "less than"
// count of 0, protocol 2.1) set to values it shows: a file of them gives
// nothing that no widget shows.
void giveShownSettings(SimDevice &sim, uint8_t type)
{
    giveShowableSettings(sim, type);
    if (type != DEV_DW2_V2)
        return;
    sim.setValue(Param::PROTOCOL_VERSION, littleEndian(1 | 1 << 8, 2));
    for (const int id : {int(Param::PULSE_FILTER1), int(Param::PULSE_FILTER2)})
        sim.setValue(uint16_t(id), bytes({50, 0, 50, 0}));
    for (const int id : {int(Param::PULSE_LIMIT1), int(Param::PULSE_LIMIT2)})
        sim.setValue(uint16_t(id), bytes({0, 4, 0, 0, 0, 0, 4, 1, 0, 0, 0}));
}

// A settings file of `type` that holds `records` and nothing else; the
// images are left as they were.
QByteArray fileGiving(uint8_t type, const Records &records)
{
    Records kept;
    for (auto record = records.cbegin(); record != records.cend(); ++record) {
        kept.insert(record.key(), parameterBytesCopy(uint16_t(record.key())));
        std::memcpy(parameterBytes(uint16_t(record.key())), record->constData(), size_t(record->size()));
    }
    QList<int> others = settingIdsInOrder(type);
    others.removeIf([&records](int id) { return records.contains(id); });
    const QByteArray content = SettingsFile::encode(type, others);
    for (auto record = kept.cbegin(); record != kept.cend(); ++record)
        std::memcpy(parameterBytes(uint16_t(record.key())), record->constData(), size_t(record->size()));
    return content;
}

// A custom plan of sound frequencies whose RX2 window has data rate `rate`.
QByteArray customPlan(int rate)
{
    QByteArray plan;
    for (int i = 0; i < 17; ++i)
        plan += littleEndian(868100000 + 200000 * i, 4);
    return plan + bytes({uint8_t(rate)});
}

// The LoRaWAN tab's lists as they show.
QStringList shownLists(const QObject *window)
{
    QStringList shown;
    for (const char *name : {"FreqPlan", "ActivationType", "ConfirmedUplinks", "ADREnabled", "RX1Offset",
                             "JoinAcceptDelay1", "NbTrans", "TxPower", "TxDatarate"})
        shown << combo(window, name)->currentText();
    return shown;
}

// The settings `ids` as the images hold them.
Records heldSettings(const QList<int> &ids)
{
    Records held;
    for (const int id : ids)
        held.insert(id, parameterBytesCopy(uint16_t(id)));
    return held;
}

// The settings whose records differ between `a` and `b`, with both values;
// empty when none does.
QString recordsDiffering(const Records &a, const Records &b)
{
    QList<int> ids = a.keys() + b.keys();
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    QStringList differing;
    for (const int id : std::as_const(ids)) {
        if (a.value(id, "none") != b.value(id, "none"))
            differing << TextIDs.value(id) + QLatin1Char(' ') + a.value(id, "none").toHex() + QLatin1Char('/')
                             + b.value(id, "none").toHex();
    }
    return differing.join(QLatin1String(", "));
}

QStringList textsOf(const QList<DeviceWindow::Message> &messages)
{
    QStringList texts;
    for (const DeviceWindow::Message &message : messages)
        texts << message.text;
    return texts;
}

// From the next read of `id` on the device answers nothing, as when its
// cable is pulled while the link waits for that answer.
void pullCableAt(SimDevice &sim, int id)
{
    auto pulled = std::make_shared<bool>(false);
    QObject::connect(&sim, &SimDevice::hostFrame, &sim, [&sim, id, pulled](quint8 command) {
        if (*pulled || command != LinkFrame::CmdReadParam || sim.received.last().id() != id)
            return;
        *pulled = true;
        sim.silentFrames = -1;
    });
}

// Four polling requests of 250 bytes of `fill` onwards, waits from `wait`
// on: a chain over all six frame records.
QByteArray pollingChain(int fill, int wait)
{
    QList<QByteArray> records;
    for (int i = 0; i < 4; ++i)
        records << pollingRecord(QByteArray(250, char(fill + i)), 0x08, wait + i);
    return pollingSetting(records).leftJustified(PollingBlocks::SettingSize, '\0');
}

void giveRecords(SimDevice &sim, const Records &records)
{
    for (auto record = records.cbegin(); record != records.cend(); ++record)
        sim.setValue(uint16_t(record.key()), record.value());
}

// Keys of the device's own, each of its bytes `first` plus the key's id.
Records giveKeys(SimDevice &sim, char first)
{
    Records given;
    for (const int id : KeysSettingsWindow::settingIds())
        given.insert(id, QByteArray(FindSettingRecord(uint16_t(id))->size, char(first + id)));
    giveRecords(sim, given);
    return given;
}

Records chainRecords(const QByteArray &chain)
{
    Records records;
    for (int i = 0; i < 6; ++i)
        records.insert(Param::KV33_FRAMES0 + i, chain.mid(200 * i, 200));
    return records;
}

QByteArray chainOf(const Records &records)
{
    QByteArray chain;
    for (int id = Param::KV33_FRAMES0; id <= Param::KV33_FRAMES5; ++id)
        chain += records.value(id);
    return chain;
}

QList<int> shownWaits(const DevicesInterface *page)
{
    QList<int> waits;
    for (const SettingsBlock *block : page->findChild<KV33BlocksSettings *>()->blocks())
        waits << block->waitSpin()->value();
    return waits;
}

const QString kLostInGet = QStringLiteral("Connection with device is lost before Get settings completed, so nothing it "
                                          "read was taken: the settings shown, Export settings and Apply settings "
                                          "hold what they held before it.");

// Every file dialog answers `path`.
struct FileDialogAnswer {
    explicit FileDialogAnswer(const QString &path)
    {
        UiPrompts::setFileHandler(
            [this, path](QWidget *, bool, const QString &, const QString &, const QString &) {
                ++asked;
                return path;
            });
    }
    ~FileDialogAnswer() { UiPrompts::setFileHandler({}); }
    int asked = 0;
};

} // namespace

class TestConnection : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeviceWindow> device;
    SimDevice *sim = nullptr;
    Window *window = nullptr;
    QList<DeviceWindow::Message> &shownMessages() { return device->messages; }

    // An Advanced-mode window with the simulator's pty as its chosen port.
    void makeWindow(uint8_t type, bool recordingPages = false);
    bool connectDevice();
    // Device A with keys of its own, connected and read.
    bool connectAndGetDeviceA();
    // Connects the device on the line, its first read behind the type held
    // unanswered once: its keys are still being read when this returns true.
    bool connectWhileTheKeysAreRead();
    bool waitPolls(int count);
    bool waitMessage(const QString &text);
    // Stops the polls and waits until the link is idle, then shortens its
    // time-outs: what goes on the wire next is the test's alone.
    bool quietenLink();
    void press(const char *name) { emit button(window, name)->pressed(); }
    // Apply asks `question` (none when empty): Cancel sends nothing and
    // leaves the device as it was, Ok writes, and then nothing is asked.
    void applyAsksThenWrites(uint8_t type, const QString &question);
    // Exports the settings to `path` (the messages shown before are
    // cleared) and gives the ids the file holds records for, or the records.
    QList<int> exportedIds(const QString &path);
    Records exportedRecords(const QString &path);
    // An Export holds no record of `id` and shows one message: `note`.
    void exportLeavesOut(int id, QString &note);

private slots:
    void init();
    void cleanup();
    void connectSelectsRowBuildsPageAndPolls_data();
    void connectSelectsRowBuildsPageAndPolls();
    void informationTabShowsDeviceValues();
    void getAndApplyLoRaWANSettings();
    void listsWithoutCurrentRowKeepTheirBytes();
    void deviceCommandsFromTheInformationTab();
    void deviceTextReachesLogView();
    void silentDeviceIsReportedLostAndControlsUnlock();
    void unreadSettingsAreNamedAndApplyAsks_data();
    void unreadSettingsAreNamedAndApplyAsks();
    void unreadSettingsAreNamedAsShown_data();
    void unreadSettingsAreNamedAsShown();
    void everySettingShownHasANameOfItsOwn_data();
    void everySettingShownHasANameOfItsOwn();
    void applyAsksUntilSettingsCameFromThisDevice_data();
    void applyAsksUntilSettingsCameFromThisDevice();
    void applyNamesWhatAFileDidNotGive_data();
    void applyNamesWhatAFileDidNotGive();
    void unreadSettingStaysUntilSomeoneGivesIt_data();
    void unreadSettingStaysUntilSomeoneGivesIt();
    void settingSetInPartStaysAPlaceholder_data();
    void settingSetInPartStaysAPlaceholder();
    void featureTurnedOffGoesOutAsTheDeviceHoldsIt_data();
    void featureTurnedOffGoesOutAsTheDeviceHoldsIt();
    void importGivesOnlyWhatTheFileHolds();
    void pollingBlockOverAnImport_data();
    void pollingBlockOverAnImport();
    void unreadableBlocksFromAFileAreAsked_data();
    void unreadableBlocksFromAFileAreAsked();
    void fileValuesNoWidgetShowsAreAsked_data();
    void fileValuesNoWidgetShowsAreAsked();
    void fileValuesNoEditorShowsStayNamed_data();
    void fileValuesNoEditorShowsStayNamed();
    void cutGetChangesNothing_data();
    void cutGetChangesNothing();
    void cutGetKeepsOneWholePollingChain_data();
    void cutGetKeepsOneWholePollingChain();
    void languageSwitchWhileAGetWaitsKeepsTheScreen();
    void pollingModeTurnedBackWritesNothing_data();
    void pollingModeTurnedBackWritesNothing();
    void switchOverAnUnreadSettingIsAsked_data();
    void switchOverAnUnreadSettingIsAsked();
    void programMoveOverAnUnreadSettingIsAsked_data();
    void programMoveOverAnUnreadSettingIsAsked();
    void askedSettingGoesOutAsShown_data();
    void askedSettingGoesOutAsShown();
    void untouchedTickOverAnUnreadSettingGoesOutInItsCode_data();
    void untouchedTickOverAnUnreadSettingGoesOutInItsCode();
    void tickBesideSecondsOverAnUnreadSettingSendsTheSeconds_data();
    void tickBesideSecondsOverAnUnreadSettingSendsTheSeconds();
    void keysDialogGivesOnlyTheKeysChanged();
    void exportNamesWhatNobodyGave();
    void applyLooksAgainAfterItsQuestion();
    void runningGetHoldsOffApplyImportAndExport();
    void applyWaitingForTheLineSendsWhatWasShown_data();
    void applyWaitingForTheLineSendsWhatWasShown();
    void applyWhileTheKeysAreReadKeepsTheDevicesOwn_data();
    void applyWhileTheKeysAreReadKeepsTheDevicesOwn();
    void keyTheDeviceDidNotGiveIsToldAndAsked_data();
    void keyTheDeviceDidNotGiveIsToldAndAsked();
    void importThenApplyWhileTheKeysAreReadAsksNothingOfThem();
    void busyIndicatorStaysWhileARequestWaits_data();
    void busyIndicatorStaysWhileARequestWaits();
    void languageSwitchFinishesTheEditUnderWay();
    void languageSwitchKeepsEveryEdit();
    void identificationGivingUpClosesThePort();
    void disconnectEmptiesLabelsAndUnlocks();
    void firmwareCheckComparesTheNewDevicesVersion();
    void newPageLearnsLevelAtFirstPollOfSameMajor();
    void deviceBehindDongleGetsItsOwnCheck();
    void disconnectOverRadioLinkOnlyEndsRadioLink();
    void disconnectOverRadioLinkEndsATransfer();
    void linkLossFromDamagedFramesToldOnceReceived();
    void boxOfARequestEndedAtItsTimeoutOpensOutsideTheLink_data();
    void boxOfARequestEndedAtItsTimeoutOpensOutsideTheLink();
    void unconfirmedCommandIsNamedByItsButton_data();
    void unconfirmedCommandIsNamedByItsButton();
    void firmwareCheckWaitingBehindABoxIsForItsOwnDevice();
    void messagesKeepTheOrderOfTheirCauses();
    void connectWithoutPortSaysWhy_data();
    void connectWithoutPortSaysWhy();
};

void TestConnection::init()
{
}

void TestConnection::cleanup()
{
    device.reset();
    sim = nullptr;
    window = nullptr;
}

void TestConnection::makeWindow(uint8_t type, bool recordingPages)
{
    gRecordingPages = recordingPages;
    device = std::make_unique<DeviceWindow>(type, [] {
        return std::unique_ptr<MainWindow>(std::make_unique<Window>(gRecordingPages));
    });
    sim = &device->sim();
    window = static_cast<Window *>(&device->window());
    QVERIFY(sim->isOpen());
}

bool TestConnection::connectDevice()
{
    return device->connectDevice();
}

bool TestConnection::connectAndGetDeviceA()
{
    giveKeys(*sim, 0x10);
    return connectDevice() && waitPolls(1) && device->getSettings();
}

bool TestConnection::connectWhileTheKeysAreRead()
{
    const QMetaObject::Connection slow = QObject::connect(
        window->exchanger(), &DeviceExchanger::DeviceConnected, sim, [this] { sim->silentFrames = 1; });
    const bool connected = connectDevice();
    QObject::disconnect(slow);
    return connected && !window->exchanger()->pendingRequests().isEmpty();
}

bool TestConnection::waitPolls(int count)
{
    return device->waitPolls(count);
}

bool TestConnection::waitMessage(const QString &text)
{
    return device->waitMessage(text);
}

bool TestConnection::quietenLink()
{
    DeviceExchanger *link = window->exchanger();
    window->pollingTimer()->stop();
    if (!device->waitFor([link] { return link->pendingRequests().isEmpty() && !link->isWaitingForAnswer(); }))
        return false;
    link->setTimings(fastTimings(500));
    return true;
}

void TestConnection::applyAsksThenWrites(uint8_t type, const QString &question)
{
    const QMap<int, QByteArray> before = settingsOf(*sim, type);
    shownMessages().clear();
    sim->lastWriteAllBlock.clear();
    if (!question.isEmpty()) {
        device->answers = {QMessageBox::Cancel};
        press("ApplySettingsBtn");
        QCOMPARE(shownMessages().size(), 1);
        QCOMPARE(shownMessages().first().icon, QMessageBox::Warning);
        QCOMPARE(shownMessages().first().text, question);
        QVERIFY(!writeAllQueued(window));
        QVERIFY(waitPolls(1));
        QVERIFY(sim->lastWriteAllBlock.isEmpty());
        QCOMPARE(settingsOf(*sim, type), before);
        device->answers = {QMessageBox::Ok};
    }
    // Ok writes what is shown; the device then holds it, and nothing is asked again.
    QVERIFY(device->apply());
    QVERIFY(!sim->lastWriteAllBlock.isEmpty());
    device->answers.clear();
    shownMessages().clear();
    QVERIFY(device->apply());
    QCOMPARE(shownMessages().size(), 1); // "Device settings applied", no question
}

QList<int> TestConnection::exportedIds(const QString &path)
{
    return exportedRecords(path).keys();
}

Records TestConnection::exportedRecords(const QString &path)
{
    shownMessages().clear();
    {
        FileDialogAnswer answer(path);
        window->saveSettingsToFile();
    }
    QFile file(path);
    Records records;
    if (!file.open(QIODevice::ReadOnly))
        return records;
    for (const SettingsFile::Record &record : SettingsFile::parse(file.readAll()).block.records)
        records.insert(record.id, record.value);
    return records;
}

void TestConnection::exportLeavesOut(int id, QString &note)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("exported.nlsf"));
    const QList<int> ids = exportedIds(path);
    QVERIFY(QFile::exists(path));
    QVERIFY(!ids.contains(id));
    QCOMPARE(shownMessages().size(), 1);
    note = shownMessages().first().text;
}

void TestConnection::connectSelectsRowBuildsPageAndPolls_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("pageClass");
    QTest::addColumn<bool>("slow");
    QTest::addColumn<bool>("packetCounter");
    QTest::newRow("KV-31") << int(DEV_KV31) << "KV31" << false << true;
    QTest::newRow("KV-33 without packet counter") << int(DEV_KV33) << "KV33" << false << false;
    QTest::newRow("meter module polled slower") << int(DEV_OPW_V2) << "Betar" << true << true;
}

void TestConnection::connectSelectsRowBuildsPageAndPolls()
{
    QFETCH(int, type);
    QFETCH(QString, pageClass);
    QFETCH(bool, slow);
    QFETCH(bool, packetCounter);
    makeWindow(uint8_t(type));
    QSignalSpy started(window, &MainWindow::startLoading);
    QVERIFY(connectDevice());
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.first().first().toString(), QStringLiteral("Connecting..."));

    QComboBox *devices = combo(window, "DeviceModel");
    QCOMPARE(devices->currentData().toInt(), type);
    QVERIFY(window->currentDevicePage());
    QCOMPARE(QString::fromLatin1(window->currentDevicePage()->metaObject()->className()), pageClass);
    QVERIFY(window->currentDevicePage()->deviceConnected);
    QCOMPARE(child<QTabWidget>(window, "tabWidget")->count(), 3);
    QVERIFY(window->pollingTimer()->isActive());
    QCOMPARE(window->pollingTimer()->interval(), slow ? window->timings().slowPollMs : window->timings().pollMs);
    QVERIFY(!devices->isEnabled());
    QVERIFY(!button(window, "ConnectToDeviceBtn")->isEnabled());
    QVERIFY(!combo(window, "DeviceCOM")->isEnabled());
    QVERIFY(button(window, "DisconnectFromDeviceBtn")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>(window, "loadingWidget")->isHidden(), kWaitMs);

    QVERIFY(waitPolls(1));
    // Every state of the type is read.
    const QList<uint16_t> read = sim->readIds();
    for (const int id : DeviceTypesStates.values(uint8_t(type))) {
        if (id != 1152 || type >= 128)
            QVERIFY2(read.contains(uint16_t(id)), qPrintable(QString::number(id)));
    }
    QCOMPARE(child<QLabel>(window, "PacketCounter")->isHidden(), !packetCounter);
    QCOMPARE(child<QLabel>(window, "PacketCounterLabel")->isHidden(), !packetCounter);
    QCOMPARE(label(window, "DevModel"), devices->currentText());
}

void TestConnection::informationTabShowsDeviceValues()
{
    makeWindow(DEV_KV31_V2);
    sim->setU32(1004, 0x00ABCDEF);                                       // DEVADDR
    sim->setU32(1029, 0x12345678);                                       // OTAA_DEVADDR
    sim->setValue(1001, bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0xA7})); // DEVEUI
    sim->setValue(1002, QByteArray::fromHex("0102030405060708"));        // APPEUI
    sim->setValue(1003, QByteArray::fromHex("000102030405060708090a0b0c0d0eff")); // APPKEY
    sim->setValue(1006, QByteArray(16, char(0xAB)));                     // APPSKEY
    sim->setValue(1005, QByteArray(16, char(0x0C)));                     // NWSKEY
    sim->setValue(1152, QByteArray::fromHex("f0e1d2c3b4a59687"));        // FSK_CONNECTION_KEY
    sim->setU32(1151, 86400 * 365);                                      // PRODUCTION_DATE
    sim->setU32(1030, 4000000000u);                                      // PACKET_COUNTER
    sim->setValue(1009, QByteArray("KV-31 4.12"));                       // FIRMWARE_VERSION
    sim->setValue(1105, bytes({0, 0, 3, 1}));                            // PROTOCOL_VERSION
    sim->setValue(1010, bytes({1}));                                     // JOIN_STATUS
    sim->setValue(1017, bytes({7}));                                     // GW_COUNT
    sim->setValue(1016, bytes({13}));                                    // MARGIN
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));

    QObject *w = window;
    QCOMPARE(label(w, "DevAdd"), QStringLiteral("00ABCDEF"));
    QCOMPARE(label(w, "JoinDevAddr"), QStringLiteral("12345678"));
    QCOMPARE(label(w, "DevEUI"), QStringLiteral("00112233445566A7"));
    QCOMPARE(label(w, "AppEUI"), QStringLiteral("0102030405060708"));
    QCOMPARE(label(w, "AppKey"), QStringLiteral("000102030405060708090A0B0C0D0EFF"));
    QCOMPARE(label(w, "AppSKey"), QStringLiteral("AB").repeated(16));
    QCOMPARE(label(w, "NwkSKey"), QStringLiteral("0C").repeated(16));
    QCOMPARE(label(w, "fskKey"), QStringLiteral("F0E1D2C3B4A59687"));
    QCOMPARE(label(w, "productionDate"), QStringLiteral("01.01.1971 00:00:00"));
    QCOMPARE(label(w, "PacketCounter"), QStringLiteral("4000000000"));
    QCOMPARE(label(w, "DeviceFirmware"), QStringLiteral("KV-31 4.12"));
    QCOMPARE(label(w, "protocolVersion"), QStringLiteral("3.1"));
    QCOMPARE(label(w, "JoinStatus"), QStringLiteral("Joined"));
    QCOMPARE(label(w, "GwCnt"), QStringLiteral("7"));
    QCOMPARE(child<QLabel>(w, "LinkCheckMargin")->pixmap().toImage(), QPixmap(":/icons/sig_3.png").toImage());
    // The link set the device clock at connection; the tab shows it in UTC.
    QDateTime clock = QDateTime::fromString(label(w, "DeviceTime"), QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    QVERIFY(clock.isValid());
    clock.setTimeZone(QTimeZone::utc());
    QVERIFY(qAbs(clock.secsTo(QDateTime::currentDateTimeUtc())) < 3600);
    QCOMPARE(window->firmwareLevel(), 4);
    QVERIFY(child<QWidget>(w, "fskStatesGroup")->isHidden());
    QVERIFY(button(w, "LinkCheckBtn")->isEnabled());
}

void TestConnection::getAndApplyLoRaWANSettings()
{
    makeWindow(DEV_KV31);
    sim->setU32(1033, 0x0403); // EU868, RU868 and KZ865
    sim->setValue(1, bytes({12}));  // KZ865
    sim->setValue(3, bytes({2}));   // ABP
    sim->setValue(4, bytes({1}));   // confirmed
    sim->setValue(5, bytes({2}));   // ADR off
    sim->setValue(6, bytes({3}));
    sim->setValue(7, bytes({15}));
    sim->setValue(8, bytes({4}));
    sim->setValue(9, bytes({0}));   // 20 dBm
    sim->setValue(10, bytes({5}));
    sim->setValue(11, bytes({0x0F, 0x00}));
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));

    QObject *w = window;
    QComboBox *plans = combo(w, "FreqPlan");
    QTRY_COMPARE_WITH_TIMEOUT(plans->count(), 3, kWaitMs);
    QCOMPARE(plans->itemText(2), QStringLiteral("KZ865"));

    QSignalSpy loading(window, &MainWindow::startLoading);
    emit button(w, "DownloadSettingsBtn")->clicked(false);
    QVERIFY(waitMessage(QStringLiteral("Device settings received")));
    QCOMPARE(loading.first().first().toString(), QStringLiteral("Load settings..."));
    QCOMPARE(plans->currentText(), QStringLiteral("KZ865"));
    QCOMPARE(combo(w, "ActivationType")->currentText(), QStringLiteral("ABP"));
    QCOMPARE(combo(w, "ConfirmedUplinks")->currentText(), QStringLiteral("Confirmed"));
    QCOMPARE(combo(w, "ADREnabled")->currentText(), QStringLiteral("Disabled"));
    QCOMPARE(combo(w, "RX1Offset")->currentText(), QStringLiteral("3 seconds"));
    QCOMPARE(combo(w, "JoinAcceptDelay1")->currentText(), QStringLiteral("15 seconds"));
    QCOMPARE(combo(w, "NbTrans")->currentText(), QStringLiteral("4 times"));
    QCOMPARE(combo(w, "TxPower")->currentText(), QStringLiteral("20 dBm"));
    QCOMPARE(combo(w, "TxDatarate")->currentText(), QStringLiteral("DR5 SF7 BW125"));
    QVERIFY(!button(w, "FreqPlanEditBtn")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>(w, "loadingWidget")->isHidden(), kWaitMs);

    // A language change rebuilds the lists; they still show the device's values.
    child<QAction>(w, "English")->trigger();
    QCOMPARE(plans->currentText(), QStringLiteral("KZ865"));
    QCOMPARE(combo(w, "TxPower")->currentText(), QStringLiteral("20 dBm"));
    QCOMPARE(combo(w, "NbTrans")->currentText(), QStringLiteral("4 times"));

    combo(w, "ActivationType")->setCurrentIndex(0); // OTAA
    combo(w, "TxPower")->setCurrentIndex(4);        // 14 dBm
    plans->setCurrentIndex(1);                      // EU868
    shownMessages().clear();
    press("ApplySettingsBtn");
    QVERIFY(waitMessage(QStringLiteral("Device settings applied")));
    QCOMPARE(shownMessages().last().title, QStringLiteral("Infomation"));
    QCOMPARE(shownMessages().last().icon, QMessageBox::Information);

    // The block holds every setting of the type, in dictionary order, with
    // the values of the images; the edited ones and the full channel mask
    // arrive at the device.
    QByteArray expected;
    const QList<int> ids = DeviceTypesSettings.values(DEV_KV31);
    for (uint16_t index = 0; GetSettingStateSize(index) != 0; ++index) {
        const uint16_t id = GetSettingStateId(index);
        if (GetSettingStateType(index) != TYPE_SETTING || !ids.contains(id))
            continue;
        expected.append(char(id & 0xFF)).append(char(id >> 8)).append(char(GetSettingStateSize(index)));
        expected.append(reinterpret_cast<const char *>(GetSettingStatePtr(index)), GetSettingStateSize(index));
    }
    QCOMPARE(sim->lastWriteAllBlock, expected);
    QCOMPARE(sim->value(1), bytes({1}));
    QCOMPARE(sim->value(3), bytes({1}));
    QCOMPARE(sim->value(5), bytes({2}));
    QCOMPARE(sim->value(7), bytes({15}));
    QCOMPARE(sim->value(9), bytes({1}));
    // The channel mask is always reset to all channels (this type does not send it).
    QCOMPARE(LoRaWANSettings[82], uint8_t(0xFF));
    QCOMPARE(LoRaWANSettings[83], uint8_t(0xFF));
}

void TestConnection::listsWithoutCurrentRowKeepTheirBytes()
{
    makeWindow(DEV_KV31);
    sim->setU32(1033, 0x0008);     // only the two AU915 halves
    sim->setValue(1, bytes({2}));  // RU868, not offered
    sim->setValue(3, bytes({7}));  // an activation type no row carries
    sim->setValue(9, bytes({3}));
    QVERIFY(connectDevice());
    QObject *w = window;
    QComboBox *plans = combo(w, "FreqPlan");
    QTRY_COMPARE_WITH_TIMEOUT(plans->count(), 2, kWaitMs);
    QCOMPARE(plans->itemText(0), QStringLiteral("AU915 CH 0-7"));
    QCOMPARE(plans->itemText(1), QStringLiteral("AU915 CH 8-15"));

    emit button(w, "DownloadSettingsBtn")->clicked(false);
    QVERIFY(waitMessage(QStringLiteral("Device settings received")));
    QCOMPARE(plans->currentIndex(), -1);
    QCOMPARE(combo(w, "ActivationType")->currentIndex(), -1);
    QCOMPARE(combo(w, "TxPower")->currentText(), QStringLiteral("8 dBm"));

    press("ApplySettingsBtn");
    QVERIFY(waitMessage(QStringLiteral("Device settings applied")));
    QCOMPARE(sim->value(1), bytes({2}));
    QCOMPARE(sim->value(3), bytes({7}));
    QCOMPARE(sim->value(9), bytes({3}));
}

void TestConnection::deviceCommandsFromTheInformationTab()
{
    makeWindow(DEV_KV31);
    QVERIFY(connectDevice());
    const struct {
        const char *button;
        uint8_t command;
    } rows[] = {{"JoinNetworkBtn", 0}, {"LinkCheckBtn", 1}, {"ResetKeysBtn", 9}};
    for (const auto &row : rows) {
        const int before = sim->commands().size();
        press(row.button);
        QTRY_VERIFY_WITH_TIMEOUT(sim->commands().size() > before, kWaitMs);
        QCOMPARE(sim->commands().at(before), row.command);
    }
    // The keys are read again after their reset.
    QTRY_VERIFY_WITH_TIMEOUT(sim->readIds().count(61) >= 2, kWaitMs);
    QVERIFY(shownMessages().isEmpty());
}

void TestConnection::deviceTextReachesLogView()
{
    makeWindow(DEV_KV31);
    QVERIFY(connectDevice());
    sim->sendText("NorqKvP: param id 16 stored\r\n");
    auto *log = child<QPlainTextEdit>(window, "DeviceOutput");
    QTRY_VERIFY_WITH_TIMEOUT(!log->toPlainText().isEmpty(), kWaitMs);
    QVERIFY2(log->toPlainText().endsWith(QLatin1String("]: NorqKvP: param id 16 [TRANS_PERIOD] stored")),
             qPrintable(log->toPlainText()));
}

void TestConnection::silentDeviceIsReportedLostAndControlsUnlock()
{
    makeWindow(DEV_KV31);
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    child<QLabel>(window, "LinkCheckMargin")->clear();
    sim->silentFrames = -1;
    // The box follows the loss once the link's handling is over.
    QTRY_VERIFY_WITH_TIMEOUT(!window->isConnected() && !shownMessages().isEmpty(), kWaitMs);
    QCOMPARE(shownMessages().size(), 1);
    QCOMPARE(shownMessages().first().text, QStringLiteral("Connection with device is lost"));
    QCOMPARE(shownMessages().first().title, QStringLiteral("Error"));
    QCOMPARE(shownMessages().first().icon, QMessageBox::Critical);

    QObject *w = window;
    QVERIFY(combo(w, "DeviceModel")->isEnabled());
    QVERIFY(combo(w, "DeviceCOM")->isEnabled());
    QVERIFY(button(w, "ConnectToDeviceBtn")->isEnabled());
    QVERIFY(!button(w, "DisconnectFromDeviceBtn")->isEnabled());
    QVERIFY(!window->currentDevicePage()->deviceConnected);
    QCOMPARE(child<QLabel>(w, "LinkCheckMargin")->pixmap().toImage(), QPixmap(":/icons/sig_5.png").toImage());
    // The link asks to resume polling; the ticks find no device and send nothing.
    const int frames = sim->received.size();
    QSignalSpy ticks(window->pollingTimer(), &QTimer::timeout);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 1, kWaitMs);
    QCOMPARE(sim->received.size(), frames);

    // The device answers again: a new connection works.
    sim->silentFrames = 0;
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
}

void TestConnection::unreadSettingsAreNamedAndApplyAsks_data()
{
    using Ids = QMap<int, int>;
    QTest::addColumn<int>("type");
    QTest::addColumn<Ids>("answerSizes");    // id -> size byte of its answers
    QTest::addColumn<Ids>("answerOtherIds"); // id -> id its reads are answered for
    QTest::addColumn<QList<int>>("unread");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("clearedBy"); // a settings file, a Get that reads them, an Apply the device takes
    QTest::newRow("values of size 0") << int(DEV_DW2_V2) << Ids{{250, 0}, {Param::PULSE_LIMIT1, 0}} << Ids{}
                                      << QList<int>{250, Param::PULSE_LIMIT1}
                                      << "Sensor 1 to Sensor 10, Min,°C to Mode (ONEWIRE_LIMIT), Input 1, Alarm "
                                         "tresholds (PULSE_LIMIT1)"
                                      << "Apply";
    QTest::newRow("shorter and longer values") << int(DEV_DW2_V2) << Ids{{250, 119}, {144, 201}} << Ids{}
                                               << QList<int>{144, 250}
                                               << "KV33_FRAMES0, Sensor 1 to Sensor 10, Min,°C to Mode (ONEWIRE_LIMIT)"
                                               << "file";
    QTest::newRow("answered for another id") << int(DEV_DW2_V2) << Ids{} << Ids{{1, 2}} << QList<int>{1}
                                             << "Region (FREQUENCY_PLAN)" << "Get";
    QTest::newRow("1-Wire cable, longer value") << int(DEV_ONEWIRE_CABLE) << Ids{{91, 2}} << Ids{}
                                                << QList<int>{91} << "Device ID (MODBUS_SLAVE_ID)" << "file";
}

void TestConnection::unreadSettingsAreNamedAndApplyAsks()
{
    using Ids = QMap<int, int>;
    QFETCH(int, type);
    QFETCH(Ids, answerSizes);
    QFETCH(Ids, answerOtherIds);
    QFETCH(QList<int>, unread);
    QFETCH(QString, names);
    QFETCH(QString, clearedBy);
    makeWindow(uint8_t(type));
    // Values its page shows, so that an Export of them gives nothing no
    // widget shows.
    giveShownSettings(*sim, uint8_t(type));
    // The device's own values differ from what the host's images hold.
    QMap<int, QByteArray> deviceValues;
    for (const int id : unread) {
        const SettingStateRecord *record = FindSettingRecord(uint16_t(id));
        deviceValues[id] = QByteArray(record->size, char(0x11 + id % 7));
        deviceValues[id][0] = char(1); // EU868 for the frequency plan
        sim->setValue(uint16_t(id), deviceValues[id]);
    }
    for (auto it = answerSizes.cbegin(); it != answerSizes.cend(); ++it)
        sim->answerSizeFor.insert(uint16_t(it.key()), it.value());
    for (auto it = answerOtherIds.cbegin(); it != answerOtherIds.cend(); ++it)
        sim->answerOtherIdFor.insert(uint16_t(it.key()), uint16_t(it.value()));
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));

    QVERIFY(device->getSettings());
    const QString warning =
        unread.size() == 1
            ? QStringLiteral("Device settings received, but 1 setting could not be read: %1. Apply settings would "
                             "write the value shown for it.")
                  .arg(names)
            : QStringLiteral("Device settings received, but %1 settings could not be read: %2. Apply settings "
                             "would write the values shown for them.")
                  .arg(unread.size())
                  .arg(names);
    QVERIFY(waitMessage(warning));
    QCOMPARE(shownMessages().last().icon, QMessageBox::Warning);
    QCOMPARE(window->exchanger()->unreadSettings(), unread);
    for (const DeviceWindow::Message &m : std::as_const(shownMessages()))
        QVERIFY(m.text != QLatin1String("Device settings received"));

    // An unchanged Apply asks, naming them; Cancel sends nothing.
    shownMessages().clear();
    device->answers = {QMessageBox::Cancel};
    press("ApplySettingsBtn");
    QCOMPARE(shownMessages().size(), 1);
    QCOMPARE(shownMessages().first().icon, QMessageBox::Warning);
    QVERIFY2(shownMessages().first().text.contains(names + QLatin1Char('.')), qPrintable(shownMessages().first().text));
    QVERIFY(!writeAllQueued(window));
    QVERIFY(waitPolls(1));
    QVERIFY(sim->lastWriteAllBlock.isEmpty());
    for (const int id : unread)
        QCOMPARE(sim->value(uint16_t(id)), deviceValues[id]);

    QTemporaryDir dir;
    {
        // Export leaves them out and says so; the file loads without
        // giving them a value, so Apply still asks.
        const QString exported = dir.filePath(QStringLiteral("exported.nlsf"));
        FileDialogAnswer answer(exported);
        shownMessages().clear();
        window->saveSettingsToFile();
        QCOMPARE(shownMessages().size(), 1);
        QCOMPARE(shownMessages().first().icon, QMessageBox::Warning);
        for (const QString &name : names.split(QStringLiteral(", ")))
            QVERIFY2(shownMessages().first().text.contains(name), qPrintable(shownMessages().first().text));
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const SettingsFile::LoadResult saved = SettingsFile::parse(file.readAll());
        QVERIFY(saved.ok());
        for (const SettingsFile::Record &record : saved.block.records)
            QVERIFY2(!unread.contains(record.id), qPrintable(TextIDs.value(record.id)));
        window->loadSettingsFromFile();
        shownMessages().clear();
        device->answers = {QMessageBox::Cancel};
        press("ApplySettingsBtn");
        QCOMPARE(shownMessages().size(), 1);
        QVERIFY(!writeAllQueued(window));
    }

    if (clearedBy == QLatin1String("file")) {
        // A settings file that holds them gives them values of its own.
        const QString path = dir.filePath(QStringLiteral("given.nlsf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(SettingsFile::encode(uint8_t(type)));
        file.close();
        FileDialogAnswer answer(path);
        window->loadSettingsFromFile();
    } else if (clearedBy == QLatin1String("Apply")) {
        // Written on the user's word, the values shown are the device's own.
        device->answers = {QMessageBox::Ok};
        QVERIFY(device->apply());
        QVERIFY(window->exchanger()->unreadSettings().isEmpty());
    } else {
        // A later Get that reads them.
        sim->answerSizeFor.clear();
        sim->answerOtherIdFor.clear();
        QVERIFY(device->getSettings());
        QVERIFY(waitMessage(QStringLiteral("Device settings received")));
        QVERIFY(window->exchanger()->unreadSettings().isEmpty());
    }
    shownMessages().clear();
    QVERIFY(device->apply());
    QCOMPARE(shownMessages().size(), 1); // "Device settings applied", no question
    if (clearedBy == QLatin1String("Get")) {
        for (const int id : unread)
            QCOMPARE(sim->value(uint16_t(id)), deviceValues[id]);
    }
}

void TestConnection::unreadSettingsAreNamedAsShown_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("unread");
    QTest::addColumn<QString>("names");
    QTest::newRow("lists, English") << "English" << int(DEV_KV31)
                                    << QList<int>{Param::FREQUENCY_PLAN, Param::TRANS_PERIOD}
                                    << "Region (FREQUENCY_PLAN), Transmission period (TRANS_PERIOD)";
    QTest::newRow("lists, Russian") << "Russian" << int(DEV_KV31)
                                    << QList<int>{Param::FREQUENCY_PLAN, Param::TRANS_PERIOD}
                                    << "Регион (FREQUENCY_PLAN), Период передачи данных (TRANS_PERIOD)";
    // The plan the region's button edits, by the title of the window it opens.
    QTest::newRow("custom plan beside the region")
        << "English" << int(DEV_KV31) << QList<int>{Param::FREQUENCY_PLAN, Param::CUSTOM_FREQUENCY_PLAN}
        << "Region (FREQUENCY_PLAN), Custom frequency plan (CUSTOM_FREQUENCY_PLAN)";
    // An editor's settings and a table's limits by row and column; two
    // fields under one row caption by the column each stands in.
    QTest::newRow("editors and a table")
        << "English" << int(DEV_KSEL)
        << QList<int>{Param::INPUT2_MODE, Param::ONEWIRE_LIMIT, Param::RAI_THRESHOLD, Param::RBI_THRESHOLD}
        << "Input 2, Input mode (INPUT2_MODE), Sensor 1 to Sensor 10, Min,°C to Mode (ONEWIRE_LIMIT), Insulation "
           "resistance threshold, kOhm, Channel A (RAI_THRESHOLD), Insulation resistance threshold, kOhm, Channel B "
           "(RBI_THRESHOLD)";
    QTest::newRow("editors and a table, Russian")
        << "Russian" << int(DEV_KSEL) << QList<int>{Param::INPUT2_MODE, Param::ONEWIRE_LIMIT}
        << "Вход 2, Режим входа (INPUT2_MODE), Датчик 1 – Датчик 10, Мин,°C – Режим (ONEWIRE_LIMIT)";
    // A field beside a tick box by the box's text; the reads' set-up by the
    // columns that show it.
    QTest::newRow("tick box and a table")
        << "English" << int(DEV_DW2_V2) << QList<int>{Param::ZP_HEAT_TIME, Param::ONEWIRE_LIMIT}
        << "Enable sensor startup time, sec (ZP_HEAT_TIME), Sensor 1 to Sensor 10, Min,°C to Mode (ONEWIRE_LIMIT)";
    QTest::newRow("Modbus reads") << "English" << int(DEV_DW2)
                                  << QList<int>{Param::TRANS_PERIOD, Param::MODBUS_SETUP}
                                  << "Transmission period (TRANS_PERIOD), Function to Read count (MODBUS_SETUP)";
    // Fields of one setting down a table's column by that column.
    QTest::newRow("columns of a table") << "English" << int(DEV_KV32)
                                        << QList<int>{Param::PULSE_FILTER1, Param::PULSE_FILTER2}
                                        << "Pulse filtering settings, Input 1 (PULSE_FILTER1), Pulse filtering "
                                           "settings, Input 2 (PULSE_FILTER2)";
    // Radio buttons and ticks by the group that holds them.
    QTest::newRow("options and ticks")
        << "English" << int(DEV_DLMS) << QList<int>{Param::DLMS_BITFIELD, Param::ELECTRO_DAILY_PACKET_PERIOD}
        << "Data transmission settings (DLMS_BITFIELD), Frequency of daily profile collection "
           "(ELECTRO_DAILY_PACKET_PERIOD)";
    // The reading the poll shows above a list is no header of it.
    QTest::newRow("list under a reading, English") << "English" << int(DEV_RV4)
                                                   << QList<int>{Param::START_READINGS, Param::GAS_DECIMAL_COUNT}
                                                   << "Start readings (START_READINGS), Number of decimal digits after "
                                                      "dot (GAS_DECIMAL_COUNT)";
    QTest::newRow("list under a reading, Russian") << "Russian" << int(DEV_RV4)
                                                   << QList<int>{Param::START_READINGS, Param::GAS_DECIMAL_COUNT}
                                                   << "Начальные показания (START_READINGS), Количество знаков после "
                                                      "запятой (GAS_DECIMAL_COUNT)";
}

// The settings a Get could not read are named by the captions the screen
// shows for each of them alone, in the language shown, each with its key
// text behind it in brackets: when the Get ends, and when Apply asks.
void TestConnection::unreadSettingsAreNamedAsShown()
{
    QFETCH(QString, language);
    QFETCH(int, type);
    QFETCH(QList<int>, unread);
    QFETCH(QString, names);
    const bool english = language == "English";
    const QString told =
        english ? QStringLiteral("Device settings received, but %1 settings could not be read: %2. Apply settings "
                                 "would write the values shown for them.")
                : QStringLiteral("Настройки получены, но часть настроек прочитать не удалось (%1): %2. «Применить "
                                 "настройки» запишет для них показанные значения.");
    const QString asked =
        english ? QStringLiteral("The last Get settings could not read these settings from the device: %1.\n\nApply "
                                 "settings would write the values shown for them, which may not be what the device "
                                 "holds. Apply the settings anyway?")
                : QStringLiteral("При последнем считывании настроек не удалось прочитать с устройства эти настройки: "
                                 "%1.\n\n«Применить настройки» запишет для них показанные значения, которые могут "
                                 "отличаться от хранящихся в устройстве. Всё равно применить настройки?");
    makeWindow(uint8_t(type));
    child<QAction>(window, language.toLatin1().constData())->trigger();
    device->choosePort();
    for (const int id : std::as_const(unread))
        sim->answerSizeFor.insert(id, 0);
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());
    const QString received = told.arg(unread.size()).arg(names);
    QVERIFY2(waitMessage(received), qPrintable(shownMessages().isEmpty() ? QString() : shownMessages().last().text));

    shownMessages().clear();
    device->answers = {QMessageBox::Cancel};
    press("ApplySettingsBtn");
    QCOMPARE(shownMessages().size(), 1);
    QCOMPARE(shownMessages().first().text, asked.arg(names));
    child<QAction>(window, "English")->trigger();
}

void TestConnection::everySettingShownHasANameOfItsOwn_data()
{
    QTest::addColumn<int>("type");
    for (const PageFamily &family : PageRegistry::instance().families()) {
        if (!family.build)
            continue;
        for (const uint8_t code : family.codes()) {
            if (!DeviceTypesSettings.values(code).isEmpty())
                QTest::addRow("%d %s", code, family.name) << int(code);
        }
    }
}

// Two settings shown on one screen never share a name in messages, in
// either language and mode.
void TestConnection::everySettingShownHasANameOfItsOwn()
{
    QFETCH(int, type);
    makeWindow(uint8_t(type));
    QVERIFY(connectDevice());
    for (const auto &[mode, language] : {std::pair{"Advanced", "English"}, std::pair{"Advanced", "Russian"},
                                         std::pair{"Simple", "Russian"}, std::pair{"Simple", "English"}}) {
        child<QAction>(window, mode)->trigger();
        child<QAction>(window, language)->trigger();
        QHash<QString, int> named;
        QStringList shared;
        for (const int id : DeviceTypesSettings.values(uint8_t(type))) {
            const QString name = SettingNames::of(id);
            const qsizetype key = name.lastIndexOf(QLatin1String(" ("));
            if (key < 0)
                continue; // nothing on screen shows it
            const QString caption = name.left(key);
            if (named.contains(caption))
                shared << QStringLiteral("%1 / %2").arg(SettingNames::of(named.value(caption)), name);
            named.insert(caption, id);
        }
        QVERIFY2(shared.isEmpty(), qPrintable(QStringLiteral("%1, %2: %3").arg(mode, language, shared.join("; "))));
    }
}

void TestConnection::applyAsksUntilSettingsCameFromThisDevice_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("asks");
    QTest::newRow("no Get since connecting") << "connect" << true;
    QTest::newRow("the previous device's settings") << "previous device" << true;
    QTest::newRow("a Get cut by Disconnect") << "cut Get" << true;
    QTest::newRow("a settings file loaded before connecting") << "file, connect" << true;
    QTest::newRow("a settings file loaded after connecting") << "connect, file" << false;
    QTest::newRow("a completed Get") << "Get" << false;
}

void TestConnection::applyAsksUntilSettingsCameFromThisDevice()
{
    QFETCH(QString, road);
    QFETCH(bool, asks);
    makeWindow(DEV_KV31);
    // The device holds values that neither the page's defaults nor the
    // previous device show.
    sim->setValue(Param::ADR, bytes({2}));
    sim->setValue(Param::TX_POWER, bytes({0}));
    sim->setValue(Param::JOIN1_DELAY, bytes({9}));
    combo(window, "DeviceModel")->setCurrentIndex(combo(window, "DeviceModel")->findData(int(DEV_KV31)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prepared.nlsf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(SettingsFile::encode(DEV_KV31));
    file.close();
    FileDialogAnswer answer(path);

    if (road == QLatin1String("file, connect"))
        window->loadSettingsFromFile();
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    if (road == QLatin1String("previous device")) {
        QVERIFY(device->getSettings());
        press("DisconnectFromDeviceBtn");
        // Another device of the same type on the same port.
        sim->setValue(Param::ADR, bytes({1}));
        sim->setValue(Param::TX_POWER, bytes({3}));
        QVERIFY(connectDevice());
        QVERIFY(waitPolls(1));
    } else if (road == QLatin1String("cut Get")) {
        emit button(window, "DownloadSettingsBtn")->clicked(false);
        press("DisconnectFromDeviceBtn");
        QVERIFY(connectDevice());
        QVERIFY(waitPolls(1));
    } else if (road == QLatin1String("connect, file")) {
        window->loadSettingsFromFile();
    } else if (road == QLatin1String("Get")) {
        QVERIFY(device->getSettings());
    }

    if (road == QLatin1String("connect")) {
        // A file of them is written, with a word that they are not the device's.
        // It replaces the prepared file, which is asked about first.
        shownMessages().clear();
        device->answers = {QMessageBox::Yes};
        window->saveSettingsToFile();
        QCOMPARE(shownMessages().size(), 2);
        QCOMPARE(shownMessages().first().text,
                 QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)));
        QCOMPARE(shownMessages().last().text,
                 QStringLiteral("The settings file holds the settings shown, which were not read from the connected "
                                "device: no Get settings has completed since it was connected."));
    }
    applyAsksThenWrites(DEV_KV31,
                        asks ? QStringLiteral("The settings shown were not read from this device: no Get settings has "
                                              "completed since it was connected.\n\nApply settings would write them "
                                              "over the device's own settings. Apply the settings anyway?")
                             : QString());
}

void TestConnection::applyNamesWhatAFileDidNotGive_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("type");
    QTest::newRow("two records, no Get") << "two records" << int(DEV_KV31);
    QTest::newRow("own Export with unread settings, after a reconnect") << "own export" << int(DEV_DW2_V2);
    QTest::newRow("another type's file") << "other type" << int(DEV_KV31);
    QTest::newRow("header only") << "header only" << int(DEV_KV31);
}

void TestConnection::applyNamesWhatAFileDidNotGive()
{
    QFETCH(QString, file);
    QFETCH(int, type);
    makeWindow(uint8_t(type));
    const QList<int> typeIds = settingIdsInOrder(uint8_t(type));
    // The device holds values that neither the page's defaults nor a file
    // hold, each one its page shows (a file of its own, exported, gives
    // nothing that no widget shows).
    giveShownSettings(*sim, uint8_t(type));
    sim->setValue(Param::ADR, bytes({2}));
    sim->setValue(Param::TX_POWER, bytes({3}));
    sim->setValue(Param::NUMBER_RETRANS, bytes({4}));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("given.nlsf"));
    FileDialogAnswer answer(path);
    const auto write = [&](const QByteArray &content) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    };
    QList<int> given;
    if (file == QLatin1String("two records")) {
        given = {Param::TIMEZONE, Param::CONFIRMATION};
        QList<int> leftOut = typeIds;
        for (const int id : std::as_const(given))
            leftOut.removeAll(id);
        write(SettingsFile::encode(uint8_t(type), leftOut));
    } else if (file == QLatin1String("other type")) {
        write(SettingsFile::encode(DEV_WQ1));
        for (const int id : DeviceTypesSettings.values(DEV_WQ1)) {
            if (typeIds.contains(id) && !SettingsFile::isKeyId(uint16_t(id)))
                given << id;
        }
        device->answers = {QMessageBox::Ok}; // "belong to another device"
    } else if (file == QLatin1String("header only")) {
        write(SettingsFile::encode(uint8_t(type), typeIds));
    }
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    if (file == QLatin1String("own export")) {
        // Export after a Get that could not read two settings, then a
        // reconnect of the same device: the file has no value for them.
        sim->answerSizeFor.insert(Param::PULSE_LIMIT1, 0);
        sim->answerSizeFor.insert(Param::ONEWIRE_LIMIT, 0);
        QVERIFY(device->getSettings());
        window->saveSettingsToFile();
        press("DisconnectFromDeviceBtn");
        QVERIFY(connectDevice());
        QVERIFY(waitPolls(1));
        for (const int id : typeIds) {
            if (id != Param::PULSE_LIMIT1 && id != Param::ONEWIRE_LIMIT)
                given << id;
        }
    }
    window->loadSettingsFromFile();

    // Read from the device at connection: its keys. Set on every Apply: the channel mask.
    QList<int> missing;
    for (const int id : typeIds) {
        if (!given.contains(id) && !SettingsFile::isKeyId(uint16_t(id)) && id != Param::CHANNEL_MASK
            && !missing.contains(id))
            missing << id;
    }
    QVERIFY(!missing.isEmpty());
    // Left out of the file, what the Get could not read is still a
    // placeholder after the reconnect, and named as one.
    const QString question =
        file == QLatin1String("own export")
            ? QStringLiteral("The last Get settings could not read these settings from the device: %1.\n\nApply "
                             "settings would write the values shown for them, which may not be what the device "
                             "holds. Apply the settings anyway?")
                  .arg(SettingOrigins::names(missing))
        : given.isEmpty()
            ? QStringLiteral("The settings shown were not read from this device: no Get settings has completed since "
                             "it was connected.\n\nApply settings would write them over the device's own settings. "
                             "Apply the settings anyway?")
        : missing.size() == 1
            ? QStringLiteral("This setting was not read from this device, nor given by a settings file or by you: "
                             "%1.\n\nApply settings would write the value shown for it, which may not be what the "
                             "device holds. Apply the settings anyway?")
                  .arg(SettingOrigins::names(missing))
            : QStringLiteral("These settings were not read from this device, nor given by a settings file or by you: "
                             "%1.\n\nApply settings would write the values shown for them, which may not be what the "
                             "device holds. Apply the settings anyway?")
                  .arg(SettingOrigins::names(missing));

    applyAsksThenWrites(uint8_t(type), question);
}

// A setting a Get could not read stays a placeholder, left out of Export,
// until this device, a file or the user gives it a value: a language switch
// and another model chosen and chosen back do not make it one.
void TestConnection::unreadSettingStaysUntilSomeoneGivesIt_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QList<int>>("exported"); // of the two placeholders
    QTest::newRow("language switch") << "language" << QList<int>{};
    QTest::newRow("another model, then back") << "model" << QList<int>{};
    QTest::newRow("Disconnect and Connect") << "reconnect" << QList<int>{};
    QTest::newRow("the user's choice in its list") << "list" << QList<int>{Param::FREQUENCY_PLAN};
    // What the user passed through is no choice.
    QTest::newRow("its list turned away and back") << "list and back" << QList<int>{};
    QTest::newRow("the plan's dialog left as shown") << "dialog unchanged" << QList<int>{};
}

void TestConnection::unreadSettingStaysUntilSomeoneGivesIt()
{
    QFETCH(QString, step);
    QFETCH(QList<int>, exported);
    const QList<int> placeholders{Param::FREQUENCY_PLAN, Param::CUSTOM_FREQUENCY_PLAN};
    makeWindow(DEV_KV31);
    for (const int id : placeholders)
        sim->answerSizeFor.insert(uint16_t(id), 0);
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());
    QCOMPARE(window->exchanger()->unreadSettings(), placeholders);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("exported.nlsf"));
    FileDialogAnswer answer(path);
    const auto exportedPlaceholders = [&] {
        // Each export into a file of its own: replacing one asks first.
        QFile::remove(path);
        window->saveSettingsToFile();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QList<int>{-1};
        QList<int> ids;
        for (const SettingsFile::Record &record : SettingsFile::parse(file.readAll()).block.records) {
            if (placeholders.contains(record.id))
                ids << record.id;
        }
        return ids;
    };
    QCOMPARE(exportedPlaceholders(), QList<int>{});

    press("DisconnectFromDeviceBtn");
    QComboBox *models = combo(window, "DeviceModel");
    if (step == QLatin1String("language")) {
        child<QAction>(window, "Russian")->trigger();
    } else if (step == QLatin1String("model")) {
        models->setCurrentIndex(models->findData(int(DEV_KV33)));
        QCOMPARE(exportedPlaceholders(), QList<int>{});
        models->setCurrentIndex(models->findData(int(DEV_KV31)));
    } else if (step == QLatin1String("list")) {
        QComboBox *plans = combo(window, "FreqPlan");
        plans->setCurrentIndex(plans->findData(int(PLAN_EU868)));
    } else if (step == QLatin1String("list and back")) {
        QComboBox *plans = combo(window, "FreqPlan");
        const int shown = plans->currentIndex();
        QVERIFY(shown >= 0 && plans->currentData().toInt() != PLAN_EU868);
        plans->setCurrentIndex(plans->findData(int(PLAN_EU868)));
        // A collect on the way writes what the list showed then.
        QCOMPARE(exportedPlaceholders(), QList<int>{Param::FREQUENCY_PLAN});
        plans->setCurrentIndex(shown);
    } else if (step == QLatin1String("reconnect")) {
        QVERIFY(connectDevice());
        QVERIFY(waitPolls(1));
    } else {
        // OK alone leaves the plan a placeholder.
        UiPrompts::setExecHandler([](QDialog *dialog) {
            emit button(dialog, "OkBtn")->clicked();
            return dialog->result();
        });
        window->SetCustomFreqPlan();
        UiPrompts::setExecHandler({});
    }
    shownMessages().clear();
    QCOMPARE(exportedPlaceholders(), exported);
    // Turned back, the list writes what it shows over what the collect on
    // the way wrote.
    if (step == QLatin1String("list and back"))
        QCOMPARE(readField(field(Param::FREQUENCY_PLAN)), std::optional<qint64>(combo(window, "FreqPlan")->currentData().toInt()));
    // What is left out is said, by name.
    QCOMPARE(shownMessages().size(), exported.size() == placeholders.size() ? 0 : 1);
    if (exported.isEmpty()) {
        // The region by its list, the plan by the title of the window the
        // region's button opens. (The language row speaks Russian by now.)
        const bool russian = step == QLatin1String("language");
        const QString region = russian ? QStringLiteral("Регион") : QStringLiteral("Region");
        const QString plan = russian ? QStringLiteral("Пользовательский частотный план")
                                     : QStringLiteral("Custom frequency plan");
        QVERIFY2(shownMessages().first().text.contains(
                     QStringLiteral("%1 (FREQUENCY_PLAN), %2 (CUSTOM_FREQUENCY_PLAN)").arg(region, plan)),
                 qPrintable(shownMessages().first().text));
        // Whose Get it was: a device connected since has had none.
        const bool sameDevice = step.startsWith(QLatin1String("dialog")) || step == QLatin1String("list and back");
        if (step != QLatin1String("language"))
            QVERIFY2(shownMessages().first().text.contains(sameDevice ? QStringLiteral("the last Get settings could not")
                                                                      : QStringLiteral("a Get settings of the device "
                                                                                       "connected before could not")),
                     qPrintable(shownMessages().first().text));
    }

    if (!exported.isEmpty() || step == QLatin1String("reconnect")) {
        if (step != QLatin1String("reconnect")) {
            QVERIFY(connectDevice());
            QVERIFY(waitPolls(1));
        }
        // Apply names what is still a placeholder; Cancel sends nothing.
        shownMessages().clear();
        device->answers = {QMessageBox::Cancel};
        press("ApplySettingsBtn");
        QCOMPARE(shownMessages().size(), 1);
        QList<int> stillUnread = placeholders;
        for (const int id : exported)
            stillUnread.removeAll(id);
        QVERIFY2(shownMessages().first().text.contains(SettingOrigins::names(stillUnread) + QLatin1Char('.')),
                 qPrintable(shownMessages().first().text));
        QVERIFY(!writeAllQueued(window));
        // A new Get that cannot read them makes them placeholders again,
        // whoever gave them since.
        QVERIFY(device->getSettings());
        QCOMPARE(window->exchanger()->unreadSettings(), placeholders);
        QCOMPARE(exportedPlaceholders(), QList<int>{});
    }
}

// One field set in a setting the last Get could not read leaves the rest of
// it a placeholder: Apply names it, saying only part of it was set, and
// Cancel sends nothing; Export leaves it out and names it. Once the user
// has set every field of it (where the screen shows every field), it is
// the user's.
void TestConnection::settingSetInPartStaysAPlaceholder_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::newRow("a Modbus row") << int(DEV_DW2) << int(Param::MODBUS_SETUP);
    QTest::newRow("one plan frequency") << int(DEV_KV31) << int(Param::CUSTOM_FREQUENCY_PLAN);
    QTest::newRow("one 1-Wire slot") << int(DEV_DW2_V2) << int(Param::ONEWIRE_LIMIT);
    // The whole list goes out once edited: a record a block read from the
    // device runs on into is set only in part, and stays so once no block
    // comes from it (the user gives blocks, not the records' bytes).
    QTest::newRow("a polling block running on") << int(DEV_DW2_V2) << int(Param::KV33_FRAMES1);
}

void TestConnection::settingSetInPartStaysAPlaceholder()
{
    QFETCH(int, type);
    QFETCH(int, id);
    makeWindow(uint8_t(type));
    if (id == Param::ONEWIRE_LIMIT) {
        QByteArray order;
        for (char sensor = 0; sensor < 30; ++sensor)
            order.append(sensor);
        sim->setValue(Param::ONEWIRE_CONFIG, bytes({0x01}));
        sim->setValue(Param::ONE_WIRE_INDEX, order);
    } else if (id == Param::KV33_FRAMES1) {
        // The second block's request ends in the record the Get cannot read.
        const QByteArray stream =
            pollingSetting({pollingRecord(bytes({1, 3, 0, 0, 0, 10})), pollingRecord(QByteArray(250, char(0x3c)))});
        sim->setValue(Param::KV_POLLING_MODE, bytes({2}));
        sim->setValue(Param::KV33_FRAMES0, stream.left(200));
        sim->setValue(Param::KV33_FRAMES1, stream.mid(200).leftJustified(200, '\0'));
    }
    sim->answerSizeFor.insert(uint16_t(id), 0);
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());
    QCOMPARE(window->exchanger()->unreadSettings(), QList<int>{id});
    // The Get names what it could not read.
    QTRY_VERIFY(std::any_of(shownMessages().cbegin(), shownMessages().cend(), [id](const auto &message) {
        return message.text.contains(SettingOrigins::names({id}));
    }));

    // Every field of the setting, or only the first.
    const auto setFields = [&](bool every) {
        if (id == Param::CUSTOM_FREQUENCY_PLAN) {
            UiPrompts::setExecHandler([every](QDialog *dialog) {
                for (QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
                    if (every || edit->objectName() == QLatin1String("ChannelFreq9"))
                        edit->setText(QStringLiteral("868900000"));
                }
                if (every)
                    combo(dialog, "RX2Datarate")->setCurrentIndex(2);
                emit button(dialog, "OkBtn")->clicked();
                return dialog->result();
            });
            window->SetCustomFreqPlan();
            UiPrompts::setExecHandler({});
        } else if (id == Param::KV33_FRAMES1) {
            auto *blocks = device->page()->findChild<KV33BlocksSettings *>();
            if (every)
                blocks->blocks().last()->removeButton()->click();
            else
                blocks->blocks().first()->waitSpin()->setValue(9);
        } else if (id == Param::MODBUS_SETUP) {
            // A function picked sets up the read's count and address; the
            // user gives them only by setting them too.
            auto *reads = device->page()->findChild<ExtendedModbusWidget *>();
            for (int r = 0; r < (every ? parameterSize(Param::MODBUS_SETUP) / 4 : 1); ++r) {
                const ExtendedModbusWidget::OneBlock &read = reads->row(r);
                for (const int code : {3, 4})
                    read.function->setCurrentIndex(read.function->findData(code));
                if (!every)
                    continue;
                read.count->setValue(2);
                read.address->setText(QStringLiteral("100"));
                emit read.address->editingFinished();
            }
        } else {
            // A mode other than the one shown: the placeholder under it is
            // whatever the images held before, so the pick must change it.
            QComboBox *mode = device->page()->findChild<OneWireSettingsTable *>()->row(0).mode;
            mode->setCurrentIndex(mode->findData(mode->currentData().toInt() == 1 ? 2 : 1));
        }
    };
    setFields(false);

    shownMessages().clear();
    device->answers = {QMessageBox::Cancel};
    press("ApplySettingsBtn");
    QCOMPARE(shownMessages().size(), 1);
    const QString name = SettingOrigins::names({id});
    QVERIFY2(shownMessages().first().text.startsWith(
                 QStringLiteral("You set only part of this setting; the rest of it was not read from this device, "
                                "nor given by a settings file: %1.")
                     .arg(name)),
             qPrintable(shownMessages().first().text));
    QVERIFY(!writeAllQueued(window));

    QString note;
    exportLeavesOut(id, note);
    QVERIFY2(note.contains(QStringLiteral("you set only part of")
                           + QStringLiteral(", whose rest was not read from this device, nor given by a settings "
                                            "file: %1.")
                                 .arg(name)),
             qPrintable(note));
    QCOMPARE(window->exchanger()->unreadSettings(), QList<int>{id});
    if (id == Param::ONEWIRE_LIMIT)
        return; // the page shows the limits of the sensors present only

    // Every field set: the setting is the user's, and goes out unasked; not
    // a record the polling chain is written over.
    setFields(true);
    device->answers.clear();
    shownMessages().clear();
    if (id == Param::KV33_FRAMES1) {
        device->answers = {QMessageBox::Cancel};
        press("ApplySettingsBtn");
        QCOMPARE(shownMessages().size(), 1);
        QVERIFY2(shownMessages().first().text.contains(name), qPrintable(shownMessages().first().text));
        QVERIFY(!writeAllQueued(window));
        return;
    }
    QVERIFY(device->apply());
    QCOMPARE(shownMessages().size(), 1);
    QCOMPARE(shownMessages().first().text, QStringLiteral("Device settings applied"));
}

// A feature turned on shows its fields repaired and sets them up to go out
// as shown; whatever collects before it is turned off again (an Export, an
// Apply answered Cancel, a language switch and back, an Export and then an
// Import of a file without its settings), turned off its fields go out as
// the device holds them.
void TestConnection::featureTurnedOffGoesOutAsTheDeviceHoldsIt_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("between");
    for (const char *between : {"export", "cancel", "language", "import"}) {
        QTest::addRow("alarm of an input, %s", between) << int(DEV_KV31_V2) << QString::fromLatin1(between);
        QTest::addRow("1-Wire threshold, %s", between) << int(DEV_DW2_V2) << QString::fromLatin1(between);
        QTest::addRow("resistance control, %s", between) << int(DEV_KSEL) << QString::fromLatin1(between);
        QTest::addRow("universal poll, %s", between) << int(DEV_WQ1) << QString::fromLatin1(between);
    }
}

void TestConnection::featureTurnedOffGoesOutAsTheDeviceHoldsIt()
{
    QFETCH(int, type);
    QFETCH(QString, between);
    makeWindow(uint8_t(type));
    sim->setValue(Param::CHANNEL_MASK, bytes({0xff, 0xff})); // what every Apply writes
    if (type == DEV_KV31_V2) {
        sim->setValue(Param::INPUT1_MODE, bytes({1}));
        // No alarm; a period no list offers and a count past the box.
        sim->setValue(Param::PULSE_LIMIT1, bytes({0, 0x63, 0xff, 0xff, 0xff, 0xff, 0x04, 0, 0, 0, 0}));
    } else if (type == DEV_WQ1) {
        // Poll off; every command row odd: a period no list offers, a length
        // past the command, a send flag of 5, bytes after the command.
        QByteArray rows;
        for (int row = 0; row < 10; ++row)
            rows += bytes({9, 0xe8, 0x03}) + QByteArray(20, char(0x5a)) + bytes({30, 5});
        sim->setValue(Param::MBUS_UNIVERSAL_POLL_EN, bytes({0}));
        sim->setValue(Param::MBUS_COMMAND, rows);
    } else if (type == DEV_KSEL) {
        // Control off; thresholds below their boxes' lowest.
        sim->setValue(Param::RESIST_ALARM_CONFIG, bytes({0x0f}));
        sim->setValue(Param::RAI_THRESHOLD, QByteArray(parameterSize(Param::RAI_THRESHOLD), '\0'));
        sim->setValue(Param::RBI_THRESHOLD, QByteArray(parameterSize(Param::RBI_THRESHOLD), '\0'));
    } else {
        QByteArray order;
        for (char sensor = 0; sensor < 30; ++sensor)
            order.append(sensor);
        sim->setValue(Param::ONEWIRE_CONFIG, bytes({0x01}));
        sim->setValue(Param::ONE_WIRE_INDEX, order);
        // Off, its window upside down: shown repaired once a threshold.
        sim->setValue(Param::ONEWIRE_LIMIT, bytes({0x7f, 0x80, 0, 0}) + QByteArray(116, '\0'));
    }
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());
    const QMap<int, QByteArray> before = settingsOf(*sim, uint8_t(type));

    const auto turn = [&](bool on) {
        if (type == DEV_KV31_V2) {
            device->page()->findChild<InputsSettingsWidget *>()->inputForms(0).moreThanCheck->setChecked(on);
        } else if (type == DEV_KSEL) {
            child<QCheckBox>(device->page(), "enableResistanceControl")->setChecked(on);
        } else if (type == DEV_WQ1) {
            child<QCheckBox>(device->page(), "mbusIsUniversalPoll")->setChecked(on);
        } else {
            QComboBox *mode = device->page()->findChild<OneWireSettingsTable *>()->row(0).mode;
            mode->setCurrentIndex(mode->findData(on ? 1 : 0));
        }
    };
    turn(true);
    if (between == QLatin1String("export")) {
        QTemporaryDir dir;
        FileDialogAnswer answer(dir.filePath(QStringLiteral("between.nlsf")));
        window->saveSettingsToFile();
    } else if (between == QLatin1String("cancel")) {
        // A question to cancel: one setting nobody gave.
        window->exchanger()->settingOrigins().mark(Param::TIMEZONE, SettingOrigin::None);
        device->answers = {QMessageBox::Cancel};
        press("ApplySettingsBtn");
        QVERIFY(!writeAllQueued(window));
        window->exchanger()->settingOrigins().mark(Param::TIMEZONE, SettingOrigin::Device);
    } else if (between == QLatin1String("import")) {
        // The Export wrote what the feature set up into the images; the file
        // loaded then holds one other setting, as the device holds it.
        QTemporaryDir dir;
        FileDialogAnswer exported(dir.filePath(QStringLiteral("between.nlsf")));
        window->saveSettingsToFile();
        QList<int> others = settingIdsInOrder(uint8_t(type));
        QVERIFY(others.removeAll(Param::TX_POWER) > 0);
        QFile file(dir.filePath(QStringLiteral("one.nlsf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(SettingsFile::encode(uint8_t(type), others));
        file.close();
        FileDialogAnswer imported(file.fileName());
        window->loadSettingsFromFile();
        QCOMPARE(window->exchanger()->settingOrigins().of(Param::TX_POWER), SettingOrigin::File);
    } else {
        child<QAction>(window, "Russian")->trigger();
        child<QAction>(window, "English")->trigger();
    }
    turn(false);
    device->answers.clear();
    QVERIFY(device->apply());
    QCOMPARE(settingsOf(*sim, uint8_t(type)), before);
}

// A settings file gives what it holds and no more: a setting it holds shows
// the file's value, whatever the user had set, and the user's edit of a
// setting it does not hold stays on screen and goes out.
void TestConnection::importGivesOnlyWhatTheFileHolds()
{
    makeWindow(DEV_KV31);
    sim->setValue(Param::NUMBER_RETRANS, bytes({4}));
    sim->setValue(Param::TX_POWER, bytes({0})); // 20 dBm
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());

    // The file holds 8 dBm and nothing else.
    QTemporaryDir dir;
    QList<int> others = settingIdsInOrder(DEV_KV31);
    QVERIFY(others.removeAll(Param::TX_POWER) > 0);
    writeField(field(Param::TX_POWER), 3);
    QFile file(dir.filePath(QStringLiteral("power.nlsf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(SettingsFile::encode(DEV_KV31, others));
    file.close();
    writeField(field(Param::TX_POWER), 0);

    QComboBox *power = combo(window, "TxPower");
    QComboBox *repeats = combo(window, "NbTrans");
    power->setCurrentIndex(power->findData(1));
    repeats->setCurrentIndex(repeats->findData(2));
    const QString picked = repeats->currentText();
    FileDialogAnswer answer(file.fileName());
    window->loadSettingsFromFile();
    QCOMPARE(power->currentText(), QStringLiteral("8 dBm"));
    QCOMPARE(repeats->currentText(), picked);

    device->answers.clear();
    QVERIFY(device->apply());
    QCOMPARE(sim->value(Param::TX_POWER), bytes({3}));
    QCOMPARE(sim->value(Param::NUMBER_RETRANS), bytes({2}));
}

void TestConnection::pollingBlockOverAnImport_data()
{
    QTest::addColumn<bool>("fileHoldsBlocks");
    QTest::newRow("file without the blocks") << false;
    QTest::newRow("file with the blocks") << true;
}

// A polling block's own interval turned on, collected, a settings file
// loaded, then turned off: without the blocks in the file the block goes
// out as the device holds it; a file that holds them shows its blocks, and
// what it gave goes back.
void TestConnection::pollingBlockOverAnImport()
{
    QFETCH(bool, fileHoldsBlocks);
    makeWindow(DEV_DW2_V2);
    const QByteArray request = bytes({1, 3, 0, 0, 0, 10});
    sim->setValue(Param::KV_POLLING_MODE, bytes({2}));
    sim->setValue(Param::KV33_FRAMES0, pollingSetting({pollingRecord(request, 0x08, 5, 0)}).leftJustified(200, '\0'));
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());
    const auto ownInterval = [this] {
        return device->page()->findChild<KV33BlocksSettings *>()->blocks().first()->intervalCheck();
    };
    const auto held = [this] { return sim->value(Param::KV33_FRAMES0).left(22).toHex(' '); };
    const auto block = [&request](int flags, int interval) {
        return pollingSetting({pollingRecord(request, flags, 5, interval)}).toHex(' ');
    };

    // The file: only the transmit power, or the blocks with an interval of 7.
    QTemporaryDir dir;
    QList<int> others = settingIdsInOrder(DEV_DW2_V2);
    const QByteArray saved = parameterBytesCopy(Param::KV33_FRAMES0);
    for (int id = Param::KV33_FRAMES0; id <= Param::KV33_FRAMES5 && fileHoldsBlocks; ++id)
        others.removeAll(id);
    others.removeAll(Param::TX_POWER);
    std::memcpy(parameterBytes(Param::KV33_FRAMES0),
                pollingSetting({pollingRecord(request, 0x0A, 5, 7)}).leftJustified(200, '\0').constData(), 200);
    QFile file(dir.filePath(QStringLiteral("load.nlsf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(SettingsFile::encode(DEV_DW2_V2, others));
    file.close();
    std::memcpy(parameterBytes(Param::KV33_FRAMES0), saved.constData(), 200);

    ownInterval()->setChecked(true);
    {
        FileDialogAnswer exported(dir.filePath(QStringLiteral("between.nlsf")));
        window->saveSettingsToFile();
    }
    FileDialogAnswer imported(file.fileName());
    window->loadSettingsFromFile();
    QVERIFY(ownInterval()->isChecked());
    ownInterval()->setChecked(false);
    device->answers.clear();
    QVERIFY(device->apply());
    QCOMPARE(held(), fileHoldsBlocks ? block(0x08, 7) : block(0x08, 0));
}

void TestConnection::unreadableBlocksFromAFileAreAsked_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("damaged");
    QTest::addColumn<int>("shown"); // blocks the page shows of it
    QTest::addColumn<QString>("what");
    QTest::addColumn<QByteArray>("sound"); // a file loaded after it, asked about no more
    const QByteArray two =
        pollingSetting({pollingRecord(bytes({1, 3, 0, 0, 0, 10})), pollingRecord(bytes({2, 3, 0, 1}))});
    const QByteArray empty = bytes({0x05, 0x00, 0x00, 0x6C, 0x27});
    const QString lost3 = QStringLiteral("the polling-request blocks from polling request 3 on");
    const QString length = QStringLiteral("the polling-request blocks, whose length is wrong");
    const QString checksum = QStringLiteral("the polling-request blocks, whose checksum is wrong");
    QByteArray count255 = two;
    count255[2] = char(255);
    QByteArray badChecksum = two;
    badChecksum[badChecksum.size() - 1] = char(badChecksum.back() ^ 0x5a);
    // A count of 0 in front of a list's own bytes.
    const QByteArray longest = bytes({0xFF, 0xFF, 0x00}) + two.mid(3);
    const QByteArray length45 = bytes({45, 0x00, 0x00}) + two.mid(3);
    const QByteArray zeroChecksum = bytes({0x05, 0x00, 0x00, 0x00, 0x00});
    QTest::newRow("count 255") << int(DEV_KV33_V2) << count255 << 2 << lost3 << two;
    QTest::newRow("checksum") << int(DEV_KV33_V2) << badChecksum << 2 << checksum << two;
    QTest::newRow("count 0, length 65535") << int(DEV_KV33_V2) << longest << 0 << length << empty;
    QTest::newRow("count 0, length 45, stale blocks") << int(DEV_KV33_V2) << length45 << 0 << length << empty;
    QTest::newRow("count 0, checksum 0") << int(DEV_KV33_V2) << zeroChecksum << 0 << checksum << empty;
    QTest::newRow("hub, count 0, length 65535") << int(DEV_DW2_V2) << longest << 0 << length << empty;
}

// A settings file gives polling blocks the editor cannot read: the load
// says they came from the file, Export leaves them out and says so, and
// Apply names them and asks (Cancel sends nothing, Ok writes them as the
// file holds them). A sound file then goes out unasked.
void TestConnection::unreadableBlocksFromAFileAreAsked()
{
    QFETCH(int, type);
    QFETCH(QByteArray, damaged);
    QFETCH(int, shown);
    QFETCH(QString, what);
    QFETCH(QByteArray, sound);
    makeWindow(uint8_t(type));
    sim->setValue(Param::KV_POLLING_MODE, bytes({2}));
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());

    // Files that hold the blocks and nothing else.
    QTemporaryDir dir;
    const auto blocksFile = [&dir, type](const QString &name, const QByteArray &setting) {
        QList<int> others = settingIdsInOrder(uint8_t(type));
        for (int id = Param::KV33_FRAMES0; id <= Param::KV33_FRAMES5; ++id)
            others.removeAll(id);
        uint8_t *frames = parameterBytes(Param::KV33_FRAMES0);
        const QByteArray saved(reinterpret_cast<const char *>(frames), PollingBlocks::SettingSize);
        std::memcpy(frames, setting.leftJustified(PollingBlocks::SettingSize, '\0').constData(),
                    PollingBlocks::SettingSize);
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(SettingsFile::encode(uint8_t(type), others));
        std::memcpy(frames, saved.constData(), PollingBlocks::SettingSize);
        return file.fileName();
    };

    shownMessages().clear();
    {
        FileDialogAnswer imported(blocksFile(QStringLiteral("damaged.nlsf"), damaged));
        window->loadSettingsFromFile();
    }
    QCOMPARE(shownMessages().size(), 1);
    QCOMPARE(shownMessages().first().text,
             QStringLiteral("The settings file's polling-request blocks could not all be read. They stay as the file "
                            "gave them until you change the blocks, and Apply asks before it writes them."));
    QCOMPARE(device->page()->findChild<KV33BlocksSettings *>()->blocks().size(), shown);

    const QList<int> exported = exportedIds(dir.filePath(QStringLiteral("exported.nlsf")));
    QVERIFY(!exported.isEmpty());
    for (const int id : exported)
        QVERIFY(id < Param::KV33_FRAMES0 || id > Param::KV33_FRAMES5);
    QCOMPARE(shownMessages().size(), 1);
    QCOMPARE(shownMessages().first().text,
             QStringLiteral("The settings file was saved without settings KV33_FRAMES0, KV33_FRAMES1, KV33_FRAMES2, "
                            "KV33_FRAMES3, KV33_FRAMES4, KV33_FRAMES5, which hold bytes that a settings file gave "
                            "and no editor can read: %1. The file holds no values for them.")
                 .arg(what));

    applyAsksThenWrites(uint8_t(type),
                        QStringLiteral("A settings file gave bytes that no editor can read: %1. Apply settings would "
                                       "write them to the device as the file holds them.\n\nApply the settings "
                                       "anyway?")
                            .arg(what));
    QCOMPARE(sim->value(Param::KV33_FRAMES0), damaged.leftJustified(200, '\0'));

    {
        FileDialogAnswer imported(blocksFile(QStringLiteral("sound.nlsf"), sound));
        window->loadSettingsFromFile();
    }
    applyAsksThenWrites(uint8_t(type), QString());
    QCOMPARE(sim->value(Param::KV33_FRAMES0), sound.leftJustified(200, '\0'));
}

void TestConnection::fileValuesNoWidgetShowsAreAsked_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QByteArray>("values"); // one byte each; empty: 0xEE in every one-byte setting
    QTest::addColumn<Records>("records");   // settings given whole besides
    QTest::addColumn<QString>("what");      // as the messages name them, the region's list first
    // Each setting by its caption and key text, with the value its list or
    // field does not show.
    const auto named = [](const QList<std::tuple<const char *, int, bool>> &values) {
        QStringList whats;
        for (const auto &[name, value, list] : values)
            whats << QStringLiteral("%1: %2, which its %3 does not show")
                         .arg(QString::fromUtf8(name))
                         .arg(value)
                         .arg(list ? QStringLiteral("list") : QStringLiteral("field"));
        return whats.join(QLatin1String("; "));
    };
    QTest::newRow("LoRaWAN lists")
        << int(DEV_KV31)
        << QList<int>{Param::FREQUENCY_PLAN, Param::ACTIVATION_TYPE, Param::NUMBER_RETRANS, Param::TX_POWER,
                      Param::DATARATE}
        << bytes({200, 55, 99, 77, 66}) << Records{{Param::CUSTOM_FREQUENCY_PLAN, customPlan(5)}}
        << named({{"Region (FREQUENCY_PLAN)", 200, true},
                  {"Activation type (ACTIVATION_TYPE)", 55, true},
                  {"Uplink number of transmission (NUMBER_RETRANS)", 99, true},
                  {"TX power (TX_POWER)", 77, true},
                  {"TX datarate (DATARATE)", 66, true}});
    // The plan's dialog offers DR0 to DR6 for the RX2 window; a plan of DR5
    // (above) it shows whole. The dialog opens from the region's row.
    QTest::newRow("custom plan, RX2 data rate 7")
        << int(DEV_KV31) << QList<int>{Param::FREQUENCY_PLAN} << bytes({PLAN_CUSTOM})
        << Records{{Param::CUSTOM_FREQUENCY_PLAN, customPlan(7)}}
        << named({{"Custom frequency plan (CUSTOM_FREQUENCY_PLAN)", 7, false}});
    // A hosted editor's field: sensor 1's minimum, past the box's -55.
    QTest::newRow("1-Wire limits")
        << int(DEV_KSEL) << QList<int>{Param::FREQUENCY_PLAN} << bytes({200})
        << Records{{Param::ONEWIRE_LIMIT, bytes({0x1E, 0x9C, 0x05, 0x01}).leftJustified(120, '\0')}}
        << named({{"Region (FREQUENCY_PLAN)", 200, true}, {"Sensor 1, Min,°C (ONEWIRE_LIMIT)", -100, false}});
    // No list shows 0xEE: every one is named, the LoRaWAN tab's first.
    const QList<std::tuple<const char *, int, bool>> lists{
        {"Region (FREQUENCY_PLAN)", 238, true},         {"Activation type (ACTIVATION_TYPE)", 238, true},
        {"Confirmed uplinks (CONFIRMATION)", 238, true}, {"ADR (ADR)", 238, true},
        {"RX1 offset (RX1_DELAY)", 238, true},          {"Join accept delay 1 (JOIN1_DELAY)", 238, true},
        {"Uplink number of transmission (NUMBER_RETRANS)", 238, true},
        {"TX power (TX_POWER)", 238, true},             {"TX datarate (DATARATE)", 238, true}};
    const QList<std::tuple<const char *, int, bool>> inputs{
        {"Input 1, Input mode (INPUT1_MODE)", 238, true}, {"Input 1, Count at (INPUT1_GUARD_MODE)", 238, true},
        {"Input 2, Input mode (INPUT2_MODE)", 238, true}, {"Input 2, Count at (INPUT2_GUARD_MODE)", 238, true}};
    const QList<std::tuple<const char *, int, bool>> periods{
        {"Transmission period (TRANS_PERIOD)", 238, true}, {"Collection period (COLLECTION_PERIOD)", 238, true}};
    QTest::newRow("every one-byte setting, 1")
        << int(DEV_KV31) << QList<int>{} << QByteArray() << Records{}
        << named(lists + periods + inputs
                 + QList<std::tuple<const char *, int, bool>>{{"Input 3, Input mode (INPUT3_MODE)", 238, true},
                                                             {"Input 3, Count at (INPUT3_GUARD_MODE)", 238, true},
                                                             {"Input 4, Input mode (INPUT4_MODE)", 238, true},
                                                             {"Input 4, Count at (INPUT4_GUARD_MODE)", 238, true}});
    // A phone number the field's mask ("+" and digits) cannot show; the
    // numbers the file does not give (zeros) the field shows empty.
    QTest::newRow("phone number")
        << int(DEV_SMART_OVRA) << QList<int>{Param::FREQUENCY_PLAN} << bytes({200})
        << Records{{Param::GSM_NOTIFY_TEL_2, QByteArray::fromHex("e7ed7d08bd265b3bd7083d892877")
                                                 .leftJustified(parameterSize(Param::GSM_NOTIFY_TEL_2), '\0')}}
        << named({{"Region (FREQUENCY_PLAN)", 200, true}}) + "; Tel. number 2 (GSM_NOTIFY_TEL_2)";
    QTest::newRow("every one-byte setting, 179")
        << int(DEV_KV33_V2) << QList<int>{} << QByteArray() << Records{}
        << named(lists
                 + QList<std::tuple<const char *, int, bool>>{
                     {"Speed (INTERFACE_SPEED)", 238, true},
                     {"Data bits (INTERFACE_DATABITS)", 238, true},
                     {"Parity (INTERFACE_PARITY)", 238, true},
                     {"Stop bits (INTERFACE_STOPBITS)", 238, true}}
                 + periods
                 + QList<std::tuple<const char *, int, bool>>{
                     {"Interrogate plugged devices (KV_POLLING_MODE)", 238, true},
                     {"Timestamp in transparent radio channel (TIMESTAMP_IN_TR_CHANNEL)", 238, false}}
                 + inputs);
    // The sensor types show in the inputs' captions, which name no type 0xEE.
    QTest::newRow("every one-byte setting, 195")
        << int(DEV_ZT81) << QList<int>{} << QByteArray() << Records{}
        << named(lists + periods
                 + QList<std::tuple<const char *, int, bool>>{
                     {"Immediately send data when temperature is out of range (INSTANT_SEND)", 238, false},
                     {"Collection period when temperature is out of range (ALARM_COLLECTION_PERIOD)", 238, true},
                     {"Input 1 in \"Temperature sensors settings\" (TEMPERATURE_SENSOR_TYPE_1)", 238, false},
                     {"Input 2 in \"Temperature sensors settings\" (TEMPERATURE_SENSOR_TYPE_2)", 238, false}}
                 + inputs);
}

// Values no widget shows (codes no list item carries, a limit a hosted
// editor's box can only show clamped) go back unasked as
// the device holds them; given by a settings file, the Import names them,
// Export leaves them out and says so, and Apply asks before it writes them
// (Cancel sends nothing) until the user picks a value in their place.
void TestConnection::fileValuesNoWidgetShowsAreAsked()
{
    QFETCH(int, type);
    QFETCH(QList<int>, ids);
    QFETCH(QByteArray, values);
    QFETCH(Records, records);
    QFETCH(QString, what);
    makeWindow(uint8_t(type));
    if (ids.isEmpty()) {
        for (const int id : settingIdsInOrder(uint8_t(type))) {
            if (parameterSize(uint16_t(id)) == 1)
                ids << id;
        }
        values = QByteArray(ids.size(), char(0xEE));
    }
    for (qsizetype i = 0; i < ids.size(); ++i)
        records.insert(ids.at(i), values.mid(i, 1));
    ids = records.keys();
    for (auto record = records.cbegin(); record != records.cend(); ++record)
        sim->setValue(uint16_t(record.key()), record.value());
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());
    applyAsksThenWrites(uint8_t(type), QString());

    // The same values, from a file that holds them alone.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unshown.nlsf"));
    {
        QList<int> others = settingIdsInOrder(uint8_t(type));
        others.removeIf([&ids](int id) { return ids.contains(id); });
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(SettingsFile::encode(uint8_t(type), others));
    }
    shownMessages().clear();
    {
        FileDialogAnswer imported(path);
        window->loadSettingsFromFile();
    }
    // One setting each value.
    const bool one = !what.contains(QLatin1String("; "));
    QCOMPARE(shownMessages().size(), 1);
    QCOMPARE(shownMessages().first().text,
             (one ? QStringLiteral("The settings file gives a value that no editor can show: %1. It stays as the file "
                                   "gave it until you change it, and Apply asks before it writes it.")
                  : QStringLiteral("The settings file gives values that no editor can show: %1. They stay as the file "
                                   "gave them until you change them, and Apply asks before it writes them."))
                 .arg(what));

    const QList<int> exported = exportedIds(dir.filePath(QStringLiteral("exported.nlsf")));
    QVERIFY(!exported.isEmpty());
    for (const int id : exported)
        QVERIFY2(!what.contains(QStringLiteral("(%1)").arg(TextIDs.value(id))), qPrintable(TextIDs.value(id)));
    QCOMPARE(shownMessages().size(), 1);
    QVERIFY2(shownMessages().first().text.endsWith(
                 (one ? QStringLiteral("which holds bytes that a settings file gave and no editor can read: %1. The "
                                       "file holds no value for it.")
                      : QStringLiteral("which hold bytes that a settings file gave and no editor can read: %1. The "
                                       "file holds no values for them."))
                     .arg(what)),
             qPrintable(shownMessages().first().text));

    // A value the user picks is the user's.
    QComboBox *plans = combo(window, "FreqPlan");
    plans->setCurrentIndex(0);
    const qint64 picked = currentItemData(plans).value_or(-1);
    const QString rest =
        what.startsWith(QLatin1String("Region (FREQUENCY_PLAN)")) ? what.mid(what.indexOf(QLatin1String("; ")) + 2)
                                                                   : what;
    applyAsksThenWrites(uint8_t(type),
                        QStringLiteral("A settings file gave bytes that no editor can read: %1. Apply settings would "
                                       "write them to the device as the file holds them.\n\nApply the settings "
                                       "anyway?")
                            .arg(rest));
    QCOMPARE(sim->value(Param::FREQUENCY_PLAN), littleEndian(picked, 1));
    records.remove(Param::FREQUENCY_PLAN);
    for (auto record = records.cbegin(); record != records.cend(); ++record)
        QCOMPARE(sim->value(uint16_t(record.key())), record.value());
}

void TestConnection::fileValuesNoEditorShowsStayNamed_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("Disconnect and Connect") << "reconnect";
    QTest::newRow("another model chosen by hand and back") << "model";
    QTest::newRow("language switch") << "language";
}

// What the program does between an Import and Apply (a connect, another
// model chosen while disconnected and chosen back, a language switch)
// leaves a settings file's values that no editor shows named: Export leaves
// them out, Apply asks (Cancel sends nothing), and after the question they
// go out as the file gave them. The device's own value that no editor
// shows, nobody's once another connection began, goes out in the Export as
// Apply writes it.
void TestConnection::fileValuesNoEditorShowsStayNamed()
{
    QFETCH(QString, step);
    makeWindow(DEV_KV31);
    const QByteArray limit = QByteArray::fromHex("b8ffdb24215c276964a0d0");
    sim->setValue(Param::PULSE_LIMIT4, limit);
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());

    const Records given{{Param::ACTIVATION_TYPE, bytes({0x37})}, {Param::PULSE_LIMIT3, limit}};
    // Each field of the limits is named within the setting, so its two
    // periods are told apart.
    const QString what = QStringLiteral("Activation type (ACTIVATION_TYPE): 55, which its list does not show; Input "
                                        "3, Alarm tresholds, More than, over a period (PULSE_LIMIT3): 255, which its "
                                        "list does not show; Input 3, Alarm tresholds, Less than, over a period "
                                        "(PULSE_LIMIT3): 39, which its list does not show; Input 3, Alarm tresholds, "
                                        "Less than, pulse count (PULSE_LIMIT3): 3500172393, which its field does not "
                                        "show");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("unshown.nlsf"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileGiving(DEV_KV31, given));
    }
    shownMessages().clear();
    {
        FileDialogAnswer imported(path);
        window->loadSettingsFromFile();
    }
    QCOMPARE(shownMessages().size(), 1);
    QVERIFY2(shownMessages().first().text.contains(what), qPrintable(shownMessages().first().text));

    if (step == QLatin1String("language")) {
        child<QAction>(window, "Russian")->trigger();
        child<QAction>(window, "English")->trigger();
    } else {
        press("DisconnectFromDeviceBtn");
        if (step == QLatin1String("model")) {
            QComboBox *models = combo(window, "DeviceModel");
            models->setCurrentIndex(models->findData(int(DEV_KV32)));
            models->setCurrentIndex(models->findData(int(DEV_KV31)));
        }
        QVERIFY(connectDevice());
        QVERIFY(waitPolls(1));
    }

    const Records exported = exportedRecords(dir.filePath(QStringLiteral("exported.nlsf")));
    QVERIFY(!exported.isEmpty());
    QVERIFY(!exported.contains(Param::ACTIVATION_TYPE) && !exported.contains(Param::PULSE_LIMIT3));
    // What the Export collected for the file alone is gone from the images.
    QCOMPARE(parameterBytesCopy(Param::PULSE_LIMIT4).toHex(), limit.toHex());
    QVERIFY(!shownMessages().isEmpty());
    QVERIFY2(shownMessages().first().text.contains(QStringLiteral("no editor can read: %1.").arg(what)),
             qPrintable(shownMessages().first().text));

    shownMessages().clear();
    device->answers = {QMessageBox::Cancel};
    press("ApplySettingsBtn");
    QCOMPARE(shownMessages().size(), 1);
    QVERIFY2(shownMessages().first().text.startsWith(
                 QStringLiteral("A settings file gave bytes that no editor can read: %1.").arg(what)),
             qPrintable(shownMessages().first().text));
    QVERIFY(!writeAllQueued(window));
    device->answers = {QMessageBox::Ok};
    QVERIFY(device->apply());
    QCOMPARE(sim->value(Param::ACTIVATION_TYPE), bytes({0x37}));
    QCOMPARE(sim->value(Param::PULSE_LIMIT3), limit);
    QCOMPARE(sim->value(Param::PULSE_LIMIT4).toHex(), exported.value(Param::PULSE_LIMIT4).toHex());
}

void TestConnection::cutGetChangesNothing_data()
{
    QTest::addColumn<bool>("overFile"); // a settings file was imported over the device's values
    QTest::addColumn<int>("cutAt");     // the read of the Get the cable is pulled at, -1 for its last
    for (const bool overFile : {false, true}) {
        const char *over = overFile ? "over a file" : "over the device's values";
        QTest::addRow("first setting, %s", over) << overFile << 0;
        QTest::addRow("a middle setting, %s", over) << overFile << 20;
        QTest::addRow("last setting, %s", over) << overFile << -1;
    }
}

// A Get the cable is pulled in changes nothing: the screen, the images and
// the record of who gave each setting stay, and the user is told. Export,
// a language switch, a new connection, and Apply's question and write go
// on from what was there before it; a file's value no list shows stays
// named.
void TestConnection::cutGetChangesNothing()
{
    QFETCH(bool, overFile);
    QFETCH(int, cutAt);
    makeWindow(DEV_KV31);
    // Pulse filters and limits as the page shows them, not repaired.
    for (const int id : {Param::PULSE_FILTER1, Param::PULSE_FILTER2, Param::PULSE_FILTER3, Param::PULSE_FILTER4})
        sim->setValue(uint16_t(id), bytes({2, 0, 2, 0}));
    for (const int id : {Param::PULSE_LIMIT1, Param::PULSE_LIMIT2, Param::PULSE_LIMIT3, Param::PULSE_LIMIT4})
        sim->setValue(uint16_t(id), bytes({0, 4, 0, 0, 0, 0, 4, 1, 0, 0, 0}));
    sim->setValue(Param::CONFIRMATION, bytes({1}));
    sim->setValue(Param::NUMBER_RETRANS, bytes({3}));
    sim->setValue(Param::TX_POWER, bytes({2}));
    sim->setValue(Param::DATARATE, bytes({3}));
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());
    QTemporaryDir dir;
    QString question = QStringLiteral("The settings shown were not read from this device: no Get settings has "
                                      "completed since it was connected.\n\nApply settings would write them over the "
                                      "device's own settings. Apply the settings anyway?");
    if (overFile) {
        const QString path = dir.filePath(QStringLiteral("given.nlsf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileGiving(DEV_KV31, {{Param::ACTIVATION_TYPE, bytes({55})},
                                         {Param::CONFIRMATION, bytes({2})},
                                         {Param::NUMBER_RETRANS, bytes({5})},
                                         {Param::TX_POWER, bytes({1})},
                                         {Param::DATARATE, bytes({0})}}));
        file.close();
        FileDialogAnswer imported(path);
        window->loadSettingsFromFile();
        question.prepend(QStringLiteral("A settings file gave bytes that no editor can read: Activation type "
                                        "(ACTIVATION_TYPE): 55, which its list does not show. Apply settings would "
                                        "write them to the device as the file holds them.\n\n"));
    }
    // The device holds other values now, each of which a Get would take.
    const QList<int> ids = settingIdsInOrder(DEV_KV31);
    for (const int id : ids) {
        QByteArray value = sim->value(uint16_t(id));
        value[0] = char(value[0] ^ 1);
        sim->setValue(uint16_t(id), value);
    }
    const Records exported = exportedRecords(dir.filePath(QStringLiteral("before.nlsf")));
    QVERIFY(!exported.isEmpty());
    const QStringList notes = textsOf(shownMessages());
    const Records images = heldSettings(ids);
    QList<SettingOrigin> origins;
    for (const int id : ids)
        origins << window->exchanger()->settingOrigins().of(id);
    const QStringList shown = shownLists(window);

    const QList<int> order = DeviceTypesSettings.values(DEV_KV31);
    pullCableAt(*sim, order.at(cutAt < 0 ? order.size() - 1 : cutAt));
    shownMessages().clear();
    const int loaded = device->settingsLoaded;
    emit button(window, "DownloadSettingsBtn")->clicked(false);
    QVERIFY(device->waitFor([this] { return !window->isConnected(); }));
    QVERIFY(waitMessage(kLostInGet));
    QCOMPARE(shownMessages().size(), 1);
    QCOMPARE(device->settingsLoaded, loaded);
    QCOMPARE(recordsDiffering(heldSettings(ids), images), QString());
    for (int i = 0; i < ids.size(); ++i) {
        QVERIFY2(window->exchanger()->settingOrigins().of(ids.at(i)) == origins.at(i),
                 qPrintable(TextIDs.value(ids.at(i))));
    }
    QCOMPARE(shownLists(window), shown);

    // Disconnected, Export holds what it held, and a language switch shows it.
    QCOMPARE(recordsDiffering(exportedRecords(dir.filePath(QStringLiteral("cut.nlsf"))), exported), QString());
    QCOMPARE(textsOf(shownMessages()), notes);
    child<QAction>(window, "Russian")->trigger();
    child<QAction>(window, "English")->trigger();
    QCOMPARE(shownLists(window), shown);
    device->choosePort();

    // Connected again, the screen and Export are as before; Apply asks as
    // after any new connection, and writes what was shown before the Get.
    sim->silentFrames = 0;
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QCOMPARE(shownLists(window), shown);
    QCOMPARE(recordsDiffering(exportedRecords(dir.filePath(QStringLiteral("again.nlsf"))), exported), QString());
    applyAsksThenWrites(DEV_KV31, question);
    // The keys are read again at every connection.
    Records written = settingsOf(*sim, DEV_KV31);
    Records shownBefore = images;
    for (int id = ID_KEYS_FIRST; id <= ID_KEYS_LAST; ++id) {
        written.remove(id);
        shownBefore.remove(id);
    }
    QCOMPARE(recordsDiffering(written, shownBefore), QString());
}

void TestConnection::cutGetKeepsOneWholePollingChain_data()
{
    QTest::addColumn<bool>("overFile"); // the chain shown came from a settings file
    QTest::addColumn<int>("cutId");     // the frame record whose read the cable is pulled at
    for (const bool overFile : {false, true}) {
        const char *from = overFile ? "a file's chain shown" : "a device's chain shown";
        QTest::addRow("first record read, %s", from) << overFile << int(Param::KV33_FRAMES5);
        QTest::addRow("a middle record, %s", from) << overFile << int(Param::KV33_FRAMES2);
        QTest::addRow("last record read, %s", from) << overFile << int(Param::KV33_FRAMES0);
    }
}

// Another source's polling chain shown, a Get of this device cut off among
// its frame records: the blocks editor, every Export and Apply's write hold
// the chain shown before, whole.
void TestConnection::cutGetKeepsOneWholePollingChain()
{
    QFETCH(bool, overFile);
    QFETCH(int, cutId);
    makeWindow(DEV_KV33_V2);
    giveShownSettings(*sim, DEV_KV33_V2);
    sim->setValue(Param::KV_POLLING_MODE, bytes({2}));
    QByteArray chain = pollingChain(0x41, 7);
    QList<int> waits{7, 8, 9, 10};
    giveRecords(*sim, chainRecords(chain));
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());
    QCOMPARE(shownWaits(device->page()), waits);
    QTemporaryDir dir;
    if (overFile) {
        chain = pollingChain(0x61, 5);
        waits = {5, 6, 7, 8};
        const QString path = dir.filePath(QStringLiteral("given.nlsf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileGiving(DEV_KV33_V2, chainRecords(chain)));
        file.close();
        FileDialogAnswer imported(path);
        window->loadSettingsFromFile();
        QCOMPARE(shownWaits(device->page()), waits);
    }

    // Another device of the type on the line, with a chain of its own.
    press("DisconnectFromDeviceBtn");
    giveRecords(*sim, chainRecords(pollingChain(0x51, 3)));
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    pullCableAt(*sim, cutId);
    shownMessages().clear();
    emit button(window, "DownloadSettingsBtn")->clicked(false);
    QVERIFY(device->waitFor([this] { return !window->isConnected(); }));
    QVERIFY(waitMessage(kLostInGet));
    QCOMPARE(shownWaits(device->page()), waits);
    QCOMPARE(chainOf(exportedRecords(dir.filePath(QStringLiteral("cut.nlsf")))).toHex(), chain.toHex());
    child<QAction>(window, "Russian")->trigger();
    child<QAction>(window, "English")->trigger();
    QCOMPARE(shownWaits(device->page()), waits);
    device->choosePort();

    sim->silentFrames = 0;
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QCOMPARE(chainOf(exportedRecords(dir.filePath(QStringLiteral("again.nlsf")))).toHex(), chain.toHex());
    device->answers = {QMessageBox::Ok};
    QVERIFY(device->apply());
    QCOMPARE(chainOf(settingsOf(*sim, DEV_KV33_V2)).toHex(), chain.toHex());
}

// A language switch while a Get waits for its last answer keeps what the
// screen shows, the user's pick included; the Get cut short then leaves it
// so, for the screen and for Export.
void TestConnection::languageSwitchWhileAGetWaitsKeepsTheScreen()
{
    makeWindow(DEV_KV31);
    sim->setValue(Param::TX_POWER, bytes({2}));
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());
    QComboBox *power = combo(window, "TxPower");
    QVERIFY(power->findData(4) >= 0);
    power->setCurrentIndex(power->findData(4));
    const QString picked = power->currentText();
    sim->setValue(Param::TX_POWER, bytes({1})); // what the Get reads

    pullCableAt(*sim, DeviceTypesSettings.values(DEV_KV31).last());
    emit button(window, "DownloadSettingsBtn")->clicked(false);
    QVERIFY(device->waitFor([this] { return sim->silentFrames != 0; }));
    QVERIFY(window->exchanger()->isReadingSettings());
    child<QAction>(window, "Russian")->trigger();
    QVERIFY(device->waitFor([this] { return !window->isConnected(); }));
    child<QAction>(window, "English")->trigger();
    QCOMPARE(power->currentText(), picked);
    QTemporaryDir dir;
    QCOMPARE(exportedRecords(dir.filePath(QStringLiteral("exported.nlsf"))).value(Param::TX_POWER), bytes({4}));
}

void TestConnection::pollingModeTurnedBackWritesNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("modes");
    QTest::addColumn<bool>("languageBetween");
    for (const int type : {int(DEV_KV33_V2_HIDDEN), int(DEV_KV33_V2), int(DEV_KV43)})
        QTest::addRow("%d", type) << type << "KV33NewPluggedDevice" << false;
    QTest::addRow("%d", int(DEV_DW2_V2)) << int(DEV_DW2_V2) << "dw2RsPollingMode" << false;
    QTest::addRow("%d, another language between", int(DEV_DW2_V2)) << int(DEV_DW2_V2) << "dw2RsPollingMode" << true;
}

// Custom, then ModBus RTU, then Custom again: a block made in the ModBus
// view keeps its view bit, and nothing changes on the device, also when the
// page was built again in another language in between.
void TestConnection::pollingModeTurnedBackWritesNothing()
{
    QFETCH(int, type);
    QFETCH(QString, modes);
    QFETCH(bool, languageBetween);
    makeWindow(uint8_t(type));
    sim->setValue(Param::KV_POLLING_MODE, bytes({2}));
    sim->setValue(Param::KV33_FRAMES0,
                  pollingSetting({pollingRecord(bytes({1, 3, 0, 0, 0, 10}), 0x09)}).leftJustified(200, '\0'));
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());
    const QMap<int, QByteArray> before = settingsOf(*sim, uint8_t(type));
    const auto pick = [&](int code) {
        QComboBox *mode = combo(device->page(), qPrintable(modes));
        mode->setCurrentIndex(mode->findData(code));
    };
    pick(3);
    if (languageBetween) {
        child<QAction>(window, "Russian")->trigger();
        child<QAction>(window, "English")->trigger();
    }
    pick(2);
    device->answers.clear();
    QVERIFY(device->apply());
    QCOMPARE(settingsOf(*sim, uint8_t(type)), before);
}

// A switch that sets up a setting the Get could not read gives none of its
// bytes: whether it set up one field or all of them, and turned off again
// too, Apply names the setting and Cancel sends nothing, and Export leaves
// it out, saying so.
void TestConnection::switchOverAnUnreadSettingIsAsked_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id"); // the setting the Get cannot read
    QTest::addColumn<QStringList>("turns");
    const QStringList on{"on"};
    const QStringList onOff{"on", "off"};
    QTest::newRow("resistance control on") << int(DEV_KSEL) << int(Param::RAI_THRESHOLD) << on;
    QTest::newRow("resistance control on and off") << int(DEV_KSEL) << int(Param::RAI_THRESHOLD) << onOff;
    QTest::newRow("universal poll on") << int(DEV_WQ1) << int(Param::MBUS_COMMAND) << on;
    QTest::newRow("universal poll on and off") << int(DEV_WQ1) << int(Param::MBUS_COMMAND) << onOff;
    QTest::newRow("both alarms of an input") << int(DEV_KV31_V2) << int(Param::PULSE_LIMIT1)
                                             << QStringList{"on", "less than"};
    QTest::newRow("one alarm of an input") << int(DEV_KV31_V2) << int(Param::PULSE_LIMIT1) << on;
}

void TestConnection::switchOverAnUnreadSettingIsAsked()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(QStringList, turns);
    makeWindow(uint8_t(type));
    if (type == DEV_KSEL) {
        sim->setValue(Param::RESIST_ALARM_CONFIG, bytes({0x0f}));
    } else if (type == DEV_WQ1) {
        // Poll off, ten command rows.
        QByteArray rows;
        for (int row = 0; row < 10; ++row)
            rows += bytes({1, 0xe8, 0x03}) + QByteArray(20, char(0x10 + row)) + bytes({4, 1});
        sim->setValue(Param::MBUS_UNIVERSAL_POLL_EN, bytes({0}));
        sim->setValue(Param::MBUS_COMMAND, rows);
        sim->answerSizeFor.insert(Param::MBUS_COMMAND, 200); // read at a wrong size
    } else {
        // Input 1 counts pulses, an alarm stored off with its count and periods.
        sim->setValue(Param::INPUT1_MODE, bytes({1}));
        sim->setValue(Param::PULSE_LIMIT1, bytes({0, 1, 0x64, 0, 0, 0, 6, 5, 0, 0, 0}));
    }
    if (!sim->answerSizeFor.contains(uint16_t(id)))
        sim->answerSizeFor.insert(uint16_t(id), 0);
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());
    QCOMPARE(window->exchanger()->unreadSettings(), QList<int>{id});
    QTRY_VERIFY(!shownMessages().isEmpty()); // the Get names what it could not read
    const QMap<int, QByteArray> before = settingsOf(*sim, uint8_t(type));

    for (const QString &turn : std::as_const(turns)) {
        const bool on = turn != QLatin1String("off");
        if (type == DEV_KSEL) {
            child<QCheckBox>(device->page(), "enableResistanceControl")->setChecked(on);
        } else if (type == DEV_WQ1) {
            child<QCheckBox>(device->page(), "mbusIsUniversalPoll")->setChecked(on);
        } else {
            const InputForms &input = device->page()->findChild<InputsSettingsWidget *>()->inputForms(0);
            (turn == QLatin1String("less than") ? input.lessThanCheck : input.moreThanCheck)->setChecked(on);
        }
    }
    const QString name = SettingOrigins::names({id});

    shownMessages().clear();
    device->answers = {QMessageBox::Cancel};
    press("ApplySettingsBtn");
    QCOMPARE(shownMessages().size(), 1);
    QCOMPARE(shownMessages().first().icon, QMessageBox::Warning);
    QVERIFY2(shownMessages().first().text.contains(
                 QStringLiteral("The last Get settings could not read this setting from the device: %1.").arg(name)),
             qPrintable(shownMessages().first().text));
    QVERIFY(!writeAllQueued(window));
    QVERIFY(waitPolls(1));
    QVERIFY(sim->lastWriteAllBlock.isEmpty());
    QCOMPARE(settingsOf(*sim, uint8_t(type)), before);

    QString note;
    exportLeavesOut(id, note);
    QVERIFY2(note.contains(name), qPrintable(note));
}

// What the program writes over a setting the Get could not read in answer
// to the user's edit, a partner a page's rule moves or the polling chain a
// block added rewrites, gives none of its bytes: Apply names every such
// setting and Cancel sends nothing, Export leaves them out, and after OK
// they go out as shown.
void TestConnection::programMoveOverAnUnreadSettingIsAsked_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Records>("held");         // what the device holds besides its defaults
    QTest::addColumn<Records>("placeholders"); // what the images hold where the Get reads nothing
    QTest::addColumn<int>("longer");           // each unread setting answered this much longer; 0: at size 0
    QTest::addColumn<QString>("edit");         // the user's: a widget and the value given it
    QTest::addColumn<Records>("written");      // after OK, of the unread settings
    const auto two = [](int value) { return littleEndian(value, 2); };
    const Records zp71{{Param::LIMIT_LOW, two(500)}, {Param::LIMIT_HIGH, two(1000)}};
    QTest::newRow("ZP-71 high threshold, short answer")
        << int(DEV_ZP71) << zp71 << Records{{Param::LIMIT_HIGH, two(300)}} << 0 << "ZP71_CurrentLowThreshold 1000"
        << Records{{Param::LIMIT_HIGH, two(1001)}};
    QTest::newRow("ZP-71 high threshold, long answer")
        << int(DEV_ZP71) << zp71 << Records{{Param::LIMIT_HIGH, two(300)}} << 2 << "ZP71_CurrentLowThreshold 1000"
        << Records{{Param::LIMIT_HIGH, two(1001)}};
    QTest::newRow("NK0707 light thresholds")
        << 37 << Records{{Param::LIGHT_THRESHOLD_LOW, two(500)}, {Param::LIGHT_THRESHOLD_HI, two(800)}}
        << Records{{Param::LIGHT_THRESHOLD_HI, two(300)}} << 0 << "Multisensor_LightLowThresoldBox 600"
        << Records{{Param::LIGHT_THRESHOLD_HI, two(601)}};
    QTest::newRow("NK0707 temperature lists")
        << 37 << Records{{Param::TEMPERATURE_LIMIT_LOW, bytes({10})}, {Param::TEMPERATURE_LIMIT_HIGH, bytes({30})}}
        << Records{{Param::TEMPERATURE_LIMIT_HIGH, bytes({0})}} << 0 << "Multisensor_TempLowThresoldBox 20"
        << Records{{Param::TEMPERATURE_LIMIT_HIGH, bytes({21})}};
    // Several beacons at once can be followed in the maker's format only,
    // so the type moves off AltBeacon (3) to it (4).
    for (const int type : {int(DEV_GT410), int(DEV_SMART_PENDO)})
        QTest::addRow("beacon location, %d", type)
            << type << Records{{Param::BEACON, bytes({0, 3})}} << Records{{Param::BEACON, bytes({0, 3})}} << 0
            << "beaconLocation 1" << Records{{Param::BEACON, bytes({1, 4})}};
    // That meter talks 7 bits, even parity, 1 stop bit.
    const Records eightNoneTwo{{Param::INTERFACE_DATABITS, bytes({2})},
                               {Param::INTERFACE_PARITY, bytes({1})},
                               {Param::INTERFACE_STOPBITS, bytes({2})}};
    QTest::newRow("KV-33 meter type") << int(DEV_KV33) << eightNoneTwo << eightNoneTwo << 0
                                      << "KV33InterrogatePluggedDevice 1"
                                      << Records{{Param::INTERFACE_DATABITS, bytes({1})},
                                                 {Param::INTERFACE_PARITY, bytes({2})},
                                                 {Param::INTERFACE_STOPBITS, bytes({1})}};
    // Two blocks, the first filling KV33_FRAMES0, the second in KV33_FRAMES1;
    // a block added goes out as the list shows it, the first as read.
    const QByteArray first = pollingRecord(QByteArray(186, char(0x3c)));
    const QByteArray second = pollingRecord(QByteArray(20, char(0x5a)));
    const QByteArray stored = pollingSetting({first, second});
    const QByteArray added = pollingRecord(QByteArray(), 0, 1, 1);
    const auto frames = [](const QByteArray &setting) {
        return Records{{Param::KV33_FRAMES0, setting.left(200).leftJustified(200, '\0')},
                       {Param::KV33_FRAMES1, setting.mid(200).leftJustified(200, '\0')}};
    };
    Records blocks = frames(stored);
    blocks.insert(Param::KV_POLLING_MODE, bytes({2})); // custom blocks, in the raw view
    const Records zeros = frames(QByteArray());
    QTest::newRow("polling block added, first record unread")
        << int(DEV_KV33_V2) << blocks << Records{{Param::KV33_FRAMES0, zeros[Param::KV33_FRAMES0]}} << 0
        << "blocks add" << Records{{Param::KV33_FRAMES0, frames(pollingSetting({added}))[Param::KV33_FRAMES0]}};
    QTest::newRow("polling block added, second record unread")
        << int(DEV_KV33_V2) << blocks << Records{{Param::KV33_FRAMES1, zeros[Param::KV33_FRAMES1]}} << 0
        << "blocks add"
        << Records{{Param::KV33_FRAMES1, frames(pollingSetting({first, added}))[Param::KV33_FRAMES1]}};
}

void TestConnection::programMoveOverAnUnreadSettingIsAsked()
{
    QFETCH(int, type);
    QFETCH(Records, held);
    QFETCH(Records, placeholders);
    QFETCH(int, longer);
    QFETCH(QString, edit);
    QFETCH(Records, written);
    makeWindow(uint8_t(type));
    for (auto value = held.cbegin(); value != held.cend(); ++value)
        sim->setValue(uint16_t(value.key()), value.value());
    const QList<int> unread = placeholders.keys();
    for (auto placeholder = placeholders.cbegin(); placeholder != placeholders.cend(); ++placeholder) {
        const uint16_t id = uint16_t(placeholder.key());
        std::memcpy(parameterBytes(id), placeholder.value().constData(), size_t(parameterSize(id)));
        sim->answerSizeFor.insert(id, longer ? parameterSize(id) + longer : 0);
    }
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());
    QList<int> notRead = window->exchanger()->unreadSettings();
    std::sort(notRead.begin(), notRead.end());
    QCOMPARE(notRead, unread);
    QTRY_VERIFY(!shownMessages().isEmpty()); // the Get names what it could not read
    const QMap<int, QByteArray> before = settingsOf(*sim, uint8_t(type));

    const QString widget = edit.section(u' ', 0, 0);
    const int value = edit.section(u' ', 1).toInt();
    if (widget == QLatin1String("blocks")) {
        device->page()->findChild<KV33BlocksSettings *>()->addButton()->click();
    } else if (auto *box = device->page()->findChild<QSpinBox *>(widget)) {
        box->setValue(value);
        emit box->editingFinished();
    } else if (auto *text = device->page()->findChild<QLineEdit *>(widget)) {
        text->setText(QString::number(value));
        emit text->textEdited(text->text());
        emit text->editingFinished();
    } else {
        QComboBox *list = combo(device->page(), qPrintable(widget));
        const int index = list->findData(value);
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    QCoreApplication::processEvents(); // the moves are on screen before Apply

    shownMessages().clear();
    device->answers = {QMessageBox::Cancel};
    press("ApplySettingsBtn");
    QCOMPARE(shownMessages().size(), 1);
    QCOMPARE(shownMessages().first().icon, QMessageBox::Warning);
    const QString question = shownMessages().first().text;
    for (const int id : unread)
        QVERIFY2(question.contains(SettingOrigins::names({id})), qPrintable(question));
    QVERIFY(!writeAllQueued(window));
    QVERIFY(waitPolls(1));
    QVERIFY(sim->lastWriteAllBlock.isEmpty());
    QCOMPARE(settingsOf(*sim, uint8_t(type)), before);

    QTemporaryDir dir;
    const QList<int> exported = exportedIds(dir.filePath(QStringLiteral("exported.nlsf")));
    QVERIFY(!exported.isEmpty());
    QCOMPARE(shownMessages().size(), 1);
    for (const int id : unread) {
        QVERIFY(!exported.contains(id));
        QVERIFY2(shownMessages().first().text.contains(SettingOrigins::names({id})),
                 qPrintable(shownMessages().first().text));
    }

    shownMessages().clear();
    device->answers = {QMessageBox::Ok};
    QVERIFY(device->apply());
    QCOMPARE(shownMessages().first().text, question);
    for (auto value = written.cbegin(); value != written.cend(); ++value)
        QCOMPARE(sim->value(uint16_t(value.key())).toHex(' '), value.value().toHex(' '));
}

// Once the user says OK to the question, a setting the Get could not read
// goes out as every field of it shows, not as the placeholder under the
// fields the user left: the box beside the one typed into shows 2 (the
// placeholder's 0 is below the boxes' least), the count of an alarm left
// off shows 1, disabled. A list showing no item shows no value: its
// placeholder stays.
void TestConnection::askedSettingGoesOutAsShown_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("answerSize"); // of the answers to its reads
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QByteArray>("written"); // hex
    QTest::newRow("filter, short answer") << int(Param::PULSE_FILTER1) << 0 << "pulse 50" << QByteArray("32000200");
    QTest::newRow("filter, long answer") << int(Param::PULSE_FILTER1) << 6 << "pulse 50" << QByteArray("32000200");
    QTest::newRow("limit, one alarm ticked") << int(Param::PULSE_LIMIT1) << 0 << "more than"
                                             << QByteArray("0105000000000001000000");
}

void TestConnection::askedSettingGoesOutAsShown()
{
    QFETCH(int, id);
    QFETCH(int, answerSize);
    QFETCH(QString, edit);
    QFETCH(QByteArray, written);
    makeWindow(DEV_KV31_V2);
    sim->setValue(Param::INPUT1_MODE, bytes({1}));
    sim->setValue(Param::PULSE_FILTER1, bytes({10, 0, 20, 0}));
    sim->setValue(Param::PULSE_LIMIT1, bytes({0, 1, 0x64, 0, 0, 0, 6, 5, 0, 0, 0}));
    sim->answerSizeFor.insert(uint16_t(id), answerSize);
    // The placeholder the Get leaves: zeros.
    std::memset(parameterBytes(uint16_t(id)), 0, size_t(parameterSize(uint16_t(id))));
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());
    QCOMPARE(window->exchanger()->unreadSettings(), QList<int>{id});

    const InputForms &input = device->page()->findChild<InputsSettingsWidget *>()->inputForms(0);
    if (edit == QLatin1String("pulse 50")) {
        QCOMPARE(input.pauseDuration->value(), 2);
        input.pulseDuration->setValue(50);
    } else {
        QCOMPARE(input.lessThanCount->value(), 1);
        input.moreThanCheck->setChecked(true);
        QVERIFY(!input.lessThanCount->isEnabled());
    }
    shownMessages().clear();
    device->answers = {QMessageBox::Ok};
    QVERIFY(device->apply());
    QVERIFY2(shownMessages().first().text.contains(SettingOrigins::names({id})),
             qPrintable(shownMessages().first().text));
    QCOMPARE(sim->value(uint16_t(id)).toHex(), written);
}

// After the user's word on a setting the Get could not read, a tick the
// user left goes out in the code of what it shows (2, the leak alarm on),
// never as the placeholder under it (1, the factory value, which shows
// ticked too but is neither of the tick's codes).
void TestConnection::untouchedTickOverAnUnreadSettingGoesOutInItsCode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("answerSize");
    QTest::newRow("16, answered at size 0") << int(DEV_OPW) << 0;
    QTest::newRow("50, answered long") << int(DEV_OPW_V2) << 3;
}

void TestConnection::untouchedTickOverAnUnreadSettingGoesOutInItsCode()
{
    QFETCH(int, type);
    QFETCH(int, answerSize);
    makeWindow(uint8_t(type));
    sim->setValue(Param::INPUT1_GUARD_MODE, bytes({4})); // the leak alarm off
    sim->answerSizeFor.insert(Param::INPUT1_GUARD_MODE, answerSize);
    writeField(field(Param::INPUT1_GUARD_MODE), 1);
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());
    QCOMPARE(window->exchanger()->unreadSettings(), QList<int>{Param::INPUT1_GUARD_MODE});
    QVERIFY(child<QCheckBox>(device->page(), "opwSendAlarmWhenLeak")->isChecked());

    QComboBox *period = combo(device->page(), "OPW1_CollectionPeriod");
    period->setCurrentIndex(period->currentIndex() == 0 ? 1 : 0);
    shownMessages().clear();
    device->answers = {QMessageBox::Ok};
    QVERIFY(device->apply());
    QVERIFY2(shownMessages().first().text.contains(SettingOrigins::names({Param::INPUT1_GUARD_MODE})),
             qPrintable(shownMessages().first().text));
    QCOMPARE(sim->value(Param::INPUT1_GUARD_MODE), bytes({2}));
}

// DW-2 v2's start-up time: a tick and a box of seconds share the setting.
// Over a setting the Get could not read (or with no Get at all), once the
// user says OK, the seconds the box shows go out; the tick never writes
// its 1 over them.
void TestConnection::tickBesideSecondsOverAnUnreadSettingSendsTheSeconds_data()
{
    QTest::addColumn<int>("answerSize"); // of the answers to its reads; -1: no Get
    QTest::addColumn<bool>("tickedAgain"); // else another setting is changed
    QTest::newRow("answered at size 0, another setting") << 0 << false;
    QTest::newRow("answered long, another setting") << 3 << false;
    QTest::newRow("answered at size 0, ticked again") << 0 << true;
    QTest::newRow("no Get, another setting") << -1 << false;
}

void TestConnection::tickBesideSecondsOverAnUnreadSettingSendsTheSeconds()
{
    QFETCH(int, answerSize);
    QFETCH(bool, tickedAgain);
    makeWindow(DEV_DW2_V2);
    sim->setValue(Param::ZP_HEAT_TIME, bytes({30}));
    if (answerSize >= 0)
        sim->answerSizeFor.insert(Param::ZP_HEAT_TIME, answerSize);
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    if (answerSize >= 0) {
        QVERIFY(device->getSettings());
        QCOMPARE(window->exchanger()->unreadSettings(), QList<int>{Param::ZP_HEAT_TIME});
    }
    auto *tick = child<QCheckBox>(device->page(), "dwEnableHeatTime");
    auto *seconds = child<QSpinBox>(device->page(), "DW_HeatTime");
    QVERIFY(tick->isChecked());
    QCOMPARE(seconds->value(), 5); // the placeholder

    if (tickedAgain) {
        tick->setChecked(false);
        tick->setChecked(true);
    } else {
        QComboBox *period = combo(device->page(), "DW1CollectionPeriod");
        period->setCurrentIndex(period->currentIndex() == 0 ? 1 : 0);
    }
    QCOMPARE(seconds->value(), 5);
    shownMessages().clear();
    device->answers = {QMessageBox::Ok};
    QVERIFY(device->apply());
    // With no Get, Apply asks about every setting at once.
    QVERIFY(!shownMessages().isEmpty());
    QVERIFY2(answerSize < 0 || shownMessages().first().text.contains(SettingOrigins::names({Param::ZP_HEAT_TIME})),
             qPrintable(shownMessages().first().text));
    QCOMPARE(sim->value(Param::ZP_HEAT_TIME), bytes({5}));
}

// Of the keys dialog, only a key the user changes is the user's: an unread
// key beside it stays a placeholder, which Apply names. Export never holds
// keys, so it names none.
void TestConnection::keysDialogGivesOnlyTheKeysChanged()
{
    makeWindow(DEV_KV31);
    sim->setValue(Param::MODIFIED_NWKSKEY, QByteArray(16, char(0xAB)));
    sim->answerSizeFor.insert(Param::MODIFIED_NWKSKEY, 0);
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());
    QCOMPARE(window->exchanger()->unreadSettings(), QList<int>{Param::MODIFIED_NWKSKEY});

    UiPrompts::setExecHandler([](QDialog *dialog) {
        child<QLineEdit>(dialog, "AppKeyEdit")->setText(QString(32, QLatin1Char('5')));
        emit button(dialog, "ApplyKeys")->clicked();
        return dialog->result();
    });
    window->EditKeys();
    UiPrompts::setExecHandler({});
    QCOMPARE(window->exchanger()->unreadSettings(), QList<int>{Param::MODIFIED_NWKSKEY});

    QTemporaryDir dir;
    FileDialogAnswer answer(dir.filePath(QStringLiteral("keys.nlsf")));
    shownMessages().clear();
    window->saveSettingsToFile();
    QVERIFY2(shownMessages().isEmpty(), qPrintable(shownMessages().value(0).text));

    applyAsksThenWrites(DEV_KV31,
                        QStringLiteral("The last Get settings could not read this setting from the device: "
                                       "NwkSKey (MODIFIED_NWKSKEY).\n\nApply settings would write the value shown for it, "
                                       "which may not be what the device holds. Apply the settings anyway?"));
}

// Export while connected names what the file holds that nobody gave for
// this device, as Apply would ask about it.
void TestConnection::exportNamesWhatNobodyGave()
{
    makeWindow(DEV_KV31);
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QTemporaryDir dir;
    const QString given = dir.filePath(QStringLiteral("given.nlsf"));
    QList<int> leftOut = settingIdsInOrder(DEV_KV31);
    leftOut.removeAll(int(Param::TIMEZONE));
    leftOut.removeAll(int(Param::CONFIRMATION));
    {
        QFile out(given);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(SettingsFile::encode(DEV_KV31, leftOut));
    }
    {
        FileDialogAnswer answer(given);
        window->loadSettingsFromFile();
    }
    QList<int> notGiven;
    for (const int id : settingIdsInOrder(DEV_KV31)) {
        if (id != Param::TIMEZONE && id != Param::CONFIRMATION && id != Param::CHANNEL_MASK
            && !SettingsFile::isKeyId(uint16_t(id)))
            notGiven << id;
    }
    shownMessages().clear();
    FileDialogAnswer answer(dir.filePath(QStringLiteral("exported.nlsf")));
    window->saveSettingsToFile();
    QCOMPARE(shownMessages().size(), 1);
    QCOMPARE(shownMessages().first().icon, QMessageBox::Warning);
    QCOMPARE(shownMessages().first().text,
             QStringLiteral("The settings file holds settings that were not read from the connected device, nor "
                            "given by a settings file or by you: %1.")
                 .arg(SettingOrigins::names(notGiven)));
}

// The Apply question is modal while the link goes on: a device that answers
// with another type meanwhile (a dongle's remote device) gets nothing.
void TestConnection::applyLooksAgainAfterItsQuestion()
{
    makeWindow(DEV_KV31);
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    shownMessages().clear();
    UiPrompts::setMessageHandler([this](QWidget *, QMessageBox::Icon icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons) {
        shownMessages().append({icon, title, text});
        if (shownMessages().size() == 1)
            emit window->exchanger()->DeviceConnected(DEV_KV33);
        return QMessageBox::Ok;
    });
    press("ApplySettingsBtn");
    QCOMPARE(shownMessages().size(), 2);
    QCOMPARE(shownMessages().last().text,
             QStringLiteral("The device or its settings changed while the question was open, so nothing was "
                            "written. Check the settings shown and apply them again."));
    QVERIFY(!writeAllQueued(window));
    QVERIFY(waitPolls(1));
    QVERIFY(sim->lastWriteAllBlock.isEmpty());
}

void TestConnection::runningGetHoldsOffApplyImportAndExport()
{
    makeWindow(DEV_KV31);
    sim->setValue(Param::FREQUENCY_PLAN, bytes({1}));
    sim->setValue(Param::ADR, bytes({2}));
    sim->setValue(Param::TX_POWER, bytes({0}));
    sim->setValue(Param::TIMEZONE, bytes({0xB4, 0x00})); // +180 min
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QTemporaryDir dir;
    FileDialogAnswer answer(dir.filePath(QStringLiteral("any.nlsf")));

    shownMessages().clear();
    emit button(window, "DownloadSettingsBtn")->clicked(false);
    press("ApplySettingsBtn");
    press("saveSettingsToFile");
    press("loadSettingsFromFile");
    const QStringList titles{QStringLiteral("Apply settings"), QStringLiteral("Export settings"),
                             QStringLiteral("Import settings")};
    QCOMPARE(shownMessages().size(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        QCOMPARE(shownMessages().at(i).title, titles.at(i));
        QCOMPARE(shownMessages().at(i).text, QStringLiteral("The device's settings are still being read. Try again "
                                                            "once Get settings has finished."));
    }
    QCOMPARE(answer.asked, 0);
    QVERIFY(!writeAllQueued(window));
    QVERIFY(waitMessage(QStringLiteral("Device settings received")));

    // Once it has ended, Apply writes what the Get read.
    const QMap<int, QByteArray> before = settingsOf(*sim, DEV_KV31);
    QVERIFY(device->apply());
    const QMap<int, QByteArray> written = sim->lastWriteAllRecords();
    QCOMPARE(written.keys(), before.keys());
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        if (it.key() != Param::CHANNEL_MASK)
            QVERIFY2(it.value() == before.value(it.key()), qPrintable(TextIDs.value(it.key())));
    }
}

// An Apply that waits for the line sends what the screen showed when it was
// pressed: a file is not loaded under it, and a change made meanwhile, taken
// in by an Export or a language switch, goes with the next Apply.
void TestConnection::applyWaitingForTheLineSendsWhatWasShown_data()
{
    QTest::addColumn<QString>("after");
    QTest::newRow("Import") << "import";
    QTest::newRow("Import of an activation type no list shows") << "import code";
    QTest::newRow("changed, then Export") << "export";
    QTest::newRow("changed, then a language switch") << "language";
}

void TestConnection::applyWaitingForTheLineSendsWhatWasShown()
{
    QFETCH(QString, after);
    makeWindow(DEV_KV31);
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    // A file of 4 transmissions, and of activation type 55 for one row.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("four.nlsf"));
    QList<int> left = settingIdsInOrder(DEV_KV31);
    left.removeAll(Param::NUMBER_RETRANS);
    writeField(field(Param::NUMBER_RETRANS), 4);
    if (after == "import code") {
        left.removeAll(Param::ACTIVATION_TYPE);
        writeField(field(Param::ACTIVATION_TYPE), 55);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(SettingsFile::encode(DEV_KV31, left));
    file.close();
    sim->setValue(Param::NUMBER_RETRANS, bytes({2}));
    QVERIFY(device->getSettings());
    const QByteArray activation = sim->value(Param::ACTIVATION_TYPE);
    QComboBox *repeats = combo(window, "NbTrans");
    repeats->setCurrentIndex(repeats->findData(7));

    // The line is held: the poll's first read goes unanswered until its
    // time-out, and the Apply waits behind the poll.
    sim->silentFrames = 1;
    window->exchanger()->LoadState();
    shownMessages().clear();
    press("ApplySettingsBtn");
    QVERIFY(writeAllQueued(window));
    if (after.startsWith("import")) {
        FileDialogAnswer answer(path);
        window->loadSettingsFromFile();
        QCOMPARE(answer.asked, 0);
        QCOMPARE(shownMessages().size(), 1);
        QCOMPARE(shownMessages().first().title, QStringLiteral("Import settings"));
        QCOMPARE(shownMessages().first().text, QStringLiteral("The settings applied are still being written to the "
                                                             "device. Try again once Apply settings has finished."));
        QCOMPARE(repeats->currentData().toInt(), 7);
    } else {
        repeats->setCurrentIndex(repeats->findData(9));
        if (after == "export") {
            FileDialogAnswer answer(dir.filePath(QStringLiteral("nine.nlsf")));
            window->saveSettingsToFile();
        } else {
            child<QAction>(window, "Russian")->trigger();
            child<QAction>(window, "English")->trigger();
        }
    }
    QVERIFY(writeAllQueued(window));
    QVERIFY(waitMessage(QStringLiteral("Device settings applied")));
    const Records written = sim->lastWriteAllRecords();
    QCOMPARE(written.value(Param::NUMBER_RETRANS), bytes({7}));
    QCOMPARE(written.value(Param::ACTIVATION_TYPE), activation);

    // The change made meanwhile is still shown, and goes with the next one.
    if (!after.startsWith("import")) {
        QCOMPARE(repeats->currentData().toInt(), 9);
        device->answers.clear();
        QVERIFY(device->apply());
        QCOMPARE(sim->value(Param::NUMBER_RETRANS), bytes({9}));
    }
}

// Device A's settings put on device B: Apply pressed as soon as B shows
// connected, while the connection still reads its keys on a slow line, and
// answered Ok. B keeps its own keys, and the keys window shows them, as when
// Apply is pressed once the keys are in.
void TestConnection::applyWhileTheKeysAreReadKeepsTheDevicesOwn_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("whileRead");
    QTest::newRow("type 1, while the keys are read") << int(DEV_KV31) << true;
    QTest::newRow("type 50, while the keys are read") << int(DEV_OPW_V2) << true;
    QTest::newRow("type 1, once the keys are in") << int(DEV_KV31) << false;
}

void TestConnection::applyWhileTheKeysAreReadKeepsTheDevicesOwn()
{
    QFETCH(int, type);
    QFETCH(bool, whileRead);
    makeWindow(uint8_t(type));
    const QList<int> keys = KeysSettingsWindow::settingIds();
    QVERIFY(connectAndGetDeviceA());
    press("DisconnectFromDeviceBtn");
    const Records own = giveKeys(*sim, 0x30); // device B on the same line

    if (whileRead) {
        QVERIFY(connectWhileTheKeysAreRead());
    } else {
        QVERIFY(connectDevice());
        QVERIFY(waitPolls(1));
    }
    shownMessages().clear();
    device->answers = {QMessageBox::Ok};
    QVERIFY(device->apply());
    QVERIFY(shownMessages().first().text.startsWith(QStringLiteral("The settings shown were not read from this device")));

    const Records written = sim->lastWriteAllRecords();
    for (const int id : keys) {
        QCOMPARE(written.value(id), own.value(id));
        QCOMPARE(sim->value(uint16_t(id)), own.value(id));
    }
    KeysSettingsWindow shown(window);
    QCOMPARE(shown.findChild<QLineEdit *>("AppKeyEdit")->text(),
             QString::fromLatin1(own.value(Param::MODIFIED_APPKEY).toHex().toUpper()));
}

// The device answers the read of its AppKey with a frame of an unknown kind
// or a value of another size: at connection of device B after device A, or
// after Reset keys. The user is told once; an Apply pressed while the read
// waits is not sent; the next Apply asks about the key; nothing is written
// until the user says so.
void TestConnection::keyTheDeviceDidNotGiveIsToldAndAsked_data()
{
    QTest::addColumn<bool>("reset");      // after Reset keys, else at connection of device B
    QTest::addColumn<bool>("wrongSize");  // else a frame of an unknown kind
    QTest::addColumn<bool>("applyWhile"); // Apply pressed while the read waits, else once it ended
    QTest::addColumn<bool>("russian");
    QTest::newRow("device B, unknown kind, Apply while it is read") << false << false << true << false;
    QTest::newRow("device B, wrong size, Apply once it ended") << false << true << false << false;
    QTest::newRow("Reset keys, unknown kind, Apply at once") << true << false << true << false;
    QTest::newRow("Reset keys, wrong size, Apply later") << true << true << false << false;
    QTest::newRow("Reset keys, in Russian, Apply at once") << true << true << true << true;
}

void TestConnection::keyTheDeviceDidNotGiveIsToldAndAsked()
{
    QFETCH(bool, reset);
    QFETCH(bool, wrongSize);
    QFETCH(bool, applyWhile);
    QFETCH(bool, russian);
    makeWindow(DEV_KV31);
    const QList<int> keys = KeysSettingsWindow::settingIds();
    QVERIFY(connectAndGetDeviceA());
    if (russian)
        child<QAction>(window, "Russian")->trigger();
    const QByteArray shown = parameterBytesCopy(Param::MODIFIED_APPKEY);
    if (wrongSize)
        sim->answerSizeFor.insert(Param::MODIFIED_APPKEY, 4);
    else
        sim->answerKindFor.insert(Param::MODIFIED_APPKEY, 0x1E);
    const auto writeAlls = [this] {
        return std::count_if(sim->received.cbegin(), sim->received.cend(),
                             [](const SimHostFrame &frame) { return frame.command == LinkFrame::CmdWriteAll; });
    };
    const qsizetype appliedBefore = writeAlls();
    shownMessages().clear();
    if (reset) {
        Records newKeys;
        for (const int id : keys)
            newKeys.insert(id, QByteArray(FindSettingRecord(uint16_t(id))->size, char(0x50 + id)));
        QMap<uint16_t, QByteArray> taken;
        for (auto key = newKeys.cbegin(); key != newKeys.cend(); ++key)
            taken.insert(uint16_t(key.key()), key.value());
        sim->valuesOnCommand.insert(CMD_RESET_KEYS, taken);
        press("ResetKeysBtn");
        if (applyWhile)
            press("ApplySettingsBtn"); // every setting shown was read: nothing to ask
    } else {
        press("DisconnectFromDeviceBtn");
        giveKeys(*sim, 0x30); // device B on the same line
        if (applyWhile) {
            QVERIFY(connectWhileTheKeysAreRead());
            press("ApplySettingsBtn"); // no Get of B yet: asked, and answered Ok
        } else {
            QVERIFY(connectDevice());
        }
    }
    const QString name = QStringLiteral("AppKey (MODIFIED_APPKEY)"); // the caption reads alike in Russian
    const QString told =
        russian ? QStringLiteral("Не удалось прочитать из устройства: %1. Показанное значение — не то, что хранит "
                                 "устройство. «Применить настройки», которое ждало это значение, не отправлено, "
                                 "поэтому ничего не записано. Повторное «Применить настройки» сначала спросит о нём.")
                      .arg(name)
        : applyWhile ? QStringLiteral("%1 could not be read from the device; the value shown is not the device's own. "
                                      "Apply settings, which was waiting for it, was not sent, so nothing was written. "
                                      "Apply settings again asks about it first.")
                           .arg(name)
                     : QStringLiteral("%1 could not be read from the device; the value shown is not the device's own.")
                           .arg(name);
    QVERIFY(waitMessage(told));
    QVERIFY(device->waitFor([this] { return window->exchanger()->pendingRequests().isEmpty(); }));
    QCOMPARE(std::count_if(shownMessages().cbegin(), shownMessages().cend(),
                           [](const DeviceWindow::Message &m) { return m.text.contains(QLatin1String("MODIFIED_APPKEY")); }),
             qsizetype(1));
    QCOMPARE(writeAlls(), appliedBefore);
    QCOMPARE(parameterBytesCopy(Param::MODIFIED_APPKEY), shown);
    QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>(window, "loadingWidget")->isHidden(), kWaitMs);

    // The next Apply asks first; Cancel writes nothing.
    shownMessages().clear();
    device->answers = {QMessageBox::Cancel};
    press("ApplySettingsBtn");
    QCOMPARE(shownMessages().size(), 1);
    QCOMPARE(shownMessages().first().icon, QMessageBox::Warning);
    if (reset && !russian)
        QCOMPARE(shownMessages().first().text,
                 QStringLiteral("This setting was not read from this device, nor given by a settings file or by "
                                "you: %1.\n\nApply settings would write the value shown for it, which may not be what "
                                "the device holds. Apply the settings anyway?")
                     .arg(name));
    QVERIFY(!writeAllQueued(window));
    QVERIFY(waitPolls(1));
    QCOMPARE(writeAlls(), appliedBefore);
    if (reset)
        QCOMPARE(sim->value(Param::MODIFIED_APPKEY), QByteArray(16, char(0x50 + Param::MODIFIED_APPKEY)));
}

// Device A's settings file imported onto device B while B's keys are still
// read, then Apply: the file holds no keys, and the keys B's reads bring go
// out, so the question names none of them.
void TestConnection::importThenApplyWhileTheKeysAreReadAsksNothingOfThem()
{
    makeWindow(DEV_KV31);
    const QList<int> keys = KeysSettingsWindow::settingIds();
    QVERIFY(connectAndGetDeviceA());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deviceA.nlsf"));
    {
        FileDialogAnswer answer(path);
        window->saveSettingsToFile();
    }
    press("DisconnectFromDeviceBtn");
    const Records own = giveKeys(*sim, 0x30); // device B

    // B's key read waits on a slow line while the file is imported.
    QVERIFY(connectWhileTheKeysAreRead());
    {
        FileDialogAnswer answer(path);
        window->loadSettingsFromFile();
    }
    QVERIFY(!window->exchanger()->settingsReadsWillBring().isEmpty());
    shownMessages().clear();
    QVERIFY(device->apply());
    for (const DeviceWindow::Message &message : std::as_const(shownMessages()))
        QVERIFY2(!message.text.contains(QLatin1String("MODIFIED_")), qPrintable(message.text));
    QCOMPARE(shownMessages().last().text, QStringLiteral("Device settings applied"));
    const Records written = sim->lastWriteAllRecords();
    for (const int id : keys)
        QCOMPARE(written.value(id), own.value(id));
}

// A Get or an Apply that still waits behind one that ended keeps the busy
// indicator and its text until it ends too.
void TestConnection::busyIndicatorStaysWhileARequestWaits_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("text");
    QTest::newRow("Apply, then Apply") << "ApplySettingsBtn" << "Apply settings...";
    QTest::newRow("Apply, then Get") << "DownloadSettingsBtn" << "Load settings...";
}

void TestConnection::busyIndicatorStaysWhileARequestWaits()
{
    QFETCH(QString, second);
    QFETCH(QString, text);
    makeWindow(DEV_KV31);
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());
    QWidget *busy = child<QWidget>(window, "loadingWidget");
    QLabel *busyText = child<QLabel>(window, "busyText");

    // Both wait behind a poll on a held line; the second is held in turn
    // when the first has ended.
    int applied = 0;
    QObject::connect(window->exchanger(), &DeviceExchanger::settingsApplied, sim, [this, &applied] {
        if (++applied == 1)
            sim->silentFrames = 1;
    });
    sim->silentFrames = 1;
    window->exchanger()->LoadState();
    press("ApplySettingsBtn");
    if (second == QLatin1String("ApplySettingsBtn"))
        press("ApplySettingsBtn");
    else
        emit button(window, "DownloadSettingsBtn")->clicked(false);
    QVERIFY(device->waitFor([&applied] { return applied == 1; }));
    QTest::qWait(50); // the first's end reaches the window
    QVERIFY(window->exchanger()->isReadingSettings() || window->exchanger()->isApplyingSettings());
    QVERIFY(!busy->isHidden());
    QCOMPARE(busyText->text(), text);

    QTRY_VERIFY_WITH_TIMEOUT(busy->isHidden(), kWaitMs);
    QVERIFY(!window->exchanger()->isReadingSettings() && !window->exchanger()->isApplyingSettings());
    QCOMPARE(applied, second == QLatin1String("ApplySettingsBtn") ? 2 : 1);
}

// An edit still under way when the language changes is finished as the
// user's: the neighbour its rule moves is the user's too, and goes out.
void TestConnection::languageSwitchFinishesTheEditUnderWay()
{
    makeWindow(DEV_ZP71);
    sim->setValue(Param::LIMIT_LOW, bytes({0xE8, 0x03}));  // 1000
    sim->setValue(Param::LIMIT_HIGH, bytes({0xDC, 0x05})); // 1500
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(2));
    QVERIFY(device->getSettings());
    auto *low = child<QSpinBox>(window, "ZP71_CurrentLowThreshold");
    QVERIFY(low->isEnabled());
    low->setValue(2000); // typed, the cursor still in the field

    child<QAction>(window, "Russian")->trigger();
    QCOMPARE(readField(field(Param::LIMIT_LOW)), std::optional<qint64>(2000));
    QCOMPARE(readField(field(Param::LIMIT_HIGH)), std::optional<qint64>(2001));
    child<QAction>(window, "English")->trigger();
    QVERIFY(device->apply());
    QCOMPARE(sim->value(Param::LIMIT_LOW), bytes({0xD0, 0x07}));
    QCOMPARE(sim->value(Param::LIMIT_HIGH), bytes({0xD1, 0x07}));
}

void TestConnection::languageSwitchKeepsEveryEdit()
{
    makeWindow(DEV_KV31);
    sim->setValue(Param::TX_POWER, bytes({1}));                      // 14 dBm
    sim->setValue(Param::ADR, bytes({1}));                           // on
    sim->setValue(Param::COLLECTION_PERIOD, bytes({1}));             // 1 hour
    sim->setValue(Param::TIMEZONE, bytes({0xB4, 0x00}));             // +180 min
    sim->setValue(Param::PULSE_FILTER1, bytes({10, 0, 10, 0}));
    sim->setValue(Param::PULSE_FILTER2, bytes({0, 0, 0, 0}));        // shown as 2 / 2
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(device->getSettings());
    const QMap<int, QByteArray> onDevice = settingsOf(*sim, DEV_KV31);

    // The technician's edits: on the LoRaWAN tab and on the page.
    const auto choose = [this](const char *list, int code) {
        QComboBox *box = combo(window, list);
        QVERIFY2(box && box->findData(code) >= 0, list);
        box->setCurrentIndex(box->findData(code));
    };
    choose("TxPower", 0);              // 20 dBm
    choose("ADREnabled", 2);           // off
    choose("KV31_CollectionPeriod", 6); // 15 minutes
    choose("KV31_TimeZone", -120);
    window->currentDevicePage()->findChild<InputsSettingsWidget *>()->inputForms(0).pulseDuration->setValue(50);

    child<QAction>(window, "Russian")->trigger();
    child<QAction>(window, "English")->trigger();

    // Nothing was sent; the rebuilt page and lists show every edit.
    QVERIFY(!writeAllQueued(window));
    QCOMPARE(settingsOf(*sim, DEV_KV31), onDevice);
    QCOMPARE(combo(window, "TxPower")->currentData().toInt(), 0);
    QCOMPARE(combo(window, "ADREnabled")->currentData().toInt(), 2);
    QCOMPARE(combo(window, "KV31_CollectionPeriod")->currentData().toInt(), 6);
    QCOMPARE(combo(window, "KV31_TimeZone")->currentData().toInt(), -120);
    const InputForms &input1 = window->currentDevicePage()->findChild<InputsSettingsWidget *>()->inputForms(0);
    QCOMPARE(input1.pulseDuration->value(), 50);
    QCOMPARE(input1.pauseDuration->value(), 10);
    QCOMPARE(readField(field(Param::TX_POWER)), std::optional<qint64>(0));
    QCOMPARE(readField(field(Param::TIMEZONE).signedValue()), std::optional<qint64>(-120));

    // Apply sends the edits; what nobody edited goes back as read.
    QVERIFY(device->apply());
    QCOMPARE(sim->value(Param::TX_POWER), bytes({0}));
    QCOMPARE(sim->value(Param::ADR), bytes({2}));
    QCOMPARE(sim->value(Param::COLLECTION_PERIOD), bytes({6}));
    QCOMPARE(sim->value(Param::TIMEZONE), bytes({0x88, 0xFF}));
    QCOMPARE(sim->value(Param::PULSE_FILTER1), bytes({50, 0, 10, 0}));
    QCOMPARE(sim->value(Param::PULSE_FILTER2), bytes({0, 0, 0, 0}));
}

void TestConnection::identificationGivingUpClosesThePort()
{
    makeWindow(DEV_KV31);
    sim->answerOtherId = -1; // every read answered for the id after the one asked
    press("ConnectToDeviceBtn");
    QVERIFY(waitMessage(QStringLiteral("The device on %1 did not report its type, so it could not be identified. "
                                       "The port was closed; press Connect to try again.")
                            .arg(window->exchanger()->getPortName())));
    QCOMPARE(shownMessages().size(), 1);
    QCOMPARE(shownMessages().first().icon, QMessageBox::Critical);
    QVERIFY(!window->exchanger()->isPortOpen());
    QVERIFY(!window->isConnected());
    QVERIFY(button(window, "ConnectToDeviceBtn")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>(window, "loadingWidget")->isHidden(), kWaitMs);

    // Connect starts afresh.
    sim->answerOtherId = 0;
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QCOMPARE(shownMessages().size(), 1);
}

void TestConnection::disconnectEmptiesLabelsAndUnlocks()
{
    makeWindow(DEV_KV31);
    sim->setValue(1017, bytes({4}));
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QObject *w = window;
    QVERIFY(!label(w, "DevEUI").isEmpty());

    press("DisconnectFromDeviceBtn");
    QVERIFY(!window->isConnected());
    QVERIFY(!window->exchanger()->isPortOpen());
    QVERIFY(!window->pollingTimer()->isActive());
    for (const char *name : {"DevModel", "DevAdd", "DevEUI", "AppEUI", "AppKey", "AppSKey", "NwkSKey", "DeviceTime",
                             "DeviceFirmware", "JoinStatus", "protocolVersion", "JoinDevAddr", "fskKey",
                             "PacketCounter"})
        QVERIFY2(label(w, name).isEmpty(), name);
    QCOMPARE(label(w, "GwCnt"), QStringLiteral("4"));
    QVERIFY(combo(w, "DeviceModel")->isEnabled());
    QVERIFY(button(w, "ConnectToDeviceBtn")->isEnabled());
    QVERIFY(!button(w, "DisconnectFromDeviceBtn")->isEnabled());
    QVERIFY(!window->currentDevicePage()->deviceConnected);
    QVERIFY(shownMessages().isEmpty());
}

void TestConnection::firmwareCheckComparesTheNewDevicesVersion()
{
    makeWindow(DEV_KV31);
    sim->setValue(1009, QByteArray("KV-31 1.5"));
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    // Checked once the state answer has been handled.
    QTRY_COMPARE_WITH_TIMEOUT(window->checkedFirmware, QStringList({"KV-31 1.5"}), kWaitMs);

    QCOMPARE(label(window, "GwCnt"), QStringLiteral("0"));
    press("DisconnectFromDeviceBtn");
    // Another device on the same port, with its own version and without a
    // protocol version.
    sim->setValue(1009, QByteArray("KV-31 1.9"));
    sim->setValue(1105, bytes({0x1A, 0x9C, 0, 0}));
    QVERIFY(connectDevice());
    // Until the new device's first poll, nothing of the old one is shownMessages().
    QCOMPARE(label(window, "GwCnt"), QString());
    QVERIFY(waitPolls(2));
    QTRY_COMPARE_WITH_TIMEOUT(window->checkedFirmware, QStringList({"KV-31 1.5", "KV-31 1.9"}), kWaitMs);
    QCOMPARE(label(window, "DeviceFirmware"), QStringLiteral("KV-31 1.9"));
    QCOMPARE(label(window, "protocolVersion"), QStringLiteral("unknown"));
}

void TestConnection::newPageLearnsLevelAtFirstPollOfSameMajor()
{
    makeWindow(DEV_KV31, true);
    sim->setValue(1009, QByteArray("KV-31 2.1"));
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QCOMPARE(window->firmwareLevel(), 2);
    press("DisconnectFromDeviceBtn");

    // A device of another type with the same major number.
    sim->setDeviceType(DEV_KV32);
    sim->setValue(1009, QByteArray("KV-32 2.4"));
    QVERIFY(connectDevice());
    auto *page = static_cast<LevelPage *>(window->currentDevicePage());
    QCOMPARE(combo(window, "DeviceModel")->currentData().toInt(), int(DEV_KV32));
    const int toldAtBuild = page->levels.size();
    QVERIFY(waitPolls(2));
    QCOMPARE(page->levels.size(), toldAtBuild + 1);
    QCOMPARE(page->levels.last(), 2);
    QCOMPARE(page->stateLevels.last(), 2);
}

void TestConnection::deviceBehindDongleGetsItsOwnCheck()
{
    makeWindow(DEV_FSK_DONGLE);
    sim->dongleTarget = DEV_KV31_V2;
    sim->setValue(1009, QByteArray("FSK 1.0"));
    // The device behind the dongle answers from its second type read on.
    connect(sim, &SimDevice::hostFrame, this, [this] {
        if (sim->readIds().count(1007) >= 2)
            sim->setValue(1009, QByteArray("KV-31 5.2"));
    });
    QVERIFY(connectDevice());
    QComboBox *devices = combo(window, "DeviceModel");
    QTRY_COMPARE_WITH_TIMEOUT(devices->currentData().toInt(), int(DEV_KV31_V2), kWaitMs);
    QVERIFY(window->currentDevicePage());
    QTRY_VERIFY_WITH_TIMEOUT(window->currentDevicePage()->deviceConnected, kWaitMs);
    const int checksBefore = window->checkedFirmware.size();
    QVERIFY(waitPolls(2));
    QTRY_COMPARE_WITH_TIMEOUT(window->checkedFirmware.size(), checksBefore + 1, kWaitMs);
    QCOMPARE(window->checkedFirmware.last(), QStringLiteral("KV-31 5.2"));
    QCOMPARE(label(window, "DeviceFirmware"), QStringLiteral("KV-31 5.2"));
}

void TestConnection::disconnectOverRadioLinkOnlyEndsRadioLink()
{
    makeWindow(DEV_KV31);
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    // This type's poll does not read FSK_EXCHANGE, so the host's value stands.
    uint8_t *exchange = FindSettingRecord(1149)->storage;
    *exchange = 1;
    QVERIFY(waitPolls(1));
    QObject *w = window;
    QVERIFY(!child<QWidget>(w, "fskStatesGroup")->isHidden());
    QVERIFY(!button(w, "LinkCheckBtn")->isEnabled());

    press("DisconnectFromDeviceBtn");
    QTRY_VERIFY_WITH_TIMEOUT(sim->commands().contains(34), kWaitMs);
    QVERIFY(window->isConnected());
    QVERIFY(window->exchanger()->isPortOpen());

    *exchange = 0;
    press("DisconnectFromDeviceBtn");
    QVERIFY(!window->isConnected());
    QVERIFY(!window->exchanger()->isPortOpen());
}

// A file under way in-band holds the queue, so a command that ends the radio
// link would wait behind it for good: Disconnect ends the transfer, told in
// its window, and closes the line.
void TestConnection::disconnectOverRadioLinkEndsATransfer()
{
    makeWindow(DEV_KV31);
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    DeviceExchanger *link = window->exchanger();
    link->setTimings(fastTimings(60000));
    *FindSettingRecord(1149)->storage = 1; // FSK_EXCHANGE, which this type's poll leaves alone
    sim->silentFrames = -1;                // the transfer's start is never answered
    QVERIFY(link->SendBinaryData(firmwareImage(1000)));

    press("DisconnectFromDeviceBtn");
    QVERIFY(!window->isConnected());
    QVERIFY(!link->isPortOpen());
    QVERIFY(!link->isFileTransferRunning());
    QVERIFY(!sim->commands().contains(34));
    FirmwareUpdWindow *progress = window->firmwareWindow();
    QCOMPARE(progress->text(), QStringLiteral("Sending file error: the device was disconnected before the transfer "
                                              "ended."));
    QVERIFY(progress->okEnabled());
}

// Three damaged frames in one read end the link inside the receive path;
// its box opens only once the link is done there, after it has said that
// the device is disconnected.
void TestConnection::linkLossFromDamagedFramesToldOnceReceived()
{
    makeWindow(DEV_KV31);
    QVERIFY(connectDevice());
    DeviceExchanger *link = window->exchanger();
    link->setTimings(fastTimings(60000)); // no time-out comes first
    QVERIFY(waitPolls(2));
    QSignalSpy disconnected(link, &DeviceExchanger::DeviceDisconnected);
    int disconnectedAtBox = -1;
    device->onMessage = [&](const DeviceWindow::Message &) {
        if (disconnectedAtBox < 0)
            disconnectedAtBox = int(disconnected.count());
    };
    sim->silentFrames = -1;
    const int before = int(sim->received.size());
    QTRY_VERIFY_WITH_TIMEOUT(sim->received.size() > before && link->isWaitingForAnswer(), kWaitMs);
    QByteArray damaged = LinkFrame::build(LinkFrame::CmdParamValue, QByteArray(8, '\0'));
    damaged[damaged.size() - 1] = char(damaged[damaged.size() - 1] ^ 0x5A);
    sim->sendRaw(damaged.repeated(3));

    QTRY_VERIFY_WITH_TIMEOUT(!window->isConnected(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(shownMessages().size(), 1, kWaitMs);
    QCOMPARE(shownMessages().first().text, QStringLiteral("Connection with device is lost"));
    QCOMPARE(disconnectedAtBox, 1);
}

void TestConnection::boxOfARequestEndedAtItsTimeoutOpensOutsideTheLink_data()
{
    QTest::addColumn<QString>("behind"); // the request queued behind the join
    QTest::newRow("write-all") << "A";
    QTest::newRow("password") << "P1234";
}

// A join the device answers only with a frame of an unknown kind is ended at
// its time-out and told in a box. The box opens once the link is done with
// the time-out, and a poll tick while it is open sends nothing that is on
// the wire already: each request goes once.
void TestConnection::boxOfARequestEndedAtItsTimeoutOpensOutsideTheLink()
{
    QFETCH(QString, behind);
    makeWindow(DEV_KV31);
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    DeviceExchanger *link = window->exchanger();
    QVERIFY(quietenLink());
    const QString told = QStringLiteral("The device did not confirm \"Join network\" (command 0): it answered with "
                                        "a frame of an unknown kind (0x20) and gave no result.");
    int boxes = 0;
    bool handlingAtBox = true;
    bool nextOnWireAtBox = false; // the link had gone on before the box held anything
    device->onMessage = [&](const DeviceWindow::Message &message) {
        if (message.text != told)
            return;
        ++boxes;
        handlingAtBox = link->isHandling();
        nextOnWireAtBox = link->isWaitingForAnswer();
        link->LoadState(); // the polling timer ticks while the user reads
        QTest::qWait(300);
    };
    sim->silentFrames = 1;
    const int before = int(sim->received.size());
    link->SendCommand(CMD_JOIN_NETWORK);
    if (behind == "A")
        link->SaveSettings();
    else
        link->SendPassword(1234);
    QVERIFY(device->waitFor([&] { return sim->received.size() > before; }));
    sim->sendRaw(LinkFrame::build(0x20, QByteArray(5, '\0')));

    QVERIFY(device->waitFor([&] { return boxes == 1; }));
    QVERIFY(device->waitFor([link] { return link->pendingRequests().isEmpty() && !link->isWaitingForAnswer(); }));
    QTest::qWait(200); // anything still to come has come
    QStringList wire;
    for (qsizetype i = before; i < sim->received.size(); ++i)
        wire << LinkHarness::describe(sim->received.at(i));
    QCOMPARE(wire.count("C0"), 1);
    QCOMPARE(wire.count(behind), 1);
    QVERIFY(!handlingAtBox);
    QVERIFY(nextOnWireAtBox);
    QCOMPARE(boxes, 1);
}

void TestConnection::unconfirmedCommandIsNamedByItsButton_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("answered"); // with a frame of an unknown kind; else never
    QTest::addColumn<QString>("told");
    QTest::newRow("English") << "English" << "ResetKeysBtn" << true
                             << "The device did not confirm \"Reset keys to default\" (command 9): it answered with a "
                                "frame of an unknown kind (0x20) and gave no result.";
    QTest::newRow("Russian") << "Russian" << "ResetKeysBtn" << true
                             << "Устройство не подтвердило «Сбросить ключи» (команда 9): оно ответило кадром "
                                "неизвестного типа (0x20) и не сообщило результат.";
    // Each input's row has a Reset button of its own: the one the device
    // never confirms is told by its row, not by its command's number alone.
    QTest::newRow("a row's Reset, English")
        << "English" << "kv31ResetPulse3" << false
        << "The device did not confirm \"Input 3 pulse count, Reset\" (command 6): it gave no answer.";
    QTest::newRow("a row's Reset, Russian")
        << "Russian" << "kv31ResetPulse3" << false
        << "Устройство не подтвердило «Количество импульсов на входе 3, Сбросить» (команда 6): оно не ответило.";
}

// A command the user asked for by a button and the device did not confirm
// is told by the button's text, in the language shown, its number in
// brackets.
void TestConnection::unconfirmedCommandIsNamedByItsButton()
{
    QFETCH(QString, language);
    QFETCH(QString, button);
    QFETCH(bool, answered);
    QFETCH(QString, told);
    makeWindow(DEV_KV31);
    child<QAction>(window, language.toLatin1().constData())->trigger();
    device->choosePort();
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QVERIFY(quietenLink());
    sim->silentFrames = answered ? 1 : -1;
    const int before = int(sim->received.size());
    // The language switch built the page anew: its buttons are looked up now.
    press(button.toLatin1().constData());
    QVERIFY(device->waitFor([&] { return sim->received.size() > before; }));
    if (answered)
        sim->sendRaw(LinkFrame::build(0x20, QByteArray(5, '\0')));
    QVERIFY(waitMessage(told));
    QCOMPARE(textsOf(shownMessages()).count(told), 1);
    child<QAction>(window, "English")->trigger();
}

// The firmware check of a device's first poll waits behind a box that is
// open; a device connected meanwhile in its place is not checked with the
// first device's version, only with its own.
void TestConnection::firmwareCheckWaitingBehindABoxIsForItsOwnDevice()
{
    makeWindow(DEV_KV31);
    sim->setValue(1009, QByteArray("KV-31 1.5"));
    sim->setValue(1001, QByteArray::fromHex("0000000000000001")); // DEVEUI
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QTRY_COMPARE_WITH_TIMEOUT(window->checkedFirmware, QStringList({"KV-31 1.5"}), kWaitMs);

    bool swapped = false;
    device->onMessage = [&](const DeviceWindow::Message &message) {
        if (swapped || message.text != QLatin1String("Device settings received"))
            return;
        swapped = true;
        // While the box is open, two more devices take the port in turn,
        // each until its first poll.
        for (const char *version : {"KV-31 1.7", "KV-31 1.9"}) {
            press("DisconnectFromDeviceBtn");
            sim->setValue(1009, QByteArray(version));
            sim->setValue(1001, QByteArray(7, '\0') + char(version[8]));
            QVERIFY(connectDevice());
            QVERIFY(waitPolls(1));
        }
        QCOMPARE(window->checkedFirmware.size(), 1); // both checks wait behind this box
    };
    QVERIFY(device->getSettings());
    QVERIFY(swapped);
    QVERIFY(device->waitFor([this] { return window->checkedFirmware.size() >= 2; }));
    QTest::qWait(200); // anything still to come has come
    QCOMPARE(window->checkedFirmware, QStringList({"KV-31 1.5", "KV-31 1.9"}));
}

// The device refuses Apply and is pulled right behind its answer: the port's
// failure arrives before the answer's message is shown, and still comes
// second.
void TestConnection::messagesKeepTheOrderOfTheirCauses()
{
    makeWindow(DEV_KV31);
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    DeviceExchanger *link = window->exchanger();
    auto *port = link->findChild<QSerialPort *>();
    QVERIFY(port);
    sim->writeAllResult = 4;
    connect(
        link, &DeviceExchanger::settingsApplied, window,
        [port] {
            QMetaObject::invokeMethod(
                port, [port] { emit port->errorOccurred(QSerialPort::ResourceError); }, Qt::QueuedConnection);
        },
        Qt::SingleShotConnection);
    shownMessages().clear();
    link->SaveSettings();

    QTRY_COMPARE_WITH_TIMEOUT(shownMessages().size(), 2, kWaitMs);
    QCOMPARE(shownMessages().at(0).text, QStringLiteral("Access denied"));
    QCOMPARE(shownMessages().at(1).text, QStringLiteral("Connection with device is lost"));
    QVERIFY(!window->isConnected());
}

void TestConnection::connectWithoutPortSaysWhy_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("portsListed");
    QTest::addColumn<bool>("busyPortFound");
    QTest::addColumn<QString>("text");
    QTest::newRow("Simple, no device found")
        << "S" << int(DEV_KV31) << true << false
        << "No device was found. Check that the device is plugged in and press Connect again; a device on another "
           "port can be chosen in Advanced mode.";
    // The link's own message says it all.
    QTest::newRow("Simple, the device's port busy")
        << "S" << int(DEV_KV31) << true << true << "Device is found, but it's busy";
    QTest::newRow("Simple, a type whose port the user chooses")
        << "S" << int(DEV_OPW) << true << false
        << "This device is connected through a port you choose: switch to Advanced mode (menu Mode) and choose its "
           "port in the port list.";
    QTest::newRow("Advanced, ports listed, none chosen")
        << "A" << int(DEV_KV31) << true << false << "Choose the device's port in the port list, then press Connect.";
    QTest::newRow("Advanced, no port at all")
        << "A" << int(DEV_KV31) << false << false
        << "No serial port was found. Plug the device in, press the refresh button beside the port list and choose "
           "its port.";
}

void TestConnection::connectWithoutPortSaysWhy()
{
    QFETCH(QString, mode);
    QFETCH(int, type);
    QFETCH(bool, portsListed);
    QFETCH(bool, busyPortFound);
    QFETCH(QString, text);
    QSettings().clear();
    set_default_settings();
    CurrentDeviceType = 0;
    QSettings().setValue(QStringLiteral("AppMode"), mode);
    Window plain(false);
    window = &plain;
    QList<DeviceWindow::Message> shown;
    UiPrompts::setMessageHandler([&shown](QWidget *, QMessageBox::Icon icon, const QString &title,
                                          const QString &text, QMessageBox::StandardButtons) {
        shown.append({icon, title, text});
        return QMessageBox::Ok;
    });
    // No port with the device's USB identity anywhere, or one that will not open.
    window->exchanger()->setPortLister([busyPortFound] {
        QList<SerialPortIdentity> found;
        if (busyPortFound) {
            SerialPortIdentity port;
            port.name = QStringLiteral("/dev/nonexistent-serial-port");
            port.vendorId = DeviceExchanger::kUsbVendorId;
            port.productId = DeviceExchanger::kUsbProductId;
            found << port;
        }
        return found;
    });
    combo(window, "DeviceModel")->setCurrentIndex(combo(window, "DeviceModel")->findData(type));
    QComboBox *ports = combo(window, "DeviceCOM");
    ports->clear();
    if (portsListed)
        ports->addItem(QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB0"));
    ports->setCurrentIndex(-1);
    QSignalSpy stopped(window, &MainWindow::stopLoading);
    press("ConnectToDeviceBtn");
    // A busy port: the link's error and its message each stop the indicator.
    QCOMPARE(stopped.count(), busyPortFound ? 2 : 1);
    QCoreApplication::processEvents();
    QVERIFY(child<QWidget>(window, "loadingWidget")->isHidden());
    QVERIFY(!window->isConnected());
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().icon, busyPortFound ? QMessageBox::Critical : QMessageBox::Warning);
    QCOMPARE(shown.first().text, text);
    UiPrompts::setMessageHandler({});
    window = nullptr;
}

int main(int argc, char *argv[])
{
    return runMainWindowTest<TestConnection>(argc, argv);
}

#include "tst_connection.moc"
