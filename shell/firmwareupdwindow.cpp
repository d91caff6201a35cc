#include "firmwareupdwindow.h"

FirmwareUpdWindow::FirmwareUpdWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    hide();
}

void FirmwareUpdWindow::SetText(QString) {}

void FirmwareUpdWindow::SetPercentage(int) {}
