// The tracker page: every field it fills and collects, byte for byte at its
// place in the settings image, the conversions of its text and number
// fields, the rules that tie its beacon lists together, and the state view.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QTranslator>

#include <cstring>
#include <functional>
#include <memory>

#include "Beacons.h"
#include "fake_system.h"
#include "imagesnapshot.h"
#include "logcapture.h"
#include "pageroundtrip.h"
#include "pagetestkit.h"
#include "parameterids.h"
#include "widgetlookup.h"

using PageEdit = std::function<void(Beacons &)>;
// Registers the page edit type with the meta-type system, so data rows can carry it as a column
// and QFETCH can take it back out; an empty, default-constructed one stands for a page the user
// leaves untouched.
Q_DECLARE_METATYPE(PageEdit)

namespace {

using Change = std::function<void(QWidget *)>;

// Gives consecutive offsets from first onwards, for fields wider than a byte: range(1921, 4) gives
// 1921, 1922, 1923 and 1924, and a count of zero or less gives an empty list.
QList<int> range(int first, int count)
{
    QList<int> offsets;
    for (int i = 0; i < count; ++i)
        offsets << first + i;
    return offsets;
}

// Fills all three images, LoRaWAN settings first, with bytes from a generator seeded with the
// given value, so each run sees the same noise and a failing row can be reproduced.
void fillPattern(quint32 seed)
{
    QRandomGenerator random(seed);
    for (uint8_t &byte : LoRaWANSettings)
        byte = uint8_t(random.generate());
    for (uint8_t &byte : DeviceSettings)
        byte = uint8_t(random.generate());
    for (uint8_t &byte : DeviceState)
        byte = uint8_t(random.generate());
}

// Selects the next item and wraps from the last back to the first, so the selection moves whenever
// the box holds two or more items.
void nextItem(QWidget *widget)
{
    auto *box = static_cast<QComboBox *>(widget);
    box->setCurrentIndex((box->currentIndex() + 1) % box->count());
}

// Steps the value up by one, or down by one when it already sits at the maximum, so the box ends
// on another value whenever its range holds two or more.
void otherValue(QWidget *widget)
{
    auto *box = static_cast<QSpinBox *>(widget);
    box->setValue(box->value() < box->maximum() ? box->value() + 1 : box->value() - 1);
}

// Flips the check state; the cast to QAbstractButton lets any check box use it.
void toggle(QWidget *widget)
{
    auto *box = static_cast<QAbstractButton *>(widget);
    box->setChecked(!box->isChecked());
}

// Every hexadecimal digit of the text turned into another one, so every byte
// the text stands for changes.
void otherDigits(QWidget *widget)
{
    auto *edit = static_cast<QLineEdit *>(widget);
    QString text = edit->text();
    for (QChar &c : text) {
        // Each uppercase hexadecimal digit d becomes 15 - d, so 0 becomes F and A becomes 5; no
        // digit maps to itself, and separators, lowercase letters and mask blanks pass through
        // unchanged.
        if (c.isDigit() || (c >= u'A' && c <= u'F'))
            c = QChar(u"FEDCBA9876543210"[QStringLiteral("0123456789ABCDEF").indexOf(c)]);
    }
    edit->setText(text);
}

void otherCount(QWidget *widget)
{
    auto *edit = static_cast<QLineEdit *>(widget);
    // Writes the bitwise complement of the shown count, so all 32 bits flip: 67305985 becomes
    // 4227661310 and 0 becomes 4294967295; text that does not parse counts as 0.
    edit->setText(QString::number(~edit->text().toUInt()));
}

void otherPassword(QWidget *widget)
{
    auto *edit = static_cast<QLineEdit *>(widget);
    const QString old = edit->text();
    QString text;
    // Builds a six-character password that differs from the old one at every position: y where the
    // old text has x, x elsewhere, past the end of a shorter text included; "abc" becomes "xxxxxx"
    // and "xxxxxx" becomes "yyyyyy".
    for (int i = 0; i < 6; ++i)
        text += i < old.size() && old[i] == u'x' ? u'y' : u'x';
    edit->setText(text);
}

// One editable field: the object name looked up on the page, the user action applied to it, and
// every DeviceSettings offset that action may write; a field that moves others, as mode and
// location do, lists their offsets too.
struct FieldEdit {
    const char *widget;
    Change change;
    QList<int> offsets; // of DeviceSettings
};

// Each widget of the page, how a user changes it and the bytes it owns.
QList<FieldEdit> fieldEdits()
{
    return {
        {"GT1_TransmissionPeriod", nextItem, {60}},
        {"GT1_MovementTransmissionPeriod", nextItem, {61}},
        {"GT1_CollectionPeriod", nextItem, {62}},
        {"GT1_MovementCollectionPeriod", nextItem, {63}},
        {"GT2_AccelSens", nextItem, {117}},
        {"GT1_GenerateAlarmOnMovement", toggle, {291}},
        {"GT1_AccelDisableCheckBox", toggle, {525}},
        {"gt1ResetAfterEdit", otherCount, range(1921, 4)},
        {"GT2_GPSTime", otherValue, {2464, 2465}},
        {"GT2_bleScanTime", otherValue, {2466}},
        // A new mode or location may move the type to one the scan can follow.
        {"GT2_Mode", nextItem, {2467, 2642}},
        {"beaconLocation", nextItem, {2641, 2642}},
        {"beaconType", nextItem, {2642}},
        {"gt2AdvSignalStr", nextItem, {2648}},
        {"gt2ScanSignalStr", nextItem, {2649}},
        {"pulloffSensorControl", toggle, {2661}},
        {"bleAdvPeriod", nextItem, {2662, 2663}},
        {"sendPacketImm", toggle, {2673}},
        {"sleepAfterDisconnect", toggle, {2674}},
        {"GT2_alarm_mac_1", otherDigits, range(2676, 6)},
        {"GT2_alarm_mac_2", otherDigits, range(2705, 6)},
        {"GT2_alarm_mac_3", otherDigits, range(2734, 6)},
        {"beaconFilter", otherDigits, {2957, 2958}},
        {"gtRssiReference", otherValue, {2959}},
        {"gtMinRssiLevelCheckBox", toggle, {2960}},
        {"gtMinRssiLevel",
         [](QWidget *widget) {
             // Filtering is ticked on before the level changes, because with filtering off the
             // page stores 0 whatever the box shows, as the "off" conversion row expects; this way
             // the changed level itself is what gets written.
             child<QCheckBox>(widget->window(), "gtMinRssiLevelCheckBox")->setChecked(true);
             otherValue(widget);
         },
         {2960}},
        {"gtBlePass", otherPassword, range(2961, 6)},
    };
}

// The fields of the page, for each type code, at their image offsets.
QSet<int> pageOffsets(int code)
{
    // The union of the field table's offsets: range(2464, 4) covers GPS time, scan time and mode,
    // and range(2957, 10) covers filter, reference RSSI, minimum RSSI and the six password bytes;
    // the alarm verdicts at 2703, 2732 and 2761 are not part of it.
    QList<int> offsets = {60, 61, 62, 63, 117, 291, 525};
    offsets += range(1921, 4);
    offsets += range(2464, 4);
    offsets += {2641, 2642, 2648, 2649, 2662, 2663, 2673, 2674};
    offsets += range(2676, 6) + range(2705, 6) + range(2734, 6);
    offsets += range(2957, 10);
    // The pull-off sensor byte belongs to the page only for this type; on every other type the
    // round-trip test expects the box to leave it alone.
    if (code == DEV_SMART_KIVU)
        offsets << 2661;
    return QSet<int>(offsets.begin(), offsets.end());
}

QString changedOffsets(const ImageSnapshot &before)
{
    // Turns every image position that differs from the snapshot into its printable name, separated
    // by commas, for failure messages; an unchanged image gives an empty string.
    QStringList names;
    for (int position : before.changedSince())
        names << ImageSnapshot::describe(position);
    return names.join(QStringLiteral(", "));
}

QByteArray settingsBytes(int offset, int count)
{
    // Copies count bytes of DeviceSettings from offset, so comparisons see the exact stored bytes,
    // zeros included.
    return QByteArray(reinterpret_cast<const char *>(DeviceSettings + offset), count);
}

void setSettingsBytes(int offset, const QByteArray &bytes)
{
    // Copies the given bytes into DeviceSettings at offset, in place, for a following fill to
    // read.
    std::memcpy(DeviceSettings + offset, bytes.constData(), size_t(bytes.size()));
}

// What a widget shows, as one text.
QString shown(QWidget *widget)
{
    // A disabled spin box at -50 gives "-50 disabled", an enabled one just its number, a line edit
    // its text; any other widget gives an empty string.
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        return QString::number(spin->value()) + (spin->isEnabled() ? QString() : QStringLiteral(" disabled"));
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    return QString();
}

} // namespace

