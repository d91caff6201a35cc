/*
 * Tests the region, keys, serial-number and about dialogs against the shared byte arrays
 * LoRaWANSettings and DeviceSettings. init refills both arrays with a known pattern before every
 * test, so each byte a dialog writes or leaves alone can be checked as hex. Each test builds a
 * dialog, finds its widgets by object name with child, edits them by setText or typed keys, clicks
 * a button, then checks result() and the bytes left behind. TestKeysWindow records error texts so
 * no message box blocks a test.
 */
#include <QtTest>

#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstring>

#include "aboutdialog.h"
#include "apptranslation.h"
#include "fake_system.h"
#include "keyssettingswindow.h"
#include "pageedits.h"
#include "regionsettingswindow.h"
#include "serialnumberdialog.h"

namespace {

// Copies size bytes from offset onward out of a raw settings array. There is no bounds check, so
// the caller keeps offset + size inside the array.
QByteArray bytes(const uint8_t *image, int offset, int size)
{
    return QByteArray(reinterpret_cast<const char *>(image + offset), size);
}

template <typename T>
T *child(QWidget *w, const char *name)
{
    // findChild searches all descendants by object name. A missing widget ends the whole run
    // through qFatal, because every caller dereferences the result at once.
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

// Answers the error boxes by recording their texts.
class TestKeysWindow : public KeysSettingsWindow
{
public:
    QStringList errors;
    // Records the texts in the order the dialog reports them; keysRefused compares that order.
    void ErrorMessage(const QString &text) override { errors << text; }
};

// The frequency plan starts 5 bytes into LoRaWANSettings. It holds 17 little-endian u32 records
// (68 bytes) and then the RX2 data-rate byte at plan offset 68, 69 bytes in all.
constexpr int PlanOffset = 5;
constexpr int PlanSize = 69;
// The key block is 60 bytes: AppEUI 8, AppKey, NwkSKey and AppSKey 16 each, and DevAddr 4, as
// keysEditsAtOffsets lays out.
constexpr int KeysSize = 60;

} // namespace

class tst_dialogs_shell : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void regionUnchangedRoundTrip_data();
    void regionUnchangedRoundTrip();
    void regionEditsAtOffsets();
    void regionFieldsTakeOnlyNineDigits();

    void keysShownAndRewritten();
    void keysEditsAtOffsets();
    void keysRefused_data();
    void keysRefused();
    void keysCancelStoresNothing();

    void serialNumberNeedsANumber();
    void serialNumberIsTheOneShown_data();
    void serialNumberIsTheOneShown();
    void aboutTexts();
    void aboutFitsItsText_data();
    void aboutFitsItsText();
};

void tst_dialogs_shell::init()
{
    // The uint8_t cast wraps the pattern mod 256. Neighbouring bytes always differ, so a write one
    // byte off shows in the hex comparison.
    for (int i = 0; i < LORAWAN_SETTINGS_SIZE; ++i)
        LoRaWANSettings[i] = uint8_t(0xA0 + i);
    for (int i = 0; i < DEVICE_SETTINGS_SIZE; ++i)
        DeviceSettings[i] = uint8_t(i * 3 + 1);
}

void tst_dialogs_shell::regionUnchangedRoundTrip_data()
{
    QTest::addColumn<int>("storedRate");
    QTest::addColumn<int>("savedRate");
    QTest::newRow("DR3 kept") << 3 << 3;
    QTest::newRow("DR6 kept") << 6 << 6;
    // A rate the list cannot show goes back as read.
    QTest::newRow("out of range kept") << 9 << 9;
}

