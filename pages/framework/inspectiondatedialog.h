#pragma once
// Two small modal dialogs that each ask for one value: the inspection date of
// a meter module and the key of an FSK radio link. Neither touches the
// parameter images; the caller stores the value after acceptance.

#include <QByteArray>
#include <QDate>
#include <QDialog>

class QDateEdit;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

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

class FskKeyDialog : public QDialog
{
    Q_OBJECT

public:
    explicit FskKeyDialog(QWidget *parent = nullptr);

    // Shows the bytes as upper-case hex digits, all selected.
    void setKey(const QByteArray &key);
    // The typed digits, two per byte in the order typed. A trailing odd digit
    // is dropped, so an incomplete entry is always shorter than the full key
    // and never decodes into shifted bytes.
    QByteArray getData() const;

private:
    QDialogButtonBox *buttonBox;
    QLineEdit *lineEdit;
    QLabel *label;
};
