// Main window: the key and frequency-plan dialogs, the about box, the meter
// modules' serial number and inspection date, the 1-Wire sensor order and the
// file server.
#include "mainwindow.h"

#include <QDate>
#include <QDebug>
#include <QSettings>
#include <QtEndian>

#include <algorithm>
#include <cstring>

#include "aboutdialog.h"
#include "deviceexchanger.h"
#include "fake_system.h"
#include "inspectiondatedialog.h"
#include "keyssettingswindow.h"
#include "onewiresensorsdialog.h"
#include "regionsettingswindow.h"
#include "serialnumberdialog.h"
#include "sftpdialog.h"
#include "uiprompts.h"
#include "logcategories.h"

namespace {


// Where the file server is; an installation may point elsewhere through the
// application's settings. The password is never among them.
const char *const kFileServerHostKey = "FileServer/Host";
const char *const kFileServerLoginKey = "FileServer/Login";
const char *const kFileServerPortKey = "FileServer/Port";
const char *const kDefaultFileServerHost = "files.norq-tessel.example";
const char *const kDefaultFileServerLogin = "configurator";
constexpr int kDefaultFileServerPort = 44322;

} // namespace

// ---------------------------------------------------------------------------
// Key and frequency-plan dialogs: they edit the images in place; the values
// reach the device with the next Apply settings.

void MainWindow::EditKeys()
{
    KeysSettingsWindow dialog(nullptr);
    UiPrompts::exec(&dialog);
}

void MainWindow::SetCustomFreqPlan()
{
    RegionSettingsWindow dialog(nullptr);
    UiPrompts::exec(&dialog);
}

void MainWindow::showAboutWindow()
{
    AboutDialog dialog(QLatin1String(VersionText), QStringLiteral(__DATE__ " " __TIME__), nullptr);
    UiPrompts::exec(&dialog);
}

// ---------------------------------------------------------------------------
// Writes of single device states

bool MainWindow::deviceReadyForWrite()
{
    if (linkConnected())
        return true;
    UiPrompts::message(this, QMessageBox::Warning, tr("Device not connected"),
                       tr("The device is not connected, so nothing can be written to it. Connect the "
                          "device and try again."));
    return false;
}

void MainWindow::writeDeviceState(uint16_t id, const QByteArray &bytes)
{
    const SettingStateRecord *record = FindSettingRecord(id);
    if (!record)
        return;
    // Queued first: while a firmware transfer owns the link the image keeps
    // what the device really holds.
    const bool queued = clearQueueSafely([&] {
        std::memcpy(record->storage, bytes.constData(), std::min<size_t>(record->size, size_t(bytes.size())));
        m_exchanger->setParam(id);
    });
    if (queued)
        updateStateWidgets();
}

bool MainWindow::clearQueueSafely(const std::function<void()> &urgent)
{
    bool settingsRead = false;
    bool keysRead = false;
    bool writeAll = false;
    QList<uint16_t> writes;
    QList<kv_cmd_e> commands;
    QList<uint16_t> passwords;
    for (const DeviceExchanger::QueueEntry &entry : m_exchanger->pendingRequests()) {
        switch (entry.second) {
        case FileTransfer:
            UiPrompts::message(this, QMessageBox::Warning, tr("Firmware update"),
                               tr("A file is being sent to the device. Please try again when the "
                                  "transfer has finished."));
            return false;
        case SendDeviceCommand:
            if (entry.first == CMD_FIRMWARE_UPDATE) {
                UiPrompts::message(this, QMessageBox::Warning, tr("Firmware update"),
                                   tr("A firmware update is being started. Please try again when "
                                      "it has finished."));
                return false;
            }
            // The meter modules' prefix and poll suffix are added by the link
            // itself, and a poll is repeated by its timer anyway.
            if (entry.first != CMD_COMMAND_PREFIX && entry.first != CMD_POLL_SUFFIX)
                commands.append(kv_cmd_e(entry.first));
            break;
        case WriteAllSettings:
            writeAll = true;
            break;
        case WriteParam:
            if (!writes.contains(entry.first))
                writes.append(entry.first);
            break;
        case PasswordRequest:
            passwords.append(entry.first);
            break;
        case ReadParam:
            if (entry.first == MARKER_SETTINGS_END)
                settingsRead = true;
            else if (entry.first >= ID_KEYS_FIRST && entry.first <= ID_KEYS_LAST)
                keysRead = true;
            break;
        }
    }

    m_exchanger->clearQueue();
    if (urgent)
        urgent();

    const auto writeQueued = [this](uint16_t id) {
        for (const DeviceExchanger::QueueEntry &entry : m_exchanger->pendingRequests()) {
            if (entry.second == WriteParam && entry.first == id)
                return true;
        }
        return false;
    };
    for (const uint16_t id : std::as_const(writes)) {
        if (!writeQueued(id))
            m_exchanger->setParam(id);
    }
    // A settings read starts over as a whole, so the page is filled from one
    // consistent read and the busy indicator ends with it.
    if (settingsRead)
        m_exchanger->LoadSettings();
    else if (keysRead)
        m_exchanger->LoadKeys();
    if (writeAll)
        m_exchanger->SaveSettings();
    for (const kv_cmd_e command : std::as_const(commands))
        m_exchanger->SendCommand(command);
    for (const uint16_t password : std::as_const(passwords))
        m_exchanger->SendPassword(password);
    return true;
}

