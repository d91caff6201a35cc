/*
 * Builds, during static initialisation, the read-only table that maps each device type code to its
 * label row, and converts a label size enumerator to paper millimetres. Rows come from the row()
 * helper, which prefixes template file names with their language's resource folder and sets the
 * flags most rows share. buildTable() assembles them into LabelsSettings::LABELS.
 */
#include "labelssettings.h"

#include "logcategories.h"

namespace {

using Row = LabelsSettings::LabelParameters;

// Both prefixes end in a slash and are joined by plain concatenation, so each row gives its file
// name bare.
const QString ru = QStringLiteral(":/labels/new_labels/");
const QString en = QStringLiteral(":/labels/new_labels/EN/");

// The flags most rows carry; they differ from a default-constructed row's.
Row row(LabelsSettings::Sizes size, const QString &ruName = QString(),
        const QString &enName = QString(), bool flag1 = false, bool flag2 = false,
        bool flag3 = true, bool flag4 = false)
{
    // Every flag is overwritten, because this helper's defaults (flag1 false, flag3 true) differ
    // from the struct's (flag1 true, flag3 false). An omitted argument therefore takes the
    // helper's value, not the struct's.
    Row r;
    r.flag1 = flag1;
    r.flag2 = flag2;
    r.flag3 = flag3;
    r.flag4 = flag4;
    r.size = size;
    // An empty name leaves the path empty, which marks a row with no template. Example:
    // "KV-31_CE.png" gives ":/labels/new_labels/KV-31_CE.png", and "KV-31_EU.png" as enName gives
    // ":/labels/new_labels/EN/KV-31_EU.png".
    if (!ruName.isEmpty())
        r.ruImage = ru + ruName;
    if (!enName.isEmpty())
        r.enImage = en + enName;
    return r;
}

// Rows given only a Russian name keep an empty enImage. The few rows that pass all four flags
// explicitly do so to depart from the helper's defaults.
QMap<EDeviceType, Row> buildTable()
{
    using S = LabelsSettings;
    // One value shared by the many 31 x 31 rows without templates; each map entry stores its own
    // copy of it.
    const Row none31 = row(S::SIZE_31X31);
    return {
        {DEV_KV31, row(S::SIZE_31X31, "KV-31_CE.png", "KV-31_EU.png")},
        {DEV_KV32, row(S::SIZE_31X31, "KV-32_CE.png", "KV-32_EU.png")},
        {DEV_KV33_232, row(S::SIZE_31X31, "KV-33-232_CE.png", "KV-33-232_EU.png")},
        {DEV_KV33, row(S::SIZE_31X31, "KV-33-485_CE.png", "KV-33-485_EU.png")},
        {DEV_KV31_PQ, none31},
        {DEV_WQ1, row(S::SIZE_42X14, "WQ-1_CE.png", "WQ-1_EU.png")},
        {DEV_ZT71, row(S::SIZE_31X31, "ZT-71_CE.png")},
        {DEV_DX0707, row(S::SIZE_29X20, "DX0707_CE.png")},
        {DEV_ZP71, row(S::SIZE_42X14, "ZP-71_CE.png")},
        {DEV_KV41, row(S::SIZE_31X31, "KV-41_CE.png")},
        {DEV_BQ0707, row(S::SIZE_29X20, "BQ0707_CE.png")},
        {DEV_FY0707, row(S::SIZE_29X20, "FY0707_Ce.png")},
        {DEV_LW0707, row(S::SIZE_29X20)},
        {DEV_WQ2, row(S::SIZE_49X29, "WQ-2_CE.png", "WQ-2_EU.png")},
        {DEV_ZN71, row(S::SIZE_29X20, "ZN-71_CE.png")},
        {DEV_OPW, row(S::SIZE_29X20, {}, {}, false, true, true, false)},
        {DEV_DX0707_SELVO, row(S::SIZE_29X20)},
        {DEV_RV4, row(S::SIZE_29X20, "RV-4_CE.png", "RV-4_EU.png")},
        {DEV_GT1, row(S::SIZE_42X14, "GT-1_CE.png", "GT-1_EU.png")},
        {DEV_QOTR, none31},
        {DEV_DW1, none31},
        {DEV_CODE_22, none31},
        {DEV_HR1, row(S::SIZE_42X14)},
        {DEV_ZL71, row(S::SIZE_42X14, "ZL-71_CE.png")},
        {DEV_KV42, row(S::SIZE_31X31, "KV-42_CE.png")},
        {DEV_JZ0707, row(S::SIZE_29X20, "JZ0707_CE.png")},
        {DEV_RMHLTR, row(S::SIZE_29X20, {}, {}, false, true, true, true)},
        {DEV_DW2, row(S::SIZE_31X31, "DW-2_CE.png")},
        {DEV_MRQ1, none31},
        {DEV_ZT_TRIMOX, row(S::SIZE_42X14)},
        {DEV_CODE_32, none31},
        {DEV_CODE_33, none31},
        {DEV_CODE_34, none31},
        {DEV_CODE_35, none31},
        {DEV_HR1_DOT, row(S::SIZE_42X14)},
        {DEV_NK0707, row(S::SIZE_29X20)},
        {DEV_CODE_38, none31},
        {DEV_CODE_39, none31},
        {DEV_QOTR_MERCURY206, row(S::SIZE_31X31, "Mercury_206.png")},
        {DEV_QOTR_MERCURY20002, none31},
        {DEV_QOTR_TOPAZ10X, none31},
        {DEV_QOTR_MERCURY208, none31},
        {DEV_QOTR_MERCURY238, none31},
        {DEV_KV31_SELVO, none31},
        {DEV_HR2, row(S::SIZE_42X14)},
        {DEV_CODE_48, none31},
        {DEV_KV32R, none31},
        {DEV_OPW_V2, row(S::SIZE_29X20, {}, {}, false, true, true, false)},
        {DEV_QOTR_MERCURY234, none31},
        {DEV_JZ0707_SERIAL, row(S::SIZE_29X20)},
        {DEV_LW0708, row(S::SIZE_29X20, "LW0708_BZ.png")},
        {DEV_CODE_56, none31},
        {DEV_FSK_DONGLE, row(S::SIZE_31X31, {}, {}, false, false, false, false)},
        {DEV_NX1, row(S::SIZE_42X14)},
        {DEV_GT411, row(S::SIZE_42X14, "GT-411.png")},
        {DEV_KV33_V2_HIDDEN, none31},
        {DEV_KV31_V2, row(S::SIZE_31X31, "KV-31_CE.png", "KV-31_EU.png")},
        {DEV_SPBZIP, row(S::SIZE_31X31, "SpbZip.png")},
        {DEV_KV33_V2, none31},
        {DEV_PT0707, row(S::SIZE_29X20)},
        {DEV_ZN72, row(S::SIZE_29X20, "ZN-72_CE.png")},
    };
}

} // namespace

// Initialised dynamically before main. ru and en are defined earlier in this same file, so they
// are ready when buildTable() concatenates them.
const QMap<EDeviceType, LabelsSettings::LabelParameters> LabelsSettings::LABELS = buildTable();

QSizeF LabelsSettings::getPaperSize(Sizes size)
{
    // Every enumerator returns here; only an integer cast to Sizes from outside the enum reaches
    // the log line below.
    switch (size) {
    case SIZE_31X31:
        return {31, 31};
    case SIZE_42X14:
        return {42, 14};
    case SIZE_29X20:
        return {29, 20};
    case SIZE_49X29:
        return {49, 29};
    }
    // The raw integer is logged, then the first enumerator's 31 x 31 paper is returned, so a
    // caller always gets a usable size.
    qCDebug(lcLabels).noquote() << "Внимание! не определен размер этикетки для типа:" << int(size);
    return {31, 31};
}
