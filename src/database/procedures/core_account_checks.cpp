// Stand-ins called by the account checks (core): department clearances, the outpatient rate type
// and whether an account still takes receivable updates.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "database/procedures/stand_in_rows.h"

namespace database {

namespace {

// sp_Nurse_Check_ClearedDepartment (admission, department): (ClearDate, UserID) of the
// department's clearance, ClearDate Null while it has not cleared the patient; no row before the
// department acts.
data::Recordset clearedDepartment(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(QStringLiteral("SELECT ClearDate, UserID "
                                       "FROM STATION..tbNurseDepartmentClearance "
                                       "WHERE IDNum = ? AND DepartmentID = ?"),
                        {args.trimmed(0), args.trimmed(1)});
}

// sp_Get_OPD_Classification (visit): (RateType), the rate type letter of an outpatient visit; no
// row for an unknown visit.
data::Recordset opdClassification(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral("SELECT RateType FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"),
        {args.trimmed(0)});
}

// sp_Check_Patient_For_ReceivableUpdate (admission): IsReceivableUpdate 1 while the account has
// no invoice; no row for an unknown admission.
data::Recordset receivableUpdate(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString id = args.trimmed(0);
    const QString table = isOutpatientNumber(id) ? QStringLiteral("PATIENT_DATA..tbOutPatient")
                                                 : QStringLiteral("PATIENT_DATA..tbPatient");
    return context.open(
        QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM BILLING..tbBillInvoice I "
                       "WHERE I.IDNum = P.IDNum) THEN 0 ELSE 1 END AS IsReceivableUpdate "
                       "FROM %1 P WHERE P.IDNum = ?")
            .arg(table),
        {id});
}

} // namespace

void registerCoreAccountCheckProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Nurse_Check_ClearedDepartment"), clearedDepartment);
    registry.add(QStringLiteral("PATIENT_DATA..sp_Get_OPD_Classification"), opdClassification);
    registry.add(QStringLiteral("PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate"),
                 receivableUpdate);
}

} // namespace database
