// Label table, Code 128 text, QR symbols, the table-driven front label and
// the QR widgets, read back with a real barcode reader.
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QSet>
#include <QTest>

#include "factoryqrdialog.h"
#include "labelcanvas.h"
#include "labelfonts.h"
#include "labelprinter.h"
#include "labelssettings.h"
#include "logcapture.h"
#include "programmsettings.h"
#include "qrcodewidget.h"
#include "qrsymbol.h"
#include "startup.h"
#include "symbolreader.h"

Q_DECLARE_METATYPE(LabelsSettings::Sizes)

namespace {

// Sixteen digits used as the DevEUI for the QR symbol, the table-driven label and the factory
// dialog; what the reader decodes is compared with it directly, without SymbolReader::asRead.
const QString sampleEui = QStringLiteral("1234567890123456");
// Three CRLF-terminated lines of 25, 25 and 41 characters, 91 in all; qrWidgetLogsNoText expects
// that count in the log and forbids the AppKey's leading hex digits there.
const QString keyText = QStringLiteral("DevEui=1234567890123456\r\nAppEui=70B3D57ED0001234\r\n"
                                       "ApkLgy=8W4J847778BHA2A2RAV4110742TM2O6Y\r\n");

// Keeps only the contents of QR symbols found in the image, so any other symbol on a label does
// not affect the comparisons.
QStringList qrData(SymbolReader &reader, const QImage &image)
{
    return SymbolReader::dataOf(reader.readImage(image), QStringLiteral("QR-Code"));
}

// Nearest-neighbour scaling by a whole factor keeps each module a sharp block: a 21-module symbol
// with its border, 23 pixels, becomes 138 pixels at factor 6.
QImage enlarged(const QImage &qr, int factor)
{
    return qr.scaled(qr.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

class TestLabelCore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // CurrentLang is a global and several tests set it to 1, so every test starts from 0 whatever
    // ran before it.
    void init() { CurrentLang = 0; }

    void tableHasItsRows();
    void absentCodesGiveTheDefaultRow_data();
    void absentCodesGiveTheDefaultRow();
    void everyTemplateIsAResource();
    void paperSizes_data();
    void paperSizes();
    void printerSettingsStartUnset();

    void encodeBarcode_data();
    void encodeBarcode();
    void barcodeDecodesInTheEmbeddedFont_data();
    void barcodeDecodesInTheEmbeddedFont();
    void barcodeRefusesUnprintableText();

    void qrSymbolDecodes_data();
    void qrSymbolDecodes();
    void qrSymbolFailures_data();
    void qrSymbolFailures();

    void frontLabelCanvas_data();
    void frontLabelCanvas();
    void russianLabelDrawsTheDevEuiInItsBox();
    void englishLabelCarriesTheQr_data();
    void englishLabelCarriesTheQr();
    void englishLabelWithoutDevEuiIsNull();
    void russianVariantHasNoQr_data();
    void russianVariantHasNoQr();

    void qrWidgetDecodes();
    void qrWidgetWithoutTextIsWhite();
    void qrWidgetLogsNoText();
    void factoryDialog();

private:
    SymbolReader m_reader;
};

void TestLabelCore::initTestCase()
{
    prepareApplication(*qApp);
    // The fonts are registered once for the run; the call must report the Code 128 family, which
    // barcodeDecodesInTheEmbeddedFont later draws with.
    QCOMPARE(registerLabelFonts(), QStringLiteral("Code 128"));
}

void TestLabelCore::tableHasItsRows()
{
    const auto &table = LabelsSettings::LABELS;
    // The counts below add up to this: sizes 34 + 10 + 16 + 1 cover all 61 rows, 25 of which have
    // a Russian template and 9 an English one.
    QCOMPARE(table.size(), 61);
    int ru = 0, en = 0;
    QMap<int, int> bySize;
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        ru += it->ruImage.isEmpty() ? 0 : 1;
        en += it->enImage.isEmpty() ? 0 : 1;
        // An English template is allowed only in a row that also has a Russian one.
        if (!it->enImage.isEmpty())
            QVERIFY2(!it->ruImage.isEmpty(), "an English template without a Russian one");
        ++bySize[it->size];
    }
    QCOMPARE(ru, 25);
    QCOMPARE(en, 9);
    QCOMPARE(bySize, (QMap<int, int>{{0, 34}, {1, 10}, {2, 16}, {3, 1}}));

    // The two device codes must share an identical row, templates and flags alike.
    QCOMPARE(table.value(DEV_KV31), table.value(DEV_KV31_V2));
    QCOMPARE(table.value(DEV_FY0707).ruImage, QStringLiteral(":/labels/new_labels/FY0707_Ce.png"));
    const LabelsSettings::LabelParameters dongle = table.value(DEV_FSK_DONGLE);
    // Each of these rows carries its own mix of the four flags, none of them equal to the default
    // row, where only flag1 is set.
    QVERIFY(!dongle.flag1 && !dongle.flag2 && !dongle.flag3 && !dongle.flag4);
    const LabelsSettings::LabelParameters opw = table.value(DEV_OPW_V2);
    QVERIFY(!opw.flag1 && opw.flag2 && opw.flag3 && !opw.flag4);
    const LabelsSettings::LabelParameters rmhltr = table.value(DEV_RMHLTR);
    QVERIFY(!rmhltr.flag1 && rmhltr.flag2 && rmhltr.flag3 && rmhltr.flag4);
}

void TestLabelCore::absentCodesGiveTheDefaultRow_data()
{
    QTest::addColumn<int>("code");
    // Codes for which the table has no row of its own.
    for (int code : {0, 25, 45, 51, 53, 60, 61, 130, 157, 203})
        QTest::addRow("%d", code) << code;
}

void TestLabelCore::absentCodesGiveTheDefaultRow()
{
    QFETCH(int, code);
    const auto &table = LabelsSettings::LABELS;
    // value() on an absent code must give the default row: only flag1 set, size 31x31 and no
    // templates.
    const LabelsSettings::LabelParameters row = table.value(EDeviceType(code));
    QVERIFY(row.flag1 && !row.flag2 && !row.flag3 && !row.flag4);
    QCOMPARE(row.size, LabelsSettings::SIZE_31X31);
    QVERIFY(row.ruImage.isEmpty() && row.enImage.isEmpty());
    // Both lookups give the same row, and the size check after them shows that neither added the
    // absent code to the table.
    QCOMPARE(table[EDeviceType(code)], row);
    QCOMPARE(table.size(), 61);

    // An explicit row without templates keeps the table's common flags.
    const LabelsSettings::LabelParameters qotr = table.value(DEV_QOTR);
    QVERIFY(!qotr.flag1 && !qotr.flag2 && qotr.flag3 && !qotr.flag4);
    QCOMPARE(qotr.size, row.size);
}

void TestLabelCore::everyTemplateIsAResource()
{
    QSet<QString> paths;
    for (const auto &row : LabelsSettings::LABELS) {
        // An empty path means no template in that language and is skipped; every other path must
        // load as a non-null image.
        for (const QString &path : {row.ruImage, row.enImage}) {
            if (path.isEmpty())
                continue;
            paths.insert(path);
            QVERIFY2(!QImage(path).isNull(), qPrintable(path));
        }
    }
    // The 25 Russian and 9 English paths make 34 entries but only 32 distinct files, so some files
    // are shared by more than one row.
    QCOMPARE(paths.size(), 32);
    // Resource paths are case-sensitive.
    QVERIFY(!QFile::exists(QStringLiteral(":/labels/new_labels/FY0707_CE.png")));
}

void TestLabelCore::paperSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QSizeF>("paper");
    QTest::newRow("31x31") << 0 << QSizeF(31, 31);
    QTest::newRow("42x14") << 1 << QSizeF(42, 14);
    QTest::newRow("29x20") << 2 << QSizeF(29, 20);
    QTest::newRow("49x29") << 3 << QSizeF(49, 29);
    // Value 4 lies outside the four defined sizes; getPaperSize must fall back to 31x31 rather
    // than return an empty size.
    QTest::newRow("undefined") << 4 << QSizeF(31, 31);
}

