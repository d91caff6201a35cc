/*
 * Binds the dongle's TX power and frequency plan lists and drives the radio connection attempt's
 * display. connectFskDongle asks for the key, checks its length and the connection, and emits
 * startTyringConnection. startFskDongleConnection then arms a one-shot 15-minute timer and a
 * one-second tick. Each tick reads the deadline for the countdown text and bar. The attempt ends
 * in timeoutFskDongleConnection: through the timer, through the stop button after it emits
 * stopTryingConnection, or when deviceReached names another device type. The spinner runs only
 * while its widget and the page are visible, and this is checked again on show, on hide and on
 * each change of state.
 */
#include "FSKDongle.h"

#include "pageregistry.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QTime>

#include <algorithm>


#include "fskkeydialog.h"
#include "parameterids.h"
#include "pagehost.h"
#include "ui_FSKDongle.h"
#include "uiprompts.h"
#include "waitingspinnerwidget.h"
#include "logcategories.h"


namespace {


// The dongle keeps trying to reach the remote device for 15 minutes.
constexpr int kConnectTimeMs = 15 * 60 * 1000;
// Each tick repaints the countdown text and bar; connectionTimer alone decides when the attempt
// ends.
constexpr int kTickMs = 1000;
// Larger than the countdown on purpose: the bar ends about nine tenths full.
constexpr int kProgressMaximum = 999999;

} // namespace

FSKDongle::FSKDongle(DevicesInterface *) : FormPage(DEV_FSK_DONGLE)
{
    bindings.combo(ui->TxPowerFsk, field(Param::TX_POWER)).combo(ui->FreqPlanFsk, field(Param::FREQUENCY_PLAN));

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

    // One-shot: it fires once, when the attempt's time is up, and tickTimer repeats until it is
    // stopped.
    connectionTimer.setSingleShot(true);
    connectionTimer.setInterval(kConnectTimeMs);
    connect(&connectionTimer, &QTimer::timeout, this, &FSKDongle::timeoutFskDongleConnection);
    tickTimer.setInterval(kTickMs);
    connect(&tickTimer, &QTimer::timeout, this, &FSKDongle::tickFskDongleConnection);

    auto *spinnerLayout = new QHBoxLayout(ui->fskLoadingWidget);
    spinnerLayout->setContentsMargins(0, 0, 0, 0);
    spinnerLayout->addWidget(spinner);

    // The page starts idle, with the progress widgets hidden and the spinner stopped.
    showConnecting(false);
    ui->fskProgress->setRange(0, kProgressMaximum);

    // The edit button follows the shown plan's text as the list changes, and collectNewDevSettings
    // sets it again from the stored plan value.
    connect(ui->FreqPlanFsk, &QComboBox::currentTextChanged, this, &FSKDongle::enableEditFreq);
    connect(ui->fskConnectButton, &QPushButton::pressed, this, &FSKDongle::connectFskDongle);
    connect(ui->FskFreqPlanEditBtn, &QPushButton::pressed, this, &FSKDongle::setCustomFreqPlan);
    connect(ui->UpdateFirmwareBtnFsk, &QPushButton::pressed, this,
            &FSKDongle::updateFirmwareFskDongle);
    connect(ui->fskStopButton, &QPushButton::pressed, this, &FSKDongle::fskDongleStop);
}

void FSKDongle::fillComboBoxes(QAbstractItemModel *regions, QAbstractItemModel *txPowers)
{
    ui->FreqPlanFsk->setModel(regions);
    ui->TxPowerFsk->setModel(txPowers);
}

void FSKDongle::collectNewDevSettings()
{
    FormPage::collectNewDevSettings();
    ui->FskFreqPlanEditBtn->setEnabled(readField(field(Param::FREQUENCY_PLAN)) == PLAN_CUSTOM);
}

void FSKDongle::updateState(int)
{
    ui->DevModelFsk->setText(tr("Norq FSK Dongle"));
    ui->DeviceFirmwareFsk->setText(parameterText(Param::FIRMWARE_VERSION));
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
    // Compares against the translated word, so the button enables only if the model's item texts
    // match the current language.
    ui->FskFreqPlanEditBtn->setEnabled(Text.contains(tr("Custom")));
}

