#include "database/tsql_functions.h"

#include "platform/values/decimal.h"

#include <QDate>
#include <QSysInfo>
#include <QVarLengthArray>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <sqlite3.h>
#include <tuple>

namespace database {

namespace {

std::function<QDateTime()> &clockHook()
{
    static std::function<QDateTime()> clock;
    return clock;
}

QString &hostHook()
{
    static QString host;
    return host;
}

// ---------------------------------------------------------------------------------------------
// Values in and out of SQLite

QString textOf(sqlite3_value *v)
{
    auto *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void resultBytes(sqlite3_context *ctx, const char *p, int n)
{
    sqlite3_result_text(ctx, p, n, SQLITE_TRANSIENT);
}

const char *const intOverflowError
    = "Arithmetic overflow error converting expression to data type int.";
const char *const numericOverflowError
    = "Arithmetic overflow error converting expression to data type numeric.";

// The server's limit on the bytes of a text that is not of a max type.
constexpr int maxTextBytes = 8000;

// Digits after at most one sign: a whole number, however long ("5-" is none).
bool isIntegerText(const QByteArray &t)
{
    const qsizetype from = t.startsWith('-') || t.startsWith('+') ? 1 : 0;
    return t.size() > from
        && std::all_of(t.begin() + from, t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const char *const textIntOverflowError
    = "The conversion of the varchar value overflowed an int column.";

// An integer argument as the server takes it: a whole number within int's range. Anything
// else sets the server's error and answers false; callers have dealt with NULL before.
bool intArg(sqlite3_context *ctx, sqlite3_value *v, int &out)
{
    qint64 value = 0;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        value = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT: {
        const double x = std::trunc(sqlite3_value_double(v));
        if (!(std::fabs(x) <= 2147483648.0)) {
            sqlite3_result_error(ctx, intOverflowError, -1);
            return false;
        }
        value = qint64(x);
        break;
    }
    default: {
        bool ok = false;
        const QByteArray t = QByteArray(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                                        sqlite3_value_bytes(v))
                                 .trimmed();
        value = t.toLongLong(&ok);
        if (!ok || value < std::numeric_limits<int>::min()
            || value > std::numeric_limits<int>::max()) {
            sqlite3_result_error(ctx,
                                 isIntegerText(t) ? textIntOverflowError
                                                  : "Conversion failed when converting the "
                                                    "varchar value to data type int.",
                                 -1);
            return false;
        }
    }
    }
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        sqlite3_result_error(ctx, intOverflowError, -1);
        return false;
    }
    out = int(value);
    return true;
}

// A bigint argument: a whole number within 64 bits, else the server's error; callers have
// dealt with NULL before.
bool bigintArg(sqlite3_context *ctx, sqlite3_value *v, qint64 &out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        out = sqlite3_value_int64(v);
        return true;
    case SQLITE_FLOAT: {
        const double x = std::trunc(sqlite3_value_double(v));
        if (!(std::fabs(x) < 9.2e18)) {
            sqlite3_result_error(
                ctx, "Arithmetic overflow error converting expression to data type bigint.", -1);
            return false;
        }
        out = qint64(x);
        return true;
    }
    default: {
        bool ok = false;
        const QByteArray t = QByteArray(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                                        sqlite3_value_bytes(v))
                                 .trimmed();
        out = t.toLongLong(&ok);
        if (!ok)
            sqlite3_result_error(ctx,
                                 isIntegerText(t) ? "Arithmetic overflow error converting "
                                                    "expression to data type bigint."
                                                  : "Conversion failed when converting the "
                                                    "varchar value to data type bigint.",
                                 -1);
        return ok;
    }
    }
}

// The kinds of text a built result may be (see the translator's textKind): varchar holds 8,000
// characters (one byte each in the server's Latin code page), nvarchar 4,000 UTF-16 units, a
// max type has no limit.
enum Cap { CapVarchar = 0, CapNVarchar = 1, CapMax = 2 };

// The bytes of UTF-8 text that `cap` keeps.
int cappedLength(const char *p, int n, int cap)
{
    if (cap == CapMax || n <= (cap == CapVarchar ? maxTextBytes : maxTextBytes / 2))
        return n; // fewer bytes than the limit in characters
    const int limit = cap == CapVarchar ? maxTextBytes : maxTextBytes / 2;
    int i = 0, kept = 0;
    while (i < n) {
        const auto lead = static_cast<unsigned char>(p[i]);
        // A character outside the basic plane takes two of nvarchar's units.
        const int units = cap == CapNVarchar && lead >= 0xF0 ? 2 : 1;
        if (kept + units > limit)
            break;
        kept += units;
        ++i;
        while (i < n && (static_cast<unsigned char>(p[i]) & 0xC0) == 0x80)
            ++i;
    }
    return i;
}

void resultCapped(sqlite3_context *ctx, const QByteArray &u, int cap)
{
    const int n = cappedLength(u.constData(), int(u.size()), cap);
    sqlite3_result_text(ctx, u.constData(), n, SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Date-times: a Julian day and the milliseconds since midnight.

struct Stamp
{
    qint64 day = 0;
    qint64 ms = 0;
    bool hasTime = false;
    int sub = 0; // 100-nanosecond ticks past `ms` (datetime2 keeps them)
    int fraction = 0; // digits of the fraction of a second as written
    bool dated = false; // a text with a calendar date (not a time alone, not '')
};

constexpr qint64 msPerDay = 86400000;

qint64 day1900()
{
    static const qint64 d = QDate(1900, 1, 1).toJulianDay();
    return d;
}

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The server's datetime counts 1/300 of a second: milliseconds round to the steps .000, .003 and
// .007, and .999 becomes the next second (or day).
Stamp datetimeRounded(Stamp st)
{
    st.sub = 0;
    const qint64 ticks = (st.ms * 3 + 5) / 10;
    const qint64 total = st.day * msPerDay + (ticks * 10 + 1) / 3;
    st.day = floorDiv(total, msPerDay);
    st.ms = total - st.day * msPerDay;
    return st;
}

const char *const monthNames[]
    = {"January", "February", "March",     "April",   "May",      "June",
       "July",    "August",   "September", "October", "November", "December"};
const char *const dayNames[]
    = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

class Scanner
{
public:
    Scanner(const char *p, const char *end) : m_p(p), m_end(end) { }

    bool atEnd() const { return m_p == m_end; }
    char peek(int ahead = 0) const { return m_p + ahead < m_end ? m_p[ahead] : '\0'; }
    void skip(int n = 1) { m_p += n; }
    bool eat(char c)
    {
        if (peek() != c)
            return false;
        ++m_p;
        return true;
    }
    int skipSpaces()
    {
        int n = 0;
        while (peek() == ' ') {
            ++m_p;
            ++n;
        }
        return n;
    }
    // Reads up to `max` digits; returns how many were read.
    int digits(int &value, int max)
    {
        value = 0;
        int n = 0;
        while (n < max && peek() >= '0' && peek() <= '9') {
            value = value * 10 + (*m_p - '0');
            ++m_p;
            ++n;
        }
        return n;
    }
    bool eatWord(const char *w)
    {
        const int n = int(std::strlen(w));
        if (m_end - m_p < n || qstrnicmp(m_p, w, n) != 0)
            return false;
        m_p += n;
        return true;
    }
    int letters() const
    {
        int n = 0;
        while (m_p + n < m_end && std::isalpha(static_cast<unsigned char>(m_p[n])))
            ++n;
        return n;
    }
    const char *pos() const { return m_p; }

private:
    const char *m_p;
    const char *m_end;
};

bool parseTime(Scanner &sc, Stamp &st)
{
    int h = 0, mi = 0, s = 0, frac = 0, sub = 0;
    if (sc.digits(h, 2) == 0)
        return false;
    if (sc.eat(':')) {
        if (sc.digits(mi, 2) == 0)
            return false;
        if (sc.eat(':')) {
            if (sc.digits(s, 2) == 0)
                return false;
            if (sc.peek() == '.' || sc.peek() == ':') {
                sc.skip();
                // Seven digits at most (datetime2's 100 nanoseconds).
                int n = 0;
                while (sc.peek() >= '0' && sc.peek() <= '9') {
                    if (n < 3)
                        frac = frac * 10 + (sc.peek() - '0');
                    else
                        sub = sub * 10 + (sc.peek() - '0');
                    sc.skip();
                    ++n;
                }
                if (n == 0 || n > 7)
                    return false;
                for (int d = n; d < 3; ++d)
                    frac *= 10;
                for (int d = std::max(n, 3); d < 7; ++d)
                    sub *= 10;
                st.fraction = n;
            }
        }
    }
    sc.skipSpaces();
    if (sc.eatWord("AM") || sc.eatWord("PM")) {
        const bool pm = sc.pos()[-2] == 'P' || sc.pos()[-2] == 'p';
        if (h < 1 || h > 12)
            return false;
        h = (h % 12) + (pm ? 12 : 0);
    }
    if (h > 23 || mi > 59 || s > 59)
        return false;
    st.ms = ((h * 60 + mi) * 60 + s) * 1000LL + frac;
    st.sub = sub;
    return true;
}

int monthFromName(Scanner &sc)
{
    const int n = sc.letters();
    if (n < 3)
        return 0;
    for (int m = 0; m < 12; ++m) {
        const int full = int(std::strlen(monthNames[m]));
        if ((n == 3 || n == full) && qstrnicmp(sc.pos(), monthNames[m], n) == 0) {
            sc.skip(n);
            return m + 1;
        }
    }
    return 0;
}

int expandYear(int y, int digitCount)
{
    if (digitCount == 2)
        return y < 50 ? 2000 + y : 1900 + y;
    return y;
}

// Accepts the ISO forms the store keeps ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss[.fff]", "T" too,
// "yyyyMMdd"), the forms the windows pass ("mm/dd/yyyy[ hh:mm[:ss] AM/PM]"), the month-name
// form of style 100 and a time alone (on 1900-01-01), as the server does.
// `outOfRange`, when given, is set for a text of a date's form whose day or month does not exist
// ("2024-02-30"): the server says so apart from a text that is no date.
std::optional<Stamp> parseStamp(const char *p, int n, bool dayFirst, bool *outOfRange = nullptr)
{
    const char *end = p + n;
    while (p < end && *p == ' ')
        ++p;
    while (end > p && end[-1] == ' ')
        --end;
    Stamp st;
    if (p == end) {
        st.day = day1900();
        st.hasTime = true;
        return st;
    }
    Scanner sc(p, end);
    int y = 0, m = 0, d = 0;
    bool hasDate = true;
    if (std::isalpha(static_cast<unsigned char>(sc.peek()))) {
        m = monthFromName(sc);
        sc.skipSpaces();
        if (m == 0 || sc.digits(d, 2) == 0)
            return std::nullopt;
        sc.eat(',');
        sc.skipSpaces();
        const int yd = sc.digits(y, 4);
        if (yd != 2 && yd != 4)
            return std::nullopt;
        y = expandYear(y, yd);
    } else {
        int a = 0;
        const int ad = sc.digits(a, 8);
        const char sep = sc.peek();
        if (ad == 0) {
            return std::nullopt;
        } else if (ad <= 2 && (sep == ':' || std::isalpha(static_cast<unsigned char>(sep)))) {
            hasDate = false;
            sc = Scanner(p, end);
        } else if (ad == 4 && (sep == '-' || sep == '/' || sep == '.')) {
            y = a;
            sc.skip();
            if (sc.digits(m, 2) == 0 || !sc.eat(sep) || sc.digits(d, 2) == 0)
                return std::nullopt;
        } else if (ad == 8) {
            y = a / 10000;
            m = a / 100 % 100;
            d = a % 100;
        } else if (ad <= 2 && sep == ' ') {
            // "5 Mar 2024", "05 March 2024" (style 106/113).
            d = a;
            sc.skipSpaces();
            m = monthFromName(sc);
            sc.skipSpaces();
            const int yd = m == 0 ? 0 : sc.digits(y, 4);
            if (yd != 2 && yd != 4)
                return std::nullopt;
            y = expandYear(y, yd);
        } else if (ad <= 2 && (sep == '/' || sep == '-' || sep == '.')) {
            int b = 0;
            sc.skip();
            if (sc.digits(b, 2) == 0 || !sc.eat(sep))
                return std::nullopt;
            const int yd = sc.digits(y, 4);
            if (yd != 2 && yd != 4)
                return std::nullopt;
            y = expandYear(y, yd);
            m = dayFirst ? b : a;
            d = dayFirst ? a : b;
        } else {
            return std::nullopt;
        }
    }
    QDate date = hasDate ? QDate(y, m, d) : QDate(1900, 1, 1);
    const bool impossible = !date.isValid();
    if (impossible)
        date = QDate(1900, 1, 1); // read on: the rest must still be a time
    st.day = date.toJulianDay();
    st.dated = hasDate;
    if (!hasDate) {
        st.hasTime = true;
        if (!parseTime(sc, st))
            return std::nullopt;
    } else if (!sc.atEnd()) {
        const bool t = sc.peek() == 'T' || sc.peek() == 't';
        if (t)
            sc.skip();
        if (!t && sc.skipSpaces() == 0)
            return std::nullopt;
        st.hasTime = true;
        if (!parseTime(sc, st))
            return std::nullopt;
    }
    sc.skipSpaces();
    if (!sc.atEnd())
        return std::nullopt;
    if (impossible) {
        if (outOfRange)
            *outOfRange = true;
        return std::nullopt;
    }
    return st;
}

enum class Got { Value, Null, Error };

const char *const dateConversionError
    = "Conversion failed when converting date and/or time from character string.";
const char *const dateOverflowError
    = "Arithmetic overflow error converting expression to data type datetime.";
// Days from 1900-01-01 beyond which no date of the server lies (9999-12-31 is day 2,958,463).
constexpr qint64 maxDayNumber = 3000000;

// How a text is read: as the server's datetime (rounded to its steps; more than three digits
// of a second are no datetime), as datetime2 (seven digits kept), as DATEPART, DATENAME and
// DATEDIFF read a text, or as CAST/CONVERT to datetime reads it: a datetime, and a date that
// does not exist ("2024-02-30") is out of range rather than no date.
enum class Read { DateTime, DateTime2, ToDateTime };

const char *const dateOutOfRangeError
    = "The conversion of a varchar data type to a datetime data type resulted in an out-of-range "
      "value.";

// Reads a date argument: text in any accepted form, or a number of days since 1900-01-01 (the
// server's own reading of DATEDIFF(day, 0, ...) idioms).
Got stampOf(sqlite3_context *ctx, sqlite3_value *v, Stamp &st, bool dayFirst = false,
            Read read = Read::DateTime)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return Got::Null;
    case SQLITE_INTEGER: {
        const qint64 days = sqlite3_value_int64(v);
        if (days < -maxDayNumber || days > maxDayNumber) {
            sqlite3_result_error(ctx, dateOverflowError, -1);
            return Got::Error;
        }
        st.day = day1900() + days;
        st.ms = 0;
        st.hasTime = true;
        return Got::Value;
    }
    case SQLITE_FLOAT: {
        const double x = sqlite3_value_double(v);
        const double whole = std::floor(x);
        if (!(std::fabs(whole) <= double(maxDayNumber))) {
            sqlite3_result_error(ctx, dateOverflowError, -1);
            return Got::Error;
        }
        st.day = day1900() + qint64(whole);
        st.ms = qint64(std::llround((x - whole) * msPerDay));
        st.hasTime = true;
        st = datetimeRounded(st);
        return Got::Value;
    }
    default: {
        auto p = reinterpret_cast<const char *>(sqlite3_value_text(v));
        bool outOfRange = false;
        if (auto parsed = parseStamp(p, sqlite3_value_bytes(v), dayFirst, &outOfRange)) {
            if (read == Read::DateTime2) {
                st = *parsed;
                return Got::Value;
            }
            if (parsed->fraction <= 3) {
                st = datetimeRounded(*parsed);
                return Got::Value;
            }
        }
        sqlite3_result_error(
            ctx, outOfRange && read == Read::ToDateTime ? dateOutOfRangeError : dateConversionError,
            -1);
        return Got::Error;
    }
    }
}

void ymd(const Stamp &st, int &y, int &m, int &d)
{
    QDate::fromJulianDay(st.day).getDate(&y, &m, &d);
}

bool inRange(const Stamp &st)
{
    static const qint64 lo = QDate(1753, 1, 1).toJulianDay();
    static const qint64 hi = QDate(9999, 12, 31).toJulianDay();
    return st.day >= lo && st.day <= hi;
}

// "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" or, with milliseconds, "yyyy-MM-dd HH:mm:ss.fff": the
// forms the store keeps. A whole second has no fraction, so equal values are equal texts.
int formatIso(char *buf, const Stamp &st, bool withTime)
{
    int y, m, d;
    ymd(st, y, m, d);
    if (!withTime)
        return std::snprintf(buf, 64, "%04d-%02d-%02d", y, m, d);
    const qint64 s = st.ms / 1000;
    const int ms = int(st.ms % 1000);
    if (ms != 0)
        return std::snprintf(buf, 64, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, m, d, int(s / 3600),
                             int(s / 60 % 60), int(s % 60), ms);
    return std::snprintf(buf, 64, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, int(s / 3600),
                         int(s / 60 % 60), int(s % 60));
}

bool isIsoShaped(const char *p, int n)
{
    if (n != 10 && n != 19 && n != 23)
        return false;
    static const char pattern[] = "dddd-dd-dd dd:dd:dd.ddd";
    for (int i = 0; i < n; ++i) {
        const bool digit = p[i] >= '0' && p[i] <= '9';
        if ((pattern[i] == 'd') != digit)
            return false;
        if (!digit && pattern[i] != p[i] && !(i == 10 && p[i] == 'T'))
            return false;
    }
    return true;
}

// CONVERT(varchar, date-time, style) as the server formats it.
int formatStyle(char *buf, const Stamp &st, int style)
{
    int y, m, d;
    ymd(st, y, m, d);
    const int h = int(st.ms / 3600000), mi = int(st.ms / 60000 % 60), s = int(st.ms / 1000 % 60),
              ms = int(st.ms % 1000);
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    const char *ampm = h < 12 ? "AM" : "PM";
    const char *mon = monthNames[m - 1];
    const bool shortYear = style < 100 && style != 0 && style != 9 && style != 13 && style != 14
        && style != 20 && style != 21 && style != 23;
    const int yy = shortYear ? y % 100 : y;
    const char *yf = shortYear ? "%02d" : "%04d";
    char fmt[64];
    switch (style % 100) {
    case 0:
        return std::snprintf(buf, 64, "%.3s %2d %d %2d:%02d%s", mon, d, y, h12, mi, ampm);
    case 1:
        std::snprintf(fmt, 64, "%%02d/%%02d/%s", yf);
        return std::snprintf(buf, 64, fmt, m, d, yy);
    case 2:
        std::snprintf(fmt, 64, "%s.%%02d.%%02d", yf);
        return std::snprintf(buf, 64, fmt, yy, m, d);
    case 3:
        std::snprintf(fmt, 64, "%%02d/%%02d/%s", yf);
        return std::snprintf(buf, 64, fmt, d, m, yy);
    case 4:
        std::snprintf(fmt, 64, "%%02d.%%02d.%s", yf);
        return std::snprintf(buf, 64, fmt, d, m, yy);
    case 5:
        std::snprintf(fmt, 64, "%%02d-%%02d-%s", yf);
        return std::snprintf(buf, 64, fmt, d, m, yy);
    case 6:
        std::snprintf(fmt, 64, "%%02d %%.3s %s", yf);
        return std::snprintf(buf, 64, fmt, d, mon, yy);
    case 7:
        std::snprintf(fmt, 64, "%%.3s %%02d, %s", yf);
        return std::snprintf(buf, 64, fmt, mon, d, yy);
    case 8:
        return std::snprintf(buf, 64, "%02d:%02d:%02d", h, mi, s);
    case 9:
        return std::snprintf(buf, 64, "%.3s %2d %d %2d:%02d:%02d:%03d%s", mon, d, y, h12, mi, s, ms,
                             ampm);
    case 10:
        std::snprintf(fmt, 64, "%%02d-%%02d-%s", yf);
        return std::snprintf(buf, 64, fmt, m, d, yy);
    case 11:
        std::snprintf(fmt, 64, "%s/%%02d/%%02d", yf);
        return std::snprintf(buf, 64, fmt, yy, m, d);
    case 12:
        std::snprintf(fmt, 64, "%s%%02d%%02d", yf);
        return std::snprintf(buf, 64, fmt, yy, m, d);
    case 13:
        return std::snprintf(buf, 64, "%02d %.3s %04d %02d:%02d:%02d:%03d", d, mon, y, h, mi, s,
                             ms);
    case 14:
        return std::snprintf(buf, 64, "%02d:%02d:%02d:%03d", h, mi, s, ms);
    case 20:
        return std::snprintf(buf, 64, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, h, mi, s);
    case 21:
        return std::snprintf(buf, 64, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, m, d, h, mi, s, ms);
    case 23:
        return std::snprintf(buf, 64, "%04d-%02d-%02d", y, m, d);
    case 26:
        if (ms != 0)
            return std::snprintf(buf, 64, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", y, m, d, h, mi, s,
                                 ms);
        return std::snprintf(buf, 64, "%04d-%02d-%02dT%02d:%02d:%02d", y, m, d, h, mi, s);
    default:
        return -1;
    }
}

// ---------------------------------------------------------------------------------------------
// Date parts

enum class Unit {
    Year,
    Quarter,
    Month,
    DayOfYear,
    Day,
    Week,
    Weekday,
    Hour,
    Minute,
    Second,
    Millisecond,
    IsoWeek,
    Invalid
};

Unit unitOf(sqlite3_value *v)
{
    static const struct
    {
        const char *name;
        Unit unit;
    } units[] = {{"year", Unit::Year},
                 {"quarter", Unit::Quarter},
                 {"month", Unit::Month},
                 {"dayofyear", Unit::DayOfYear},
                 {"day", Unit::Day},
                 {"week", Unit::Week},
                 {"weekday", Unit::Weekday},
                 {"hour", Unit::Hour},
                 {"minute", Unit::Minute},
                 {"second", Unit::Second},
                 {"millisecond", Unit::Millisecond},
                 {"iso_week", Unit::IsoWeek}};
    auto p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    if (!p)
        return Unit::Invalid;
    for (const auto &u : units) {
        if (std::strcmp(p, u.name) == 0)
            return u.unit;
    }
    return Unit::Invalid;
}

// Sunday = 1 ... Saturday = 7 (the server's US default).
int weekdayOf(qint64 julianDay)
{
    return int((julianDay + 1) % 7) + 1;
}

qint64 datePart(Unit unit, const Stamp &st)
{
    int y, m, d;
    ymd(st, y, m, d);
    switch (unit) {
    case Unit::Year:
        return y;
    case Unit::Quarter:
        return (m - 1) / 3 + 1;
    case Unit::Month:
        return m;
    case Unit::DayOfYear:
        return QDate::fromJulianDay(st.day).dayOfYear();
    case Unit::Day:
        return d;
    case Unit::Week: {
        const qint64 jan1 = QDate(y, 1, 1).toJulianDay();
        return (st.day - jan1 + weekdayOf(jan1) - 1) / 7 + 1;
    }
    case Unit::Weekday:
        return weekdayOf(st.day);
    case Unit::Hour:
        return st.ms / 3600000;
    case Unit::Minute:
        return st.ms / 60000 % 60;
    case Unit::Second:
        return st.ms / 1000 % 60;
    case Unit::Millisecond:
        return st.ms % 1000;
    case Unit::IsoWeek:
        return QDate::fromJulianDay(st.day).weekNumber();
    case Unit::Invalid:
        break;
    }
    return 0;
}

// The server counts the boundaries of `unit` crossed between a and b.
qint64 dateDiff(Unit unit, const Stamp &a, const Stamp &b)
{
    int ya, ma, da, yb, mb, db;
    ymd(a, ya, ma, da);
    ymd(b, yb, mb, db);
    const auto totalMs = [](const Stamp &s) {
        return s.day * msPerDay + s.ms;
    };
    switch (unit) {
    case Unit::Year:
        return yb - ya;
    case Unit::Quarter:
        return (yb * 4 + (mb - 1) / 3) - (ya * 4 + (ma - 1) / 3);
    case Unit::Month:
        return (yb * 12 + mb) - (ya * 12 + ma);
    case Unit::DayOfYear:
    case Unit::Day:
    case Unit::Weekday:
        return b.day - a.day;
    case Unit::Week:
    case Unit::IsoWeek:
        return floorDiv(b.day + 1, 7) - floorDiv(a.day + 1, 7);
    case Unit::Hour:
        return floorDiv(totalMs(b), 3600000) - floorDiv(totalMs(a), 3600000);
    case Unit::Minute:
        return floorDiv(totalMs(b), 60000) - floorDiv(totalMs(a), 60000);
    case Unit::Second:
        return floorDiv(totalMs(b), 1000) - floorDiv(totalMs(a), 1000);
    case Unit::Millisecond:
        return totalMs(b) - totalMs(a);
    case Unit::Invalid:
        break;
    }
    return 0;
}

Stamp dateAdd(Unit unit, qint64 n, const Stamp &st)
{
    Stamp r = st;
    const auto addMonths = [&](qint64 months) {
        // Past 10,000 years the result is out of range anyway; the day 0 says so below.
        r.day = std::llabs(months) > 120000
            ? 0
            : QDate::fromJulianDay(st.day).addMonths(int(months)).toJulianDay();
    };
    const auto addMs = [&](qint64 ms) {
        const qint64 total = st.day * msPerDay + st.ms + ms;
        r.day = floorDiv(total, msPerDay);
        r.ms = total - r.day * msPerDay;
        r.hasTime = true;
    };
    switch (unit) {
    case Unit::Year:
        addMonths(12 * n);
        break;
    case Unit::Quarter:
        addMonths(3 * n);
        break;
    case Unit::Month:
        addMonths(n);
        break;
    case Unit::DayOfYear:
    case Unit::Day:
    case Unit::Weekday:
        r.day = st.day + n;
        break;
    case Unit::Week:
    case Unit::IsoWeek:
        r.day = st.day + 7 * n;
        break;
    case Unit::Hour:
        addMs(n * 3600000);
        break;
    case Unit::Minute:
        addMs(n * 60000);
        break;
    case Unit::Second:
        addMs(n * 1000);
        break;
    case Unit::Millisecond:
        addMs(n);
        break;
    case Unit::Invalid:
        break;
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
// SQL functions

void fnGetDate(sqlite3_context *ctx, int, sqlite3_value **)
{
    const bool utc = sqlite3_user_data(ctx) != nullptr;
    QDateTime now = serverNow();
    if (utc)
        now = now.toUTC();
    const QByteArray s = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
    resultBytes(ctx, s.constData(), int(s.size()));
}

void fnHostName(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, workstationName());
}

bool unitArg(sqlite3_context *ctx, sqlite3_value *v, Unit &unit)
{
    unit = unitOf(v);
    if (unit != Unit::Invalid)
        return true;
    sqlite3_result_error(ctx, "Invalid date part.", -1);
    return false;
}

void fnDateDiff(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Unit unit;
    Stamp a, b;
    if (!unitArg(ctx, argv[0], unit)
        || stampOf(ctx, argv[1], a, false, Read::DateTime2) != Got::Value
        || stampOf(ctx, argv[2], b, false, Read::DateTime2) != Got::Value)
        return;
    const qint64 diff = dateDiff(unit, a, b);
    if (diff < std::numeric_limits<int>::min() || diff > std::numeric_limits<int>::max()) {
        sqlite3_result_error(ctx,
                             "The datediff function resulted in an overflow. The number of "
                             "dateparts separating two date/time instances is too large. Try to "
                             "use datediff with a less precise datepart.",
                             -1);
        return;
    }
    sqlite3_result_int64(ctx, diff);
}

void fnDateAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Unit unit;
    Stamp st;
    int n = 0;
    if (!unitArg(ctx, argv[0], unit))
        return;
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (!intArg(ctx, argv[1], n))
        return;
    if (stampOf(ctx, argv[2], st) != Got::Value)
        return;
    const Stamp r = datetimeRounded(dateAdd(unit, n, st));
    if (!inRange(r)) {
        sqlite3_result_error(ctx, "Adding a value to a 'datetime' column caused an overflow.", -1);
        return;
    }
    char buf[64];
    resultBytes(ctx, buf, formatIso(buf, r, r.hasTime));
}

void fnDatePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Unit unit;
    Stamp st;
    if (!unitArg(ctx, argv[0], unit)
        || stampOf(ctx, argv[1], st, false, Read::DateTime2) != Got::Value)
        return;
    sqlite3_result_int64(ctx, datePart(unit, st));
}

void fnDateName(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    Unit unit;
    Stamp st;
    if (!unitArg(ctx, argv[0], unit)
        || stampOf(ctx, argv[1], st, false, Read::DateTime2) != Got::Value)
        return;
    const qint64 part = datePart(unit, st);
    const char *name = unit == Unit::Month ? monthNames[part - 1]
        : unit == Unit::Weekday            ? dayNames[part - 1]
                                           : nullptr;
    if (name) {
        resultBytes(ctx, name, -1);
        return;
    }
    const QByteArray s = QByteArray::number(part);
    resultBytes(ctx, s.constData(), int(s.size()));
}

// tsql_datetime / tsql_smalldatetime / tsql_date / tsql_time (x [, style])
enum class DateKind { DateTime, SmallDateTime, Date, Time };

void fnToDate(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const auto kind = DateKind(reinterpret_cast<quintptr>(sqlite3_user_data(ctx)));
    const int style = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    const bool dayFirst = style % 100 == 3 || style % 100 == 4 || style % 100 == 5;
    Stamp st;
    const bool datetime = kind == DateKind::DateTime || kind == DateKind::SmallDateTime;
    if (stampOf(ctx, argv[0], st, dayFirst, datetime ? Read::ToDateTime : Read::DateTime)
        != Got::Value)
        return;
    char buf[64];
    int n = 0;
    switch (kind) {
    case DateKind::DateTime:
        n = formatIso(buf, st, true);
        break;
    case DateKind::SmallDateTime:
        st = dateAdd(Unit::Millisecond, (st.ms % 60000 >= 29999 ? 60000 : 0) - st.ms % 60000, st);
        n = formatIso(buf, st, true);
        break;
    case DateKind::Date:
        n = formatIso(buf, st, false);
        break;
    case DateKind::Time:
        n = formatStyle(buf, st, 8);
        break;
    }
    if (kind != DateKind::Time && !inRange(st)) {
        sqlite3_result_error(ctx, dateOutOfRangeError, -1);
        return;
    }
    resultBytes(ctx, buf, n);
}

// tsql_datetime2(x, precision [, style]): the fraction of a second kept to `precision` digits
// (three when they end in zeros, none for a whole second, so a datetime2 holding a datetime's
// value is the same text).
void fnToDateTime2(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const int precision = std::clamp(sqlite3_value_int(argv[1]), 0, 7);
    const int style = argc > 2 ? sqlite3_value_int(argv[2]) : 0;
    const bool dayFirst = style % 100 == 3 || style % 100 == 4 || style % 100 == 5;
    Stamp st;
    if (stampOf(ctx, argv[0], st, dayFirst, Read::DateTime2) != Got::Value)
        return;
    qint64 unit = 1;
    for (int i = precision; i < 7; ++i)
        unit *= 10;
    // 100-ns ticks of the day, rounded to the precision.
    qint64 ticks = st.ms * 10000 + st.sub;
    ticks = (ticks + unit / 2) / unit * unit;
    constexpr qint64 ticksPerDay = msPerDay * 10000;
    st.day += ticks / ticksPerDay;
    ticks %= ticksPerDay;
    st.ms = ticks / 10000;
    st.sub = int(ticks % 10000);
    int y, m, d;
    ymd(st, y, m, d);
    if (y < 1 || y > 9999) {
        sqlite3_result_error(ctx,
                             "Conversion failed when converting date and/or time from "
                             "character string.",
                             -1);
        return;
    }
    char buf[64];
    int n = formatIso(buf, Stamp {st.day, st.ms - st.ms % 1000, true}, true);
    const int fraction = int(ticks % 10000000);
    if (fraction % 10000 == 0 && fraction != 0)
        n += std::snprintf(buf + n, 64 - size_t(n), ".%03d", fraction / 10000);
    else if (fraction != 0)
        n += std::snprintf(buf + n, 64 - size_t(n), ".%0*d", precision, int(fraction / unit));
    resultBytes(ctx, buf, n);
}

// Cuts UTF-8 text to `chars` characters; returns the byte length kept and counts what is kept.
int utf8Prefix(const char *p, int bytes, int chars, int &kept)
{
    int i = 0;
    kept = 0;
    while (i < bytes && kept < chars) {
        ++i;
        while (i < bytes && (static_cast<unsigned char>(p[i]) & 0xC0) == 0x80)
            ++i;
        ++kept;
    }
    return i;
}

QByteArray trimmedBytes(sqlite3_value *v)
{
    auto p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QByteArray(p, sqlite3_value_bytes(v)).trimmed();
}

// ---------------------------------------------------------------------------------------------
// Money. The server's money is a count of ten-thousandths in 64 bits, smallmoney in 32; a result
// past its type's range is the server's error 8115. Where the statement does not tell that a
// value is money, the translator names what decides it (a hint, see moneyKindOf), and its
// columns' declared types are looked up when the statement runs, once.

enum class MoneyKind { None, Money, SmallMoney };

struct MoneyRange
{
    values::Decimal low;
    values::Decimal high;
    double lowCarried; // the doubles the bounds are carried as
    double highCarried;
    const char *overflow;
};

const MoneyRange &moneyRange(MoneyKind kind)
{
    using values::Decimal;
    static const auto make = [](const char16_t *low, const char16_t *high, const char *overflow) {
        const Decimal l = *Decimal::fromText(low), h = *Decimal::fromText(high);
        return MoneyRange {l, h, l.toDouble(), h.toDouble(), overflow};
    };
    static const MoneyRange money
        = make(u"-922337203685477.5808", u"922337203685477.5807",
               "Arithmetic overflow error converting expression to data type money.");
    static const MoneyRange small
        = make(u"-214748.3648", u"214748.3647",
               "Arithmetic overflow error converting expression to data type smallmoney.");
    return kind == MoneyKind::SmallMoney ? small : money;
}

// Below these no value is past either range, or past money's: the cheap tests made before any
// exact one.
constexpr double moneyCheckFrom = 214748.0;
constexpr double bigMoneyCheckFrom = 9.2e14;

// Whether money of four places lies in its type's range. Past 15 significant digits a value
// carried between operations as a double (anything but a text converted) cannot be told from
// its neighbours: the largest money, 922337203685477.5807, is carried as the double of
// 922337203685477.6, so a carried value whose double is a bound's counts as that bound.
bool inMoneyRange(const values::Decimal &x, MoneyKind kind, bool carried)
{
    const MoneyRange &r = moneyRange(kind);
    if (x >= r.low && x <= r.high)
        return true;
    const double d = carried ? x.toDouble() : 0;
    return carried && d >= r.lowCarried && d <= r.highCarried;
}

// Sets the server's overflow error when a money result is past its range; true when it fits.
bool checkMoney(sqlite3_context *ctx, const values::Decimal &x, MoneyKind kind)
{
    if (kind == MoneyKind::None || inMoneyRange(x, kind, true))
        return true;
    sqlite3_result_error(ctx, moneyRange(kind).overflow, -1);
    return false;
}

// What a hint names: an integer, money, smallmoney, a text (a character column: beside money or
// an integer the server converts it to that type), a parameter (its bound value's type, which
// the hint cannot tell), or anything else (a decimal, a float, a date...).
enum class SideType { Other, Int, Money, SmallMoney, Text, Parameter };

// The type of a column by its declared type: MONEY and SMALLMONEY money, the integer types Int,
// the character types (with or without a length) Text.
SideType declaredSide(const char *declared)
{
    QByteArrayView type = QByteArrayView(declared ? declared : "").trimmed();
    if (const qsizetype paren = type.indexOf('('); paren >= 0)
        type = type.first(paren).trimmed();
    const auto is = [&](const char *name) {
        return type.size() == qsizetype(std::strlen(name))
            && qstrnicmp(type.data(), name, type.size()) == 0;
    };
    if (is("MONEY"))
        return SideType::Money;
    if (is("SMALLMONEY"))
        return SideType::SmallMoney;
    static const char *const integers[]
        = {"INT", "INTEGER", "BIGINT", "SMALLINT", "TINYINT", "BIT"};
    if (std::any_of(std::begin(integers), std::end(integers), is))
        return SideType::Int;
    static const char *const texts[] = {"VARCHAR", "NVARCHAR", "CHAR", "NCHAR", "TEXT", "NTEXT"};
    return std::any_of(std::begin(texts), std::end(texts), is) ? SideType::Text : SideType::Other;
}

// The type of the column a key names ("Column|DB.table|.table|...", nearest scope first) by its
// declared type in the first of its tables that has it; Other when none has it. Looked up for
// each run of a statement that needs it, so the key's names are cut apart in place.
SideType columnSide(sqlite3 *db, QByteArrayView key)
{
    QVarLengthArray<char, 256> names(key.size() + 1);
    std::memcpy(names.data(), key.data(), size_t(key.size()));
    names[key.size()] = '|'; // ends the last table
    qsizetype at = key.indexOf('|');
    if (at < 0)
        return SideType::Other;
    names[at] = '\0';
    while (at < key.size()) {
        const qsizetype from = at + 1;
        qsizetype end = from, dot = -1;
        for (; names[end] != '|'; ++end) {
            if (names[end] == '.' && dot < 0)
                dot = end;
        }
        names[end] = '\0';
        const char *schema = nullptr, *table = names.data() + from;
        if (dot >= 0) {
            names[dot] = '\0';
            schema = dot > from ? names.data() + from : nullptr;
            table = names.data() + dot + 1;
        }
        const char *declared = nullptr;
        if (sqlite3_table_column_metadata(db, schema, table, names.data(), &declared, nullptr,
                                          nullptr, nullptr, nullptr)
            == SQLITE_OK)
            return declaredSide(declared);
        at = end;
    }
    return SideType::Other;
}

// What a hint tells of a value: its type, and whether a parameter took part (a parameter makes
// no result money, see hintKinds).
struct Side
{
    SideType type;
    bool parameter;
};

// One value of a hint: "int", "money", "smallmoney" (the statement tells it), "?" (a parameter),
// or a column key.
Side atomSide(sqlite3 *db, QByteArrayView atom)
{
    if (atom == "int")
        return {SideType::Int, false};
    if (atom == "money")
        return {SideType::Money, false};
    if (atom == "smallmoney")
        return {SideType::SmallMoney, false};
    if (atom == "?")
        return {SideType::Parameter, true};
    return {columnSide(db, atom), false};
}

Side hintSide(sqlite3 *db, QByteArrayView hint, qsizetype &at);

// One term of a hint: "(" hint ")" or one value.
Side hintTerm(sqlite3 *db, QByteArrayView hint, qsizetype &at)
{
    if (at < hint.size() && hint[at] == '(') {
        ++at;
        const Side inner = hintSide(db, hint, at);
        ++at; // ")"
        return inner;
    }
    qsizetype end = at;
    while (end < hint.size() && hint[end] != ';' && hint[end] != ')')
        ++end;
    const Side atom = atomSide(db, hint.sliced(at, end - at));
    at = end;
    return atom;
}

// An operator's result from its two sides, as the server's types rank: beside money an integer,
// smallmoney or a text becomes money, beside smallmoney an integer or a text smallmoney, beside
// an integer a text an integer; two texts are joined. Beside anything else money is no longer
// money. A parameter takes the other side's type (a text bound there is converted to it).
Side combinedSides(Side a, Side b)
{
    const bool parameter = a.parameter || b.parameter;
    if (a.type == SideType::Parameter || b.type == SideType::Parameter) {
        const SideType other = a.type == SideType::Parameter ? b.type : a.type;
        return {other == SideType::Parameter ? SideType::Other : other, parameter};
    }
    const auto either = [&](SideType t) {
        return a.type == t || b.type == t;
    };
    const SideType type = either(SideType::Other) ? SideType::Other
        : either(SideType::Money)                 ? SideType::Money
        : either(SideType::SmallMoney)            ? SideType::SmallMoney
        : either(SideType::Int)                   ? SideType::Int
                                                  : SideType::Text;
    return {type, parameter};
}

// hint := term [";" term], the one value or an operator's two sides.
Side hintSide(sqlite3 *db, QByteArrayView hint, qsizetype &at)
{
    const Side a = hintTerm(db, hint, at);
    if (at >= hint.size() || hint[at] != ';')
        return a;
    ++at;
    return combinedSides(a, hintTerm(db, hint, at));
}

MoneyKind moneyKindOfSide(SideType type)
{
    return type == SideType::Money     ? MoneyKind::Money
        : type == SideType::SmallMoney ? MoneyKind::SmallMoney
                                       : MoneyKind::None;
}

// What a hint tells: whether the value is money, and for an operator's two sides whether each
// is (a text beside money is read as money, see fnArithmetic); a hint of one value is its own
// side. A value a parameter took part in is no money, as the parameter may hold a float; a text
// beside it is read as money all the same (a text or an integer bound there makes money).
// `text`: the value is a character column's, or texts joined.
struct HintKinds
{
    MoneyKind whole;
    MoneyKind left;
    MoneyKind right;
    bool text;
};

// The kinds a hint in argument `argIndex` tells (see hintSide). The answer is kept with the
// running statement, which holds the hint as a constant: one of 54 addresses stands for it.
HintKinds hintKinds(sqlite3_context *ctx, int argIndex, sqlite3_value *hint)
{
    static char known[54];
    if (void *kept = sqlite3_get_auxdata(ctx, argIndex)) {
        const auto at = static_cast<char *>(kept) - known;
        return {MoneyKind(at / 9 % 3), MoneyKind(at / 3 % 3), MoneyKind(at % 3), at >= 27};
    }
    const QByteArrayView text(reinterpret_cast<const char *>(sqlite3_value_text(hint)),
                              sqlite3_value_bytes(hint));
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    qsizetype at = 0;
    const Side left = hintTerm(db, text, at);
    Side right = left, whole = left;
    if (at < text.size() && text[at] == ';') {
        ++at;
        right = hintTerm(db, text, at);
        whole = combinedSides(left, right);
    }
    const HintKinds kinds {whole.parameter ? MoneyKind::None : moneyKindOfSide(whole.type),
                           moneyKindOfSide(left.type), moneyKindOfSide(right.type),
                           whole.type == SideType::Text};
    // SQLite may decline to keep it; the look-up is then made again for the next value.
    sqlite3_set_auxdata(ctx, argIndex,
                        &known[(kinds.text ? 27 : 0) + int(kinds.whole) * 9 + int(kinds.left) * 3
                               + int(kinds.right)],
                        nullptr);
    return kinds;
}

// Whether a value is money, by the translator's hint (see hintSide) in argument `argIndex`. An
// operator beside a parameter ("...;?", "?;...") is none, with no look-up.
MoneyKind moneyKindOf(sqlite3_context *ctx, int argIndex, sqlite3_value *hint)
{
    const QByteArrayView text(reinterpret_cast<const char *>(sqlite3_value_text(hint)),
                              sqlite3_value_bytes(hint));
    if (text.startsWith("?;") || text.endsWith(";?"))
        return MoneyKind::None;
    return hintKinds(ctx, argIndex, hint).whole;
}

// How a stored text reads as a decimal: for money, '' is 0 (what the server would have stored)
// and an exponent is no amount; elsewhere text reads as any number does.
enum class TextAs { Number, Money };

// The decimal a value stands for: an integer, a double, or a text that reads as a number;
// nothing for any other text.
std::optional<values::Decimal> decimalOf(sqlite3_value *v, TextAs textAs)
{
    using values::Decimal;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return Decimal(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return Decimal::fromDouble(sqlite3_value_double(v));
    default: {
        const QByteArray t = trimmedBytes(v);
        if (textAs == TextAs::Number)
            return Decimal::fromLatin1(t.constData(), t.size());
        return t.isEmpty() ? Decimal() : Decimal::fromLatin1(t.constData(), t.size(), false);
    }
    }
}

// A money value as an amount: a number, or a text that reads as one ('' is 0, what the server
// would have stored); nothing for any other text. A double carried for one of the bounds is the
// bound (see inMoneyRange).
std::optional<values::Decimal> moneyAmount(sqlite3_value *v)
{
    std::optional<values::Decimal> x = decimalOf(v, TextAs::Money);
    if (!x)
        return x;
    x = x->money();
    if (sqlite3_value_type(v) == SQLITE_FLOAT && !inMoneyRange(*x, MoneyKind::Money, false)
        && inMoneyRange(*x, MoneyKind::Money, true))
        x = x->signum() > 0 ? moneyRange(MoneyKind::Money).high : moneyRange(MoneyKind::Money).low;
    return x;
}

// The styles money takes when written as text: 0 two places, 1 with commas between the
// thousands, 2 and 126 four places. The server refuses any other (error 281).
bool isMoneyStyle(int style)
{
    return style == 0 || style == 1 || style == 2 || style == 126;
}

// Money as the server writes it in a text, in one of its styles.
std::optional<QByteArray> moneyStyleText(const values::Decimal &amount, int style)
{
    const auto shown = amount.rescaled(style == 2 || style == 126 ? 4 : 2);
    if (!shown)
        return std::nullopt;
    QByteArray t = shown->toString().toLatin1();
    if (style == 1) {
        const qsizetype sign = t.startsWith('-') ? 1 : 0;
        for (qsizetype at = t.indexOf('.') - 3; at > sign; at -= 3)
            t.insert(at, ',');
    }
    return t;
}

// tsql_varchar / tsql_char (x, length [, style [, flags [, column]]]); length -1 is
// varchar(max). A text in the store's date-time form is a date-time value (a column's): it takes
// the style (or the server's default form for a date-time without one), unless flags has 1 (a
// parameter or a text written in the statement: a text to the server). Money (flags 4, 8 for
// smallmoney, or a column key naming a money column, see moneyKindOf) takes the server's money
// form of the style, and a style money has not is the server's error. A number longer than the
// type is "*" for an integer into varchar or char, else the server's overflow error (flags 2:
// nvarchar or nchar).
void fnToText(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const int type = sqlite3_value_type(argv[0]);
    const int style
        = argc > 2 && sqlite3_value_type(argv[2]) != SQLITE_NULL ? sqlite3_value_int(argv[2]) : 0;
    const int flags = argc > 3 ? sqlite3_value_int(argv[3]) : 0;
    const MoneyKind moneyKind = (flags & 8) != 0 ? MoneyKind::SmallMoney
        : (flags & 4) != 0                       ? MoneyKind::Money
        : argc > 4                               ? moneyKindOf(ctx, 4, argv[4])
                                                 : MoneyKind::None;
    // The server checks the style by the type, NULL or not.
    if (moneyKind != MoneyKind::None && !isMoneyStyle(style)) {
        const QByteArray message = QByteArray::number(style)
            + " is not a valid style number when converting from "
            + (moneyKind == MoneyKind::SmallMoney ? "smallmoney" : "money")
            + " to a character string.";
        sqlite3_result_error(ctx, message.constData(), int(message.size()));
        return;
    }
    if (type == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const bool pad = sqlite3_user_data(ctx) != nullptr;
    const int length = sqlite3_value_int(argv[1]);
    auto p = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    int n = sqlite3_value_bytes(argv[0]);
    const bool wide = (flags & 2) != 0;
    std::optional<QByteArray> money;
    if (moneyKind != MoneyKind::None) {
        if (const auto amount = moneyAmount(argv[0]))
            money = moneyStyleText(*amount, style);
    }
    if (money) {
        if (length >= 0 && money->size() > length) {
            sqlite3_result_error(ctx,
                                 wide ? "Arithmetic overflow error converting expression to data "
                                        "type nvarchar."
                                      : "Arithmetic overflow error converting expression to data "
                                        "type varchar.",
                                 -1);
            return;
        }
        p = money->constData();
        n = int(money->size());
    }
    char buf[64];
    if (!money && type == SQLITE_FLOAT && length >= 0 && n > length) {
        // A float converts in at most six digits ("2" for 2.0, as a number parameter reaches
        // the server): that form when it fits.
        const int written = std::snprintf(buf, sizeof buf, "%.6g", sqlite3_value_double(argv[0]));
        if (written > 0 && written <= length) {
            p = buf;
            n = written;
        }
    }
    if (!money && (type == SQLITE_INTEGER || type == SQLITE_FLOAT) && length >= 0 && n > length) {
        if (type == SQLITE_FLOAT || wide) {
            sqlite3_result_error(ctx,
                                 type == SQLITE_INTEGER
                                     ? "Arithmetic overflow error converting expression to "
                                       "data type nvarchar."
                                     : wide ? "Arithmetic overflow error converting numeric to "
                                              "data type nvarchar."
                                            : "Arithmetic overflow error converting numeric to "
                                              "data type varchar.",
                                 -1);
            return;
        }
        p = "*";
        n = 1;
    }
    if (!money && type == SQLITE_TEXT && (flags & 1) == 0 && isIsoShaped(p, n)
        && (style != 0 || n > 10)) {
        if (auto st = parseStamp(p, n, false)) {
            const int written = formatStyle(buf, datetimeRounded(*st), style);
            if (written > 0) {
                p = buf;
                n = written;
            }
        }
    }
    if (length < 0) {
        resultBytes(ctx, p, n);
        return;
    }
    int kept = 0;
    const int bytes = utf8Prefix(p, n, length, kept);
    if (!pad || kept >= length) {
        resultBytes(ctx, p, bytes);
        return;
    }
    QByteArray padded(p, bytes);
    padded.append(QByteArray(length - kept, ' '));
    resultBytes(ctx, padded.constData(), int(padded.size()));
}

// The server's words for a value past tinyint, smallint, int or bigint (by bit count), from a
// number or from a text. Like the server's, but without the value: it reaches the error log.
const char *integerOverflow(int bits, bool fromText)
{
    switch (bits) {
    case 8:
        return fromText ? "The conversion of the varchar value overflowed an INT1 column. Use a "
                          "larger integer column."
                        : "Arithmetic overflow error for data type tinyint.";
    case 16:
        return fromText ? "The conversion of the varchar value overflowed an INT2 column. Use a "
                          "larger integer column."
                        : "Arithmetic overflow error for data type smallint.";
    case 32:
        return fromText ? "The conversion of the varchar value overflowed an int column."
                        : intOverflowError;
    default:
        return "Arithmetic overflow error converting expression to data type bigint.";
    }
}

// tsql_int / tsql_bigint / tsql_smallint / tsql_tinyint (x [, flags [, column]]): user data is
// the type's bit count. Flags 1: x is a float, past int or bigint the server names it
// ("converting float to data type int"); 2: x is money, rounded half away from zero as the
// server rounds money (it truncates a decimal or a float). A column key (see moneyKindOf)
// makes x money when its column is declared so.
void fnToInt(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const int bits = int(reinterpret_cast<quintptr>(sqlite3_user_data(ctx)));
    const int flags = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    const bool fromFloat = (flags & 1) != 0 && (bits == 32 || bits == 64);
    const char *const floatOverflow = bits == 32
        ? "Arithmetic overflow error converting float to data type int."
        : "Arithmetic overflow error converting float to data type bigint.";
    qint64 value = 0;
    bool fromText = false;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
        value = sqlite3_value_int64(argv[0]);
        break;
    case SQLITE_FLOAT: {
        const double given = sqlite3_value_double(argv[0]);
        const bool money
            = (flags & 2) != 0 || (argc > 2 && moneyKindOf(ctx, 2, argv[2]) != MoneyKind::None);
        // A money value is the double nearest its four places: 2.5 is exact, so rounding the
        // double rounds the amount.
        const double x = money ? std::round(given) : std::trunc(given);
        if (!(std::fabs(x) <= 9.2e18)) {
            sqlite3_result_error(ctx, fromFloat ? floatOverflow : integerOverflow(bits, false), -1);
            return;
        }
        value = qint64(x);
        break;
    }
    default: {
        const QByteArray t = trimmedBytes(argv[0]);
        bool ok = t.isEmpty();
        if (!ok && !t.contains('.') && !t.contains('e') && !t.contains('E'))
            value = t.toLongLong(&ok);
        if (!ok && isIntegerText(t)) {
            sqlite3_result_error(ctx, integerOverflow(bits, true), -1);
            return;
        }
        if (!ok) {
            // The server names the value; ours does not, as the message reaches the error log.
            sqlite3_result_error(
                ctx, "Conversion failed when converting the varchar value to data type int.", -1);
            return;
        }
        fromText = true;
    }
    }
    const qint64 lo = bits == 8 ? 0
        : bits == 64            ? std::numeric_limits<qint64>::min()
                                : -(qint64(1) << (bits - 1));
    const qint64 hi = bits == 8 ? 255
        : bits == 64            ? std::numeric_limits<qint64>::max()
                                : (qint64(1) << (bits - 1)) - 1;
    if (value < lo || value > hi) {
        sqlite3_result_error(
            ctx, fromFloat && !fromText ? floatOverflow : integerOverflow(bits, fromText), -1);
        return;
    }
    sqlite3_result_int64(ctx, value);
}

// Rounds half away from zero at `scale` decimals, nudged so that 2.675 stored as binary
// 2.67499999... still rounds as the decimal it stands for.
double roundDecimal(double x, int scale)
{
    const double p = std::pow(10.0, scale);
    const double scaled = x * p;
    const double nudge = std::copysign(std::max(1.0, std::fabs(scaled)) * 1e-12, scaled);
    return std::round(scaled + nudge) / p;
}

bool parseNumber(sqlite3_value *v, double &out, bool allowExponent, bool emptyIsZero)
{
    const QByteArray t = trimmedBytes(v);
    if (t.isEmpty()) {
        out = 0;
        return emptyIsZero;
    }
    if (!allowExponent && (t.contains('e') || t.contains('E')))
        return false;
    bool ok = false;
    out = t.toDouble(&ok);
    return ok && std::isfinite(out);
}

// What the server names as the source of a failed conversion.
const char *sourceTypeName(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        const qint64 x = sqlite3_value_int64(v);
        return x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max()
            ? "int"
            : "bigint";
    }
    case SQLITE_FLOAT:
        return "numeric";
    default:
        return "varchar";
    }
}

