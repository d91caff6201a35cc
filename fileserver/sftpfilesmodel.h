#pragma once
// The entries of the file server's current directory for the file-server
// window's table: an icon column (drawn by the delegate), name, size and the
// time of the last change.

#include <QAbstractTableModel>
#include <QList>

#include "ftpfile.h"

class SftpFilesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Roles {
        NameRole = Qt::UserRole,
        // The entry's type, or ParentKind for "..".
        KindRole = Qt::UserRole + 1,
        SortRole = Qt::UserRole + 2,
        // The name as the server's bytes (QByteArray), for requests.
        RawNameRole = Qt::UserRole + 3,
    };
    static constexpr int ParentKind = 6;

    explicit SftpFilesModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setFiles(const QList<FtpFile> &files);
    QList<FtpFile> getFiles() const;
    void clear();

    // "1.50 KB": two decimals and the largest unit that keeps the value
    // below 1024.
    static QString size_human(quint64 size);

private:
    QList<FtpFile> m_files;
};
