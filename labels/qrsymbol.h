#pragma once
// A QR Code symbol (model 2, error correction M, smallest version, the
// encoder's mask choice) of a text's local 8-bit form. Every label renderer
// and the QR widget go through here.

#include <QByteArray>
#include <QImage>
#include <QString>

class QrSymbol
{
public:
    explicit QrSymbol(const QString &text);

    // False for an empty text or one too long for the largest symbol; then
    // the symbol has no size and no modules.
    bool isValid() const { return m_size > 0; }
    int size() const { return m_size; }
    // Module at column x, row y.
    bool isDark(int x, int y) const;

    // One pixel per module with a one-module white quiet zone:
    // (size + 2) squared, 1-bit, colour index 1 white and 0 black. Null when
    // the encoding failed.
    QImage image() const;

private:
    int m_size = 0;
    QByteArray m_modules; // row-major, one byte per module
};
