/*
 * Fills combo boxes with items that keep their source text, translation context and untranslated
 * prefix in private item-data roles, next to the visible text and the caller's data. retranslate
 * walks a widget tree and rebuilds each such item's text from those roles, so rows, data and the
 * current index stay as they are. Items from appendFixed store no source role and are skipped.
 */
#include "translatedlist.h"

#include <QComboBox>
#include <QCoreApplication>

namespace {

// These sit above Qt::UserRole, which addItem uses for the item's data and which translated()
// reads through itemData(row).
constexpr int kSourceRole = Qt::UserRole + 1;
constexpr int kPrefixRole = Qt::UserRole + 2;
constexpr int kContextRole = Qt::UserRole + 3;

QString translated(const char *context, const char *source, const QVariant &data)
{
    const QString text = QCoreApplication::translate(context, source);
    // The data is filled in only where the translation holds a placeholder: "Input %1" with data 3
    // shows "Input 3", and a text without one is returned as it is.
    return text.contains(QLatin1String("%1")) ? text.arg(data.toString()) : text;
}

void retranslateBox(QComboBox *box)
{
    for (int row = 0; row < box->count(); ++row) {
        const QByteArray source = box->itemData(row, kSourceRole).toByteArray();
        // Rows added by appendFixed or plain addItem have no source text and keep their text.
        if (source.isEmpty())
            continue;
        const QByteArray context = box->itemData(row, kContextRole).toByteArray();
        box->setItemText(row, box->itemData(row, kPrefixRole).toString()
                                  + translated(context.constData(), source.constData(), box->itemData(row)));
    }
}

} // namespace

namespace TranslatedList {

void append(QComboBox *box, const char *context, std::initializer_list<Item> items)
{
    for (const Item &item : items) {
        const QString prefix = item.prefix ? QString::fromUtf8(item.prefix) : QString();
        box->addItem(prefix + translated(context, item.text, item.data), item.data);
        const int row = box->count() - 1;
        // The source text and context are copied into the item, so they can be translated again
        // later.
        box->setItemData(row, QByteArray(item.text), kSourceRole);
        box->setItemData(row, QByteArray(context), kContextRole);
        if (item.prefix)
            box->setItemData(row, prefix, kPrefixRole);
    }
}

void fill(QComboBox *box, const char *context, std::initializer_list<CodedItem> items)
{
    for (const CodedItem &item : items)
        append(box, context, {{item.text, item.code}});
}

void appendFixed(QComboBox *box, std::initializer_list<Item> items)
{
    for (const Item &item : items) {
        const QString prefix = item.prefix ? QString::fromUtf8(item.prefix) : QString();
        box->addItem(prefix + QString::fromUtf8(item.text), item.data);
    }
}

void retranslate(QWidget *root)
{
    // findChildren searches only below root, so a root that is itself a list is handled here
    // first.
    if (auto *box = qobject_cast<QComboBox *>(root))
        retranslateBox(box);
    const auto boxes = root->findChildren<QComboBox *>();
    for (QComboBox *box : boxes)
        retranslateBox(box);
}

} // namespace TranslatedList
