/*
 * Turns numbers into text in two ways: plain text with up to 15 significant digits, and text
 * shaped by a picture mask. For a mask, the named forms are first replaced by pictures, the
 * picture is split at its semicolons, and the sign or zero picks one section, which is parsed into
 * pieces. The number becomes a string of decimal digits already rounded to the decimals of that
 * section, and the pieces are then filled from it. Doubles and whole numbers differ only in how
 * the digits are obtained; both meet in formatDigits(). No state is kept between calls.
 */
#include "platform/values/value_rules.h"

#include <QStringList>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace values {

QString numberText(double value, NumberTextOptions options)
{
    // 'g' with 15 digits is the runtime's own rule: plain from 0.0001 up to below 1E+15.
    QString text = QString::number(value + 0.0, 'g', 15);
    text.replace(QStringLiteral("e+"), QStringLiteral("E+"));
    text.replace(QStringLiteral("e-"), QStringLiteral("E-"));
    if (!options.leadingZero) {
        // Only a zero followed by a point is dropped, so a plain "0" keeps its digit and str(0)
        // gives " 0" rather than a lone blank.
        if (text.startsWith(QStringLiteral("0.")))
            text.remove(0, 1);
        else if (text.startsWith(QStringLiteral("-0.")))
            text.remove(1, 1);
    }
    if (options.leadingBlank && !text.startsWith(u'-'))
        text.prepend(u' ');
    return text;
}

QString str(double value)
{
    return numberText(value, {.leadingBlank = true, .leadingZero = false});
}

namespace {

// The decimal digits of |value| rounded half away from zero at `decimals`, worked on the
// 15-significant-digit form so that 1.005 is 1.005 and not the double just below it.
struct Digits
{
    std::string integer; // no leading zeros; empty for 0
    std::string fraction; // exactly `decimals` digits
};

// Works on text to avoid binary rounding. For 1.005 at 2 decimals the digits are "100500000000000"
// with point 1, so keep is 3; the digit at index 3 is '5', "100" becomes "101", and the result is
// "1" and "01".
Digits roundedDigits(double value, int decimals)
{
    const std::string sci = QString::number(std::fabs(value), 'e', 14).toStdString();
    const auto ePos = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2);
    int point = std::stoi(sci.substr(ePos + 1)) + 1; // digits before the decimal point
    // A value below 0.1 needs its zeros after the point spelled out: 0.001 has exponent -3, so
    // point is -2, two zeros go in front and point becomes 0.
    if (point < 0) {
        digits.insert(0, static_cast<size_t>(-point), '0');
        point = 0;
    }
    const size_t keep = static_cast<size_t>(point + decimals);
    // One digit beyond the kept ones must exist, because the rounding test below reads
    // digits[keep].
    if (digits.size() < keep + 1)
        digits.append(keep + 1 - digits.size(), '0');
    const bool roundUp = digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp) {
        // The carry runs left through the nines. If it passes the first digit, a new leading 1
        // moves the point: 9.995 at 2 decimals goes from "999" to "000" to "1000" with point 2,
        // giving "10" and "00". With nothing kept, as for 0.5 at 0 decimals, the same branch
        // yields "1".
        int i = static_cast<int>(keep) - 1;
        for (; i >= 0 && digits[i] == '9'; --i)
            digits[i] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            ++point;
        }
    }
    Digits out {digits.substr(0, point), digits.substr(point)};
    const auto firstNonZero = out.integer.find_first_not_of('0');
    // Zero is left as an empty string, so that the mask alone decides whether a 0 is written: "0"
    // pads one in, "#" does not.
    out.integer.erase(0, firstNonZero == std::string::npos ? out.integer.size() : firstNonZero);
    return out;
}

// One piece of a mask section: a digit placeholder ('0' or '#') or literal text.
struct Piece
{
    QChar placeholder; // '0', '#', or null for literal text
    QString literal;
};

// A parsed mask section. For "(#,##0.00)" the prefix is "(", integer holds # # # 0, fraction holds
// 0 0, the suffix is ")", and grouping and hasPoint are set.
struct Section
{
    QString prefix; // literal text before the first placeholder
    std::vector<Piece> integer; // from the first placeholder up to the decimal point
    std::vector<Piece> fraction; // after the decimal point
    QString suffix; // literal text after the last placeholder
    bool hasPoint = false;
    bool grouping = false;
    bool percent = false;
};

