/*
 * Sends each user prompt (message box, open or save file choice, modal dialog run, text input)
 * through a replaceable handler. Each prompt first asks its handler; if one is set, the handler
 * answers instead of the Qt dialog, and its result is returned unchanged. Otherwise the standard
 * Qt dialog runs. Each setter replaces the one process-wide handler for its prompt until it is set
 * again. Setting an empty handler brings the Qt dialog back.
 */
#include "uiprompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>

namespace UiPrompts {
namespace {
MessageHandler &messageHandler()
{
    // A function-local static is built on first use, so a setter called during start-up never
    // meets an unconstructed handler.
    static MessageHandler handler;
    return handler;
}
FileHandler &fileHandler()
{
    static FileHandler handler;
    return handler;
}
ExecHandler &execHandler()
{
    static ExecHandler handler;
    return handler;
}
TextHandler &textHandler()
{
    static TextHandler handler;
    return handler;
}
} // namespace

// The handler is moved in and replaces the old one outright; no chain of handlers is kept.
void setMessageHandler(MessageHandler handler) { messageHandler() = std::move(handler); }
void setFileHandler(FileHandler handler) { fileHandler() = std::move(handler); }
void setExecHandler(ExecHandler handler) { execHandler() = std::move(handler); }
void setTextHandler(TextHandler handler) { textHandler() = std::move(handler); }

QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                    const QString &text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton)
{
    if (messageHandler())
        return messageHandler()(parent, icon, title, text, buttons);
    QMessageBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // With only standard buttons, exec() returns the value of the clicked StandardButton, so the
    // cast gives back the caller's button.
    return QMessageBox::StandardButton(box.exec());
}

QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                     const QString &filter)
{
    if (fileHandler())
        return fileHandler()(parent, false, caption, dir, filter);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                     const QString &filter)
{
    if (fileHandler())
        return fileHandler()(parent, true, caption, dir, filter);
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

int exec(QDialog *dialog)
{
    if (execHandler())
        return execHandler()(dialog);
    return dialog->exec();
}

std::optional<QString> text(QWidget *parent, const QString &title, const QString &label,
                            bool password)
{
    if (textHandler())
        return textHandler()(parent, title, label, password);
    bool ok = false;
    const QString value = QInputDialog::getText(
        parent, title, label, password ? QLineEdit::Password : QLineEdit::Normal, QString(), &ok);
    // ok is false when the user cancels, so a cancel gives nullopt, while an accepted empty entry
    // gives an empty string.
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace UiPrompts
