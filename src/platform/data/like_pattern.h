#pragma once

// Typed search text as a bound LIKE value: the text is data, so its own "%", "_", "[" and the
// escape character match themselves. Statements add " ESCAPE '\'" after the LIKE.

#include <QString>

namespace data {

inline QString likeEscaped(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')
            || c == QLatin1Char('['))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

// "starts with" and "contains" patterns of a typed text.
inline QString likePrefix(const QString &text)
{
    return likeEscaped(text) + QLatin1Char('%');
}

inline QString likeContains(const QString &text)
{
    return QLatin1Char('%') + likeEscaped(text) + QLatin1Char('%');
}

} // namespace data
