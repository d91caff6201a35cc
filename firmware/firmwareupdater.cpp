#include "firmwareupdater.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QVariant>

#include <cctype>

#include "addresstext.h"
#include "firmwareupdatedialog.h"
#include "uiprompts.h"
#include "logcategories.h"

const char *const SKIPPED_SETTING_NAME = "SkippedFws";

namespace {

// How far the network thread reads ahead of the body taken so far.
constexpr qint64 ReadAheadBytes = 256 * 1024;

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Only a web address may be fetched: anything else (a local file, inline
// data) would hand the device bytes that never came from the server.
bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

QByteArray sha256Field(const QString &field)
{
    const QByteArray hex = field.trimmed().toLatin1();
    if (hex.size() != 64)
        return {};
    for (const char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
    }
    return QByteArray::fromHex(hex);
}

// A catalogue line's fields for a log line.
QStringList fieldsText(QStringList fields)
{
    for (QString &field : fields)
        field = addressText(field);
    return fields;
}

QVariantList storedSkipList()
{
    return QSettings().value(QLatin1String(SKIPPED_SETTING_NAME)).toList();
}

} // namespace

std::pair<int, int> extractFwVersion(QString const &text, bool &ok)
{
    ok = false;
    // The rightmost dot with a digit on each side ends the last version group.
    for (qsizetype dot = text.size() - 2; dot >= 1; --dot) {
        if (text.at(dot) != QLatin1Char('.') || !isAsciiDigit(text.at(dot - 1)) || !isAsciiDigit(text.at(dot + 1)))
            continue;
        qsizetype start = dot - 1;
        while (start > 0 && isAsciiDigit(text.at(start - 1)))
            --start;
        qsizetype end = dot + 1;
        while (end < text.size() && isAsciiDigit(text.at(end)))
            ++end;
        bool majorOk = false;
        bool minorOk = false;
        const int major = text.mid(start, dot - start).toInt(&majorOk, 10);
        const int minor = text.mid(dot + 1, end - dot - 1).toInt(&minorOk, 10);
        if (!majorOk || !minorOk) {
            // A number that does not fit is no version: read as 0 it would
            // make any catalogue version look newer.
            qCDebug(lcFirmware) << "version number out of range in" << text;
            return {0, 0};
        }
        ok = true;
        return {major, minor};
    }
    qCDebug(lcFirmware) << "version string not found in" << text;
    return {0, 0};
}

FirmwareUpdater::FirmwareUpdater(QObject *parent)
    : QObject(parent), m_catalogueUrl(configuredCatalogueUrl())
{
    registerFirmwareInfoType();
    connect(this, &FirmwareUpdater::updateDownloadProgress, this,
            [](qlonglong received, qlonglong total) { qCDebug(lcFirmware) << "download firmware" << received << "/" << total; });
}

FirmwareUpdater::~FirmwareUpdater()
{
    if (m_reply)
        m_reply->disconnect(this);
}

QUrl FirmwareUpdater::configuredCatalogueUrl()
{
    const QSettings store;
    QUrl url;
    url.setScheme(store.value(QLatin1String(SchemeKey), QLatin1String(DefaultScheme)).toString());
    url.setHost(store.value(QLatin1String(HostKey), QLatin1String(DefaultHost)).toString());
    bool portOk = false;
    const int port = store.value(QLatin1String(PortKey)).toInt(&portOk);
    url.setPort(portOk && port > 0 && port <= 65535 ? port : -1);
    url.setPath(QLatin1String(CataloguePath));
    return url;
}

QString FirmwareUpdater::deviceChangedText()
{
    return tr("The downloaded firmware was not sent: the device it was downloaded for is no longer "
              "connected. Connect that device and check for updates again.");
}

// ---------------------------------------------------------------------------
// Requests

QNetworkReply *FirmwareUpdater::startRequest(const QUrl &url, qint64 maxSize, FinishedHandler onFinished)
{
    // A replaced reply goes, and its completion no longer counts.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->deleteLater();
    }
    m_abortReason.clear();

