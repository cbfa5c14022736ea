/*
 * Does exact decimal arithmetic on a signed 128-bit count and a number of decimal places. Text,
 * and doubles that are not whole numbers of moderate size, go through one parser into fitted,
 * which also receives sums, products and quotients and trims places until the result is in range.
 * The code relies on a count staying below 10^38 in magnitude and a scale staying in 0..38:
 * negation, the power table and the text buffer depend on it. The checked functions answer nothing
 * on failure, while the operators, exact and money throw ValueError::Overflow.
 */
#include "platform/values/decimal.h"

#include "platform/values/value_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace values {

namespace {

using Units = Decimal::Units;
__extension__ using UUnits = unsigned __int128;

// The table ends at 10^38 because that is the largest power of ten a signed 128-bit integer holds;
// one more entry would overflow while the table is built.
constexpr std::array<Units, 39> powersOfTen = [] {
    std::array<Units, 39> p {};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

// 10^38: one more than the largest 38-digit count.
constexpr Units limit = powersOfTen[38];

// Negates in unsigned arithmetic, because the lowest 128-bit value has no positive counterpart in
// Units.
UUnits magnitude(Units u)
{
    return u < 0 ? UUnits(0) - UUnits(u) : UUnits(u);
}

// Zero counts as one digit. The bound of 39 keeps the index inside powersOfTen for counts of 10^38
// or more.
int digitsOf(Units u)
{
    const UUnits m = magnitude(u);
    int n = 1;
    while (n < 39 && m >= UUnits(powersOfTen[std::size_t(n)]))
        ++n;
    return n;
}

// u / d (d > 0), cut or rounded half away from zero.
Units divided(Units u, Units d, Decimal::Rounding rounding)
{
    Units q = u / d;
    const Units rem = u % d;
    if (rounding == Decimal::Rounding::HalfAwayFromZero) {
        const UUnits r = magnitude(rem);
        // Comparing r with d - r instead of 2 * r with d avoids overflow, and r is below d, so the
        // subtraction cannot wrap. For 25 / 10, r is 5 and 5 >= 5 moves q from 2 to 3. The step
        // takes its sign from u, because q has none when it is 0: -5 / 10 gives -1.
        if (r >= UUnits(d) - r)
            q += u < 0 ? -1 : 1;
    }
    return q;
}

// Multiplies u by 10^places and answers false when the product leaves 128 bits. A true answer does
// not mean the count is below limit; rescaled and fitted test that separately. places must not be
// negative. u is passed by value, so out may be the very variable given as u.
bool scaledUp(Units u, int places, Units &out)
{
    if (places > 38)
        return u == 0 ? (out = 0, true) : false;
    return !__builtin_mul_overflow(u, powersOfTen[std::size_t(places)], &out);
}

// Reads sign, digits, one point and an optional exponent; blanks around. Digits beyond what
// 38 places hold make the text no Decimal.
template<typename Char>
std::optional<Decimal> parse(const Char *p, const Char *end, bool allowExponent)
{
    const auto blank = [](Char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    };
    while (p < end && blank(*p))
        ++p;
    while (end > p && blank(end[-1]))
        --end;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    Units units = 0;
    int digits = 0; // significant digits kept in units
    int fraction = 0;
    bool any = false, point = false;
    for (; p < end; ++p) {
        const Char c = *p;
        if (c >= '0' && c <= '9') {
            any = true;
            if (point)
                ++fraction;
            // Leading zeros do not use up the 38 digits, but those after the point have already
            // counted as places: "0.001" gives units 1 with fraction 3.
            if (units == 0 && c == '0')
                continue;
            // Stopping at the 39th digit keeps units below 10^38, so the multiplication that
            // follows cannot overflow.
            if (++digits > Decimal::maxDigits)
                return std::nullopt;
            units = units * 10 + (c - '0');
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any)
        return std::nullopt;
    int exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        if (!allowExponent)
            return std::nullopt;
        ++p;
        bool negativeExponent = false;
        if (p < end && (*p == '+' || *p == '-'))
            negativeExponent = *p++ == '-';
        // Both "1e" and "1e+" end here, since an exponent needs at least one digit.
        if (p == end)
            return std::nullopt;
        for (; p < end && *p >= '0' && *p <= '9'; ++p) {
            exponent = exponent * 10 + (*p - '0');
            // Stopping early keeps a long run of exponent digits from overflowing the int.
            if (exponent > 1000)
                return std::nullopt;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (p != end)
        return std::nullopt;
    // "1.5E3" has units 15, fraction 1 and exponent 3, so scale is -2 and units becomes 1500 at
    // scale 0. fromUnits refuses a negative scale, so it has to be worked into the count first.
    int scale = fraction - exponent;
    if (scale < 0) {
        if (!scaledUp(units, -scale, units))
            return std::nullopt;
        scale = 0;
    }
    if (negative)
        units = -units;
    return Decimal::fromUnits(units, scale);
}

} // namespace

std::optional<Decimal> Decimal::fromUnits(Units units, int scale)
{
    if (scale < 0)
        return std::nullopt;
    return fitted(units, scale);
}

std::optional<Decimal> Decimal::fitted(Units units, int scale)
{
    // Places beyond what fits are rounded off; the whole part must fit as it is.
    while (scale > maxDigits || magnitude(units) >= UUnits(limit)) {
        // With no places left, dropping another digit would change the size of the whole part, so
        // the value is refused.
        if (scale == 0)
            return std::nullopt;
        units = divided(units, 10, Rounding::HalfAwayFromZero);
        --scale;
    }
    return Decimal(units, scale);
}

std::optional<Decimal> Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // The bound lies just under 2^63, so the cast stays in range. Larger whole doubles take the
    // way through text.
    if (value == std::trunc(value) && std::fabs(value) < 9.2e18)
        return Decimal(std::int64_t(value));
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        return std::nullopt;
    // to_chars may pick the exponent form, such as 1e+20, so the exponent has to be allowed here.
    return parse<char>(buffer, end, true);
}

Decimal Decimal::exact(double value)
{
    if (const auto d = fromDouble(value))
        return *d;
    throw ValueError(ValueError::Overflow);
}

std::optional<Decimal> Decimal::fromText(QStringView text, bool allowExponent)
{
    return parse<char16_t>(reinterpret_cast<const char16_t *>(text.utf16()),
                           reinterpret_cast<const char16_t *>(text.utf16()) + text.size(),
                           allowExponent);
}

std::optional<Decimal> Decimal::fromLatin1(const char *text, qsizetype size, bool allowExponent)
{
    return parse<char>(text, text + size, allowExponent);
}

std::optional<Decimal> Decimal::fromVariant(const QVariant &value)
{
    // A null variant that still carries a number type would convert to 0, so it is turned away
    // before the type is looked at.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::UInt:
    case QMetaType::UShort:
        return Decimal(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::QString:
        return fromText(value.toString());
    default:
        return std::nullopt;
    }
}

int Decimal::precision() const
{
    // 0.05 is count 5 at scale 2: one digit, but a precision of 2.
    return std::max(digitsOf(m_units), std::max(m_scale, 1));
}

Decimal Decimal::negated() const
{
    return Decimal(-m_units, m_scale);
}

std::optional<Decimal> Decimal::rescaled(int scale, Rounding rounding) const
{
    if (scale < 0 || scale > maxDigits)
        return std::nullopt;
    if (scale >= m_scale) {
        Units units = 0;
        // The count can fit 128 bits and still have 39 digits, so the limit is tested as well.
        if (!scaledUp(m_units, scale - m_scale, units) || magnitude(units) >= UUnits(limit))
            return std::nullopt;
        return Decimal(units, scale);
    }
    // The divisor is at least 10 here, so rounding up cannot carry the count to 10^38. 10.555 at
    // two places is 10555 / 10, which rounds to 1056, or 10.56.
    return Decimal(divided(m_units, powersOfTen[std::size_t(m_scale - scale)], rounding), scale);
}

Decimal Decimal::money() const
{
    if (const auto four = rescaled(4))
        return *four;
    throw ValueError(ValueError::Overflow);
}

double Decimal::toDouble() const
{
    // Both a count below 2^53 and a power of ten up to 10^22 are exact doubles: one division
    // rounds correctly. Anything else goes through the text, which from_chars rounds correctly.
    static constexpr double exactPowers[]
        = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (magnitude(m_units) <= (UUnits(1) << 53) && m_scale <= 22)
        return double(std::int64_t(m_units)) / exactPowers[m_scale];
    const QByteArray text = toString().toLatin1();
    double value = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), value);
    return value;
}

