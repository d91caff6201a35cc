// The smart sensor pages, the simple sensor, the handheld terminal and the
// tilt and power monitor: their fields, firmware generations, state labels,
// clamped and unknown values, the communication period, the voltage
// calibration and the hidden command buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTranslator>

#include <functional>
#include <memory>

#include "BQ0707.h"
#include "DX0707.h"
#include "FY0707.h"
#include "JZ0707.h"
#include "LW0707.h"
#include "LW0708.h"
#include "MRQ1.h"
#include "PT0707.h"
#include "ZL71.h"
#include "ZN72.h"
#include "fake_system.h"
#include "imagesnapshot.h"
#include "pageedits.h"
#include "pageregistry.h"
#include "pageroundtrip.h"
#include "parameterids.h"
#include "settingbindings.h"
#include "widgetlookup.h"

using PageBuilder = std::function<DevicesInterface *()>;
using Values = QMap<int, qint64>;           // parameter id -> whole record, unsigned
using Texts = QMap<QString, QString>;       // widget -> text shown
using Lists = QMap<QString, QList<int>>;    // list -> item data in order
using Range = QPair<int, int>;              // first and last byte of DeviceSettings

// One step of a state-label scenario: the values stored before updateState, the texts expected on
// labels afterwards, and the labels that must be visible or hidden. Steps run in order on one page
// without a reset between them, so a later step needs to store only the values it changes.
struct StateStep {
    Values states;
    Texts texts;
    QStringList shown;  // labels not hidden
    QStringList hidden; // labels hidden
};

// QTest carries data columns through QVariant, so the builder type and the step type need
// metatypes before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(PageBuilder)
Q_DECLARE_METATYPE(StateStep)

namespace {

// Stands in a field after fill, so collect shows which fields it writes.
constexpr qint64 kUntouched = -1;
// The byte markUntouched spreads over a field. If every byte of that field still holds it after
// collect, the page did not write the field.
constexpr uint8_t kSentinelByte = 0xEE;

// Returns a builder rather than a page, so each data row gets a fresh page with no parent when its
// test function runs. The caller owns the page, usually through a unique_ptr.
template <class Page>
PageBuilder make()
{
    return [] { return new Page(nullptr); };
}

// Writes the value into the settings field of the id. A rejected write fails the running test
// through QVERIFY.
void store(int id, qint64 value)
{
    QVERIFY(writeField(field(uint16_t(id)), value));
}

// Reads the field of the id back. When readField yields nothing it returns -2, which differs from
// kUntouched and from any unsigned stored value, so a comparison against it fails visibly.
qint64 stored(int id)
{
    return readField(field(uint16_t(id))).value_or(-2);
}

// Stores each pair in the map's key order, ascending by id, so ids listed later in a literal are
// not written later for that reason.
void storeAll(const Values &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        store(it.key(), it.value());
}

// Fills every byte of the parameter's storage with the sentinel. The length comes from
// parameterSize, so wide fields are covered whole.
void markUntouched(int id)
{
    std::memset(parameterBytes(uint16_t(id)), kSentinelByte, size_t(parameterSize(uint16_t(id))));
}

// Compares a copy of the parameter's bytes with a run of sentinels of the same length. The result
// is true only when no byte was changed.
bool isUntouched(int id)
{
    const QByteArray bytes = parameterBytesCopy(uint16_t(id));
    return bytes == QByteArray(bytes.size(), char(kSentinelByte));
}

// Collects each item's data as an int, in list order, so a comparison checks both the codes
// offered and their order.
QList<int> itemData(const QComboBox *box)
{
    QList<int> data;
    for (int i = 0; i < box->count(); ++i)
        data << box->itemData(i).toInt();
    return data;
}

// The exact item-data order expected of a full period list. The data are the stored codes, not
// positions, so a list ordered 1 to 7 would fail.
const QList<int> kPeriods = {5, 6, 7, 1, 2, 3, 4};
// The item data expected of the interval lists. A stored 10 is shown as "10 min" on FY0707 at
// level 0.
const QList<int> kIntervals = {1, 2, 3, 4, 5, 10, 15, 30, 60};
// A list cut down to a single item with data 0. The firmware rows expect it on widgets that show
// the update text at level 0.
const QList<int> kWithheld = {0};

// Turns each of the page's bindings into absolute byte offsets within DeviceSettings. The start is
// the parameter's address minus the DeviceSettings base, plus the field offset. The width is the
// field's own width, or the rest of the parameter from that offset when the width is zero or less.
// For example, a two-byte parameter at byte 116 with offset 0 and width 0 covers bytes 116 and
// 117. Overlapping bindings merge in the set.
QSet<int> settingsBytesBound(const DevicesInterface &page)
{
    QSet<int> bytes;
    for (const SettingBindings::Binding &b : page.settingBindings().bindings()) {
        const int start = int(parameterBytes(b.field.id) - DeviceSettings) + b.field.offset;
        const int width = b.field.width > 0 ? b.field.width : parameterSize(b.field.id) - b.field.offset;
        for (int i = 0; i < width; ++i)
            bytes << start + i;
    }
    return bytes;
}

} // namespace

// QtTest runs the private slots in declared order. A slot ending in _data fills the table that its
// partner reads with QFETCH, and the partner then runs once per row.
class TestSmartSensors : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and before every data row, so values stored by one row never
    // reach the next.
    void init() { set_default_settings(); }

    void fieldsGoBackAsRead_data();
    void fieldsGoBackAsRead();
    void firmwareGenerations_data();
    void firmwareGenerations();
    void thresholdPairsStayOrdered();
    void stateLabels_data();
    void stateLabels();
    void clampedAndUnknownValues_data();
    void clampedAndUnknownValues();
    void communicationPeriod_data();
    void communicationPeriod();
    void voltageCalibrationAppliesOnce();
    void hiddenButtonsSendTheirCommands_data();
    void hiddenButtonsSendTheirCommands();
    void simpleSensorIsOnePageForBothVersions();
    void onlySharedWidgetsCarryTheSharedNames_data();
    void onlySharedWidgetsCarryTheSharedNames();
    void ownListsFollowTheLanguage();
};

