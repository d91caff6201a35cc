// Main window: form, persistence, user modes, icon sets, device list and pages.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSerialPortInfo>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "DevicesInterface.h"
#include "FSKDongle.h"
#include "FactoryDeviceConstructor.h"
#include "fake_system.h"
#include "mainwindow.h"
#include "waitingspinnerwidget.h"
#include "mainwindowtest.h"

namespace {

// A page that remembers what the window asked of it.
class RecordingPage : public DevicesInterface
{
public:
    // Counts calls to fillCurrentDevSettings.
    int fills = 0;
    // Each level passed to setFirmwareVersion, in call order.
    QList<int> firmwareLevels;
    // Each mode passed to changeAppMod, in call order.
    QStringList modes;
    void collectNewDevSettings() override {}
    void fillCurrentDevSettings() override { ++fills; }
    void updateState(int) override {}
    void setFirmwareVersion(int level) override { firmwareLevels.append(level); }
    void changeAppMod(QString mode) override { modes.append(mode); }
};

// Every device page this window builds through createDevicePage is a RecordingPage, so the slots
// can read what the window called on it.
class RecordingWindow : public MainWindow
{
protected:
    DevicesInterface *createDevicePage() override { return new RecordingPage; }
};

// Finds a descendant of window by object name and type, searching the whole tree; gives null when
// none matches.
template <class T>
T *child(QObject *window, const char *name)
{
    return window->findChild<T *>(QLatin1String(name));
}

QComboBox *deviceList(QObject *window) { return child<QComboBox>(window, "DeviceModel"); }
QTabWidget *tabs(QObject *window) { return child<QTabWidget>(window, "tabWidget"); }

// The device list row whose item data is code, or -1 when the list has no such code.
int rowOf(QObject *window, int code) { return deviceList(window)->findData(code); }

// True when a serial port of that name is present now; tells which stored port a window may keep.
bool portPresent(const QString &name)
{
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        if (info.portName() == name)
            return true;
    }
    return false;
}

// Icons are compared through a 32 by 32 rendering, so two icons built from the same image file
// give equal images.
QImage iconImage(const QIcon &icon) { return icon.pixmap(QSize(32, 32)).toImage(); }

// sync writes the cleared store out at once, so the next window reads an empty store.
void clearStore()
{
    QSettings store;
    store.clear();
    store.sync();
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void formObjectNames_data();
    void formObjectNames();
    void startsWithFormDefaults();
    void persistence_data();
    void persistence();
    void portsListedAheadServeOneWindow();
    void modeSwitchHidesExpertWidgets();
    void darkPaletteSwitchesEveryIcon();
    void factoryBuildsPageOfEachCode_data();
    void factoryBuildsPageOfEachCode();
    void factoryWiresLogPagesOnly();
    void tabRulesForDongleAndCable();
    void meterModuleRowsShowTheirServiceButtons();
    void hiddenEditionIsSelectableButNotOffered();
    void newPageStartsFromImagesAndKnownLevel();
    void replacedPageOutlivesModalRunOfItsDialog();
};

// Each slot starts with an empty store and CurrentDeviceType 0, because some slots set or check
// that global directly.
void TestMainWindow::init()
{
    clearStore();
    CurrentDeviceType = 0;
}

