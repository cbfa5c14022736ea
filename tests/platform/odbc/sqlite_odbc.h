#pragma once

// The SQLite ODBC driver stands in for SQL Server: a real driver behind the real driver manager.

#include <QDir>
#include <QFile>
#include <QString>

inline QString sqliteOdbcDriver()
{
    const QString fromEnvironment = qEnvironmentVariable("ORVANTA_SQLITE_ODBC_DRIVER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // Debian keeps ODBC drivers in the multiarch library folder.
    for (const QString &root : {QStringLiteral("/usr/lib"), QStringLiteral("/usr/local/lib")}) {
        const QDir dir(root);
        QStringList candidates {root + QStringLiteral("/odbc/libsqlite3odbc.so")};
        for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            candidates.append(root + u'/' + sub + QStringLiteral("/odbc/libsqlite3odbc.so"));
        for (const QString &path : candidates) {
            if (QFile::exists(path))
                return path;
        }
    }
    return QString();
}
