/*
 * Keeps the text in one form: each text change runs checkHexField, which drops every character but
 * hex digits, upper-cases them, cuts them to the byte limit and regroups them in pairs counted
 * from the right, with the cursor kept beside the same digit. data() reads those pairs back as
 * bytes, and toHexText builds the same form from bytes.
 */
#include "hexlineedit.h"

#include <QFontDatabase>
#include <QSignalBlocker>
#include <QStringList>

HexLineEdit::HexLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    connect(this, &QLineEdit::textChanged, this, &HexLineEdit::checkHexField);
}

void HexLineEdit::setMaxByteLength(int n)
{
    if (n < 0)
        n = 0;
    m_maxByteLength = n;
    // Three characters per byte less the last blank: 4 bytes give "AA BB CC DD", 11 characters.
    if (n > 0)
        setMaxLength(3 * n - 1);
    else
        setMaxLength(32767);
    if (!text().isEmpty())
        checkHexField();
}

static bool isHexDigit(QChar ch)
{
    return (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
        || (ch >= QLatin1Char('a') && ch <= QLatin1Char('f'))
        || (ch >= QLatin1Char('A') && ch <= QLatin1Char('F'));
}

void HexLineEdit::checkHexField()
{
    const int cursor = cursorPosition();
    const QString raw = text();

    int blanksBeforeCursor = 0;
    for (int i = 0; i < cursor && i < raw.size(); ++i)
        if (raw.at(i) == QLatin1Char(' '))
            ++blanksBeforeCursor;

    QString digits;
    digits.reserve(raw.size());
    for (QChar ch : raw)
        if (isHexDigit(ch))
            digits.append(ch.toUpper());

    // Unpaired pastes can carry more digits than the limit allows once the
    // blanks are gone; keep what fits so the shown text, the byte count and
    // data() always agree.
    if (m_maxByteLength > 0 && digits.size() > 2 * m_maxByteLength)
        digits.truncate(2 * m_maxByteLength);

    const int count = digits.size();
    m_currentLength = (count + 1) / 2;

    // The cursor's place counted in digits only; each blank inserted before it moves it one right.
    // With "A BC" and the cursor at 4, k starts at 3; the blank goes in at 1, so k becomes 4
    // again.
    int k = cursor - blanksBeforeCursor;
    for (int f = count - 2; f > 0; f -= 2) {
        digits.insert(f, QLatin1Char(' '));
        if (k > f)
            ++k;
    }
    if (k < 0)
        k = 0;

    {
        // Blocked so that setText does not fire textChanged and run this slot again; bytesChanged
        // is emitted once afterwards instead.
        const QSignalBlocker blocker(this);
        setText(digits);
        setCursorPosition(qMin(k, int(digits.size())));
    }
    emit bytesChanged();
}

QByteArray HexLineEdit::data() const
{
    QByteArray result;
    const QStringList pieces = text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        if (m_maxByteLength > 0 && result.size() >= m_maxByteLength)
            break;
        bool ok = false;
        const uint value = piece.toUInt(&ok, 16);
        result.append(char(ok ? (value & 0xFF) : 0));
    }
    return result;
}

QString HexLineEdit::toHexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}
