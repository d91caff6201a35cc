/*
 * Pins the device-type tables the link works from. The tables give the setting and state ids each
 * type lists and the order in which the first of them are requested. Each listed id must have a
 * dictionary record of its own kind. The tables also give the key text of each id, the FSK state
 * list and the error code names. Two values are read during static initialisation and compared
 * later, which shows the tables are already filled before main() runs.
 */
#include <QtTest>

#include <QSet>

#include "device_types.h"
#include "fake_system.h"

// Read during static initialisation, before main(): the lists must already be
// complete however the translation units are ordered.
static const QList<int> earlyDongleSettings = DeviceTypesSettings.values(DEV_FSK_DONGLE);
// Id 9 should give "TX_POWER", which usableBeforeMain compares.
static const QString earlyKeyText = TextIDs.value(9);

class tst_device_types : public QObject
{
    Q_OBJECT
private slots:
    void listLengths_data();
    void listLengths();
    void totals();
    void requestOrder_data();
    void requestOrder();
    void listedIdsHaveRecordsOfTheirKind();
    void membership_data();
    void membership();
    void keyTextsCoverTheDictionary();
    void keyTexts_data();
    void keyTexts();
    void fskStates();
    void usableBeforeMain();
    void errorCodeNames();
};

// Each row gives a type and how many setting ids and state ids it lists. DEV_MRQ1 lists states but
// no settings. DEV_NONE, the label-only types and the unassigned value 255 list neither, so asking
// about them must give empty lists rather than fail.
void tst_device_types::listLengths_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("settings");
    QTest::addColumn<int>("states");

    QTest::newRow("DEV_KV31") << int(DEV_KV31) << 35 << 31;
    QTest::newRow("DEV_KV32") << int(DEV_KV32) << 30 << 33;
    QTest::newRow("DEV_KV33_232") << int(DEV_KV33_232) << 49 << 29;
    QTest::newRow("DEV_KV33") << int(DEV_KV33) << 49 << 29;
    QTest::newRow("DEV_KV31_PQ") << int(DEV_KV31_PQ) << 26 << 31;
    QTest::newRow("DEV_WQ1") << int(DEV_WQ1) << 25 << 23;
    QTest::newRow("DEV_ZT71") << int(DEV_ZT71) << 23 << 25;
    QTest::newRow("DEV_DX0707") << int(DEV_DX0707) << 21 << 27;
    QTest::newRow("DEV_ZP71") << int(DEV_ZP71) << 28 << 25;
    QTest::newRow("DEV_KV41") << int(DEV_KV41) << 30 << 33;
    QTest::newRow("DEV_BQ0707") << int(DEV_BQ0707) << 20 << 26;
    QTest::newRow("DEV_FY0707") << int(DEV_FY0707) << 19 << 24;
    QTest::newRow("DEV_LW0707") << int(DEV_LW0707) << 16 << 24;
    QTest::newRow("DEV_WQ2") << int(DEV_WQ2) << 25 << 24;
    QTest::newRow("DEV_OPW") << int(DEV_OPW) << 20 << 25;
    QTest::newRow("DEV_RV4") << int(DEV_RV4) << 22 << 28;
    QTest::newRow("DEV_GT1") << int(DEV_GT1) << 21 << 31;
    QTest::newRow("DEV_DW1") << int(DEV_DW1) << 33 << 29;
    QTest::newRow("DEV_ZL71") << int(DEV_ZL71) << 18 << 22;
    QTest::newRow("DEV_KV42") << int(DEV_KV42) << 38 << 33;
    QTest::newRow("DEV_JZ0707") << int(DEV_JZ0707) << 28 << 30;
    QTest::newRow("DEV_RMHLTR") << int(DEV_RMHLTR) << 17 << 25;
    QTest::newRow("DEV_DW2") << int(DEV_DW2) << 31 << 32;
    QTest::newRow("DEV_MRQ1") << int(DEV_MRQ1) << 0 << 34;
    QTest::newRow("DEV_NK0707") << int(DEV_NK0707) << 30 << 32;
    QTest::newRow("DEV_KV32R") << int(DEV_KV32R) << 29 << 33;
    QTest::newRow("DEV_OPW_V2") << int(DEV_OPW_V2) << 22 << 29;
    QTest::newRow("DEV_LW0708") << int(DEV_LW0708) << 18 << 56;
    QTest::newRow("DEV_FSK_DONGLE") << int(DEV_FSK_DONGLE) << 3 << 1;
    QTest::newRow("DEV_GT411") << int(DEV_GT411) << 34 << 33;
    QTest::newRow("DEV_KV33_V2_HIDDEN") << int(DEV_KV33_V2_HIDDEN) << 45 << 31;
    QTest::newRow("DEV_KV31_V2") << int(DEV_KV31_V2) << 36 << 39;
    QTest::newRow("DEV_KV32_V2") << int(DEV_KV32_V2) << 39 << 41;
    QTest::newRow("DEV_DW2_V2") << int(DEV_DW2_V2) << 45 << 31;
    QTest::newRow("DEV_NK0707_V2") << int(DEV_NK0707_V2) << 30 << 32;
    QTest::newRow("DEV_SPBZIP") << int(DEV_SPBZIP) << 15 << 25;
    QTest::newRow("DEV_KV33_V2") << int(DEV_KV33_V2) << 46 << 31;
    QTest::newRow("DEV_PT0707") << int(DEV_PT0707) << 22 << 25;
    QTest::newRow("DEV_DLMS") << int(DEV_DLMS) << 24 << 23;
    QTest::newRow("DEV_KV43") << int(DEV_KV43) << 46 << 31;
    QTest::newRow("DEV_GT410") << int(DEV_GT410) << 34 << 33;
    QTest::newRow("DEV_SMART_PENDO") << int(DEV_SMART_PENDO) << 37 << 36;
    QTest::newRow("DEV_SMART_KIVU") << int(DEV_SMART_KIVU) << 35 << 33;
    QTest::newRow("DEV_ZT81") << int(DEV_ZT81) << 34 << 30;
    QTest::newRow("DEV_ZT71_V2") << int(DEV_ZT71_V2) << 27 << 27;
    QTest::newRow("DEV_ZN72") << int(DEV_ZN72) << 22 << 23;
    QTest::newRow("DEV_HLTQ4") << int(DEV_HLTQ4) << 25 << 33;
    QTest::newRow("DEV_SMART_OVRA") << int(DEV_SMART_OVRA) << 29 << 28;
    QTest::newRow("DEV_KSEL") << int(DEV_KSEL) << 37 << 53;
    QTest::newRow("DEV_ZL71_V2") << int(DEV_ZL71_V2) << 18 << 22;
    QTest::newRow("DEV_ONEWIRE_CABLE") << int(DEV_ONEWIRE_CABLE) << 1 << 8;
    QTest::newRow("DEV_NONE") << int(DEV_NONE) << 0 << 0;
    QTest::newRow("label only DEV_ZN71") << int(DEV_ZN71) << 0 << 0;
    QTest::newRow("label only DEV_NX1") << int(DEV_NX1) << 0 << 0;
    QTest::newRow("unknown 255") << 255 << 0 << 0;
}

