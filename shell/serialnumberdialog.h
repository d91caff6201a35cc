#pragma once
// Entry of a meter module's factory serial number (0 to 99999999).

#include <QDialog>

namespace Ui {
class SerialNumberDialog;
}

class SerialNumberDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SerialNumberDialog(QWidget *parent = nullptr);
    ~SerialNumberDialog() override;

    // The text of the entry; never empty once the dialog was accepted.
    QString getData() const;
    // The entry as the number stored in FACTORY_SERIAL_NUMBER.
    quint32 serialNumber() const;

public slots:
    void accept() override;

private:
    void updateOkButton();

    Ui::SerialNumberDialog *ui;
};