QString Decimal::toString() const
{
    char digits[48];
    int n = 0;
    UUnits m = magnitude(m_units);
    do {
        digits[n++] = char('0' + int(m % 10));
        m /= 10;
    } while (m != 0);
    // Digits are stored last first. Padding until there are more digits than places puts a zero
    // before the point: count 5 at scale 2 becomes "0.05".
    while (n <= m_scale)
        digits[n++] = '0';
    QString text;
    text.reserve(n + 2);
    if (m_units < 0)
        text += u'-';
    for (int i = n - 1; i >= 0; --i) {
        text += QLatin1Char(digits[i]);
        // The test for 0 keeps a value without places from ending in a point.
        if (i == m_scale && i != 0)
            text += u'.';
    }
    return text;
}

std::optional<std::int64_t> Decimal::toInt64() const
{
    // Zeros after the point do not count as a fraction: 10.00 is 1000 % 100 == 0 and gives 10.
    if (m_units % powersOfTen[std::size_t(m_scale)] != 0)
        return std::nullopt;
    const Units whole = m_units / powersOfTen[std::size_t(m_scale)];
    if (whole < std::numeric_limits<std::int64_t>::min()
        || whole > std::numeric_limits<std::int64_t>::max())
        return std::nullopt;
    return std::int64_t(whole);
}

