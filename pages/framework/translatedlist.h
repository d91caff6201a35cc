#pragma once
// Items of a page's own lists whose texts follow the language: each item
// keeps its untranslated text and translator context, so a language change
// sets it again in place, keeping the selection.
//
//     TranslatedList::fill(ui->Mode, "KV33", {{1, QT_TRANSLATE_NOOP("KV33", "Pulse")},
//                                             {2, QT_TRANSLATE_NOOP("KV33", "Guard")}});
//     ... and in the page's retranslate(): TranslatedList::retranslate(this);

#include <QtGlobal>

#include <initializer_list>

class QComboBox;
class QWidget;

namespace TranslatedList {

struct Item {
    int code;         // the item data
    const char *text; // untranslated, marked with QT_TRANSLATE_NOOP(context, ...)
};

// Appends the items, translated in `context`, with their codes as item data.
void fill(QComboBox *box, const char *context, std::initializer_list<Item> items);
// Translates again every item that fill() added to `root` or its descendants.
void retranslate(QWidget *root);

} // namespace TranslatedList
