// The pulse counter and gas meter pages: KV-31 (1, 5, 129), KV-41/42 (10,
// 26), HLTQ-4 (199) and RM HLTR (28), driven headless.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>

#include <cstring>
#include <functional>
#include <memory>

#include "HLTQ4.h"
#include "KV31.h"
#include "KV41_42.h"
#include "RMHLTR.h"
#include "fake_system.h"
#include "imagesnapshot.h"
#include "inputssettingswidget.h"
#include "pageedits.h"
#include "pageroundtrip.h"
#include "widgetlookup.h"

namespace {

// Builds the page class for a device code, passing the code on where the class takes one; any
// other code yields nullptr, which every caller dereferences, so only the seven codes used in the
// data rows may reach it.
std::unique_ptr<DevicesInterface> makePage(int code)
{
    // Built directly, so code 5, which no device-list row offers, is covered too.
    switch (code) {
    case DEV_KV31:
    case DEV_KV31_PQ:
    case DEV_KV31_V2:
        return std::make_unique<KV31>(EDeviceType(code));
    case DEV_KV41:
    case DEV_KV42:
        return std::make_unique<KV41_42>(EDeviceType(code));
    case DEV_HLTQ4:
        return std::make_unique<HLTQ4>();
    case DEV_RMHLTR:
        return std::make_unique<RMHLTR>();
    }
    return nullptr;
}

// Little-endian field inside an image.
void put(uint8_t *image, int offset, int width, qint64 value)
{
    // Writes the low byte first; casting to quint64 keeps the two's complement form, so −570 in
    // two bytes is stored as C6 FD.
    for (int i = 0; i < width; ++i)
        image[offset + i] = uint8_t(quint64(value) >> (8 * i));
}

// Reads a little-endian field by shifting in bytes from the highest address down, then, for a
// signed read whose top bit is set, fills every higher bit with ones: C6 FD read signed over two
// bytes gives 0xFDC6, bit 15 set, so −570.
qint64 get(const void *start, int offset, int width, bool isSigned = false)
{
    const auto *image = static_cast<const uint8_t *>(start);
    quint64 raw = 0;
    for (int i = width - 1; i >= 0; --i)
        raw = raw << 8 | image[offset + i];
    if (isSigned && (raw >> (8 * width - 1)) & 1)
        raw |= ~quint64(0) << (8 * width);
    return qint64(raw);
}

// First InputsSettingsWidget among the page's descendants, or nullptr when the page has none, as
// the KV-41 page shows.
InputsSettingsWidget *inputsOf(const QWidget *page) { return page->findChild<InputsSettingsWidget *>(); }

// One user edit and the (offset, width, value) row of DeviceSettings it must give.
using Edit = SettingEdit;

// Pairs the action built by the global ::pick for that widget name and item text with the offset,
// width and value the edit must produce.
Edit pick(const char *name, const char *text, int offset, int width, qint64 value)
{
    return {::pick(name, text), offset, width, value};
}

// input is 1-based here while inputForms takes a 0-based index; the lambda copies set, so a
// temporary lambda can be passed in.
Edit row(int input, std::function<void(const InputForms &)> set, int offset, int width, qint64 value)
{
    return {[=](QWidget *page) { set(inputsOf(page)->inputForms(input - 1)); }, offset, width, value};
}

// Offsets of the input parameters of input n.
int modeAt(int n) { return 2477 + n - 1; }
int guardAt(int n) { return 2525 + n - 1; }
int filterAt(int n) { return 2413 + 4 * (n - 1); }
// Filter records are 4 bytes per input, pulse then pause. Limit records are 11 bytes: a flag byte,
// the more-than period at +1 and its 4-byte count at +2, then the less-than period at +6 and its
// count at +7.
int limitAt(int n) { return 2481 + 11 * (n - 1); }

QList<Edit> inputEdits(int inputs)
{
    // Input 1 rows: period texts map to codes, so 1 hour → 1 and 6 hours → 2, and short and open →
    // 3. The flag byte reads 1 with the more-than box and 3 once the less-than box is checked too.
    QList<Edit> edits{
        row(1, [](const InputForms &f) { choose(f.countAt, QStringLiteral("short and open")); }, guardAt(1), 1, 3),
        row(1, [](const InputForms &f) { f.pulseDuration->setValue(300); }, filterAt(1), 2, 300),
        row(1, [](const InputForms &f) { f.pauseDuration->setValue(1500); }, filterAt(1) + 2, 2, 1500),
        row(1, [](const InputForms &f) { f.moreThanCheck->setChecked(true); }, limitAt(1), 1, 1),
        row(1, [](const InputForms &f) { f.moreThanCount->setValue(123456); }, limitAt(1) + 2, 4, 123456),
        row(1, [](const InputForms &f) { choose(f.moreThanPeriod, QStringLiteral("1 hour")); }, limitAt(1) + 1, 1, 1),
        row(1, [](const InputForms &f) { f.lessThanCheck->setChecked(true); }, limitAt(1), 1, 3),
        row(1, [](const InputForms &f) { f.lessThanCount->setValue(7); }, limitAt(1) + 7, 4, 7),
        row(1, [](const InputForms &f) { choose(f.lessThanPeriod, QStringLiteral("6 hours")); }, limitAt(1) + 6, 1, 2),
    };
    // Pages with four inputs also edit input 3's mode, where Guard is 2, and input 4's less-than
    // count at the signed 32-bit maximum. The one-input HLTQ-4 page takes only the input 1 rows.
    if (inputs == 4) {
        edits << row(3, [](const InputForms &f) { choose(f.mode, QStringLiteral("Guard")); }, modeAt(3), 1, 2)
              << row(4, [](const InputForms &f) { f.lessThanCount->setValue(2147483647); }, limitAt(4) + 7, 4,
                     2147483647);
    }
    return edits;
}

QList<Edit> editsFor(int code)
{
    switch (code) {
    case DEV_KV31:
    case DEV_KV31_PQ:
    case DEV_KV31_V2: {
        // Time zones are stored as signed minutes (UTC−09:30 → −570) and periods as list codes (5
        // minutes → 5).
        QList<Edit> edits{pick("KV31_TransmissionPeriod", "1 hour", 60, 1, 1),
                          pick("KV31_CollectionPeriod", "5 minutes", 62, 1, 5),
                          pick("KV31_TimeZone", "UTC-09:30", 126, 2, -570)};
        // Only the v2 page has the protocol and configurator time-out fields; the time-out is
        // stored in seconds, 15 minutes being 900.
        if (code == DEV_KV31_V2)
            edits << pick("kv31ProtocolVer", "1.0", 2643, 2, 0x0001) << pick("kv31ConfiguratorTimeout", "15 minutes", 2645, 2, 900);
        QList<Edit> inputs = inputEdits(4);
        // The customer edition keeps no pulse filters and alarms: nothing
        // there takes an edit, and the images keep theirs.
        if (code == DEV_KV31_PQ) {
            // filterAt(5) and limitAt(5) are the ends of the four-input filter and limit blocks,
            // so this drops every filter and limit row and keeps the guard and mode rows.
            inputs.removeIf([](const Edit &e) {
                return (e.offset >= filterAt(1) && e.offset < filterAt(5))
                       || (e.offset >= limitAt(1) && e.offset < limitAt(5));
            });
        }
        return edits + inputs;
    }
    case DEV_KV41:
        // Bytes 396 to 399 hold the signed low and high temperature thresholds, the
        // out-of-threshold collection period and the instant-send flag. The check box has no item
        // text, so its edit is written out rather than picked.
        return {pick("KV41_TransmissionPeriod", "12 hours", 60, 1, 3),
                pick("KV41_CollectionPeriod", "30 minutes", 62, 1, 7),
                pick("KV41_TimeZone", "UTC+05:45", 126, 2, 345),
                pick("KV41_CollectionPeriodOutOfThresholdBox", "15 minutes", 398, 1, 6),
                pick("KV41_TempHiThresholdBox", "40", 397, 1, 40),
                pick("KV41_TempLowThresholdBox", "-20", 396, 1, -20),
                {[](QWidget *page) { child<QCheckBox>(page, "KV41_InstantSendCheckBox")->setChecked(true); }, 399, 1, 1},
                pick("KV41INput2Mode", "Guard", modeAt(2), 1, 2),
                pick("KV41_GuardInput4Setting", "open", guardAt(4), 1, 2)};
    case DEV_KV42:
        // Unlike KV-41, the KV-42 page edits its inputs through InputsSettingsWidget, and here
        // sets its thresholds at the bottoms of their lists, −55 low and −54 high.
        return QList<Edit>{pick("KV41_TempHiThresholdBox", "-54", 397, 1, -54),
                           pick("KV41_TempLowThresholdBox", "-55", 396, 1, -55),
                           pick("KV41_CollectionPeriodOutOfThresholdBox", "6 hours", 398, 1, 2)}
               + inputEdits(4);
    case DEV_HLTQ4:
        return QList<Edit>{pick("hltq4_TransmissionPeriod", "15 minutes", 60, 1, 6),
                           pick("hltq4_CollectionPeriod", "1 hour", 62, 1, 1),
                           pick("hltq4_TimeZone", "UTC+14:00", 126, 2, 840)}
               + inputEdits(1);
    case DEV_RMHLTR:
        // The RM HLTR page has one list, the time zone, and a spin box of days stored at 2255.
        return {pick("RV3_TimeZone", "UTC-12:00", 126, 2, -720),
                {[](QWidget *page) { child<QSpinBox>(page, "rv3PeriodByDay")->setValue(9); }, 2255, 1, 9}};
    }
    return {};
}

// Every label of the page with its text, in child order.
QStringList labelTexts(const QWidget *page)
{
    // Order follows findChildren, which stateLabels relies on to match an index with its label.
    QStringList texts;
    for (const QLabel *label : page->findChildren<QLabel *>())
        texts << label->objectName() + QLatin1String(": ") + label->text();
    return texts;
}

// Combo boxes by name: item count, current item, current data.
QStringList listStates(const QWidget *page)
{
    QStringList states;
    // Unnamed boxes are skipped. The enabled flag is part of each state, so a level change that
    // only disables a list still counts as a change.
    for (const QComboBox *box : page->findChildren<QComboBox *>()) {
        if (!box->objectName().isEmpty())
            states << QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(box->objectName())
                          .arg(box->count())
                          .arg(box->currentIndex())
                          .arg(box->currentData().toString())
                          .arg(box->isEnabled());
    }
    return states;
}

QList<int> itemData(const QComboBox *box)
{
    QList<int> data;
    for (int i = 0; i < box->count(); ++i)
        data << box->itemData(i).toInt();
    return data;
}

QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// isVisibleTo(page) answers even for a page never shown: it tells whether the widget would be
// visible once the page is.
bool shown(const QWidget *page, const char *name) { return child<QWidget>(page, name)->isVisibleTo(page); }

// Item data of each plain period list in display order; the edits show 5, 15 and 30 minutes as 5,
// 6, 7 and 1, 6 and 12 hours as 1, 2, 3.
const QList<int> kPlainPeriods{5, 6, 7, 1, 2, 3, 4};

} // namespace

