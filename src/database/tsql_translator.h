#pragma once

#include <QString>

namespace database {

// Translates one T-SQL statement of the subset the client sends (docs/tsql-subset.md) into
// SQLite SQL for the embedded database, keeping the same `?` placeholders in the same order.
// The result relies on what registerTsqlFunctions() puts on the connection.
//
// Throws data::DbError naming the construct when the statement uses anything outside the
// subset: a statement is translated faithfully or refused, never quietly changed in meaning.
QString translateTsql(const QString &tsql);

} // namespace database