void tst_dialogs_shell::regionUnchangedRoundTrip()
{
    QFETCH(int, storedRate);
    QFETCH(int, savedRate);
    // Frequencies of every width, the largest u32 included, must survive unedited.
    for (int i = 0; i < 17; ++i)
        qToLittleEndian<quint32>(i == 16 ? 0xFFFFFFFFu : quint32(868100000 + i * 200000) >> (i % 4 * 8),
                                 LoRaWANSettings + PlanOffset + 4 * i);
    // Each record above is shifted right by 0, 8, 16 or 24 bits, so the values run from nine
    // digits down to a few. For example, i = 1 gives 868300000 >> 8 = 3391796. Plan byte 68 is the
    // RX2 data rate.
    LoRaWANSettings[PlanOffset + 68] = uint8_t(storedRate);
    // This is the whole array as set up; only the rate byte may be expected to change.
    QByteArray expected = bytes(LoRaWANSettings, 0, LORAWAN_SETTINGS_SIZE);
    expected[PlanOffset + 68] = char(savedRate);

    RegionSettingsWindow dlg;
    // Record 0 is unshifted (i = 0), so it shows in full as 868100000.
    QCOMPARE(child<QLineEdit>(&dlg, "JoinFreq1")->text(), QString("868100000"));
    // The combo has rows for rates 0 to 6; any other stored rate leaves no row selected (-1).
    QCOMPARE(child<QComboBox>(&dlg, "RX2Datarate")->currentIndex(), storedRate <= 6 ? storedRate : -1);
    child<QPushButton>(&dlg, "OkBtn")->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(bytes(LoRaWANSettings, 0, LORAWAN_SETTINGS_SIZE).toHex(), expected.toHex());
}

void tst_dialogs_shell::regionEditsAtOffsets()
{
    const QByteArray before = bytes(LoRaWANSettings, 0, LORAWAN_SETTINGS_SIZE);
    RegionSettingsWindow dlg;
    // The puts below give each field's plan offset: JoinFreq1 at 0, ChannelFreq4 at 12,
    // ChannelFreq16 at 60 and RX2Freq at 64.
    child<QLineEdit>(&dlg, "JoinFreq1")->setText("868100000");
    child<QLineEdit>(&dlg, "ChannelFreq4")->setText("1");
    child<QLineEdit>(&dlg, "ChannelFreq16")->setText("999999999");
    child<QLineEdit>(&dlg, "RX2Freq")->clear();
    child<QComboBox>(&dlg, "RX2Datarate")->setCurrentIndex(5);
    child<QPushButton>(&dlg, "OkBtn")->click();

    QByteArray expected = before;
    // Writes v little-endian at a plan-relative offset inside the expected copy.
    auto put = [&](int recordOffset, quint32 v) {
        qToLittleEndian<quint32>(v, expected.data() + PlanOffset + recordOffset);
    };
    put(0, 868100000);
    put(12, 1);
    put(60, 999999999);
    // A cleared RX2Freq field is stored as 0.
    put(64, 0);
    expected[PlanOffset + 68] = 5;
    // Nothing outside the plan (FREQUENCY_PLAN included) is touched.
    QCOMPARE(bytes(LoRaWANSettings, 0, LORAWAN_SETTINGS_SIZE).toHex(), expected.toHex());
}

void tst_dialogs_shell::regionFieldsTakeOnlyNineDigits()
{
    RegionSettingsWindow dlg;
    QLineEdit *field = child<QLineEdit>(&dlg, "ChannelFreq9");
    field->clear();
    // Signs, letters, spaces, dots and commas are refused, which leaves the digits 86810000009999.
    // Only the first nine digits are taken, which gives 868100000.
    QTest::keyClicks(field, "-+ a8F6 8.1,0000009999");
    QCOMPARE(field->text(), QString("868100000"));
}

