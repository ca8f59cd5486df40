#pragma once
// Exact fixed-point amount: a 64-bit integer counted in 1/10000.
// Weights, quantities and money travel as Currency end to end; never through double.

#include <QMetaType>
#include <QString>
#include <cstdint>
#include <optional>

class Currency
{
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t raw) { Currency c; c.m_raw = raw; return c; }
    static constexpr Currency fromInt(int64_t units) { return fromRaw(units * Scale); }
    // A value held with `scale` decimal places (Firebird's NUMERIC with scale -n gives n).
    // Extra places are rounded half away from zero.
    static Currency fromScaled(int64_t value, int decimals);

    // Parses "1234,56", "-0,5", "1.234,56" (thousands dots with a decimal comma), "1234.56"
    // (a lone point taken as the decimal mark). Nothing when the text is not a number
    // or has more than four decimals worth keeping... extra decimals are rounded.
    static std::optional<Currency> parse(const QString &text);
    // Like parse, but with the decimal point as the only decimal mark (SQL text).
    static std::optional<Currency> parseSql(const QString &text);

    constexpr int64_t raw() const { return m_raw; }
    int64_t toScaled(int decimals) const; // rounded half away from zero
    Currency rounded(int decimals) const { return fromScaled(toScaled(decimals), decimals); }
    int64_t truncatedUnits() const { return m_raw / Scale; }

    // "1234,5600" style text with a decimal comma and exactly `decimals` places,
    // optional thousands dots ("1.234,56").
    QString toString(int decimals = 4, bool thousands = false) const;
    // SQL number text with a decimal point and no trailing zeros ("1234.56", "0", "-0.5").
    QString toSql() const;
    double toDouble() const { return double(m_raw) / Scale; } // display and charts only

    constexpr bool isZero() const { return m_raw == 0; }
    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    Currency &operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    Currency &operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    // Product and quotient rounded half away from zero to 1/10000.
    Currency operator*(Currency o) const;
    Currency operator/(Currency o) const;
    constexpr auto operator<=>(const Currency &) const = default;

private:
    int64_t m_raw = 0;
};

// declared with the type, so that every use as a QVariant sees it first
Q_DECLARE_METATYPE(Currency)
