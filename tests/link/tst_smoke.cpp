/*
 * Checks only that a Qt test binary builds, links and runs; its one test passes unconditionally.
 */
#include <QtTest>

class tst_smoke : public QObject
{
    Q_OBJECT
private slots:
    void buildRuns() { QVERIFY(true); }
};

QTEST_MAIN(tst_smoke)
#include "tst_smoke.moc"