void tst_device_types::listLengths()
{
    QFETCH(int, type);
    QFETCH(int, settings);
    QFETCH(int, states);

    // The type goes through uint8_t because the lists are keyed by an 8-bit type; 255 stays 255.
    const QList<int> settingIds = DeviceTypesSettings.values(uint8_t(type));
    const QList<int> stateIds = DeviceTypesStates.values(uint8_t(type));
    QCOMPARE(settingIds.size(), settings);
    QCOMPARE(stateIds.size(), states);
    // Each id at most once per type, so no parameter is requested twice.
    QCOMPARE(QSet<int>(settingIds.begin(), settingIds.end()).size(), settings);
    QCOMPARE(QSet<int>(stateIds.begin(), stateIds.end()).size(), states);
}

void tst_device_types::totals()
{
    // Totals over all types, so a duplicated or dropped entry shows here even for a type without
    // its own row.
    QCOMPARE(DeviceTypesSettings.size(), 1407);
    QCOMPARE(DeviceTypesStates.size(), 1492);
    // 50 types have settings and 51 have states. The one difference is DEV_MRQ1, as the next two
    // checks prove.
    QCOMPARE(DeviceTypesSettings.uniqueKeys().size(), 50);
    QCOMPARE(DeviceTypesStates.uniqueKeys().size(), 51);
    QVERIFY(!DeviceTypesSettings.contains(DEV_MRQ1));
    QVERIFY(DeviceTypesStates.contains(DEV_MRQ1));
}

