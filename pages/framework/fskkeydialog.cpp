#include "fskkeydialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>

#include "singlevaluedialog.h"

namespace {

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

FskKeyDialog::FskKeyDialog(QWidget *parent) : QDialog(parent)
{
    buttonBox = SingleValueDialog::makeButtons(this);
    buttonBox->setCenterButtons(true);
    lineEdit = new QLineEdit(this);
    lineEdit->setInputMask(QStringLiteral("HH-HH-HH-HH-HH-HH-HH-HH"));
    lineEdit->setMinimumWidth(150);
    label = new QLabel(tr("Please enter key to connect:"), this);
    SingleValueDialog::layOut(this, label, lineEdit, buttonBox);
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