    QNetworkRequest request(url);
    request.setTransferTimeout(m_transferTimeoutMs);
    // Redirects are followed to http and https only, never from https down
    // to http; a redirect elsewhere (a local file, inline data) is an error.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Made with the first request: setting up the network access takes a
    // good part of a millisecond that the window's start-up need not wait for.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkReply *reply = m_network->get(request);
    // The body is taken as it arrives, so the network thread need read only a
    // little ahead: a server that sends without end then neither fills memory
    // nor keeps that thread reading long after the request has been given up.
    reply->setReadBufferSize(ReadAheadBytes);
    m_reply = reply;
    m_received.clear();

    // Too much data is refused as soon as it shows, not after it is all in memory.
    const auto takeArrived = [this, reply, maxSize] {
        if (reply != m_reply || !reply->isRunning())
            return;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid() || length.toLongLong() <= maxSize) {
            m_received += reply->readAll();
            if (m_received.size() <= maxSize)
                return;
        }
        m_received.clear();
        m_abortReason = tr("the server sends more than %1 bytes").arg(maxSize);
        reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, takeArrived);
    connect(reply, &QNetworkReply::readyRead, this, takeArrived);
    // abort() (ours on too much data, Qt's own on a time-out) emits finished
    // before it has told the network thread to stop: a message box opened
    // right there would run its event loop while the body keeps arriving.
    // Queued, the handler runs once abort() has returned.
    connect(
        reply, &QNetworkReply::finished, this,
        [this, finished = QPointer<QNetworkReply>(reply), onFinished] {
            if (finished)
                (this->*onFinished)(finished);
        },
        Qt::QueuedConnection);
    return reply;
}

bool FirmwareUpdater::takeFinished(QNetworkReply *reply, std::optional<QByteArray> &body, QString &reason)
{
    reply->deleteLater();
    // A replaced reply's completion counts for nothing.
    if (reply != m_reply)
        return false;
    m_reply = nullptr;
    body = takeBody(reply, reason);
    return true;
}

std::optional<QByteArray> FirmwareUpdater::takeBody(QNetworkReply *reply, QString &reason)
{
    const QByteArray body = std::exchange(m_received, {}) + reply->readAll();
    if (!m_abortReason.isEmpty()) {
        reason = m_abortReason;
        return std::nullopt;
    }
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        reason = tr("nothing arrived for %1 s").arg(m_transferTimeoutMs / 1000.0);
        return std::nullopt;
    }
    if (error != QNetworkReply::NoError) {
        // Qt's text names the address whole, user information and all.
        reason = withAddressText(withAddressText(reply->errorString(), reply->url()), reply->request().url());
        return std::nullopt;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
        reason = tr("the server answered with status %1").arg(status);
        return std::nullopt;
    }
    if (body.isEmpty()) {
        reason = tr("the server sent an empty file");
        return std::nullopt;
    }
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() != body.size()) {
        reason = tr("the server sent %1 of %2 bytes").arg(body.size()).arg(length.toLongLong());
        return std::nullopt;
    }
    return body;
}

// ---------------------------------------------------------------------------
// Catalogue

void FirmwareUpdater::getFirmwaresList()
{
    if (!isWebAddress(m_catalogueUrl)) {
        qCDebug(lcFirmware) << "ERROR" << "no firmware catalogue address" << addressText(m_catalogueUrl);
        m_catalogueState = CatalogueState::Failed;
        catalogueEnded(false, tr("no web address is set for it"));
        return;
    }
    m_catalogueState = CatalogueState::Fetching;
    startRequest(m_catalogueUrl, MaxCatalogueSize, &FirmwareUpdater::onListDownloaded);
}