void TestLabelCore::paperSizes()
{
    QFETCH(int, size);
    QFETCH(QSizeF, paper);
    LogCapture log;
    QCOMPARE(LabelsSettings::getPaperSize(LabelsSettings::Sizes(size)), paper);
    // The warning naming type 4 must appear only in the undefined case, so the four defined sizes
    // stay silent.
    QCOMPARE(log.contains(QStringLiteral("Внимание! не определен размер этикетки для типа: 4")),
             size == 4);
}

void TestLabelCore::printerSettingsStartUnset()
{
    const TPrinterSettings printer;
    // (-1, -1) is how an unset page size shows, both in a bare TPrinterSettings and in the big
    // printer held by TProgrammSettings.
    QCOMPARE(printer.pageSize, QSizeF(-1, -1));
    QVERIFY(printer.printerName.isEmpty());
    QCOMPARE(printer.marginTop + printer.marginBottom + printer.marginLeft + printer.marginRight, 0.0);
    const TProgrammSettings settings;
    QCOMPARE(settings.bigPrinter.pageSize, QSizeF(-1, -1));
}

namespace {
// Text and the exact font characters of its symbol.
const QList<QPair<QString, QList<int>>> barcodeCases = {
    {QString(), {209, 33, 211}},
    {QStringLiteral("1234"), {210, 44, 66, 114, 211}},
    {QStringLiteral("123"), {210, 44, 205, 51, 97, 211}},
    {QStringLiteral("5"), {210, 205, 53, 73, 211}},
    {QStringLiteral("AB12"), {209, 65, 66, 204, 44, 67, 211}},
    {QStringLiteral("A12"), {209, 65, 49, 50, 51, 211}},
    {QStringLiteral("12AB"), {210, 44, 205, 65, 66, 69, 211}},
    {QStringLiteral("99"), {210, 204, 206, 211}},
    {QStringLiteral("0123456789ABCDEF"),
     {210, 33, 55, 77, 99, 121, 205, 65, 66, 67, 68, 69, 70, 68, 211}},
};
} // namespace

