#pragma once
// Page of the FSK radio dongle (code 57). The main window keeps one for the
// whole run; besides the dongle's region and TX power it runs the radio
// connection attempt: it asks for the remote device's key, hands it to the
// main window, which starts the countdown of the 15 minutes the dongle keeps
// trying once the link has taken the key.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QTimer>

#include "colorscheme.h"
#include "formpage.h"

class QAbstractItemModel;
class WaitingSpinnerWidget;

namespace Ui {
class FSKDongle;
}

class FSKDongle : public FormPage<Ui::FSKDongle>
{
    Q_OBJECT

public:
    explicit FSKDongle(DevicesInterface *parent = nullptr);

    void collectNewDevSettings() override;
    void updateState(int firmwareLevel) override;

    // Shares the main window's region and TX power models; each list keeps
    // its own current row.
    void fillComboBoxes(QAbstractItemModel *regions, QAbstractItemModel *txPowers);
    void changeIcons(ColorScheme scheme);
    void tickFskDongleConnection();
    void startFskDongleConnection();
    void disconnectFskDongle();

    bool isConnecting() const { return connecting; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Milliseconds left until the end of the attempt, read at each tick.
    virtual qint64 countdownLeftMs() const;

public slots:
    void timeoutFskDongleConnection();
    // The link names the device it talks to. Once that is no longer the
    // dongle, the dongle has reached the remote device: the countdown ends,
    // so the page is idle again when the radio link ends.
    void deviceReached(EDeviceType type);

signals:
    void startTyringConnection(QByteArray key);
    void updateFskDongleClicked();
    void stopTryingConnection();

private slots:
    void enableEditFreq(QString const &Text);
    void connectFskDongle();
    void updateFirmwareFskDongle();
    void fskDongleStop();
    void setCustomFreqPlan();

private:
    void showConnecting(bool shown);
    // The countdown's text and bar for the time left.
    void showRemaining(qint64 remainingMs);
    void updateSpinner();

    QTimer connectionTimer;
    // The countdown reads this rather than connectionTimer: a timer that long
    // is a coarse one, whose end Qt may put up to half a second later.
    QDeadlineTimer countdownEnd;
    QTimer tickTimer;
    WaitingSpinnerWidget *spinner;
    bool connecting = false;
};
