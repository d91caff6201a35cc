/*
 * Composes and prints product labels. ComposeFrontLabelInt takes the device's picture and a
 * millimetre layout from frontLayouts and draws them on a LabelCanvas at the given dpi, with the
 * date and either the DevEUI as text or a revision mark and a QR code of it; a refusal leaves its
 * reason in m_renderError. encodeBarcode turns text into the characters of a Code 128 font, with
 * calculateCheckCharacter giving the check symbol. PrintLabel checks printer, image and size, then
 * draws the image fitted into the named printer's page.
 */
#include "labelprinter.h"

#include <QDate>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "labelcanvas.h"
#include "qrsymbol.h"
#include "logcategories.h"

// ComposeFrontLabelInt reads 1 as English, and uses it only when the device's row names an English
// picture; any other value gives the Russian label.
int CurrentLang = 0;

namespace {

const char *const frontFamily = "Myriad Pro Cond";

// A rectangle in millimetres from the label's top-left corner; for a QR code w is the side and h
// is unused.
struct Area
{
    double x, y, w, h;
};

// Table-driven front label, one layout per label size (millimetres).
struct FrontLayout
{
    double width, height;
    double fontRu, fontEn;
    Area devEuiRu;
    Area dateRu;
    Area dateEn;
    // Read only for sizes other than SIZE_31X31, which picks its revision text by device code
    // instead.
    bool hasRevision;
    Area revisionEn;
    Area qrEn; // x, y, side
};

// Row i serves the label size whose value is i: 30×30, 42×14, 29×20 and 49×29 mm in turn; the last
// two have no revision field, so their revisionEn stays zero.
const FrontLayout frontLayouts[] = {
    {30, 30, 1.5, 1.8, {7, 21.75, 30, 2}, {20.5, 24.05, 10, 2}, {12, 26.5, 10, 3}, true,
     {1.4, 23.5, 9, 3}, {19.45, 20.3, 9, 0}},
    {42, 14, 1.4, 1.5, {5.5, 7.05, 30, 2}, {17, 9.2, 10, 2}, {9.3, 11.2, 30, 3}, true,
     {1, 8.5, 30, 3}, {33.2, 5.3, 8, 0}},
    {29, 20, 1.3, 1.5, {6, 13.45, 30, 2}, {17, 15.2, 10, 2}, {9.3, 17.15, 10, 3}, false,
     {0, 0, 0, 0}, {19, 10.15, 9, 0}},
    {49, 29, 2.2, 2.0, {9, 18.67, 30, 2.8}, {28, 21.75, 10, 2.8}, {12.5, 25.1, 10, 3}, false,
     {0, 0, 0, 0}, {35, 14.5, 13, 0}},
};

QRect toRect(const LabelCanvas &canvas, const Area &a)
{
    return canvas.rect(a.x, a.y, a.w, a.h);
}

} // namespace

void LabelPrinter::logComposingFront(const QString &devEui)
{
    qCDebug(lcLabels).noquote() << "Composing front label for DevEUI: " + QLatin1Char('"') + devEui
            + QLatin1Char('"') + " ...";
}

// A null image means the text could not be encoded: empty text gets its own reason, any other
// failing text is reported as too long.
QImage LabelPrinter::encodeQr(const QString &text)
{
    QImage qr = QrSymbol(text).image();
    if (qr.isNull()) {
        qCDebug(lcLabels) << "Can't encode QR code";
        m_renderError = text.isEmpty() ? tr("There is no text for the QR code.")
                                       : tr("The text is too long for a QR code.");
    }
    return qr;
}

