// The multisensor and socket page NK0707 (37, 165, 200), the temperature
// sensor pages ZT71 (7) and ZT81 (195, 196) and the current-loop sensor page
// ZP71 (9), driven headless.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

#include <cstring>
#include <functional>
#include <memory>

#include "NK0707.h"
#include "ZP71.h"
#include "ZT71.h"
#include "ZT81.h"
#include "fake_system.h"
#include "imagesnapshot.h"
#include "inputssettingswidget.h"
#include "pageedits.h"
#include "pageroundtrip.h"
#include "parameterids.h"
#include "settingbindings.h"
#include "settingsblock.h"
#include "widgetlookup.h"

// Registered so PageAction, a callable taking the page widget, can be a QTest data column in
// guards_data.
Q_DECLARE_METATYPE(PageAction)

namespace {

// Maps a device code to its page class. NK0707 and ZT81 each serve several codes and take the code
// to pick their variant. Codes outside these cases give nullptr.
std::unique_ptr<DevicesInterface> makePage(int code)
{
    switch (code) {
    case DEV_NK0707:
    case DEV_NK0707_V2:
    case DEV_SMART_OVRA:
        return std::make_unique<NK0707>(EDeviceType(code));
    case DEV_ZT71:
        return std::make_unique<ZT71>();
    case DEV_ZT81:
    case DEV_ZT71_V2:
        return std::make_unique<ZT81>(EDeviceType(code));
    case DEV_ZP71:
        return std::make_unique<ZP71>();
    }
    return nullptr;
}

// Writes raw bytes into the global DeviceSettings image at a byte offset.
void put(int offset, const QByteArray &bytes) { std::memcpy(DeviceSettings + offset, bytes.constData(), size_t(bytes.size())); }
// Writes value as width little-endian bytes, the form the tests compare against after collect.
void put(int offset, int width, qint64 value) { put(offset, littleEndian(value, width)); }
QByteArray bytesAt(int offset, int width) { return QByteArray(reinterpret_cast<const char *>(DeviceSettings) + offset, width); }

// Reads width little-endian bytes from the highest byte down, then sign-extends when the top bit
// is set. For example, width 2 with bytes 0x38 0xFF gives raw 0xFF38, whose bit 15 is set, so the
// result is -200. With 0x18 0x01 it gives 280.
qint64 get(int offset, int width)
{
    quint64 raw = 0;
    for (int i = width - 1; i >= 0; --i)
        raw = raw << 8 | DeviceSettings[offset + i];
    if ((raw >> (8 * width - 1)) & 1)
        raw |= ~quint64(0) << (8 * width);
    return qint64(raw);
}

// Writes into the state image through the field table by parameter id, so tests need no state
// offsets.
void putState(uint16_t id, qint64 value) { writeField(field(id), value); }

// The page of `code` at a current level, filled from the factory values
// with `stored` (offset, width, value, ...) put over them.
std::unique_ptr<DevicesInterface> filledPage(int code, const QList<int> &stored)
{
    // The level is set before settle and the stored values are put after it. The triples therefore
    // override whatever the settled images hold, and the fill then shows them.
    std::unique_ptr<DevicesInterface> page = makePage(code);
    page->setFirmwareVersion(3);
    settle(*page);
    // Only whole offset, width, value triples are applied; a trailing partial triple is ignored.
    for (int i = 0; i + 2 < stored.size(); i += 3)
        put(stored[i], stored[i + 1], stored[i + 2]);
    page->fillCurrentDevSettings();
    return page;
}

// What a widget shows, as text.
QString shownText(const QWidget *page, const QString &name)
{
    // Checks the widget types in turn and reads each one's visible value. A spin box gives its
    // number, and a check box gives "ticked" or "clear". Any other widget is read as a QLabel.
    QWidget *widget = child<QWidget>(page, qPrintable(name));
    if (auto *box = qobject_cast<QComboBox *>(widget))
        return box->currentText();
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        return QString::number(spin->value());
    if (auto *check = qobject_cast<QCheckBox *>(widget))
        return check->isChecked() ? QStringLiteral("ticked") : QStringLiteral("clear");
    return static_cast<QLabel *>(widget)->text();
}

// The user's edits, finished as when the cursor leaves the field.
PageAction type(const char *name, const char *text)
{
    // setText emits neither textEdited nor editingFinished, so both are emitted by hand. The page
    // then sees a finished user edit, even though the text skipped the validator. The "light 70000
    // set" row relies on that.
    return [=](QWidget *page) {
        QLineEdit *edit = child<QLineEdit>(page, name);
        edit->setText(QString::fromUtf8(text));
        emit edit->textEdited(edit->text());
        emit edit->editingFinished();
    };
}

// Typed key by key, as the edit's validator lets each key through.
PageAction keys(const char *name, const char *text)
{
    // Selecting all first makes the first key replace the text. Each key then passes the
    // validator, so a refused key is dropped. For example, "70000" in a CO2 edit capped at 10000
    // ends as "7000".
    return [=](QWidget *page) {
        QLineEdit *edit = child<QLineEdit>(page, name);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
        emit edit->editingFinished();
    };
}

PageAction spinTo(const char *name, int value)
{
    return [=](QWidget *page) {
        // setValue emits valueChanged only; editingFinished is emitted by hand so the page treats
        // the change as a finished edit.
        QSpinBox *box = child<QSpinBox>(page, name);
        box->setValue(value);
        emit box->editingFinished();
    };
}

PageAction tick(const char *name)
{
    // setChecked(true) emits toggled, which is enough for these check boxes; a box already ticked
    // would emit nothing.
    return [=](QWidget *page) { child<QCheckBox>(page, name)->setChecked(true); };
}

PageAction onInput(int input, std::function<void(const InputForms &)> set)
{
    // Inputs are counted from 1 in the tests and from 0 in inputForms.
    return [=](QWidget *page) { set(page->findChild<InputsSettingsWidget *>()->inputForms(input - 1)); };
}

QList<SettingEdit> nk0707Edits(bool socket)
{
    // Each SettingEdit pairs an action with the bytes it must write: offset, width and value. A
    // time zone is written as its offset in minutes, so "UTC+05:45" gives 5*60+45 = 345. A
    // one-byte -5 is stored as its two's complement.
    QList<SettingEdit> edits{
        SettingEdit(pick("Multisensor_CollectionPeriodBox", "5 minutes"), 62, 1, 5),
        SettingEdit(pick("Multisensor_TransmissionPeriodBox", "1 hour"), 60, 1, 1),
        SettingEdit(pick("Multisensor_TimeZoneBox", "UTC+05:45"), 126, 2, 345),
        SettingEdit(pick("Multisensor_TempHiThresoldBox", "30"), 397, 1, 30),
        SettingEdit(pick("Multisensor_TempLowThresoldBox", "-5"), 396, 1, -5),
        SettingEdit(pick("Multisensor_HumidHighThresoldBox", "60"), 395, 1, 60),
        SettingEdit(pick("Multisensor_HumidLowThresoldBox", "20"), 394, 1, 20),
        SettingEdit(type("Multisensor_CO2HighThresoldBox", "1500"), 515, 2, 1500),
        SettingEdit(type("Multisensor_CO2LowThresoldBox", "400"), 517, 2, 400),
    };
    // The socket variant has the phone and notification rows, and the sensor variant has the noise
    // and light rows. Each list holds only edits that variant shows.
    if (socket) {
        // Phone fields are 14 bytes. A shorter number is padded with zero bytes, so "+7" writes
        // '+', '7' and twelve zeros.
        edits << SettingEdit(type("socketTel1", "+79161234567"), 2967, QByteArray("+79161234567").leftJustified(14, '\0'))
              << SettingEdit(type("socketTel3", "+7"), 2995, QByteArray("+7").leftJustified(14, '\0'))
              << SettingEdit(pick("socketNotifyMethod", "SMS + call"), 3009, 1, 3);
    } else {
        edits << SettingEdit(pick("Multisensor_SensorsCollectionPeriodBox", "30 minutes"), 514, 1, 7)
              << SettingEdit(pick("Multisensor_NoiseHighThresoldBox", "100"), 523, 1, 100)
              << SettingEdit(pick("Multisensor_NoiseLowThresoldBox", "10"), 524, 1, 10)
              << SettingEdit(tick("Multisensor_ThresoldCheckbox"), 399, 1, 1)
              << SettingEdit(type("Multisensor_LightLowThresoldBox", "500"), 521, 2, 500)
              << SettingEdit(type("Multisensor_LightHighThresoldBox", "9000"), 519, 2, 9000);
    }
    return edits;
}

QList<SettingEdit> inputEdits(bool secondInput)
{
    // limit is the offset the more-than and less-than fields of input 1 count from: the check at
    // limit, the period at limit+1, and the 4-byte count at limit+7.
    const int limit = 2481;
    QList<SettingEdit> edits{
        SettingEdit(onInput(1, [](const InputForms &f) { choose(f.countAt, QStringLiteral("open")); }), 2525, 1, 2),
        // An edited pulse is written alone: the pause nobody touched stays
        // at the settled 0, though it shows 2.
        SettingEdit(onInput(1, [](const InputForms &f) { f.pulseDuration->setValue(300); }), 2413, 2, 300),
        SettingEdit(onInput(1, [](const InputForms &f) { f.moreThanCheck->setChecked(true); }), limit, 1, 1),
        SettingEdit(onInput(1, [](const InputForms &f) { choose(f.moreThanPeriod, QStringLiteral("15 seconds")); }), limit + 1,
             1, 9),
        SettingEdit(onInput(1, [](const InputForms &f) { f.lessThanCount->setValue(7); }), limit + 7, 4, 7),
    };
    // Only the two-input ZT81 gets the input-2 edits. Input 2's pause sits at 2419, right after
    // its pulse at 2417.
    if (secondInput) {
        edits << SettingEdit(onInput(2, [](const InputForms &f) { choose(f.mode, QStringLiteral("Guard")); }), 2478, 1, 2)
              << SettingEdit(onInput(2, [](const InputForms &f) { f.pauseDuration->setValue(1500); }), 2419, 2, 1500);
    }
    return edits;
}

QList<SettingEdit> editsFor(int code)
{
    // Codes with no case, such as 165, give no edits. roundTripIsByteExact does not list 165
    // either.
    switch (code) {
    case DEV_NK0707:
        return nk0707Edits(false);
    case DEV_SMART_OVRA:
        return nk0707Edits(true);
    case DEV_ZT71:
        return {SettingEdit(pick("ZT71_GuardInput1Setting", "open"), 2525, 1, 2),
                SettingEdit(pick("ZT71_TempHiThresholdBox", "30"), 397, 1, 30),
                SettingEdit(pick("ZT71_TempLowThresholdBox", "-20"), 396, 1, -20),
                SettingEdit(tick("ZT71_InstantSendCheckBox"), 399, 1, 1),
                SettingEdit(pick("ZT71_TransmissionPeriod", "6 hours"), 60, 1, 2),
                SettingEdit(pick("ZT71_CollectionPeriodBox", "15 minutes"), 62, 1, 6),
                SettingEdit(pick("ZT71_CollectionPeriodOutOfThresholdBox", "12 hours"), 398, 1, 3),
                SettingEdit(pick("ZT71_TimeZoneBox", "UTC-03:30"), 126, 2, -210)};
    case DEV_ZT81:
        return QList<SettingEdit>{SettingEdit(pick("ZT81_TransmissionPeriod", "15 seconds"), 60, 1, 9),
                           SettingEdit(pick("ZT81_CollectionPeriodBox", "9 hours"), 62, 1, 16),
                           SettingEdit(pick("ZT81_TimeZoneBox", "UTC+03:00"), 126, 2, 180),
                           SettingEdit(pick("ZT81_CollectionPeriodOutOfThresholdBox", "3 hours"), 398, 1, 15),
                           SettingEdit(tick("ZT81_InstantSendCheckBox"), 399, 1, 1),
                           SettingEdit(spinTo("zt81Input1Bottom", -20), 2651, 2, -20),
                           SettingEdit(spinTo("zt81Input1Upper", 50), 2655, 2, 50),
                           SettingEdit(spinTo("zt81Input2Bottom", 10), 2653, 2, 10),
                           SettingEdit(spinTo("zt81Input2Upper", 60), 2657, 2, 60)}
               + inputEdits(true);
    // The same widget names as the ZT81 store elsewhere here: the input-1 limits go to the
    // one-byte fields 396 and 397 instead of the two-byte fields at 2651 and 2655.
    case DEV_ZT71_V2:
        return QList<SettingEdit>{SettingEdit(pick("ZT81_TransmissionPeriod", "2 minutes"), 60, 1, 12),
                           SettingEdit(pick("ZT81_TimeZoneBox", "UTC-12:00"), 126, 2, -720),
                           SettingEdit(spinTo("zt81Input1Bottom", -10), 396, 1, -10),
                           SettingEdit(spinTo("zt81Input1Upper", 40), 397, 1, 40),
                           SettingEdit(pick("zt71ProtocolVersion", "1.0"), 2643, 2, 0x0001)}
               + inputEdits(false);
    case DEV_ZP71:
        return {SettingEdit(pick("ZP71_TransmissionPeriod", "30 seconds"), 60, 1, 10),
                SettingEdit(pick("ZP71_CollectionPeriodBox", "3 minutes"), 62, 1, 13),
                SettingEdit(pick("ZP71_TimeZoneBox", "UTC+10:30"), 126, 2, 630),
                SettingEdit(spinTo("ZP71_HeatTime", 30), 121, 1, 30),
                SettingEdit(pick("ZP71_OutOfRangeCollectionPeriodBox", "1 minute"), 398, 1, 11),
                SettingEdit(tick("ZP71_InstantSendCheckBox"), 399, 1, 1),
                SettingEdit(spinTo("ZP71_CurrentHighThreshold", 1500), 499, 2, 1500),
                SettingEdit(spinTo("ZP71_CurrentLowThreshold", 1000), 497, 2, 1000),
                SettingEdit(pick("ZP71_PollingPeriod", "1 hour"), 2429, 1, 1),
                SettingEdit(spinTo("zp71CollectionOffset", 120), 2804, 2, 120),
                SettingEdit(spinTo("ZP71_NumMeasurments", 5), 3018, 1, 5),
                SettingEdit(pick("ZP71_GuardInput1Setting", "short and open"), 2525, 1, 3),
                SettingEdit(pick("ZP71_GuardInput2Setting", "open"), 2526, 1, 2)};
    }
    return {};
}

// QComboBox::itemData reads Qt::UserRole by default, so this lists the codes behind the rows in
// row order.
QList<int> itemData(const QComboBox *box)
{
    QList<int> data;
    for (int i = 0; i < box->count(); ++i)
        data << box->itemData(i).toInt();
    return data;
}

// isVisibleTo answers for pages that were never shown, which is most of them here.
bool shown(const QWidget *page, const char *name) { return child<QWidget>(page, name)->isVisibleTo(page); }

// The first argument of each sendCommandToDevice emission, as a plain int, in the order sent.
QList<int> commandsOf(const QSignalSpy &spy)
{
    QList<int> codes;
    for (const QList<QVariant> &signal : spy)
        codes << int(signal.first().value<kv_cmd_e>());
    return codes;
}

// The single item a withheld list shows at firmware level 0.
const QString kUpdateNote = QStringLiteral("Please, update device firmware");

} // namespace