std::optional<Decimal> Decimal::checkedAdd(const Decimal &a, const Decimal &b)
{
    // At the larger scale both counts use the same unit: 10.50 + 0.1 becomes 1050 + 10 = 1060, or
    // 10.60.
    const int scale = std::max(a.m_scale, b.m_scale);
    Units x = 0, y = 0, sum = 0;
    if (!scaledUp(a.m_units, scale - a.m_scale, x) || !scaledUp(b.m_units, scale - b.m_scale, y)
        || __builtin_add_overflow(x, y, &sum))
        return std::nullopt;
    return fitted(sum, scale);
}

std::optional<Decimal> Decimal::checkedSubtract(const Decimal &a, const Decimal &b)
{
    return checkedAdd(a, b.negated());
}

std::optional<Decimal> Decimal::checkedMultiply(const Decimal &a, const Decimal &b)
{
    Units product = 0;
    if (__builtin_mul_overflow(a.m_units, b.m_units, &product))
        return std::nullopt;
    // The places add up, so 1.5 × 0.25 is 375 at scale 3. The sum of scales can reach 76, which
    // fitted brings back to 38.
    return fitted(product, a.m_scale + b.m_scale);
}

std::optional<Decimal> Decimal::checkedDivide(const Decimal &a, const Decimal &b, int scale,
                                              Rounding rounding)
{
    if (b.m_units == 0 || scale < 0 || scale > maxDigits)
        return std::nullopt;
    // a / b = (ua / ub) × 10^(sb - sa): the count at `scale` is ua × 10^k / ub.
    const int k = scale - a.m_scale + b.m_scale;
    Units numerator = a.m_units, denominator = b.m_units;
    if (k >= 0) {
        if (!scaledUp(numerator, k, numerator))
            return std::nullopt;
    } else if (!scaledUp(denominator, -k, denominator)) {
        return Decimal(0, scale); // the divisor exceeds every 38-digit count
    }
    // divided needs a positive divisor; turning both signs leaves the quotient as it was.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // For 1 / 3 at four places k is 4, and 10000 / 3 is cut to 3333, or 0.3333.
    return fitted(divided(numerator, denominator, rounding), scale);
}

std::optional<Decimal> Decimal::checkedModulo(const Decimal &a, const Decimal &b)
{
    if (b.m_units == 0)
        return std::nullopt;
    const int scale = std::max(a.m_scale, b.m_scale);
    Units x = 0, y = 0;
    if (!scaledUp(a.m_units, scale - a.m_scale, x) || !scaledUp(b.m_units, scale - b.m_scale, y))
        return std::nullopt;
    // Only one of the two counts was scaled up. The remainder is smaller than y and no larger than
    // x, so it stays below 10^38 and needs no fitting. 10.5 % 3 is 105 % 30 = 15, or 1.5.
    return Decimal(x % y, scale);
}

Decimal operator+(const Decimal &a, const Decimal &b)
{
    if (const auto sum = Decimal::checkedAdd(a, b))
        return *sum;
    throw ValueError(ValueError::Overflow);
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    if (const auto difference = Decimal::checkedSubtract(a, b))
        return *difference;
    throw ValueError(ValueError::Overflow);
}

Decimal operator*(const Decimal &a, const Decimal &b)
{
    if (const auto product = Decimal::checkedMultiply(a, b))
        return *product;
    throw ValueError(ValueError::Overflow);
}

std::strong_ordering operator<=>(const Decimal &a, const Decimal &b)
{
    // Settling different signs first means the overflow case below only has to deal with two
    // values of the same sign.
    if (a.signum() != b.signum())
        return a.signum() <=> b.signum();
    const int scale = std::max(a.m_scale, b.m_scale);
    Units x = 0, y = 0;
    const bool xFits = scaledUp(a.m_units, scale - a.m_scale, x);
    const bool yFits = scaledUp(b.m_units, scale - b.m_scale, y);
    // A count that overflows when scaled up is larger than any 38-digit count.
    if (!xFits || !yFits) {
        // The operand with the larger scale is multiplied by 1, so at most one side can overflow.
        // Below zero the larger magnitude is the lesser value, hence the swapped answers.
        const bool aLarger = !xFits;
        return a.signum() > 0
            ? (aLarger ? std::strong_ordering::greater : std::strong_ordering::less)
            : (aLarger ? std::strong_ordering::less : std::strong_ordering::greater);
    }
    return x < y ? std::strong_ordering::less
        : x > y  ? std::strong_ordering::greater
                 : std::strong_ordering::equal;
}

} // namespace values