void TestMainWindow::formObjectNames_data()
{
    // One row per form object: its object name and the exact class name it must have.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    const char *const rows[][2] = {
        {"centralWidget", "QWidget"}, {"frame", "QFrame"}, {"NorqLogo", "QLabel"}, {"label", "QLabel"},
        {"DeviceModel", "QComboBox"}, {"comWidget", "QWidget"}, {"DeviceCOM", "QComboBox"},
        {"refreshCOM", "QPushButton"}, {"ConnectToDeviceBtn", "QPushButton"}, {"label_2", "QLabel"},
        {"DisconnectFromDeviceBtn", "QPushButton"}, {"fskStatesGroup", "QGroupBox"}, {"fskRssi", "QLabel"},
        {"fskInSpeed", "QLabel"}, {"fskOutSpeed", "QLabel"}, {"loadingWidget", "QWidget"},
        {"saveSettingsToFile", "QPushButton"}, {"loadSettingsFromFile", "QPushButton"},
        {"DownloadSettingsBtn", "QPushButton"}, {"ApplySettingsBtn", "QPushButton"},
        {"sendFileButton", "QPushButton"}, {"autoConfigGroup", "QGroupBox"},
        {"currentFileDeviceType", "QLabel"}, {"currentFileLabel", "QLabel"}, {"autoLoadSettings", "QCheckBox"},
        {"resetAutoLoad", "QPushButton"}, {"tabWidget", "QTabWidget"}, {"DeviceInfo", "QWidget"},
        {"gridLayout_58", "QGridLayout"}, {"groupBox_2", "QGroupBox"}, {"DevAdd", "QLabel"},
        {"AppSKey", "QLabel"}, {"NwkSKey", "QLabel"}, {"groupBox_3", "QGroupBox"}, {"DevEUI", "QLabel"},
        {"AppEUI", "QLabel"}, {"AppKey", "QLabel"}, {"KeyManagementGroupBox", "QGroupBox"},
        {"EditKeysBtn", "QPushButton"}, {"ResetKeysBtn", "QPushButton"}, {"groupBox_7", "QGroupBox"},
        {"DevModel", "QLabel"}, {"DeviceTime", "QLabel"}, {"DeviceFirmware", "QLabel"},
        {"fwUpdateIcon", "QLabel"}, {"protocolVersionWidget", "QWidget"}, {"protocolVersion", "QLabel"},
        {"betarStates", "QWidget"}, {"opwSerialNumber", "QLabel"}, {"opwSNButton", "QPushButton"},
        {"opwVerifDate", "QLabel"}, {"opwVerifButton", "QPushButton"}, {"prodDateWidget", "QWidget"},
        {"productionDate", "QLabel"}, {"fskKey", "QLabel"}, {"UpdateFirmwareBtn", "QPushButton"},
        {"checkFwUpdates", "QPushButton"}, {"groupBox_5", "QGroupBox"}, {"JoinStatus", "QLabel"},
        {"JoinDevAddr", "QLabel"}, {"PacketCounterLabel", "QLabel"}, {"PacketCounter", "QLabel"},
        {"JoinNetworkBtn", "QPushButton"}, {"LinkCheckGroupBox", "QGroupBox"}, {"DemodMargin", "QLabel"},
        {"LinkCheckMargin", "QLabel"}, {"GwCnt", "QLabel"}, {"LinkCheckBtn", "QPushButton"},
        {"DevOutputGroupBox", "QGroupBox"}, {"DeviceOutput", "QPlainTextEdit"}, {"RadioSettings", "QWidget"},
        {"RegionWidget", "QWidget"}, {"FreqPlan", "QComboBox"}, {"FreqPlanEditBtn", "QPushButton"},
        {"ActivationTypeWidget", "QWidget"}, {"ActivationType", "QComboBox"},
        {"ConfirmedUplinksWidget", "QWidget"}, {"ConfirmedUplinks", "QComboBox"}, {"ADRWidget", "QWidget"},
        {"ADREnabled", "QComboBox"}, {"RX1OffsetWidget", "QWidget"}, {"RX1Offset", "QComboBox"},
        {"JoinDelay1Widget", "QWidget"}, {"JoinAcceptDelay1", "QComboBox"}, {"NbTransWidget", "QWidget"},
        {"NbTrans", "QComboBox"}, {"TXPowerWidget", "QWidget"}, {"TxPower", "QComboBox"},
        {"TXDatarateWidget", "QWidget"}, {"TxDatarate", "QComboBox"}, {"menuBar", "QMenuBar"},
        {"Simple", "QAction"}, {"Advanced", "QAction"}, {"English", "QAction"}, {"Russian", "QAction"},
    };
    // Each row is named after its object, so a failure names the object that is missing or
    // doubled.
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void TestMainWindow::formObjectNames()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    MainWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("MainWindow"));
    // findChildren searches the whole tree, so a single match means the name is unique in the
    // window; className must match exactly, so a subclass would fail.
    const QList<QObject *> found = window.findChildren<QObject *>(name);
    QCOMPARE(found.size(), 1);
    QCOMPARE(QString::fromLatin1(found.first()->metaObject()->className()), className);
}

