#include "keyssettingswindow.h"
#include "ui_keyssettingswindow.h"

#include "parameterids.h"
#include "settingbindings.h"
#include "useredits.h"

#include <QMessageBox>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <cstring>

namespace {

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

// The record's bytes in memory order, as typed.
QString encodeKey(uint16_t id)
{
    return QString::fromLatin1(parameterBytesCopy(id).toHex().toUpper());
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
    const QList<QLineEdit *> edits = fields();
    for (int i = 0; i < edits.size(); ++i) {
        edits.at(i)->setValidator(validator);
        // Whatever the user types is a change of the key, even the text it showed.
        connect(edits.at(i), &QLineEdit::textChanged, this, [this, i] {
            if (!UserEdits::programChanging())
                m_edited.insert(i);
        });
    }

    fillFields();
}

KeysSettingsWindow::~KeysSettingsWindow()
{
    delete ui;
}

QList<int> KeysSettingsWindow::settingIds()
{
    return {Param::MODIFIED_APPEUI, Param::MODIFIED_APPKEY, Param::MODIFIED_APPSKEY, Param::MODIFIED_NWKSKEY,
            Param::MODIFIED_DEVADDR};
}

QString KeysSettingsWindow::caption(int id)
{
    // The form's own captions, so both read alike in every language.
    const char *const captions[] = {QT_TRANSLATE_NOOP("KeysSettingsWindow", "AppEUI"),
                                    QT_TRANSLATE_NOOP("KeysSettingsWindow", "AppKey"),
                                    QT_TRANSLATE_NOOP("KeysSettingsWindow", "AppSKey"),
                                    QT_TRANSLATE_NOOP("KeysSettingsWindow", "NwkSKey"),
                                    QT_TRANSLATE_NOOP("KeysSettingsWindow", "DevAddr")};
    const qsizetype at = settingIds().indexOf(id);
    return at < 0 ? QString() : tr(captions[at]);
}

QList<QLineEdit *> KeysSettingsWindow::fields() const
{
    return {ui->AppEUIEdit, ui->AppKeyEdit, ui->AppSKeyEdit, ui->NwkSKeyEdit, ui->DevAddrEdit};
}

QList<ParamField> KeysSettingsWindow::changedFields() const
{
    QList<ParamField> changed;
    const QList<int> ids = settingIds();
    const QList<QLineEdit *> edits = fields();
    for (int i = 0; i < ids.size(); ++i) {
        if (m_edited.contains(i))
            changed << field(uint16_t(ids.at(i))).at(0, parameterSize(uint16_t(ids.at(i))));
    }
    return changed;
}

void KeysSettingsWindow::fillFields()
{
    const UserEdits::ProgramChange program;
    ui->AppEUIEdit->setText(encodeKey(Param::MODIFIED_APPEUI));
    ui->AppKeyEdit->setText(encodeKey(Param::MODIFIED_APPKEY));
    ui->NwkSKeyEdit->setText(encodeKey(Param::MODIFIED_NWKSKEY));
    ui->AppSKeyEdit->setText(encodeKey(Param::MODIFIED_APPSKEY));
    // The address is a number: most significant digit first.
    const qint64 devAddr = readField(field(Param::MODIFIED_DEVADDR)).value_or(0);
    ui->DevAddrEdit->setText(QStringLiteral("%1").arg(devAddr, 8, 16, QLatin1Char('0')).toUpper());
    m_edited.clear();
}

void KeysSettingsWindow::SaveSettings()
{
    struct KeyField {
        QLineEdit *edit;
        uint16_t id;
        QString error;
        QByteArray value;
    };
    KeyField keys[] = {
        {ui->AppEUIEdit, Param::MODIFIED_APPEUI, tr("Error in AppEUI lenght"), {}},
        {ui->AppKeyEdit, Param::MODIFIED_APPKEY, tr("Error in AppKey lenght"), {}},
        {ui->AppSKeyEdit, Param::MODIFIED_APPSKEY, tr("Error in AppSKey lenght"), {}},
        {ui->NwkSKeyEdit, Param::MODIFIED_NWKSKEY, tr("Error in NwkSKey lenght"), {}},
    };

    // Check everything before storing anything: a half-applied set of keys
    // would pair a new AppKey with an old AppEUI on the device.
    QStringList errors;
    for (KeyField &key : keys) {
        if (!decodeKey(key.edit->text(), parameterSize(key.id), &key.value))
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
        std::memcpy(parameterBytes(key.id), key.value.constData(), size_t(key.value.size()));
    writeField(field(Param::MODIFIED_DEVADDR), devAddr);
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