void tst_device_types::requestOrder_data()
{
    // firstRequested is matched against the start of values(type). That order is the order in
    // which the link sends its reads, since the exchanger tests compare the wire with it.
    QTest::addColumn<bool>("states");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("firstRequested"); // a prefix of values(type)

    // The dongle's first three settings, starting with 9, which usableBeforeMain also expects.
    QTest::newRow("dongle settings") << false << int(DEV_FSK_DONGLE) << QList<int>{9, 2, 1};
    QTest::newRow("dongle states") << true << int(DEV_FSK_DONGLE) << QList<int>{1009};
    QTest::newRow("cable settings") << false << int(DEV_ONEWIRE_CABLE) << QList<int>{91};
    QTest::newRow("cable states") << true << int(DEV_ONEWIRE_CABLE)
                                  << QList<int>{1155, 1040, 1154, 1153, 1048, 1009, 1151, 1008};
    QTest::newRow("KV31 settings") << false << int(DEV_KV31) << QList<int>{157, 156, 155, 154, 245, 244, 243, 242, 262, 61};
    QTest::newRow("KSEL states") << true << int(DEV_KSEL) << QList<int>{1067, 1089, 1088, 1146, 1145, 1144, 1152};
    QTest::newRow("JZ0707 states, EXT before TEMPERATURE")
        << true << int(DEV_JZ0707) << QList<int>{1151, 1152, 1105, 1053, 1052, 1051, 1050, 1049, 1048, 1030};
}

void tst_device_types::requestOrder()
{
    QFETCH(bool, states);
    QFETCH(int, type);
    QFETCH(QList<int>, firstRequested);

    // Picks the state or settings list by the row's flag, then compares only as many leading ids
    // as the row names.
    const QList<int> ids = (states ? DeviceTypesStates : DeviceTypesSettings).values(uint8_t(type));
    QCOMPARE(ids.mid(0, firstRequested.size()), firstRequested);
}

void tst_device_types::listedIdsHaveRecordsOfTheirKind()
{
    // The monitoring module polls four ids that the dictionary does not hold.
    const QSet<int> recordless = {1089, 1144, 1145, 1146};
    // Gathers the exempt ids actually met while walking the lists.
    QSet<int> seenRecordless;

    // Walks every type and id pair of one list and requires a dictionary record whose type field
    // matches the list's kind. So a settings id cannot sit in a state list, nor the reverse.
    const auto check = [&](const DeviceTypeIdLists &lists, uint8_t kind) {
        const auto &map = lists.map();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            const QString where = QString("type %1 id %2").arg(it.key()).arg(it.value());
            const SettingStateRecord *record = FindSettingRecord(uint16_t(it.value()));
            // The only exemption: a KSEL state id from the recordless set that has no record. Any
            // other missing record fails.
            if (!record && kind == TYPE_STATE && it.key() == DEV_KSEL && recordless.contains(it.value())) {
                seenRecordless.insert(it.value());
                continue;
            }
            QVERIFY2(record, qPrintable(where + " has no record"));
            QVERIFY2(record->type == kind, qPrintable(where + " is of the other kind"));
        }
    };
    check(DeviceTypesSettings, TYPE_SETTING);
    check(DeviceTypesStates, TYPE_STATE);
    // Requiring equality, not inclusion, means every exempt id must still be listed for KSEL. The
    // exemption cannot outlive the ids it covers.
    QCOMPARE(seenRecordless, recordless);
}

void tst_device_types::membership_data()
{
    // Whether to search the state list, the type, the id and whether the pair must be found.
    QTest::addColumn<bool>("states");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("member");

    QTest::newRow("PT0707 has 16") << false << int(DEV_PT0707) << 16 << true;
    QTest::newRow("KV31 lacks CHANNEL_MASK") << false << int(DEV_KV31) << 11 << false;
    QTest::newRow("OPW_V2 has CHANNEL_MASK") << false << int(DEV_OPW_V2) << 11 << true;
    QTest::newRow("KV31 lacks DEVTYPE state") << true << int(DEV_KV31) << 1007 << false;
    QTest::newRow("ZN72 polls DEVTYPE") << true << int(DEV_ZN72) << 1007 << true;
    QTest::newRow("MRQ1 has no settings") << false << int(DEV_MRQ1) << 1 << false;
    QTest::newRow("none has nothing") << false << int(DEV_NONE) << 1 << false;
    QTest::newRow("none polls nothing") << true << int(DEV_NONE) << 1001 << false;
    // Id 1 is a setting, so it is absent from the KV31 state list: settings and states are kept in
    // separate lists.
    QTest::newRow("settings id not a state") << true << int(DEV_KV31) << 1 << false;
}