class TestMultisensorPages : public QObject
{
    Q_OBJECT

private slots:
    // One row per code. 165, the second NK0707 variant, has no edit list and is not run here.
    void roundTripIsByteExact_data()
    {
        QTest::addColumn<int>("code");
        for (int code : {37, 200, 7, 195, 196, 9})
            QTest::addRow("code %d", code) << code;
    }

    // Fill then collect changes no byte; each edit writes exactly its bytes.
    void roundTripIsByteExact()
    {
        QFETCH(int, code);
        std::unique_ptr<DevicesInterface> page = makePage(code);
        page->resize(1280, 800);
        // A level above 0, as a current device reports: every field is in play.
        page->setFirmwareVersion(3);
        PageRoundTrip::run(*page, uint8_t(code));
        // Stops when the round trip has already failed, so the edit checks don't pile more
        // failures on the same cause.
        if (QTest::currentTestFailed())
            return;
        // Each edit from editsFor is then run against the same page.
        checkEdits(*page, editsFor(code));
    }

    // The sensor module has no phone fields: whatever its hidden edits hold,
    // the socket's settings stay as they are.
    void sensorModuleLeavesThePhoneFields()
    {
        // Codes 37 and 165 are the sensor variants, whose phone rows are hidden.
        for (int code : {37, 165}) {
            std::unique_ptr<DevicesInterface> page = makePage(code);
            settle(*page);
            // The 43 bytes from 2967 cover the three 14-byte phone fields at 2967, 2981 and 2995,
            // plus the byte at 3009, which is then set to 9. None of this holds plain digits, so
            // the hidden edits show just "+".
            put(2967, QByteArray("\x01\x02+7916").leftJustified(43, '\x05'));
            put(3009, 1, 9);
            const ImageSnapshot stored;
            page->fillCurrentDevSettings();
            for (const char *name : {"socketTel1", "socketTel2", "socketTel3"}) {
                QCOMPARE(child<QLineEdit>(page.get(), name)->text(), QStringLiteral("+"));
                child<QLineEdit>(page.get(), name)->setText(QStringLiteral("+123"));
            }
            choose(combo(page.get(), "socketNotifyMethod"), QStringLiteral("Call"));
            // The hidden edits were changed and the notify method chosen, yet collect must leave
            // the whole image as the snapshot took it.
            page->collectNewDevSettings();
            QCOMPARE(ImageSnapshot::current(), stored.bytes());
        }
    }

    void phoneNumbers_data()
    {
        // stored is 17 bytes in the first row: 14 for TEL_1 with no zero byte, then "+44" running
        // into TEL_2. The edit must show only the first 14.
        QTest::addColumn<QByteArray>("stored");  // GSM_NOTIFY_TEL_1 and the start of TEL_2
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");      // empty: left untouched
        QTest::addColumn<QByteArray>("written"); // GSM_NOTIFY_TEL_1
        // Exactly 14 bytes, a plus and 13 digits, so the field holds no terminating zero.
        const QByteArray full("+7916123456789");
        const QByteArray empty(14, '\0');
        QTest::newRow("plus and 13 digits, untouched") << full + "+44" << QString::fromLatin1(full) << QString()
                                                        << full;
        QTest::newRow("plus and 13 digits typed") << empty << QStringLiteral("+") << QString::fromLatin1(full) << full;
        QTest::newRow("empty read, untouched") << empty << QStringLiteral("+") << QString() << empty;
        QTest::newRow("number cleared") << QByteArray("+7916").leftJustified(14, '\0') << QStringLiteral("+7916")
                                        << QStringLiteral("+") << empty;
        QTest::newRow("shorter number typed") << full << QString::fromLatin1(full) << QStringLiteral("+44")
                                              << QByteArray("+44").leftJustified(14, '\0');
    }

