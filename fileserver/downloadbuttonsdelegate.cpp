/*
 * Loads both icon sets once from the library's resources when a delegate is built. At paint time
 * it lets the base class draw the cell, then lays the row's picture over the cell's right end.
 * iconFor picks the set by darkness, then the picture by kind and, for regular files, by the
 * name's last dot section.
 */
#include "downloadbuttonsdelegate.h"

#include <QPainter>

#include "ftpfile.h"
#include "sftpfilesmodel.h"

// The pictures live in this static library; the linker keeps them only when
// they are pulled in by name.
static void initFileServerResources()
{
    Q_INIT_RESOURCE(fileserver);
}

namespace {

// Indexed by Picture, so the order must match Folder, SettingsFile, File, ParentFolder,
// FirmwareFile.
const char *const kPictureNames[] = {"folder", "file_settings", "file", "folder_up", "file_firmware"};

} // namespace

DownloadButtonsDelegate::DownloadButtonsDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
    // The static registers the resources once per process, however many delegates are built.
    static const bool registered = (initFileServerResources(), true);
    Q_UNUSED(registered);
    for (int i = 0; i < PictureCount; ++i) {
        const QLatin1String name(kPictureNames[i]);
        m_light[i] = QImage(QStringLiteral(":/icons/%1.png").arg(name));
        m_dark[i] = QImage(QStringLiteral(":/DarkTheme/icons/%1_W.png").arg(name));
    }
}

const QImage *DownloadButtonsDelegate::iconFor(int kind, const QString &name, bool dark) const
{
    const QImage *set = dark ? m_dark : m_light;
    switch (kind) {
    case FtpFile::RegularFile: {
        // A name without a dot is its own last section.
        const QString suffix = name.section(QLatin1Char('.'), -1);
        if (suffix == QLatin1String("nrsf"))
            return &set[SettingsFile];
        if (suffix == QLatin1String("nrbf"))
            return &set[FirmwareFile];
        return &set[File];
    }
    case FtpFile::Directory:
        return &set[Folder];
    case SftpFilesModel::ParentKind:
        return &set[ParentFolder];
    default:
        return nullptr;
    }
}

void DownloadButtonsDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // A Base lightness below 128 (of 0–255) picks the white icons.
    const bool dark = option.palette.color(QPalette::Base).lightness() < 128;
    const QImage *picture = iconFor(index.data(SftpFilesModel::KindRole).toInt(),
                                    index.data(SftpFilesModel::NameRole).toString(), dark);
    if (!picture)
        return;
    // The 18×18 square ends at right()−12: its left edge is right()−29, and it spans 18 pixels.
    const QRect target(option.rect.right() - 29, option.rect.top() + 2, 18, 18);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, *picture);
    painter->restore();
}
