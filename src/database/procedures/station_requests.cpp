// Stand-ins of the pharmacy and supply request windows: the request transactions of an
// admission for the reprint, and the admission's medicines copied for the check of medicines not
// yet administered.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"

namespace database {

namespace {

// STATION..GetRequestByRevenueID (department, admission, mode[, request number]). Mode 1: one
// row per request transaction (the requests of one request time and user), newest first:
// (RequestDate, RequestingNurse, NoOfItems, RequestNum) with the transaction's first number.
// Mode 0: the items of the transaction holding the request number, in the order written:
// (ItemID, Description, Frequency, Quantity, Remarks); no row for an unknown number.
data::Recordset requestByRevenueId(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    if (args.integer(2) == 1)
        return context.open(
            QStringLiteral("SELECT RequestDate, UserID AS RequestingNurse, COUNT(*) AS NoOfItems, "
                           "MIN(RequestNum) AS RequestNum FROM STATION..tbNurseCommunicationFile "
                           "WHERE RevenueID = ? AND IDNum = ? AND ISNULL(RecordStatus, '') <> 'R' "
                           "GROUP BY RequestDate, UserID ORDER BY RequestDate DESC, UserID"),
            {args.trimmed(0), args.trimmed(1)});
    return context.open(
        QStringLiteral("SELECT C.ItemID, C.Description, C.Dosage AS Frequency, C.Quantity, "
                       "C.Remarks FROM STATION..tbNurseCommunicationFile C "
                       "JOIN STATION..tbNurseCommunicationFile T ON T.IDNum = C.IDNum "
                       "AND T.RevenueID = C.RevenueID AND T.RequestDate = C.RequestDate "
                       "AND T.UserID = C.UserID WHERE C.RevenueID = ? AND C.IDNum = ? "
                       "AND T.RequestNum = ? AND ISNULL(C.RecordStatus, '') <> 'R' "
                       "ORDER BY C.RequestID"),
        {args.trimmed(0), args.trimmed(1), args.trimmed(3)});
}

// STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines (admission): copies the
// admission's pharmacy requests not copied yet (pending or processed) into
// tbNursePatientMedicines, not administered. No rows.
data::Recordset insertPatientMedicines(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    context.execute(
        QStringLiteral("INSERT INTO STATION..tbNursePatientMedicines (RequestNum, IDNum, ItemID, "
                       "Description, RequestDate, Administered) SELECT C.RequestNum, C.IDNum, "
                       "C.ItemID, C.Description, C.RequestDate, 0 "
                       "FROM STATION..tbNurseCommunicationFile C WHERE C.IDNum = ? "
                       "AND C.RevenueID = 'PH' AND ISNULL(C.RecordStatus, '') IN ('', 'X') "
                       "AND NOT EXISTS (SELECT 1 FROM STATION..tbNursePatientMedicines M "
                       "WHERE M.RequestNum = C.RequestNum)"),
        {args.trimmed(0)});
    return {};
}

} // namespace

void registerStationRequestProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..GetRequestByRevenueID"), requestByRevenueId);
    registry.add(QStringLiteral("STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"),
                 insertPatientMedicines);
}

} // namespace database