    // A phone edit holding no digit stores an all-zero field, never "+".
    void phoneNumbers()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QByteArray, written);
        NK0707 page(DEV_SMART_OVRA);
        settle(page);
        put(2967, stored);
        // TEL_2 is kept so collect can be shown to write TEL_1's 14 bytes alone.
        const QByteArray following = bytesAt(2981, 14);
        page.fillCurrentDevSettings();
        QLineEdit *tel = child<QLineEdit>(&page, "socketTel1");
        QCOMPARE(tel->text(), shown);
        if (!typed.isEmpty()) {
            // selectAll and del clear the text, so keyClicks types into an empty edit under the
            // input mask.
            tel->selectAll();
            tel->del();
            QTest::keyClicks(tel, typed);
            QCOMPARE(tel->text(), typed);
        }
        page.collectNewDevSettings();
        QCOMPARE(bytesAt(2967, 14), written);
        QCOMPARE(bytesAt(2981, 14), following);
        page.fillCurrentDevSettings();
        // The refill shows "+" for an all-zero field and otherwise the stored text up to 14
        // characters.
        QCOMPARE(tel->text(), written.count('\0') == 14 ? QStringLiteral("+") : QString::fromLatin1(written.constData()).left(14));
    }

    // A phone field takes "+" and the digits 0 to 9: any other digit, typed
    // or pasted, is refused as it comes. A number the field cannot store (a
    // stored one in other digits the user edits on, too long in bytes)
    // refuses Apply and Export by the field's caption, and nothing of it is
    // written, nor the number before it.
    void phoneNumberTakesOnlyPlainDigits_data()
    {
        QTest::addColumn<QByteArray>("stored"); // GSM_NOTIFY_TEL_1
        QTest::addColumn<QString>("typed");     // at the end of what is shown; "\b" deletes
        QTest::addColumn<bool>("pasted");       // the text is pasted over all instead
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        const QByteArray number("+79123456789");
        const QString shown = QString::fromLatin1(number);
        // The plus is one byte and each of the six Arabic-Indic digits two, so 1 + 6*2 = 13 bytes
        // fit the 14-byte field. Two more ASCII digits make 15, which does not fit.
        const QByteArray arabic = QStringLiteral(u"+\u0667\u0669\u0661\u0662\u0663\u0664").toUtf8(); // 13 bytes
        QTest::newRow("plain digit typed") << number << "0" << false << shown + u'0' << false;
        QTest::newRow("plain digits pasted") << number << "+4412" << true << "+4412" << false;
        QTest::newRow("Arabic-Indic digits typed")
            << number << QStringLiteral(u"\u0667\u0669") << false << shown << false;
        QTest::newRow("superscript two typed") << number << QStringLiteral(u"\u00B2") << false << shown << false;
        QTest::newRow("Arabic-Indic digits pasted, 17 bytes")
            << number << QStringLiteral(u"+\u0667\u0669\u0661\u0662\u0663\u0664\u0665\u0666") << true << shown
            << false;
        QTest::newRow("full-width digit pasted") << number << QStringLiteral(u"+\uFF12") << true << shown << false;
        QTest::newRow("Devanagari digits pasted")
            << number << QStringLiteral(u"+\u0967\u0968") << true << shown << false;
        // Deleting one keeps the digits the field refuses, so the edited number is refused. The
        // stored bytes then stay as they were.
        QTest::newRow("stored Arabic-Indic digits, one deleted")
            << arabic << "\b" << false << QString::fromUtf8(arabic).chopped(1) << true;
        QTest::newRow("stored Arabic-Indic digits, two typed on: 15 bytes")
            << arabic << "56" << false << QString::fromUtf8(arabic) + QStringLiteral("56") << true;
    }

    void phoneNumberTakesOnlyPlainDigits()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        NK0707 page(DEV_SMART_OVRA);
        settle(page);
        put(2967, stored.leftJustified(14, '\0'));
        page.fillCurrentDevSettings();
        QLineEdit *tel = child<QLineEdit>(&page, "socketTel1");
        // The stored UTF-8 is shown as is, whatever its digits, until the user changes it.
        QCOMPARE(tel->text().toUtf8(), stored);
        if (pasted) {
            QGuiApplication::clipboard()->setText(typed);
            tel->selectAll();
            // A refused paste leaves the text unchanged. The rows with other digits expect the
            // stored number still shown.
            tel->paste();
        } else {
            // The cursor goes to the end so typed keys append, and Backspace removes the last
            // character.
            tel->setCursorPosition(int(tel->text().size()));
            if (typed == QLatin1String("\b"))
                QTest::keyClick(tel, Qt::Key_Backspace);
            else
                typeKeys(tel, typed);
        }
        QCOMPARE(tel->text(), shown);

        const QString problem = page.settingsProblem();
        // A refusal names the field's caption in quotes. Otherwise settingsProblem must be empty.
        QVERIFY2(problem.contains(QLatin1String("\"Tel. number 1\"")) == refused, qPrintable(problem));
        QCOMPARE(problem.isEmpty(), !refused);
        page.collectNewDevSettings();
        // Refused: the stored bytes stay. Accepted: the shown text's UTF-8, padded with zeros to
        // 14 bytes.
        QCOMPARE(bytesAt(2967, 14), (refused ? stored : shown.toUtf8()).leftJustified(14, '\0'));
    }

    void firmwareVariants_data()
    {
        QTest::addColumn<int>("code");
        // All levels but the last are set before the fill, and the last one after it. That tests
        // the lists being rebuilt on a level change.
        QTest::addColumn<QList<int>>("levels");   // given in turn; the settings are filled before the last
        QTest::addColumn<bool>("note");           // the withheld lists show the firmware note
        // An id alone means collect wrote the filled value A. "16=0" means it wrote 0 instead, and
        // an id not listed means B was left.
        QTest::addColumn<QStringList>("written"); // ids collect writes; "id=value" where it writes another value
        QTest::addColumn<QList<int>>("selfTests"); // commands a click on Start sends (NK0707)

        const QStringList zt71All{"16", "38", "49", "55", "78", "79", "80", "81"};
        QTest::newRow("ZT71 no level") << 7 << QList<int>{} << false << zt71All << QList<int>{};
        QTest::newRow("ZT71 level 0") << 7 << QList<int>{0} << true << QStringList{"16=0", "38"} << QList<int>{};
        QTest::newRow("ZT71 level 3") << 7 << QList<int>{3} << false << zt71All << QList<int>{};
        QTest::newRow("ZT71 level 0 then 3") << 7 << QList<int>{0, 3} << false << zt71All << QList<int>{};
        // A version the window cannot read (-1) counts as current firmware here...
        QTest::newRow("ZT71 level -1") << 7 << QList<int>{-1} << false << zt71All << QList<int>{};

        const QStringList zp71Every{"16", "38", "39", "48", "224", "309", "333"};
        const QStringList zp71All = zp71Every + QStringList{"49", "55", "78", "79", "85", "86"};
        QTest::newRow("ZP71 no level") << 9 << QList<int>{} << false << zp71Every << QList<int>{};
        QTest::newRow("ZP71 level 0") << 9 << QList<int>{0} << true
                                      << QStringList{"16=0", "38", "39", "48", "224=0", "309", "333"} << QList<int>{};
        QTest::newRow("ZP71 level 3") << 9 << QList<int>{3} << false << zp71All << QList<int>{};
        QTest::newRow("ZP71 level 0 then 3") << 9 << QList<int>{0, 3} << false << zp71All << QList<int>{};
        // ...and here as a level not known: nothing withheld, no newer setting written.
        QTest::newRow("ZP71 level -1") << 9 << QList<int>{-1} << false << zp71Every << QList<int>{};
        QTest::newRow("ZP71 level 0 then -1") << 9 << QList<int>{0, -1} << false << zp71Every << QList<int>{};
        QTest::newRow("ZP71 level 3 then -1") << 9 << QList<int>{3, -1} << false << zp71Every << QList<int>{};

        // For NK0707 only the Start button is checked: no command before any level is known, and
        // command 23 once one is.
        QTest::newRow("NK0707 Start before a level") << 37 << QList<int>{} << false << QStringList{} << QList<int>{};
        QTest::newRow("NK0707 Start after level 0") << 37 << QList<int>{0} << false << QStringList{} << QList<int>{23};
        QTest::newRow("Smart Ovra Start after level 3") << 200 << QList<int>{3} << false << QStringList{}
                                                        << QList<int>{23};
    }

    // Level 0 withholds lists and fields; leaving it brings the lists back
    // selected from the images, so no note's 0 is ever written for them.
    void firmwareVariants()
    {
        QFETCH(int, code);
        QFETCH(QList<int>, levels);
        QFETCH(bool, note);
        QFETCH(QStringList, written);
        QFETCH(QList<int>, selfTests);
        std::unique_ptr<DevicesInterface> page = makePage(code);
        settle(*page);

        // The multisensor page is checked only for what its Start button sends; the rows and lists
        // below apply to ZT71 and ZP71.
        if (code == DEV_NK0707 || code == DEV_SMART_OVRA) {
            QSignalSpy sent(page.get(), &DevicesInterface::sendCommandToDevice);
            for (int level : levels)
                page->setFirmwareVersion(level);
            QTest::mouseClick(button(page.get(), "Nk0707_StartSelfTest"), Qt::LeftButton);
            QCOMPARE(commandsOf(sent), selfTests);
            return;
        }

        // Two showable values per setting: A is filled, B stands in the
        // images when collect runs, so B left means not written.
        struct Row {
            uint16_t id;
            qint64 a;
            qint64 b;
        };
        QList<Row> rows{{Param::TRANS_PERIOD, 1, 3},        {Param::INPUT1_GUARD_MODE, 2, 3},
                        {Param::COLLECTION_PERIOD, 6, 7},   {Param::TIMEZONE, 180, 120},
                        {Param::ALARM_COLLECTION_PERIOD, 3, 2}, {Param::INSTANT_SEND, 1, 0}};
        struct List {
            QComboBox *box;
            uint16_t id;
        };
        QList<List> withheldLists;
        if (code == DEV_ZT71) {
            rows << Row{Param::TEMPERATURE_LIMIT_LOW, 10, 5} << Row{Param::TEMPERATURE_LIMIT_HIGH, 30, 20};
            withheldLists = {{combo(page.get(), "ZT71_TimeZoneBox"), Param::TIMEZONE},
                             {combo(page.get(), "ZT71_TransmissionPeriod"), Param::TRANS_PERIOD},
                             {combo(page.get(), "ZT71_CollectionPeriodBox"), Param::COLLECTION_PERIOD},
                             {combo(page.get(), "ZT71_TempLowThresholdBox"), Param::TEMPERATURE_LIMIT_LOW},
                             {combo(page.get(), "ZT71_TempHiThresholdBox"), Param::TEMPERATURE_LIMIT_HIGH}};
        } else {
            rows << Row{Param::INPUT2_GUARD_MODE, 3, 1} << Row{Param::ZP_HEAT_TIME, 30, 20}
                 << Row{Param::LIMIT_LOW, 1000, 900} << Row{Param::LIMIT_HIGH, 1500, 1400}
                 << Row{Param::POLLING_PERIOD, 2, 1} << Row{Param::OFFSET_COLLECTION_PERIOD, 120, 60}
                 << Row{Param::COUNT_CURRENT_MEASURMENT, 5, 7};
            withheldLists = {{combo(page.get(), "ZP71_TimeZoneBox"), Param::TIMEZONE},
                             {combo(page.get(), "ZP71_TransmissionPeriod"), Param::TRANS_PERIOD},
                             {combo(page.get(), "ZP71_PollingPeriod"), Param::POLLING_PERIOD},
                             {combo(page.get(), "ZP71_CollectionPeriodBox"), Param::COLLECTION_PERIOD}};
        }
        // Every row's A is put into the images before the fill, so a widget filled from them shows
        // A.
        for (const Row &row : rows)
            writeField(field(row.id), row.a);
        for (int i = 0; i < levels.size() - 1; ++i)
            page->setFirmwareVersion(levels[i]);
        page->fillCurrentDevSettings();
        if (!levels.isEmpty())
            page->setFirmwareVersion(levels.last());

        // A list takes input only where what it shows is written.
        for (const List &list : withheldLists) {
            // A withheld list holds exactly one item, the firmware note, and note says whether the
            // case expects that.
            QCOMPARE(list.box->count() == 1 && list.box->currentText() == kUpdateNote, note);
            // A list takes input only when no note is shown and collect writes its id.
            QCOMPARE(list.box->isEnabled(), !note && written.contains(QString::number(list.id)));
        }
        if (!note) {
            // Selected from the images: the time zone of A, not the note's 0.
            QCOMPARE(withheldLists.first().box->currentData().toInt(), 180);
            QCOMPARE(withheldLists.first().box->count(), 39);
        }

        // After touchEveryField, B is written over every row so that collect's result can be read.
        // A means written from the widgets. B means left. Anything else is recorded as id=value.
        touchEveryField(*page);
        for (const Row &row : rows)
            writeField(field(row.id), row.b);
        page->collectNewDevSettings();
        QStringList actual;
        for (const Row &row : rows) {
            const qint64 value = *readField(field(row.id));
            if (value == row.a)
                actual << QString::number(row.id);
            else if (value != row.b)
                actual << QStringLiteral("%1=%2").arg(row.id).arg(value);
        }
        // Both lists are sorted so that only which ids were written counts, not their order.
        actual.sort();
        written.sort();
        QCOMPARE(actual, written);
    }

    // At level 0 the guard stays usable and the out-of-range list, which that
    // firmware lacks, shows the collection period without taking input; the
    // thresholds never lose their selection while their lists are replaced.
    void levelZeroForms()
    {
        // The ZT71 is filled at an unknown level and only then set to level 0, so the lists are
        // replaced after the fill. The thresholds must still select their first item.
        ZT71 zt71;
        settle(zt71);
        zt71.fillCurrentDevSettings();
        zt71.setFirmwareVersion(0);
        for (const char *name : {"ZT71_TempLowThresholdBox", "ZT71_TempHiThresholdBox"})
            QCOMPARE(combo(&zt71, name)->currentIndex(), 0);
        QVERIFY(!child<QCheckBox>(&zt71, "ZT71_InstantSendCheckBox")->isEnabled());
        QVERIFY(combo(&zt71, "ZT71_GuardInput1Setting")->isEnabled());
        QVERIFY(!combo(&zt71, "ZT71_CollectionPeriodOutOfThresholdBox")->isEnabled());
        // A fill shows the collection period in the out-of-range list.
        put(62, 1, 7);
        zt71.fillCurrentDevSettings();
        QCOMPARE(combo(&zt71, "ZT71_CollectionPeriodOutOfThresholdBox")->currentText(), QStringLiteral("30 minutes"));
        QCOMPARE(combo(&zt71, "ZT71_TransmissionPeriod")->currentText(), kUpdateNote);

        ZP71 zp71;
        settle(zp71);
        // At level 0 the thresholds, instant send and out-of-range list are disabled, and the
        // guard for input 2 and the heat time stay usable.
        zp71.setFirmwareVersion(0);
        for (const char *name : {"ZP71_CurrentHighThreshold", "ZP71_CurrentLowThreshold", "ZP71_InstantSendCheckBox",
                                 "ZP71_OutOfRangeCollectionPeriodBox"})
            QVERIFY(!child<QWidget>(&zp71, name)->isEnabled());
        for (const char *name : {"ZP71_GuardInput2Setting", "ZP71_HeatTime"})
            QVERIFY(child<QWidget>(&zp71, name)->isEnabled());
        // A state poll with a newer level gives everything back.
        zp71.updateState(2);
        for (const char *name : {"ZP71_CurrentHighThreshold", "ZP71_CurrentLowThreshold", "ZP71_InstantSendCheckBox",
                                 "ZP71_PollingPeriod", "ZP71_OutOfRangeCollectionPeriodBox"})
            QVERIFY(child<QWidget>(&zp71, name)->isEnabled());
        QCOMPARE(itemData(combo(&zp71, "ZP71_PollingPeriod")), QList<int>({10, 11, 13, 5, 6, 7, 1, 2, 3, 4}));
    }

    // The pair given back when the level becomes known shows what the device
    // holds: that refill is no edit, so no rule waits to move it and an
    // untouched collect writes it back as read.
    void levelRefillIsNoEdit()
    {
        ZP71 zp71;
        // Both limits start at 0, and the page is filled before any level is known.
        writeField(field(Param::LIMIT_LOW), 0);
        writeField(field(Param::LIMIT_HIGH), 0);
        zp71.fillCurrentDevSettings();
        // A pair out of order arrives before the level does.
        writeField(field(Param::LIMIT_LOW), 1000);
        writeField(field(Param::LIMIT_HIGH), 900);
        zp71.setFirmwareVersion(3);
        auto *high = child<QSpinBox>(&zp71, "ZP71_CurrentHighThreshold");
        QVERIFY(high->isEnabled());
        // Focus plus editingFinished with no change in value must not count as an edit, so nothing
        // moves the pair.
        high->setFocus();
        emit high->editingFinished();
        const ImageSnapshot read;
        zp71.collectNewDevSettings();
        QCOMPARE(ImageSnapshot::current(), read.bytes());
        // The page's bindings record no edited id, so collect writes the refilled values back
        // unchanged.
        QCOMPARE(zp71.settingBindings().editedIds(), QList<uint16_t>{});
    }

    void guards_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<int>>("stored");     // offset, width, value, ... before the fill
        QTest::addColumn<PageAction>("action");     // after the fill; may be empty
        QTest::addColumn<QStringList>("shown");     // name, text, ...
        QTest::addColumn<QList<int>>("written");    // offset, width, value, ... after collect

        // An empty PageAction means only the fill is checked; guards() skips calling it.
        const PageAction none;
        // NK0707: the lists keep low < high one step apart.
        QTest::newRow("temperature low 40 over high 30")
            << 37 << QList<int>{396, 1, 10, 397, 1, 30} << pick("Multisensor_TempLowThresoldBox", "40")
            << QStringList{"Multisensor_TempLowThresoldBox", "40", "Multisensor_TempHiThresoldBox", "41"}
            << QList<int>{396, 1, 40, 397, 1, 41};
        QTest::newRow("humidity high 20 under low 50")
            << 165 << QList<int>{394, 1, 50, 395, 1, 70} << pick("Multisensor_HumidHighThresoldBox", "20")
            << QStringList{"Multisensor_HumidLowThresoldBox", "19", "Multisensor_HumidHighThresoldBox", "20"}
            << QList<int>{394, 1, 19, 395, 1, 20};
        QTest::newRow("light low 500 over high 300")
            << 37 << QList<int>{521, 2, 100, 519, 2, 300} << type("Multisensor_LightLowThresoldBox", "500")
            << QStringList{"Multisensor_LightLowThresoldBox", "500", "Multisensor_LightHighThresoldBox", "501"}
            << QList<int>{521, 2, 500, 519, 2, 501};
        // Read as 0, the high value pulls the low one to 0, which pushes it to 1.
        QTest::newRow("emptied high edit")
            << 37 << QList<int>{521, 2, 300, 519, 2, 900} << type("Multisensor_LightHighThresoldBox", "")
            << QStringList{"Multisensor_LightLowThresoldBox", "0", "Multisensor_LightHighThresoldBox", "1"}
            << QList<int>{521, 2, 0, 519, 2, 1};
        // A fill shows a pair as the device holds it; only the user's edit runs the rule.
        QTest::newRow("stored CO2 500/500")
            << 200 << QList<int>{517, 2, 500, 515, 2, 500} << none
            << QStringList{"Multisensor_CO2LowThresoldBox", "500", "Multisensor_CO2HighThresoldBox", "500"}
            << QList<int>{517, 2, 500, 515, 2, 500};
        // The 16-bit light fields: a correction stops at 65535.
        QTest::newRow("light low 65535")
            << 37 << QList<int>{521, 2, 100, 519, 2, 300} << type("Multisensor_LightLowThresoldBox", "65535")
            << QStringList{"Multisensor_LightLowThresoldBox", "65534", "Multisensor_LightHighThresoldBox", "65535"}
            << QList<int>{521, 2, 65534, 519, 2, 65535};
        QTest::newRow("stored light 65535/65535")
            << 37 << QList<int>{521, 2, 65535, 519, 2, 65535} << none
            << QStringList{"Multisensor_LightLowThresoldBox", "65535", "Multisensor_LightHighThresoldBox", "65535"}
            << QList<int>{521, 2, 65535, 519, 2, 65535};
        // The validator drops the fifth key, so "70000" ends as "7000".
        QTest::newRow("light 70000 typed")
            << 37 << QList<int>{521, 2, 5, 519, 2, 300} << keys("Multisensor_LightHighThresoldBox", "70000")
            << QStringList{"Multisensor_LightLowThresoldBox", "5", "Multisensor_LightHighThresoldBox", "7000"}
            << QList<int>{521, 2, 5, 519, 2, 7000};
        // CO2 thresholds go up to 10000 ppm: a key past that is refused
        // as typed, so what the edit shows is what goes out.
        QTest::newRow("CO2 70000 typed")
            << 200 << QList<int>{517, 2, 400, 515, 2, 1500} << keys("Multisensor_CO2HighThresoldBox", "70000")
            << QStringList{"Multisensor_CO2LowThresoldBox", "400", "Multisensor_CO2HighThresoldBox", "7000"}
            << QList<int>{517, 2, 400, 515, 2, 7000};
        QTest::newRow("CO2 10001 typed")
            << 37 << QList<int>{517, 2, 400, 515, 2, 1500} << keys("Multisensor_CO2HighThresoldBox", "10001")
            << QStringList{"Multisensor_CO2LowThresoldBox", "400", "Multisensor_CO2HighThresoldBox", "1000"}
            << QList<int>{517, 2, 400, 515, 2, 1000};
        QTest::newRow("CO2 low 10000")
            << 37 << QList<int>{517, 2, 400, 515, 2, 1500} << keys("Multisensor_CO2LowThresoldBox", "10000")
            << QStringList{"Multisensor_CO2LowThresoldBox", "9999", "Multisensor_CO2HighThresoldBox", "10000"}
            << QList<int>{517, 2, 9999, 515, 2, 10000};
        // type() skips the validator, so the edit shows 70000. That does not fit 16 bits, and both
        // stored values stay as read.
        QTest::newRow("light 70000 set") << 37 << QList<int>{521, 2, 100, 519, 2, 300}
                                         << type("Multisensor_LightHighThresoldBox", "70000")
                                         << QStringList{"Multisensor_LightHighThresoldBox", "70000"}
                                         << QList<int>{521, 2, 100, 519, 2, 300};

        // ZT71: the high list is set first, the low one second.
        QTest::newRow("ZT71 low 99") << 7 << QList<int>{396, 1, 0, 397, 1, 10} << pick("ZT71_TempLowThresholdBox", "99")
                                     << QStringList{"ZT71_TempLowThresholdBox", "99", "ZT71_TempHiThresholdBox", "100"}
                                     << QList<int>{396, 1, 99, 397, 1, 100};
        QTest::newRow("ZT71 high -54") << 7 << QList<int>{396, 1, 0, 397, 1, 10} << pick("ZT71_TempHiThresholdBox", "-54")
                                       << QStringList{"ZT71_TempLowThresholdBox", "-55", "ZT71_TempHiThresholdBox", "-54"}
                                       << QList<int>{396, 1, -55, 397, 1, -54};
        QTest::newRow("ZT71 stored 30/20") << 7 << QList<int>{396, 1, 30, 397, 1, 20} << none
                                           << QStringList{"ZT71_TempLowThresholdBox", "30", "ZT71_TempHiThresholdBox", "20"}
                                           << QList<int>{396, 1, 30, 397, 1, 20};
        // A stored value the list lacks shows no text and is written back unchanged, since no edit
        // ran the rule.
        QTest::newRow("ZT71 stored high -55") << 7 << QList<int>{396, 1, -40, 397, 1, -55} << none
                                              << QStringList{"ZT71_TempLowThresholdBox", "-40", "ZT71_TempHiThresholdBox", ""}
                                              << QList<int>{396, 1, -40, 397, 1, -55};
        QTest::newRow("ZT71 stored low 100") << 7 << QList<int>{396, 1, 100, 397, 1, 50} << none
                                             << QStringList{"ZT71_TempLowThresholdBox", "", "ZT71_TempHiThresholdBox", "50"}
                                             << QList<int>{396, 1, 100, 397, 1, 50};
        QTest::newRow("ZT71 defaults") << 7 << QList<int>{396, 1, -40, 397, 1, 85} << none
                                       << QStringList{"ZT71_TempLowThresholdBox", "-40", "ZT71_TempHiThresholdBox", "85"}
                                       << QList<int>{396, 1, -40, 397, 1, 85};

        // ZT81 with an NTC10000 on input 1 (-55 to 100), a pt1000 on input 2.
        const QList<int> ntc{2659, 1, 1, 2660, 1, 2, 2651, 2, 0, 2655, 2, 50};
        QTest::newRow("ZT81 lower to 100 under 50")
            << 195 << ntc << spinTo("zt81Input1Bottom", 100)
            << QStringList{"zt81Input1Bottom", "99", "zt81Input1Upper", "100"} << QList<int>{2651, 2, 99, 2655, 2, 100};
        // Both at the NTC10000 top of 100: no gap is possible, so equal values are kept.
        QTest::newRow("ZT81 both at the top")
            << 195 << ntc + QList<int>{2655, 2, 100} << spinTo("zt81Input1Bottom", 100)
            << QStringList{"zt81Input1Bottom", "100", "zt81Input1Upper", "100"} << QList<int>{2651, 2, 100, 2655, 2, 100};
        QTest::newRow("ZT81 both at the bottom")
            << 195 << ntc + QList<int>{2651, 2, -55} << spinTo("zt81Input1Upper", -55)
            << QStringList{"zt81Input1Bottom", "-55", "zt81Input1Upper", "-55"} << QList<int>{2651, 2, -55, 2655, 2, -55};
        QTest::newRow("ZT81 stored 50/30") << 195 << ntc + QList<int>{2651, 2, 50, 2655, 2, 30} << none
                                           << QStringList{"zt81Input1Bottom", "50", "zt81Input1Upper", "30"}
                                           << QList<int>{2651, 2, 50, 2655, 2, 30};
        QTest::newRow("ZT81 stored upper at the bottom") << 195 << ntc + QList<int>{2651, 2, 10, 2655, 2, -55} << none
                                                         << QStringList{"zt81Input1Bottom", "10", "zt81Input1Upper", "-55"}
                                                         << QList<int>{2651, 2, 10, 2655, 2, -55};
        // The spin box caps what it shows at the sensor's 100, yet the untouched 250 is written
        // back as read.
        QTest::newRow("ZT81 upper 250 with NTC10000") << 195 << ntc + QList<int>{2655, 2, 250} << none
                                                      << QStringList{"zt81Input1Upper", "100"}
                                                      << QList<int>{2651, 2, 0, 2655, 2, 250};
        QTest::newRow("ZT81 upper 250 with pt1000") << 195 << ntc + QList<int>{2653, 2, 20, 2657, 2, 250} << none
                                                    << QStringList{"zt81Input2Upper", "250"}
                                                    << QList<int>{2653, 2, 20, 2657, 2, 250};
        // The ZT71 v2 keeps input 1's limits in one-byte fields. 120 shows as 100 and goes back as
        // 120.
        QTest::newRow("ZT71 v2 upper 120") << 196 << QList<int>{2659, 1, 1, 396, 1, 10, 397, 1, 120} << none
                                           << QStringList{"zt81Input1Bottom", "10", "zt81Input1Upper", "100"}
                                           << QList<int>{396, 1, 10, 397, 1, 120};

        // ZP71 at a current level: low first, then high.
        QTest::newRow("ZP71 stored 1000/500") << 9 << QList<int>{497, 2, 1000, 499, 2, 500} << none
                                              << QStringList{"ZP71_CurrentLowThreshold", "1000", "ZP71_CurrentHighThreshold", "500"}
                                              << QList<int>{497, 2, 1000, 499, 2, 500};
        QTest::newRow("ZP71 low 2499") << 9 << QList<int>{497, 2, 400, 499, 2, 800}
                                       << spinTo("ZP71_CurrentLowThreshold", 2499)
                                       << QStringList{"ZP71_CurrentLowThreshold", "2499", "ZP71_CurrentHighThreshold", "2500"}
                                       << QList<int>{497, 2, 2499, 499, 2, 2500};
        QTest::newRow("ZP71 high 201") << 9 << QList<int>{497, 2, 400, 499, 2, 800}
                                       << spinTo("ZP71_CurrentHighThreshold", 201)
                                       << QStringList{"ZP71_CurrentLowThreshold", "200", "ZP71_CurrentHighThreshold", "201"}
                                       << QList<int>{497, 2, 200, 499, 2, 201};
        // The low spin box shows its minimum of 200 for a stored 0, and collect still writes back
        // 0.
        QTest::newRow("ZP71 stored low 0") << 9 << QList<int>{497, 2, 0, 499, 2, 800} << none
                                           << QStringList{"ZP71_CurrentLowThreshold", "200"}
                                           << QList<int>{497, 2, 0, 499, 2, 800};
    }

    void guards()
    {
        QFETCH(int, code);
        QFETCH(QList<int>, stored);
        QFETCH(PageAction, action);
        QFETCH(QStringList, shown);
        QFETCH(QList<int>, written);
        // Each case fills a fresh page, applies the action if any, compares the shown texts by
        // pairs, then compares the written bytes by triples.
        std::unique_ptr<DevicesInterface> page = filledPage(code, stored);
        if (action)
            action(page.get());
        for (int i = 0; i + 1 < shown.size(); i += 2)
            QCOMPARE(shownText(page.get(), shown[i]), shown[i + 1]);
        page->collectNewDevSettings();
        for (int i = 0; i + 2 < written.size(); i += 3)
            QCOMPARE(bytesAt(written[i], written[i + 1]), littleEndian(written[i + 2], written[i + 1]));
    }

    // A threshold left emptied or half-typed moves its partner on screen
    // before anything goes out: leaving the field moves it at once; an Apply
    // that finishes the edit itself (the cursor still in the field) refuses,
    // naming the fields that moved, and the next Apply writes what is shown.
    void partnerMovesOnScreenBeforeItGoesOut_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<int>>("stored");     // offset, width, value, ... before the fill
        QTest::addColumn<QString>("name");          // the field typed into
        QTest::addColumn<QString>("typed");         // over the whole text
        QTest::addColumn<bool>("left");             // the cursor leaves the field (Tab)
        QTest::addColumn<QStringList>("refusal");   // the captions the first Apply names
        QTest::addColumn<QStringList>("shown");     // name, text, ... before anything goes out
        QTest::addColumn<QList<int>>("written");    // offset, width, value, ... after collect

        // Light is stored as low 500 at 521 and high 800 at 519, and CO2 as low 400 at 517 and
        // high 1500 at 515.
        const QList<int> light{521, 2, 500, 519, 2, 800};
        const QList<int> co2{517, 2, 400, 515, 2, 1500};
        const QStringList lightZeroOne{"Multisensor_LightLowThresoldBox", "0", "Multisensor_LightHighThresoldBox", "1"};
        const QStringList co2ZeroOne{"Multisensor_CO2LowThresoldBox", "0", "Multisensor_CO2HighThresoldBox", "1"};
        const QStringList none;
        QTest::newRow("NK0707 light high emptied, left")
            << 37 << light << "Multisensor_LightHighThresoldBox" << "" << true << none << lightZeroOne
            << QList<int>{521, 2, 0, 519, 2, 1};
        QTest::newRow("NK0707 CO2 high emptied, left")
            << 37 << co2 << "Multisensor_CO2HighThresoldBox" << "" << true << none << co2ZeroOne
            << QList<int>{517, 2, 0, 515, 2, 1};
        QTest::newRow("NK0707 v2 CO2 high emptied, left")
            << 165 << co2 << "Multisensor_CO2HighThresoldBox" << "" << true << none << co2ZeroOne
            << QList<int>{517, 2, 0, 515, 2, 1};
        QTest::newRow("Ovra CO2 high emptied, left")
            << 200 << co2 << "Multisensor_CO2HighThresoldBox" << "" << true << none << co2ZeroOne
            << QList<int>{517, 2, 0, 515, 2, 1};
        QTest::newRow("NK0707 light high emptied, applied at once")
            << 37 << light << "Multisensor_LightHighThresoldBox" << "" << false
            << QStringList{"Light level low threshold", "Light level high threshold"} << lightZeroOne
            << QList<int>{521, 2, 0, 519, 2, 1};
        // Typing 7 over a high of 800 with the low at 10 moves the low to 6. Only the moved field,
        // the low, is named.
        QTest::newRow("NK0707 v2 light high 7, applied at once")
            << 165 << QList<int>{521, 2, 10, 519, 2, 800} << "Multisensor_LightHighThresoldBox" << "7" << false
            << QStringList{"Light level low threshold"}
            << QStringList{"Multisensor_LightLowThresoldBox", "6", "Multisensor_LightHighThresoldBox", "7"}
            << QList<int>{521, 2, 6, 519, 2, 7};
        QTest::newRow("NK0707 v2 CO2 low 2000, applied at once")
            << 165 << co2 << "Multisensor_CO2LowThresoldBox" << "2000" << false
            << QStringList{"CO2 level high threshold"}
            << QStringList{"Multisensor_CO2LowThresoldBox", "2000", "Multisensor_CO2HighThresoldBox", "2001"}
            << QList<int>{517, 2, 2000, 515, 2, 2001};
        // 300 is already below the high of 800, so Apply neither refuses nor moves anything.
        QTest::newRow("NK0707 light low 300, applied at once: nothing moves")
            << 37 << light << "Multisensor_LightLowThresoldBox" << "300" << false << none
            << QStringList{"Multisensor_LightLowThresoldBox", "300", "Multisensor_LightHighThresoldBox", "800"}
            << QList<int>{521, 2, 300, 519, 2, 800};

        // ZT-71 v2, an NTC10000 on its input.
        const QList<int> zt{2659, 1, 1, 396, 1, 22, 397, 1, 30};
        // Typing -5 over the upper value of 30 pulls the bottom value from 22 to -6.
        const QStringList ztMoved{"zt81Input1Bottom", "-6", "zt81Input1Upper", "-5"};
        QTest::newRow("ZT-71 v2 upper -5, left")
            << 196 << zt << "zt81Input1Upper" << "-5" << true << none << ztMoved << QList<int>{396, 1, -6, 397, 1, -5};
        QTest::newRow("ZT-71 v2 upper -5, applied at once")
            << 196 << zt << "zt81Input1Upper" << "-5" << false
            << QStringList{"Input 1, Bottom temperature treshold"} << ztMoved
            << QList<int>{396, 1, -6, 397, 1, -5};
    }

    void partnerMovesOnScreenBeforeItGoesOut()
    {
        QFETCH(int, code);
        QFETCH(QList<int>, stored);
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(bool, left);
        QFETCH(QStringList, refusal);
        QFETCH(QStringList, shown);
        QFETCH(QList<int>, written);
        std::unique_ptr<DevicesInterface> page = filledPage(code, stored);
        // The page is shown and made active so the typed field has focus, and Tab really leaves
        // it.
        page->show();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        const auto showsAll = [&] {
            for (int i = 0; i + 1 < shown.size(); i += 2) {
                if (shownText(page.get(), shown[i]) != shown[i + 1])
                    return false;
            }
            return true;
        };

        QWidget *typedInto = child<QWidget>(page.get(), qPrintable(name));
        typeOver(typedInto, typed);
        if (left) {
            QTest::keyClick(typedInto, Qt::Key_Tab);
            QVERIFY(showsAll());
        }
        // Processes pending events so that any work queued by the edit or by leaving the field has
        // run before Apply is checked.
        QCoreApplication::processEvents();

        const ImageSnapshot before;
        // settingsProblem may move partners on screen, but the snapshot proves it writes nothing
        // to the images.
        const QString problem = page->settingsProblem();
        QCOMPARE(ImageSnapshot::current(), before.bytes());
        for (const QString &caption : std::as_const(refusal))
            QVERIFY2(problem.contains(u'"' + caption + u'"'), qPrintable(problem));
        QCOMPARE(problem.isEmpty(), refusal.isEmpty());
        QVERIFY(showsAll());
        // What the refusal showed goes out with the next Apply.
        QCOMPARE(page->settingsProblem(), QString());
        page->collectNewDevSettings();
        for (int i = 0; i + 2 < written.size(); i += 3)
            QCOMPARE(bytesAt(written[i], written[i + 1]), littleEndian(written[i + 2], written[i + 1]));
        QVERIFY(showsAll());
    }

    void socketShowsItsOwnRows()
    {
        const char *const sensorOnly[] = {"nk07AlarmContainer",     "nk07LightContainer",     "nk07NoiseContainer",
                                          "nk07LightHighContainer", "nk07LightLowContainer",  "nk07NoiseHighContainer",
                                          "nk07NoiseLowContainer",  "nk07TiltAngleContainer", "nk07PollPeriodContainer"};
        // Codes 37 and 165 show the sensor rows and hide the GSM notification. Code 200 does the
        // reverse. The lists are the same for all three.
        for (int code : {37, 165, 200}) {
            NK0707 page{EDeviceType(code)};
            QCOMPARE(page.property("deviceType").toInt(), code);
            const bool socket = code == DEV_SMART_OVRA;
            for (const char *name : sensorOnly)
                QVERIFY2(shown(&page, name) != socket, name);
            QCOMPARE(shown(&page, "socketGsmNotification"), socket);
            QCOMPARE(itemData(combo(&page, "socketNotifyMethod")), QList<int>({0, 1, 2, 3}));
            QCOMPARE(itemData(combo(&page, "Multisensor_TransmissionPeriodBox")), QList<int>({5, 6, 7, 1, 2, 3, 4}));
            QCOMPARE(itemData(combo(&page, "Multisensor_SensorsCollectionPeriodBox")),
                     QList<int>({5, 6, 7, 1, 2, 3, 4}));
            QCOMPARE(combo(&page, "Multisensor_TempHiThresoldBox")->itemText(0), QStringLiteral("-9"));
            QCOMPARE(combo(&page, "Multisensor_TempLowThresoldBox")->itemText(94), QStringLiteral("84"));
            QCOMPARE(combo(&page, "Multisensor_NoiseHighThresoldBox")->count(), 110);
            // In a Qt input mask '0' is an optional ASCII digit, so the field takes "+" and up to
            // 13 digits, 14 characters in all.
            QCOMPARE(child<QLineEdit>(&page, "socketTel2")->inputMask(), QStringLiteral("+0000000000000"));
        }
    }

    void changeAppMod_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("selfTestShown");
        // Mode names match case-sensitively: "simple" is not recognized and keeps the mode set
        // before.
        QTest::newRow("Simple") << "Simple" << false;
        QTest::newRow("Advanced") << "Advanced" << true;
        QTest::newRow("simple") << "simple" << true;
    }

    // Only the multisensor page follows the mode; the others ignore it.
    void changeAppMod()
    {
        QFETCH(QString, mode);
        QFETCH(bool, selfTestShown);
        NK0707 page(DEV_NK0707);
        // Advanced is set first so "simple" can be seen to leave the self-test controls shown.
        page.changeAppMod(QStringLiteral("Advanced"));
        page.changeAppMod(mode);
        QCOMPARE(shown(&page, "Nk0707_SelfTestingLabel"), selfTestShown);
        QCOMPARE(shown(&page, "Nk0707_StartSelfTest"), selfTestShown);
        // A mode text other than the two keeps what the last one set.
        page.changeAppMod(QStringLiteral("Simple"));
        page.changeAppMod(mode);
        QCOMPARE(shown(&page, "Nk0707_StartSelfTest"), mode == QLatin1String("Advanced"));
    }

    void stateLabels_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("id");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        // Each row puts one state value and checks the label built from it. For example, a sensor
        // reading of 235 shows as 23.5 and -50 as -5. A LoRaWAN class of 1 shows CLASS A, and the
        // other values tried show CLASS C.
        QTest::newRow("humidity") << 37 << int(Param::EXT_HUMIDITY) << -5LL << "Multisensor_HumidityLabel" << "-5%";
        QTest::newRow("CO2") << 200 << int(Param::CO2_CONCENTRATION) << 65535LL << "Multisensor_CO2Label" << "65535 ppm";
        QTest::newRow("tilt") << 37 << int(Param::TILT_ANGLE) << -90LL << "Multisensor_TiltAngleLabel" << "-90°";
        QTest::newRow("battery power") << 37 << int(Param::POWER_STATUS) << 1LL << "Multisensor_PowerStateLabel"
                                       << "Battery power";
        QTest::newRow("external power") << 200 << int(Param::POWER_STATUS) << 2LL << "Multisensor_PowerStateLabel"
                                        << "External power";
        QTest::newRow("power 3") << 37 << int(Param::POWER_STATUS) << 3LL << "Multisensor_PowerStateLabel" << "N/A";
        QTest::newRow("noise") << 37 << int(Param::NOISE_LEVEL) << 255LL << "Multisensor_NoiseLevelLabel" << "255 dB";
        QTest::newRow("light") << 165 << int(Param::LIGHT_LEVEL) << 65535LL << "Multisensor_LightSensorLabel"
                               << "65535 lux";
        QTest::newRow("socket temperature") << 200 << int(Param::EXT_TEMPERATURE) << -100LL
                                            << "Multisensor_TemperatureLabel" << "Sensor breakage";
        QTest::newRow("NK battery") << 37 << int(Param::BATTERY_CHARGE) << 100LL << "Multisensor_BatteryLevelLabel"
                                    << "100%";
        QTest::newRow("ZT71 temperature") << 7 << int(Param::TEMPERATURE) << -1LL << "ZT71_Temperature" << "-1°C";
        QTest::newRow("ZT71 battery") << 7 << int(Param::BATTERY_CHARGE) << 87LL << "ZT71_BatteryLevel" << "87%";
        QTest::newRow("ZP71 class A") << 9 << int(Param::LORAWAN_CLASS) << 1LL << "ZP71LoRaWANClass" << "CLASS A";
        QTest::newRow("ZP71 class 0") << 9 << int(Param::LORAWAN_CLASS) << 0LL << "ZP71LoRaWANClass" << "CLASS C";
        QTest::newRow("ZP71 class 2") << 9 << int(Param::LORAWAN_CLASS) << 2LL << "ZP71LoRaWANClass" << "CLASS C";
        QTest::newRow("ZP71 temperature") << 9 << int(Param::TEMPERATURE) << 25LL << "ZP71Temperature" << "25°C";
        QTest::newRow("ZT81 battery 1") << 195 << int(Param::BATTERY_CHARGE_1) << 77LL << "ZT81_MainBattLevel" << "77%";
        QTest::newRow("ZT71 v2 battery") << 196 << int(Param::BATTERY_CHARGE) << 66LL << "ZT81_MainBattLevel" << "66%";
        QTest::newRow("ZT81 main battery") << 195 << int(Param::BATTERY_SELECT_1) << 0LL << "ZT81_BatteryType" << "main";
        QTest::newRow("ZT81 reserve battery") << 195 << int(Param::BATTERY_SELECT_1) << 1LL << "ZT81_BatteryType"
                                              << "reserve";
        // The shared labelling writes the charge there first, and 7 keeps it.
        QTest::newRow("ZT81 battery 7") << 195 << int(Param::BATTERY_SELECT_1) << 7LL << "ZT81_BatteryType" << "42%";
        QTest::newRow("ZT81 pulses 2") << 195 << int(Param::PULSE2_COUNT) << 4294967295LL << "ZT81_Pulses2"
                                       << "4294967295";
        QTest::newRow("ZT71 v2 pulses 1") << 196 << int(Param::PULSE1_COUNT) << 2147483648LL << "ZT81_Pulses1"
                                          << "2147483648";
        QTest::newRow("sensor 235") << 195 << int(Param::TEMPERATURE_SENSOR_1) << 235LL << "ZT81_SensorTemp1" << "23.5";
        QTest::newRow("sensor -50") << 195 << int(Param::TEMPERATURE_SENSOR_2) << -50LL << "ZT81_SensorTemp2" << "-5";
        QTest::newRow("sensor 1000") << 196 << int(Param::TEMPERATURE_SENSOR_1) << 1000LL << "ZT81_SensorTemp1" << "100";
        QTest::newRow("sensor 0") << 196 << int(Param::TEMPERATURE_SENSOR_1) << 0LL << "ZT81_SensorTemp1" << "0";
    }

    void stateLabels()
    {
        QFETCH(int, code);
        QFETCH(int, id);
        QFETCH(qint64, value);
        QFETCH(QString, label);
        QFETCH(QString, text);
        std::unique_ptr<DevicesInterface> page = makePage(code);
        // Clearing the state image keeps values put by an earlier row from leaking into this one.
        std::memset(DeviceState, 0, DEVICE_STATE_SIZE);
        // Battery charge is put first in every row, so the "ZT81 battery 7" row can see it reach
        // the battery type label.
        putState(Param::BATTERY_CHARGE, 42);
        putState(uint16_t(id), value);
        page->updateState(3);
        QCOMPARE(::label(page.get(), qPrintable(label)), text);
    }

    void zt81SensorTypes_data()
    {
        QTest::addColumn<int>("sensorType");
        QTest::addColumn<int>("lowest");  // of the lower box
        QTest::addColumn<int>("highest"); // of the upper box
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("caption");
        // Type 1 narrows the limits to -55..100. Types 0, 2 and 3 keep -60..300. Only 0 disables
        // the boxes, and 3 gets the "off" caption while staying enabled.
        QTest::newRow("off") << 0 << -60 << 300 << false << "Input 1 (off):";
        QTest::newRow("NTC10000") << 1 << -55 << 100 << true << "Input 1 (NTC10000):";
        QTest::newRow("pt1000") << 2 << -60 << 300 << true << "Input 1 (pt1000):";
        QTest::newRow("3") << 3 << -60 << 300 << true << "Input 1 (off):";
    }

    // The sensor type sets range, enabled state and caption; it is never written.
    void zt81SensorTypes()
    {
        QFETCH(int, sensorType);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        QFETCH(bool, enabled);
        QFETCH(QString, caption);
        ZT81 page(DEV_ZT81);
        settle(page);
        // From the form's ranges, or after a pt1000 widened them.
        put(2659, 1, sensorType == 0 ? 0 : 2);
        page.fillCurrentDevSettings();
        put(2659, 1, sensorType);
        // The limits 250 and 280 lie beyond the NTC10000 upper maximum of 100.
        put(2651, 2, 250);
        put(2655, 2, 280);
        page.fillCurrentDevSettings();
        auto *bottom = child<QSpinBox>(&page, "zt81Input1Bottom");
        auto *upper = child<QSpinBox>(&page, "zt81Input1Upper");
        QCOMPARE(bottom->minimum(), lowest);
        QCOMPARE(upper->maximum(), highest);
        QCOMPARE(bottom->isEnabled(), enabled);
        QCOMPARE(upper->isEnabled(), enabled);
        QCOMPARE(::label(&page, "zt81Input1Label"), caption);
        // Changing the type byte after the fill proves collect never writes it: 9 stays.
        put(2659, 1, 9);
        // Untouched, a limit the range cuts goes back as read.
        page.collectNewDevSettings();
        QCOMPARE(get(2659, 1), 9);
        // The upper value the NTC10000 range cut is untouched, so 280 goes back as read.
        QCOMPARE(get(2655, 2), 280);
    }

    void zt81Editions()
    {
        // Zeroing the images shows that constructing a ZT81 leaves input 1's type at 0, while a
        // ZT71 v2 sets it to 1.
        std::memset(DeviceSettings, 0, DEVICE_SETTINGS_SIZE);
        ZT81 zt81(DEV_ZT81);
        QCOMPARE(get(2659, 1), 0);
        QCOMPARE(zt81.property("deviceType").toInt(), 195);
        QVERIFY(!shown(&zt81, "zt81ExtSettings"));
        for (const char *name : {"ztBattType", "ztPulse2", "ztTemp2", "zt81Input2Label", "zt81Input2Upper"})
            QVERIFY2(shown(&zt81, name), name);
        QCOMPARE(::label(&zt81, "zt81Input1Label"), QStringLiteral("Input 1 (NTC10000):"));
        QCOMPARE(::label(&zt81, "zt81Input2Label"), QStringLiteral("Input 2 (off):"));
        auto *inputs = zt81.findChild<InputsSettingsWidget *>();
        QCOMPARE(inputs->parentWidget(), child<QWidget>(&zt81, "inputSettingsGroupZt81"));
        QVERIFY(inputs->inputForms(1).mode->isVisibleTo(&zt81));
        // Fifteen items in both the input's more-than period and the transmission period list.
        QCOMPARE(inputs->inputForms(0).moreThanPeriod->count(), 15);
        QCOMPARE(combo(&zt81, "ZT81_TransmissionPeriod")->count(), 15);

        ZT81 zt71v2(DEV_ZT71_V2);
        QCOMPARE(get(2659, 1), 1);
        QVERIFY(shown(&zt71v2, "zt81ExtSettings"));
        for (const char *name : {"ztBattType", "ztPulse2", "ztTemp2", "zt81Input2Label", "zt81Input2Upper",
                                 "zt81Input2Bottom"})
            QVERIFY2(!shown(&zt71v2, name), name);
        inputs = zt71v2.findChild<InputsSettingsWidget *>();
        QCOMPARE(inputs->inputsCount(), 2);
        QVERIFY(!inputs->inputForms(1).mode->isVisibleTo(&zt71v2));
        QCOMPARE(combo(&zt71v2, "zt71ProtocolVersion")->itemText(1), QStringLiteral("2.0"));
        // Whatever the images held, its one sensor is an NTC10000.
        zt71v2.fillCurrentDevSettings();
        QCOMPARE(child<QSpinBox>(&zt71v2, "zt81Input1Upper")->maximum(), 100);
        QCOMPARE(::label(&zt71v2, "zt81Input1Label"), QStringLiteral("Input 1 (NTC10000):"));

        // Neither reset asks anything; each names its input.
        QSignalSpy sent(&zt81, &DevicesInterface::sendCommandToDevice);
        // The two resets are pressed in reverse order, and the commands arrive in that order with
        // no dialog between them.
        emit button(&zt81, "zt81pulses2reset")->pressed();
        emit button(&zt81, "zt81pulses1reset")->pressed();
        QCOMPARE(commandsOf(sent), QList<int>({CMD_RESET_PULSE_COUNTER_2, CMD_RESET_PULSE_COUNTER_1}));
    }

    // Input fields nobody edited go back as read, even where the editor
    // shows them otherwise (a pulse filter of 0 shows as 2); an edited one is
    // written, its neighbour in the record stays as read.
    void zt81UntouchedInputsStay()
    {
        // Both the ZT81 and the ZT71 v2 keep input fields nobody edited as they were read.
        for (int code : {195, 196}) {
            ZT81 page{EDeviceType(code)};
            settle(page);
            // Zeroes both inputs' pulse and pause fields: input 1 at 2413 and 2415, input 2 at
            // 2417 and 2419.
            put(2413, QByteArray(8, '\0'));  // both inputs' pulse filters
            put(2478, 1, 7);                  // input 2's mode: no such item
            const ImageSnapshot stored;
            page.fillCurrentDevSettings();
            auto *inputs = page.findChild<InputsSettingsWidget *>();
            QCOMPARE(inputs->inputForms(0).pulseDuration->value(), 2);
            page.collectNewDevSettings();
            QCOMPARE(ImageSnapshot::current(), stored.bytes());
            inputs->inputForms(0).pauseDuration->setValue(40);
            page.collectNewDevSettings();
            // Only the edited pause at 2415 becomes 40. The pulse beside it stays 0, though the
            // form shows 2.
            QCOMPARE(bytesAt(2413, 4), littleEndian(0, 2) + littleEndian(40, 2));
            QCOMPARE(bytesAt(2417, 4), QByteArray(4, '\0'));
        }
    }

    // A stored version no item carries shows none and goes back as it was.
    void protocolVersionKept()
    {
        ZT81 page(DEV_ZT71_V2);
        settle(page);
        // Settle leaves bytes 0x02 0x01 here, and no list item carries that value, so the list
        // shows no selection.
        QCOMPARE(bytesAt(2643, 2), QByteArray("\x02\x01", 2));
        page.fillCurrentDevSettings();
        QCOMPARE(combo(&page, "zt71ProtocolVersion")->currentIndex(), -1);
        page.collectNewDevSettings();
        QCOMPARE(bytesAt(2643, 2), QByteArray("\x02\x01", 2));
        choose(combo(&page, "zt71ProtocolVersion"), QStringLiteral("2.0"));
        page.collectNewDevSettings();
        // "2.0" is written as 2 in little-endian form, and "1.0" as 1 in the edits above.
        QCOMPARE(bytesAt(2643, 2), QByteArray("\x02\x00", 2));

        // The ZT-81 has no such setting.
        ZT81 zt81(DEV_ZT81);
        settle(zt81);
        // The ZT81 has no such setting, so even a chosen version leaves the bytes as settle left
        // them.
        choose(combo(&zt81, "zt71ProtocolVersion"), QStringLiteral("1.0"));
        zt81.collectNewDevSettings();
        QCOMPARE(bytesAt(2643, 2), QByteArray("\x02\x01", 2));
    }

    void onlyOwnWidgetsCarryTheSharedNames_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("NK0707") << 37
                                << QStringList{"Multisensor_BatteryLevelLabel", "Multisensor_CollectionPeriodBox",
                                               "Multisensor_SensorsCollectionPeriodBox", "Multisensor_TemperatureLabel",
                                               "Multisensor_TimeZoneBox", "Multisensor_TransmissionPeriodBox"};
        QTest::newRow("ZT71") << 7
                              << QStringList{"ZT71_BatteryLevel", "ZT71_CollectionPeriodBox",
                                             "ZT71_CollectionPeriodOutOfThresholdBox", "ZT71_Temperature",
                                             "ZT71_TimeZoneBox", "ZT71_TransmissionPeriod"};
        QTest::newRow("ZT81") << 195
                              << QStringList{"ZT81_BatteryType", "ZT81_CollectionPeriodBox",
                                             "ZT81_CollectionPeriodOutOfThresholdBox", "ZT81_Temperature",
                                             "ZT81_TimeZoneBox", "ZT81_TransmissionPeriod"};
        QTest::newRow("ZP71") << 9
                              << QStringList{"ZP71BatteryLevel", "ZP71Temperature", "ZP71_CollectionPeriodBox",
                                             "ZP71_OutOfRangeCollectionPeriodBox", "ZP71_PollingPeriod",
                                             "ZP71_TimeZoneBox", "ZP71_TransmissionPeriod"};
    }

    // The shared routines find their widgets by these tokens; only the
    // widgets meant for them carry one, so no caption is overwritten.
    void onlyOwnWidgetsCarryTheSharedNames()
    {
        QFETCH(int, code);
        QFETCH(QStringList, named);
        std::unique_ptr<DevicesInterface> page = makePage(code);
        // Every widget carrying one of the shared name tokens must be exactly in the expected
        // list.
        QCOMPARE(widgetsWithSharedNames(page.get()), named);
    }

    void russianTexts()
    {
        QTranslator russian;
        // The Russian translation is installed before the pages are built, so they start out
        // translated.
        QVERIFY(russian.load(QStringLiteral(":/i18n/sensors_multi.qm")));
        QCoreApplication::installTranslator(&russian);
        NK0707 socket(DEV_SMART_OVRA);
        ZT71 zt71;
        ZT81 zt81(DEV_ZT81);
        ZP71 zp71;
        QCOMPARE(combo(&socket, "socketNotifyMethod")->itemText(3), QStringLiteral("СМС + звонок"));
        QCOMPARE(button(&socket, "Nk0707_StartSelfTest")->text(), QStringLiteral("Запустить"));
        // Level 0 replaces the time zone list with the translated firmware note.
        zt71.setFirmwareVersion(0);
        QCOMPARE(combo(&zt71, "ZT71_TimeZoneBox")->currentText(), QStringLiteral("Пожалуйста, обновите прошивку устройства"));
        QCOMPARE(::label(&zt81, "zt81Input2Label"), QStringLiteral("Вход 2 (выкл.):"));
        QCOMPARE(combo(&zp71, "ZP71_GuardInput2Setting")->itemText(2), QStringLiteral("замыкание и размыкание"));

        // Back to English on a language change; the note stays selected.
        QCoreApplication::removeTranslator(&russian);
        // removeTranslator posts LanguageChange events, and sendPostedEvents delivers them now so
        // the pages retranslate before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(combo(&socket, "socketNotifyMethod")->itemText(3), QStringLiteral("SMS + call"));
        QCOMPARE(combo(&zt71, "ZT71_TimeZoneBox")->currentText(), kUpdateNote);
        QCOMPARE(::label(&zt81, "zt81Input2Label"), QStringLiteral("Input 2 (off):"));
        QCOMPARE(combo(&zp71, "ZP71_GuardInput2Setting")->itemText(2), QStringLiteral("short and open"));
        // Leaving level 0 rebuilds the time zone list with its 39 items in place of the note.
        zt71.setFirmwareVersion(1);
        QCOMPARE(combo(&zt71, "ZT71_TimeZoneBox")->count(), 39);
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot as a
// test.
QTEST_MAIN(TestMultisensorPages)
#include "tst_multisensorpages.moc"
