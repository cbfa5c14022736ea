#pragma once

#include <QString>

namespace database {

// Subqueries naming the staff of an operation record aliased "c": "Lastname, FirstName" of a
// doctor code column, and a nurse as the staff picker shows it ("Last ,First Middle"); NULL for
// an unknown code.
QString doctorName(const char *codeColumn, const char *name);
QString nurseName(const char *codeColumn, const char *name);

} // namespace database
