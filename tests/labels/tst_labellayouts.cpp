// Front labels of the fixed layouts, the renderer choice by device type,
// device-information labels and the Russian texts, read back with a real
// barcode reader.
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

#include <memory>

#include "barcodelimit.h"
#include "labelfonts.h"
#include "labelprinter.h"
#include "logcapture.h"
#include "startup.h"
#include "symbolreader.h"

// Lets FrontRenderer serve as a QTest data column and be compared with QCOMPARE in rendererByCode.
Q_DECLARE_METATYPE(LabelPrinter::FrontRenderer)

namespace {

using Renderer = LabelPrinter::FrontRenderer;

const QString sampleEui = QStringLiteral("1234567890123456");
// Its AppKey holds the bytes 00 to 0F in order; devinfoLogsNoKeys checks that the last six of them
// never reach the log.
const QString keyText = QStringLiteral("DevEui=1234567890123456\r\nAppEui=70B3D57ED0000001\r\n"
                                       "AppKey=00CF3BA3E3CC6CC2887CA4115725F521\r\n");

// Looks the source text up in the LabelPrinter translation context; when no installed translator
// has it, Qt returns the source text unchanged, which the template-path checks rely on.
QString labelText(const char *source)
{
    return QCoreApplication::translate("LabelPrinter", source);
}

// Russian for one scope, also when a check returns early.
struct RussianInstalled
{
    // Installs on construction and removes on destruction, so a failing QCOMPARE or QVERIFY, which
    // returns from the test function, still leaves later tests untranslated.
    explicit RussianInstalled(QTranslator &translator) : m_translator(translator)
    {
        QCoreApplication::installTranslator(&m_translator);
    }
    ~RussianInstalled() { QCoreApplication::removeTranslator(&m_translator); }
    // Held by reference, so the translator must outlive the guard; the tests pass m_russian, which
    // lives as long as the test object.
    QTranslator &m_translator;
};

} // namespace

class TestLabelLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // CurrentLang is a global that other code may change, so each test starts from 0 whatever ran
    // before it.
    void init() { CurrentLang = 0; }

    void rendererByCode_data();
    void rendererByCode();
    void symbolsReadBack_data();
    void symbolsReadBack();
    void emptyQrText();
    void devinfoCaptionDropsTheMaker_data();
    void devinfoCaptionDropsTheMaker();
    void devinfoLogsNoKeys();
    void groupedDevEui_data();
    void groupedDevEui();
    void devinfoTextLabel();
    void russianCaptionsAndMonths();
    void russianTemplatePaths();
    void barcodeReadsOrIsRefused_data();
    void barcodeReadsOrIsRefused();
    void barcodeQuietZonesOnTheLabel_data();
    void barcodeQuietZonesOnTheLabel();
    void barcodeLabelRefusedWithoutItsFont(); // last: removes the application fonts

private:
    SymbolReader m_reader;
    QTranslator m_russian;
};

void TestLabelLayouts::initTestCase()
{
    prepareApplication(*qApp);
    QCOMPARE(registerLabelFonts(), QStringLiteral("Code 128"));
    // The Russian translations are only loaded here; installing them is left to the tests that use
    // RussianInstalled, so all other tests see the untranslated texts.
    QVERIFY(m_russian.load(QStringLiteral(":/i18n/labels.qm")));
}

void TestLabelLayouts::rendererByCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<Renderer>("renderer");
    QTest::addColumn<QSize>("canvas");
    // Each row pins both the renderer chosen for the code and the canvas it draws; the barcode
    // layout is 708 wide but 755 tall, unlike the 708x708 square of the basic and some
    // table-driven rows.
    for (int code : {5, 46})
        QTest::addRow("%d barcode", code) << code << Renderer::Barcode << QSize(708, 755);
    for (int code : {23, 31, 36, 47, 58})
        QTest::addRow("%d wide", code) << code << Renderer::Wide << QSize(992, 330);
    for (int code : {13, 37, 54, 181})
        QTest::addRow("%d small", code) << code << Renderer::Small << QSize(685, 472);
    QTest::newRow("1 table") << 1 << Renderer::TableDriven << QSize(708, 708);
    QTest::newRow("14 table") << 14 << Renderer::TableDriven << QSize(1157, 685);
    QTest::newRow("20 basic") << 20 << Renderer::Basic << QSize(708, 708);
    // Code 157 has no row in the label table and still gets the basic renderer with its square
    // canvas.
    QTest::newRow("157 without a row") << 157 << Renderer::Basic << QSize(708, 708);
}

