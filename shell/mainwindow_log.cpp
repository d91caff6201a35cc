// Main window: the device's text output, messages to the user and the plain
// device commands of the information tab.
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTextCursor>

#include "DevicesInterface.h"
#include "deviceexchanger.h"
#include "fake_system.h"
#include "uiprompts.h"

namespace {

const QLatin1String kParamMarker("NorqKvP:");
const QLatin1String kParamPhrase("param id");

// Names the parameter id that a marked device line gives after "param id":
// "NorqKvP: param id 16 ..." becomes "NorqKvP: param id 16 [TRANS_PERIOD] ...".
// Only the id itself is annotated, never the same digits elsewhere in the line.
QString annotateParameterId(const QString &text)
{
    if (!text.contains(kParamMarker) || !text.contains(kParamPhrase))
        return text;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const QRegularExpressionMatch match = digits.match(text, text.indexOf(kParamPhrase) + kParamPhrase.size());
    if (!match.hasMatch())
        return text;
    bool ok = false;
    const int id = match.captured().toInt(&ok);
    const QString keyText = ok ? TextIDs.value(id) : QString();
    QString annotated = text;
    annotated.replace(match.capturedStart(), match.capturedLength(),
                      QStringLiteral("%1 [%2]").arg(match.captured(), keyText));
    return annotated;
}

} // namespace

void MainWindow::PrintfReceived(QString text)
{
    const int carriageReturn = text.indexOf(QLatin1Char('\r'));
    if (carriageReturn >= 0)
        text.remove(carriageReturn, 1);
    text = annotateParameterId(text);

    if (!text.isEmpty() && text.contains(QLatin1Char('\n'))) {
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yy hh:mm:ss"));
        ui->DeviceOutput->appendPlainText((QLatin1Char('[') + stamp + QLatin1String("]: ") + text).trimmed());
    }

    // Some pages show the device's output in a log of their own.
    if (m_currentPage)
        m_currentPage->appendDeviceText(text);

    if (m_autoscroll)
        ui->DeviceOutput->moveCursor(QTextCursor::End);
}

void MainWindow::showInTurn(std::function<void()> show)
{
    const bool linkHandling = m_exchanger && m_exchanger->isHandling();
    if (!linkHandling && m_waitingBoxes.isEmpty()) {
        show();
        return;
    }
    m_waitingBoxes.append(std::move(show));
    // Outside the link's handling those that wait go now, this one last.
    if (!linkHandling && !m_showingWaitingBoxes) {
        showWaitingBoxes();
        return;
    }
    if (!m_boxesPosted) {
        m_boxesPosted = true;
        QMetaObject::invokeMethod(this, &MainWindow::showWaitingBoxes, Qt::QueuedConnection);
    }
}

void MainWindow::showWaitingBoxes()
{
    m_boxesPosted = false;
    // A box of this loop is open: the loop goes on once it is closed.
    if (m_showingWaitingBoxes)
        return;
    if (m_exchanger && m_exchanger->isHandling()) {
        m_boxesPosted = true;
        QMetaObject::invokeMethod(this, &MainWindow::showWaitingBoxes, Qt::QueuedConnection);
        return;
    }
    m_showingWaitingBoxes = true;
    // The one open stays first until it is closed, so whatever comes
    // meanwhile waits behind it.
    while (!m_waitingBoxes.isEmpty()) {
        const std::function<void()> show = m_waitingBoxes.first();
        show();
        m_waitingBoxes.removeFirst();
    }
    m_showingWaitingBoxes = false;
}

void MainWindow::showDialogWindow(EDialogType type, QString text)
{
    showInTurn([this, type, text] { showDialogNow(type, text); });
}

void MainWindow::showDialogNow(EDialogType type, const QString &text)
{
    if (type == DIALOG_ERROR)
        emit stopLoading();
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    switch (type) {
    case DIALOG_NONE: title = tr("Unkwown"); break;
    case DIALOG_INFORMATION:
        icon = QMessageBox::Information;
        title = tr("Infomation");
        break;
    case DIALOG_WARNING:
        icon = QMessageBox::Warning;
        title = tr("Warning");
        break;
    case DIALOG_ERROR:
        icon = QMessageBox::Critical;
        title = tr("Error");
        break;
    default: break;
    }
    UiPrompts::message(this, icon, title, text, QMessageBox::Ok);
}

void MainWindow::DeviceExchangerError(QString text)
{
    showInTurn([this, text] { showExchangeErrorNow(text); });
}

void MainWindow::showExchangeErrorNow(const QString &text)
{
    emit stopLoading();
    UiPrompts::message(this, QMessageBox::Critical, tr("Error"), text, QMessageBox::Ok);
}

void MainWindow::onCommandAnswer(kv_cmd_e command, kv_cmd_result_e result)
{
    if (command == CMD_CLEAR_BLACK_BOX && result == CMD_RESULT_SUCCESS)
        showDialogWindow(DIALOG_INFORMATION, tr("Black Box cleared!"));
}

void MainWindow::resetKeys()
{
    m_exchanger->SendCommand(CMD_RESET_KEYS);
    m_exchanger->LoadKeys();
}
