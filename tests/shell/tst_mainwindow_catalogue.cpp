// From a loopback catalogue through the update question to the simulated
// device: the image arrives byte for byte on the road the link can take, and
// a broken download, a checksum mismatch or a device swapped meanwhile sends
// nothing and says why.
#include <QCryptographicHash>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include "deviceexchanger.h"
#include "fake_system.h"
#include "firmware_recorder.h"
#include "firmwareupdater.h"
#include "httpserver.h"
#include "mainwindow.h"
#include "mainwindowtest.h"
#include "prompt_recorder.h"
#include "simdevice.h"
#include "simdevice_harness.h"

namespace {

const QString kCataloguePath = QStringLiteral("/Firmwares/lorafirmwares.csv");
const QString kImagePath = QStringLiteral("/fw/kv32.nrbf");
constexpr uint8_t kKv32 = 2;
constexpr uint8_t kKv31 = 1;

QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// A window whose updater reads the server's catalogue, answering the update
// question with OK.
struct Bench {
    PromptRecorder prompts;
    LoopbackHttpServer server;
    MainWindow window;
    FirmwareUpdater *updater = window.firmwareUpdater();

    Bench() { prompts.onExec = [](QDialog *) { return int(QDialog::Accepted); }; }

    bool loadCatalogue(const QString &imageUrl, const QByteArray &digest)
    {
        QByteArray csv = "code;name;version;url;sha256\n2;KV-32;KV-32 v1.3;" + imageUrl.toUtf8();
        if (!digest.isEmpty())
            csv += ";" + digest.toHex();
        server.setAnswer(kCataloguePath, HttpAnswer::ok(csv + "\n"));
        updater->setCatalogueUrl(server.url(kCataloguePath));
        updater->setTransferTimeout(1000);
        QSignalSpy finished(updater, &FirmwareUpdater::catalogueFinished);
        updater->getFirmwaresList();
        return finished.wait(10000) && updater->isCatalogueLoaded();
    }

    // The firmware check after the first poll finds 1.3 newer than 1.2.
    static void prepare(SimDevice &sim, qint64 imageSize)
    {
        sim.setValue(ID_FIRMWARE_VERSION, QByteArray("KV-32 v1.2"));
        sim.bootloaderOnUpdateCommand = true;
        sim.firmwareSize = imageSize;
    }

    int firmwareBoxes() const
    {
        int count = 0;
        for (const RecordedMessage &m : prompts.messages)
            count += m.title == QLatin1String("Firmware update") ? 1 : 0;
        return count;
    }
};

bool sawBootloaderCommand(const SimDevice &sim)
{
    return sim.commands().contains(CMD_FIRMWARE_UPDATE);
}

bool queuedUpdate(const MainWindow &window)
{
    return window.exchanger()->pendingRequests().contains(TRequest(CMD_FIRMWARE_UPDATE, SendDeviceCommand));
}

} // namespace

class TestMainWindowCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void imageReachesDevice_data();
    void imageReachesDevice();
    void faultsSendNothing_data();
    void faultsSendNothing();
    void deviceSwappedDuringDownload_data();
    void deviceSwappedDuringDownload();
    void questionOpensOnceTheAnswerIsHandled();
};

void TestMainWindowCatalogue::init()
{
    QSettings().clear();
    set_default_settings();
    CurrentDeviceType = 0;
}

void TestMainWindowCatalogue::imageReachesDevice_data()
{
    QTest::addColumn<bool>("overRadio");
    QTest::addColumn<bool>("withDigest");
    QTest::newRow("bootloader") << false << false;
    QTest::newRow("bootloader, checksum in the catalogue") << false << true;
    QTest::newRow("in-band while the radio link is up") << true << true;
}

