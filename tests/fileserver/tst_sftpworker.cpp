// The file-server worker against a private sshd on 127.0.0.1 (and ::1):
// logins with every host-key case and address form, navigation and downloads,
// names that are not UTF-8.
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include "loopbacksshd.h"
#include "sftpwatchdog.h"
#include "sftpworker.h"
#include "smalltmpfs.h"
#include "stallingrelay.h"
#include "testfiles.h"
#include "workerrun.h"

using LoginFailure = SftpWorker::LoginFailure;

namespace {

// Row values for login()'s target column, stored as int. Normal uses the server's default address,
// Jail and LoginWithAtSign swap in other users, BracketedIpv6 builds a [::1] address by hand, and
// SilentListener points at a listener of the test's own.
enum Target { Normal, Jail, LoginWithAtSign, BracketedIpv6, SilentListener };
// What the known_hosts path holds before the login: nothing, the server's line, a foreign ed25519
// or ecdsa line, or, for FolderInstead, the path is the temporary folder itself.
enum KnownHosts { NoFile, ServerKey, ChangedKey, OtherKeyType, FolderInstead };
// Whether options.pinnedFingerprint is left unset, set to the server's fingerprint, or set to a
// fixed text that must not match it.
enum Pin { NoPin, PinMatch, PinMismatch };
// Which fingerprint, if any, is handed to trustHostKey before the login starts.
enum Trust { NoTrust, TrustServerKey, TrustOtherKey };
// The outcome besides the login failures.
constexpr int kSuccess = -1;

// login() expects this status exactly once in the wrong-password row and never in any other row.
const QString kWrongPasswordStatus = QStringLiteral("Wrong login or password, please try again");

// Downloads read 32768-byte blocks, 32 of them in flight at a time.
constexpr qint64 kBlock = 32768;
// 32 × 32768 = 1048576 bytes. kBoundarySizes therefore holds 32767, 32768, 32769, 1048575, 1048577
// and 3 × 1048576 + 32768 + 7 = 3178503.
constexpr qint64 kFlight = 32 * kBlock;
// Sizes about a block and about the requests in flight, files of the server.
constexpr qint64 kBoundarySizes[] = {kBlock - 1,  kBlock,      kBlock + 1,
                                     kFlight - 1, kFlight + 1, 3 * kFlight + kBlock + 7};

// Gives a file name from a size, e.g. 32769 gives "block32769.bin". initTestCase creates the files
// under these names and download_data asks for them by the same names, so both go through this one
// helper.
QString blockFileName(qint64 size)
{
    return QStringLiteral("block%1.bin").arg(size);
}

} // namespace

// Each slot drives one or more WorkerRun objects against the shared loopback server. It queues
// logins, directory changes and downloads, calls sync(), and then checks the statuses, listings,
// downloads, errors and denials the run recorded.
class TestSftpWorker : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every other slot. A failed check here stops the whole test case, since
    // every test needs the server and its boundary files.
    void initTestCase();
    void login_data();
    void login();
    void refusedAddresses_data();
    void refusedAddresses();
    void bareIpv6HostIsTried();
    void navigation();
    void download_data();
    void download();
    void shrinkingFile();
    void namesNotUtf8();

private:
    // The names the worker is expected to show for the login directory right after a successful
    // login.
    QStringList homeListing() const;
    // Options for the loopback server with its key pinned.
    SftpWorker::Options pinnedOptions(const QString &knownHosts) const;
    // A worker that logs in through the relay, the server's key pinned.
    std::unique_ptr<WorkerRun> loginThrough(const StallingRelay &relay, const QString &knownHosts) const;

    // One server for the whole test case. Files added in initTestCase or by a slot stay on it, and
    // shrinkingFile leaves its file cut short, for every later slot.
    LoopbackSshd m_sshd;
    QTemporaryDir m_scratch;
};

void TestSftpWorker::initTestCase()
{
    // error() gives the reason printed when the server does not start.
    QVERIFY2(m_sshd.start(), qPrintable(m_sshd.error()));
    QVERIFY(m_scratch.isValid());
    // One server file per boundary size, fetched later by the download rows.
    for (const qint64 size : kBoundarySizes)
        QVERIFY(m_sshd.addFile(blockFileName(size), size));
}