void TestMainWindow::startsWithFormDefaults()
{
    MainWindow window;
    // The title ends in the version, and the size and minimum size are the form's own.
    QVERIFY(window.windowTitle().endsWith(QLatin1String(" 1.2.12")));
    QCOMPARE(window.size(), QSize(1280, 800));
    QCOMPARE(window.minimumSize(), QSize(1024, 768));
    QCOMPARE(child<QFrame>(&window, "frame")->width(), 200);
    // The window is never shown, so isHidden is used: it reports widgets hidden explicitly, not
    // visibility on screen.
    for (const char *name : {"loadingWidget", "sendFileButton", "comWidget", "label_2", "autoConfigGroup",
                             "fskStatesGroup", "fwUpdateIcon", "betarStates",
                             "opwSNButton", "opwVerifButton"})
        QVERIFY2(child<QWidget>(&window, name)->isHidden(), name);
    // Both buttons start disabled, and the button texts below keep the form's leading spaces.
    QVERIFY(!child<QPushButton>(&window, "DisconnectFromDeviceBtn")->isEnabled());
    QVERIFY(!child<QPushButton>(&window, "FreqPlanEditBtn")->isEnabled());
    QCOMPARE(child<QPushButton>(&window, "ApplySettingsBtn")->text(), QStringLiteral(" Apply settings"));
    QCOMPARE(child<QPushButton>(&window, "DownloadSettingsBtn")->text(), QStringLiteral("  Get settings"));
    // 48 device rows; rows 2 and 44 are checked by their English texts.
    QCOMPARE(deviceList(&window)->count(), 48);
    QCOMPARE(deviceList(&window)->itemText(2), QStringLiteral("Norq KV-31 v2"));
    QCOMPARE(deviceList(&window)->itemText(44), QStringLiteral("Norq OPHW/OPGW v.2"));
    // Until a device reports its plans, RU868, EU868 and Custom are offered.
    QComboBox *plans = child<QComboBox>(&window, "FreqPlan");
    QCOMPARE(plans->count(), 3);
    QCOMPARE(plans->itemData(0).toInt(), 2);
    QCOMPARE(plans->itemData(2).toInt(), 3);
    QCOMPARE(child<QComboBox>(&window, "TxPower")->itemText(0), QStringLiteral("2 dBm"));
    QCOMPARE(child<QComboBox>(&window, "RX1Offset")->itemText(14), QStringLiteral("15 seconds"));
    QCOMPARE(child<QComboBox>(&window, "NbTrans")->itemText(0), QStringLiteral("1 time"));
    // The poll never spins at 0 ms, even when resumed before any connection.
    QCOMPARE(window.pollingTimer()->interval(), MainWindow::PollIntervalMs);
    QVERIFY(!window.pollingTimer()->isActive());
    // 100 is the level the window starts from, the same level newPageStartsFromImagesAndKnownLevel
    // sees passed to a new page.
    QCOMPARE(window.firmwareLevel(), 100);
    // Row 0, the dongle, shows its page alone, as when it is chosen later.
    QCOMPARE(tabs(&window)->count(), 3);
    QCOMPARE(tabs(&window)->widget(2), static_cast<QWidget *>(window.fskDonglePage()));
    // Tabs 0 and 1 stay in the widget but are hidden while the dongle page fills tab 2.
    QVERIFY(!tabs(&window)->isTabVisible(0));
    QVERIFY(!tabs(&window)->isTabVisible(1));
    // The log box uses a fixed-pitch font, and the link margin label starts with the sig_5 image.
    QVERIFY(QFontInfo(child<QPlainTextEdit>(&window, "DeviceOutput")->font()).fixedPitch());
    QCOMPARE(child<QLabel>(&window, "LinkCheckMargin")->pixmap().toImage(),
             QPixmap(":/icons/sig_5.png").toImage());
}

void TestMainWindow::persistence_data()
{
    // The first four columns are stored as AppMode, CurrentTab, CurrentDev and Port, and an
    // invalid QVariant leaves the key unwritten. The rest are what the window must show, and what
    // it must store when deleted.
    QTest::addColumn<QVariant>("appMode");
    QTest::addColumn<QVariant>("tab");
    QTest::addColumn<QVariant>("device");
    QTest::addColumn<QVariant>("port");
    QTest::addColumn<bool>("advanced");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("pageClass");
    QTest::addColumn<int>("currentTab");
    QTest::addColumn<QString>("savedMode");

    const QVariant none;
    // With nothing stored, the window opens in simple mode on row 0 with no page and tab 2, and it
    // stores S.
    QTest::newRow("empty store") << none << none << none << none << false << 0 << QString() << 2 << "S";
    QTest::newRow("advanced, row 5, tab 1") << QVariant("A") << QVariant(1) << QVariant(5) << none << true << 5
                                            << "KV32" << 1 << "A";
    // Only an upper-case A gives advanced mode: "a" opens simple and is stored back as S.
    QTest::newRow("lower-case a is simple") << QVariant("a") << QVariant(0) << QVariant(1) << none << false << 1
                                            << "KV31" << 0 << "S";
    // Row 99 is past the 48 rows, so the list selects nothing (-1), no page is built, and -1 is
    // stored as CurrentDev.
    QTest::newRow("row past the end") << QVariant("S") << QVariant(0) << QVariant(99) << none << false << -1
                                      << QString() << 0 << "S";
    // Values that do not read as numbers fall back to row 0 and tab 2.
    QTest::newRow("non-numeric values") << QVariant("A") << QVariant("x") << QVariant("y") << none << true << 0
                                        << QString() << 2 << "A";
    // The cable at row 24 opens tab 2 even though tab 1 was stored.
    QTest::newRow("cable row forces its tab") << QVariant("S") << QVariant(1) << QVariant(24) << none << false
                                              << 24 << "OneWireBundle" << 2 << "S";
    const QList<QSerialPortInfo> present = QSerialPortInfo::availablePorts();
    // Added only when a port exists; it stores the last listed port, which the window must select
    // and store again.
    if (!present.isEmpty())
        QTest::newRow("present port") << QVariant("S") << QVariant(0) << QVariant(0)
                                      << QVariant(present.last().portName()) << false << 0 << QString() << 2 << "S";
    // A port that is not present must not be selected, so the window then stores an empty name.
    QTest::newRow("absent port") << QVariant("S") << QVariant(0) << QVariant(0)
                                 << QVariant("/dev/ttyNoSuchPort") << false << 0 << QString() << 2 << "S";
}