void appendLiteral(std::vector<Piece> &pieces, const QString &text)
{
    if (!pieces.empty() && pieces.back().placeholder.isNull())
        pieces.back().literal += text;
    else
        pieces.push_back({QChar(), text});
}

// Reads the mask once from left to right. Text after a placeholder waits in pendingLiteral: a
// later placeholder or the point makes it an interior piece, while the end of the mask makes it
// the suffix.
Section parseSection(const QString &mask)
{
    Section s;
    bool seenPlaceholder = false;
    QString pendingLiteral; // literal seen after a placeholder: interior or suffix, not yet known
    auto currentPieces = [&]() -> std::vector<Piece> & {
        return s.hasPoint ? s.fraction : s.integer;
    };
    auto literal = [&](const QString &text) {
        if (seenPlaceholder)
            pendingLiteral += text;
        else
            s.prefix += text;
    };
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'0' || c == u'#') {
            if (!pendingLiteral.isEmpty())
                appendLiteral(currentPieces(), pendingLiteral);
            pendingLiteral.clear();
            currentPieces().push_back({c, {}});
            seenPlaceholder = true;
        } else if (c == u'.' && !s.hasPoint) {
            // The waiting text must be stored before hasPoint is set, since currentPieces()
            // switches to the fraction from then on.
            if (!pendingLiteral.isEmpty())
                appendLiteral(currentPieces(), pendingLiteral);
            pendingLiteral.clear();
            s.hasPoint = true;
            seenPlaceholder = true;
        } else if (c == u',' && !s.hasPoint) {
            if (seenPlaceholder)
                s.grouping = true;
            else
                s.prefix += c;
        } else if (c == u'\\' && i + 1 < mask.size()) {
            literal(QString(mask[++i]));
        } else if (c == u'"') {
            const qsizetype end = mask.indexOf(u'"', i + 1);
            // A quote that is never closed takes the rest of the mask as literal text.
            const qsizetype stop = end < 0 ? mask.size() : end;
            literal(mask.mid(i + 1, stop - i - 1));
            i = stop;
        } else {
            // Only a bare percent sign scales the value; a quoted or escaped one was taken by the
            // branches above and is just text.
            if (c == u'%')
                s.percent = true;
            literal(QString(c));
        }
    }
    s.suffix = pendingLiteral;
    return s;
}

bool hasInteriorLiteral(const std::vector<Piece> &pieces)
{
    for (const Piece &p : pieces) {
        if (p.placeholder.isNull())
            return true;
    }
    return false;
}

