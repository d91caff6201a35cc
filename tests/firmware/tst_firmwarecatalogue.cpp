// The firmware catalogue client against a loopback HTTP server: version
// texts, catalogue lines, the update decision, the question dialog's answers,
// the skip list in the settings store, and what a broken server gets.
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "downloadprogressdialog.h"
#include "firmware_recorder.h"
#include "firmwareupdatedialog.h"
#include "firmwareupdater.h"
#include "httpserver.h"
#include "logcapture.h"
#include "mainwindowtest.h"
#include "prompt_recorder.h"

namespace {

// Paths the loopback server answers on; tests turn them into full URLs with server.url().
const QString kCataloguePath = QStringLiteral("/Firmwares/lorafirmwares.csv");
const QString kImagePath = QStringLiteral("/fw/image.nrbf");
// The exact text of the no-updates box. Fault rows check that their box is not this one.
const QString kNoUpdates =
    QStringLiteral("No updates were found for your device, most likely you have the latest firmware installed");
// The device type most rows use. decision() moves its line to kType + 1 to leave kType without an
// entry.
constexpr int kType = 2;
// Long enough that a loaded machine running the sanitizer build never takes a
// slow loopback answer for a stall; only the stalling rows wait it out.
constexpr int kStallTimeoutMs = 3000;

// Tests compare what arrives with a second call, so this must give the same bytes every call.
QByteArray image()
{
    return firmwareImage(3000);
}

QByteArray catalogueLine(int type, const QString &version, const QString &url, const QByteArray &sha = {})
{
    QByteArray line = QByteArray::number(type) + ";KV-32;KV-32 firmware " + version.toUtf8() + ";" + url.toUtf8();
    if (!sha.isEmpty())
        line += ";" + sha.toHex();
    return line + "\n";
}

// The raw 32-byte digest. catalogueLine writes it out as 64 hex digits.
QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Loads `csv` into the updater from the server; the updater's own answer.
bool loadCatalogue(FirmwareUpdater &updater, LoopbackHttpServer &server, const QByteArray &csv)
{
    server.setAnswer(kCataloguePath, HttpAnswer::ok(csv));
    updater.setCatalogueUrl(server.url(kCataloguePath));
    QSignalSpy finished(&updater, &FirmwareUpdater::catalogueFinished);
    updater.getFirmwaresList();
    // Waits up to 10 s. The first emission's first argument is the updater's success flag.
    return finished.wait(10000) && finished.first().first().toBool();
}

// Writes the records straight to the settings key the updater reads, without going through
// addToSkipped.
void setSkipList(const QList<FirmwareInfo> &skipped)
{
    QVariantList list;
    for (const FirmwareInfo &info : skipped)
        list.append(QVariant::fromValue(info));
    QSettings().setValue(QLatin1String(SKIPPED_SETTING_NAME), list);
}

// Looks only at QNetworkReply objects that are children of the updater, matching their URL
// exactly.
bool requestedImage(FirmwareUpdater &updater, const QUrl &url)
{
    const QList<QNetworkReply *> replies = updater.findChildren<QNetworkReply *>();
    return std::any_of(replies.begin(), replies.end(), [&](QNetworkReply *r) { return r->url() == url; });
}

// How the update question is answered: by a button, by the Escape key, or by closing the window.
enum class Answer { Ok, Cancel, Escape, Close };

// Runs the question for real and answers it as a user would.
std::function<int(QDialog *)> answering(Answer answer, bool skip)
{
    // The function is installed as PromptRecorder's onExec and gets the real dialog.
    return [answer, skip](QDialog *dialog) {
        // Queued with no delay, so it runs inside the event loop that exec() starts, once the
        // dialog is open. The checkbox is set before the answer, so the answer sees it.
        QTimer::singleShot(0, dialog, [dialog, answer, skip] {
            dialog->findChild<QCheckBox *>(QStringLiteral("skipCheck"))->setChecked(skip);
            auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            switch (answer) {
            case Answer::Ok: buttons->button(QDialogButtonBox::Ok)->click(); break;
            case Answer::Cancel: buttons->button(QDialogButtonBox::Cancel)->click(); break;
            case Answer::Escape: QTest::keyClick(dialog, Qt::Key_Escape); break;
            case Answer::Close: dialog->close(); break;
            }
        });
        // exec() returns once the queued answer has ended the dialog, and its result goes back as
        // the dialog's answer.
        return dialog->exec();
    };
}

} // namespace

// Slots build a FirmwareUpdater with a LoopbackHttpServer, and usually a PromptRecorder. They
// drive checks and downloads, then compare signals, server requests, recorded boxes and the skip
// list.
class TestFirmwareCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void versionText_data();
    void versionText();
    void catalogueLines_data();
    void catalogueLines();
    void decision_data();
    void decision();
    void damagedChecksumField_data();
    void damagedChecksumField();
    void dialogAnswers_data();
    void dialogAnswers();
    void skipListSurvivesNewSettings();
    void catalogueFaultsAreSaid_data();
    void catalogueFaultsAreSaid();
    void userCheckFetchesCatalogueAgain();
    void downloadFaults_data();
    void downloadFaults();
    void replacedDownloadIsIgnored();
    void refusalStopsTransferFirst_data();
    void refusalStopsTransferFirst();
    void imageAtTheLimitArrives_data();
    void imageAtTheLimitArrives();
    void addressesShownWithoutUserInfo_data();
    void addressesShownWithoutUserInfo();
    void versionLabels();
    void progressDialog();
};

void TestFirmwareCatalogue::initTestCase()
{
    // Start-up made the record known before any settings store existed.
    QVERIFY(QMetaType::fromName("FirmwareInfo").isValid());
}

