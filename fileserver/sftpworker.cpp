#include "sftpworker.h"
#include "lazylibssh.h"
#include "localfiles.h"
#include "logcategories.h"

#include <QDebug>
#include <QDir>
#include <QLoggingCategory>
#include <QFile>
#include <QSaveFile>
#include <QSettings>

#include <chrono>
#include <deque>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>

#include <libssh/callbacks.h>
#include <libssh/libssh.h>
#include <libssh/sftp.h>

Q_LOGGING_CATEGORY(lcLibssh, "libssh")

namespace {

const char *const kKnownHostsKey = "FileServer/KnownHosts";
const char *const kPinnedKeyKey = "FileServer/HostKeySha256";

// Read requests of this size are kept in flight together: one request at a
// time leaves the link idle for a round trip per block, and a deep queue rides
// out a busy server. At most 1 MiB is on its way, whatever the file's size.
// On a fast link the worker's time goes mostly to handling requests and
// answers: blocks of 32 KiB, the size OpenSSH's client asks for and one that
// servers are expected to serve whole, download a quarter faster than 16 KiB.
constexpr uint32_t kBlockSize = 32768;
constexpr int kRequestsInFlight = 32;
// Disk writes of a download are started every this many bytes.
constexpr quint64 kWriteBackStep = 4u << 20;
// The server's side carries the downloads: AES-GCM has the processor's help
// where the other ciphers do not. All of them are the usual secure ones.
const char *const kDownloadCiphers = "aes256-gcm@openssh.com,aes128-gcm@openssh.com,chacha20-poly1305@openssh.com,"
                                     "aes256-ctr,aes192-ctr,aes128-ctr";
// Partial successes that still ask for the password; the server ends it sooner.
constexpr int kMaxPasswordRounds = 8;

// libssh's own warnings join the program's diagnostics instead of going
// straight to standard error.
void forwardSshLog(int, const char *, const char *message, void *)
{
    qCDebug(lcLibssh).noquote() << message;
}

qint64 steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QString named(const char *algorithm)
{
    return algorithm ? QString::fromLatin1(algorithm) : QStringLiteral("none");
}

QString sshError(ssh_session session)
{
    return QString::fromUtf8(ssh_get_error(session));
}

// Fingerprints compare without their "SHA256:" prefix and base64 padding, so
// both OpenSSH's and other tools' spellings can be pinned.
QString bareFingerprint(QString fingerprint)
{
    fingerprint = fingerprint.trimmed();
    if (fingerprint.startsWith(QLatin1String("SHA256:"), Qt::CaseInsensitive))
        fingerprint = fingerprint.mid(7);
    while (fingerprint.endsWith(QLatin1Char('=')))
        fingerprint.chop(1);
    return fingerprint;
}

FtpFile fileFromAttributes(const sftp_attributes_struct &attributes)
{
    FtpFile file;
    file.rawName = QByteArray(attributes.name ? attributes.name : "");
    file.name = FtpFile::decodeName(file.rawName);
    file.size = attributes.size;
    file.permissions = attributes.permissions;
    file.type = attributes.type;
    file.atime = QDateTime::fromSecsSinceEpoch(qint64(attributes.atime64));
    file.createTime = QDateTime::fromSecsSinceEpoch(qint64(attributes.createtime));
    file.mtime = QDateTime::fromSecsSinceEpoch(qint64(attributes.mtime));
    return file;
}

// "." and hidden names are left out; ".." (and any name with two leading
// dots) stays.
bool listed(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    return !name.startsWith('.') || name.startsWith("..");
}

// A port as the address gives it: decimal digits only, 1 to 65535.
int portNumber(const QString &text)
{
    if (text.isEmpty() || text.size() > 5)
        return 0;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        value = value * 10 + c.digitValue();
    }
    return value <= 65535 ? value : 0;
}

} // namespace

struct SftpWorker::Endpoint {
    QByteArray login;
    QByteArray host;
    // 0: the SSH default.
    int port = 0;
};