QMap<int, FirmwareUpdater::Entry> FirmwareUpdater::parseCatalogue(const QByteArray &body)
{
    QMap<int, Entry> entries;
    const QList<QByteArray> lines = body.split('\n');
    // What follows the last line feed is a line only when it holds something.
    const qsizetype count = body.endsWith('\n') ? lines.size() - 1 : lines.size();
    for (qsizetype i = 1; i < count; ++i) {
        QByteArray raw = lines.at(i);
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QStringList fields = QString::fromUtf8(raw).split(QLatin1Char(';'), Qt::KeepEmptyParts);
        if (fields.size() < 4) {
            qCDebug(lcFirmware) << "wrong csv format" << fieldsText(fields);
            break;
        }
        bool codeOk = false;
        int code = fields.at(0).toInt(&codeOk, 10);
        if (!codeOk)
            code = 0;
        bool versionOk = false;
        const auto [major, minor] = extractFwVersion(fields.at(2), versionOk);
        if (!versionOk) {
            qCDebug(lcFirmware) << "version string not found in" << fieldsText(fields);
            continue;
        }
        Entry entry{FirmwareInfo{code, major, minor, fields.at(3)}, QByteArray()};
        // An empty fifth field names no checksum; any other text that is no
        // SHA-256 leaves the image unchecked, so it is never taken.
        if (fields.size() > 4 && !fields.at(4).trimmed().isEmpty()) {
            entry.sha256 = sha256Field(fields.at(4));
            entry.damaged = entry.sha256.isEmpty();
            if (entry.damaged)
                qCDebug(lcFirmware) << "checksum field is no SHA-256 in" << fieldsText(fields);
        }
        entries.insert(code, entry);
        qCDebug(lcFirmware) << "extracted fw info for:" << code << major << minor << addressText(fields.at(3));
    }
    return entries;
}

void FirmwareUpdater::onListDownloaded(QNetworkReply *reply)
{
    QString reason;
    std::optional<QByteArray> body;
    if (!takeFinished(reply, body, reason))
        return;
    if (!body) {
        qCDebug(lcFirmware) << "ERROR" << reason;
        m_catalogueState = CatalogueState::Failed;
        catalogueEnded(false, reason);
        return;
    }
    m_catalogueBytes = *body;
    qCDebug(lcFirmware) << "Download completed" << m_catalogueBytes.size() << "bytes";
    const QMap<int, Entry> entries = parseCatalogue(m_catalogueBytes);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        m_catalogue.insert(it.key(), it.value());
    m_catalogueState = CatalogueState::Loaded;
    catalogueEnded(true, QString());
}

void FirmwareUpdater::catalogueEnded(bool loaded, const QString &reason)
{
    emit catalogueFinished(loaded);
    if (!m_waitingCheck)
        return;
    const Check check = *m_waitingCheck;
    m_waitingCheck.reset();
    if (loaded) {
        decide(check.firmwareText, check.deviceType, true, check.device);
        return;
    }
    emit updateFound(false);
    UiPrompts::message(nullptr, QMessageBox::Warning, tr("Firmware update"),
                       tr("The firmware catalogue could not be loaded (%1), so the device's firmware "
                          "could not be checked.")
                           .arg(reason));
}

// ---------------------------------------------------------------------------
// Update decision

void FirmwareUpdater::getNewerFirmware(QString const &firmwareText, int deviceType, bool userAsked,
                                       const QByteArray &device)
{
    // The user asks for an answer: without a catalogue it is fetched again
    // (or awaited) and the check runs once it has arrived.
    if (userAsked && m_catalogueState != CatalogueState::Loaded) {
        m_waitingCheck = Check{firmwareText, deviceType, device};
        if (m_catalogueState != CatalogueState::Fetching)
            getFirmwaresList();
        return;
    }
    decide(firmwareText, deviceType, userAsked, device);
}

void FirmwareUpdater::showNoUpdates()
{
    UiPrompts::message(nullptr, QMessageBox::Information, tr("Firmware update"),
                       tr("No updates were found for your device, most likely you have the latest "
                          "firmware installed"));
}

