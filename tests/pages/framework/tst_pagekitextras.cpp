// Kit pieces the interface-counter pages brought: untouched spin boxes and
// flags keep what they cannot show, the unsigned validator and page lists
// that follow the language.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

#include "fake_system.h"
#include "parameterids.h"
#include "settingbindings.h"
#include "translatedlist.h"
#include "unsignedvalidator.h"
#include "markingtranslator.h"

// Each slot checks one binding or helper against the shared settings image, reading it back with
// readField after collect() or after a direct call.
class TestPageKitExtras : public QObject
{
    Q_OBJECT

private slots:
    // Each test row starts from set_default_settings(), so a value one row writes does not carry
    // into the next.
    void init() { set_default_settings(); }

    void spinKeepsWhatItCannotShowUntilEdited_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("written");
        // A typed value of -1 means the box is left untouched. Here 0 is stored, the 2..15000
        // range shows it as 2, and collect() still writes back the stored 0.
        QTest::newRow("below range, untouched") << 0 << 2 << -1 << 0;
        QTest::newRow("above range, untouched") << 20000 << 15000 << -1 << 20000;
        // Once the user types a value, that value is written (14000) in place of the 20000 the box
        // could not show.
        QTest::newRow("above range, edited") << 20000 << 15000 << 14000 << 14000;
        // An in-range value that is edited (700 to 15000) is written as typed, including the
        // range's upper end.
        QTest::newRow("in range, edited") << 700 << 700 << 15000 << 15000;
    }

    void spinKeepsWhatItCannotShowUntilEdited()
    {
        QFETCH(int, stored);
        QFETCH(int, shown);
        QFETCH(int, typed);
        QFETCH(int, written);
        QSpinBox box;
        box.setRange(2, 15000);
        SettingBindings bindings;
        bindings.spin(&box, field(Param::INTERFACE_ANS_TIMEOUT));
        writeField(field(Param::INTERFACE_ANS_TIMEOUT), stored);
        bindings.fill();
        QCOMPARE(box.value(), shown);
        // Only rows with typed >= 0 touch the box; the rest exercise the untouched path.
        if (typed >= 0)
            box.setValue(typed);
        bindings.collect();
        QCOMPARE(readField(field(Param::INTERFACE_ANS_TIMEOUT)), std::optional<qint64>(written));
    }

    void doubleSpinKeepsWhatItCannotShowUntilEdited()
    {
        QDoubleSpinBox volts;
        volts.setDecimals(1);
        volts.setRange(0, 10);
        SettingBindings bindings;
        // The scale 1000 maps stored units to the shown value. Stored 3333 becomes 3333 / 1000 =
        // 3.333, which one decimal shows as 3.3.
        bindings.doubleSpin(&volts, field(Param::INTERFACE_ANS_TIMEOUT), 1000);
        writeField(field(Param::INTERFACE_ANS_TIMEOUT), 3333); // 3.333 V shows as 3.3
        bindings.fill();
        // A collect() straight after fill() must not round 3.3 back to 3300; the unshown 3333
        // survives.
        bindings.collect();
        QCOMPARE(readField(field(Param::INTERFACE_ANS_TIMEOUT)), std::optional<qint64>(3333));
        // After an edit the value scales back by the same factor: 2.5 * 1000 = 2500.
        volts.setValue(2.5);
        bindings.collect();
        QCOMPARE(readField(field(Param::INTERFACE_ANS_TIMEOUT)), std::optional<qint64>(2500));
    }

    // A whole-field check box (mask 0) treats any non-zero value as on and keeps it.
    void wholeFieldCheckKeepsAnyOnValue_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<int>("written");
        QTest::newRow("7 stays on") << 7 << true << true << 7;
        QTest::newRow("7 switched off") << 7 << true << false << 0;
        // Ticking a field that held 0 writes 1, while ticking one that already held 7 keeps 7.
        QTest::newRow("0 switched on") << 0 << false << true << 1;
        QTest::newRow("0 stays off") << 0 << false << false << 0;
    }

    void wholeFieldCheckKeepsAnyOnValue()
    {
        QFETCH(int, stored);
        QFETCH(bool, ticked);
        QFETCH(bool, tick);
        QFETCH(int, written);
        QCheckBox box;
        SettingBindings bindings;
        // Mask 0 makes the check box stand for the whole field rather than a bit within it.
        bindings.check(&box, field(Param::TIMESTAMP_IN_TR_CHANNEL), 0);
        writeField(field(Param::TIMESTAMP_IN_TR_CHANNEL), stored);
        bindings.fill();
        QCOMPARE(box.isChecked(), ticked);
        box.setChecked(tick);
        bindings.collect();
        QCOMPARE(readField(field(Param::TIMESTAMP_IN_TR_CHANNEL)), std::optional<qint64>(written));
    }

    void unsignedValidatorStopsAtItsMaximum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        // Empty text is Intermediate, not Invalid, so the user can clear the field while typing.
        QTest::newRow("empty") << "" << int(QValidator::Intermediate);
        QTest::newRow("2^32-1") << "4294967295" << int(QValidator::Acceptable);
        // 4294967296 is one past the 0xFFFFFFFF maximum and is rejected outright.
        QTest::newRow("2^32") << "4294967296" << int(QValidator::Invalid);
        QTest::newRow("eleven digits") << "10000000000" << int(QValidator::Invalid);
        QTest::newRow("sign") << "-1" << int(QValidator::Invalid);
        QTest::newRow("letter") << "12a" << int(QValidator::Invalid);
        // Leading zeros do not count against the maximum; "000042" is the value 42.
        QTest::newRow("leading zeros") << "000042" << int(QValidator::Acceptable);
    }

    void unsignedValidatorStopsAtItsMaximum()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        UnsignedValidator validator(0xFFFFFFFFu);
        // The cursor position validate() takes; every row starts it at 0.
        int pos = 0;
        QCOMPARE(int(validator.validate(text, pos)), state);
        uint64_t value = 0;
        // parse() succeeds only where validate() says Acceptable, so empty text fails to parse
        // even though it is Intermediate.
        QCOMPARE(UnsignedValidator::parse(text, 0xFFFFFFFFu, &value), state == QValidator::Acceptable);
        // The full 64-bit range parses without overflow.
        QVERIFY(UnsignedValidator::parse(QStringLiteral("18446744073709551615"), ~uint64_t(0), &value));
        QCOMPARE(value, ~uint64_t(0));
        // One past the 64-bit maximum must fail rather than wrap around to 0.
        QVERIFY(!UnsignedValidator::parse(QStringLiteral("18446744073709551616"), ~uint64_t(0), &value));
    }

    void translatedListFollowsTheLanguage()
    {
        QWidget page;
        auto *list = new QComboBox(&page);
        // fill() stores the context and source strings with each item, and the items carry the
        // codes 1 and 2 as data.
        TranslatedList::fill(list, "KV33", {{1, QT_TRANSLATE_NOOP("KV33", "Pulse")}, {2, QT_TRANSLATE_NOOP("KV33", "Guard")}});
        // This item does not come from fill(), so retranslate() must leave its text alone.
        list->addItem(QStringLiteral("own"), 3);
        list->setCurrentIndex(1);
        MarkingTranslator marking;
        QCoreApplication::installTranslator(&marking);
        // retranslate() is given the page, not the list, and reaches the combo box beneath it.
        TranslatedList::retranslate(&page);
        // The translator is removed before the checks; the texts stay as retranslate() set them.
        QCoreApplication::removeTranslator(&marking);
        // The expected texts show the marking translator's output as ~context~source.
        QCOMPARE(list->itemText(0), QStringLiteral("~KV33~Pulse"));
        QCOMPARE(list->itemText(1), QStringLiteral("~KV33~Guard"));
        QCOMPARE(list->itemText(2), QStringLiteral("own"));
        // Retranslating keeps the selection and the item data.
        QCOMPARE(list->currentIndex(), 1);
        QCOMPARE(list->itemData(1).toInt(), 2);
    }
};

QTEST_MAIN(TestPageKitExtras)
#include "tst_pagekitextras.moc"
