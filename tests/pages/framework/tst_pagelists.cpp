// Lists and rules the pages share: the configurator time-out with its
// warning, the serial-line lists and the low/high threshold guards.
#include <QApplication>
#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QTest>

#include "finishededit.h"
#include "pageedits.h"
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
            typeOver(field, text);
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

    // An emptied field its validator holds unfinished moves its partner
    // once the cursor leaves it, on screen. What finishing an edit changes
    // counts as unshown until the program next waits for the user: the
    // click on a button that took the cursor out, or a finish asked for
    // with the cursor still in the field, learns which fields moved.
    void finishedEditsMoveThePartnerOnScreen()
    {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *low = new QLineEdit;
        auto *high = new QLineEdit;
        auto *button = new QPushButton;
        auto *spin = new QSpinBox;
        auto *cleared = new QSpinBox;
        for (QWidget *w : std::initializer_list<QWidget *>{low, high, button, spin, cleared})
            layout->addWidget(w);
        auto *range = new QIntValidator(1, 10000, &form);
        low->setValidator(range);
        high->setValidator(range);
        ThresholdGuard::keepOrdered(low, high, 10000);
        spin->setRange(-55, 100);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const auto reset = [&] {
            low->setText(QStringLiteral("500"));
            high->setText(QStringLiteral("800"));
            QCoreApplication::processEvents();
        };

        // Emptied and left: read as 0, the high value pulls the low one to
        // 0, which pushes it to 1. The next Apply sees it all shown.
        reset();
        typeOver(high, QString());
        QVERIFY(!high->hasAcceptableInput());
        QTest::keyClick(high, Qt::Key_Tab);
        QCOMPARE(low->text(), QStringLiteral("0"));
        QCOMPARE(high->text(), QStringLiteral("1"));
        QCoreApplication::processEvents();
        QCOMPARE(FinishedEdit::takeUnshownUnder(&form), QList<QWidget *>{});

        // The click on the button finishes the edit in the same event.
        reset();
        typeOver(high, QStringLiteral("7"));
        QList<QWidget *> atPress;
        const QMetaObject::Connection pressed = QObject::connect(
            button, &QPushButton::pressed, &form, [&] { atPress = FinishedEdit::takeUnshownUnder(&form); });
        QTest::mouseClick(button, Qt::LeftButton);
        QObject::disconnect(pressed);
        QCOMPARE(atPress, QList<QWidget *>{low});
        QCOMPARE(low->text(), QStringLiteral("6"));

        // The cursor left in the field: the finish is asked for.
        reset();
        typeOver(low, QStringLiteral("900"));
        FinishedEdit::finishUnder(&form);
        QCOMPARE(high->text(), QStringLiteral("901"));
        QCOMPARE(FinishedEdit::takeUnshownUnder(&form), QList<QWidget *>{high});
        QCOMPARE(FinishedEdit::takeUnshownUnder(&form), QList<QWidget *>{});

        // A spin box the user left half-typed shows its value again; one the
        // program cleared to show no value is no edit under way.
        spin->setValue(22);
        typeOver(spin, QStringLiteral("-"));
        QCOMPARE(spin->text(), QStringLiteral("-"));
        cleared->clear();
        FinishedEdit::finishUnder(&form);
        QCOMPARE(spin->text(), QStringLiteral("22"));
        QCOMPARE(cleared->text(), QString());
        QCOMPARE(FinishedEdit::takeUnshownUnder(&form), QList<QWidget *>{spin});
    }
};

QTEST_MAIN(TestPageLists)
#include "tst_pagelists.moc"
