#pragma once

// Exact decimal numbers: amounts as the server's decimal and money hold them.
//
// A double cannot hold 0.1, so amounts added double by double drift: 10.50 + 0.10 + 0.20 gives
// 10.799999999999999, a hair above a credit line of 10.80. A Decimal is a whole count of
// 10^-scale with at most 38 digits, as the server's decimal(p, s) is; money is a Decimal of four
// places. Wherever the program adds, compares or divides amounts it has read, it does so here.
//
// - fromDouble(x) reads a double as the decimal it was written as: its shortest text that reads
//   back as the same double (0.1 is 0.1, 10.5 is 10.5). An amount read from the database or a
//   box is thus the amount that was stored or typed, not its binary neighbour.
// - fromText reads a plain number ("10.50", " -0.5 "): blanks around it, a sign, digits with at
//   most one ".", and (unless refused) an exponent ("1.5E3"); no thousands separators.
// - Sums, differences and products are exact. A quotient is cut at the scale asked (the server
//   cuts a decimal division), or rounded half away from zero when asked so.
// - More than 38 digits: the operators throw ValueError::Overflow, the checked forms answer
//   nothing. A product or sum that has more places than fit loses the last places first
//   (rounded), as the server's result type does.
// - toDouble() is the double nearest the exact value: equal decimals give equal doubles and a
//   larger decimal never a smaller double, so two exact amounts compare as doubles as they do as
//   decimals (up to 15 significant digits, where every decimal has its own double).
// - money() rounds half away from zero to four places, as a value stored in money is.

#include <QString>
#include <QStringView>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

namespace values {

class Decimal
{
public:
    __extension__ using Units = __int128;
    static constexpr int maxDigits = 38;
    enum class Rounding { HalfAwayFromZero, Truncate };

    constexpr Decimal() = default;
    explicit constexpr Decimal(std::int64_t whole) : m_units(whole) { }

    // units × 10^-scale; nothing past 38 digits or a scale outside 0..38.
    static std::optional<Decimal> fromUnits(Units units, int scale);
    static std::optional<Decimal> fromDouble(double value);
    // The same for an amount that must be one: throws ValueError::Overflow for inf, NaN or a
    // value past 38 digits.
    static Decimal exact(double value);
    static std::optional<Decimal> fromText(QStringView text, bool allowExponent = true);
    static std::optional<Decimal> fromLatin1(const char *text, qsizetype size,
                                             bool allowExponent = true);
    // A number (integer or double) or a text that reads as one; nothing for NULL or anything else.
    static std::optional<Decimal> fromVariant(const QVariant &value);

    Units units() const { return m_units; }
    int scale() const { return m_scale; }
    // The server's precision of the value: its digits, at least its scale, at least 1.
    int precision() const;
    int signum() const { return m_units < 0 ? -1 : m_units > 0 ? 1 : 0; }
    bool isZero() const { return m_units == 0; }
    Decimal negated() const;

    // The value at `scale` places; nothing when it needs more than 38 digits.
    std::optional<Decimal> rescaled(int scale,
                                    Rounding rounding = Rounding::HalfAwayFromZero) const;
    // Four places, rounded half away from zero, as money keeps an amount.
    Decimal money() const;
    double toDouble() const;
    // Plain text with the value's own places: "-10.50", "0.3", "428571428.571428".
    QString toString() const;
    // The whole value, when it has no fraction and fits 64 bits.
    std::optional<std::int64_t> toInt64() const;

    static std::optional<Decimal> checkedAdd(const Decimal &a, const Decimal &b);
    static std::optional<Decimal> checkedSubtract(const Decimal &a, const Decimal &b);
    static std::optional<Decimal> checkedMultiply(const Decimal &a, const Decimal &b);
    // a / b at `scale` places (b is not zero); nothing past 38 digits.
    static std::optional<Decimal> checkedDivide(const Decimal &a, const Decimal &b, int scale,
                                                Rounding rounding = Rounding::Truncate);
    // What is left of a after taking b from it as often as it goes (the sign of a; b not zero).
    static std::optional<Decimal> checkedModulo(const Decimal &a, const Decimal &b);

    friend Decimal operator+(const Decimal &a, const Decimal &b);
    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend Decimal operator*(const Decimal &a, const Decimal &b);
    Decimal operator-() const { return negated(); }
    Decimal &operator+=(const Decimal &b) { return *this = *this + b; }
    Decimal &operator-=(const Decimal &b) { return *this = *this - b; }

    // By value: 10.5 equals 10.50.
    friend std::strong_ordering operator<=>(const Decimal &a, const Decimal &b);
    friend bool operator==(const Decimal &a, const Decimal &b) { return (a <=> b) == 0; }

private:
    constexpr Decimal(Units units, int scale) : m_units(units), m_scale(scale) { }
    // Fits the value in 38 digits and 38 places by giving up places, rounded; nothing when the
    // whole part alone is too long.
    static std::optional<Decimal> fitted(Units units, int scale);

    Units m_units = 0;
    int m_scale = 0;
};

} // namespace values
