#include "platform/values/value_rules.h"

#include <QHash>
#include <QRegularExpression>
#include <array>
#include <memory>
#include <vector>

namespace values {

namespace {

// Fixed English names: the windows show the same text on every workstation.
const std::array<const char *, 12> monthNames
    = {"January", "February", "March",     "April",   "May",      "June",
       "July",    "August",   "September", "October", "November", "December"};
const std::array<const char *, 7> dayNames
    = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

const QString shortDateMask = QStringLiteral("mm/dd/yyyy");
const QString longDateMask = QStringLiteral("dddd, mmmm d, yyyy");
const QString mediumDateMask = QStringLiteral("dd-mmm-yy");
const QString longTimeMask = QStringLiteral("hh:mm:ss AM/PM");
const QString mediumTimeMask = QStringLiteral("hh:mm AM/PM");
const QString shortTimeMask = QStringLiteral("hh:mm");

enum class Kind { Literal, Day, Month, Minute, Year, Hour, Second, AmPm, Named };

struct Token
{
    Kind kind = Kind::Literal;
    int count = 0; // length of the letter run, which picks the form
    QString text; // literal text, the AM/PM designators as "AM|PM", or a named mask
};

bool isLetter(QChar c, char letter)
{
    return c.toLower() == QLatin1Char(letter);
}

qsizetype runLength(const QString &mask, qsizetype i, char letter)
{
    qsizetype n = 0;
    while (i + n < mask.size() && isLetter(mask[i + n], letter))
        ++n;
    return n;
}

// The AM/PM designator starting at i, if any: its length and the two texts it writes.
bool matchAmPm(const QString &mask, qsizetype i, qsizetype &length, QString &texts)
{
    auto at = [&](const char *word) {
        return mask.mid(i, qstrlen(word)).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    const bool lower = mask[i].isLower();
    if (at("AM/PM")) {
        length = 5;
        texts = lower ? QStringLiteral("am|pm") : QStringLiteral("AM|PM");
    } else if (at("AMPM")) {
        length = 4;
        texts = QStringLiteral("AM|PM");
    } else if (at("A/P")) {
        length = 3;
        texts = lower ? QStringLiteral("a|p") : QStringLiteral("A|P");
    } else if (at("AP")) {
        length = 2;
        texts = lower ? QStringLiteral("am|pm") : QStringLiteral("AM|PM");
    } else if (mask.mid(i, 2) == u"tt" && runLength(mask, i, 't') == 2) {
        length = 2;
        texts = QStringLiteral("AM|PM");
    } else {
        return false;
    }
    return true;
}

void addLiteral(std::vector<Token> &tokens, const QString &text)
{
    if (!tokens.empty() && tokens.back().kind == Kind::Literal)
        tokens.back().text += text;
    else
        tokens.push_back({Kind::Literal, 0, text});
}

// A run of one letter is cut into the longest forms the letter has ("ddddddd" = "dddddd" "d").
void addRun(std::vector<Token> &tokens, Kind kind, qsizetype run, int longest)
{
    while (run > 0) {
        const int count = static_cast<int>(std::min<qsizetype>(run, longest));
        tokens.push_back({kind, count, {}});
        run -= count;
    }
}

void addYearRun(std::vector<Token> &tokens, qsizetype run)
{
    if (run == 3) { // the picker forms' "yyy" is the full year
        tokens.push_back({Kind::Year, 4, {}});
        return;
    }
    while (run > 0) {
        const int count = run >= 4 ? 4 : (run >= 2 ? 2 : 1);
        tokens.push_back({Kind::Year, count, {}});
        run -= count;
    }
}

std::vector<Token> tokenize(const QString &mask)
{
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < mask.size();) {
        const QChar c = mask[i];
        qsizetype length = 0;
        QString texts;
        if (c == u'\\' && i + 1 < mask.size()) {
            addLiteral(tokens, QString(mask[i + 1]));
            i += 2;
        } else if (c == u'"') {
            const qsizetype end = mask.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? mask.size() : end;
            addLiteral(tokens, mask.mid(i + 1, stop - i - 1));
            i = stop + 1;
        } else if (matchAmPm(mask, i, length, texts)) {
            tokens.push_back({Kind::AmPm, 0, texts});
            i += length;
        } else if (isLetter(c, 'd')) {
            length = runLength(mask, i, 'd');
            for (qsizetype rest = length; rest > 0; rest -= std::min<qsizetype>(rest, 6)) {
                const qsizetype n = std::min<qsizetype>(rest, 6);
                if (n == 5)
                    tokens.push_back({Kind::Named, 0, shortDateMask});
                else if (n == 6)
                    tokens.push_back({Kind::Named, 0, longDateMask});
                else
                    tokens.push_back({Kind::Day, static_cast<int>(n), {}});
            }
            i += length;
        } else if (isLetter(c, 'm')) {
            length = runLength(mask, i, 'm');
            addRun(tokens, Kind::Month, length, 4);
            i += length;
        } else if (isLetter(c, 'n')) {
            length = runLength(mask, i, 'n');
            addRun(tokens, Kind::Minute, length, 2);
            i += length;
        } else if (isLetter(c, 'y')) {
            length = runLength(mask, i, 'y');
            addYearRun(tokens, length);
            i += length;
        } else if (isLetter(c, 'h')) {
            length = runLength(mask, i, 'h');
            addRun(tokens, Kind::Hour, length, 2);
            i += length;
        } else if (isLetter(c, 's')) {
            length = runLength(mask, i, 's');
            addRun(tokens, Kind::Second, length, 2);
            i += length;
        } else if (isLetter(c, 't') && runLength(mask, i, 't') == 5) {
            tokens.push_back({Kind::Named, 0, longTimeMask});
            i += 5;
        } else if (isLetter(c, 'c') && runLength(mask, i, 'c') == 1) {
            tokens.push_back({Kind::Named, 0, QStringLiteral("General Date")});
            ++i;
        } else {
            addLiteral(tokens, QString(c));
            ++i;
        }
    }
    return tokens;
}

// "m" and "mm" mean minutes right after an hour or right before a second.
void resolveMinutes(std::vector<Token> &tokens)
{
    auto neighbour = [&](size_t i, int step) -> Kind {
        for (auto j = static_cast<std::ptrdiff_t>(i) + step;
             j >= 0 && j < static_cast<std::ptrdiff_t>(tokens.size()); j += step) {
            if (tokens[j].kind != Kind::Literal)
                return tokens[j].kind;
        }
        return Kind::Literal;
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token &t = tokens[i];
        if (t.kind == Kind::Month && t.count <= 2
            && (neighbour(i, -1) == Kind::Hour || neighbour(i, +1) == Kind::Second))
            t.kind = Kind::Minute;
    }
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

QString numeric(int n, int count)
{
    return count >= 2 ? twoDigits(n) : QString::number(n);
}

// A number of one or two digits (more when it has them), appended without a temporary text
// for the common case: grids and documents write thousands of dates.
void appendNumber(QString &out, int n, int count)
{
    if (n >= 0 && n < 100) {
        if (n >= 10 || count >= 2)
            out += QChar(u'0' + n / 10);
        out += QChar(u'0' + n % 10);
        return;
    }
    out += numeric(n, count);
}

void appendFormatted(QString &out, QDate date, QTime time, const QString &mask);

// The general date's two parts written directly: they are what every grid and list shows for a
// date, so they skip the mask look-up ("mm/dd/yyyy" and "hh:mm:ss AM/PM" as the masks write them).
void appendShortDate(QString &out, QDate date)
{
    appendNumber(out, date.month(), 2);
    out += u'/';
    appendNumber(out, date.day(), 2);
    out += u'/';
    const int year = date.year();
    if (year >= 0 && year <= 9999) {
        appendNumber(out, year / 100, 2);
        appendNumber(out, year % 100, 2);
    } else {
        out += QString::number(year).rightJustified(4, u'0');
    }
}

void appendLongTime(QString &out, QTime time)
{
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    appendNumber(out, hour, 2);
    out += u':';
    appendNumber(out, time.minute(), 2);
    out += u':';
    appendNumber(out, time.second(), 2);
    out += time.hour() < 12 ? QLatin1String(" AM") : QLatin1String(" PM");
}

void appendGeneralDate(QString &out, QDate date, QTime time)
{
    if (date == zeroDate()) {
        appendLongTime(out, time);
        return;
    }
    appendShortDate(out, date);
    if (time == QTime(0, 0))
        return;
    out += u' ';
    appendLongTime(out, time);
}

void appendToken(QString &out, const Token &t, QDate date, QTime time, bool twelveHour)
{
    switch (t.kind) {
    case Kind::Literal:
        out += t.text;
        return;
    case Kind::Day:
        if (t.count <= 2)
            appendNumber(out, date.day(), t.count);
        else
            out += t.count == 3 ? QString::fromLatin1(dayNames[date.dayOfWeek() - 1]).left(3)
                                : QString::fromLatin1(dayNames[date.dayOfWeek() - 1]);
        return;
    case Kind::Month:
        if (t.count <= 2)
            appendNumber(out, date.month(), t.count);
        else
            out += t.count == 3 ? QString::fromLatin1(monthNames[date.month() - 1]).left(3)
                                : QString::fromLatin1(monthNames[date.month() - 1]);
        return;
    case Kind::Minute:
        appendNumber(out, time.minute(), t.count);
        return;
    case Kind::Year:
        if (t.count == 4)
            out += QString::number(date.year()).rightJustified(4, u'0');
        else if (t.count == 2)
            out += twoDigits(date.year() % 100);
        else
            out += QString::number(date.dayOfYear());
        return;
    case Kind::Hour: {
        int hour = time.hour();
        if (twelveHour)
            hour = hour % 12 == 0 ? 12 : hour % 12;
        appendNumber(out, hour, t.count);
        return;
    }
    case Kind::Second:
        appendNumber(out, time.second(), t.count);
        return;
    case Kind::AmPm: {
        // "AM|PM": the part before the bar in the morning, the one after it from noon.
        const QStringView texts(t.text);
        const qsizetype bar = texts.indexOf(u'|');
        if (time.hour() < 12) {
            out += bar < 0 ? texts : texts.left(bar);
        } else if (bar >= 0) {
            const QStringView afternoon = texts.mid(bar + 1);
            const qsizetype next = afternoon.indexOf(u'|');
            out += next < 0 ? afternoon : afternoon.left(next);
        }
        return;
    }
    case Kind::Named:
        appendFormatted(out, date, time, t.text);
        return;
    }
}

QString namedDateMask(const QString &mask)
{
    static const std::array<std::pair<const char *, const QString *>, 6> names = {{
        {"short date", &shortDateMask},
        {"long date", &longDateMask},
        {"medium date", &mediumDateMask},
        {"long time", &longTimeMask},
        {"medium time", &mediumTimeMask},
        {"short time", &shortTimeMask},
    }};
    for (const auto &[name, pattern] : names) {
        if (mask.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return *pattern;
    }
    return mask;
}

struct ParsedMask
{
    std::vector<Token> tokens;
    bool twelveHour = false;
};

// Lists and grids format thousands of values with a handful of masks: each mask is read once
// per thread. Shared, because a named part formats through the cache again while its caller's
// entry is in use; emptied when it grows past what a program's masks need.
std::shared_ptr<const ParsedMask> parsedMask(const QString &mask)
{
    thread_local QHash<QString, std::shared_ptr<const ParsedMask>> cache;
    if (const auto found = cache.constFind(mask); found != cache.cend())
        return *found;
    if (cache.size() >= 256)
        cache.clear();
    auto parsed = std::make_shared<ParsedMask>();
    parsed->tokens = tokenize(namedDateMask(mask));
    resolveMinutes(parsed->tokens);
    for (const Token &t : parsed->tokens)
        parsed->twelveHour = parsed->twelveHour || t.kind == Kind::AmPm;
    cache.insert(mask, parsed);
    return parsed;
}

} // namespace

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

namespace {

// The date and time are taken from the value once: every part of the mask reads them.
void appendFormatted(QString &out, QDate date, QTime time, const QString &mask)
{
    if (mask.isEmpty() || mask.compare(u"General Date", Qt::CaseInsensitive) == 0) {
        appendGeneralDate(out, date, time);
        return;
    }
    const std::shared_ptr<const ParsedMask> parsed = parsedMask(mask);
    for (const Token &t : parsed->tokens)
        appendToken(out, t, date, time, parsed->twelveHour);
}

} // namespace

QString format(const QDateTime &value, const QString &mask)
{
    if (!value.isValid())
        return {};
    QString text;
    text.reserve(24);
    appendFormatted(text, value.date(), value.time(), mask);
    return text;
}

QString format(const QDate &value, const QString &mask)
{
    return value.isValid() ? format(QDateTime(value, QTime(0, 0)), mask) : QString();
}

QString format(const QTime &value, const QString &mask)
{
    return value.isValid() ? format(QDateTime(zeroDate(), value), mask) : QString();
}

QString dateText(const QDateTime &value)
{
    return format(value, QString());
}

// --- reading dates ---

namespace {

int monthFromName(const QString &name)
{
    const QString lower = name.toLower();
    if (lower.size() < 3)
        return 0;
    for (int m = 0; m < 12; ++m) {
        const QString full = QString::fromLatin1(monthNames[m]).toLower();
        if (full == lower || full.left(3) == lower || (m == 8 && lower == u"sept"))
            return m + 1;
    }
    return 0;
}

int fullYear(const QString &digits)
{
    const int year = digits.toInt();
    if (digits.size() > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

std::optional<QTime> parseTime(const QString &text)
{
    static const QRegularExpression clock(
        QStringLiteral(
            R"(^([0-9]{1,2})(?::([0-9]{1,2})(?::([0-9]{1,2})(?:\.([0-9]{1,3}))?)?)?\s*([AP]M?)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = clock.match(text);
    // An hour alone is a time only with its designator ("2 PM").
    if (!m.hasMatch() || (!m.hasCaptured(2) && !m.hasCaptured(5)))
        return std::nullopt;
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const int second = m.captured(3).toInt();
    const int msec = m.captured(4).leftJustified(3, u'0').toInt();
    if (m.hasCaptured(5)) {
        if (hour > 12)
            return std::nullopt;
        const bool pm = m.captured(5).front().toUpper() == u'P';
        hour = (hour % 12) + (pm ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return QTime(hour, minute, second, msec);
}

std::optional<QDateTime> combine(int year, int month, int day, const QString &timeText)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    if (timeText.isEmpty())
        return QDateTime(date, QTime(0, 0));
    const std::optional<QTime> time = parseTime(timeText);
    if (!time)
        return std::nullopt;
    return QDateTime(date, *time);
}

std::optional<QDateTime> readDateTime(const QString &text)
{
    using RE = QRegularExpression;
    const auto ci = RE::CaseInsensitiveOption;
    static const QString timeTail = QStringLiteral(R"((?:(?:\s+|T)(.+))?$)");
    static const RE monthFirst(
        QStringLiteral(R"(^([0-9]{1,2})([/-])([0-9]{1,2})\2([0-9]{4}|[0-9]{2}))") + timeTail);
    static const RE yearFirst(QStringLiteral(R"(^([0-9]{4})([/-])([0-9]{1,2})\2([0-9]{1,2}))")
                              + timeTail);
    static const RE monthName(
        QStringLiteral(R"(^(?:[a-z]+\.?,?\s+)??([a-z]+)\.?\s+([0-9]{1,2}),?\s+([0-9]{4}))")
            + timeTail,
        ci);
    static const RE dayMonthName(
        QStringLiteral(R"(^([0-9]{1,2})[-\s]([a-z]+)\.?[-\s,]+([0-9]{4}|[0-9]{2}))") + timeTail,
        ci);

    const QString t = text.trimmed();
    if (QRegularExpressionMatch m = monthFirst.match(t); m.hasMatch())
        return combine(fullYear(m.captured(4)), m.captured(1).toInt(), m.captured(3).toInt(),
                       m.captured(5));
    if (QRegularExpressionMatch m = yearFirst.match(t); m.hasMatch())
        return combine(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                       m.captured(5));
    if (QRegularExpressionMatch m = monthName.match(t); m.hasMatch()) {
        const int month = monthFromName(m.captured(1));
        if (month == 0)
            return std::nullopt;
        return combine(m.captured(3).toInt(), month, m.captured(2).toInt(), m.captured(4));
    }
    if (QRegularExpressionMatch m = dayMonthName.match(t); m.hasMatch()) {
        const int month = monthFromName(m.captured(2));
        if (month == 0)
            return std::nullopt;
        return combine(fullYear(m.captured(3)), month, m.captured(1).toInt(), m.captured(4));
    }
    if (const std::optional<QTime> time = parseTime(t))
        return QDateTime(zeroDate(), *time);
    return std::nullopt;
}

} // namespace

// A save hands the same stamp to the procedure of each of its lines: the last text read and its
// value are kept (per thread), so reading it again costs a comparison, not the four patterns.
std::optional<QDateTime> toDateTime(const QString &text)
{
    thread_local bool read = false;
    thread_local QString lastText;
    thread_local std::optional<QDateTime> lastValue;
    if (!read || text != lastText) {
        lastValue = readDateTime(text);
        lastText = text;
        read = true;
    }
    return lastValue;
}

std::optional<QDate> toDate(const QString &text)
{
    if (const std::optional<QDateTime> value = toDateTime(text))
        return value->date();
    return std::nullopt;
}

bool isDate(const QString &text)
{
    return toDateTime(text).has_value();
}

QDateTime cDate(const QString &text)
{
    if (const std::optional<QDateTime> value = toDateTime(text))
        return *value;
    throw ValueError(ValueError::TypeMismatch);
}

// --- formatting texts and stored values ---

QString format(const QString &text, const QString &mask)
{
    if (mask.isEmpty())
        return text;
    if (const std::optional<double> number = toNumber(text))
        return format(*number, mask);
    if (const std::optional<QDateTime> date = toDateTime(text))
        return format(*date, mask);
    return text;
}

QString formatValue(const QVariant &value, const QString &mask)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return format(value.toDateTime(), mask);
    case QMetaType::QDate:
        return format(value.toDate(), mask);
    case QMetaType::QTime:
        return format(value.toTime(), mask);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return format(value.toDouble(), mask);
    default:
        return format(value.toString(), mask);
    }
}

} // namespace values