// Each slot starts from an empty settings store, so skip lists never carry over from one row to
// the next.
void TestFirmwareCatalogue::init()
{
    QSettings().clear();
}

// Each row gives a device text, whether a version must be found, and the expected major and minor.
void TestFirmwareCatalogue::versionText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::newRow("12.4") << "KV-32 12.4" << true << 12 << 4;
    QTest::newRow("10.3") << "10.3" << true << 10 << 3;
    // Of 1.2.12 only the last two groups count, giving 2.12.
    QTest::newRow("1.2.12 takes the last group") << "app 1.2.12" << true << 2 << 12;
    QTest::newRow("v1.10") << "v1.10" << true << 1 << 10;
    QTest::newRow("text after the version") << "2.5 beta" << true << 2 << 5;
    QTest::newRow("no digits") << "firmware" << false << 0 << 0;
    // A dot with no digits after it is not a version.
    QTest::newRow("dot without a minor") << "KV 3." << false << 0 << 0;
    // 99999999999 does not fit an int, so nothing is found rather than a wrapped number.
    QTest::newRow("major past the int range") << "v99999999999.3" << false << 0 << 0;
    QTest::newRow("minor past the int range") << "v1.99999999999" << false << 0 << 0;
}

void TestFirmwareCatalogue::versionText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, major);
    QFETCH(int, minor);
    // found starts at the opposite of the expected value, so the check proves extractFwVersion set
    // it.
    bool found = !ok;
    const std::pair<int, int> version = extractFwVersion(text, found);
    QCOMPARE(found, ok);
    QCOMPARE(version, std::make_pair(major, minor));
}

// Each row gives a raw catalogue, its entries written as "type major.minor url" in key order, and
// the types that must carry a digest.
void TestFirmwareCatalogue::catalogueLines_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("entries"); // "type major.minor url"
    QTest::addColumn<QList<int>>("digested"); // types whose line names a SHA-256
    // The first line is a header and never an entry.
    const QByteArray header = "code;name;version;url\n";
    QTest::newRow("header only") << header << QStringList{} << QList<int>{};
    QTest::newRow("header without a line feed") << QByteArray("code;name;version;url") << QStringList{} << QList<int>{};
    // Only type 1 gets a digest, with 64 hex digits. 63 digits, or 64 that are not hex, leave the
    // digest empty, yet the entry is still kept.
    QTest::newRow("digest in field 4 only when it is one")
        << header + "1;x;1.3;http://h/a;" + QByteArray(64, 'a') + "\n2;y;2.4;http://h/b;" + QByteArray(63, 'a')
               + "\n3;z;3.1;http://h/c;" + QByteArray(64, 'g') + "\n"
        << QStringList{"1 1.3 http://h/a", "2 2.4 http://h/b", "3 3.1 http://h/c"} << QList<int>{1};
    // QMap walks codes in ascending order, so 2 comes before 129. "ZT 2.5" reads as 2.5.
    QTest::newRow("entries") << header + "129;x;ZT 2.5;http://h/a\n2;y;1.10;http://h/b\n"
                             << QStringList{"2 1.10 http://h/b", "129 2.5 http://h/a"} << QList<int>{};
    QTest::newRow("CRLF, last line without an end") << QByteArray("h\r\n1;x;1.3;http://h/a\r\n2;y;2.4;http://h/b")
                                                    << QStringList{"1 1.3 http://h/a", "2 2.4 http://h/b"} << QList<int>{};
    QTest::newRow("empty line ends the catalogue") << header + "1;x;1.3;http://h/a\n\n2;y;2.4;http://h/b\n"
                                                   << QStringList{"1 1.3 http://h/a"} << QList<int>{};
    QTest::newRow("too few fields end the catalogue") << header + "1;x;1.3;http://h/a\n2;y;2.4\n3;z;3.1;http://h/c\n"
                                                      << QStringList{"1 1.3 http://h/a"} << QList<int>{};
    // A line with no readable version is skipped, and parsing goes on.
    QTest::newRow("line without a version is skipped") << header + "1;x;none;http://h/a\n3;z;3.1;http://h/c\n"
                                                       << QStringList{"3 3.1 http://h/c"} << QList<int>{};
    QTest::newRow("non-numeric code is 0") << header + "abc;x;1.3;http://h/a\n" << QStringList{"0 1.3 http://h/a"} << QList<int>{};
    // A repeated code replaces the earlier entry.
    QTest::newRow("repeated code, the later line wins") << header + "5;x;1.3;http://h/a\n5;x;1.4;http://h/b\n"
                                                        << QStringList{"5 1.4 http://h/b"} << QList<int>{};
    // The parse keeps any URL. Refusing it is left to the download.
    QTest::newRow("file: URL is kept for the download to refuse") << header + "5;x;1.3;file:///etc/passwd\n"
                                                                  << QStringList{"5 1.3 file:///etc/passwd"} << QList<int>{};
}

void TestFirmwareCatalogue::catalogueLines()
{
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, entries);
    QFETCH(QList<int>, digested);
    // parseCatalogue is static and needs no updater or server.
    const QMap<int, FirmwareUpdater::Entry> parsed = FirmwareUpdater::parseCatalogue(csv);
    QStringList got;
    for (auto it = parsed.cbegin(); it != parsed.cend(); ++it) {
        const FirmwareInfo &info = it.value().info;
        // Each map key must equal its record's devType.
        QCOMPARE(info.devType, it.key());
        got << QStringLiteral("%1 %2.%3 %4").arg(info.devType).arg(info.major).arg(info.minor).arg(info.url);
        // Digested types must hold the bytes of 64 'a' hex digits; the others hold an empty
        // digest.
        QCOMPARE(it.value().sha256,
                 digested.contains(it.key()) ? QByteArray::fromHex(QByteArray(64, 'a')) : QByteArray());
    }
    QCOMPARE(got, entries);
}

