#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMetaType>
#include <QScrollBar>
#include <QSerialPortInfo>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QPointer>
#include <QThread>

#include <optional>

#include "DevicesInterface.h"
#include "apptranslation.h"
#include "keyssettingswindow.h"
#include "pageregistry.h"
#include "settingbindings.h"
#include "shownsettings.h"
#include "useredits.h"
#include "FactoryDeviceConstructor.h"
#include "deviceexchanger.h"
#include "fake_system.h"
#include "firmwareupdater.h"
#include "firmwareupdwindow.h"
#include "logbox.h"
#include "FSKDongle.h"
#include "sftpdialog.h"
#include "shellresources.h"
#include "startup.h"
#include "waitingspinnerwidget.h"
#include "logcategories.h"

namespace {

const char *const kVersion = MainWindow::VersionText;

// Region list: text, plan code and the bit of the device's plan mask.
struct PlanRow {
    const char *text;
    int code;
    int bit;
};
const PlanRow kPlanRows[] = {
    {QT_TRANSLATE_NOOP("MainWindow", "RU868"), 2, 1},
    {QT_TRANSLATE_NOOP("MainWindow", "EU868"), 1, 0},
    {QT_TRANSLATE_NOOP("MainWindow", "AS923"), 6, 4},
    {QT_TRANSLATE_NOOP("MainWindow", "AU915 CH 0-7"), 4, 3},
    {QT_TRANSLATE_NOOP("MainWindow", "AU915 CH 8-15"), 5, 3},
    {QT_TRANSLATE_NOOP("MainWindow", "IN865"), 8, 6},
    {QT_TRANSLATE_NOOP("MainWindow", "KR920"), 7, 5},
    {QT_TRANSLATE_NOOP("MainWindow", "US915"), 10, 8},
    {QT_TRANSLATE_NOOP("MainWindow", "US915-Hybrid"), 11, 9},
    {QT_TRANSLATE_NOOP("MainWindow", "KZ865"), 12, 10},
    {QT_TRANSLATE_NOOP("MainWindow", "UZ923"), 13, 11},
    {QT_TRANSLATE_NOOP("MainWindow", "Custom"), 3, 2},
};


// Storage of a state that the window presets or reads; the dictionary always
// holds these ids with at least two bytes.
uint8_t *stateBytes(uint16_t id)
{
    const SettingStateRecord *record = FindSettingRecord(id);
    Q_ASSERT(record && record->size >= 2);
    return record->storage;
}

// Path of a picture of the light set (":/icons/NAME.png") or of the white
// dark set (":/DarkTheme/icons/NAME_W.png").
QString themedPath(const char *name, bool dark)
{
    return dark ? QStringLiteral(":/DarkTheme/icons/%1_W.png").arg(QLatin1String(name))
                : QStringLiteral(":/icons/%1.png").arg(QLatin1String(name));
}

const char *const kThemedIcons[] = {"save",  "upload", "connect", "disconnect", "update",  "cloud-data",
                                    "radio", "savefile", "state", "lora",       "settings"};

} // namespace

QIcon MainWindow::themedIcon(const char *name, bool dark)
{
    // A QIcon made from a file decodes it at once; each icon is made once per run.
    static QHash<QString, QIcon> cache;
    const QString path = themedPath(name, dark);
    auto it = cache.find(path);
    if (it == cache.end())
        it = cache.insert(path, QIcon(picture(path)));
    return *it;
}

QPixmap MainWindow::picture(const QString &path)
{
    if (m_pictureDecode.valid())
        m_decodedPictures = m_pictureDecode.get();
    // Handed over whole, the image turns into the pixmap's format where it
    // lies instead of being copied into memory that is new to the process.
    QImage decoded = m_decodedPictures.take(path);
    return decoded.isNull() ? QPixmap(path) : QPixmap::fromImage(std::move(decoded));
}

namespace {
MainWindow::FirmwareUpdaterFactory &updaterFactory()
{
    static MainWindow::FirmwareUpdaterFactory factory;
    return factory;
}
} // namespace

void MainWindow::setFirmwareUpdaterFactory(FirmwareUpdaterFactory factory)
{
    updaterFactory() = std::move(factory);
}

namespace {
std::future<QList<QSerialPortInfo>> scanPorts()
{
    return std::async(std::launch::async, [] { return QSerialPortInfo::availablePorts(); });
}

std::future<QList<QSerialPortInfo>> &portsAhead()
{
    static std::future<QList<QSerialPortInfo>> scan;
    return scan;
}
} // namespace