// Marks the worker as waiting on the network for the watchdog while one
// request is being served.
class SftpWorker::BusyScope
{
public:
    explicit BusyScope(SftpWorker *worker) : m_worker(worker)
    {
        const std::lock_guard<std::mutex> lock(worker->m_socketMutex);
        worker->m_lastProgressMs = steadyMs();
        worker->m_busy = true;
    }
    ~BusyScope()
    {
        const std::lock_guard<std::mutex> lock(m_worker->m_socketMutex);
        m_worker->m_busy = false;
    }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    SftpWorker *m_worker;
};

SftpWorker::Options SftpWorker::Options::fromSettings()
{
    const QSettings store;
    Options options;
    options.knownHostsFile =
        store.value(QLatin1String(kKnownHostsKey), QDir::homePath() + QLatin1String("/.ssh/known_hosts")).toString();
    options.pinnedFingerprint = store.value(QLatin1String(kPinnedKeyKey)).toString().trimmed();
    return options;
}

SftpWorker::SftpWorker(const Options &options, QObject *parent) : QObject(parent), m_options(options)
{
    qRegisterMetaType<FtpFile>();
    qRegisterMetaType<QList<FtpFile>>();
    qRegisterMetaType<SftpWorker::LoginFailure>();
}

SftpWorker::~SftpWorker()
{
    closeSessions();
}

void SftpWorker::stop()
{
    m_active = false;
}

void SftpWorker::abort()
{
    m_active = false;
    m_aborted = true;
    const std::lock_guard<std::mutex> lock(m_socketMutex);
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_RDWR);
}

bool SftpWorker::abortIfStalled(int limitMs)
{
    const std::lock_guard<std::mutex> lock(m_socketMutex);
    if (!m_busy || m_socket < 0 || steadyMs() - m_lastProgressMs < limitMs)
        return false;
    qCWarning(lcFirmware) << "no answer for" << limitMs << "ms, connection cut";
    m_stalled = true;
    ::shutdown(m_socket, SHUT_RDWR);
    return true;
}

void SftpWorker::markProgress()
{
    m_lastProgressMs = steadyMs();
}

void SftpWorker::publishSocket(int fd)
{
    const std::lock_guard<std::mutex> lock(m_socketMutex);
    m_socket = fd;
}

void SftpWorker::freeSession(ssh_session session)
{
    // The watchdog must not cut a descriptor that is closed and reused.
    publishSocket(-1);
    if (ssh_is_connected(session))
        ssh_disconnect(session);
    ssh_free(session);
}

void SftpWorker::reportError(const QString &message)
{
    if (m_aborted) {
        qCDebug(lcFirmware).noquote() << "after the abort:" << message;
        return;
    }
    emit errorReceived(message);
}

bool SftpWorker::reportStall()
{
    if (!m_stalled.exchange(false))
        return false;
    reportError(tr("The file server stopped answering. Close the window and open it again to reconnect."));
    emit sendProgress(0);
    emit sendStatus(QString());
    closeSessions();
    return true;
}

// ---------------------------------------------------------------------------
// Login

QString SftpWorker::failureStatus(LoginFailure why)
{
    switch (why) {
    case LoginFailure::WrongPassword:
        return QStringLiteral(QT_TR_NOOP("Wrong login or password, please try again"));
    case LoginFailure::Unreachable:
        return QStringLiteral(QT_TR_NOOP("Cannot reach the file server: %1"));
    case LoginFailure::UnknownHostKey:
        return QStringLiteral(QT_TR_NOOP("The file server is not known yet"));
    case LoginFailure::HostKeyRefused:
        return QStringLiteral(QT_TR_NOOP("The file server's key was refused"));
    case LoginFailure::AuthenticationError:
        return QStringLiteral(QT_TR_NOOP("Authentication failed"));
    case LoginFailure::SftpUnavailable:
        return QStringLiteral(QT_TR_NOOP("The file server offers no file access"));
    case LoginFailure::BadAddress:
        // Worded by the address check, which knows what is wrong.
        break;
    }
    return QString();
}

QString SftpWorker::composeAddress(const QString &login, const QString &host, const QString &port)
{
    const bool bareIpv6 = host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('['));
    return login + QLatin1Char('@') + (bareIpv6 ? QLatin1Char('[') + host + QLatin1Char(']') : host)
           + QLatin1Char(':') + port;
}

