#pragma once
// Asks for the inspection date of a meter module. It does not touch the
// parameter images; the caller stores the date after acceptance.

#include <QDate>
#include <QDialog>

class QDateEdit;
class QDialogButtonBox;
class QLabel;

class InspectionDateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit InspectionDateDialog(QWidget *parent = nullptr);

    QDate getData() const;

private:
    QDialogButtonBox *buttonBox;
    QDateEdit *dateEdit;
    QLabel *label;
};
