// Embedded pictures, font and Russian translation.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QPixmap>
#include <QRegularExpression>
#include <QTest>
#include <QDir>

#include "apptranslation.h"
#include "startup.h"

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void resourceExists_data();
    void resourceExists();
    void pictureLoads_data();
    void pictureLoads();
    void condensedFontResolvesByItsPrintName();
    void russianLogoFollowsLanguage_data();
    void russianLogoFollowsLanguage();
    void parsedTextsKeepTheirShape();
    void linkMessagesUseTheGivenRussianTexts_data();
    void linkMessagesUseTheGivenRussianTexts();

    void everyCatalogueLoadsAndIsFinished();

private:
    AppTranslation m_ru;
};

// Shared by resourceExists and pictureLoads, so each picture is checked both for being present and
// for decoding. The last two paths use the "://" form and are tested as written.
static const char *const kPictures[] = {
    ":/icons/save.png", ":/icons/upload.png", ":/icons/connect.png", ":/icons/disconnect.png",
    ":/icons/update.png", ":/icons/cloud-data.png", ":/icons/radio.png", ":/icons/savefile.png",
    ":/icons/state.png", ":/icons/lora.png", ":/icons/settings.png",
    ":/DarkTheme/icons/save_W.png", ":/DarkTheme/icons/upload_W.png", ":/DarkTheme/icons/connect_W.png",
    ":/DarkTheme/icons/disconnect_W.png", ":/DarkTheme/icons/update_W.png",
    ":/DarkTheme/icons/cloud-data_W.png", ":/DarkTheme/icons/radio_W.png",
    ":/DarkTheme/icons/savefile_W.png", ":/DarkTheme/icons/state_W.png", ":/DarkTheme/icons/lora_W.png",
    ":/DarkTheme/icons/settings_W.png",
    ":/icons/Norq_logo_en.png", ":/icons/Norq_logo_ru.png", ":/DarkTheme/icons/Norq_logo_en_W.png",
    ":/DarkTheme/icons/Norq_logo_ru_W.png",
    ":/icons/sig_0.png", ":/icons/sig_1.png", ":/icons/sig_2.png", ":/icons/sig_3.png", ":/icons/sig_4.png",
    ":/icons/sig_5.png", ":/icons/warningbw.png", ":/icons/diag.png", ":/DarkTheme/icons/diag_W.png", ":/icons/headicon.png", ":/icons/pulse_img.png",
    "://icons/up-arrow.png", "://icons/down-arrow.png",
};

void TestResources::initTestCase()
{
    // Loaded and installed once before every test, so each translate() call below returns the
    // Russian text.
    QVERIFY(m_ru.load());
    m_ru.install();
}

// Each part of the program keeps its own catalogue; all of them are embedded
// and none holds a message left untranslated.
void TestResources::everyCatalogueLoadsAndIsFinished()
{
    // Base names of the embedded catalogues; completeBaseName drops only the last suffix, so
    // "a.b.qm" gives "a.b".
    QStringList embedded;
    for (const QString &path : AppTranslation::files())
        embedded << QFileInfo(path).completeBaseName();
    // The source folder comes from the CONFIGURATOR_SOURCE_DIR build macro, so the .ts sources are
    // read from the tree and not from resources.
    const QDir sources(QStringLiteral(CONFIGURATOR_SOURCE_DIR "/resources/translations"));
    const QStringList catalogues = sources.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
    // An empty list would let the loop below pass without checking anything.
    QVERIFY(!catalogues.isEmpty());
    for (const QString &name : catalogues) {
        // Each .ts source needs an embedded catalogue of the same base name.
        QVERIFY2(embedded.contains(QFileInfo(name).completeBaseName()), qPrintable(name));
        QFile file(sources.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // These type attributes in the .ts XML mark messages that are untranslated or no longer in
        // use.
        QVERIFY2(!text.contains("type=\"unfinished\""), qPrintable(name + QLatin1String(" has unfinished messages")));
        QVERIFY2(!text.contains("type=\"vanished\"") && !text.contains("type=\"obsolete\""),
                 qPrintable(name + QLatin1String(" has stale messages")));
    }
}

void TestResources::resourceExists_data()
{
    QTest::addColumn<QString>("path");
    // Beside the pictures, the font and the translation must open and be non-empty; a zero-byte
    // entry fails.
    QTest::newRow("font") << QStringLiteral(":/Myriad_Pro_Condensed.ttf");
    QTest::newRow("translation") << QStringLiteral(":/Norq_LoRaWAN_configurator.qm");
    for (const char *path : kPictures)
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestResources::resourceExists()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    QVERIFY(file.size() > 0);
}

void TestResources::pictureLoads_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path : kPictures)
        QTest::newRow(path) << QString::fromLatin1(path);
}

void TestResources::pictureLoads()
{
    QFETCH(QString, path);
    // QPixmap is null when the data cannot be read as an image.
    QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
}

void TestResources::condensedFontResolvesByItsPrintName()
{
    // The cast fails unless the test runs under a QApplication, which prepareApplication needs.
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    QVERIFY(app);
    // A non-empty result means a font family was registered. The short print name "Myriad Pro
    // Cond" must then resolve to a face whose family or style names it Condensed.
    const QString registered = prepareApplication(*app);
    QVERIFY(!registered.isEmpty());
    const QFontInfo info(QFont(QStringLiteral("Myriad Pro Cond"), 12));
    QVERIFY2(info.family().contains(QLatin1String("Condensed"))
                 || info.styleName().contains(QLatin1String("Condensed")),
             qPrintable(info.family() + QLatin1Char('/') + info.styleName()));
}

