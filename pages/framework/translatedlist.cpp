#include "translatedlist.h"

#include <QByteArray>
#include <QComboBox>
#include <QCoreApplication>

namespace {

constexpr int kSourceRole = Qt::UserRole + 11;
constexpr int kContextRole = Qt::UserRole + 12;

void retranslateBox(QComboBox *box)
{
    for (int row = 0; row < box->count(); ++row) {
        const QByteArray source = box->itemData(row, kSourceRole).toByteArray();
        const QByteArray context = box->itemData(row, kContextRole).toByteArray();
        if (!source.isEmpty())
            box->setItemText(row, QCoreApplication::translate(context.constData(), source.constData()));
    }
}

} // namespace

namespace TranslatedList {

void fill(QComboBox *box, const char *context, std::initializer_list<Item> items)
{
    for (const Item &item : items) {
        box->addItem(QCoreApplication::translate(context, item.text), item.code);
        const int row = box->count() - 1;
        box->setItemData(row, QByteArray(item.text), kSourceRole);
        box->setItemData(row, QByteArray(context), kContextRole);
    }
}

void retranslate(QWidget *root)
{
    if (auto *box = qobject_cast<QComboBox *>(root))
        retranslateBox(box);
    const auto boxes = root->findChildren<QComboBox *>();
    for (QComboBox *box : boxes)
        retranslateBox(box);
}

} // namespace TranslatedList
