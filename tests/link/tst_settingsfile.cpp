/*
 * Exercises SettingsFile save and load against the fake images. Files are built by hand with
 * fileWith() and rec(), written to temporary directories, and read back with loadFile(), whose
 * callback answers the question about a file from another device type. Most tests fill the images
 * with a seeded pattern, take an Images snapshot, and compare the snapshot after the load to show
 * exactly which bytes changed. Other cases cover exact output bytes, rejection of malformed or
 * oversized files, failed saves, a full disk, non-regular input paths and reporting of records
 * whose size differs from the table.
 */
#include <QtTest>

#include <QTemporaryDir>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "device_types.h"
#include "fake_system.h"
#include "localfiles.h"
#include "settingsfile.h"
#include "smalltmpfs.h"
#include "testfiles.h"

using namespace SettingsFile;

namespace {

// Copies all three images into byte arrays, so that a later load can be compared against a fixed
// snapshot.
struct Images {
    QByteArray lora, settings, state;
    static Images capture()
    {
        return {QByteArray(reinterpret_cast<const char *>(LoRaWANSettings), LORAWAN_SETTINGS_SIZE),
                QByteArray(reinterpret_cast<const char *>(DeviceSettings), DEVICE_SETTINGS_SIZE),
                QByteArray(reinterpret_cast<const char *>(DeviceState), DEVICE_STATE_SIZE)};
    }
    bool operator==(const Images &o) const
    {
        return lora == o.lora && settings == o.settings && state == o.state;
    }
};

// Each image gets a linear byte pattern offset by the seed. Two different seeds differ at every
// byte, so a byte left unchanged or restored by mistake is always visible.
void fillImages(uint8_t seed)
{
    for (int i = 0; i < LORAWAN_SETTINGS_SIZE; ++i)
        LoRaWANSettings[i] = uint8_t(i * 7 + seed);
    for (int i = 0; i < DEVICE_SETTINGS_SIZE; ++i)
        DeviceSettings[i] = uint8_t(i * 13 + seed);
    for (int i = 0; i < DEVICE_STATE_SIZE; ++i)
        DeviceState[i] = uint8_t(i * 5 + seed);
}

// A record is the id as two bytes, low byte first, then one length byte, then the value. For
// example, rec(9, "\x07") gives 09 00 01 07, the same form as the last record in the golden FSK
// row.
QByteArray rec(uint16_t id, const QByteArray &value)
{
    QByteArray r;
    r.append(char(id & 0xFF)).append(char(id >> 8)).append(char(value.size())).append(value);
    return r;
}

// The head is the four fixed bytes, one type byte and a four-byte big-endian block length.
// declaredLength lets a test write a length that differs from the real block, and -1 means use the
// real size.
QByteArray fileWith(uint8_t type, const QByteArray &block, qint64 declaredLength = -1)
{
    const quint32 length = declaredLength < 0 ? quint32(block.size()) : quint32(declaredLength);
    QByteArray f = QByteArray::fromHex("008BD5C9");
    f.append(char(type));
    f.append(char(length >> 24)).append(char(length >> 16)).append(char(length >> 8)).append(char(length));
    return f + block;
}

// An empty string signals a failed write, which callers check with isEmpty().
QString writeTemp(const QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath(QStringLiteral("in.nlsf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return {};
    return path;
}

// Returns the current bytes of a record's storage. Callers pass only ids that have a record,
// because the result of the lookup is dereferenced.
QByteArray storageOf(uint16_t id)
{
    const SettingStateRecord *r = FindSettingRecord(id);
    return QByteArray(reinterpret_cast<const char *>(r->storage), r->size);
}

// The byte in LoRaWANSettings read back to confirm that record 9 was applied.
constexpr uint8_t TxPowerOffset = 80;
// A good record that every "skip" and "damage" case carries beside the bad one.
const QByteArray GoodTxPower = rec(9, QByteArray(1, '\x07'));

} // namespace

class tst_settingsfile : public QObject
{
    Q_OBJECT
private slots:
    void goldenBytes_data();
    void goldenBytes();
    void saveThenLoadRestoresSettingsOnly();
    void badFiles_data();
    void badFiles();
    void otherDeviceQuestion_data();
    void otherDeviceQuestion();
    void failedSaveIsReported_data();
    void failedSaveIsReported();
    void fullDiskKeepsEarlierFile();
    void importReadsRegularFilesOnly_data();
    void importReadsRegularFilesOnly();
    void damagedBlockDecoderChangesNothing();
    void recordsOfAnotherSize_data();
    void recordsOfAnotherSize();
};

void tst_settingsfile::goldenBytes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("expected");

    // The length is 0x50 = 80 bytes: the plan record (3 + 1), the custom plan record (3 + 69) and
    // the TX power record (3 + 1). Only the records listed for the type are written, in this
    // order.
    QTest::newRow("FSK dongle: plan, custom plan, tx power")
        << int(DEV_FSK_DONGLE)
        << QByteArray::fromHex("008BD5C9" "39" "00000050"
                               "010001" "03"
                               "020045"
                               "101112131415161718191A1B1C1D1E1F202122232425262728292A2B2C2D2E2F"
                               "303132333435363738393A3B3C3D3E3F404142434445464748494A4B4C4D4E4F"
                               "5051525354"
                               "090001" "05");
    // A type without settings writes a null block.
    QTest::newRow("no settings listed") << int(DEV_NONE) << QByteArray::fromHex("008BD5C9" "00" "FFFFFFFF");
}

void tst_settingsfile::goldenBytes()
{
    QFETCH(int, type);
    QFETCH(QByteArray, expected);

    // The pattern fills the images, and the three written records then get known values: plan 3,
    // custom plan bytes 0x10 to 0x54, and TX power 5.
    fillImages(0x40);
    LoRaWANSettings[0] = 3;
    for (int i = 0; i < 69; ++i)
        LoRaWANSettings[5 + i] = uint8_t(0x10 + i);
    LoRaWANSettings[TxPowerOffset] = 5;

    QTemporaryDir dir;
    const QString path = dir.filePath("golden.nlsf");
    const SaveResult saved = save(path, uint8_t(type));
    QVERIFY2(saved.ok(), qPrintable(saved.message));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll().toHex(), expected.toHex());
}

