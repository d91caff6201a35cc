#pragma once

#include "standinpage.h"

class QPushButton;

// Page of the 1-Wire thermal cable (code 203).
class OneWireBundle : public LogStandInPage
{
    Q_OBJECT

public:
    explicit OneWireBundle(DevicesInterface *parent = nullptr);

signals:
    void updateFirmware();
    void checkFirmwareUpdates();

protected:
    // 30 sensor rows on cables with the extended functionality, else 10.
    int oneWireSensorCount() const override;
    void retranslate() override;

private:
    QPushButton *updateButton;
    QPushButton *checkButton;
};
