#pragma once

// The value rules the windows compute with.
//
// The windows keep numbers and dates as text in grid cells and boxes, and they read, convert and
// write them by the rules of the classic desktop runtime they were designed for. This library is
// the one place those rules live; no window converts a value any other way.
//
// Reading numbers
// - val(text): the leading number of a text. Blanks, tabs and line feeds are skipped wherever
//   they stand ("1 500" reads 1500); an optional sign, digits, one "." and an exponent
//   ("E"/"D", sign, digits) make the number; reading stops at the first character that cannot
//   continue it. No number at all reads 0: "12AB" → 12, "1/2" → 1, "1,500" → 1, "" → 0,
//   " 450" → 450, "-.5" → -0.5. "&H1F" and "&O17" read hexadecimal and octal (a value that fits
//   16 bits is taken as a signed 16-bit number, "&HFFFF" → -1, else as a signed 32-bit one).
//   A number beyond the range of a double throws ValueError::Overflow.
// - toNumber(text): the whole text must be one number, blanks around it allowed: sign, digits
//   with at most one ".", optional exponent. No thousands separators, so "1,500" fails, and so
//   do "", "12AB" and " ". isNumeric() asks the same question; cDbl() throws
//   ValueError::TypeMismatch where toNumber() gives no value.
// - cInt / cLng: a number made whole by rounding to the nearest integer, a half to the even
//   neighbour (2.5 → 2, 3.5 → 4, -2.5 → -2), then checked against the 16-bit (cInt) or 32-bit
//   (cLng) range: outside it throws ValueError::Overflow (32767.5 rounds to 32768 and overflows).
//   From a text they read it fully first (cDbl rules).
//
// Writing numbers
// - numberText(value): the runtime's plain text of a double: at most 15 significant digits, no
//   thousands separators, no trailing zeros, "." as the decimal point, never the machine's locale
//   (2 × 12.5 → "25", 3 × 12.5 → "37.5", 3 × 0.335 → "1.005", 0.1 + 0.2 → "0.3"). From 1E+15
//   up and below 0.0001 it is written with an exponent ("1E+15", "1E-05"). Options give a leading
//   blank before a non-negative number and drop the zero before the point (".5").
// - str(value): the runtime's Str form: a blank before a non-negative number, no zero before the
//   point (25 → " 25", 0.5 → " .5", -0.5 → "-.5", 0 → " 0").
// - format(value, mask): numeric picture masks, sections "positive;negative;zero":
//   "0" a digit always written, "#" a digit written only when significant, "." the decimal point,
//   written whenever the mask has one (0 with "####.##" → ".", 12 with "#####.##" → "12."),
//   "," between integer placeholders groups thousands, "%" multiplies by 100, "\x" and "text" are
//   literal, every other character stands as it is. The value is rounded half away from zero at
//   the mask's last decimal, on its 15-digit decimal form (1.005 with "0.00" → "1.01"). Integer
//   digits beyond the placeholders are all written. A negative value in a one-section mask gets
//   "-" in front, even when it rounds to zero (-0.001 with "0.00" → "-0.00"); a negative section
//   (as in "#,##0.00;(#,##0.00)") is given the value without its sign. Named masks: "General
//   Number", "Fixed", "Standard", "Percent". An empty mask gives numberText. Not covered:
//   scientific masks ("0.00E+00") and scaling by trailing commas.
//
// Dates and times
// - The runtime's date value with no date part is the zero date, 12/30/1899 (zeroDate()); a time
//   of day alone is a date-time on that day.
// - format(dateTime, mask): "d", "dd", "ddd", "dddd"; "m", "mm", "mmm", "mmmm" (month, or minute
//   right after an hour or right before a second); "n", "nn" minute; "yy", "yyyy" (and the
//   pickers' "yyy"), "y" day of the year; "h", "hh"; "s", "ss"; "AM/PM", "am/pm", "A/P", "a/p",
//   "AMPM", and also "AP"/"ap" and "tt", which put the hour on the 12-hour clock (without one the
//   clock has 24 hours, whatever the case of "h"); letters are matched case-blind, so
//   "MM/DD/YYYY HH:MM:SS AM/PM" is "mm/dd/yyyy hh:mm:ss AM/PM". "\x" and "text" are literal;
//   other characters stand as they are; "c" is the general date, "ddddd"/"dddddd" the short and
//   long date, "ttttt" the long time.
//   Examples: "mm/dd/yyyy hh:mm:ss AM/PM" → "03/07/2024 02:15:00 PM", "h:00:00 AM/PM" →
//   "2:00:00 PM", "hh:mm:ss" → "14:15:00".
// - Named forms are fixed month/day/year forms in English, never the machine's locale:
//     "Short Date"  mm/dd/yyyy                  03/07/2024
//     "Long Date"   dddd, mmmm d, yyyy          Thursday, March 7, 2024
//     "Medium Date" dd-mmm-yy                   07-Mar-24
//     "Long Time"   hh:mm:ss AM/PM              02:15:00 PM
//     "Medium Time" hh:mm AM/PM                 02:15 PM
//     "Short Time"  hh:mm                       14:15
//     "General Date" short date, a blank, long time; a value at midnight gives the short date
//                    alone, a value on the zero date the long time alone. This is also the text
//                    of a date-time converted without a mask (dateText).
//   The general date is thus the very text that the stored procedures take.
// - toDateTime(text) reads the texts the windows and procedures exchange: "m/d/yyyy" (or "m-d-
//   yyyy", a two-digit year meaning 1930–2029), ISO "yyyy-mm-dd", "yyyy/mm/dd", month names
//   ("March 7, 2024", "Thursday, March 7, 2024", "7-Mar-2024"), each optionally followed by a
//   time "h:mm[:ss[.zzz]]" with an optional "AM"/"PM"/"A"/"P" (or ISO's "T"), or a time alone
//   (on the zero date). Blanks around it are allowed; an impossible date (02/30/2024) or time is
//   no date. isDate() asks the same; cDate() throws ValueError::TypeMismatch.
//
// Text
// - trim/ltrim/rtrim remove blanks (the space character only, as the runtime does) at the ends.
// - upper: upper case. isAllDigits: every character is "0" to "9"; "" is all digits.
// - splitName("Last, First, Middle"): without a comma the whole trimmed text is the last name;
//   with one comma last and first; with more, the middle name is everything after the second
//   comma (commas included); each part trimmed.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace values {