QStringList TestSftpWorker::homeListing() const
{
    // The server's order, without "." and the hidden name.
    QStringList expected = m_sshd.serverOrder();
    expected.removeAll(QStringLiteral("."));
    expected.removeAll(QStringLiteral(".hidden"));
    return expected;
}

// The "pin match" login row succeeds with no known_hosts file. So pinning the server's own
// fingerprint lets navigation, download and name tests log in without any known_hosts content.
SftpWorker::Options TestSftpWorker::pinnedOptions(const QString &knownHosts) const
{
    SftpWorker::Options options = loopbackOptions(knownHosts);
    options.pinnedFingerprint = m_sshd.hostKeyFingerprint();
    return options;
}

// Nothing is synced here: the login is only queued, and the caller must call sync() before reading
// results. The unique_ptr keeps the run at one address for callers that bind a reference to it.
std::unique_ptr<WorkerRun> TestSftpWorker::loginThrough(const StallingRelay &relay, const QString &knownHosts) const
{
    const SftpWorker::Options options = pinnedOptions(knownHosts);
    auto run = std::make_unique<WorkerRun>(options);
    // The relay's port replaces the server's, so every byte of the session passes the relay, where
    // a test can stall or cut it.
    run->login(m_sshd.address(LoopbackSshd::user(), relay.port()), LoopbackSshd::password());
    return run;
}

// Each row gives the address form, the password choice, the known_hosts content, the pin and the
// trust set-up. It then gives the outcome (kSuccess or an int LoginFailure), a text the joined
// errors must contain (empty means no error at all), and whether the server's key must be written
// to known_hosts.
void TestSftpWorker::login_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("rightPassword");
    QTest::addColumn<int>("knownHosts");
    QTest::addColumn<int>("pin");
    QTest::addColumn<int>("trust");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("recorded");

    // Short ints for the two host-key failures that several rows expect.
    const int unknown = int(LoginFailure::UnknownHostKey);
    const int refused = int(LoginFailure::HostKeyRefused);
    QTest::newRow("good") << int(Normal) << true << int(ServerKey) << int(NoPin) << int(NoTrust) << kSuccess
                          << QString() << false;
    QTest::newRow("wrong password") << int(Normal) << false << int(ServerKey) << int(NoPin) << int(NoTrust)
                                    << int(LoginFailure::WrongPassword) << QString() << false;
    // The login ends at the last at-sign.
    QTest::newRow("login with at sign") << int(LoginWithAtSign) << true << int(ServerKey) << int(NoPin)
                                        << int(NoTrust) << kSuccess << QString() << false;
    // No known_hosts file here, so only the matching pin lets this login through.
    QTest::newRow("bracketed IPv6 host") << int(BracketedIpv6) << true << int(NoFile) << int(PinMatch)
                                         << int(NoTrust) << kSuccess << QString() << false;
    // Nothing known, pinned or trusted: the server's fingerprint is reported and the login ends as
    // UnknownHostKey.
    QTest::newRow("unknown key") << int(Normal) << true << int(NoFile) << int(NoPin) << int(NoTrust) << unknown
                                 << QString() << false;
    // The server's fingerprint is trusted beforehand, so the login succeeds and the key must end
    // up in known_hosts.
    QTest::newRow("accepted key") << int(Normal) << true << int(NoFile) << int(NoPin) << int(TrustServerKey)
                                  << kSuccess << QString() << true;
    // A different fingerprint was trusted, so the server's key is still unknown and nothing is
    // written.
    QTest::newRow("accepted key changed since") << int(Normal) << true << int(NoFile) << int(NoPin)
                                                << int(TrustOtherKey) << unknown << QString() << false;
    // A foreign ed25519 line for the host is already on file. Trusting the real key does not get
    // past it, and the file keeps its old content.
    QTest::newRow("changed key") << int(Normal) << true << int(ChangedKey) << int(NoPin) << int(TrustServerKey)
                                 << refused << QStringLiteral("Host key for server changed") << false;
    // A line of another key type for the host is also refused, with its own error text.
    QTest::newRow("other key type") << int(Normal) << true << int(OtherKeyType) << int(NoPin) << int(TrustServerKey)
                                    << refused << QStringLiteral("an other type of key exists") << false;
    // The path is a folder, so the trusted key cannot be recorded, and the login is refused
    // instead of going on.
    QTest::newRow("accepted key not writable") << int(Normal) << true << int(FolderInstead) << int(NoPin)
                                               << int(TrustServerKey) << refused
                                               << QStringLiteral("could not be recorded") << false;
    QTest::newRow("pin match") << int(Normal) << true << int(NoFile) << int(PinMatch) << int(NoTrust) << kSuccess
                               << QString() << false;
    // A wrong pin refuses the login even though known_hosts holds the right key.
    QTest::newRow("pin mismatch") << int(Normal) << true << int(ServerKey) << int(PinMismatch) << int(NoTrust)
                                  << refused << QStringLiteral("is not the one set for it") << false;
    // A TCP listener that accepts but never answers must end as Unreachable.
    QTest::newRow("silent listener") << int(SilentListener) << true << int(ServerKey) << int(NoPin) << int(NoTrust)
                                     << int(LoginFailure::Unreachable) << QString() << false;
    // The jail user's login gets past authentication but ends as SftpUnavailable.
    QTest::newRow("chroot") << int(Jail) << true << int(ServerKey) << int(NoPin) << int(NoTrust)
                            << int(LoginFailure::SftpUnavailable) << QStringLiteral("SFTP cannot be initialised")
                            << false;
}

