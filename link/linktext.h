#pragma once
// A text the link tells the user about a firmware transfer, kept as its
// source and arguments so that it can be worded again after a language
// switch. Sources are translated in the link's context ("DeviceExchanger");
// a source the catalogue does not hold stays as it is.

#include <QString>
#include <QStringList>

#include <cstdint>

class LinkText
{
public:
    LinkText() = default;
    // `source` is a string literal, marked for translation where it is given.
    explicit LinkText(const char *source) : m_source(source) {}

    // Fills the lowest placeholder left, as QString::arg() does.
    LinkText &arg(qint64 value);
    // The same with a one-byte code of the protocol, written as 0x2A.
    LinkText &argCode(uint8_t code);
    // Text put after the worded source as it is (a name never translated).
    LinkText &append(const QString &tail);

    bool isEmpty() const { return m_source == nullptr; }
    // A one-byte code of the protocol as the texts write it: 0x2A.
    static QString codeText(uint8_t code);
    QString worded() const;

private:
    const char *m_source = nullptr;
    QStringList m_args;
    QString m_tail;
};
