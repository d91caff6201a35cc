#include "serialnumberdialog.h"
#include "ui_serialnumberdialog.h"

#include <QIntValidator>
#include <QPushButton>

SerialNumberDialog::SerialNumberDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::SerialNumberDialog)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(tr("Change serial number"));
    ui->lineEdit->setValidator(new QIntValidator(0, 99999999, this));
    // Ok only with a number entered: an empty field would otherwise silently
    // write serial number 0 to the device.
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

quint32 SerialNumberDialog::serialNumber() const
{
    return ui->lineEdit->text().toUInt();
}

void SerialNumberDialog::updateOkButton()
{
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(ui->lineEdit->hasAcceptableInput());
}

void SerialNumberDialog::accept()
{
    // The Return key reaches accept() even while Ok is disabled.
    if (!ui->lineEdit->hasAcceptableInput())
        return;
    QDialog::accept();
}
