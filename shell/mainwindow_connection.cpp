// Main window: connecting and disconnecting, the state poll, the busy
// indicator and the device information tab.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QSignalBlocker>
#include <QTimeZone>

#include <cstring>

#include "DevicesInterface.h"
#include "FSKDongle.h"
#include "deviceexchanger.h"
#include "fake_system.h"
#include "firmwareupdater.h"
#include "uiprompts.h"
#include "useredits.h"
#include "waitingspinnerwidget.h"
#include "logcategories.h"

namespace {


// Bytes 0 and 1 of PROTOCOL_VERSION until a device reports its own.
constexpr uint8_t kProtocolUnknown[2] = {0x1A, 0x9C};

// States that describe one device and are shown on the information tab. The
// device clock is left out: the link keeps the time it writes to the device
// there. FSK_KEY, FSK_EXCHANGE, the plan mask and the 1-Wire order belong to
// the dongle link or to the user and survive a new device.
constexpr uint16_t kPerDeviceStates[] = {
    ID_DEVEUI,         ID_APPEUI,      ID_APPKEY,          ID_DEVADDR,
    ID_NWSKEY,         ID_APPSKEY,     ID_FIRMWARE_VERSION, ID_JOIN_STATUS,
    ID_MARGIN,         ID_GW_COUNT,    ID_OTAA_DEVADDR,    ID_PACKET_COUNTER,
    ID_FACTORY_SERIAL_NUMBER, ID_INSPECTION_DATE, ID_PROTOCOL_VERSION, ID_PRODUCTION_DATE,
    ID_FSK_CONNECTION_KEY,
};

const uint8_t *stateOf(uint16_t id, int size)
{
    const SettingStateRecord *record = FindSettingRecord(id);
    Q_ASSERT(record && record->size >= size);
    Q_UNUSED(size);
    return record->storage;
}

uint32_t stateU32(uint16_t id)
{
    const uint8_t *p = stateOf(id, 4);
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint16_t stateU16(uint16_t id)
{
    const uint8_t *p = stateOf(id, 2);
    return uint16_t(p[0] | (p[1] << 8));
}

uint8_t stateU8(uint16_t id) { return *stateOf(id, 1); }

QString hex32(uint16_t id)
{
    return QStringLiteral("%1").arg(stateU32(id), 8, 16, QLatin1Char('0')).toUpper();
}

QString hexBytes(uint16_t id)
{
    const SettingStateRecord *record = FindSettingRecord(id);
    return QByteArray(reinterpret_cast<const char *>(record->storage), record->size).toHex().toUpper();
}

QString utcText(uint32_t seconds)
{
    return QDateTime::fromSecsSinceEpoch(qint64(seconds), QTimeZone::utc())
        .toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QString firmwareText()
{
    const SettingStateRecord *record = FindSettingRecord(ID_FIRMWARE_VERSION);
    const char *text = reinterpret_cast<const char *>(record->storage);
    return QString::fromLatin1(text, int(qstrnlen(text, record->size)));
}

int marginPicture(uint8_t margin)
{
    if (margin == 0)
        return 0;
    if (margin >= 25)
        return 5;
    return (margin - 1) / 6 + 1;
}

bool isSlowPolledType(uint8_t type) { return type == DEV_OPW || type == DEV_OPW_V2; }

// The busy texts arrive translated; the one shown is looked up here so that
// it follows a language switch while the window waits.
const char *const kBusyTexts[] = {
    QT_TRANSLATE_NOOP("MainWindow", "Connecting..."),
    QT_TRANSLATE_NOOP("MainWindow", "Load settings..."),
    QT_TRANSLATE_NOOP("MainWindow", "Apply settings..."),
};

} // namespace

int GetFwInclinationVersion(const QString &firmwareText, EVersion part)
{
    const QString word = firmwareText.mid(firmwareText.lastIndexOf(QLatin1Char(' ')) + 1);
    const int dot = word.indexOf(QLatin1Char('.'));
    if (word.isEmpty() || dot < 0)
        return -1;
    const QString number = part == VERSION_MAJOR ? word.left(dot) : word.mid(dot + 1);
    bool ok = false;
    const int value = number.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

void MainWindow::StartDeviceConnection()
{
    emit startLoading(tr("Connecting..."));
    const bool portChosenByUser = DeviceExchanger::needsChosenPort(CurrentDeviceType);
    const bool simple = m_actSimple->isChecked();
    QString portName;
    if (simple && !portChosenByUser) {
        qCDebug(lcShell) << "search free com port";
    } else {
        qCDebug(lcShell) << "search selected com port";
        portName = ui->DeviceCOM->currentData().toString();
    }
    if (m_exchanger->SearchDevice(portName))
        return;
    // A port that would not open has been reported by the link (also one
    // found by the search), which stopped the busy indicator; a search that
    // found nothing to open has not.
    if (m_exchanger->searchFoundBusyPort())
        return;
    emit stopLoading();
    QString why;
    if (simple && !portChosenByUser)
        why = tr("No device was found. Check that the device is plugged in and press Connect again; a device on "
                 "another port can be chosen in Advanced mode.");
    else if (simple)
        why = tr("This device is connected through a port you choose: switch to Advanced mode (menu Mode) and "
                 "choose its port in the port list.");
    else if (ui->DeviceCOM->count() == 0)
        why = tr("No serial port was found. Plug the device in, press the refresh button beside the port list and "
                 "choose its port.");
    else
        why = tr("Choose the device's port in the port list, then press Connect.");
    UiPrompts::message(this, QMessageBox::Warning, tr("Connect"), why);
}

void MainWindow::StopDeviceConnection()
{
    // A file under way in-band holds the queue: a command to end the radio
    // link would wait behind it for good. Disconnect ends the transfer and
    // closes the line.
    if (stateU8(ID_FSK_EXCHANGE) != 0 && !m_exchanger->isFileTransferRunning()) {
        // Only the radio link to the remote device ends; the dongle stays.
        m_fskPage->disconnectFskDongle();
        return;
    }
    m_exchanger->Disconnect();
    clearInformationLabels();
    ui->fwUpdateIcon->hide();
}

void MainWindow::clearInformationLabels()
{
    for (QLabel *label : {ui->DevModel, ui->DevAdd, ui->DevEUI, ui->AppEUI, ui->AppKey, ui->AppSKey, ui->NwkSKey,
                          ui->DeviceTime, ui->DeviceFirmware, ui->JoinStatus, ui->protocolVersion, ui->JoinDevAddr,
                          ui->fskKey, ui->PacketCounter})
        label->clear();
}

void MainWindow::forgetPreviousDevice()
{
    for (const uint16_t id : kPerDeviceStates) {
        if (const SettingStateRecord *record = FindSettingRecord(id))
            std::memset(record->storage, 0, record->size);
    }
    uint8_t *protocol = FindSettingRecord(ID_PROTOCOL_VERSION)->storage;
    protocol[0] = kProtocolUnknown[0];
    protocol[1] = kProtocolUnknown[1];

    ++m_connectionSerial;
    clearInformationLabels();
    for (QLabel *label : {ui->GwCnt, ui->productionDate, ui->opwSerialNumber, ui->opwVerifDate})
        label->clear();
    ui->fwUpdateIcon->hide();
    // The device's own version is read right after its type; it is compared
    // once the first poll has completed.
    m_firmwareCheckPending = true;
}

QByteArray MainWindow::connectedDeviceIdentity() const
{
    const SettingStateRecord *record = FindSettingRecord(ID_DEVEUI);
    const QByteArray eui(reinterpret_cast<const char *>(record->storage), record->size);
    if (eui.count('\0') != eui.size())
        return QByteArrayLiteral("DevEUI ") + eui.toHex();
    return QByteArrayLiteral("connection ") + QByteArray::number(m_connectionSerial);
}

bool MainWindow::namesConnectedDevice(const QByteArray &device) const
{
    // A device named by its connection is the same device for as long as
    // that connection lasts, DevEUI read meanwhile or not.
    return device == connectedDeviceIdentity()
           || device == QByteArrayLiteral("connection ") + QByteArray::number(m_connectionSerial);
}

void MainWindow::DeviceConnected(EDeviceType device)
{
    m_connected = true;
    m_deviceRowChosen = true;
    CurrentDeviceType = uint8_t(device);

    const int row = ui->DeviceModel->findData(int(device));
    if (row >= 0) {
        ui->DeviceModel->setCurrentIndex(row);
    } else {
        // No row names this type: the list shows none, while the type stays
        // the one the device reported, which its page and its firmware road
        // follow.
        {
            const QSignalBlocker block(ui->DeviceModel);
            ui->DeviceModel->setCurrentIndex(-1);
        }
        if (!m_currentPage || m_currentPage->deviceType() != device)
            loadNewDevice(-1);
    }

    ui->DeviceModel->setEnabled(false);
    ui->ConnectToDeviceBtn->setEnabled(false);
    ui->DeviceCOM->setEnabled(false);
    ui->comWidget->setEnabled(false);
    ui->DisconnectFromDeviceBtn->setEnabled(true);

    ui->DeviceCOM->setCurrentText(m_exchanger->getPortName());

    const bool counted = DeviceTypesStates.contains(uint8_t(device), ID_PACKET_COUNTER);
    ui->PacketCounter->setVisible(counted);
    ui->PacketCounterLabel->setVisible(counted);

    m_pollTimer->start(isSlowPolledType(CurrentDeviceType) ? m_timings.slowPollMs : m_timings.pollMs);
    m_exchanger->LoadState();

    if (m_currentPage)
        m_currentPage->deviceConnected = true;
    else
        m_fskPage->deviceConnected = true;

    emit stopLoading();
}

QString MainWindow::shownModelName() const
{
    const int row = ui->DeviceModel->currentIndex();
    if (row >= 0)
        return ui->DeviceModel->itemText(row);
    return CurrentDeviceType == DEV_NONE ? QString() : deviceModelName(CurrentDeviceType);
}

void MainWindow::DeviceDisconnected()
{
    m_connected = false;
    m_firmwareCheckPending = false;
    m_pollTimer->stop();

    ui->DeviceModel->setEnabled(true);
    enableConnect();
    ui->DeviceCOM->setEnabled(true);
    ui->comWidget->setEnabled(true);
    ui->DisconnectFromDeviceBtn->setEnabled(false);

    ui->LinkCheckMargin->setPixmap(m_signalPictures.value(5));

    if (m_currentPage)
        m_currentPage->deviceConnected = false;
    else
        m_fskPage->deviceConnected = false;
}

void MainWindow::enableConnect()
{
    // A device restarting into its bootloader, or taking its image, is
    // disconnected as far as the window goes; a new connection would poll
    // a bootloader that waits for raw bytes, and the update would be lost.
    ui->ConnectToDeviceBtn->setEnabled(!m_connected && !m_exchanger->isFirmwareUpdateRunning());
}

void MainWindow::showWordedStates()
{
    const uint8_t *protocol = stateOf(ID_PROTOCOL_VERSION, 4);
    if (protocol[0] == kProtocolUnknown[0] && protocol[1] == kProtocolUnknown[1])
        ui->protocolVersion->setText(tr("unknown"));
    else
        ui->protocolVersion->setText(QStringLiteral("%1.%2").arg(protocol[2]).arg(protocol[3]));
    ui->JoinStatus->setText(stateU8(ID_JOIN_STATUS) == 1 ? tr("Joined") : tr("Unjoined"));
}

void MainWindow::updateStateWidgets()
{
    // What a poll shows (a level, a rebuilt list) is no edit of the user's.
    const UserEdits::ProgramChange program;
    qCDebug(lcShell) << "Device state received";

    ui->DevModel->setText(shownModelName());
    ui->DevAdd->setText(hex32(ID_DEVADDR));
    ui->JoinDevAddr->setText(hex32(ID_OTAA_DEVADDR));
    ui->DevEUI->setText(hexBytes(ID_DEVEUI));
    ui->AppEUI->setText(hexBytes(ID_APPEUI));
    ui->AppKey->setText(hexBytes(ID_APPKEY));
    ui->AppSKey->setText(hexBytes(ID_APPSKEY));
    ui->NwkSKey->setText(hexBytes(ID_NWSKEY));
    ui->DeviceTime->setText(utcText(stateU32(ID_DEVUTC)));
    ui->PacketCounter->setText(QString::number(stateU32(ID_PACKET_COUNTER)));
    const uint32_t produced = stateU32(ID_PRODUCTION_DATE);
    ui->productionDate->setText(produced == 0 ? QStringLiteral("-") : utcText(produced));
    ui->fskKey->setText(hexBytes(ID_FSK_CONNECTION_KEY));
    const QString firmware = firmwareText();
    ui->DeviceFirmware->setText(firmware);
    showWordedStates();
    ui->GwCnt->setText(QString::number(stateU8(ID_GW_COUNT)));
    ui->LinkCheckMargin->setPixmap(m_signalPictures.value(marginPicture(stateU8(ID_MARGIN))));

    // A page built for this device may have been told the previous device's
    // level, which can equal this one; it learns the level of its own device
    // at its first poll.
    const int level = GetFwInclinationVersion(ui->DeviceFirmware->text(), VERSION_MAJOR);
    const bool changed = level != m_firmwareLevel;
    m_firmwareLevel = level;
    if (m_currentPage && (changed || m_levelTold != m_currentPage)) {
        m_levelTold = m_currentPage;
        m_currentPage->setFirmwareVersion(m_firmwareLevel);
    }

    ui->opwSerialNumber->setText(QString::number(stateU32(ID_FACTORY_SERIAL_NUMBER)));
    const uint8_t *inspected = stateOf(ID_INSPECTION_DATE, 3);
    const QDate inspection(2020 + inspected[0], inspected[1], inspected[2]);
    ui->opwVerifDate->setText(inspection.isValid() ? inspection.toString(QStringLiteral("dd.MM.yyyy")) : QString());

    if (m_currentPage)
        m_currentPage->updateState(m_firmwareLevel);
    m_fskPage->updateState(m_firmwareLevel);

    const bool overRadio = stateU8(ID_FSK_EXCHANGE) != 0;
    ui->fskStatesGroup->setVisible(overRadio);
    if (overRadio) {
        ui->fskRssi->setText(QString::number(int16_t(stateU16(ID_MODEM_RSSI))));
        ui->fskInSpeed->setText(QString::number(stateU16(ID_IN_SPEED)));
        ui->fskOutSpeed->setText(QString::number(stateU16(ID_OUT_SPEED)));
    }
    ui->LinkCheckBtn->setEnabled(!overRadio);

    // The catalogue offers nothing while an update runs; the check waits.
    // Its question is modal: it comes once the state answer has been
    // handled, for the device it was asked for.
    if (m_firmwareCheckPending && m_connected && !m_exchanger->isFirmwareUpdateRunning()) {
        m_firmwareCheckPending = false;
        const int type = CurrentDeviceType;
        const QByteArray device = connectedDeviceIdentity();
        showInTurn([this, firmware, type, device] {
            if (m_connected && !m_exchanger->isFirmwareUpdateRunning() && int(CurrentDeviceType) == type
                && namesConnectedDevice(device))
                checkForNewerFirmware(firmware, type);
        });
    }
}

void MainWindow::checkForNewerFirmware(const QString &firmwareText, int deviceType)
{
    m_updater->getNewerFirmware(firmwareText, deviceType, false, connectedDeviceIdentity());
}

void MainWindow::startTryingFSKConnection(QByteArray key)
{
    // The key write jumps the queue, but a settings read or write-all the
    // user asked for is queued again behind it rather than lost. The dongle
    // tries for 15 minutes from the key it was given; without one (a write
    // the link refused, with its own message) there is nothing to count down.
    if (writeAheadOfQueue(ID_FSK_KEY, key) == DeviceExchanger::UrgentWrite::Queued)
        m_fskPage->startFskDongleConnection();
}

void MainWindow::stopTryingFSKConnection()
{
    writeAheadOfQueue(ID_FSK_KEY, QByteArray(8, '\0'));
}

void MainWindow::startLoadingSlot(QString text)
{
    m_busySource = nullptr;
    for (const char *source : kBusyTexts) {
        if (tr(source) == text)
            m_busySource = source;
    }
    m_statusLabel->setText(text);
    ui->loadingWidget->show();
    m_spinner->start();
    m_loadingWatchdog.start();
}

void MainWindow::retranslateBusyText()
{
    if (m_busySource)
        m_statusLabel->setText(tr(m_busySource));
}

void MainWindow::stopLoadingSlot()
{
    // Whatever ended, a Get or an Apply the user asked for may still wait
    // for the line behind it: the indicator and its text stay until the
    // last of them has ended, which the link tells.
    if (m_exchanger->isReadingSettings() || m_exchanger->isApplyingSettings()) {
        m_loadingWatchdog.start();
        return;
    }
    m_busySource = nullptr;
    m_statusLabel->setText(QString());
    ui->loadingWidget->hide();
    m_spinner->stop();
    m_loadingWatchdog.stop();
}

void MainWindow::pollingPause(bool pause)
{
    if (pause)
        m_pollTimer->stop();
    else
        m_pollTimer->start();
}

void MainWindow::updateFound(bool found)
{
    ui->fwUpdateIcon->setVisible(found);
}
