// Lists and rules the pages share: the configurator time-out with its
// warning, the serial-line lists and the low/high threshold guards.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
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
        // A list the program sets (a fill) moves nothing; the user's choice does.
        lowList.setCurrentIndex(low);
        QCOMPARE(highList.currentIndex(), high);
        emit lowList.activated(low);
        QCOMPARE(highList.currentIndex(), highAfter);
        // And the other way round: a high one below the low one pulls it down.
        if (highList.currentIndex() > 0) {
            highList.setCurrentIndex(1);
            emit highList.activated(1);
            QCOMPARE(lowList.currentIndex(), 1);
        }
    }

    // The pairs act on the number the user has finished (Return, or the
    // cursor leaving), never on a half-typed one nor on one a fill sets.
    void spinAndTextPairsStayInOrder()
    {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *low = new QSpinBox;
        auto *high = new QSpinBox;
        auto *lowText = new QLineEdit;
        auto *highText = new QLineEdit;
        for (QWidget *w : {static_cast<QWidget *>(low), static_cast<QWidget *>(high),
                           static_cast<QWidget *>(lowText), static_cast<QWidget *>(highText)})
            layout->addWidget(w);
        low->setRange(-40, 85);
        high->setRange(-40, 85);
        low->setValue(10);
        high->setValue(30);
        lowText->setText(QStringLiteral("100"));
        highText->setText(QStringLiteral("200"));
        ThresholdGuard::keepOrdered(low, high);
        ThresholdGuard::keepOrdered(lowText, highText, 65535);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const auto type = [](QWidget *field, const QString &text, Qt::Key finish) {
            field->setFocus();
            QTRY_VERIFY(field->hasFocus());
            if (auto *box = qobject_cast<QSpinBox *>(field))
                box->selectAll();
            else
                static_cast<QLineEdit *>(field)->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, finish);
        };

        // A fill (the program) leaves an upside-down pair as it came.
        high->setValue(5);
        QCOMPARE(low->value(), 10);
        high->setValue(30);

        type(high, QStringLiteral("35"), Qt::Key_Tab); // "3" would have pulled the low one to 2
        QCOMPARE(low->value(), 10);
        QCOMPARE(high->value(), 35);
        type(low, QStringLiteral("85"), Qt::Key_Return);
        QCOMPARE(high->value(), 85); // clamped: the edited one gives way
        QCOMPARE(low->value(), 84);
        type(high, QStringLiteral("-40"), Qt::Key_Tab);
        QCOMPARE(low->value(), -40);
        QCOMPARE(high->value(), -39);

        type(highText, QStringLiteral("500"), Qt::Key_Tab); // "5" would have pulled the low one to 4
        QCOMPARE(lowText->text(), QStringLiteral("100"));
        type(lowText, QStringLiteral("65535"), Qt::Key_Return);
        QCOMPARE(highText->text(), QStringLiteral("65535"));
        QCOMPARE(lowText->text(), QStringLiteral("65534"));
        type(highText, QStringLiteral("0"), Qt::Key_Tab);
        QCOMPARE(lowText->text(), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestPageLists)
#include "tst_pagelists.moc"
