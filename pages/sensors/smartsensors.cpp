#include "smartsensors.h"

#include <QComboBox>

#include "parameterids.h"
#include "settingbindings.h"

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
