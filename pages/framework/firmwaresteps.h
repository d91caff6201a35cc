#pragma once
// Firmware level 0 lacks newer settings; pages tell their bindings the level
// through one of the two rules below.
//
// Two generations, for pages whose newer settings may be written whenever
// the level is anything but 0 (-1 too, a version the main window could not
// read): FirmwareSteps::generation(level), with fromLevel(kCurrent) and
// withheldBelow(kCurrent).
//
// Three steps of firmware for pages whose newer settings must be neither
// withheld nor written while the level is not known: level 0 (kOld), a
// level not known (none given yet, or -1 for a version the main window
// could not read) and any level above 0 (kNewer). Such a page gives
// FirmwareSteps::of(level) to the bindings, declares withheldBelow(kNotKnown)
// for what level 0 lacks (withheld at level 0 alone) and fromLevel(kNewer)
// for what only newer firmware reads and writes.

namespace FirmwareSteps {

inline constexpr int kPrevious = 0;
inline constexpr int kCurrent = 1;

inline constexpr int generation(int firmwareLevel)
{
    return firmwareLevel == 0 ? kPrevious : kCurrent;
}

inline constexpr int kOld = 0;
inline constexpr int kNotKnown = 1;
inline constexpr int kNewer = 2;

inline constexpr int of(int firmwareLevel)
{
    if (firmwareLevel == 0)
        return kOld;
    return firmwareLevel < 0 ? kNotKnown : kNewer;
}

} // namespace FirmwareSteps
