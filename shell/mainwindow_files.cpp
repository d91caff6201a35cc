// Main window: settings files, the start of a firmware update (file dialog,
// drag and drop) and the user's catalogue check.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QDebug>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeData>
#include <QSettings>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <optional>

#include "DevicesInterface.h"
#include "FSKDongle.h"
#include "deviceexchanger.h"
#include "fake_system.h"
#include "firmwareupdater.h"
#include "firmwareupdwindow.h"
#include "localfiles.h"
#include "settingbindings.h"
#include "settingsfile.h"
#include "shownsettings.h"
#include "uiprompts.h"
#include "useredits.h"
#include "logcategories.h"

namespace {


const char *const kFirmwareDirKey = "dir";
const char *const kFirmwareExtension = ".nrbf";

// The whole firmware file, or the reason why it cannot be sent. The file is
// only read: a firmware file on read-only media or without write permission
// is as good as any other.
struct FirmwareFile {
    QByteArray image;
    QString error;
};

FirmwareFile readFirmwareFile(const QString &path)
{
    FirmwareFile result;
    QFile file;
    QString reason;
    if (LocalFiles::openRegularFile(file, path, &reason) != LocalFiles::OpenStatus::Opened) {
        qCDebug(lcShell) << "Error file opening" << path << reason;
        result.error = MainWindow::tr("Can't open file") + QLatin1Char('\n') + reason;
        return result;
    }
    const qint64 size = file.size();
    if (size == 0) {
        result.error = MainWindow::tr("The firmware file is empty. Nothing was sent to the device.");
        return result;
    }
    if (size > MainWindow::MaxFirmwareFileSize) {
        result.error = MainWindow::tr("The file is too large for a firmware file (%1 bytes, at most "
                                      "16 MiB). Nothing was sent to the device.")
                           .arg(size);
        return result;
    }
    const QByteArray image = file.read(MainWindow::MaxFirmwareFileSize);
    if (file.error() != QFileDevice::NoError || image.size() != size) {
        qCDebug(lcShell) << "Error reading firmware file" << path << file.errorString();
        result.error = MainWindow::tr("The firmware file could not be read (%1). Nothing was sent to "
                                      "the device.")
                           .arg(file.errorString());
        return result;
    }
    result.image = image;
    return result;
}

bool fskExchangeRunning()
{
    const SettingStateRecord *record = FindSettingRecord(ID_FSK_EXCHANGE);
    return record && record->size >= 1 && record->storage[0] != 0;
}

QString firmwareVersionText()
{
    const SettingStateRecord *record = FindSettingRecord(ID_FIRMWARE_VERSION);
    if (!record)
        return {};
    const char *text = reinterpret_cast<const char *>(record->storage);
    return QString::fromLatin1(text, int(qstrnlen(text, record->size)));
}

// Whether a firmware file may wait in the link for the next connection.
bool uploadAfterConnection(QWidget *parent)
{
    return UiPrompts::message(parent, QMessageBox::Question, MainWindow::tr("Device not connected"),
                              MainWindow::tr("Device is not connected yet. Upload firmware to device "
                                             "after connection?"),
                              QMessageBox::Yes | QMessageBox::No)
           != QMessageBox::No;
}

// The images of some settings as they stand now, put back when it goes.
class KeptImages
{
public:
    explicit KeptImages(const QList<int> &ids)
    {
        for (const int id : ids)
            m_bytes.insert(uint16_t(id), parameterBytesCopy(uint16_t(id)));
    }
    ~KeptImages()
    {
        for (auto it = m_bytes.cbegin(); it != m_bytes.cend(); ++it) {
            if (uint8_t *bytes = parameterBytes(it.key()))
                std::memcpy(bytes, it->constData(), size_t(it->size()));
        }
    }
    KeptImages(const KeptImages &) = delete;
    KeptImages &operator=(const KeptImages &) = delete;

private:
    QHash<uint16_t, QByteArray> m_bytes;
};

} // namespace

// ---------------------------------------------------------------------------
// Settings files