bool SftpWorker::parseAddress(const QString &address, Endpoint *endpoint, QString *problem, QString *detail)
{
    *detail = address;
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    if (at <= 0) {
        *problem = QStringLiteral(QT_TR_NOOP("The file server address \"%1\" names no login (login@host:port)"));
        return false;
    }
    const QString rest = address.mid(at + 1);
    QString host = rest;
    QString port;
    bool hasPort = false;
    bool hostUsable = true;
    if (rest.startsWith(QLatin1Char('['))) {
        const qsizetype close = rest.indexOf(QLatin1Char(']'));
        const QString tail = close < 0 ? QString() : rest.mid(close + 1);
        hostUsable = close > 1 && (tail.isEmpty() || tail.startsWith(QLatin1Char(':')));
        host = rest.mid(1, close - 1);
        hasPort = !tail.isEmpty();
        port = tail.mid(1);
    } else if (rest.count(QLatin1Char(':')) == 1) {
        // More colons than one make a bare IPv6 address, which has no port.
        host = rest.section(QLatin1Char(':'), 0, 0);
        port = rest.section(QLatin1Char(':'), 1);
        hasPort = true;
    }
    if (!hostUsable || host.isEmpty()) {
        *problem = QStringLiteral(QT_TR_NOOP("The file server address \"%1\" names no host (login@host:port)"));
        return false;
    }
    endpoint->port = hasPort ? portNumber(port) : 0;
    if (hasPort && endpoint->port == 0) {
        *problem = QStringLiteral(QT_TR_NOOP("The file server port \"%1\" is not a number from 1 to 65535"));
        *detail = port;
        return false;
    }
    endpoint->login = address.left(at).toUtf8();
    endpoint->host = host.toUtf8();
    return true;
}

void SftpWorker::slotAcceptUserLogin(QString addr, QString pass)
{
    const BusyScope busy(this);
    emit sendProgress(0);
    Endpoint endpoint;
    QString problem;
    QString detail;
    if (!parseAddress(addr, &endpoint, &problem, &detail)) {
        qCDebug(lcFirmware) << "wrong address input!" << addr;
        emit sendStatus(problem, detail);
        emit accessDenied(LoginFailure::BadAddress);
        return;
    }
    // The window logs in on every showing; sessions still held go first.
    if (m_ssh)
        closeSessions();
    // A cut connection dies with the sessions it belonged to.
    m_stalled = false;
    emit sendStatus(QStringLiteral(QT_TR_NOOP("Authorization...")));

    QString missing;
    if (!sshLibraryLoaded(&missing)) {
        emit sendStatus(failureStatus(LoginFailure::Unreachable), missing);
        emit accessDenied(LoginFailure::Unreachable);
        return;
    }
    // The log callback belongs to the calling thread.
    ssh_set_log_callback(forwardSshLog);
    LoginFailure why = LoginFailure::Unreachable;
    QString reason;
    ssh_session session = connectSsh(endpoint, SSH_LOG_WARNING, pass, &why, &reason);
    if (session) {
        m_ssh = session;
        emit successConnection(addr);
        return;
    }

    emit sendStatus(failureStatus(why), reason);
    emit accessDenied(why);
}

