/*
 * Draws a ring of bars in which one bar is bright and the bars behind it fade. A QTimer calls
 * rotate(), which moves the bright bar's index one step and asks for a repaint. paintEvent() then
 * draws every bar around the centre, coloured by how far it lies behind that index. start() and
 * stop() show or hide the widget and run the timer, and they can disable the parent while it
 * spins. Setters for length, width and radius resize the widget at once; setters for speed and bar
 * count recompute the timer interval.
 */
#include "waitingspinnerwidget.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// A ring needs at least one bar, and a spinner that never turns (or turns
// backwards) would make the step time infinite or negative.
constexpr int kMinimumLines = 1;
// Used as a floor in setRevolutionsPerSecond, so the interval divisor in updateTimer is never zero
// or negative.
constexpr double kMinimumRevolutionsPerSecond = 0.001;
} // namespace

WaitingSpinnerWidget::WaitingSpinnerWidget(QWidget *parent, bool centerOnParent,
                                           bool disableParentWhenSpinning)
    : QWidget(parent), _centerOnParent(centerOnParent),
      _disableParentWhenSpinning(disableParentWhenSpinning)
{
    initialize();
}

WaitingSpinnerWidget::WaitingSpinnerWidget(Qt::WindowModality modality, QWidget *parent,
                                           bool centerOnParent, bool disableParentWhenSpinning)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), _centerOnParent(centerOnParent),
      _disableParentWhenSpinning(disableParentWhenSpinning)
{
    // The modality is set after initialize() has hidden the window, so it applies the next time
    // start() shows it.
    initialize();
    setWindowModality(modality);
    // With a translucent background, the transparent fill in paintEvent leaves only the bars
    // visible over whatever lies beneath.
    setAttribute(Qt::WA_TranslucentBackground);
}

void WaitingSpinnerWidget::initialize()
{
    _color = Qt::black;
    _roundness = 100.0;
    _minimumTrailOpacity = M_PI;
    _trailFadePercentage = 80.0;
    _revolutionsPerSecond = M_PI / 2;
    _numberOfLines = 20;
    _lineLength = 10;
    _lineWidth = 2;
    _innerRadius = 10;
    _currentCounter = 0;
    _isSpinning = false;

    // The timer is a child of the widget, so Qt deletes it with the widget; initialize() never
    // starts it.
    _timer = new QTimer(this);
    connect(_timer, &QTimer::timeout, this, &WaitingSpinnerWidget::rotate);
    // The widget size follows from the geometry set just above, so the geometry must be set first.
    updateSize();
    updateTimer();
    // The spinner stays hidden until start() is called.
    hide();
}

void WaitingSpinnerWidget::start()
{
    // The widget is centred before show(), so it does not appear at a stale place first.
    updatePosition();
    _isSpinning = true;
    show();
    if (parentWidget() && _disableParentWhenSpinning)
        parentWidget()->setEnabled(false);
    // The counter resets only when the timer was idle, so a second start() keeps the trail where
    // it is.
    if (!_timer->isActive()) {
        _timer->start();
        _currentCounter = 0;
    }
}

void WaitingSpinnerWidget::stop()
{
    _isSpinning = false;
    hide();
    // The parent is re-enabled unconditionally here, whatever state it had before start().
    if (parentWidget() && _disableParentWhenSpinning)
        parentWidget()->setEnabled(true);
    if (_timer->isActive()) {
        _timer->stop();
        _currentCounter = 0;
    }
}

void WaitingSpinnerWidget::setColor(QColor color) { _color = color; }

void WaitingSpinnerWidget::setRoundness(double roundness)
{
    // The roundness is passed to drawRoundedRect as a Qt::RelativeSize percentage, so it is held
    // to the range 0 to 100.
    _roundness = std::clamp(roundness, 0.0, 100.0);
}

void WaitingSpinnerWidget::setMinimumTrailOpacity(double minimumTrailOpacity)
{
    _minimumTrailOpacity = minimumTrailOpacity;
}

void WaitingSpinnerWidget::setTrailFadePercentage(double trail) { _trailFadePercentage = trail; }

void WaitingSpinnerWidget::setRevolutionsPerSecond(double revolutionsPerSecond)
{
    // Written so that NaN also lands on the minimum.
    _revolutionsPerSecond = revolutionsPerSecond > kMinimumRevolutionsPerSecond
                                ? revolutionsPerSecond
                                : kMinimumRevolutionsPerSecond;
    // The new speed takes effect on a running timer without a restart.
    updateTimer();
}

void WaitingSpinnerWidget::setNumberOfLines(int lines)
{
    _numberOfLines = std::max(lines, kMinimumLines);
    // The bright bar's index must stay below the new count; going back to 0 is the simplest way to
    // ensure that.
    _currentCounter = 0;
    updateTimer();
}

void WaitingSpinnerWidget::setLineLength(int length)
{
    _lineLength = length;
    updateSize();
}

void WaitingSpinnerWidget::setLineWidth(int width)
{
    _lineWidth = width;
    updateSize();
}