// Each row gives the catalogue version, the device text, who asked, whether the version is on the
// skip list, and whether the dialog, a found result or the no-updates box must follow.
void TestFirmwareCatalogue::decision_data()
{
    QTest::addColumn<QString>("catalogueVersion"); // empty: no entry for the type
    QTest::addColumn<QString>("deviceText");
    QTest::addColumn<bool>("userAsked");
    QTest::addColumn<bool>("skipped");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("noUpdatesBox");
    // Equal versions: only a check the user asked for says so in a box.
    QTest::newRow("equal, automatic") << "1.5" << "KV-32 1.5" << false << false << false << false << false;
    QTest::newRow("equal, user") << "1.5" << "KV-32 1.5" << true << false << false << false << true;
    // 1.10 is newer than 1.9: the minor is compared as a number, not as text.
    QTest::newRow("1.10 against 1.9") << "1.10" << "KV-32 1.9" << false << false << true << true << false;
    // A catalogue older than the device is never offered.
    QTest::newRow("3.1 against 12.4, automatic") << "3.1" << "KV-32 12.4" << false << false << false << false << false;
    QTest::newRow("3.1 against 12.4, user") << "3.1" << "KV-32 12.4" << true << false << false << false << true;
    // A skipped version still counts as found, but only the user's check shows the dialog.
    QTest::newRow("skipped, automatic") << "1.6" << "KV-32 1.5" << false << true << false << true << false;
    QTest::newRow("skipped, user") << "1.6" << "KV-32 1.5" << true << true << true << true << false;
    QTest::newRow("no entry for the type, user") << "" << "KV-32 1.5" << true << false << false << false << true;
    // A device text with no version gets the no-updates box when the user asked.
    QTest::newRow("device text without a version") << "1.6" << "KV-32" << true << false << false << false << true;
}

void TestFirmwareCatalogue::decision()
{
    QFETCH(QString, catalogueVersion);
    QFETCH(QString, deviceText);
    QFETCH(bool, userAsked);
    QFETCH(bool, skipped);
    QFETCH(bool, dialog);
    QFETCH(bool, found);
    QFETCH(bool, noUpdatesBox);

    PromptRecorder prompts;
    LoopbackHttpServer server;
    FirmwareUpdater updater;
    // An empty version column moves the line to kType + 1 at 9.9, so kType has no entry.
    const int type = catalogueVersion.isEmpty() ? kType + 1 : kType;
    const QString version = catalogueVersion.isEmpty() ? QStringLiteral("9.9") : catalogueVersion;
    QVERIFY(loadCatalogue(updater, server, "h\n" + catalogueLine(type, version, server.url(kImagePath).toString())));
    // The skip record holds kType and the catalogue version, e.g. "1.6" gives {2, 1, 6}.
    if (skipped) {
        bool ok = false;
        const auto [major, minor] = extractFwVersion(version, ok);
        setSkipList({FirmwareInfo{kType, major, minor, QString()}});
    }
    QSignalSpy foundSpy(&updater, &FirmwareUpdater::updateFound);

    updater.getNewerFirmware(deviceText, kType, userAsked);
    QCOMPARE(prompts.execClasses.size(), dialog ? 1 : 0);
    if (dialog)
        QCOMPARE(prompts.execClasses.first(), QStringLiteral("FirmwareUpdateDialog"));
    // updateFound fires exactly once per check, whichever way the check ends.
    QCOMPARE(foundSpy.size(), 1);
    QCOMPARE(foundSpy.first().first().toBool(), found);
    QCOMPARE(prompts.messages.size(), noUpdatesBox ? 1 : 0);
    if (noUpdatesBox) {
        QCOMPARE(prompts.messages.first().title, QStringLiteral("Firmware update"));
        QCOMPARE(prompts.messages.first().text, kNoUpdates);
        QCOMPARE(prompts.messages.first().icon, QMessageBox::Information);
    }
}

void TestFirmwareCatalogue::damagedChecksumField_data()
{
    // Each row gives the text put in the fifth field, who asked, and whether the update must still
    // be offered.
    QTest::addColumn<QByteArray>("field"); // the line's fifth field
    QTest::addColumn<bool>("userAsked");
    QTest::addColumn<bool>("offered");
    QTest::newRow("63 hex digits, user") << QByteArray(63, 'a') << true << false;
    QTest::newRow("65 hex digits, automatic") << QByteArray(65, 'a') << false << false;
    QTest::newRow("64 digits, not hex, user") << QByteArray(64, 'g') << true << false;
    QTest::newRow("other text, automatic") << QByteArray("sha256 follows") << false << false;
    // An empty fifth field counts as no digest, so the update is offered and downloaded.
    QTest::newRow("empty field names none") << QByteArray() << false << true;
}