void MainWindow::listPortsAhead()
{
    portsAhead() = scanPorts();
}

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::MainWindow)
{
    // Listing the serial ports walks the device tree and takes as long as
    // building the whole form, so it runs meanwhile, if it is not under way
    // already.
    m_portScan = portsAhead().valid() ? std::move(portsAhead()) : scanPorts();

    initShellResources();
    {
        // The pictures the window shows at once are decoded meanwhile as well.
        const bool dark = colorScheme() == ColorScheme::Dark;
        const bool russianLogo = QLocale::system().name().contains(QLatin1String("ru"));
        QStringList paths;
        for (const char *name : kThemedIcons)
            paths.append(themedPath(name, dark));
        paths.append(themedPath(russianLogo ? "Norq_logo_ru" : "Norq_logo_en", dark));
        for (int i = 0; i <= 5; ++i)
            paths.append(QStringLiteral(":/icons/sig_%1.png").arg(i));
        paths.append(QStringLiteral(":/icons/warningbw.png"));
        m_pictureDecode = std::async(std::launch::async, [paths] {
            QHash<QString, QImage> images;
            for (const QString &path : paths)
                images.insert(path, QImage(path));
            return images;
        });
    }

    qRegisterMetaType<EDeviceType>("EDeviceType");
    qRegisterMetaType<kv_cmd_e>("kv_cmd_e");
    qRegisterMetaType<kv_cmd_result_e>("kv_cmd_result_e");

    set_default_settings();
    m_ready = true;

    // The language follows the system locale at every start. The translations
    // are installed only for Russian, so that the form, the lists and the
    // menus are built in the chosen language once instead of being built in
    // Russian and translated back.
    const bool russian = QLocale::system().name().contains(QLatin1String("ru"));
    if (russian) {
        // Switching to Russian later loads the translations itself.
        const bool appTranslationLoaded = m_appTranslation.load();
        qCDebug(lcShell) << (appTranslationLoaded ? "true" : "false");
        loadQtTranslation(true);
        m_appTranslation.install();
    }

    startupMark("translations");
    // The first text measured below needs the font configuration and the
    // embedded fonts; registered any later, they would make every font be
    // looked up again.
    registerEmbeddedFonts();
    startupMark("embedded fonts");
    m_fskPage = new FSKDongle(nullptr);
    m_fskPage->setHost(this);
    startupMark("dongle page");

    m_spinner = new WaitingSpinnerWidget(this, true, false);
    m_spinner->setRoundness(70.0);
    m_spinner->setMinimumTrailOpacity(15.0);
    m_spinner->setTrailFadePercentage(70.0);
    m_spinner->setNumberOfLines(12);
    m_spinner->setLineLength(10);
    m_spinner->setLineWidth(5);
    m_spinner->setInnerRadius(10);
    m_spinner->setRevolutionsPerSecond(1);
    m_spinner->setColor(QColor(0, 0, 0));

    auto *spinnerBox = new QWidget(this);
    auto *spinnerLayout = new QGridLayout(spinnerBox);
    spinnerLayout->addWidget(m_spinner);
    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("busyText"));
    m_statusLabel->setWordWrap(true);
    m_statusLabel->setAlignment(Qt::AlignCenter);

    // Until a device reports its plans only EU868, RU868 and Custom are offered.
    uint8_t *plans = stateBytes(ID_FREQ_PLANS);
    const uint16_t mask = uint16_t(plans[0] | (plans[1] << 8));
    const uint16_t preset = uint16_t((mask & 0xF000) | 0x0007);
    plans[0] = uint8_t(preset & 0xFF);
    plans[1] = uint8_t(preset >> 8);
    // Marker that shows "unknown" until the device reports its protocol version.
    uint8_t *protocol = stateBytes(ID_PROTOCOL_VERSION);
    protocol[0] = 0x1A;
    protocol[1] = 0x9C;

    ui->setupUi(this);
    m_formReady = true;
    bindLorawanLists();
    m_infoNames.names(ui->opwSerialNumber, ID_FACTORY_SERIAL_NUMBER)
        .names(ui->opwVerifDate, ID_INSPECTION_DATE)
        .names(ui->fskKey, ID_FSK_KEY)
        .sends(ui->JoinNetworkBtn, CMD_JOIN_NETWORK)
        .sends(ui->LinkCheckBtn, CMD_LINK_CHECK)
        .sends(ui->ResetKeysBtn, CMD_RESET_KEYS);
    // Each key is named as the window Edit device keys opens shows it.
    for (const int id : KeysSettingsWindow::settingIds())
        m_infoNames.names(ui->EditKeysBtn, uint16_t(id), [id] { return KeysSettingsWindow::caption(id); });
    ShownSettings::install(this, [this] { return shownSettings(); });
    startupMark("main form");

    // The ports are put in the list just before the saved port is looked up,
    // so that listing them overlaps with building the rest of the window.
    m_keepPortList = true;
    initializeInterface();
    m_keepPortList = false;
    startupMark("device and LoRaWAN lists");

    ui->loadingWidget->layout()->addWidget(spinnerBox);
    ui->loadingWidget->layout()->setAlignment(spinnerBox, Qt::AlignCenter);
    ui->loadingWidget->layout()->addWidget(m_statusLabel);
    ui->loadingWidget->layout()->setAlignment(m_statusLabel, Qt::AlignCenter);
    ui->loadingWidget->hide();

    m_factory = new FactoryDeviceConstructor(this);

    ui->sendFileButton->hide();

    buildMenus();
    startupMark("menus");

    // Made with its interval so that a resume before any connection can never
    // turn it into a 0 ms busy loop.
    m_pollTimer = new QTimer(this);
    m_pollTimer->setInterval(m_timings.pollMs);
    m_exchanger = new DeviceExchanger(this);
    // What the device or a file gives is what a feature turned off goes back to.
    m_exchanger->settingOrigins().setGivenListener([](int id) { UserEdits::given(uint16_t(id)); });
    m_fwWindow = new FirmwareUpdWindow(this);

    ui->comWidget->hide();
    ui->label_2->hide();
    // The meter modules' service rows appear only with their device row; the
    // dongle row that is current at start has none.
    ui->betarStates->hide();
    ui->opwSNButton->hide();
    ui->opwVerifButton->hide();

    resize(1280, 800);
    setMinimumSize(1024, 768);

    startupMark("link and progress window");
    changeIcons(QPalette());
    startupMark("icons");

    ui->autoConfigGroup->hide();
    ui->fskStatesGroup->hide();

    for (int i = 0; i <= 5; ++i)
        m_signalPictures.append(picture(QStringLiteral(":/icons/sig_%1.png").arg(i)));
    // The form's pictures are set here from the ones decoded meanwhile;
    // named in the form, they would be decoded while it is built.
    ui->LinkCheckMargin->setPixmap(m_signalPictures.value(5));
    ui->fwUpdateIcon->setPixmap(picture(QStringLiteral(":/icons/warningbw.png")));

    ui->DisconnectFromDeviceBtn->setEnabled(false);
    ui->FreqPlanEditBtn->setEnabled(false);
    m_connected = false;

    m_retireTimer = new QTimer(this);
    m_retireTimer->setSingleShot(true);
    m_retireTimer->setInterval(100);
    connect(m_retireTimer, &QTimer::timeout, this, &MainWindow::deleteRetiredPages);

    makeConnections();
    startupMark("connections");

    m_loadingWatchdog.setSingleShot(true);
    m_loadingWatchdog.setInterval(m_timings.loadingWatchdogMs);
    connect(&m_loadingWatchdog, &QTimer::timeout, this, &MainWindow::stopLoading);

    m_updater = updaterFactory() ? updaterFactory()(this) : new FirmwareUpdater(this);
    // The catalogue is asked for as soon as the window is up: preparing the
    // first secure request loads the TLS back end, which would otherwise hold
    // up the window's first appearance. Two turns of the event loop put it
    // behind the first paint.
    QTimer::singleShot(0, m_updater, [updater = m_updater] {
        QTimer::singleShot(0, updater, &FirmwareUpdater::getFirmwaresList);
    });
    ui->fwUpdateIcon->hide();
    connect(m_updater, &FirmwareUpdater::updateFound, this, [this](bool found) { updateFound(found); });
    connect(m_updater, &FirmwareUpdater::firmwareDownloaded, this,
            [this](const QByteArray &image, int deviceType, const QByteArray &device) {
                catalogueFirmwareDownloaded(image, deviceType, device);
            });

    ui->frame->setFixedWidth(200);
    startupMark("firmware updater");

    fillCOMPortList();
    restoreSettings();
    startupMark("ports and saved settings");

    // Everything already speaks the chosen language; what a language change
    // would still do is draw the logo and show the restored row's page (for
    // row 0 the dongle's, with its tabs, so Apply sends what is on screen).
    {
        const QSignalBlocker b1(m_actEnglish), b2(m_actRussian);
        m_actRussian->setChecked(russian);
        m_actEnglish->setChecked(!russian);
    }
    m_languageChosen = true;
    updateLogo(colorScheme());
    loadNewDevice(ui->DeviceModel->currentIndex());
    startupMark("language and restored page");
}