void tst_dialogs_shell::keysShownAndRewritten()
{
    const QByteArray before = bytes(DeviceSettings, 0, KeysSize);
    // AppEUI bytes 0–7 display in stored order. DevAddr at offset 56 is stored little-endian (0D
    // 0C 0B 0A) and displays most significant byte first, as 0A0B0C0D.
    std::memcpy(DeviceSettings, "\x01\x23\x45\x67\x89\xAB\xCD\xEF", 8);
    qToLittleEndian<quint32>(0x0A0B0C0Du, DeviceSettings + 56);
    const QByteArray shown = bytes(DeviceSettings, 0, KeysSize);

    TestKeysWindow dlg;
    QCOMPARE(child<QLineEdit>(&dlg, "AppEUIEdit")->text(), QString("0123456789ABCDEF"));
    // AppKey, bytes 8–23, still holds the init pattern and displays as uppercase hex.
    QCOMPARE(child<QLineEdit>(&dlg, "AppKeyEdit")->text(),
             QString::fromLatin1(before.mid(8, 16).toHex().toUpper()));
    QCOMPARE(child<QLineEdit>(&dlg, "DevAddrEdit")->text(), QString("0A0B0C0D"));

    std::memset(DeviceSettings, 0, KeysSize); // Apply must write back what was shown
    child<QPushButton>(&dlg, "ApplyKeys")->click();
    QVERIFY(dlg.errors.isEmpty());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(bytes(DeviceSettings, 0, KeysSize).toHex(), shown.toHex());
}

void tst_dialogs_shell::keysEditsAtOffsets()
{
    // These 16 bytes follow the key block and must not change.
    const QByteArray after = bytes(DeviceSettings, KeysSize, 16);
    TestKeysWindow dlg;
    child<QLineEdit>(&dlg, "AppEUIEdit")->setText("00112233445566FF");
    child<QLineEdit>(&dlg, "AppKeyEdit")->setText("A0340E142F4991D7C39F7F2044B543E8");
    child<QLineEdit>(&dlg, "NwkSKeyEdit")->setText("B0B1B2B3B4B5B6B7B8B9BABBBCBDBEBF");
    child<QLineEdit>(&dlg, "AppSKeyEdit")->setText("C0C1C2C3C4C5C6C7C8C9CACBCCCDCECF");
    // A seven-digit DevAddr is accepted as 0x01234567 and stored little-endian as 67 45 23 01.
    child<QLineEdit>(&dlg, "DevAddrEdit")->setText("1234567");
    child<QPushButton>(&dlg, "ApplyKeys")->click();
    QVERIFY(dlg.errors.isEmpty());
    QCOMPARE(bytes(DeviceSettings, 0, KeysSize).toHex().toUpper(),
             QByteArray("00112233445566FF"
                        "A0340E142F4991D7C39F7F2044B543E8"
                        "B0B1B2B3B4B5B6B7B8B9BABBBCBDBEBF"
                        "C0C1C2C3C4C5C6C7C8C9CACBCCCDCECF"
                        "67452301"));
    QCOMPARE(bytes(DeviceSettings, KeysSize, 16), after);
}

void tst_dialogs_shell::keysRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("errors");

    // Each error text is compared exactly as the dialog emits it.
    QTest::newRow("AppEUI of 15 digits") << "AppEUIEdit" << "0123456789ABCDE"
                                         << QStringList{"Error in AppEUI lenght"};
    // Short keys are refused whether the digit count is even (30) or odd (31); the valid rows use
    // 32.
    QTest::newRow("AppKey of 30 digits") << "AppKeyEdit" << QString(30, '1')
                                         << QStringList{"Error in AppKey lenght"};
    QTest::newRow("AppKey of 31 digits") << "AppKeyEdit" << QString(31, '1')
                                         << QStringList{"Error in AppKey lenght"};
    QTest::newRow("empty AppSKey") << "AppSKeyEdit" << QString()
                                   << QStringList{"Error in AppSKey lenght"};
    // This key is 32 characters long, but G is not hex; it is still reported with the length
    // message.
    QTest::newRow("NwkSKey with a non-digit") << "NwkSKeyEdit" << QString(31, 'A') + 'G'
                                          << QStringList{"Error in NwkSKey lenght"};
    QTest::newRow("empty DevAddr") << "DevAddrEdit" << QString() << QStringList{"Error in DevAddr"};
    // The field names joined by '+' all get the same text. One click reports every bad field,
    // AppEUI before DevAddr.
    QTest::newRow("two bad fields, in field order")
        << "AppEUIEdit+DevAddrEdit" << QString()
        << QStringList{"Error in AppEUI lenght", "Error in DevAddr"};
}

