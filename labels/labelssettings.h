#pragma once
// What the product label of each device type looks like: paper size and the
// template pictures of its Russian and English variants.

#include <QMap>
#include <QSizeF>
#include <QString>

#include "device_types.h"

class LabelsSettings
{
public:
    enum Sizes : int {
        SIZE_31X31 = 0,
        SIZE_42X14 = 1,
        SIZE_29X20 = 2,
        SIZE_49X29 = 3,
    };

    struct LabelParameters
    {
        // Carried by every row and every copy; no label operation reads them.
        bool flag1 = true;
        bool flag2 = false;
        bool flag3 = false;
        bool flag4 = false;
        Sizes size = SIZE_31X31;
        QString ruImage; // resource path, empty when the row has no template
        QString enImage;

        friend bool operator==(const LabelParameters &a, const LabelParameters &b)
        {
            return a.flag1 == b.flag1 && a.flag2 == b.flag2 && a.flag3 == b.flag3
                && a.flag4 == b.flag4 && a.size == b.size && a.ruImage == b.ruImage
                && a.enImage == b.enImage;
        }
    };

    LabelsSettings() {}

    // Read by value (value() or the const subscript): a code without a row
    // gives a default-constructed row and the table never grows.
    static const QMap<EDeviceType, LabelParameters> LABELS;

    // Width x height in millimetres; 31 x 31 for a value outside the enum.
    static QSizeF getPaperSize(Sizes size);
};