ssh_session SftpWorker::connectSsh(const Endpoint &endpoint, int verbosity, const QString &password,
                                   LoginFailure *why, QString *reason)
{
    ssh_session session = ssh_new();
    if (!session) {
        *why = LoginFailure::Unreachable;
        return nullptr;
    }
    auto fail = [this, session, why](LoginFailure failure) -> ssh_session {
        *why = failure;
        freeSession(session);
        return nullptr;
    };

    ssh_options_set(session, SSH_OPTIONS_USER, endpoint.login.constData());
    ssh_options_set(session, SSH_OPTIONS_HOST, endpoint.host.constData());
    if (endpoint.port > 0) {
        const unsigned int port = unsigned(endpoint.port);
        ssh_options_set(session, SSH_OPTIONS_PORT, &port);
    }
    ssh_options_set(session, SSH_OPTIONS_LOG_VERBOSITY, &verbosity);
    if (!m_options.knownHostsFile.isEmpty())
        ssh_options_set(session, SSH_OPTIONS_KNOWNHOSTS, QFile::encodeName(m_options.knownHostsFile).constData());
    if (!m_options.globalKnownHostsFile.isEmpty()) {
        ssh_options_set(session, SSH_OPTIONS_GLOBAL_KNOWNHOSTS,
                        QFile::encodeName(m_options.globalKnownHostsFile).constData());
    }
    const int processConfig = m_options.processConfig ? 1 : 0;
    ssh_options_set(session, SSH_OPTIONS_PROCESS_CONFIG, &processConfig);
    ssh_options_set(session, SSH_OPTIONS_CIPHERS_S_C, kDownloadCiphers);
    // The read requests and window adjustments of a download are small
    // packets. Held back by Nagle's algorithm until the server acknowledges
    // the one before, they wait whenever the server delays its acknowledgement
    // (40 ms at a time), which it does throughout some connections and not in
    // others: those logins downloaded three times slower. OpenSSH's client
    // sends them at once too.
    const int noDelay = 1;
    ssh_options_set(session, SSH_OPTIONS_NODELAY, &noDelay);
    const long timeout = m_options.connectTimeoutSeconds;
    ssh_options_set(session, SSH_OPTIONS_TIMEOUT, &timeout);

    if (ssh_connect(session) != SSH_OK) {
        *reason = sshError(session);
        qCDebug(lcFirmware).noquote() << "Connection failed :" << *reason;
        return fail(LoginFailure::Unreachable);
    }
    publishSocket(ssh_get_fd(session));
    markProgress();
    // What the login agreed on decides how fast it can carry a download.
    qCDebug(lcFirmware).noquote() << QStringLiteral("transport: kex %1, server to client %2 with %3, "
                                                   "client to server %4 with %5")
                                         .arg(named(ssh_get_kex_algo(session)), named(ssh_get_cipher_in(session)),
                                              named(ssh_get_hmac_in(session)), named(ssh_get_cipher_out(session)),
                                              named(ssh_get_hmac_out(session)));

    if (verifyKnownhost(session, why) < 0)
        return fail(*why);

    const int authenticated = authenticateConsole(session, password);
    markProgress();
    switch (authenticated) {
    case 0:
        qCDebug(lcFirmware) << "SSH authentication success!";
        if (!sftpConnection(session))
            return fail(LoginFailure::SftpUnavailable);
        return session;
    case 1:
        qCDebug(lcFirmware) << "Authentication failed";
        return fail(LoginFailure::WrongPassword);
    default:
        qCDebug(lcFirmware).noquote() << "Error while authenticating:" << sshError(session);
        return fail(reportStall() ? LoginFailure::Unreachable : LoginFailure::AuthenticationError);
    }
}

int SftpWorker::verifyKnownhost(ssh_session session, LoginFailure *why)
{
    *why = LoginFailure::HostKeyRefused;
    ssh_key key = nullptr;
    if (ssh_get_server_publickey(session, &key) < 0)
        return -1;
    unsigned char *hash = nullptr;
    size_t hashLength = 0;
    const int hashed = ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &hashLength);
    ssh_key_free(key);
    if (hashed < 0)
        return -1;
    char *printable = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, hashLength);
    ssh_clean_pubkey_hash(&hash);
    if (!printable)
        return -1;
    const QString fingerprint = QString::fromLatin1(printable);
    ssh_string_free_char(printable);

    // A pinned fingerprint alone decides.
    if (!m_options.pinnedFingerprint.isEmpty()) {
        if (bareFingerprint(fingerprint) == bareFingerprint(m_options.pinnedFingerprint))
            return 0;
        reportError(tr("The file server's key %1 is not the one set for it. For security reason, "
                              "connection will be stopped.")
                               .arg(fingerprint));
        return -1;
    }

    const ssh_known_hosts_e state = ssh_session_is_known_server(session);
    const QString trusted = m_trustedFingerprint;
    // A yes counts for one login only.
    m_trustedFingerprint.clear();
    switch (state) {
    case SSH_KNOWN_HOSTS_OK:
        return 0;
    case SSH_KNOWN_HOSTS_CHANGED:
        reportError(tr("Host key for server changed. For security reason, connection will be stopped."));
        return -1;
    case SSH_KNOWN_HOSTS_OTHER:
        reportError(tr("The host key for this server was not found but an other type of key exists."));
        return -1;
    case SSH_KNOWN_HOSTS_UNKNOWN:
    case SSH_KNOWN_HOSTS_NOT_FOUND:
        // The user has seen this very key and trusted it: remember it.
        if (!trusted.isEmpty() && trusted == fingerprint) {
            if (ssh_session_update_known_hosts(session) != SSH_OK) {
                qCDebug(lcFirmware).noquote() << "error" << sshError(session);
                reportError(tr("The file server's key could not be recorded: %1").arg(sshError(session)));
                return -1;
            }
            return 0;
        }
        *why = LoginFailure::UnknownHostKey;
        emit unknownHostKey(fingerprint);
        return -1;
    case SSH_KNOWN_HOSTS_ERROR:
    default:
        qCDebug(lcFirmware).noquote() << "known hosts:" << sshError(session);
        reportError(tr("The file server's key could not be checked: %1").arg(sshError(session)));
        return -1;
    }
}