void TestFirmwareCatalogue::damagedChecksumField()
{
    QFETCH(QByteArray, field);
    QFETCH(bool, userAsked);
    QFETCH(bool, offered);

    PromptRecorder prompts;
    // Every dialog in this test is answered as accepted.
    prompts.onExec = [](QDialog *) { return int(QDialog::Accepted); };
    LoopbackHttpServer server;
    server.setAnswer(kImagePath, HttpAnswer::ok(image()));
    FirmwareUpdater updater;
    QByteArray line = catalogueLine(kType, "1.6", server.url(kImagePath).toString());
    // Inserts before the final line feed, so "...;url\n" becomes "...;url;FIELD\n".
    line.insert(line.size() - 1, ";" + field);
    QVERIFY(loadCatalogue(updater, server, "h\n" + line));
    // A field that is present but not a digest marks the entry as damaged.
    QCOMPARE(updater.catalogue().value(kType).damaged, !offered);
    QSignalSpy found(&updater, &FirmwareUpdater::updateFound);
    QSignalSpy downloaded(&updater, &FirmwareUpdater::firmwareDownloaded);

    updater.getNewerFirmware(QStringLiteral("KV-32 1.5"), kType, userAsked);
    if (offered) {
        QCOMPARE(prompts.execClasses, QStringList{QStringLiteral("FirmwareUpdateDialog")});
        QVERIFY(downloaded.wait(10000));
        return;
    }
    // Never offered, never fetched: the image could not be checked.
    QVERIFY(prompts.execClasses.isEmpty());
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().first().toBool(), false);
    // Only the catalogue request reached the server; the image was never fetched.
    QCOMPARE(server.requests.size(), 1); // the catalogue alone
    QCOMPARE(prompts.messages.size(), userAsked ? 1 : 0);
    if (userAsked) {
        QCOMPARE(prompts.messages.first().icon, QMessageBox::Warning);
        QVERIFY2(prompts.messages.first().text.contains(QStringLiteral("version 1.6"))
                     && prompts.messages.first().text.contains(QStringLiteral("damaged")),
                 qPrintable(prompts.messages.first().text));
    }
    // A damaged entry is not put on the skip list, so it is offered again once the line is fixed.
    QVERIFY(!updater.isFwSkipped(FirmwareInfo{kType, 1, 6, QString()}));
}

void TestFirmwareCatalogue::dialogAnswers_data()
{
    // Each row gives the answer, whether skip is ticked, and whether the image must be requested
    // and the version land on the skip list.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("skip");
    QTest::addColumn<bool>("download");
    QTest::addColumn<bool>("onSkipList");
    // OK alone downloads and still lists the version as skipped.
    QTest::newRow("OK") << int(Answer::Ok) << false << true << true;
    // OK with skip ticked skips without downloading.
    QTest::newRow("OK, skip") << int(Answer::Ok) << true << false << true;
    // Cancel, Escape and closing without skip neither download nor list the version.
    QTest::newRow("Cancel") << int(Answer::Cancel) << false << false << false;
    QTest::newRow("Cancel, skip") << int(Answer::Cancel) << true << false << true;
    QTest::newRow("Escape") << int(Answer::Escape) << false << false << false;
    QTest::newRow("Escape, skip") << int(Answer::Escape) << true << false << true;
    QTest::newRow("closed") << int(Answer::Close) << false << false << false;
    QTest::newRow("closed, skip") << int(Answer::Close) << true << false << true;
}

void TestFirmwareCatalogue::dialogAnswers()
{
    QFETCH(int, answer);
    QFETCH(bool, skip);
    QFETCH(bool, download);
    QFETCH(bool, onSkipList);

    PromptRecorder prompts;
    // The real dialog runs, answered by the queued click, key press or close.
    prompts.onExec = answering(Answer(answer), skip);
    LoopbackHttpServer server;
    server.setAnswer(kImagePath, HttpAnswer::ok(image()));
    FirmwareUpdater updater;
    const QUrl imageUrl = server.url(kImagePath);
    QVERIFY(loadCatalogue(updater, server, "h\n" + catalogueLine(kType, "1.6", imageUrl.toString())));
    QSignalSpy downloaded(&updater, &FirmwareUpdater::firmwareDownloaded);
    QSignalSpy found(&updater, &FirmwareUpdater::updateFound);

    updater.getNewerFirmware(QStringLiteral("KV-32 1.5"), kType, false);
    QCOMPARE(prompts.execClasses, QStringList{QStringLiteral("FirmwareUpdateDialog")});
    QCOMPARE(found.size(), 1);
    QVERIFY(found.first().first().toBool());
    // The image request must exist right after the answer, or must not exist at all.
    QCOMPARE(requestedImage(updater, imageUrl), download);
    QCOMPARE(updater.isFwSkipped(FirmwareInfo{kType, 1, 6, QString()}), onSkipList);
    if (download) {
        // The arrival signal carries the image bytes and the device type.
        QVERIFY(downloaded.wait(10000));
        QCOMPARE(downloaded.first().at(0).toByteArray(), image());
        QCOMPARE(downloaded.first().at(1).toInt(), kType);
    }
    QVERIFY(prompts.messages.isEmpty());

    // The next automatic check asks again only when the version stayed off the list.
    updater.getNewerFirmware(QStringLiteral("KV-32 1.5"), kType, false);
    // A second dialog appears only when the version stayed off the skip list.
    QCOMPARE(prompts.execClasses.size(), onSkipList ? 1 : 2);
}

void TestFirmwareCatalogue::skipListSurvivesNewSettings()
{
    FirmwareUpdater updater;
    const FirmwareInfo first{kType, 1, 6, QStringLiteral("http://h/a")};
    const FirmwareInfo second{129, 2, 5, QString()};
    // An element that holds no record reads as the default one and stays.
    QSettings().setValue(QLatin1String(SKIPPED_SETTING_NAME), QVariantList{QStringLiteral("junk")});
    // A junk element reads as a default record, so a default record counts as skipped.
    QVERIFY(updater.isFwSkipped(FirmwareInfo()));
    QVERIFY(!updater.isFwSkipped(first));

    // The third add has the same type and version as first but another URL. The stored list below
    // still has three elements, so it was not added again.
    updater.addToSkipped(first);
    updater.addToSkipped(second);
    updater.addToSkipped(FirmwareInfo{kType, 1, 6, QStringLiteral("http://elsewhere/")}); // same version
    QVERIFY(updater.isFwSkipped(first));
    // A different minor of the same type is not covered.
    QVERIFY(!updater.isFwSkipped(FirmwareInfo{kType, 1, 7, QString()}));

    // Read back from a copy of the stored file by a store of its own.
    QSettings store;
    // sync() writes pending values to the file before it is copied.
    store.sync();
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.conf"));
    QVERIFY(QFile::copy(store.fileName(), copy));
    // A store of its own reads the copy as INI, so only what reached the file counts.
    const QVariantList list = QSettings(copy, QSettings::IniFormat).value(QLatin1String(SKIPPED_SETTING_NAME)).toList();
    // In order: the junk string, first, then second.
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0).toString(), QStringLiteral("junk"));
    const FirmwareInfo readFirst = list.at(1).value<FirmwareInfo>();
    QCOMPARE(readFirst, first);
    // The URL is compared on its own, apart from the record comparison.
    QCOMPARE(readFirst.url, first.url);
    QCOMPARE(list.at(2).value<FirmwareInfo>(), second);
}

