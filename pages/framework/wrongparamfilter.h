#pragma once
// Holds back repeated reports of the same unknown parameter id in the device's
// text output: the first report of an id passes, later ones do not.

#include <QList>
#include <QObject>
#include <QString>

class WrongParamFilter : public QObject
{
    Q_OBJECT

public:
    explicit WrongParamFilter(QObject *parent = nullptr);

    // True when the line is to be shown.
    bool verify(QString const &line);
    // True when the id was reported before; otherwise records it.
    bool findAndAppendId(int id);

private:
    QList<int> reportedIds;
};
