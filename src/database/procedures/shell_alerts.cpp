// Stand-ins called by the main window's alerts and the discharge clearance (shell): the polls for
// released laboratory results, patients ready for discharge, verified results to print and
// discharge notices, and the loading and clearing of one discharge notice.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "platform/data/db_error.h"

namespace database {

namespace {

// Nurse_Get_LabResult (station code, list mode): the station's laboratory results released by
// the laboratory, mode "1" those not yet received, mode "2" those received. Columns in the
// order the release lists read them: hospital number, admission number, name, LabID, exam,
// room, two spare columns and the request id that the receipt passes back.
data::Recordset getLabResults(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString status
        = args.trimmed(1) == QLatin1String("2") ? QStringLiteral("A") : QStringLiteral("R");
    return context.open(
        QStringLiteral("SELECT c.HospNum AS HospNum, c.IDNum AS IDNum, "
                       "CONCAT(ISNULL(m.LastName, ''), ', ', ISNULL(m.FirstName, ''), ' ', "
                       "ISNULL(m.MiddleName, '')) AS PatientName, c.RequestNum AS LabID, "
                       "c.Description AS LabExam, ISNULL(p.RoomID, 'ER/OPD') AS RoomNo, "
                       "c.ItemID AS ItemID, c.ResultDate AS ResultDate, c.RequestID AS RequestID "
                       "FROM STATION..tbNurseCommunicationFile c "
                       "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = c.HospNum "
                       "LEFT JOIN PATIENT_DATA..tbPatient p ON p.IDNum = c.IDNum "
                       "WHERE c.StationID = ? AND c.ResultStatus = ? AND c.RevenueID = 'LB' "
                       "AND ISNULL(c.RecordStatus, '') <> 'R' "
                       "ORDER BY c.ResultDate, c.RequestID"),
        {args.trimmed(0), status});
}

// sp_Nurse_Get_Patient_ForDischarge (station code): admissions whose notice the station has
// cleared and Billing has processed, not yet discharged. Ten columns in the order the discharge
// window binds them (its headings): hospital number, admission number, station, name, notice
// and order date-times, admission date-time, room, attending doctor, clearance date-time.
data::Recordset getPatientsForDischarge(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral("SELECT n.HOSPNUM AS HospNum, n.IDNUM AS IDNum, n.STATIONID AS StationID, "
                       "CONCAT(ISNULL(m.LastName, ''), ', ', ISNULL(m.FirstName, ''), ' ', "
                       "ISNULL(m.MiddleName, '')) AS [Patient Name], "
                       "n.NOTICEDATE AS [Notice Date], n.ORDEREDDATE AS [Ordered Date], "
                       "p.AdmDate AS AdmDate, p.RoomID AS RoomID, p.AttendingDr1 AS AttendingDr, "
                       "n.CLEARDATE AS [Cleared Date] "
                       "FROM STATION..TBNURSEDISCHARGENOTICE n "
                       "INNER JOIN PATIENT_DATA..tbPatient p ON p.IDNum = n.IDNUM "
                       "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum "
                       "WHERE n.STATIONID = ? AND n.RECORDSTATUS = 'P' AND n.CLEARDATE IS NOT NULL "
                       "AND p.DcrDate IS NULL "
                       "ORDER BY n.NOTICEDATE"),
        {args.trimmed(0)});
}

// sp_Nurse_Get_ResultsAutoPrint (station code): verified results of the station not printed
// there yet.
data::Recordset getResultsAutoPrint(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral("SELECT a.RequestNum, a.IDNum, a.HospNum, a.RevenueID, a.VerifiedDate "
                       "FROM STATION..tbNurseResultAutoPrint a "
                       "WHERE a.StationID = ? AND a.PrintedDate IS NULL "
                       "ORDER BY a.VerifiedDate"),
        {args.trimmed(0)});
}

// spDR_LoadDischargeNoticeCount (no argument): the delivery room's notices still to clear.
data::Recordset loadDischargeNoticeCount(ProcedureContext &context, const data::Params &)
{
    return context.open(QStringLiteral("SELECT COUNT(*) AS RecCount "
                                       "FROM STATION..TBNURSEDISCHARGENOTICE "
                                       "WHERE STATIONID = ? AND CLEARDATE IS NULL "
                                       "AND ISNULL(RECORDSTATUS, '') <> 'R'"),
                        {QStringLiteral("DR")});
}

// spDR_LoadDischargeNoticePatient (admission number): the admission's latest notice that is
// not revoked, with its patient, room and attending doctor. UserID is the clearing user (Null
// until the notice is cleared).
data::Recordset loadDischargeNoticePatient(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral(
            "SELECT TOP 1 m.LastName AS Lastname, m.FirstName AS FirstName, "
            "m.MiddleName AS MiddleName, n.HOSPNUM AS HospNum, n.IDNUM AS IDNum, "
            "p.AdmDate AS AdmDate, "
            "CASE WHEN d.DoctorID IS NULL THEN NULL ELSE CONCAT(ISNULL(d.LastName, ''), ', ', "
            "ISNULL(d.FirstName, '')) END AS Doctor, "
            "p.RoomID AS RoomID, n.NOTICEDATE AS Noticedate, n.ORDEREDDATE AS OrderedDate, "
            "n.DISCHARGENURSE AS DischargeNurse, n.REMARKS AS Remarks, "
            "n.CLEAREDBY AS UserID, n.CLEARDATE AS ClearDate, n.CLEARREMARKS AS ClearRemarks "
            "FROM STATION..TBNURSEDISCHARGENOTICE n "
            "LEFT JOIN PATIENT_DATA..tbPatient p ON p.IDNum = n.IDNUM "
            "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = n.HOSPNUM "
            "LEFT JOIN BUILD_FILE..tbCoDoctor d "
            "ON d.DoctorID = ISNULL(n.DOCTORID, p.AttendingDr1) "
            "WHERE n.IDNUM = ? AND ISNULL(n.RECORDSTATUS, '') <> 'R' "
            "ORDER BY n.NOTICEDATE DESC, n.NoticeID DESC"),
        {args.trimmed(0)});
}

// spDR_ClearPatientForDischarge (admission number, user id, remarks): clears the admission's
// open notice. Clearing nothing is refused, so the station never believes it cleared a notice
// that does not exist.
data::Recordset clearPatientForDischarge(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString idNum = args.trimmed(0);
    const int cleared
        = context.execute(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE "
                                         "SET CLEARDATE = ?, CLEAREDBY = ?, CLEARREMARKS = ? "
                                         "WHERE IDNUM = ? AND CLEARDATE IS NULL "
                                         "AND ISNULL(RECORDSTATUS, '') <> 'R'"),
                          {context.now(), args.trimmed(1), args.text(2), idNum});
    if (cleared <= 0)
        throw data::DbError(QStringLiteral("There is no discharge notice to clear for this "
                                           "admission."));
    return {};
}

} // namespace

void registerShellAlertProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..Nurse_Get_LabResult"), getLabResults);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_Patient_ForDischarge"),
                 getPatientsForDischarge);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_ResultsAutoPrint"), getResultsAutoPrint);
    registry.add(QStringLiteral("STATION..spDR_LoadDischargeNoticeCount"),
                 loadDischargeNoticeCount);
    registry.add(QStringLiteral("STATION..spDR_LoadDischargeNoticePatient"),
                 loadDischargeNoticePatient);
    registry.add(QStringLiteral("STATION..spDR_ClearPatientForDischarge"),
                 clearPatientForDischarge);
}

} // namespace database