void TestLabelLayouts::rendererByCode()
{
    QFETCH(int, code);
    QFETCH(Renderer, renderer);
    QFETCH(QSize, canvas);
    // The choice is checked on its own before rendering, and a null label reports the printer's
    // own reason through renderError.
    QCOMPARE(LabelPrinter::frontRendererFor(EDeviceType(code)), renderer);
    LabelPrinter printer{TPrinterSettings()};
    const QImage label = printer.RenderFrontLabel(sampleEui, sampleEui, 600, EDeviceType(code));
    QVERIFY2(!label.isNull(), qPrintable(printer.renderError()));
    QCOMPARE(label.size(), canvas);
}

void TestLabelLayouts::symbolsReadBack_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("expected");
    const QString qr = QStringLiteral("QR-Code");
    const QString bars = QStringLiteral("CODE-128");
    // A text distinct from the DevEUI, so the decoded QR shows which of the two inputs a layout
    // encoded.
    const QString otherText = QStringLiteral("https://example.org/d/70B3D5E75E0A1B2C");
    QTest::newRow("basic 20: QR text") << "basic" << 20 << qr << QStringList{otherText};
    QTest::newRow("small 37: DevEUI") << "small" << 37 << qr << QStringList{sampleEui};
    QTest::newRow("small 17: DevEUI") << "small" << 17 << qr << QStringList{sampleEui};
    QTest::newRow("wide 6: drawn") << "wide" << 6 << qr << QStringList{sampleEui};
    // Code 23 in the wide layout draws no QR, so the QR list must be empty, while code 6 in the
    // same layout draws the DevEUI.
    QTest::newRow("wide 23: not drawn") << "wide" << 23 << qr << QStringList{};
    QTest::newRow("wide 2 14: QR text") << "wide2" << 14 << qr << QStringList{otherText};
    // The barcode layout gets several DevEUIs, a lowercase one among them, each expected back
    // exactly as given, case included.
    for (const char *eui : {"1234567890123456", "0123456789ABCDEF", "70B3D5E75E0A1B2C", "ffffffffffffffff"})
        QTest::addRow("barcode 5: %s", eui) << "barcode" << 5 << bars << QStringList{QString::fromLatin1(eui)};
    QTest::newRow("barcode 46: DevEUI") << "barcode" << 46 << bars << QStringList{sampleEui};
    for (int code : {8, 6, 14, 5})
        QTest::addRow("devinfo %d: keys", code) << "devinfo" << code << qr
                                                << QStringList{SymbolReader::asRead(keyText)};
    QTest::newRow("devinfo OPW: keys") << "opw" << 16 << qr << QStringList{SymbolReader::asRead(keyText)};
}

