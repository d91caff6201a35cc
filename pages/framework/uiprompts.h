#pragma once
// Every modal question the main window asks goes through here, so headless
// tests can answer message boxes, file dialogs, modal dialogs and text prompts
// without a user. An empty handler restores the real modal widget.

#include <QMessageBox>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace UiPrompts {

using MessageHandler = std::function<QMessageBox::StandardButton(
    QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
    QMessageBox::StandardButtons buttons)>;
using FileHandler = std::function<QString(QWidget *parent, bool save, const QString &caption,
                                          const QString &dir, const QString &filter)>;
using ExecHandler = std::function<int(QDialog *dialog)>;
using TextHandler = std::function<std::optional<QString>(
    QWidget *parent, const QString &title, const QString &label, bool password)>;

void setMessageHandler(MessageHandler handler);
void setFileHandler(FileHandler handler);
void setExecHandler(ExecHandler handler);
void setTextHandler(TextHandler handler);

// `defaultButton` is what Return presses in the real box; NoButton lets the
// box choose.
QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                    const QString &text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                     const QString &filter);
// `confirmOverwrite` false: the dialog does not ask about an existing file,
// for a caller that asks itself about the name it will really write.
QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                     const QString &filter, bool confirmOverwrite = true);
// Runs the dialog modally (QDialog::exec) unless a handler answers for it.
int exec(QDialog *dialog);
// Asks for one line of text; nullopt when the user cancels.
std::optional<QString> text(QWidget *parent, const QString &title, const QString &label,
                            bool password);

} // namespace UiPrompts