MainWindow::~MainWindow()
{
    // What the link tells from here on names no widget of a window going away.
    ShownSettings::uninstall(this);
    QSettings store;
    if (m_actSimple->isChecked())
        store.setValue(QStringLiteral("AppMode"), QStringLiteral("S"));
    else if (m_actAdvanced->isChecked())
        store.setValue(QStringLiteral("AppMode"), QStringLiteral("A"));
    store.setValue(QStringLiteral("CurrentTab"), ui->tabWidget->currentIndex());
    store.setValue(QStringLiteral("CurrentDev"), ui->DeviceModel->currentIndex());
    store.setValue(QStringLiteral("Port"), ui->DeviceCOM->currentText());

    delete m_currentPage;
    m_currentPage = nullptr;
    for (const QPointer<DevicesInterface> &page : std::as_const(m_retiredPages))
        delete page.data();
    m_retiredPages.clear();
    delete m_fskPage;
    m_fskPage = nullptr;
    delete m_factory;
    m_factory = nullptr;
    delete ui;
    ui = nullptr;

    store.sync();
    delete m_fileServer;
    m_fileServer = nullptr;
}

// ---------------------------------------------------------------------------
// Construction helpers

void MainWindow::buildMenus()
{
    QMenuBar *bar = ui->menuBar;

    m_menuFile = bar->addMenu(QString());
    m_actImport = m_menuFile->addAction(QString());
    m_actImport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m_actExport = m_menuFile->addAction(QString());
    m_actExport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_actGet = m_menuFile->addAction(QString());
    m_actGet->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    m_actApply = m_menuFile->addAction(QString());
    m_actApply->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_actFileServer = m_menuFile->addAction(QString());
    m_actFileServer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    m_actQuit = m_menuFile->addAction(QString());
    m_actQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    bar->addSeparator();
    m_menuMode = bar->addMenu(QString());
    m_actSimple = m_menuMode->addAction(QString());
    m_actSimple->setObjectName(QStringLiteral("Simple"));
    m_actSimple->setCheckable(true);
    m_actAdvanced = m_menuMode->addAction(QString());
    m_actAdvanced->setObjectName(QStringLiteral("Advanced"));
    m_actAdvanced->setCheckable(true);

    bar->addSeparator();
    m_menuLanguage = bar->addMenu(QString());
    m_actEnglish = m_menuLanguage->addAction(QString());
    m_actEnglish->setObjectName(QStringLiteral("English"));
    m_actEnglish->setCheckable(true);
    m_menuLanguage->addSeparator();
    m_actRussian = m_menuLanguage->addAction(QString());
    m_actRussian->setObjectName(QStringLiteral("Russian"));
    m_actRussian->setCheckable(true);

    bar->addSeparator();
    m_actClearLogs = bar->addAction(QString());
    bar->addSeparator();
    m_actAbout = bar->addAction(QString());

    retranslateMenus();
}

