// Device-information labels: a QR code of a text and the firmware name.
#include "labelprinter.h"

#include <QPainter>

#include "labelcanvas.h"
#include "qrsymbol.h"
#include "logcategories.h"

namespace {

const char *const arial = "Arial";

struct DevinfoLayout
{
    double width, height;
    double qrX, qrY, qrSide;
    double textX, textY, textW, textH;
};

// Picks the millimetre geometry by device type code, and any code not listed gets the 30 by 30
// layout. For example, code 14 gives a 49 by 29 label with a 16 mm QR square whose corner is at
// 16.5, 6.5 and a 45 mm caption box.
DevinfoLayout devinfoLayoutFor(int code)
{
    switch (code) {
    case 8: case 11: case 12: case 13: case 15: case 16: case 17: case 18:
    case 27: case 28: case 37: case 50: case 55: case 181: case 197:
        return {29, 20, 7, 4.5, 15, 2, 1, 25, 2};
    case 6: case 9: case 19: case 23: case 24: case 31: case 36: case 47: case 59: case 202:
        return {42, 14, 26, 1, 12, 2, 6, 23, 2};
    case 14:
        return {49, 29, 16.5, 6.5, 16, 2, 1, 45, 2};
    default:
        return {30, 30, 7, 7, 16, 2, 1, 26, 2};
    }
}

// The QR code of a text, or nothing: after a failed encoding the square
// stays white.
void drawDevinfo(LabelCanvas &canvas, const QString &qrText, double qrX, double qrY, double side,
                 const QString &caption, const QRect &captionRect)
{
    // The painter lives only for this call, so it has ended when the caller opens its own painter
    // on the same image for the dot.
    QPainter painter(&canvas.image());
    const QImage qr = QrSymbol(qrText).image();
    if (qr.isNull())
        qCDebug(lcLabels) << "Can't encode QR code";
    // The font is set whether or not encoding worked, so the caption still prints beside an empty
    // white square.
    painter.setFont(canvas.font(QString::fromLatin1(arial), 1.5));
    if (!qr.isNull())
        canvas.drawQr(painter, qr, qrX, qrY, side);
    painter.drawText(captionRect, Qt::AlignCenter, caption);
}

} // namespace

QString LabelPrinter::devinfoCaption(QString firmware)
{
    // Works on the copy passed by value and removes every occurrence in any case: "fwNorq1"
    // becomes "fw1".
    return firmware.remove(QStringLiteral("norq"), Qt::CaseInsensitive);
}

QImage LabelPrinter::ComposeDevinfoLabel(QString qrText, int dpi, EDeviceType code, QString firmware)
{
    // The QR text carries the device's keys: only its length is logged.
    qCDebug(lcLabels).noquote() << "Composing devinfo label," << qrText.size() << "characters of QR text, firmware"
                       << firmware;
    // Cleared so that printRendered does not report an error left by an earlier label. This
    // composer never sets one, so a QR that fails to encode still prints.
    m_renderError.clear();
    const QString caption = devinfoCaption(firmware);
    const DevinfoLayout layout = devinfoLayoutFor(code);
    LabelCanvas canvas(layout.width, layout.height, dpi);
    drawDevinfo(canvas, qrText, layout.qrX, layout.qrY, layout.qrSide, caption,
                canvas.rect(layout.textX, layout.textY, layout.textW, layout.textH));
    // Adds a large dot, aligned to the bottom right of a 20 by 10 mm box one millimetre in from
    // the corner. The box edges are multiples of scale() truncated to whole pixels.
    if (code == DEV_HR1_DOT) {
        QPainter painter(&canvas.image());
        painter.setFont(canvas.font(QString::fromLatin1(arial), 10));
        const double s = canvas.scale();
        painter.drawText(QRectF(int(s), int(s), int(20 * s), int(10 * s)),
                         Qt::AlignRight | Qt::AlignBottom, QStringLiteral("."));
    }
    qCDebug(lcLabels) << "Composing finished";
    return canvas.image();
}

PrintOutcome LabelPrinter::PrintDevinfoLabel(QString qrText, int dpi, EDeviceType code, QString firmware)
{
    return printRendered(ComposeDevinfoLabel(qrText, dpi, code, firmware));
}

QImage LabelPrinter::ComposeOPWDevinfoLabel(QString qrText, int dpi, QString caption)
{
    qCDebug(lcLabels) << "Composing devinfo label";
    m_renderError.clear();
    // Fixed geometry with no lookup by code: the caption runs along the top, above a 16 mm QR
    // code.
    LabelCanvas canvas(29, 20, dpi);
    drawDevinfo(canvas, qrText, 6.5, 3, 16, caption, canvas.rect(1, 1, 27, 2));
    qCDebug(lcLabels) << "Composing finished";
    return canvas.image();
}

PrintOutcome LabelPrinter::PrintOPWDevinfoLabel(QString qrText, int dpi, QString caption)
{
    return printRendered(ComposeOPWDevinfoLabel(qrText, dpi, caption));
}

QImage LabelPrinter::ComposeDevinfoPqLabel(QString text, int dpi)
{
    qCDebug(lcLabels) << "Composing devinfo label";
    const double s = LabelCanvas::scaleOf(dpi);
    // Format_Mono has two palette entries, 0 set to black and 1 to white, so fill(1) starts the
    // label white.
    QImage canvas(int(29 * s), int(19 * s), QImage::Format_Mono);
    canvas.setColor(0, qRgb(0, 0, 0));
    canvas.setColor(1, qRgb(255, 255, 255));
    canvas.fill(1);
    QPainter painter(&canvas);
    QFont font(QString::fromLatin1(arial));
    // The size follows the scale but is clamped to at least one point, so a very low dpi never
    // yields a zero size.
    font.setPointSize(qMax(1, int(1.6 * s)));
    painter.setFont(font);
    // Wrapping anywhere breaks long unspaced text inside the 27 by 17 mm box, which leaves a 1 mm
    // border.
    painter.drawText(QRect(int(s), int(s), int(27 * s), int(17 * s)),
                     Qt::AlignCenter | Qt::TextWrapAnywhere, text);
    painter.end();
    qCDebug(lcLabels) << "Composing finished";
    return canvas;
}
