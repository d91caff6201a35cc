#include "OneWireBundle.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "fake_system.h"

namespace {
constexpr int FUNCTIONALITY_OFFSET = 795; // id 1155, DeviceState
}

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
    retranslateStandIn();
}

int OneWireBundle::oneWireSensorCount() const
{
    return DeviceState[FUNCTIONALITY_OFFSET] == 1 ? 30 : 10;
}

void OneWireBundle::retranslateStandIn()
{
    LogStandInPage::retranslateStandIn();
    updateButton->setText(tr("Update firmware"));
    checkButton->setText(tr("Check for updates"));
}
