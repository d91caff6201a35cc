// Front labels with fixed layouts and the choice between them.
#include "labelprinter.h"

#include <QCoreApplication>
#include <QDate>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

#include <cmath>

#include "labelcanvas.h"
#include "logcategories.h"

namespace {

const char *const arial = "Arial";
const char *const barcodeFamily = "Code 128";

// Template paths marked for the translator give the Russian picture with the
// Russian catalogue; the others are looked up the same way but have no entry.
struct CodePath
{
    std::initializer_list<int> codes;
    const char *path;
};

const CodePath basicTemplates[] = {
    {{1, 129}, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_KV31_en.png")},
    {{2, 49}, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_KV32_en.png")},
    {{3}, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_KV33_232_en.png")},
    {{4, 62, 179}, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_KV33_485_en.png")},
    {{7}, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_ZT71_en.png")},
    {{10}, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_KV41_en.png")},
    {{26}, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_KV42_en.png")},
    {{29}, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_DW2_en.png")},
    {{30}, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_MRQ1_en.png")},
};

// Not passed through the translator.
const CodePath meterTemplates[] = {
    {{20}, ":/labels/MainLabel_QOTR_ru.png"},
    {{40}, ":/labels/QOTRlabels/MainLabel_QOTR_Mercury206.png"},
    {{41}, ":/labels/QOTRlabels/MainLabel_QOTR_Mercury20002.png"},
    {{42}, ":/labels/QOTRlabels/MainLabel_QOTR_topaz10x.png"},
    {{43}, ":/labels/QOTRlabels/MainLabel_QOTR_Mercury208.png"},
    {{44}, ":/labels/QOTRlabels/MainLabel_QOTR_Mercury238.png"},
    {{52}, ":/labels/QOTRlabels/MainLabel_QOTR_Mercury234.png"},
    {{173}, ":/labels/QOTRlabels/MainLabel_QOTR_SPBZIP272x.png"},
};

struct SmallLayout
{
    int code;
    const char *path;
    const char *caption;
};

const SmallLayout smallLayouts[] = {
    {8, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_DX0707_en.png"),
     QT_TRANSLATE_NOOP("LabelPrinter", "Door and window sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia")},
    {11, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_BQ0707_en.png"),
     QT_TRANSLATE_NOOP("LabelPrinter", "Acceleration sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia")},
    {12, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_FY0707_en.png"),
     QT_TRANSLATE_NOOP("LabelPrinter", "IR moving sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia")},
    {13, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_LW0707_en.png"),
     QT_TRANSLATE_NOOP("LabelPrinter", "Smoke sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia")},
    {15, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_ZN71_en.png"),
     QT_TRANSLATE_NOOP("LabelPrinter", "LoRaWAN network tester\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia")},
    {17, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_DX0707_ru_selvo.png"), nullptr},
    {18, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_RV4_en.png"),
     QT_TRANSLATE_NOOP("LabelPrinter", "Elster gas meter sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia")},
    {27, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_JZ0707_en.png"),
     QT_TRANSLATE_NOOP("LabelPrinter", "Humidity and temperature sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia")},
    {28, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_RV3_en.png"),
     QT_TRANSLATE_NOOP("LabelPrinter", "Betar gas meter sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia")},
    {37, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_multisensor_en.png"),
     QT_TRANSLATE_NOOP("LabelPrinter", "Multifunctional sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia")},
    {54, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_JZ0707_en.png"),
     QT_TRANSLATE_NOOP("LabelPrinter", "Humidity and temperature sensor\nAddress-serial number:\n%1\nProd: %2 %3\nMade in Russia")},
    {55, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_LW0708_en.png"),
     QT_TRANSLATE_NOOP("LabelPrinter", "Smoke sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia")},
    {181, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_PT0707_en.png"),
     QT_TRANSLATE_NOOP("LabelPrinter", "Wireless call button\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia")},
    {197, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_ZN72_en.png"),
     QT_TRANSLATE_NOOP("LabelPrinter", "LoRaWAN network tester\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia")},
};

const CodePath wideTemplates[] = {
    {{6}, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_WQ_1_en.png")},
    {{9}, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_ZP_71_en.png")},
    {{19}, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_GT1_en.png")},
    {{23, 36}, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_HR_1_en.png")},
    {{24, 202}, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_ZL_71_en.png")},
    {{31}, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_ZT_TRIMOX_en.png")},
    {{47}, QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_HR_2_en.png")},
    {{58}, ":/labels/MainLabel_NX_1.png"},
};

const char *const wideTemplateMB2 = QT_TRANSLATE_NOOP("LabelPrinter", ":/labels/MainLabel_WQ_2_en.png");

const char *const months[] = {
    QT_TRANSLATE_NOOP("LabelPrinter", "January"),   QT_TRANSLATE_NOOP("LabelPrinter", "February"),
    QT_TRANSLATE_NOOP("LabelPrinter", "March"),     QT_TRANSLATE_NOOP("LabelPrinter", "April"),
    QT_TRANSLATE_NOOP("LabelPrinter", "May"),       QT_TRANSLATE_NOOP("LabelPrinter", "June"),
    QT_TRANSLATE_NOOP("LabelPrinter", "July"),      QT_TRANSLATE_NOOP("LabelPrinter", "August"),
    QT_TRANSLATE_NOOP("LabelPrinter", "September"), QT_TRANSLATE_NOOP("LabelPrinter", "October"),
    QT_TRANSLATE_NOOP("LabelPrinter", "November"),  QT_TRANSLATE_NOOP("LabelPrinter", "December"),
};

// The barcode label is Russian in every language.
const char *const russianMonths[] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                     "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};

bool isWideWithoutQr(int code)
{
    return code == 23 || code == 31 || code == 36 || code == 47 || code == 58;
}

template <class Table>
const char *pathFor(const Table &table, int code)
{
    for (const auto &entry : table) {
        for (int c : entry.codes) {
            if (c == code)
                return entry.path;
        }
    }
    return nullptr;
}

QString translated(const char *source)
{
    return source ? QCoreApplication::translate("LabelPrinter", source) : QString();
}

// A template missing from the resources leaves the label without a picture.
void drawFixedTemplate(const LabelCanvas &canvas, QPainter &painter, const QString &path)
{
    if (path.isEmpty())
        return;
    canvas.drawTemplate(painter, QImage(path), false);
}

// White the symbol keeps on each side, in modules: the ten that Code 128 asks
// for. They lie on the label, so a print system that trims a fraction of a
// point off the page's edge takes white, not the start or stop bar.
const int quietZoneModules = 10;

struct BarcodeFit
{
    int left;      // where the string is drawn, in pixels of the canvas
    double module; // the narrowest bar or space, in pixels of the canvas
};

// The barcode font at the size the label draws it, and where the string
// starts. The bars are centred on the label, as wide as they can be with a
// quiet zone on each side; never wider than the symbol that spans the label
// at the size the label asks for. Every symbol character of Code 128 is 11
// modules wide, the stop character 13; the bars are measured by their ink,
// so white a glyph leads in with counts to the quiet zone.
BarcodeFit fitBarcode(QFont &font, const QString &barcode, const LabelCanvas &canvas)
{
    const double s = canvas.scale();
    const int width = canvas.image().width();
    const double modules = 11.0 * barcode.size() + 2;
    const auto bars = [&] { return QFontMetricsF(font, &canvas.image()).tightBoundingRect(barcode); };

    const int measured = QFontMetrics(font, &canvas.image()).boundingRect(barcode).width();
    int points = qMax(1, int(4.2 * s * 32 * s / qMax(1, measured)));
    font.setPointSize(points);
    // Glyphs do not scale exactly in proportion: start a little above the
    // proportional size and take a point smaller until the symbol fits. Two
    // pixels to spare keep both zones whole once the start is a whole pixel.
    const double needed = bars().width() * (modules + 2 * quietZoneModules) / modules + 2;
    points = qMax(1, qMin(points, int(points * width / needed) + 2));
    for (;; --points) {
        font.setPointSize(points);
        const QRectF ink = bars();
        const double module = ink.width() / modules;
        if (points == 1 || ink.width() + 2 * quietZoneModules * module + 2 <= width)
            return {int(std::floor((width - ink.width()) / 2 - ink.left())), module};
    }
}

} // namespace

LabelPrinter::FrontRenderer LabelPrinter::frontRendererFor(EDeviceType code)
{
    switch (code) {
    case DEV_KV31_PQ:
    case DEV_KV31_SELVO:
        return FrontRenderer::Barcode;
    case DEV_HR1:
    case DEV_ZT_TRIMOX:
    case DEV_HR1_DOT:
    case DEV_HR2:
    case DEV_NX1:
        return FrontRenderer::Wide;
    case DEV_LW0707:
    case DEV_NK0707:
    case DEV_JZ0707_SERIAL:
    case DEV_PT0707:
        return FrontRenderer::Small;
    default:
        break;
    }
    return LabelsSettings::LABELS.value(code).ruImage.isEmpty() ? FrontRenderer::Basic
                                                                : FrontRenderer::TableDriven;
}

QImage LabelPrinter::RenderFrontLabel(QString devEui, QString qrText, int dpi, EDeviceType code)
{
    switch (frontRendererFor(code)) {
    case FrontRenderer::Barcode:
        return ComposeFrontPqLabel(devEui, qrText, dpi, code);
    case FrontRenderer::Wide:
        return ComposeFrontMBLabel(devEui, dpi, code);
    case FrontRenderer::Small:
        return ComposeFrontSMLabel(devEui, dpi, code);
    case FrontRenderer::TableDriven:
        return ComposeFrontLabelInt(devEui, dpi, code);
    case FrontRenderer::Basic:
        break;
    }
    return ComposeFrontLabel(devEui, qrText, dpi, code);
}

PrintOutcome LabelPrinter::PrintFrontLabel(QString devEui, QString qrText, int dpi, EDeviceType code)
{
    return printRendered(RenderFrontLabel(devEui, qrText, dpi, code));
}

PrintOutcome LabelPrinter::printRendered(const QImage &label)
{
    if (label.isNull() && !m_renderError.isEmpty())
        return PrintOutcome::failed(m_renderError);
    return PrintLabel(m_settings, label);
}

// What one fixed front layout draws (millimetres).
struct LabelPrinter::FixedFront
{
    double width, height;
    QString templatePath;
    QString qrContent;
    bool drawQr;
    double qrX, qrY, qrSide;
    double fontK;
    // With %1 the DevEUI, %2 the month and %3 the year; empty draws none.
    QString caption;
    double textX, textY, textW, textH;
    bool devEuiOnly = false; // the caption is the DevEUI alone
    bool dot = false;        // a large dot at the bottom right of the art
};

QImage LabelPrinter::composeFixed(const FixedFront &layout, const QString &devEui, int dpi)
{
    m_renderError.clear();
    logComposingFront(devEui);
    LabelCanvas canvas(layout.width, layout.height, dpi);
    QPainter painter(&canvas.image());
    drawFixedTemplate(canvas, painter, layout.templatePath);
    const QImage qr = encodeQr(layout.qrContent);
    if (qr.isNull())
        return QImage();
    if (layout.drawQr)
        canvas.drawQr(painter, qr, layout.qrX, layout.qrY, layout.qrSide);
    painter.setFont(canvas.font(QString::fromLatin1(arial), layout.fontK));
    const QRect textRect = canvas.rect(layout.textX, layout.textY, layout.textW, layout.textH);
    if (layout.devEuiOnly) {
        painter.drawText(textRect, Qt::AlignLeft, devEui);
    } else if (!layout.caption.isEmpty()) {
        const QDate today = QDate::currentDate();
        // One pass over the caption: a DevEUI holding "%2" stays as it is.
        const QString text = layout.caption.arg(devEui, translated(months[today.month() - 1]),
                                                QString::number(today.year()));
        painter.drawText(textRect, Qt::AlignLeft, text);
    }
    if (layout.dot) {
        painter.setFont(canvas.font(QString::fromLatin1(arial), 10));
        painter.drawText(QRectF(canvas.rect(1, 1, 14, 10)), Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("."));
    }
    painter.end();
    qCDebug(lcLabels) << "Composing finished";
    return canvas.image();
}

QImage LabelPrinter::ComposeFrontLabel(QString devEui, QString qrText, int dpi, EDeviceType code)
{
    const char *translatable = pathFor(basicTemplates, code);
    const QString path = translatable ? translated(translatable)
                                      : QString::fromUtf8(pathFor(meterTemplates, code));
    const FixedFront layout{30, 30, path, qrText, true, 1, 13, 17, 1.3,
                            tr("DEV EUI: %1\nProduced: %2 %3\nDeveloped and assembled in Russia"),
                            1, 6.5, 28, 6};
    return composeFixed(layout, devEui, dpi);
}

QImage LabelPrinter::ComposeFrontSMLabel(QString devEui, int dpi, EDeviceType code)
{
    FixedFront layout{29, 20, QString(), devEui, true, 21, 11.5, 7.5, 1.3, QString(),
                      1, 9.5, 27, 10};
    for (const SmallLayout &entry : smallLayouts) {
        if (entry.code != code)
            continue;
        layout.templatePath = translated(entry.path);
        if (entry.caption) {
            layout.caption = translated(entry.caption);
        } else {
            layout.devEuiOnly = true;
            layout.textX = 11;
            layout.textY = 9.8;
            layout.textW = 18;
            layout.textH = 2;
        }
    }
    return composeFixed(layout, devEui, dpi);
}

QImage LabelPrinter::ComposeFrontMBLabel(QString devEui, int dpi, EDeviceType code)
{
    const bool serial = isWideWithoutQr(code);
    FixedFront layout{42, 14, translated(pathFor(wideTemplates, code)), devEui, !serial,
                      34, 6, 7.5, 1.2,
                      serial ? tr("\nDEV EUI: %1\nProduced: %2 %3\nMade in Russia")
                             : tr("DEV EUI:\n%1\nProd: %2 %3\nMade in Russia"),
                      14.5, code == DEV_HR2 ? 6.5 : 6, 27.5, 7};
    layout.dot = code == DEV_HR1_DOT;
    return composeFixed(layout, devEui, dpi);
}

QImage LabelPrinter::ComposeFrontMB2Label(QString devEui, QString qrText, int dpi, EDeviceType code)
{
    const FixedFront layout{49, 29, code == DEV_WQ2 ? translated(wideTemplateMB2) : QString(),
                            qrText, true, 1, 8, 20, 1.2,
                            tr("DEV EUI: %1\nProduced: %2 %3\nMade in Russia"), 23, 20, 24, 10};
    return composeFixed(layout, devEui, dpi);
}

QString LabelPrinter::groupedDevEui(QString devEui)
{
    // Spaces go only inside the text: a short DevEUI is not padded.
    for (int position : {12, 8, 4}) {
        if (position < devEui.size())
            devEui.insert(position, QLatin1Char(' '));
    }
    return devEui.toUpper();
}

QImage LabelPrinter::ComposeFrontPqLabel(QString devEui, QString qrText, int dpi, EDeviceType code)
{
    Q_UNUSED(qrText);
    m_renderError.clear();
    logComposingFront(devEui);

    const QString barcode = encodeBarcode(devEui);
    if (barcode.isEmpty()) {
        qCDebug(lcLabels) << "DevEUI has characters a barcode cannot carry";
        m_renderError = tr("The DevEUI holds characters that a barcode cannot carry.");
        return QImage();
    }
    LabelCanvas canvas(30, 32, dpi);
    QFont font = canvas.font(QString::fromLatin1(barcodeFamily), 4.5, QFont::Normal);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    // A substitute family draws letters where the bars should be.
    const QString resolved = QFontInfo(font).family();
    if (resolved != QLatin1String(barcodeFamily)) {
        qCDebug(lcLabels) << "Barcode font not found, the system offers" << resolved;
        m_renderError = tr("The barcode font \"%1\" is not available: the barcode would not scan.")
                            .arg(QLatin1String(barcodeFamily));
        return QImage();
    }

    // Sized before anything is drawn: a symbol the label cannot hold with
    // its quiet zones at a readable module width is refused, not printed with
    // bars no scanner can tell apart. A symbol that does not fit even at one
    // point has bars far below a readable width, so it is refused too.
    const BarcodeFit fit = fitBarcode(font, barcode, canvas);
    const double module = fit.module;
    qCDebug(lcLabels) << "Barcode module" << module << "dots at" << dpi << "dpi";
    if (!(module >= MinBarcodeModuleDots)) {
        m_renderError = tr("The DevEUI is too long for the barcode on this label: its narrowest bars "
                           "would be %1 printer dots wide at %2 dpi, and a scanner needs at least %3.")
                            // Rounded down: a refused width never reads as the minimum.
                            .arg(QLocale().toString(std::floor(module * 100) / 100, 'f', 2))
                            .arg(dpi)
                            .arg(QLocale().toString(MinBarcodeModuleDots, 'f', 1));
        return QImage();
    }

    QPainter painter(&canvas.image());
    QString path;
    if (code == DEV_KV31_PQ)
        path = translated(":/labels/MainLabel_KV31_PQ_ru.png");
    else if (code == DEV_KV31_SELVO)
        path = translated("://labels/MainLabel_KV31_Selvo_ru.png");
    drawFixedTemplate(canvas, painter, path);

    painter.setFont(font);
    painter.drawText(QRect(fit.left, canvas.px(12.2), int(32 * canvas.scale()), canvas.px(5)),
                     Qt::AlignLeft, barcode);

    painter.setFont(canvas.font(QString::fromLatin1(arial), 1.5, QFont::Bold));
    painter.drawText(canvas.rect(0.5, 17, 30, 3), Qt::AlignCenter, groupedDevEui(devEui));

    if (code != DEV_KV31_SELVO) {
        painter.setFont(canvas.font(QString::fromLatin1(arial), 1.4));
        const QDate today = QDate::currentDate();
        painter.drawText(canvas.rect(9.3, 22, 20, 2), Qt::AlignLeft,
                         QString::fromUtf8(russianMonths[today.month() - 1])
                             + QStringLiteral("-%1").arg(today.year()));
    }
    painter.end();
    qCDebug(lcLabels) << "Composing finished";
    return canvas.image();
}
