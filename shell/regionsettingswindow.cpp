#include "regionsettingswindow.h"
#include "ui_regionsettingswindow.h"

#include "parameterids.h"
#include "settingbindings.h"
#include "useredits.h"

#include <QRegularExpressionValidator>

namespace {

// CUSTOM_FREQUENCY_PLAN: 17 frequencies (u32 LE, Hz) then the RX2 data rate byte.
constexpr int FrequencyCount = 17;
constexpr int MaxDatarate = 6;

ParamField frequency(int i)
{
    return field(Param::CUSTOM_FREQUENCY_PLAN).at(4 * i, 4);
}

ParamField datarate()
{
    return field(Param::CUSTOM_FREQUENCY_PLAN).at(4 * FrequencyCount, 1);
}

} // namespace

QString RegionSettingsWindow::title()
{
    return tr("Custom frequency plan");
}

RegionSettingsWindow::RegionSettingsWindow(QWidget *parent)
    : QDialog(parent), ui(new Ui::RegionSettingsWindow)
{
    ui->setupUi(this);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(title());

    connect(ui->OkBtn, &QPushButton::clicked, this, &RegionSettingsWindow::SaveSettings);

    m_freqFields = {ui->JoinFreq1,     ui->JoinFreq2,     ui->JoinFreq3,     ui->ChannelFreq4,
                    ui->ChannelFreq5,  ui->ChannelFreq6,  ui->ChannelFreq7,  ui->ChannelFreq8,
                    ui->ChannelFreq9,  ui->ChannelFreq10, ui->ChannelFreq11, ui->ChannelFreq12,
                    ui->ChannelFreq13, ui->ChannelFreq14, ui->ChannelFreq15, ui->ChannelFreq16,
                    ui->RX2Freq};
    Q_ASSERT(m_freqFields.size() == FrequencyCount);

    auto *validator = new QRegularExpressionValidator(QRegularExpression("[0-9]{1,9}"), this);
    {
        const UserEdits::ProgramChange program;
        for (int i = 0; i < FrequencyCount; ++i) {
            m_freqFields[i]->setValidator(validator);
            m_freqFields[i]->setText(fieldNumber(frequency(i)));
        }
        for (int dr = 0; dr <= MaxDatarate; ++dr)
            ui->RX2Datarate->addItem(QStringLiteral("DR%1").arg(dr), dr);
        // An out-of-range stored rate finds no item and leaves nothing selected.
        selectItemByData(ui->RX2Datarate, readField(datarate()).value_or(-1));
    }
    // Whatever the user types or picks is a change, even the value it showed.
    for (int i = 0; i < FrequencyCount; ++i) {
        connect(m_freqFields[i], &QLineEdit::textChanged, this, [this, i] {
            if (!UserEdits::programChanging())
                m_edited.insert(i);
        });
    }
    connect(ui->RX2Datarate, &QComboBox::currentIndexChanged, this, [this] {
        if (!UserEdits::programChanging())
            m_edited.insert(FrequencyCount);
    });
}

RegionSettingsWindow::~RegionSettingsWindow()
{
    delete ui;
}

void RegionSettingsWindow::SaveSettings()
{
    for (int i = 0; i < FrequencyCount; ++i) {
        // An emptied field stores 0; the write-all request refuses a Custom plan
        // whose join or RX2 frequency is 0.
        writeField(frequency(i), m_freqFields[i]->text().toUInt());
    }
    // No selection (a stored rate outside DR0 to DR6 nobody replaced) keeps
    // the stored byte: the device's own value goes back as read.
    if (const std::optional<qint64> rate = currentItemData(ui->RX2Datarate))
        writeField(datarate(), *rate);
    accept();
}

QList<ParamField> RegionSettingsWindow::changedFields() const
{
    QList<ParamField> changed;
    for (int i = 0; i < FrequencyCount; ++i) {
        if (m_edited.contains(i))
            changed << frequency(i);
    }
    if (m_edited.contains(FrequencyCount))
        changed << datarate();
    return changed;
}

QList<UnreadableBytes> RegionSettingsWindow::valuesNotShown(const QObject *shownBy)
{
    // Every frequency shows in its field, even one of ten digits.
    const std::optional<qint64> rate = readField(datarate());
    return NotShownFields(shownBy).tell(!rate || (*rate >= 0 && *rate <= MaxDatarate), datarate()).found();
}
