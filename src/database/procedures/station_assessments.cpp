// Procedures behind the cash and walk-in assessment windows: a line written under its
// assessment number, the list of a patient's (or the walk-ins') assessments, the revoke, and the
// print buffer of one assessment's slip.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"

namespace database {

namespace {

// The exam catalogue of a clinical department, by the department's code.
struct ExamCatalogue
{
    const char *dept, *table, *key;
};

const ExamCatalogue *examCatalogue(const QString &dept)
{
    static const ExamCatalogue catalogues[]
        = {{"LB", "tbCoLabExam", "LabExamID"},     {"XR", "tbCoXrayExam", "XrayExamID"},
           {"US", "tbCoUltraExam", "UltraExamID"}, {"CT", "tbCoCTExam", "CTExamID"},
           {"HS", "tbCoHSExam", "HSExamID"},       {"NU", "tbCoNucExam", "NucExamID"},
           {"PT", "tbCoPTExam", "PTExamID"},       {"PA", "tbCoRTSExam", "RTSExamID"}};
    for (const ExamCatalogue &c : catalogues)
        if (dept == QLatin1String(c.dept))
            return &c;
    return nullptr;
}

// The line's description as the station knows the item: a stock item, a doctor of a fee
// department, else an other-revenue item of the department. A clinical department's line is a
// service of the department or an exam of its catalogue, whatever else shares its code.
QString describeItem(ProcedureContext &context, const QString &dept, const QString &item)
{
    if (const ExamCatalogue *exams = examCatalogue(dept)) {
        // The table and key come from the fixed list above, never from the caller.
        const data::Recordset rs = context.open(
            QStringLiteral("SELECT COALESCE("
                           "(SELECT MAX(Description) FROM BUILD_FILE..tbCoOtherRevenue "
                           "WHERE OtherSectionID = ? AND OtherRevenueID = ?), "
                           "(SELECT MAX(Description) FROM BUILD_FILE..%1 WHERE %2 = ?), '')")
                .arg(QLatin1String(exams->table), QLatin1String(exams->key)),
            {dept, item, item});
        return rs.field(0).toString();
    }
    const data::Recordset rs = context.open(
        QStringLiteral(
            "SELECT COALESCE("
            "(SELECT MAX(DrugName) FROM INVENTORY..tbInvMaster WHERE ItemID = ? "
            "AND EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRevenueCode R WHERE R.RevenueID = ? "
            "AND ISNULL(R.LocationID, '') <> '')), "
            "(SELECT MAX(Description) FROM BUILD_FILE..tbCoOtherRevenue "
            "WHERE OtherSectionID = ? AND OtherRevenueID = ?), "
            "(SELECT MAX(CONCAT(RTRIM(LastName), ', ', RTRIM(FirstName))) FROM "
            "BUILD_FILE..tbCoDoctor WHERE DoctorID = ?), "
            "(SELECT MAX(DrugName) FROM INVENTORY..tbInvMaster WHERE ItemID = ?), '')"),
        {item, dept, dept, item, item, item});
    return rs.field(0).toString();
}

// STATION..sp_DR_AssessmentEntry (hospital number, admission, name, date-time, item, quantity,
// number, amount, user, department, requesting doctor's code, name [, remark, specimen]): one
// line of an assessment, open. The clinical window sends the two further values.
data::Recordset assessmentEntry(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    if (args.size() < 12)
        throw data::DbError(QStringLiteral(
            "Procedure or function 'sp_DR_AssessmentEntry' expects more parameters."));
    // Read in one step: a format parse tries the local clock dozens of times per value, and
    // this runs once per line of every save.
    const std::optional<QDateTime> stamp = values::toDateTime(args.trimmed(3));
    const QDateTime when = stamp && stamp->date() != values::zeroDate() ? *stamp : context.now();
    const QString dept = args.trimmed(9);
    const QString item = args.trimmed(4);
    context.execute(
        QStringLiteral("INSERT INTO STATION..tbDRAssessment (AssessNum, IDNum, HospNum, "
                       "PatientName, AssessDate, RevenueID, ItemID, Description, Quantity, "
                       "Amount, UserID, RequestDocCode, RequestDocName, Remarks, SpecimenID, "
                       "RecordStatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
        {args.trimmed(6), args.trimmed(1), args.trimmed(0), args.text(2), when, dept, item,
         describeItem(context, dept, item), args.number(5), args.number(7), args.trimmed(8),
         args.trimmed(10), args.text(11), args.size() > 12 ? args.text(12) : QString(),
         args.size() > 13 ? args.trimmed(13) : QString()});
    return {};
}

// STATION..sp_DR_AssessmentStatus (admission, or 'CASH' for the walk-ins): one row per
// assessment, newest first: reference, name, hospital number, admission, total, number,
// count of lines, user, date-time, requesting doctor, status. Status, total and count come from
// the lines: "REVOKED" (and the whole total and count) only when every line is revoked; else the
// status, total and count of the lines not revoked, so one line revoked from the clinical window
// leaves the rest open, payable and revocable.
data::Recordset assessmentStatus(ProcedureContext &context, const data::Params &params)
{
    return context.open(
        QStringLiteral(
            "SELECT AssessNum AS [REF #], MAX(PatientName) AS [PATIENT NAME], "
            "MAX(HospNum) AS [HOSP #], MAX(IDNum) AS [ADM #], "
            "CASE WHEN MIN(ISNULL(RecordStatus, '')) = 'REVOKED' THEN SUM(Amount) "
            "ELSE SUM(CASE WHEN ISNULL(RecordStatus, '') = 'REVOKED' THEN 0 ELSE Amount END) "
            "END AS TOTAL, "
            "AssessNum AS [ASSESS #], "
            "CASE WHEN MIN(ISNULL(RecordStatus, '')) = 'REVOKED' THEN COUNT(*) "
            "ELSE SUM(CASE WHEN ISNULL(RecordStatus, '') = 'REVOKED' THEN 0 ELSE 1 END) "
            "END AS ITEMS, MAX(UserID) AS [USER], "
            "MAX(AssessDate) AS [DATE], MAX(ISNULL(RequestDocName, '')) AS [REQ. DOCTOR], "
            "CASE WHEN MIN(ISNULL(RecordStatus, '')) = 'REVOKED' THEN 'REVOKED' "
            "ELSE MAX(CASE WHEN ISNULL(RecordStatus, '') = 'REVOKED' THEN '' "
            "ELSE ISNULL(RecordStatus, '') END) END AS STATUS FROM STATION..tbDRAssessment "
            "WHERE IDNum = ? GROUP BY AssessNum ORDER BY MAX(AssessDate) DESC, "
            "MAX(LineID) DESC"),
        {ProcArgs(params).trimmed(0)});
}

// STATION..sp_Nurse_Revoke_Assessment (admission or 'CASH', reference, user, reason): marks the
// open lines of the reference revoked: an assessment number (its lines still open; those revoked
// before stay as they were) or one line's key. An unknown reference, one with no open line, or
// one with a line given to the cashier is refused so nothing changes.
data::Recordset revokeAssessment(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString idNum = args.trimmed(0);
    const QString number = args.trimmed(1);
    const data::Recordset state = context.open(
        QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN ISNULL(RecordStatus, '') = '' THEN 1 "
                       "ELSE 0 END), SUM(CASE WHEN ISNULL(RecordStatus, '') IN ('', 'REVOKED') "
                       "THEN 0 ELSE 1 END) FROM STATION..tbDRAssessment WHERE IDNum = ? AND "
                       "(AssessNum = ? OR CAST(LineID AS VARCHAR(20)) = ?)"),
        {idNum, number, number});
    if (state.field(0).toInt() == 0)
        throw data::DbError(QStringLiteral("The assessment was not found and was not revoked."));
    if (state.field(1).toInt() == 0 || state.field(2).toInt() != 0)
        throw data::DbError(
            QStringLiteral("The assessment is already given or revoked and was not revoked."));
    context.execute(QStringLiteral("UPDATE STATION..tbDRAssessment SET RecordStatus = 'REVOKED', "
                                   "RevokedBy = ?, RevokedDate = ?, RevokeReason = ? "
                                   "WHERE IDNum = ? AND (AssessNum = ? OR "
                                   "CAST(LineID AS VARCHAR(20)) = ?) "
                                   "AND ISNULL(RecordStatus, '') = ''"),
                    {args.trimmed(2), context.now(), args.text(3), idNum, number, number});
    return {};
}

// STATION..sp_DR_PrintAssessment (number): replaces that number's rows of the print buffer with
// its lines still payable (a revoked line is left out), each under its department's name. Other
// numbers' rows stay.
data::Recordset printAssessment(ProcedureContext &context, const data::Params &params)
{
    const QString number = ProcArgs(params).trimmed(0);
    context.execute(QStringLiteral("DELETE FROM STATION..tbDRAssessPrint WHERE AssessNum = ?"),
                    {number});
    context.execute(
        QStringLiteral("INSERT INTO STATION..tbDRAssessPrint (AssessNum, RevenueID, Department, "
                       "ItemID, Description, Quantity, Amount) "
                       "SELECT A.AssessNum, A.RevenueID, ISNULL(R.Description, A.RevenueID), "
                       "A.ItemID, A.Description, A.Quantity, A.Amount "
                       "FROM STATION..tbDRAssessment A LEFT JOIN BUILD_FILE..tbCoRevenueCode R "
                       "ON R.RevenueID = A.RevenueID WHERE A.AssessNum = ? "
                       "AND ISNULL(A.RecordStatus, '') <> 'REVOKED' ORDER BY A.LineID"),
        {number});
    return {};
}

} // namespace

void registerStationAssessmentProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_DR_AssessmentEntry"), assessmentEntry);
    registry.add(QStringLiteral("STATION..sp_DR_AssessmentStatus"), assessmentStatus);
    registry.add(QStringLiteral("STATION..sp_Nurse_Revoke_Assessment"), revokeAssessment);
    registry.add(QStringLiteral("STATION..sp_DR_PrintAssessment"), printAssessment);
}

} // namespace database
