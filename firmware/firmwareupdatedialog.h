#pragma once
// The question put to the user when the catalogue holds a newer firmware for
// the connected device: both versions, a warning that the update starts at
// once, and a box to skip this version. The answer is the dialog's result
// (OK or anything else) together with getSkip().

#include <QDialog>

#include <utility>

namespace Ui {
class FirmwareUpdateDialog;
}

class FirmwareUpdateDialog : public QDialog
{
    Q_OBJECT

public:
    // Versions as (major, minor): the device's own first, the offered one second.
    FirmwareUpdateDialog(std::pair<int, int> deviceVersion, std::pair<int, int> newVersion,
                         QWidget *parent = nullptr);
    ~FirmwareUpdateDialog() override;

    bool getSkip() const;

private:
    Ui::FirmwareUpdateDialog *ui;
};