void tst_settingsfile::saveThenLoadRestoresSettingsOnly()
{
    const uint8_t type = DEV_KV33;
    // Save the 0x11 pattern, overwrite everything with the 0x99 pattern, then load. Because the
    // file type matches the current type, the question callback must not run.
    fillImages(0x11);
    const Images saved = Images::capture();
    QTemporaryDir dir;
    const QString path = dir.filePath("kv33.nlsf");
    QVERIFY(save(path, type).ok());

    fillImages(0x99);
    const Images before = Images::capture();
    bool asked = false;
    const LoadReport report = loadFile(path, type, [&] { asked = true; return true; });
    QCOMPARE(report.status, LoadStatus::Loaded);
    QVERIFY(!asked);

    // Listed settings come back; keys, unlisted settings and states keep the values
    // they had before the load.
    const QList<int> listed = DeviceTypesSettings.values(type);
    int restored = 0;
    // Walks the table until the first zero size. Each record's expected bytes come from the saved
    // snapshot if it is a listed non-key setting, and otherwise from the pre-load snapshot. The
    // image is chosen by the storage pointer's offset.
    for (uint16_t i = 0; GetSettingStateSize(i) != 0; ++i) {
        const uint16_t id = GetSettingStateId(i);
        const bool fromFile = GetSettingStateType(i) == TYPE_SETTING && listed.contains(id) && !isKeyId(id);
        const SettingStateRecord &r = SettingsStateTable[i];
        const qptrdiff loraOff = r.storage - LoRaWANSettings;
        const qptrdiff setOff = r.storage - DeviceSettings;
        const qptrdiff stOff = r.storage - DeviceState;
        const Images &want = fromFile ? saved : before;
        QByteArray expected;
        if (loraOff >= 0 && loraOff < LORAWAN_SETTINGS_SIZE)
            expected = want.lora.mid(loraOff, r.size);
        else if (setOff >= 0 && setOff < DEVICE_SETTINGS_SIZE)
            expected = want.settings.mid(setOff, r.size);
        else
            expected = want.state.mid(stOff, r.size);
        QVERIFY2(storageOf(id) == expected, qPrintable(QString("id %1").arg(id)));
        restored += fromFile;
    }
    QCOMPARE(report.applied, restored);
    // The listed settings include five key ids, which a load never restores.
    QCOMPARE(restored, int(listed.size()) - 5); // all but the five keys
}

