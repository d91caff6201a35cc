/*
 * Checks the parameter table against the three storage images it points into, and checks the bytes
 * that set_default_settings writes into them. The kImages list numbers the images 0, 1 and 2,
 * locate() turns a record's storage pointer into an image number and offset, and the data rows
 * refer to images by that number. The table tests look at placement: coverage of every byte, index
 * bands, ids and known offsets. The lookup tests exercise both lookups and the index accessors.
 * init() zeroes all images and CurrentDeviceType before each test, so a test that fills the images
 * with a marker cannot affect the next one.
 */
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "fake_system.h"

using Bytes = std::vector<uint8_t>;
using ByteRange = std::pair<int, int>; // first..last, inclusive
// QFETCH and addColumn can only carry types registered as metatypes, so these two declarations let
// data rows hold byte vectors and lists of inclusive byte ranges.
Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(QList<ByteRange>)

class tst_parameter_model : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void recordsTileImages_data();
    void recordsTileImages();
    void tableOrderAndKinds();
    void knownPlaces_data();
    void knownPlaces();
    void findById_data();
    void findById();
    void accessorsPastTheEnd();
    void sharedTemperatureByte();

    void loRaWANDefaults();
    void deviceSettingsDefaults_data();
    void deviceSettingsDefaults();
    void defaultsTouchOnlyTheirBytes();
    void defaultsAreIdempotent();
};

namespace {

// Couples an image's storage array with its size, so that locate() and fillImages() can treat all
// three images alike.
struct Image {
    const char *name;
    uint8_t *data;
    int size;
};

// The index into this array is the image number used in every data row: 0 for LoRaWAN settings, 1
// for device settings and 2 for device state.
const Image kImages[] = {
    {"LoRaWANSettings", LoRaWANSettings, LORAWAN_SETTINGS_SIZE},
    {"DeviceSettings", DeviceSettings, DEVICE_SETTINGS_SIZE},
    {"DeviceState", DeviceState, DEVICE_STATE_SIZE},
};

// Which image a storage pointer lies in, and where; {-1, -1} if none.
std::pair<int, int> locate(const uint8_t *p)
{
    // The range is half-open: a pointer equal to data + size belongs to no image. For example,
    // DeviceSettings + 5 gives {1, 5}.
    for (int i = 0; i < 3; ++i) {
        if (p >= kImages[i].data && p < kImages[i].data + kImages[i].size)
            return {i, int(p - kImages[i].data)};
    }
    return {-1, -1};
}

// Sets every byte of all three images to the same value.
void fillImages(uint8_t value)
{
    for (const Image &image : kImages)
        std::memset(image.data, value, size_t(image.size));
}

} // namespace

// Qt Test calls init() before each test function, so every test starts from all-zero images and
// device type 0.
void tst_parameter_model::init()
{
    fillImages(0);
    CurrentDeviceType = 0;
}

void tst_parameter_model::recordsTileImages_data()
{
    QTest::addColumn<int>("image");
    QTest::addColumn<QList<ByteRange>>("freeBytes");
    QTest::addColumn<QList<int>>("sharedBytes");

    // LoRaWAN bytes 1..4 have no record. In DeviceState, byte 134 is counted twice because two
    // records share it.
    QTest::newRow("LoRaWANSettings") << 0 << QList<ByteRange>{{1, 4}} << QList<int>{};
    QTest::newRow("DeviceSettings")
        << 1
        << QList<ByteRange>{{2647, 2647}, {2675, 2675}, {2682, 2702}, {2704, 2704}, {2711, 2731},
                            {2733, 2733}, {2740, 2760}, {2928, 2940}, {2954, 2956}, {3016, 3017}}
        << QList<int>{};
    QTest::newRow("DeviceState") << 2 << QList<ByteRange>{{301, 540}, {651, 652}, {796, 796}}
                                 << QList<int>{134};
}

