#pragma once
// Waits the benchmarks share: they run the event loop, never sleep, so the
// simulated device keeps its pace while the host waits.

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "deviceexchanger.h"

// Runs the event loop until `signal` fires or the time-out has passed.
template <typename Signal>
bool waitFor(DeviceExchanger &link, Signal signal, int timeoutMs = 60000)
{
    QEventLoop loop;
    bool fired = false;
    QObject::connect(&link, signal, &loop, [&] {
        fired = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return fired;
}

// Runs the event loop until the link has nothing queued and waits for no answer.
inline bool waitIdle(DeviceExchanger &link)
{
    for (int i = 0; i < 60000; ++i) {
        if (link.pendingRequests().isEmpty() && !link.isWaitingForAnswer())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return false;
}