// Each row gives the device type code passed on to the round trip and the inclusive byte ranges of
// DeviceSettings that the page's bindings must cover, with nothing more and nothing less.
void TestSmartSensors::fieldsGoBackAsRead_data()
{
    QTest::addColumn<PageBuilder>("build");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<Range>>("bound");
    // Both ends of a range count, so {116, 117} stands for two bytes and {60, 60} for one.
    QTest::newRow("BQ0707") << make<BQ0707>() << int(DEV_BQ0707)
                            << QList<Range>{{60, 60}, {62, 62}, {116, 117}};
    QTest::newRow("JZ0707") << make<JZ0707>() << int(DEV_JZ0707)
                            << QList<Range>{{60, 60}, {62, 62}, {116, 117}, {126, 127}, {394, 399}, {2525, 2526}};
    QTest::newRow("DX0707") << make<DX0707>() << int(DEV_DX0707)
                            << QList<Range>{{60, 60}, {62, 62}, {116, 116}, {2525, 2526}};
    QTest::newRow("FY0707") << make<FY0707>() << int(DEV_FY0707)
                            << QList<Range>{{60, 60}, {116, 116}, {126, 127}, {513, 513}};
    QTest::newRow("PT0707") << make<PT0707>() << int(DEV_PT0707)
                            << QList<Range>{{60, 60}, {62, 62}, {121, 121}, {126, 127}, {398, 398}, {525, 525}, {2762, 2762}};
    QTest::newRow("LW0707") << make<LW0707>() << int(DEV_LW0707) << QList<Range>{{60, 60}};
    QTest::newRow("LW0708") << make<LW0708>() << int(DEV_LW0708)
                            << QList<Range>{{60, 60}, {62, 62}, {126, 127}, {1925, 1953}};
    QTest::newRow("ZL71") << make<ZL71>() << int(DEV_ZL71) << QList<Range>{{60, 60}, {62, 62}, {126, 127}};
    // ZN72 binds one run of nine bytes, 2664 to 2672, and none of the low bytes the other pages
    // share.
    QTest::newRow("ZN72") << make<ZN72>() << int(DEV_ZN72) << QList<Range>{{2664, 2672}};
    QTest::newRow("MRQ1") << make<MRQ1>() << int(DEV_MRQ1)
                          << QList<Range>{{60, 60}, {126, 127}, {497, 503}, {526, 527}};
}

// First checks that the set of bound bytes matches the expected one exactly, then hands the page
// to PageRoundTrip with the type narrowed to a single byte.
void TestSmartSensors::fieldsGoBackAsRead()
{
    QFETCH(PageBuilder, build);
    QFETCH(int, type);
    QFETCH(QList<Range>, bound);
    std::unique_ptr<DevicesInterface> page(build());
    QSet<int> expected;
    // Expands each inclusive range into single offsets; {126, 127} adds 126 and 127.
    for (const Range &range : bound) {
        for (int offset = range.first; offset <= range.second; ++offset)
            expected << offset;
    }
    // QSet comparison ignores order and duplicates, so only the covered bytes matter, not how many
    // bindings cover them.
    QCOMPARE(settingsBytesBound(*page), expected);
    PageRoundTrip::run(*page, uint8_t(type));
}

// The columns are: the levels passed to setFirmwareVersion in order, the expected item data per
// list, the widgets that must be disabled, the value each id must hold after collect (kUntouched
// means not written at all), and the text each widget must show.
void TestSmartSensors::firmwareGenerations_data()
{
    QTest::addColumn<PageBuilder>("build");
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<Lists>("lists");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<Values>("written");
    QTest::addColumn<Texts>("texts");

    // Stored before each row: periods 6 h and 12 h, interval 10 s, guard
    // modes 2 and 4, sensitivity 2, time zone +03:00, arming message on,
    // tilt 90 degrees, sensor 1 closed.
    const Lists bqFull = {{"BQ0707_TransmissionPeriod", kPeriods}, {"BQ0707_CollectionPeriodBox", kPeriods}};
    // At level 0 both BQ0707 period lists keep only the placeholder item.
    const Lists bqWithheld = {{"BQ0707_TransmissionPeriod", kWithheld}, {"BQ0707_CollectionPeriodBox", kWithheld}};
    // With full lists, ids 16 and 49 go back as stored (2 and 3). Id 55 must stay untouched,
    // because BQ0707 does not write it in any of these rows.
    const Values bqWritten = {{16, 2}, {49, 3}, {43, 10}, {44, 2}, {55, kUntouched}};
    const QString update = QStringLiteral("Please, update device firmware");
    // At level 0 the period lists and both tilt labels are disabled, ids 16 and 49 are written as
    // 0, and the tilt label shows the update text instead of the angle.
    QTest::newRow("BQ0707 level 0") << make<BQ0707>() << QList<int>{0} << bqWithheld
                                    << QStringList{"BQ0707_TransmissionPeriod", "BQ0707_CollectionPeriodBox",
                                                   "BQ0707_TiltAngleLabel2", "BQ0707_TitlAngleLabel"}
                                    << Values{{16, 0}, {49, 0}, {43, 10}, {44, 2}, {55, kUntouched}}
                                    << Texts{{"BQ0707_TitlAngleLabel", update}};
    // Level 100 and level -1 give the same full lists, enabled widgets and angle text, so -1 is
    // not treated as the old generation.
    QTest::newRow("BQ0707 level 100") << make<BQ0707>() << QList<int>{100} << bqFull << QStringList{} << bqWritten
                                      << Texts{{"BQ0707_TitlAngleLabel", QStringLiteral("90°")}};
    QTest::newRow("BQ0707 level -1") << make<BQ0707>() << QList<int>{-1} << bqFull << QStringList{} << bqWritten
                                     << Texts{{"BQ0707_TitlAngleLabel", QStringLiteral("90°")}};
    // Only the last level counts: lists withheld at 0 are back in full once level 2 is applied.
    QTest::newRow("BQ0707 levels 0, 2") << make<BQ0707>() << QList<int>{0, 2} << bqFull << QStringList{} << bqWritten
                                        << Texts{{"BQ0707_TitlAngleLabel", QStringLiteral("90°")}};

    // At current levels DX0707 offers four guard settings per input, and the alarm interval list
    // keeps only the placeholder.
    const Lists dxCurrent = {{"DX0707_GuardInput1Setting", {1, 2, 3, 4}},
                             {"DX0707_GuardInput2Setting", {1, 2, 3, 4}},
                             {"DX0707_AlarmThreshold", {0}},
                             {"DX0707_TransmissionPeriod", kPeriods},
                             {"DX0707_CollectionPeriodBox", kPeriods}};
    // At current levels ids 43 and 55 are left alone, while the guard inputs 38 and 39 go back as
    // stored.
    const Values dxCurrentWritten = {{16, 2}, {49, 3}, {38, 2}, {39, 4}, {43, kUntouched}, {55, kUntouched}};
    const Texts dxCurrentTexts = {{"DX0707_Hall1StateLabel", QStringLiteral("Closed")},
                                  {"DX0707_Hall2StateLabel", QStringLiteral("Opened")},
                                  {"DX0707_AlarmThreshold", QStringLiteral("This option is no longer supported")}};
    // With no level the page's setFirmwareVersion is never called, and updateState receives 100.
    QTest::newRow("DX0707 no level") << make<DX0707>() << QList<int>{} << dxCurrent
                                     << QStringList{"DX0707_AlarmThreshold"} << dxCurrentWritten << dxCurrentTexts;
    QTest::newRow("DX0707 level 1") << make<DX0707>() << QList<int>{1} << dxCurrent
                                    << QStringList{"DX0707_AlarmThreshold"} << dxCurrentWritten << dxCurrentTexts;
    QTest::newRow("DX0707 level 3") << make<DX0707>() << QList<int>{3} << dxCurrent
                                    << QStringList{"DX0707_AlarmThreshold"} << dxCurrentWritten << dxCurrentTexts;
    // Level 0 reverses the DX0707 layout. Input 1 offers three settings, input 2 and the periods
    // are withheld, the interval list comes back, and the Hall labels are disabled and show the
    // update text. Id 43 is written (10) while 39 and 49 stay untouched, and 16 is written as 0.
    QTest::newRow("DX0707 level 0") << make<DX0707>() << QList<int>{0}
                                    << Lists{{"DX0707_GuardInput1Setting", {1, 2, 3}},
                                             {"DX0707_GuardInput2Setting", kWithheld},
                                             {"DX0707_AlarmThreshold", kIntervals},
                                             {"DX0707_TransmissionPeriod", kWithheld},
                                             {"DX0707_CollectionPeriodBox", kWithheld}}
                                    << QStringList{"DX0707_GuardInput2Setting", "DX0707_TransmissionPeriod",
                                                   "DX0707_CollectionPeriodBox", "DX0707_Hall1StateLabel",
                                                   "DX0707_Hall2StateLabel", "DX0707_Hall1Label", "DX0707_Hall2Label"}
                                    << Values{{16, 0}, {43, 10}, {38, 2}, {39, kUntouched}, {49, kUntouched}, {55, kUntouched}}
                                    << Texts{{"DX0707_Hall1StateLabel", update}, {"DX0707_Hall2StateLabel", update},
                                             {"DX0707_GuardInput2Setting", update}};
    // Going back to 1 after 0 restores every list and label the level-0 call took away.
    QTest::newRow("DX0707 levels 1, 0, 1") << make<DX0707>() << QList<int>{1, 0, 1} << dxCurrent
                                           << QStringList{"DX0707_AlarmThreshold"} << dxCurrentWritten << dxCurrentTexts;

    // FY0707 at level 0 writes the time zone id 55 as 0, although 180 was stored. The interval
    // list shows the stored 10 as "10 min".
    QTest::newRow("FY0707 level 0") << make<FY0707>() << QList<int>{0}
                                    << Lists{{"FY0707_TimeZoneBox", kWithheld},
                                             {"FY0707_TransmissionPeriod", kWithheld},
                                             {"FY0707_AlarmThreshold", kIntervals}}
                                    << QStringList{"FY0707_TimeZoneBox", "FY0707_TransmissionPeriod"}
                                    << Values{{16, 0}, {55, 0}, {43, 10}, {124, 3}}
                                    << Texts{{"FY0707_TimeZoneBox", update}, {"FY0707_AlarmThreshold", "10 min"}};
    // After level 5 the time zone list returns and shows the stored 180 as UTC+03:00, and 55 goes
    // back as 180.
    QTest::newRow("FY0707 levels 0, 5") << make<FY0707>() << QList<int>{0, 5}
                                        << Lists{{"FY0707_TransmissionPeriod", kPeriods},
                                                 {"FY0707_AlarmThreshold", kIntervals}}
                                        << QStringList{} << Values{{16, 2}, {55, 180}, {43, 10}, {124, 3}}
                                        << Texts{{"FY0707_TimeZoneBox", "UTC+03:00"}};

    // LW0707 has one list affected by level. At 0 it is withheld, disabled, shows the update text,
    // and id 16 is written as 0.
    QTest::newRow("LW0707 level 0") << make<LW0707>() << QList<int>{0} << Lists{{"LW0707_TransmissionPeriod", kWithheld}}
                                    << QStringList{"LW0707_TransmissionPeriod"} << Values{{16, 0}}
                                    << Texts{{"LW0707_TransmissionPeriod", update}};
    QTest::newRow("LW0707 level 3") << make<LW0707>() << QList<int>{3} << Lists{{"LW0707_TransmissionPeriod", kPeriods}}
                                    << QStringList{} << Values{{16, 2}} << Texts{};
    // After 0 then 3 the restored list selects the stored code again, so 2 under id 16 shows as "6
    // hours".
    QTest::newRow("LW0707 levels 0, 3") << make<LW0707>() << QList<int>{0, 3}
                                        << Lists{{"LW0707_TransmissionPeriod", kPeriods}} << QStringList{}
                                        << Values{{16, 2}} << Texts{{"LW0707_TransmissionPeriod", "6 hours"}};
}