// Every byte belongs to exactly one record, except the listed free bytes and
// the byte that TEMPERATURE and EXT_TEMPERATURE share. This catches an offset
// or size typo in any of the rows.
void tst_parameter_model::recordsTileImages()
{
    QFETCH(int, image);
    QFETCH(QList<ByteRange>, freeBytes);
    QFETCH(QList<int>, sharedBytes);

    // Holds the expected number of records over each byte: 1 by default, 0 for a free byte and 2
    // for the shared byte.
    std::vector<int> expected(size_t(kImages[image].size), 1);
    for (const ByteRange &range : freeBytes) {
        for (int b = range.first; b <= range.second; ++b)
            expected[size_t(b)] = 0;
    }
    for (int b : sharedBytes)
        expected[size_t(b)] = 2;

    std::vector<int> covered(expected.size(), 0);
    // Each record must land in some image, even when the current row checks a different one, so a
    // pointer outside all images fails in every row.
    for (const SettingStateRecord &record : SettingsStateTable) {
        const auto [where, offset] = locate(record.storage);
        QVERIFY2(where >= 0, qPrintable(QString("id %1 outside every image").arg(record.id)));
        if (where != image)
            continue;
        // This check runs before the counting loop, so a failure returns before covered is indexed
        // past its end.
        QVERIFY2(offset + record.size <= kImages[image].size,
                 qPrintable(QString("id %1 runs past the end").arg(record.id)));
        for (int b = offset; b < offset + record.size; ++b)
            ++covered[size_t(b)];
    }
    // An offset typo that moves a record by one byte shows up as one byte counted 0 and another
    // counted 2.
    for (size_t b = 0; b < expected.size(); ++b)
        QVERIFY2(covered[b] == expected[b],
                 qPrintable(QString("byte +%1 covered %2 times, expected %3").arg(b).arg(covered[b]).arg(expected[b])));
}

void tst_parameter_model::tableOrderAndKinds()
{
    int settings = 0;
    int states = 0;
    std::set<uint16_t> ids;
    // The table has three bands by index. Indices 0..10 hold LoRaWAN ids 1..11 in order. Indices
    // 11..224 hold device settings with ids in 12..333 but outside 194..210. The rest hold states
    // with ids in 1001..1173.
    for (int index = 0; index < SETTINGS_STATE_COUNT; ++index) {
        const SettingStateRecord &record = SettingsStateTable[index];
        const QString where = QString("index %1 id %2").arg(index).arg(record.id);
        // insert().second is false when the id is already in the set, which reports a repeated id.
        QVERIFY2(ids.insert(record.id).second, qPrintable(where + " repeated"));
        // Sizes from 1 to 250 are accepted. A zero size would end the size-driven table walks
        // early.
        QVERIFY2(record.size > 0 && record.size <= 250, qPrintable(where));
        const int image = locate(record.storage).first;

        if (index <= 10) { // LoRaWAN settings, ids 1..11 in order
            QCOMPARE(record.id, uint16_t(index + 1));
            QCOMPARE(image, 0);
        } else if (index <= 224) {
            QVERIFY2(record.id >= 12 && record.id <= 333, qPrintable(where));
            QVERIFY2(record.id < 194 || record.id > 210, qPrintable(where));
            QCOMPARE(image, 1);
        } else {
            QVERIFY2(record.id >= 1001 && record.id <= 1173, qPrintable(where));
            // Only the three beacon alarm states live in the settings image.
            const bool alarmState = record.id >= 1168 && record.id <= 1170;
            QCOMPARE(image, alarmState ? 1 : 2);
        }
        // The type switches from setting to state exactly at index 225, which gives the counts of
        // 225 settings and 139 states checked below.
        QCOMPARE(record.type, uint8_t(index <= 224 ? TYPE_SETTING : TYPE_STATE));
        (record.type == TYPE_SETTING ? settings : states)++;
    }
    QCOMPARE(settings, 225);
    QCOMPARE(states, 139);
    QCOMPARE(SettingsStateTable[11].id, uint16_t(16));
    QCOMPARE(SettingsStateTable[224].id, uint16_t(333));
    QCOMPARE(SettingsStateTable[225].id, uint16_t(1001));
    QCOMPARE(GetSettingsStateTable(), &SettingsStateTable[0]);
}