void TestMainWindowCatalogue::imageReachesDevice()
{
    QFETCH(bool, overRadio);
    QFETCH(bool, withDigest);

    Bench bench;
    const QByteArray image = firmwareImage(5000, 7);
    bench.server.setAnswer(kImagePath, HttpAnswer::ok(image));
    QVERIFY(bench.loadCatalogue(bench.server.url(kImagePath).toString(), withDigest ? sha256(image) : QByteArray()));
    QSignalSpy downloaded(bench.updater, &FirmwareUpdater::firmwareDownloaded);

    SimDevice sim(kKv32);
    Bench::prepare(sim, image.size());
    sim.setValue(ID_FSK_EXCHANGE, QByteArray(1, char(overRadio ? 1 : 0)));
    QVERIFY(connectWindowToSim(bench.window, sim));
    FindSettingRecord(ID_FSK_EXCHANGE)->storage[0] = overRadio ? 1 : 0;
    if (overRadio)
        QTest::ignoreMessage(QtDebugMsg, "file length 5000");

    // The automatic check after the first poll asks, and OK downloads.
    QVERIFY(downloaded.wait(30000));
    QCOMPARE(bench.prompts.execClasses, QStringList{QStringLiteral("FirmwareUpdateDialog")});
    if (overRadio) {
        QTRY_VERIFY_WITH_TIMEOUT(sim.fileComplete, 30000);
        QCOMPARE(sim.fileImage, image);
        QVERIFY(!sawBootloaderCommand(sim));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(sim.firmware.size(), image.size(), 30000);
        QCOMPARE(sim.firmware, image);
    }
    QCOMPARE(bench.firmwareBoxes(), 0);
}

void TestMainWindowCatalogue::faultsSendNothing_data()
{
    QTest::addColumn<QString>("url");       // empty: the server's image path
    QTest::addColumn<HttpAnswer>("answer"); // of the image path
    QTest::addColumn<bool>("badDigest");
    const QByteArray image = firmwareImage(5000, 7);
    QTest::newRow("404") << "" << HttpAnswer::error(404) << false;
    QTest::newRow("500") << "" << HttpAnswer::error(500) << false;
    QTest::newRow("empty 200") << "" << HttpAnswer::ok(QByteArray()) << false;
    QTest::newRow("short body") << "" << HttpAnswer::cutShort(image, 2000) << false;
    QTest::newRow("stall") << "" << HttpAnswer::stall(image, 2000) << false;
    QTest::newRow("redirect to file:") << "" << HttpAnswer::redirect("file:///etc/hostname") << false;
    QTest::newRow("length past 16 MiB") << "" << HttpAnswer::claimsLength(FirmwareUpdater::MaxFirmwareSize + 1)
                                        << false;
    QTest::newRow("endless body without a length") << "" << HttpAnswer::endless(-1) << false;
    QTest::newRow("checksum mismatch") << "" << HttpAnswer::ok(image) << true;
    QTest::newRow("file: URL in the catalogue") << "file:///etc/hostname" << HttpAnswer::ok(image) << false;
}

void TestMainWindowCatalogue::faultsSendNothing()
{
    QFETCH(QString, url);
    QFETCH(HttpAnswer, answer);
    QFETCH(bool, badDigest);

    Bench bench;
    const QByteArray image = firmwareImage(5000, 7);
    bench.server.setAnswer(kImagePath, answer);
    const QString imageUrl = url.isEmpty() ? bench.server.url(kImagePath).toString() : url;
    QVERIFY(bench.loadCatalogue(imageUrl, sha256(badDigest ? image + "x" : image)));

    SimDevice sim(kKv32);
    Bench::prepare(sim, image.size());
    QVERIFY(connectWindowToSim(bench.window, sim));

    QTRY_COMPARE_WITH_TIMEOUT(bench.firmwareBoxes(), 1, 30000);
    const RecordedMessage &box = bench.prompts.messages.last();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY2(box.text.startsWith(QLatin1String("The firmware could not be downloaded: ")), qPrintable(box.text));
    QVERIFY(!queuedUpdate(bench.window));
    QVERIFY(!bench.window.exchanger()->isFirmwareWaiting());
    QVERIFY(!sawBootloaderCommand(sim));
    QVERIFY(sim.fileImage.isEmpty());
}

void TestMainWindowCatalogue::deviceSwappedDuringDownload_data()
{
    QTest::addColumn<int>("otherType");
    QTest::addColumn<QByteArray>("otherEui"); // the DevEUI of the device connected in its place
    QTest::addColumn<bool>("sent");
    const QByteArray firstEui = QByteArray::fromHex("0011223344556677");
    QTest::newRow("another type") << int(kKv31) << QByteArray::fromHex("8899aabbccddeeff") << false;
    QTest::newRow("same type, another device") << int(kKv32) << QByteArray::fromHex("8899aabbccddeeff") << false;
    QTest::newRow("the same device again") << int(kKv32) << firstEui << true;
}

