#include "fskkeydialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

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

// Room for the whole key in the edit's own font: in a narrower field the
// text scrolls to the cursor at its end, and the first digits go out of sight.
int wholeKeyWidth(const QLineEdit *edit)
{
    const QFontMetrics metrics = edit->fontMetrics();
    int digit = 0;
    for (const QChar c : QStringLiteral("0123456789ABCDEF"))
        digit = std::max(digit, metrics.horizontalAdvance(c));
    constexpr int kDigits = 16;
    constexpr int kDashes = 7;
    // One more digit's room for the cursor, and the edit's inner margin of
    // two pixels on each side.
    constexpr int kInnerMargins = 4;
    const int text = (kDigits + 1) * digit + kDashes * metrics.horizontalAdvance(u'-') + kInnerMargins;
    const QMargins margins = edit->textMargins() + edit->contentsMargins();
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    option.state |= QStyle::State_Sunken;
    const QSize contents(text + margins.left() + margins.right(), metrics.height());
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, edit).width();
}

} // namespace

FskKeyDialog::FskKeyDialog(QWidget *parent) : QDialog(parent)
{
    buttonBox = SingleValueDialog::makeButtons(this);
    buttonBox->setCenterButtons(true);
    lineEdit = new QLineEdit(this);
    lineEdit->setInputMask(QStringLiteral("HH-HH-HH-HH-HH-HH-HH-HH"));
    lineEdit->setMinimumWidth(wholeKeyWidth(lineEdit));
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
