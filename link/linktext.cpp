/*
 * Holds a translatable source, its arguments and a tail. worded() translates the source, fills the
 * placeholders in the order the arguments were added, and then appends the untranslated tail.
 */
#include "linktext.h"

#include <QCoreApplication>

LinkText &LinkText::arg(qint64 value)
{
    m_args.append(QString::number(value));
    return *this;
}

LinkText &LinkText::argCode(uint8_t code)
{
    m_args.append(codeText(code));
    return *this;
}

QString LinkText::codeText(uint8_t code)
{
    return QStringLiteral("0x") + QString::number(code, 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

LinkText &LinkText::append(const QString &tail)
{
    m_tail += tail;
    return *this;
}

QString LinkText::worded() const
{
    // With no source, the arguments and tail are ignored.
    if (!m_source)
        return QString();
    QString text = QCoreApplication::translate("DeviceExchanger", m_source);
    for (const QString &value : m_args)
        text = text.arg(value);
    return text + m_tail;
}
