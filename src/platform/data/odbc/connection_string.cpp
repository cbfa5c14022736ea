/*
 * Reads ODBC connection strings and rewrites them for display or for the driver. One parser cuts a
 * string into segments, keeping each both as written and as key and value; masking and value
 * lookup both run on its result. Masking joins the written segments again, while the charset step
 * looks up two keys and at most appends one pair.
 */
#include "platform/data/odbc/connection_string.h"

#include <QList>

namespace data {

namespace {

struct Pair
{
    QString text; // the whole segment, exactly as written
    QString key; // trimmed
    QString value; // braces removed
};

// Splits at top-level `;`, honouring braced values.
QList<Pair> parse(const QString &connectionString)
{
    QList<Pair> pairs;
    Pair current;
    bool inKey = true;
    bool inBraces = false;
    bool valueStarted = false; // a non-blank character of the value was read
    const auto finish = [&] {
        current.key = current.key.trimmed();
        // Blank segments, as after a trailing `;`, are dropped.
        if (!current.text.trimmed().isEmpty())
            pairs.append(current);
        current = Pair();
        inKey = true;
        valueStarted = false;
    };
    for (qsizetype i = 0; i < connectionString.size(); ++i) {
        const QChar c = connectionString.at(i);
        if (inBraces) {
            current.text += c;
            if (c == u'}') {
                // `}}` inside braces is one literal `}`, and skipping the second keeps it from
                // closing the value: `{a}}b}` reads as `a}b`.
                if (i + 1 < connectionString.size() && connectionString.at(i + 1) == u'}') {
                    current.text += u'}';
                    current.value += u'}';
                    ++i;
                } else {
                    inBraces = false;
                }
            } else {
                current.value += c;
            }
            continue;
        }
        if (c == u';') {
            finish();
            continue;
        }
        current.text += c;
        if (inKey) {
            if (c == u'=')
                inKey = false;
            else
                current.key += c;
        } else if (c == u'{' && !valueStarted) {
            // Only a brace at the start of a value opens quoting, and blanks read before it are
            // discarded; in `a{b` it is an ordinary character.
            inBraces = true;
            current.value.clear();
        } else {
            current.value += c;
            valueStarted = valueStarted || !c.isSpace();
        }
    }
    // The last segment needs no closing `;`, so it is stored here.
    finish();
    return pairs;
}

bool isPasswordKey(const QString &key)
{
    return key.compare(u"PWD", Qt::CaseInsensitive) == 0
        || key.compare(u"Password", Qt::CaseInsensitive) == 0;
}

// A segment that starts a new pair: a plain name before its "=".
bool isWellFormedPair(const Pair &pair)
{
    if (!pair.text.contains(u'=') || pair.key.isEmpty())
        return false;
    for (const QChar c : pair.key) {
        // Blanks are allowed because keys such as `User ID` contain them.
        if (!c.isLetterOrNumber() && c != u'_' && c != u' ')
            return false;
    }
    return true;
}

} // namespace

QString maskConnectionPassword(const QString &connectionString)
{
    QStringList parts;
    bool inPassword = false;
    bool quoted = false; // a password begun with " and not yet closed
    for (const Pair &pair : parse(connectionString)) {
        if (inPassword) {
            // A password written without braces may hold ";": what follows up to the closing
            // quote, or up to the next plain "name=" pair, is still the password.
            if (quoted) {
                // `PWD="a;b";Server=x` arrives as three segments: `PWD="a` opens the quote, `b"`
                // closes it and is dropped, and `Server=x` ends the password, giving
                // `PWD=****;Server=x`.
                quoted = !pair.text.contains(u'"');
                continue;
            }
            if (!isWellFormedPair(pair))
                continue;
            // Falls through to the key test, so a second password pair right after the first is
            // masked too.
            inPassword = false;
        }
        if (isPasswordKey(pair.key)) {
            // The key stays as written up to its `=`; without one, indexOf gives -1 and only the
            // asterisks remain.
            parts.append(pair.text.left(pair.text.indexOf(u'=') + 1) + QStringLiteral("****"));
            const QString value = pair.value.trimmed();
            // A lone `"` counts as still open, as it would otherwise pass for its own closing
            // quote.
            quoted = value.startsWith(u'"') && (value.size() < 2 || !value.endsWith(u'"'));
            inPassword = true;
        } else {
            parts.append(pair.text);
        }
    }
    return parts.join(u';');
}

QString connectionStringValue(const QString &connectionString, const QString &key)
{
    for (const Pair &pair : parse(connectionString)) {
        // `key=` leaves the value null, which callers would take for an absent key, so it becomes
        // an empty, non-null string. The first matching key wins.
        if (pair.key.compare(key, Qt::CaseInsensitive) == 0)
            return pair.value.isNull() ? QStringLiteral("") : pair.value.trimmed();
    }
    return QString();
}

QString withUtf8ClientCharset(const QString &connectionString)
{
    const QString driver = connectionStringValue(connectionString, QStringLiteral("Driver"));
    const bool freeTds = driver.contains(u"freetds", Qt::CaseInsensitive)
        || driver.contains(u"tdsodbc", Qt::CaseInsensitive);
    // A ClientCharset already present is kept, even an empty one, since only an absent key reads
    // as null.
    if (!freeTds
        || !connectionStringValue(connectionString, QStringLiteral("ClientCharset")).isNull())
        return connectionString;
    QString result = connectionString.trimmed();
    if (!result.isEmpty() && !result.endsWith(u';'))
        result += u';';
    return result + QStringLiteral("ClientCharset=UTF-8");
}

} // namespace data
