#pragma once
// The drawing rules every label shares: lengths in millimetres turned into
// pixels at the label's resolution, one value at a time, truncated.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

class LabelCanvas
{
public:
    // A white ARGB32 canvas of int(width x s) by int(height x s) pixels,
    // s being dpi / 25.4 pixels per millimetre.
    LabelCanvas(double widthMm, double heightMm, int dpi);

    static double scaleOf(int dpi) { return dpi / 25.4; }

    double scale() const { return m_scale; }
    int px(double mm) const { return int(mm * m_scale); }
    QRect rect(double x, double y, double width, double height) const
    {
        return QRect(px(x), px(y), px(width), px(height));
    }
    // The family with point size int(k x s); weight -1 keeps the default.
    QFont font(const QString &family, double k, int weight = -1) const;

    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }

    // The template over the whole canvas; `fitFirst` scales it to the canvas
    // (aspect kept, nearest neighbour) before it is stretched over it.
    void drawTemplate(QPainter &painter, const QImage &picture, bool fitFirst) const;
    // A QR image into the square at (x, y) with side d, without smoothing.
    void drawQr(QPainter &painter, const QImage &qr, double x, double y, double side) const;

private:
    double m_scale;
    QImage m_image;
};
