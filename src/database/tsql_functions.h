#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

struct sqlite3;

namespace database {

// Registers on one connection what translated T-SQL relies on (see docs/tsql-subset.md):
// the `TSQL` collation (case-insensitive, blind to trailing blanks, as the hospital's server
// compares text), a T-SQL `like` (case-insensitive, `[...]` sets, trailing blanks of the value
// ignored) and the `tsql_*` date, text and conversion functions.
void registerTsqlFunctions(sqlite3 *db);

// The clock GETDATE() reads. An empty function means the local clock; tests fix it.
void setServerClock(std::function<QDateTime()> clock);
// The name HOST_NAME() returns. Empty means this machine's name.
void setHostName(const QString &name);

// The store's text of a date-time ("yyyy-MM-dd HH:mm:ss", with ".fff" when it has
// milliseconds), rounded to the server's datetime steps of .000, .003 and .007 seconds.
QString datetimeText(const QDateTime &value);

// True when the server reads `text` as a date (a calendar date, with or without a time): how a
// text written beside a date is told from any other text.
bool readsAsDate(const QString &text);

// True when the server reads `text` as money otherwise than SQLite reads it beside a number: an
// amount with a currency sign or with commas between the digits of its whole part ("$10", "1,5"
// is 15), a blank text (0.00) and a number with an exponent ("1e1", which is no amount).
bool readsOtherwiseAsMoney(const QString &text);

// True for a currency sign the server takes before an amount: in a text converted to money
// ("$12", "€7") and before a money literal written in a statement ($12.50).
bool isCurrencySign(char32_t c);

// The server's type of a decimal result: its precision and scale, from its operands' (op is
// one of + - * / %). Past 38 digits the scale gives way first, as the server's rules have it:
// a sum keeps its whole digits, a product or quotient keeps at least 6 places while its whole
// part fits in 32 digits.
struct DecimalType
{
    int precision = 0;
    int scale = 0;
};
DecimalType decimalResult(char op, DecimalType a, DecimalType b);

QDateTime serverNow();
QString workstationName();

} // namespace database
