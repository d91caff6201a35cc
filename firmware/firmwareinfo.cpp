#include "firmwareinfo.h"

#include <QDataStream>

QDataStream &operator<<(QDataStream &stream, const FirmwareInfo &info)
{
    stream << qint32(info.devType) << qint32(info.major) << qint32(info.minor) << info.url;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, FirmwareInfo &info)
{
    qint32 devType = 0;
    qint32 major = 0;
    qint32 minor = 0;
    QString url;
    stream >> devType >> major >> minor >> url;
    // A cut record reads as the default one rather than as half of one.
    if (stream.status() != QDataStream::Ok) {
        info = FirmwareInfo();
        return stream;
    }
    info = FirmwareInfo{devType, major, minor, url};
    return stream;
}

void registerFirmwareInfoType()
{
    qRegisterMetaType<FirmwareInfo>("FirmwareInfo");
}
