/*
 * Tests two dialogs through their child widgets. For FskKeyDialog, key presses go through
 * QTest::keyClicks, so the line edit's input mask filters them as it would a user's typing, and
 * getData returns the decoded key bytes. For InspectionDateDialog, dates are set on its date edit
 * and read back through getData. Each test reaches the edit with findChild, so it relies on the
 * first QLineEdit or QDateEdit found being the dialog's own field. A last data-driven test presses
 * each dialog's OK and Cancel buttons and checks the result and that the dialog closes.
 */
#include <QApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include "fskkeydialog.h"
#include "inspectiondatedialog.h"

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Only whole digit pairs decode. For example, 15 digits give 7 bytes with the last digit
    // dropped, and 5 digits give 2 bytes.
    void keyDecoding_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("full key, upper case") << "0123456789ABCDEF" << QByteArray::fromHex("0123456789abcdef");
        QTest::newRow("full key, lower case") << "0123456789abcdef" << QByteArray::fromHex("0123456789abcdef");
        // A missing digit must not shift the others into a plausible 8-byte key.
        QTest::newRow("15 digits") << "123456789ABCDEF" << QByteArray::fromHex("123456789ABCDE");
        QTest::newRow("5 digits") << "12345" << QByteArray::fromHex("1234");
        // The mask refuses G and Z, so only "12" reaches the field and one byte comes back.
        QTest::newRow("non-hex letters are refused by the mask") << "GZ12" << QByteArray::fromHex("12");
        // No digits give an empty array, not a key of zero bytes.
        QTest::newRow("empty") << "" << QByteArray();
    }

    void keyDecoding()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, key);
        FskKeyDialog dialog;
        auto *edit = dialog.findChild<QLineEdit *>();
        // Focus and a cursor at 0 make the typed digits fill the masked field from its first
        // position.
        edit->setFocus();
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, typed);
        QCOMPARE(dialog.getData(), key);
    }

    void setKeyShowsSelectedDigits()
    {
        FskKeyDialog dialog;
        auto *edit = dialog.findChild<QLineEdit *>();
        // The end bytes 00 and FF check that both extreme byte values print as two digits.
        const QByteArray key = QByteArray::fromHex("00a1b2c3d4e5f6ff");
        dialog.setKey(key);
        // setKey shows eight upper-case pairs joined by hyphens, and the next line checks that it
        // selects the whole text.
        QCOMPARE(edit->text(), QStringLiteral("00-A1-B2-C3-D4-E5-F6-FF"));
        QCOMPARE(edit->selectedText(), edit->text());
        QCOMPARE(dialog.getData(), key);

        // Typing over the selection replaces the whole key.
        QTest::keyClicks(edit, QStringLiteral("1122334455667788"));
        QCOMPARE(dialog.getData(), QByteArray::fromHex("1122334455667788"));

        // Zero bytes still print as "00" pairs rather than leaving the field blank.
        dialog.setKey(QByteArray(8, '\0'));
        QCOMPARE(edit->text(), QStringLiteral("00-00-00-00-00-00-00-00"));
    }

    // The page presets the key selected, the cursor at its end: a field too
    // narrow for it would scroll its first digits out of sight.
    void keyFieldShowsEveryDigit_data()
    {
        QTest::addColumn<int>("pointSize");
        // A point size of 0 keeps the application font unchanged.
        QTest::newRow("the program's font") << 0;
        QTest::newRow("a large font") << 16;
    }

    void keyFieldShowsEveryDigit()
    {
        QFETCH(int, pointSize);
        // A fixed style keeps the field's width and margins independent of the platform's default
        // style.
        QApplication::setStyle(QStringLiteral("Fusion"));
        const QFont before = QApplication::font();
        if (pointSize > 0) {
            QFont large = before;
            large.setPointSize(pointSize);
            QApplication::setFont(large);
        }
        // The guard puts the original font back however the test ends, so a failed compare cannot
        // leave the large font set for later tests.
        const auto restore = qScopeGuard([&before] { QApplication::setFont(before); });
        FskKeyDialog dialog;
        auto *edit = dialog.findChild<QLineEdit *>();
        dialog.setKey(QByteArray::fromHex("80D0B0E0F0A0C090"));
        dialog.show();
        // Widget geometry and text layout are only reliable once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const int middle = edit->height() / 2;
        // The left edge must map to position 0 and the right edge to the end of the text, so the
        // first and last digits are both on screen without scrolling.
        QCOMPARE(edit->cursorPositionAt(QPoint(0, middle)), 0);
        QCOMPARE(edit->cursorPositionAt(QPoint(edit->width() - 1, middle)), edit->text().size());
    }

    void inspectionDateRange()
    {
        InspectionDateDialog dialog;
        auto *edit = dialog.findChild<QDateEdit *>();
        // An untouched dialog returns 2020-01-01, the lowest date checked below.
        QCOMPARE(dialog.getData(), QDate(2020, 1, 1));

        edit->setDate(QDate(2031, 5, 17));
        QCOMPARE(dialog.getData(), QDate(2031, 5, 17));
        // 2254-01-01 is the highest date that still comes back unchanged.
        edit->setDate(QDate(2254, 1, 1));
        QCOMPARE(dialog.getData(), QDate(2254, 1, 1));

        // Dates outside what INSPECTION_DATE can hold end at the range.
        edit->setDate(QDate(2254, 1, 2));
        // One day past either end reads back as that end.
        QCOMPARE(dialog.getData(), QDate(2254, 1, 1));
        edit->setDate(QDate(2019, 12, 31));
        QCOMPARE(dialog.getData(), QDate(2020, 1, 1));
    }

    void buttonsAcceptAndReject_data()
    {
        QTest::addColumn<bool>("fskDialog");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("date ok") << false << int(QDialogButtonBox::Ok) << int(QDialog::Accepted);
        QTest::newRow("date cancel") << false << int(QDialogButtonBox::Cancel) << int(QDialog::Rejected);
        QTest::newRow("key ok") << true << int(QDialogButtonBox::Ok) << int(QDialog::Accepted);
        QTest::newRow("key cancel") << true << int(QDialogButtonBox::Cancel) << int(QDialog::Rejected);
    }

    void buttonsAcceptAndReject()
    {
        QFETCH(bool, fskDialog);
        QFETCH(int, button);
        QFETCH(int, result);
        // The dialogs are held through the QDialog base, so destruction goes through QDialog's
        // virtual destructor.
        std::unique_ptr<QDialog> dialog;
        if (fskDialog)
            dialog = std::make_unique<FskKeyDialog>();
        else
            dialog = std::make_unique<InspectionDateDialog>();
        // Neither dialog may show the title bar's context help button.
        QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
        // open() shows the dialog without blocking, unlike exec(), so the click below can run in
        // the same thread.
        dialog->open();
        // The button is stored as an int in the data row and converted back to a StandardButton
        // here.
        dialog->findChild<QDialogButtonBox *>()
            ->button(QDialogButtonBox::StandardButton(button))
            ->click();
        QCOMPARE(dialog->result(), result);
        // After accept or reject, the dialog must have hidden itself.
        QVERIFY(!dialog->isVisible());
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