void TestSftpWorker::login()
{
    QFETCH(int, target);
    QFETCH(bool, rightPassword);
    QFETCH(int, knownHosts);
    QFETCH(int, pin);
    QFETCH(int, trust);
    QFETCH(int, outcome);
    QFETCH(QString, error);
    QFETCH(bool, recorded);

    // A new folder per row, so no row reads a known_hosts file another row wrote.
    QTemporaryDir folder;
    QString knownHostsFile = folder.filePath(QStringLiteral("known_hosts"));
    QByteArray before;
    // NoFile leaves before empty. FolderInstead also leaves it empty but swaps the path for the
    // folder, so no file gets written below in either case.
    switch (knownHosts) {
    case ServerKey:
        before = m_sshd.knownHostsLine();
        break;
    case ChangedKey:
        before = m_sshd.foreignKnownHostsLine(QStringLiteral("ed25519"));
        break;
    case OtherKeyType:
        before = m_sshd.foreignKnownHostsLine(QStringLiteral("ecdsa"));
        break;
    case FolderInstead:
        knownHostsFile = folder.path();
        break;
    }
    // Rows with no content get no file. For them the read at the end must give the same empty
    // bytes when nothing was recorded.
    if (!before.isEmpty())
        QVERIFY(writeFileBytes(knownHostsFile, before));

    SftpWorker::Options options = loopbackOptions(knownHostsFile);
    if (pin == PinMatch)
        options.pinnedFingerprint = m_sshd.hostKeyFingerprint();
    // A fixed fingerprint the row expects the worker to refuse as not the one set.
    if (pin == PinMismatch)
        options.pinnedFingerprint = QStringLiteral("SHA256:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    WorkerRun run(options);
    if (trust == TrustServerKey)
        run.trustHostKey(m_sshd.hostKeyFingerprint());
    // A fixed fingerprint that differs from the server's, so trusting it leaves the real key
    // unknown.
    if (trust == TrustOtherKey)
        run.trustHostKey(QStringLiteral("SHA256:BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB"));

    // Declared out here so it keeps listening until sync() returns. Inside the branch it would
    // close before the login ran.
    QTcpServer silent;
    QString address = m_sshd.address();
    if (target == Jail)
        address = m_sshd.address(LoopbackSshd::jailUser());
    if (target == LoginWithAtSign)
        address = m_sshd.address(LoopbackSshd::atUser());
    if (target == BracketedIpv6) {
        if (!m_sshd.listensOnIpv6())
            QSKIP("no IPv6 loopback here");
        // The brackets let the parser tell the port from the colons of the IPv6 host. The row is
        // skipped where the server has no IPv6 listener.
        address = QStringLiteral("%1@[::1]:%2").arg(LoopbackSshd::user()).arg(m_sshd.port());
    }
    if (target == SilentListener) {
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        // Same user, but the silent listener's port, picked by the system from port 0.
        address = m_sshd.address(LoopbackSshd::user(), silent.serverPort());
    }
    // Any password other than the server's drives the wrong-password row.
    run.login(address, rightPassword ? LoopbackSshd::password() : QStringLiteral("not-the-password"));
    // sync() must succeed before any recorded field is trusted.
    QVERIFY(run.sync());

    // A success shows one listing, the login directory in the server's order. The statuses run
    // through authorization and opening, ending in an empty status.
    if (outcome == kSuccess) {
        QCOMPARE(run.successes, 1);
        QVERIFY(run.denied.isEmpty());
        QCOMPARE(run.lists.size(), 1);
        QCOMPARE(names(run.lists.first()), homeListing());
        QCOMPARE(run.statuses, (QStringList{QStringLiteral("Authorization..."),
                                            QStringLiteral("Authorization with password..."),
                                            QStringLiteral("Authorization success"),
                                            QStringLiteral("Opening directory.."), QString()}));
    } else {
        QCOMPARE(run.successes, 0);
        // Exactly one denial, of the row's kind, and no listing.
        QCOMPARE(run.denied, QList<LoginFailure>{LoginFailure(outcome)});
        QVERIFY(run.lists.isEmpty());
        QCOMPARE(run.statuses.count(kWrongPasswordStatus), outcome == int(LoginFailure::WrongPassword) ? 1 : 0);
        // Unreachable must end with a status naming the cause after the colon.
        if (outcome == int(LoginFailure::Unreachable))
            QVERIFY2(run.statuses.last().startsWith(QLatin1String("Cannot reach the file server: ")),
                     qPrintable(run.statuses.last()));
    }
    // An empty error column means no error at all, not just none containing a text.
    if (error.isEmpty())
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(QLatin1Char('\n'))));
    else
        QVERIFY2(run.errors.join(QLatin1Char('\n')).contains(error), qPrintable(run.errors.join(QLatin1Char('\n'))));
    // Only UnknownHostKey rows report a key, and it is the server's real fingerprint, even in the
    // row where another fingerprint was trusted.
    QCOMPARE(run.unknownKeys, outcome == int(LoginFailure::UnknownHostKey)
                                  ? QStringList{m_sshd.hostKeyFingerprint()}
                                  : QStringList());

    // A folder cannot be read back as the file, so FolderInstead skips this check.
    if (knownHosts != FolderInstead) {
        const QByteArray after = readFileBytes(knownHostsFile);
        if (recorded)
            QVERIFY2(after.contains(m_sshd.knownHostsLine().split(' ').at(2).trimmed()), after.constData());
        else
            QCOMPARE(after, before);
    }
}

