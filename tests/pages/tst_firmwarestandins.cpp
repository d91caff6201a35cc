/*
 * Shows the file-server dialog with an address on a .invalid host and a password, checks that it
 * becomes visible, then closes it.
 */
#include <QTest>

#include "sftpdialog.h"

class TestFirmwareStandIns : public QObject
{
    Q_OBJECT

private slots:
    void fileServerWindowShows()
    {
        SftpDialog window(nullptr);
        window.address = QStringLiteral("user@host.invalid:44322");
        window.password = QStringLiteral("example");
        window.show();
        QVERIFY(window.isVisible());
        window.close();
    }
};

QTEST_MAIN(TestFirmwareStandIns)
#include "tst_firmwarestandins.moc"
