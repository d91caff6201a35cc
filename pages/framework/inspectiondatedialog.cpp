/*
 * Builds a one-date dialog on the shared single-value layout, with the date edit clamped to the
 * storable range; getData returns whatever date the edit holds, for the caller to store after
 * acceptance.
 */
#include "inspectiondatedialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>

#include "singlevaluedialog.h"

namespace {

// INSPECTION_DATE stores the year as an offset from 2020 in one byte.
const QDate kFirstInspectionDate(2020, 1, 1);
const QDate kLastInspectionDate(2254, 1, 1);

} // namespace

InspectionDateDialog::InspectionDateDialog(QWidget *parent) : QDialog(parent)
{
    buttonBox = SingleValueDialog::makeButtons(this);
    dateEdit = new QDateEdit(this);
    dateEdit->setDateRange(kFirstInspectionDate, kLastInspectionDate);
    // Until the user picks a date, the edit shows the first day of the range.
    dateEdit->setDate(kFirstInspectionDate);
    label = new QLabel(tr("Inspection date:"), this);
    SingleValueDialog::layOut(this, label, dateEdit, buttonBox);
    setWindowTitle(tr("Change inspection date"));
}

QDate InspectionDateDialog::getData() const
{
    return dateEdit->date();
}
