/*
 * Both commands go out only when connectedOrReported finds the page's device connected; otherwise
 * the page emits an error dialog and the caller gets false. sendAfterQuestion also asks the user,
 * and only an Ok answer sends.
 */
#include "guardedcommand.h"

#include "DevicesInterface.h"
#include "uiprompts.h"

namespace {

bool connectedOrReported(DevicesInterface *page)
{
    if (page->deviceConnected)
        return true;
    emit page->showDialog(DIALOG_ERROR, GuardedCommand::tr("Device not connected"));
    return false;
}

} // namespace

bool GuardedCommand::send(DevicesInterface *page, kv_cmd_e command)
{
    if (!connectedOrReported(page))
        return false;
    emit page->sendCommandToDevice(command);
    return true;
}

bool GuardedCommand::sendAfterQuestion(DevicesInterface *page, kv_cmd_e command, const QString &question)
{
    if (!connectedOrReported(page))
        return false;
    // Cancel is the default button, so pressing Return on the question sends nothing.
    const QMessageBox::StandardButton answer =
        UiPrompts::message(page, QMessageBox::Question, tr("Warning"), question,
                           QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return false;
    emit page->sendCommandToDevice(command);
    return true;
}