void TestMainWindow::persistence()
{
    QFETCH(QVariant, appMode);
    QFETCH(QVariant, tab);
    QFETCH(QVariant, device);
    QFETCH(QVariant, port);
    QFETCH(bool, advanced);
    QFETCH(int, row);
    QFETCH(QString, pageClass);
    QFETCH(int, currentTab);
    QFETCH(QString, savedMode);
    {
        // Written in its own block, so the store is complete before the window reads it.
        QSettings store;
        const std::pair<const char *, QVariant> values[] = {
            {"AppMode", appMode}, {"CurrentTab", tab}, {"CurrentDev", device}, {"Port", port}};
        for (const auto &value : values) {
            if (value.second.isValid())
                store.setValue(QLatin1String(value.first), value.second);
        }
    }

    // Built on the heap so that it can be deleted before the store is read; the checks after the
    // delete read what the window stored on destruction.
    auto *window = new MainWindow;
    QCOMPARE(child<QAction>(window, "Advanced")->isChecked(), advanced);
    QCOMPARE(child<QAction>(window, "Simple")->isChecked(), !advanced);
    QCOMPARE(deviceList(window)->currentIndex(), row);
    QCOMPARE(window->currentDevicePage() ? QString::fromLatin1(window->currentDevicePage()->metaObject()->className())
                                         : QString(),
             pageClass);
    QCOMPARE(tabs(window)->currentIndex(), currentTab);
    // The port list never selects a port that is not there.
    QComboBox *ports = child<QComboBox>(window, "DeviceCOM");
    // For an absent port findText gives -1, so the list must have no current port.
    if (port.isValid())
        QCOMPARE(ports->currentIndex(), ports->findText(port.toString()));
    // A refresh keeps the chosen port (or the absence of one).
    const int chosenPort = ports->currentIndex();
    // Emitting pressed runs the refresh as a button press would; the chosen port, or the lack of
    // one, must survive it.
    emit child<QPushButton>(window, "refreshCOM")->pressed();
    QCOMPARE(ports->currentIndex(), chosenPort);
    const QString savedPort = ports->currentText();
    // A row past the end leaves CurrentDeviceType at the 0 set in init.
    if (row < 0)
        QCOMPARE(int(CurrentDeviceType), 0);
    delete window;

    // The store now holds the window's values; the "row past the end" row, for example, saves S,
    // tab 0 and CurrentDev -1.
    QSettings store;
    QCOMPARE(store.value("AppMode").toString(), savedMode);
    QCOMPARE(store.value("CurrentTab").toInt(), currentTab);
    QCOMPARE(store.value("CurrentDev").toInt(), row);
    QCOMPARE(store.value("Port").toString(), savedPort);
    // A stored port comes back only when it is present; otherwise an empty name is saved.
    if (port.isValid())
        QCOMPARE(savedPort, portPresent(port.toString()) ? port.toString() : QString());
}

void TestMainWindow::portsListedAheadServeOneWindow()
{
    // The reference list, taken before listPortsAhead, in the order QSerialPortInfo gives it.
    QStringList present;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        present << info.portName();
    // Two windows are built after this call; each is read before and after one refresh, and every
    // reading must equal the reference list.
    MainWindow::listPortsAhead();
    // The first window takes the early list over; the next one lists the
    // ports itself, as does every refresh.
    for (int window = 0; window < 2; ++window) {
        MainWindow w;
        QComboBox *ports = child<QComboBox>(&w, "DeviceCOM");
        for (int refresh = 0; refresh < 2; ++refresh) {
            QStringList listed;
            for (int i = 0; i < ports->count(); ++i)
                listed << ports->itemText(i);
            QCOMPARE(listed, present);
            emit child<QPushButton>(&w, "refreshCOM")->pressed();
        }
    }
}

