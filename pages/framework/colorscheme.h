#pragma once
// Colour scheme of the platform theme. The toolkit version we build against
// has no scheme enum of its own, so the icon-set switching code uses this one.

enum class ColorScheme {
    Unknown,
    Light,
    Dark,
};
