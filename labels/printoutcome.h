#pragma once

#include <QString>

// Whether a label page went out to the printer, and if not, why (a text for
// the user).
struct PrintOutcome
{
    bool printed = false;
    QString reason;

    explicit operator bool() const { return printed; }
    static PrintOutcome done() { return {true, QString()}; }
    static PrintOutcome failed(const QString &why) { return {false, why}; }
};