// Each row holds an address the worker must refuse and the exact single status it must show.
void TestSftpWorker::refusedAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("status");

    const auto noLogin = [](const QString &address) {
        return QStringLiteral("The file server address \"%1\" names no login (login@host:port)").arg(address);
    };
    const auto noHost = [](const QString &address) {
        return QStringLiteral("The file server address \"%1\" names no host (login@host:port)").arg(address);
    };
    const auto badPort = [](const QString &port) {
        return QStringLiteral("The file server port \"%1\" is not a number from 1 to 65535").arg(port);
    };
    // Nothing before the at-sign, or no at-sign at all, means no login.
    for (const QString &address : {QStringLiteral("127.0.0.1:22"), QStringLiteral("@127.0.0.1:22")})
        QTest::addRow("no login: %s", qPrintable(address)) << address << noLogin(address);
    // An empty host, empty brackets, an unclosed bracket, and a bracket followed by anything but a
    // colon each mean no host.
    for (const QString &address : {QStringLiteral("fs@"), QStringLiteral("fs@:22"), QStringLiteral("fs@[]:22"),
                                   QStringLiteral("fs@[::1:22"), QStringLiteral("fs@[::1]22")})
        QTest::addRow("no host: %s", qPrintable(address)) << address << noHost(address);
    // Refused ports: a word, an empty one, 0, 65536 just past the range, a sign in front, a
    // leading space, and 99999999999, which is too big even for 32 bits.
    for (const QString &port : {QStringLiteral("twenty-two"), QString(), QStringLiteral("0"), QStringLiteral("65536"),
                                QStringLiteral("-1"), QStringLiteral("+22"), QStringLiteral(" 22"),
                                QStringLiteral("99999999999")}) {
        // The row name carries the port in quotes, so the empty-port row still gets a distinct,
        // readable name.
        QTest::addRow("port \"%s\"", qPrintable(port)) << QStringLiteral("fs@127.0.0.1:%1").arg(port) << badPort(port);
    }
    // Brackets around the host do not excuse a port that is not a number.
    QTest::newRow("bracketed host, port a word") << QStringLiteral("fs@[::1]:ssh") << badPort(QStringLiteral("ssh"));
}

