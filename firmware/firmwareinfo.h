#pragma once
// One entry of the firmware catalogue: the newest version published for a
// device type and where to fetch it. The skip list in the settings store holds
// these records inside a variant list, so the type is known to the meta-type
// system by name together with its stream form.

#include <QMetaType>
#include <QString>

class QDataStream;

struct FirmwareInfo {
    int devType = 0;
    int major = 0;
    int minor = 0;
    QString url;

    // The address takes no part: a version is the same wherever it is served.
    bool operator==(const FirmwareInfo &other) const
    {
        return devType == other.devType && major == other.major && minor == other.minor;
    }
    bool operator!=(const FirmwareInfo &other) const { return !(*this == other); }
};

QDataStream &operator<<(QDataStream &stream, const FirmwareInfo &info);
QDataStream &operator>>(QDataStream &stream, FirmwareInfo &info);

Q_DECLARE_METATYPE(FirmwareInfo)

// Makes "FirmwareInfo" known by name. A settings store reads its values back
// when it is first created, so this runs before the first one; safe to call
// repeatedly.
void registerFirmwareInfoType();
