// Stand-ins called by the result windows (results): the laboratory table's day span and values,
// a radiology request's result, the verified results waiting to print, the imaging inquiry
// lists; and the writes: the radiology print rows, the printed marks and the receipts of
// released laboratory results.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "platform/data/db_error.h"

namespace database {

namespace {

// Radiology kinds as the print and verified-results procedures number them.
QString radiologySection(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("XR");
    case 2:
        return QStringLiteral("CT");
    case 3:
        return QStringLiteral("US");
    default:
        return {};
    }
}

// sp_Nurse_GetPatient_LabResult_MaxCol (admission): one row, `maxcol` the days from the first
// to the last dated result (both included) and `StartDate` the first result's day; no row when
// the admission has no dated result.
data::Recordset labResultMaxCol(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    data::Recordset rs = context.open(
        QStringLiteral("SELECT MIN(ResultDate) AS FirstDate, MAX(ResultDate) AS LastDate "
                       "FROM LABORATORY..tbLabResult WHERE IDNum = ? AND ResultDate IS NOT NULL"),
        {args.trimmed(0)});
    const QVariant first = rs.eof() ? QVariant() : rs.field("FirstDate");
    if (!first.isValid())
        return data::Recordset({QStringLiteral("maxcol"), QStringLiteral("StartDate")}, {});
    const QDate from = first.toDateTime().date();
    const QDate to = rs.field("LastDate").toDateTime().date();
    return data::Recordset({QStringLiteral("maxcol"), QStringLiteral("StartDate")},
                           {{int(from.daysTo(to) + 1), from}});
}

// sp_Nurse_GetPatient_LabResult_NormalValues (admission): one row per result, by section, exam
// and date: Section, Exam, NormalValue, Resultdate, Result, LabExamID.
data::Recordset labResultNormalValues(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral("SELECT SectionName AS Section, LabExam AS Exam, NormalValue, "
                       "ResultDate AS Resultdate, Result, LabExamID "
                       "FROM LABORATORY..tbLabResult WHERE IDNum = ? "
                       "ORDER BY SectionName, LabExam, ResultDate, ResultID"),
        {args.trimmed(0)});
}

// sp_Nurse_Get_RadiologyResults (request number, type 1 X-ray, 2 CT, 3 ultrasound): the
// request's result records, oldest first; no row for a request without a result.
data::Recordset radiologyResults(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral("SELECT XrayNum, Interpretation, TelNum, ControlNum, Radiologist2, "
                       "Remarks, RadCode, Radiologist3, Radiologist4 "
                       "FROM RADIOLOGY..tbRadResult WHERE RequestNum = ? AND SectionID = ? "
                       "ORDER BY ResultID"),
        {args.trimmed(0), radiologySection(args.integer(1))});
}

// The column BirthDate of a verified-results list goes out as Age, the years completed on the
// server's day.
data::Recordset withAge(ProcedureContext &context, const data::Recordset &rs)
{
    const int birth = int(rs.fieldNames().indexOf(QStringLiteral("BirthDate")));
    QVector<QVariantList> rows = rs.rows();
    QStringList names = rs.fieldNames();
    names[birth] = QStringLiteral("Age");
    const QDate today = context.now().date();
    for (QVariantList &row : rows) {
        const QDate born = row[birth].toDate();
        int years = born.isValid() ? today.year() - born.year() : 0;
        if (born.isValid() && QDate(today.year(), born.month(), born.day()) > today)
            --years;
        row[birth] = born.isValid() ? QVariant(QString::number(years)) : QVariant();
    }
    return data::Recordset(names, rows);
}

