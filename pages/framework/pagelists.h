#pragma once
// Lists and small rules that several device pages share, so each page names
// them instead of repeating them.

#include <QString>

#include <cstdint>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace PageLists {

// The time-out of the connection with the configurator: "No timeout", then
// 30 seconds to 15 minutes, item data in seconds. Each change of the choice
// shows `warning` (it costs battery life); a page hides it again after a fill.
void configuratorTimeouts(QComboBox *box, QWidget *warning);

// Speeds of a serial line, item data the device's codes, shown as written.
enum class Speeds {
    All,      // 300 baud to 115200
    From1200, // without 300 and 600
    From4800,
};
void serialSpeeds(QComboBox *box, Speeds speeds);
// Data bits ("7 bit" 1, "8 bit" 2), parity ("none" 1, "even" 2, "odd" 3)
// and stop bits ("1 stop bit" 1, "2 stop bit" 2) of a serial line.
void serialFrame(QComboBox *dataBits, QComboBox *parity, QComboBox *stopBits);

// The device's LoRaWAN class from its state: "CLASS A" for 1, else "CLASS C".
QString loraWanClassText();

// A box of a setting the device does not keep: it shows no value (nothing of
// another device's) and takes no edit, which could go nowhere. A check box
// shows unticked, a list no item. The widget is no edit and no binding's:
// the images keep what they hold.
void showNoValue(QSpinBox *box);
void showNoValue(QAbstractButton *box);
void showNoValue(QComboBox *list);

} // namespace PageLists

// Keeps a low and a high threshold in order (low below high) when the user
// has changed either: the other one moves. The rule waits for the finished
// value (a chosen item; a number once Return is pressed or the cursor
// leaves the field, see finishededit.h) and leaves values the program sets,
// a fill's, as they are. The move is the rule's, not the user's
// (UserEdits::RuleMove): the partner goes out as it shows, and over a
// setting nobody gave Apply asks.
namespace ThresholdGuard {

// Item k of the high list is item k of the low list plus one step, so the
// other list moves to the same index.
enum class Unshown {
    TakesPart, // a list showing no item (index -1) takes part like any index
    LeftAlone, // a list showing no item, and its partner, are left alone
};
void keepOrdered(QComboBox *low, QComboBox *high, Unshown rule);
// The other box moves one past the value; at the ends of the boxes' range
// the chain stops where it cannot move.
void keepOrdered(QSpinBox *low, QSpinBox *high);
// Numbers typed as text, up to `most`; the other edit moves one past the value.
void keepOrdered(QLineEdit *low, QLineEdit *high, qint64 most);

} // namespace ThresholdGuard