void tst_parameter_model::knownPlaces_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("image");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("size");

    // Columns: record id, image number in kImages, byte offset in that image, and size.
    // TEMPERATURE and EXT_TEMPERATURE both sit at image 2, offset 134.
    QTest::newRow("FREQUENCY_PLAN") << 1 << 0 << 0 << 1;
    QTest::newRow("CUSTOM_FREQUENCY_PLAN") << 2 << 0 << 5 << 69;
    QTest::newRow("CHANNEL_MASK") << 11 << 0 << 82 << 2;
    QTest::newRow("MODIFIED_APPEUI") << 57 << 1 << 0 << 8;
    QTest::newRow("MBUS_COMMAND") << 192 << 1 << 2004 << 250;
    QTest::newRow("PROTOCOL_VERSION setting") << 262 << 1 << 2643 << 2;
    QTest::newRow("ALARM_MAC_1 setting") << 302 << 1 << 2676 << 6;
    QTest::newRow("ALARM_MAC_1 state") << 1168 << 1 << 2703 << 1;
    QTest::newRow("ALARM_MAC_3 state") << 1170 << 1 << 2761 << 1;
    QTest::newRow("COUNT_CURRENT_MEASURMENT") << 333 << 1 << 3018 << 1;
    QTest::newRow("PROTOCOL_VERSION state") << 1105 << 2 << 130 << 4;
    QTest::newRow("TEMPERATURE") << 1018 << 2 << 134 << 1;
    QTest::newRow("EXT_TEMPERATURE") << 1052 << 2 << 134 << 1;
    QTest::newRow("FSK_EXCHANGE") << 1149 << 2 << 702 << 1;
    QTest::newRow("HALL_SENSOR") << 1068 << 2 << 933 << 1;
}

void tst_parameter_model::knownPlaces()
{
    QFETCH(int, id);
    QFETCH(int, image);
    QFETCH(int, offset);
    QFETCH(int, size);

    // The storage pointer is compared exactly, not just its image, so a record moved by one byte
    // fails.
    const SettingStateRecord *record = FindSettingRecord(uint16_t(id));
    QVERIFY(record);
    QCOMPARE(record->id, uint16_t(id));
    QCOMPARE(record->storage, kImages[image].data + offset);
    QCOMPARE(int(record->size), size);
}

void tst_parameter_model::findById_data()
{
    QTest::addColumn<int>("id");
    // Ids 0, 194, 201..203, 1089 and 65535 have no record.
    QTest::addColumn<int>("index"); // -1: no record

    QTest::newRow("first") << 1 << 0;
    QTest::newRow("last LoRaWAN") << 11 << 10;
    QTest::newRow("first device setting") << 16 << 11;
    QTest::newRow("last setting") << 333 << 224;
    QTest::newRow("first state") << 1001 << 225;
    QTest::newRow("last") << 1077 << 363;
    QTest::newRow("id 0") << 0 << -1;
    QTest::newRow("gap 194") << 194 << -1;
    QTest::newRow("state marker") << 201 << -1;
    QTest::newRow("settings marker") << 202 << -1;
    QTest::newRow("write-all marker") << 203 << -1;
    QTest::newRow("polled without record") << 1089 << -1;
    QTest::newRow("max") << 65535 << -1;
}

void tst_parameter_model::findById()
{
    QFETCH(int, id);
    QFETCH(int, index);

    // The index lookup cannot tell a missing id from id 1: both give 0.
    QCOMPARE(int(FindSettingState(uint16_t(id))), index < 0 ? 0 : index);

    // Unlike the index lookup, the pointer lookup tells a missing id apart by returning nullptr.
    const SettingStateRecord *record = FindSettingRecord(uint16_t(id));
    if (index < 0) {
        QCOMPARE(record, nullptr);
    } else {
        QCOMPARE(record, &SettingsStateTable[index]);
        // Each index accessor must agree with the record found by id.
        QCOMPARE(int(GetSettingStateId(uint16_t(index))), id);
        QCOMPARE(GetSettingStatePtr(uint16_t(index)), record->storage);
        QCOMPARE(GetSettingStateSize(uint16_t(index)), record->size);
        QCOMPARE(GetSettingStateType(uint16_t(index)), record->type);
    }
}