// The runtime's conversion errors, with the runtime's own descriptions.
class ValueError : public std::runtime_error
{
public:
    enum Kind { TypeMismatch, Overflow };

    explicit ValueError(Kind kind);
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

// --- reading numbers ---
double val(const QString &text);
std::optional<double> toNumber(const QString &text);
bool isNumeric(const QString &text);
double cDbl(const QString &text);
double bankersRound(double value);
std::int16_t cInt(double value);
std::int16_t cInt(const QString &text);
std::int32_t cLng(double value);
std::int32_t cLng(const QString &text);

// --- writing numbers ---
struct NumberTextOptions
{
    bool leadingBlank = false; // a blank before a non-negative number
    bool leadingZero = true; // "0.5" rather than ".5"
};

QString numberText(double value, NumberTextOptions options = {});
QString str(double value);
QString format(double value, const QString &mask);
// A whole number with a number mask, every digit exact (format() reads through a double, which
// holds 15 digits: a counter of 18 would come out rounded).
QString formatWhole(std::int64_t value, const QString &mask);

// --- dates and times ---
QDate zeroDate();
QString format(const QDateTime &value, const QString &mask);
QString format(const QDate &value, const QString &mask);
QString format(const QTime &value, const QString &mask);
QString dateText(const QDateTime &value);
std::optional<QDateTime> toDateTime(const QString &text);
std::optional<QDate> toDate(const QString &text);
bool isDate(const QString &text);
QDateTime cDate(const QString &text);

// A text is formatted as the runtime formats a text value: as a number when it reads fully as
// one, else as a date when it reads as one, else it stays as it is ("1234" with "000000" →
// "001234").
QString format(const QString &text, const QString &mask);
// A database or control value: null gives "", numbers, dates and texts as above.
QString formatValue(const QVariant &value, const QString &mask);

// --- text ---
QString trim(const QString &text);
QString ltrim(const QString &text);
QString rtrim(const QString &text);
QString upper(const QString &text);
bool isAllDigits(const QString &text);

struct PersonName
{
    QString last;
    QString first;
    QString middle;
};

PersonName splitName(const QString &text);

} // namespace values
