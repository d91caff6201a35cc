#pragma once

#include <QString>
#include <QWidget>

// Shows the QR code of a text, re-encoded on every paint.
class QrCodeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QrCodeWidget(QWidget *parent = nullptr);
    ~QrCodeWidget() override;

    void setData(const QString &text);
    QString data() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
