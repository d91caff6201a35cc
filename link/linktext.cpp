#include "linktext.h"

#include <QCoreApplication>

LinkText &LinkText::arg(qint64 value)
{
    m_args.append(value);
    return *this;
}

LinkText &LinkText::append(const QString &tail)
{
    m_tail += tail;
    return *this;
}

QString LinkText::worded() const
{
    if (!m_source)
        return QString();
    QString text = QCoreApplication::translate("DeviceExchanger", m_source);
    for (const qint64 value : m_args)
        text = text.arg(value);
    return text + m_tail;
}