void tst_settingsfile::badFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("messagePart");

    // Columns: file bytes, whether the load succeeds, and a substring of the message. Rows that
    // load still carry GoodTxPower, so a successful load applies exactly that one record.
    const uint8_t t = DEV_KV33;
    const QString notSuitable = "not suitable for this version";
    const QString damaged = "No settings were loaded.";

    // Changing the first byte breaks the fixed head bytes.
    QTest::newRow("wrong magic") << fileWith(t, GoodTxPower).replace(0, 1, "\x01") << false << notSuitable;
    QTest::newRow("shorter than the magic") << QByteArray::fromHex("008BD5") << false << notSuitable;
    QTest::newRow("empty file") << QByteArray() << false << notSuitable;
    // Seven bytes are the four head bytes, the type byte and only two of the four length bytes.
    QTest::newRow("ends inside the head") << fileWith(t, {}).left(7) << false << damaged;
    // The declared length is one more than the block actually holds.
    QTest::newRow("block shorter than its length")
        << fileWith(t, GoodTxPower, GoodTxPower.size() + 1) << false << damaged;
    // Forty bytes keep the record head and 37 value bytes, fewer than the 69 that its length byte
    // promises.
    QTest::newRow("record value cut short")
        << fileWith(t, GoodTxPower + rec(2, QByteArray(69, 'x')).left(40)) << false
        << "setting CUSTOM_FREQUENCY_PLAN is cut short";
    // These two bytes are a record id with no length byte after it.
    QTest::newRow("record head cut short")
        << fileWith(t, GoodTxPower + QByteArray::fromHex("1000")) << false << damaged;

    // More than a settings file can be is refused before its records are looked at.
    const QString tooLarge = "too large to be a settings file";
    const QString tooMany = "more records than there are parameters";
    // Padding with MaxFileSize zero bytes pushes the whole file over the limit.
    QTest::newRow("larger than a settings file can be")
        << fileWith(t, GoodTxPower) + QByteArray(int(SettingsFile::MaxFileSize), '\0') << false << tooLarge;
    // 5,590,000 empty records of 3 bytes each make about 16.8 MB. The expected message is the size
    // one, so the size check runs before the records are counted.
    QTest::newRow("megabytes of empty records")
        << fileWith(t, rec(0, {}).repeated(5590000)) << false << tooLarge;
    // MaxRecords empty records plus GoodTxPower make one record too many, while MaxRecords - 1
    // plus GoodTxPower is exactly the limit and loads.
    QTest::newRow("more records than the table has")
        << fileWith(t, rec(0, {}).repeated(SettingsFile::MaxRecords) + GoodTxPower) << false << tooMany;
    QTest::newRow("as many records as the table has")
        << fileWith(t, rec(0, {}).repeated(SettingsFile::MaxRecords - 1) + GoodTxPower) << true << QString();

    // Id 194 has no record, and neither does id 0, so both are passed over while GoodTxPower still
    // applies.
    QTest::newRow("unknown id skipped")
        << fileWith(t, rec(194, "\x01\x02") + rec(0, "\x03") + GoodTxPower) << true << QString();
    // Id 1099 is in the state band, and state records in a file are ignored.
    QTest::newRow("state record skipped")
        << fileWith(t, rec(1099, "\x01\x02\x03\x04") + GoodTxPower) << true << QString();
    QTest::newRow("key records skipped")
        << fileWith(t, rec(57, QByteArray(8, '\x55')) + rec(61, "\x01\x02\x03\x04") + GoodTxPower)
        << true << QString();
    // FREQUENCY_PLAN is one byte, so a two-byte value is dropped.
    QTest::newRow("record longer than its parameter skipped")
        << fileWith(t, rec(1, "\x01\x02") + GoodTxPower) << true << QString();
    // Bytes after the declared block length are not read.
    QTest::newRow("trailing bytes after the block ignored")
        << fileWith(t, GoodTxPower) + QByteArray("junk") << true << QString();
}