// Stores the shared values, builds the page, applies the levels in order, fills, and runs
// updateState with the last level (100 when there is none). It then checks lists, enabled states
// and texts, and finally checks which ids collect writes.
void TestSmartSensors::firmwareGenerations()
{
    QFETCH(PageBuilder, build);
    QFETCH(QList<int>, levels);
    QFETCH(Lists, lists);
    QFETCH(QStringList, disabled);
    QFETCH(Values, written);
    QFETCH(Texts, texts);
    // AUTOARMING 3: a flag's "on" other than 1, kept while it stays ticked.
    storeAll({{16, 2}, {49, 3}, {43, 10}, {44, 2}, {38, 2}, {39, 4}, {55, 180}, {124, 3}});
    // The state values that label texts depend on. Only HALL1 is closed, which gives the "Closed"
    // and "Opened" pair expected on DX0707.
    storeAll({{Param::TILT_ANGLE, 90}, {Param::HALL1, 1}, {Param::HALL2, 0}});

    std::unique_ptr<DevicesInterface> page(build());
    for (int level : levels)
        page->setFirmwareVersion(level);
    page->fillCurrentDevSettings();
    // updateState takes the same level the page was last given, so state labels follow the same
    // generation as the settings widgets.
    page->updateState(levels.isEmpty() ? 100 : levels.last());

    for (auto it = lists.cbegin(); it != lists.cend(); ++it)
        QCOMPARE(itemData(child<QComboBox>(page.get(), qPrintable(it.key()))), it.value());
    const QList<QWidget *> widgets = page->findChildren<QWidget *>();
    // Only widgets named in lists or in disabled are checked: each must be enabled exactly when it
    // is not in disabled. Widgets named in neither are ignored.
    for (QWidget *widget : widgets) {
        if (lists.contains(widget->objectName()) || disabled.contains(widget->objectName()))
            QVERIFY2(widget->isEnabled() != disabled.contains(widget->objectName()), qPrintable(widget->objectName()));
    }
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        QWidget *widget = child<QWidget>(page.get(), qPrintable(it.key()));
        // A text entry names either a combo box, checked by its current text, or a label. Any
        // other widget type casts to null here.
        if (auto *box = qobject_cast<QComboBox *>(widget))
            QCOMPARE(box->currentText(), it.value());
        else
            QCOMPARE(qobject_cast<QLabel *>(widget)->text(), it.value());
    }

    // The ids in written are reset to the sentinel only after touchEveryField and just before
    // collect. A kUntouched entry then passes only if collect leaves those bytes alone, and every
    // other entry must come from collect itself, not from the earlier store.
    touchEveryField(*page);
    for (int id : written.keys())
        markUntouched(id);
    page->collectNewDevSettings();
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        if (it.value() == kUntouched)
            QVERIFY2(isUntouched(it.key()), qPrintable(QStringLiteral("id %1 written").arg(it.key())));
        else
            QCOMPARE(stored(it.key()), it.value());
    }
}

