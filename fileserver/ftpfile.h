#pragma once
// One directory entry of the file server as the server reports it. Lists of
// entries travel from the worker's thread to the window through queued
// connections, so the type is known to the meta-type system.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

struct FtpFile {
    // Entry kinds as the server reports them.
    enum Type : quint8 {
        RegularFile = 1,
        Directory = 2,
        SymbolicLink = 3,
        Special = 4,
        Unknown = 5,
    };

    // The name as the server's bytes: every path sent back to the server is
    // made of these, so a name in a legacy encoding still opens.
    QByteArray rawName;
    // The name as shown (decodeName of rawName).
    QString name;
    quint64 size = 0;
    quint32 permissions = 0;
    quint8 type = Unknown;
    QDateTime atime;
    QDateTime createTime;
    QDateTime mtime;

    // UTF-8 where the bytes are UTF-8; otherwise the Cyrillic Windows code
    // page, the legacy encoding of the maker's file names.
    static QString decodeName(const QByteArray &raw);
};

Q_DECLARE_METATYPE(FtpFile)
Q_DECLARE_METATYPE(QList<FtpFile>)
