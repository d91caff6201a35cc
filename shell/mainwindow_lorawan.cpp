// Main window: the LoRaWAN settings tab and the read and apply of settings.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QDebug>

#include "DevicesInterface.h"
#include "FSKDongle.h"
#include "deviceexchanger.h"
#include "fake_system.h"
#include "logcategories.h"
#include "uiprompts.h"

namespace {

constexpr int kFreqPlanOffset = 0;
constexpr int kChannelMaskOffset = 82;
constexpr uint8_t kCustomPlan = 3;
constexpr int kFirstListOffset = 74;

// The lists of the tab after the region list, in the order of their bytes
// from offset 74 (ACTIVATION_TYPE) to 81 (DATARATE).
QList<QComboBox *> byteLists(Ui::MainWindow *ui)
{
    return {ui->ActivationType, ui->ConfirmedUplinks, ui->ADREnabled, ui->RX1Offset,
            ui->JoinAcceptDelay1, ui->NbTrans, ui->TxPower, ui->TxDatarate};
}

} // namespace

void MainWindow::enableEditFreq(const QString &text)
{
    ui->FreqPlanEditBtn->setEnabled(text.contains(tr("Custom"), Qt::CaseSensitive));
}

void MainWindow::changeLoraFrontSettings()
{
    ui->FreqPlan->setCurrentIndex(ui->FreqPlan->findData(int(LoRaWANSettings[kFreqPlanOffset])));
    const QList<QComboBox *> lists = byteLists(ui);
    for (int i = 0; i < lists.size(); ++i)
        lists[i]->setCurrentIndex(lists[i]->findData(int(LoRaWANSettings[kFirstListOffset + i])));
    ui->FreqPlanEditBtn->setEnabled(LoRaWANSettings[kFreqPlanOffset] == kCustomPlan);
}

void MainWindow::ChangeFrontendSettings()
{
    m_ready = false;
    changeLoraFrontSettings();
    if (m_currentPage)
        m_currentPage->fillCurrentDevSettings();
    else
        m_fskPage->fillCurrentDevSettings();
    if (!m_connected) {
        const int code = GetCurrentSelectedDevice();
        DeviceState[0] = uint8_t(code & 0xFF);
        fragmentedTransmission = (code & 0x80) ? 1 : 0;
    }
    m_ready = true;
}

void MainWindow::getCurrentSettings()
{
    emit startLoading(tr("Load settings..."));
    m_exchanger->LoadSettings();
}

// Copies the LoRaWAN tab and the page into the images, for Apply and for
// saving a settings file alike.
void MainWindow::collectScreenSettings()
{
    // A blank list (a code the device reported that no row carries) keeps the
    // stored byte: writing 0 would send an invalid plan or activation type.
    if (ui->FreqPlan->currentIndex() >= 0)
        LoRaWANSettings[kFreqPlanOffset] = uint8_t(ui->FreqPlan->currentData().toInt());
    ui->FreqPlanEditBtn->setEnabled(LoRaWANSettings[kFreqPlanOffset] == kCustomPlan);
    const QList<QComboBox *> lists = byteLists(ui);
    for (int i = 0; i < lists.size(); ++i) {
        if (lists[i]->currentIndex() >= 0)
            LoRaWANSettings[kFirstListOffset + i] = uint8_t(lists[i]->currentData().toInt());
    }
    LoRaWANSettings[kChannelMaskOffset] = 0xFF;
    LoRaWANSettings[kChannelMaskOffset + 1] = 0xFF;

    if (m_currentPage)
        m_currentPage->collectNewDevSettings();
    else
        m_fskPage->collectNewDevSettings();
}

bool MainWindow::confirmApplyOfUnreadSettings()
{
    if (!m_connected || m_unreadSettings.isEmpty())
        return true;
    return UiPrompts::message(this, QMessageBox::Warning, tr("Apply settings"),
                              tr("The last Get settings could not read these settings from the device: %1.\n\n"
                                 "Apply settings would write the values shown for them, which may not be "
                                 "what the device holds. Apply the settings anyway?")
                                  .arg(keyTextsOf(m_unreadSettings)),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
           == QMessageBox::Ok;
}

void MainWindow::applySettings()
{
    if (!m_ready || !confirmApplyOfUnreadSettings())
        return;
    qCDebug(lcShell) << "ChangeBackendSettings";
    collectScreenSettings();
    emit startLoading(tr("Apply settings..."));
    m_exchanger->SaveSettings();
}
