#include "firmwareupdater.h"

#include <QMessageBox>
#include <QWidget>

FirmwareUpdater::FirmwareUpdater(QObject *parent) : QObject(parent)
{
    showInformation = [this](const QString &title, const QString &text) {
        QMessageBox::information(qobject_cast<QWidget *>(this->parent()), title, text);
    };
}

void FirmwareUpdater::getFirmwaresList()
{
    // No catalogue server is configured in this version.
}

void FirmwareUpdater::getNewerFirmware(QString const &firmwareText, int deviceType, bool userAsked)
{
    Q_UNUSED(firmwareText);
    Q_UNUSED(deviceType);
    emit updateFound(false);
    if (userAsked) {
        showInformation(tr("Firmware update"),
                        tr("No updates were found for your device, most likely you have the "
                           "latest firmware installed"));
    }
}
