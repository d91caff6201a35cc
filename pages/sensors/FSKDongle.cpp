#include "FSKDongle.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QTime>

#include <cstring>

#include "fake_system.h"
#include "inspectiondatedialog.h"
#include "pagehost.h"
#include "ui_FSKDongle.h"
#include "uiprompts.h"
#include "waitingspinnerwidget.h"


namespace {

constexpr int FREQUENCY_PLAN_OFFSET = 0;     // id 1, LoRaWANSettings
constexpr int TX_POWER_OFFSET = 80;          // id 9, LoRaWANSettings
constexpr int FIRMWARE_VERSION_OFFSET = 110; // id 1009, DeviceState, 20-byte text
constexpr int FIRMWARE_VERSION_SIZE = 20;
constexpr int FSK_KEY_OFFSET = 703; // id 1150, DeviceState
constexpr int FSK_KEY_SIZE = 8;
constexpr int PLAN_CUSTOM = 3;

// The dongle keeps trying to reach the remote device for 15 minutes.
constexpr int kConnectTimeMs = 15 * 60 * 1000;
constexpr int kTickMs = 1000;
// Larger than the countdown on purpose: the bar ends about nine tenths full.
constexpr int kProgressMaximum = 999999;

void selectByData(QComboBox *box, int value)
{
    // No matching row leaves the list without a current row.
    box->setCurrentIndex(box->findData(value));
}

// Writes the current row's code into one byte; a list without a current row
// (a stored code the list does not carry) keeps the stored byte.
void storeCurrentCode(const QComboBox *box, uint8_t &target)
{
    if (box->currentIndex() >= 0)
        target = uint8_t(box->currentData().toInt());
}

} // namespace

FSKDongle::FSKDongle(DevicesInterface *parent) : DevicesInterface(parent), ui(new Ui::FSKDongle)
{
    ui->setupUi(this);

    spinner = new WaitingSpinnerWidget(this, true, false);
    spinner->setRoundness(70.0);
    spinner->setMinimumTrailOpacity(15.0);
    spinner->setTrailFadePercentage(70.0);
    spinner->setNumberOfLines(8);
    spinner->setLineLength(6);
    spinner->setLineWidth(2);
    spinner->setInnerRadius(2);
    spinner->setRevolutionsPerSecond(1);
    spinner->setColor(QColor(0, 0, 0));
    spinner->start();

    connectionTimer.setSingleShot(true);
    connectionTimer.setInterval(kConnectTimeMs);
    connect(&connectionTimer, &QTimer::timeout, this, &FSKDongle::timeoutFskDongleConnection);
    tickTimer.setInterval(kTickMs);
    connect(&tickTimer, &QTimer::timeout, this, &FSKDongle::tickFskDongleConnection);

    auto *spinnerLayout = new QHBoxLayout(ui->fskLoadingWidget);
    spinnerLayout->setContentsMargins(0, 0, 0, 0);
    spinnerLayout->addWidget(spinner);

    showConnecting(false);
    ui->fskProgress->setRange(0, kProgressMaximum);

    connect(ui->FreqPlanFsk, &QComboBox::currentTextChanged, this, &FSKDongle::enableEditFreq);
    connect(ui->fskConnectButton, &QPushButton::pressed, this, &FSKDongle::connectFskDongle);
    connect(ui->FskFreqPlanEditBtn, &QPushButton::pressed, this, &FSKDongle::setCustomFreqPlan);
    connect(ui->UpdateFirmwareBtnFsk, &QPushButton::pressed, this,
            &FSKDongle::updateFirmwareFskDongle);
    connect(ui->fskStopButton, &QPushButton::pressed, this, &FSKDongle::fskDongleStop);
}

FSKDongle::~FSKDongle()
{
    delete ui;
}

void FSKDongle::fillComboBoxes(QAbstractItemModel *regions, QAbstractItemModel *txPowers)
{
    ui->FreqPlanFsk->setModel(regions);
    ui->TxPowerFsk->setModel(txPowers);
}