void TestMainWindowCatalogue::deviceSwappedDuringDownload()
{
    QFETCH(int, otherType);
    QFETCH(QByteArray, otherEui);
    QFETCH(bool, sent);
    Bench bench;
    const QByteArray image = firmwareImage(5000, 7);
    bench.server.setAnswer(kImagePath, HttpAnswer::held(image, 1000));
    QVERIFY(bench.loadCatalogue(bench.server.url(kImagePath).toString(), sha256(image)));
    // The body is held while the device is swapped, which on a loaded machine
    // takes longer than the short time-out the stall rows need.
    bench.updater->setTransferTimeout(30000);
    QSignalSpy downloaded(bench.updater, &FirmwareUpdater::firmwareDownloaded);

    auto first = std::make_unique<SimDevice>(kKv32);
    Bench::prepare(*first, image.size());
    first->setValue(ID_DEVEUI, QByteArray::fromHex("0011223344556677"));
    QSignalSpy asked(&bench.server, &LoopbackHttpServer::requested);
    QVERIFY(connectWindowToSim(bench.window, *first));
    QVERIFY(asked.wait(30000));
    QCOMPARE(asked.first().first().toString(), kImagePath);

    // Another device takes its place before the body has arrived, and has
    // been polled once (its DevEUI is known) when the body comes.
    bench.window.exchanger()->Disconnect();
    first.reset();
    SimDevice other{uint8_t(otherType)};
    Bench::prepare(other, image.size());
    other.setValue(ID_DEVEUI, otherEui);
    QSignalSpy polled(bench.window.exchanger(), &DeviceExchanger::StateLoaded);
    QVERIFY(connectWindowToSim(bench.window, other));
    QVERIFY(polled.wait(30000));
    bench.server.release();

    QVERIFY(downloaded.wait(30000));
    if (sent) {
        QTRY_COMPARE_WITH_TIMEOUT(other.firmware, image, 30000);
        return;
    }
    QCOMPARE(bench.firmwareBoxes(), 1);
    QCOMPARE(bench.prompts.messages.last().text, FirmwareUpdater::deviceChangedText());
    QVERIFY(!queuedUpdate(bench.window));
    QVERIFY(!bench.window.exchanger()->isFirmwareWaiting());
    QVERIFY(!sawBootloaderCommand(other));
}

// The update question is modal: it opens once the state answer that
// brought the version has been handled, never inside it, so the link goes
// on while it is open: a read queued then is sent once, answered, and the
// update command follows its answer.
void TestMainWindowCatalogue::questionOpensOnceTheAnswerIsHandled()
{
    Bench bench;
    const QByteArray image = firmwareImage(5000, 7);
    bench.server.setAnswer(kImagePath, HttpAnswer::ok(image));
    QVERIFY(bench.loadCatalogue(bench.server.url(kImagePath).toString(), sha256(image)));
    SimDevice sim(kKv32);
    Bench::prepare(sim, image.size());
    DeviceExchanger *link = bench.window.exchanger();
    bool handling = true;
    bool settled = false;
    int readsBefore = 0;
    bench.prompts.onExec = [&](QDialog *) {
        handling = link->isHandling();
        // The user reads the question while a read's answer comes late.
        readsBefore = int(sim.received.size());
        sim.delayAnswers = 1;
        link->LoadKeys();
        QTest::qWait(300);
        sim.sendDelayedAnswers();
        settled = QTest::qWaitFor(
            [link] { return link->pendingRequests().isEmpty() && !link->isWaitingForAnswer(); }, 30000);
        return int(QDialog::Accepted);
    };
    QVERIFY(connectWindowToSim(bench.window, sim, 3000));
    QTRY_COMPARE_WITH_TIMEOUT(sim.firmware.size(), image.size(), 30000);
    QVERIFY(!handling);
    QVERIFY(settled);
    QCOMPARE(sim.firmware, image);
    // Each key read once, then the update command.
    QStringList wire;
    for (qsizetype i = readsBefore; i < sim.received.size(); ++i)
        wire << LinkHarness::describe(sim.received.at(i));
    QCOMPARE(wire.mid(0, 6), QStringList({"R61", "R60", "R59", "R58", "R57", "C2"}));
}

int main(int argc, char *argv[])
{
    return runMainWindowTest<TestMainWindowCatalogue>(argc, argv);
}

#include "tst_mainwindow_catalogue.moc"
