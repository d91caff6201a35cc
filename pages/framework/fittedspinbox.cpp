#include "fittedspinbox.h"

#include <QFontMetrics>

#include <algorithm>

FittedSpinBox::FittedSpinBox(int digits, QWidget *parent) : QSpinBox(parent), m_room(digits, QLatin1Char('9'))
{
    connect(this, &QSpinBox::valueChanged, this, [this] { updateGeometry(); });
}

QSize FittedSpinBox::sizeHint() const
{
    return fitted(QSpinBox::sizeHint());
}

QSize FittedSpinBox::minimumSizeHint() const
{
    return fitted(QSpinBox::minimumSizeHint());
}

QSize FittedSpinBox::fitted(QSize hint) const
{
    // Qt made room for the longer of the two limits; that room is swapped
    // for the one the value needs.
    const QFontMetrics metrics = fontMetrics();
    const int limits = std::max(metrics.horizontalAdvance(textFromValue(minimum())),
                                metrics.horizontalAdvance(textFromValue(maximum())));
    const int needed = std::max(metrics.horizontalAdvance(m_room), metrics.horizontalAdvance(textFromValue(value())));
    hint.setWidth(hint.width() - std::max(0, limits - needed));
    return hint;
}