// A text as the server reads it as money: a currency sign before the number or after its sign,
// and commas between the digits of the whole part ("$1,234.56", "-$12", "1,2,3" is 123).
// Nothing for any other text.
std::optional<values::Decimal> moneyText(const QByteArray &t)
{
    const std::u32string s = QString::fromUtf8(t).toStdU32String();
    std::size_t i = 0;
    QByteArray plain;
    const auto sign = [&] {
        if (i < s.size() && (s[i] == U'-' || s[i] == U'+'))
            plain.append(char(s[i++]));
    };
    sign();
    if (i < s.size() && isCurrencySign(s[i])) {
        ++i;
        if (plain.isEmpty())
            sign();
    }
    bool point = false;
    for (; i < s.size(); ++i) {
        const char32_t c = s[i];
        if (c == U',' && !point && !plain.isEmpty() && std::isdigit(int(uchar(plain.back())))
            && i + 1 < s.size() && s[i + 1] >= U'0' && s[i + 1] <= U'9')
            continue;
        if (c == U'.' && !point)
            point = true;
        else if (c < U'0' || c > U'9')
            return std::nullopt;
        plain.append(char(c));
    }
    return values::Decimal::fromLatin1(plain.constData(), plain.size(), false);
}

// A trimmed text as the server converts it to money: '' is 0, a plain number, or an amount as
// moneyText reads it. Nothing for any other text.
std::optional<values::Decimal> moneyOfText(const QByteArray &t)
{
    if (t.isEmpty())
        return values::Decimal();
    auto x = values::Decimal::fromLatin1(t.constData(), t.size(), false);
    return x ? x : moneyText(t);
}

