// STATION procedures behind the order, exam and pricing checks of the entry windows: pending and
// repeated requests, request state, specimens, laboratory profiles, standard remarks, accounts-
// receivable codes, unused medicines, patient type, doctors', procedure and HMO rates. The
// radiology department's HMO check sits here too, as the ward is its only caller.
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "platform/data/db_error.h"

namespace database {

namespace {

QString arg(const data::Params &params, int i)
{
    return i < params.size() ? params.at(i).toString().trimmed() : QString();
}

// The server's day of `now` as [midnight, next midnight), for "today" filters.
QPair<QDateTime, QDateTime> today(const ProcedureContext &context)
{
    const QDateTime start(context.now().date(), QTime(0, 0));
    return {start, start.addDays(1)};
}

// Nurse_CheckExamStatus (admission, item, department): the newest request of the item that the
// department has not processed or revoked yet.
data::Recordset checkExamStatus(ProcedureContext &context, const data::Params &params)
{
    return context.open(
        QStringLiteral("SELECT TOP 1 RequestDate AS Requestdate, RequestNum "
                       "FROM STATION..tbNurseCommunicationFile "
                       "WHERE IDNum = ? AND ItemID = ? AND RevenueID = ? "
                       "AND ISNULL(RecordStatus, '') = '' ORDER BY RequestDate DESC"),
        {arg(params, 0), arg(params, 1), arg(params, 2)});
}

// Nurse_CheckExam_Posted (admission, item, department): the item processed by the department or
// posted to the bill today; ProcessDate is the time of the latest one ("hh:mm:ss AM/PM").
data::Recordset checkExamPosted(ProcedureContext &context, const data::Params &params)
{
    const auto [from, to] = today(context);
    const QString idNum = arg(params, 0);
    const QString item = arg(params, 1);
    const QString department = arg(params, 2);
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

// sp_Nurse_Check_Request (request number): who sent the request and its state.
data::Recordset checkRequest(ProcedureContext &context, const data::Params &params)
{
    return context.open(
        QStringLiteral("SELECT TOP 1 StationID, RecordStatus, RevokeBy, RevokeDate, ProcessBy, "
                       "ProcessDate FROM STATION..tbNurseCommunicationFile "
                       "WHERE RequestNum = ? ORDER BY RequestID"),
        {arg(params, 0)});
}

// sp_Nurse_GetLabExam_Specimen (exam): the specimens the exam takes, as (Code, Description).
data::Recordset labExamSpecimens(ProcedureContext &context, const data::Params &params)
{
    return context.open(
        QStringLiteral("SELECT E.SpecimenID AS Code, S.Description "
                       "FROM BUILD_FILE..tbCoLabExamSpecimen E "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoSpecimen S ON S.SpecimenID = E.SpecimenID "
                       "WHERE E.LabExamID = ? ORDER BY E.SpecimenID"),
        {arg(params, 0)});
}

// sp_Nurse_Get_ProfileList (profile): the member exams of a laboratory profile; no rows for a
// code that is no profile.
data::Recordset profileList(ProcedureContext &context, const data::Params &params)
{
    return context.open(
        QStringLiteral("SELECT P.LabExamID AS ExamID, E.Description AS ExamName, P.ProfileID, "
                       "F.Description AS ProfileName FROM BUILD_FILE..tbCoLabProfile P "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoLabExam E ON E.LabExamID = P.LabExamID "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoLabExam F ON F.LabExamID = P.ProfileID "
                       "WHERE P.ProfileID = ? ORDER BY P.SortOrder, P.LabExamID"),
        {arg(params, 0)});
}

// sp_Nurse_Get_CMRemarks (kind): the active standard remarks of a kind, as (RemarksID, Remarks).
data::Recordset cmRemarks(ProcedureContext &context, const data::Params &params)
{
    return context.open(QStringLiteral("SELECT RemarksID, Remarks FROM STATION..tbNurseCMRemarks "
                                       "WHERE RemarksType = ? AND ISNULL(Status, 'A') = 'A' "
                                       "ORDER BY Remarks"),
                        {arg(params, 0).toInt()});
}

// sp_Get_ARCodes (revenue, module, kind): the accounts-receivable code.
data::Recordset arCodes(ProcedureContext &context, const data::Params &params)
{
    return context.open(QStringLiteral("SELECT ARCode FROM BUILD_FILE..tbCoRevenueARCode "
                                       "WHERE RevenueID = ? AND ModuleID = ? AND Kind = ?"),
                        {arg(params, 0), arg(params, 1), arg(params, 2)});
}

// Check_NotAdministeredMeds (admission, item, days): requests of the medicine from the last
// `days` days that are still pending or were issued, counted as not yet given.
data::Recordset notAdministeredMeds(ProcedureContext &context, const data::Params &params)
{
    bool ok = false;
    const int days = arg(params, 2).toInt(&ok);
    if (!ok)
        throw data::DbError(QStringLiteral("Error converting data type varchar to int."));
    const QDateTime since(context.now().date().addDays(-days), QTime(0, 0));
    return context.open(QStringLiteral("SELECT COUNT(*) AS Unused "
                                       "FROM STATION..tbNurseCommunicationFile "
                                       "WHERE IDNum = ? AND ItemID = ? "
                                       "AND ISNULL(RecordStatus, '') IN ('', 'X') "
                                       "AND RequestDate >= ?"),
                        {arg(params, 0), arg(params, 1), since});
}

// sp_Nurse_Get_PatientType (admission, patient type): isSpecial of a known admission ("0" when
// it is not priced specially); no row for an admission the hospital does not know.
data::Recordset patientType(ProcedureContext &context, const data::Params &params)
{
    const bool inpatient = arg(params, 1) == QLatin1String("I");
    const QString sql = inpatient
        ? QStringLiteral(
            "SELECT ISNULL(S.isSpecial, '0') AS isSpecial FROM PATIENT_DATA..tbPatient A "
            "LEFT OUTER JOIN PATIENT_DATA..tbPatientSpecialRate S ON S.IDNum = A.IDNum "
            "WHERE A.IDNum = ?")
        : QStringLiteral(
            "SELECT ISNULL(S.isSpecial, '0') AS isSpecial "
            "FROM PATIENT_DATA..tbOutPatient A "
            "LEFT OUTER JOIN PATIENT_DATA..tbPatientSpecialRate S ON S.IDNum = A.IDNum "
            "WHERE A.IDNum = ?");
    return context.open(sql, {arg(params, 0)});
}

// sp_Nurse_Get_Doctors_Rate (doctor, rate class): the doctor's active fee for the class.
data::Recordset doctorsRate(ProcedureContext &context, const data::Params &params)
{
    return context.open(QStringLiteral("SELECT TOP 1 Amount FROM BUILD_FILE..tbCoDoctorBill "
                                       "WHERE DoctorID = ? AND RoomClassID = ? AND Status = 1 "
                                       "ORDER BY DoctorBillID DESC"),
                        {arg(params, 0), arg(params, 1)});
}

// The room class an admission is priced at: its room's class, "A" for an outpatient visit.
QString admissionRoomClass(ProcedureContext &context, const QString &idNum)
{
    data::Recordset room = context.open(
        QStringLiteral(
            "SELECT ISNULL(R.RoomClassID, '') AS RoomClassID FROM PATIENT_DATA..tbPatient A "
            "LEFT OUTER JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = A.RoomID "
            "WHERE A.IDNum = ?"),
        {idNum});
    return room.eof() ? QStringLiteral("A") : room.field(0).toString().trimmed();
}

// sp_Nurse_Get_Procedure_RUV (admission, procedure): the procedure's rate at the admission's
// room class.
data::Recordset procedureRUV(ProcedureContext &context, const data::Params &params)
{
    const QString roomClass = admissionRoomClass(context, arg(params, 0));
    return context.open(QStringLiteral("SELECT Rate FROM BUILD_FILE..tbCoProcedureRUV "
                                       "WHERE OtherRevenueID = ? AND RoomClassID = ?"),
                        {arg(params, 1), roomClass});
}

// RADIOLOGY..Radiology_CheckIfHMO (admission): the HMO class of the account paying for the
// admission or visit; no row when the account is no HMO.
data::Recordset checkIfHMO(ProcedureContext &context, const data::Params &params)
{
    return context.open(
        QStringLiteral(
            "SELECT H.Class FROM BUILD_FILE..tbCoHMOClass H WHERE H.AccountNum IN ("
            "SELECT AccountNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ? "
            "UNION ALL SELECT AccountNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?)"),
        {arg(params, 0), arg(params, 0)});
}

// Nurse_GetHMORateByClass (revenue, item, class): the HMO rate of an item for a room class.
data::Recordset hmoRateByClass(ProcedureContext &context, const data::Params &params)
{
    return context.open(QStringLiteral("SELECT HMORate FROM BUILD_FILE..tbCoHMORate "
                                       "WHERE RevenueID = ? AND ItemID = ? AND RoomClassID = ?"),
                        {arg(params, 0), arg(params, 1), arg(params, 2)});
}

} // namespace

void registerStationOrderProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..Nurse_CheckExamStatus"), checkExamStatus);
    registry.add(QStringLiteral("STATION..Nurse_CheckExam_Posted"), checkExamPosted);
    registry.add(QStringLiteral("STATION..sp_Nurse_Check_Request"), checkRequest);
    registry.add(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), labExamSpecimens);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_ProfileList"), profileList);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_CMRemarks"), cmRemarks);
    registry.add(QStringLiteral("STATION..sp_Get_ARCodes"), arCodes);
    registry.add(QStringLiteral("STATION..Check_NotAdministeredMeds"), notAdministeredMeds);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_PatientType"), patientType);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_Doctors_Rate"), doctorsRate);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_Procedure_RUV"), procedureRUV);
    registry.add(QStringLiteral("STATION..Nurse_GetHMORateByClass"), hmoRateByClass);
    registry.add(QStringLiteral("RADIOLOGY..Radiology_CheckIfHMO"), checkIfHMO);
}

} // namespace database