void TestSmartSensors::thresholdPairsStayOrdered()
{
    // uint8_t(-10) stores 246, the one-byte two's complement form that the low temperature list
    // shows as "-10". Ids 80/81 are the temperature pair and 88/89 the humidity pair.
    storeAll({{80, uint8_t(-10)}, {81, 30}, {88, 30}, {89, 70}, {49, 3}, {78, 6}});
    JZ0707 page;
    page.fillCurrentDevSettings();
    // The alarm collection list shows its own period, not the collection period.
    QCOMPARE(combo(&page, "JZ0707_CollectionPeriodOutOfThresoldBox")->currentData().toInt(), 6);
    QCOMPARE(combo(&page, "JZ0707_CollectionPeriodBox")->currentData().toInt(), 3);

    QComboBox *tempLow = combo(&page, "JZ0707_TempLowThresoldBox");
    QComboBox *tempHigh = combo(&page, "JZ0707_TempHiThresoldBox");
    QComboBox *humidLow = combo(&page, "JZ0707_HumidLowThresoldBox");
    QComboBox *humidHigh = combo(&page, "JZ0707_HumidHighThresoldBox");
    // The temperature lists have 126 entries and the humidity lists 101, fixed whatever is stored.
    QCOMPARE(tempLow->count(), 126);
    QCOMPARE(humidHigh->count(), 101);
    QCOMPARE(tempLow->currentText(), QStringLiteral("-10"));

    // Equal temperatures and a reversed humidity pair: both go back, silently.
    selectItemByData(tempLow, 20);
    selectItemByData(tempHigh, 20);
    selectItemByData(humidLow, 60);
    selectItemByData(humidHigh, 40);
    page.collectNewDevSettings();
    QCOMPARE(tempLow->currentData().toInt(), -10);
    QCOMPARE(tempHigh->currentData().toInt(), 30);
    QCOMPARE(humidLow->currentData().toInt(), 30);
    QCOMPARE(humidHigh->currentData().toInt(), 70);
    QCOMPARE(stored(80), qint64(uint8_t(-10)));
    QCOMPARE(stored(81), 30);
    QCOMPARE(stored(88), 30);
    QCOMPARE(stored(89), 70);

    // A valid pair is written; each pair is judged on its own.
    selectItemByData(tempLow, 19);
    selectItemByData(tempHigh, 20);
    selectItemByData(humidLow, 80);
    page.collectNewDevSettings();
    QCOMPARE(stored(80), 19);
    QCOMPARE(stored(81), 20);
    QCOMPARE(stored(88), 30);
    QCOMPARE(humidLow->currentData().toInt(), 30);

    // The lowest stored temperature shows as -40.
    store(80, 0xD8);
    page.fillCurrentDevSettings();
    QCOMPARE(tempLow->currentText(), QStringLiteral("-40"));
}

// Each row builds one page at the given level and runs its steps in order.
void TestSmartSensors::stateLabels_data()
{
    QTest::addColumn<PageBuilder>("build");
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<StateStep>>("steps");

    // A tilt of 0xF6 shows as -10°, so the angle is read as a signed byte.
    QTest::newRow("BQ0707 tilt") << make<BQ0707>() << 100
                                 << QList<StateStep>{{{{Param::TILT_ANGLE, 0xF6}}, {{"BQ0707_TitlAngleLabel", "-10°"}}, {}, {}}};
    QTest::newRow("JZ0707") << make<JZ0707>() << 100
                            << QList<StateStep>{
                                   {{{Param::TILT_ANGLE, 0xF6}, {Param::EXT_HUMIDITY, 55}, {Param::HALL1, 0}, {Param::HALL2, 1},
                                     {Param::TEMPERATURE, 21}, {Param::BATTERY_CHARGE, 87}},
                                    {{"JZ0707_TiltAngleLabel", "-10°"}, {"JZ0707_HumidityLabel", "55%"},
                                     {"JZ0707_Hall1Label", "Opened"}, {"JZ0707_Hall2Label", "Closed"},
                                     {"JZ0707_TemperatureLabel", "21°C"}, {"JZ0707_BatteryLevelLabel", "87%"}},
                                    {}, {}},
                                   {{{Param::HALL1, 2}}, {{"JZ0707_Hall1Label", "Opened"}}, {}, {}},
                                   {{{Param::HALL1, 1}}, {{"JZ0707_Hall1Label", "Closed"}}, {}, {}}};
    // At level 2, DX0707 shows its Hall states on its own labels, and 2 reads as opened there too.
    QTest::newRow("DX0707 at level 2") << make<DX0707>() << 2
                                       << QList<StateStep>{{{{Param::HALL1, 0}, {Param::HALL2, 2}},
                                                            {{"DX0707_Hall1StateLabel", "Opened"}, {"DX0707_Hall2StateLabel", "Opened"}},
                                                            {}, {}},
                                                           {{{Param::HALL1, 1}}, {{"DX0707_Hall1StateLabel", "Closed"}}, {}, {}}};
    // Values 0 to 6 index buttonTexts. Both ends, 0 and 6, read "Unknown", as does 255 below.
    QList<StateStep> button;
    const char *const buttonTexts[] = {"Unknown", "Idle", "Pressed, alarm generating", "Alarm received by server",
                                       "Alarm cancelled", "Alarm accepted", "Unknown"};
    for (int value = 0; value <= 6; ++value)
        button.append({{{Param::LORA_BUTT_ON, value}}, {{"PT0707_CurrentState", buttonTexts[value]}}, {}, {}});
    // The last step also checks the battery label that PT0707 shares.
    button.append({{{Param::LORA_BUTT_ON, 255}, {Param::BATTERY_CHARGE, 100}},
                   {{"PT0707_CurrentState", "Unknown"}, {"PT_BatteryLevel", "100%"}}, {}, {}});
    QTest::newRow("PT0707 button") << make<PT0707>() << 100 << button;

    // Every step in the status-line row stores the whole flag map, so each one starts from a known
    // set of flags instead of inheriting the last step's.
    const Values noFlags = {{Param::STATUS_FOG, 0}, {Param::STATUS_FIRE, 0}, {Param::STATUS_TEST, 0},
                            {Param::STATUS_GUARD, 0}, {Param::STATUS_FAULT, 0}, {Param::STATUS_ALARM, 0},
                            {Param::STATUS_DETACH, 0}, {Param::STATUS_COMMON, 0}};
    Values fireAndAlarm = noFlags;
    fireAndAlarm[Param::STATUS_FIRE] = 1;
    fireAndAlarm[Param::STATUS_ALARM] = 1;
    Values fogAndFire = fireAndAlarm;
    // With fog at 3 alongside fire and alarm, the line shows only the dustiness text, not
    // "[FIRE!]" as well. Each expected text ends with one space.
    fogAndFire[Param::STATUS_FOG] = 3;
    Values commonOnly = noFlags;
    commonOnly[Param::STATUS_COMMON] = 1;
    QTest::newRow("LW0708 status line") << make<LW0708>() << 100
                                        << QList<StateStep>{
                                               {fireAndAlarm, {{"lw0709StateFlags", "[FIRE!] "}}, {}, {}},
                                               {fogAndFire, {{"lw0709StateFlags", "[dustiness of the sensor chamber] "}}, {}, {}},
                                               {commonOnly, {{"lw0709StateFlags", "[public address signal] "}}, {}, {}},
                                               {noFlags, {{"lw0709StateFlags", ""}}, {}, {}}};
    // Selected battery 0 shows "no" and 3 shows "yes". Voltage 65535 and the measured temperature
    // 0xFFFF show as raw numbers. Low charge 2 on the second battery shows its warning, while the
    // first battery's warnings with 0 stay hidden.
    QTest::newRow("LW0708 batteries and chamber")
        << make<LW0708>() << 100
        << QList<StateStep>{
               {{{Param::BATTERY_CHARGE, 40}, {Param::BATTERY_CHARGE_1, 87}, {Param::BATTERY_SELECT_1, 0},
                 {Param::BATTERY_SELECT_2, 3}, {Param::BATTERY_PRESENT_1, 1}, {Param::BATTERY_VOLTAGE_2, 65535},
                 {Param::BATTERY_LOW_CHARGE_1, 0}, {Param::BATTERY_LOW_CHARGE_2, 2},
                 {Param::BATTERY_LOW_VOLTAGE_1, 0}, {Param::BATTERY_LOW_VOLTAGE_2, 0},
                 {Param::MESSURE_TEMPERATURE, 0xFFFF}, {Param::MESSURE_IR_CURRENT, 12}, {Param::MODE_CALIBRATION, 1},
                 {Param::ADAPTIVE_TRESHOLD, 300}},
                {{"lw0709ChargeBattery", "87"}, {"lw0709SelectedBattery", "no"}, {"lw0709SelectedBattery_2", "yes"},
                 {"lw0709PresentBattery", "yes"}, {"lw0709VoltageBattery_2", "65535"},
                 {"lw0709LowChargeBattery_2", "Low charge!"}, {"lw0709TTemp", "65535"}, {"lw0709IRCurrent", "12"},
                 {"lw0709StateCalibrationMode", "on"}, {"lw0708AdaptiveTreshold", "300"}},
                {"lw0709LowChargeBattery_2"},
                {"lw0709LowVoltageBattery", "lw0709LowChargeBattery", "lw0709LowVoltageBattery_2"}},
               {{{Param::BATTERY_LOW_CHARGE_2, 0}, {Param::BATTERY_LOW_VOLTAGE_1, 1}, {Param::MODE_CALIBRATION, 0}},
                {{"lw0709LowVoltageBattery", "Low voltage!"}, {"lw0709StateCalibrationMode", "off"}},
                {"lw0709LowVoltageBattery"},
                {"lw0709LowChargeBattery_2"}}};
    // A latitude of 0xFFFFFFFF shows "N/A". A longitude of 1500000 shows "1.5", and 55123456 shows
    // "55.123456", so the stored value is degrees times one million. Device state 3 shows "N/A",
    // and 1 shows "Common".
    QTest::newRow("MRQ1") << make<MRQ1>() << 100
                          << QList<StateStep>{
                                 {{{Param::GT_LAT, 0xFFFFFFFF}, {Param::GT_LON, 1500000}, {Param::DEVICE_STATE, 3},
                                   {Param::TILT_ANGLE, 0xF6}, {Param::IN_220_VOLTS, 231}, {Param::IN_48_VOLTS, 48100},
                                   {Param::IN_48_CURRENT, 350}},
                                  {{"MrqLatitudeLabel", "N/A"}, {"MrqLongitudeLabel", "1.5"}, {"MrqDeviceStateLabel", "N/A"},
                                   {"MrqTiltangleLabel", "-10°"}, {"MrqInputVoltageLabel", "231"},
                                   {"MrqLedVoltageLabel", "48100"}, {"MrqLedCurrentLabel", "350"}},
                                  {}, {}},
                                 {{{Param::GT_LAT, 0}, {Param::GT_LON, 55123456}, {Param::DEVICE_STATE, 1}},
                                  {{"MrqLatitudeLabel", "0"}, {"MrqLongitudeLabel", "55.123456"},
                                   {"MrqDeviceStateLabel", "Common"}},
                                  {}, {}}};
}

