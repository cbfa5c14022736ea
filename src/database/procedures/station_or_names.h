#pragma once

// Parts the operation record stand-ins share (Save_DRChart and Get_DRChartDetails,
// sp_Save_ORDiagnosis and sp_Get_ORDiagnosis).

#include "database/procedure_registry.h"

#include <QString>
#include <QStringList>
#include <span>

namespace database {

// Subqueries naming the staff of an operation record aliased "c": "Lastname, FirstName" of a
// doctor code column, and a nurse as the staff picker shows it ("Last ,First Middle"); NULL for
// an unknown code.
QString doctorName(const char *codeColumn, const char *name);
QString nurseName(const char *codeColumn, const char *name);
// Those of the team both records keep: surgeons, anaesthesiologists, circulating and scrub
// nurses and the third nurse.
QStringList teamNames();

// The stored column of each of Save_DRChart's 47 positions; null for the record's number (31).
std::span<const char *const> chartHeadColumns();

// How a save procedure stores its values in one record table. Position 31 (0-based 30) is the
// record's number: 0 inserts a record, another number updates it (a number that names no record
// is refused); position 14 (13) is the operation date.
struct RecordSaveLayout
{
    QString procedure; // as named in the refusal of a wrong argument count
    QString table;
    std::span<const char *const> columns; // the stored column of each position; null: none
    std::span<const int> dateTimes; // full date-times ("mm/dd/yyyy hh:mm:ss AM/PM")
    std::span<const int> times; // times with their day (a time alone: the operation's date)
    QString missing; // the refusal of a number that names no record
};

// Writes the record and answers one row, OperatingNum. Dates and times are stored as
// date-times, each time on its own day; a value that is no date or time is refused with the
// server's conversion error; a time or text given as Null is stored Null.
data::Recordset saveOperationRecord(ProcedureContext &context, const data::Params &params,
                                    const RecordSaveLayout &layout);

} // namespace database
