// Stand-ins of the receivable update: the patients who left the ward with an account still open
// for late charges, the cash-basis check of the search list and the unused package items.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "database/procedures/stand_in_rows.h"
#include "platform/data/like_pattern.h"

namespace database {

namespace {

// sp_Get_Recievable_DRPatient ('A' admissions / 'O' visits, last name, hospital number,
// admission number): patients discharged or billed, the last name as a prefix and the numbers
// exactly; empty values do not filter, so three empty values list them all.
data::Recordset receivablePatients(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const bool visits = args.trimmed(0) == u"O";
    QString sql = QStringLiteral(
        "SELECT a.HospNum AS \"Hospital #\", a.IDNum AS \"Admission #\", "
        "CONCAT(RTRIM(m.LastName), ', ', RTRIM(m.FirstName), ' ', RTRIM(ISNULL(m.MiddleName, ''))) "
        "AS \"Patient Name\", CONVERT(varchar, a.AdmDate, 101) AS \"Admission Date\", "
        "CONVERT(varchar, a.DcrDate, 101) AS \"Discharged Date\", "
        "CONVERT(varchar, a.BillingDate, 101) AS \"Billing Date\" FROM %1 a "
        "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum "
        "WHERE (a.DcrDate IS NOT NULL OR a.BillingDate IS NOT NULL)");
    sql = sql.arg(visits ? QStringLiteral("PATIENT_DATA..tbOutPatient")
                         : QStringLiteral("PATIENT_DATA..tbPatient"));
    data::Params values;
    if (!args.trimmed(1).isEmpty()) {
        sql += QStringLiteral(" AND m.LastName LIKE ? ESCAPE '\\'");
        values << data::likePrefix(args.trimmed(1));
    }
    if (!args.trimmed(2).isEmpty()) {
        sql += QStringLiteral(" AND a.HospNum = ?");
        values << args.trimmed(2);
    }
    if (!args.trimmed(3).isEmpty()) {
        sql += QStringLiteral(" AND a.IDNum = ?");
        values << args.trimmed(3);
    }
    sql += QStringLiteral(" ORDER BY m.LastName, m.FirstName, a.IDNum");
    return context.open(sql, values);
}

// sp_Nurse_Check_Patient_If_CashBasis (admission, 'I'/'O'): one row while the account pays cash.
data::Recordset cashBasis(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const bool visit = args.trimmed(1) == u"O" || isOutpatientNumber(args.trimmed(0));
    return context.open(QStringLiteral("SELECT IDNum, CashBasisRemarks FROM %1 "
                                       "WHERE IDNum = ? AND CashBasis = 1")
                            .arg(visit ? QStringLiteral("PATIENT_DATA..tbOutPatient")
                                       : QStringLiteral("PATIENT_DATA..tbPatient")),
                        {args.trimmed(0)});
}

// sp_Save_PackageItems_Unused (admission, location, department, item, quantity, unit price,
// amount, user, charge slip): one unused package item.
data::Recordset packageItemUnused(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    context.execute(QStringLiteral("INSERT INTO STATION..tbDRPackageItemsUnused (IDNum, "
                                   "LocationID, RevenueID, ItemID, Quantity, UnitPrice, Amount, "
                                   "UserID, RefNum, TransDate) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, getdate())"),
                    {args.trimmed(0), args.trimmed(1), args.trimmed(2), args.trimmed(3),
                     args.number(4), args.number(5), args.number(6), args.trimmed(7),
                     args.trimmed(8)});
    return {};
}

} // namespace

void registerStationReceivableProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Get_Recievable_DRPatient"), receivablePatients);
    registry.add(QStringLiteral("STATION..sp_Nurse_Check_Patient_If_CashBasis"), cashBasis);
    registry.add(QStringLiteral("STATION..sp_Save_PackageItems_Unused"), packageItemUnused);
}

} // namespace database