void tst_dialogs_shell::keysRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QStringList, errors);

    const QByteArray before = bytes(DeviceSettings, 0, KeysSize);
    TestKeysWindow dlg;
    // Valid new values everywhere else: none of them may be stored either.
    child<QLineEdit>(&dlg, "AppEUIEdit")->setText(QString(16, 'E'));
    child<QLineEdit>(&dlg, "AppKeyEdit")->setText(QString(32, 'D'));
    child<QLineEdit>(&dlg, "NwkSKeyEdit")->setText(QString(32, 'C'));
    child<QLineEdit>(&dlg, "AppSKeyEdit")->setText(QString(32, 'B'));
    child<QLineEdit>(&dlg, "DevAddrEdit")->setText("ABCDEF");
    // Splitting on '+' handles single-field rows too.
    for (const QString &name : field.split('+'))
        child<QLineEdit>(&dlg, name.toLatin1().constData())->setText(text);

    child<QPushButton>(&dlg, "ApplyKeys")->click();
    QCOMPARE(dlg.errors, errors);
    QCOMPARE(dlg.result(), int(QDialog::Rejected)); // still open: not accepted
    QCOMPARE(bytes(DeviceSettings, 0, KeysSize).toHex(), before.toHex());
}

void tst_dialogs_shell::keysCancelStoresNothing()
{
    const QByteArray before = bytes(DeviceSettings, 0, KeysSize);
    TestKeysWindow dlg;
    child<QLineEdit>(&dlg, "AppEUIEdit")->setText(QString(16, 'E'));
    child<QLineEdit>(&dlg, "DevAddrEdit")->setText("1");
    // Cancel rejects without checking the fields; it stores nothing and reports nothing.
    child<QPushButton>(&dlg, "CancelKeys")->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(dlg.errors.isEmpty());
    QCOMPARE(bytes(DeviceSettings, 0, KeysSize).toHex(), before.toHex());
}

void tst_dialogs_shell::serialNumberNeedsANumber()
{
    SerialNumberDialog dlg;
    // The dialog's only line edit is found by type, not by name.
    QLineEdit *edit = dlg.findChild<QLineEdit *>();
    QPushButton *ok = child<QDialogButtonBox>(&dlg, "buttonBox")->button(QDialogButtonBox::Ok);
    QVERIFY(edit && ok);

    QVERIFY(!ok->isEnabled());
    dlg.accept(); // the Return key path
    QCOMPARE(dlg.result(), int(QDialog::Rejected));

    // The x is refused and the digits stop at eight, so 99999999 is the largest serial number this
    // entry can hold.
    QTest::keyClicks(edit, "x999999999");
    QCOMPARE(dlg.getData(), QString("99999999"));
    QVERIFY(ok->isEnabled());
    ok->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.serialNumber(), 99999999u);
}

// Whatever the locale groups digits with, the entry takes plain digits
// only: a separator typed is refused as typed, one pasted refuses the
// paste, and Ok takes only the number the entry shows, never 0 for a text
// it could not read.
void tst_dialogs_shell::serialNumberIsTheOneShown_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("number"); // -1: Ok stays disabled
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale french(QLocale::French, QLocale::France);
    QTest::newRow("digits") << english << "12345678" << false << "12345678" << 12345678;
    QTest::newRow("English separator typed") << english << "1,234" << false << "1234" << 1234;
    QTest::newRow("English separators typed") << english << "99,999" << false << "99999" << 99999;
    // A pasted text that holds a separator is refused whole, so the entry stays empty and Ok stays
    // disabled.
    QTest::newRow("English separator pasted") << english << "1,234" << true << "" << -1;
    QTest::newRow("German separator typed") << german << "1.234" << false << "1234" << 1234;
    // U+202F, the narrow no-break space, is typed here as the French grouping character.
    QTest::newRow("French separator typed") << french << QStringLiteral(u"1\u202F234") << false << "1234" << 1234;
    QTest::newRow("space typed") << english << "1 234" << false << "1234" << 1234;
    // A typed plus sign stays in the text but does not change the value. A minus sign is refused
    // as it is typed.
    QTest::newRow("plus sign") << english << "+5" << false << "+5" << 5;
    QTest::newRow("minus sign") << english << "-5" << false << "5" << 5;
    // A sign with no digits shows in the entry but leaves Ok disabled.
    QTest::newRow("sign alone") << english << "+" << false << "+" << -1;
    QTest::newRow("empty") << english << "" << false << "" << -1;
}

