#pragma once
// Colour scheme of the platform theme. The toolkit version we build against
// has no scheme enum of its own, so the icon-set switching code uses this one.

#include <QColor>
#include <QPalette>

enum class ColorScheme {
    Unknown,
    Light,
    Dark,
};

// The scheme a palette draws in: dark when its window colour is dark.
inline ColorScheme colorSchemeOf(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() < 128 ? ColorScheme::Dark : ColorScheme::Light;
}
