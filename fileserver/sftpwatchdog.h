#pragma once
// Cuts the file server's connection when a request of the worker has waited on
// the network for too long: libssh bounds connecting but not SFTP reads, so a
// server that stops answering would otherwise hold the worker's thread for
// good. Runs in the thread it is created in, never in the worker's.

#include <QObject>
#include <QTimer>

class SftpWorker;

class SftpWatchdog : public QObject
{
    Q_OBJECT

public:
    // The worker must outlive the watchdog.
    SftpWatchdog(SftpWorker *worker, int stallTimeoutMs, QObject *parent = nullptr);

private:
    SftpWorker *m_worker;
    int m_stallTimeoutMs;
    QTimer m_timer;
};
