#include "translatedlist.h"

#include <QComboBox>
#include <QCoreApplication>

namespace {

// Roles apart from those of the shared lists, which their own retranslation reads.
constexpr int kSourceRole = Qt::UserRole + 10;
constexpr int kContextRole = Qt::UserRole + 11;
constexpr int kPrefixRole = Qt::UserRole + 12;

QString shownText(const char *context, const TranslatedList::Item &item)
{
    const QString text = context ? QCoreApplication::translate(context, item.text) : QString::fromUtf8(item.text);
    return item.prefix ? QString::fromUtf8(item.prefix) + text : text;
}

} // namespace

namespace TranslatedList {

void append(QComboBox *box, const char *context, std::initializer_list<Item> items)
{
    for (const Item &item : items) {
        box->addItem(shownText(context, item), item.data);
        const int row = box->count() - 1;
        box->setItemData(row, QByteArray(item.text), kSourceRole);
        box->setItemData(row, QByteArray(context), kContextRole);
        if (item.prefix)
            box->setItemData(row, QString::fromUtf8(item.prefix), kPrefixRole);
    }
}

void fill(QComboBox *box, const char *context, std::initializer_list<CodedItem> items)
{
    for (const CodedItem &item : items)
        append(box, context, {{item.text, item.code}});
}

void appendFixed(QComboBox *box, std::initializer_list<Item> items)
{
    for (const Item &item : items)
        box->addItem(shownText(nullptr, item), item.data);
}

void retranslate(QWidget *root)
{
    const auto boxes = root->findChildren<QComboBox *>();
    for (QComboBox *box : boxes) {
        for (int row = 0; row < box->count(); ++row) {
            const QByteArray source = box->itemData(row, kSourceRole).toByteArray();
            if (source.isEmpty())
                continue;
            const QByteArray context = box->itemData(row, kContextRole).toByteArray();
            box->setItemText(row, box->itemData(row, kPrefixRole).toString()
                                      + QCoreApplication::translate(context.constData(), source.constData()));
        }
    }
}

} // namespace TranslatedList
