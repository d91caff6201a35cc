#pragma once
// Draws the kind of each file-server entry as an icon in the first column of
// the file list: folder, parent folder, settings file, firmware file or plain
// file, from the light or the dark set to suit the table's colours.

#include <QImage>
#include <QStyledItemDelegate>

class DownloadButtonsDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit DownloadButtonsDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The picture for an entry of this kind and name; null for kinds that get
    // none (links, special and unknown entries).
    const QImage *iconFor(int kind, const QString &name, bool dark) const;

signals:
    void download(QByteArray file);

private:
    enum Picture { Folder, SettingsFile, File, ParentFolder, FirmwareFile, PictureCount };

    // Loaded once; painting loads nothing.
    QImage m_light[PictureCount];
    QImage m_dark[PictureCount];
};
