// Procedures behind the patient workspace: the header's PHIC membership, the request status
// tab (assessments entered, the revoke of a pending request) and the two station reports that
// build their rows before the template reads them.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "platform/data/db_error.h"

namespace database {

namespace {

// The server's day [midnight, next midnight).
QPair<QDateTime, QDateTime> wholeDay(const QDate &day)
{
    const QDateTime start(day, QTime(0, 0));
    return {start, start.addDays(1)};
}

// Station..sp_Get_Patient_ADMTypeMembership (admission): Membership and ADMType of an
// admission ('' for Null); no row for a number that is no admission (outpatient visits).
data::Recordset admTypeMembership(ProcedureContext &context, const data::Params &params)
{
    return context.open(QStringLiteral("SELECT ISNULL(PHICMembership, '') AS Membership, "
                                       "ISNULL(AdmType, '') AS ADMType FROM "
                                       "PATIENT_DATA..tbPatient WHERE IDNum = ?"),
                        {ProcArgs(params).trimmed(0)});
}

// STATION..sp_Nurse_Clinical_AssessmentStatus (admission [, station]): the admission's assessment
// lines, newest first, twelve fields: line key, admission, department, item, description,
// number, quantity, amount, date-time, user, status ("Given", "REVOKED", else "ACTIVE"), remark.
// The lines are the delivery room's, so another station has none.
data::Recordset clinicalAssessmentStatus(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString station = args.size() > 1 ? args.trimmed(1) : QStringLiteral("DR");
    return context.open(
        QStringLiteral("SELECT LineID AS AssessID, IDNum, RevenueID, ItemID, "
                       "Description AS DESCRIPTION, AssessNum AS [ASSESS #], Quantity AS QTY, "
                       "Amount AS AMOUNT, AssessDate AS [DATE], UserID, "
                       "CASE WHEN ISNULL(RecordStatus, '') = '' THEN 'ACTIVE' "
                       "ELSE RecordStatus END AS STATUS, ISNULL(Remarks, '') AS REMARKS "
                       "FROM STATION..tbDRAssessment WHERE IDNum = ? AND ? = 'DR' "
                       "ORDER BY AssessDate DESC, LineID DESC"),
        {args.trimmed(0), station});
}

// STATION..sp_Nurse_Revoke_Request (request number, user, reason): revokes the request's items
// that are still pending, keeping who, when and why, and cancels their log-book rows. A request
// with no pending item left (processed or revoked meanwhile, or unknown) is refused, so the
// caller rolls back.
data::Recordset revokeRequest(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString request = args.trimmed(0);
    const int revoked = context.execute(
        QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R', "
                       "RevokeBy = ?, RevokeDate = ?, RevokeReason = ? WHERE RequestNum = ? "
                       "AND ISNULL(RecordStatus, '') = ''"),
        {args.trimmed(1), context.now(), args.trimmed(2), request});
    if (revoked <= 0)
        throw data::DbError(
            QStringLiteral("The request is no longer pending and was not revoked."));
    context.execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET RecordStatus = 'R' "
                                   "WHERE RequestNum = ? AND ISNULL(RecordStatus, '') = ''"),
                    {request});
    return {};
}

// STATION..Nurse_dischargeList (station, day "MM/DD/YYYY"): rebuilds the station's list of the
// admissions discharged that day for its report.
data::Recordset dischargeList(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString station = args.trimmed(0);
    const QDate day = args.date(1);
    if (!day.isValid())
        throw data::DbError(QStringLiteral("Conversion failed when converting date and/or time "
                                           "from character string."));
    const auto [from, to] = wholeDay(day);
    context.execute(QStringLiteral("DELETE FROM STATION..tbNurseDischargeList WHERE StationID = ?"),
                    {station});
    context.execute(
        QStringLiteral(
            "INSERT INTO STATION..tbNurseDischargeList (StationID, ReportDate, IDNum, "
            "HospNum, PatientName, RoomID, AdmDate, DcrDate) "
            "SELECT ?, ?, p.IDNum, p.HospNum, CONCAT(m.LastName, ', ', m.FirstName, ' ', "
            "ISNULL(m.MiddleName, '')), p.RoomID, p.AdmDate, p.DcrDate "
            "FROM PATIENT_DATA..tbPatient p "
            "JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID "
            "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum "
            "WHERE r.StationID = ? AND p.DcrDate >= ? AND p.DcrDate < ?"),
        {station, day, station, from, to});
    return {};
}

// PATIENT_DATA..sp_Adm_CensusByStation (day "yyyy/mm/dd", station): rebuilds the census of the
// station's admissions in house on that day for its report.
data::Recordset censusByStation(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QDate day = QDate::fromString(args.trimmed(0), QStringLiteral("yyyy/MM/dd"));
    if (!day.isValid())
        throw data::DbError(QStringLiteral("Conversion failed when converting date and/or time "
                                           "from character string."));
    const QString station = args.trimmed(1);
    const QDateTime next(day.addDays(1), QTime(0, 0));
    context.execute(QStringLiteral("DELETE FROM PATIENT_DATA..tbCensusByStation WHERE "
                                   "StationID = ?"),
                    {station});
    context.execute(
        QStringLiteral(
            "INSERT INTO PATIENT_DATA..tbCensusByStation (CensusDate, StationID, IDNum, "
            "HospNum, PatientName, RoomID, AdmDate) "
            "SELECT ?, ?, p.IDNum, p.HospNum, CONCAT(m.LastName, ', ', m.FirstName, ' ', "
            "ISNULL(m.MiddleName, '')), p.RoomID, p.AdmDate "
            "FROM PATIENT_DATA..tbPatient p "
            "JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID "
            "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum "
            "WHERE r.StationID = ? AND p.AdmDate < ? "
            "AND (p.DcrDate IS NULL OR p.DcrDate >= ?)"),
        {day, station, station, next, QDateTime(day, QTime(0, 0))});
    return {};
}

} // namespace

void registerWorkspaceProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Get_Patient_ADMTypeMembership"), admTypeMembership);
    registry.add(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"),
                 clinicalAssessmentStatus);
    registry.add(QStringLiteral("STATION..sp_Nurse_Revoke_Request"), revokeRequest);
    registry.add(QStringLiteral("STATION..Nurse_dischargeList"), dischargeList);
    registry.add(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"), censusByStation);
}

} // namespace database