QString groupThousands(const QString &digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: "1234567" gets one before
        // index 1 (six left) and one before index 4 (three left), giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

QString integerText(const Section &s, const QString &digits)
{
    if (!hasInteriorLiteral(s.integer)) {
        // Pad with zeros from the leftmost '0' placeholder onwards.
        qsizetype minDigits = 0;
        // For "##00" the first '0' is at index 2 of 4, so at least 2 digits are written. Padding
        // comes before grouping, so 5 with "0,000" becomes "0005" and then "0,005".
        for (size_t i = 0; i < s.integer.size(); ++i) {
            if (s.integer[i].placeholder == u'0') {
                minDigits = static_cast<qsizetype>(s.integer.size() - i);
                break;
            }
        }
        QString text = digits.rightJustified(minDigits, u'0');
        return s.grouping ? groupThousands(text) : text;
    }
    // Literals among the placeholders ("000-000"): fill digit by digit from the right.
    QString out;
    qsizetype next = digits.size() - 1;
    for (auto it = s.integer.rbegin(); it != s.integer.rend(); ++it) {
        if (it->placeholder.isNull())
            out.prepend(it->literal);
        else if (next >= 0)
            out.prepend(digits[next--]);
        else if (it->placeholder == u'0')
            out.prepend(u'0');
    }
    // Digits left over once the placeholders run out go in front: "1234567" in "000-000" gives
    // "1234-567", while "1234" gives "001-234".
    return digits.left(next + 1) + out;
}

// Expects exactly one digit per placeholder, which decimalsOf() ensures for both callers' digits.
// With "0.0##" and digits "500", the two trailing '#' zeros are dropped and the '0' placeholder
// ends the search, leaving "5".
QString fractionText(const Section &s, const QString &digits)
{
    // Optional '#' digits at the end are dropped while they are zeros.
    qsizetype lastKept = digits.size();
    for (auto it = s.fraction.rbegin(); it != s.fraction.rend(); ++it) {
        if (it->placeholder.isNull())
            continue;
        if (it->placeholder == u'#' && lastKept > 0 && digits[lastKept - 1] == u'0')
            --lastKept;
        else
            break;
    }
    QString out;
    qsizetype d = 0;
    for (const Piece &p : s.fraction) {
        if (p.placeholder.isNull())
            out += p.literal;
        else if (d < lastKept)
            out += digits[d++];
        else
            ++d;
    }
    return out;
}

int decimalsOf(const Section &s)
{
    int n = 0;
    for (const Piece &p : s.fraction)
        n += p.placeholder.isNull() ? 0 : 1;
    return n;
}

QString formatDigits(const Digits &d, const Section &s)
{
    QString text = s.prefix + integerText(s, QString::fromStdString(d.integer));
    if (s.hasPoint)
        text += u'.' + fractionText(s, QString::fromStdString(d.fraction));
    return text + s.suffix;
}

QString formatSection(double magnitude, const Section &s)
{
    // Scaling comes before rounding, so 0.125 with "0%" is rounded as 12.5 and gives "13%".
    const double scaled = s.percent ? magnitude * 100 : magnitude;
    return formatDigits(roundedDigits(scaled, decimalsOf(s)), s);
}

// A whole number's digits as they stand: no double between, so every digit of a counter stays.
QString formatWholeSection(std::uint64_t magnitude, const Section &s)
{
    Digits d;
    // Percent appends two zeros to the text instead of multiplying, which cannot overflow. Zero
    // stays empty, the same form that roundedDigits() gives.
    if (magnitude != 0)
        d.integer = std::to_string(magnitude) + (s.percent ? "00" : "");
    d.fraction.assign(static_cast<size_t>(decimalsOf(s)), '0');
    return formatDigits(d, s);
}

QString namedNumberMask(const QString &mask)
{
    const QString name = mask.toLower();
    if (name == u"fixed")
        return QStringLiteral("0.00");
    if (name == u"standard")
        return QStringLiteral("#,##0.00");
    if (name == u"percent")
        return QStringLiteral("0.00%");
    return mask;
}

// Quotes and backslashes stay in the sections because parseSection() still has to interpret them.
// The last piece is added even when empty, so the list has at least one entry and sections[0] is
// valid for the callers.
QStringList splitSections(const QString &mask)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'"')
            quoted = !quoted;
        if (c == u'\\' && i + 1 < mask.size()) {
            current += c;
            current += mask[++i];
            continue;
        }
        if (c == u';' && !quoted) {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

} // namespace

QString formatWhole(std::int64_t value, const QString &mask)
{
    if (mask.isEmpty() || mask.compare(u"General Number", Qt::CaseInsensitive) == 0)
        return QString::number(value);
    const QStringList sections = splitSections(namedNumberMask(mask));
    // The magnitude of the lowest value too, which has no positive counterpart.
    const std::uint64_t magnitude
        = value < 0 ? std::uint64_t(0) - std::uint64_t(value) : std::uint64_t(value);
    if (value == 0 && sections.size() > 2 && !sections[2].isEmpty())
        return formatWholeSection(0, parseSection(sections[2]));
    // An empty negative section falls through to the first one, which then gets the minus sign: -5
    // with "0;" gives "-5".
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty())
        return formatWholeSection(magnitude, parseSection(sections[1]));
    const QString text = formatWholeSection(magnitude, parseSection(sections[0]));
    return value < 0 ? u'-' + text : text;
}

QString format(double value, const QString &mask)
{
    // Infinity and NaN have no exponent in their text, and roundedDigits() would make std::stoi
    // throw on them, so they leave here.
    if (!std::isfinite(value) || mask.isEmpty()
        || mask.compare(u"General Number", Qt::CaseInsensitive) == 0)
        return numberText(value);
    const QStringList sections = splitSections(namedNumberMask(mask));
    // The test is on the value before rounding: 0.001 with "0.00;;none" gives "0.00", not "none".
    if (value == 0 && sections.size() > 2 && !sections[2].isEmpty())
        return formatSection(0, parseSection(sections[2]));
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty())
        return formatSection(-value, parseSection(sections[1]));
    const QString text = formatSection(std::fabs(value), parseSection(sections[0]));
    return value < 0 ? u'-' + text : text;
}

} // namespace values
