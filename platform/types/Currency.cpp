/*
 * Does the arithmetic and text conversion of an amount whose raw integer counts 1/10000. Both
 * parsers only split the text into sign, integer and fraction digits, and one shared routine
 * checks range and rounds. Scale reductions, products and quotients share one rounding division.
 * Text output works on an unsigned magnitude, so even the lowest 64-bit value can lose its sign
 * without overflow.
 */
#include "Currency.h"

namespace {

int64_t pow10(int n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Divides rounding half away from zero.
int64_t divRound(__int128 num, __int128 den)
{
    // The sign moves to the numerator, so testing num alone gives the sign of the quotient.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0)
        r = -r;
    // Compares the remainder with half the divisor in integers: -25 / 10 gives q = -2 and r = 5,
    // and 10 >= 10 makes it -3.
    if (2 * r >= den)
        q += (num < 0 ? -1 : 1);
    return int64_t(q);
}

std::optional<Currency> parseDigits(const QString &intPart, const QString &fracPart, bool negative)
{
    // One side is enough: ",5" is 0.5, but "-" or "," alone is no number.
    if (intPart.isEmpty() && fracPart.isEmpty())
        return std::nullopt;
    __int128 value = 0;
    for (QChar c : intPart) {
        if (!c.isDigit())
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        // Checked at each digit, so a long text cannot overflow the accumulator.
        if (value > (__int128(INT64_MAX) / Currency::Scale))
            return std::nullopt;
    }
    value *= Currency::Scale;
    int64_t frac = 0;
    int places = 0;
    bool roundUp = false;
    for (QChar c : fracPart) {
        if (!c.isDigit())
            return std::nullopt;
        if (places < 4) {
            frac = frac * 10 + (c.unicode() - '0');
            ++places;
        } else if (places == 4) {
            // The fifth decimal alone decides the rounding: "1,23456" gives frac 2345 and becomes
            // raw 12346.
            roundUp = (c.unicode() - '0') >= 5;
            ++places;
        }
    }
    while (places < 4) {
        frac *= 10;
        ++places;
    }
    value += frac + (roundUp ? 1 : 0);
    // Checked again because the fraction or its rounding can pass a limit the integer part just
    // met.
    if (value > INT64_MAX)
        return std::nullopt;
    return Currency::fromRaw(negative ? -int64_t(value) : int64_t(value));
}

} // namespace

Currency Currency::fromScaled(int64_t value, int decimals)
{
    if (decimals == 4)
        return fromRaw(value);
    if (decimals < 4)
        return fromRaw(value * pow10(4 - decimals));
    return fromRaw(divRound(value, pow10(decimals - 4)));
}

int64_t Currency::toScaled(int decimals) const
{
    if (decimals == 4)
        return m_raw;
    if (decimals > 4)
        return m_raw * pow10(decimals - 4);
    return divRound(m_raw, pow10(4 - decimals));
}

std::optional<Currency> Currency::parse(const QString &input)
{
    QString t = input.trimmed();
    bool negative = false;
    if (t.startsWith(u'-')) {
        negative = true;
        t.remove(0, 1);
    } else if (t.startsWith(u'+')) {
        t.remove(0, 1);
    }
    // With two commas the earlier one stays in intPart, where parseDigits refuses it.
    const qsizetype comma = t.lastIndexOf(u',');
    QString intPart, fracPart;
    if (comma >= 0) {
        intPart = t.left(comma);
        fracPart = t.mid(comma + 1);
        intPart.remove(u'.');
    } else if (t.count(u'.') == 1) {
        // "1.234" is therefore 1.234, while "1.234.567" has two points and reads as 1234567.
        const qsizetype dot = t.indexOf(u'.');
        intPart = t.left(dot);
        fracPart = t.mid(dot + 1);
    } else {
        intPart = t;
        intPart.remove(u'.');
    }
    return parseDigits(intPart, fracPart, negative);
}

std::optional<Currency> Currency::parseSql(const QString &input)
{
    QString t = input.trimmed();
    bool negative = false;
    if (t.startsWith(u'-')) {
        negative = true;
        t.remove(0, 1);
    }
    const qsizetype dot = t.indexOf(u'.');
    if (dot < 0)
        return parseDigits(t, QString(), negative);
    return parseDigits(t.left(dot), t.mid(dot + 1), negative);
}

QString Currency::toString(int decimals, bool thousands) const
{
    const int64_t scaled = toScaled(decimals);
    // The sign is taken after rounding, so -0.004 at two decimals prints "0,00" without a minus.
    const bool negative = scaled < 0;
    const uint64_t mag = negative ? uint64_t(0) - uint64_t(scaled) : uint64_t(scaled);
    const uint64_t div = uint64_t(pow10(decimals));
    QString intText = QString::number(mag / div);
    if (thousands) {
        for (qsizetype i = intText.size() - 3; i > 0; i -= 3)
            intText.insert(i, u'.');
    }
    QString out = negative ? QStringLiteral("-") + intText : intText;
    if (decimals > 0)
        out += u',' + QString::number(mag % div).rightJustified(decimals, u'0');
    return out;
}

QString Currency::toSql() const
{
    const bool negative = m_raw < 0;
    const uint64_t mag = negative ? uint64_t(0) - uint64_t(m_raw) : uint64_t(m_raw);
    QString out = QString::number(mag / Scale);
    uint64_t frac = mag % Scale;
    if (frac) {
        QString f = QString::number(frac).rightJustified(4, u'0');
        while (f.endsWith(u'0'))
            f.chop(1);
        out += u'.' + f;
    }
    return negative ? QStringLiteral("-") + out : out;
}

Currency Currency::operator*(Currency o) const
{
    // The raw product counts 1/10^8: 1.5 * 2.5 is 375000000, divided back to 37500.
    return fromRaw(divRound(__int128(m_raw) * o.m_raw, Scale));
}

Currency Currency::operator/(Currency o) const
{
    // Division by zero yields zero.
    if (o.m_raw == 0)
        return Currency();
    return fromRaw(divRound(__int128(m_raw) * Scale, o.m_raw));
}
