/*
 * Implements the shared label canvas: the constructor sizes and whitens the image, font() scales a
 * size factor by pixels per millimetre, and the two draw helpers map millimetre rectangles onto
 * pixels.
 */
#include "labelcanvas.h"

#include <QPainter>

LabelCanvas::LabelCanvas(double widthMm, double heightMm, int dpi)
    : m_scale(scaleOf(dpi))
{
    m_image = QImage(px(widthMm), px(heightMm), QImage::Format_ARGB32);
    // Parts a template leaves uncovered print as blank label stock.
    if (!m_image.isNull())
        m_image.fill(Qt::white);
}

QFont LabelCanvas::font(const QString &family, double k, int weight) const
{
    QFont f(family);
    // Example: at 300 dpi s is about 11.81, so k = 1.5 gives int(17.7) = 17 points; qMax keeps a
    // very small k from giving size 0.
    f.setPointSize(qMax(1, int(k * m_scale)));
    if (weight >= 0)
        f.setWeight(QFont::Weight(weight));
    return f;
}

void LabelCanvas::drawTemplate(QPainter &painter, const QImage &picture, bool fitFirst) const
{
    if (picture.isNull())
        return;
    // The fitted copy keeps the picture's aspect, so a picture of another shape is then stretched
    // unevenly over the whole canvas.
    const QImage source = fitFirst
        ? picture.scaled(m_image.size(), Qt::KeepAspectRatio, Qt::FastTransformation)
        : picture;
    painter.drawImage(QRect(0, 0, m_image.width(), m_image.height()), source, source.rect());
}

void LabelCanvas::drawQr(QPainter &painter, const QImage &qr, double x, double y, double side) const
{
    painter.drawImage(QRect(px(x), px(y), px(side), px(side)), qr, qr.rect());
}
