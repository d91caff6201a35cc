#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QrCodeWidget;

// Shows a device's QR code for entering its data into the factory database.
class FactoryQrDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FactoryQrDialog(QWidget *parent = nullptr, QString text = QString());
    ~FactoryQrDialog() override;

    QrCodeWidget *qrWidget() const { return m_qr; }

private:
    QrCodeWidget *m_qr;
    QLabel *m_caption;
    QDialogButtonBox *m_buttons;
};
