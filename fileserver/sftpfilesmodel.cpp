/*
 * Serves a list of FtpFile entries to a table view as read-only rows of four columns, with column
 * 0 left without text. setFiles and clear swap the whole list inside a model reset, so attached
 * views re-read every row. data answers display text and alignment, plus custom roles for the
 * name, the raw name bytes, the kind and the sort keys.
 */
#include "sftpfilesmodel.h"
#include "logcategories.h"

#include <QDebug>

SftpFilesModel::SftpFilesModel(QObject *parent) : QAbstractTableModel(parent) {}

int SftpFilesModel::rowCount(const QModelIndex &) const
{
    return int(m_files.size());
}

int SftpFilesModel::columnCount(const QModelIndex &) const
{
    return 4;
}

QVariant SftpFilesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::InitialSortOrderRole)
        return QVariant::fromValue(Qt::AscendingOrder);
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case 1:
        return tr("Name");
    case 2:
        return tr("Size");
    case 3:
        return tr("Changed");
    default:
        return QVariant();
    }
}

QVariant SftpFilesModel::data(const QModelIndex &index, int role) const
{
    // Indexes from another model, or rows past the list, give an empty value and a debug line
    // instead of reading out of range.
    if (!index.isValid() || index.model() != this || index.row() >= m_files.size()) {
        qCDebug(lcFirmware) << "unknown index or role" << index.row() << index.column() << role;
        return QVariant();
    }
    const FtpFile &file = m_files.at(index.row());
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case 1:
            return file.name;
        case 2:
            // Only regular files show a size; directories and other types leave the cell blank.
            return file.type == FtpFile::RegularFile ? QVariant(size_human(file.size)) : QVariant();
        case 3:
            return file.mtime.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        default:
            return QVariant();
        }
    case Qt::TextAlignmentRole:
        return column == 1 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    case NameRole:
        return file.name;
    case RawNameRole:
        return file.rawName;
    case KindRole:
        // ".." reports ParentKind instead of its own type, so it can be told apart from other
        // entries.
        return file.name == QLatin1String("..") ? ParentKind : int(file.type);
    case SortRole:
        // Size and time sort by their raw values, not their text, so "2.00 KB" comes after "900.00
        // bytes"; other columns fall back to the display text.
        if (column == 2)
            return QVariant::fromValue<quint64>(file.size);
        if (column == 3)
            return file.mtime;
        return data(index, Qt::DisplayRole);
    default:
        return QVariant();
    }
}

bool SftpFilesModel::setData(const QModelIndex &, const QVariant &, int)
{
    return false;
}

Qt::ItemFlags SftpFilesModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index);
}

void SftpFilesModel::setFiles(const QList<FtpFile> &files)
{
    beginResetModel();
    m_files = files;
    endResetModel();
}

QList<FtpFile> SftpFilesModel::getFiles() const
{
    return m_files;
}

void SftpFilesModel::clear()
{
    beginResetModel();
    m_files.clear();
    endResetModel();
}

QString SftpFilesModel::size_human(quint64 size)
{
    static const char *const units[] = {"KB", "MB", "GB", "TB"};
    double value = double(size);
    QString unit = QStringLiteral("bytes");
    // Example: 1536 is at least 1024, so it becomes 1.5 with unit KB, then stops, giving "1.50
    // KB". Past TB the loop ends and the value may exceed 1024.
    for (const char *next : units) {
        if (value < 1024)
            break;
        value /= 1024;
        unit = QLatin1String(next);
    }
    return QStringLiteral("%1 %2").arg(value, 0, 'f', 2).arg(unit);
}
