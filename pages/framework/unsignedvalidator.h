#pragma once
// Accepts decimal digits whose value stays within a maximum, such as a meter
// address that must fit 32 bits: a typo can no longer turn into another,
// smaller number when it is stored.

#include <QValidator>

#include <cstdint>

class UnsignedValidator : public QValidator
{
    Q_OBJECT

public:
    explicit UnsignedValidator(uint64_t maximum, QObject *parent = nullptr);

    uint64_t maximum() const { return m_maximum; }
    State validate(QString &input, int &pos) const override;

    // The value of `text` when it is such a number, else nothing.
    static bool parse(const QString &text, uint64_t maximum, uint64_t *value);

private:
    uint64_t m_maximum;
};
