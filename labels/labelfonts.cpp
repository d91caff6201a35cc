#include "labelfonts.h"

#include <QFile>
#include <QFontDatabase>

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
        QFile file(QStringLiteral(":/fonts/code128.ttf"));
        if (!file.open(QIODevice::ReadOnly)) {
            qCDebug(lcLabels) << "Barcode font missing from the resources";
            return QString();
        }
        const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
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