void TestFirmwareCatalogue::catalogueFaultsAreSaid_data()
{
    QTest::addColumn<HttpAnswer>("answer");
    QTest::addColumn<QString>("reason");
    // "h\n" plus MaxCatalogueSize bytes is two bytes past the limit.
    QByteArray big = "h\n" + QByteArray(FirmwareUpdater::MaxCatalogueSize, 'x');
    HttpAnswer unannounced = HttpAnswer::ok(big);
    // The same body again, this time with no announced length.
    unannounced.contentLength = -1;
    // Each row gives a server answer and a text the one box must contain.
    QTest::newRow("404") << HttpAnswer::error(404) << "Not Found";
    QTest::newRow("500") << HttpAnswer::error(500) << "Internal Server Error";
    QTest::newRow("empty 200") << HttpAnswer::ok(QByteArray()) << "empty";
    QTest::newRow("short body") << HttpAnswer::cutShort("h\n1;x;1.3;http://h/a\n", 5) << "closed";
    QTest::newRow("stall") << HttpAnswer::stall("h\n1;x;1.3;http://h/a\n", 5) << "nothing arrived";
    QTest::newRow("redirect to file:") << HttpAnswer::redirect("file:///etc/passwd") << "Unknown protocol";
    // An announced length one byte past the limit.
    QTest::newRow("length past 1 MiB") << HttpAnswer::claimsLength(FirmwareUpdater::MaxCatalogueSize + 1)
                                       << "more than";
    QTest::newRow("body past 1 MiB without a length") << unannounced << "more than";
}

void TestFirmwareCatalogue::catalogueFaultsAreSaid()
{
    QFETCH(HttpAnswer, answer);
    QFETCH(QString, reason);

    PromptRecorder prompts;
    LoopbackHttpServer server;
    server.setAnswer(kCataloguePath, answer);
    FirmwareUpdater updater;
    updater.setCatalogueUrl(server.url(kCataloguePath));
    // The stall row ends after 3000 ms instead of the updater's own timeout.
    updater.setTransferTimeout(kStallTimeoutMs);
    QSignalSpy finished(&updater, &FirmwareUpdater::catalogueFinished);
    QSignalSpy found(&updater, &FirmwareUpdater::updateFound);

    // A check the user asked for fetches the catalogue, since none is loaded.
    updater.getNewerFirmware(QStringLiteral("KV-32 1.5"), kType, true);
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.first().first().toBool(), false);
    // A failed fetch leaves no catalogue loaded.
    QVERIFY(!updater.isCatalogueLoaded());
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().first().toBool(), false);
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Firmware update"));
    QVERIFY2(prompts.messages.first().text.contains(reason), qPrintable(prompts.messages.first().text));
    // The fault must be named, not shown as "no updates".
    QVERIFY(prompts.messages.first().text != kNoUpdates);
}

void TestFirmwareCatalogue::userCheckFetchesCatalogueAgain()
{
    PromptRecorder prompts;
    LoopbackHttpServer server;
    server.setAnswer(kCataloguePath, HttpAnswer::error(500));
    FirmwareUpdater updater;
    updater.setCatalogueUrl(server.url(kCataloguePath));
    QSignalSpy finished(&updater, &FirmwareUpdater::catalogueFinished);
    QSignalSpy found(&updater, &FirmwareUpdater::updateFound);

    // The fetch at start fails silently, and so does the automatic check.
    updater.getFirmwaresList();
    QVERIFY(finished.wait(10000));
    updater.getNewerFirmware(QStringLiteral("KV-32 1.5"), kType, false);
    QCOMPARE(found.size(), 1);
    QVERIFY(prompts.messages.isEmpty());
    // Only the first fetch reached the server; the automatic check did not fetch again.
    QCOMPARE(server.requests.size(), 1);

    // The user's check fetches it again; now it arrives and the check goes on.
    server.setAnswer(kCataloguePath,
                     HttpAnswer::ok("h\n" + catalogueLine(kType, "1.6", server.url(kImagePath).toString())));
    updater.getNewerFirmware(QStringLiteral("KV-32 1.5"), kType, true);
    QVERIFY(finished.wait(10000));
    // The user's check made a second request.
    QCOMPARE(server.requests.size(), 2);
    QVERIFY(updater.isCatalogueLoaded());
    QCOMPARE(prompts.execClasses, QStringList{QStringLiteral("FirmwareUpdateDialog")});
    QCOMPARE(found.size(), 2);
    QVERIFY(found.last().first().toBool());

    // A loaded catalogue is not fetched again.
    updater.getNewerFirmware(QStringLiteral("KV-32 1.6"), kType, true);
    // The device is already at 1.6, so the box says no updates, and no third request goes out.
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.first().text, kNoUpdates);
    QCOMPARE(server.requests.size(), 2);
}