// Whether a text that reads as no number is one past 38 digits (an overflow, not a conversion
// failure).
bool isLongNumberText(const QByteArray &t)
{
    return t.count('.') <= 1 && isIntegerText(QByteArray(t).replace('.', ""));
}

// tsql_decimal(x, precision, scale), tsql_money(x) and tsql_smallmoney(x): rounded half away
// from zero to the scale, exactly (2.675 is 2.68); a value with more whole digits than the type
// holds, or past the money type's range, is the server's overflow error. tsql_money(x, column):
// x beside a column, converted as the server converts it there: to the column's money type when
// it is declared money or smallmoney (see moneyKindOf), else left as it is.
void fnToDecimal(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    using values::Decimal;
    auto kind = MoneyKind(reinterpret_cast<quintptr>(sqlite3_user_data(ctx)));
    if (argc == 2 && kind != MoneyKind::None) {
        kind = moneyKindOf(ctx, 1, argv[1]);
        if (kind == MoneyKind::None) {
            sqlite3_result_value(ctx, argv[0]);
            return;
        }
    }
    const bool money = kind != MoneyKind::None;
    const int precision = argc > 2 ? sqlite3_value_int(argv[1]) : 19;
    const int scale = argc > 2 ? sqlite3_value_int(argv[2]) : 4;
    const int type = sqlite3_value_type(argv[0]);
    std::optional<Decimal> x;
    switch (type) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
        x = Decimal(sqlite3_value_int64(argv[0]));
        break;
    case SQLITE_FLOAT:
        x = Decimal::fromDouble(sqlite3_value_double(argv[0]));
        break;
    default: {
        const QByteArray t = trimmedBytes(argv[0]);
        x = money ? moneyOfText(t) : Decimal::fromLatin1(t.constData(), t.size(), false);
        // Digits past 38 are an overflow; anything that is no number a conversion failure.
        if (!x && !isLongNumberText(t)) {
            sqlite3_result_error(ctx,
                                 money ? "Cannot convert a char value to money."
                                       : "Error converting data type varchar to numeric.",
                                 -1);
            return;
        }
    }
    }
    if (x)
        x = x->rescaled(scale);
    // A text is read exactly; a number may be the double carried for a bound.
    const bool fits = x
        && (money ? inMoneyRange(*x, kind, type != SQLITE_TEXT)
                  : x->precision() - x->scale() <= precision - scale || x->isZero());
    if (!fits) {
        if (money) {
            sqlite3_result_error(ctx, moneyRange(kind).overflow, -1);
            return;
        }
        const bool isFloat = argc > 3 && sqlite3_value_int(argv[3]) != 0;
        const QByteArray message = QByteArray("Arithmetic overflow error converting ")
            + (isFloat ? "float" : sourceTypeName(argv[0])) + " to data type numeric.";
        sqlite3_result_error(ctx, message.constData(), int(message.size()));
        return;
    }
    if (scale == 0 && x->toInt64())
        sqlite3_result_int64(ctx, *x->toInt64());
    else
        sqlite3_result_double(ctx, x->toDouble());
}