// sp_Nurse_Get_LabAutoPrint (station code): verified laboratory results not printed at the
// station: patient, exam, verified date, charge slip, request number, admission number, then
// the patient's identity for the print: hospital number, room, sex, age.
data::Recordset labAutoPrint(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return withAge(
        context,
        context.open(
            QStringLiteral(
                "SELECT CONCAT(ISNULL(m.LastName, ''), ', ', ISNULL(m.FirstName, ''), ' ', "
                "ISNULL(m.MiddleName, '')) AS [Patient Name], "
                "(SELECT MIN(r.LabExam) FROM LABORATORY..tbLabResult r "
                "WHERE r.RequestNum = a.RequestNum) AS Examination, "
                "a.VerifiedDate AS [Date Verified], "
                "(SELECT MIN(r.ChargeSlip) FROM LABORATORY..tbLabResult r "
                "WHERE r.RequestNum = a.RequestNum) AS [Charge Slip], "
                "a.RequestNum AS [Request No.], a.IDNum AS [Adm. No.], "
                "a.HospNum AS [Hosp. No.], ISNULL(p.RoomID, 'ER/OPD') AS Room, m.Sex AS Sex, "
                "m.BirthDate AS BirthDate "
                "FROM STATION..tbNurseResultAutoPrint a "
                "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum "
                "LEFT JOIN PATIENT_DATA..tbPatient p ON p.IDNum = a.IDNum "
                "WHERE a.StationID = ? AND a.RevenueID = 'LB' AND a.PrintedDate IS NULL "
                "ORDER BY a.VerifiedDate, a.AutoPrintID"),
            {args.trimmed(0)}));
}

// sp_Nurse_Get_RadiologyAutoPrint (station code, type 1 X-ray, 2 CT, 3 ultrasound): verified
// radiology results not printed at the station, 14 columns by position: patient, exam, verified
// date, spare, request number, admission, hospital number, room, sex, age, result date,
// civil status, attending doctor, reader.
data::Recordset radiologyAutoPrint(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    data::Recordset rs = context.open(
        QStringLiteral(
            "SELECT CONCAT(ISNULL(m.LastName, ''), ', ', ISNULL(m.FirstName, ''), ' ', "
            "ISNULL(m.MiddleName, '')) AS [Patient Name], r.Examination AS Examination, "
            "a.VerifiedDate AS [Date Verified], '' AS Spare, a.RequestNum AS [Request No.], "
            "a.IDNum AS [Adm. No.], a.HospNum AS [Hosp. No.], ISNULL(p.RoomID, 'ER/OPD') AS Room, "
            "m.Sex AS Sex, m.BirthDate AS BirthDate, r.ResultDate AS [Result Date], "
            "m.CivilStatus AS [Civil Status], "
            "CONCAT(ISNULL(d.LastName, ''), ', ', ISNULL(d.FirstName, '')) AS [Attending Doctor], "
            "CONCAT(ISNULL(r.DrLastName, ''), ', ', ISNULL(r.DrFirstName, ''), ' ', "
            "ISNULL(r.DrMiddleName, '')) AS Reader "
            "FROM STATION..tbNurseResultAutoPrint a "
            "LEFT JOIN RADIOLOGY..tbRadResult r ON r.RequestNum = a.RequestNum "
            "AND r.SectionID = a.RevenueID "
            "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum "
            "LEFT JOIN PATIENT_DATA..tbPatient p ON p.IDNum = a.IDNum "
            "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = p.AttendingDr1 "
            "WHERE a.StationID = ? AND a.RevenueID = ? AND a.PrintedDate IS NULL "
            "ORDER BY a.VerifiedDate, a.AutoPrintID"),
        {args.trimmed(0), radiologySection(args.integer(1))});
    return withAge(context, rs);
}

// Nurse_GetXray / Nurse_GetUltra / Nurse_GetCT (hospital number): the patient's examinations
// of the section with a result, newest first; the interpretation is the ninth column.
data::Recordset examInquiry(ProcedureContext &context, const data::Params &params,
                            const QString &section)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral("SELECT r.RequestNum AS [Trans. No], r.IDNum AS [Adm. No], "
                       "r.Examination AS [Exam. Name], r.TransDate AS [Trans. Date], "
                       "r.ResultDate AS [Result Date], r.DrLastName AS [DR. Lastname], "
                       "r.DrFirstName AS [DR. Firstname], r.DrMiddleName AS [DR. Middlename], "
                       "r.Interpretation AS Interpretation "
                       "FROM RADIOLOGY..tbRadResult r WHERE r.SectionID = ? AND r.IDNum IN "
                       "(SELECT IDNum FROM PATIENT_DATA..tbPatient WHERE HospNum = ? "
                       "UNION SELECT IDNum FROM PATIENT_DATA..tbOutPatient WHERE HospNum = ?) "
                       "ORDER BY r.ResultDate DESC, r.ResultID DESC"),
        {section, args.trimmed(0), args.trimmed(0)});
}

