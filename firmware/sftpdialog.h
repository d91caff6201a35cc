#pragma once
// Window of the maker's file server. Browsing is not built yet: the window
// only tells the user so. The main window sets the address and the password
// before the window is first shown.

#include <QString>
#include <QWidget>

class QLabel;

class SftpDialog : public QWidget
{
    Q_OBJECT

public:
    explicit SftpDialog(QWidget *parent = nullptr);

    // Login name, at sign, host, colon and port.
    QString address;
    // Held only in memory for the login; never written to a log or a file.
    QString password;

protected:
    void changeEvent(QEvent *event) override;

private:
    void translate();

    QLabel *messageLabel;
};
