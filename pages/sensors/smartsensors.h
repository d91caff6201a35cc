#pragma once
// What the smart sensor pages share: the guard message intervals, the way
// they show an angle, and how a list follows the firmware level.

#include <QString>

#include <cstdint>

class SettingBindings;
class WithheldList;

// Shortest intervals between two guard messages a sensor offers, in seconds
// (the auto-arming sensor offers the same numbers in minutes).
inline constexpr int kGuardIntervals[] = {1, 2, 3, 4, 5, 10, 15, 30, 60};

// The single item of a list that firmware of level 0 cannot use. Each page
// marks it in its own context with QT_TRANSLATE_NOOP.
inline constexpr char kUpdateFirmwareSource[] = "Please, update device firmware";

// A state byte read as a signed angle, followed by the degree sign.
QString angleText(uint16_t stateId);

// Level 0 withholds the list; any other level gives it back, selected again
// from the images.
void followFirmwareLevel(WithheldList &list, int firmwareLevel, const char *context, SettingBindings &bindings);
