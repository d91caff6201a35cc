// Draws the label template pictures: the whole label with the maker's mark,
// the model and the fixed words, leaving white room where the program prints
// the DevEUI, the date, the QR code or the barcode.
//
//   labelart <resources dir>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// Output resolution; s below turns millimetres into pixels at it.
constexpr double dpi = 300;
// Pixels per millimetre, about 11.81: a 30 mm side becomes int(30 * 11.81) = 354 pixels.
constexpr double s = dpi / 25.4;

// Layout of a label: picks its paper size, the art frame and the fixed words; several kinds share
// a paper size but differ in where the art sits.
enum Kind {
    Table31,   // 30 x 30 table-driven
    Table42,   // 42 x 14
    Table29,   // 29 x 20
    Table49,   // 49 x 29
    Front,     // 30 x 30: caption and QR below the art
    Small,     // 29 x 20: caption and QR below the art
    SmallEui,  // 29 x 20: the DevEUI alone
    Wide,      // 42 x 14: caption and QR right of the art
    Barcode,   // 30 x 32: barcode, DevEUI line and date
};

// One picture to draw; path is relative to the directory given on the command line, and russian
// chooses the ru or en text of each fixed word.
struct Art
{
    const char *path; // under resources/
    Kind kind;
    const char *model;
    bool russian;
};

// Each entry yields one PNG, in this order; a model often appears twice, once per language, with
// different paths.
const Art arts[] = {
    {"labels/new_labels/KV-31_CE.png", Table31, "KV-31", true},
    {"labels/new_labels/EN/KV-31_EU.png", Table31, "KV-31", false},
    {"labels/new_labels/KV-32_CE.png", Table31, "KV-32", true},
    {"labels/new_labels/EN/KV-32_EU.png", Table31, "KV-32", false},
    {"labels/new_labels/KV-33-232_CE.png", Table31, "KV-33 RS-232", true},
    {"labels/new_labels/EN/KV-33-232_EU.png", Table31, "KV-33 RS-232", false},
    {"labels/new_labels/KV-33-485_CE.png", Table31, "KV-33 RS-485", true},
    {"labels/new_labels/EN/KV-33-485_EU.png", Table31, "KV-33 RS-485", false},
    {"labels/new_labels/WQ-1_CE.png", Table42, "WQ-1", true},
    {"labels/new_labels/EN/WQ-1_EU.png", Table42, "WQ-1", false},
    {"labels/new_labels/ZT-71_CE.png", Table31, "ZT-71", true},
    {"labels/new_labels/DX0707_CE.png", Table29, "DX0707", true},
    {"labels/new_labels/ZP-71_CE.png", Table42, "ZP-71", true},
    {"labels/new_labels/KV-41_CE.png", Table31, "KV-41", true},
    {"labels/new_labels/BQ0707_CE.png", Table29, "BQ0707", true},
    {"labels/new_labels/FY0707_Ce.png", Table29, "FY0707", true},
    {"labels/new_labels/WQ-2_CE.png", Table49, "WQ-2", true},
    {"labels/new_labels/EN/WQ-2_EU.png", Table49, "WQ-2", false},
    {"labels/new_labels/ZN-71_CE.png", Table29, "ZN-71", true},
    {"labels/new_labels/RV-4_CE.png", Table29, "RV-4", true},
    {"labels/new_labels/EN/RV-4_EU.png", Table29, "RV-4", false},
    {"labels/new_labels/GT-1_CE.png", Table42, "GT-1", true},
    {"labels/new_labels/EN/GT-1_EU.png", Table42, "GT-1", false},
    {"labels/new_labels/ZL-71_CE.png", Table42, "ZL-71", true},
    {"labels/new_labels/KV-42_CE.png", Table31, "KV-42", true},
    {"labels/new_labels/JZ0707_CE.png", Table29, "JZ0707", true},
    {"labels/new_labels/DW-2_CE.png", Table31, "DW-2", true},
    {"labels/new_labels/Mercury_206.png", Table31, "QOTR M206", true},
    {"labels/new_labels/LW0708_BZ.png", Table29, "LW0708", true},
    {"labels/new_labels/GT-411.png", Table42, "GT-411", true},
    {"labels/new_labels/SpbZip.png", Table31, "QOTR SPBZIP", true},
    {"labels/new_labels/ZN-72_CE.png", Table29, "ZN-72", true},

    {"labels/MainLabel_MRQ1_en.png", Front, "MRQ-1", false},
    {"labels/MainLabel_MRQ1_ru.png", Front, "MRQ-1", true},
    {"labels/MainLabel_QOTR_ru.png", Front, "QOTR", true},
    {"labels/QOTRlabels/MainLabel_QOTR_Mercury206.png", Front, "QOTR M206", true},
    {"labels/QOTRlabels/MainLabel_QOTR_Mercury20002.png", Front, "QOTR M200.02", true},
    {"labels/QOTRlabels/MainLabel_QOTR_topaz10x.png", Front, "QOTR T10x", true},
    {"labels/QOTRlabels/MainLabel_QOTR_Mercury208.png", Front, "QOTR M208", true},
    {"labels/QOTRlabels/MainLabel_QOTR_Mercury238.png", Front, "QOTR M238", true},
    {"labels/QOTRlabels/MainLabel_QOTR_Mercury234.png", Front, "QOTR M234", true},
    {"labels/QOTRlabels/MainLabel_QOTR_SPBZIP272x.png", Front, "QOTR SPBZIP", true},
    {"labels/MainLabel_LW0707_en.png", Small, "LW0707", false},
    {"labels/MainLabel_LW0707_ru.png", Small, "LW0707", true},
    {"labels/MainLabel_PT0707_en.png", Small, "PT0707", false},
    {"labels/MainLabel_PT0707_ru.png", Small, "PT0707", true},
    {"labels/MainLabel_DX0707_ru_selvo.png", SmallEui, "DX0707 S", true},
    {"labels/MainLabel_HR_1_en.png", Wide, "HR-1", false},
    {"labels/MainLabel_HR_1_ru.png", Wide, "HR-1", true},
    {"labels/MainLabel_HR_2_en.png", Wide, "HR-2", false},
    {"labels/MainLabel_HR_2_ru.png", Wide, "HR-2", true},
    {"labels/MainLabel_NX_1.png", Wide, "NX-1", true},
    {"labels/MainLabel_ZT_TRIMOX_en.png", Wide, "ZT TRIMOX", false},
    {"labels/MainLabel_KV31_PQ_ru.png", Barcode, "KV-31 PQ", true},
    {"labels/MainLabel_KV31_Selvo_ru.png", Barcode, "KV-31 S", true},
};