void TestLabelCore::encodeBarcode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("codes");
    // The text itself names the row, and the empty string is named "empty" so that it still gets a
    // readable row name.
    for (const auto &[text, codes] : barcodeCases)
        QTest::newRow(text.isEmpty() ? "empty" : qPrintable(text)) << text << codes;
}

void TestLabelCore::encodeBarcode()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, codes);
    LabelPrinter printer{TPrinterSettings()};
    const QString encoded = printer.encodeBarcode(text);
    QList<int> got;
    // Compared as code values so that a mismatch shows numbers instead of glyphs; every expected
    // sequence starts with 209 or 210 and ends with 211.
    for (const QChar c : encoded)
        got.append(c.unicode());
    QCOMPARE(got, codes);
}

void TestLabelCore::barcodeDecodesInTheEmbeddedFont_data()
{
    // An empty symbol carries no data to read.
    QTest::addColumn<QString>("text");
    for (const auto &barcodeCase : barcodeCases) {
        if (!barcodeCase.first.isEmpty())
            QTest::newRow(qPrintable(barcodeCase.first)) << barcodeCase.first;
    }
}

void TestLabelCore::barcodeDecodesInTheEmbeddedFont()
{
    QFETCH(QString, text);
    LabelPrinter printer{TPrinterSettings()};
    const QString encoded = printer.encodeBarcode(text);

    QFont font(QStringLiteral("Code 128"));
    font.setPixelSize(50); // 3 pixels per module
    // Confirms the family resolves to the registered font and not a substitute, whose glyphs would
    // draw letters instead of bars.
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Code 128"));
    // The image is the text's advance plus 40 white pixels on each side, over 13 modules of quiet
    // zone at 3 pixels per module; the 90-pixel height leaves 20 pixels above and below the
    // 50-pixel text box.
    const int width = QFontMetrics(font).horizontalAdvance(encoded);
    QImage image(width + 80, 90, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(QRect(40, 20, width, 50), Qt::AlignLeft, encoded);
    }
    // Only CODE-128 results count, and the reader's error must be empty, so an empty list would
    // mean nothing was found rather than a failed read.
    const QStringList data = SymbolReader::dataOf(m_reader.readImage(image), QStringLiteral("CODE-128"));
    QVERIFY2(m_reader.error().isEmpty(), qPrintable(m_reader.error()));
    QCOMPARE(data, QStringList{text});
}

void TestLabelCore::barcodeRefusesUnprintableText()
{
    LabelPrinter printer{TPrinterSettings()};
    // A tab, a non-ASCII letter, character 127 and a trailing newline each make the whole encoding
    // empty, never a partial symbol.
    for (const QString &text : {QStringLiteral("12\t34"), QStringLiteral("ABCé"),
                                QString(QChar(127)), QStringLiteral("ABC\n")})
        QVERIFY2(printer.encodeBarcode(text).isEmpty(), qPrintable(text));
    // With no data characters the result depends only on the start value 104, and it must be 33.
    QCOMPARE(printer.calculateCheckCharacter({}, 104), 33);
}

void TestLabelCore::qrSymbolDecodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("DevEUI") << sampleEui;
    QTest::newRow("keys") << keyText;
}

