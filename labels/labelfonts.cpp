#include "labelfonts.h"

#include <QFontDatabase>
#include <QResource>

#include "logcategories.h"

static void initLabelResources()
{
    // The pictures and the font live in a static library: pull them in by name.
    Q_INIT_RESOURCE(labels);
}

QString registerLabelFonts()
{
    static const QString family = [] {
        initLabelResources();
        // Stored uncompressed (labels.qrc) and registered where it lies: the
        // program starts with it, and unpacking it would be the first and
        // only use of the decompressor then.
        const QResource font(QStringLiteral(":/fonts/code128.ttf"));
        if (!font.isValid()) {
            qCDebug(lcLabels) << "Barcode font missing from the resources";
            return QString();
        }
        const int id = QFontDatabase::addApplicationFontFromData(font.uncompressedData());
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            qCDebug(lcLabels) << "Barcode font could not be registered";
            return QString();
        }
        qCDebug(lcLabels) << "barcode font:" << families.first();
        return families.first();
    }();
    return family;
}
