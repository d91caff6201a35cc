#pragma once
// What the sensor pages of this folder share: the guard message intervals,
// lists of whole numbers, the way they show an angle, the firmware
// generations they follow and the out-of-range list that stands in for the
// collection period.

#include <QString>

#include <cstdint>

class QComboBox;

// Shortest intervals between two guard messages a sensor offers, in seconds
// (the auto-arming sensor offers the same numbers in minutes).
inline constexpr int kGuardIntervals[] = {1, 2, 3, 4, 5, 10, 15, 30, 60};

// Appends the whole numbers first..last, each shown as written with itself as data.
void addNumbers(QComboBox *box, int first, int last);
// Fills a low and a high threshold list from first..last so that item k of
// the high list is item k of the low list plus one (what
// ThresholdGuard::keepOrdered counts on).
void addThresholdPair(QComboBox *low, QComboBox *high, int first, int last);

// A state byte read as a signed angle, followed by the degree sign.
QString angleText(uint16_t stateId);

// Where a page does not show its own out-of-range collection period (the
// firmware lacks it), the list shows the collection period when it has
// that item, as the shared selection does for every "collection" list.
void showCollectionPeriod(QComboBox *box);
