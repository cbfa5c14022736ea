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

QDateTime serverNow();
QString workstationName();

} // namespace database
