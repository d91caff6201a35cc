/*
 * Keeps the process-wide list of page families and answers lookups over it: a code finds the first
 * registered family whose rows or unlisted codes include it, a page is built through that family's
 * build function, and the device list gathers every family's rows sorted by position.
 */
#include "pageregistry.h"

#include <QCoreApplication>

#include <algorithm>

QString DeviceListRow::displayText() const
{
    QString shown = QCoreApplication::translate("MainWindow", text);
    if (suffix)
        shown += QLatin1String(suffix);
    return shown;
}

PageRegistry &PageRegistry::instance()
{
    // A function-local static is constructed on first use, so registrations made by other files'
    // static initialisers find it ready whatever order those files initialise in.
    static PageRegistry registry;
    return registry;
}

void PageRegistry::add(PageFamily family)
{
    m_families.push_back(std::move(family));
}

const PageFamily *PageRegistry::family(uint8_t code) const
{
    for (const PageFamily &candidate : m_families) {
        if (candidate.codes().contains(code))
            return &candidate;
    }
    return nullptr;
}

QList<uint8_t> PageFamily::codes() const
{
    QList<uint8_t> all;
    for (const DeviceListRow &row : rows)
        all << row.code;
    return all + unlistedCodes;
}

DevicesInterface *PageRegistry::build(uint8_t code) const
{
    const PageFamily *found = family(code);
    if (!found || !found->build)
        return nullptr;
    return found->build(EDeviceType(code));
}

QList<DeviceListRow> PageRegistry::deviceList() const
{
    QList<DeviceListRow> rows;
    for (const PageFamily &candidate : m_families)
        rows << candidate.rows;
    // Stable, so rows with equal positions keep their registration order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const DeviceListRow &a, const DeviceListRow &b) { return a.position < b.position; });
    return rows;
}