void TestSftpWorker::refusedAddresses()
{
    // Refused with a word before anything goes on the network.
    QFETCH(QString, address);
    QFETCH(QString, status);
    QTemporaryDir folder;
    WorkerRun run(loopbackOptions(folder.filePath(QStringLiteral("known_hosts"))));
    run.login(address, LoopbackSshd::password());
    QVERIFY(run.sync());
    // Exactly one status, the refusal, and no connecting status before it.
    QCOMPARE(run.statuses, QStringList{status});
    // BadAddress is the only denial, and errors stay empty: the refusal is a status, not an error.
    QCOMPARE(run.denied, QList<LoginFailure>{LoginFailure::BadAddress});
    QCOMPARE(run.successes, 0);
    QVERIFY(run.errors.isEmpty());
}

void TestSftpWorker::bareIpv6HostIsTried()
{
    // Without brackets an IPv6 address has no port: the whole of it is the
    // host, at the SSH default port, where nothing of the test listens.
    QTemporaryDir folder;
    const SftpWorker::Options options = pinnedOptions(folder.filePath(QStringLiteral("known_hosts")));
    WorkerRun run(options);
    run.login(QStringLiteral("%1@::1").arg(LoopbackSshd::user()), LoopbackSshd::password());
    QVERIFY(run.sync());
    // A first status of "Authorization..." shows the address got past parsing.
    QCOMPARE(run.statuses.first(), QStringLiteral("Authorization..."));
    QCOMPARE(run.denied.size(), 1);
    // Any failure will do except BadAddress, since no server of the test is at that port.
    QVERIFY(run.denied.first() != LoginFailure::BadAddress);
    // The host must have reached the connection attempt, so the last status may not name a missing
    // hostname.
    QVERIFY2(!run.statuses.last().contains(QLatin1String("Hostname required")), qPrintable(run.statuses.last()));
}

// Login and three changeDir calls give four listings: 0 the login directory, 1 fw, 2 fw/sub, 3 fw
// again after "..".
void TestSftpWorker::navigation()
{
    QTemporaryDir folder;
    const SftpWorker::Options options = pinnedOptions(folder.filePath(QStringLiteral("known_hosts")));
    WorkerRun browse(options);
    browse.login(m_sshd.address(), LoopbackSshd::password());
    browse.changeDir("fw");
    browse.changeDir("sub");
    browse.changeDir("..");
    QVERIFY(browse.sync());
    QCOMPARE(browse.lists.size(), 4);
    QStringList fw = m_sshd.serverOrder(QStringLiteral("fw"));
    // Only "." is dropped from the server's order. ".." stays in what the worker shows for a
    // subfolder.
    fw.removeAll(QStringLiteral("."));
    QCOMPARE(names(browse.lists.at(1)), fw);
    QVERIFY(names(browse.lists.at(2)).contains(QStringLiteral("inner.nrsf")));
    // Coming back up from sub must show fw's names in the same order as the first visit.
    QCOMPARE(names(browse.lists.at(3)), names(browse.lists.at(1)));

    // From the login directory ".." asks for the empty path, which the
    // server refuses: nothing changes, and the next request still works
    // from the login directory.
    WorkerRun top(options);
    top.login(m_sshd.address(), LoopbackSshd::password());
    QVERIFY(top.sync());
    QCOMPARE(top.lists.size(), 1);
    // Cleared so the comparison below covers only the ".." request.
    top.statuses.clear();
    top.changeDir("..");
    QVERIFY(top.sync());
    // The refused ".." adds no listing, and the statuses below show it as opened and finished,
    // with no error.
    QCOMPARE(top.lists.size(), 1);
    QCOMPARE(top.statuses, (QStringList{QStringLiteral("Opening directory.."), QString()}));
    QVERIFY(top.errors.isEmpty());
    top.changeDir("fw");
    QVERIFY(top.sync());
    QCOMPARE(top.lists.size(), 2);
    // A later relative changeDir still resolves from the login directory.
    QVERIFY(names(top.lists.last()).contains(QStringLiteral("device.nrbf")));
}

