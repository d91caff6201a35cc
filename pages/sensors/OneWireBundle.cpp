/*
 * Shows the 1-Wire thermal cable. A OneWireSensorBlock runs the sensor list, its auto-add wait
 * indicator and its buttons, and the page relays the block's order request and its own firmware
 * buttons as signals. The registration connects those signals to the PageHost. updateState
 * refreshes the model, clock, production date and firmware, then the block's indicator and
 * sensors. Device text goes to a DeviceTextLog over the output widget.
 */
#include "OneWireBundle.h"

#include "ui_OneWireBundle.h"

#include <QDateTime>

#include "devicetextlog.h"
#include "onewiresensorblock.h"
#include "pagehost.h"
#include "pageregistry.h"
#include "parameterids.h"

namespace {

// Seconds since the Unix epoch, shown in UTC; for example, 0 reads 01.01.1970 00:00:00.
QString utcText(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

} // namespace

OneWireBundle::OneWireBundle(DevicesInterface * /*parent*/) : FormPage(DEV_ONEWIRE_CABLE)
{
    initializeComboBoxes(this);
    m_oneWire = new OneWireSensorBlock(this,
                                       {ui->OWSensors, ui->AutoAddWaitWidget, ui->AutoAddWaitWidgetCircle,
                                        ui->SwitchOneWireAutoAddModeBtn, ui->AddAllSensonrs,
                                        ui->OneWireDeleteAllSensorsBtn, ui->EditOneWireSensors},
                                       OneWireSensorBlock::HiddenRows::KeepText);
    ui->fwUpdateIcon->hide();
    // A new search refreshes the page at once, so the wait indicator appears without waiting for
    // the next poll.
    connect(m_oneWire, &OneWireSensorBlock::searchStarted, this, [this] { updateState(0); });
    connect(m_oneWire, &OneWireSensorBlock::orderRequested, this, &OneWireBundle::buttonEditOneWairePressed);
    m_oneWire->nameIn(bindings);
    connect(ui->UpdateFirmwareBtn, &QPushButton::pressed, this, &OneWireBundle::updateFirmware);
    connect(ui->checkFwUpdates, &QPushButton::pressed, this, &OneWireBundle::checkFirmwareUpdates);
    m_log = new DeviceTextLog(ui->DeviceOutput);

    // The cable's only setting.
    bindings.spin(ui->DeviceId, field(Param::MODBUS_SLAVE_ID));
}

void OneWireBundle::updateState(int /*firmwareLevel*/)
{
    ui->DevModel->setText(tr("1Wire Thermal cable"));
    // A missing clock shows the epoch start, while a missing or zero production date shows "-".
    ui->DeviceTime->setText(utcText(readField(field(Param::DEVUTC)).value_or(0)));
    const qint64 produced = readField(field(Param::PRODUCTION_DATE)).value_or(0);
    ui->productionDate->setText(produced == 0 ? QStringLiteral("-") : utcText(produced));
    ui->DeviceFirmware->setText(parameterText(Param::FIRMWARE_VERSION));
    // The indicator turns its spinner while it shows, as on the hub page.
    m_oneWire->updateIndicator();
    m_oneWire->updateSensors();
}

void OneWireBundle::appendDeviceText(const QString &text)
{
    m_log->append(text);
}

void OneWireBundle::clearDeviceText()
{
    m_log->clear();
}

namespace {
const PageRegistration registration{PageFamily{
    "OneWireBundle",
    {{DEV_ONEWIRE_CABLE, 24, QT_TRANSLATE_NOOP("MainWindow", "1Wire Thermal cable")}},
    {},
    [](EDeviceType) -> DevicesInterface * { return new OneWireBundle(nullptr); },
    [](DevicesInterface *page, EDeviceType, PageHost &host) {
        // The factory below builds only OneWireBundle, so the page handed in here is always one.
        auto *bundle = static_cast<OneWireBundle *>(page);
        // The lambdas hold the host by reference, so the host must outlive the page; with the page
        // as context, the connections end when the page is destroyed.
        QObject::connect(bundle, &OneWireBundle::buttonEditOneWairePressed, page,
                         [&host](int count) { host.editOneWireSensorOrder(count); });
        QObject::connect(bundle, &OneWireBundle::updateFirmware, page, [&host] { host.startFirmwareFileUpdate(); });
        QObject::connect(bundle, &OneWireBundle::checkFirmwareUpdates, page, [&host] { host.checkFirmwareUpdates(); });
    }}};
} // namespace