void FSKDongle::fillCurrentDevSettings()
{
    selectByData(ui->TxPowerFsk, LoRaWANSettings[TX_POWER_OFFSET]);
    selectByData(ui->FreqPlanFsk, LoRaWANSettings[FREQUENCY_PLAN_OFFSET]);
}

void FSKDongle::collectNewDevSettings()
{
    storeCurrentCode(ui->FreqPlanFsk, LoRaWANSettings[FREQUENCY_PLAN_OFFSET]);
    storeCurrentCode(ui->TxPowerFsk, LoRaWANSettings[TX_POWER_OFFSET]);
    ui->FskFreqPlanEditBtn->setEnabled(LoRaWANSettings[FREQUENCY_PLAN_OFFSET] == PLAN_CUSTOM);
}

void FSKDongle::updateState(int)
{
    ui->DevModelFsk->setText(tr("Norq FSK Dongle"));
    const char *text = reinterpret_cast<const char *>(DeviceState + FIRMWARE_VERSION_OFFSET);
    // The field need not hold a terminating zero.
    const size_t length = strnlen(text, FIRMWARE_VERSION_SIZE);
    ui->DeviceFirmwareFsk->setText(QString::fromUtf8(text, qsizetype(length)));
}

void FSKDongle::retranslate()
{
    ui->retranslateUi(this);
}

void FSKDongle::changeIcons(ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::Dark;
    ui->UpdateFirmwareBtnFsk->setIcon(QIcon(dark ? QStringLiteral(":/DarkTheme/icons/update_W.png")
                                                 : QStringLiteral(":/icons/update.png")));
    ui->fskConnectButton->setIcon(QIcon(dark ? QStringLiteral(":/DarkTheme/icons/connect_W.png")
                                             : QStringLiteral(":/icons/connect.png")));
}

void FSKDongle::enableEditFreq(QString const &Text)
{
    ui->FskFreqPlanEditBtn->setEnabled(Text.contains(tr("Custom")));
}

void FSKDongle::connectFskDongle()
{
    FskKeyDialog dialog(nullptr);
    dialog.setKey(QByteArray(reinterpret_cast<const char *>(DeviceState + FSK_KEY_OFFSET),
                             FSK_KEY_SIZE));
    if (UiPrompts::exec(&dialog) != QDialog::Accepted)
        return;
    const QByteArray key = dialog.getData();
    if (key.size() == FSK_KEY_SIZE) {
        emit startTyringConnection(key);
        startFskDongleConnection();
    } else {
        emit showDialog(DIALOG_ERROR, tr("Please enter full password! (16 hex symbols)"));
    }
}

void FSKDongle::showConnecting(bool shown)
{
    ui->fskConnectButton->setEnabled(!shown);
    ui->fskLoadingWidget->setVisible(shown);
    ui->fskProgress->setVisible(shown);
    ui->fskStopButton->setVisible(shown);
}

void FSKDongle::startFskDongleConnection()
{
    connecting = true;
    showConnecting(true);
    connectionTimer.start();
    tickTimer.start();
    tickFskDongleConnection();
}

void FSKDongle::tickFskDongleConnection()
{
    if (!connectionTimer.isActive())
        return;
    const int remaining = connectionTimer.remainingTime();
    ui->fskProgress->setFormat(tr("Connecting... ") +
                               QTime(0, 0).addMSecs(remaining).toString(QStringLiteral("mm:ss")));
    ui->fskProgress->setValue(kConnectTimeMs - remaining);
}

void FSKDongle::timeoutFskDongleConnection()
{
    connecting = false;
    showConnecting(false);
    connectionTimer.stop();
    tickTimer.stop();
}

void FSKDongle::fskDongleStop()
{
    emit stopTryingConnection();
    timeoutFskDongleConnection();
}

void FSKDongle::disconnectFskDongle()
{
    connecting = false;
    qDebug("fsk disconnect");
    emit sendCommandToDevice(CMD_DISCONNECT_FSK);
}

void FSKDongle::updateFirmwareFskDongle()
{
    emit updateFskDongleClicked();
}

void FSKDongle::setCustomFreqPlan()
{
    if (PageHost *window = host())
        window->editCustomFrequencyPlan();
}
