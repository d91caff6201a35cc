/*
 * Loads the main translation file, then each .qm file of the parts folder in name order, one
 * QTranslator per file; install and remove put them on or take them off the application, each at
 * most once, and the destructor removes them.
 */
#include "apptranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

AppTranslation::AppTranslation() = default;

AppTranslation::~AppTranslation()
{
    remove();
}

QList<QString> AppTranslation::files()
{
    QList<QString> paths{QString::fromLatin1(MainFile)};
    const QDir parts(QString::fromLatin1(PartsFolder));
    const QStringList names = parts.entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString &name : names)
        paths.append(parts.filePath(name));
    return paths;
}

bool AppTranslation::load()
{
    // Loads only once: a repeated call returns true with the first set.
    if (!m_translators.empty())
        return true;
    const QList<QString> paths = files();
    for (const QString &path : paths) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(path)) {
            // A main file that fails to load fails the whole load; as it comes first, no
            // translator is kept then. Part files that fail are skipped.
            if (path == QLatin1String(MainFile))
                return false;
            continue;
        }
        m_translators.push_back(std::move(translator));
    }
    return true;
}

void AppTranslation::install()
{
    if (m_installed)
        return;
    for (auto &translator : m_translators)
        QCoreApplication::installTranslator(translator.get());
    m_installed = true;
}

void AppTranslation::remove()
{
    if (!m_installed)
        return;
    for (auto &translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
    m_installed = false;
}
