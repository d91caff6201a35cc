#pragma once
// Renders product labels at a printer's resolution and prints them on the
// label printer named in its settings.

#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

#include "device_types.h"
#include "labelssettings.h"
#include "printersettings.h"
#include "printoutcome.h"

class QPrinter;

// 1 selects the English variant of the table-driven front labels; anything
// else the Russian one.
extern int CurrentLang;

class LabelPrinter : public QObject
{
    Q_OBJECT
public:
    explicit LabelPrinter(TPrinterSettings settings, QObject *parent = nullptr);

    // The front label of a code with a template in the label table; null when
    // the label size has no layout or the English QR cannot be encoded.
    QImage ComposeFrontLabelInt(QString devEui, int dpi, EDeviceType code);

    // The barcode font's string of the complete Code 128 symbol for `text`
    // (start, data in code sets B and C, check and stop characters). Empty
    // when the text holds a character outside 32 to 126.
    QString encodeBarcode(QString text);
    // The font character of the check character for the values after the
    // start character and the start value (104 or 105).
    int calculateCheckCharacter(const QList<int> &values, qint64 start);

    // Prints the image as one page on the named printer, fitted to the page
    // with its aspect ratio kept. Refuses, before any job starts, a missing
    // printer, a null image and a page size that is not positive.
    PrintOutcome PrintLabel(TPrinterSettings settings, QImage image);

    // Page size, full-page mode and margins (left, top, right, bottom) of
    // the settings, applied to a printer.
    static void setupPrinter(QPrinter &printer, const TPrinterSettings &settings);
    // Where an image goes on a page: the largest rectangle of the image's
    // proportions inside the page, at the page's top-left corner.
    static QRect labelViewport(const QRectF &pageRect, const QSize &imageSize);

    const TPrinterSettings &settings() const { return m_settings; }

private:
    TPrinterSettings m_settings;
};
