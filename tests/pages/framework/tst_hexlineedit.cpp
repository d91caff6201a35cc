/*
 * Tests HexLineEdit. It keeps only hex digits, raises them to upper case, and regroups them into
 * space-separated pairs counted from the end, so an odd count leaves a lone digit in front: "abc"
 * shows "A BC" and decodes to bytes 0A BC. data() and currentLength() report the decoded bytes.
 * Each edit, whether typed, inserted or set by the owner, must emit bytesChanged exactly once.
 * setMaxByteLength caps the byte count and sets the text limit to 3n−1 characters.
 */
#include <QtTest>
#include <QSignalBlocker>

#include "hexlineedit.h"

class tst_hexlineedit : public QObject
{
    Q_OBJECT
private slots:
    void regrouping_data();
    void regrouping();
    void typingInTurn();
    void limitAndEmpty();
    void ownerSetTextRegroups();
};

// An empty input means "press Backspace" instead of inserting text.
void tst_hexlineedit::regrouping_data()
{
    // maxBytes goes to setMaxByteLength, cursor is the position before the edit, and length is the
    // expected byte count, which is also checked against data().size().
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("afterCursor");
    QTest::addColumn<int>("length");

    QTest::newRow("first digit") << 0 << "" << 0 << "a" << "A" << 1 << 1;
    QTest::newRow("pair") << 0 << "A" << 1 << "b" << "AB" << 2 << 1;
    QTest::newRow("odd count splits the front") << 0 << "AB" << 2 << "c" << "A BC" << 4 << 2;
    // "12-34 zz5" keeps 12345, five digits, which shows as "1 23 45", three bytes.
    QTest::newRow("paste keeps digits only") << 0 << "" << 0 << "12-34 zz5" << "1 23 45" << 7 << 3;
    // "1" inserted after "AB C" gives the digits ABC1DEF. Seven digits regroup to "A BC 1D EF",
    // and the cursor lands after the 1 at position 6.
    QTest::newRow("digit inside a group") << 0 << "AB CD EF" << 4 << "1" << "A BC 1D EF" << 6 << 4;
    QTest::newRow("rejected letter keeps place") << 0 << "AB CD EF" << 4 << "g" << "AB CD EF" << 5 << 3;
    // Backspace at 3 removes only the blank after "AB". The digits are unchanged, so the text
    // regroups as before and the cursor moves back to 2.
    QTest::newRow("deleted blank joins nothing") << 0 << "AB CD EF" << 3 << "" << "AB CD EF" << 2 << 3;
    // Backspace at 4 removes the C. ABDEF regroups to "A BD EF", with the cursor at 3, after the
    // B.
    QTest::newRow("delete a digit regroups") << 0 << "AB CD EF" << 4 << "" << "A BD EF" << 3 << 3;
    QTest::newRow("lower case rises") << 0 << "" << 0 << "0a1b2c" << "0A 1B 2C" << 8 << 3;
    // Five digits fit the 5 characters of a 2-byte limit but not the
    // regrouped text: the surplus digit is dropped, not half a byte shown.
    QTest::newRow("clipped to limit") << 2 << "" << 0 << "ABCDE" << "AB CD" << 5 << 2;
    // Inserting "12" after the A would make five digits. The two-byte limit keeps four, so the
    // inserted 2 is dropped while the existing digits stay.
    QTest::newRow("insert at limit") << 2 << "AB C" << 1 << "12" << "A1 BC" << 2 << 2;
}

void tst_hexlineedit::regrouping()
{
    QFETCH(int, maxBytes);
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, input);
    QFETCH(QString, after);
    QFETCH(int, afterCursor);
    QFETCH(int, length);

    HexLineEdit edit;
    edit.setMaxByteLength(maxBytes);
    {
        const QSignalBlocker blocker(&edit);
        edit.setText(before);
    }
    edit.setCursorPosition(cursor);
    QSignalSpy spy(&edit, &HexLineEdit::bytesChanged);
    if (input.isEmpty())
        QTest::keyClick(&edit, Qt::Key_Backspace);
    else
        edit.insert(input);

    QCOMPARE(edit.text(), after);
    QCOMPARE(edit.cursorPosition(), afterCursor);
    QCOMPARE(edit.currentLength(), length);
    QCOMPARE(edit.data().size(), length);
    // Regrouping rewrites the text, yet the spy must see one bytesChanged per edit.
    QCOMPARE(spy.count(), 1);
}

void tst_hexlineedit::typingInTurn()
{
    HexLineEdit edit;
    // Keys arrive one at a time, so the text regroups after each key press.
    QTest::keyClicks(&edit, "abc");
    QCOMPARE(edit.text(), QString("A BC"));
    QCOMPARE(edit.data(), QByteArray::fromHex("0ABC"));
    QCOMPARE(edit.currentLength(), 2);
}

void tst_hexlineedit::limitAndEmpty()
{
    HexLineEdit edit;
    edit.setMaxByteLength(20);
    // 20 bytes need 20 pairs plus 19 blanks, which is 59 characters.
    QCOMPARE(edit.maxLength(), 59);
    QCOMPARE(edit.data(), QByteArray());
    QCOMPARE(edit.currentLength(), 0);

    // 70 typed digits stop at 40, the 20 bytes the limit allows.
    QTest::keyClicks(&edit, QString(70, QLatin1Char('7')));
    QCOMPARE(edit.text().size(), 59);
    QCOMPARE(edit.currentLength(), 20);
    QCOMPARE(edit.data(), QByteArray(20, char(0x77)));
}

void tst_hexlineedit::ownerSetTextRegroups()
{
    HexLineEdit edit;
    edit.setMaxByteLength(256);
    QSignalSpy spy(&edit, &HexLineEdit::bytesChanged);
    edit.setText(HexLineEdit::toHexText(QByteArray::fromHex("0103000A")));
    QCOMPARE(edit.text(), QString("01 03 00 0A"));
    // Text set by the owner regroups and signals once, just like typing.
    QCOMPARE(spy.count(), 1);
    edit.setText("1020304");
    // Seven unspaced digits get a lone front digit, and the value decodes with a leading zero
    // nibble as 01 02 03 04.
    QCOMPARE(edit.text(), QString("1 02 03 04"));
    QCOMPARE(edit.data(), QByteArray::fromHex("01020304"));
}

QTEST_MAIN(tst_hexlineedit)
#include "tst_hexlineedit.moc"
