#include "DW.h"

#include "pagehost.h"
#include "pageregistry.h"

DW::DW(EDeviceType type, DevicesInterface *parent)
    : LogStandInPage(QT_TRANSLATE_NOOP("StandInPage", "Norq DW hub"), type,
                     QStringLiteral("DeviceOutput_2"), parent)
{
}

void DW::appendDeviceText(const QString &text)
{
    if (deviceType() != DEV_DW1)
        LogStandInPage::appendDeviceText(text);
}

void DW::clearDeviceText()
{
    if (deviceType() != DEV_DW1)
        LogStandInPage::clearDeviceText();
}

namespace {
const PageRegistration registration{PageFamily{
    "DW",
    {{DEV_DW1, 21, QT_TRANSLATE_NOOP("MainWindow", "Norq DW-1")},
     {DEV_DW2, 22, QT_TRANSLATE_NOOP("MainWindow", "Norq DW-2")},
     {DEV_DW2_V2, 23, QT_TRANSLATE_NOOP("MainWindow", "Norq DW-2 v2")}},
    {},
    [](EDeviceType type) -> DevicesInterface * { return new DW(type, nullptr); },
    [](DevicesInterface *page, EDeviceType type, PageHost &host) {
        // The first edition has no 1-Wire sensors to order.
        if (type == DEV_DW1)
            return;
        QObject::connect(static_cast<DW *>(page), &DW::buttonEditOneWairePressed, page,
                         [&host](int count) { host.editOneWireSensorOrder(count); });
    }}};
} // namespace