void TestLabelLayouts::symbolsReadBack()
{
    QFETCH(QString, layout);
    QFETCH(int, code);
    QFETCH(QString, type);
    QFETCH(QStringList, expected);
    LabelPrinter printer{TPrinterSettings()};
    const EDeviceType device = EDeviceType(code);
    const QString otherText = QStringLiteral("https://example.org/d/70B3D5E75E0A1B2C");
    // For barcode rows the expected text is also the DevEUI drawn; a row that expects nothing
    // falls back to sampleEui.
    const QString devEui = expected.value(0, sampleEui);
    QImage label;
    if (layout == QLatin1String("basic"))
        label = printer.ComposeFrontLabel(sampleEui, otherText, 600, device);
    else if (layout == QLatin1String("small"))
        label = printer.ComposeFrontSMLabel(sampleEui, 600, device);
    else if (layout == QLatin1String("wide"))
        label = printer.ComposeFrontMBLabel(sampleEui, 600, device);
    else if (layout == QLatin1String("wide2"))
        label = printer.ComposeFrontMB2Label(sampleEui, otherText, 600, device);
    else if (layout == QLatin1String("barcode"))
        label = printer.ComposeFrontPqLabel(devEui, QString(), 600, device);
    else if (layout == QLatin1String("devinfo"))
        label = printer.ComposeDevinfoLabel(keyText, 600, device, QStringLiteral("NORQ Test firmware 0.5"));
    else
        label = printer.ComposeOPWDevinfoLabel(keyText, 600, QStringLiteral("OPW"));
    QVERIFY2(!label.isNull(), qPrintable(printer.renderError()));
    const QList<DecodedSymbol> symbols = m_reader.readImage(label);
    // The reader's error must be empty so that an empty or short result means fewer symbols, not a
    // failed read.
    QVERIFY2(m_reader.error().isEmpty(), qPrintable(m_reader.error()));
    QCOMPARE(SymbolReader::dataOf(symbols, type), expected);
}

void TestLabelLayouts::emptyQrText()
{
    LabelPrinter printer{TPrinterSettings()};
    LogCapture log;
    // The basic layout refuses an empty QR text with a null image and a render error.
    QVERIFY(printer.ComposeFrontLabel(sampleEui, QString(), 600, DEV_MRQ1).isNull());
    QVERIFY(!printer.renderError().isEmpty());
    QVERIFY(printer.ComposeFrontMBLabel(QString(), 600, DEV_HR1).isNull());
    QVERIFY(log.contains(QStringLiteral("Can't encode QR code")));
    // PrintFrontLabel must not print and must give the same refusal as its reason.
    const PrintOutcome outcome = printer.PrintFrontLabel(sampleEui, QString(), 600, DEV_MRQ1);
    QVERIFY(!outcome.printed);
    QCOMPARE(outcome.reason, QStringLiteral("There is no text for the QR code."));

    // The device-information label goes on without its QR code.
    const QImage devinfo = printer.ComposeDevinfoLabel(QString(), 600, DEV_KV31, QStringLiteral("fw 1.0"));
    QCOMPARE(devinfo.size(), QSize(708, 708));
    QVERIFY(m_reader.readImage(devinfo).isEmpty());
    QVERIFY2(m_reader.error().isEmpty(), qPrintable(m_reader.error()));
    // The 377-pixel square at (165, 165) ends at 542, leaving 165 and 166 pixels to the edges of
    // the 708 canvas; all of it must stay white.
    const QImage qrSquare = devinfo.copy(QRect(165, 165, 377, 377));
    for (int y = 0; y < qrSquare.height(); ++y) {
        for (int x = 0; x < qrSquare.width(); ++x)
            QCOMPARE(qrSquare.pixel(x, y), qRgb(255, 255, 255));
    }
}

void TestLabelLayouts::devinfoCaptionDropsTheMaker_data()
{
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("caption");
    QTest::newRow("upper") << "NORQ Test firmware 0.5" << " Test firmware 0.5";
    // Every occurrence of the maker's name is dropped whatever its case while the spaces around it
    // stay, leaving a leading space and a doubled one in the middle.
    QTest::newRow("mixed") << "Norq KV-31 norq 2.1" << " KV-31  2.1";
    // Without the name the text comes back unchanged.
    QTest::newRow("none") << "KV-31 2.1" << "KV-31 2.1";
}

void TestLabelLayouts::devinfoCaptionDropsTheMaker()
{
    QFETCH(QString, firmware);
    QFETCH(QString, caption);
    QCOMPARE(LabelPrinter::devinfoCaption(firmware), caption);
}