void tst_settingsfile::badFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, loads);
    QFETCH(QString, messagePart);

    // For failing rows nothing may change. For loading rows only the TX power byte moves from 1 to
    // 7, which proves that skipped records wrote nothing.
    fillImages(0x23);
    LoRaWANSettings[TxPowerOffset] = 1;
    Images expected = Images::capture();
    if (loads)
        expected.lora[TxPowerOffset] = 7;

    QTemporaryDir dir;
    const QString path = writeTemp(dir, file);
    QVERIFY(!path.isEmpty());
    const LoadReport report = loadFile(path, DEV_KV33, [] { return true; });
    QCOMPARE(report.status, loads ? LoadStatus::Loaded : LoadStatus::Failed);
    QVERIFY2(report.message.contains(messagePart), qPrintable(report.message));
    QVERIFY(Images::capture() == expected);
    if (loads)
        QCOMPARE(report.applied, 1);
}

void tst_settingsfile::otherDeviceQuestion_data()
{
    QTest::addColumn<int>("fileType");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("expectAsked");
    QTest::addColumn<bool>("expectLoaded");

    QTest::newRow("same type, no question") << int(DEV_KV33) << false << false << true;
    QTest::newRow("other type, Ok") << int(DEV_ZT71) << true << true << true;
    QTest::newRow("other type, Cancel") << int(DEV_ZT71) << false << true << false;
    // Bit 7 must not be lost by the signed type byte of the file.
    QTest::newRow("second generation code, same type") << int(DEV_KV33_V2) << false << false << true;
}

void tst_settingsfile::otherDeviceQuestion()
{
    QFETCH(int, fileType);
    QFETCH(bool, answer);
    QFETCH(bool, expectAsked);
    QFETCH(bool, expectLoaded);
    // The current type is the second-generation code only in its own row. The ZT71 rows therefore
    // always differ from the current type and trigger the question.
    const uint8_t current = fileType == DEV_KV33_V2 ? DEV_KV33_V2 : DEV_KV33;

    fillImages(0x31);
    LoRaWANSettings[TxPowerOffset] = 1;
    const Images before = Images::capture();
    QTemporaryDir dir;
    const QString path = writeTemp(dir, fileWith(uint8_t(fileType), GoodTxPower));

    bool asked = false;
    const LoadReport report = loadFile(path, current, [&] { asked = true; return answer; });
    QCOMPARE(asked, expectAsked);
    QCOMPARE(report.status, expectLoaded ? LoadStatus::Loaded : LoadStatus::Cancelled);
    QCOMPARE(LoRaWANSettings[TxPowerOffset], uint8_t(expectLoaded ? 7 : 1));
    if (!expectLoaded)
        QVERIFY(Images::capture() == before);
    QCOMPARE(CurrentDeviceType, uint8_t(0)); // the file's type never selects anything
}

void tst_settingsfile::failedSaveIsReported_data()
{
    QTest::addColumn<QString>("relative");
    // Both targets cannot be created, one because its directory is missing and one because a
    // directory already has that name.
    QTest::newRow("missing directory") << "no/such/dir/out.nlsf";
    QTest::newRow("target is a directory") << "adir";
}

void tst_settingsfile::failedSaveIsReported()
{
    QFETCH(QString, relative);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("adir"));
    const SaveResult result = save(dir.filePath(relative), DEV_KV33);
    QVERIFY(!result.ok());
    QVERIFY(!result.message.isEmpty());
    // Nothing but the directory made above may be left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"adir"});
    QVERIFY(QFileInfo(dir.filePath("adir")).isDir());
}

