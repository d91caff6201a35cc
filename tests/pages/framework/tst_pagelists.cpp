// Lists and rules the pages share: the configurator time-out with its
// warning, the serial-line lists and the low/high threshold guards.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include "pagelists.h"

class TestPageLists : public QObject
{
    Q_OBJECT

private slots:
    void timeoutChoiceShowsTheWarning()
    {
        QWidget page;
        auto *box = new QComboBox(&page);
        auto *warning = new QWidget(&page);
        page.show();
        PageLists::configuratorTimeouts(box, warning);
        QCOMPARE(box->count(), 9);
        QCOMPARE(box->itemData(8).toInt(), 900);
        QVERIFY(!warning->isVisible());
        box->setCurrentIndex(3);
        QVERIFY(warning->isVisible());
    }

    void serialSpeedsByCode()
    {
        QComboBox all, from1200, from4800;
        PageLists::serialSpeeds(&all, PageLists::Speeds::All);
        PageLists::serialSpeeds(&from1200, PageLists::Speeds::From1200);
        PageLists::serialSpeeds(&from4800, PageLists::Speeds::From4800);
        QCOMPARE(all.count(), 11);
        QCOMPARE(all.itemData(0).toInt(), 8);
        QCOMPARE(from1200.itemText(0), QStringLiteral("1200"));
        QCOMPARE(from4800.itemText(0), QStringLiteral("4800"));
        QCOMPARE(from4800.itemData(from4800.count() - 1).toInt(), 7);
    }

    void listPairsStayInOrder_data()
    {
        QTest::addColumn<bool>("leftAlone");
        QTest::addColumn<int>("high");      // index the high list shows first (-1: none)
        QTest::addColumn<int>("low");       // the user's choice on the low list
        QTest::addColumn<int>("highAfter");
        QTest::newRow("raises the high one") << false << 2 << 5 << 5;
        QTest::newRow("in order: no move") << false << 6 << 5 << 6;
        QTest::newRow("no item takes part") << false << -1 << 0 << 0;
        QTest::newRow("left alone: raises") << true << 2 << 5 << 5;
        QTest::newRow("left alone: no item stays") << true << -1 << 4 << -1;
    }

    void listPairsStayInOrder()
    {
        QFETCH(bool, leftAlone);
        QFETCH(int, high);
        QFETCH(int, low);
        QFETCH(int, highAfter);
        QComboBox lowList, highList;
        for (int t = 0; t < 10; ++t) {
            lowList.addItem(QString::number(t), t);
            highList.addItem(QString::number(t + 1), t + 1);
        }
        lowList.setCurrentIndex(-1);
        highList.setCurrentIndex(high);
        ThresholdGuard::keepOrdered(&lowList, &highList,
                                    leftAlone ? ThresholdGuard::Unshown::LeftAlone : ThresholdGuard::Unshown::TakesPart);
        lowList.setCurrentIndex(low);
        QCOMPARE(highList.currentIndex(), highAfter);
        // And the other way round: a high one below the low one pulls it down.
        if (highList.currentIndex() > 0) {
            highList.setCurrentIndex(1);
            QCOMPARE(lowList.currentIndex(), 1);
        }
    }

    void spinAndTextPairsStayInOrder()
    {
        QSpinBox low, high;
        low.setRange(-40, 85);
        high.setRange(-40, 85);
        low.setValue(10);
        high.setValue(20);
        ThresholdGuard::keepOrdered(&low, &high);
        low.setValue(30);
        QCOMPARE(high.value(), 31);
        high.setValue(-40);
        QCOMPARE(low.value(), -40); // clamped: the chain stops at the end of the range
        QCOMPARE(high.value(), -39);

        QLineEdit lowText, highText;
        lowText.setText(QStringLiteral("100"));
        highText.setText(QStringLiteral("200"));
        ThresholdGuard::keepOrdered(&lowText, &highText, 65535);
        lowText.setText(QStringLiteral("65535"));
        QCOMPARE(highText.text(), QStringLiteral("65535"));
        QCOMPARE(lowText.text(), QStringLiteral("65534"));
        highText.setText(QStringLiteral("0"));
        QCOMPARE(lowText.text(), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestPageLists)
#include "tst_pagelists.moc"
