/*
 * Shared helpers for the sensor pages: combo lists of whole numbers, paired threshold lists,
 * signed angles with a degree sign, and selecting the collection period in a list.
 */
#include "smartsensors.h"

#include <QComboBox>

#include "parameterids.h"
#include "settingbindings.h"

void addNumbers(QComboBox *box, int first, int last)
{
    for (int value = first; value <= last; ++value)
        box->addItem(QString::number(value), value);
}

void addThresholdPair(QComboBox *low, QComboBox *high, int first, int last)
{
    // With first 0 and last 5 the low list gets 0..4 and the high list 1..5, five items each, so
    // index k pairs low k with high k + 1.
    addNumbers(low, first, last - 1);
    addNumbers(high, first + 1, last);
}

QString angleText(uint16_t stateId)
{
    return QString::number(readField(field(stateId).signedValue()).value_or(0)) + QStringLiteral("\u00B0");
}

void showCollectionPeriod(QComboBox *box)
{
    // Without that item the list keeps what it showed.
    const int shown = box->currentIndex();
    if (!selectItemByData(box, readField(field(Param::COLLECTION_PERIOD)).value_or(-1)))
        box->setCurrentIndex(shown);
}
