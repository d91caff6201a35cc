#include "NorqDLMS.h"

#include <QEvent>
#include <QIcon>

#include <cstring>

#include "colorscheme.h"
#include "pagelists.h"
#include "pageregistry.h"
#include "parameterids.h"
#include "ui_NorqDLMS.h"
#include "useredits.h"

namespace {

// The stored password always ends with a zero byte.
constexpr int kPasswordTextBytes = 35;

// The bytes of the stored password up to its first zero byte.
QByteArray storedPassword()
{
    const uint8_t *bytes = parameterBytes(Param::DMLS_PASSWD);
    if (!bytes)
        return QByteArray();
    const char *text = reinterpret_cast<const char *>(bytes);
    return QByteArray(text, qsizetype(strnlen(text, size_t(parameterSize(Param::DMLS_PASSWD)))));
}

} // namespace

NorqDLMS::NorqDLMS(DevicesInterface *) : FormPage(DEV_DLMS)
{
    initializeComboBoxes(this);
    updateIcons();

    const ParamField bits = field(Param::DLMS_BITFIELD);
    // Bit 3 belongs to no box: the device's value stays.
    bindings.check(ui->dlmsValuesPolling, bits, 0x01)
        .check(ui->dlmsEventsPolling, bits, 0x02)
        .check(ui->dlmsPowerPolling, bits, 0x04)
        .check(ui->dlmsDailyPacket1, bits, 0x10)
        .check(ui->dlmsDailyPacket2, bits, 0x20)
        .check(ui->dlmsMonthlyPacket1, bits, 0x40)
        .check(ui->dlmsMonthlyPacket2, bits, 0x80)
        .number(ui->dlmsAddress, field(Param::DMLS_PHY_ADDRESS))
        .number(ui->dlmsOnLineNum, field(Param::DMLS_DEVICES_ON_LINE))
        .combo(ui->DLMS_CollectionPeriod, field(Param::COLLECTION_PERIOD))
        .combo(ui->DLMS_TransmissionPeriod, field(Param::TRANS_PERIOD))
        // Two radio buttons each: any non-zero value is the periodic choice,
        // written back as 1.
        .toggle(ui->dlmsDailyPeriodically, field(Param::ELECTRO_DAILY_PACKET_PERIOD))
        .checkCodes(ui->dlmsDailyBeginning, field(Param::ELECTRO_DAILY_PACKET_PERIOD), 0, 1)
        .toggle(ui->dlmsPowerPeriodically, field(Param::ELECTRO_ENABLE_POWER_PROFILE))
        .checkCodes(ui->dlmsPowerBeginning, field(Param::ELECTRO_ENABLE_POWER_PROFILE), 0, 1)
        .editor(ui->dlmsPassword, {{Param::DMLS_PASSWD}}, [this] { fillPassword(); }, [this] { collectPassword(); })
        .reportsValuesNotShown([this] { return textNotShown(ui->dlmsPassword, field(Param::DMLS_PASSWD)); });
    // The edit is read-only; a change of its text that no fill made is an
    // edit all the same, and the password goes out as it shows.
    UserEdits::recordOn(ui->dlmsPassword, &QLineEdit::textChanged, ui->dlmsPassword, Param::DMLS_PASSWD, 0,
                        parameterSize(Param::DMLS_PASSWD));

    connect(ui->dlmsPassVision, &QPushButton::pressed, this, &NorqDLMS::setEchoModPassword);
}

void NorqDLMS::fillPassword()
{
    ui->dlmsPassword->setText(QString::fromUtf8(storedPassword()));
}

void NorqDLMS::collectPassword()
{
    uint8_t *bytes = parameterBytes(Param::DMLS_PASSWD);
    if (!bytes)
        return;
    // Untouched, the binding gives the bytes read back.
    const QByteArray encoded = ui->dlmsPassword->text().toUtf8();
    const int size = parameterSize(Param::DMLS_PASSWD);
    std::memset(bytes, 0, size_t(size));
    // A longer text would leave no room for the ending zero byte.
    if (encoded.size() <= kPasswordTextBytes && encoded.size() < size)
        std::memcpy(bytes, encoded.constData(), size_t(encoded.size()));
}

void NorqDLMS::updateState(int)
{
    updateStatesLabels(this);
    ui->DLMSLoRaWANClass->setText(PageLists::loraWanClassText());
}

void NorqDLMS::setEchoModPassword()
{
    QLineEdit *edit = ui->dlmsPassword;
    edit->setEchoMode(edit->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password);
}

void NorqDLMS::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        updateIcons();
    FormPage::changeEvent(event);
}

void NorqDLMS::updateIcons()
{
    const bool dark = colorSchemeOf(palette()) == ColorScheme::Dark;
    ui->dlmsPassVision->setIcon(
        QIcon(dark ? QStringLiteral(":/DarkTheme/icons/diag_W.png") : QStringLiteral(":/icons/diag.png")));
}

namespace {
const PageRegistration registration{PageFamily{
    "NorqDLMS",
    {{DEV_DLMS, 47, QT_TRANSLATE_NOOP("MainWindow", "Norq DLMS")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new NorqDLMS(nullptr); }}};
} // namespace
