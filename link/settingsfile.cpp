/*
 * Writes and reads settings files. packRecords walks the parameter table by index and emits
 * id/size/value records for the type's settings; encode wraps them in the QDataStream head, and
 * save commits that through QSaveFile. Loading runs parse (head checks) and then decodeRecords
 * (record checks into a DecodedBlock) without touching the images; only apply copies records into
 * parameter storage. loadFile chains these with the other-device question and the beforeApply
 * hook, so a file refused at any step before apply leaves the images as they were.
 */
#include "settingsfile.h"

#include "device_types.h"
#include "fake_system.h"
#include "localfiles.h"
#include "logcategories.h"
#include "settingnames.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <QtEndian>

#include <cstring>

namespace SettingsFile {

namespace {

// Translation context "SettingsFile" for the texts below.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(SettingsFile)
};

} // namespace

bool isKeyId(uint16_t id)
{
    return id >= ID_KEYS_FIRST && id <= ID_KEYS_LAST;
}

QByteArray packRecords(uint8_t deviceType, const QList<int> &leftOut, QList<int> *omitted)
{
    // Made into a set so each table entry is checked against the type's list without a linear
    // search.
    const QList<int> listed = DeviceTypesSettings.values(deviceType);
    const QSet<int> wanted(listed.cbegin(), listed.cend());

    QList<int> skipped;
    QByteArray block; // stays null when nothing qualifies: written as 0xFFFFFFFF
    // The walk has no count: it stops at the first index whose size is 0.
    for (uint16_t index = 0;; ++index) {
        const uint8_t size = GetSettingStateSize(index);
        if (size == 0)
            break;
        const uint16_t id = GetSettingStateId(index);
        // A record is written only for a setting (not a state), never for a key, and only for an
        // id the type lists, in the table's index order.
        if (GetSettingStateType(index) != TYPE_SETTING || isKeyId(id) || !wanted.contains(id))
            continue;
        // A left-out id is noted only when it would otherwise have qualified, so omitted never
        // names ids the type does not list.
        if (leftOut.contains(id)) {
            skipped.append(id);
            continue;
        }
        // Record head: the id as two little-endian bytes, then the value length in one byte. For
        // example, id 0x0102 with a 4-byte value gives 02 01 04 followed by the 4 bytes.
        char head[3];
        qToLittleEndian<quint16>(id, head);
        head[2] = char(size);
        block.append(head, sizeof head);
        block.append(reinterpret_cast<const char *>(GetSettingStatePtr(index)), size);
        qCDebug(lcLink) << "Settings packed:" << id;
    }
    // Named in the type's order, as every message names settings.
    if (omitted)
        *omitted += inTypeOrder(skipped, deviceType);
    return block;
}

QByteArray encode(uint8_t deviceType, const QList<int> &leftOut, QList<int> *omitted)
{
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    // QDataStream writes the integers big-endian and the QByteArray as a quint32 length followed
    // by its bytes, giving the 9-byte head parse() reads back.
    out << qint32(Magic) << qint8(deviceType) << packRecords(deviceType, leftOut, omitted);
    return file;
}

SaveResult save(const QString &path, uint8_t deviceType, const QList<int> &leftOut)
{
    SaveResult result;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCritical() << "Error file opening" << path << file.errorString();
        result.status = SaveStatus::OpenFailed;
        result.message = fileCannotOpenText();
        return result;
    }
    // Encoded only after the open succeeded, so result.leftOut stays empty on OpenFailed.
    const QByteArray content = encode(deviceType, leftOut, &result.leftOut);
    QString reason;
    // Short-circuit: commit runs only after a full write, and either failure cancels, so QSaveFile
    // does not replace whatever stands at path.
    if (!LocalFiles::writeAll(file, content, &reason) || !LocalFiles::commit(file, &reason)) {
        qCritical() << "Error writing settings file" << path << reason;
        file.cancelWriting();
        result.status = SaveStatus::WriteFailed;
        result.message = Texts::tr("The settings file could not be written (%1). The previous file, "
                            "if any, was left as it was.")
                             .arg(reason);
    }
    return result;
}