// Paper size in millimetres; the default covers Table31 and Front, both 30 x 30.
QSizeF paper(Kind kind)
{
    switch (kind) {
    case Table42:
    case Wide:
        return {42, 14};
    case Table29:
    case Small:
    case SmallEui:
        return {29, 20};
    case Table49:
        return {49, 29};
    case Barcode:
        return {30, 32};
    default:
        return {30, 30};
    }
}

// Where the art goes (millimetres): the rest of the label stays white for
// the printed data.
QRectF artBox(Kind kind)
{
    // Every Kind has a case, so the empty rectangle after the switch is reached only by a value
    // outside the enum.
    switch (kind) {
    case Table31:
        return {1, 1, 28, 18.5};
    case Table42:
        return {1, 0.8, 31.5, 5.8};
    case Table29:
        return {1, 0.8, 27, 8.8};
    case Table49:
        return {1, 1, 33, 16.5};
    case Front:
        return {1, 0.8, 28, 5.4};
    case Small:
        return {1, 0.8, 27, 8.4};
    case SmallEui:
        return {1, 0.8, 27, 8.4};
    case Wide:
        return {1, 1, 13, 12};
    case Barcode:
        return {1, 1, 28, 10.6};
    }
    return {};
}

// A caption printed on every label of a kind; an empty string in the chosen language means the
// word is left off that label.
struct Word
{
    const char *ru;
    const char *en;
    double x, y, height; // top-left and letter height, millimetres
    bool rightAligned;    // x is then the right edge
};

