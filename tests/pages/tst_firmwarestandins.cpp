#include <QSignalSpy>
#include <QTest>

#include "firmwareupdater.h"

class TestFirmwareStandIns : public QObject
{
    Q_OBJECT

private slots:
    void noUpdateFound_data()
    {
        QTest::addColumn<bool>("userAsked");
        QTest::newRow("check at connection") << false;
        QTest::newRow("check the user asked for") << true;
    }

    void noUpdateFound()
    {
        QFETCH(bool, userAsked);
        FirmwareUpdater updater;
        QStringList shown;
        updater.showInformation = [&shown](const QString &title, const QString &text) {
            shown << title << text;
        };
        QSignalSpy found(&updater, &FirmwareUpdater::updateFound);
        QSignalSpy downloaded(&updater, &FirmwareUpdater::firmwareDownloaded);

        updater.getFirmwaresList();
        updater.getNewerFirmware(QStringLiteral("KV-31 v1.5"), 1, userAsked);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().first().toBool(), false);
        QCOMPARE(downloaded.size(), 0);
        if (userAsked) {
            QCOMPARE(shown, (QStringList{QStringLiteral("Firmware update"),
                                         QStringLiteral("No updates were found for your device, most "
                                                        "likely you have the latest firmware installed")}));
        } else {
            QVERIFY(shown.isEmpty());
        }
    }
};

QTEST_MAIN(TestFirmwareStandIns)
#include "tst_firmwarestandins.moc"