void TestResources::russianLogoFollowsLanguage_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("russian");
    QTest::newRow("light") << ":/icons/Norq_logo_en.png" << ":/icons/Norq_logo_ru.png";
    QTest::newRow("dark") << ":/DarkTheme/icons/Norq_logo_en_W.png" << ":/DarkTheme/icons/Norq_logo_ru_W.png";
}

void TestResources::russianLogoFollowsLanguage()
{
    QFETCH(QString, english);
    QFETCH(QString, russian);
    // The logo path is itself a translatable MainWindow text: the Russian catalogue must map the
    // English path to the Russian one, and that file must exist.
    const QString translated = QCoreApplication::translate("MainWindow", english.toLatin1().constData());
    QCOMPARE(translated, russian);
    QVERIFY(QFile::exists(translated));
}

// Some translated texts are read back by the program, so their Russian form
// must keep the shape the reading code expects.
void TestResources::parsedTextsKeepTheirShape()
{
    // The sensor order dialog takes the second number of the name as the sensor.
    const QString sensor = QCoreApplication::translate("OneWireSensorsModel", "1-Wire sensor %1");
    QVERIFY(!sensor.isEmpty());
    // Splitting on runs of non-digits must leave exactly "1" and "17", so the Russian form may add
    // no other number.
    const QStringList numbers =
        sensor.arg(17).split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts);
    QCOMPARE(numbers, QStringList({QStringLiteral("1"), QStringLiteral("17")}));

    // The input widget takes the character after the first blank as the input number.
    const QString input = QCoreApplication::translate("InputsSettingsWidget", "Input %1:").arg(3);
    QVERIFY(!input.isEmpty());
    // In "Input 3:" the first blank is at index 5, and the character after it must be the 3.
    const int blank = input.indexOf(QLatin1Char(' '));
    QVERIFY(blank >= 0 && blank + 1 < input.size());
    QCOMPARE(input.at(blank + 1), QLatin1Char('3'));

    // The region list's custom row is recognised by the translated "Custom".
    const QString custom = QCoreApplication::translate("MainWindow", "Custom");
    QVERIFY(!custom.isEmpty());
    // It must differ from the English word, which proves it is translated, and the FSKDongle
    // context must give the same word as MainWindow.
    QVERIFY(custom != QLatin1String("Custom"));
    // The dongle page shows the window's region rows and finds the custom one
    // with its own translated word.
    QCOMPARE(QCoreApplication::translate("FSKDongle", "Custom"), custom);
}

void TestResources::linkMessagesUseTheGivenRussianTexts_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("russian");
    // Source text and expected Russian, each compared exactly as written here.
    const char *const rows[][2] = {
        {"Access denied", "Доступ запрещен"},
        {"Access granted", "Доступ разрешен"},
        {"Can't load keys, device isn't connected", "Невозможно загрузить ключи, устройство не подключено"},
        {"Can't load settings, device isn't connected", "Невозможно загрузить настройки, устройство не подключено"},
        {"Can't save settings, device isn't connected", "Невозможно сохранить настройки, устройство не подключено"},
        {"Can't save settings, region settings is empty", "Невозможно сохранить настройки, частотный план пуст"},
        {"Can't update firmware, flash memory corruption. Device disconnected",
         "Невозможно обновить прошивку, ошибка памяти устройства. Устройство отключено"},
        {"Connection error", "Ошибка подключения"},
        {"Connection with device is lost", "Потеряно соединение с устройством"},
        {"Device is found, but it's busy", "Устойство занято"},
        {"Device reconnected", "Устройство переподключено"},
        {"Device settings applied", "Настройки применены"},
        {"Device settings received", "Настройки получены"},
        {"Error save settings", "Произошла ошибка при сохранении настроек"},
        {"Exceed number of attempts", "Превышено количество попыток входа, устройство заблокировано"},
        {"Frimware uploading done, device disconnected", "Прошивка передана, устройство отключено"},
        {"Frimware uploading failed, device disconnected", "Ошибка передачи прошивки, устройство отключено"},
        {"Prepare to update device...", "Подготовка к обновлению устройства..."},
        {"Send chunk %1 of %2", "Отправлена %1 часть из %2"},
        {"Sending already in progress, please wait!", "Отправка файла уже идет, пожалуйста подождите!"},
        {"Sending file error: ", "Ошибка при отправке файла: "},
        {"Uploading firmware...", "Передача прошивки..."},
        {"Wait for device reconnection...", "Переподключение устройства..."},
        {"Wrong password", "Неверный пароль"},
    };
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
}

void TestResources::linkMessagesUseTheGivenRussianTexts()
{
    QFETCH(QString, source);
    QFETCH(QString, russian);
    // The DeviceExchanger context is used, and the source is passed as UTF-8 bytes, the form
    // translate() expects.
    QCOMPARE(QCoreApplication::translate("DeviceExchanger", source.toUtf8().constData()), russian);
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