void tst_device_types::membership()
{
    QFETCH(bool, states);
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(bool, member);
    // Tests one pair, whatever the id's position in the type's list.
    QCOMPARE((states ? DeviceTypesStates : DeviceTypesSettings).contains(uint8_t(type), id), member);
}

void tst_device_types::keyTextsCoverTheDictionary()
{
    // Collects every dictionary id and sorts it, to compare with map keys, which come out in
    // ascending order.
    QList<int> dictionaryIds;
    for (const SettingStateRecord &record : SettingsStateTable)
        dictionaryIds << record.id;
    std::sort(dictionaryIds.begin(), dictionaryIds.end());
    QCOMPARE(TextIDs.size(), 364);
    // Equal lists mean TextIDs has a key for every dictionary id and for nothing else.
    QCOMPARE(TextIDs.map().keys(), dictionaryIds);
    // Every dictionary id also has a non-empty text.
    for (int id : dictionaryIds)
        QVERIFY2(!TextIDs.value(id).isEmpty(), qPrintable(QString::number(id)));
}

// Pairs an id with its text. A setting and a state may share a text (302 and 1168, 262 and 1105).
// Ids outside the dictionary, such as 1089, 201 and 0, give an empty text.
void tst_device_types::keyTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");

    QTest::newRow("1") << 1 << "FREQUENCY_PLAN";
    QTest::newRow("9") << 9 << "TX_POWER";
    QTest::newRow("16") << 16 << "TRANS_PERIOD";
    QTest::newRow("302") << 302 << "ALARM_MAC_1";
    QTest::newRow("1168") << 1168 << "ALARM_MAC_1";
    QTest::newRow("1170") << 1170 << "ALARM_MAC_3";
    QTest::newRow("262") << 262 << "PROTOCOL_VERSION";
    QTest::newRow("1105") << 1105 << "PROTOCOL_VERSION";
    QTest::newRow("333") << 333 << "COUNT_CURRENT_MEASURMENT";
    QTest::newRow("1007") << 1007 << "DEVTYPE";
    QTest::newRow("1068") << 1068 << "HALL_SENSOR";
    QTest::newRow("1077") << 1077 << "RESISTANCE_B2";
    QTest::newRow("1089") << 1089 << "";
    QTest::newRow("201") << 201 << "";
    QTest::newRow("0") << 0 << "";
}

void tst_device_types::keyTexts()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    // value() and operator[] must agree, including for an absent id, where both must give an empty
    // text.
    QCOMPARE(TextIDs.value(id), text);
    QCOMPARE(TextIDs[id], text);
}

void tst_device_types::fskStates()
{
    // Compared as an ordered list, so a reordering fails too; each entry must then be a state
    // record.
    QCOMPARE(QList<int>(FskStates.begin(), FskStates.end()), (QList<int>{1007, 1088, 1147, 1148, 1149}));
    for (uint16_t id : FskStates) {
        const SettingStateRecord *record = FindSettingRecord(id);
        QVERIFY(record);
        QCOMPARE(record->type, uint8_t(TYPE_STATE));
    }
}

void tst_device_types::usableBeforeMain()
{
    // A mismatch means these were read from lists not yet filled when static initialisation ran.
    QCOMPARE(earlyDongleSettings, (QList<int>{9, 2, 1}));
    QCOMPARE(earlyKeyText, QString("TX_POWER"));
}

void tst_device_types::errorCodeNames()
{
    // Each known code gives its own enumerator name as text.
    QCOMPARE(QString(ErrorCodeName(ERR_NOERROR)), QString("ERR_NOERROR"));
    QCOMPARE(QString(ErrorCodeName(ERR_LENGHT_ERROR)), QString("ERR_LENGHT_ERROR"));
    QCOMPARE(QString(ErrorCodeName(ERR_UNKNOWN_PARAMETER)), QString("ERR_UNKNOWN_PARAMETER"));
    // Codes outside the known ones give a null pointer, not a placeholder text, so callers must
    // test for null before using the result.
    QCOMPARE(ErrorCodeName(8), nullptr);
    QCOMPARE(ErrorCodeName(255), nullptr);
}

// Runs with a core application and no GUI.
QTEST_GUILESS_MAIN(tst_device_types)
#include "tst_device_types.moc"
