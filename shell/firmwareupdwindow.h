#pragma once

#include <QWidget>

#include "retranslatable.h"

class QLabel;
class QProgressBar;
class QPushButton;

// Progress window of a firmware update; lives for the whole run. It shows
// what the link last reported and waits for the user's OK once the transfer
// has ended, well or badly.
class FirmwareUpdWindow : public Retranslatable<QWidget>
{
    Q_OBJECT

public:
    // The link's value for "connection lost": the window goes away by itself.
    static constexpr int ConnectionLost = -100;

    explicit FirmwareUpdWindow(QWidget *parent = nullptr);

    QString text() const;
    int progress() const;
    bool okEnabled() const;

public slots:
    void SetText(QString text);
    // 0..100 progress, -1 failed, -2 flash corrupted, -100 connection lost.
    void SetPercentage(int percentage);

protected:

private:
    void retranslate() override;

    QLabel *m_text = nullptr;
    QProgressBar *m_bar = nullptr;
    QPushButton *m_ok = nullptr;
};
