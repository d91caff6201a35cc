#pragma once

#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QSerialPortInfo>
#include <QSettings>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <future>

#include "apptranslation.h"
#include "colorscheme.h"
#include "device_types.h"
#include "DevicesInterface.h"
#include "deviceexchanger.h"
#include "firmwareupdater.h"
#include "pagehost.h"
#include "settingbindings.h"

QT_BEGIN_NAMESPACE
namespace Ui {
class MainWindow;
}
class QAction;
class QLabel;
class QMenu;
QT_END_NAMESPACE

class FactoryDeviceConstructor;
class FirmwareUpdWindow;
class FSKDongle;
class SftpDialog;
class WaitingSpinnerWidget;

// Part of a dotted version number asked of GetFwInclinationVersion.
enum EVersion { VERSION_MAJOR = 0, VERSION_MINOR = 1 };

// Major or minor number of the last word of a firmware text ("KV-31 2.17"):
// -1 when that word has no '.', 0 when the part is not a 32-bit number.
int GetFwInclinationVersion(const QString &firmwareText, EVersion part);

// The application's one top-level window: owns the device link, the current
// device page, the FSK dongle page and everything else that lives for the run.
class MainWindow : public QMainWindow, public PageHost
{
    Q_OBJECT

public:
    // Interval of the state poll; two meter-module types are polled slower.
    static constexpr int PollIntervalMs = 2000;
    static constexpr int SlowPollIntervalMs = 3000;
    static constexpr int LoadingWatchdogMs = 30000;

    // The window's own intervals; tests shorten them as they do the link's.
    struct Timings {
        int pollMs = PollIntervalMs;
        int slowPollMs = SlowPollIntervalMs;
        int loadingWatchdogMs = LoadingWatchdogMs;
    };
    void setTimings(const Timings &timings);
    const Timings &timings() const { return m_timings; }
    static constexpr char VersionText[] = "1.2.12";
    // A firmware image is a few hundred kilobytes; anything beyond this was
    // chosen by mistake and is never read into memory.
    static constexpr qint64 MaxFirmwareFileSize = FirmwareUpdater::MaxFirmwareSize;

    // Builds the firmware updater of every window made after it is set; an
    // empty factory builds the real one, which fetches the catalogue named in
    // the settings store. Tests keep windows off the network with it.
    using FirmwareUpdaterFactory = std::function<FirmwareUpdater *(QObject *parent)>;
    static void setFirmwareUpdaterFactory(FirmwareUpdaterFactory factory);

    // Starts listing the serial ports for the next window built, which takes
    // the list over. Listing walks the device tree and takes about as long as
    // building the window, so main() starts it first.
    static void listPortsAhead();

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Item data of the current device-list row; 0 without a current row.
    int GetCurrentSelectedDevice();

    // Read-only views for the page factory and for tests.
    DevicesInterface *currentDevicePage() const { return m_currentPage; }
    FSKDongle *fskDonglePage() const { return m_fskPage; }
    DeviceExchanger *exchanger() const { return m_exchanger; }
    QTimer *pollingTimer() const { return m_pollTimer; }
    int storedTabIndex() const { return m_storedTabIndex; }
    int firmwareLevel() const { return m_firmwareLevel; }
    bool isConnected() const { return m_connected; }
    // Pages taken out of the tab that wait for the end of a modal run.
    int retiredPageCount() const { return m_retiredPages.size(); }
    QAction *clearLogsAction() const { return m_actClearLogs; }
    FirmwareUpdWindow *firmwareWindow() const { return m_fwWindow; }
    SftpDialog *fileServerWindow() const { return m_fileServer; }
    FirmwareUpdater *firmwareUpdater() const { return m_updater; }

    // The colour scheme the icon sets follow, decided from the application palette.
    static ColorScheme colorScheme();