void TestLabelLayouts::devinfoLogsNoKeys()
{
    LabelPrinter printer{TPrinterSettings()};
    LogCapture log;
    // Both device-information layouts are composed at 300 dpi; the log must name the work but hold
    // neither the word AppKey nor the key's last six bytes.
    printer.ComposeDevinfoLabel(keyText, 300, DEV_KV31, QStringLiteral("fw"));
    printer.ComposeOPWDevinfoLabel(keyText, 300, QStringLiteral("fw"));
    QVERIFY(log.contains(QStringLiteral("Composing devinfo label")));
    QVERIFY(!log.contains(QStringLiteral("AppKey")));
    QVERIFY(!log.contains(QStringLiteral("0A0B0C0D0E0F")));
}

void TestLabelLayouts::groupedDevEui_data()
{
    QTest::addColumn<QString>("devEui");
    QTest::addColumn<QString>("grouped");
    QTest::newRow("16") << "0123456789abcdef" << "0123 4567 89AB CDEF";
    QTest::newRow("12") << "0123456789ab" << "0123 4567 89AB";
    // Groups of four, upper-cased, with a shorter last group: six characters give "ABCD EF".
    QTest::newRow("6") << "abcdef" << "ABCD EF";
    QTest::newRow("4") << "abcd" << "ABCD";
    // Empty input gives empty output, with no stray space.
    QTest::newRow("empty") << "" << "";
}

void TestLabelLayouts::groupedDevEui()
{
    QFETCH(QString, devEui);
    QFETCH(QString, grouped);
    QCOMPARE(LabelPrinter::groupedDevEui(devEui), grouped);
}

void TestLabelLayouts::devinfoTextLabel()
{
    LabelPrinter printer{TPrinterSettings()};
    const QImage label = printer.ComposeDevinfoPqLabel(QStringLiteral("KV-31 PQ 0123456789ABCDEF"), 600);
    QCOMPARE(label.size(), QSize(685, 448));
    QCOMPARE(label.format(), QImage::Format_Mono);
    // The corner must be white, counted either by index 1 or by its colour.
    QVERIFY(label.pixelIndex(0, 0) == 1 || label.pixel(0, 0) == qRgb(255, 255, 255));
    int dark = 0;
    for (int y = 0; y < label.height(); ++y) {
        for (int x = 0; x < label.width(); ++x)
            dark += label.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    }
    // More than 100 black pixels shows that the text was drawn.
    QVERIFY(dark > 100);
}

void TestLabelLayouts::russianCaptionsAndMonths()
{
    // Russian stays installed only while this guard lives, that is for this one test.
    const RussianInstalled russian(m_russian);
    // Each English source, placeholders and line breaks included, must map to exactly this Russian
    // text in the LabelPrinter context; a source with a leading newline has its own translation.
    const QList<QPair<const char *, const char *>> texts = {
        {"DEV EUI: %1\nProduced: %2 %3\nDeveloped and assembled in Russia",
         "DEV EUI: %1\nВыпущено: %2 %3\nРазработано и сделано в России"},
        {"DEV EUI: %1\nProduced: %2 %3\nMade in Russia", "DEV EUI: %1\nВыпущено: %2 %3\nСделано в России"},
        {"\nDEV EUI: %1\nProduced: %2 %3\nMade in Russia", "\nАдрес-зав.номер:%1\nВыпущено: %2 %3\nСделано в России"},
        {"DEV EUI:\n%1\nProd: %2 %3\nMade in Russia", "DEV EUI:\n%1\nВыпуск: %2 %3\nСделано в России"},
        {"Door and window sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia",
         "Магнитоконтактный датчик\nDEV EUI:\n%1\nВыпуск: %2 %3\nСделано в России"},
        {"Acceleration sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia",
         "Датчик ускорения\nDEV EUI:\n%1\nВыпуск: %2 %3\nСделано в России"},
        {"IR moving sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia",
         "ИК датчик движения\nDEV EUI:\n%1\nВыпуск: %2 %3\nСделано в России"},
        {"Smoke sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia",
         "Датчик дыма\nDEV EUI:\n%1\nВыпуск: %2 %3\nСделано в России"},
        {"LoRaWAN network tester\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia",
         "Тестер сети LoRaWAN\nDEV EUI:\n%1\nВыпуск: %2 %3\nСделано в России"},
        {"Elster gas meter sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia",
         "Модем для счетчиков газа Elster\nDEV EUI:\n%1\nВыпуск: %2 %3\nСделано в России"},
        {"Humidity and temperature sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia",
         "Датчик влажности и температуры\nDEV EUI:\n%1\nВыпуск: %2 %3\nСделано в России"},
        {"Humidity and temperature sensor\nAddress-serial number:\n%1\nProd: %2 %3\nMade in Russia",
         "Датчик влажности и температуры\nАдрес-зав.номер:\n%1\nВыпуск: %2 %3\nСделано в России"},
        {"Betar gas meter sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia",
         "Модем для счетчиков газа Бетар\nDEV EUI:\n%1\nВыпуск: %2 %3\nСделано в России"},
        {"Multifunctional sensor\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia",
         "Многофункциональный датчик\nDEV EUI:\n%1\nВыпуск: %2 %3\nСделано в России"},
        {"Wireless call button\nDEV EUI:\n%1\nProd: %2 %3\nMade in Russia",
         "Беспроводная кнопка вызова\nDEV EUI:\n%1\nВыпуск: %2 %3\nСделано в России"},
        {"January", "Январь"}, {"February", "Февраль"}, {"March", "Март"}, {"April", "Апрель"},
        {"May", "Май"}, {"June", "Июнь"}, {"July", "Июль"}, {"August", "Август"},
        {"September", "Сентябрь"}, {"October", "Октябрь"}, {"November", "Ноябрь"},
        {"December", "Декабрь"},
    };
    // The Russian literals are UTF-8 char arrays, so they are turned into QString with fromUtf8
    // before comparing.
    for (const auto &[source, text] : texts)
        QCOMPARE(labelText(source), QString::fromUtf8(text));
}