// The level is set once, then each step stores its values and calls updateState. Values from
// earlier steps stay stored within the row, because init runs only between rows.
void TestSmartSensors::stateLabels()
{
    QFETCH(PageBuilder, build);
    QFETCH(int, level);
    QFETCH(QList<StateStep>, steps);
    std::unique_ptr<DevicesInterface> page(build());
    page->setFirmwareVersion(level);
    for (const StateStep &step : steps) {
        storeAll(step.states);
        page->updateState(level);
        for (auto it = step.texts.cbegin(); it != step.texts.cend(); ++it)
            QCOMPARE(label(page.get(), qPrintable(it.key())), it.value());
        for (const QString &name : step.shown)
            QVERIFY2(!child<QLabel>(page.get(), qPrintable(name))->isHidden(), qPrintable(name));
        for (const QString &name : step.hidden)
            QVERIFY2(child<QLabel>(page.get(), qPrintable(name))->isHidden(), qPrintable(name));
    }
    // Red warnings.
    if (auto *warning = page->findChild<QLabel *>(QStringLiteral("lw0709LowChargeBattery_2")))
        QVERIFY(warning->styleSheet().contains(QLatin1String("color: red")));
}

// The columns are: the stored value, the widget, what it shows (a combo's current data or empty
// when nothing is selected, a spin box's value, a check box as 0 or 1), the value collect keeps
// when nothing is edited, the edited input, and the value then written.
void TestSmartSensors::clampedAndUnknownValues_data()
{
    QTest::addColumn<PageBuilder>("build");
    QTest::addColumn<int>("id");
    QTest::addColumn<qint64>("storedValue");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<qint64>("kept");
    QTest::addColumn<int>("edited");
    QTest::addColumn<qint64>("written");

    // A spin box that clamps, a list without the code and a box with a
    // value other than 0 and 1 keep what was read until changed.
    QTest::newRow("PT0707 alarm period 0") << make<PT0707>() << int(Param::ALARM_COLLECTION_PERIOD) << qint64(0)
                                           << "PT0707_CollectionPeriodOutOfThresold" << "3" << qint64(0) << 50
                                           << qint64(50);
    QTest::newRow("PT0707 heat 200") << make<PT0707>() << int(Param::ZP_HEAT_TIME) << qint64(200) << "PT0707_HeatTime"
                                     << "25" << qint64(200) << 7 << qint64(7);
    // Notification mode 2 has no item, so the list shows no selection while 2 is kept. Picking 0
    // writes 0.
    QTest::newRow("PT0707 notification 2") << make<PT0707>() << int(Param::NOTIFICATION_MODE) << qint64(2)
                                           << "ptNotifyMode" << "" << qint64(2) << 0 << qint64(0);
    // The box is ticked for 5 and keeps 5 while ticked. Unticking writes 0.
    QTest::newRow("PT0707 disable clearing 5") << make<PT0707>() << int(Param::ACCELEROMETER_DISABLE) << qint64(5)
                                               << "PT0707_AccelDisableCheckBox" << "1" << qint64(5) << 0 << qint64(0);
    QTest::newRow("ZN72 time-out 100") << make<ZN72>() << int(Param::SHUTDOWN_TIMEOUT) << qint64(100)
                                       << "znShutdownTimeout" << "60" << qint64(100) << 0 << qint64(0);
    QTest::newRow("ZN72 language 2") << make<ZN72>() << int(Param::LANG) << qint64(2) << "zn72Lang" << "" << qint64(2)
                                     << 1 << qint64(1);
    QTest::newRow("ZN72 sound 5") << make<ZN72>() << int(Param::SOUND) << qint64(5) << "zn72EnableSound" << "1"
                                  << qint64(5) << 0 << qint64(0);
    QTest::newRow("JZ0707 alarm on 2") << make<JZ0707>() << int(Param::INSTANT_SEND) << qint64(2)
                                       << "JZ0707_TempHumidThresoldCheckbox" << "1" << qint64(2) << 0 << qint64(0);
    QTest::newRow("FY0707 arming message 5") << make<FY0707>() << int(Param::AUTOARMING_MESSAGE_ENABLE) << qint64(5)
                                             << "FY0707_ArmingCheckBox" << "1" << qint64(5) << 0 << qint64(0);
    // 0xFF shows as -1 in the spin box. Entering -128 writes the byte 0x80.
    QTest::newRow("LW0708 factor 0xFF") << make<LW0708>() << int(Param::CALIB_BATTERY_1) << qint64(0xFF)
                                        << "lwCalibCoeffB1" << "-1" << qint64(0xFF) << -128 << qint64(0x80);
    QTest::newRow("LW0708 dust 65535") << make<LW0708>() << int(Param::THRESHOLD_FOG_MIN) << qint64(65535)
                                       << "lwMinDustThreshold" << "65535" << qint64(65535) << 0 << qint64(0);
    // A time zone of 45 has no item in the list. Choosing 180 writes 180.
    QTest::newRow("LW0708 time zone 45") << make<LW0708>() << int(Param::TIMEZONE) << qint64(45) << "LW0709_TimeZone"
                                         << "" << qint64(45) << 180 << qint64(180);
    QTest::newRow("ZL71 period 9") << make<ZL71>() << int(Param::TRANS_PERIOD) << qint64(9) << "ZL71_TransmissionPeriod"
                                   << "" << qint64(9) << 1 << qint64(1);
    QTest::newRow("BQ0707 interval 20") << make<BQ0707>() << int(Param::ALARM_THRESHOLD) << qint64(20)
                                        << "BQ0707_AlarmThreshold" << "" << qint64(20) << 30 << qint64(30);
    QTest::newRow("FY0707 arming 7") << make<FY0707>() << int(Param::ALARM_THRESHOLD) << qint64(7)
                                     << "FY0707_AlarmThreshold" << "" << qint64(7) << 15 << qint64(15);
    // An alarm angle of 0 has no item. Choosing 45 writes 45.
    QTest::newRow("MRQ1 angle 0") << make<MRQ1>() << int(Param::ALARM_TILT_ANGLE) << qint64(0) << "MrqAlarmAngleBox"
                                  << "" << qint64(0) << 45 << qint64(45);
}