DecodedBlock decodeRecords(const QByteArray &block)
{
    DecodedBlock decoded;
    const auto *data = reinterpret_cast<const uchar *>(block.constData());
    const qsizetype total = block.size();
    qsizetype pos = 0;
    int count = 0;
    while (pos < total) {
        // Counted before each record is read: a block of exactly MaxRecords records passes, and
        // one more drops everything gathered so far.
        if (++count > MaxRecords) {
            qCDebug(lcLink) << "more than" << MaxRecords << "records";
            decoded.status = ParseStatus::TooManyRecords;
            decoded.records.clear();
            return decoded;
        }
        // Fewer than 3 bytes cannot hold a head. With exactly 2 left the id is still readable and
        // is reported; with 1 left, damagedRecordId stays -1.
        if (total - pos < 3) {
            qCDebug(lcLink) << "error when reading settings from file!";
            decoded.status = ParseStatus::RecordTruncated;
            decoded.damagedRecordId = total - pos == 2 ? qFromLittleEndian<quint16>(data + pos) : -1;
            decoded.records.clear();
            return decoded;
        }
        const uint16_t id = qFromLittleEndian<quint16>(data + pos);
        const uint8_t size = data[pos + 2];
        pos += 3;
        // For example, a head saying 4 bytes with only 2 remaining fails the whole block, naming
        // that id.
        if (total - pos < size) {
            qCDebug(lcLink) << "error when reading settings from file!";
            decoded.status = ParseStatus::RecordTruncated;
            decoded.damagedRecordId = id;
            decoded.records.clear();
            return decoded;
        }
        const QByteArray value(reinterpret_cast<const char *>(data + pos), size);
        // The position moves past the value before the skip checks below, so skipped records are
        // still stepped over correctly.
        pos += size;

        if (isKeyId(id)) {
            ++decoded.skipped;
            continue;
        }
        const SettingStateRecord *record = FindSettingRecord(id);
        if (!record) {
            ++decoded.skipped;
            continue;
        }
        if (record->type != TYPE_SETTING) {
            // A state belongs to the device; a file must not overwrite what it reports.
            ++decoded.skipped;
            continue;
        }
        if (size > record->size) {
            // Written for a different layout of this parameter: taking only its head
            // would store a value nobody entered.
            ++decoded.skipped;
            decoded.sizes.longer.append(id);
            continue;
        }
        if (size == 0) {
            ++decoded.skipped;
            decoded.sizes.empty.append(id);
            continue;
        }
        // Still kept: apply copies only these bytes, and the rest of the parameter keeps its
        // former content.
        if (size < record->size)
            decoded.sizes.shorter.append(id);
        decoded.records.append(Record{id, value});
    }
    if (decoded.skipped > 0)
        qCDebug(lcLink) << "settings file:" << decoded.skipped << "records skipped (keys, states, unknown ids, "
                    "longer than their parameter or empty)";
    return decoded;
}

bool Record::complete() const
{
    // True only when the value covers the parameter's whole storage; an id missing from the table
    // counts as incomplete.
    const SettingStateRecord *record = FindSettingRecord(id);
    return record && value.size() == record->size;
}

QString SizeMismatches::text() const
{
    if (isEmpty())
        return {};
    QStringList lines;
    lines << Texts::tr("The settings file was loaded, but some of its settings differ in size from the "
                       "settings of this program.");
    // Named in the order of the settings shown, as every message names them.
    // A line shows no number: it agrees with one setting or more than one,
    // never by the rule for numerals (which takes 21 for one).
    const auto names = [](const QList<int> &ids) { return SettingNames::of(inTypeOrder(ids, CurrentDeviceType)); };
    // Both branches have the same source text and differ only by disambiguation, so translators
    // can give a singular and a plural wording.
    if (!shorter.isEmpty())
        lines << (shorter.size() == 1
                      ? Texts::tr("Loaded in part, the rest keeps the value shown before (shorter in the file): %1",
                                  "one setting")
                      : Texts::tr("Loaded in part, the rest keeps the value shown before (shorter in the file): %1",
                                  "several settings"))
                     .arg(names(shorter));
    if (!longer.isEmpty())
        lines << (longer.size() == 1 ? Texts::tr("Skipped (longer in the file): %1", "one setting")
                                     : Texts::tr("Skipped (longer in the file): %1", "several settings"))
                     .arg(names(longer));
    if (!empty.isEmpty())
        lines << (empty.size() == 1 ? Texts::tr("Skipped (empty in the file): %1", "one setting")
                                    : Texts::tr("Skipped (empty in the file): %1", "several settings"))
                     .arg(names(empty));
    return lines.join(QLatin1Char('\n'));
}

LoadResult parse(const QByteArray &file)
{
    LoadResult result;
    // The size cap is checked first, before any content is looked at.
    if (file.size() > MaxFileSize) {
        result.status = ParseStatus::TooLarge;
        return result;
    }
    const auto *data = reinterpret_cast<const uchar *>(file.constData());
    // A file shorter than the 4-byte magic reports BadMagic, the same as a foreign file, not
    // HeadTruncated.
    if (file.size() < 4 || qFromBigEndian<qint32>(data) != Magic) {
        result.status = ParseStatus::BadMagic;
        return result;
    }
    if (file.size() < HeadSize) {
        result.status = ParseStatus::HeadTruncated;
        return result;
    }
    // Head layout: magic at bytes 0 to 3, type code at byte 4, big-endian block length at bytes 5
    // to 8.
    result.deviceType = data[4];
    const quint32 length = qFromBigEndian<quint32>(data + 5);
    if (length == NullBlockLength)
        return result; // no records: valid, nothing to load
    // Compared in 64 bits because length can reach 0xFFFFFFFE. For a 20-byte file, 11 bytes follow
    // the head: length 12 fails, and 11 or less passes. Bytes past length are ignored by mid().
    if (quint64(file.size() - HeadSize) < length) {
        result.status = ParseStatus::BlockShort;
        return result;
    }
    result.block = decodeRecords(file.mid(HeadSize, length));
    // The block's status becomes the file's, so ok() also reflects record errors.
    result.status = result.block.status;
    return result;
}

