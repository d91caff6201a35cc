#pragma once
// Sorts the file list so that ".." comes first, then links and other special
// entries, then folders and last regular files, whatever the column and order;
// the chosen column orders only entries of the same kind.

#include <QSortFilterProxyModel>

class FileBrowserProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit FileBrowserProxyModel(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
