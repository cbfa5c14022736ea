// Procedures of the workspace's order save: the room check, the request rows with their drawn
// numbers, the laboratory work rows and charging, the direct charging of the other departments,
// the laboratory request form's requests, and the department lists of the charge windows.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"

namespace database {

namespace {

constexpr int WorkspaceRequestValues = 25;
constexpr int ItemRequestValues = 23; // the pharmacy and supply windows send no portable, reason

// The next number of one counter column of STATION..tbNurseRequestCounter. The update takes
// the write lock first, so a second workstation waits and never draws the same number.
qint64 drawNumber(ProcedureContext &context, const QString &column)
{
    const QString update = QStringLiteral("UPDATE STATION..tbNurseRequestCounter SET %1 = %1 + 1 "
                                          "WHERE CounterID = 1")
                               .arg(column);
    if (context.execute(update, {}) == 0) {
        context.execute(QStringLiteral("INSERT INTO STATION..tbNurseRequestCounter (CounterID, "
                                       "RequestNum, LabReferenceNum) VALUES (1, 0, 0)"),
                        {});
        context.execute(update, {});
    }
    data::Recordset rs = context.open(
        QStringLiteral("SELECT %1 AS N FROM STATION..tbNurseRequestCounter WHERE CounterID = 1")
            .arg(column),
        {});
    return rs.field(QStringLiteral("N")).toLongLong();
}

// A bare yes/no value (morning pick-up, portable machine): 0 or 1 only.
int bareFlag(const ProcArgs &args, int i)
{
    const int value = args.integer(i);
    if (value != 0 && value != 1)
        throw data::DbError(QStringLiteral("A yes/no value of a request is neither 0 nor 1."));
    return value;
}

// STATION..Nurse_AppendNurseLogBook (hospital number, admission, patient type, item, amount,
// quantity, dosage, section, request time "MM/DD/YYYY HH:MM:SS AM/PM", department, doctor code,
// (blank), user, remarks, description, station, STAT, generic "1"/"0", specimen, transplant,
// dialysis, morning pick-up 0/1, doctor name[, portable 0/1, reason]): one request with a newly
// drawn RequestNum in tbNurseCommunicationFile (RecordStatus '') and its pending row in
// tbNurseLogBook. No rows. Refuses a count other than 23 or 25, a bad time or a bad flag.
data::Recordset appendNurseLogBook(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    if (args.size() != WorkspaceRequestValues && args.size() != ItemRequestValues)
        throw data::DbError(QStringLiteral("Procedure Nurse_AppendNurseLogBook has too many or "
                                           "too few arguments specified."));
    if (args.trimmed(1).isEmpty() || args.trimmed(3).isEmpty() || args.trimmed(9).isEmpty())
        throw data::DbError(QStringLiteral("A request needs its admission, item and department."));
    const QVariant requested = args.dateTime(8);
    const int morning = bareFlag(args, 21);
    const bool full = args.size() == WorkspaceRequestValues;
    const int portable = full ? bareFlag(args, 23) : 0;
    const QString reason = full ? args.text(24) : QString();
    const QString number = QString::number(drawNumber(context, QStringLiteral("RequestNum")));
    context.execute(
        QStringLiteral(
            "INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, HospNum, IDNum, "
            "PatientType, ItemID, Amount, Quantity, Dosage, LabSectionID, RequestDate, RevenueID, "
            "DoctorID, UserID, Remarks, Description, StationID, Stat, Generic, SpecimenID, "
            "Transplant, Dialysis, AMPickup, DoctorName, Portable, Reason, RecordStatus) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
        {number,           args.trimmed(0),  args.trimmed(1),  args.trimmed(2),  args.trimmed(3),
         args.number(4),   args.number(5),   args.text(6),     args.trimmed(7),  requested,
         args.trimmed(9),  args.trimmed(10), args.trimmed(12), args.text(13),    args.text(14),
         args.trimmed(15), args.trimmed(16), args.trimmed(17), args.trimmed(18), args.trimmed(19),
         args.trimmed(20), morning,          args.text(22),    portable,         reason});
    context.execute(QStringLiteral("INSERT INTO STATION..tbNurseLogBook (RequestNum, HospNum, "
                                   "IDNum, RevenueID, ItemID, Description, Quantity, Amount, "
                                   "RequestDate, UserID, StationID, RecordStatus) VALUES (?, ?, "
                                   "?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
                    {number, args.trimmed(0), args.trimmed(1), args.trimmed(9), args.trimmed(3),
                     args.text(14), args.number(5), args.number(4), requested, args.trimmed(12),
                     args.trimmed(15)});
    return {};
}

// STATION..Nurse_CheckPatientRoom (admission, hospital number, room): RoomID and StationID of
// the admission's room when it is no longer the room given; no row while it is (and for an
// outpatient visit).
data::Recordset checkPatientRoom(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral("SELECT P.RoomID AS RoomID, ISNULL(R.StationID, '') AS StationID "
                       "FROM PATIENT_DATA..tbPatient P LEFT OUTER JOIN BUILD_FILE..tbCoRoom R "
                       "ON R.RoomID = P.RoomID WHERE P.IDNum = ? AND P.HospNum = ? "
                       "AND ISNULL(P.RoomID, '') <> ?"),
        {args.trimmed(0), args.trimmed(1), args.trimmed(2)});
}

// STATION..sp_Nurse_SaveStatRequest (exam, specimen, section, user, STAT "Y"/"N", station,
// save time): one laboratory work row of the user's save. No rows.
data::Recordset saveStatRequest(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    if (args.trimmed(3).isEmpty())
        throw data::DbError(QStringLiteral("A laboratory work row needs its user."));
    context.execute(QStringLiteral("INSERT INTO STATION..tbNurse_StatRequest (ExamID, SpecimenID, "
                                   "SectionID, UserID, Stat, StationID, RequestDate) VALUES (?, "
                                   "?, ?, ?, ?, ?, ?)"),
                    {args.trimmed(0), args.trimmed(1), args.trimmed(2), args.trimmed(3),
                     args.trimmed(4), args.trimmed(5), args.dateTime(6)});
    return {};
}

// STATION..sp_Nurse_Get_RequestNum_ReferenceNum (admission, user, request number, flag):
// flag '' answers RequestNum of the user's latest pending laboratory request of the admission;
// flag 'X' answers ReferenceNum of the laboratory request given. No row when there is none.
data::Recordset requestNumReferenceNum(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    if (args.trimmed(3) == QLatin1String("X"))
        return context.open(QStringLiteral("SELECT TOP 1 ReferenceNum FROM "
                                           "STATION..tbNurseCommunicationFile WHERE IDNum = ? "
                                           "AND RequestNum = ? AND RevenueID = 'LB' "
                                           "ORDER BY RequestID"),
                            {args.trimmed(0), args.trimmed(2)});
    return context.open(QStringLiteral("SELECT TOP 1 RequestNum FROM "
                                       "STATION..tbNurseCommunicationFile WHERE IDNum = ? AND "
                                       "UserID = ? AND RevenueID = 'LB' AND "
                                       "ISNULL(RecordStatus, '') = '' ORDER BY RequestID DESC"),
                        {args.trimmed(0), args.trimmed(1)});
}

// STATION..spNurse_PrintToWard (request time, station): the station's requests sent at that
// time (RequestNum, RevenueID, ItemID, Description), for the ward printer.
data::Recordset printToWard(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(QStringLiteral("SELECT RequestNum, RevenueID, ItemID, Description FROM "
                                       "STATION..tbNurseCommunicationFile WHERE RequestDate = ? "
                                       "AND StationID = ? ORDER BY RequestID"),
                        {args.dateTime(0), args.trimmed(1)});
}

// LABORATORY..Lab_NurseCharging2 (admission): the laboratory charges the admission's pending
// laboratory requests that have none yet, under one newly drawn reference number. No rows.
data::Recordset labNurseCharging(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString id = args.trimmed(0);
    data::Recordset waiting = context.open(
        QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbNurseCommunicationFile WHERE IDNum = "
                       "? AND RevenueID = 'LB' AND ISNULL(RecordStatus, '') = '' AND "
                       "ISNULL(ReferenceNum, '') = ''"),
        {id});
    if (waiting.field(QStringLiteral("N")).toInt() == 0)
        return {};
    const QString reference = QStringLiteral("L%1").arg(
        drawNumber(context, QStringLiteral("LabReferenceNum")), 7, 10, QLatin1Char('0'));
    context.execute(
        QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET ReferenceNum = ? "
                       "WHERE IDNum = ? AND RevenueID = 'LB' AND "
                       "ISNULL(RecordStatus, '') = '' AND ISNULL(ReferenceNum, '') = ''"),
        {reference, id});
    return {};
}

// STATION..sp_Nurse_Save_<dept>Charging (admission, user): charges the user's pending requests
// of the department for the admission that are not charged yet, one tbNurse_DepartmentCharging
// row each. No rows.
data::Recordset chargeDepartment(ProcedureContext &context, const data::Params &params,
                                 const QString &department)
{
    const ProcArgs args(params);
    context.execute(
        QStringLiteral(
            "INSERT INTO STATION..tbNurse_DepartmentCharging (UserID, IDNum, RevenueID, "
            "RequestNum, ItemID, Quantity, Amount, ChargeDate) SELECT C.UserID, C.IDNum, "
            "C.RevenueID, C.RequestNum, C.ItemID, C.Quantity, C.Amount, ? FROM "
            "STATION..tbNurseCommunicationFile C WHERE C.IDNum = ? AND C.UserID = ? AND "
            "C.RevenueID = ? AND ISNULL(C.RecordStatus, '') = '' AND NOT EXISTS (SELECT 1 FROM "
            "STATION..tbNurse_DepartmentCharging D WHERE D.RequestNum = C.RequestNum AND "
            "D.RevenueID = C.RevenueID)"),
        {context.now(), args.trimmed(0), args.trimmed(1), department});
    return {};
}

// STATION..sp_Nurse__GetLabStatRequest_RequestNumber (admission, user, reference number): the
// laboratory requests of the user's last save (its work rows), pending, in the order sent;
// with a reference number only those charged under it. Columns SectionID, Stat, ExamID,
// SpecimenID, RequestNum.
data::Recordset labStatRequests(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    QString sql = QStringLiteral(
        "SELECT C.LabSectionID AS SectionID, C.Stat AS Stat, C.ItemID AS ExamID, "
        "C.SpecimenID AS SpecimenID, C.RequestNum AS RequestNum FROM "
        "STATION..tbNurseCommunicationFile C WHERE C.IDNum = ? AND C.UserID = ? AND "
        "C.RevenueID = 'LB' AND ISNULL(C.RecordStatus, '') = '' AND EXISTS (SELECT 1 FROM "
        "STATION..tbNurse_StatRequest S WHERE S.UserID = C.UserID AND S.ExamID = C.ItemID AND "
        "S.RequestDate = C.RequestDate)");
    data::Params values {args.trimmed(0), args.trimmed(1)};
    if (!args.trimmed(2).isEmpty()) {
        sql += QStringLiteral(" AND C.ReferenceNum = ?");
        values << args.trimmed(2);
    }
    return context.open(sql + QStringLiteral(" ORDER BY C.RequestID"), values);
}

// STATION..sp_DR_ChargingCodes: the station's charging departments (RevenueID, ItemName).
data::Recordset chargingCodes(ProcedureContext &context, const data::Params &)
{
    return context.open(QStringLiteral("SELECT RevenueID, ItemName FROM "
                                       "STATION..tbNurseChargingDepartment WHERE StationID = "
                                       "'DR' AND ISNULL(Clinical, 0) = 0 "
                                       "ORDER BY SortOrder, RevenueID"),
                        {});
}

// STATION..sp_Nurse_Get_Assess_ClinicalDeparment (admission, without validation 1/0): the
// clinical departments (RevenueID, ItemName); those that need validation only with 1.
data::Recordset clinicalDepartments(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(QStringLiteral("SELECT RevenueID, ItemName FROM "
                                       "STATION..tbNurseChargingDepartment WHERE "
                                       "ISNULL(Clinical, 0) = 1 AND (ISNULL(NeedsValidation, 0) "
                                       "= 0 OR ? = 1) ORDER BY SortOrder, RevenueID"),
                        {args.integer(1)});
}

} // namespace

void registerWorkspaceOrderProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), appendNurseLogBook);
    registry.add(QStringLiteral("STATION..Nurse_CheckPatientRoom"), checkPatientRoom);
    registry.add(QStringLiteral("STATION..sp_Nurse_SaveStatRequest"), saveStatRequest);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum"),
                 requestNumReferenceNum);
    registry.add(QStringLiteral("STATION..spNurse_PrintToWard"), printToWard);
    registry.add(QStringLiteral("LABORATORY..Lab_NurseCharging2"), labNurseCharging);
    for (const char *dept : {"XR", "US", "CT", "HS"}) {
        const QString code = QString::fromLatin1(dept);
        registry.add(QStringLiteral("STATION..sp_Nurse_Save_%1Charging").arg(code),
                     [code](ProcedureContext &context, const data::Params &params) {
                         return chargeDepartment(context, params, code);
                     });
    }
    registry.add(QStringLiteral("STATION..sp_Nurse__GetLabStatRequest_RequestNumber"),
                 labStatRequests);
    registry.add(QStringLiteral("STATION..sp_DR_ChargingCodes"), chargingCodes);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_Assess_ClinicalDeparment"),
                 clinicalDepartments);
}

} // namespace database
