#include "regionsettingswindow.h"
#include "ui_regionsettingswindow.h"

#include "fake_system.h"

#include <QRegularExpressionValidator>
#include <QtEndian>

namespace {

// CUSTOM_FREQUENCY_PLAN: 17 frequencies (u32 LE, Hz) then the RX2 data rate byte.
constexpr int CustomPlanOffset = 5;
constexpr int FrequencyCount = 17;
constexpr int DatarateOffset = 4 * FrequencyCount;
constexpr int MaxDatarate = 6;

uint8_t *customPlan()
{
    return LoRaWANSettings + CustomPlanOffset;
}

} // namespace

RegionSettingsWindow::RegionSettingsWindow(QWidget *parent)
    : QDialog(parent), ui(new Ui::RegionSettingsWindow)
{
    ui->setupUi(this);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(tr("Custom frequency plan"));

    connect(ui->OkBtn, &QPushButton::clicked, this, &RegionSettingsWindow::SaveSettings);

    m_freqFields = {ui->JoinFreq1,     ui->JoinFreq2,     ui->JoinFreq3,     ui->ChannelFreq4,
                    ui->ChannelFreq5,  ui->ChannelFreq6,  ui->ChannelFreq7,  ui->ChannelFreq8,
                    ui->ChannelFreq9,  ui->ChannelFreq10, ui->ChannelFreq11, ui->ChannelFreq12,
                    ui->ChannelFreq13, ui->ChannelFreq14, ui->ChannelFreq15, ui->ChannelFreq16,
                    ui->RX2Freq};
    Q_ASSERT(m_freqFields.size() == FrequencyCount);

    auto *validator = new QRegularExpressionValidator(QRegularExpression("[0-9]{1,9}"), this);
    const uint8_t *plan = customPlan();
    for (int i = 0; i < FrequencyCount; ++i) {
        m_freqFields[i]->setValidator(validator);
        m_freqFields[i]->setText(QString::number(qFromLittleEndian<quint32>(plan + 4 * i)));
    }

    for (int dr = 0; dr <= MaxDatarate; ++dr)
        ui->RX2Datarate->addItem(QStringLiteral("DR%1").arg(dr), dr);
    // An out-of-range stored rate finds no item and leaves nothing selected.
    ui->RX2Datarate->setCurrentIndex(ui->RX2Datarate->findData(int(plan[DatarateOffset])));
}

RegionSettingsWindow::~RegionSettingsWindow()
{
    delete ui;
}

void RegionSettingsWindow::SaveSettings()
{
    uint8_t *plan = customPlan();
    for (int i = 0; i < FrequencyCount; ++i) {
        // An emptied field stores 0; the write-all request refuses a Custom plan
        // whose join or RX2 frequency is 0.
        const quint32 hz = m_freqFields[i]->text().toUInt();
        qToLittleEndian<quint32>(hz, plan + 4 * i);
    }
    const int index = ui->RX2Datarate->currentIndex();
    plan[DatarateOffset] = index < 0 ? 0 : uint8_t(ui->RX2Datarate->itemData(index).toInt());
    accept();
}
