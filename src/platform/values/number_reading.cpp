/*
 * Reads numbers from text in two ways and rounds doubles to 16-bit and 32-bit integers. val is
 * lenient and takes the longest numeric prefix, while toNumber wants the whole text to be a
 * number; both hand a cleaned string to parseDecimal. A value out of a double's range leaves val
 * as an Overflow error but makes toNumber answer nothing. The integer conversions go from text to
 * double, then through rounding to even, then a range check.
 */
#include "platform/values/value_rules.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <limits>

namespace values {

ValueError::ValueError(Kind kind)
    : std::runtime_error(kind == TypeMismatch ? "Type mismatch" : "Overflow"), m_kind(kind)
{ }

namespace {

// Locale-blind, and it reports overflow, which QString::toDouble does not tell apart.
std::optional<double> parseDecimal(const QString &number)
{
    const QByteArray latin = number.toLatin1();
    const char *begin = latin.constData();
    // from_chars does not accept a leading plus sign. Looking at the first character is valid for
    // empty text too, because the byte array ends in a zero byte.
    if (*begin == '+')
        ++begin;
    double value = 0;
    const auto [end, error] = std::from_chars(begin, latin.constData() + latin.size(), value);
    if (error == std::errc::result_out_of_range)
        throw ValueError(ValueError::Overflow);
    // Characters left over after the number make the whole text no number.
    if (error != std::errc() || end != latin.constData() + latin.size())
        return std::nullopt;
    return value + 0.0; // + 0.0 turns -0 into 0
}

bool isValBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// "&H..." / "&O...": 16-bit when it fits, else 32-bit, both signed as the runtime keeps them.
double radixValue(const QString &digits, int base)
{
    std::uint64_t value = 0;
    int count = 0;
    for (QChar c : digits) {
        if (isValBlank(c))
            continue;
        const int d = c.isDigit() ? c.digitValue()
                                  : (base == 16 && c.toUpper() >= u'A' && c.toUpper() <= u'F'
                                         ? c.toUpper().unicode() - u'A' + 10
                                         : -1);
        // The first character that is no digit of the base ends the number, and no digits at all
        // give 0.
        if (d < 0 || d >= base)
            break;
        value = value * base + d;
        // Testing after each digit keeps value far below the 64-bit range. Leading zeros count
        // towards the 32 digits.
        if (++count > 32 || value > 0xFFFFFFFFu)
            throw ValueError(ValueError::Overflow);
    }
    // The sign comes from the narrower width that fits: FFFF gives -1 and 8000 gives -32768, while
    // 10000 needs 32 bits and gives 65536.
    if (value <= 0xFFFF)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

} // namespace

double val(const QString &text)
{
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        // Blanks are dropped everywhere, not just at the ends, so "1 234" reads as 1234.
        if (!isValBlank(c))
            compact.append(c);
    }
    if (compact.startsWith(u'&') && compact.size() > 1) {
        const QChar kind = compact.at(1).toUpper();
        if (kind == u'H')
            return radixValue(compact.mid(2), 16);
        if (kind == u'O')
            return radixValue(compact.mid(2), 8);
        return 0;
    }

    // Take the longest prefix that is a number: sign, digits, one point, a complete exponent.
    QString number;
    qsizetype i = 0;
    const qsizetype n = compact.size();
    if (i < n && (compact[i] == u'+' || compact[i] == u'-'))
        number.append(compact[i++]);
    bool anyDigit = false;
    while (i < n && compact[i] >= u'0' && compact[i] <= u'9') {
        number.append(compact[i++]);
        anyDigit = true;
    }
    if (i < n && compact[i] == u'.') {
        number.append(compact[i++]);
        while (i < n && compact[i] >= u'0' && compact[i] <= u'9') {
            number.append(compact[i++]);
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return 0;
    // The exponent is gathered separately and added only once it has a digit, so "12E" and "12E+"
    // read as 12. The letter D is written as e, the form from_chars knows.
    if (i < n && (compact[i].toUpper() == u'E' || compact[i].toUpper() == u'D')) {
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < n && (compact[j] == u'+' || compact[j] == u'-'))
            exponent.append(compact[j++]);
        const qsizetype digitsStart = j;
        while (j < n && compact[j] >= u'0' && compact[j] <= u'9')
            exponent.append(compact[j++]);
        if (j > digitsStart)
            number.append(exponent);
    }
    if (number.endsWith(u'.'))
        number.chop(1);
    if (number == u'+' || number == u'-')
        return 0;
    return parseDecimal(number).value_or(0);
}

std::optional<double> toNumber(const QString &text)
{
    // Accepts "5." and ".5" but not a lone point, and allows blanks only around the number.
    static const QRegularExpression whole(
        QStringLiteral(R"(^\s*([+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eEdD][+-]?[0-9]+)?)\s*$)"));
    const QRegularExpressionMatch m = whole.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString number = m.captured(1);
    number.replace(u'd', u'e').replace(u'D', u'e');
    try {
        return parseDecimal(number);
    } catch (const ValueError &) {
        return std::nullopt; // too large for a double is not a number either
    }
}

// Uses the same reading as cDbl, so a text that passes here does not make cDbl throw.
bool isNumeric(const QString &text)
{
    return toNumber(text).has_value();
}

double cDbl(const QString &text)
{
    const std::optional<double> value = toNumber(text);
    // A text too large for a double also ends as TypeMismatch, because toNumber has already turned
    // that overflow into nothing.
    if (!value)
        throw ValueError(ValueError::TypeMismatch);
    return *value;
}

double bankersRound(double value)
{
    if (!std::isfinite(value))
        return value;
    const double floor = std::floor(value);
    const double rest = value - floor;
    if (rest > 0.5)
        return floor + 1;
    if (rest < 0.5)
        return floor;
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3,
    // which is odd, so it gives -2.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

namespace {

template<typename Int> Int wholeNumber(double value)
{
    // Rounding comes before the range check, so for 16 bits 32767.4 passes as 32767, while 32767.5
    // rounds to 32768 and throws. NaN and infinity come back unchanged and are refused here. The
    // limits of both widths in use are exact as doubles.
    const double rounded = bankersRound(value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<Int>::min()
        || rounded > std::numeric_limits<Int>::max())
        throw ValueError(ValueError::Overflow);
    return static_cast<Int>(rounded);
}

} // namespace

std::int16_t cInt(double value)
{
    return wholeNumber<std::int16_t>(value);
}

// "2.5" gives 2, "abc" throws TypeMismatch and "40000" throws Overflow.
std::int16_t cInt(const QString &text)
{
    return cInt(cDbl(text));
}

std::int32_t cLng(double value)
{
    return wholeNumber<std::int32_t>(value);
}

std::int32_t cLng(const QString &text)
{
    return cLng(cDbl(text));
}

} // namespace values
