/*
 * Tests WrongParamFilter. Its verify passes a log line carrying the exact marker "NorqKvP: wrong
 * param id" only the first time its id is seen, and holds back later lines with the same id. Lines
 * without the marker always pass. The id is the first run of digits anywhere in the line.
 * findAndAppendId shares the same record of seen ids with verify.
 */
#include <QTest>

#include "wrongparamfilter.h"

class TestFilter : public QObject
{
    Q_OBJECT

private slots:
    void verifiesLines_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<bool>>("shown");
        const QString marker = QStringLiteral("NorqKvP: wrong param id");
        QTest::newRow("repeat is held back, other id passes once")
            << QStringList{marker + " 77", marker + " 77", marker + " 77", marker + " 78", marker + " 78"}
            << QList<bool>{true, false, false, true, false};
        QTest::newRow("line without marker records nothing")
            << QStringList{"param 77 read", "param 77 read", marker + " 77"} << QList<bool>{true, true, true};
        // A marker with no digits records nothing, so repeats of it keep passing.
        QTest::newRow("marker without digits") << QStringList{marker, marker + " ?"} << QList<bool>{true, true};
        QTest::newRow("marker is case-sensitive")
            << QStringList{"norqkvp: wrong param id 5", "norqkvp: wrong param id 5"} << QList<bool>{true, true};
        // The leading "[12]" makes 12 the recorded id, so the later line with id 12 is held back
        // while the next 77 passes.
        QTest::newRow("first digits anywhere in the line")
            << QStringList{"[12] " + marker + " 77", marker + " 12", marker + " 77"}
            << QList<bool>{true, false, true};
        // 99999999999 does not fit an int and is recorded as 0, so the following id 0 counts as a
        // repeat.
        QTest::newRow("id too long for an int reads as 0")
            << QStringList{marker + " 99999999999", marker + " 0"} << QList<bool>{true, false};
    }

    void verifiesLines()
    {
        QFETCH(QStringList, lines);
        QFETCH(QList<bool>, shown);
        WrongParamFilter filter;
        QList<bool> result;
        for (const QString &line : lines)
            result << filter.verify(line);
        QCOMPARE(result, shown);
    }

    void findAndAppendId()
    {
        WrongParamFilter filter;
        // findAndAppendId reports whether the id was already recorded and records it, so its first
        // call gives false and the second gives true.
        QCOMPARE(filter.findAndAppendId(5), false);
        QCOMPARE(filter.findAndAppendId(5), true);
        // An id recorded directly also silences a later marker line with that id.
        QCOMPARE(filter.verify(QStringLiteral("NorqKvP: wrong param id 5")), false);
    }
};

QTEST_MAIN(TestFilter)
#include "tst_filter.moc"
