#pragma once
// A list that a device's firmware is too old for: withhold() puts its items
// aside and shows one disabled item with data 0 in their place (so collect
// writes 0 while it stands); restore() gives the items back, in the current
// language, and enables the list again. The page then selects the stored
// value once more.

#include <QStandardItemModel>

class QComboBox;

class WithheldList
{
public:
    explicit WithheldList(QComboBox *box);

    // `source` is the single item's text, translated in `context`.
    void withhold(const char *context, const char *source);
    void restore();
    // While withheld the single item stays current: a fill, which finds no
    // item for the stored value, is followed by this.
    void keepCurrent();
    bool isWithheld() const { return withheld; }
    QComboBox *list() const { return box; }

private:
    QComboBox *box;
    QStandardItemModel aside;
    bool withheld = false;
};