void tst_parameter_model::accessorsPastTheEnd()
{
    // There are 364 entries, so 364 is the first index past the end. The accessors there must give
    // null or zero rather than read beyond the table.
    for (uint16_t index : {uint16_t(364), uint16_t(365), uint16_t(65535)}) {
        QCOMPARE(GetSettingStatePtr(index), nullptr);
        QCOMPARE(GetSettingStateSize(index), uint8_t(0));
        QCOMPARE(GetSettingStateId(index), uint16_t(0));
    }

    // The way the write-all block and the settings file walk the table.
    int visited = 0;
    int settings = 0;
    // The walk stops at the first size of 0. It reaches all 364 entries only because every record
    // has a nonzero size.
    for (uint16_t index = 0; GetSettingStateSize(index) != 0; ++index) {
        ++visited;
        if (GetSettingStateType(index) == TYPE_SETTING)
            ++settings;
    }
    QCOMPARE(visited, 364);
    QCOMPARE(settings, 225);
}

void tst_parameter_model::sharedTemperatureByte()
{
    // Both records point at the same byte, so a write through either one is read back through the
    // other.
    uint8_t *temperature = FindSettingRecord(1018)->storage;
    uint8_t *external = FindSettingRecord(1052)->storage;
    *external = 0xE7; // -25
    QCOMPARE(*temperature, uint8_t(0xE7));
    *temperature = 21;
    QCOMPARE(*external, uint8_t(21));
}

void tst_parameter_model::loRaWANDefaults()
{
    // After defaults, byte 0 is 0x02, bytes 74..83 take the ten tail values, and every other
    // LoRaWAN byte stays 0.
    set_default_settings();
    Bytes expected(LORAWAN_SETTINGS_SIZE, 0);
    expected[0] = 0x02;
    const Bytes tail = {0x01, 0x02, 0x01, 0x01, 0x05, 0x01, 0x01, 0x00, 0xFF, 0xFF};
    std::copy(tail.begin(), tail.end(), expected.begin() + 74);
    QCOMPARE(Bytes(LoRaWANSettings, LoRaWANSettings + LORAWAN_SETTINGS_SIZE), expected);
}

void tst_parameter_model::deviceSettingsDefaults_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<Bytes>("bytes");

    // Each row gives an offset in DeviceSettings and the bytes the defaults must leave there,
    // starting at that offset.
    QTest::newRow("periods and interface") << 60 << Bytes{0x04, 0x05, 0x04, 0x05, 0x01, 0x01, 0x00, 0x02, 0x01, 0x02, 0x01};
    QTest::newRow("timeouts to GSM") << 111
                                     << Bytes{0x64, 0x00, 0x06, 0x00, 0x02, 0x05, 0x01, 0x04, 0x01, 0x01,
                                              0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00};
    QTest::newRow("limits and Modbus speed") << 394 << Bytes{0x00, 0x64, 0xD8, 0x55, 0x01, 0x00, 0x07};
    QTest::newRow("sensor thresholds") << 515 << Bytes{0xD0, 0x07, 0x00, 0x00, 0x10, 0x27, 0x0A, 0x00, 0x6E, 0x28};
    QTest::newRow("tracker") << 2464 << Bytes{0x2C, 0x01, 0x0A, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00};
    QTest::newRow("input modes") << 2477 << Bytes{0x01, 0x01, 0x01, 0x01};
    QTest::newRow("first pulse limit") << 2481 << Bytes{0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00};
    QTest::newRow("guard modes") << 2525 << Bytes{0x01, 0x01, 0x01, 0x01};
    QTest::newRow("protocol version") << 2643 << Bytes{0x02, 0x01};
    QTest::newRow("BLE fast interval") << 2662 << Bytes{0xE8, 0x03};
    QTest::newRow("Modbus switch and setup") << 2359 << Bytes{0x01, 0x00, 0x00, 0x00, 0x00};
}

