#include "OneWireBundle.h"

#include "pagehost.h"
#include "pageregistry.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "parameterids.h"
#include "settingbindings.h"

OneWireBundle::OneWireBundle(DevicesInterface *parent)
    : LogStandInPage(QT_TRANSLATE_NOOP("StandInPage", "1Wire Thermal cable"), DEV_ONEWIRE_CABLE,
                     QStringLiteral("DeviceOutput"), parent)
{
    updateButton = new QPushButton(this);
    updateButton->setObjectName(QStringLiteral("UpdateFirmwareBtn"));
    checkButton = new QPushButton(this);
    checkButton->setObjectName(QStringLiteral("CheckUpdatesBtn"));
    auto *row = new QHBoxLayout;
    row->addWidget(updateButton);
    row->addWidget(checkButton);
    row->addStretch();
    pageLayout->insertLayout(2, row);
    connect(updateButton, &QPushButton::pressed, this, &OneWireBundle::updateFirmware);
    connect(checkButton, &QPushButton::pressed, this, &OneWireBundle::checkFirmwareUpdates);
    retranslate();
}

int OneWireBundle::oneWireSensorCount() const
{
    return readField(field(Param::FUNCTIONALITY)).value_or(0) == 1 ? 30 : 10;
}

void OneWireBundle::retranslate()
{
    LogStandInPage::retranslate();
    updateButton->setText(tr("Update firmware"));
    checkButton->setText(tr("Check for updates"));
}

namespace {
const PageRegistration registration{PageFamily{
    "OneWireBundle",
    {{DEV_ONEWIRE_CABLE, 24, QT_TRANSLATE_NOOP("MainWindow", "1Wire Thermal cable")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new OneWireBundle(nullptr); },
    [](DevicesInterface *page, EDeviceType, PageHost &host) {
        auto *bundle = static_cast<OneWireBundle *>(page);
        QObject::connect(bundle, &OneWireBundle::buttonEditOneWairePressed, page,
                         [&host](int count) { host.editOneWireSensorOrder(count); });
        QObject::connect(bundle, &OneWireBundle::updateFirmware, page, [&host] { host.startFirmwareFileUpdate(); });
        QObject::connect(bundle, &OneWireBundle::checkFirmwareUpdates, page, [&host] { host.checkFirmwareUpdates(); });
    }}};
} // namespace
