#pragma once

#include <QString>

#include "printersettings.h"

// The label facility's settings as the printer setup window edits them; only
// the label printer is used, the other fields travel along unchanged.
struct TProgrammSettings
{
    QString name;
    TPrinterSettings bigPrinter;
    TPrinterSettings smallPrinter;
    QString text1;
    QString text2;
    QString text3;
    QString text4;
};