// Each row gives the server folder (empty for the login directory), the file name, and the
// expected size, where -1 means no file may arrive. It then gives the destination case, the
// interruption, and a text the errors must contain.
void TestSftpWorker::download_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("destination");
    QTest::addColumn<int>("interruption");
    QTest::addColumn<QString>("error");

    // FullDisk: an older file on a file system with no byte free.
    enum { Fresh, Older, Unwritable, FullDisk };
    // download() tests these as bare ints: destination 1 Older, 2 Unwritable, 3 FullDisk;
    // interruption 1 Stop, 2 Stall, 3 Abort, 4 Lost.
    enum { None, Stop, Stall, Abort, Lost };
    // A 0-byte download over an older file must still replace it with an empty file.
    QTest::newRow("0 B") << QString() << "empty.bin" << qint64(0) << int(Older) << int(None) << QString();
    QTest::newRow("100000 B") << QString() << "data100k.bin" << qint64(100000) << int(Fresh) << int(None)
                              << QString();
    QTest::newRow("1 MiB") << QString() << "data1m.bin" << qint64(1024 * 1024) << int(Older) << int(None)
                           << QString();
    // Every boundary size goes to a fresh path, with the full content expected.
    for (const qint64 size : kBoundarySizes) {
        QTest::addRow("%lld B", size) << QString() << blockFileName(size) << size << int(Fresh) << int(None)
                                      << QString();
    }
    QTest::newRow("in a folder") << "fw" << "device.nrbf" << qint64(5000) << int(Fresh) << int(None) << QString();
    // The missing file must leave the older file as it was.
    QTest::newRow("missing file") << QString() << "missing.bin" << qint64(-1) << int(Older) << int(None)
                                  << QStringLiteral("Cannot open file:");
    // Unwritable puts a plain file named "plain" where the destination's folder should be.
    QTest::newRow("unwritable destination") << QString() << "data100k.bin" << qint64(-1) << int(Unwritable)
                                            << int(None) << QStringLiteral("Cannot write the file");
    // Its last blocks wait in the write buffer until the file is committed.
    QTest::newRow("full disk, small file") << "fw" << "device.nrbf" << qint64(-1) << int(FullDisk) << int(None)
                                           << QStringLiteral("No space left on device");
    QTest::newRow("full disk, large file") << QString() << "data1m.bin" << qint64(-1) << int(FullDisk)
                                           << int(None) << QStringLiteral("No space left on device");
    // Stop lands mid-file with no error text, and the older file must survive.
    QTest::newRow("stop") << QString() << "data1m.bin" << qint64(-1) << int(Older) << int(Stop) << QString();
    // The relay stalls and the watchdog must end the download with the "stopped answering" text.
    QTest::newRow("stalling server") << QString() << "data1m.bin" << qint64(-1) << int(Older) << int(Stall)
                                     << QStringLiteral("stopped answering");
    // Cut while stalled, as the window does when it is closed: no message.
    QTest::newRow("abort while stalled") << QString() << "data1m.bin" << qint64(-1) << int(Older) << int(Abort)
                                         << QString();
    // Cutting the relay's connections mid-file must give a read error.
    QTest::newRow("connection lost") << QString() << "data1m.bin" << qint64(-1) << int(Older) << int(Lost)
                                     << QStringLiteral("Error while reading file");
}