void FSKDongle::connectFskDongle()
{
    // Without a dongle the key would go nowhere. The dongle may also go away
    // while the dialog is open.
    if (!deviceConnected) {
        emit showDialog(DIALOG_ERROR, tr("Device not connected"));
        return;
    }
    // The dialog starts with a copy of the stored key bytes.
    FskKeyDialog dialog(nullptr);
    dialog.setKey(parameterBytesCopy(Param::FSK_KEY));
    if (UiPrompts::exec(&dialog) != QDialog::Accepted)
        return;
    const QByteArray key = dialog.getData();
    // A key whose byte count differs from the parameter's size starts no attempt.
    if (key.size() != parameterSize(Param::FSK_KEY)) {
        emit showDialog(DIALOG_ERROR, tr("Please enter full password! (16 hex symbols)"));
        return;
    }
    if (!deviceConnected) {
        emit showDialog(DIALOG_ERROR, tr("Device not connected"));
        return;
    }
    // The window hands the key to the link and starts the countdown only when
    // the link took it; when it refuses, its own message is the answer.
    emit startTyringConnection(key);
}

void FSKDongle::showConnecting(bool shown)
{
    ui->fskConnectButton->setEnabled(!shown);
    ui->fskLoadingWidget->setVisible(shown);
    ui->fskProgress->setVisible(shown);
    ui->fskStopButton->setVisible(shown);
    updateSpinner();
}

void FSKDongle::updateSpinner()
{
    // The wheel turns only while someone can see it.
    if (ui->fskLoadingWidget->isVisibleTo(this) && isVisible())
        spinner->start();
    else
        spinner->stop();
}

void FSKDongle::showEvent(QShowEvent *event)
{
    FormPage::showEvent(event);
    updateSpinner();
}

void FSKDongle::hideEvent(QHideEvent *event)
{
    FormPage::hideEvent(event);
    updateSpinner();
}

void FSKDongle::startFskDongleConnection()
{
    connecting = true;
    showConnecting(true);
    // The deadline is set together with the single-shot timer, so both measure the same 15
    // minutes.
    countdownEnd.setRemainingTime(kConnectTimeMs, Qt::PreciseTimer);
    connectionTimer.start();
    tickTimer.start();
    // Shows "15:00" and an empty bar at once instead of after the first tick.
    showRemaining(kConnectTimeMs);
}

void FSKDongle::tickFskDongleConnection()
{
    // A tick that arrives after the attempt has ended changes nothing.
    if (!connectionTimer.isActive())
        return;
    showRemaining(countdownLeftMs());
}

qint64 FSKDongle::countdownLeftMs() const
{
    return countdownEnd.remainingTime();
}

void FSKDongle::showRemaining(qint64 remainingMs)
{
    // A deadline already past reads as 0, so the text shows "00:00" and the bar stops at 900000.
    remainingMs = std::clamp<qint64>(remainingMs, 0, kConnectTimeMs);
    // Whole seconds, rounded: the ticks come a second apart give or take a
    // little, and each must show one second less than the one before.
    const int seconds = int((remainingMs + 500) / 1000);
    ui->fskProgress->setFormat(tr("Connecting... ") +
                               QTime(0, 0).addSecs(seconds).toString(QStringLiteral("mm:ss")));
    ui->fskProgress->setValue(int(kConnectTimeMs - remainingMs));
}

void FSKDongle::timeoutFskDongleConnection()
{
    // Calling this with no attempt running leaves the page idle, as it already was.
    connecting = false;
    showConnecting(false);
    connectionTimer.stop();
    tickTimer.stop();
}

void FSKDongle::deviceReached(EDeviceType type)
{
    if (type != DEV_FSK_DONGLE)
        timeoutFskDongleConnection();
}

void FSKDongle::fskDongleStop()
{
    // The countdown ends here whatever the main window does with the stop request.
    emit stopTryingConnection();
    timeoutFskDongleConnection();
}

void FSKDongle::disconnectFskDongle()
{
    // Only the flag is cleared; the timers and progress widgets are left to
    // timeoutFskDongleConnection.
    connecting = false;
    qCDebug(lcSensors, "fsk disconnect");
    emit sendCommandToDevice(CMD_DISCONNECT_FSK);
}

void FSKDongle::updateFirmwareFskDongle()
{
    emit updateFskDongleClicked();
}

void FSKDongle::setCustomFreqPlan()
{
    // With no host, nothing happens.
    if (PageHost *window = host())
        window->editCustomFrequencyPlan();
}

namespace {
// The family has no factory, so the registry never builds this page itself.
const PageRegistration registration{PageFamily{
    "FSKDongle",
    {{DEV_FSK_DONGLE, 0, QT_TRANSLATE_NOOP("MainWindow", "Norq FSK dongle")}},
    {}, {}}};
} // namespace
