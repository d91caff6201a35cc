/*
 * Checks unsigned decimal text against a maximum and parses it, digit by digit.
 */
#include "unsignedvalidator.h"

UnsignedValidator::UnsignedValidator(uint64_t maximum, QObject *parent)
    : QValidator(parent), m_maximum(maximum)
{
}

bool UnsignedValidator::parse(const QString &text, uint64_t maximum, uint64_t *value)
{
    if (text.isEmpty())
        return false;
    uint64_t result = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
        const uint64_t digit = uint64_t(c.unicode() - u'0');
        // Rejects before multiplying. With maximum 255 and result 25, digit 6 gives (249)/10 = 24
        // and is refused, while digit 5 gives 25 and is accepted.
        if (result > (maximum - digit) / 10)
            return false;
        result = result * 10 + digit;
    }
    *value = result;
    return true;
}

QValidator::State UnsignedValidator::validate(QString &input, int &) const
{
    // Empty text is Intermediate, so the field can be cleared while typing.
    if (input.isEmpty())
        return Intermediate;
    uint64_t value = 0;
    return parse(input, m_maximum, &value) ? Acceptable : Invalid;
}
