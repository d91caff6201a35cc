#pragma once
// A spin box as wide as a few digits, or as its value where that is longer.
// A plain box is sized for the longest of its limits, so a 32-bit count takes
// room for ten digits whatever it holds and widens a dense editor past a
// 1280-pixel window. This one never hides a digit: a long value widens it.

#include <QSpinBox>

class FittedSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit FittedSpinBox(int digits, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize fitted(QSize hint) const;

    QString m_room;
};