    // What the pages ask of the window.
    void editCustomFrequencyPlan() override { SetCustomFreqPlan(); }
    void editOneWireSensorOrder(int sensorCount) override { editOneWireSensorIndexes(sensorCount); }
    void startFirmwareFileUpdate() override { updateFirmware(); }
    void checkFirmwareUpdates() override;
    void showMeterModuleService(bool statesShown, bool buttonsShown) override;
    void sendPassword(uint16_t password) override;

signals:
    void startLoading(QString text);
    void stopLoading();

public slots:
    // name: "English" or "Russian".
    void changeLanguage(const QString &name);
    void changeIcons(const QPalette &palette = QPalette());
    // name: "Simple" or "Advanced", as the pages' changeAppMod takes it.
    void selectAppMode(const QString &name);
    void setCurrentIndex(int index);
    void setAtoscroll(int position);

    // Connection control and state display.
    void fillCOMPortList();
    void StartDeviceConnection();
    void StopDeviceConnection();
    void DeviceConnected(EDeviceType device);
    void DeviceDisconnected();
    void updateStateWidgets();
    void startTryingFSKConnection(QByteArray key);
    void stopTryingFSKConnection();
    void startLoadingSlot(QString text);
    void stopLoadingSlot();
    void retranslateBusyText();

    // LoRaWAN settings tab.
    void SetAvaliableFreqPlans();

    // Settings files, firmware, log view, messages and service dialogs.
    void saveSettingsToFile();
    void loadSettingsFromFile();
    void updateFirmware();
    void startFirmwareUpdate(QString filename);
    void PrintfReceived(QString text);
    void showDialogWindow(EDialogType type, QString text);
    void DeviceExchangerError(QString text);
    void onCommandAnswer(kv_cmd_e command, kv_cmd_result_e result);
    void resetKeys();
    void EditKeys();
    void SetCustomFreqPlan();
    void takeDialogEdits(const QList<ParamField> &fields);
    void openFileServer();
    void showAboutWindow();
    void editOneWireSensorIndexes(int oneWireCounter);

protected:
    // Builds the page of CurrentDeviceType through the factory; tests put
    // their own page in its place.
    virtual DevicesInterface *createDevicePage();
    // Asks the catalogue for firmware newer than the connected device's own
    // version; tests see what is compared here.
    virtual void checkForNewerFirmware(const QString &firmwareText, int deviceType);

    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void loadNewDevice(int index);
    void enableEditFreq(const QString &text);
    void ChangeFrontendSettings();
    void getCurrentSettings();
    void applySettings();
    void on_opwSNButton_clicked();
    void on_opwVerifButton_clicked();
    void on_resetAutoLoad_clicked();
    void on_sendFileButton_clicked();

private:
    void initializeInterface();
    void loadLorawanDefaultSettings();
    void reselectDongleLists();
    void bindLorawanLists();
    // Where the screen shows settings now, for the messages that name them.
    QList<const SettingBindings *> shownSettings() const;
    void changeLoraFrontSettings();
    // Nothing of the previous device may stay on the information tab or
    // reach the firmware check of the new one.
    void forgetPreviousDevice();
    // What names the connected device to a firmware check and its download:
    // its DevEUI, or this very connection while it has none to give (a type
    // without one, or before its first poll).
    QByteArray connectedDeviceIdentity() const;
    // `device` names the device connected now.
    bool namesConnectedDevice(const QByteArray &device) const;
    void clearInformationLabels();
    // Connect is offered while no device is connected and no firmware
    // update runs.
    void enableConnect();
    // The information tab's values that are words of the program ("Joined",
    // "unknown"), from the state image.
    void showWordedStates();
    void buildMenus();
    void retranslateMenus();
    void updateLogo(ColorScheme scheme);
    QIcon themedIcon(const char *name, bool dark);
    // A picture of the resources, taken from the ones decoded during
    // construction when it is among them.
    QPixmap picture(const QString &path);
    void makeConnections();
    void restoreSettings();
    void pollingPause(bool pause);
    void updateFound(bool found);
    // A firmware image on the road the link can take now: in-band while the
    // radio link is up, otherwise through the bootloader. `source` names it
    // to the user (a file path, or what the catalogue gave).
    void sendFirmwareImage(const QByteArray &image, const QString &source);
    // A connection reached a device the kept image would be written into:
    // the user decides, Cancel dropping the image.
    void askAboutKeptFirmware(bool inBootloader);
    void askAboutKeptFirmwareNow(bool inBootloader);
    void showKeptFirmware(bool kept);
    // The device list's name of a type code; DEV_NONE names the device
    // connected next.
    QString deviceModelName(int code) const;
    // The model shown for the current type: its list row, or for a device
    // no row names the type it reported.
    QString shownModelName() const;
    QString keptFirmwareName() const;
    // The model a firmware image is chosen for now: the connected device's,
    // or the list's while disconnected, unless the list still stands on its
    // first row as the program put it there.
    uint8_t firmwareImageModel() const;
    // While a firmware update runs nothing starts another: true, and the
    // user told so.
    bool refusedWhileUpdating();
    // An image from the catalogue goes only to the device it was accepted
    // for, named by `device`.
    void catalogueFirmwareDownloaded(const QByteArray &image, int deviceType, const QByteArray &device);

