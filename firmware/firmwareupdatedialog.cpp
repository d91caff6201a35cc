/*
 * Shows the device's version and the offered version, each as "v<major>.<minor>" through a
 * translatable pattern, and reads back the skip box.
 */
#include "firmwareupdatedialog.h"
#include "ui_firmwareupdatedialog.h"

namespace {
QString versionText(std::pair<int, int> version)
{
    // With (6, 2) the untranslated pattern gives "v6.2".
    return FirmwareUpdateDialog::tr("v%1.%2").arg(version.first).arg(version.second);
}
} // namespace

FirmwareUpdateDialog::FirmwareUpdateDialog(std::pair<int, int> deviceVersion, std::pair<int, int> newVersion,
                                           QWidget *parent)
    : QDialog(parent), ui(new Ui::FirmwareUpdateDialog)
{
    ui->setupUi(this);
    ui->oldVersionLabel->setText(versionText(deviceVersion));
    ui->newVersionLabel->setText(versionText(newVersion));
}

FirmwareUpdateDialog::~FirmwareUpdateDialog()
{
    delete ui;
}

bool FirmwareUpdateDialog::getSkip() const
{
    // This is read after the dialog has closed, next to its result.
    return ui->skipCheck->isChecked();
}
