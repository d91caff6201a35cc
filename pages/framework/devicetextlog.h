#pragma once
// The log box of a page that shows the device's text output: every piece of
// text becomes a paragraph of its own, taken as plain text; the box follows
// the newest line while its scroll bar's handle was last dragged to the end.

#include <QObject>
#include <QString>

class QPlainTextEdit;

class DeviceTextLog : public QObject
{
    Q_OBJECT

public:
    // Makes `box` read-only and unwrapped; lives as long as the box.
    explicit DeviceTextLog(QPlainTextEdit *box);

    void append(const QString &text);
    // Empties the box; the follow flag stays as it is.
    void clear();
    bool autoscroll() const { return m_autoscroll; }

private slots:
    // Only a drag of the handle changes the flag; wheel and arrows do not.
    void setAtoscroll(int position);

private:
    QPlainTextEdit *m_box;
    bool m_autoscroll = true;
};