void TestMainWindow::modeSwitchHidesExpertWidgets()
{
    RecordingWindow window;
    // Selecting the KV31 row builds a RecordingPage through createDevicePage.
    deviceList(&window)->setCurrentIndex(rowOf(&window, DEV_KV31));
    auto *page = static_cast<RecordingPage *>(window.currentDevicePage());
    QVERIFY(page);
    // Modes recorded while the page was built are dropped, so only the three triggers below count.
    page->modes.clear();

    // These widgets show only in advanced mode.
    const char *const expert[] = {"LinkCheckGroupBox", "KeyManagementGroupBox", "RX1OffsetWidget",
                                  "JoinDelay1Widget",  "NbTransWidget",         "TXPowerWidget",
                                  "TXDatarateWidget",  "DevOutputGroupBox",     "DeviceCOM",
                                  "comWidget"};
    // These widgets show in both modes.
    const char *const always[] = {"RegionWidget", "ActivationTypeWidget", "ConfirmedUplinksWidget", "ADRWidget",
                                  "groupBox_2",   "groupBox_3",           "groupBox_7",             "groupBox_5"};
    auto check = [&](bool advancedMode) {
        for (const char *name : expert)
            QVERIFY2(child<QWidget>(&window, name)->isHidden() == !advancedMode, name);
        for (const char *name : always)
            QVERIFY2(!child<QWidget>(&window, name)->isHidden(), name);
        QCOMPARE(child<QAction>(&window, "Advanced")->isChecked(), advancedMode);
        QCOMPARE(child<QAction>(&window, "Simple")->isChecked(), !advancedMode);
    };

    child<QAction>(&window, "Advanced")->trigger();
    check(true);
    auto *grid = child<QGridLayout>(&window, "gridLayout_58");
    // The spacer at row 3, column 1 of the information grid is Minimum in advanced mode and
    // Expanding in simple mode.
    QCOMPARE(grid->itemAtPosition(3, 1)->spacerItem()->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    child<QAction>(&window, "Simple")->trigger();
    check(false);
    QCOMPARE(grid->itemAtPosition(3, 1)->spacerItem()->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    // Triggering the checked entry again keeps it checked.
    child<QAction>(&window, "Simple")->trigger();
    check(false);
    // Each trigger reaches the page, the repeated Simple included.
    QCOMPARE(page->modes, QStringList({"Advanced", "Simple", "Simple"}));
}

void TestMainWindow::darkPaletteSwitchesEveryIcon()
{
    // The application palette is global, so it is kept and restored at the end.
    const QPalette original = QApplication::palette();
    MainWindow window;
    deviceList(&window)->setCurrentIndex(rowOf(&window, DEV_KV31));
    QCOMPARE(tabs(&window)->count(), 3);

    // Pairs of button object name and icon base name; one icon may serve several buttons.
    const char *const buttons[][2] = {
        {"ApplySettingsBtn", "save"},         {"DownloadSettingsBtn", "upload"}, {"refreshCOM", "upload"},
        {"ConnectToDeviceBtn", "connect"},    {"DisconnectFromDeviceBtn", "disconnect"},
        {"UpdateFirmwareBtn", "update"},      {"checkFwUpdates", "cloud-data"},  {"JoinNetworkBtn", "radio"},
        {"LinkCheckBtn", "radio"},            {"loadSettingsFromFile", "update"},
        {"saveSettingsToFile", "savefile"},
    };
    const char *const tabIcons[] = {"state", "lora", "settings"};
    auto verifySet = [&](bool dark) {
        // Maps a base name to its resource path: "save" gives ":/icons/save.png" under the light
        // scheme and ":/DarkTheme/icons/save_W.png" under the dark one.
        auto path = [dark](const char *name) {
            return dark ? QStringLiteral(":/DarkTheme/icons/%1_W.png").arg(QLatin1String(name))
                        : QStringLiteral(":/icons/%1.png").arg(QLatin1String(name));
        };
        for (const auto &button : buttons)
            QVERIFY2(iconImage(child<QPushButton>(&window, button[0])->icon()) == iconImage(QIcon(path(button[1]))),
                     button[0]);
        // The tab icons in order: state, lora and settings for tabs 0, 1 and 2.
        for (int i = 0; i < 3; ++i)
            QVERIFY(iconImage(tabs(&window)->tabIcon(i)) == iconImage(QIcon(path(tabIcons[i]))));
        // The dongle page's own update button must switch icon sets as well.
        QVERIFY(iconImage(child<QPushButton>(window.fskDonglePage(), "UpdateFirmwareBtnFsk")->icon())
                == iconImage(QIcon(path("update"))));
        QCOMPARE(window.findChild<WaitingSpinnerWidget *>()->color(), dark ? QColor(Qt::white) : QColor(Qt::black));
        // The expected logo is scaled to the label's size the same way, keeping aspect ratio with
        // smooth scaling, so the pixels can match exactly.
        const QPixmap logo(dark ? QStringLiteral(":/DarkTheme/icons/Norq_logo_en_W.png")
                                : QStringLiteral(":/icons/Norq_logo_en.png"));
        QLabel *logoLabel = child<QLabel>(&window, "NorqLogo");
        QCOMPARE(logoLabel->pixmap().toImage(),
                 logo.scaled(logoLabel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage());
    };

    // Under the starting palette the scheme is Light.
    QCOMPARE(MainWindow::colorScheme(), ColorScheme::Light);
    verifySet(false);

    QPalette dark = original;
    // A dark window colour with white text. Once processEvents delivers the change, colorScheme
    // reports Dark, and the icons, spinner colour and logo must all have switched.
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
    QCOMPARE(MainWindow::colorScheme(), ColorScheme::Dark);
    verifySet(true);

    // A page built under the dark scheme gets the dark tab icons as well.
    deviceList(&window)->setCurrentIndex(rowOf(&window, DEV_KV32));
    verifySet(true);

    // Restoring the original palette brings the light set back.
    QApplication::setPalette(original);
    QCoreApplication::processEvents();
    verifySet(false);
}

void TestMainWindow::factoryBuildsPageOfEachCode_data()
{
    // The code given to the factory, the class of the page it must build (empty for none), and the
    // code the page must name in its deviceType property.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("typeArgument");
    // Several codes share a class, and some pass another code on: 202 builds ZL71 with 24, and 14
    // builds MBus with 6.
    const struct {
        int code;
        const char *cls;
        int type;
    } rows[] = {
        {1, "KV31", 1},          {129, "KV31", 129},       {5, "KV31", 5},           {2, "KV32", 2},
        {49, "KV32", 49},        {130, "KV32", 130},       {4, "KV33", 4},           {3, "KV33", 3},
        {179, "KV33v2", 179},    {62, "KV33v2", 62},       {191, "KV33v2", 191},     {10, "KV41_42", 10},
        {26, "KV41_42", 26},     {7, "ZT71", 7},           {196, "ZT81", 196},       {195, "ZT81", 195},
        {9, "ZP71", 9},          {24, "ZL71", 24},         {202, "ZL71", 24},        {197, "ZN72", 197},
        {6, "MBus", 6},          {14, "MBus", 6},          {21, "DW", 21},           {29, "DW", 29},
        {157, "DW", 157},        {203, "OneWireBundle", 203}, {201, "KSEL", 201},    {19, "Beacons", 19},
        {192, "Beacons", 192},   {59, "Beacons", 59},      {193, "Beacons", 193},    {194, "Beacons", 194},
        {11, "BQ0707", 11},      {8, "DX0707", 8},         {12, "FY0707", 12},       {27, "JZ0707", 27},
        {13, "LW0707", 13},      {55, "LW0708", 55},       {37, "NK0707", 37},       {165, "NK0707", 165},
        {200, "NK0707", 200},    {181, "PT0707", 181},     {18, "RV4", 18},          {199, "HLTQ4", 199},
        {16, "Betar", 16},       {50, "Betar", 50},        {28, "RMHLTR", 28},       {173, "SPBZiP", 173},
        {188, "NorqDLMS", 188},
        // Codes without a page.
        {0, "", 0},              {57, "", 0},              {15, "", 0},              {204, "", 0},
        {255, "", 0},
    };
    // Rows are named "code N".
    for (const auto &row : rows)
        QTest::addRow("code %d", row.code) << row.code << QString::fromLatin1(row.cls) << row.type;
}

void TestMainWindow::factoryBuildsPageOfEachCode()
{
    QFETCH(int, code);
    QFETCH(QString, className);
    QFETCH(int, typeArgument);
    MainWindow window;
    // The factory reads the global CurrentDeviceType, so that global is set before createDevice.
    FactoryDeviceConstructor factory(&window);
    CurrentDeviceType = uint8_t(code);
    // The page has no parent, as checked below, so the unique_ptr owns it and deletes it.
    std::unique_ptr<DevicesInterface> page(factory.createDevice());
    // Codes with no page must give null.
    if (className.isEmpty()) {
        QVERIFY(!page);
        return;
    }
    QVERIFY(page);
    QCOMPARE(QString::fromLatin1(page->metaObject()->className()), className);
    QVERIFY(!page->parent());
    // Every page starts at 1280 by 800.
    QCOMPARE(page->size(), QSize(1280, 800));
    // Pages that keep the code they were built for name it in their deviceType property.
    if (page->property("deviceType").isValid())
        QCOMPARE(page->property("deviceType").toInt(), typeArgument);
}

void TestMainWindow::factoryWiresLogPagesOnly()
{
    MainWindow window;
    // Per device: the object name of its log box, and whether a printed line must land in it.
    const struct {
        int code;
        const char *logBox;
        bool keepsLog;
    } rows[] = {{DEV_DW1, "DeviceOutput_2", false},
                {DEV_DW2, "DeviceOutput_2", true},
                {DEV_DW2_V2, "DeviceOutput_2", true},
                {DEV_KSEL, "DeviceOutput_2", true},
                {DEV_ONEWIRE_CABLE, "DeviceOutput", true}};
    // Each page is built by selecting its code. After PrintfReceived, DEV_DW2's box reads "line\n"
    // while DEV_DW1's stays empty, and the clear-logs action empties the box in every case.
    for (const auto &row : rows) {
        deviceList(&window)->setCurrentIndex(rowOf(&window, row.code));
        DevicesInterface *page = window.currentDevicePage();
        QVERIFY(page);
        auto *box = page->findChild<QPlainTextEdit *>(QLatin1String(row.logBox));
        QVERIFY(box);
        window.PrintfReceived(QStringLiteral("line\n"));
        QCOMPARE(box->toPlainText(), row.keepsLog ? QStringLiteral("line\n") : QString());
        window.clearLogsAction()->trigger();
        QVERIFY(box->toPlainText().isEmpty());
    }
}

void TestMainWindow::tabRulesForDongleAndCable()
{
    MainWindow window;
    QTabWidget *tabWidget = tabs(&window);
    QComboBox *list = deviceList(&window);

    // The cable page hides tabs 0 and 1, has no icon on tab 0, and opens tab 2, which is also the
    // stored tab index.
    list->setCurrentIndex(rowOf(&window, DEV_ONEWIRE_CABLE));
    QCOMPARE(tabWidget->count(), 3);
    QVERIFY(!tabWidget->isTabVisible(0));
    QVERIFY(!tabWidget->isTabVisible(1));
    QVERIFY(tabWidget->tabIcon(0).isNull());
    QCOMPARE(tabWidget->currentIndex(), 2);
    QCOMPARE(window.storedTabIndex(), 2);

    // A KV31 page shows all three tabs with icons and keeps tab 2 current.
    list->setCurrentIndex(rowOf(&window, DEV_KV31));
    QVERIFY(tabWidget->isTabVisible(0));
    QVERIFY(tabWidget->isTabVisible(1));
    QVERIFY(!tabWidget->tabIcon(0).isNull());
    QVERIFY(!tabWidget->tabIcon(1).isNull());
    QCOMPARE(tabWidget->currentIndex(), 2);
    QCOMPARE(tabWidget->tabText(2), QStringLiteral("Norq KV-31"));

    // A clicked tab is remembered for the next page.
    emit tabWidget->tabBarClicked(0);
    // tabBarClicked(0) was emitted directly above, and the next page, KV32, must open on that
    // clicked tab.
    list->setCurrentIndex(rowOf(&window, DEV_KV32));
    QCOMPARE(tabWidget->currentIndex(), 0);

    // Row 0 puts the dongle page back in tab 2 with no device page, and sets CurrentDeviceType to
    // DEV_FSK_DONGLE.
    list->setCurrentIndex(0);
    QCOMPARE(tabWidget->count(), 3);
    QCOMPARE(tabWidget->widget(2), static_cast<QWidget *>(window.fskDonglePage()));
    QVERIFY(!window.currentDevicePage());
    QVERIFY(!tabWidget->isTabVisible(0));
    QVERIFY(!tabWidget->isTabVisible(1));
    QCOMPARE(tabWidget->currentIndex(), 2);
    QCOMPARE(tabWidget->tabText(2), QStringLiteral("Norq FSK dongle"));
    QCOMPARE(int(CurrentDeviceType), int(DEV_FSK_DONGLE));

    // Leaving the dongle row keeps the dongle page alive.
    QPointer<FSKDongle> dongle(window.fskDonglePage());
    list->setCurrentIndex(rowOf(&window, DEV_ZT71));
    QTest::qWait(250);
    QVERIFY(dongle);
    QCOMPARE(tabWidget->count(), 3);
    // Tab 2 now holds another page, while the dongle page is still alive.
    QVERIFY(tabWidget->widget(2) != static_cast<QWidget *>(dongle.data()));
}

void TestMainWindow::meterModuleRowsShowTheirServiceButtons()
{
    MainWindow window;
    // Per device: whether betarStates shows and whether both service buttons show. DEV_OPW_V2
    // shows both, DEV_OPW only the buttons, and DEV_KV31 neither.
    const struct {
        int code;
        bool states;
        bool buttons;
    } rows[] = {{DEV_OPW_V2, true, true}, {DEV_OPW, false, true}, {DEV_KV31, false, false}};
    for (const auto &row : rows) {
        deviceList(&window)->setCurrentIndex(rowOf(&window, row.code));
        QCOMPARE(child<QWidget>(&window, "betarStates")->isHidden(), !row.states);
        QCOMPARE(child<QWidget>(&window, "opwSNButton")->isHidden(), !row.buttons);
        QCOMPARE(child<QWidget>(&window, "opwVerifButton")->isHidden(), !row.buttons);
        // The firmware button and the production date show for all three.
        QVERIFY(!child<QWidget>(&window, "UpdateFirmwareBtn")->isHidden());
        QVERIFY(!child<QWidget>(&window, "prodDateWidget")->isHidden());
    }
}

void TestMainWindow::hiddenEditionIsSelectableButNotOffered()
{
    MainWindow window;
    QComboBox *list = deviceList(&window);
    // The hidden edition is at row 8, directly under a row that is offered.
    const int hidden = rowOf(&window, DEV_KV33_V2_HIDDEN);
    QCOMPARE(hidden, 8);
    // The cast needs the combo's view to be a QListView, which keeps the per-row hidden flag.
    auto *view = qobject_cast<QListView *>(list->view());
    QVERIFY(view);
    QVERIFY(view->isRowHidden(hidden));
    QVERIFY(!view->isRowHidden(hidden - 1));
    // Selecting the row from code still builds the KV33v2 page and reports the hidden code.
    list->setCurrentIndex(hidden);
    QVERIFY(window.currentDevicePage());
    QCOMPARE(window.currentDevicePage()->metaObject()->className(), "KV33v2");
    QCOMPARE(window.GetCurrentSelectedDevice(), int(DEV_KV33_V2_HIDDEN));
}

void TestMainWindow::newPageStartsFromImagesAndKnownLevel()
{
    // Stored before the window is built, so the page is told Advanced once.
    QSettings().setValue("AppMode", "A");
    RecordingWindow window;
    deviceList(&window)->setCurrentIndex(rowOf(&window, DEV_ZT71));
    auto *page = static_cast<RecordingPage *>(window.currentDevicePage());
    QVERIFY(page);
    // Without this the next Apply would write the form's first items over the
    // device's values.
    QCOMPARE(page->fills, 1);
    // The page gets the starting level 100 once and is not marked connected.
    QCOMPARE(page->firmwareLevels, QList<int>({100}));
    QCOMPARE(page->modes, QStringList({"Advanced"}));
    QVERIFY(!page->deviceConnected);

    // A language change rebuilds the page, which starts from the images again.
    child<QAction>(&window, "English")->trigger();
    // The rebuilt page gets its own single fill and mode call, and the list stays on the ZT71 row.
    auto *rebuilt = static_cast<RecordingPage *>(window.currentDevicePage());
    QVERIFY(rebuilt && rebuilt != page);
    QCOMPARE(rebuilt->fills, 1);
    QCOMPARE(rebuilt->modes, QStringList({"Advanced"}));
    QCOMPARE(deviceList(&window)->currentIndex(), rowOf(&window, DEV_ZT71));
}

void TestMainWindow::replacedPageOutlivesModalRunOfItsDialog()
{
    MainWindow window;
    QComboBox *list = deviceList(&window);
    list->setCurrentIndex(rowOf(&window, DEV_DW2));
    // The QPointer shows whether the page is deleted while its dialog runs.
    QPointer<DevicesInterface> page(window.currentDevicePage());
    QVERIFY(page);

    // Results gathered inside the dialog's event loop, checked after it ends.
    bool sawPageDuringRun = false;
    bool cutOffDuringRun = false;
    int retiredDuringRun = 0;
    {
        // The page opened a dialog; while it runs, another device type is identified.
        QDialog dialog(page);
        // Runs inside dialog.exec's event loop, as if a new device type arrived while the page's
        // dialog is open.
        QTimer::singleShot(0, &dialog, [&] {
            list->setCurrentIndex(rowOf(&window, DEV_KV31));
            QTest::qWait(300); // long enough for any deferred deletion to be tried
            sawPageDuringRun = !page.isNull();
            // In the disconnect checks below, QObject::disconnect returns false when no connection
            // matched. So three falses mean the clear-logs action no longer reaches the page, and
            // the page's sendCommandToDevice and showDialog signals reach nothing.
            retiredDuringRun = window.retiredPageCount();
            // The old page is cut off from the window and the link at once.
            cutOffDuringRun = page && !QObject::disconnect(window.clearLogsAction(), nullptr, page, nullptr)
                              && !QObject::disconnect(page, &DevicesInterface::sendCommandToDevice, nullptr, nullptr)
                              && !QObject::disconnect(page, &DevicesInterface::showDialog, nullptr, nullptr);
            // Ends exec, so the page's code after the dialog can run.
            dialog.accept();
        });
        dialog.exec();
        // The page's own code goes on after its dialog returned.
        page->setObjectName(QStringLiteral("still in use"));
    }
    QVERIFY(sawPageDuringRun);
    QVERIFY(cutOffDuringRun);
    // The replaced page was counted once as retired while its dialog ran, and it is already out of
    // the tabs.
    QCOMPARE(retiredDuringRun, 1);
    QCOMPARE(tabs(&window)->indexOf(page), -1);
    QCOMPARE(QString::fromLatin1(window.currentDevicePage()->metaObject()->className()), QStringLiteral("KV31"));

    // QTRY_VERIFY keeps processing events until the page is deleted or the timeout passes; no page
    // remains retired afterwards.
    QTRY_VERIFY(page.isNull());
    QCOMPARE(window.retiredPageCount(), 0);
}

int main(int argc, char *argv[])
{
    // No locale argument is passed, unlike in tst_language.
    return runMainWindowTest<TestMainWindow>(argc, argv);
}

#include "tst_mainwindow.moc"