void MainWindow::retranslateMenus()
{
    m_menuFile->setTitle(tr("File"));
    m_actImport->setText(tr("Import settings"));
    m_actExport->setText(tr("Export settings"));
    m_actGet->setText(tr("Get settings"));
    m_actApply->setText(tr("Apply settings"));
    m_actFileServer->setText(tr("File server"));
    m_actQuit->setText(tr("Quit"));
    m_menuMode->setTitle(tr("Mode"));
    m_actSimple->setText(tr("Simple"));
    m_actAdvanced->setText(tr("Advanced"));
    m_menuLanguage->setTitle(tr("Language"));
    m_actEnglish->setText(tr("English"));
    m_actRussian->setText(tr("Russian"));
    m_actClearLogs->setText(tr("Clear logs"));
    m_actAbout->setText(tr("About"));
}

void MainWindow::makeConnections()
{
    connect(m_fskPage, &FSKDongle::startTyringConnection, this, &MainWindow::startTryingFSKConnection);
    connect(m_fskPage, &FSKDongle::updateFskDongleClicked, this, &MainWindow::updateFirmware);
    connect(m_fskPage, &FSKDongle::stopTryingConnection, this, &MainWindow::stopTryingFSKConnection);
    connect(m_fskPage, &DevicesInterface::sendCommandToDevice, m_exchanger, &DeviceExchanger::SendCommand);
    connect(m_fskPage, &DevicesInterface::showDialog, this, &MainWindow::showDialogWindow);
    connect(ui->JoinNetworkBtn, &QPushButton::pressed, this, [this] { m_exchanger->SendCommand(CMD_JOIN_NETWORK); });
    connect(ui->LinkCheckBtn, &QPushButton::pressed, this, [this] { m_exchanger->SendCommand(CMD_LINK_CHECK); });
    connect(ui->ResetKeysBtn, &QPushButton::pressed, this, &MainWindow::resetKeys);
    connect(ui->EditKeysBtn, &QPushButton::pressed, this, &MainWindow::EditKeys);
    connect(ui->FreqPlanEditBtn, &QPushButton::pressed, this, &MainWindow::SetCustomFreqPlan);
    connect(m_actEnglish, &QAction::triggered, this, [this] { changeLanguage(QStringLiteral("English")); });
    connect(m_actRussian, &QAction::triggered, this, [this] { changeLanguage(QStringLiteral("Russian")); });
    connect(m_actFileServer, &QAction::triggered, this, &MainWindow::openFileServer);
    connect(m_actQuit, &QAction::triggered, qApp, &QCoreApplication::quit);
    connect(m_actClearLogs, &QAction::triggered, ui->DeviceOutput, &QPlainTextEdit::clear);
    connect(m_actClearLogs, &QAction::triggered, this, [this] {
        if (m_currentPage)
            m_currentPage->clearDeviceText();
    });
    connect(m_actAbout, &QAction::triggered, this, &MainWindow::showAboutWindow);
    connect(m_actSimple, &QAction::triggered, this, [this] { selectAppMode(QStringLiteral("Simple")); });
    connect(m_actAdvanced, &QAction::triggered, this, [this] { selectAppMode(QStringLiteral("Advanced")); });
    connect(ui->saveSettingsToFile, &QPushButton::pressed, this, &MainWindow::saveSettingsToFile);
    connect(m_actExport, &QAction::triggered, this, &MainWindow::saveSettingsToFile);
    connect(ui->loadSettingsFromFile, &QPushButton::pressed, this, &MainWindow::loadSettingsFromFile);
    connect(m_actImport, &QAction::triggered, this, &MainWindow::loadSettingsFromFile);
    connect(ui->DeviceModel, &QComboBox::currentIndexChanged, this, &MainWindow::loadNewDevice);
    connect(ui->DeviceModel, &QComboBox::activated, this, [this] { m_deviceRowChosen = true; });
    connect(ui->tabWidget, &QTabWidget::tabBarClicked, this, &MainWindow::setCurrentIndex);
    connect(ui->FreqPlan, &QComboBox::currentTextChanged, this, &MainWindow::enableEditFreq);
    connect(ui->refreshCOM, &QPushButton::pressed, this, &MainWindow::fillCOMPortList);
    connect(ui->DownloadSettingsBtn, &QPushButton::clicked, this, &MainWindow::getCurrentSettings);
    connect(m_actGet, &QAction::triggered, this, &MainWindow::getCurrentSettings);
    connect(ui->ApplySettingsBtn, &QPushButton::pressed, this, &MainWindow::applySettings);
    connect(m_actApply, &QAction::triggered, this, &MainWindow::applySettings);
    connect(ui->ConnectToDeviceBtn, &QPushButton::pressed, this, &MainWindow::StartDeviceConnection);
    connect(ui->DisconnectFromDeviceBtn, &QPushButton::pressed, this, &MainWindow::StopDeviceConnection);
    connect(ui->UpdateFirmwareBtn, &QPushButton::pressed, this, &MainWindow::updateFirmware);
    connect(ui->checkFwUpdates, &QPushButton::pressed, this, &MainWindow::checkFirmwareUpdates);
    configureLogBox(ui->DeviceOutput);
    connect(ui->DeviceOutput->verticalScrollBar(), &QScrollBar::sliderMoved, this, &MainWindow::setAtoscroll);
    // Palette changes arrive as events (see event()); Qt 6 has no signal for them.
    connect(m_exchanger, &DeviceExchanger::FWUpdMessage, m_fwWindow, &FirmwareUpdWindow::SetText);
    connect(m_exchanger, &DeviceExchanger::FWUpdPercent, m_fwWindow, &FirmwareUpdWindow::SetPercentage);
    connect(m_exchanger, &DeviceExchanger::keptFirmwareReached, this, &MainWindow::askAboutKeptFirmware);
    connect(m_exchanger, &DeviceExchanger::firmwareKeptChanged, this, &MainWindow::showKeptFirmware);
    connect(m_exchanger, &DeviceExchanger::firmwareUpdateRunning, this, [this](bool running) {
        enableConnect();
        if (!running)
            m_fwWindow->updateEnded();
    });
    connect(m_exchanger, &DeviceExchanger::firmwareTransferEnded, m_fwWindow, &FirmwareUpdWindow::updateEnded);
    connect(m_fwWindow, &FirmwareUpdWindow::dropRequested, m_exchanger, &DeviceExchanger::dropFirmware);
    // Direct, so the previous device's values are gone before the new
    // device's identification reads can fill them.
    connect(m_exchanger, &DeviceExchanger::DeviceConnected, this, [this] { forgetPreviousDevice(); });
    connect(m_exchanger, &DeviceExchanger::DeviceConnected, this, &MainWindow::DeviceConnected, Qt::QueuedConnection);
    connect(m_exchanger, &DeviceExchanger::DeviceDisconnected, this, &MainWindow::DeviceDisconnected);
    connect(m_exchanger, &DeviceExchanger::DeviceDisconnected, m_fskPage, &FSKDongle::timeoutFskDongleConnection);
    connect(m_exchanger, &DeviceExchanger::DeviceConnected, m_fskPage, &FSKDongle::deviceReached);
    connect(m_exchanger, &DeviceExchanger::PrintfReceived, this, &MainWindow::PrintfReceived);
    connect(m_exchanger, &DeviceExchanger::StateLoaded, this, &MainWindow::updateStateWidgets);
    // A value written from the Device info tab that the device never took is
    // no longer shown; refreshed once the link's handling is over.
    connect(m_exchanger, &DeviceExchanger::unconfirmedWriteUndone, this, &MainWindow::updateStateWidgets,
            Qt::QueuedConnection);
    connect(m_exchanger, &DeviceExchanger::SettingsLoaded, this, &MainWindow::ChangeFrontendSettings);
    connect(m_exchanger, &DeviceExchanger::showDialog, this, &MainWindow::showDialogWindow);
    connect(m_exchanger, &DeviceExchanger::ExchangeError, this, &MainWindow::DeviceExchangerError);
    connect(m_exchanger, &DeviceExchanger::DeviceFreqPlansReceived, this, &MainWindow::SetAvaliableFreqPlans);
    connect(m_exchanger, &DeviceExchanger::settingsApplied, this, &MainWindow::stopLoading);
    connect(m_exchanger, &DeviceExchanger::commandAnswer, this, &MainWindow::onCommandAnswer, Qt::QueuedConnection);
    connect(m_exchanger, &DeviceExchanger::SettingsLoaded, this, &MainWindow::stopLoading);
    for (auto signal : {&DeviceExchanger::SettingsLoaded, &DeviceExchanger::DeviceDisconnected})
        connect(m_exchanger, signal, this, [this] { ++m_settingsEpoch; });
    connect(m_exchanger, &DeviceExchanger::DeviceConnected, this, [this] { ++m_settingsEpoch; });
    // A read an Apply's question counted on ended without the device's word.
    connect(m_exchanger, &DeviceExchanger::settingsNotRead, this, [this] { ++m_settingsEpoch; });
    connect(m_exchanger, &DeviceExchanger::ExchangeError, this, &MainWindow::stopLoading);
    connect(m_pollTimer, &QTimer::timeout, m_exchanger, &DeviceExchanger::LoadState);
    connect(m_exchanger, &DeviceExchanger::pollingPause, this, [this](bool pause) { pollingPause(pause); },
            Qt::QueuedConnection);
    connect(this, &MainWindow::startLoading, this, &MainWindow::startLoadingSlot, Qt::QueuedConnection);
    connect(this, &MainWindow::stopLoading, this, &MainWindow::stopLoadingSlot, Qt::QueuedConnection);
}

