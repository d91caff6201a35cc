// Main window: the key and frequency-plan dialogs, the about box, the meter
// modules' serial number and inspection date, the 1-Wire sensor order and the
// file server.
#include "mainwindow.h"

#include <QDate>
#include <QDebug>
#include <QSettings>
#include <QtEndian>

#include <algorithm>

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
#include "useredits.h"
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
    if (UiPrompts::exec(&dialog) == QDialog::Accepted)
        takeDialogEdits(dialog.changedFields());
}

void MainWindow::SetCustomFreqPlan()
{
    RegionSettingsWindow dialog(nullptr);
    if (UiPrompts::exec(&dialog) == QDialog::Accepted)
        takeDialogEdits(dialog.changedFields());
}

// What the user changed in a dialog is the user's, whatever its bytes; a
// field left as shown keeps where its value came from (an unread key stays
// unread). The next collect decides whether the user gave a whole setting.
void MainWindow::takeDialogEdits(const QList<ParamField> &fields)
{
    for (const ParamField &f : fields)
        UserEdits::set(this, f.id, f.offset, f.width);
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
    // While a firmware transfer holds the link the image keeps what the
    // device really holds.
    const DeviceExchanger::UrgentWrite outcome = writeAheadOfQueue(id, bytes);
    if (outcome == DeviceExchanger::UrgentWrite::Queued || outcome == DeviceExchanger::UrgentWrite::NotTaken)
        updateStateWidgets();
}

DeviceExchanger::UrgentWrite MainWindow::writeAheadOfQueue(uint16_t id, const QByteArray &value)
{
    const DeviceExchanger::UrgentWrite outcome = m_exchanger->writeAheadOfQueue(id, value);
    if (outcome == DeviceExchanger::UrgentWrite::TransferRunning)
        UiPrompts::message(this, QMessageBox::Warning, tr("Firmware update"),
                           tr("A file is being sent to the device. Please try again when the "
                              "transfer has finished."));
    else if (outcome == DeviceExchanger::UrgentWrite::UpdateStarting)
        UiPrompts::message(this, QMessageBox::Warning, tr("Firmware update"),
                           tr("A firmware update is being started. Please try again when "
                              "it has finished."));
    return outcome;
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
        // As written: a port that is no number is refused by the window with
        // a message rather than turned into some other port.
        const QString port = store.value(QLatin1String(kFileServerPortKey), kDefaultFileServerPort).toString();
        // The password lives only in memory for this run; the window keeps it
        // for its logins.
        const std::optional<QString> password =
            UiPrompts::text(this, tr("File server"), tr("Password for %1 on %2:").arg(login, host), true);
        if (!password || password->isEmpty())
            return;
        m_fileServer = new SftpDialog(nullptr);
        m_fileServer->address = SftpWorker::composeAddress(login, host, port);
        m_fileServer->password = *password;
    }
    m_fileServer->show();
    m_fileServer->raise();
    m_fileServer->activateWindow();
}
