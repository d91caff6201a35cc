#include "sftpwatchdog.h"

#include <algorithm>

#include "sftpworker.h"

SftpWatchdog::SftpWatchdog(SftpWorker *worker, int stallTimeoutMs, QObject *parent)
    : QObject(parent), m_worker(worker), m_stallTimeoutMs(stallTimeoutMs)
{
    // A few looks per time-out: a stall is cut at most a quarter late.
    m_timer.setInterval(std::max(10, stallTimeoutMs / 4));
    connect(&m_timer, &QTimer::timeout, this, [this] { m_worker->abortIfStalled(m_stallTimeoutMs); });
    m_timer.start();
}