void TestLabelLayouts::russianTemplatePaths()
{
    // The only label pictures that exist as resources; any other path checked below must be
    // absent.
    const QStringList embedded = {
        ":/labels/MainLabel_MRQ1_en.png", ":/labels/MainLabel_MRQ1_ru.png",
        ":/labels/MainLabel_HR_1_en.png", ":/labels/MainLabel_HR_1_ru.png",
        ":/labels/MainLabel_HR_2_en.png", ":/labels/MainLabel_HR_2_ru.png",
        ":/labels/MainLabel_LW0707_en.png", ":/labels/MainLabel_LW0707_ru.png",
        ":/labels/MainLabel_PT0707_en.png", "://labels/MainLabel_PT0707_ru.png",
        ":/labels/MainLabel_QOTR_ru.png", ":/labels/MainLabel_NX_1.png",
        ":/labels/MainLabel_DX0707_ru_selvo.png", ":/labels/MainLabel_ZT_TRIMOX_en.png",
        ":/labels/MainLabel_KV31_PQ_ru.png", "://labels/MainLabel_KV31_Selvo_ru.png",
    };
    // English path and its Russian form; a path that stays is its own form.
    QList<QPair<QString, QString>> paths;
    for (const char *name : {"KV31", "KV32", "KV33_232", "KV33_485", "ZT71", "KV41", "KV42", "DW2",
                             "MRQ1", "DX0707", "BQ0707", "FY0707", "LW0707", "ZN71", "RV4", "JZ0707",
                             "RV3", "multisensor", "LW0708", "ZN72", "WQ_1", "ZP_71", "GT1", "HR_1",
                             "ZL_71", "HR_2", "WQ_2"})
        paths.append({QStringLiteral(":/labels/MainLabel_%1_en.png").arg(QLatin1String(name)),
                      QStringLiteral(":/labels/MainLabel_%1_ru.png").arg(QLatin1String(name))});
    // PT0707's Russian form uses the "://" spelling, and the embedded list holds it in that
    // spelling.
    paths.append({QStringLiteral(":/labels/MainLabel_PT0707_en.png"),
                  QStringLiteral("://labels/MainLabel_PT0707_ru.png")});
    // These have no translation, so translate() returns them as given and each is paired with
    // itself.
    for (const char *stays : {":/labels/MainLabel_ZT_TRIMOX_en.png", ":/labels/MainLabel_DX0707_ru_selvo.png",
                              ":/labels/MainLabel_NX_1.png", ":/labels/MainLabel_KV31_PQ_ru.png",
                              "://labels/MainLabel_KV31_Selvo_ru.png"})
        paths.append({QString::fromLatin1(stays), QString::fromLatin1(stays)});

    // Held in a unique_ptr so the translator can be removed halfway, before the English render.
    auto russian = std::make_unique<RussianInstalled>(m_russian);
    for (const auto &[english, translated] : paths) {
        QCOMPARE(labelText(qPrintable(english)), translated);
        // A path exists exactly when the embedded list holds it, both for the English form and for
        // its Russian one.
        for (const QString &path : {english, translated})
            QVERIFY2(QFile::exists(path) == embedded.contains(path), qPrintable(path));
    }
    // The meters' pictures are not translated and are all embedded.
    for (const char *meter : {"Mercury206", "Mercury20002", "topaz10x", "Mercury208", "Mercury238",
                              "Mercury234", "SPBZIP272x"})
        QVERIFY(QFile::exists(QStringLiteral(":/labels/QOTRlabels/MainLabel_QOTR_%1.png").arg(QLatin1String(meter))));
    // The "://" spelling must load as an image, not only exist.
    QVERIFY(!QImage(QStringLiteral("://labels/MainLabel_KV31_Selvo_ru.png")).isNull());

    // With Russian loaded, the MRQ-1 label takes the Russian picture and caption.
    LabelPrinter printer{TPrinterSettings()};
    const QImage inRussian = printer.ComposeFrontLabel(sampleEui, sampleEui, 600, DEV_MRQ1);
    russian.reset();
    const QImage inEnglish = printer.ComposeFrontLabel(sampleEui, sampleEui, 600, DEV_MRQ1);
    QVERIFY(!inRussian.isNull() && !inEnglish.isNull());
    // The two renders of one printer must differ, so the printer takes the translation up at each
    // call.
    QVERIFY(inRussian != inEnglish);
}