void TestLabelCore::qrSymbolDecodes()
{
    QFETCH(QString, text);
    const QrSymbol symbol(text);
    QVERIFY(symbol.isValid());
    // A valid symbol has between 21 and 177 modules per side.
    QVERIFY(symbol.size() >= 21 && symbol.size() <= 177);
    const QImage qr = symbol.image();
    // The image adds one light pixel of border on each side at one pixel per module, so a
    // 21-module symbol gives a 23x23 image.
    QCOMPARE(qr.size(), QSize(symbol.size() + 2, symbol.size() + 2));
    QCOMPARE(qr.format(), QImage::Format_Mono);
    // Finder pattern corner of the symbol, inside the quiet zone.
    QVERIFY(symbol.isDark(0, 0));
    // (1, 1) is the symbol's dark top-left module and must have index 0; (0, 0) is the border and
    // must have index 1.
    QCOMPARE(qr.pixelIndex(1, 1), 0);
    QCOMPARE(qr.pixelIndex(0, 0), 1);
    // The image is read after enlarging it six times, and the key text is expected in the form
    // SymbolReader::asRead gives it.
    QCOMPARE(qrData(m_reader, enlarged(qr, 6)), QStringList{SymbolReader::asRead(text)});
}

void TestLabelCore::qrSymbolFailures_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    // Level M holds at most 2331 bytes.
    QTest::newRow("too long") << QString(2400, QLatin1Char('a'));
}

void TestLabelCore::qrSymbolFailures()
{
    QFETCH(QString, text);
    const QrSymbol symbol(text);
    // Empty and oversized text end in the same empty state: size 0, a null image and no dark
    // module, even at (0, 0).
    QVERIFY(!symbol.isValid());
    QCOMPARE(symbol.size(), 0);
    QVERIFY(symbol.image().isNull());
    QVERIFY(!symbol.isDark(0, 0));
}

void TestLabelCore::frontLabelCanvas_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QSize>("canvas");
    // Canvases at 600 dpi are truncated, not rounded: for 42x14, 42 / 25.4 * 600 ≈ 992.1 and 14 /
    // 25.4 * 600 ≈ 330.7 give 992x330.
    QTest::newRow("31x31") << int(DEV_KV31) << QSize(708, 708);
    QTest::newRow("42x14") << int(DEV_WQ1) << QSize(992, 330);
    QTest::newRow("29x20") << int(DEV_DX0707) << QSize(685, 472);
    QTest::newRow("49x29") << int(DEV_WQ2) << QSize(1157, 685);
}

void TestLabelCore::frontLabelCanvas()
{
    QFETCH(int, code);
    QFETCH(QSize, canvas);
    LabelPrinter printer{TPrinterSettings()};
    const QImage label = printer.ComposeFrontLabelInt(sampleEui, 600, EDeviceType(code));
    QCOMPARE(label.size(), canvas);
    QCOMPARE(label.format(), QImage::Format_ARGB32);
    // Independent of the row: a 1.5 size on a 30x30 canvas at 600 dpi must come out as a 35-point
    // font.
    QCOMPARE(LabelCanvas(30, 30, 600).font(QStringLiteral("Myriad Pro Cond"), 1.5).pointSize(), 35);
}

void TestLabelCore::russianLabelDrawsTheDevEuiInItsBox()
{
    LabelPrinter printer{TPrinterSettings()};
    // The same device is rendered without and with the DevEUI, so every pixel that differs belongs
    // to the DevEUI's text.
    const QImage without = printer.ComposeFrontLabelInt(QString(), 600, DEV_KV31);
    const QImage with = printer.ComposeFrontLabelInt(sampleEui, 600, DEV_KV31);
    QCOMPARE(with.size(), without.size());
    const LabelCanvas geometry(30, 30, 600);
    const QRect devEuiBox = geometry.rect(7, 21.75, 30, 2);
    QRect changed;
    // Unites a one-pixel rectangle per differing pixel into their bounding box; uniting with the
    // empty starting rectangle yields just the first pixel's.
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!changed.isEmpty());
    // The whole bounding box must lie inside the rectangle the canvas geometry gives for those
    // label coordinates.
    QVERIFY2(devEuiBox.contains(changed), "the DevEUI is drawn outside its box");
    // The canvas is white where the template leaves room.
    QCOMPARE(with.pixel(with.width() - 2, with.height() - 2), qRgb(255, 255, 255));
}

void TestLabelCore::englishLabelCarriesTheQr_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("31x31") << int(DEV_KV32);
    QTest::newRow("42x14") << int(DEV_GT1);
    QTest::newRow("29x20") << int(DEV_RV4);
    QTest::newRow("49x29") << int(DEV_WQ2);
}