void tst_settingsfile::fullDiskKeepsEarlierFile()
{
    // The new file is small enough to sit in the write buffer until the
    // commit, which is where a full disk used to go unnoticed.
    if (::geteuid() != 0)
        QSKIP("a full file system of the test's own needs root");
    // A small file system is mounted so that it can be filled up. fill() uses the free space after
    // the first file is saved, so the second save has no room for its new content.
    SmallTmpfs disk;
    QVERIFY2(disk.mount(), qPrintable(disk.error()));
    const QString path = disk.filePath(QStringLiteral("kv33.nlsf"));
    fillImages(0x11);
    QVERIFY(save(path, DEV_KV33).ok());
    const QByteArray earlier = readFileBytes(path);
    QVERIFY(!earlier.isEmpty());
    QVERIFY(disk.fill());

    fillImages(0x77);
    const SaveResult result = save(path, DEV_KV33);
    QCOMPARE(result.status, SaveStatus::WriteFailed);
    QVERIFY2(result.message.contains(QLatin1String("No space left on device")), qPrintable(result.message));
    QVERIFY2(result.message.contains(QLatin1String("left as it was")), qPrintable(result.message));
    QCOMPARE(readFileBytes(path), earlier);
    // Hidden entries are listed as well, so a leftover temporary file from the failed save would
    // show up here.
    QCOMPARE(QDir(disk.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             (QStringList{SmallTmpfs::fillerName(), QStringLiteral("kv33.nlsf")}));
}

void tst_settingsfile::importReadsRegularFilesOnly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("link to a named pipe") << "link";
    QTest::newRow("folder") << "folder";
    QTest::newRow("device") << "device";
}

