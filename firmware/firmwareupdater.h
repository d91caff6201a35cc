#pragma once
// Client of the maker's firmware catalogue: learns which firmware version is
// published for each device type, compares the connected device's version
// with it, asks the user about a newer one, keeps the list of versions the
// user skipped and downloads the chosen image.
//
// The catalogue is a text file, one entry a line after a header line, fields
// split at ';': device type code; (unused); text that ends in the version
// (digits, a dot, digits); download address; optionally the image's SHA-256
// as 64 hexadecimal digits. A line whose fifth field holds anything else is
// damaged: its image is never offered.

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <optional>
#include <utility>

#include "firmwareinfo.h"

class QNetworkAccessManager;
class QNetworkReply;

// Settings key of the skipped versions: a variant list of FirmwareInfo.
extern const char *const SKIPPED_SETTING_NAME;

// (major, minor) of the last "digits.digits" group of a text; the major
// number is the whole run of digits before the dot. `ok` is false when the
// text holds no such group or a number does not fit an int.
std::pair<int, int> extractFwVersion(QString const &text, bool &ok);

class FirmwareUpdater : public QObject
{
    Q_OBJECT

public:
    // A firmware image is a few hundred kilobytes; the same cap as for a
    // firmware file the user chooses.
    static constexpr qint64 MaxFirmwareSize = 16 * 1024 * 1024;
    static constexpr qint64 MaxCatalogueSize = 1024 * 1024;
    // A request that receives nothing for this long is given up.
    static constexpr int TransferTimeoutMs = 30000;

    // Where the catalogue is: settings keys and what stands when they are absent.
    static constexpr char SchemeKey[] = "FirmwareCatalogue/Scheme";
    static constexpr char HostKey[] = "FirmwareCatalogue/Host";
    static constexpr char PortKey[] = "FirmwareCatalogue/Port";
    static constexpr char DefaultScheme[] = "https";
    static constexpr char DefaultHost[] = "firmware.norq-tessel.example";
    static constexpr char CataloguePath[] = "/Firmwares/lorafirmwares.csv";

    // One parsed catalogue line; `sha256` is empty when the line names none.
    // A damaged line (a fifth field that is no SHA-256) names a version whose
    // image cannot be checked.
    struct Entry {
        FirmwareInfo info;
        QByteArray sha256;
        bool damaged = false;
    };

    // Takes the catalogue address from the settings store.
    explicit FirmwareUpdater(QObject *parent = nullptr);
    ~FirmwareUpdater() override;

    // The catalogue address the settings store names.
    static QUrl configuredCatalogueUrl();
    QUrl catalogueUrl() const { return m_catalogueUrl; }
    // An empty address means there is no catalogue to fetch.
    void setCatalogueUrl(const QUrl &url) { m_catalogueUrl = url; }
    void setTransferTimeout(int ms) { m_transferTimeoutMs = ms; }

    // Starts fetching the catalogue.
    void getFirmwaresList();
    // The update decision for the connected device; userAsked makes every
    // outcome visible to the user. `device` names that very device (the
    // caller's choice of identity); a download the user accepts carries it.
    void getNewerFirmware(QString const &firmwareText, int deviceType, bool userAsked,
                          const QByteArray &device = QByteArray());
    // Starts downloading one image for a device of `deviceType`, the one
    // `device` names; false, and nothing sent, for an address that is not
    // http or https with a host.
    bool getFile(QUrl const &url, int deviceType, const QByteArray &sha256 = QByteArray(),
                 const QByteArray &device = QByteArray());

    bool isFwSkipped(FirmwareInfo const &info) const;
    void addToSkipped(FirmwareInfo const &info);

    bool isCatalogueLoaded() const { return m_catalogueState == CatalogueState::Loaded; }
    QMap<int, Entry> catalogue() const { return m_catalogue; }

    // Lines of a catalogue body, after its header, into entries by device
    // type; parsing ends at the first line with fewer than four fields.
    static QMap<int, Entry> parseCatalogue(const QByteArray &body);

    // Why a downloaded image went nowhere: no device of its type is connected.
    static QString deviceChangedText();

signals:
    void updateDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void updateFound(bool found);
    // A checked image for a device of `deviceType`, the one `device` names.
    void firmwareDownloaded(QByteArray file, int deviceType, QByteArray device);
    // The catalogue request has ended, loaded or not.
    void catalogueFinished(bool loaded);
    // A download after the user's OK has ended without an image.
    void downloadFailed(QString reason);

private:
    enum class CatalogueState { Missing, Fetching, Loaded, Failed };
    struct Check {
        QString firmwareText;
        int deviceType = 0;
        QByteArray device;
    };

    using FinishedHandler = void (FirmwareUpdater::*)(QNetworkReply *);
    // The current reply is the only one whose completion counts; `onFinished`
    // runs once the reply has stopped.
    QNetworkReply *startRequest(const QUrl &url, qint64 maxSize, FinishedHandler onFinished);
    void onListDownloaded(QNetworkReply *reply);
    void onFileDownloaded(QNetworkReply *reply);
    // For a reply that has finished: false when it is no longer the current
    // one; otherwise its body, or why it is not usable.
    bool takeFinished(QNetworkReply *reply, std::optional<QByteArray> &body, QString &reason);
    std::optional<QByteArray> takeBody(QNetworkReply *reply, QString &reason);
    // Settles the user's check that waited for this catalogue request.
    void catalogueEnded(bool loaded, const QString &reason);
    void decide(QString const &firmwareText, int deviceType, bool userAsked, const QByteArray &device);
    void failDownload(const QString &reason);
    void showNoUpdates();

    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    // The current reply's body as far as it has arrived.
    QByteArray m_received;
    // Why this updater aborted the current reply itself.
    QString m_abortReason;
    QUrl m_catalogueUrl;
    int m_transferTimeoutMs = TransferTimeoutMs;
    QByteArray m_catalogueBytes;
    QByteArray m_firmwareBytes;
    QMap<int, Entry> m_catalogue;
    CatalogueState m_catalogueState = CatalogueState::Missing;
    // The user's check that waits for the catalogue fetched again for it.
    std::optional<Check> m_waitingCheck;
    // What the current download is for.
    int m_downloadDeviceType = 0;
    QByteArray m_downloadDevice;
    QByteArray m_downloadSha256;
};
