#pragma once
// The one list of device families: for each its device-list rows (code,
// text, place in the list), the codes it is built for without a row, and how
// its page is built. The device list, the page factory and the page tests all
// read it.
//
// A family registers itself once, at the end of its page's .cpp:
//
//     static const PageRegistration registration{{
//         "KV31",
//         {{DEV_KV31, 1, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-31")},
//          {DEV_KV31_V2, 2, QT_TRANSLATE_NOOP("MainWindow", "Norq KV-31"), " v2"}},
//         {DEV_KV31_PQ},
//         [](EDeviceType type) -> DevicesInterface * { return new KV31(type, nullptr); }}};
//
// Codes with no row (like 5 above) are built only when asked for directly:
// the device list never selects them.
//
// Device-list texts are translated in the context "MainWindow"; the suffix
// stays untranslated. The page libraries are linked whole, so a registration
// is never dropped by the linker.

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "device_types.h"

class DevicesInterface;
class PageHost;

struct DeviceListRow {
    uint8_t code = 0;
    int position = 0;           // row of the device list, 0 first
    const char *text = nullptr; // translated in the context "MainWindow"
    const char *suffix = nullptr; // shown untranslated after the text
    bool hidden = false;        // kept in the list, never offered in the drop-down

    QString displayText() const;
};

struct PageFamily {
    const char *name = nullptr; // the page class
    QList<DeviceListRow> rows = {};
    QList<uint8_t> unlistedCodes = {}; // built for these codes too, though no row names them
    // Builds the page for a code of this family; empty for a page the main
    // window builds itself.
    std::function<DevicesInterface *(EDeviceType)> build = {};
    // Connects what the family's page asks of its window beyond the signals
    // every page has; may be empty.
    std::function<void(DevicesInterface *page, EDeviceType type, PageHost &host)> wire = {};

    // Every code the family is built for: its rows', then the unlisted.
    QList<uint8_t> codes() const;
};

class PageRegistry
{
public:
    static PageRegistry &instance();

    void add(PageFamily family);

    // The family built for `code` (listed or not), or null.
    const PageFamily *family(uint8_t code) const;
    // A new page for `code`, or null for a code no family builds.
    DevicesInterface *build(uint8_t code) const;
    // Every device-list row, in list order.
    QList<DeviceListRow> deviceList() const;
    const std::vector<PageFamily> &families() const { return m_families; }

private:
    std::vector<PageFamily> m_families;
};

struct PageRegistration {
    explicit PageRegistration(PageFamily family) { PageRegistry::instance().add(std::move(family)); }
};
