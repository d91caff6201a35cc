// Main window end to end with the real link and serial port against the
// simulated device: connecting, polling, the information tab, reading and
// applying LoRaWAN settings, device commands, link loss and disconnection.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTimeZone>

#include "DevicesInterface.h"
#include "FSKDongle.h"
#include "deviceexchanger.h"
#include "fake_system.h"
#include "mainwindow.h"
#include "simdevice.h"
#include "simdevice_harness.h"
#include "uiprompts.h"
#include "widgetlookup.h"
#include "mainwindowtest.h"

namespace {

struct Shown {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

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


QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(char(v));
    return out;
}

constexpr int kAnswerTimeoutMs = 400;
constexpr int kWaitMs = 30000;

} // namespace

class TestConnection : public QObject
{
    Q_OBJECT

    QList<Shown> shown;
    std::unique_ptr<SimDevice> sim;
    std::unique_ptr<Window> window;
    int polls = 0;

    // An Advanced-mode window with the simulator's pty as its chosen port.
    void makeWindow(uint8_t type, bool recordingPages = false);
    bool connectDevice();
    bool waitPolls(int count);
    bool waitMessage(const QString &text);
    void press(const char *name) { emit button(window.get(), name)->pressed(); }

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
    void disconnectEmptiesLabelsAndUnlocks();
    void firmwareCheckComparesTheNewDevicesVersion();
    void newPageLearnsLevelAtFirstPollOfSameMajor();
    void deviceBehindDongleGetsItsOwnCheck();
    void disconnectOverRadioLinkOnlyEndsRadioLink();
    void connectWithoutChosenPortOnlyStopsIndicator();
};

void TestConnection::init()
{
    QSettings store;
    store.clear();
    store.setValue(QStringLiteral("AppMode"), QStringLiteral("A"));
    store.sync();
    set_default_settings();
    CurrentDeviceType = 0;
    shown.clear();
    polls = 0;
    UiPrompts::setMessageHandler([this](QWidget *, QMessageBox::Icon icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons) {
        shown.append({icon, title, text});
        return QMessageBox::Ok;
    });
}

void TestConnection::cleanup()
{
    window.reset();
    sim.reset();
    UiPrompts::setMessageHandler({});
}

void TestConnection::makeWindow(uint8_t type, bool recordingPages)
{
    sim = std::make_unique<SimDevice>(type);
    QVERIFY(sim->isOpen());
    window = std::make_unique<Window>(recordingPages);
    window->exchanger()->setTimings(fastTimings(kAnswerTimeoutMs));
    connect(window->exchanger(), &DeviceExchanger::StateLoaded, this, [this] { ++polls; });
    // A pty is never listed by the port enumeration; the user would see its
    // short name as with any other port.
    QString name = sim->portName();
    name.remove(0, int(qstrlen("/dev/")));
    QComboBox *ports = combo(window.get(), "DeviceCOM");
    ports->addItem(name, name);
    ports->setCurrentIndex(ports->count() - 1);
    window->show();
}

bool TestConnection::connectDevice()
{
    press("ConnectToDeviceBtn");
    return QTest::qWaitFor([this] { return window->isConnected(); }, kWaitMs);
}

bool TestConnection::waitPolls(int count)
{
    const int target = polls + count;
    return QTest::qWaitFor([this, target] { return polls >= target; }, kWaitMs);
}

bool TestConnection::waitMessage(const QString &text)
{
    return QTest::qWaitFor(
        [this, text] {
            for (const Shown &s : std::as_const(shown)) {
                if (s.text == text)
                    return true;
            }
            return false;
        },
        kWaitMs);
}

void TestConnection::connectSelectsRowBuildsPageAndPolls_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("pageClass");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("packetCounter");
    QTest::newRow("KV-31") << int(DEV_KV31) << "KV31" << 2000 << true;
    QTest::newRow("KV-33 without packet counter") << int(DEV_KV33) << "KV33" << 2000 << false;
    QTest::newRow("meter module polled slower") << int(DEV_OPW_V2) << "Betar" << 3000 << true;
}

