// Stand-ins of the discharge order, the station's notice list and the revoke by Billing. The
// order is one record per admission in STATION..TBNURSEDISCHARGENOTICE; the clearance and the
// notice poll (shell_alerts.cpp) read the same records.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "platform/data/db_error.h"

#include <QDateTime>

namespace database {

namespace {

// The columns of one order under the names the discharge-order window reads.
const QString orderColumns = QStringLiteral(
    "n.IDNUM AS IDNum, n.RECORDSTATUS AS RecordStatus, n.ORDEREDDATE AS OrderedDate, "
    "n.BILLUPTO AS BillUpTo, n.OPERATIONDATE AS OperationDate, n.PROCEDURES AS Procedures, "
    "n.FINALDIAGNOSIS AS FinalDiagnosis, n.MEDICALFEES AS MedicalFees, n.REMARKS AS Remarks, "
    "n.NOTICEDATE AS Noticedate, n.DISCHARGENURSE AS DischargeNurse, n.CLEARDATE AS ClearDate");

// Nurse_CheckDcrNotice (admission number): the admission's order, the latest first; no row
// when the station has sent none.
data::Recordset checkDcrNotice(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(QStringLiteral("SELECT ") + orderColumns
                            + QStringLiteral(" FROM STATION..TBNURSEDISCHARGENOTICE n "
                                             "WHERE n.IDNUM = ? "
                                             "ORDER BY n.NOTICEDATE DESC, n.NoticeID DESC"),
                        {args.trimmed(0)});
}

QString nurseName(ProcedureContext &context, const QString &userId)
{
    const data::Recordset rs = context.open(
        QStringLiteral("SELECT TOP 1 CONCAT(ISNULL(LastName, ''), ', ', ISNULL(FirstName, '')) "
                       "AS Name FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"),
        {userId});
    return rs.eof() ? userId : rs.field(0).toString();
}

QString hospitalNumber(ProcedureContext &context, const QString &idNum)
{
    const data::Recordset rs = context.open(
        QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ? "
                       "UNION ALL SELECT HospNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"),
        {idNum, idNum});
    return rs.eof() ? QString() : rs.field(0).toString();
}

// Nurse_SendDcrNotice (admission number, user id, server time as text, ordered date-time,
// bill-up-to date, operation date-time or Null, final diagnosis, procedures, medical fees,
// remarks, status, patient name, patient type): writes the admission's order as final ("F"),
// noticed now by the user's name, for the delivery room; updates the admission's record when
// there is one. An order Billing has processed is refused.
data::Recordset sendDcrNotice(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    if (params.size() != 13)
        throw data::DbError(
            QStringLiteral("Procedure or function Nurse_SendDcrNotice expects 13 arguments."));
    const QString idNum = args.trimmed(0);
    const data::Recordset existing
        = context.open(QStringLiteral("SELECT TOP 1 NoticeID, RECORDSTATUS "
                                      "FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNUM = ? "
                                      "ORDER BY NOTICEDATE DESC, NoticeID DESC"),
                       {idNum});
    if (!existing.eof() && existing.field(1).toString().trimmed() == QLatin1String("P"))
        throw data::DbError(
            QStringLiteral("The discharge order has already been processed by Billing."));
    const data::Params values = {QStringLiteral("F"),
                                 context.now(),
                                 args.optionalDateTime(3),
                                 args.optionalDateTime(4),
                                 args.optionalDateTime(5),
                                 args.text(6),
                                 args.text(7),
                                 args.text(8),
                                 args.text(9),
                                 args.trimmed(1),
                                 nurseName(context, args.trimmed(1)),
                                 args.trimmed(11),
                                 args.trimmed(12)};
    const QString columns = QStringLiteral(
        "RECORDSTATUS = ?, NOTICEDATE = ?, ORDEREDDATE = ?, BILLUPTO = ?, OPERATIONDATE = ?, "
        "FINALDIAGNOSIS = ?, PROCEDURES = ?, MEDICALFEES = ?, REMARKS = ?, USERID = ?, "
        "DISCHARGENURSE = ?, PATIENTNAME = ?, PATIENTTYPE = ?");
    if (!existing.eof()) {
        data::Params update = values;
        update << existing.field(0);
        context.execute(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET ") + columns
                            + QStringLiteral(" WHERE NoticeID = ?"),
                        update);
        return {};
    }
    data::Params insert = values;
    insert << idNum << hospitalNumber(context, idNum);
    context.execute(
        QStringLiteral("INSERT INTO STATION..TBNURSEDISCHARGENOTICE (RECORDSTATUS, NOTICEDATE, "
                       "ORDEREDDATE, BILLUPTO, OPERATIONDATE, FINALDIAGNOSIS, PROCEDURES, "
                       "MEDICALFEES, REMARKS, USERID, DISCHARGENURSE, PATIENTNAME, PATIENTTYPE, "
                       "IDNUM, HOSPNUM, STATIONID) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'DR')"),
        insert);
    return {};
}

// spDR_LoadDischargeNotice (no argument): the delivery room's notices that are not revoked,
// newest first: those still to clear (the ones spDR_LoadDischargeNoticeCount counts) and the
// cleared ones of admissions not yet discharged.
data::Recordset loadDischargeNotice(ProcedureContext &context, const data::Params &)
{
    return context.open(QStringLiteral(
        "SELECT ISNULL(n.PATIENTNAME, CONCAT(ISNULL(m.LastName, ''), ', ', "
        "ISNULL(m.FirstName, ''), ' ', ISNULL(m.MiddleName, ''))) AS PatientName, "
        "ISNULL(p.RoomID, '') AS RoomID, n.IDNUM AS IDNum, n.DISCHARGENURSE AS DischargeNurse, "
        "n.NOTICEDATE AS Noticedate, n.CLEARDATE AS ClearDate "
        "FROM STATION..TBNURSEDISCHARGENOTICE n "
        "LEFT JOIN PATIENT_DATA..tbPatient p ON p.IDNum = n.IDNUM "
        "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = n.HOSPNUM "
        "WHERE n.STATIONID = 'DR' AND ISNULL(n.RECORDSTATUS, '') <> 'R' "
        "AND (n.CLEARDATE IS NULL OR p.DcrDate IS NULL) "
        "ORDER BY n.NOTICEDATE DESC, n.NoticeID DESC"));
}

// Billing..sp_Billing_RevokeHBPS (admission number, user id, reason): marks the admission's
// standing order revoked ("R"), keeping who revoked it, when and why, and writes the "E" row of
// the user-activity log. An order Billing has processed, or none, is refused.
data::Recordset revokeHBPS(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString idNum = args.trimmed(0);
    const QDateTime now = context.now();
    const int revoked = context.execute(
        QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET RECORDSTATUS = 'R', "
                       "REVOKEDBY = ?, REVOKEREMARKS = ?, REVOKEDATE = ? "
                       "WHERE IDNUM = ? AND ISNULL(RECORDSTATUS, '') NOT IN ('P', 'R')"),
        {args.trimmed(1), args.text(2), now, idNum});
    if (revoked <= 0)
        throw data::DbError(
            QStringLiteral("There is no discharge order to revoke for this admission."));
    const data::Recordset patient = context.open(
        QStringLiteral("SELECT TOP 1 HOSPNUM, PATIENTNAME FROM STATION..TBNURSEDISCHARGENOTICE "
                       "WHERE IDNUM = ? ORDER BY NOTICEDATE DESC, NoticeID DESC"),
        {idNum});
    context.execute(
        QStringLiteral("INSERT INTO STATION..tbNurseUserLogs (TransType, TransDate, UserID, IDNum, "
                       "HospNum, PatientName, Remarks, StationID, Hostname) "
                       "VALUES ('E', ?, ?, ?, ?, ?, ?, 'DR', ?)"),
        {now, args.trimmed(1), idNum, patient.field(0), patient.field(1), args.text(2),
         context.hostName()});
    return {};
}

} // namespace

void registerDeliveryDischargeProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..Nurse_CheckDcrNotice"), checkDcrNotice);
    registry.add(QStringLiteral("STATION..Nurse_SendDcrNotice"), sendDcrNotice);
    registry.add(QStringLiteral("STATION..spDR_LoadDischargeNotice"), loadDischargeNotice);
    registry.add(QStringLiteral("BILLING..sp_Billing_RevokeHBPS"), revokeHBPS);
}

} // namespace database
