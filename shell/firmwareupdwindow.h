#pragma once

#include <QWidget>

// Progress window of a firmware update; lives for the whole run.
class FirmwareUpdWindow : public QWidget
{
    Q_OBJECT

public:
    explicit FirmwareUpdWindow(QWidget *parent = nullptr);

public slots:
    void SetText(QString text);
    void SetPercentage(int percentage);
};