int SftpWorker::authenticateConsole(ssh_session session, const QString &password)
{
    int rc = ssh_userauth_none(session, nullptr);
    if (rc == SSH_AUTH_ERROR) {
        error(session);
        return -1;
    }
    if (rc != SSH_AUTH_SUCCESS) {
        const int methods = ssh_userauth_list(session, nullptr);
        QByteArray secret = password.toUtf8();
        int result = 1;
        for (int round = 0; round < kMaxPasswordRounds; ++round) {
            emit sendStatus(QStringLiteral(QT_TR_NOOP("Authorization with password...")));
            if (!(methods & SSH_AUTH_METHOD_PASSWORD))
                break;
            rc = ssh_userauth_password(session, nullptr, secret.constData());
            if (rc == SSH_AUTH_ERROR) {
                error(session);
                result = -1;
                break;
            }
            if (rc == SSH_AUTH_SUCCESS) {
                emit sendStatus(QStringLiteral(QT_TR_NOOP("Authorization success")));
                result = 0;
                break;
            }
            if (rc == SSH_AUTH_DENIED)
                break;
            // Partial success or "again": the password goes once more.
        }
        secret.fill('\0');
        if (result != 0)
            return result;
    }
    if (char *banner = ssh_get_issue_banner(session)) {
        qCDebug(lcFirmware).noquote() << banner;
        ssh_string_free_char(banner);
    }
    return 0;
}

void SftpWorker::error(ssh_session session)
{
    // A connection the watchdog cut is reported as such instead.
    if (m_stalled)
        return;
    reportError(tr("Authentication failed:") + sshError(session));
}

bool SftpWorker::sftpConnection(ssh_session session)
{
    sftp_session sftp = sftp_new(session);
    if (!sftp) {
        const QString reason = sshError(session);
        qCDebug(lcFirmware).noquote() << "sftp error initialising channel:" << reason;
        reportError(tr("SFTP cannot be initialised: %1").arg(reason));
        return false;
    }
    if (sftp_init(sftp) != SSH_OK) {
        const QString reason = sshError(session);
        qCDebug(lcFirmware).noquote() << "error initialising sftp:" << reason;
        sftp_free(sftp);
        reportError(tr("SFTP cannot be initialised: %1").arg(reason));
        return false;
    }

    qCDebug(lcFirmware) << "Additional SFTP extensions provided by the server:";
    const unsigned int count = sftp_extensions_get_count(sftp);
    for (unsigned int i = 0; i < count; ++i) {
        qCDebug(lcFirmware, "\t%s, version: %s", sftp_extensions_get_name(sftp, i), sftp_extensions_get_data(sftp, i));
    }

    m_sftp = sftp;
    m_active = true;
    sftpListDir(session, sftp, QByteArrayLiteral("."));
    return true;
}

// ---------------------------------------------------------------------------
// Listing

