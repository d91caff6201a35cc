#include "serialnumberdialog.h"
#include "ui_serialnumberdialog.h"

#include <QIntValidator>
#include <QPushButton>

namespace {

constexpr quint32 kMostSerialNumber = 99999999;

// Plain digits only, whatever the user's locale: a group separator is no
// digit, so it is neither taken as typed nor read past.
QLocale digitsOnly()
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    return c;
}

} // namespace

SerialNumberDialog::SerialNumberDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::SerialNumberDialog)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(tr("Change serial number"));
    auto *validator = new QIntValidator(0, int(kMostSerialNumber), this);
    validator->setLocale(digitsOnly());
    ui->lineEdit->setValidator(validator);
    // Ok only with a number entered: an empty field, or one read as no
    // number, would otherwise silently write serial number 0 to the device.
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &SerialNumberDialog::updateOkButton);
    updateOkButton();
}

SerialNumberDialog::~SerialNumberDialog()
{
    delete ui;
}

QString SerialNumberDialog::getData() const
{
    return ui->lineEdit->text();
}

std::optional<quint32> SerialNumberDialog::typedNumber() const
{
    if (!ui->lineEdit->hasAcceptableInput())
        return std::nullopt;
    bool ok = false;
    const uint number = digitsOnly().toUInt(ui->lineEdit->text(), &ok);
    if (!ok || number > kMostSerialNumber)
        return std::nullopt;
    return quint32(number);
}

quint32 SerialNumberDialog::serialNumber() const
{
    return typedNumber().value_or(0);
}

void SerialNumberDialog::updateOkButton()
{
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(typedNumber().has_value());
}

void SerialNumberDialog::accept()
{
    // The Return key reaches accept() even while Ok is disabled.
    if (!typedNumber())
        return;
    QDialog::accept();
}