void MainWindow::on_opwSNButton_clicked()
{
    if (!deviceReadyForWrite())
        return;
    SerialNumberDialog dialog(nullptr);
    if (UiPrompts::exec(&dialog) != QDialog::Accepted || !deviceReadyForWrite())
        return;
    const quint32 number = qToLittleEndian(dialog.serialNumber());
    writeDeviceState(ID_FACTORY_SERIAL_NUMBER, QByteArray(reinterpret_cast<const char *>(&number), sizeof number));
}

void MainWindow::on_opwVerifButton_clicked()
{
    if (!deviceReadyForWrite())
        return;
    InspectionDateDialog dialog(nullptr);
    if (UiPrompts::exec(&dialog) != QDialog::Accepted || !deviceReadyForWrite())
        return;
    const QDate date = dialog.getData();
    QByteArray bytes(3, '\0');
    bytes[0] = char(uint8_t(date.year() - 2020));
    bytes[1] = char(uint8_t(date.month()));
    bytes[2] = char(uint8_t(date.day()));
    writeDeviceState(ID_INSPECTION_DATE, bytes);
}

void MainWindow::editOneWireSensorIndexes(int oneWireCounter)
{
    if (!deviceReadyForWrite())
        return;
    OneWireSensorsDialog dialog(this, oneWireCounter);
    // The temperatures in the dialog follow the polls while it is open.
    connect(m_exchanger, &DeviceExchanger::StateLoaded, &dialog, &OneWireSensorsDialog::updateStates);
    if (UiPrompts::exec(&dialog) != QDialog::Accepted || !deviceReadyForWrite())
        return;
    const QList<int> indexes = dialog.getIndexes();
    qCDebug(lcShell) << "new indexes" << indexes;
    const SettingStateRecord *record = FindSettingRecord(ID_ONE_WIRE_INDEX);
    if (!record)
        return;
    // Rows beyond the list keep what the device holds.
    QByteArray bytes(reinterpret_cast<const char *>(record->storage), record->size);
    for (int i = 0; i < std::min<int>(indexes.size(), bytes.size()); ++i)
        bytes[i] = char(indexes.at(i) & 0xFF);
    writeDeviceState(ID_ONE_WIRE_INDEX, bytes);
    qCDebug(lcShell) << "1-wire indexes updated";
}

// ---------------------------------------------------------------------------
// File server

void MainWindow::openFileServer()
{
    if (!m_fileServer) {
        const QSettings store;
        const QString host = store.value(QLatin1String(kFileServerHostKey), QLatin1String(kDefaultFileServerHost)).toString();
        const QString login =
            store.value(QLatin1String(kFileServerLoginKey), QLatin1String(kDefaultFileServerLogin)).toString();
        const int port = store.value(QLatin1String(kFileServerPortKey), kDefaultFileServerPort).toInt();
        // The password lives only in memory for this run; the window keeps it
        // for its logins.
        const std::optional<QString> password =
            UiPrompts::text(this, tr("File server"), tr("Password for %1 on %2:").arg(login, host), true);
        if (!password || password->isEmpty())
            return;
        m_fileServer = new SftpDialog(nullptr);
        m_fileServer->address = QStringLiteral("%1@%2:%3").arg(login, host).arg(port);
        m_fileServer->password = *password;
    }
    m_fileServer->show();
    m_fileServer->raise();
    m_fileServer->activateWindow();
}
