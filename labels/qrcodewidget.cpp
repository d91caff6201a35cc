#include "qrcodewidget.h"

#include <QPainter>

#include "qrsymbol.h"
#include "logcategories.h"

QrCodeWidget::QrCodeWidget(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(200, 200);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QrCodeWidget::~QrCodeWidget() = default;

void QrCodeWidget::setData(const QString &text)
{
    m_text = text;
    // The text may carry device keys: only its length goes to the log.
    qCDebug(lcLabels) << "QR widget text set," << text.size() << "characters";
    update();
}

void QrCodeWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width() - 1;
    const QrSymbol symbol(m_text);
    QImage picture = symbol.image();
    if (picture.isNull()) {
        qCDebug(lcLabels) << "Can't encode QR code";
        // Without a symbol the square stays blank: the quiet zone alone.
        picture = QImage(1, 1, QImage::Format_Mono);
        picture.setColor(0, qRgb(0, 0, 0));
        picture.setColor(1, qRgb(255, 255, 255));
        picture.fill(1);
    }
    painter.drawImage(QRectF(5, 5, w - 4, w - 4), picture, QRectF(picture.rect()));
    painter.end();
}
