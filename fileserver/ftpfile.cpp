#include "ftpfile.h"

#include <QStringDecoder>

QString FtpFile::decodeName(const QByteArray &raw)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(raw);
    if (!utf8.hasError())
        return text;
    // Without the code page (a Qt without ICU) the name shows with
    // replacement characters; it still opens by its bytes.
    QStringDecoder legacy("windows-1251", QStringDecoder::Flag::Stateless);
    return legacy.isValid() ? legacy.decode(raw) : text;
}
