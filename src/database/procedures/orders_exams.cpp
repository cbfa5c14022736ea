// Stand-ins called by the order writers (workspace pick lists, exam pickers, request entry
// window): the price of an exam.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"

namespace database {

namespace {

// Nurse_GetExamAmount (department, room class, exam): (Amount) of the exam's price for the
// room class; no row when the exam has no price there.
data::Recordset examAmount(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(QStringLiteral("SELECT Amount FROM STATION..tbNurse_ExamAmount "
                                       "WHERE DepartmentID = ? AND RoomClassID = ? AND ExamID = ?"),
                        {args.trimmed(0), args.trimmed(1), args.trimmed(2)});
}

} // namespace

void registerOrderExamProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..Nurse_GetExamAmount"), examAmount);
}

} // namespace database
