#include "addresstext.h"

#include <QUrl>

namespace {

// An address of several hundred characters says nothing more to a reader
// than its beginning and its end.
constexpr qsizetype HeadLength = 120;
constexpr qsizetype TailLength = 60;

QString elidedInTheMiddle(const QString &text)
{
    if (text.size() <= HeadLength + 1 + TailLength)
        return text;
    qsizetype head = HeadLength;
    qsizetype tail = TailLength;
    // Never split a character in two.
    if (text.at(head - 1).isHighSurrogate())
        --head;
    if (text.at(text.size() - tail).isLowSurrogate())
        --tail;
    return text.left(head) + QChar(0x2026) + text.right(tail);
}

} // namespace

QString addressText(const QUrl &url)
{
    return addressText(url.toString(QUrl::RemoveUserInfo));
}

QString addressText(const QString &address)
{
    QString text = address.trimmed();
    // The user information is whatever ends in the last '@' between "//" and
    // the path. An address that does not parse may hold a password with a '/'
    // that was never encoded, so there it may end anywhere before the query.
    const qsizetype separator = text.indexOf(QLatin1String("://"));
    if (separator >= 0) {
        const qsizetype start = separator + 3;
        QString ends = QStringLiteral("?#");
        if (QUrl(text, QUrl::TolerantMode).isValid())
            ends += QLatin1Char('/');
        qsizetype end = start;
        while (end < text.size() && !ends.contains(text.at(end)))
            ++end;
        const qsizetype at = end > start ? text.lastIndexOf(QLatin1Char('@'), end - 1) : -1;
        if (at >= start)
            text.remove(start, at + 1 - start);
    }
    return elidedInTheMiddle(text);
}

QString withAddressText(QString text, const QUrl &url)
{
    const QString shown = addressText(url);
    const QString spellings[] = {url.toString(), url.toString(QUrl::FullyEncoded), url.toDisplayString()};
    for (const QString &spelling : spellings) {
        if (!spelling.isEmpty())
            text.replace(spelling, shown);
    }
    return text;
}