class TestCounterPages : public QObject
{
    Q_OBJECT

private slots:
    void roundTripIsByteExact_data()
    {
        QTest::addColumn<int>("code");
        for (int code : {1, 5, 129, 10, 26, 199, 28})
            QTest::addRow("code %d", code) << code;
    }

    // Fill then collect changes no byte; each edit writes exactly its row.
    void roundTripIsByteExact()
    {
        QFETCH(int, code);
        std::unique_ptr<DevicesInterface> page = makePage(code);
        page->resize(1280, 800);
        PageRoundTrip::run(*page, uint8_t(code));
        // QCOMPARE in a helper returns only from the helper, so a failure inside run must be
        // caught here before going on to the edit checks.
        if (QTest::currentTestFailed())
            return;
        checkEdits(*page, editsFor(code));
    }

    void storedCodesWithoutListItem_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<int>>("stored");  // offset, width, value, ...
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<QList<int>>("written"); // offset, width, value, ...

        // Values no list item carries show no item and go back unchanged.
        QTest::newRow("KV-31 time-out 45") << 129 << QList<int>{2645, 2, 45} << "kv31ConfiguratorTimeout" << ""
                                           << QList<int>{2645, 2, 45};
        // 0x0703 is neither item of the protocol list; 1.0 is stored as 0x0001.
        QTest::newRow("KV-31 protocol 3.7") << 129 << QList<int>{2643, 2, 0x0703} << "kv31ProtocolVer" << ""
                                            << QList<int>{2643, 2, 0x0703};
        // Code 9 is outside the seven plain period codes.
        QTest::newRow("KV-31 15 s transmission") << 1 << QList<int>{60, 1, 9} << "KV31_TransmissionPeriod" << ""
                                                 << QList<int>{60, 1, 9};
        // +00:45, stored as 45 minutes, is not among the zone list's items.
        QTest::newRow("KV-31 time zone +00:45") << 5 << QList<int>{126, 2, 45} << "KV31_TimeZone" << ""
                                                << QList<int>{126, 2, 45};
        // 120 lies above the high list's top of 100, and below −60 lies under the low list's
        // bottom of −55.
        QTest::newRow("KV-41 high 120") << 10 << QList<int>{396, 1, 10, 397, 1, 120} << "KV41_TempHiThresholdBox"
                                        << "" << QList<int>{396, 1, 10, 397, 1, 120};
        QTest::newRow("KV-41 low -60") << 10 << QList<int>{396, 1, -60, 397, 1, 20} << "KV41_TempLowThresholdBox"
                                       << "" << QList<int>{396, 1, -60, 397, 1, 20};
        QTest::newRow("KV-42 low 100, high -55") << 26 << QList<int>{396, 1, 100, 397, 1, -55}
                                                 << "KV41_TempHiThresholdBox" << ""
                                                 << QList<int>{396, 1, 100, 397, 1, -55};
        // The stored 62 = 4 is only background. It is already in the snapshot, so the whole-image
        // check proves it stays, while only 398 is read back directly.
        QTest::newRow("KV-41 alarm period 0") << 10 << QList<int>{398, 1, 0, 62, 1, 4}
                                              << "KV41_CollectionPeriodOutOfThresholdBox" << ""
                                              << QList<int>{398, 1, 0};
        QTest::newRow("KV-41 mode 7") << 10 << QList<int>{2477, 1, 7} << "KV41INput1Mode" << ""
                                      << QList<int>{2477, 1, 7};
        // No widget is named, so nothing is checked on screen; only that 5 goes back unchanged.
        QTest::newRow("KV-41 instant send 5") << 10 << QList<int>{399, 1, 5} << "" << "" << QList<int>{399, 1, 5};
        QTest::newRow("HLTQ-4 collection 16") << 199 << QList<int>{62, 1, 16} << "hltq4_CollectionPeriod" << ""
                                              << QList<int>{62, 1, 16};
        // The inputs editor shows a pulse filter of 0 at its minimum of 2 ms;
        // untouched, the record goes back as read.
        QTest::newRow("KV-31 pulse filter 0") << 1 << QList<int>{2413, 2, 0, 2415, 2, 0} << "" << ""
                                              << QList<int>{2413, 2, 0, 2415, 2, 0};
        // Offsets 2421 and 2425 are filterAt(3) and filterAt(4), so inputs other than the first
        // are covered too.
        QTest::newRow("KV-31 v2 pause 0") << 129 << QList<int>{2421, 2, 300, 2423, 2, 0} << "" << ""
                                          << QList<int>{2421, 2, 300, 2423, 2, 0};
        QTest::newRow("KV-42 pulse filter 0") << 26 << QList<int>{2425, 2, 0, 2427, 2, 0} << "" << ""
                                              << QList<int>{2425, 2, 0, 2427, 2, 0};
        QTest::newRow("HLTQ-4 pulse filter 0") << 199 << QList<int>{2413, 2, 0, 2415, 2, 0} << "" << ""
                                               << QList<int>{2413, 2, 0, 2415, 2, 0};
        // A pair out of order shows and goes back as the device holds it:
        // only the user's choice moves the other list.
        QTest::newRow("KV-41 low 30 above high 20") << 10 << QList<int>{396, 1, 30, 397, 1, 20}
                                                    << "KV41_TempHiThresholdBox" << "20"
                                                    << QList<int>{396, 1, 30, 397, 1, 20};
        // The spin box takes 1 to 15 days; untouched, the days read stay.
        QTest::newRow("RM HLTR 0 days") << 28 << QList<int>{2255, 1, 0} << "rv3PeriodByDay" << "1"
                                        << QList<int>{2255, 1, 0};
        QTest::newRow("RM HLTR 30 days") << 28 << QList<int>{2255, 1, 30} << "rv3PeriodByDay" << "15"
                                         << QList<int>{2255, 1, 30};
    }

    void storedCodesWithoutListItem()
    {
        QFETCH(int, code);
        QFETCH(QList<int>, stored);
        QFETCH(QString, widget);
        QFETCH(QString, shownText);
        QFETCH(QList<int>, written);
        std::unique_ptr<DevicesInterface> page = makePage(code);
        settle(*page);
        // Triplets of offset, width and value; the i + 2 bound ignores a trailing partial triplet.
        for (int i = 0; i + 2 < stored.size(); i += 3)
            put(DeviceSettings, stored[i], stored[i + 1], stored[i + 2]);
        // Taken after the stored values go in and before the fill, so expected differs from it
        // only by what collect should write.
        const ImageSnapshot before;
        page->fillCurrentDevSettings();
        if (!widget.isEmpty()) {
            QWidget *shownWidget = child<QWidget>(page.get(), qPrintable(widget));
            if (auto *box = qobject_cast<QComboBox *>(shownWidget)) {
                QCOMPARE(box->currentText(), shownText);
                // An empty expected text means no item is current, that is index −1.
                QCOMPARE(box->currentIndex() < 0, shownText.isEmpty());
            } else {
                // Any other named widget in these rows is a spin box; its text shows the value
                // clamped to its range, such as 1 for 0 days.
                QCOMPARE(qobject_cast<QSpinBox *>(shownWidget)->text(), shownText);
            }
        }
        page->collectNewDevSettings();
        for (int i = 0; i + 2 < written.size(); i += 3)
            QCOMPARE(get(DeviceSettings, written[i], written[i + 1], true), qint64(written[i + 2]));
        // Nothing else moved.
        QByteArray expected = before.bytes();
        // The DeviceSettings part of the snapshot begins LORAWAN_SETTINGS_SIZE bytes in, so the
        // written rows are applied at that shift.
        for (int i = 0; i + 2 < written.size(); i += 3)
            put(reinterpret_cast<uint8_t *>(expected.data()) + LORAWAN_SETTINGS_SIZE, written[i], written[i + 1],
                written[i + 2]);
        QCOMPARE(ImageSnapshot::current(), expected);
    }

    void thresholdsStayInOrder_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        // Starting from low 0, high 10.
        QTest::newRow("low 99 raises high to 100") << "low" << "99" << 99 << 100;
        QTest::newRow("low equal to high raises it") << "low" << "10" << 10 << 11;
        QTest::newRow("low below high stays") << "low" << "9" << 9 << 10;
        QTest::newRow("high -54 lowers low to -55") << "high" << "-54" << -55 << -54;
        QTest::newRow("high equal to low lowers it") << "high" << "0" << -1 << 0;
        QTest::newRow("high above low stays") << "high" << "1" << 0 << 1;
    }

    void thresholdsStayInOrder()
    {
        QFETCH(QString, list);
        QFETCH(QString, chosen);
        QFETCH(int, low);
        QFETCH(int, high);
        // The KV-41 and KV-42 pages share these two lists, so each row runs on both.
        for (int code : {10, 26}) {
            std::unique_ptr<DevicesInterface> page = makePage(code);
            settle(*page);
            put(DeviceSettings, 396, 1, 0);
            put(DeviceSettings, 397, 1, 10);
            page->fillCurrentDevSettings();
            choose(combo(page.get(), list == QLatin1String("low") ? "KV41_TempLowThresholdBox" : "KV41_TempHiThresholdBox"),
                   chosen);
            QCOMPARE(combo(page.get(), "KV41_TempLowThresholdBox")->currentData().toInt(), low);
            QCOMPARE(combo(page.get(), "KV41_TempHiThresholdBox")->currentData().toInt(), high);
            // The moved value must also reach bytes 396 and 397 on collect, read back as signed.
            page->collectNewDevSettings();
            QCOMPARE(get(DeviceSettings, 396, 1, true), qint64(low));
            QCOMPARE(get(DeviceSettings, 397, 1, true), qint64(high));
        }
    }

    void timeoutWarningFollowsTheUserOnly()
    {
        KV31 page(DEV_KV31_V2);
        page.resize(1280, 800);
        // Shown so that isVisible reflects the warning's own state; the warning starts hidden.
        page.show();
        QWidget *warning = child<QWidget>(&page, "confTimeoutWarning_2");
        QComboBox *timeout = combo(&page, "kv31ConfiguratorTimeout");
        QVERIFY(!warning->isVisible());

        settle(page);
        // 300 s is the 5 minutes item, and a fill that selects it must not raise the warning.
        put(DeviceSettings, 2645, 2, 300);
        page.fillCurrentDevSettings();
        QCOMPARE(timeout->currentText(), QStringLiteral("5 minutes"));
        QVERIFY(!warning->isVisible());

        choose(timeout, QStringLiteral("No timeout"));
        QVERIFY(warning->isVisible());
        // Loading settings again hides it, whatever it selects.
        put(DeviceSettings, 2645, 2, 45);
        page.fillCurrentDevSettings();
        QVERIFY(!warning->isVisible());
        put(DeviceSettings, 2645, 2, 600);
        page.fillCurrentDevSettings();
        QVERIFY(!warning->isVisible());
        // After the fill, any index change shows the warning again, including one made through
        // setCurrentIndex.
        timeout->setCurrentIndex(timeout->currentIndex() + 1);
        QVERIFY(warning->isVisible());
    }

    void stateLabels_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("offset"); // in DeviceState
        QTest::addColumn<int>("width");
        QTest::addColumn<qint64>("before");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");

        // 2^31 and 2^32 − 1 need the four bytes read as unsigned; read as signed they would print
        // negative.
        const qint64 big = 2147483648LL, most = 4294967295LL;
        QTest::newRow("KV-31 count 1 2^31") << 129 << 139 << 4 << 5LL << big << "KV31Input1PulseCount" << "2147483648";
        QTest::newRow("KV-31 count 4 2^32-1") << 1 << 151 << 4 << 5LL << most << "KV31Input4PulseCount" << "4294967295";
        QTest::newRow("KV-31 floor 2") << 129 << 894 << 4 << 5LL << most << "kv31pulseLo2" << "4294967295";
        QTest::newRow("KV-31 ceiling 3") << 5 << 914 << 4 << 5LL << big << "kv31pulseUp3" << "2147483648";
        QTest::newRow("KV-31 battery") << 129 << 135 << 1 << 5LL << 100LL << "KV31BatteryLevel" << "100%";
        // A temperature byte of −100 is shown as a sensor breakage.
        QTest::newRow("KV-31 temperature") << 129 << 134 << 1 << 5LL << -100LL << "KV31Temperature" << "Sensor breakage";
        QTest::newRow("KV-41 count 2") << 10 << 143 << 4 << 5LL << most << "KV41Input2PulseCount" << "4294967295";
        QTest::newRow("KV-42 count 3") << 26 << 147 << 4 << 5LL << big << "KV41Input3PulseCount" << "2147483648";
        QTest::newRow("KV-41 temperature") << 10 << 134 << 1 << 5LL << -100LL << "KV41Temperature" << "Sensor breakage";
        QTest::newRow("KV-42 battery") << 26 << 135 << 1 << 5LL << 100LL << "KV41BatteryLevel" << "100%";
        QTest::newRow("HLTQ-4 count") << 199 << 139 << 4 << 5LL << most << "hltq4PulseCount" << "4294967295";
        QTest::newRow("HLTQ-4 floor") << 199 << 890 << 4 << 5LL << big << "hltq4pulseLo" << "2147483648";
        QTest::newRow("HLTQ-4 ceiling") << 199 << 906 << 4 << 5LL << most << "hltq4pulseUp" << "4294967295";
        QTest::newRow("HLTQ-4 gas volume") << 199 << 927 << 4 << 5LL << most << "hltq4GasVolume" << "4294967295 m³";
        QTest::newRow("HLTQ-4 radio battery") << 199 << 138 << 1 << 5LL << 100LL << "hltq4RadioBatt" << "100%";
        QTest::newRow("HLTQ-4 battery") << 199 << 135 << 1 << 5LL << 100LL << "hltq4BatteryLevel" << "100%";
        QTest::newRow("HLTQ-4 temperature") << 199 << 134 << 1 << 5LL << -100LL << "hltq4Temperature" << "Sensor breakage";
        // Before differs from value in each row so the label is sure to change. Any nonzero tamper
        // or seal byte, 255 included, reads as pressed or triggered.
        QTest::newRow("HLTQ-4 tamper 0") << 199 << 932 << 1 << 1LL << 0LL << "hltq4Tamper" << "not pressed";
        QTest::newRow("HLTQ-4 tamper 1") << 199 << 932 << 1 << 0LL << 1LL << "hltq4Tamper" << "pressed";
        QTest::newRow("HLTQ-4 tamper 255") << 199 << 932 << 1 << 0LL << 255LL << "hltq4Tamper" << "pressed";
        QTest::newRow("HLTQ-4 seal 0") << 199 << 931 << 1 << 1LL << 0LL << "hltq4Seal" << "normal";
        QTest::newRow("HLTQ-4 seal 1") << 199 << 931 << 1 << 0LL << 1LL << "hltq4Seal" << "triggered";
        QTest::newRow("HLTQ-4 seal 255") << 199 << 931 << 1 << 0LL << 255LL << "hltq4Seal" << "triggered";
        QTest::newRow("RM HLTR battery") << 28 << 135 << 1 << 5LL << 100LL << "RV3BatteryLevel" << "100%";
        // Polled, but this page shows no temperature.
        QTest::newRow("RM HLTR temperature") << 28 << 134 << 1 << 5LL << -100LL << "" << "";
    }

    // Each state reaches its own label and no other label changes.
    void stateLabels()
    {
        QFETCH(int, code);
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(qint64, before);
        QFETCH(qint64, value);
        QFETCH(QString, label);
        QFETCH(QString, text);
        std::unique_ptr<DevicesInterface> page = makePage(code);
        // Zeroed so that bytes left by earlier rows cannot change other labels.
        std::memset(DeviceState, 0, DEVICE_STATE_SIZE);
        put(DeviceState, offset, width, before);
        // This first update, with the before value, gives the baseline texts of all labels.
        page->updateState(100);
        QStringList expected = labelTexts(page.get());
        if (!label.isEmpty()) {
            // The label's index in findChildren order matches its entry in labelTexts.
            const int at = page->findChildren<QLabel *>().indexOf(child<QLabel>(page.get(), qPrintable(label)));
            const QString changed = label + QLatin1String(": ") + text;
            // Fails if the new value would leave the label as it was, which would prove nothing.
            QVERIFY(expected[at] != changed);
            expected[at] = changed;
        }
        put(DeviceState, offset, width, value);
        page->updateState(100);
        // The whole list is compared, so a value that also reaches a second label fails.
        QCOMPARE(labelTexts(page.get()), expected);
    }

    // The page passes the resets on whether or not a device is connected;
    // the link refuses them while none is.
    void resetButtonsSendTheirInput()
    {
        KV31 page(DEV_KV31);
        QSignalSpy sent(&page, &DevicesInterface::sendCommandToDevice);
        for (const char *name : {"kv31ResetPulse1", "kv31ResetPulse2", "kv31ResetPulse3", "kv31ResetPulse4"})
            emit button(&page, name)->pressed();
        page.deviceConnected = true;
        emit button(&page, "kv31ResetPulse4")->pressed();
        QList<int> codes;
        for (const QList<QVariant> &signal : sent)
            codes << int(signal.first().value<kv_cmd_e>());
        // Commands 4 to 7 answer pulse resets 1 to 4. The list holds the four presses made with no
        // device connected, then the connected one.
        QCOMPARE(codes, (QList<int>{4, 5, 6, 7, 7}));

        HLTQ4 meter;
        QSignalSpy meterSent(&meter, &DevicesInterface::sendCommandToDevice);
        emit button(&meter, "hltq4ResetPulse1")->pressed();
        QCOMPARE(meterSent.size(), 1);
        QCOMPARE(meterSent.first().first().value<kv_cmd_e>(), CMD_RESET_PULSE_COUNTER_1);
    }

    void kv31GroupsAndListsPerCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("extended");
        QTest::newRow("KV-31") << 1 << false;
        QTest::newRow("customer edition") << 5 << false;
        QTest::newRow("KV-31 v2") << 129 << true;
    }

    void kv31GroupsAndListsPerCode()
    {
        QFETCH(int, code);
        QFETCH(bool, extended);
        KV31 page{EDeviceType(code)};
        // The code given to the constructor is kept as the deviceType property.
        QCOMPARE(page.property("deviceType").toInt(), code);
        QCOMPARE(shown(&page, "kv31ExtSettings"), extended);
        QVERIFY(!shown(&page, "confTimeoutWarning_2"));
        QCOMPARE(itemData(combo(&page, "KV31_TransmissionPeriod")), kPlainPeriods);
        QCOMPARE(itemData(combo(&page, "KV31_CollectionPeriod")), kPlainPeriods);
        QCOMPARE(combo(&page, "KV31_TimeZone")->count(), 39);
        QCOMPARE(itemData(combo(&page, "kv31ConfiguratorTimeout")),
                 extended ? QList<int>({0, 30, 60, 120, 180, 240, 300, 600, 900}) : QList<int>());
        QCOMPARE(itemTexts(combo(&page, "kv31ConfiguratorTimeout")).value(0),
                 QString::fromLatin1(extended ? "No timeout" : ""));
        QCOMPARE(itemTexts(combo(&page, "kv31ProtocolVer")),
                 extended ? QStringList({"1.0", "2.1"}) : QStringList());
        // Every edition edits four inputs with the seven-item alarm periods.
        InputsSettingsWidget *inputs = inputsOf(&page);
        QVERIFY(inputs);
        QCOMPARE(inputs->parentWidget(), child<QWidget>(&page, "inputSettingsGroupKv31"));
        QCOMPARE(inputs->inputsCount(), 4);
        // Index 3 is the fourth input; its alarm periods use the same seven codes as the page's
        // own lists.
        QCOMPARE(itemData(inputs->inputForms(3).moreThanPeriod), kPlainPeriods);

        // The customer edition keeps the modes and contact events only: the
        // pulse filters and alarms of a counting input take no input there.
        put(DeviceSettings, modeAt(1), 1, 1);
        put(DeviceSettings, limitAt(1), 1, 1);
        page.fillCurrentDevSettings();
        const InputForms &first = inputs->inputForms(0);
        QVERIFY(first.mode->isEnabled());
        QVERIFY(first.countAt->isEnabled());
        for (QWidget *pulseSetting : {static_cast<QWidget *>(first.pulseDuration),
                                      static_cast<QWidget *>(first.moreThanCheck),
                                      static_cast<QWidget *>(first.moreThanCount)})
            QCOMPARE(pulseSetting->isEnabled(), code != DEV_KV31_PQ);
        // Nor do they show what the images hold (another device's values),
        // and a collect leaves those as they are.
        if (code == DEV_KV31_PQ) {
            QVERIFY(first.pulseDuration->text().trimmed().isEmpty());
            QVERIFY(first.moreThanCount->text().trimmed().isEmpty());
            QVERIFY(!first.moreThanCheck->isChecked());
            QCOMPARE(first.moreThanPeriod->currentIndex(), -1);
            const ImageSnapshot before;
            page.collectNewDevSettings();
            QCOMPARE(ImageSnapshot::current(), before.bytes());
        }
    }

    void kv41GroupsAndListsPerCode()
    {
        KV41_42 kv41(DEV_KV41);
        // KV-41 edits its inputs with its own combo boxes and no InputsSettingsWidget; KV-42 hides
        // those, leaves them empty and uses the shared widget.
        QVERIFY(shown(&kv41, "InputKV41Widget"));
        QVERIFY(shown(&kv41, "KV41_GuardInput1Setting_2"));
        QVERIFY(!shown(&kv41, "inputSettingsGroupKv42"));
        QVERIFY(!inputsOf(&kv41));
        for (const char *name : {"KV41INput1Mode", "KV41INput4Mode"}) {
            QCOMPARE(itemData(combo(&kv41, name)), QList<int>({1, 2}));
            QCOMPARE(itemTexts(combo(&kv41, name)), QStringList({"Pulse", "Guard"}));
        }
        for (const char *name : {"KV41_GuardInput1Setting", "KV41_GuardInput4Setting"}) {
            QCOMPARE(itemData(combo(&kv41, name)), QList<int>({1, 2, 3}));
            QCOMPARE(itemTexts(combo(&kv41, name)), QStringList({"short", "open", "short and open"}));
        }

        KV41_42 kv42(DEV_KV42);
        QVERIFY(!shown(&kv42, "InputKV41Widget"));
        QVERIFY(!shown(&kv42, "KV41_GuardInput1Setting_2"));
        QVERIFY(shown(&kv42, "inputSettingsGroupKv42"));
        QCOMPARE(combo(&kv42, "KV41INput1Mode")->count(), 0);
        QCOMPARE(combo(&kv42, "KV41_GuardInput3Setting")->count(), 0);
        QCOMPARE(inputsOf(&kv42)->inputsCount(), 4);
        QCOMPARE(inputsOf(&kv42)->parentWidget(), child<QWidget>(&kv42, "inputSettingsGroupKv42"));

        for (KV41_42 *page : {&kv41, &kv42}) {
            QComboBox *low = combo(page, "KV41_TempLowThresholdBox");
            QComboBox *high = combo(page, "KV41_TempHiThresholdBox");
            // 155 items each, low −55..99 and high −54..100, with the first item current on a new
            // page.
            QCOMPARE(low->count(), 155);
            QCOMPARE(high->count(), 155);
            QCOMPARE(low->itemData(0).toInt(), -55);
            QCOMPARE(low->itemText(154), QStringLiteral("99"));
            QCOMPARE(high->itemData(0).toInt(), -54);
            QCOMPARE(high->itemText(154), QStringLiteral("100"));
            QCOMPARE(low->currentText(), QStringLiteral("-55"));
            QCOMPARE(high->currentText(), QStringLiteral("-54"));
            QCOMPARE(itemData(combo(page, "KV41_CollectionPeriodOutOfThresholdBox")), kPlainPeriods);
            QCOMPARE(itemData(combo(page, "KV41_TransmissionPeriod")), kPlainPeriods);
        }
    }

    // A guard list is usable while its input shows the guard mode: as
    // filled, and at every change of the mode.
    void kv41GuardListsFollowTheModeShown()
    {
        KV41_42 page(DEV_KV41);
        settle(page);
        // Mode 2 is Guard, so after the fill only input 2's guard list is enabled.
        put(DeviceSettings, modeAt(2), 1, 2);
        page.fillCurrentDevSettings();
        QList<bool> enabled;
        for (const char *name : {"KV41_GuardInput1Setting", "KV41_GuardInput2Setting", "KV41_GuardInput3Setting",
                                 "KV41_GuardInput4Setting"})
            enabled << combo(&page, name)->isEnabled();
        QCOMPARE(enabled, QList<bool>({false, true, false, false}));

        choose(combo(&page, "KV41INput2Mode"), QStringLiteral("Pulse"));
        choose(combo(&page, "KV41INput3Mode"), QStringLiteral("Guard"));
        QVERIFY(!combo(&page, "KV41_GuardInput2Setting")->isEnabled());
        QVERIFY(combo(&page, "KV41_GuardInput3Setting")->isEnabled());
        // Collect keeps the enabled states that the mode changes gave.
        page.collectNewDevSettings();
        QVERIFY(!combo(&page, "KV41_GuardInput2Setting")->isEnabled());
        QVERIFY(combo(&page, "KV41_GuardInput3Setting")->isEnabled());
    }

    void meterPagesLists()
    {
        HLTQ4 meter;
        QCOMPARE(meter.property("deviceType").toInt(), int(DEV_HLTQ4));
        QCOMPARE(itemData(combo(&meter, "hltq4_TransmissionPeriod")), kPlainPeriods);
        QCOMPARE(itemData(combo(&meter, "hltq4_CollectionPeriod")), kPlainPeriods);
        QCOMPARE(combo(&meter, "hltq4_TimeZone")->count(), 39);
        QCOMPARE(inputsOf(&meter)->inputsCount(), 1);
        QCOMPARE(inputsOf(&meter)->parentWidget(), child<QWidget>(&meter, "inputSettingsGroupHltq4"));
        QCOMPARE(itemData(inputsOf(&meter)->inputForms(0).lessThanPeriod), kPlainPeriods);

        RMHLTR module;
        QCOMPARE(module.property("deviceType").toInt(), int(DEV_RMHLTR));
        QCOMPARE(combo(&module, "RV3_TimeZone")->count(), 39);
        // Only one combo box, the time zone, so RM HLTR offers no period lists.
        QCOMPARE(module.findChildren<QComboBox *>().size(), 1);
        auto *days = child<QSpinBox>(&module, "rv3PeriodByDay");
        QCOMPARE(days->minimum(), 1);
        // 1 to 15 days; stored values outside this range show clamped but go back unchanged, as
        // the stored-code rows check.
        QCOMPARE(days->maximum(), 15);
    }

    // The shared routines find their widgets by these tokens; only the
    // widgets meant for them carry one, so no caption is overwritten.
    void onlyOwnWidgetsCarryTheSharedNames_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("named");
        const QStringList kv31{"KV31BatteryLevel", "KV31Temperature", "KV31_CollectionPeriod", "KV31_TimeZone",
                               "KV31_TransmissionPeriod"};
        const QStringList kv41{"KV41BatteryLevel", "KV41Temperature", "KV41_CollectionPeriod",
                               "KV41_CollectionPeriodOutOfThresholdBox", "KV41_TimeZone", "KV41_TransmissionPeriod"};
        QTest::newRow("KV-31") << 1 << kv31;
        QTest::newRow("KV-31 v2") << 129 << kv31;
        QTest::newRow("KV-41") << 10 << kv41;
        QTest::newRow("KV-42") << 26 << kv41;
        QTest::newRow("HLTQ-4") << 199
                                << QStringList{"hltq4BatteryLevel", "hltq4Temperature", "hltq4_CollectionPeriod",
                                               "hltq4_TimeZone", "hltq4_TransmissionPeriod"};
        QTest::newRow("RM HLTR") << 28 << QStringList{"RV3BatteryLevel", "RV3_TimeZone"};
    }

    void onlyOwnWidgetsCarryTheSharedNames()
    {
        QFETCH(int, code);
        QFETCH(QStringList, named);
        std::unique_ptr<DevicesInterface> page = makePage(code);
        QStringList found;
        // Only labels and combo boxes are matched, by lower-cased object name; the break lists
        // each widget once even when its name holds two tokens.
        for (const QWidget *widget : page->findChildren<QWidget *>()) {
            if (!qobject_cast<const QLabel *>(widget) && !qobject_cast<const QComboBox *>(widget))
                continue;
            const QString name = widget->objectName().toLower();
            for (const char *token : {"battery", "temperature", "timezone", "transmission", "collection",
                                      "pollingperiod", "pluggeddevicetype_new", "signalstr"}) {
                if (name.contains(QLatin1String(token))) {
                    found << widget->objectName();
                    break;
                }
            }
        }
        // Sorted so the comparison ignores child order; the data lists are given already sorted.
        found.sort();
        QCOMPARE(found, named);
    }

    void firmwareLevelsKeepTheLists_data()
    {
        QTest::addColumn<int>("code");
        for (int code : {1, 5, 129, 10, 26, 199, 28})
            QTest::addRow("code %d", code) << code;
    }

    // Level 0 then 1: the form shows what the images hold, as after a fill.
    void firmwareLevelsKeepTheLists()
    {
        QFETCH(int, code);
        std::unique_ptr<DevicesInterface> page = makePage(code);
        settle(*page);
        page->fillCurrentDevSettings();
        const QStringList filled = listStates(page.get());
        const ImageSnapshot before;
        // Levels 0 then 1, each followed by a state update, must change no list's count, current
        // item, data or enabled flag, and no byte that collect writes.
        page->setFirmwareVersion(0);
        page->updateState(0);
        page->setFirmwareVersion(1);
        page->updateState(1);
        QCOMPARE(listStates(page.get()), filled);
        page->collectNewDevSettings();
        QCOMPARE(ImageSnapshot::current(), before.bytes());
    }

    void russianTexts()
    {
        QTranslator counters;
        // Both files come from resources; a failed load fails here instead of leaving English
        // texts to be compared.
        QVERIFY(counters.load(QStringLiteral(":/i18n/meters_counters.qm")));
        QCoreApplication::installTranslator(&counters);
        // The configurator time-out list is the kit's.
        QTranslator kit;
        QVERIFY(kit.load(QStringLiteral(":/i18n/framework.qm")));
        QCoreApplication::installTranslator(&kit);
        KV31 kv31(DEV_KV31_V2);
        KV41_42 kv41(DEV_KV41);
        HLTQ4 meter;
        RMHLTR module;
        QCOMPARE(combo(&kv31, "kv31ConfiguratorTimeout")->itemText(0), QStringLiteral("Без тайм-аута"));
        QCOMPARE(child<QPushButton>(&kv31, "kv31ResetPulse1")->text(), QStringLiteral("Сбросить"));
        QCOMPARE(combo(&kv41, "KV41INput1Mode")->itemText(1), QStringLiteral("Охрана"));
        QCOMPARE(child<QCheckBox>(&kv41, "KV41_InstantSendCheckBox")->text(),
                 QStringLiteral("Немедленно отправлять данные при выходе температуры за пороги"));
        // The tamper and gas-volume labels are read only after this update has filled them.
        meter.updateState(100);
        QCOMPARE(label(&meter, "hltq4Tamper"), QStringLiteral("не нажата"));
        QVERIFY(label(&meter, "hltq4GasVolume").endsWith(QStringLiteral(" м³")));
        QCOMPARE(label(&module, "rv3DaysCaption"), QStringLiteral("Период передачи, дней:"));

        // Back to English on a language change, selection kept.
        combo(&kv31, "kv31ConfiguratorTimeout")->setCurrentIndex(3);
        QCoreApplication::removeTranslator(&counters);
        QCoreApplication::removeTranslator(&kit);
        // Removing a translator posts a LanguageChange event; sending the posted events now
        // delivers it before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(combo(&kv31, "kv31ConfiguratorTimeout")->itemText(0), QStringLiteral("No timeout"));
        QCOMPARE(combo(&kv31, "kv31ConfiguratorTimeout")->currentIndex(), 3);
        QCOMPARE(combo(&kv41, "KV41_GuardInput2Setting")->itemText(2), QStringLiteral("short and open"));
        QCOMPARE(child<QPushButton>(&meter, "hltq4ResetPulse1")->text(), QStringLiteral("Reset"));
    }
};

// QTEST_MAIN builds the application object and runs each private slot as a test case.
QTEST_MAIN(TestCounterPages)
#include "tst_counterpages.moc"