LabelPrinter::LabelPrinter(TPrinterSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
{
}

// Returns a null image when the size has no layout or the QR code cannot be made; a picture that
// fails to load is only logged, leaving the label white under the text.
QImage LabelPrinter::ComposeFrontLabelInt(QString devEui, int dpi, EDeviceType code)
{
    logComposingFront(devEui);
    // Cleared first so a reason left by an earlier label is not reported for this one.
    m_renderError.clear();
    const LabelsSettings::LabelParameters row = LabelsSettings::LABELS.value(code);
    qCDebug(lcLabels) << "lang" << CurrentLang << row.enImage;

    // With no English picture for the device, the Russian picture and layout are used even when
    // English is chosen.
    const bool english = CurrentLang == 1 && !row.enImage.isEmpty();
    const QString path = english ? row.enImage : row.ruImage;
    const QImage picture(path);
    if (picture.isNull())
        qCDebug(lcLabels).noquote() << "ОШИБКА: не удалось загрузить изображение:" << path;

    // Checked before row.size indexes frontLayouts; sizes outside this range have no row.
    if (row.size < LabelsSettings::SIZE_31X31 || row.size > LabelsSettings::SIZE_49X29) {
        qCDebug(lcLabels).noquote() << "ОШИБКА: для этого устройства не добавлена новая этикетка";
        m_renderError = tr("This device type has no label layout.");
        return QImage();
    }
    const FrontLayout &layout = frontLayouts[row.size];

    // Encoded before any drawing, so a failure leaves nothing half-drawn.
    QImage qr;
    // Only the English label carries a QR code, so only it can fail here.
    if (english) {
        qr = encodeQr(devEui);
        if (qr.isNull())
            return QImage();
    }

    LabelCanvas canvas(layout.width, layout.height, dpi);
    QPainter painter(&canvas.image());
    painter.setFont(canvas.font(QString::fromLatin1(frontFamily),
                                english ? layout.fontEn : layout.fontRu));
    canvas.drawTemplate(painter, picture, true);

    // Month and four-digit year, joined by a dot.
    const QString date = QDate::currentDate().toString(QStringLiteral("MM.yyyy"));
    if (!english) {
        painter.drawText(toRect(canvas, layout.devEuiRu), Qt::AlignLeft, devEui);
        painter.drawText(toRect(canvas, layout.dateRu), Qt::AlignLeft, date);
    } else {
        painter.drawText(toRect(canvas, layout.dateEn), Qt::AlignLeft, date);
        // 31×31 labels print rev.2 for DEV_KV32 and rev.1 for other devices; other sizes print
        // rev.2 only where their row has hasRevision.
        if (row.size == LabelsSettings::SIZE_31X31) {
            painter.drawText(toRect(canvas, layout.revisionEn), Qt::AlignLeft,
                             code == DEV_KV32 ? QStringLiteral("rev.2") : QStringLiteral("rev.1"));
        } else if (layout.hasRevision) {
            painter.drawText(toRect(canvas, layout.revisionEn), Qt::AlignLeft,
                             QStringLiteral("rev.2"));
        }
        // The w of qrEn serves as the square's side.
        canvas.drawQr(painter, qr, layout.qrEn.x, layout.qrEn.y, layout.qrEn.w);
    }
    // Painting ends before the image is handed out, while the canvas holding it still exists.
    painter.end();
    qCDebug(lcLabels) << "Composing finished";
    return canvas.image();
}

// Pairs of digits go in code set C as one symbol each, other characters in set B as themselves.
// Example: "1234" starts in C (char 210), gives pairs 12 and 34 as ',' and 'B', check (105 + 1×12
// + 2×34) mod 103 = 82 as 'r', then stop char 211.
QString LabelPrinter::encodeBarcode(QString text)
{
    for (const QChar c : text) {
        // Set B covers only printable ASCII, so any other character makes the whole result empty.
        if (c.unicode() < 32 || c.unicode() > 126) {
            qCDebug(lcLabels) << "Barcode text holds a character outside 32 to 126:" << c.unicode();
            return QString();
        }
    }
    auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    // Symbol values 0 to 94 map to codes 32 to 126; values 95 to 106 map to 200 to 211.
    auto fontChar = [](int value) { return QChar(value <= 94 ? value + 32 : value + 105); };
    // Code minus 32, so a set B character is its own font character.
    auto valueB = [](QChar c) { return int(c.unicode()) - 32; };

    // Starts in set C when the text begins with two digits or is a single digit, otherwise in set
    // B.
    const bool startC = (text.size() >= 2 && isDigit(text.at(0)) && isDigit(text.at(1)))
        || (text.size() == 1 && isDigit(text.at(0)));
    bool inC = startC;
    const qint64 start = startC ? 105 : 104;
    QString result(fontChar(int(start)));
    QList<int> values;

    qsizetype pos = 0;
    while (pos < text.size()) {
        // A single remaining character cannot form a digit pair, so it goes in set B, after a
        // switch (value 100) when in C.
        if (text.size() - pos == 1) {
            if (inC) {
                values.append(100);
                result.append(fontChar(100));
            }
            values.append(valueB(text.at(pos)));
            result.append(text.at(pos));
            pos += 1;
            break;
        }
        const QChar a = text.at(pos);
        const QChar b = text.at(pos + 1);
        // Two digits become one set C symbol, preceded by a switch (value 99) when in B.
        if (isDigit(a) && isDigit(b)) {
            if (!inC) {
                values.append(99);
                result.append(fontChar(99));
            }
            const int pair = (a.unicode() - '0') * 10 + (b.unicode() - '0');
            values.append(pair);
            result.append(fontChar(pair));
            inC = true;
        } else {
            // Any other pair goes in set B as two symbols, after a switch (value 100) when in C; a
            // digit paired with a non-digit is therefore written in B.
            if (inC) {
                values.append(100);
                result.append(fontChar(100));
            }
            values.append(valueB(a));
            values.append(valueB(b));
            result.append(a);
            result.append(b);
            inC = false;
        }
        pos += 2;
    }
    // Appended as a character code already mapped by calculateCheckCharacter. An empty text yields
    // start, check and stop only: 104 mod 103 = 1, written as '!'.
    result.append(QChar(calculateCheckCharacter(values, start)));
    result.append(fontChar(106));
    return result;
}

// Sums the start value with weight 1 and each data value times its position counted from 1, takes
// the sum modulo 103 and maps it like any other symbol.
int LabelPrinter::calculateCheckCharacter(const QList<int> &values, qint64 start)
{
    qint64 sum = start;
    for (qsizetype i = 0; i < values.size(); ++i)
        sum += (i + 1) * qint64(values.at(i));
    const int r = int(sum % 103);
    return r <= 94 ? r + 32 : r + 105;
}

void LabelPrinter::setupPrinter(QPrinter &printer, const TPrinterSettings &settings)
{
    // The size is given in millimetres; FuzzyMatch lets a size close to a standard one take that
    // standard size.
    printer.setPageSize(QPageSize(settings.pageSize, QPageSize::Millimeter, QString(),
                                  QPageSize::FuzzyMatch));
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(settings.marginLeft, settings.marginTop,
                                     settings.marginRight, settings.marginBottom),
                           QPageLayout::Millimeter);
}