void TestSftpWorker::download()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(int, destination);
    QFETCH(int, interruption);
    QFETCH(QString, error);
    // A size of -1 marks the rows where no downloaded file may appear.
    const bool expectFile = size >= 0;

    QTemporaryDir local;
    QString dest = local.filePath(QStringLiteral("saved.bin"));
    const QByteArray older("an older file of the same name");
    // Older: a file with known bytes already sits at the destination.
    if (destination == 1)
        QVERIFY(writeFileBytes(dest, older));
    // Unwritable: "plain" is a file, so plain/saved.bin has no folder to go in.
    if (destination == 2) {
        QVERIFY(writeFileBytes(local.filePath(QStringLiteral("plain")), older));
        dest = local.filePath(QStringLiteral("plain/saved.bin"));
    }
    // Mounted before the worker's thread starts, so that thread sees it.
    SmallTmpfs disk;
    // The older file is written before fill(), so it exists while no byte is left for the new one.
    if (destination == 3) {
        QVERIFY2(disk.mount(), qPrintable(disk.error()));
        dest = disk.filePath(QStringLiteral("saved.bin"));
        QVERIFY(writeFileBytes(dest, older));
        QVERIFY(disk.fill());
    }

    // The relay forwards to the server's port, which lets this test stall or cut the session.
    StallingRelay relay(m_sshd.port());
    QVERIFY(relay.listen());
    const std::unique_ptr<WorkerRun> login = loginThrough(relay, local.filePath(QStringLiteral("known_hosts")));
    WorkerRun &run = *login;
    if (!folder.isEmpty())
        run.changeDir(folder.toUtf8());
    QVERIFY(run.sync());
    // One listing after login, two when a folder was entered.
    QCOMPARE(run.lists.size(), folder.isEmpty() ? 1 : 2);
    // Cleared so the first and last status and the progress values below belong to the download
    // alone.
    run.statuses.clear();
    run.progress.clear();

    if (interruption == 1) {
        // Stops from the worker's own thread at the first block, so the stop
        // lands mid-file.
        SftpWorker *worker = run.worker();
        // DirectConnection runs the lambda on the emitting thread, the worker's. The first percent
        // above 0 calls stop() there, before the next block is handled.
        connect(worker, &SftpWorker::sendProgress, worker, [worker](int percent) {
            if (percent > 0)
                worker->stop();
        }, Qt::DirectConnection);
    }
    std::unique_ptr<SftpWatchdog> watchdog;
    // Stall, Abort and Lost all stall the relay, passing 200000 to stallAfter.
    if (interruption >= 2)
        relay.stallAfter(200000);
    // Only Stall gets a watchdog, passed 400, which is expected to end the download on its own.
    if (interruption == 2)
        watchdog = std::make_unique<SftpWatchdog>(run.worker(), 400);
    run.download(name.toUtf8(), dest);
    if (interruption >= 3) {
        // Waits, for up to 30 s, until more than one progress report shows the download under way,
        // so the abort or cut lands mid-file.
        QTRY_VERIFY_WITH_TIMEOUT(run.progress.count() > 1, 30000);
        if (interruption == 3)
            run.worker()->abort();
        else
            relay.disconnectAll();
    }
    QVERIFY(run.sync());

    // downloads counts finished files: one for rows with a size, none otherwise.
    QCOMPARE(run.downloads, expectFile ? 1 : 0);
    QCOMPARE(run.statuses.first(), QStringLiteral("Downloading file..."));
    QCOMPARE(run.statuses.last(), QString());
    // Every row, success or not, ends with progress reset to 0 and an empty status.
    QCOMPARE(run.progress.last(), 0);
    if (error.isEmpty())
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(QLatin1Char('\n'))));
    else
        QVERIFY2(run.errors.join(QLatin1Char('\n')).contains(error), qPrintable(run.errors.join(QLatin1Char('\n'))));

    if (expectFile) {
        // content(size) gives the bytes a server file of that size holds.
        QCOMPARE(readFileBytes(dest), LoopbackSshd::content(size));
        if (size > 0)
            QVERIFY(run.progress.contains(100));
    } else if (destination == 1 || destination == 3) {
        QCOMPARE(readFileBytes(dest), older);
    } else {
        // Fresh and Unwritable rows must leave nothing at the destination.
        QVERIFY(!QFile::exists(dest));
    }
    // No partial or temporary file is left beside the destination.
    QStringList left = QDir(destination == 3 ? disk.path() : local.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("saved.bin"));
    left.removeAll(QStringLiteral("plain"));
    left.removeAll(SmallTmpfs::fillerName());
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
}