// Front, Small and Wide fall to the default and get no fixed words, only the art. In Table31 the
// DevEUI caption has no English text and the last entry no Russian one, so a Russian label prints
// three words and an English one two, with Made in Russia at 20.6 mm.
QList<Word> fixedWords(Kind kind)
{
    switch (kind) {
    case Table31:
        return {{"DevEUI:", "", 1.4, 21.75, 1.6, false},
                {"Изготовлено:", "Date:", 20.0, 24.05, 1.6, true},
                {"Сделано в России", "", 1.4, 27.0, 1.6, false},
                {"", "Made in Russia", 1.4, 20.6, 1.6, false}};
    case Table42:
        return {{"EUI:", "", 1.0, 7.05, 1.5, false},
                {"Изготовлено:", "Date:", 16.5, 9.2, 1.5, true},
                {"Сделано в России", "Made in Russia", 1.0, 11.6, 1.4, false}};
    case Table29:
        return {{"EUI:", "", 1.0, 13.45, 1.5, false},
                {"Изготовлено:", "Date:", 16.5, 15.2, 1.5, true},
                {"Сделано в России", "Made in Russia", 1.0, 17.6, 1.4, false}};
    case Table49:
        return {{"DevEUI:", "", 1.0, 18.67, 2.2, false},
                {"Изготовлено:", "Date:", 27.5, 21.75, 2.2, true},
                {"Сделано в России", "Made in Russia", 1.0, 26.0, 1.8, false}};
    case SmallEui:
        return {{"DevEUI:", "DevEUI:", 1.0, 9.8, 1.5, false},
                {"Сделано в России", "Made in Russia", 1.0, 16.0, 1.5, false}};
    case Barcode:
        return {{"Выпуск:", "", 1.0, 22.0, 1.5, false},
                {"Сделано в России", "", 1.0, 27.5, 1.6, false}};
    default:
        return {};
    }
}

// Takes box and letter height in millimetres and scales both by s; the pixel size never drops
// below 1, so 1.6 mm gives int(18.9) = 18 pixels.
void drawText(QPainter &p, const QString &text, const QRectF &box, int flags, double heightMm,
              bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(qMax(1, int(heightMm * s)));
    font.setBold(bold);
    p.setFont(font);
    p.drawText(QRectF(box.x() * s, box.y() * s, box.width() * s, box.height() * s), flags, text);
}

