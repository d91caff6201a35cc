#pragma once
// Everything the file-server window does on the network: SSH login with the
// host-key check, SFTP directory listings and downloads. The worker lives in a
// thread of its own and gets its requests through queued calls; its libssh
// handles are only ever touched in that thread. Other threads may only stop a
// running download and, through the watchdog, cut a connection that stopped
// moving.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <mutex>

#include "ftpfile.h"

struct ssh_session_struct;
struct sftp_session_struct;
struct sftp_dir_struct;
typedef struct ssh_session_struct *ssh_session;
typedef struct sftp_session_struct *sftp_session;

class SftpWorker : public QObject
{
    Q_OBJECT

public:
    // Why a login failed; the window answers each differently.
    enum class LoginFailure {
        WrongPassword,
        Unreachable,
        UnknownHostKey,
        HostKeyRefused,
        AuthenticationError,
        SftpUnavailable,
        // The address is not login@host[:port]; the status says what is wrong.
        BadAddress,
    };
    Q_ENUM(LoginFailure)

    struct Options {
        // Where the user's trusted server keys are kept.
        QString knownHostsFile;
        // The system-wide list; empty keeps libssh's own default.
        QString globalKnownHostsFile;
        // Whether the user's and the system's ssh configuration apply.
        bool processConfig = true;
        // SHA-256 fingerprint the server's key must have; empty: none pinned.
        QString pinnedFingerprint;
        // Bounds connecting and the key exchange.
        long connectTimeoutSeconds = 10;
        // A transfer or listing that does not move for this long is cut.
        int stallTimeoutMs = 30000;

        // Known hosts "FileServer/KnownHosts" (default ~/.ssh/known_hosts) and
        // the pinned fingerprint "FileServer/HostKeySha256" from the settings.
        static Options fromSettings();
    };

    explicit SftpWorker(const Options &options, QObject *parent = nullptr);
    ~SftpWorker() override;

    const Options &options() const { return m_options; }

    // Thread-safe. Makes a running download stop after its current block.
    void stop();
    // Thread-safe. Stops a running download and cuts the connection, so a
    // request blocked on the network returns at once. The user has left: what
    // the cut request fails with is not reported, up to the next
    // closeSessions(), which is to follow.
    void abort();
    // Thread-safe. Cuts the connection when a request has been waiting on
    // the network for longer than `limitMs`; true when it did.
    bool abortIfStalled(int limitMs);

    // "login@host:port" as slotAcceptUserLogin reads it: an IPv6 host goes in
    // brackets. The port goes as given, so a wrong one is refused by name.
    static QString composeAddress(const QString &login, const QString &host, const QString &port);

    // The password is never logged. The address holds login, host and port:
    // the login ends at the last "@" (it may hold "@" itself); the host is a
    // name, an IPv4 address, an IPv6 address in brackets or a bare IPv6
    // address without a port.
    Q_INVOKABLE void slotAcceptUserLogin(QString addr, QString pass);
    // Paths and names are the server's bytes (FtpFile::rawName).
    Q_INVOKABLE void changeDir(QByteArray path);
    Q_INVOKABLE void downloadFile(QByteArray path, QString dest, bool temp);
    Q_INVOKABLE void closeSessions();
    // The user trusts the server key with this fingerprint; it is recorded in
    // the known hosts at the next login if the server still shows it.
    Q_INVOKABLE void trustHostKey(QString fingerprint);

signals:
    void errorReceived(QString message);
    void filesListReceived(QList<FtpFile> files);
    void successConnection(QString addr);
    // The status line as its English source (context SftpWorker), so that
    // the window words it in the language of the moment; %1 in it stands
    // for `detail`.
    void sendStatus(QString status, QString detail = QString());
    void sendProgress(int percent);
    void accessDenied(SftpWorker::LoginFailure why);
    // The server's key is not known yet; a login fails until the user trusts it.
    void unknownHostKey(QString fingerprint);
    void fileDownloaded(bool temp);

private:
    class BusyScope;
    struct Endpoint;

    // False when the address cannot be used, with the status source saying
    // why and its %1.
    static bool parseAddress(const QString &address, Endpoint *endpoint, QString *problem, QString *detail);
    // `why` and `reason` tell what failed when null is returned.
    ssh_session connectSsh(const Endpoint &endpoint, int verbosity, const QString &password, LoginFailure *why,
                           QString *reason);
    int verifyKnownhost(ssh_session session, LoginFailure *why);
    int authenticateConsole(ssh_session session, const QString &password);
    void error(ssh_session session);
    bool sftpConnection(ssh_session session);
    int sftpListDir(ssh_session session, sftp_session sftp, const QByteArray &dir);
    int sftpReadSync(ssh_session session, sftp_session sftp, const QByteArray &from, const QString &dest);

    // The status line after a failed login (its source; %1: the reason).
    static QString failureStatus(LoginFailure why);
    void freeSession(ssh_session session);
    void publishSocket(int fd);
    void markProgress();
    // A request that failed because the watchdog cut the connection reports
    // that and drops the dead sessions; true when that was the cause.
    bool reportStall();
    // A message for the error window; after an abort only a diagnostic.
    void reportError(const QString &message);

    Options m_options;
    ssh_session m_ssh = nullptr;
    sftp_session m_sftp = nullptr;
    sftp_dir_struct *m_dir = nullptr;
    QByteArray m_dirPath;
    QString m_trustedFingerprint;

    std::atomic<bool> m_active{true};
    std::atomic<bool> m_aborted{false};
    // Watchdog state, shared with other threads.
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_stalled{false};
    std::atomic<qint64> m_lastProgressMs{0};
    std::mutex m_socketMutex;
    int m_socket = -1;
};
