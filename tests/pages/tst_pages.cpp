#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTest>

#include <functional>
#include <memory>

#include "Beacons.h"
#include "Betar.h"
#include "BQ0707.h"
#include "DW.h"
#include "DX0707.h"
#include "FSKDongle.h"
#include "FY0707.h"
#include "HLTQ4.h"
#include "JZ0707.h"
#include "KSEL.h"
#include "KV31.h"
#include "KV32.h"
#include "KV33.h"
#include "KV33v2.h"
#include "KV41_42.h"
#include "LW0707.h"
#include "LW0708.h"
#include "MBus.h"
#include "NK0707.h"
#include "NorqDLMS.h"
#include "OneWireBundle.h"
#include "PT0707.h"
#include "RMHLTR.h"
#include "RV4.h"
#include "SPBZiP.h"
#include "ZL71.h"
#include "ZN72.h"
#include "ZP71.h"
#include "ZT71.h"
#include "ZT81.h"
#include "fake_system.h"
#include "logbox.h"

using PageBuilder = std::function<DevicesInterface *(DevicesInterface *)>;
Q_DECLARE_METATYPE(PageBuilder)

namespace {

template <class Page>
PageBuilder typed(int code)
{
    return [code](DevicesInterface *parent) { return new Page(EDeviceType(code), parent); };
}

template <class Page>
PageBuilder untyped()
{
    return [](DevicesInterface *parent) { return new Page(parent); };
}

QByteArray images()
{
    return QByteArray(reinterpret_cast<char *>(LoRaWANSettings), LORAWAN_SETTINGS_SIZE) +
           QByteArray(reinterpret_cast<char *>(DeviceSettings), DEVICE_SETTINGS_SIZE) +
           QByteArray(reinterpret_cast<char *>(DeviceState), DEVICE_STATE_SIZE);
}

} // namespace

class TestPages : public QObject
{
    Q_OBJECT

private slots:
    void init() { set_default_settings(); }

    void everyPageBuildsAndKeepsTheImages_data()
    {
        QTest::addColumn<PageBuilder>("build");
        QTest::addColumn<QString>("className");
        const auto row = [](int code, PageBuilder build, const char *name) {
            QTest::addRow("%d %s", code, name) << build << QString::fromLatin1(name);
        };
        for (int code : {1, 129, 5})
            row(code, typed<KV31>(code), "KV31");
        for (int code : {2, 49, 130})
            row(code, typed<KV32>(code), "KV32");
        for (int code : {4, 3})
            row(code, typed<KV33>(code), "KV33");
        for (int code : {62, 179, 191})
            row(code, typed<KV33v2>(code), "KV33v2");
        for (int code : {10, 26})
            row(code, typed<KV41_42>(code), "KV41_42");
        row(18, untyped<RV4>(), "RV4");
        row(199, untyped<HLTQ4>(), "HLTQ4");
        row(28, untyped<RMHLTR>(), "RMHLTR");
        for (int code : {16, 50})
            row(code, typed<Betar>(code), "Betar");
        row(6, typed<MBus>(6), "MBus");
        row(14, typed<MBus>(6), "MBus");
        row(173, untyped<SPBZiP>(), "SPBZiP");
        row(188, untyped<NorqDLMS>(), "NorqDLMS");
        row(11, untyped<BQ0707>(), "BQ0707");
        row(8, untyped<DX0707>(), "DX0707");
        row(12, untyped<FY0707>(), "FY0707");
        row(27, untyped<JZ0707>(), "JZ0707");
        row(13, untyped<LW0707>(), "LW0707");
        row(55, untyped<LW0708>(), "LW0708");
        row(181, untyped<PT0707>(), "PT0707");
        for (int code : {37, 165, 200})
            row(code, typed<NK0707>(code), "NK0707");
        row(7, untyped<ZT71>(), "ZT71");
        for (int code : {195, 196})
            row(code, typed<ZT81>(code), "ZT81");
        row(9, untyped<ZP71>(), "ZP71");
        row(24, untyped<ZL71>(), "ZL71");
        row(202, untyped<ZL71>(), "ZL71");
        row(197, untyped<ZN72>(), "ZN72");
        for (int code : {19, 59, 192, 193, 194})
            row(code, typed<Beacons>(code), "Beacons");
        for (int code : {21, 29, 157})
            row(code, typed<DW>(code), "DW");
        row(201, untyped<KSEL>(), "KSEL");
        row(203, untyped<OneWireBundle>(), "OneWireBundle");
        row(57, untyped<FSKDongle>(), "FSKDongle");
    }