void WaitingSpinnerWidget::setInnerRadius(int radius)
{
    _innerRadius = radius;
    updateSize();
}

QColor WaitingSpinnerWidget::color() { return _color; }
double WaitingSpinnerWidget::roundness() { return _roundness; }
double WaitingSpinnerWidget::minimumTrailOpacity() { return _minimumTrailOpacity; }
double WaitingSpinnerWidget::trailFadePercentage() { return _trailFadePercentage; }
double WaitingSpinnerWidget::revolutionsPersSecond() { return _revolutionsPerSecond; }
int WaitingSpinnerWidget::numberOfLines() { return _numberOfLines; }
int WaitingSpinnerWidget::lineLength() { return _lineLength; }
int WaitingSpinnerWidget::lineWidth() { return _lineWidth; }
int WaitingSpinnerWidget::innerRadius() { return _innerRadius; }
bool WaitingSpinnerWidget::isSpinning() const { return _isSpinning; }

void WaitingSpinnerWidget::rotate()
{
    ++_currentCounter;
    // The index wraps, so with 20 bars it runs 0, 1, ..., 19, 0.
    if (_currentCounter >= _numberOfLines)
        _currentCounter = 0;
    update();
}

void WaitingSpinnerWidget::updateSize()
{
    // The widget is a square wide enough for the bars to reach out from the inner radius on both
    // sides. For example, a radius of 10 and a length of 10 give a 40 by 40 widget.
    const int size = (_innerRadius + _lineLength) * 2;
    setFixedSize(size, size);
}

// One tick moves the bright bar by one bar. For example, 20 bars at 2 revolutions per second give
// 1000 / 40 = 25 ms per tick.
void WaitingSpinnerWidget::updateTimer()
{
    // Kept within what a timer can hold: a very slow spinner must not overflow
    // the interval and a very fast one must not spin the event loop.
    const double interval = 1000.0 / (_numberOfLines * _revolutionsPerSecond);
    _timer->setInterval(int(std::clamp(interval, 1.0, double(INT_MAX))));
}

void WaitingSpinnerWidget::updatePosition()
{
    if (parentWidget() && _centerOnParent) {
        move(parentWidget()->width() / 2 - width() / 2,
             parentWidget()->height() / 2 - height() / 2);
    }
}

int WaitingSpinnerWidget::lineCountDistanceFromPrimary(int current, int primary,
                                                       int totalNrOfLines)
{
    // The distance counts bars behind the bright one, wrapping around the ring. For example, with
    // primary 2, current 5 and 20 bars, the result is -3 + 20 = 17.
    int distance = primary - current;
    if (distance < 0)
        distance += totalNrOfLines;
    return distance;
}

QColor WaitingSpinnerWidget::currentLineColor(int countDistance, int totalNrOfLines,
                                              double trailFadePerc, double minOpacity,
                                              QColor color)
{
    if (countDistance == 0)
        return color;
    const double minAlphaF = minOpacity / 100.0;
    // This is how many bars behind the bright one still fade gradually. With 20 bars at 80 %, the
    // result is ceil(19 × 0.8) = 16.
    const int distanceThreshold =
        int(std::ceil((totalNrOfLines - 1) * trailFadePerc / 100.0));
    if (countDistance > distanceThreshold) {
        color.setAlphaF(float(minAlphaF));
    } else {
        const double alphaDiff = color.alphaF() - minAlphaF;
        // The alpha falls in even steps from the colour's own alpha toward the minimum. With alpha
        // 1.0, a minimum opacity of 10 and a threshold of 16, each step is 0.9 / 17 ≈ 0.053, so
        // distance 8 gets about 0.58.
        const double gradient = alphaDiff / double(distanceThreshold + 1);
        const double resultAlpha = color.alphaF() - gradient * countDistance;
        color.setAlphaF(float(std::clamp(resultAlpha, 0.0, 1.0)));
    }
    return color;
}

void WaitingSpinnerWidget::paintEvent(QPaintEvent *)
{
    updatePosition();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::transparent);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);

    // This keeps the bright bar's index inside the ring before the distances below are taken.
    if (_currentCounter >= _numberOfLines)
        _currentCounter = 0;

    for (int i = 0; i < _numberOfLines; ++i) {
        painter.save();
        // The painter moves to the centre, turns by the bar's angle, then steps out by the inner
        // radius, so each bar is drawn along the x axis starting at the ring's inner edge.
        painter.translate(_innerRadius + _lineLength, _innerRadius + _lineLength);
        painter.rotate(i * 360.0 / _numberOfLines);
        painter.translate(_innerRadius, 0);
        const int distance = lineCountDistanceFromPrimary(i, _currentCounter, _numberOfLines);
        painter.setBrush(currentLineColor(distance, _numberOfLines, _trailFadePercentage,
                                          _minimumTrailOpacity, _color));
        // The bar is centred on the x axis by shifting it up by half its width.
        painter.drawRoundedRect(QRect(0, -(_lineWidth / 2), _lineLength, _lineWidth),
                                _roundness, _roundness, Qt::RelativeSize);
        painter.restore();
    }
}