void tst_dialogs_shell::serialNumberIsTheOneShown()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, input);
    QFETCH(bool, pasted);
    QFETCH(QString, shown);
    QFETCH(int, number);
    // The default locale is changed only while the dialog is built, and the saved one is put back
    // at once. Later rows and tests see the locale they started with.
    const QLocale before;
    QLocale::setDefault(locale);
    SerialNumberDialog dlg;
    QLocale::setDefault(before);
    QLineEdit *edit = dlg.findChild<QLineEdit *>();
    QPushButton *ok = child<QDialogButtonBox>(&dlg, "buttonBox")->button(QDialogButtonBox::Ok);
    if (pasted) {
        QGuiApplication::clipboard()->setText(input);
        edit->paste();
    } else {
        // The input is typed key by key, so each character meets the entry's checks one at a time.
        typeKeys(edit, input);
    }
    QCOMPARE(edit->text(), shown);
    QCOMPARE(ok->isEnabled(), number >= 0);
    dlg.accept(); // Ok, or the Return key while it is disabled
    QCOMPARE(dlg.result(), int(number >= 0 ? QDialog::Accepted : QDialog::Rejected));
    if (number >= 0)
        QCOMPARE(dlg.serialNumber(), quint32(number));
}

void tst_dialogs_shell::aboutTexts()
{
    AboutDialog dlg("1.2.12", "Sep 15 2025 15:23:28");
    const QString text = child<QLabel>(&dlg, "label")->text();
    QVERIFY(text.contains("Version: 1.2.12"));
    // The trailing space requires more text to follow the build date in the label.
    QVERIFY(text.contains("Build date: Sep 15 2025 15:23:28 "));
    // The label has to carry the current year, so this check follows the calendar rather than a
    // fixed value.
    QVERIFY(text.contains(QString::number(QDate::currentDate().year())));
}

void tst_dialogs_shell::aboutFitsItsText_data()
{
    QTest::addColumn<bool>("russian");
    QTest::newRow("English") << false;
    QTest::newRow("Russian") << true;
}

void tst_dialogs_shell::aboutFitsItsText()
{
    QFETCH(bool, russian);
    // The translation is loaded and installed only for the Russian row; the English row uses the
    // untranslated texts.
    AppTranslation translation;
    if (russian) {
        QVERIFY(translation.load());
        translation.install();
    }
    AboutDialog dlg("1.2.12", "Sep 15 2025 15:23:28");
    dlg.show();
    // Waiting for exposure lets the layout settle, so the sizes checked below are the real ones.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.windowTitle(), russian ? QStringLiteral("О программе") : QStringLiteral("About"));
    // Every line down to the copyright is shown whole, with no scroll bar.
    QVERIFY(dlg.width() >= dlg.sizeHint().width() && dlg.height() >= dlg.sizeHint().height());
    const QList<QLabel *> labels = dlg.findChildren<QLabel *>();
    QVERIFY(!labels.isEmpty());
    for (const QLabel *label : labels) {
        // A word-wrapping label needs the height it reports for its actual width; other labels use
        // their sizeHint.
        const QSize needed = label->hasHeightForWidth()
                                 ? QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()))
                                 : label->sizeHint();
        QVERIFY2(label->width() >= needed.width() && label->height() >= needed.height(),
                 qPrintable(label->objectName()));
    }
}

// QTEST_MAIN supplies main and the application object; the moc include is needed because the test
// class is declared in this .cpp.
QTEST_MAIN(tst_dialogs_shell)
#include "tst_dialogs_shell.moc"
