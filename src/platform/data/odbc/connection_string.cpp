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
    const auto finish = [&] {
        current.key = current.key.trimmed();
        if (!current.text.trimmed().isEmpty())
            pairs.append(current);
        current = Pair();
        inKey = true;
    };
    for (qsizetype i = 0; i < connectionString.size(); ++i) {
        const QChar c = connectionString.at(i);
        if (inBraces) {
            current.text += c;
            if (c == u'}') {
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
        } else if (c == u'{' && current.value.trimmed().isEmpty()) {
            inBraces = true;
            current.value.clear();
        } else {
            current.value += c;
        }
    }
    finish();
    return pairs;
}

bool isPasswordKey(const QString &key)
{
    return key.compare(u"PWD", Qt::CaseInsensitive) == 0
        || key.compare(u"Password", Qt::CaseInsensitive) == 0;
}

} // namespace

QString maskConnectionPassword(const QString &connectionString)
{
    QStringList parts;
    for (const Pair &pair : parse(connectionString)) {
        if (isPasswordKey(pair.key))
            parts.append(pair.text.left(pair.text.indexOf(u'=') + 1) + QStringLiteral("****"));
        else
            parts.append(pair.text);
    }
    return parts.join(u';');
}

QString connectionStringValue(const QString &connectionString, const QString &key)
{
    for (const Pair &pair : parse(connectionString)) {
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
    if (!freeTds
        || !connectionStringValue(connectionString, QStringLiteral("ClientCharset")).isNull())
        return connectionString;
    QString result = connectionString.trimmed();
    if (!result.isEmpty() && !result.endsWith(u';'))
        result += u';';
    return result + QStringLiteral("ClientCharset=UTF-8");
}

} // namespace data