    // A page taken out of the window may still have code on the stack (a
    // dialog it opened runs the loop that replaced it), so it is cut off from
    // every signal at once and deleted only outside any modal run.
    void retirePage(DevicesInterface *page);
    void deleteRetiredPages();
    bool modalRunActive() const;
    // A fresh page starts from the images, not from its form's first items.
    void preparePage(DevicesInterface *page);
    QString currentModeName() const;

    // Settings files, firmware start and service writes.
    // The LoRaWAN tab and the page into the images, as Apply settings does.
    void collectScreenSettings();
    // Collects again after Apply's question about `ids` (settings nobody
    // gave): every field of them goes out as the screen shows it.
    void collectAsShown(const QList<int> &ids);
    // The settings file to export to, extension added; asks before an
    // existing file is replaced. Empty when the user cancels or keeps it.
    QString askSettingsFileToSave();
    // Boxes open one after another in the order their causes arrived, and
    // never inside the link's handling of device bytes or of a time-out (a
    // box would hold it in the middle). `show` runs now when nothing waits,
    // else behind those that waited, once the link is done.
    void showInTurn(std::function<void()> show);
    void showWaitingBoxes();
    void showDialogNow(EDialogType type, const QString &text);
    void showExchangeErrorNow(const QString &text);
    // The settings the record says the user set every bit of: those count
    // as given, by the user, while the record says so.
    QList<int> settingsSetWhole() const;
    // Of `ids`, those the user has not set whole.
    QList<int> notSetWhole(QList<int> ids) const;
    // The current type's settings nobody read, gave by a file or set since
    // the device was connected, in the type's order: what Apply asks about.
    QList<int> settingsNobodyGave() const;
    // The placeholders a Get could not fill that the user has not set whole
    // since: what Export leaves out.
    QList<int> settingsUnread() const;
    // Of those, the ones the user set part of: the rest of each holds a
    // placeholder.
    QList<int> settingsPartlySet() const;
    // What Export tells of the settings it left out of a file (`leftOut`),
    // `partly` being those the user set only part of.
    QStringList leftOutNotes(const QList<int> &leftOut, const QList<int> &partly) const;
    // What records the user's edits on the screen: the LoRaWAN tab's and the
    // page's widgets, and the window for its dialogs.
    QList<const QObject *> screenEditors() const;
    // Whether Apply settings may go on although some setting it writes was
    // neither read from the connected device, nor given by a settings file
    // or the user, or holds bytes no editor can read that the device did not
    // give (unreadableSettings); asks the user, naming them, when so.
    bool confirmApplyOfSettingsNotRead();
    // As the last collect left them, the stored bytes no editor of the page
    // or of the LoRaWAN tab can read or show that a settings file gave and
    // go out as given, those the user's edit drops, and those the page's
    // rules show other values for (which go out as shown once asked).
    QList<UnreadableBytes> unreadableSettings() const;
    // The values nobody set that the LoRaWAN tab's lists and the custom
    // plan's dialog do not show.
    QList<UnreadableBytes> lorawanValuesNotShown() const;
    // While a Get settings is under way, what the screen shows is about to
    // give way to what it reads: `action` is refused with a word to the user
    // (true).
    bool refusedWhileReadingSettings(const QString &action);
    // An Apply settings waits or is under way: told under `action`.
    bool refusedWhileApplyingSettings(const QString &action);
    // Shows why the page's settings cannot be written, if they cannot,
    // after `lead` (what the refusal stops) when one is given.
    bool refusedByPage(const QString &action, const QString &lead = QString());
    // Loads Qt's own catalogue for the chosen language.
    void loadQtTranslation(bool russian);
    bool linkConnected() const;
    // Shows why a write to the device cannot be made now; true when it can.
    bool deviceReadyForWrite();
    // Stores `bytes` into the state `id` and queues its write.
    void writeDeviceState(uint16_t id, const QByteArray &bytes);
    // Has the link write `value` to parameter `id` before everything it has
    // queued; tells the user why not while a firmware transfer holds the queue.
    DeviceExchanger::UrgentWrite writeAheadOfQueue(uint16_t id, const QByteArray &value);

