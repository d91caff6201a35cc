#pragma once
// Lists a page fills itself, with texts translated in the page's context.
// Each item keeps its source text, so a language change can set it again.
//
//     TranslatedList::append(ui->Mode, "MyPage", {{QT_TRANSLATE_NOOP("MyPage", "Pulse"), 1},
//                                                 {QT_TRANSLATE_NOOP("MyPage", "Guard"), 2}});
//     ...
//     TranslatedList::retranslate(this); // in the page's retranslate()

#include <QVariant>

#include <initializer_list>

class QComboBox;
class QWidget;

namespace TranslatedList {

struct Item {
    const char *text; // source text, marked for the page's context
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
// Sets the texts of every translated item below `root` again.
void retranslate(QWidget *root);

} // namespace TranslatedList
