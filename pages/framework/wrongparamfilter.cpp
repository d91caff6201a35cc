#include "wrongparamfilter.h"

#include <QRegularExpression>

WrongParamFilter::WrongParamFilter(QObject *parent) : QObject(parent) {}

bool WrongParamFilter::verify(QString const &line)
{
    if (!line.contains(QLatin1String("NorqKvP: wrong param id")))
        return true;
    static const QRegularExpression nonDigits(QStringLiteral("[^0-9]+"));
    const QStringList parts = line.split(nonDigits, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return true;
    // An id too long for an int reads as 0, which still gets reported once.
    return !findAndAppendId(parts.first().toInt());
}

bool WrongParamFilter::findAndAppendId(int id)
{
    if (reportedIds.contains(id))
        return true;
    reportedIds.append(id);
    return false;
}