// tsql_money_text(x), tsql_smallmoney_text(x): x beside money the statement makes, where the
// server converts a text to money ('$10' is 10.00, 'abc' fails); a number, whose comparison
// with money needs no conversion, is left as it is. tsql_money_text(x, hint): a text converted
// so where the hint names money or smallmoney (see moneyKindOf), else left as it is.
void fnTextToMoney(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    fnToDecimal(ctx, argc, argv);
}

void fnToFloat(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double x = 0;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        return;
    default:
        if (!parseNumber(argv[0], x, true, true)) {
            sqlite3_result_error(ctx, "Error converting data type varchar to float.", -1);
            return;
        }
        sqlite3_result_double(ctx, x);
    }
}

void fnToBit(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_int(ctx, sqlite3_value_double(argv[0]) != 0);
        return;
    default: {
        const QByteArray t = trimmedBytes(argv[0]).toLower();
        double x = 0;
        if (t == "true" || t == "false")
            sqlite3_result_int(ctx, t == "true");
        else if (!t.isEmpty() && parseNumber(argv[0], x, false, false))
            sqlite3_result_int(ctx, x != 0);
        else
            sqlite3_result_error(ctx,
                                 "Conversion failed when converting the varchar value to "
                                 "data type bit.",
                                 -1);
    }
    }
}