// SPRADIO_ResultPrint (24 values in the print's order): adds one print row; value 8 is the
// admission and value 18 the user that key it.
data::Recordset radioResultPrint(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    if (args.size() != 24)
        throw data::DbError(QStringLiteral("SPRADIO_ResultPrint expects 24 arguments."));
    data::Params values;
    for (int i = 0; i < 24; ++i)
        values.append(args.text(i));
    context.execute(
        QStringLiteral(
            "INSERT INTO RADIOLOGY..tbRadioResult (PatientName, HospNum, AttendingDoctor, "
            "ExamName, CivilStatus, Age, Sex, AdmNum, XrayNum, RoomID, TransDate, Interpretation, "
            "DoctorName, ResultInfo, TelNum, FilmNum, ControlNum, UserID, Radiologist2, Remarks, "
            "Spare, RadCode, Radiologist3, Radiologist4) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        values);
    return {};
}

// sp_Comm_UpdateMasterFile (request number, department "LB", "XR", "CT" or "US"): marks the
// request's waiting verified result printed; a request already printed stays as it was.
data::Recordset updateMasterFile(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    context.execute(QStringLiteral("UPDATE STATION..tbNurseResultAutoPrint SET PrintedDate = ? "
                                   "WHERE RequestNum = ? AND RevenueID = ? "
                                   "AND PrintedDate IS NULL"),
                    {context.now(), args.trimmed(0), args.trimmed(1)});
    return {};
}

// SaveLabResultAcknowledgement (admission, hospital number, LabID, section, request id, user):
// the released result (Nurse_Get_LabResult's last column) becomes received, and the receipt
// keeps who and when. A result that is not waiting is refused.
data::Recordset saveLabResultAcknowledgement(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const int changed = context.execute(
        QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET ResultStatus = 'A' "
                       "WHERE RequestID = ? AND IDNum = ? AND ResultStatus = 'R'"),
        {args.integer(4), args.trimmed(0)});
    if (changed <= 0)
        throw data::DbError(QStringLiteral("There is no released laboratory result to "
                                           "acknowledge."));
    context.execute(
        QStringLiteral("INSERT INTO STATION..tbNurseLabResultReceipt (RequestID, IDNum, HospNum, "
                       "LabID, SectionID, UserID, ReceivedDate, HostName) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {args.integer(4), args.trimmed(0), args.trimmed(1), args.trimmed(2), args.trimmed(3),
         args.trimmed(5), context.now(), context.hostName()});
    return {};
}

} // namespace

void registerResultProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_MaxCol"), labResultMaxCol);
    registry.add(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_NormalValues"),
                 labResultNormalValues);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_RadiologyResults"), radiologyResults);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_LabAutoPrint"), labAutoPrint);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_RadiologyAutoPrint"), radiologyAutoPrint);
    registry.add(QStringLiteral("STATION..Nurse_GetXray"),
                 [](ProcedureContext &c, const data::Params &p) {
                     return examInquiry(c, p, QStringLiteral("XR"));
                 });
    registry.add(QStringLiteral("STATION..Nurse_GetUltra"),
                 [](ProcedureContext &c, const data::Params &p) {
                     return examInquiry(c, p, QStringLiteral("US"));
                 });
    registry.add(QStringLiteral("STATION..Nurse_GetCT"),
                 [](ProcedureContext &c, const data::Params &p) {
                     return examInquiry(c, p, QStringLiteral("CT"));
                 });
    registry.add(QStringLiteral("RADIOLOGY..SPRADIO_ResultPrint"), radioResultPrint);
    registry.add(QStringLiteral("STATION..sp_Comm_UpdateMasterFile"), updateMasterFile);
    registry.add(QStringLiteral("STATION..SaveLabResultAcknowledgement"),
                 saveLabResultAcknowledgement);
}

} // namespace database