void TestConnection::connectSelectsRowBuildsPageAndPolls()
{
    QFETCH(int, type);
    QFETCH(QString, pageClass);
    QFETCH(int, interval);
    QFETCH(bool, packetCounter);
    makeWindow(uint8_t(type));
    QSignalSpy started(window.get(), &MainWindow::startLoading);
    QVERIFY(connectDevice());
    QCOMPARE(started.count(), 1);
    QCOMPARE(started.first().first().toString(), QStringLiteral("Connecting..."));

    QComboBox *devices = combo(window.get(), "DeviceModel");
    QCOMPARE(devices->currentData().toInt(), type);
    QVERIFY(window->currentDevicePage());
    QCOMPARE(QString::fromLatin1(window->currentDevicePage()->metaObject()->className()), pageClass);
    QVERIFY(window->currentDevicePage()->deviceConnected);
    QCOMPARE(child<QTabWidget>(window.get(), "tabWidget")->count(), 3);
    QVERIFY(window->pollingTimer()->isActive());
    QCOMPARE(window->pollingTimer()->interval(), interval);
    QVERIFY(!devices->isEnabled());
    QVERIFY(!button(window.get(), "ConnectToDeviceBtn")->isEnabled());
    QVERIFY(!combo(window.get(), "DeviceCOM")->isEnabled());
    QVERIFY(button(window.get(), "DisconnectFromDeviceBtn")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(child<QWidget>(window.get(), "loadingWidget")->isHidden(), kWaitMs);

    QVERIFY(waitPolls(1));
    // Every state of the type is read.
    const QList<uint16_t> read = sim->readIds();
    for (const int id : DeviceTypesStates.values(uint8_t(type))) {
        if (id != 1152 || type >= 128)
            QVERIFY2(read.contains(uint16_t(id)), qPrintable(QString::number(id)));
    }
    QCOMPARE(child<QLabel>(window.get(), "PacketCounter")->isHidden(), !packetCounter);
    QCOMPARE(child<QLabel>(window.get(), "PacketCounterLabel")->isHidden(), !packetCounter);
    QCOMPARE(label(window.get(), "DevModel"), devices->currentText());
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

    QObject *w = window.get();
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

    QObject *w = window.get();
    QComboBox *plans = combo(w, "FreqPlan");
    QTRY_COMPARE_WITH_TIMEOUT(plans->count(), 3, kWaitMs);
    QCOMPARE(plans->itemText(2), QStringLiteral("KZ865"));

    QSignalSpy loading(window.get(), &MainWindow::startLoading);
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
    shown.clear();
    press("ApplySettingsBtn");
    QVERIFY(waitMessage(QStringLiteral("Device settings applied")));
    QCOMPARE(shown.last().title, QStringLiteral("Infomation"));
    QCOMPARE(shown.last().icon, QMessageBox::Information);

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
    QObject *w = window.get();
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
    QVERIFY(shown.isEmpty());
}

void TestConnection::deviceTextReachesLogView()
{
    makeWindow(DEV_KV31);
    QVERIFY(connectDevice());
    sim->sendText("NorqKvP: param id 16 stored\r\n");
    auto *log = child<QPlainTextEdit>(window.get(), "DeviceOutput");
    QTRY_VERIFY_WITH_TIMEOUT(!log->toPlainText().isEmpty(), kWaitMs);
    QVERIFY2(log->toPlainText().endsWith(QLatin1String("]: NorqKvP: param id 16 [TRANS_PERIOD] stored")),
             qPrintable(log->toPlainText()));
}

void TestConnection::silentDeviceIsReportedLostAndControlsUnlock()
{
    makeWindow(DEV_KV31);
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    child<QLabel>(window.get(), "LinkCheckMargin")->clear();
    sim->silentFrames = -1;
    QTRY_VERIFY_WITH_TIMEOUT(!window->isConnected(), kWaitMs);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, QStringLiteral("Connection with device is lost"));
    QCOMPARE(shown.first().title, QStringLiteral("Error"));
    QCOMPARE(shown.first().icon, QMessageBox::Critical);

    QObject *w = window.get();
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

void TestConnection::disconnectEmptiesLabelsAndUnlocks()
{
    makeWindow(DEV_KV31);
    sim->setValue(1017, bytes({4}));
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QObject *w = window.get();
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
    QVERIFY(shown.isEmpty());
}

void TestConnection::firmwareCheckComparesTheNewDevicesVersion()
{
    makeWindow(DEV_KV31);
    sim->setValue(1009, QByteArray("KV-31 1.5"));
    QVERIFY(connectDevice());
    QVERIFY(waitPolls(1));
    QCOMPARE(window->checkedFirmware, QStringList({"KV-31 1.5"}));

    QCOMPARE(label(window.get(), "GwCnt"), QStringLiteral("0"));
    press("DisconnectFromDeviceBtn");
    // Another device on the same port, with its own version and without a
    // protocol version.
    sim->setValue(1009, QByteArray("KV-31 1.9"));
    sim->setValue(1105, bytes({0x1A, 0x9C, 0, 0}));
    QVERIFY(connectDevice());
    // Until the new device's first poll, nothing of the old one is shown.
    QCOMPARE(label(window.get(), "GwCnt"), QString());
    QVERIFY(waitPolls(2));
    QCOMPARE(window->checkedFirmware, QStringList({"KV-31 1.5", "KV-31 1.9"}));
    QCOMPARE(label(window.get(), "DeviceFirmware"), QStringLiteral("KV-31 1.9"));
    QCOMPARE(label(window.get(), "protocolVersion"), QStringLiteral("unknown"));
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
    QCOMPARE(combo(window.get(), "DeviceModel")->currentData().toInt(), int(DEV_KV32));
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
    connect(sim.get(), &SimDevice::hostFrame, this, [this] {
        if (sim->readIds().count(1007) >= 2)
            sim->setValue(1009, QByteArray("KV-31 5.2"));
    });
    QVERIFY(connectDevice());
    QComboBox *devices = combo(window.get(), "DeviceModel");
    QTRY_COMPARE_WITH_TIMEOUT(devices->currentData().toInt(), int(DEV_KV31_V2), kWaitMs);
    QVERIFY(window->currentDevicePage());
    QTRY_VERIFY_WITH_TIMEOUT(window->currentDevicePage()->deviceConnected, kWaitMs);
    const int checksBefore = window->checkedFirmware.size();
    QVERIFY(waitPolls(2));
    QCOMPARE(window->checkedFirmware.size(), checksBefore + 1);
    QCOMPARE(window->checkedFirmware.last(), QStringLiteral("KV-31 5.2"));
    QCOMPARE(label(window.get(), "DeviceFirmware"), QStringLiteral("KV-31 5.2"));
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
    QObject *w = window.get();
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

void TestConnection::connectWithoutChosenPortOnlyStopsIndicator()
{
    QSettings().setValue(QStringLiteral("AppMode"), QStringLiteral("S"));
    window = std::make_unique<Window>(false);
    combo(window.get(), "DeviceModel")->setCurrentIndex(combo(window.get(), "DeviceModel")->findData(int(DEV_OPW)));
    combo(window.get(), "DeviceCOM")->setCurrentIndex(-1);
    QSignalSpy stopped(window.get(), &MainWindow::stopLoading);
    press("ConnectToDeviceBtn");
    QCOMPARE(stopped.count(), 1);
    QCoreApplication::processEvents();
    QVERIFY(child<QWidget>(window.get(), "loadingWidget")->isHidden());
    QVERIFY(!window->isConnected());
    QVERIFY(shown.isEmpty());
}

int main(int argc, char *argv[])
{
    return runMainWindowTest<TestConnection>(argc, argv);
}

#include "tst_connection.moc"