// Stores one value, fills, checks the display, then collects with no edit, which must keep the raw
// value. After that it edits the widget and collects again, which must write the edited value.
void TestSmartSensors::clampedAndUnknownValues()
{
    QFETCH(PageBuilder, build);
    QFETCH(int, id);
    QFETCH(qint64, storedValue);
    QFETCH(QString, widget);
    QFETCH(QString, shown);
    QFETCH(qint64, kept);
    QFETCH(int, edited);
    QFETCH(qint64, written);
    std::unique_ptr<DevicesInterface> page(build());
    store(id, storedValue);
    page->fillCurrentDevSettings();
    QWidget *w = child<QWidget>(page.get(), qPrintable(widget));
    // A widget that is neither a combo box nor a spin box is taken as a check box; any other type
    // would cast to null.
    auto shownText = [w] {
        if (auto *box = qobject_cast<QComboBox *>(w))
            return box->currentIndex() < 0 ? QString() : box->currentData().toString();
        if (auto *spin = qobject_cast<QSpinBox *>(w))
            return QString::number(spin->value());
        return QString::number(int(qobject_cast<QCheckBox *>(w)->isChecked()));
    };
    QCOMPARE(shownText(), shown);
    page->collectNewDevSettings();
    // Compares the optional itself, so a failed read fails against kept instead of passing as a
    // number.
    QCOMPARE(readField(field(uint16_t(id))), std::optional<qint64>(kept));

    // For a combo box the edited value must exist as item data; QVERIFY fails the row if
    // selectItemByData finds no such item.
    if (auto *box = qobject_cast<QComboBox *>(w))
        QVERIFY(selectItemByData(box, edited));
    else if (auto *spin = qobject_cast<QSpinBox *>(w))
        spin->setValue(edited);
    else
        qobject_cast<QCheckBox *>(w)->setChecked(edited != 0);
    page->collectNewDevSettings();
    QCOMPARE(readField(field(uint16_t(id))), std::optional<qint64>(written));
}

void TestSmartSensors::communicationPeriod_data()
{
    // The cycle is stored in seconds and shown as a time of day. 86400 shows 00:00:00 and 90000
    // (86400 + 3600) shows 01:00:00, wrapping past a day, while the all-bits value shows the last
    // second of a day.
    QTest::addColumn<qint64>("cycle");
    QTest::addColumn<QString>("shown");
    QTest::newRow("an hour") << qint64(3600) << "01:00:00";
    QTest::newRow("a second short of a day") << qint64(86399) << "23:59:59";
    QTest::newRow("a day") << qint64(86400) << "00:00:00";
    QTest::newRow("a day and an hour") << qint64(90000) << "01:00:00";
    QTest::newRow("all bits set") << qint64(4294967295) << "23:59:59";
}

// Checks the shown time, the display format and the caption, then checks that an unedited value
// survives collect and refill, and finally that an edited time is written in seconds.
void TestSmartSensors::communicationPeriod()
{
    QFETCH(qint64, cycle);
    QFETCH(QString, shown);
    ZN72 page;
    auto *period = child<QTimeEdit>(&page, "zn72CommPeriod");
    store(Param::REQUEST_CYCLE, cycle);
    page.fillCurrentDevSettings();
    QCOMPARE(period->time().toString(QStringLiteral("HH:mm:ss")), shown);
    QCOMPARE(period->displayFormat(), QStringLiteral("HH:mm:ss"));
    // The caption begins with a Cyrillic capital Es, as its translation is looked up.
    const QString caption = QString::fromUtf8("\xD0\xA1ommunication period (hh:mm:ss):");
    bool found = false;
    const QList<QLabel *> labels = page.findChildren<QLabel *>();
    // The caption may sit on any label of the page, so every label is searched.
    for (const QLabel *text : labels)
        found = found || text->text() == caption;
    QVERIFY(found);

    // Untouched it goes back as stored, however long.
    page.collectNewDevSettings();
    QCOMPARE(stored(Param::REQUEST_CYCLE), cycle);
    // A second fill and collect must not lose a value the time edit cannot hold, such as 90000 or
    // the all-bits value.
    page.fillCurrentDevSettings();
    page.collectNewDevSettings();
    QCOMPARE(stored(Param::REQUEST_CYCLE), cycle);

    // An edited time is written as its seconds.
    period->setTime(QTime(2, 30, 5));
    page.collectNewDevSettings();
    QCOMPARE(stored(Param::REQUEST_CYCLE), qint64(2 * 3600 + 30 * 60 + 5));
}