void tst_parameter_model::deviceSettingsDefaults()
{
    QFETCH(int, offset);
    QFETCH(Bytes, bytes);
    set_default_settings();
    QCOMPARE(Bytes(DeviceSettings + offset, DeviceSettings + offset + bytes.size()), bytes);
}

// On images full of a marker value the defaults change exactly their own
// bytes: the partial records keep the rest, states and free bytes stay.
void tst_parameter_model::defaultsTouchOnlyTheirBytes()
{
    // Any byte still equal to the marker after set_default_settings was not written by it.
    const uint8_t mark = 0x5A; // no default value contains this byte
    fillImages(mark);
    // The defaults must leave a nonzero device type as it was.
    CurrentDeviceType = 0x81;
    set_default_settings();

    QCOMPARE(CurrentDeviceType, uint8_t(0x81));
    // Bytes 1..4 are the LoRaWAN free bytes, so they keep the marker.
    for (int b = 1; b <= 4; ++b)
        QCOMPARE(LoRaWANSettings[b], mark);
    QCOMPARE(LoRaWANSettings[5], uint8_t(0)); // custom plan cleared

    // The key settings are cleared, never left over.
    QVERIFY(std::all_of(DeviceSettings, DeviceSettings + 60, [](uint8_t b) { return b == 0; }));

    // Four 11-byte records start at 2481. The defaults set only bytes 1 and 6 of each to 4, giving
    // the 8 partial bytes counted below.
    for (int record = 0; record < 4; ++record) {
        const uint8_t *limit = DeviceSettings + 2481 + 11 * record;
        for (int b = 0; b < 11; ++b)
            QCOMPARE(limit[b], (b == 1 || b == 6) ? uint8_t(4) : mark);
    }
    // In 2468..2473 only bytes 2468 and 2471 are set to 1. These are the other 2 partial bytes.
    const Bytes electro = {0x01, mark, mark, 0x01, mark, mark};
    QCOMPARE(Bytes(DeviceSettings + 2468, DeviceSettings + 2474), electro);

    int changedSettings = 0;
    for (uint8_t b : DeviceSettings)
        changedSettings += b != mark;
    QCOMPARE(changedSettings, 198); // 188 bytes of whole records, 2 + 8 of the partial ones

    // In DeviceState only byte 702 and the fragmented-transmission byte are cleared. Every other
    // state byte keeps the marker.
    for (int b = 0; b < DEVICE_STATE_SIZE; ++b) {
        const bool cleared = b == 702 || b == FRAGMENTED_TRANSMISSION_OFFSET;
        QCOMPARE(DeviceState[b], cleared ? uint8_t(0) : mark);
    }
    QCOMPARE(fragmentedTransmission, uint8_t(0));
    // fragmentedTransmission is the same byte as DeviceState at FRAGMENTED_TRANSMISSION_OFFSET,
    // not a copy of it.
    QCOMPARE(&fragmentedTransmission, &DeviceState[FRAGMENTED_TRANSMISSION_OFFSET]);
}

void tst_parameter_model::defaultsAreIdempotent()
{
    // Snapshots are taken after the first call. A second call must reproduce them byte for byte,
    // so the defaults cannot depend on what they wrote themselves.
    set_default_settings();
    const Bytes once(DeviceSettings, DeviceSettings + DEVICE_SETTINGS_SIZE);
    const Bytes lora(LoRaWANSettings, LoRaWANSettings + LORAWAN_SETTINGS_SIZE);
    set_default_settings();
    QCOMPARE(Bytes(DeviceSettings, DeviceSettings + DEVICE_SETTINGS_SIZE), once);
    QCOMPARE(Bytes(LoRaWANSettings, LoRaWANSettings + LORAWAN_SETTINGS_SIZE), lora);
}

QTEST_GUILESS_MAIN(tst_parameter_model)
#include "tst_parameter_model.moc"