void TestLabelLayouts::barcodeReadsOrIsRefused_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("from");
    // Digit pairs share one symbol character; letters take one each.
    const QString hex = QStringLiteral("70B3D5E75E0A1B2C");
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QTest::newRow("600 dpi, hex") << 600 << hex << 16;
    QTest::newRow("600 dpi, letters") << 600 << letters << 16;
    QTest::newRow("300 dpi, hex") << 300 << hex << 8;
    QTest::newRow("300 dpi, letters") << 300 << letters << 8;
}

void TestLabelLayouts::barcodeReadsOrIsRefused()
{
    QFETCH(int, dpi);
    QFETCH(QString, pattern);
    QFETCH(int, from);
    // The first refused length must be above the start length, 16 at 600 dpi and 8 at 300 dpi.
    const int refused = firstRefusedLength(pattern, dpi, from);
    QVERIFY2(refused > from, qPrintable(QString::number(refused)));

    LabelPrinter printer{TPrinterSettings()};
    // Every length from the start up to the refused one must render and read back exactly.
    for (int length = from; length < refused; ++length) {
        const QString devEui = devEuiOfLength(pattern, length);
        const QImage label = printer.ComposeFrontPqLabel(devEui, QString(), dpi, DEV_KV31_PQ);
        QVERIFY2(!label.isNull(), qPrintable(printer.renderError()));
        const QStringList read = SymbolReader::dataOf(m_reader.readImage(label), QStringLiteral("CODE-128"));
        QVERIFY2(m_reader.error().isEmpty(), qPrintable(m_reader.error()));
        QCOMPARE(read, QStringList{devEui});
    }
    const QRegularExpression reason(narrowBarsPattern(dpi));
    // Both the first refused length and a far longer one are refused, with a reason whose
    // narrow-bar size is below MinBarcodeModuleDots.
    for (int length : {refused, 4096}) {
        const PrintOutcome outcome =
            printer.PrintFrontLabel(devEuiOfLength(pattern, length), QString(), dpi, DEV_KV31_PQ);
        QVERIFY(!outcome.printed);
        const QRegularExpressionMatch match = reason.match(outcome.reason);
        QVERIFY2(match.hasMatch(), qPrintable(outcome.reason));
        QVERIFY(match.captured(1).toDouble() < LabelPrinter::MinBarcodeModuleDots);
    }
}