void SftpWorker::changeDir(QByteArray path)
{
    const BusyScope busy(this);
    if (reportStall() || !m_sftp)
        return;
    sftpListDir(m_ssh, m_sftp, path);
}

int SftpWorker::sftpListDir(ssh_session session, sftp_session sftp, const QByteArray &dir)
{
    emit sendStatus(QStringLiteral(QT_TR_NOOP("Opening directory..")));
    QByteArray path = dir;
    if (m_dir) {
        if (dir == "..") {
            const qsizetype slash = m_dirPath.lastIndexOf('/');
            path = slash < 0 ? QByteArray() : m_dirPath.left(slash);
        } else {
            path = m_dirPath + '/' + dir;
        }
    }

    sftp_dir handle = sftp_opendir(sftp, path.constData());
    if (!handle) {
        emit sendStatus(QString());
        qCDebug(lcFirmware).noquote() << "Directory not opened:" << sshError(session);
        reportStall();
        return -1;
    }

    QList<FtpFile> files;
    while (sftp_attributes attributes = sftp_readdir(sftp, handle)) {
        markProgress();
        const FtpFile file = fileFromAttributes(*attributes);
        sftp_attributes_free(attributes);
        if (listed(file.rawName))
            files.append(file);
    }
    emit filesListReceived(files);
    emit sendStatus(QString());

    if (sftp_dir_eof(handle)) {
        if (m_dir)
            sftp_closedir(m_dir);
        m_dir = handle;
        m_dirPath = path;
        return 0;
    }
    qCDebug(lcFirmware).noquote() << "Can't list directory:" << sshError(session);
    sftp_closedir(handle);
    reportStall();
    return -1;
}

// ---------------------------------------------------------------------------
// Download

void SftpWorker::downloadFile(QByteArray path, QString dest, bool temp)
{
    const BusyScope busy(this);
    if (reportStall() || !m_sftp)
        return;
    const QByteArray remote = m_dir ? m_dirPath + '/' + path : path;
    if (sftpReadSync(m_ssh, m_sftp, remote, dest) == 0)
        emit fileDownloaded(temp);
}