QString LoadResult::errorText() const
{
    switch (status) {
    case ParseStatus::Ok:
        return {};
    case ParseStatus::BadMagic:
        return Texts::tr("The selected save file is not suitable for this version of the configurator.");
    case ParseStatus::HeadTruncated:
        return Texts::tr("The selected settings file is incomplete: it ends inside its header. "
                  "No settings were loaded.");
    case ParseStatus::BlockShort:
        return Texts::tr("The selected settings file is incomplete: its settings are shorter than its "
                  "header states. No settings were loaded.");
    case ParseStatus::RecordTruncated:
        // damagedRecordId is set only when the cut record still had a readable id.
        if (block.damagedRecordId >= 0)
            return Texts::tr("The selected settings file is damaged: the value of setting %1 is cut "
                      "short. No settings were loaded.")
                .arg(SettingNames::of(block.damagedRecordId));
        return Texts::tr("The selected settings file is damaged: its last setting is cut short. "
                  "No settings were loaded.");
    case ParseStatus::TooLarge:
        return Texts::tr("The selected file is too large to be a settings file (at most %1 bytes). "
                         "No settings were loaded.")
            .arg(MaxFileSize);
    case ParseStatus::TooManyRecords:
        return Texts::tr("The selected file holds more records than there are parameters (%1), so it "
                         "cannot be a settings file. No settings were loaded.")
            .arg(MaxRecords);
    }
    return {};
}

bool apply(const DecodedBlock &block)
{
    if (block.status != ParseStatus::Ok)
        return false;
    for (const Record &rec : block.records) {
        const SettingStateRecord *record = FindSettingRecord(rec.id);
        // decodeRecords only lets known settings that fit through; check again so a
        // hand-made DecodedBlock can never write outside a parameter.
        if (!record || record->type != TYPE_SETTING || rec.value.size() > record->size)
            continue;
        // Copies only the record's bytes; for a shorter record the tail of the storage is left
        // untouched.
        std::memcpy(record->storage, rec.value.constData(), size_t(rec.value.size()));
    }
    qCDebug(lcLink) << "Settings readed:" << block.records.size() << "records";
    return true;
}

bool apply(const LoadResult &result)
{
    return result.ok() && apply(result.block);
}

bool loadSettingsToArray(const QByteArray &block)
{
    return apply(decodeRecords(block));
}

bool acceptForType(const LoadResult &result, uint8_t currentType,
                   const std::function<bool()> &confirmOtherDevice)
{
    if (!result.ok())
        return false;
    if (result.deviceType == currentType)
        return true;
    // With no question callback, a file of another type is declined.
    return confirmOtherDevice && confirmOtherDevice();
}

LoadReport loadFile(const QString &path, uint8_t currentType,
                    const std::function<bool()> &confirmOtherDevice,
                    const std::function<void()> &beforeApply)
{
    LoadReport report;
    // Only a regular file: a named pipe would hold the program in open()
    // until something writes into it.
    QFile file;
    QString reason;
    if (LocalFiles::openRegularFile(file, path, &reason) != LocalFiles::OpenStatus::Opened) {
        qCritical() << "Error file opening" << path << reason;
        report.message = fileCannotOpenText() + QLatin1Char('\n') + reason;
        return report;
    }
    // A settings file is a few kilobytes; a wrongly chosen huge file is refused
    // without being read whole (one byte past the cap is enough to tell).
    const QByteArray content = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        qCritical() << "Error reading settings file" << path << file.errorString();
        report.message = Texts::tr("The settings file could not be read (%1). No settings were loaded.")
                             .arg(file.errorString());
        return report;
    }
    // Closed before parsing, so the file is released whatever the outcome.
    file.close();

    const LoadResult result = parse(content);
    if (!result.ok()) {
        report.message = result.errorText();
        return report;
    }
    // result is ok at this point, so false here can only mean the user declined.
    if (!acceptForType(result, currentType, confirmOtherDevice)) {
        report.status = LoadStatus::Cancelled;
        return report;
    }
    // Runs only once the file is parsed and accepted, and always before the images change.
    if (beforeApply)
        beforeApply();
    apply(result);
    report.status = LoadStatus::Loaded;
    // Counts only the records decodeRecords kept; skipped ones are reported separately.
    report.applied = int(result.block.records.size());
    report.skipped = result.block.skipped;
    report.sizes = result.block.sizes;
    // Both lists follow the file's record order; complete is a subset of loaded.
    for (const Record &record : result.block.records) {
        report.loaded.append(record.id);
        if (record.complete())
            report.complete.append(record.id);
    }
    return report;
}

QString fileCannotOpenText()
{
    return Texts::tr("File cannot open!");
}

QString otherDeviceQuestionText()
{
    return Texts::tr("The settings from the file belong to another device, are you sure you want to "
              "load them?");
}

} // namespace SettingsFile
