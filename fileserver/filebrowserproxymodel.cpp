#include "filebrowserproxymodel.h"

#include "sftpfilesmodel.h"

FileBrowserProxyModel::FileBrowserProxyModel(QObject *parent) : QSortFilterProxyModel(parent) {}

bool FileBrowserProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const int leftKind = left.data(SftpFilesModel::KindRole).toInt();
    const int rightKind = right.data(SftpFilesModel::KindRole).toInt();
    if (leftKind == rightKind) {
        return QVariant::compare(left.data(SftpFilesModel::SortRole), right.data(SftpFilesModel::SortRole))
               == QPartialOrdering::Less;
    }
    // The proxy turns the outcome round for a descending order, so the
    // greater kind stays on top either way.
    return sortOrder() == Qt::AscendingOrder ? leftKind > rightKind : leftKind < rightKind;
}