    void everyPageBuildsAndKeepsTheImages()
    {
        QFETCH(PageBuilder, build);
        QFETCH(QString, className);

        // A parent handed in is not taken: the main window owns its pages.
        auto parent = std::unique_ptr<DevicesInterface>(untyped<RV4>()(nullptr));
        std::unique_ptr<DevicesInterface> page(build(parent.get()));
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), className);
        QCOMPARE(page->parentWidget(), nullptr);
        QCOMPARE(page->deviceConnected, false);
        page->resize(1280, 800);
        page->show();

        // Stored values survive a full round of the page operations.
        const QByteArray before = images();
        page->fillCurrentDevSettings();
        page->setFirmwareVersion(0);
        page->updateState(100);
        page->changeAppMod(QStringLiteral("Advanced"));
        page->collectNewDevSettings();
        QCOMPARE(images(), before);
    }

    void logPages_data()
    {
        QTest::addColumn<PageBuilder>("build");
        QTest::addColumn<QString>("logBox");
        QTest::addColumn<int>("functionality");
        QTest::addColumn<int>("sensorRows");
        QTest::newRow("DW-2") << typed<DW>(29) << "DeviceOutput_2" << 1 << 10;
        QTest::newRow("KSEL") << untyped<KSEL>() << "DeviceOutput_2" << 1 << 10;
        QTest::newRow("cable, 10 sensors") << untyped<OneWireBundle>() << "DeviceOutput" << 0 << 10;
        QTest::newRow("cable, 30 sensors") << untyped<OneWireBundle>() << "DeviceOutput" << 1 << 30;
    }

    void logPages()
    {
        QFETCH(PageBuilder, build);
        QFETCH(QString, logBox);
        QFETCH(int, functionality);
        QFETCH(int, sensorRows);
        DeviceState[795] = uint8_t(functionality);
        std::unique_ptr<DevicesInterface> page(build(nullptr));
        auto *logPage = qobject_cast<LogStandInPage *>(page.get());
        QVERIFY(logPage);
        auto *box = page->findChild<QPlainTextEdit *>(logBox);
        QVERIFY(box);

        logPage->setLogs(QStringLiteral("first line"));
        logPage->setLogs(QStringLiteral("second line"));
        QCOMPARE(box->toPlainText(), QStringLiteral("first line\nsecond line"));
        logPage->clearOutput();
        QCOMPARE(box->toPlainText(), QString());
        // Only the newest lines stay.
        for (int i = 0; i < MaxLogLines + 3; ++i)
            logPage->setLogs(QStringLiteral("line %1").arg(i));
        QCOMPARE(box->blockCount(), MaxLogLines);
        QCOMPARE(box->document()->firstBlock().text(), QStringLiteral("line 3"));
        logPage->clearOutput();

        QSignalSpy order(logPage, &LogStandInPage::buttonEditOneWairePressed);
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("editOneWireSensors")),
                          Qt::LeftButton);
        QCOMPARE(order.size(), 1);
        QCOMPARE(order.first().first().toInt(), sensorRows);
    }

    void logFollowsEndOnlyWhileAutoscrolling()
    {
        DW page(EDeviceType(29));
        page.resize(400, 300);
        page.show();
        auto *box = page.findChild<QPlainTextEdit *>(QStringLiteral("DeviceOutput_2"));
        for (int i = 0; i < 200; ++i)
            page.setLogs(QStringLiteral("line %1").arg(i));
        QVERIFY(page.autoscroll());
        QCOMPARE(box->textCursor().position(), box->document()->characterCount() - 1);

        // The user drags the bar up: new text no longer moves the view.
        auto *bar = box->verticalScrollBar();
        bar->setSliderDown(true);
        bar->setSliderPosition(0);
        bar->setSliderDown(false);
        QVERIFY(!page.autoscroll());
        page.setLogs(QStringLiteral("more"));
        QCOMPARE(bar->value(), 0);

        bar->setSliderDown(true);
        bar->setSliderPosition(bar->maximum());
        bar->setSliderDown(false);
        QVERIFY(page.autoscroll());
    }

    void cableFirmwareButtons()
    {
        OneWireBundle page;
        QSignalSpy update(&page, &OneWireBundle::updateFirmware);
        QSignalSpy check(&page, &OneWireBundle::checkFirmwareUpdates);
        QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("UpdateFirmwareBtn")), Qt::LeftButton);
        QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("CheckUpdatesBtn")), Qt::LeftButton);
        QCOMPARE(update.size(), 1);
        QCOMPARE(check.size(), 1);
    }
};

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