void TestFirmwareCatalogue::downloadFaults_data()
{
    QTest::addColumn<QString>("url");        // empty: the server's image path
    QTest::addColumn<HttpAnswer>("answer");  // of the image path
    QTest::addColumn<QByteArray>("sha256");  // in the catalogue line
    QTest::addColumn<QString>("reason");
    const QByteArray bytes = image();
    const QByteArray good = sha256(bytes);
    // Each row gives the image URL, the image path's answer, the digest in the line, and a text
    // the critical box must contain.
    QTest::newRow("404") << "" << HttpAnswer::error(404) << QByteArray() << "Not Found";
    QTest::newRow("500") << "" << HttpAnswer::error(500) << QByteArray() << "Internal Server Error";
    QTest::newRow("empty 200") << "" << HttpAnswer::ok(QByteArray()) << QByteArray() << "empty";
    QTest::newRow("short body") << "" << HttpAnswer::cutShort(bytes, 1000) << QByteArray() << "closed";
    QTest::newRow("stall") << "" << HttpAnswer::stall(bytes, 1000) << QByteArray() << "nothing arrived";
    QTest::newRow("redirect to file:") << "" << HttpAnswer::redirect("file:///etc/passwd") << QByteArray()
                                       << "Unknown protocol";
    QTest::newRow("redirect to data:") << "" << HttpAnswer::redirect("data:application/octet-stream;base64,AAAA")
                                       << QByteArray() << "Unknown protocol";
    QTest::newRow("length past 16 MiB") << "" << HttpAnswer::claimsLength(FirmwareUpdater::MaxFirmwareSize + 1)
                                        << QByteArray() << "more than";
    // The digest of the image with one byte added cannot match the image.
    QTest::newRow("digest mismatch") << "" << HttpAnswer::ok(bytes) << sha256(bytes + "x") << "checksum";
    // A good digest, so only the address is at fault.
    QTest::newRow("file: URL") << "file:///etc/passwd" << HttpAnswer::ok(bytes) << good << "not a web address";
    QTest::newRow("URL without a host") << "http:///fw/image.nrbf" << HttpAnswer::ok(bytes) << good
                                        << "not a web address";
    // A single space counts as no address.
    QTest::newRow("empty URL") << " " << HttpAnswer::ok(bytes) << good << "no address";
}

void TestFirmwareCatalogue::downloadFaults()
{
    QFETCH(QString, url);
    QFETCH(HttpAnswer, answer);
    QFETCH(QByteArray, sha256);
    QFETCH(QString, reason);

    PromptRecorder prompts;
    prompts.onExec = [](QDialog *) { return int(QDialog::Accepted); };
    LoopbackHttpServer server;
    server.setAnswer(kImagePath, answer);
    FirmwareUpdater updater;
    updater.setTransferTimeout(kStallTimeoutMs);
    // An empty url column means the server's own image path.
    const QString imageUrl = url.isEmpty() ? server.url(kImagePath).toString() : url;
    QVERIFY(loadCatalogue(updater, server, "h\n" + catalogueLine(kType, "1.6", imageUrl, sha256)));
    QSignalSpy downloaded(&updater, &FirmwareUpdater::firmwareDownloaded);
    QSignalSpy failed(&updater, &FirmwareUpdater::downloadFailed);

    updater.getNewerFirmware(QStringLiteral("KV-32 1.5"), kType, false);
    // A refused URL can fail before getNewerFirmware returns, so the test waits only when the
    // signal has not come yet.
    QVERIFY(failed.size() == 1 || failed.wait(10000));
    QCOMPARE(downloaded.size(), 0);
    QCOMPARE(prompts.messages.size(), 1);
    // Download faults are critical boxes, unlike the catalogue's.
    QCOMPARE(prompts.messages.first().icon, QMessageBox::Critical);
    QCOMPARE(prompts.messages.first().title, QStringLiteral("Firmware update"));
    QVERIFY2(prompts.messages.first().text.contains(reason), qPrintable(prompts.messages.first().text));
    // OK still puts the version on the skip list.
    QVERIFY(updater.isFwSkipped(FirmwareInfo{kType, 1, 6, QString()}));
}

void TestFirmwareCatalogue::replacedDownloadIsIgnored()
{
    PromptRecorder prompts;
    LoopbackHttpServer server;
    const QByteArray first(2000, 'a');
    const QByteArray second = image();
    // The first answer is passed to held with 100, and its body goes out only once release() is
    // called.
    server.setAnswer(QStringLiteral("/first"), HttpAnswer::held(first, 100));
    server.setAnswer(QStringLiteral("/second"), HttpAnswer::ok(second));
    FirmwareUpdater updater;
    QSignalSpy downloaded(&updater, &FirmwareUpdater::firmwareDownloaded);
    QSignalSpy asked(&server, &LoopbackHttpServer::requested);

    QVERIFY(updater.getFile(server.url(QStringLiteral("/first")), kType));
    // Waits until the first request reaches the server, so the second truly replaces a running
    // transfer.
    QVERIFY(asked.wait(10000));
    // Type 3 tells the two downloads apart in the signal.
    QVERIFY(updater.getFile(server.url(QStringLiteral("/second")), 3));
    QVERIFY(downloaded.wait(10000));
    // The held first body goes out after the second has arrived and must be dropped.
    server.release();
    // Waits for no answer in flight, so any late signal from the first would already have come.
    QTRY_COMPARE_WITH_TIMEOUT(server.answersInFlight(), 0, 10000);
    QCOMPARE(downloaded.size(), 1);
    QCOMPARE(downloaded.first().at(0).toByteArray(), second);
    QCOMPARE(downloaded.first().at(1).toInt(), 3);
    QVERIFY(prompts.messages.isEmpty());
}