// Each private slot below builds its own page on the shared images, which init resets before the
// slot runs.
class TestBeacons : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function, so each one starts from default images and not
    // from bytes an earlier test wrote.
    void init() { set_default_settings(); }

    void fieldsRoundTrip_data()
    {
        // One row per device type whose round trip and field ownership are checked.
        QTest::addColumn<int>("code");
        for (int code : {DEV_GT1, DEV_GT411, DEV_SMART_PENDO, DEV_SMART_KIVU})
            QTest::addRow("code %d", code) << code;
    }

    // Every field goes back as it came, each widget writes its own bytes
    // only, and together they write exactly the page's fields, hidden ones
    // included.
    void fieldsRoundTrip()
    {
        QFETCH(int, code);
        Beacons page{EDeviceType(code)};
        PageRoundTrip::run(page, uint8_t(code));
        // A failed generic round trip ends the row here, so the detailed checks below do not pile
        // further failures on the same fault.
        if (QTest::currentTestFailed())
            return;

        // Seeding by type code gives each row its own noise; with arbitrary bytes in every field,
        // a fill followed by a collect must still change nothing, values outside the lists and box
        // ranges included.
        fillPattern(0xB1EC0 + code);
        page.fillCurrentDevSettings();
        // The snapshot is taken after the fill, so it holds the image the page has just read;
        // restore() below returns to it before every edit.
        const ImageSnapshot filled;
        page.collectNewDevSettings();
        QVERIFY2(filled.changedSince().isEmpty(), qPrintable(changedOffsets(filled)));

        const QSet<int> expected = pageOffsets(code);
        QSet<int> written;
        for (const FieldEdit &edit : fieldEdits()) {
            // Each edit starts from the same image and a freshly filled page, so one edit cannot
            // leak into the next one's written offsets.
            filled.restore();
            page.fillCurrentDevSettings();
            edit.change(child<QWidget>(&page, edit.widget));
            page.collectNewDevSettings();
            const QList<int> changed = filled.changedSince();
            // Outside Smart Kivu the pull-off box is hidden and its byte is not the page's, so
            // changing the box must write nothing at all; such rows skip the ownership checks.
            if (code != DEV_SMART_KIVU && QLatin1String(edit.widget) == QLatin1String("pulloffSensorControl")) {
                QVERIFY2(changed.isEmpty(), qPrintable(changedOffsets(filled)));
                continue;
            }
            QVERIFY2(!changed.isEmpty(), edit.widget);
            for (int position : changed) {
                // Snapshot positions count the LoRaWAN settings first, so subtracting their size
                // gives the DeviceSettings offset used in the field table.
                const int offset = position - LORAWAN_SETTINGS_SIZE;
                QVERIFY2(edit.offsets.contains(offset),
                         qPrintable(QStringLiteral("%1 wrote %2").arg(edit.widget, ImageSnapshot::describe(position))));
                written << offset;
            }
            // What was written comes back: fill then collect keeps it.
            const ImageSnapshot edited;
            page.fillCurrentDevSettings();
            page.collectNewDevSettings();
            QVERIFY2(edited.changedSince().isEmpty(), qPrintable(edit.widget + QStringLiteral(": ") +
                                                                   changedOffsets(edited)));
        }
        // The alarm verdicts are the device's: never written.
        for (int verdict : {2703, 2732, 2761})
            QVERIFY(!written.contains(verdict));
        // Equality checks both directions: every offset a widget wrote belongs to the page, and
        // every field of the page, hidden ones included, is written by some widget on this type.
        QCOMPARE(written, expected);
    }

    void hiddenPerType_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("hidden");
        // Each row lists which of the candidate widgets are hidden on one type; the reset-settings
        // widget is hidden on all of them.
        const QStringList always = {"gt1resetsettings"};
        QTest::newRow("GT-1") << int(DEV_GT1)
                              << always + QStringList{"gt1CommonSettingsGroup", "gt1BlePacketGroup", "gt1BleAlarmGroup",
                                                      "sendPacketImm", "sleepAfterDisconnect", "pulloffSensorControl"};
        // GT-411 and GT-410 share one list, so the page hides the same widgets on both.
        const QStringList gt2 = always + QStringList{"GT1_AccelDisableCheckBox", "pulloffSensorControl", "gt1BleAlarmGroup"};
        QTest::newRow("GT-411") << int(DEV_GT411) << gt2;
        QTest::newRow("GT-410") << int(DEV_GT410) << gt2;
        QTest::newRow("Smart Pendo") << int(DEV_SMART_PENDO)
                                     << always + QStringList{"GT1_AccelDisableCheckBox", "pulloffSensorControl"};
        QTest::newRow("Smart Kivu") << int(DEV_SMART_KIVU)
                                    << always + QStringList{"GT1_AccelDisableCheckBox", "sleepAfterDisconnect",
                                                            "gt1BleAlarmGroup"};
    }

    void hiddenPerType()
    {
        QFETCH(int, code);
        QFETCH(QStringList, hidden);
        Beacons page{EDeviceType(code)};
        const QStringList candidates = {"gt1resetsettings", "gt1CommonSettingsGroup", "gt1BlePacketGroup",
                                        "gt1BleAlarmGroup", "sendPacketImm", "sleepAfterDisconnect",
                                        "pulloffSensorControl", "GT1_AccelDisableCheckBox",
                                        "GT1_GenerateAlarmOnMovement"};
        for (const QString &name : candidates) {
            auto *widget = child<QWidget>(&page, qPrintable(name));
            // isVisibleTo asks whether the widget would show once the page is shown, so the test
            // works without opening a window; a candidate missing from the hidden list must be
            // visible.
            QVERIFY2(widget->isVisibleTo(&page) == !hidden.contains(name), qPrintable(name));
        }
        // The password stays masked until the user edits it.
        QCOMPARE(child<QLineEdit>(&page, "gtBlePass")->echoMode(), QLineEdit::PasswordEchoOnEdit);
    }

    void lists()
    {
        Beacons page{DEV_SMART_PENDO};
        // Lists each item as its text followed by its data value, so one comparison checks both
        // the order shown and the number stored for each choice, such as "Norq 4".
        auto items = [&](const char *name) {
            QStringList texts;
            QComboBox *box = combo(&page, name);
            for (int i = 0; i < box->count(); ++i)
                texts << QStringLiteral("%1 %2").arg(box->itemText(i)).arg(box->itemData(i).toInt());
            return texts;
        };
        QCOMPARE(items("GT2_AccelSens"), QStringList({"Low 1", "Medium 2", "High 3", "Disable 4"}));
        QCOMPARE(items("GT2_Mode"), QStringList({"GPS 1", "BLE 2", "BLE+GPS 3"}));
        QCOMPARE(items("beaconLocation"), QStringList({"Single 0", "Multi 1"}));
        // Norq is listed first although it stores 4; the stored value comes from the item data,
        // not from the position in the list.
        QCOMPARE(items("beaconType"),
                 QStringList({"Norq 4", "iBeacon 1", "AltBeacon 3", "Eddystone 2", "All supported types 5"}));
        QCOMPARE(items("bleAdvPeriod"), QStringList({"100 ms 100", "200 ms 200", "300 ms 300", "400 ms 400",
                                                     "500 ms 500", "1000 ms 1000", "1500 ms 1500", "2000 ms 2000"}));
        QCOMPARE(combo(&page, "GT1_MovementCollectionPeriod")->itemText(0), QStringLiteral("15 seconds"));
        // For the longer lists only a first text and the item counts are checked.
        QCOMPARE(combo(&page, "GT1_MovementTransmissionPeriod")->count(), 15);
        QCOMPARE(combo(&page, "gt2ScanSignalStr")->count(), 14);
    }

    void followsTheLanguage()
    {
        Beacons page{DEV_SMART_KIVU};
        QComboBox *type = combo(&page, "beaconType");
        // An item other than the first is selected, so the test can see that retranslating the
        // list keeps the selection.
        type->setCurrentIndex(3);
        QTranslator russian;
        QVERIFY(russian.load(QStringLiteral(":/i18n/sensors_tracker.qm")));
        QCoreApplication::installTranslator(&russian);
        // Delivering the pending events lets the page handle the language change before its texts
        // are read.
        QCoreApplication::processEvents();
        QCOMPARE(type->itemText(0), QStringLiteral("Норк"));
        QCOMPARE(type->itemText(4), QStringLiteral("Все поддерживаемые типы"));
        QCOMPARE(type->currentIndex(), 3);
        QCOMPARE(combo(&page, "bleAdvPeriod")->itemText(0), QStringLiteral("100 мс"));
        QCOMPARE(child<QGroupBox>(&page, "gt1GuardGroup")->title(), QStringLiteral("Настройки охраны"));
        // Removing the translator and delivering events again must bring the English texts back,
        // so the page retranslates in both directions.
        QCoreApplication::removeTranslator(&russian);
        QCoreApplication::processEvents();
        QCOMPARE(type->itemText(0), QStringLiteral("Norq"));
        QCOMPARE(combo(&page, "GT2_Mode")->itemText(2), QStringLiteral("BLE+GPS"));
    }

    // GPS time, minimum RSSI, alarm MAC, filter, password and reset count:
    // what fill shows for stored bytes, and what collect stores for an
    // untouched field and for a user's entry.
    void conversions_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<QString>("typed"); // null: untouched
        QTest::addColumn<QByteArray>("result");
        // GPS time is stored little-endian in seconds and shown in minutes: 0x5A 0x00 is 90 s,
        // shown as 1, and 3 typed gives 180 s, 0xB4 0x00; left untouched, the stored seconds go
        // back even when they are not whole minutes.
        const QByteArray gps0("\x00\x00", 2), gps90("\x5A\x00", 2), gps3600("\x10\x0E", 2);
        QTest::newRow("GPS 0 s, untouched") << "GT2_GPSTime" << 2464 << gps0 << "1" << QString() << gps0;
        QTest::newRow("GPS 0 s, 2 min") << "GT2_GPSTime" << 2464 << gps0 << "1" << "2" << QByteArray("\x78\x00", 2);
        QTest::newRow("GPS 90 s, untouched") << "GT2_GPSTime" << 2464 << gps90 << "1" << QString() << gps90;
        QTest::newRow("GPS 90 s, 3 min") << "GT2_GPSTime" << 2464 << gps90 << "1" << "3" << QByteArray("\xB4\x00", 2);
        // 3600 s, stored as 0x10 0x0E, shows as 10 and not 60; typing 9 stores 540 s, 0x1C 0x02.
        QTest::newRow("GPS 3600 s, untouched") << "GT2_GPSTime" << 2464 << gps3600 << "10" << QString() << gps3600;
        QTest::newRow("GPS 3600 s, 9 min") << "GT2_GPSTime" << 2464 << gps3600 << "10" << "9"
                                           << QByteArray("\x1C\x02", 2);
        // A stored 0 shows the level box disabled at -50; ticking filtering and entering -70
        // stores the signed byte -70, while leaving it untouched keeps the 0.
        QTest::newRow("min RSSI 0, untouched") << "gtMinRssiLevel" << 2960 << QByteArray(1, '\0') << "-50 disabled"
                                               << QString() << QByteArray(1, '\0');
        QTest::newRow("min RSSI 0, on at -70") << "gtMinRssiLevel" << 2960 << QByteArray(1, '\0') << "-50 disabled"
                                               << "on -70" << QByteArray(1, char(-70));
        // A stored -30 shows as -50 yet goes back as -30 while untouched; a level the user sets is
        // stored as set, and turning filtering off stores 0.
        QTest::newRow("min RSSI -30, untouched") << "gtMinRssiLevel" << 2960 << QByteArray(1, char(-30)) << "-50"
                                                 << QString() << QByteArray(1, char(-30));
        QTest::newRow("min RSSI -30, -60") << "gtMinRssiLevel" << 2960 << QByteArray(1, char(-30)) << "-50"
                                           << "on -60" << QByteArray(1, char(-60));
        QTest::newRow("min RSSI -30, off") << "gtMinRssiLevel" << 2960 << QByteArray(1, char(-30)) << "-50"
                                           << "off" << QByteArray(1, '\0');
        const QByteArray someMac = QByteArray::fromHex("0A1B2C3D4E5F");
        // Clearing a MAC stores six zero bytes; lowercase digits typed show and store as uppercase
        // hex, A1 B2 C3 D4 E5 F6.
        QTest::newRow("MAC emptied") << "GT2_alarm_mac_1" << 2676 << someMac << "0A:1B:2C:3D:4E:5F" << ""
                                     << QByteArray(6, '\0');
        QTest::newRow("MAC typed") << "GT2_alarm_mac_2" << 2705 << QByteArray(6, '\0') << "00:00:00:00:00:00"
                                   << "a1b2c3d4e5f6" << QByteArray::fromHex("A1B2C3D4E5F6");
        QTest::newRow("MAC shown") << "GT2_alarm_mac_3" << 2734 << QByteArray::fromHex("A1B2C3D4E5F6")
                                   << "A1:B2:C3:D4:E5:F6" << QString() << QByteArray::fromHex("A1B2C3D4E5F6");
        // The filter is two bytes shown as two hex pairs; clearing it stores 00 00, and "ABC"
        // leaves a byte of one digit, so the stored 12 34 stays.
        QTest::newRow("filter 12 34") << "beaconFilter" << 2957 << QByteArray::fromHex("0000") << "00 00" << "1234"
                                      << QByteArray::fromHex("1234");
        QTest::newRow("filter shown") << "beaconFilter" << 2957 << QByteArray::fromHex("1234") << "12 34" << QString()
                                      << QByteArray::fromHex("1234");
        QTest::newRow("filter emptied") << "beaconFilter" << 2957 << QByteArray::fromHex("1234") << "12 34" << ""
                                        << QByteArray::fromHex("0000");
        QTest::newRow("filter AB C") << "beaconFilter" << 2957 << QByteArray::fromHex("1234") << "12 34" << "ABC"
                                     << QByteArray::fromHex("1234");
        const QByteArray password("abcdef");
        // A password is stored only at exactly six UTF-8 bytes: five ASCII characters keep the old
        // one, six replace it, and three letters of two bytes each also make six and are stored.
        QTest::newRow("password of 5 ASCII") << "gtBlePass" << 2961 << password << "abcdef" << "12345" << password;
        QTest::newRow("password of 6 ASCII") << "gtBlePass" << 2961 << password << "abcdef" << "123456"
                                             << QByteArray("123456");
        QTest::newRow("password of 3 two-byte characters")
            << "gtBlePass" << 2961 << password << "abcdef" << QString::fromUtf8("Пин") << QByteArray("Пин");
        // A stored password shorter than six, padded with zeros, shows only its characters and
        // goes back with its padding while untouched.
        QTest::newRow("password shorter than its field") << "gtBlePass" << 2961 << QByteArray("ab\0\0\0\0", 6)
                                                         << "ab" << QString() << QByteArray("ab\0\0\0\0", 6);
        const QByteArray count = QByteArray::fromHex("01020304");
        // The count is four little-endian bytes: 01 02 03 04 reads as 0x04030201 = 67305985;
        // 4294967295 fits and stores FF FF FF FF, 4294967296 does not fit 32 bits and keeps the
        // stored count, and an empty field stores zero.
        QTest::newRow("reset count 4294967295") << "gt1ResetAfterEdit" << 1921 << count << "67305985"
                                                << "4294967295" << QByteArray::fromHex("FFFFFFFF");
        QTest::newRow("reset count 4294967296") << "gt1ResetAfterEdit" << 1921 << count << "67305985"
                                                << "4294967296" << count;
        QTest::newRow("reset count empty") << "gt1ResetAfterEdit" << 1921 << count << "67305985" << ""
                                           << QByteArray(4, '\0');
    }

    void conversions()
    {
        QFETCH(QString, widget);
        QFETCH(int, offset);
        QFETCH(QByteArray, stored);
        QFETCH(QString, shownText);
        QFETCH(QString, typed);
        QFETCH(QByteArray, result);
        Beacons page{DEV_SMART_PENDO};
        // The page is shown so that focus and key clicks reach its line edits.
        page.show();
        setSettingsBytes(offset, stored);
        page.fillCurrentDevSettings();
        auto *field = child<QWidget>(&page, qPrintable(widget));
        // What the fill put in the field, compared as text before any edit.
        QCOMPARE(shown(field), shownText);

        // Minimum RSSI rows give "on" or "off" for the filtering box, optionally followed by a
        // level after a space: "on -70" ticks it and sets -70, "off" only unticks it.
        if (widget == QLatin1String("gtMinRssiLevel") && !typed.isNull()) {
            const QStringList parts = typed.split(u' ');
            child<QCheckBox>(&page, "gtMinRssiLevelCheckBox")->setChecked(parts[0] == QLatin1String("on"));
            if (parts.size() > 1)
                static_cast<QSpinBox *>(field)->setValue(parts[1].toInt());
        } else if (auto *spin = qobject_cast<QSpinBox *>(field); spin && !typed.isNull()) {
            // A spin box takes the typed number directly.
            spin->setValue(typed.toInt());
        } else if (auto *edit = qobject_cast<QLineEdit *>(field); edit && !typed.isNull()) {
            // As a user types: over the whole text, through the input mask.
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            // Key events carry Latin-1 only; other characters come as from an input method.
            for (const QChar c : typed) {
                if (c.unicode() < 0x80)
                    QTest::keyClick(edit, c.toLatin1());
                else
                    edit->insert(QString(c));
            }
        }
        page.collectNewDevSettings();
        // Only the first result.size() bytes are compared, so each row checks exactly its own
        // field's width.
        QCOMPARE(settingsBytes(offset, result.size()), result);
        // A password is written whole: no byte of the old one stays behind it.
        if (widget == QLatin1String("gtBlePass"))
            QCOMPARE(settingsBytes(offset, 6).size(), 6);
    }

    // The minimum RSSI level the user edits writes what it shows, whatever
    // the bytes: set back to the level shown over a stored level the box can
    // only show at its end, or filtering turned off and on again.
    void minimumRssiWritesWhatItShows_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shownLevel");
        QTest::addColumn<PageEdit>("edit");
        QTest::addColumn<int>("written");
        // Moves the level away and back, so the box ends on the value it showed but the user has
        // edited it.
        const PageEdit levelBack = [](Beacons &page) {
            auto *level = child<QSpinBox>(&page, "gtMinRssiLevel");
            level->setValue(-60);
            level->setValue(-50);
        };
        // Unticks and reticks filtering without touching the level, which also counts as an edit.
        const PageEdit offThenOn = [](Beacons &page) {
            auto *filtering = child<QCheckBox>(&page, "gtMinRssiLevelCheckBox");
            filtering->setChecked(false);
            filtering->setChecked(true);
        };
        // Untouched, a level the box cannot show goes back as stored; once the user edits, the
        // shown level is written, so -30 becomes -50 and +20 becomes -50.
        QTest::newRow("-30 shown -50, untouched") << -30 << -50 << PageEdit() << -30;
        QTest::newRow("-30 shown -50, set -60 then -50") << -30 << -50 << levelBack << -50;
        QTest::newRow("+20 shown -50, untouched") << 20 << -50 << PageEdit() << 20;
        QTest::newRow("+20 shown -50, off then on") << 20 << -50 << offThenOn << -50;
        // -128 shows as -120, the end of the box's range, so -120 is written after filtering goes
        // off and on.
        QTest::newRow("-128 shown -120, off then on") << -128 << -120 << offThenOn << -120;
    }

    void minimumRssiWritesWhatItShows()
    {
        QFETCH(int, stored);
        QFETCH(int, shownLevel);
        QFETCH(PageEdit, edit);
        QFETCH(int, written);
        // Every stored level in these rows is nonzero, so filtering shows ticked after the fill.
        Beacons page{DEV_GT410};
        setSettingsBytes(2960, QByteArray(1, char(stored)));
        page.fillCurrentDevSettings();
        QVERIFY(child<QCheckBox>(&page, "gtMinRssiLevelCheckBox")->isChecked());
        QCOMPARE(child<QSpinBox>(&page, "gtMinRssiLevel")->value(), shownLevel);
        const ImageSnapshot read;
        if (edit)
            edit(page);
        page.collectNewDevSettings();
        // The byte is read back as signed, so 0xCE compares as -50.
        QCOMPARE(int(int8_t(DeviceSettings[2960])), written);
        const QList<int> changed = read.changedSince();
        // Apart from the minimum RSSI byte itself nothing may change, and an untouched row may
        // change nothing at all.
        QVERIFY2(changed.isEmpty() || changed == QList<int>{ImageSnapshot::position(Param::MINIMUM_RSSI)},
                 qPrintable(changedOffsets(read)));
    }

    // Each of the page's own editors writes the field the user edited, as
    // shown, and leaves every other byte as read, its neighbours' included;
    // untouched, nothing changes.
    void editorsWriteOnlyTheFieldEdited_data()
    {
        QTest::addColumn<PageEdit>("edit");
        QTest::addColumn<uint16_t>("id");
        QTest::addColumn<QByteArray>("written");
        // The untouched row has id 0 and no bytes, so no position is expected to change and the
        // parameter comparison below is skipped.
        QTest::newRow("untouched") << PageEdit() << uint16_t(0) << QByteArray();
        QTest::newRow("alarm MAC 2")
            << PageEdit([](Beacons &page) {
                   child<QLineEdit>(&page, "GT2_alarm_mac_2")->setText(QStringLiteral("A1:B2:C3:D4:E5:F6"));
               })
            << uint16_t(Param::ALARM_MAC_2) << QByteArray::fromHex("A1B2C3D4E5F6");
        QTest::newRow("beacon filter")
            << PageEdit([](Beacons &page) {
                   child<QLineEdit>(&page, "beaconFilter")->setText(QStringLiteral("BE EF"));
               })
            << uint16_t(Param::BEACON_FILTER) << QByteArray::fromHex("BEEF");
        // The level moves to -51 and back, so the box is edited yet shows the same -50 as after
        // the fill.
        QTest::newRow("minimum RSSI set back to the level shown")
            << PageEdit([](Beacons &page) {
                   auto *level = child<QSpinBox>(&page, "gtMinRssiLevel");
                   level->setValue(-51);
                   level->setValue(-50);
               })
            << uint16_t(Param::MINIMUM_RSSI) << QByteArray(1, char(-50));
        QTest::newRow("password")
            << PageEdit([](Beacons &page) { child<QLineEdit>(&page, "gtBlePass")->setText(QStringLiteral("n3wp4s")); })
            << uint16_t(Param::CONNECTION_PW) << QByteArray("n3wp4s");
    }

    void editorsWriteOnlyTheFieldEdited()
    {
        QFETCH(PageEdit, edit);
        QFETCH(uint16_t, id);
        QFETCH(QByteArray, written);
        Beacons page{DEV_SMART_PENDO};
        // Noise everywhere, a level the box cannot show among it.
        fillPattern(0x5EED0316);
        // -30 is a level the box shows as -50, so writing the box's value back for an unedited
        // level would appear as a changed byte.
        setSettingsBytes(2960, QByteArray(1, char(-30)));
        page.fillCurrentDevSettings();
        const ImageSnapshot read;
        if (edit)
            edit(page);
        page.collectNewDevSettings();
        // Expected positions are those of the edited field whose bytes differ from what was read;
        // a byte of the noise that already held the written value is not a change, so the result
        // does not depend on the seed.
        QList<int> expected;
        for (int i = 0; i < written.size(); ++i) {
            if (read.bytes().at(ImageSnapshot::position(id, i)) != written.at(i))
                expected << ImageSnapshot::position(id, i);
        }
        QCOMPARE(read.changedSince(), expected);
        // With an id, the parameter's stored bytes must begin with exactly what the user entered.
        if (id)
            QCOMPARE(parameterBytesCopy(id).left(written.size()).toHex(' '), written.toHex(' '));
        // A well-formed edit leaves nothing for Apply or Export to refuse.
        QVERIFY(page.settingsProblem().isEmpty());
    }

    // A password the device cannot store (other than six bytes) is named
    // for Apply and Export to refuse; untouched, a stored one of another
    // length is no problem and goes back as read.
    void passwordOfAnotherLengthIsAProblem_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("typed"); // null: untouched
        QTest::addColumn<bool>("problem");
        QTest::newRow("5 characters typed") << QByteArray("abcdef") << "12345" << true;
        QTest::newRow("emptied") << QByteArray("abcdef") << "" << true;
        QTest::newRow("6 characters typed") << QByteArray("abcdef") << "123456" << false;
        QTest::newRow("3 two-byte characters typed") << QByteArray("abcdef") << QString::fromUtf8("Пин") << false;
        QTest::newRow("2 stored, untouched") << QByteArray("ab\0\0\0\0", 6) << QString() << false;
        // Typing "ab" over a stored two-character password is a problem, although it matches what
        // was stored: the user's entry must itself be six bytes.
        QTest::newRow("2 stored, typed again") << QByteArray("ab\0\0\0\0", 6) << "ab" << true;
    }

    void passwordOfAnotherLengthIsAProblem()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, typed);
        QFETCH(bool, problem);
        Beacons page{DEV_SMART_KIVU};
        setSettingsBytes(2961, stored);
        page.fillCurrentDevSettings();
        // Right after a fill nothing is reported, whatever length the stored password has.
        QVERIFY(page.settingsProblem().isEmpty());
        if (!typed.isNull()) {
            auto *edit = child<QLineEdit>(&page, "gtBlePass");
            // Clearing first makes the text change even when the typed text equals the shown one,
            // so retyping still counts as an edit, as the "typed again" row needs.
            edit->clear();
            edit->setText(typed);
        }
        QCOMPARE(page.settingsProblem(),
                 problem ? QStringLiteral("Password for connecting to device: the password must be exactly 6 "
                                          "characters long (a letter outside the Latin alphabet counts as two). "
                                          "Correct it, then try again.")
                         : QString());
        // A fill shows the stored password again: nothing left to refuse.
        page.fillCurrentDevSettings();
        QVERIFY(page.settingsProblem().isEmpty());
    }

    // A byte of one digit in an alarm MAC or the filter is half typed: Apply
    // and Export refuse it, naming the field, and a collect keeps the bytes
    // stored. Whole bytes go out as shown, an empty part as 0. Typed keys:
    // '>' moves the cursor right, '<' deletes backwards.
    void halfTypedBytesAreRefused_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("displayed");
        QTest::addColumn<QString>("caption"); // empty: no problem
        QTest::addColumn<QByteArray>("written");
        const QString filter = QStringLiteral("iBeacon (major) filter");
        const QByteArray storedFilter = QByteArray::fromHex("5678");
        QTest::newRow("filter whole") << "beaconFilter" << "1234" << "12 34" << QString()
                                      << QByteArray::fromHex("1234");
        // Filter blanks show as spaces; "123" leaves the second byte with one digit, so the field
        // is named and the stored 56 78 stays.
        QTest::newRow("filter 12 3") << "beaconFilter" << "123" << "12 3 " << filter << storedFilter;
        QTest::newRow("filter 1") << "beaconFilter" << "1" << "1    " << filter << storedFilter;
        QTest::newRow("filter empty") << "beaconFilter" << "" << "     " << QString() << QByteArray(2, '\0');
        // ">>" moves past the first byte without typing, leaving it empty, which stores 00, while
        // 34 fills the second byte.
        QTest::newRow("filter first byte empty") << "beaconFilter" << ">>34" << "   34" << QString()
                                                 << QByteArray::fromHex("0034");
        // A byte of one digit is refused even when a later byte is whole.
        QTest::newRow("filter 1, then 34") << "beaconFilter" << "1>34" << "1  34" << filter << storedFilter;
        const QString mac = QStringLiteral("1, MAC");
        const QByteArray storedMac = QByteArray::fromHex("0A1B2C3D4E5F");
        QTest::newRow("MAC whole") << "GT2_alarm_mac_1" << "a1b2c3d4e5f6" << "A1:B2:C3:D4:E5:F6" << QString()
                                   << QByteArray::fromHex("A1B2C3D4E5F6");
        // MAC blanks show as underscores; "abc" leaves the second byte half typed, so the field is
        // named by its caption "1, MAC" and the stored 0A 1B 2C 3D 4E 5F stays.
        QTest::newRow("MAC AB C") << "GT2_alarm_mac_1" << "abc" << "AB:C_:__:__:__:__" << mac << storedMac;
        // Deleting the last digit of a whole MAC also leaves a byte of one digit.
        QTest::newRow("MAC last digit deleted") << "GT2_alarm_mac_1" << "a1b2c3d4e5f6<" << "A1:B2:C3:D4:E5:F_" << mac
                                                << storedMac;
        QTest::newRow("MAC empty") << "GT2_alarm_mac_1" << "" << "__:__:__:__:__:__" << QString()
                                   << QByteArray(6, '\0');
        // Empty bytes between typed ones store 00, giving AB 00 CD 00 00 00.
        QTest::newRow("MAC second byte empty") << "GT2_alarm_mac_1" << "ab>>cd" << "AB:__:CD:__:__:__" << QString()
                                               << QByteArray::fromHex("AB00CD000000");
    }

    void halfTypedBytesAreRefused()
    {
        QFETCH(QString, widget);
        QFETCH(QString, keys);
        QFETCH(QString, displayed);
        QFETCH(QString, caption);
        QFETCH(QByteArray, written);
        Beacons page{DEV_SMART_PENDO};
        page.show();
        setSettingsBytes(2957, QByteArray::fromHex("5678"));
        setSettingsBytes(2676, QByteArray::fromHex("0A1B2C3D4E5F"));
        page.fillCurrentDevSettings();
        auto *edit = child<QLineEdit>(&page, qPrintable(widget));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        // With the whole text cleared and the cursor at the start, the typed keys fill the mask
        // from its first position.
        edit->setCursorPosition(0);
        for (const QChar c : keys) {
            if (c == u'>')
                QTest::keyClick(edit, Qt::Key_Right);
            else if (c == u'<')
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                QTest::keyClick(edit, c.toLatin1());
        }
        QCOMPARE(edit->displayText(), displayed);
        QCOMPARE(page.settingsProblem(),
                 caption.isEmpty() ? QString()
                                   : QStringLiteral("\"%1\" shows a byte of one digit only. Type both digits of each "
                                                    "byte (0A for A), or clear the byte. Correct it, then try again.")
                                         .arg(caption));
        // The filter rows use offset 2957; every MAC row edits the first alarm MAC at 2676.
        const int offset = widget == QLatin1String("beaconFilter") ? 2957 : 2676;
        page.collectNewDevSettings();
        // Compared as spaced hex, so a failure prints readable bytes.
        QCOMPARE(settingsBytes(offset, written.size()).toHex(' '), written.toHex(' '));
    }

    // A control or format character or a line or paragraph separator the
    // bullets hide, pasted into the password, is refused by Apply and Export
    // and never stored; one the device stored goes back as read while the
    // user leaves the field alone.
    void passwordWithAControlOrFormatCharacterIsAProblem_data()
    {
        QTest::addColumn<QString>("pasted"); // null: untouched
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("problem");
        // Every C0 control, U+0000 to U+001F, placed inside an otherwise valid six-byte ASCII
        // password makes it a problem, so length alone cannot be what the check rejects.
        for (char16_t c = 0; c < 0x20; ++c)
            QTest::addRow("ab U+%04X cd1", unsigned(c)) << QStringLiteral("ab") + QChar(c) + QStringLiteral("cd1")
                                                        << QByteArray("s3cr3t") << true;
        // DEL counts as a control as well; the CR LF and tab rows also keep the password at six
        // bytes.
        QTest::newRow("ab DEL cd1") << QStringLiteral("ab\x7F" "cd1") << QByteArray("s3cr3t") << true;
        QTest::newRow("CR LF") << QStringLiteral("abc\r\n1") << QByteArray("s3cr3t") << true;
        QTest::newRow("tab at the end") << QStringLiteral("12345\t") << QByteArray("s3cr3t") << true;
        // Each six bytes long, so only the character is wrong: C1 controls,
        // the separators, format characters, and one outside the BMP.
        for (const char32_t c : {U'\u0085', U'\u0080', U'\u009B', U'\u2028', U'\u2029', U'\u200B', U'\u00AD',
                                 U'\U000E0001'}) {
            QString password = QStringLiteral("ab") + QString::fromUcs4(&c, 1);
            // Pads with digits to six UTF-8 bytes: U+0085 takes two bytes, so "ab", it and "12"
            // make six; U+2028 takes three, leaving room for "1"; U+E0001 takes four and gets no
            // padding.
            password += QStringLiteral("1234").left(6 - int(password.toUtf8().size()));
            QTest::addRow("ab U+%04X", unsigned(c)) << password << QByteArray("s3cr3t") << true;
        }
        // Space and tilde are printable, so this six-byte password raises no problem and is
        // stored.
        QTest::newRow("space and tilde") << QStringLiteral("a b~cd") << QByteArray("s3cr3t") << false;
        // A stored password with a control or format character raises no problem while the user
        // leaves the field alone, and collect writes it back as read.
        QTest::newRow("stored with a line break, untouched") << QString() << QByteArray("ab\ncd1") << false;
        QTest::newRow("stored with a zero-width space, untouched")
            << QString() << QByteArray("ab\xE2\x80\x8B" "c") << false;
        QTest::newRow("stored with U+E0001, untouched") << QString() << QByteArray("ab\xF3\xA0\x80\x81") << false;
    }

    void passwordWithAControlOrFormatCharacterIsAProblem()
    {
        QFETCH(QString, pasted);
        QFETCH(QByteArray, stored);
        QFETCH(bool, problem);
        Beacons page{DEV_GT411};
        page.show();
        setSettingsBytes(2961, stored);
        page.fillCurrentDevSettings();
        auto *edit = child<QLineEdit>(&page, "gtBlePass");
        if (!pasted.isNull()) {
            // The password goes in through the clipboard and the standard paste shortcut, after
            // selecting all so that it replaces the shown text.
            QGuiApplication::clipboard()->setText(pasted);
            edit->setFocus();
            edit->selectAll();
            QTest::keySequence(edit, QKeySequence::Paste);
            // The edit must hold the pasted text unchanged, so the problem check below sees the
            // hidden character itself.
            QCOMPARE(edit->text(), pasted);
        }
        QCOMPARE(page.settingsProblem(),
                 problem ? QStringLiteral("Password for connecting to device: the password holds a control or format "
                                          "character (such as a line break, a tab or a zero-width space), which the "
                                          "device would take as part of it and nobody can type when connecting. "
                                          "Correct it, then try again.")
                         : QString());
        page.collectNewDevSettings();
        // A refused password leaves the stored bytes in place, an accepted paste stores its UTF-8
        // bytes, and an untouched field stores what was read.
        QCOMPARE(settingsBytes(2961, 6), problem ? stored : (pasted.isNull() ? stored : pasted.toUtf8()));
    }

    void passwordIsNeverLogged()
    {
        // Capture starts before the page exists, so construction, fill, collect and the state
        // refresh are all covered.
        LogCapture log;
        Beacons page{DEV_SMART_KIVU};
        setSettingsBytes(2961, QByteArray("s3cr3t"));
        page.fillCurrentDevSettings();
        auto *edit = child<QLineEdit>(&page, "gtBlePass");
        edit->setText(QStringLiteral("n3wp4s"));
        page.collectNewDevSettings();
        page.updateState(1);
        QCOMPARE(settingsBytes(2961, 6), QByteArray("n3wp4s"));
        // Neither the old nor the new password may appear anywhere in the captured log.
        QVERIFY(!log.contains(QStringLiteral("s3cr3t")));
        QVERIFY(!log.contains(QStringLiteral("n3wp4s")));
    }

    // The rules that tie the location mode, the beacon location and the
    // beacon type together.
    void listRules()
    {
        // A fresh page filled with GPS, Single and Norq: no selection changes,
        // so no rule runs, although Norq alone would hide the filter row.
        {
            Beacons page{DEV_SMART_PENDO};
            // Mode 1 is GPS, and location 0 with type 4 is Single with Norq, matching the item
            // data checked in lists.
            setSettingsBytes(2467, QByteArray(1, 1));
            setSettingsBytes(2641, QByteArray::fromHex("0004"));
            page.fillCurrentDevSettings();
            QVERIFY(combo(&page, "beaconLocation")->isEnabled());
            QVERIFY(combo(&page, "beaconType")->isEnabled());
            QVERIFY(child<QWidget>(&page, "beaconFilterContainer")->isVisibleTo(&page));
            QVERIFY(child<QWidget>(&page, "refRssiContainer")->isVisibleTo(&page));
        }
        // Multi with Eddystone stored: the greyed item is selected all the same
        // and goes back unchanged.
        {
            Beacons page{DEV_SMART_PENDO};
            // Mode 2 is BLE, and 01 02 is Multi with Eddystone.
            setSettingsBytes(2467, QByteArray(1, 2));
            setSettingsBytes(2641, QByteArray::fromHex("0102"));
            page.fillCurrentDevSettings();
            QComboBox *type = combo(&page, "beaconType");
            QCOMPARE(type->currentText(), QStringLiteral("Eddystone"));
            // A combo box keeps its items in a QStandardItemModel by default, which lets the test
            // read each item's enabled flag.
            auto *items = qobject_cast<QStandardItemModel *>(type->model());
            QStringList greyed;
            for (int row = 0; row < type->count(); ++row) {
                if (!items->item(row)->isEnabled())
                    greyed << type->itemText(row);
            }
            // Under Multi only Norq, iBeacon and All supported types stay selectable.
            QCOMPARE(greyed, QStringList({"AltBeacon", "Eddystone"}));
            QVERIFY(!child<QWidget>(&page, "beaconFilterContainer")->isVisibleTo(&page));
            QVERIFY(!child<QWidget>(&page, "refRssiContainer")->isVisibleTo(&page));
            page.collectNewDevSettings();
            QCOMPARE(settingsBytes(2641, 2), QByteArray::fromHex("0102"));

            // Back to Single: every type can be picked again.
            combo(&page, "beaconLocation")->setCurrentIndex(0);
            for (int row = 0; row < type->count(); ++row)
                QVERIFY(items->item(row)->isEnabled());
            // Re-enabling the items leaves the selection where it was.
            QCOMPARE(type->currentText(), QStringLiteral("Eddystone"));
        }
        // The user picks Multi while Eddystone is selected: Norq takes its
        // place, with the reference RSSI row and without the filter row.
        {
            Beacons page{DEV_GT411};
            // Mode 3 is BLE+GPS; with Single and Eddystone stored, picking Multi forces a type
            // that Multi allows.
            setSettingsBytes(2467, QByteArray(1, 3));
            setSettingsBytes(2641, QByteArray::fromHex("0002"));
            page.fillCurrentDevSettings();
            combo(&page, "beaconLocation")->setCurrentIndex(1);
            QCOMPARE(combo(&page, "beaconType")->currentText(), QStringLiteral("Norq"));
            QVERIFY(child<QWidget>(&page, "refRssiContainer")->isVisibleTo(&page));
            QVERIFY(!child<QWidget>(&page, "beaconFilterContainer")->isVisibleTo(&page));
            page.collectNewDevSettings();
            // Collect writes the rule's outcome: Multi, then Norq.
            QCOMPARE(settingsBytes(2641, 2), QByteArray::fromHex("0104"));
            // iBeacon and all types bring the filter row back.
            combo(&page, "beaconType")->setCurrentIndex(1);
            QVERIFY(child<QWidget>(&page, "beaconFilterContainer")->isVisibleTo(&page));
            combo(&page, "beaconType")->setCurrentIndex(4);
            QVERIFY(child<QWidget>(&page, "beaconFilterContainer")->isVisibleTo(&page));
            QVERIFY(child<QWidget>(&page, "refRssiContainer")->isVisibleTo(&page));
        }
        // GPS disables both beacon lists; BLE and BLE+GPS enable them again.
        {
            Beacons page{DEV_GT410};
            QComboBox *mode = combo(&page, "GT2_Mode");
            // Indices 1, 0, 2 and 0 hold data 2, 1, 3 and 1, so the loop enters GPS from both BLE
            // and BLE+GPS and leaves it again.
            for (int index : {1, 0, 2, 0}) {
                mode->setCurrentIndex(index);
                const bool gps = mode->currentData().toInt() == 1;
                QCOMPARE(combo(&page, "beaconLocation")->isEnabled(), !gps);
                QCOMPARE(combo(&page, "beaconType")->isEnabled(), !gps);
            }
        }
        // Mode 0 stored: the mode list shows no item, the beacon lists are
        // enabled and the stored 0 goes back.
        {
            Beacons page{DEV_SMART_KIVU};
            combo(&page, "GT2_Mode")->setCurrentIndex(0); // GPS first
            setSettingsBytes(2467, QByteArray(1, 0));
            page.fillCurrentDevSettings();
            QCOMPARE(combo(&page, "GT2_Mode")->currentIndex(), -1);
            QVERIFY(combo(&page, "beaconLocation")->isEnabled());
            QVERIFY(combo(&page, "beaconType")->isEnabled());
            page.collectNewDevSettings();
            QCOMPARE(settingsBytes(2467, 1), QByteArray(1, 0));
        }
    }

    // Every box of the page is an on/off flag (the pull-off box only where the
    // model has the sensor).
    void flagsTickForAnyValueButZero_data()
    {
        // Adds the shared columns, then rows for each check box with the parameter it owns and a
        // type on which the box is shown.
        PageTestKit::addFlagColumns();
        PageTestKit::addFlagRows(DEV_SMART_KIVU, "GT1_AccelDisableCheckBox", Param::ACCELEROMETER_DISABLE);
        PageTestKit::addFlagRows(DEV_GT1, "GT1_GenerateAlarmOnMovement", Param::GT_MOVE_ALARM);
        PageTestKit::addFlagRows(DEV_SMART_KIVU, "pulloffSensorControl", Param::BREAKING_SENSOR);
        PageTestKit::addFlagRows(DEV_GT411, "sendPacketImm", Param::SEND_PACKET_IMMEDIATELY);
        PageTestKit::addFlagRows(DEV_SMART_PENDO, "sleepAfterDisconnect", Param::SLEEP_AFTER_DISCONNECT);
    }

    void flagsTickForAnyValueButZero()
    {
        QFETCH(int, code);
        Beacons page{EDeviceType(code)};
        // PageTestKit runs the row's checks on a page built for the row's type, where the box
        // exists and is visible.
        PageTestKit::checkFlagRow(page);
    }

    void alarmOnMovementFollowsTheAccelerometer()
    {
        Beacons page{DEV_GT1};
        // The accelerometer is switched off and the movement alarm set, so the alarm shows ticked
        // but cannot be changed.
        setSettingsBytes(525, QByteArray(1, 1));
        setSettingsBytes(291, QByteArray(1, 1));
        page.fillCurrentDevSettings();
        auto *alarm = child<QCheckBox>(&page, "GT1_GenerateAlarmOnMovement");
        QVERIFY(alarm->isChecked());
        QVERIFY(!alarm->isEnabled());
        // The alarm follows the box as the user changes it.
        auto *accelerometerOff = child<QCheckBox>(&page, "GT1_AccelDisableCheckBox");
        accelerometerOff->setChecked(false);
        QVERIFY(alarm->isEnabled());
        accelerometerOff->setChecked(true);
        QVERIFY(!alarm->isEnabled());
    }

    void states()
    {
        Beacons page{DEV_SMART_PENDO};
        // Three received beacons from state offset 797, 29 bytes each.
        QByteArray beacons(87, '\0');
        // Beacon 1 has type 0 and all zeros; beacon 2 has type 5 with its MAC in bytes 1 to 6,
        // data in 7 to 26, RSSI at 27 and received RSSI at 28; beacon 3 sets only type 200.
        beacons[0] = 0;
        beacons[29] = 5;
        beacons[29 + 1] = char(0xA1);
        beacons[29 + 6] = char(0xF6);
        beacons[29 + 7] = 0x11;
        beacons[29 + 26] = char(0xEE);
        beacons[29 + 27] = char(0xC5);
        beacons[29 + 28] = char(0xB4);
        beacons[58] = char(200);
        std::memcpy(DeviceState + 797, beacons.constData(), 87);
        // The tracker's own MAC, shown as gt2Mac.
        std::memcpy(DeviceState + 884, "\x0A\x1B\x2C\x3D\x4E\x5F", 6);
        // The alarm verdicts live in DeviceSettings, one byte per alarm MAC: 0, 0xB9 and 5.
        DeviceSettings[2703] = 0;
        DeviceSettings[2732] = uint8_t(0xB9);
        DeviceSettings[2761] = 5;
        std::memset(DeviceState + 611, 0xFF, 4);                      // latitude, all ones
        // 55751244 millionths of a degree shows as 55.751244.
        const quint32 longitude = 55751244;
        std::memcpy(DeviceState + 615, &longitude, 4);
        DeviceState[607] = 123;                                      // angle, tenths
        DeviceState[608] = 0;
        DeviceState[609] = 1;                                        // moving
        DeviceState[610] = 0;                                        // GNSS off
        DeviceState[619] = 12;
        DeviceState[620] = 7;
        // Temperature is a signed byte, -5, and the battery level a percentage.
        DeviceState[134] = uint8_t(-5);
        DeviceState[135] = 87;
        page.updateState(3);

        // Type 0 reads "empty"; types 5 and 200 both read "unknown".
        QCOMPARE(label(&page, "GT2_beacon_type_1"), QStringLiteral("empty"));
        QCOMPARE(label(&page, "GT2_beacon_mac_1"), QStringLiteral("00:00:00:00:00:00"));
        QCOMPARE(label(&page, "GT2_beacon_data_1"), QStringList(20, QStringLiteral("00")).join(u':'));
        QCOMPARE(label(&page, "GT2_beacon_rssi_1"), QStringLiteral("0"));
        QCOMPARE(label(&page, "GT2_beacon_rxrssi_1"), QStringLiteral("0"));
        QCOMPARE(label(&page, "GT2_beacon_type_2"), QStringLiteral("unknown"));
        QCOMPARE(label(&page, "GT2_beacon_mac_2"), QStringLiteral("A1:00:00:00:00:F6"));
        QVERIFY(label(&page, "GT2_beacon_data_2").startsWith(QLatin1String("11:00:")));
        QVERIFY(label(&page, "GT2_beacon_data_2").endsWith(QLatin1String(":EE")));
        // Twenty data bytes give twenty hex pairs joined by nineteen colons, 59 characters in all.
        QCOMPARE(label(&page, "GT2_beacon_data_2").size(), 59);
        // The RSSI bytes are signed: 0xC5 is -59 and 0xB4 is -76.
        QCOMPARE(label(&page, "GT2_beacon_rssi_2"), QStringLiteral("-59"));
        QCOMPARE(label(&page, "GT2_beacon_rxrssi_2"), QStringLiteral("-76"));
        QCOMPARE(label(&page, "GT2_beacon_type_3"), QStringLiteral("unknown"));

        const QString green = QStringLiteral(
            "QLabel { background-color: rgb(0, 255, 127); padding: 5px; border-radius: 5px;}");
        const QString red = QStringLiteral(
            "QLabel { background-color: rgb(250, 128, 114); padding: 5px; border-radius: 5px;}");
        auto alarm = [&](int n) {
            auto *state = child<QLabel>(&page, qPrintable(QStringLiteral("GT2_alarm_state_%1").arg(n)));
            return QStringList{label(&page, qPrintable(QStringLiteral("GT2_alarm_rxrssi_%1").arg(n))), state->text(),
                               state->styleSheet()};
        };
        // Verdict 0 shows "Unknown " with its trailing space and no colour; 0xB9, the signed -71,
        // shows Detected in green with -71 as received RSSI; 5 shows Not detected in red with no
        // RSSI.
        QCOMPARE(alarm(1), QStringList({"", "Unknown ", ""}));
        QCOMPARE(alarm(2), QStringList({"-71", "Detected", green}));
        QCOMPARE(alarm(3), QStringList({"", "Not detected", red}));
        // The next poll brings no verdict: the colour goes.
        DeviceSettings[2732] = 0;
        page.updateState(3);
        QCOMPARE(alarm(2), QStringList({"", "Unknown ", ""}));
        // The state label keeps a width of 100 after its text and style change.
        QCOMPARE(child<QLabel>(&page, "GT2_alarm_state_2")->width(), 100);

        // The latitude is four unsigned bytes in millionths, so all ones, 4294967295, shows as
        // 4294.967295.
        QCOMPARE(label(&page, "GT1_Latitude"), QStringLiteral("4294.967295"));
        QCOMPARE(label(&page, "GT1_Longitude"), QStringLiteral("55.751244"));
        // The angle is two bytes in tenths shown with two decimals: 123 gives 12.30.
        QCOMPARE(label(&page, "GT1_VerticalAngle"), QStringLiteral("12.30"));
        // Movement byte 1 shows Movement, and GNSS byte 0 shows Disabled.
        QCOMPARE(label(&page, "GT1_MovementStatus"), QStringLiteral("Movement"));
        QCOMPARE(label(&page, "GT1_GNSSStatus"), QStringLiteral("Disabled"));
        QCOMPARE(label(&page, "GT1_VisibleSats"), QStringLiteral("12"));
        QCOMPARE(label(&page, "GT1_UsedSats"), QStringLiteral("7"));
        QCOMPARE(label(&page, "GT1_Temperature"), QStringLiteral("-5\u00B0C"));
        QCOMPARE(label(&page, "GT1_BatteryLevel"), QStringLiteral("87%"));
        QCOMPARE(label(&page, "gt2Mac"), QStringLiteral("0A:1B:2C:3D:4E:5F"));

        // More latitudes and angles; the state view writes nothing.
        const ImageSnapshot before;
        const struct {
            quint32 latitude;
            quint16 angle;
            const char *latitudeText;
            const char *angleText;
        } rows[] = {{55751244, 1800, "55.751244", "180.00"}, {10, 0, "1e-05", "0.00"}, {37000000, 123, "37", "12.30"}};
        for (const auto &row : rows) {
            std::memcpy(DeviceState + 611, &row.latitude, 4);
            std::memcpy(DeviceState + 607, &row.angle, 2);
            const ImageSnapshot polled;
            page.updateState(3);
            // Each refresh only reads the state, so no image byte changes.
            QVERIFY(polled.changedSince().isEmpty());
            QCOMPARE(label(&page, "GT1_Latitude"), QString::fromLatin1(row.latitudeText));
            QCOMPARE(label(&page, "GT1_VerticalAngle"), QString::fromLatin1(row.angleText));
        }
    }

    void statesOfHiddenGroupsAreRefreshed()
    {
        Beacons page{DEV_GT1};
        // Only beacon 1's type is set, to 1, on top of the defaults from init.
        DeviceState[797] = 1;
        page.updateState(1);
        // The groups holding these labels are hidden on GT-1, yet a refresh still updates them:
        // type 1 reads iBeacon and the unset verdict Unknown.
        QCOMPARE(label(&page, "GT2_beacon_type_1"), QStringLiteral("iBeacon"));
        QCOMPARE(label(&page, "GT2_alarm_state_1"), QStringLiteral("Unknown "));
    }
};

// QTEST_MAIN supplies main, creating the application object the widgets need and running every
// private slot in order.
QTEST_MAIN(TestBeacons)
#include "tst_beacons.moc"