const char *const leftOrSubstringLengthError
    = "Invalid length parameter passed to the LEFT or SUBSTRING function.";

// The length of LEFT(x, n) or RIGHT(x, n): false when the call is already answered (NULL for a
// NULL argument, the server's error for a negative length).
bool lengthArg(sqlite3_context *ctx, sqlite3_value **argv, const char *negativeError, int &n)
{
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return false;
    }
    if (!intArg(ctx, argv[1], n))
        return false;
    if (n < 0) {
        sqlite3_result_error(ctx, negativeError, -1);
        return false;
    }
    return true;
}

// LEFT(x, n) where n is not a plain number: a negative length is the server's error.
void fnLeft(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    int n = 0;
    if (!lengthArg(ctx, argv, leftOrSubstringLengthError, n))
        return;
    auto p = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    int kept = 0;
    resultBytes(ctx, p, utf8Prefix(p, sqlite3_value_bytes(argv[0]), n, kept));
}

// SUBSTRING(x, start, length): positions before 1 count against the length, as on the server.
void fnSubstring(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(3, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Start and length are the server's bigint here.
    qint64 start = 0, length = 0;
    if (!bigintArg(ctx, argv[1], start) || !bigintArg(ctx, argv[2], length))
        return;
    if (length < 0) {
        sqlite3_result_error(ctx, leftOrSubstringLengthError, -1);
        return;
    }
    const QString s = textOf(argv[0]);
    const qint64 first = std::max<qint64>(start, 1);
    qint64 last = 0; // one past
    if (__builtin_add_overflow(start, length, &last))
        last = std::numeric_limits<qint64>::max();
    if (last <= first || first > s.size()) {
        resultBytes(ctx, "", 0);
        return;
    }
    resultText(ctx, s.mid(first - 1, std::min<qint64>(last, s.size() + 1) - first));
}

void fnRight(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    int n = 0;
    if (!lengthArg(ctx, argv, "Invalid length parameter passed to the right function.", n))
        return;
    resultText(ctx, textOf(argv[0]).right(n));
}

// CHARINDEX(needle, haystack [, start]): 1-based, 0 when absent, case-insensitive as the
// server's collation is.
void fnCharIndex(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    int startArg = 1;
    if (argc > 2 && !intArg(ctx, argv[2], startArg))
        return;
    const QString needle = textOf(argv[0]);
    const QString hay = textOf(argv[1]);
    const qint64 start = std::max(startArg, 1);
    if (needle.isEmpty() || start > hay.size()) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    sqlite3_result_int64(ctx, hay.indexOf(needle, start - 1, Qt::CaseInsensitive) + 1);
}

// The longest text SQLite takes on this connection: a max-type result stops there with an
// error instead of exhausting memory.
bool fitsConnection(sqlite3_context *ctx, qint64 bytes)
{
    if (bytes <= sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1))
        return true;
    sqlite3_result_error_toobig(ctx);
    return false;
}

// REPLACE(x, a, b, cap): case-insensitive, like the server's collation; the result stops at
// its kind's limit (see Cap).
void fnReplace(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(3, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const int cap = sqlite3_value_int(argv[3]);
    QString s = textOf(argv[0]);
    const QString before = textOf(argv[1]);
    const QString after = textOf(argv[2]);
    if (!before.isEmpty() && after.size() > before.size()) {
        const qint64 grown = qint64(s.size()) / before.size() * (after.size() - before.size());
        if (!fitsConnection(ctx, 3 * (s.size() + grown)))
            return;
    }
    if (!before.isEmpty())
        s.replace(before, after, Qt::CaseInsensitive);
    resultCapped(ctx, s.toUtf8(), cap);
}

// REPLICATE(x, n, cap): NULL for a negative count, as on the server; the result stops at its
// kind's limit (see Cap).
void fnReplicate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    int n = 0;
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    if (!intArg(ctx, argv[1], n))
        return;
    if (n < 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const int cap = sqlite3_value_int(argv[2]);
    const QByteArray unit(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])),
                          sqlite3_value_bytes(argv[0]));
    // Never build more than the result can hold.
    qint64 count = n;
    if (!unit.isEmpty() && cap != CapMax) {
        const qsizetype chars = std::count_if(unit.begin(), unit.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        count = std::min<qint64>(count, maxTextBytes / std::max<qsizetype>(chars, 1) + 1);
    }
    if (cap == CapMax && !fitsConnection(ctx, count * unit.size()))
        return;
    resultCapped(ctx, unit.repeated(qsizetype(count)), cap);
}

void fnSpace(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    int n = 0;
    if (anyNull(1, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    if (!intArg(ctx, argv[0], n))
        return;
    if (n < 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray s(std::min(n, maxTextBytes), ' ');
    resultBytes(ctx, s.constData(), int(s.size()));
}

// x rounded half away from zero (or cut) at n places, n < 0 in the whole digits, as the
// decimal it stands for; nothing for a value past 38 digits or past what the result holds.
std::optional<values::Decimal> roundedExactly(sqlite3_value *v, int n, bool truncate)
{
    using values::Decimal;
    const std::optional<Decimal> x = decimalOf(v, TextAs::Number);
    if (!x || n >= x->scale())
        return x;
    const auto mode = truncate ? Decimal::Rounding::Truncate : Decimal::Rounding::HalfAwayFromZero;
    if (n >= 0)
        return x->rescaled(n, mode);
    if (n < -Decimal::maxDigits)
        return Decimal();
    const auto unit = Decimal::fromText(QString(QLatin1Char('1')) + QString(-n, QLatin1Char('0')));
    const auto units = Decimal::checkedDivide(*x, *unit, 0, mode);
    return units ? Decimal::checkedMultiply(*units, *unit) : std::nullopt;
}

// ROUND(x, n, truncate, kind [, hint]): kind -1 for a value of unknown type (an integer rounds
// within bigint), -2 for an int (within int), and 0 or more for a decimal written in the
// statement: its whole digits, which the result must fit in, as the server keeps the decimal's
// type. A hint (see moneyKindOf) tells money, which keeps its range.
void fnRound(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const auto inMoney = [&](const values::Decimal &r) {
        return argc < 5 || std::fabs(r.toDouble()) < moneyCheckFrom
            || checkMoney(ctx, r, moneyKindOf(ctx, 4, argv[4]));
    };
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    int n = 0;
    if (!intArg(ctx, argv[1], n))
        return;
    const bool truncate = argc > 2 && sqlite3_value_int64(argv[2]) != 0;
    const int kind = argc > 3 ? sqlite3_value_int(argv[3]) : -1;
    if (kind >= 0) {
        // A decimal keeps its type: the rounded value must fit its whole digits.
        const auto r = roundedExactly(argv[0], n, truncate);
        if (r && (r->isZero() || r->precision() - r->scale() <= kind)) {
            if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && r->toInt64())
                sqlite3_result_int64(ctx, *r->toInt64());
            else
                sqlite3_result_double(ctx, r->toDouble());
        } else {
            sqlite3_result_error(ctx, numericOverflowError, -1);
        }
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        const qint64 x = sqlite3_value_int64(argv[0]);
        if (n >= 0 || n < -18) {
            sqlite3_result_int64(ctx, n >= 0 ? x : 0);
            return;
        }
        qint64 p = 1;
        for (int i = 0; i < -n; ++i)
            p *= 10;
        qint64 r = x / p * p;
        const bool narrow = kind == -2;
        if ((!truncate && std::llabs(x - r) * 2 >= p
             && __builtin_add_overflow(r, x < 0 ? -p : p, &r))
            || (narrow
                && (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()))) {
            sqlite3_result_error(ctx,
                                 narrow ? intOverflowError
                                        : "Arithmetic overflow error converting expression to "
                                          "data type bigint.",
                                 -1);
            return;
        }
        if (inMoney(values::Decimal(r)))
            sqlite3_result_int64(ctx, r);
        return;
    }
    if (const auto r = roundedExactly(argv[0], n, truncate)) {
        if (inMoney(*r))
            sqlite3_result_double(ctx, r->toDouble());
        return;
    }
    const double x = sqlite3_value_double(argv[0]);
    if (n > 300 || n < -300) {
        // Past a double's digits: nothing to round, or nothing left.
        sqlite3_result_double(ctx, n > 0 ? x : 0.0);
        return;
    }
    const double p = std::pow(10.0, n);
    sqlite3_result_double(ctx, truncate ? std::trunc(x * p) / p : roundDecimal(x, n));
}

// ABS(x, int): the absolute value of the smallest int (or bigint) is past its type.
void fnAbs(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const bool narrow = sqlite3_value_int(argv[1]) != 0;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER: {
        const qint64 x = sqlite3_value_int64(argv[0]);
        if (x == std::numeric_limits<qint64>::min()
            || (narrow && -x > qint64(std::numeric_limits<int>::max()))) {
            sqlite3_result_error(ctx,
                                 narrow ? intOverflowError
                                        : "Arithmetic overflow error converting expression to "
                                          "data type bigint.",
                                 -1);
            return;
        }
        sqlite3_result_int64(ctx, x < 0 ? -x : x);
        return;
    }
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, std::fabs(sqlite3_value_double(argv[0])));
        return;
    default: {
        double x = 0;
        if (!parseNumber(argv[0], x, true, true)) {
            sqlite3_result_error(ctx, "Error converting data type varchar to float.", -1);
            return;
        }
        sqlite3_result_double(ctx, std::fabs(x));
    }
    }
}

// -x of an int: the smallest int has no int opposite.
void fnNegateInt(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (sqlite3_value_type(argv[0]) != SQLITE_INTEGER) {
        sqlite3_result_double(ctx, -sqlite3_value_double(argv[0]));
        return;
    }
    const qint64 x = sqlite3_value_int64(argv[0]);
    if (x < -qint64(std::numeric_limits<int>::max())
        || x > -qint64(std::numeric_limits<int>::min())) {
        sqlite3_result_error(ctx, intOverflowError, -1);
        return;
    }
    sqlite3_result_int64(ctx, -x);
}

// The character code of CHAR and NCHAR: false once the result is given (NULL for a NULL or a
// code outside 0-`highest`, or the conversion's error).
bool characterCode(sqlite3_context *ctx, sqlite3_value **argv, int highest, int &n)
{
    if (anyNull(1, argv)) {
        sqlite3_result_null(ctx);
        return false;
    }
    if (!intArg(ctx, argv[0], n))
        return false;
    if (n < 0 || n > highest) {
        sqlite3_result_null(ctx);
        return false;
    }
    return true;
}

// 0x80-0x9F of the server's code page (Windows-1252); the five it leaves undefined stay as they
// are. The rest of 0-255 is Latin-1.
const char16_t codePageHigh[32]
    = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
       0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
       0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// CHAR(n): the character of code n in the server's code page, NULL past 0-255.
void fnChr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    int n = 0;
    if (!characterCode(ctx, argv, 255, n))
        return;
    const char16_t c = n >= 0x80 && n < 0xA0 ? codePageHigh[n - 0x80] : char16_t(n);
    resultText(ctx, QString(QChar(c)));
}

// ASCII(x): the code of x's first character in the server's code page ('€' is 128, as CHAR(128)
// is '€'); a character the code page lacks becomes '?' (63) there; NULL for an empty text.
void fnAscii(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (anyNull(1, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = textOf(argv[0]);
    if (text.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const char16_t c = text.front().unicode();
    int code = '?';
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        code = c;
    } else {
        for (int k = 0; k < 32; ++k) {
            if (codePageHigh[k] == c)
                code = 0x80 + k;
        }
    }
    sqlite3_result_int(ctx, code);
}

// NCHAR(n): the character of code point n, NULL past 0-65535 (the server's UCS-2 range).
void fnNChr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    int n = 0;
    if (!characterCode(ctx, argv, 0xFFFF, n))
        return;
    resultText(ctx, QString(QChar(char16_t(n))));
}

// SCOPE_IDENTITY() on a connection without scopes: a statement is a batch of its own, and no
// insert of it has finished when it reads the value.
void fnNoScopeIdentity(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_null(ctx);
}

void fnFloorCeiling(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const bool ceiling = sqlite3_user_data(ctx) != nullptr;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_INTEGER:
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    default: {
        const double x = sqlite3_value_double(argv[0]);
        const double r = ceiling ? std::ceil(x) : std::floor(x);
        if (std::fabs(r) < 9.2e18)
            sqlite3_result_int64(ctx, qint64(r));
        else
            sqlite3_result_double(ctx, r);
    }
    }
}

