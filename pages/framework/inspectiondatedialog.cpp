#include "inspectiondatedialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// INSPECTION_DATE stores the year as an offset from 2020 in one byte.
const QDate kFirstInspectionDate(2020, 1, 1);
const QDate kLastInspectionDate(2254, 1, 1);

QDialogButtonBox *makeButtons(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

void layOut(QDialog *dialog, QLabel *label, QWidget *input, QDialogButtonBox *buttons)
{
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *grid = new QGridLayout(dialog);
    grid->addWidget(label, 0, 0);
    grid->addWidget(input, 0, 1);
    grid->addWidget(buttons, 1, 0, 1, 2);
    label->setBuddy(input);
}

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

InspectionDateDialog::InspectionDateDialog(QWidget *parent) : QDialog(parent)
{
    buttonBox = makeButtons(this);
    dateEdit = new QDateEdit(this);
    dateEdit->setDateRange(kFirstInspectionDate, kLastInspectionDate);
    dateEdit->setDate(kFirstInspectionDate);
    label = new QLabel(tr("Inspection date:"), this);
    layOut(this, label, dateEdit, buttonBox);
    setWindowTitle(tr("Change inspection date"));
}

QDate InspectionDateDialog::getData() const
{
    return dateEdit->date();
}

FskKeyDialog::FskKeyDialog(QWidget *parent) : QDialog(parent)
{
    buttonBox = makeButtons(this);
    buttonBox->setCenterButtons(true);
    lineEdit = new QLineEdit(this);
    lineEdit->setInputMask(QStringLiteral("HH-HH-HH-HH-HH-HH-HH-HH"));
    lineEdit->setMinimumWidth(150);
    label = new QLabel(tr("Please enter key to connect:"), this);
    layOut(this, label, lineEdit, buttonBox);
    setWindowTitle(tr("Connect to device via FSK"));
}

void FskKeyDialog::setKey(const QByteArray &key)
{
    lineEdit->setText(QString::fromLatin1(key.toHex().toUpper()));
    lineEdit->selectAll();
}

QByteArray FskKeyDialog::getData() const
{
    QByteArray key;
    int high = -1;
    const QString text = lineEdit->text();
    for (QChar c : text) {
        const int value = hexDigitValue(c);
        if (value < 0)
            continue;
        if (high < 0) {
            high = value;
        } else {
            key.append(char((high << 4) | value));
            high = -1;
        }
    }
    return key;
}
