#pragma once
// The program's own Russian translation. It is embedded as one main file
// (":/Norq_LoRaWAN_configurator.qm") plus one file per part of the program
// (":/i18n/*.qm"), so each part keeps its own catalogue; they are installed
// and removed together.

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QTranslator;

class AppTranslation
{
public:
    static constexpr const char *MainFile = ":/Norq_LoRaWAN_configurator.qm";
    static constexpr const char *PartsFolder = ":/i18n";

    AppTranslation();
    ~AppTranslation();
    AppTranslation(const AppTranslation &) = delete;
    AppTranslation &operator=(const AppTranslation &) = delete;

    // Loads every embedded catalogue (once); false when the main one is missing.
    bool load();
    void install();
    void remove();

    // Paths of the embedded catalogues, the main one first.
    static QList<QString> files();

private:
    std::vector<std::unique_ptr<QTranslator>> m_translators;
    bool m_installed = false;
};
