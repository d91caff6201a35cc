#pragma once
// Client of the maker's firmware catalogue. The catalogue download is not
// built yet: until a catalogue has arrived no device type has an entry, so
// every comparison finds no newer firmware.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class FirmwareUpdater : public QObject
{
    Q_OBJECT

public:
    explicit FirmwareUpdater(QObject *parent = nullptr);

    // Starts fetching the catalogue.
    void getFirmwaresList();
    // Compares the device's firmware text with the catalogue entry of its
    // type; userAsked makes a "nothing found" answer visible to the user.
    void getNewerFirmware(QString const &firmwareText, int deviceType, bool userAsked);

    // Shows an information box (title, text); tests replace it.
    std::function<void(const QString &, const QString &)> showInformation;

signals:
    void updateFound(bool found);
    void firmwareDownloaded(QByteArray firmware);
};
