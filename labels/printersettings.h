#pragma once

#include <QSizeF>
#include <QString>

// One printer's settings, in millimetres.
struct TPrinterSettings
{
    QSizeF pageSize{-1, -1}; // (-1, -1) until a label size is chosen
    double marginTop = 0;
    double marginBottom = 0;
    double marginLeft = 0;
    double marginRight = 0;
    QString printerName; // empty until a printer is chosen
};
