#pragma once
// A page's own list of codes: untranslated texts (marked with
// QT_TRANSLATE_NOOP in the page's context) and the code each item stores.

#include <QComboBox>
#include <QCoreApplication>

#include <cstddef>

struct CodeItem {
    const char *text;
    int code;
};

// Appends the items, their texts translated in `context`.
template <std::size_t N>
void addCodeItems(QComboBox *box, const char *context, const CodeItem (&items)[N])
{
    for (const CodeItem &item : items)
        box->addItem(QCoreApplication::translate(context, item.text), item.code);
}

// Sets the texts of the first N items again in the current language.
template <std::size_t N>
void retranslateCodeItems(QComboBox *box, const char *context, const CodeItem (&items)[N])
{
    for (int i = 0; i < box->count() && i < int(N); ++i)
        box->setItemText(i, QCoreApplication::translate(context, items[i].text));
}