int SftpWorker::sftpReadSync(ssh_session session, sftp_session sftp, const QByteArray &from, const QString &dest)
{
    qCDebug(lcFirmware) << "download" << from << "to" << dest;
    emit sendStatus(QStringLiteral(QT_TR_NOOP("Downloading file...")));

    // Every failure ends the same way: the status line cleared and the reason
    // in the error window.
    auto failed = [this](const QString &message) {
        emit sendProgress(0);
        emit sendStatus(QString());
        if (!reportStall())
            reportError(message);
        return -1;
    };

    sftp_file file = sftp_open(sftp, from.constData(), O_RDONLY, 0);
    if (!file) {
        const QString reason = sshError(session);
        qCDebug(lcFirmware).noquote() << "Can't open file for reading:" << reason;
        return failed(tr("Cannot open file:") + reason);
    }
    quint64 total = 0;
    if (sftp_attributes attributes = sftp_fstat(file)) {
        if (attributes->flags & SSH_FILEXFER_ATTR_SIZE)
            total = attributes->size;
        sftp_attributes_free(attributes);
    }

    auto writeError = [&](const QString &reason) {
        qCDebug(lcFirmware) << "Error writing" << dest << reason;
        return tr("Cannot write the file %1: %2").arg(dest, reason);
    };

    // The destination changes only when the whole file has arrived.
    QSaveFile out(dest);
    if (!out.open(QIODevice::WriteOnly)) {
        sftp_close(file);
        return failed(writeError(out.errorString()));
    }

    emit sendProgress(0);
    std::vector<char> buffer(kBlockSize);
    std::deque<uint32_t> pending;
    quint64 requested = 0;
    quint64 done = 0;
    quint64 writtenBack = 0;
    int shownPercent = 0;
    bool stopped = !m_active;
    QString failure;
    QString reason;

    // Requests run ahead only within the size the server reported; past it
    // one request at a time finds the end.
    auto request = [&]() {
        const int id = sftp_async_read_begin(file, kBlockSize);
        if (id < 0)
            return false;
        pending.push_back(uint32_t(id));
        requested += kBlockSize;
        return true;
    };
    auto wanted = [&]() { return requested < total || pending.empty(); };
    auto discardPending = [&]() {
        while (!pending.empty()) {
            sftp_async_read(file, buffer.data(), kBlockSize, pending.front());
            pending.pop_front();
        }
    };
    auto readError = [&]() {
        qCDebug(lcFirmware).noquote() << "Error while reading file:" << sshError(session);
        return tr("Error while reading file: %1").arg(sshError(session));
    };

    bool atEnd = false;
    if (!stopped && !request())
        failure = readError();
    while (!stopped && failure.isEmpty() && !pending.empty()) {
        while (!atEnd && wanted() && int(pending.size()) < kRequestsInFlight) {
            if (!request()) {
                failure = readError();
                break;
            }
        }
        if (!failure.isEmpty())
            break;
        const uint32_t id = pending.front();
        pending.pop_front();
        const int count = sftp_async_read(file, buffer.data(), kBlockSize, id);
        if (count < 0) {
            failure = readError();
            break;
        }
        if (count == 0) {
            atEnd = true;
            continue;
        }
        if (!LocalFiles::writeAll(out, buffer.data(), count, &reason)) {
            failure = writeError(reason);
            break;
        }
        done += quint64(count);
        markProgress();
        // The saved file is flushed to disk when it is committed; starting
        // the disk writes as the data comes spares most of that wait.
        if (done - writtenBack >= kWriteBackStep) {
            if (!out.flush()) {
                failure = writeError(out.errorString());
                break;
            }
            ::sync_file_range(out.handle(), off64_t(writtenBack), off64_t(done - writtenBack), SYNC_FILE_RANGE_WRITE);
            writtenBack = done;
        }
        const int percent = total > 0 ? int(qMin<quint64>(done * 100 / total, 100)) : 0;
        if (percent != shownPercent) {
            shownPercent = percent;
            qCDebug(lcFirmware) << "downloading file..." << done << "/" << total;
            emit sendProgress(percent);
        }
        if (!m_active) {
            stopped = true;
            break;
        }
        // A short block inside the file: the requests after it ask for the
        // wrong offsets, so they are dropped and reading goes on from here.
        if (uint32_t(count) < kBlockSize && !pending.empty()) {
            discardPending();
            if (sftp_seek64(file, done) < 0) {
                failure = readError();
                break;
            }
            requested = done;
        }
        if (!atEnd && pending.empty() && !request()) {
            failure = readError();
            break;
        }
    }
    if (failure.isEmpty())
        discardPending();

    const int closed = sftp_close(file);
    if (closed != SSH_NO_ERROR && failure.isEmpty() && !stopped) {
        qCDebug(lcFirmware).noquote() << "Can't close the read file:" << sshError(session);
        failure = tr("Error while reading file: %1").arg(sshError(session));
    }

    if (stopped) {
        out.cancelWriting();
        emit sendProgress(0);
        emit sendStatus(QString());
        return 1;
    }
    if (!failure.isEmpty()) {
        out.cancelWriting();
        return failed(failure);
    }
    // The last blocks may still sit in the file's buffer: a full disk shows
    // only when they are flushed, and the earlier file must then stay.
    if (!LocalFiles::commit(out, &reason))
        return failed(writeError(reason));
    emit sendProgress(0);
    emit sendStatus(QString());
    return 0;
}

// ---------------------------------------------------------------------------
// Closing

void SftpWorker::trustHostKey(QString fingerprint)
{
    m_trustedFingerprint = fingerprint;
}

void SftpWorker::closeSessions()
{
    m_active = false;
    if (m_dir) {
        sftp_closedir(m_dir);
        m_dir = nullptr;
        m_dirPath.clear();
        qCDebug(lcFirmware) << "close dir";
    }
    if (m_sftp) {
        sftp_free(m_sftp);
        m_sftp = nullptr;
        qCDebug(lcFirmware) << "close session";
    }
    if (m_ssh) {
        freeSession(m_ssh);
        m_ssh = nullptr;
        qCDebug(lcFirmware) << "close ssh session";
    }
    // What an abort cut is over; the next request reports as usual.
    m_aborted = false;
}