    Ui::MainWindow *ui = nullptr;
    int m_storedTabIndex = 0;
    FactoryDeviceConstructor *m_factory = nullptr;
    QList<QSerialPortInfo> m_ports;
    std::future<QList<QSerialPortInfo>> m_portScan;
    bool m_keepPortList = false;
    bool m_languageChosen = false;
    std::future<QHash<QString, QImage>> m_pictureDecode;
    QHash<QString, QImage> m_decodedPictures;
    QTimer *m_pollTimer = nullptr;
    QTimer m_loadingWatchdog;
    QTimer *m_retireTimer = nullptr;
    FirmwareUpdWindow *m_fwWindow = nullptr;
    // Where the firmware image handed to the link last came from.
    QString m_firmwareSource;
    bool m_firmwareFromCatalogue = false;
    // The user picked a row of the device list, or a device selected one.
    bool m_deviceRowChosen = false;
    QList<QPixmap> m_signalPictures;
    FirmwareUpdater *m_updater = nullptr;
    QTranslator m_qtTranslator;
    DevicesInterface *m_currentPage = nullptr;
    QList<QPointer<DevicesInterface>> m_retiredPages;

    QMenu *m_menuFile = nullptr;
    QAction *m_actImport = nullptr;
    QAction *m_actExport = nullptr;
    QAction *m_actGet = nullptr;
    QAction *m_actApply = nullptr;
    QAction *m_actFileServer = nullptr;
    QAction *m_actQuit = nullptr;
    QMenu *m_menuMode = nullptr;
    QAction *m_actSimple = nullptr;
    QAction *m_actAdvanced = nullptr;
    QMenu *m_menuLanguage = nullptr;
    QAction *m_actEnglish = nullptr;
    QAction *m_actRussian = nullptr;
    QAction *m_actClearLogs = nullptr;
    QAction *m_actAbout = nullptr;

    FSKDongle *m_fskPage = nullptr;
    AppTranslation m_appTranslation;
    DeviceExchanger *m_exchanger = nullptr;
    bool m_connected = false;
    bool m_ready = false;
    // The LoRaWAN tab's lists, by parameter id.
    SettingBindings m_loraBindings;
    // The Device info tab's states that messages name, and the commands the
    // window's own buttons send (ShownSettings).
    SettingBindings m_infoNames;
    // Counts what changes the device or the settings the screen was given
    // (a connection, a Get, a file, a model), so Apply sees whether anything
    // did while its question was open.
    quint64 m_settingsEpoch = 0;
    int m_firmwareLevel = 100;
    // The page that has been told the level parsed from a completed poll.
    QPointer<DevicesInterface> m_levelTold;
    bool m_firmwareCheckPending = false;
    // Counts the devices connected; names a connection that has no DevEUI.
    quint64 m_connectionSerial = 0;
    QLabel *m_statusLabel = nullptr;
    // The source of the busy text shown, for a language switch; null when
    // the text is none of the window's own.
    const char *m_busySource = nullptr;
    QString m_settingsFilePath;
    WaitingSpinnerWidget *m_spinner = nullptr;
    bool m_autoscroll = true;
    // Boxes that wait for their turn, the one open first; showWaitingBoxes()
    // is posted while `m_boxesPosted`.
    QList<std::function<void()>> m_waitingBoxes;
    bool m_boxesPosted = false;
    bool m_showingWaitingBoxes = false;
    QSettings m_settings;
    SftpDialog *m_fileServer = nullptr;
    bool m_formReady = false;
    Timings m_timings;
};