// The maker's mark: a radio tower sending waves, left of the wordmark.
void drawMark(QPainter &p, const QRectF &box)
{
    // The mark fits a square whose side is the box height unless a fifth of the width is smaller;
    // the mast foot sits 95% of that side down, and the pen is a fourteenth of the side.
    const double side = qMin(box.height(), box.width() / 5);
    const QPointF base((box.x() + side / 2) * s, (box.y() + side * 0.95) * s);
    p.setPen(QPen(Qt::black, qMax(1.0, side * s / 14)));
    // Mast 0.6 of the side tall, then two feet each a quarter side long along the ground line.
    p.drawLine(base, base - QPointF(0, side * 0.6 * s));
    p.drawLine(base, base + QPointF(-side * 0.25 * s, 0));
    p.drawLine(base, base + QPointF(side * 0.25 * s, 0));
    const QPointF top = base - QPointF(0, side * 0.6 * s);
    // Two waves over the mast top with radii 0.16 and 0.32 of the side; drawArc takes sixteenths
    // of a degree, so 30 * 16 and 120 * 16 draw from 30° to 150°, an arc opening upward.
    for (int i = 1; i <= 2; ++i) {
        const double r = side * 0.16 * i * s;
        p.drawArc(QRectF(top.x() - r, top.y() - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
    }
    // The pen is left off, so callers set their own before drawing text.
    p.setPen(Qt::NoPen);
}

void drawArt(QPainter &p, const Art &art)
{
    // Frame with 0.8 mm rounded corners and a stroke of 0.15 mm, about 1.77 pixels.
    const QRectF box = artBox(art.kind);
    p.setPen(QPen(Qt::black, qMax(1.0, 0.15 * s)));
    p.drawRoundedRect(QRectF(box.x() * s, box.y() * s, box.width() * s, box.height() * s),
                      0.8 * s, 0.8 * s);
    // Content is inset 0.6 mm at the sides and 0.5 mm top and bottom. For Table42 the 31.5 x 5.8
    // box leaves 30.3 x 4.8, wider than twice its height, so the first line takes 42% of the
    // height, 2.016 mm; for Table31 the 26.8 x 17.5 inside is not wide and the line is min(5.25,
    // 3.2) = 3.2 mm.
    const QRectF inner = box.adjusted(0.6, 0.5, -0.6, -0.5);
    const bool wide = inner.width() > 2 * inner.height();
    // Mark and maker's name on the first line, the model large below.
    const double line = wide ? inner.height() * 0.42 : qMin(inner.height() * 0.3, 3.2);
    drawMark(p, QRectF(inner.x(), inner.y(), inner.width(), line));
    p.setPen(Qt::black);
    // The wordmark starts 1.1 line heights right of the inner edge to clear the mark; insides
    // narrower than 20 mm, such as Wide at 11.8, get the shorter text.
    drawText(p, inner.width() < 20 ? QStringLiteral("NORQ") : QStringLiteral("NORQ TESSEL"),
             QRectF(inner.x() + line * 1.1, inner.y(), inner.width() - line * 1.1, line),
             Qt::AlignLeft | Qt::AlignVCenter, line * 0.7, true);
    // The model takes 62% of what lies below the first line and LoRaWAN the remaining 38%. For
    // Table31, 17.5 - 3.68 = 13.82 mm remain and the model letters are min(6.91, 26.8 / 6.5 =
    // 4.12) = 4.12 mm, the width limit winning so long names stay inside.
    const double modelTop = inner.y() + line * 1.15;
    const double modelHeight = inner.height() - line * 1.15;
    drawText(p, QString::fromUtf8(art.model),
             QRectF(inner.x(), modelTop, inner.width(), modelHeight * 0.62),
             Qt::AlignHCenter | Qt::AlignVCenter, qMin(modelHeight * 0.5, inner.width() / 6.5),
             true);
    drawText(p, QStringLiteral("LoRaWAN"),
             QRectF(inner.x(), modelTop + modelHeight * 0.62, inner.width(), modelHeight * 0.38),
             Qt::AlignHCenter | Qt::AlignVCenter, modelHeight * 0.22, false);
}

QImage render(const Art &art)
{
    // The canvas truncates mm * s, so a 42 x 14 label becomes 496 x 165 pixels.
    const QSizeF mm = paper(art.kind);
    QImage image(int(mm.width() * s), int(mm.height() * s), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawArt(p, art);
    p.setPen(Qt::black);
    for (const Word &word : fixedWords(art.kind)) {
        const QString text = QString::fromUtf8(art.russian ? word.ru : word.en);
        if (text.isEmpty())
            continue;
        // A right-aligned word ends 0.3 mm left of its x; each box is 1.5 letter heights tall so
        // the line has room below the letters.
        if (word.rightAligned)
            drawText(p, text, QRectF(0, word.y, word.x - 0.3, word.height * 1.5),
                     Qt::AlignRight | Qt::AlignTop, word.height, false);
        else
            drawText(p, text, QRectF(word.x, word.y, mm.width() - word.x, word.height * 1.5),
                     Qt::AlignLeft | Qt::AlignTop, word.height, false);
    }
    // Painting ends before the image is read for conversion.
    p.end();
    // Two tones are enough for a thermal label and keep the files small.
    return image.convertToFormat(QImage::Format_Indexed8, QList<QRgb>{qRgb(255, 255, 255),
                                                                       qRgb(0, 0, 0)},
                                 Qt::ThresholdDither);
}

} // namespace

int main(int argc, char **argv)
{
    // A QGuiApplication must exist before QPainter can draw text with fonts.
    QGuiApplication app(argc, argv);
    // A wrong argument count prints usage and exits with status 2 before any file is written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: labelart <resources dir>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const Art &art : arts) {
        const QString path = root.filePath(QString::fromLatin1(art.path));
        // Creates missing subfolders such as labels/new_labels/EN; a failure here shows up only as
        // the save failing.
        QDir().mkpath(QFileInfo(path).path());
        QImage image = render(art);
        // Records the resolution in the PNG: 300 / 0.0254 gives 11811 dots per metre.
        image.setDotsPerMeterX(int(dpi / 0.0254));
        image.setDotsPerMeterY(int(dpi / 0.0254));
        // Stops at the first file that cannot be written and exits with 1; files saved before it
        // stay on disk.
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
