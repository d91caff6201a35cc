#pragma once
// List items whose texts follow the language. Each item keeps its source
// text, its translation context and an untranslated prefix, so a language
// change sets it again in place and the selection stays. The shared lists of
// the page base, the pages' own lists and the lists put aside at firmware
// level 0 all keep their items this way.
//
//     TranslatedList::append(ui->Mode, "MyPage", {{QT_TRANSLATE_NOOP("MyPage", "Pulse"), 1},
//                                                 {QT_TRANSLATE_NOOP("MyPage", "Guard"), 2}});
//     ...
//     TranslatedList::retranslate(this); // in the page's retranslate()
//
// A "%1" in a translated text shows the item's data.

#include <QVariant>

#include <initializer_list>

class QComboBox;
class QWidget;

namespace TranslatedList {

struct Item {
    const char *text; // source text, marked for the context
    QVariant data;
    const char *prefix = nullptr; // shown untranslated before the text
};

// Appends items whose texts are translated in `context`.
void append(QComboBox *box, const char *context, std::initializer_list<Item> items);
// The same for items whose data is a plain code: {code, text}.
struct CodedItem {
    int code;
    const char *text;
};
void fill(QComboBox *box, const char *context, std::initializer_list<CodedItem> items);
// Appends items shown as written, in every language.
void appendFixed(QComboBox *box, std::initializer_list<Item> items);
// Sets the texts of every translated item of `root` (a list itself, or the
// lists below it) again; items added otherwise are left alone.
void retranslate(QWidget *root);

} // namespace TranslatedList
