#include "withheldlist.h"

#include <QComboBox>

#include "DevicesInterface.h"
#include "translatedlist.h"

WithheldList::WithheldList(QComboBox *box) : box(box) {}

void WithheldList::withhold(const char *context, const char *source)
{
    auto *items = qobject_cast<QStandardItemModel *>(box->model());
    // Only a list's own item model can be put aside; one that shows another
    // model keeps it.
    if (!items)
        return;
    if (!withheld) {
        while (items->rowCount() > 0)
            aside.appendRow(items->takeRow(0));
    }
    box->clear();
    TranslatedList::append(box, context, {{source, 0}});
    box->setCurrentIndex(0);
    box->setEnabled(false);
    withheld = true;
}

void WithheldList::restore()
{
    if (!withheld)
        return;
    box->clear();
    auto *items = qobject_cast<QStandardItemModel *>(box->model());
    while (items && aside.rowCount() > 0)
        items->appendRow(aside.takeRow(0));
    // The language may have changed while the items were put aside.
    TranslatedList::retranslate(box);
    box->setEnabled(true);
    withheld = false;
}

void WithheldList::keepCurrent()
{
    if (withheld)
        box->setCurrentIndex(0);
}
