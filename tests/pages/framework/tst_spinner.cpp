/*
 * Qt Test cases for WaitingSpinnerWidget, each on its own stack-built spinner, checked through
 * public getters, a grab() of its painting, and the private QTimer found by findChild. Data-driven
 * rows pin how clamped line counts and revolutions per second set the timer interval. The rest
 * cover roundness and size limits, start and stop effects on the parent, the trail colour and
 * distance helpers, and the frameless-window constructor.
 */
#include <QImage>
#include <QTest>
#include <QTimer>

#include <cmath>

#include "waitingspinnerwidget.h"

namespace {
int interval(WaitingSpinnerWidget &spinner)
{
    // Takes the first QTimer child, so the spinner must own one; a null result would crash here.
    return spinner.findChild<QTimer *>()->interval();
}
} // namespace

class TestSpinner : public QObject
{
    Q_OBJECT

private slots:
    void startsHiddenWithDefaults()
    {
        QWidget parent;
        WaitingSpinnerWidget spinner(&parent);
        QCOMPARE(spinner.size(), QSize(40, 40));
        QCOMPARE(interval(spinner), 31);
        QCOMPARE(spinner.numberOfLines(), 20);
        QCOMPARE(spinner.roundness(), 100.0);
        QVERIFY(!spinner.isSpinning());
        QVERIFY(spinner.isHidden());
    }

    // The expected intervals fit 1000 / (clamped lines × clamped revolutions) ms, truncated: 12
    // lines at 1 turn give 83.3 → 83, and −4 lines clamp to 1, giving 1000 / (1 × 2) = 500.
    void timerInterval_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("revolutions");
        QTest::addColumn<int>("expectedLines");
        QTest::addColumn<int>("expectedInterval");
        QTest::newRow("main window spinner") << 12 << 1.0 << 12 << 83;
        QTest::newRow("fsk page spinner") << 8 << 1.0 << 8 << 125;
        QTest::newRow("no lines clamps to one") << 0 << 1.0 << 1 << 1000;
        QTest::newRow("negative lines clamp to one") << -4 << 2.0 << 1 << 500;
        // 100000 ms for 10 lines fits a revolution floor of 0.001: 1000 / (10 × 0.001).
        QTest::newRow("no revolutions clamps to the slowest turn") << 10 << 0.0 << 10 << 100000;
        QTest::newRow("negative revolutions too") << 10 << -1.0 << 10 << 100000;
        QTest::newRow("not a number too") << 10 << std::nan("") << 10 << 100000;
        // 1000 / (20 × 1e9) is far below 1 ms, yet the interval must stay at 1 rather than drop to
        // 0.
        QTest::newRow("very fast stays a timer") << 20 << 1e9 << 20 << 1;
    }

    void timerInterval()
    {
        QFETCH(int, lines);
        QFETCH(double, revolutions);
        QFETCH(int, expectedLines);
        QFETCH(int, expectedInterval);
        WaitingSpinnerWidget spinner(nullptr);
        spinner.setNumberOfLines(lines);
        spinner.setRevolutionsPerSecond(revolutions);
        QCOMPARE(spinner.numberOfLines(), expectedLines);
        QVERIFY(spinner.revolutionsPersSecond() > 0);
        QCOMPARE(interval(spinner), expectedInterval);
        // Painting a clamped ring must work as well.
        spinner.setColor(Qt::black);
        QVERIFY(!spinner.grab().isNull());
    }

    void roundnessAndSize()
    {
        WaitingSpinnerWidget spinner(nullptr);
        spinner.setRoundness(150);
        QCOMPARE(spinner.roundness(), 100.0);
        spinner.setRoundness(-5);
        QCOMPARE(spinner.roundness(), 0.0);
        spinner.setInnerRadius(15);
        // Both sizes fit a side of 2 × (inner radius + line length): 2 × (2 + 6) = 16.
        QCOMPARE(spinner.size(), QSize(50, 50));
        spinner.setLineLength(6);
        spinner.setInnerRadius(2);
        QCOMPARE(spinner.size(), QSize(16, 16));
    }

    void startAndStopToggleParent_data()
    {
        QTest::addColumn<bool>("disableParent");
        QTest::newRow("disabling parent") << true;
        QTest::newRow("leaving parent alone") << false;
    }

    void startAndStopToggleParent()
    {
        QFETCH(bool, disableParent);
        QWidget parent;
        parent.resize(801, 600);
        WaitingSpinnerWidget spinner(&parent, true, disableParent);
        auto *timer = spinner.findChild<QTimer *>();

        spinner.start();
        QVERIFY(spinner.isSpinning());
        QVERIFY(!spinner.isHidden());
        QVERIFY(timer->isActive());
        QCOMPARE(parent.isEnabled(), !disableParent);
        // Centred in the 801 × 600 parent: (801 − 40) / 2 = 380 with integer division, and (600 −
        // 40) / 2 = 280.
        QCOMPARE(spinner.pos(), QPoint(380, 280));

        spinner.start();
        QVERIFY(timer->isActive());

        spinner.stop();
        QVERIFY(!spinner.isSpinning());
        QVERIFY(spinner.isHidden());
        QVERIFY(!timer->isActive());
        QVERIFY(parent.isEnabled());
        // Stopping an already stopped spinner must still leave the parent enabled.
        spinner.stop();
        QVERIFY(parent.isEnabled());
    }

    void trailColours()
    {
        // The main window's look: 12 lines, 70 % trail, 15 % floor.
        const QColor black(0, 0, 0);
        QCOMPARE(WaitingSpinnerWidget::currentLineColor(0, 12, 70, 15, black), black);
        for (int d = 1; d <= 8; ++d) {
            const double alpha = WaitingSpinnerWidget::currentLineColor(d, 12, 70, 15, black).alphaF();
            // With 12 lines and a 70 % trail the fade covers distances 1 to 8: d = 8 gives 1 −
            // 0.85 × 8 / 9 ≈ 0.244, still above the 0.15 floor.
            QVERIFY2(std::abs(alpha - (1.0 - 0.85 * d / 9)) < 1e-3, qPrintable(QString::number(d)));
        }
        for (int d = 9; d <= 11; ++d)
            QVERIFY(std::abs(WaitingSpinnerWidget::currentLineColor(d, 12, 70, 15, black).alphaF() - 0.15) < 1e-3);
    }

    void distanceFromBrightLine()
    {
        // Counts from the first argument forward to the second, wrapping at the total: 5 to 2 over
        // 12 lines is 2 − 5 + 12 = 9.
        QCOMPARE(WaitingSpinnerWidget::lineCountDistanceFromPrimary(2, 5, 12), 3);
        QCOMPARE(WaitingSpinnerWidget::lineCountDistanceFromPrimary(5, 2, 12), 9);
        QCOMPARE(WaitingSpinnerWidget::lineCountDistanceFromPrimary(4, 4, 12), 0);
    }

    void framelessWindow()
    {
        QWidget parent;
        WaitingSpinnerWidget spinner(Qt::ApplicationModal, &parent, true, false);
        QVERIFY(spinner.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(spinner.windowModality(), Qt::ApplicationModal);
        QVERIFY(spinner.testAttribute(Qt::WA_TranslucentBackground));
    }
};

QTEST_MAIN(TestSpinner)
#include "tst_spinner.moc"
