/*
 * Trims blanks, changes case, tests for digits and splits a name at its commas. Each function
 * returns a new value and leaves its argument alone; splitName() relies on trim() to clean every
 * part.
 */
#include "platform/values/value_rules.h"

namespace values {

// Only the space character counts as a blank: tabs and line breaks are kept, as the runtime
// keeps them.
QString ltrim(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    return text.mid(start);
}

QString rtrim(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

QString trim(const QString &text)
{
    return ltrim(rtrim(text));
}

QString upper(const QString &text)
{
    return text.toUpper();
}

bool isAllDigits(const QString &text)
{
    for (QChar c : text) {
        // Compares with the ASCII range, so digits of other scripts are refused, unlike with
        // QChar::isDigit().
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

PersonName splitName(const QString &text)
{
    const qsizetype first = text.indexOf(u',');
    if (first < 0)
        return {trim(text), {}, {}};
    const qsizetype second = text.indexOf(u',', first + 1);
    if (second < 0)
        return {trim(text.left(first)), trim(text.mid(first + 1)), {}};
    // In "A, B, C, D" the commas used are at 1 and 4, so the first name is the 2 characters from
    // index 2.
    return {trim(text.left(first)), trim(text.mid(first + 1, second - first - 1)),
            trim(text.mid(second + 1))};
}

} // namespace values
