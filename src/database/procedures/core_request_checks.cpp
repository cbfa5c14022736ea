// Stand-ins called by the request checks, the laboratory profiles and the standard-remarks pick
// list (core): pending and posted requests, request state, specimens, profiles, remarks.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"

namespace database {

namespace {

// The server's day of `now` as [midnight, next midnight), for "today" filters.
QPair<QDateTime, QDateTime> today(const ProcedureContext &context)
{
    const QDateTime start(context.now().date(), QTime(0, 0));
    return {start, start.addDays(1)};
}

// Nurse_CheckExamStatus (admission, item, department): (Requestdate, RequestNum) of the newest
// request of the item that the department has not processed or revoked yet.
data::Recordset checkExamStatus(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral("SELECT TOP 1 RequestDate AS Requestdate, RequestNum "
                       "FROM STATION..tbNurseCommunicationFile "
                       "WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? "
                       "AND ISNULL(RecordStatus, '') = '' ORDER BY RequestDate DESC"),
        {args.trimmed(0), args.trimmed(1), args.trimmed(2)});
}

// Nurse_CheckExam_Posted (admission, item, department): the item processed by the department or
// posted to the bill today: (ProcessDate), the time of the latest one ("hh:mm:ss AM/PM"); no
// recordset when nothing was.
data::Recordset checkExamPosted(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const auto [from, to] = today(context);
    const QString idNum = args.trimmed(0);
    const QString item = args.trimmed(1);
    const QString department = args.trimmed(2);
    data::Recordset latest = context.open(
        QStringLiteral(
            "SELECT MAX(D) AS Latest FROM ("
            "SELECT ProcessDate AS D FROM STATION..tbNurseCommunicationFile "
            "WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? AND RecordStatus = 'X' "
            "AND ProcessDate >= ? AND ProcessDate < ? "
            "UNION ALL SELECT TransDate FROM BILLING..tbBillDailyBill "
            "WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? AND TransDate >= ? AND TransDate < ? "
            "UNION ALL SELECT TransDate FROM BILLING..tbBillOPDailyOut "
            "WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? AND TransDate >= ? AND TransDate < ?"
            ") AS Posted"),
        {idNum, item, department, from, to, idNum, item, department, from, to, idNum, item,
         department, from, to});
    if (latest.eof() || !latest.field(0).isValid())
        return {};
    const QVariant value = latest.field(0);
    const QDateTime when = value.typeId() == QMetaType::QDateTime
        ? value.toDateTime()
        : QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return data::Recordset({QStringLiteral("ProcessDate")},
                           {{when.toString(QStringLiteral("hh:mm:ss AP"))}});
}

// sp_Nurse_Check_Request (request number): (StationID, RecordStatus, RevokeBy, RevokeDate,
// ProcessBy, ProcessDate) of the request; no row for an unknown number.
data::Recordset checkRequest(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral("SELECT TOP 1 StationID, RecordStatus, RevokeBy, RevokeDate, ProcessBy, "
                       "ProcessDate FROM STATION..tbNurseCommunicationFile "
                       "WHERE RequestNum = ? ORDER BY RequestID"),
        {args.trimmed(0)});
}

// sp_Nurse_GetLabExam_Specimen (exam): the specimens the exam takes, as (Code, Description).
data::Recordset labExamSpecimens(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral(
            "SELECT E.SpecimenID AS Code, S.Specimen AS Description "
            "FROM BUILD_FILE..tbcoLabSpecimenExam E "
            "LEFT OUTER JOIN BUILD_FILE..tbcoLabSpecimen S ON S.SpecimenID = E.SpecimenID "
            "WHERE E.LabExamID = ? ORDER BY E.SpecimenID"),
        {args.trimmed(0)});
}

// sp_Nurse_Get_ProfileList (profile): the member exams of a laboratory profile; no rows for a
// code that is no profile.
data::Recordset profileList(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral("SELECT P.LabExamID AS ExamID, E.Description AS ExamName, P.ProfileID, "
                       "F.Description AS ProfileName FROM BUILD_FILE..tbCoLabProfile P "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoLabExam E ON E.LabExamID = P.LabExamID "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoLabExam F ON F.LabExamID = P.ProfileID "
                       "WHERE P.ProfileID = ? ORDER BY P.SortOrder, P.LabExamID"),
        {args.trimmed(0)});
}

// sp_Nurse_Get_CMRemarks (kind): the active standard remarks of a kind, as (RemarksID, Remarks);
// refuses a kind that is no whole number.
data::Recordset cmRemarks(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(QStringLiteral("SELECT RemarksID, Remarks FROM STATION..tbNurseCMRemarks "
                                       "WHERE RemarksType = ? AND ISNULL(Status, 'A') = 'A' "
                                       "ORDER BY Remarks"),
                        {args.integer(0)});
}

} // namespace

void registerCoreRequestCheckProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..Nurse_CheckExamStatus"), checkExamStatus);
    registry.add(QStringLiteral("STATION..Nurse_CheckExam_Posted"), checkExamPosted);
    registry.add(QStringLiteral("STATION..sp_Nurse_Check_Request"), checkRequest);
    registry.add(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), labExamSpecimens);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_ProfileList"), profileList);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_CMRemarks"), cmRemarks);
}

} // namespace database
