/*
 * Turns a page's plain-text box into the device log. append adds each piece as its own paragraph
 * and jumps to the end only while following. Dragging the scroll bar handle decides whether it
 * follows.
 */
#include "devicetextlog.h"
#include "logbox.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

DeviceTextLog::DeviceTextLog(QPlainTextEdit *box) : QObject(box), m_box(box)
{
    m_box->setReadOnly(true);
    m_box->setLineWrapMode(QPlainTextEdit::NoWrap);
    configureLogBox(m_box);
    connect(m_box->verticalScrollBar(), &QScrollBar::sliderMoved, this, &DeviceTextLog::setAtoscroll);
}

void DeviceTextLog::append(const QString &text)
{
    // Device text is shown as it came, never read as markup.
    m_box->appendPlainText(text);
    if (m_autoscroll)
        m_box->moveCursor(QTextCursor::End);
}

void DeviceTextLog::clear()
{
    m_box->clear();
}

void DeviceTextLog::setAtoscroll(int position)
{
    m_autoscroll = position == m_box->verticalScrollBar()->maximum();
}