void TestFirmwareCatalogue::refusalStopsTransferFirst_data()
{
    QTest::addColumn<bool>("catalogue"); // the catalogue fetch, else a firmware download
    QTest::addColumn<HttpAnswer>("answer");
    QTest::addColumn<bool>("badDigest");
    QTest::addColumn<QString>("reason");
    // 8 << 30 = 8589934592 bytes announced.
    const qint64 eightGiB = qint64(8) << 30;
    // The catalogue fetch and the firmware download each get the same four rows.
    for (const bool catalogue : {true, false}) {
        const char *what = catalogue ? "catalogue" : "firmware";
        QTest::addRow("%s, endless body, 8 GiB announced", what)
            << catalogue << HttpAnswer::endless(eightGiB) << false << "more than";
        QTest::addRow("%s, endless body, no length", what) << catalogue << HttpAnswer::endless(-1) << false << "more than";
        QTest::addRow("%s, time-out", what) << catalogue << HttpAnswer::stall(image(), 1000) << false << "nothing arrived";
        QTest::addRow("%s, 404", what) << catalogue << HttpAnswer::error(404) << false << "Not Found";
    }
    // Only the firmware path has a digest to fail.
    QTest::newRow("firmware, checksum mismatch") << false << HttpAnswer::ok(image()) << true << "checksum";
}

void TestFirmwareCatalogue::refusalStopsTransferFirst()
{
    QFETCH(bool, catalogue);
    QFETCH(HttpAnswer, answer);
    QFETCH(bool, badDigest);
    QFETCH(QString, reason);

    PromptRecorder prompts;
    LoopbackHttpServer server;
    const QString path = catalogue ? kCataloguePath : kImagePath;
    server.setAnswer(path, answer);
    // A second path for the download that must still work afterwards.
    server.setAnswer(QStringLiteral("/next"), HttpAnswer::ok(image()));
    QSignalSpy closed(&server, &LoopbackHttpServer::closed);
    FirmwareUpdater updater;
    updater.setTransferTimeout(kStallTimeoutMs);
    // The box is modal: what has not stopped before it opens goes on while the
    // user reads it. A second is plenty for a loopback connection to close.
    bool closedWhileShown = false;
    // Runs while the box is up. It records whether the server saw a connection close before the
    // box opened or within 1000 ms of it.
    prompts.onMessage = [&](const RecordedMessage &) { closedWhileShown = !closed.isEmpty() || closed.wait(1000); };

    if (catalogue) {
        updater.setCatalogueUrl(server.url(path));
        updater.getNewerFirmware(QStringLiteral("KV-32 1.5"), kType, true);
    } else {
        // The mismatch row passes a digest of the image with one byte added.
        QVERIFY(updater.getFile(server.url(path), kType, badDigest ? sha256(image() + "x") : QByteArray()));
    }
    // Up to 60 s, for the endless and stalling rows to be refused.
    QTRY_COMPARE_WITH_TIMEOUT(prompts.messages.size(), 1, 60000);
    QVERIFY2(prompts.messages.first().text.contains(reason), qPrintable(prompts.messages.first().text));
    QVERIFY(closedWhileShown);
    // The closed connection is the one for the refused path.
    QCOMPARE(closed.first().first().toString(), path);

    // The next download goes out and completes.
    QSignalSpy downloaded(&updater, &FirmwareUpdater::firmwareDownloaded);
    QVERIFY(updater.getFile(server.url(QStringLiteral("/next")), kType));
    QVERIFY(downloaded.wait(10000));
    QCOMPARE(downloaded.first().first().toByteArray(), image());
    // The last request is /next, and no second box appears.
    QCOMPARE(server.requests.last(), QStringLiteral("/next"));
    QCOMPARE(prompts.messages.size(), 1);
}

void TestFirmwareCatalogue::imageAtTheLimitArrives_data()
{
    // Each row says whether the image is sent with its length announced.
    QTest::addColumn<bool>("withLength");
    QTest::newRow("with a length") << true;
    QTest::newRow("without a length") << false;
}

void TestFirmwareCatalogue::imageAtTheLimitArrives()
{
    QFETCH(bool, withLength);
    PromptRecorder prompts;
    LoopbackHttpServer server;
    // Exactly MaxFirmwareSize bytes: the limit itself must be let through.
    const QByteArray largest = firmwareImage(int(FirmwareUpdater::MaxFirmwareSize), 3);
    HttpAnswer answer = HttpAnswer::ok(largest);
    // -1 sends the same body without an announced length.
    if (!withLength)
        answer.contentLength = -1;
    server.setAnswer(kImagePath, answer);
    FirmwareUpdater updater;
    QSignalSpy downloaded(&updater, &FirmwareUpdater::firmwareDownloaded);

    QVERIFY(updater.getFile(server.url(kImagePath), kType, sha256(largest)));
    // Up to 30 s for the largest image.
    QVERIFY(downloaded.wait(30000));
    QVERIFY(downloaded.first().first().toByteArray() == largest);
    QVERIFY(prompts.messages.isEmpty());
}

