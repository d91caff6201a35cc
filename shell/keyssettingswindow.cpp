#include "keyssettingswindow.h"
#include "ui_keyssettingswindow.h"

#include "fake_system.h"

#include <QMessageBox>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QtEndian>

#include <cstring>

namespace {

constexpr int AppEuiOffset = 0;
constexpr int AppEuiSize = 8;
constexpr int AppKeyOffset = 8;
constexpr int NwkSKeyOffset = 24;
constexpr int AppSKeyOffset = 40;
constexpr int KeySize = 16;
constexpr int DevAddrOffset = 56;

// A key is exactly 2 * size hexadecimal digits, first byte first. An odd count
// is refused rather than padded: padding would shift every nibble and yield a
// full-length key that differs from the one on the device's label.
bool decodeKey(const QString &text, int size, QByteArray *out)
{
    static const QRegularExpression hexDigits(QStringLiteral("\\A[0-9A-Fa-f]*\\z"));
    if (text.size() != 2 * size || !hexDigits.match(text).hasMatch())
        return false;
    *out = QByteArray::fromHex(text.toLatin1());
    return out->size() == size;
}

QString encodeKey(int offset, int size)
{
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(DeviceSettings + offset), size).toHex().toUpper());
}

} // namespace

KeysSettingsWindow::KeysSettingsWindow(QWidget *parent)
    : QDialog(parent), ui(new Ui::KeysSettingsWindow)
{
    ui->setupUi(this);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(tr("LoRaWAN keys settings"));

    connect(ui->ApplyKeys, &QPushButton::clicked, this, &KeysSettingsWindow::SaveSettings);
    connect(ui->CancelKeys, &QPushButton::clicked, this, &KeysSettingsWindow::Cancel);

    auto *validator =
        new QRegularExpressionValidator(QRegularExpression("[0-9ABCDEF]{1,32}"), this);
    for (QLineEdit *edit : {ui->AppEUIEdit, ui->AppKeyEdit, ui->NwkSKeyEdit, ui->AppSKeyEdit,
                            ui->DevAddrEdit})
        edit->setValidator(validator);

    fillFields();
}

KeysSettingsWindow::~KeysSettingsWindow()
{
    delete ui;
}

void KeysSettingsWindow::fillFields()
{
    ui->AppEUIEdit->setText(encodeKey(AppEuiOffset, AppEuiSize));
    ui->AppKeyEdit->setText(encodeKey(AppKeyOffset, KeySize));
    ui->NwkSKeyEdit->setText(encodeKey(NwkSKeyOffset, KeySize));
    ui->AppSKeyEdit->setText(encodeKey(AppSKeyOffset, KeySize));
    const quint32 devAddr = qFromLittleEndian<quint32>(DeviceSettings + DevAddrOffset);
    ui->DevAddrEdit->setText(QStringLiteral("%1").arg(devAddr, 8, 16, QLatin1Char('0')).toUpper());
}

void KeysSettingsWindow::SaveSettings()
{
    struct KeyField {
        QLineEdit *edit;
        int offset;
        int size;
        QString error;
        QByteArray value;
    };
    KeyField keys[] = {
        {ui->AppEUIEdit, AppEuiOffset, AppEuiSize, tr("Error in AppEUI lenght"), {}},
        {ui->AppKeyEdit, AppKeyOffset, KeySize, tr("Error in AppKey lenght"), {}},
        {ui->AppSKeyEdit, AppSKeyOffset, KeySize, tr("Error in AppSKey lenght"), {}},
        {ui->NwkSKeyEdit, NwkSKeyOffset, KeySize, tr("Error in NwkSKey lenght"), {}},
    };

    // Check everything before storing anything: a half-applied set of keys
    // would pair a new AppKey with an old AppEUI on the device.
    QStringList errors;
    for (KeyField &key : keys) {
        if (!decodeKey(key.edit->text(), key.size, &key.value))
            errors << key.error;
    }
    bool devAddrOk = false;
    const quint32 devAddr = ui->DevAddrEdit->text().toUInt(&devAddrOk, 16);
    if (!devAddrOk)
        errors << tr("Error in DevAddr");

    if (!errors.isEmpty()) {
        for (const QString &error : errors)
            ErrorMessage(error);
        return;
    }

    for (const KeyField &key : keys)
        std::memcpy(DeviceSettings + key.offset, key.value.constData(), size_t(key.size));
    qToLittleEndian<quint32>(devAddr, DeviceSettings + DevAddrOffset);
    accept();
}

void KeysSettingsWindow::Cancel()
{
    reject();
}

void KeysSettingsWindow::ErrorMessage(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, tr("Error"), text, QMessageBox::Ok);
    box.exec();
}