// The delta starts at 5 with a reading of 230. Entering 220 changes it by 220 - 230 = -10, giving
// 5 - 10 = -5, stored as 251 in one byte. Entering 232 then adds 232 - 230 = 2, giving 253.
void TestSmartSensors::voltageCalibrationAppliesOnce()
{
    MRQ1 page;
    auto *entry = child<QLineEdit>(&page, "Mrq1VoltageDelta");
    // Clears and types with real key events, so the line edit emits textEdited as typing would.
    // The blanks case below emits that signal by hand, because setText does not emit it.
    auto enter = [entry](const QString &typed) {
        entry->selectAll();
        QTest::keyClick(entry, Qt::Key_Backspace);
        QTest::keyClicks(entry, typed);
    };
    // The delta field is read raw, so the byte values 251 and 253 are compared directly.
    const ParamField delta = field(Param::VOLTAGE_DELTA);
    store(Param::VOLTAGE_DELTA, 5);
    store(Param::IN_220_VOLTS, 230);

    // 220 V entered against a reading of 230 V: the correction goes down by 10, modulo 256.
    enter(QStringLiteral("220"));
    QCOMPARE(entry->text(), QStringLiteral("220"));
    page.collectNewDevSettings();
    QCOMPARE(readField(delta), std::optional<qint64>(251));
    // Applying or saving again adds nothing while the entry stands.
    page.collectNewDevSettings();
    page.fillCurrentDevSettings();
    page.collectNewDevSettings();
    QCOMPARE(readField(delta), std::optional<qint64>(251));
    QCOMPARE(entry->text(), QStringLiteral("220"));

    // Entered again: applied again, once.
    enter(QStringLiteral("232"));
    page.collectNewDevSettings();
    page.collectNewDevSettings();
    QCOMPARE(readField(delta), std::optional<qint64>(253));

    // A difference beyond 126 V, a reading of 160 V or less, and blanks change nothing.
    enter(QStringLiteral("400"));
    page.collectNewDevSettings();
    QCOMPARE(readField(delta), std::optional<qint64>(253));
    // A reading of 150 is at or below 160, so 140 is not applied. Restoring the reading to 230
    // afterwards does not apply the pending entry either.
    store(Param::IN_220_VOLTS, 150);
    enter(QStringLiteral("140"));
    page.collectNewDevSettings();
    store(Param::IN_220_VOLTS, 230);
    page.collectNewDevSettings();
    QCOMPARE(readField(delta), std::optional<qint64>(253));
    entry->setText(QStringLiteral("   "));
    emit entry->textEdited(entry->text());
    page.collectNewDevSettings();
    QCOMPARE(readField(delta), std::optional<qint64>(253));

    // The limits take their digits only; an emptied one goes out as 0, shown.
    store(Param::LIMIT_LOW, 180);
    page.fillCurrentDevSettings();
    auto *low = child<QLineEdit>(&page, "Mrq1VoltageLimitLow");
    QCOMPARE(low->text(), QStringLiteral("180"));
    low->clear();
    page.collectNewDevSettings();
    QCOMPARE(stored(Param::LIMIT_LOW), 0);
    QCOMPARE(low->text(), QStringLiteral("0"));
    auto *high = child<QLineEdit>(&page, "Mrq1VoltageLimitHi");
    // Typing "02504" leaves "250" in the high limit, and 250 is what collect stores.
    high->clear();
    QTest::keyClicks(high, QStringLiteral("02504"));
    QCOMPARE(high->text(), QStringLiteral("250"));
    page.collectNewDevSettings();
    QCOMPARE(stored(Param::LIMIT_HIGH), 250);
}

void TestSmartSensors::hiddenButtonsSendTheirCommands_data()
{
    // One LW0707 row, then one row per LW0708 button, each named after its button through addRow's
    // format string.
    QTest::addColumn<PageBuilder>("build");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("command");
    QTest::newRow("LW0707 calibration") << make<LW0707>() << "lwCalibration" << int(CMD_SMOKE_CALIBRATION);
    // Pairs each LW0708 button's object name with the command its click must emit.
    const struct {
        const char *name;
        kv_cmd_e command;
    } lw0708[] = {{"lw0707ResetAlarm", CMD_RESET_ALARM},         {"lw0709SaveCalibration", CMD_SAVE_CALIBRATION},
                  {"lw0709CalibrationMode", CMD_CALIBRATION_MODE}, {"lw0709Calibration", CMD_CALIBRATE},
                  {"lw0709Test", CMD_TEST},                       {"lw0709ResetToDefault", CMD_RESET_TO_DEFAULT},
                  {"lwArm", CMD_ARM},                             {"lwDisarm", CMD_DISARM}};
    for (const auto &row : lw0708)
        QTest::addRow("LW0708 %s", row.name) << make<LW0708>() << row.name << int(row.command);
}

// The buttons stay hidden; pressed from code they send whether or not a
// device is connected (the link keeps the command until it can send it).
void TestSmartSensors::hiddenButtonsSendTheirCommands()
{
    QFETCH(PageBuilder, build);
    QFETCH(QString, buttonName);
    QFETCH(int, command);
    std::unique_ptr<DevicesInterface> page(build());
    // The page is shown so that isVisible reflects the button's own hidden state. On an unshown
    // window isVisible is false for every widget, and the check would pass regardless.
    page->show();
    QPushButton *pressed = button(page.get(), qPrintable(buttonName));
    QVERIFY(!pressed->isVisible());
    // The spies are attached before the click. The command arrives as the signal's first argument,
    // a kv_cmd_e.
    QSignalSpy commands(page.get(), &DevicesInterface::sendCommandToDevice);
    QSignalSpy messages(page.get(), &DevicesInterface::showDialog);
    pressed->click();
    QCOMPARE(commands.size(), 1);
    QCOMPARE(int(commands.first().first().value<kv_cmd_e>()), command);
    // The click must emit exactly one command and raise no dialog.
    QCOMPARE(messages.size(), 0);
}

