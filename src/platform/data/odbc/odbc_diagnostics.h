#pragma once

// Internal to the ODBC backend: turning driver diagnostics into DbError.

#include <QString>
#include <sql.h>

namespace data::odbc {

// Every diagnostic record of `handle`, one message per line. Warnings (SQLSTATE class 01) are
// left out when there is a real error to report.
QString diagnostics(SQLSMALLINT handleType, SQLHANDLE handle);

// Throws DbError unless `rc` is a success. `what` describes the operation for drivers that fail
// without a diagnostic record.
void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const QString &what,
           const QString &statement = QString());

} // namespace data::odbc
