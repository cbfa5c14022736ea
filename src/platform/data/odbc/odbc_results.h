#pragma once

// Internal to the ODBC backend: reading a result set into a client-side Recordset.

#include "platform/data/recordset.h"

#include <sql.h>

namespace data::odbc {

// Reads every row of the statement's current result set (which must have columns). Column
// values become QVariants of the matching type; SQL NULL becomes an invalid QVariant.
Recordset readResultSet(SQLHSTMT statement, const QString &sql);

} // namespace data::odbc
