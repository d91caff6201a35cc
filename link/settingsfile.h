#pragma once
// Settings files ("*.nlsf"): the device type code and one record per setting
// of that type, taken from and put back into the parameter images.
//
// Layout (QDataStream version 17, big-endian head):
//   qint32 magic 9164233, qint8 device type, quint32 block length
//   (0xFFFFFFFF for a null block), then the block: records of
//   id (u16 LE), size n (u8), n value bytes, in dictionary order.
//
// Loading is two-phase so that a damaged file can never leave the images
// half-updated: parse() reads and checks the whole file without touching
// anything, apply() then copies the checked records. Nothing here shows a
// widget; the main window supplies its own question and message boxes.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

#include "fake_system.h"

namespace SettingsFile {

constexpr qint32 Magic = 9164233;
constexpr int StreamVersion = 17; // QDataStream::Qt_5_6: 32-bit lengths
constexpr int HeadSize = 9;       // magic, type code, block length
constexpr quint32 NullBlockLength = 0xFFFFFFFFu;
// A real file holds a few hundred records of a few bytes; anything larger is
// refused unread.
constexpr qint64 MaxFileSize = 1024 * 1024;
// A type's settings appear once each, so a file can never hold more records
// than the parameter table has.
constexpr int MaxRecords = SETTINGS_STATE_COUNT;

// The device keys (MODIFIED_APPEUI .. MODIFIED_DEVADDR) never go into a file
// and are never taken from one.
bool isKeyId(uint16_t id);

// The record block of the settings the type lists, in dictionary order,
// taken from the images as they stand, without the ids of `leftOut` (values
// the images hold that did not come from the device: a missing record loads
// as nothing). Null when no record qualifies. `omitted` receives the ids of
// `leftOut` whose record the block would otherwise have held.
QByteArray packRecords(uint8_t deviceType, const QList<int> &leftOut = {}, QList<int> *omitted = nullptr);
// The whole file content for the type.
QByteArray encode(uint8_t deviceType, const QList<int> &leftOut = {}, QList<int> *omitted = nullptr);

enum class SaveStatus {
    Ok,
    OpenFailed,  // the file could not be created or opened for writing
    WriteFailed, // writing or replacing the file failed; the old file is kept
};

struct SaveResult {
    SaveStatus status = SaveStatus::Ok;
    QString message; // user-facing text, empty when Ok
    QList<int> leftOut; // settings of the type the file holds no record for
    bool ok() const { return status == SaveStatus::Ok; }
};

// Writes encode(deviceType, leftOut) to path through an atomic save: either
// the complete new file stands at path afterwards or the previous one does.
SaveResult save(const QString &path, uint8_t deviceType, const QList<int> &leftOut = {});

enum class ParseStatus {
    Ok,
    BadMagic,        // not a settings file (also: shorter than the magic)
    HeadTruncated,   // ends inside the type code or the block length
    BlockShort,      // the block is shorter than its length field says
    RecordTruncated, // a record's head or value is cut short
    TooLarge,        // larger than MaxFileSize
    TooManyRecords,  // more records than MaxRecords
};

struct Record {
    uint16_t id = 0;
    QByteArray value; // exactly the parameter's size in the dictionary or less
    bool complete() const;
};

// Settings of a file whose records differ in size from their parameters. A
// shorter record is loaded in part (a file written before the parameter grew
// keeps its first fields); a longer or empty one is skipped.
struct SizeMismatches {
    QList<int> shorter;
    QList<int> longer;
    QList<int> empty;
    bool isEmpty() const { return shorter.isEmpty() && longer.isEmpty() && empty.isEmpty(); }
    // One message naming them by key text; empty when there are none.
    QString text() const;
};

struct DecodedBlock {
    ParseStatus status = ParseStatus::Ok;
    QList<Record> records; // only what apply() will write
    int skipped = 0;       // keys, unknown ids, states, longer and empty records
    int damagedRecordId = -1;
    SizeMismatches sizes;
};

struct LoadResult {
    ParseStatus status = ParseStatus::Ok;
    uint8_t deviceType = 0;
    DecodedBlock block;
    bool ok() const { return status == ParseStatus::Ok; }
    // User-facing description of a failed parse; empty when ok().
    QString errorText() const;
};

// Checks a record block; changes nothing. Keys, ids the dictionary does not
// know, states (a file never overrides what the device reports) and records
// longer than their parameter or empty are skipped one by one; a cut record
// makes the whole block unusable.
DecodedBlock decodeRecords(const QByteArray &block);

// Reads and checks a whole file; changes nothing.
LoadResult parse(const QByteArray &file);

// Copies the records of a successfully parsed file into the images. Returns
// false, changing nothing, when the result is not ok().
bool apply(const LoadResult &result);
bool apply(const DecodedBlock &block);

// Record-block decoder of the main window: checks the whole block, then
// writes it. A damaged block changes nothing and returns false.
bool loadSettingsToArray(const QByteArray &block);

// Whether a parsed file may be applied while currentType is selected. A file
// of the selected type is always applied; for another type the question is
// asked (true means the user agreed). The file's type code never changes the
// selected type: the values go into the images of the selected one.
bool acceptForType(const LoadResult &result, uint8_t currentType,
                   const std::function<bool()> &confirmOtherDevice);

enum class LoadStatus {
    Loaded,    // the images hold the file's values; refresh the screen
    Cancelled, // the user declined the other-device question; nothing changed
    Failed,    // see message; nothing changed
};

struct LoadReport {
    LoadStatus status = LoadStatus::Failed;
    QString message; // user-facing text when Failed
    int applied = 0;
    int skipped = 0;
    // When Loaded: the settings the file wrote into the images, those whose
    // whole value came from the file, and those whose record had another
    // size than the parameter.
    QList<int> loaded;
    QList<int> complete;
    SizeMismatches sizes;
};

// Whole load of a file for the selected type: read (a regular file only;
// anything else is refused without waiting), check, ask when the file belongs
// to another type, apply. `beforeApply` runs once the file is taken, just
// before its settings go into the images; a file refused or cancelled
// changes nothing.
LoadReport loadFile(const QString &path, uint8_t currentType,
                    const std::function<bool()> &confirmOtherDevice,
                    const std::function<void()> &beforeApply = {});

// Texts of the messages around settings files, translated in context
// "SettingsFile".
QString fileCannotOpenText();
QString otherDeviceQuestionText();

} // namespace SettingsFile
