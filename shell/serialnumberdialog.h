#pragma once
// Entry of a meter module's factory serial number (0 to 99999999).

#include <QDialog>

#include <optional>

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
    // The entry as the number stored in FACTORY_SERIAL_NUMBER; only asked
    // once the dialog was accepted, which it is only with a number entered.
    quint32 serialNumber() const;

public slots:
    void accept() override;

private:
    // The number the entry shows, or nothing when it shows none.
    std::optional<quint32> typedNumber() const;
    void updateOkButton();

    Ui::SerialNumberDialog *ui;
};