QString MainWindow::askSettingsFileToSave()
{
    // The dialog would ask about the name as typed, before the extension is
    // added: the question is asked here, about the file written.
    QString path = UiPrompts::saveFileName(this, tr("Choose file to save"), m_settingsFilePath,
                                           tr("Settings file (*.nlsf)"), false);
    if (path.isEmpty())
        return path;
    // Not every file dialog adds the extension of its filter.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1String(".nlsf");
    if (QFileInfo::exists(path)
        && UiPrompts::message(this, QMessageBox::Warning, tr("Export settings"),
                              tr("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(path)),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return QString();
    return path;
}

void MainWindow::saveSettingsToFile()
{
    if (refusedWhileReadingSettings(tr("Export settings")) || refusedByPage(tr("Export settings")))
        return;
    collectScreenSettings();
    const QString path = askSettingsFileToSave();
    if (path.isEmpty())
        return;
    m_settingsFilePath = path;
    // What a Get could not read, and nobody has given since, is no value of
    // the device's: the file holds no record for it rather than a value
    // nobody gave. Nor does it hold a setting the user set only part of
    // over such a placeholder.
    const SettingOrigins &origins = m_exchanger->settingOrigins();
    const QList<int> partly = settingsPartlySet();
    QList<int> leftOut = settingsUnread();
    for (const int id : partly) {
        if (!leftOut.contains(id))
            leftOut << id;
    }
    // Nor does it pass on bytes a settings file gave that no editor can read.
    QList<UnreadableBytes> unreadable = unreadableSettings();
    // The file holds what Apply would write: once asked, Apply sends the
    // settings nobody gave for the connected device, and those the page's
    // rules show other values for than were given, as the screen shows
    // them (a value shown clamped goes clamped).
    const QList<int> asShown =
        UnreadableBytes::replacedIds(unreadable, m_connected ? settingsNobodyGave() : QList<int>());
    unreadable.removeIf([](const UnreadableBytes &bytes) { return !bytes.keptAsGiven(); });
    const QList<int> unreadableIds = UnreadableBytes::idsOf(unreadable);
    leftOut.removeIf([&unreadableIds](int id) { return unreadableIds.contains(id); });
    // The collect as shown stands for the file alone: the images are put
    // back once it is written, before any box lets the link fill them.
    std::optional<KeptImages> kept;
    if (!asShown.isEmpty()) {
        kept.emplace(asShown);
        collectAsShown(asShown);
    }
    const SettingsFile::SaveResult result = SettingsFile::save(path, CurrentDeviceType, leftOut + unreadableIds);
    kept.reset();
    if (!result.ok()) {
        UiPrompts::message(this, QMessageBox::Critical, tr("Error"), result.message);
        return;
    }
    QList<int> leftOutOtherwise = result.leftOut;
    leftOutOtherwise.removeIf([&unreadableIds](int id) { return unreadableIds.contains(id); });
    QStringList notes = leftOutNotes(leftOutOtherwise, partly);
    // One setting may list several values (the fields of a hidden row).
    if (unreadableIds.size() == 1 && UnreadableBytes::valueCount(unreadable) == 1)
        notes << tr("The settings file was saved without setting %1, which holds bytes that a settings file gave "
                    "and no editor can read: %2. The file holds no value for it.")
                     .arg(SettingOrigins::names(unreadableIds), UnreadableBytes::whatOf(unreadable));
    else if (unreadableIds.size() == 1)
        notes << tr("The settings file was saved without setting %1, which holds bytes that a settings file gave "
                    "and no editor can read: %2. The file holds no values for it.")
                     .arg(SettingOrigins::names(unreadableIds), UnreadableBytes::whatOf(unreadable));
    else if (!unreadable.isEmpty())
        notes << tr("The settings file was saved without settings %1, which hold bytes that a settings file gave "
                    "and no editor can read: %2. The file holds no values for them.")
                     .arg(SettingOrigins::names(unreadableIds), UnreadableBytes::whatOf(unreadable));
    if (m_connected && !origins.settingsGiven()) {
        notes << tr("The settings file holds the settings shown, which were not read from the connected "
                    "device: no Get settings has completed since it was connected.");
    } else if (m_connected) {
        // The settings Apply would ask about, as far as the file holds them
        // (it never holds the keys).
        QList<int> held = settingsNobodyGave();
        held.removeIf([&result](int id) {
            return result.leftOut.contains(id) || SettingsFile::isKeyId(uint16_t(id));
        });
        if (held.size() == 1)
            notes << tr("The settings file holds a setting that was not read from the connected device, nor "
                        "given by a settings file or by you: %1.")
                         .arg(SettingOrigins::names(held));
        else if (!held.isEmpty())
            notes << tr("The settings file holds settings that were not read from the connected device, nor "
                        "given by a settings file or by you: %1.")
                         .arg(SettingOrigins::names(held));
    }
    if (!notes.isEmpty())
        UiPrompts::message(this, QMessageBox::Warning, tr("Warning"), notes.join(QLatin1String("\n\n")));
}

QStringList MainWindow::leftOutNotes(const QList<int> &leftOut, const QList<int> &partly) const
{
    // Each left out for its own reason, said as it is: a Get of this device,
    // a Get of the device connected before, or the user's part of a setting.
    const SettingOrigins &origins = m_exchanger->settingOrigins();
    QList<int> unreadHere;
    QList<int> unreadBefore;
    QList<int> setInPart;
    for (const int id : leftOut) {
        if (partly.contains(id))
            setInPart << id;
        else if (origins.unreadBeforeThisDevice(id))
            unreadBefore << id;
        else
            unreadHere << id;
    }
    QStringList notes;
    const auto note = [&notes](const QList<int> &ids, const QString &one, const QString &many) {
        if (ids.size() == 1)
            notes << one.arg(SettingOrigins::names(ids));
        else if (!ids.isEmpty())
            notes << many.arg(ids.size()).arg(SettingOrigins::names(ids));
    };
    note(unreadHere,
         tr("The settings file was saved without 1 setting that the last Get settings could not read from the "
            "device: %1. The file holds no value for it."),
         tr("The settings file was saved without %1 settings that the last Get settings could not read from the "
            "device: %2. The file holds no values for them."));
    note(unreadBefore,
         tr("The settings file was saved without 1 setting that a Get settings of the device connected before "
            "could not read, and no Get settings has read from this device since: %1. The file holds no value for "
            "it."),
         tr("The settings file was saved without %1 settings that a Get settings of the device connected before "
            "could not read, and no Get settings has read from this device since: %2. The file holds no values "
            "for them."));
    note(setInPart,
         tr("The settings file was saved without 1 setting you set only part of, whose rest was not read from this "
            "device, nor given by a settings file: %1. The file holds no value for it."),
         tr("The settings file was saved without %1 settings you set only part of, whose rest was not read from "
            "this device, nor given by a settings file: %2. The file holds no values for them."));
    return notes;
}

void MainWindow::loadSettingsFromFile()
{
    // A file loaded while an Apply waits would look applied, and is not:
    // the Apply writes what was shown when it was pressed.
    if (refusedWhileReadingSettings(tr("Import settings")) || refusedWhileApplyingSettings(tr("Import settings")))
        return;
    // The screen goes into the images before the file does (below): where
    // Apply would refuse what it shows, the Import stops before it loads
    // anything.
    if (m_ready
        && refusedByPage(tr("Import settings"),
                         tr("The settings file was not loaded: the settings shown cannot be kept as they are. "
                            "Correct what is named below, then import the file again.")))
        return;
    const QString path = UiPrompts::openFileName(this, tr("Choose file to load"), m_settingsFilePath,
                                                 tr("Settings file (*.nlsf)"));
    if (path.isEmpty())
        return;
    m_settingsFilePath = path;
    const auto confirmOtherDevice = [this] {
        return UiPrompts::message(this, QMessageBox::Warning, tr("Warning"),
                                  SettingsFile::otherDeviceQuestionText(),
                                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
               == QMessageBox::Ok;
    };
    // What the screen shows goes into the images first, so the settings the
    // file does not hold come back as the user left them: edited, set up by
    // a feature, or as given. A file refused changes nothing.
    const bool collected = m_ready;
    const auto collect = [this, collected] {
        if (collected)
            collectScreenSettings();
    };
    const SettingsFile::LoadReport report =
        SettingsFile::loadFile(path, CurrentDeviceType, confirmOtherDevice, collect);
    switch (report.status) {
    case SettingsFile::LoadStatus::Loaded: {
        // The file gives the settings it holds whole, and no other; of
        // another type's file, those both types have.
        SettingOrigins &origins = m_exchanger->settingOrigins();
        const QList<int> typeIds = DeviceTypesSettings.values(CurrentDeviceType);
        for (const int id : report.complete) {
            if (typeIds.contains(id)) {
                origins.mark(id, SettingOrigin::File);
                origins.setSettingsGiven();
            }
        }
        ++m_settingsEpoch;
        {
            // The file gives what it holds and no more: what the user set, and
            // what was given, of every other setting stays.
            std::optional<UserEdits::Rebuild> rebuild;
            if (collected)
                rebuild.emplace(QList<uint16_t>(report.loaded.cbegin(), report.loaded.cend()));
            ChangeFrontendSettings();
        }
        QStringList warnings;
        if (!report.sizes.isEmpty())
            warnings << report.sizes.text();
        // What the file gave that no widget shows goes out as the file holds
        // it, and only on the user's word (Apply asks); the polling blocks
        // tell their own as they load.
        const DevicesInterface *page = m_currentPage ? m_currentPage : m_fskPage;
        QList<UnreadableBytes> unshown =
            ShownSettings::merged(lorawanValuesNotShown() + page->settingBindings().valuesNotShown());
        unshown.removeIf([&](const UnreadableBytes &bytes) {
            return origins.withOrigin(bytes.ids, SettingOrigin::File).isEmpty()
                   || std::none_of(bytes.ids.cbegin(), bytes.ids.cend(),
                                   [&report](int id) { return report.loaded.contains(id); });
        });
        // Worded for the values listed: one hidden scenario row gives several.
        const qsizetype values = UnreadableBytes::valueCount(unshown);
        if (values == 1)
            warnings << tr("The settings file gives a value that no editor can show: %1. It stays as the file "
                           "gave it until you change it, and Apply asks before it writes it.")
                            .arg(UnreadableBytes::whatOf(unshown));
        else if (values > 1)
            warnings << tr("The settings file gives values that no editor can show: %1. They stay as the file "
                           "gave them until you change them, and Apply asks before it writes them.")
                            .arg(UnreadableBytes::whatOf(unshown));
        if (!warnings.isEmpty())
            UiPrompts::message(this, QMessageBox::Warning, tr("Warning"), warnings.join(QLatin1String("\n\n")));
        break;
    }
    case SettingsFile::LoadStatus::Cancelled:
        break;
    case SettingsFile::LoadStatus::Failed:
        UiPrompts::message(this, QMessageBox::Critical, tr("Error"), report.message);
        break;
    }
}

// ---------------------------------------------------------------------------
// Firmware

bool MainWindow::linkConnected() const
{
    return m_exchanger && m_exchanger->isConnected();
}

bool MainWindow::refusedWhileUpdating()
{
    if (!m_exchanger->isFirmwareUpdateRunning())
        return false;
    UiPrompts::message(this, QMessageBox::Warning, tr("Firmware update"), DeviceExchanger::updateRunningText());
    return true;
}

void MainWindow::updateFirmware()
{
    // A device restarting or waiting in its bootloader is no connected
    // device, yet it is the one being updated.
    if (refusedWhileUpdating())
        return;
    if (!linkConnected() && !uploadAfterConnection(this))
        return;
    QSettings store;
    const QString last = store.value(QLatin1String(kFirmwareDirKey)).toString();
    const QString path = UiPrompts::openFileName(this, tr("Choose firmware file"), last,
                                                 tr("Norq firmware (*.nrbf)"));
    if (path.isEmpty())
        return;
    store.setValue(QLatin1String(kFirmwareDirKey), path);
    startFirmwareUpdate(path);
}

void MainWindow::startFirmwareUpdate(QString filename)
{
    const FirmwareFile file = readFirmwareFile(filename);
    if (!file.error.isEmpty()) {
        UiPrompts::message(this, QMessageBox::Critical, tr("Error"), file.error);
        return;
    }
    sendFirmwareImage(file.image, QDir::toNativeSeparators(filename));
}

void MainWindow::sendFirmwareImage(const QByteArray &image, const QString &source)
{
    if (refusedWhileUpdating())
        return;
    // Over the FSK radio the device is not on the wire, so it cannot be
    // restarted into its bootloader: the image goes in-band. A flag left from
    // a lost connection means nothing; the image then waits for the next one.
    if (linkConnected() && fskExchangeRunning()) {
        qCDebug(lcShell) << "file length" << image.size();
        m_exchanger->SendBinaryData(image);
        return;
    }
    m_firmwareSource = source;
    m_firmwareFromCatalogue = source.isEmpty();
    m_exchanger->setFirmwareFor(image, firmwareImageModel());
    m_exchanger->SendCommand(CMD_FIRMWARE_UPDATE);
    // Armed for a device not yet connected: the window says so, and offers
    // to drop it.
    if (m_exchanger->isFirmwareKept())
        m_fwWindow->showKeptImage();
}

uint8_t MainWindow::firmwareImageModel() const
{
    if (linkConnected() || m_deviceRowChosen || ui->DeviceModel->currentIndex() > 0)
        return CurrentDeviceType;
    return DEV_NONE;
}

QString MainWindow::deviceModelName(int code) const
{
    if (code == DEV_NONE)
        return tr("the device connected next");
    const int row = ui->DeviceModel->findData(code);
    return row >= 0 ? ui->DeviceModel->itemText(row) : tr("device type %1").arg(code);
}

QString MainWindow::keptFirmwareName() const
{
    if (m_firmwareFromCatalogue)
        return tr("the firmware downloaded from the catalogue");
    return m_firmwareSource.isEmpty() ? tr("a firmware image") : m_firmwareSource;
}

void MainWindow::showKeptFirmware(bool kept)
{
    if (kept)
        m_fwWindow->setKeptImage(keptFirmwareName(), deviceModelName(m_exchanger->firmwareImageType()));
    else
        m_fwWindow->setKeptImage(QString(), QString());
}

void MainWindow::askAboutKeptFirmware(bool inBootloader)
{
    showInTurn([this, inBootloader] { askAboutKeptFirmwareNow(inBootloader); });
}

void MainWindow::askAboutKeptFirmwareNow(bool inBootloader)
{
    // The connection may have ended, or the image gone, since it was found.
    if (!m_exchanger->isAwaitingFirmwareWord() || !m_exchanger->isFirmwareKept())
        return;
    emit stopLoading();
    const QString model = deviceModelName(m_exchanger->firmwareImageType());
    const QString text =
        inBootloader
            ? tr("A device waiting in its bootloader is connected, and a firmware image waits to be written:\n%1, "
                 "chosen for %2.\n\nWrite this firmware into the device? Cancel drops the image, and nothing is "
                 "written.")
                  .arg(keptFirmwareName(), model)
            : tr("A firmware image waits to be written:\n%1, chosen for %2.\nConnected device: %3.\n\nUpdate the "
                 "device with it now? Yes restarts the device into its bootloader and writes the image; Cancel drops "
                 "the image, and nothing is written.")
                  .arg(keptFirmwareName(), model, deviceModelName(CurrentDeviceType));
    if (UiPrompts::message(this, QMessageBox::Question, tr("Firmware update"), text,
                           QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel)
        == QMessageBox::Yes) {
        m_exchanger->writeKeptFirmware();
        return;
    }
    m_exchanger->dropFirmware();
    if (inBootloader)
        UiPrompts::message(this, QMessageBox::Information, tr("Firmware update"),
                           tr("The firmware image was dropped, and nothing was written. The port was closed: the "
                              "device waits in its bootloader for a firmware chosen for it."));
}

void MainWindow::catalogueFirmwareDownloaded(const QByteArray &image, int deviceType, const QByteArray &device)
{
    if (refusedWhileUpdating())
        return;
    // The download may outlast the connection it was started for; another
    // device must never get this image, not even one of the same type.
    if (!linkConnected() || int(CurrentDeviceType) != deviceType || !namesConnectedDevice(device)) {
        qCDebug(lcShell) << "downloaded firmware for type" << deviceType << "not sent";
        UiPrompts::message(this, QMessageBox::Warning, tr("Firmware update"), FirmwareUpdater::deviceChangedText());
        return;
    }
    sendFirmwareImage(image, QString());
}

void MainWindow::on_sendFileButton_clicked()
{
    const QString path = UiPrompts::openFileName(this, tr("Choose file to send"), QString(), QString());
    if (path.isEmpty())
        return;
    const FirmwareFile file = readFirmwareFile(path);
    if (!file.error.isEmpty()) {
        UiPrompts::message(this, QMessageBox::Critical, tr("Error"), file.error);
        return;
    }
    m_exchanger->SendBinaryData(file.image);
}

void MainWindow::checkFirmwareUpdates()
{
    if (!linkConnected() || refusedWhileUpdating())
        return;
    m_updater->getNewerFirmware(firmwareVersionText(), CurrentDeviceType, true, connectedDeviceIdentity());
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData() ? event->mimeData()->urls() : QList<QUrl>();
    if (!urls.isEmpty() && urls.first().toLocalFile().contains(QLatin1String(kFirmwareExtension)))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData() ? event->mimeData()->urls() : QList<QUrl>();
    if (urls.isEmpty())
        return;
    const QString path = urls.first().toLocalFile();
    if (!path.contains(QLatin1String(kFirmwareExtension)))
        return;
    event->acceptProposedAction();
    if (refusedWhileUpdating())
        return;
    const bool go = linkConnected()
                        ? UiPrompts::message(this, QMessageBox::Question, tr("Updating firmware"),
                                             tr("Do you really want to start a firmware upgrade?"),
                                             QMessageBox::Yes | QMessageBox::No)
                              != QMessageBox::No
                        : uploadAfterConnection(this);
    if (!go)
        return;
    qCDebug(lcShell) << path;
    startFirmwareUpdate(path);
}
