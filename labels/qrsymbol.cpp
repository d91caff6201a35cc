/*
 * Encodes a text with libqrencode into a square of module flags, then renders that square as a
 * 1-bit image with a quiet zone.
 */
#include "qrsymbol.h"

#include <qrencode.h>

#include <memory>

QrSymbol::QrSymbol(const QString &text)
{
    if (text.isEmpty())
        return;
    const QByteArray bytes = text.toLocal8Bit();
    // Version 0 lets the library choose the smallest version that fits. The unique_ptr frees the
    // result on every path, and a null result leaves the symbol invalid.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!code)
        return;
    m_size = code->width;
    m_modules.resize(qsizetype(m_size) * m_size);
    for (qsizetype i = 0; i < m_modules.size(); ++i)
        m_modules[i] = char(code->data[i] & 1);
}

bool QrSymbol::isDark(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_size || y >= m_size)
        return false;
    return m_modules.at(qsizetype(y) * m_size + x) != 0;
}

QImage QrSymbol::image() const
{
    if (!isValid())
        return QImage();
    // Example: a 21-module symbol gives a 23 x 23 image, with module (0,0) at pixel (1,1).
    QImage picture(m_size + 2, m_size + 2, QImage::Format_Mono);
    picture.setColor(0, qRgb(0, 0, 0));
    picture.setColor(1, qRgb(255, 255, 255));
    picture.fill(1);
    for (int y = 0; y < m_size; ++y) {
        for (int x = 0; x < m_size; ++x) {
            if (isDark(x, y))
                picture.setPixel(x + 1, y + 1, 0);
        }
    }
    return picture;
}