// ---------------------------------------------------------------------------------------------
// Arithmetic as the server does it: integers overflow with an error instead of turning into a
// float, a division by zero is an error instead of NULL, and a text beside a number is read as
// that number's type. Two texts joined with + are concatenated (8,000 characters at most).
// Decimals are exact (values::Decimal): a real is read as the decimal it was written as (its
// shortest form), the result is given back as the double nearest the exact value, so that
// 0.1 + 0.2 equals 0.3. A float, where the statement says so, stays binary.

enum class Arith { Add, Subtract, Multiply, Divide, Modulo };

// User data: the operator, and 8 when both operands are known to be int (not bigint), 16 when
// one is an int and the other a column or parameter, 32 when the result is known to be a decimal
// (a third argument gives its scale, -1 when the statement does not tell it), 64 when it is a
// float.
constexpr quintptr narrowInt = 8;
constexpr quintptr intIfFits = 16;
constexpr quintptr decimalTyped = 32;
constexpr quintptr floatTyped = 64;

const char *const operatorNames[] = {"add", "subtract", "multiply", "divide", "modulo"};
const char *const divideByZeroError = "Divide by zero error encountered.";

// An operand as read: an integer, a float, or an exact decimal (a real, or a text beside one).
struct Operand
{
    enum Kind { Integer, Real, Exact } kind = Integer;
    qint64 i = 0;
    double d = 0;
    values::Decimal exact;
};

// Reads an operand; a text takes the other operand's kind. Sets the server's error and answers
// false when it cannot.
bool readOperand(sqlite3_context *ctx, sqlite3_value *v, int otherType, Operand &out,
                 bool intBeside, bool asFloat)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        out.kind = Operand::Integer;
        out.i = sqlite3_value_int64(v);
        return true;
    case SQLITE_FLOAT:
        out.kind = Operand::Real;
        out.d = sqlite3_value_double(v);
        return true;
    case SQLITE_TEXT: {
        const QByteArray t = trimmedBytes(v);
        bool ok = true;
        if (otherType == SQLITE_INTEGER && !asFloat) {
            out.kind = Operand::Integer;
            out.i = t.isEmpty() ? 0 : t.toLongLong(&ok);
            // Beside an int the server reads the text as an int.
            if (ok && intBeside
                && (out.i < std::numeric_limits<int>::min()
                    || out.i > std::numeric_limits<int>::max())) {
                sqlite3_result_error(ctx, textIntOverflowError, -1);
                return false;
            }
        } else if (asFloat) {
            out.kind = Operand::Real;
            out.d = t.isEmpty() ? 0 : t.toDouble(&ok);
            ok = ok && std::isfinite(out.d);
        } else {
            out.kind = Operand::Exact;
            const auto exact = t.isEmpty()
                ? values::Decimal()
                : values::Decimal::fromLatin1(t.constData(), t.size(), false);
            ok = exact.has_value();
            out.exact = exact.value_or(values::Decimal());
        }
        if (!ok)
            sqlite3_result_error(
                ctx,
                asFloat                           ? "Error converting data type varchar to float."
                    : otherType != SQLITE_INTEGER ? "Error converting data type varchar to numeric."
                    : !isIntegerText(t) ? "Conversion failed when converting the varchar value to "
                                          "data type int."
                    : intBeside         ? textIntOverflowError
                                        : "Arithmetic overflow error converting "
                                          "expression to data type bigint.",
                -1);
        return ok;
    }
    default:
        sqlite3_result_error(ctx, "Operand type clash: varbinary is incompatible with numbers.",
                             -1);
        return false;
    }
}

// A text beside money, read as the server converts it there: to that money, four places. False
// once the server's error is set (no amount, or past the type's range).
bool readMoneyText(sqlite3_context *ctx, sqlite3_value *v, MoneyKind kind, Operand &out)
{
    const QByteArray t = trimmedBytes(v);
    const std::optional<values::Decimal> read = moneyOfText(t);
    const std::optional<values::Decimal> x = read ? read->rescaled(4) : std::nullopt;
    if (!x || !inMoneyRange(*x, kind, false)) {
        sqlite3_result_error(ctx,
                             read || isLongNumberText(t) ? moneyRange(kind).overflow
                                                         : "Cannot convert a char value to money.",
                             -1);
        return false;
    }
    out.kind = Operand::Exact;
    out.exact = *x;
    return true;
}

double asDouble(const Operand &x)
{
    switch (x.kind) {
    case Operand::Integer:
        return double(x.i);
    case Operand::Real:
        return x.d;
    case Operand::Exact:
        return x.exact.toDouble();
    }
    return 0;
}

// The decimal an operand stands for; nothing for a real past 38 digits (1e300), which stays a
// float.
std::optional<values::Decimal> asDecimal(const Operand &x)
{
    switch (x.kind) {
    case Operand::Integer:
        return values::Decimal(x.i);
    case Operand::Real:
        return values::Decimal::fromDouble(x.d);
    case Operand::Exact:
        return x.exact;
    }
    return std::nullopt;
}

// a op b in 64 bits; false past them. b is not 0 for a quotient or a remainder.
bool integerOp(Arith op, qint64 a, qint64 b, qint64 &r)
{
    switch (op) {
    case Arith::Add:
        return !__builtin_add_overflow(a, b, &r);
    case Arith::Subtract:
        return !__builtin_sub_overflow(a, b, &r);
    case Arith::Multiply:
        return !__builtin_mul_overflow(a, b, &r);
    case Arith::Divide:
    case Arith::Modulo:
        if (b == -1) { // the one quotient past the range: the smallest value divided by -1
            r = 0;
            return op == Arith::Modulo || !__builtin_sub_overflow(qint64(0), a, &r);
        }
        r = op == Arith::Divide ? a / b : a % b;
        return true;
    }
    return false;
}

void integerArithmetic(sqlite3_context *ctx, Arith op, bool narrow, qint64 a, qint64 b)
{
    if (b == 0 && (op == Arith::Divide || op == Arith::Modulo)) {
        sqlite3_result_error(ctx, divideByZeroError, -1);
        return;
    }
    qint64 r = 0;
    bool overflow = !integerOp(op, a, b, r);
    if (narrow && (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()))
        overflow = true;
    if (overflow) {
        sqlite3_result_error(ctx,
                             narrow ? intOverflowError
                                    : "Arithmetic overflow error converting expression to data "
                                      "type bigint.",
                             -1);
        return;
    }
    sqlite3_result_int64(ctx, r);
}

void realArithmetic(sqlite3_context *ctx, Arith op, double a, double b)
{
    double r = 0;
    switch (op) {
    case Arith::Add:
        r = a + b;
        break;
    case Arith::Subtract:
        r = a - b;
        break;
    case Arith::Multiply:
        r = a * b;
        break;
    case Arith::Divide:
    case Arith::Modulo:
        if (b == 0) {
            sqlite3_result_error(ctx, divideByZeroError, -1);
            return;
        }
        r = op == Arith::Divide ? a / b : std::fmod(a, b);
        break;
    }
    if (!std::isfinite(r)) {
        sqlite3_result_error(ctx,
                             "Arithmetic overflow error converting expression to data type "
                             "float.",
                             -1);
        return;
    }
    sqlite3_result_double(ctx, r);
}

// Exact decimal arithmetic. `scale` is the result's scale when the statement tells it (a
// quotient is cut there, anything else rounded to it), else -1: a quotient then takes the scale
// the server gives operands of the values' own digits (10.5 as decimal(3,1), 3 as decimal(1,0)).
// Nothing once the server's error is set.
std::optional<values::Decimal> exactArithmetic(sqlite3_context *ctx, Arith op,
                                               const values::Decimal &a, const values::Decimal &b,
                                               int scale)
{
    using values::Decimal;
    std::optional<Decimal> r;
    switch (op) {
    case Arith::Add:
        r = Decimal::checkedAdd(a, b);
        break;
    case Arith::Subtract:
        r = Decimal::checkedSubtract(a, b);
        break;
    case Arith::Multiply:
        r = Decimal::checkedMultiply(a, b);
        break;
    case Arith::Divide:
    case Arith::Modulo:
        if (b.isZero()) {
            sqlite3_result_error(ctx, divideByZeroError, -1);
            return std::nullopt;
        }
        if (op == Arith::Modulo) {
            r = Decimal::checkedModulo(a, b);
            break;
        }
        if (scale < 0) {
            scale
                = decimalResult('/', {a.precision(), a.scale()}, {b.precision(), b.scale()}).scale;
        }
        r = Decimal::checkedDivide(a, b, scale);
        scale = -1;
        break;
    }
    if (r && scale >= 0 && r->scale() > scale)
        r = r->rescaled(scale);
    if (!r)
        sqlite3_result_error(ctx, numericOverflowError, -1);
    return r;
}

// tsql_add(a, b [, scale [, hint]]), ... (user data: see Arith and the flags above). A hint
// (see moneyKindOf) names what makes the result money: it then keeps four places (a quotient
// cut, a product rounded, as the server's money) and its type's range. It is looked at only
// where it can matter: past smallmoney's range, for a quotient, or for more than four places.
void fnArithmetic(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto data = reinterpret_cast<quintptr>(sqlite3_user_data(ctx));
    const auto op = Arith(data & 7);
    const int ta = sqlite3_value_type(argv[0]), tb = sqlite3_value_type(argv[1]);
    if (ta == SQLITE_TEXT && tb == SQLITE_TEXT) {
        if (op != Arith::Add) {
            const QByteArray message = QByteArray("Operand data type varchar is invalid for ")
                + operatorNames[int(op)] + " operator.";
            sqlite3_result_error(ctx, message.constData(), int(message.size()));
            return;
        }
        QByteArray joined(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])),
                          sqlite3_value_bytes(argv[0]));
        joined.append(reinterpret_cast<const char *>(sqlite3_value_text(argv[1])),
                      sqlite3_value_bytes(argv[1]));
        resultCapped(ctx, joined, CapVarchar);
        return;
    }
    // An int beside a column or parameter: a text there is read as an int, and the sum is an
    // int when the other value fits one.
    const bool intBeside = (data & (narrowInt | intIfFits)) != 0;
    const bool asFloat = (data & floatTyped) != 0;
    const bool decimal = (data & decimalTyped) != 0;
    const bool hinted = argc > 3;
    std::optional<MoneyKind> money;
    // Beside a decimal a text is read as a decimal, not as an int.
    const int typeA = decimal && ta == SQLITE_INTEGER ? SQLITE_FLOAT : ta;
    const int typeB = decimal && tb == SQLITE_INTEGER ? SQLITE_FLOAT : tb;
    Operand a, b;
    bool readA = false, readB = false;
    if (hinted && (ta == SQLITE_TEXT || tb == SQLITE_TEXT)) {
        // Beside money a text is money, as the server converts it ('10.00', '$10', '1,5'), and
        // the result is of that money's type.
        const HintKinds kinds = hintKinds(ctx, 3, argv[3]);
        const bool textFirst = ta == SQLITE_TEXT;
        const MoneyKind beside = textFirst ? kinds.right : kinds.left;
        if (beside != MoneyKind::None) {
            if (!readMoneyText(ctx, argv[textFirst ? 0 : 1], beside, textFirst ? a : b))
                return;
            money = beside;
            readA = textFirst;
            readB = !textFirst;
        }
    }
    if ((!readA && !readOperand(ctx, argv[0], typeB, a, intBeside, asFloat))
        || (!readB && !readOperand(ctx, argv[1], typeA, b, intBeside, asFloat)))
        return;
    const auto fits = [](qint64 v) {
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    };
    if (asFloat) {
        realArithmetic(ctx, op, asDouble(a), asDouble(b));
        return;
    }
    const auto moneyKind = [&] {
        if (!money)
            money = moneyKindOf(ctx, 3, argv[3]);
        return *money;
    };
    if (a.kind == Operand::Integer && b.kind == Operand::Integer && !decimal) {
        const bool narrow
            = (data & narrowInt) != 0 || ((data & intIfFits) != 0 && fits(a.i) && fits(b.i));
        const bool byZero = b.i == 0 && (op == Arith::Divide || op == Arith::Modulo);
        qint64 r = 0;
        const bool within = !byZero && integerOp(op, a.i, b.i, r);
        if (!hinted || byZero
            || (within && op != Arith::Divide && r > -moneyCheckFrom && r < moneyCheckFrom)
            || moneyKind() == MoneyKind::None) {
            integerArithmetic(ctx, op, narrow, a.i, b.i);
            return;
        }
        if (!within) {
            sqlite3_result_error(ctx, moneyRange(moneyKind()).overflow, -1);
            return;
        }
        if (op != Arith::Divide && moneyKind() == MoneyKind::Money && r > -bigMoneyCheckFrom
            && r < bigMoneyCheckFrom) {
            sqlite3_result_int64(ctx, r);
            return;
        }
        // Money: a quotient keeps four places and a result its type's range, worked out below.
    }
    const auto x = asDecimal(a), y = asDecimal(b);
    if (!x || !y) {
        realArithmetic(ctx, op, asDouble(a), asDouble(b));
        return;
    }
    auto r = exactArithmetic(ctx, op, *x, *y, argc > 2 ? sqlite3_value_int(argv[2]) : -1);
    if (!r)
        return;
    double result = r->toDouble();
    if (hinted && (r->scale() > 4 || std::fabs(result) >= moneyCheckFrom)
        && moneyKind() != MoneyKind::None) {
        if (r->scale() > 4) {
            r = r->rescaled(4,
                            op == Arith::Divide ? values::Decimal::Rounding::Truncate
                                                : values::Decimal::Rounding::HalfAwayFromZero);
            result = r->toDouble();
        }
        if ((moneyKind() != MoneyKind::Money || std::fabs(result) >= bigMoneyCheckFrom)
            && !checkMoney(ctx, *r, moneyKind()))
            return;
    }
    sqlite3_result_double(ctx, result);
}

// ---------------------------------------------------------------------------------------------
// SUM as the server adds: integers as integers (past 64 bits the server's overflow), anything
// with a fraction exactly, as decimals (10.50 + 0.10 + 0.20 is 10.80, where doubles give
// 10.799999999999999); the total is given back as the double nearest it. A value past 38 digits
// (a float such as 1e300) makes the whole sum a float's. It is also a window function.

struct SumState
{
    qint64 count; // values that are not NULL
    qint64 integer; // the sum while every value is an integer
    double binary; // the sum as doubles, for a value past 38 digits
    values::Decimal exact;
    bool fraction; // a value that is no integer: the sum is exact
    bool inexact; // a value past 38 digits: the sum is binary
    MoneyKind money; // what the hint tells, once looked at (`moneyLooked`)
    bool moneyLooked;
};

const char *const sumOverflowError
    = "Arithmetic overflow error converting expression to data type bigint.";