void TestLabelCore::englishLabelCarriesTheQr()
{
    QFETCH(int, code);
    // With English selected the table-driven label must carry a QR code of the DevEUI, read back
    // from the full label.
    CurrentLang = 1;
    LabelPrinter printer{TPrinterSettings()};
    const QImage label = printer.ComposeFrontLabelInt(QStringLiteral("70B3D5E75E0A1B2C"), 600,
                                                      EDeviceType(code));
    QVERIFY(!label.isNull());
    QCOMPARE(qrData(m_reader, label), QStringList{QStringLiteral("70B3D5E75E0A1B2C")});
}

void TestLabelCore::englishLabelWithoutDevEuiIsNull()
{
    CurrentLang = 1;
    LabelPrinter printer{TPrinterSettings()};
    LogCapture log;
    // Without a DevEUI the English label has no QR text, so the whole label is null and the
    // encoding failure is logged.
    QVERIFY(printer.ComposeFrontLabelInt(QString(), 600, DEV_KV31).isNull());
    QVERIFY(log.contains(QStringLiteral("Can't encode QR code")));
}

void TestLabelCore::russianVariantHasNoQr_data()
{
    QTest::addColumn<int>("lang");
    QTest::addColumn<int>("code");
    QTest::newRow("Russian selected") << 0 << int(DEV_KV31);
    // Even with English selected, a device without an English template gets the Russian variant,
    // which has no QR code.
    QTest::newRow("no English template") << 1 << int(DEV_ZT71);
}

void TestLabelCore::russianVariantHasNoQr()
{
    QFETCH(int, lang);
    QFETCH(int, code);
    CurrentLang = lang;
    LabelPrinter printer{TPrinterSettings()};
    const QImage label = printer.ComposeFrontLabelInt(sampleEui, 600, EDeviceType(code));
    QVERIFY(!label.isNull());
    // An empty QR list counts as "no QR" only because the next line shows that the reader reported
    // no error.
    QVERIFY(qrData(m_reader, label).isEmpty());
    QVERIFY2(m_reader.error().isEmpty(), qPrintable(m_reader.error()));
}

void TestLabelCore::qrWidgetDecodes()
{
    QrCodeWidget widget;
    widget.setData(keyText);
    // The widget asks for at least 200x200 and is grabbed at exactly that size.
    QCOMPARE(widget.minimumSize(), QSize(200, 200));
    widget.resize(widget.minimumSize());
    const QImage image = widget.grab().toImage();
    QCOMPARE(qrData(m_reader, image), QStringList{SymbolReader::asRead(keyText)});
}

void TestLabelCore::qrWidgetWithoutTextIsWhite()
{
    QrCodeWidget widget;
    widget.resize(widget.minimumSize());
    LogCapture log;
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Painting with no text logs the encoding failure instead of drawing a symbol.
    QVERIFY(log.contains(QStringLiteral("Can't encode QR code")));
    // Rows and columns 0 to 4 are not checked; every other pixel must be plain white.
    for (int y = 5; y < image.height(); ++y) {
        for (int x = 5; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
    }
}

void TestLabelCore::qrWidgetLogsNoText()
{
    LogCapture log;
    QrCodeWidget widget;
    widget.setData(keyText);
    widget.grab();
    // Painting must log something, and that log holds the text length, 91 for keyText, but none of
    // the AppKey's digits.
    QVERIFY(!log.lines().isEmpty());
    QVERIFY(!log.contains(QStringLiteral("2B7E1516")));
    QVERIFY(log.contains(QString::number(keyText.size())));
}

void TestLabelCore::factoryDialog()
{
    FactoryQrDialog dialog(nullptr, sampleEui);
    // The DevEUI given to the constructor becomes the widget's data.
    QCOMPARE(dialog.qrWidget()->data(), sampleEui);
    auto *caption = dialog.findChild<QLabel *>();
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("Отсканируйте данный QR код для внесения данных "
                                             "устройства в базу данных:"));
    dialog.show();
    // The widget's size and content are checked only once the dialog has been shown and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.qrWidget()->size(), QSize(200, 200));
    QCOMPARE(qrData(m_reader, dialog.qrWidget()->grab().toImage()), QStringList{sampleEui});
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // Clicking Ok must leave the dialog accepted.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // A default-constructed dialog gives its widget no data.
    const FactoryQrDialog empty;
    QVERIFY(empty.qrWidget()->data().isEmpty());
}

QTEST_MAIN(TestLabelCore)
#include "tst_labelcore.moc"