void TestFirmwareCatalogue::addressesShownWithoutUserInfo_data()
{
    // %1 stands for the server's host and port, in the address and in the
    // patterns the two boxes must match.
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("catalogueBox");
    QTest::addColumn<QString>("firmwareBox");
    // A regular expression: the dots of the name are escaped, and %1 is later replaced by the
    // escaped host and port.
    const QString served = QStringLiteral("Error transferring http://%1/fw/image\\.nrbf - server replied: Not Found");
    QTest::newRow("user and password") << "http://user:secret@%1/fw/image.nrbf" << served << served;
    QTest::newRow("user only") << "http://user@%1/fw/image.nrbf" << served << served;
    QTest::newRow("encoded password") << "http://user:se%40c%3Aret@%1/fw/image.nrbf" << served << served;
    QTest::newRow("ordinary") << "http://%1/fw/image.nrbf" << served << served;
    const QString elided =
        QStringLiteral("Error transferring http://%1/fw/a+\u2026a+/image\\.nrbf - server replied: Not Found");
    QTest::newRow("70000 characters, with a password")
        << "http://user:secret@%1/fw/" + QString(70000, QLatin1Char('a')) + "/image.nrbf" << elided << elided;
    // ftp: is refused before any transfer. The catalogue box only says no web address is set,
    // while the firmware box shows the address without its user part.
    QTest::newRow("not a web address") << "ftp://user:secret@%1/fw/image.nrbf"
                                       << "no web address is set"
                                       << "not a web address \\(ftp://%1/fw/image\\.nrbf\\)";
    QTest::newRow("password with a bare slash") << "http://user:se/cret@%1/fw/image.nrbf"
                                                << "no web address is set"
                                                << "not a web address \\(http://%1/fw/image\\.nrbf\\)";
}

void TestFirmwareCatalogue::addressesShownWithoutUserInfo()
{
    QFETCH(QString, address);
    QFETCH(QString, catalogueBox);
    QFETCH(QString, firmwareBox);

    PromptRecorder prompts;
    prompts.onExec = [](QDialog *) { return int(QDialog::Accepted); };
    LoopbackHttpServer server;
    // The port is the one the loopback server listens on.
    const QString hostPort = QStringLiteral("127.0.0.1:%1").arg(server.port());
    // arg replaces only the lowest-numbered marker, %1, so %40 and %3A in the encoded row stay as
    // written.
    const QString written = address.arg(hostPort);
    FirmwareUpdater updater;
    LogCapture log;

    // The catalogue at that address, then an image at that address.
    updater.setCatalogueUrl(QUrl(written));
    QSignalSpy finished(&updater, &FirmwareUpdater::catalogueFinished);
    updater.getNewerFirmware(QStringLiteral("KV-32 1.5"), kType, true);
    // The fetch may end before the wait, so the test waits only when it has not.
    QVERIFY(!finished.isEmpty() || finished.wait(10000));
    QCOMPARE(prompts.messages.size(), 1);
    // A real catalogue whose image URL is the written address. The automatic check accepts the
    // dialog, and the download fails.
    QVERIFY(loadCatalogue(updater, server, "h\n" + catalogueLine(kType, "1.6", written)));
    QSignalSpy failed(&updater, &FirmwareUpdater::downloadFailed);
    updater.getNewerFirmware(QStringLiteral("KV-32 1.5"), kType, false);
    QVERIFY(!failed.isEmpty() || failed.wait(10000));
    QCOMPARE(prompts.messages.size(), 2);

    const QString escapedHost = QRegularExpression::escape(hostPort);
    const QStringList patterns{catalogueBox.arg(escapedHost), firmwareBox.arg(escapedHost)};
    for (int i = 0; i < 2; ++i) {
        const QString &text = prompts.messages.at(i).text;
        QVERIFY2(QRegularExpression(patterns.at(i)).match(text).hasMatch(), qPrintable(text.left(500)));
        // Each box stays under 500 characters, so the 70000-character path must be shortened.
        QVERIFY2(text.size() < 500, qPrintable(text.left(500)));
    }
    // Raw and decoded pieces of the user part, none of which may show.
    const QStringList userInfo{QStringLiteral("user"), QStringLiteral("secret"), QStringLiteral("se%40c"),
                               QStringLiteral("se@c"), QStringLiteral("se/c")};
    // Every log line and both boxes are checked: no user-part piece, and under 1000 characters
    // each.
    for (const QString &line : log.lines() + QStringList{prompts.messages.at(0).text, prompts.messages.at(1).text}) {
        for (const QString &part : userInfo)
            QVERIFY2(!line.contains(part), qPrintable(line.left(500)));
        QVERIFY2(line.size() < 1000, qPrintable(line.left(500)));
    }
}

void TestFirmwareCatalogue::versionLabels()
{
    // A minor of 10 must show as v1.10, not as v1.1.
    FirmwareUpdateDialog dialog({1, 2}, {1, 10});
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("oldVersionLabel"))->text(), QStringLiteral("v1.2"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("newVersionLabel"))->text(), QStringLiteral("v1.10"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Firmware update"));
    // The skip box starts unticked.
    QVERIFY(!dialog.getSkip());
    // label_5 must carry an image.
    QVERIFY(!dialog.findChild<QLabel *>(QStringLiteral("label_5"))->pixmap().isNull());
}

void TestFirmwareCatalogue::progressDialog()
{
    DownloadProgressDialog dialog;
    auto *ok = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("cancelButton"));
    auto *bar = dialog.findChild<QProgressBar *>(QStringLiteral("progressBar"));
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("label"));
    // OK stays disabled until the download completes.
    QVERIFY(!ok->isEnabled());

    dialog.setCurrentProgress(300, 1000);
    QCOMPARE(bar->maximum(), 1000);
    QCOMPARE(bar->value(), 300);
    QVERIFY(!ok->isEnabled());
    QVERIFY(cancel->isEnabled());
    QCOMPARE(label->text(), QStringLiteral("Downloading firmware..."));

    // (0, 0) is taken as completion: OK enabled, cancel disabled, and the label changed.
    dialog.setCurrentProgress(0, 0);
    QVERIFY(ok->isEnabled());
    QVERIFY(!cancel->isEnabled());
    QCOMPARE(label->text(), QStringLiteral("Firmware download is completed!"));
}

int main(int argc, char *argv[])
{
    return runMainWindowTest<TestFirmwareCatalogue>(argc, argv);
}

#include "tst_firmwarecatalogue.moc"
