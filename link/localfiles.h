#pragma once
// Reading and writing the files the user names: settings files, firmware
// images, downloads.
//
// A file is read only when it is a regular file, and opening it never waits:
// a named pipe would hold open() until something writes into it, and a device
// node may do anything when opened.
//
// A file is written through QSaveFile and replaces an earlier one only when
// every byte reached the file system. QSaveFile::commit() flushes its buffer
// itself but renames the new file into place even when that flush failed (a
// full disk), which leaves an empty or short file where a good one stood;
// commit() below flushes first and drops the new file on any failure.

#include <QByteArray>
#include <QString>

class QFile;
class QFileDevice;
class QSaveFile;

namespace LocalFiles {

enum class OpenStatus {
    Opened,
    Failed,     // the system refused it: missing, no permission, ...
    NotRegular, // a folder, a named pipe, a device, a socket (after links)
};

// Opens `path` read-only into `file` when it is a regular file. Otherwise
// `file` stays closed and `reason` (when given) receives a sentence saying
// why, in the user's language.
OpenStatus openRegularFile(QFile &file, const QString &path, QString *reason = nullptr);

// Writes all of `data`; a short write is continued, so a failure always
// comes with the system's reason. False with `reason` set on failure.
bool writeAll(QFileDevice &file, const char *data, qint64 size, QString *reason = nullptr);
bool writeAll(QFileDevice &file, const QByteArray &data, QString *reason = nullptr);

// Flushes and commits `file`. On failure the new content is dropped (its
// temporary file removed), whatever stood at the path before stays as it
// was, and `reason` (when given) receives the system's reason.
bool commit(QSaveFile &file, QString *reason = nullptr);

// The reason given for a path that is not a regular file.
QString notRegularFileText();

} // namespace LocalFiles
