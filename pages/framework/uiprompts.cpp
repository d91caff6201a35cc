/*
 * Sends each modal prompt to the handler installed for its kind, or shows the real Qt widget when
 * none is installed. Each handler type has its own function-local static slot, created on first
 * use. An empty std::function tests false, so setting an empty handler brings the widget back.
 */
#include "uiprompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>

namespace UiPrompts {
namespace {
// One handler of each kind for the whole program; empty means the real widget.
template <class Handler>
Handler &installed()
{
    // Each template instantiation has its own static, so the four handler kinds never share a
    // slot.
    static Handler handler;
    return handler;
}
} // namespace

void setMessageHandler(MessageHandler handler) { installed<MessageHandler>() = std::move(handler); }
void setFileHandler(FileHandler handler) { installed<FileHandler>() = std::move(handler); }
void setExecHandler(ExecHandler handler) { installed<ExecHandler>() = std::move(handler); }
void setTextHandler(TextHandler handler) { installed<TextHandler>() = std::move(handler); }

QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                    const QString &text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton)
{
    // The handler is not given defaultButton, and whatever it answers is returned unchanged.
    if (installed<MessageHandler>())
        return installed<MessageHandler>()(parent, icon, title, text, buttons);
    QMessageBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // exec returns the clicked standard button as an int, which is cast back here.
    return QMessageBox::StandardButton(box.exec());
}

QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                     const QString &filter)
{
    if (installed<FileHandler>())
        return installed<FileHandler>()(parent, false, caption, dir, filter);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                     const QString &filter, bool confirmOverwrite)
{
    // A handler learns only that this is a save; confirmOverwrite is not passed to it.
    if (installed<FileHandler>())
        return installed<FileHandler>()(parent, true, caption, dir, filter);
    // Empty options keep the dialog's usual overwrite question, and DontConfirmOverwrite turns it
    // off.
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr,
                                        confirmOverwrite ? QFileDialog::Options()
                                                         : QFileDialog::DontConfirmOverwrite);
}

int exec(QDialog *dialog)
{
    if (installed<ExecHandler>())
        return installed<ExecHandler>()(dialog);
    return dialog->exec();
}

std::optional<QString> text(QWidget *parent, const QString &title, const QString &label,
                            bool password)
{
    if (installed<TextHandler>())
        return installed<TextHandler>()(parent, title, label, password);
    // ok tells a cancel apart from an accepted empty entry, which is returned as an empty string.
    bool ok = false;
    const QString value = QInputDialog::getText(
        parent, title, label, password ? QLineEdit::Password : QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace UiPrompts