// Both device codes must build the ZL71 class with the same widget tree. describe lists each
// widget's name and class, a combo box's item count and a label's text, in findChildren order, so
// the order must match too.
void TestSmartSensors::simpleSensorIsOnePageForBothVersions()
{
    std::unique_ptr<DevicesInterface> first(PageRegistry::instance().build(DEV_ZL71));
    std::unique_ptr<DevicesInterface> second(PageRegistry::instance().build(DEV_ZL71_V2));
    QCOMPARE(QString::fromLatin1(first->metaObject()->className()), QStringLiteral("ZL71"));
    QCOMPARE(QString::fromLatin1(second->metaObject()->className()), QStringLiteral("ZL71"));
    auto describe = [](const DevicesInterface &page) {
        QStringList parts;
        const QList<QWidget *> widgets = page.findChildren<QWidget *>();
        for (const QWidget *w : widgets) {
            QString part = w->objectName() + u' ' + QString::fromLatin1(w->metaObject()->className());
            if (auto *box = qobject_cast<const QComboBox *>(w))
                part += u' ' + QString::number(box->count());
            if (auto *text = qobject_cast<const QLabel *>(w))
                part += u' ' + text->text();
            parts << part;
        }
        return parts;
    };
    QCOMPARE(describe(*first), describe(*second));
    // The time zone list must have 39 items on both versions.
    QVERIFY(describe(*first).contains(QStringLiteral("ZL71_TimeZone QComboBox 39")));
}

void TestSmartSensors::onlySharedWidgetsCarryTheSharedNames_data()
{
    // named is the exact set of widgets on the page that carry the shared names; ZN72 has none.
    QTest::addColumn<PageBuilder>("build");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("BQ0707") << make<BQ0707>()
                            << QStringList{"BQ0707_BatteryLevel", "BQ0707_CollectionPeriodBox", "BQ0707_Temperature",
                                           "BQ0707_TransmissionPeriod"};
    QTest::newRow("JZ0707") << make<JZ0707>()
                            << QStringList{"JZ0707_BatteryLevelLabel", "JZ0707_CollectionPeriodBox",
                                           "JZ0707_CollectionPeriodOutOfThresoldBox", "JZ0707_TemperatureLabel",
                                           "JZ0707_TimeZoneBox", "JZ0707_TransmissionPeriodBox"};
    QTest::newRow("DX0707") << make<DX0707>()
                            << QStringList{"DX0707_BatteryLevel", "DX0707_CollectionPeriodBox", "DX0707_Temperature",
                                           "DX0707_TransmissionPeriod"};
    QTest::newRow("FY0707") << make<FY0707>()
                            << QStringList{"FY0707_BatteryLevel", "FY0707_Temperature", "FY0707_TimeZoneBox",
                                           "FY0707_TransmissionPeriod"};
    QTest::newRow("PT0707") << make<PT0707>()
                            << QStringList{"PT_BatteryLevel", "PT_CollectionPeriod", "PT_TimeZone", "PT_TransmissionPeriod"};
    QTest::newRow("LW0707") << make<LW0707>()
                            << QStringList{"LW0707_BatteryLevel", "LW0707_Temperature", "LW0707_TransmissionPeriod"};
    // Each LW0708 battery name also has a "_2" twin, so the row holds 4 + 8 × 2 = 20 names.
    QStringList lw0708{"LW0709_CollectionPeriod", "LW0709_TimeZone", "LW0709_TransmissionPeriod", "lw0709temperature"};
    for (const char *battery : {"lw0709ChargeBattery", "lw0709SelectedBattery", "lw0709PresentBattery",
                                "lw0709VoltageBattery", "lw0709VDropdownBattery", "lw0709VUnderLoadBattery",
                                "lw0709LowChargeBattery", "lw0709LowVoltageBattery"})
        lw0708 << QLatin1String(battery) << QLatin1String(battery) + QStringLiteral("_2");
    QTest::newRow("LW0708") << make<LW0708>() << lw0708;
    QTest::newRow("ZL71") << make<ZL71>()
                          << QStringList{"ZL71_BatteryLevel", "ZL71_CollectionPeriod", "ZL71_Temperature", "ZL71_TimeZone",
                                         "ZL71_TransmissionPeriod"};
    QTest::newRow("ZN72") << make<ZN72>() << QStringList{};
    QTest::newRow("MRQ1") << make<MRQ1>()
                          << QStringList{"MRQ_TemperatureLabel", "MrqAutonomousTransmissionPeriodBox", "MrqBatteryLabel",
                                         "MrqCommonTransmissionperiodBox", "MrqGuardTransmissionPeriodBox",
                                         "MrqTimezoneBox"};
}

// The shared routines find their widgets by name; no caption carries one of
// their tokens, so none is overwritten.
void TestSmartSensors::onlySharedWidgetsCarryTheSharedNames()
{
    QFETCH(PageBuilder, build);
    QFETCH(QStringList, named);
    std::unique_ptr<DevicesInterface> page(build());
    // The expected list is sorted first, because QStringList comparison depends on order.
    named.sort();
    QCOMPARE(widgetsWithSharedNames(page.get()), named);
}

// At level 0 in English, the interval list reads "10 sec" and the period list shows the update
// text. With the two translators installed, lists, labels and the update text switch to Russian.
// After removing them, the texts return to English.
void TestSmartSensors::ownListsFollowTheLanguage()
{
    BQ0707 page;
    // Level 0 withholds the period list, so its current text is the update text instead of a
    // period.
    page.setFirmwareVersion(0);
    QComboBox *interval = combo(&page, "BQ0707_AlarmThreshold");
    QComboBox *period = combo(&page, "BQ0707_TransmissionPeriod");
    QCOMPARE(interval->itemText(5), QStringLiteral("10 sec"));
    QCOMPARE(period->currentText(), QStringLiteral("Please, update device firmware"));

    QTranslator sensors;
    QTranslator framework;
    // Both catalogues are loaded from resources; a missing file fails the test here instead of at
    // the text checks.
    QVERIFY(sensors.load(QStringLiteral(":/i18n/sensors_smart.qm")));
    QVERIFY(framework.load(QStringLiteral(":/i18n/framework.qm")));
    QCoreApplication::installTranslator(&sensors);
    QCoreApplication::installTranslator(&framework);
    QCoreApplication::processEvents(); // the language change reaches top-level widgets as a posted event
    QCOMPARE(interval->itemText(5), QStringLiteral("10 с"));
    QCOMPARE(combo(&page, "BQ0707_Sensivity")->itemText(2), QStringLiteral("высокая"));
    QCOMPARE(period->currentText(), QStringLiteral("Пожалуйста, обновите прошивку устройства"));
    QCOMPARE(label(&page, "BQ0707_TitlAngleLabel"), QStringLiteral("Пожалуйста, обновите прошивку устройства"));
    QCOMPARE(label(&page, "BQ0707_TiltAngleLabel2"), QStringLiteral("Вертикальный угол наклона:"));
    // Lists put aside at level 0 come back in the language now chosen.
    page.setFirmwareVersion(4);
    QCOMPARE(period->itemText(0), QStringLiteral("5 минут"));

    // The translators are removed in reverse order of installation, and processEvents delivers the
    // language change again.
    QCoreApplication::removeTranslator(&framework);
    QCoreApplication::removeTranslator(&sensors);
    QCoreApplication::processEvents();
    QCOMPARE(interval->itemText(5), QStringLiteral("10 sec"));
    QCOMPARE(period->itemText(0), QStringLiteral("5 minutes"));
}

// QTEST_MAIN supplies main, creates the application object and runs the slots. The moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestSmartSensors)
#include "tst_smartsensors.moc"
