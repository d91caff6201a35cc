#pragma once

#include "standinpage.h"

// Page of the DW hubs (codes 21, 29 and 157).
class DW : public LogStandInPage
{
    Q_OBJECT

public:
    explicit DW(EDeviceType type, DevicesInterface *parent = nullptr);

    // The first edition keeps no log of the device's text.
    void appendDeviceText(const QString &text) override;
    void clearDeviceText() override;
};