// Fits the image's size into the page with its aspect kept, anchored at the page's top-left and
// truncated; a 236×236 image on a 300×200 page gives 200×200 at the page's corner.
QRect LabelPrinter::labelViewport(const QRectF &pageRect, const QSize &imageSize)
{
    const QSizeF scaled = QSizeF(imageSize).scaled(pageRect.size(), Qt::KeepAspectRatio);
    return QRect(int(pageRect.left()), int(pageRect.top()), int(scaled.width()),
                 int(scaled.height()));
}

PrintOutcome LabelPrinter::PrintLabel(TPrinterSettings settings, QImage image)
{
    // Each refusal comes before the printer object exists: a printer object
    // with an unknown name prints on the system's default printer.
    if (settings.printerName.isEmpty())
        return PrintOutcome::failed(tr("No label printer is set."));
    if (QPrinterInfo::printerInfo(settings.printerName).isNull())
        return PrintOutcome::failed(
            tr("The printer \"%1\" is not available.").arg(settings.printerName));
    if (image.isNull())
        return PrintOutcome::failed(tr("The label is empty: there is nothing to print."));
    // Written with ! so that NaN sizes are refused along with zero and negative ones.
    if (!(settings.pageSize.width() > 0 && settings.pageSize.height() > 0))
        return PrintOutcome::failed(tr("The label size %1 × %2 mm is not valid.")
                                            .arg(settings.pageSize.width())
                                            .arg(settings.pageSize.height()));

    // A custom page goes out in whole points: the toolkit rounds 31 mm to
    // 88 pt, the print system takes 87 pt for the paper and centres the page
    // on it, so up to half a point of each edge may be lost. Labels keep
    // what must be read away from their edges.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPrinterName(settings.printerName);
    setupPrinter(printer, settings);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);

    QPainter painter;
    // A job that cannot start is reported as a failure, with nothing printed.
    if (!painter.begin(&printer)) {
        qCDebug(lcLabels) << "Label printer could not start a job:" << settings.printerName;
        return PrintOutcome::failed(
            tr("The printer \"%1\" could not start the print job.").arg(settings.printerName));
    }
    painter.resetTransform();
    painter.setViewport(labelViewport(page, image.size()));
    // With this window and the fitted viewport, image pixel (0, 0) lands at the page's top-left
    // and the whole image fills the fitted area.
    painter.setWindow(image.rect());
    painter.drawImage(0, 0, image);
    // A false end() means the printer did not take the job, reported as a failure.
    if (!painter.end())
        return PrintOutcome::failed(
            tr("The printer \"%1\" did not take the label.").arg(settings.printerName));
    return PrintOutcome::done();
}
