#pragma once
// Device commands a page sends only while a device is connected. Without a
// device the page reports "Device not connected" and sends nothing; a
// destructive command asks first (Cancel is the default answer).

#include <QCoreApplication>
#include <QString>

#include "device_types.h"

class DevicesInterface;

class GuardedCommand
{
    Q_DECLARE_TR_FUNCTIONS(GuardedCommand)

public:
    // True when the command went out.
    static bool send(DevicesInterface *page, kv_cmd_e command);
    static bool sendAfterQuestion(DevicesInterface *page, kv_cmd_e command, const QString &question);
};