void TestLabelLayouts::barcodeQuietZonesOnTheLabel_data()
{
    // Several of these ran past the right edge at the proportional font size.
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("devEui");
    for (const char *eui : {"1234567890123456", "0123456789ABCDEF", "0000000000000000",
                            "9999999999999999", "123456789012345678901234", "70B3D5E75E0A1B2C"})
        QTest::addRow("600 dpi, %s", eui) << 600 << QString::fromLatin1(eui);
    // With its quiet zones a sixteen-character DevEUI with letters is too
    // long for 300 dpi.
    for (const char *eui : {"1234567890123456", "0123456789ABCD"})
        QTest::addRow("300 dpi, %s", eui) << 300 << QString::fromLatin1(eui);
}

void TestLabelLayouts::barcodeQuietZonesOnTheLabel()
{
    QFETCH(int, dpi);
    QFETCH(QString, devEui);
    LabelPrinter printer{TPrinterSettings()};
    const QImage label = printer.ComposeFrontPqLabel(devEui, QString(), dpi, DEV_KV31_PQ);
    QVERIFY2(!label.isNull(), qPrintable(printer.renderError()));
    // The outermost bars over the band the barcode is drawn in, down to the
    // DevEUI line: the whole symbol and ten modules of white on each side of
    // it lie on the label.
    const double s = dpi / 25.4;
    int first = label.width();
    int last = -1;
    for (int y = int(12.2 * s); y < int(17 * s); ++y) {
        for (int x = 0; x < label.width(); ++x) {
            // Dark means a grey level below 128; first and last become the outermost dark columns
            // anywhere in the band.
            if (qGray(label.pixel(x, y)) < 128) {
                first = qMin(first, x);
                last = qMax(last, x);
            }
        }
    }
    QVERIFY(last > first);
    // Each Code 128 character is 11 modules and the stop adds 2: an 11-character encoding spans
    // 123 modules, so bars from x 100 to x 345, 246 pixels, give 2 pixels per module.
    const double module = (last - first + 1) / double(11 * printer.encodeBarcode(devEui).size() + 2);
    const QString where = QStringLiteral("bars %1 to %2 of %3, module %4")
                              .arg(first).arg(last).arg(label.width()).arg(module);
    // At least ten modules of white must separate each end of the bars from the label's edge, 20
    // pixels in the example above.
    QVERIFY2(first >= 10 * module, qPrintable(where));
    QVERIFY2(label.width() - 1 - last >= 10 * module, qPrintable(where));
}

void TestLabelLayouts::barcodeLabelRefusedWithoutItsFont()
{
    // Removes every application font, Code 128 included, which is why this test must run last.
    QFontDatabase::removeAllApplicationFonts();
    LabelPrinter printer{TPrinterSettings()};
    QVERIFY(printer.ComposeFrontPqLabel(sampleEui, QString(), 600, DEV_KV31_PQ).isNull());
    // The barcode label is refused rather than drawn in a substitute font, and renderError names
    // the missing family.
    QCOMPARE(printer.renderError(),
             QStringLiteral("The barcode font \"Code 128\" is not available: the barcode would not scan."));
    const PrintOutcome outcome = printer.PrintFrontLabel(sampleEui, sampleEui, 600, DEV_KV31_PQ);
    QVERIFY(!outcome.printed);
    // PrintFrontLabel does not print and gives the render error as its reason.
    QCOMPARE(outcome.reason, printer.renderError());
}

QTEST_MAIN(TestLabelLayouts)
#include "tst_labellayouts.moc"
