#pragma once

#include <QWidget>

#include "retranslatable.h"

class QLabel;
class QProgressBar;
class QPushButton;

// Progress window of a firmware update; lives for the whole run. It shows
// what the link last reported and waits for the user's OK once the transfer
// has ended, well or badly. While a firmware image is kept for a later
// connection it says so, and the user can drop the image here.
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
    // The note about a kept image; empty when none is kept.
    QString keptImageNote() const;

    // The kept image: where it came from (a file path, or what the
    // catalogue gave) and the model it was chosen for. An empty `source`
    // means no image is kept.
    void setKeptImage(const QString &source, const QString &model);
    // Shows the window for a kept image alone, with no transfer under way.
    void showKeptImage();

signals:
    // The user dropped the kept image.
    void dropRequested();

public slots:
    void SetText(QString text);
    // 0..100 progress, -1 failed, -2 flash corrupted, -100 connection lost.
    // Progress never offers OK, not even 100.
    void SetPercentage(int percentage);
    // The update or transfer has ended, whichever way: the user can leave
    // the window.
    void updateEnded();

private:
    void retranslate() override;
    void fitTexts();

    QLabel *m_text = nullptr;
    QProgressBar *m_bar = nullptr;
    QPushButton *m_ok = nullptr;
    QLabel *m_keptNote = nullptr;
    QPushButton *m_drop = nullptr;
    QString m_keptSource;
    QString m_keptModel;
};
