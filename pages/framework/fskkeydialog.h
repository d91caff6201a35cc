#pragma once
// Asks for the 8-byte key of an FSK radio link. It does not touch the
// parameter images; the caller stores the key after acceptance.

#include <QByteArray>
#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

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
