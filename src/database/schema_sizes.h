#pragma once

// The sizes of the schema's text columns, for the boxes that write them.

#include <QString>

namespace database {

// The declared size of a text column of the program's schema (its files and every step): n for
// CHAR(n), VARCHAR(n), NCHAR(n) or NVARCHAR(n); 0 for a column without one (a number, a date,
// TEXT). `column` is "DB..table.Column" (or "DB.table.Column"), in any letter case. A column the
// schema lacks throws std::out_of_range naming it. Read once from the schema's statements (its
// tables and their column changes), which is much quicker than building them.
int schemaColumnSize(const QString &column);

} // namespace database