// The server's refusal of a value SUM or AVG cannot add (the aggregate's user data, non-null
// for AVG, names it).
void invalidAggregateOperand(sqlite3_context *ctx, const char *type)
{
    const QByteArray message = QByteArray("Operand data type ") + type + " is invalid for "
        + (sqlite3_user_data(ctx) ? "avg" : "sum") + " operator.";
    sqlite3_result_error(ctx, message.constData(), -1);
}

// Adds (sign 1) or takes away (sign -1) one value; false once the statement's error is set.
bool sumValue(sqlite3_context *ctx, SumState &s, sqlite3_value *v, int sign)
{
    using values::Decimal;
    std::optional<Decimal> exact;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER: {
        const qint64 i = sqlite3_value_int64(v);
        s.count += sign;
        s.binary += sign * double(i);
        if (!s.fraction) {
            if ((sign > 0 ? __builtin_add_overflow(s.integer, i, &s.integer)
                          : __builtin_sub_overflow(s.integer, i, &s.integer))) {
                sqlite3_result_error(ctx, sumOverflowError, -1);
                return false;
            }
            return true;
        }
        exact = Decimal(i);
        break;
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        s.count += sign;
        s.binary += sign * d;
        exact = Decimal::fromDouble(d);
        if (!exact) {
            s.inexact = true;
            return true;
        }
        break;
    }
    case SQLITE_TEXT: {
        // A money column may hold '' (the server would have stored 0); a number written as text
        // counts as that number. Any other text is no amount.
        const QByteArray t = trimmedBytes(v);
        exact = t.isEmpty() ? Decimal() : Decimal::fromLatin1(t.constData(), t.size(), false);
        if (!exact) {
            invalidAggregateOperand(ctx, "varchar");
            return false;
        }
        s.count += sign;
        s.binary += sign * exact->toDouble();
        break;
    }
    default:
        invalidAggregateOperand(ctx, "varbinary");
        return false;
    }
    if (!s.fraction) {
        s.fraction = true;
        s.exact = Decimal(s.integer);
    }
    const auto next = sign > 0 ? Decimal::checkedAdd(s.exact, *exact)
                               : Decimal::checkedSubtract(s.exact, *exact);
    if (!next) {
        sqlite3_result_error(ctx, numericOverflowError, -1);
        return false;
    }
    s.exact = *next;
    return true;
}

// Adds (sign 1) or takes away (sign -1, a window's row leaving) one value; false once the
// statement's error is set. With a hint (argument 2, see moneyKindOf) that makes the values
// money the sum is money, and the running total keeps money's range, as the server's does.
bool sumArgument(sqlite3_context *ctx, SumState &s, int argc, sqlite3_value **argv, int sign)
{
    // A character column's text is refused whatever it reads as: the server refuses the column
    // (error 8117).
    if (argc > 1 && sqlite3_value_type(argv[0]) == SQLITE_TEXT && hintKinds(ctx, 1, argv[1]).text) {
        invalidAggregateOperand(ctx, "varchar");
        return false;
    }
    if (!sumValue(ctx, s, argv[0], sign))
        return false;
    // The sum of smallmoney is money.
    if (argc < 2 || std::fabs(s.binary) < bigMoneyCheckFrom || s.inexact)
        return true;
    if (!s.moneyLooked) {
        s.money = moneyKindOf(ctx, 1, argv[1]);
        s.moneyLooked = true;
    }
    return s.money == MoneyKind::None
        || checkMoney(ctx, s.fraction ? s.exact : values::Decimal(s.integer), MoneyKind::Money);
}

// The engine's aggregate memory is zero-filled but only 8-byte aligned, and the exact decimal
// needs 16: the state lies at the first aligned address inside a block that much larger (the
// same block, so the same address, on every call of one group).
SumState *sumState(sqlite3_context *ctx, bool create)
{
    constexpr std::uintptr_t alignment = alignof(SumState);
    constexpr int room = int(sizeof(SumState) + alignment - 1);
    void *block = sqlite3_aggregate_context(ctx, create ? room : 0);
    if (!block)
        return nullptr;
    const auto address
        = (reinterpret_cast<std::uintptr_t>(block) + alignment - 1) & ~(alignment - 1);
    return reinterpret_cast<SumState *>(address);
}

void sumStep(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (SumState *s = sumState(ctx, true))
        sumArgument(ctx, *s, argc, argv, 1);
    else
        sqlite3_result_error_nomem(ctx);
}

void sumInverse(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (SumState *s = sumState(ctx, true))
        sumArgument(ctx, *s, argc, argv, -1);
}

void sumResult(sqlite3_context *ctx)
{
    const SumState *s = sumState(ctx, false);
    if (!s || s->count == 0)
        sqlite3_result_null(ctx);
    else if (s->inexact)
        sqlite3_result_double(ctx, s->binary);
    else if (s->fraction)
        sqlite3_result_double(ctx, s->exact.toDouble());
    else
        sqlite3_result_int64(ctx, s->integer);
}

// AVG as the server's: the sum (see tsql_sum: of money it keeps money's range) divided by the
// count. The average of money is money, cut at four places as money's quotient is; any other
// average is the double nearest the exact sum divided by the count (the server would truncate an
// integer's: see docs/tsql-subset.md). User data: non-null, naming the operator in errors.
void avgStep(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    SumState *s = sumState(ctx, true);
    if (!s) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (!sumArgument(ctx, *s, argc, argv, 1) || argc < 2 || s->moneyLooked)
        return;
    s->money = moneyKindOf(ctx, 1, argv[1]);
    s->moneyLooked = true;
}

void avgResult(sqlite3_context *ctx)
{
    const SumState *s = sumState(ctx, false);
    if (!s || s->count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const double count = double(s->count);
    if (s->inexact) {
        sqlite3_result_double(ctx, s->binary / count);
        return;
    }
    const values::Decimal sum = s->fraction ? s->exact : values::Decimal(s->integer);
    if (s->money == MoneyKind::None) {
        sqlite3_result_double(ctx, sum.toDouble() / count);
        return;
    }
    const auto average = values::Decimal::checkedDivide(sum, values::Decimal(s->count), 4);
    if (!average) {
        sqlite3_result_error(ctx, numericOverflowError, -1);
        return;
    }
    sqlite3_result_double(ctx, average->toDouble());
}

// CONCAT(cap, a, b, ...): NULL counts as empty; the result stops at its kind's limit (see Cap).
void fnConcat(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    const int cap = sqlite3_value_int(argv[0]);
    QByteArray joined;
    for (int k = 1; k < argc; ++k) {
        if (sqlite3_value_type(argv[k]) == SQLITE_NULL)
            continue;
        joined.append(reinterpret_cast<const char *>(sqlite3_value_text(argv[k])),
                      sqlite3_value_bytes(argv[k]));
        if (cap != CapMax && joined.size() > 4 * maxTextBytes)
            break; // the rest is cut off anyway (8,000 characters take 32,000 bytes at most)
    }
    if (cap == CapMax && !fitsConnection(ctx, joined.size()))
        return;
    resultCapped(ctx, joined, cap);
}

// ---------------------------------------------------------------------------------------------
// LIKE as the server reads it: %, _, [set], [^set], [a-z], an optional escape character;
// case-insensitive; trailing blanks of the value ignored.

bool sameChar(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// Matches one set "[...]" starting at p[i] against c; sets `len` to the set's length in the
// pattern, or 0 when "[" opens no set (then it is a plain character).
bool matchSet(QStringView p, qsizetype i, QChar c, qsizetype &len)
{
    const qsizetype close = p.indexOf(u']', i + 2);
    if (close < 0) {
        len = 0;
        return false;
    }
    len = close - i + 1;
    qsizetype j = i + 1;
    const bool negate = p[j] == u'^' && j + 1 < close;
    if (negate)
        ++j;
    const QChar fc = c.toCaseFolded();
    bool found = false;
    for (; j < close && !found; ++j) {
        if (j + 2 < close && p[j + 1] == u'-') {
            const QChar lo = p[j].toCaseFolded(), hi = p[j + 2].toCaseFolded();
            found = (fc >= lo && fc <= hi) || (c >= p[j] && c <= p[j + 2]);
            j += 2;
        } else {
            found = sameChar(p[j], c);
        }
    }
    return found != negate;
}

bool likeMatch(QStringView s, QStringView p, QChar escape, bool hasEscape)
{
    qsizetype si = 0, pi = 0, starP = -1, starS = 0;
    while (si < s.size()) {
        if (pi < p.size()) {
            const QChar pc = p[pi];
            if (hasEscape && pc == escape && pi + 1 < p.size()) {
                if (sameChar(p[pi + 1], s[si])) {
                    pi += 2;
                    ++si;
                    continue;
                }
            } else if (pc == u'%') {
                while (pi < p.size() && p[pi] == u'%')
                    ++pi;
                starP = pi;
                starS = si;
                continue;
            } else if (pc == u'_') {
                ++pi;
                ++si;
                continue;
            } else if (pc == u'[') {
                qsizetype len = 0;
                const bool m = matchSet(p, pi, s[si], len);
                if (len == 0 ? sameChar(pc, s[si]) : m) {
                    pi += len == 0 ? 1 : len;
                    ++si;
                    continue;
                }
            } else if (sameChar(pc, s[si])) {
                ++pi;
                ++si;
                continue;
            }
        }
        if (starP < 0)
            return false;
        pi = starP;
        si = ++starS;
    }
    while (pi < p.size() && p[pi] == u'%')
        ++pi;
    return pi == p.size();
}

void fnLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString pattern = textOf(argv[0]);
    QString value = textOf(argv[1]);
    qsizetype n = value.size();
    while (n > 0 && value[n - 1] == u' ')
        --n;
    QChar escape;
    if (argc > 2) {
        const QString e = textOf(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx,
                                 "The invalid escape character was specified in a LIKE "
                                 "predicate.",
                                 -1);
            return;
        }
        escape = e[0];
    }
    sqlite3_result_int(ctx, likeMatch(QStringView(value).left(n), pattern, escape, argc > 2));
}

// ---------------------------------------------------------------------------------------------
// The TSQL collation

int tsqlCollate(void *, int n1, const void *v1, int n2, const void *v2)
{
    auto a = static_cast<const unsigned char *>(v1);
    auto b = static_cast<const unsigned char *>(v2);
    while (n1 > 0 && a[n1 - 1] == ' ')
        --n1;
    while (n2 > 0 && b[n2 - 1] == ' ')
        --n2;
    bool ascii = true;
    for (int i = 0; i < n1 && ascii; ++i)
        ascii = a[i] < 0x80;
    for (int i = 0; i < n2 && ascii; ++i)
        ascii = b[i] < 0x80;
    if (!ascii) {
        const QString sa = QString::fromUtf8(reinterpret_cast<const char *>(a), n1);
        const QString sb = QString::fromUtf8(reinterpret_cast<const char *>(b), n2);
        return QString::compare(sa, sb, Qt::CaseInsensitive);
    }
    const int n = std::min(n1, n2);
    for (int i = 0; i < n; ++i) {
        const int ca = std::tolower(a[i]), cb = std::tolower(b[i]);
        if (ca != cb)
            return ca - cb;
    }
    return n1 - n2;
}

// ---------------------------------------------------------------------------------------------
// Comparisons with a date. The server converts a text compared with a datetime to a datetime
// first: '2024-1-1' then equals a stored '2024-01-01', and '2024-02-29 00:00:00' a stored
// '2024-02-29'. Strict: one side is known to be a date, so a text that is none is the server's
// conversion error. Lenient: a date written as text beside a value of unknown type, which is
// compared as text (in the collation) when it reads as no date.

// -1, 0 or 1 in `out`; Got::Null when either side is NULL (the result is then set).
Got compareAsDates(sqlite3_context *ctx, sqlite3_value *a, sqlite3_value *b, bool strict, int &out)
{
    if (anyNull(1, &a) || anyNull(1, &b)) {
        sqlite3_result_null(ctx);
        return Got::Null;
    }
    Stamp x, y;
    const auto quiet = [](sqlite3_value *v, Stamp &st) {
        if (sqlite3_value_type(v) != SQLITE_TEXT)
            return false;
        auto p = reinterpret_cast<const char *>(sqlite3_value_text(v));
        const auto parsed = parseStamp(p, sqlite3_value_bytes(v), false);
        if (!parsed || parsed->fraction > 3)
            return false;
        st = datetimeRounded(*parsed);
        return true;
    };
    const bool read = strict ? stampOf(ctx, a, x) == Got::Value && stampOf(ctx, b, y) == Got::Value
                             : quiet(a, x) && quiet(b, y);
    if (read) {
        const auto key = [](const Stamp &st) {
            return std::make_tuple(st.day, st.ms, st.sub);
        };
        out = key(x) < key(y) ? -1 : key(y) < key(x) ? 1 : 0;
        return Got::Value;
    }
    if (strict)
        return Got::Error; // stampOf has set the server's error
    const void *ta = sqlite3_value_text(a);
    const int na = sqlite3_value_bytes(a);
    const void *tb = sqlite3_value_text(b);
    const int nb = sqlite3_value_bytes(b);
    const int c = tsqlCollate(nullptr, na, ta, nb, tb);
    out = c < 0 ? -1 : c > 0 ? 1 : 0;
    return Got::Value;
}

// tsql_datecmp(a, b, strict): -1, 0 or 1.
void fnDateCmp(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    int c = 0;
    if (compareAsDates(ctx, argv[0], argv[1], sqlite3_value_int(argv[2]) != 0, c) == Got::Value)
        sqlite3_result_int(ctx, c);
}

// tsql_datebetween(x, low, high, strict): x BETWEEN low AND high, NULL as the server's AND of
// the two comparisons gives it.
void fnDateBetween(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    const bool strict = sqlite3_value_int(argv[3]) != 0;
    int low = 0, high = 0;
    const Got gl = compareAsDates(ctx, argv[0], argv[1], strict, low);
    if (gl == Got::Error)
        return;
    const Got gh = compareAsDates(ctx, argv[0], argv[2], strict, high);
    if (gh == Got::Error)
        return;
    if ((gl == Got::Value && low < 0) || (gh == Got::Value && high > 0))
        sqlite3_result_int(ctx, 0);
    else if (gl == Got::Null || gh == Got::Null)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int(ctx, 1);
}

using SqlFunction = void (*)(sqlite3_context *, int, sqlite3_value **);

// No C++ exception may unwind through SQLite's C frames: a failure inside a function becomes
// the statement's error.
template<SqlFunction F> void guarded(sqlite3_context *ctx, int argc, sqlite3_value **argv) noexcept
{
    try {
        F(ctx, argc, argv);
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(ctx);
    } catch (...) {
        sqlite3_result_error(ctx, "Internal error in a T-SQL function.", -1);
    }
}