void tst_settingsfile::importReadsRegularFilesOnly()
{
    // Opening a named pipe for reading waits for a writer: the import must
    // not open it at all.
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("in.nlsf"));
    // The pipe is created in every row. The pipe and link rows point at it, and the other rows use
    // a different path.
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    QString path = pipe;
    if (kind == QLatin1String("link")) {
        path = dir.filePath(QStringLiteral("link.nlsf"));
        QVERIFY(QFile::link(pipe, path));
    } else if (kind == QLatin1String("folder")) {
        path = dir.filePath(QStringLiteral("folder.nlsf"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.nlsf")));
    } else if (kind == QLatin1String("device")) {
        // /dev/null is a device node, not a regular file.
        path = QStringLiteral("/dev/null");
    }

    fillImages(0x36);
    const Images before = Images::capture();
    bool asked = false;
    const LoadReport report = loadFile(path, DEV_KV33, [&] { asked = true; return true; });
    QCOMPARE(report.status, LoadStatus::Failed);
    QVERIFY2(report.message.contains(LocalFiles::notRegularFileText()), qPrintable(report.message));
    // A non-regular path is refused before the device-type question is asked.
    QVERIFY(!asked);
    QVERIFY(Images::capture() == before);
}

void tst_settingsfile::damagedBlockDecoderChangesNothing()
{
    fillImages(0x52);
    const Images before = Images::capture();
    // The block ends with a record head that promises one byte that is missing. The whole block is
    // refused and even the valid TX power record before it is not applied, so decoding finishes
    // before anything is written. The next call, with the good record alone, shows that the
    // decoder does apply records.
    QVERIFY(!loadSettingsToArray(GoodTxPower + rec(16, "\x01").left(3)));
    QVERIFY(Images::capture() == before);
    QVERIFY(loadSettingsToArray(GoodTxPower));
    QCOMPARE(LoRaWANSettings[TxPowerOffset], uint8_t(7));
}

void tst_settingsfile::recordsOfAnotherSize_data()
{
    // PULSE_LIMIT1 (242) is 11 bytes, FREQUENCY_PLAN (1) one, TIMEZONE (55) two.
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QList<int>>("shorter");
    QTest::addColumn<QList<int>>("longer");
    QTest::addColumn<QList<int>>("empty");
    QTest::addColumn<QStringList>("lines"); // of the message, after its first

    // The shorter record gives 2 bytes for an 11-byte parameter, the longer one gives 2 bytes for
    // a 1-byte parameter, and the empty one gives no bytes for a 2-byte parameter.
    const QByteArray shorter = rec(242, "\xE8\x03");
    const QByteArray longer = rec(1, "\x01\x02");
    const QByteArray empty = rec(55, {});
    const QString inPart = "Loaded in part, the rest keeps the value shown before (shorter in the file): ";
    QTest::newRow("shorter: its first bytes loaded")
        << shorter << QList<int>{242} << QList<int>{} << QList<int>{} << QStringList{inPart + "PULSE_LIMIT1"};
    QTest::newRow("longer: skipped") << longer << QList<int>{} << QList<int>{1} << QList<int>{}
                                     << QStringList{"Skipped (longer in the file): FREQUENCY_PLAN"};
    QTest::newRow("empty: skipped") << empty << QList<int>{} << QList<int>{} << QList<int>{55}
                                    << QStringList{"Skipped (empty in the file): TIMEZONE"};
    // rec(243, "\x01") is a second shorter record. The message lists shorter records first, then
    // longer, then empty, whatever their order in the file.
    QTest::newRow("all three in one message")
        << empty + shorter + rec(243, "\x01") + longer << QList<int>{242, 243} << QList<int>{1} << QList<int>{55}
        << QStringList{inPart + "PULSE_LIMIT1, PULSE_LIMIT2", "Skipped (longer in the file): FREQUENCY_PLAN",
                       "Skipped (empty in the file): TIMEZONE"};
    QTest::newRow("sizes that fit say nothing") << QByteArray() << QList<int>{} << QList<int>{} << QList<int>{}
                                                << QStringList{};
}

void tst_settingsfile::recordsOfAnotherSize()
{
    QFETCH(QByteArray, block);
    QFETCH(QList<int>, shorter);
    QFETCH(QList<int>, longer);
    QFETCH(QList<int>, empty);
    QFETCH(QStringList, lines);

    fillImages(0x44);
    LoRaWANSettings[TxPowerOffset] = 1;
    const Images before = Images::capture();
    QTemporaryDir dir;
    const QString path = writeTemp(dir, fileWith(DEV_KV33, block + GoodTxPower));
    const LoadReport report = loadFile(path, DEV_KV33, [] { return true; });
    QCOMPARE(report.status, LoadStatus::Loaded);
    QCOMPARE(report.sizes.shorter, shorter);
    QCOMPARE(report.sizes.longer, longer);
    QCOMPARE(report.sizes.empty, empty);
    // Only what came whole counts as given by the file.
    QCOMPARE(report.complete, QList<int>{9});
    // Applied counts the complete TX power record plus every shorter record that was written in
    // part.
    QCOMPARE(report.applied, 1 + int(shorter.size()));

    // Shorter records replace their first bytes, as before; nothing else moves.
    Images expected = before;
    expected.lora[TxPowerOffset] = 7;
    // Walks the block by 3 + length bytes at a time. For each shorter record it writes that many
    // value bytes over the start of its DeviceSettings storage in the expected snapshot.
    for (int pos = 0; pos < block.size(); pos += 3 + uint8_t(block[pos + 2])) {
        const int id = uint8_t(block[pos]) | uint8_t(block[pos + 1]) << 8;
        if (shorter.contains(id)) {
            const qptrdiff offset = FindSettingRecord(uint16_t(id))->storage - DeviceSettings;
            expected.settings.replace(offset, uint8_t(block[pos + 2]), block.mid(pos + 3, uint8_t(block[pos + 2])));
        }
    }
    QVERIFY(Images::capture() == expected);

    // The message is split on newlines and its first line is dropped before comparing, matching
    // the lines column.
    const QStringList text = report.sizes.text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(text.mid(1), lines);
    // When no sizes differ, the report must be empty and produce no lines.
    QCOMPARE(report.sizes.isEmpty(), lines.isEmpty());
}

QTEST_GUILESS_MAIN(tst_settingsfile)
#include "tst_settingsfile.moc"