void TestSftpWorker::shrinkingFile()
{
    // The file is cut short on the server while the download waits, beyond
    // every block asked for so far and within a block: the saved file is
    // what the server still has, up to its new end.
    const QString name = QStringLiteral("shrinking.bin");
    // 4 × 1048576 = 4194304 bytes at first.
    const qint64 before = 4 * kFlight;
    // 2 × 1048576 + 5000 = 2102152 bytes. That is past the first flight of 32 blocks, and 5000
    // bytes into the block starting at 64 × 32768 = 2097152, so within a block.
    const qint64 after = 2 * kFlight + 5000;
    QVERIFY(m_sshd.addFile(name, before));
    QTemporaryDir local;
    const QString dest = local.filePath(name);
    StallingRelay relay(m_sshd.port());
    QVERIFY(relay.listen());
    const std::unique_ptr<WorkerRun> login = loginThrough(relay, local.filePath(QStringLiteral("known_hosts")));
    WorkerRun &run = *login;
    QVERIFY(run.sync());
    QCOMPARE(run.successes, 1);

    // The stall is set before the download starts, so the transfer halts partway.
    relay.stallAfter(200000);
    run.download(name.toUtf8(), dest);
    QTRY_VERIFY_WITH_TIMEOUT(run.progress.count() > 1, 30000);
    // Cuts the server's own copy while the relay holds the transfer.
    QVERIFY(QFile::resize(QDir(m_sshd.homePath()).filePath(name), after));
    // -1 lets the relay pass traffic again, so the download can finish against the shorter file.
    relay.stallAfter(-1);
    QVERIFY(run.sync());

    QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(QLatin1Char('\n'))));
    QCOMPARE(run.downloads, 1);
    const QByteArray saved = readFileBytes(dest);
    QCOMPARE(saved.size(), after);
    // The saved file is exactly the first 2102152 bytes of the original content, with nothing past
    // the new end.
    QVERIFY(saved == LoopbackSshd::content(before).left(after));
    // Nothing but the finished file is left in the folder.
    QCOMPARE(QDir(local.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

void TestSftpWorker::namesNotUtf8()
{
    // The server's names in the Cyrillic Windows code page: shown decoded,
    // and listed, opened and downloaded by the server's own bytes.
    QTemporaryDir local;
    const SftpWorker::Options options = pinnedOptions(local.filePath(QStringLiteral("known_hosts")));
    WorkerRun run(options);
    run.login(m_sshd.address(), LoopbackSshd::password());
    // The queued requests give four listings: 0 the login directory, 1 legacy, 2 the legacy
    // folder, 3 legacy again after "..".
    run.changeDir("legacy");
    const QString file = local.filePath(QStringLiteral("report.txt"));
    // legacyFile() gives the server's raw name bytes, and the download asks for them unchanged.
    run.download(LoopbackSshd::legacyFile(), file);
    run.changeDir(LoopbackSshd::legacyFolder());
    const QString inner = local.filePath(QStringLiteral("inner.bin"));
    run.download("inner.bin", inner);
    run.changeDir("..");
    QVERIFY(run.sync());

    QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors.join(QLatin1Char('\n'))));
    QCOMPARE(run.lists.size(), 4);
    // Sorted so the comparison does not depend on the order the server lists names in.
    const auto rawNames = [](const QList<FtpFile> &files) {
        QList<QByteArray> result;
        for (const FtpFile &entry : files)
            result << entry.rawName;
        std::sort(result.begin(), result.end());
        return result;
    };
    const QList<QByteArray> legacy = rawNames(run.lists.at(1));
    // The raw names of legacy must be the server's bytes, not re-encoded from the shown text.
    QCOMPARE(legacy, (QList<QByteArray>{"..", LoopbackSshd::legacyFile(), LoopbackSshd::legacyFolder()}));
    QCOMPARE(rawNames(run.lists.at(2)), (QList<QByteArray>{"..", "inner.bin"}));
    // Coming back up gives the same raw names as the first visit.
    QCOMPARE(rawNames(run.lists.at(3)), legacy);
    QStringList shown = names(run.lists.at(1));
    shown.sort();
    // The same entries shown decoded, sorted for the comparison.
    QCOMPARE(shown, (QStringList{QStringLiteral(".."), QStringLiteral("Отчёт.txt"), QStringLiteral("Папка")}));
    QCOMPARE(run.downloads, 2);
    // The two downloads must hold the expected contents for 50 and 60 bytes.
    QCOMPARE(readFileBytes(file), LoopbackSshd::content(50));
    QCOMPARE(readFileBytes(inner), LoopbackSshd::content(60));
}

QTEST_GUILESS_MAIN(TestSftpWorker)
#include "tst_sftpworker.moc"