template<void (*F)(sqlite3_context *)> void guardedResult(sqlite3_context *ctx) noexcept
{
    try {
        F(ctx);
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(ctx);
    } catch (...) {
        sqlite3_result_error(ctx, "Internal error in a T-SQL function.", -1);
    }
}

int guardedCollate(void *data, int n1, const void *v1, int n2, const void *v2) noexcept
{
    try {
        return tsqlCollate(data, n1, v1, n2, v2);
    } catch (...) {
        // A collation cannot report an error; falling back to byte order keeps it total.
        const int c = std::memcmp(v1, v2, size_t(std::min(n1, n2)));
        return c != 0 ? c : n1 - n2;
    }
}

struct FunctionDef
{
    const char *name;
    int args;
    SqlFunction fn;
    quintptr userData = 0;
    bool deterministic = true;
};

} // namespace

void setServerClock(std::function<QDateTime()> clock)
{
    clockHook() = std::move(clock);
}

void setHostName(const QString &name)
{
    hostHook() = name;
}

QString datetimeText(const QDateTime &value)
{
    Stamp st;
    st.day = value.date().toJulianDay();
    st.ms = value.time().msecsSinceStartOfDay();
    st.hasTime = true;
    char buf[64];
    return QString::fromLatin1(buf, formatIso(buf, datetimeRounded(st), true));
}

bool readsAsDate(const QString &text)
{
    const QByteArray u = text.toUtf8();
    const auto st = parseStamp(u.constData(), int(u.size()), false);
    return st && st->dated;
}

bool isCurrencySign(char32_t c)
{
    static const char32_t signs[]
        = {0x24,   0xA2,   0xA3,   0xA4,   0xA5,   0x9F2,  0x9F3,  0xE3F,  0x17DB, 0x20A0,
           0x20A1, 0x20A2, 0x20A3, 0x20A4, 0x20A5, 0x20A6, 0x20A7, 0x20A8, 0x20A9, 0x20AA,
           0x20AB, 0x20AC, 0xFDFC, 0xFE69, 0xFF04, 0xFFE0, 0xFFE1, 0xFFE5, 0xFFE6};
    return std::find(std::begin(signs), std::end(signs), c) != std::end(signs);
}

bool readsOtherwiseAsMoney(const QString &text)
{
    const QByteArray t = text.toUtf8().trimmed();
    if (t.isEmpty())
        return true;
    if (values::Decimal::fromLatin1(t.constData(), t.size(), false))
        return false;
    return moneyText(t) || values::Decimal::fromLatin1(t.constData(), t.size(), true);
}

DecimalType decimalResult(char op, DecimalType a, DecimalType b)
{
    const int wholeA = a.precision - a.scale, wholeB = b.precision - b.scale;
    int p = 0, s = 0;
    switch (op) {
    case '+':
    case '-':
        s = std::max(a.scale, b.scale);
        p = s + std::max(wholeA, wholeB) + 1;
        if (p > 38)
            return {38, 38 - std::max(wholeA, wholeB)};
        return {p, s};
    case '%':
        s = std::max(a.scale, b.scale);
        return {std::min(wholeA, wholeB) + s, s};
    case '*':
        p = a.precision + b.precision + 1;
        s = a.scale + b.scale;
        break;
    default: // '/'
        s = std::max(6, a.scale + b.precision + 1);
        p = wholeA + b.scale + s;
        break;
    }
    if (p > 38) {
        const int whole = p - s;
        s = whole < 32 ? std::min(s, 38 - whole) : std::min(s, 6);
        p = 38;
    }
    return {p, s};
}

QDateTime serverNow()
{
    const auto &clock = clockHook();
    return clock ? clock() : QDateTime::currentDateTime();
}

QString workstationName()
{
    return hostHook().isEmpty() ? QSysInfo::machineHostName() : hostHook();
}

void registerTsqlFunctions(sqlite3 *db)
{
    static const FunctionDef defs[] = {
        {"tsql_getdate", 0, guarded<fnGetDate>, 0, false},
        {"tsql_getutcdate", 0, guarded<fnGetDate>, 1, false},
        {"tsql_host_name", 0, guarded<fnHostName>, 0, false},
        {"tsql_datediff", 3, guarded<fnDateDiff>},
        {"tsql_dateadd", 3, guarded<fnDateAdd>},
        {"tsql_datepart", 2, guarded<fnDatePart>},
        {"tsql_datename", 2, guarded<fnDateName>},
        {"tsql_datetime", 1, guarded<fnToDate>, quintptr(DateKind::DateTime)},
        {"tsql_datetime", 2, guarded<fnToDate>, quintptr(DateKind::DateTime)},
        {"tsql_smalldatetime", 1, guarded<fnToDate>, quintptr(DateKind::SmallDateTime)},
        {"tsql_smalldatetime", 2, guarded<fnToDate>, quintptr(DateKind::SmallDateTime)},
        {"tsql_date", 1, guarded<fnToDate>, quintptr(DateKind::Date)},
        {"tsql_date", 2, guarded<fnToDate>, quintptr(DateKind::Date)},
        {"tsql_time", 1, guarded<fnToDate>, quintptr(DateKind::Time)},
        {"tsql_time", 2, guarded<fnToDate>, quintptr(DateKind::Time)},
        {"tsql_datetime2", 2, guarded<fnToDateTime2>},
        {"tsql_datetime2", 3, guarded<fnToDateTime2>},
        {"tsql_datecmp", 3, guarded<fnDateCmp>},
        {"tsql_datebetween", 4, guarded<fnDateBetween>},
        {"tsql_varchar", 2, guarded<fnToText>},
        {"tsql_varchar", 3, guarded<fnToText>},
        {"tsql_varchar", 4, guarded<fnToText>},
        {"tsql_varchar", 5, guarded<fnToText>},
        {"tsql_char", 2, guarded<fnToText>, 1},
        {"tsql_char", 3, guarded<fnToText>, 1},
        {"tsql_char", 4, guarded<fnToText>, 1},
        {"tsql_char", 5, guarded<fnToText>, 1},
        {"tsql_tinyint", 1, guarded<fnToInt>, 8},
        {"tsql_tinyint", 2, guarded<fnToInt>, 8},
        {"tsql_tinyint", 3, guarded<fnToInt>, 8},
        {"tsql_smallint", 1, guarded<fnToInt>, 16},
        {"tsql_smallint", 2, guarded<fnToInt>, 16},
        {"tsql_smallint", 3, guarded<fnToInt>, 16},
        {"tsql_int", 1, guarded<fnToInt>, 32},
        {"tsql_int", 2, guarded<fnToInt>, 32},
        {"tsql_int", 3, guarded<fnToInt>, 32},
        {"tsql_bigint", 1, guarded<fnToInt>, 64},
        {"tsql_bigint", 2, guarded<fnToInt>, 64},
        {"tsql_bigint", 3, guarded<fnToInt>, 64},
        {"tsql_decimal", 3, guarded<fnToDecimal>},
        {"tsql_decimal", 4, guarded<fnToDecimal>},
        {"tsql_money", 1, guarded<fnToDecimal>, quintptr(MoneyKind::Money)},
        {"tsql_money", 2, guarded<fnToDecimal>, quintptr(MoneyKind::Money)},
        {"tsql_smallmoney", 1, guarded<fnToDecimal>, quintptr(MoneyKind::SmallMoney)},
        {"tsql_money_text", 1, guarded<fnTextToMoney>, quintptr(MoneyKind::Money)},
        {"tsql_money_text", 2, guarded<fnTextToMoney>, quintptr(MoneyKind::Money)},
        {"tsql_smallmoney_text", 1, guarded<fnTextToMoney>, quintptr(MoneyKind::SmallMoney)},
        {"tsql_float", 1, guarded<fnToFloat>},
        {"tsql_bit", 1, guarded<fnToBit>},
        {"tsql_substring", 3, guarded<fnSubstring>},
        {"tsql_left", 2, guarded<fnLeft>},
        {"tsql_right", 2, guarded<fnRight>},
        {"tsql_charindex", 2, guarded<fnCharIndex>},
        {"tsql_charindex", 3, guarded<fnCharIndex>},
        {"tsql_replace", 4, guarded<fnReplace>},
        {"tsql_replicate", 3, guarded<fnReplicate>},
        {"tsql_space", 1, guarded<fnSpace>},
        {"tsql_round", 4, guarded<fnRound>},
        {"tsql_round", 5, guarded<fnRound>},
        {"tsql_abs", 2, guarded<fnAbs>},
        {"tsql_negate_int", 1, guarded<fnNegateInt>},
        {"tsql_chr", 1, guarded<fnChr>},
        {"tsql_nchr", 1, guarded<fnNChr>},
        {"tsql_ascii", 1, guarded<fnAscii>},
        {"tsql_scope_identity", 0, guarded<fnNoScopeIdentity>, 0, false},
        {"tsql_floor", 1, guarded<fnFloorCeiling>},
        {"tsql_ceiling", 1, guarded<fnFloorCeiling>, 1},
        {"tsql_add", 2, guarded<fnArithmetic>, quintptr(Arith::Add)},
        {"tsql_add", 4, guarded<fnArithmetic>, quintptr(Arith::Add)},
        {"tsql_subtract", 2, guarded<fnArithmetic>, quintptr(Arith::Subtract)},
        {"tsql_subtract", 4, guarded<fnArithmetic>, quintptr(Arith::Subtract)},
        {"tsql_multiply", 2, guarded<fnArithmetic>, quintptr(Arith::Multiply)},
        {"tsql_multiply", 4, guarded<fnArithmetic>, quintptr(Arith::Multiply)},
        {"tsql_divide", 2, guarded<fnArithmetic>, quintptr(Arith::Divide)},
        {"tsql_divide", 4, guarded<fnArithmetic>, quintptr(Arith::Divide)},
        {"tsql_modulo", 2, guarded<fnArithmetic>, quintptr(Arith::Modulo)},
        {"tsql_modulo", 4, guarded<fnArithmetic>, quintptr(Arith::Modulo)},
        {"tsql_add_int", 2, guarded<fnArithmetic>, quintptr(Arith::Add) | narrowInt},
        {"tsql_subtract_int", 2, guarded<fnArithmetic>, quintptr(Arith::Subtract) | narrowInt},
        {"tsql_multiply_int", 2, guarded<fnArithmetic>, quintptr(Arith::Multiply) | narrowInt},
        {"tsql_divide_int", 2, guarded<fnArithmetic>, quintptr(Arith::Divide) | narrowInt},
        {"tsql_modulo_int", 2, guarded<fnArithmetic>, quintptr(Arith::Modulo) | narrowInt},
        {"tsql_add_intx", 2, guarded<fnArithmetic>, quintptr(Arith::Add) | intIfFits},
        {"tsql_add_intx", 4, guarded<fnArithmetic>, quintptr(Arith::Add) | intIfFits},
        {"tsql_subtract_intx", 2, guarded<fnArithmetic>, quintptr(Arith::Subtract) | intIfFits},
        {"tsql_subtract_intx", 4, guarded<fnArithmetic>, quintptr(Arith::Subtract) | intIfFits},
        {"tsql_multiply_intx", 2, guarded<fnArithmetic>, quintptr(Arith::Multiply) | intIfFits},
        {"tsql_multiply_intx", 4, guarded<fnArithmetic>, quintptr(Arith::Multiply) | intIfFits},
        {"tsql_divide_intx", 2, guarded<fnArithmetic>, quintptr(Arith::Divide) | intIfFits},
        {"tsql_divide_intx", 4, guarded<fnArithmetic>, quintptr(Arith::Divide) | intIfFits},
        {"tsql_modulo_intx", 2, guarded<fnArithmetic>, quintptr(Arith::Modulo) | intIfFits},
        {"tsql_modulo_intx", 4, guarded<fnArithmetic>, quintptr(Arith::Modulo) | intIfFits},
        {"tsql_add_dec", 3, guarded<fnArithmetic>, quintptr(Arith::Add) | decimalTyped},
        {"tsql_add_dec", 4, guarded<fnArithmetic>, quintptr(Arith::Add) | decimalTyped},
        {"tsql_subtract_dec", 3, guarded<fnArithmetic>, quintptr(Arith::Subtract) | decimalTyped},
        {"tsql_subtract_dec", 4, guarded<fnArithmetic>, quintptr(Arith::Subtract) | decimalTyped},
        {"tsql_multiply_dec", 3, guarded<fnArithmetic>, quintptr(Arith::Multiply) | decimalTyped},
        {"tsql_multiply_dec", 4, guarded<fnArithmetic>, quintptr(Arith::Multiply) | decimalTyped},
        {"tsql_divide_dec", 3, guarded<fnArithmetic>, quintptr(Arith::Divide) | decimalTyped},
        {"tsql_divide_dec", 4, guarded<fnArithmetic>, quintptr(Arith::Divide) | decimalTyped},
        {"tsql_modulo_dec", 3, guarded<fnArithmetic>, quintptr(Arith::Modulo) | decimalTyped},
        {"tsql_modulo_dec", 4, guarded<fnArithmetic>, quintptr(Arith::Modulo) | decimalTyped},
        {"tsql_add_float", 2, guarded<fnArithmetic>, quintptr(Arith::Add) | floatTyped},
        {"tsql_subtract_float", 2, guarded<fnArithmetic>, quintptr(Arith::Subtract) | floatTyped},
        {"tsql_multiply_float", 2, guarded<fnArithmetic>, quintptr(Arith::Multiply) | floatTyped},
        {"tsql_divide_float", 2, guarded<fnArithmetic>, quintptr(Arith::Divide) | floatTyped},
        {"tsql_modulo_float", 2, guarded<fnArithmetic>, quintptr(Arith::Modulo) | floatTyped},
        {"tsql_concat", -1, guarded<fnConcat>},
        {"like", 2, guarded<fnLike>},
        {"like", 3, guarded<fnLike>},
    };
    for (const auto &d : defs) {
        const int flags = SQLITE_UTF8 | (d.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, d.name, d.args, flags, reinterpret_cast<void *>(d.userData),
                                   d.fn, nullptr, nullptr, nullptr);
    }
    static char avgOperator;
    for (int args = 1; args <= 2; ++args) {
        sqlite3_create_window_function(db, "tsql_sum", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                       nullptr, guarded<sumStep>, guardedResult<sumResult>,
                                       guardedResult<sumResult>, guarded<sumInverse>, nullptr);
        sqlite3_create_window_function(db, "tsql_avg", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                       &avgOperator, guarded<avgStep>, guardedResult<avgResult>,
                                       guardedResult<avgResult>, guarded<sumInverse>, nullptr);
    }
    sqlite3_create_collation_v2(db, "TSQL", SQLITE_UTF8, nullptr, guardedCollate, nullptr);
}

} // namespace database