void FirmwareUpdater::decide(QString const &firmwareText, int deviceType, bool userAsked,
                             const QByteArray &device)
{
    const auto noUpdate = [this, userAsked] {
        emit updateFound(false);
        if (userAsked)
            showNoUpdates();
    };
    if (!m_catalogue.contains(deviceType)) {
        qCDebug(lcFirmware) << "fw list does not contain devtype" << deviceType;
        noUpdate();
        return;
    }
    bool ok = false;
    const auto [devMajor, devMinor] = extractFwVersion(firmwareText, ok);
    if (!ok) {
        qCDebug(lcFirmware) << "fw string doen not contain version" << firmwareText;
        noUpdate();
        return;
    }
    const Entry entry = m_catalogue.value(deviceType);
    const FirmwareInfo &info = entry.info;
    const bool newer = info.major > devMajor || (info.major == devMajor && info.minor > devMinor);
    if (!newer) {
        noUpdate();
        return;
    }
    if (entry.damaged) {
        emit updateFound(false);
        if (userAsked)
            UiPrompts::message(nullptr, QMessageBox::Warning, tr("Firmware update"),
                               tr("The firmware catalogue names version %1.%2 for this device, but its line is "
                                  "damaged: the checksum field is not a SHA-256 (64 hexadecimal digits). The "
                                  "firmware cannot be checked, so it is not offered.")
                                   .arg(info.major)
                                   .arg(info.minor));
        return;
    }

    if (userAsked || !isFwSkipped(info)) {
        FirmwareUpdateDialog dialog({devMajor, devMinor}, {info.major, info.minor}, nullptr);
        const bool accepted = UiPrompts::exec(&dialog) == QDialog::Accepted;
        const bool skip = dialog.getSkip();
        if (accepted && !skip) {
            const QUrl url(info.url.trimmed(), QUrl::TolerantMode);
            if (!getFile(url, deviceType, entry.sha256, device)) {
                failDownload(info.url.trimmed().isEmpty()
                                 ? tr("the catalogue gives no address for it")
                                 : tr("the catalogue gives an address that is not a web address (%1)")
                                       .arg(addressText(info.url)));
            }
        }
        if (skip || accepted)
            addToSkipped(info);
    }
    emit updateFound(true);
}

// ---------------------------------------------------------------------------
// Skip list

bool FirmwareUpdater::isFwSkipped(FirmwareInfo const &info) const
{
    const QVariantList list = storedSkipList();
    qCDebug(lcFirmware) << "skipped firmwares count:" << list.size();
    for (const QVariant &element : list) {
        // An element that holds no record reads as the default one.
        const FirmwareInfo skipped = element.value<FirmwareInfo>();
        qCDebug(lcFirmware) << skipped.major << skipped.minor;
        if (skipped == info) {
            qCDebug(lcFirmware) << "fw skipped" << info.major << info.minor;
            return true;
        }
    }
    return false;
}

void FirmwareUpdater::addToSkipped(FirmwareInfo const &info)
{
    QVariantList list = storedSkipList();
    for (const QVariant &element : std::as_const(list)) {
        if (element.value<FirmwareInfo>() == info)
            return;
    }
    list.append(QVariant::fromValue(info));
    QSettings().setValue(QLatin1String(SKIPPED_SETTING_NAME), list);
}

// ---------------------------------------------------------------------------
// Firmware download

bool FirmwareUpdater::getFile(QUrl const &url, int deviceType, const QByteArray &sha256, const QByteArray &device)
{
    if (!isWebAddress(url)) {
        qCDebug(lcFirmware) << "firmware address refused" << addressText(url);
        return false;
    }
    m_downloadDeviceType = deviceType;
    m_downloadDevice = device;
    m_downloadSha256 = sha256;
    QNetworkReply *reply = startRequest(url, MaxFirmwareSize, &FirmwareUpdater::onFileDownloaded);
    connect(reply, &QNetworkReply::downloadProgress, this, &FirmwareUpdater::updateDownloadProgress);
    return true;
}

void FirmwareUpdater::failDownload(const QString &reason)
{
    qCDebug(lcFirmware) << "ERROR" << reason;
    emit downloadFailed(reason);
    UiPrompts::message(nullptr, QMessageBox::Critical, tr("Firmware update"),
                       tr("The firmware could not be downloaded: %1. Nothing was sent to the device.").arg(reason));
}

void FirmwareUpdater::onFileDownloaded(QNetworkReply *reply)
{
    QString reason;
    std::optional<QByteArray> body;
    if (!takeFinished(reply, body, reason))
        return;
    if (!body) {
        failDownload(reason);
        return;
    }
    if (!m_downloadSha256.isEmpty()
        && QCryptographicHash::hash(*body, QCryptographicHash::Sha256) != m_downloadSha256) {
        failDownload(tr("the file does not match the checksum the catalogue gives for it"));
        return;
    }
    m_firmwareBytes = *body;
    emit firmwareDownloaded(m_firmwareBytes, m_downloadDeviceType, m_downloadDevice);
}