void MainWindow::restoreSettings()
{
    QSettings store;
    if (store.value(QStringLiteral("AppMode")).toString() == QLatin1String("A")) {
        m_actAdvanced->setChecked(true);
        emit m_actAdvanced->triggered(false);
    } else {
        m_actSimple->setChecked(true);
        emit m_actSimple->triggered(false);
    }
    m_storedTabIndex = store.value(QStringLiteral("CurrentTab")).toInt();
    {
        const QSignalBlocker block(ui->DeviceModel);
        ui->DeviceModel->setCurrentIndex(store.value(QStringLiteral("CurrentDev")).toInt());
    }
    ui->DeviceCOM->setCurrentIndex(
        ui->DeviceCOM->findText(store.value(QStringLiteral("Port")).toString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// ---------------------------------------------------------------------------
// Device list and pages

void MainWindow::initializeInterface()
{
    const UserEdits::ProgramChange program;
    m_ready = false;
    if (!m_keepPortList)
        fillCOMPortList();
    setWindowTitle(tr("Norq LoRaWAN configurator") + QLatin1Char(' ') + QLatin1String(kVersion));

    {
        const QSignalBlocker block(ui->DeviceModel);
        ui->DeviceModel->clear();
        const QList<DeviceListRow> rows = PageRegistry::instance().deviceList();
        for (const DeviceListRow &row : rows)
            ui->DeviceModel->addItem(row.displayText(), int(row.code));
        // A hidden edition is only ever selected by a connected device: it is
        // neither shown in the drop-down nor reached with the arrow keys.
        auto *items = qobject_cast<QStandardItemModel *>(ui->DeviceModel->model());
        auto *view = qobject_cast<QListView *>(ui->DeviceModel->view());
        for (int i = 0; i < rows.size(); ++i) {
            if (!rows[i].hidden)
                continue;
            if (view)
                view->setRowHidden(i, true);
            if (items)
                items->item(i)->setFlags(items->item(i)->flags() & ~Qt::ItemIsEnabled);
        }
    }

    loadLorawanDefaultSettings();
    // Rebuilt lists stand on their first rows; they show the images instead.
    changeLoraFrontSettings();
    m_ready = true;
}

int MainWindow::GetCurrentSelectedDevice()
{
    if (ui->DeviceModel->currentIndex() < 0)
        return 0;
    return ui->DeviceModel->currentData().toInt();
}

void MainWindow::loadNewDevice(int index)
{
    // The new page shows what the images hold: no edit of the user's.
    const UserEdits::ProgramChange program;
    ++m_settingsEpoch;
    const uint8_t previousType = CurrentDeviceType;
    // No row: the type is the one the connected (or last connected) device
    // reported, which no row names.
    if (index >= 0)
        CurrentDeviceType = uint8_t(ui->DeviceModel->itemData(index).toInt() & 0xFF);
    // Another model chosen by hand: what a device gave the screen was given
    // for none of its devices (what a file gave stays the file's). A
    // connected device's row is chosen by the link, which has already
    // started the record of its own device; a language switch builds the
    // same model's page again.
    if (!m_connected && CurrentDeviceType != previousType)
        m_exchanger->settingOrigins().forgetGiven();

    if (ui->tabWidget->count() > 2)
        ui->tabWidget->removeTab(2);
    if (m_currentPage) {
        retirePage(m_currentPage);
        m_currentPage = nullptr;
    }

    ui->opwSNButton->hide();
    ui->opwVerifButton->hide();
    ui->UpdateFirmwareBtn->show();
    ui->prodDateWidget->show();
    ui->betarStates->hide();

    const QString title = shownModelName();
    if (CurrentDeviceType == DEV_FSK_DONGLE) {
        ui->tabWidget->insertTab(2, m_fskPage, title);
        // Shown as any new page is: filled from the images.
        m_fskPage->fillCurrentDevSettings();
    } else {
        m_currentPage = createDevicePage();
        if (m_currentPage) {
            ui->tabWidget->insertTab(2, m_currentPage, title);
            preparePage(m_currentPage);
        }
    }

    const bool dark = colorScheme() == ColorScheme::Dark;
    if (CurrentDeviceType == DEV_ONEWIRE_CABLE || CurrentDeviceType == DEV_FSK_DONGLE) {
        ui->tabWidget->setTabVisible(0, false);
        ui->tabWidget->setTabVisible(1, false);
        ui->tabWidget->setTabIcon(0, QIcon());
        ui->tabWidget->setTabIcon(1, QIcon());
        m_storedTabIndex = 2;
    } else {
        ui->tabWidget->setTabVisible(0, true);
        ui->tabWidget->setTabVisible(1, true);
        ui->tabWidget->setTabIcon(0, themedIcon("state", dark));
        ui->tabWidget->setTabIcon(1, themedIcon("lora", dark));
    }
    ui->tabWidget->setTabIcon(2, themedIcon("settings", dark));
    if (m_storedTabIndex >= 0 && m_storedTabIndex < ui->tabWidget->count())
        ui->tabWidget->setCurrentIndex(m_storedTabIndex);
}

DevicesInterface *MainWindow::createDevicePage()
{
    return m_factory->createDevice();
}

void MainWindow::preparePage(DevicesInterface *page)
{
    // The firmware level first: it decides which choices the lists offer
    // before they are set from the images.
    page->deviceConnected = m_connected;
    page->setFirmwareVersion(m_firmwareLevel);
    page->fillCurrentDevSettings();
    page->changeAppMod(currentModeName());
}

QString MainWindow::currentModeName() const
{
    return m_actAdvanced && m_actAdvanced->isChecked() ? QStringLiteral("Advanced") : QStringLiteral("Simple");
}

void MainWindow::retirePage(DevicesInterface *page)
{
    // Nothing of the old device may reach the link or the window any more.
    page->disconnect();
    for (QObject *sender : {static_cast<QObject *>(this), static_cast<QObject *>(m_exchanger),
                            static_cast<QObject *>(m_pollTimer),
                            static_cast<QObject *>(m_fskPage), static_cast<QObject *>(m_updater)}) {
        if (sender)
            QObject::disconnect(sender, nullptr, page, nullptr);
    }
    m_retiredPages.append(page);
    m_retireTimer->start();
}

bool MainWindow::modalRunActive() const
{
    // The application's own loop is level 1; a dialog's exec() adds a level.
    return QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr
           || QThread::currentThread()->loopLevel() > 1;
}

void MainWindow::deleteRetiredPages()
{
    if (modalRunActive()) {
        m_retireTimer->start();
        return;
    }
    const QList<QPointer<DevicesInterface>> pages = std::exchange(m_retiredPages, {});
    for (const QPointer<DevicesInterface> &page : pages)
        delete page.data();
}

void MainWindow::setCurrentIndex(int index)
{
    m_storedTabIndex = index;
}

// ---------------------------------------------------------------------------
// Modes, languages, icons

void MainWindow::selectAppMode(const QString &name)
{
    QWidget *const expert[] = {ui->LinkCheckGroupBox, ui->KeyManagementGroupBox, ui->RX1OffsetWidget,
                               ui->JoinDelay1Widget,  ui->NbTransWidget,         ui->TXPowerWidget,
                               ui->TXDatarateWidget,  ui->DevOutputGroupBox,     ui->DeviceCOM,
                               ui->comWidget};
    QSpacerItem *spacer = nullptr;
    if (QLayoutItem *item = ui->gridLayout_58->itemAtPosition(3, 1))
        spacer = item->spacerItem();

    if (name == QLatin1String("Simple")) {
        if (spacer) {
            spacer->changeSize(0, 0, QSizePolicy::Preferred, QSizePolicy::Expanding);
            spacer->invalidate();
        }
        for (QWidget *w : expert)
            w->hide();
        const QSignalBlocker b1(m_actSimple), b2(m_actAdvanced);
        m_actSimple->setChecked(true);
        m_actAdvanced->setChecked(false);
    } else if (name == QLatin1String("Advanced")) {
        if (spacer) {
            spacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
            spacer->invalidate();
        }
        for (QWidget *w : expert)
            w->show();
        const QSignalBlocker b1(m_actSimple), b2(m_actAdvanced);
        m_actSimple->setChecked(false);
        m_actAdvanced->setChecked(true);
    }
    ui->gridLayout_58->invalidate();
    if (m_currentPage)
        m_currentPage->changeAppMod(name);
}

void MainWindow::setTimings(const Timings &timings)
{
    m_timings = timings;
    m_loadingWatchdog.setInterval(timings.loadingWatchdogMs);
    if (!m_pollTimer->isActive())
        m_pollTimer->setInterval(timings.pollMs);
}

void MainWindow::showMeterModuleService(bool statesShown, bool buttonsShown)
{
    ui->betarStates->setVisible(statesShown);
    ui->opwSNButton->setVisible(buttonsShown);
    ui->opwVerifButton->setVisible(buttonsShown);
}

void MainWindow::sendPassword(uint16_t password)
{
    m_exchanger->SendPassword(password);
}

void MainWindow::loadQtTranslation(bool russian)
{
    QCoreApplication::removeTranslator(&m_qtTranslator);
    if (!russian)
        return;
    // Qt's own texts (dialog buttons, file dialogs) in Russian, whatever the
    // system locale the program started under.
    if (!m_qtTranslator.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qt"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qCDebug(lcShell) << "Qt's Russian translation not found";
    QCoreApplication::installTranslator(&m_qtTranslator);
}

void MainWindow::changeLanguage(const QString &name)
{
    const int row = ui->DeviceModel->currentIndex();
    // The page and the lists are built anew in the other language; what they
    // show, edited or not, goes into the images first and comes back from
    // there, also while a Get settings is under way: what it reads reaches
    // the images and the screen only once it completes, and one cut short
    // leaves the screen as it was.
    // The collect finishes the user's edit under way, whose rules may move
    // a neighbour: that is still the user's, so the switch counts from here.
    const bool collected = m_ready;
    if (collected)
        collectScreenSettings();
    const UserEdits::ProgramChange program;
    // The screen comes back from what the collect wrote, and what the user
    // set and what a feature set up stays theirs, on the new page too.
    std::optional<UserEdits::Rebuild> rebuild;
    if (collected)
        rebuild.emplace();
    const QPointer<DevicesInterface> before = m_currentPage;

    if (name == QLatin1String("English")) {
        {
            const QSignalBlocker b1(m_actEnglish), b2(m_actRussian);
            m_actRussian->setChecked(false);
            m_actEnglish->setChecked(true);
        }
        m_appTranslation.remove();
        loadQtTranslation(false);
    } else if (name == QLatin1String("Russian")) {
        {
            const QSignalBlocker b1(m_actEnglish), b2(m_actRussian);
            m_actRussian->setChecked(true);
            m_actEnglish->setChecked(false);
        }
        loadQtTranslation(true);
        if (!m_appTranslation.load())
            qCDebug(lcShell) << "false";
        m_appTranslation.install();
    }

    ui->retranslateUi(this);
    retranslateBusyText();
    // The form leaves the value labels alone; those in words follow the
    // language once a state has been shown.
    if (!ui->JoinStatus->text().isEmpty())
        showWordedStates();
    m_fskPage->retranslate();
    initializeInterface();
    retranslateMenus();
    updateLogo(colorScheme());

    ui->DeviceModel->setCurrentIndex(row);
    if (before && m_currentPage && before != m_currentPage)
        UserEdits::moveRecord(before, m_currentPage);
    // Without a row change (row 0) the dongle page keeps its tab under the old title.
    if (row >= 0 && ui->tabWidget->count() > 2)
        ui->tabWidget->setTabText(2, ui->DeviceModel->itemText(row));
    // The firmware window's texts came from the link and the list.
    showKeptFirmware(m_exchanger->isFirmwareKept());
    if (!m_fwWindow->text().isEmpty())
        m_fwWindow->SetText(m_exchanger->firmwareMessage());
}

ColorScheme MainWindow::colorScheme()
{
    return colorSchemeOf(QGuiApplication::palette());
}

void MainWindow::changeIcons(const QPalette &)
{
    if (!m_formReady)
        return;
    const ColorScheme scheme = colorScheme();
    const bool dark = scheme == ColorScheme::Dark;
    auto pick = [this, dark](const char *name) { return themedIcon(name, dark); };

    ui->ApplySettingsBtn->setIcon(pick("save"));
    ui->DownloadSettingsBtn->setIcon(pick("upload"));
    ui->refreshCOM->setIcon(pick("upload"));
    ui->ConnectToDeviceBtn->setIcon(pick("connect"));
    ui->DisconnectFromDeviceBtn->setIcon(pick("disconnect"));
    ui->UpdateFirmwareBtn->setIcon(pick("update"));
    ui->checkFwUpdates->setIcon(pick("cloud-data"));
    ui->JoinNetworkBtn->setIcon(pick("radio"));
    ui->LinkCheckBtn->setIcon(pick("radio"));
    ui->loadSettingsFromFile->setIcon(pick("update"));
    ui->saveSettingsToFile->setIcon(pick("savefile"));
    ui->tabWidget->tabBar()->setTabIcon(0, pick("state"));
    ui->tabWidget->tabBar()->setTabIcon(1, pick("lora"));
    ui->tabWidget->tabBar()->setTabIcon(2, pick("settings"));
    m_fskPage->changeIcons(scheme);
    m_spinner->setColor(dark ? QColor(Qt::white) : QColor(Qt::black));

    updateLogo(scheme);
}

void MainWindow::updateLogo(ColorScheme scheme)
{
    // Until the language is chosen at the end of construction the logo would
    // be drawn in a language that may not stay.
    if (!m_languageChosen)
        return;
    // The path itself is translated: the logo follows the language as well.
    const QString logo = scheme == ColorScheme::Dark ? tr(":/DarkTheme/icons/Norq_logo_en_W.png")
                                                     : tr(":/icons/Norq_logo_en.png");
    const QPixmap image = picture(logo);
    if (!image.isNull())
        ui->NorqLogo->setPixmap(image.scaled(ui->NorqLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange)
        changeIcons(QGuiApplication::palette());
    return QMainWindow::event(event);
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        changeIcons(palette());
    QMainWindow::changeEvent(event);
}

void MainWindow::setAtoscroll(int position)
{
    m_autoscroll = position == ui->DeviceOutput->verticalScrollBar()->maximum();
}


// ---------------------------------------------------------------------------
// Port list and LoRaWAN lists

void MainWindow::fillCOMPortList()
{
    // A refresh (and every language change) keeps the chosen port while it is
    // still there, and never slips another port in its place.
    const QString chosen = ui->DeviceCOM->currentIndex() < 0 ? QString() : ui->DeviceCOM->currentText();
    m_ports = m_portScan.valid() ? m_portScan.get() : QSerialPortInfo::availablePorts();
    ui->DeviceCOM->clear();
    for (const QSerialPortInfo &port : std::as_const(m_ports))
        ui->DeviceCOM->addItem(port.portName(), port.portName());
    ui->DeviceCOM->setCurrentIndex(
        chosen.isEmpty() ? -1 : ui->DeviceCOM->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void MainWindow::loadLorawanDefaultSettings()
{
    SetAvaliableFreqPlans();

    ui->ActivationType->clear();
    ui->ActivationType->addItem(tr("OTAA"), 1);
    ui->ActivationType->addItem(tr("ABP"), 2);
    ui->ConfirmedUplinks->clear();
    ui->ConfirmedUplinks->addItem(tr("Confirmed"), 1);
    ui->ConfirmedUplinks->addItem(tr("Unconfirmed"), 2);
    ui->ADREnabled->clear();
    ui->ADREnabled->addItem(tr("Enabled"), 1);
    ui->ADREnabled->addItem(tr("Disabled"), 2);
    for (QComboBox *box : {ui->RX1Offset, ui->JoinAcceptDelay1}) {
        box->clear();
        box->addItem(tr("1 second"), 1);
        for (int s = 2; s <= 15; ++s)
            box->addItem(tr("%n seconds", nullptr, s), s);
    }
    ui->NbTrans->clear();
    ui->NbTrans->addItem(tr("1 time"), 1);
    for (int n = 2; n <= 15; ++n)
        ui->NbTrans->addItem(tr("%n times", nullptr, n), n);
    ui->TxPower->clear();
    const struct {
        const char *text;
        int code;
    } powers[] = {{QT_TR_NOOP("2 dBm"), 5},  {QT_TR_NOOP("5 dBm"), 4},  {QT_TR_NOOP("8 dBm"), 3},
                  {QT_TR_NOOP("11 dBm"), 2}, {QT_TR_NOOP("14 dBm"), 1}, {QT_TR_NOOP("20 dBm"), 0}};
    for (const auto &p : powers)
        ui->TxPower->addItem(tr(p.text), p.code);
    ui->TxDatarate->clear();
    const char *const rates[] = {QT_TR_NOOP("DR0 SF12 BW125"), QT_TR_NOOP("DR1 SF11 BW125"),
                                 QT_TR_NOOP("DR2 SF10 BW125"), QT_TR_NOOP("DR3 SF9 BW125"),
                                 QT_TR_NOOP("DR4 SF8 BW125"),  QT_TR_NOOP("DR5 SF7 BW125")};
    for (int i = 0; i < 6; ++i)
        ui->TxDatarate->addItem(tr(rates[i]), i);

    m_fskPage->fillComboBoxes(ui->FreqPlan->model(), ui->TxPower->model());
    reselectDongleLists();
}

void MainWindow::reselectDongleLists()
{
    // The dongle page shares the rebuilt models; left alone it would stand on
    // their first rows, and what the user chose there would be lost.
    m_fskPage->showListsAgain();
}

void MainWindow::SetAvaliableFreqPlans()
{
    const UserEdits::ProgramChange program;
    const uint8_t *plans = stateBytes(ID_FREQ_PLANS);
    const unsigned mask = unsigned(plans[0]) | (unsigned(plans[1]) << 8);

    ui->FreqPlan->clear();
    for (const PlanRow &row : kPlanRows) {
        if (mask & (1u << row.bit))
            ui->FreqPlan->addItem(tr(row.text), row.code);
    }
    // A rebuilt list stands on its first row: it shows the stored plan again
    // (no item when the device no longer offers it), or the user's choice.
    m_loraBindings.showListsAgain();
    reselectDongleLists();
}

// ---------------------------------------------------------------------------
// Operations that the connection, settings, firmware, log and service parts
// of the window implement.

void MainWindow::on_resetAutoLoad_clicked() {}
