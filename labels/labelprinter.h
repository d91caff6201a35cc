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
    // The layouts of front labels, chosen by device type code.
    enum class FrontRenderer {
        Barcode,     // ComposeFrontPqLabel
        Wide,        // ComposeFrontMBLabel
        Small,       // ComposeFrontSMLabel
        TableDriven, // ComposeFrontLabelInt
        Basic,       // ComposeFrontLabel
    };

    explicit LabelPrinter(TPrinterSettings settings, QObject *parent = nullptr);

    static FrontRenderer frontRendererFor(EDeviceType code);
    // The front label that PrintFrontLabel prints; null with renderError()
    // telling why when it cannot be drawn.
    QImage RenderFrontLabel(QString devEui, QString qrText, int dpi, EDeviceType code);
    // Renders and prints the front label; whether the page went out, or why not.
    PrintOutcome PrintFrontLabel(QString devEui, QString qrText, int dpi, EDeviceType code);

    QImage ComposeFrontLabel(QString devEui, QString qrText, int dpi, EDeviceType code);
    QImage ComposeFrontSMLabel(QString devEui, int dpi, EDeviceType code);
    QImage ComposeFrontMBLabel(QString devEui, int dpi, EDeviceType code);
    QImage ComposeFrontMB2Label(QString devEui, QString qrText, int dpi, EDeviceType code);
    // The narrowest bar (one module) a printed Code 128 symbol may have, in
    // dots of the label's resolution. zbar stops reading the label's barcode
    // below about 1.4 dots at 600, 300 and 203 dpi alike; two whole dots keep
    // a bar one dot off in print within half a module.
    static constexpr double MinBarcodeModuleDots = 2.0;
    // The Code 128 label; refused (null) when the barcode font does not
    // resolve to "Code 128", the DevEUI has no barcode or is too long for
    // the label to draw its bars at MinBarcodeModuleDots with a quiet zone
    // of ten modules on each side.
    QImage ComposeFrontPqLabel(QString devEui, QString qrText, int dpi, EDeviceType code);

    // Device-information label: the QR code of `qrText` and the firmware name.
    QImage ComposeDevinfoLabel(QString qrText, int dpi, EDeviceType code, QString firmware);
    PrintOutcome PrintDevinfoLabel(QString qrText, int dpi, EDeviceType code, QString firmware);
    QImage ComposeOPWDevinfoLabel(QString qrText, int dpi, QString caption);
    PrintOutcome PrintOPWDevinfoLabel(QString qrText, int dpi, QString caption);
    QImage ComposeDevinfoPqLabel(QString text, int dpi);

    // The firmware name as the device-information label prints it: without
    // the maker's name in any case.
    static QString devinfoCaption(QString firmware);
    // A DevEUI in groups of four, upper case.
    static QString groupedDevEui(QString devEui);

    QString renderError() const { return m_renderError; }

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
    struct FixedFront;
    QImage composeFixed(const FixedFront &layout, const QString &devEui, int dpi);
    static void logComposingFront(const QString &devEui);
    // The QR image of a text; null, logged and with renderError() set when
    // the text cannot be encoded.
    QImage encodeQr(const QString &text);
    PrintOutcome printRendered(const QImage &label);

    TPrinterSettings m_settings;
    QString m_renderError;
};
