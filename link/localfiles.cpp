#include "localfiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LocalFiles {

namespace {

// Translation context "LocalFiles" for the texts below.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(LocalFiles)
};

void setReason(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
}

} // namespace

OpenStatus openRegularFile(QFile &file, const QString &path, QString *reason)
{
    const QByteArray native = QFile::encodeName(path);
    // Looking first keeps devices from being opened at all; the second look
    // at the opened descriptor covers a path replaced in between.
    struct stat info;
    if (::stat(native.constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        setReason(reason, notRegularFileText());
        return OpenStatus::NotRegular;
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        setReason(reason, qt_error_string(errno));
        return OpenStatus::Failed;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        setReason(reason, notRegularFileText());
        return OpenStatus::NotRegular;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        setReason(reason, file.errorString());
        return OpenStatus::Failed;
    }
    return OpenStatus::Opened;
}

bool writeAll(QFileDevice &file, const char *data, qint64 size, QString *reason)
{
    while (size > 0) {
        const qint64 written = file.write(data, size);
        if (written <= 0) {
            setReason(reason, file.errorString());
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool writeAll(QFileDevice &file, const QByteArray &data, QString *reason)
{
    return writeAll(file, data.constData(), data.size(), reason);
}

bool commit(QSaveFile &file, QString *reason)
{
    if (!file.flush()) {
        // The reason first: cancelling replaces it with its own.
        setReason(reason, file.errorString());
        file.cancelWriting();
        file.commit(); // removes the temporary file now, leaves the path alone
        return false;
    }
    if (!file.commit()) {
        setReason(reason, file.errorString());
        return false;
    }
    return true;
}

QString notRegularFileText()
{
    return Texts::tr("This is not a regular file but a folder, a named pipe, a device or the like.");
}

} // namespace LocalFiles
