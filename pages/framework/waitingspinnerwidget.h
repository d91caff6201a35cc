#pragma once
// Busy indicator: a ring of rounded bars with one bright bar and a fading
// trail, stepping around while the program waits for the device.

#include <QColor>
#include <QWidget>

class QTimer;

class WaitingSpinnerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WaitingSpinnerWidget(QWidget *parent = nullptr, bool centerOnParent = true,
                                  bool disableParentWhenSpinning = true);
    // The same spinner as a frameless, translucent dialog window.
    WaitingSpinnerWidget(Qt::WindowModality modality, QWidget *parent = nullptr,
                         bool centerOnParent = true, bool disableParentWhenSpinning = true);

    void setColor(QColor color);
    void setRoundness(double roundness);
    void setMinimumTrailOpacity(double minimumTrailOpacity);
    void setTrailFadePercentage(double trail);
    void setRevolutionsPerSecond(double revolutionsPerSecond);
    void setNumberOfLines(int lines);
    void setLineLength(int length);
    void setLineWidth(int width);
    void setInnerRadius(int radius);

    QColor color();
    double roundness();
    double minimumTrailOpacity();
    double trailFadePercentage();
    double revolutionsPersSecond();
    int numberOfLines();
    int lineLength();
    int lineWidth();
    int innerRadius();
    bool isSpinning() const;

    // Drawing arithmetic, public so the look can be checked without pixels.
    static int lineCountDistanceFromPrimary(int current, int primary, int totalNrOfLines);
    static QColor currentLineColor(int distance, int totalNrOfLines, double trailFadePerc,
                                   double minOpacity, QColor color);

public slots:
    void start();
    void stop();

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void rotate();

private:
    void initialize();
    void updateSize();
    void updateTimer();
    void updatePosition();

    QColor _color;
    double _roundness;
    double _minimumTrailOpacity;
    double _trailFadePercentage;
    double _revolutionsPerSecond;
    int _numberOfLines;
    int _lineLength;
    int _lineWidth;
    int _innerRadius;
    QTimer *_timer;
    bool _centerOnParent;
    bool _disableParentWhenSpinning;
    int _currentCounter;
    bool _isSpinning;
};
