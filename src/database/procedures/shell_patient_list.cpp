// Stand-ins called by the patient list and the patient index (shell): the station's inpatients or
// outpatients by last name, hospital number or admission number (optionally within admission
// dates), and the procedures posted for one patient at the station.
//
// Matching: the last name matches as a prefix, the numbers exactly; an empty criterion matches
// everything. Typed text is data: LIKE wildcards in it are escaped, every value is bound.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "platform/data/db_error.h"
#include "platform/data/like_pattern.h"

#include <QDate>

namespace database {

namespace {

// A date of the list's date pickers ("mm/dd/yyyy"); a missing one is refused.
QDate requiredDate(const ProcArgs &args, int i)
{
    const QDate date = args.date(i);
    if (!date.isValid())
        throw data::DbError(
            QStringLiteral("sp_Get_DR_PatientList_by_AdmDate needs a start and an end date."));
    return date;
}

struct ListQuery
{
    QString sql;
    data::Params params;
};

// The list's columns in the grid's order: hospital number, admission number, name, admission,
// discharge and billing dates, cash-basis flag and the legend text (closed by a full stop that
// the list drops).
ListQuery patientListQuery(const ProcArgs &args, bool byAdmDate)
{
    const bool outpatients = args.trimmed(0).compare(QLatin1String("O"), Qt::CaseInsensitive) == 0;
    const QString lastName = args.trimmed(1);
    const QString hospNum = args.trimmed(2);
    const QString idNum = args.trimmed(3);
    const QString station = QStringLiteral("DR");

    ListQuery q;
    const QString name
        = QStringLiteral("CONCAT(ISNULL(m.LastName, ''), ', ', ISNULL(m.FirstName, ''), ' ', "
                         "ISNULL(m.MiddleName, '')) AS PatientName");
    const QString tail = QStringLiteral(
        "CASE WHEN ISNULL(a.CashBasis, 0) = 1 THEN 1 ELSE 0 END AS CashBasis, "
        "CASE WHEN ISNULL(a.CashBasis, 0) = 1 THEN CONCAT(ISNULL(NULLIF(a.CashBasisRemarks, ''), "
        "'CASH BASIS PATIENT'), '.') ELSE '' END AS Legend ");
    if (outpatients) {
        q.sql = QStringLiteral("SELECT a.HospNum, a.IDNum, ") + name
            + QStringLiteral(", a.AdmDate, a.DcrDate, a.BillingDate, ") + tail
            + QStringLiteral("FROM PATIENT_DATA..tbOutPatient a "
                             "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum "
                             "WHERE a.StationID = ?");
        q.params << station;
    } else {
        q.sql = QStringLiteral("SELECT a.HospNum, a.IDNum, ") + name
            + QStringLiteral(", a.AdmDate, a.DcrDate, a.BillingDate, ") + tail
            + QStringLiteral("FROM PATIENT_DATA..tbPatient a "
                             "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum "
                             "WHERE a.RoomID IN (SELECT r.RoomID FROM BUILD_FILE..tbCoRoom r "
                             "WHERE r.StationID = ?)");
        q.params << station;
    }
    if (byAdmDate) {
        // The range takes whole days and also finds discharged patients.
        const QDate from = requiredDate(args, 4);
        const QDate to = requiredDate(args, 5);
        q.sql += QStringLiteral(" AND a.AdmDate >= ? AND a.AdmDate < ?");
        q.params << QDateTime(from, QTime(0, 0)) << QDateTime(to.addDays(1), QTime(0, 0));
    } else {
        q.sql += QStringLiteral(" AND a.DcrDate IS NULL");
    }
    if (!lastName.isEmpty()) {
        q.sql += QStringLiteral(" AND m.LastName LIKE ? ESCAPE '\\'");
        q.params << data::likePrefix(lastName);
    }
    if (!hospNum.isEmpty()) {
        q.sql += QStringLiteral(" AND a.HospNum = ?");
        q.params << hospNum;
    }
    if (!idNum.isEmpty()) {
        q.sql += QStringLiteral(" AND a.IDNum = ?");
        q.params << idNum;
    }
    q.sql += QStringLiteral(" ORDER BY m.LastName, m.FirstName, m.MiddleName, a.IDNum");
    return q;
}

// sp_Get_DR_PatientList (type 'A' inpatients / 'O' outpatients, last name, hospital number,
// admission number): the station's patients still admitted.
data::Recordset getPatientList(ProcedureContext &context, const data::Params &params)
{
    const ListQuery q = patientListQuery(ProcArgs(params), false);
    return context.open(q.sql, q.params);
}

// sp_Get_DR_PatientList_by_AdmDate (the same four, start date, end date as "mm/dd/yyyy"): the
// station's patients admitted within the range, discharged or not; refuses a missing or
// unreadable date.
data::Recordset getPatientListByAdmDate(ProcedureContext &context, const data::Params &params)
{
    const ListQuery q = patientListQuery(ProcArgs(params), true);
    return context.open(q.sql, q.params);
}

// The statement reading the number of a posted procedure's record; at site "QZ" the operation's
// record is the nurses' record.
QString recordNumberStatement(bool operation, bool nursesRecord)
{
    if (operation && nursesRecord)
        return QStringLiteral("SELECT TOP 1 OperatingNum AS RecordNum FROM STATION..tbORMasterFile "
                              "WHERE IDNUM = ? AND RefNum = ? ORDER BY OperatingNum DESC");
    if (operation)
        return QStringLiteral("SELECT TOP 1 OperatingNum AS RecordNum FROM STATION..tbDRChart "
                              "WHERE IDNUM = ? AND REFNUM = ? ORDER BY OperatingNum DESC");
    return QStringLiteral("SELECT TOP 1 DeliveryNum AS RecordNum FROM STATION..tbDRMasterFile "
                          "WHERE IDNum = ? AND RefNum = ? ORDER BY DeliveryNum DESC");
}

// The record kept for a posted procedure: the delivery number (mode 0) or the operation number
// (mode 1), "0" when there is none.
QString recordNumber(ProcedureContext &context, bool operation, bool nursesRecord,
                     const QString &idNum, const QString &refNum)
{
    try {
        const data::Recordset rs
            = context.open(recordNumberStatement(operation, nursesRecord), {idNum, refNum});
        if (!rs.eof() && rs.field(0).isValid())
            return rs.field(0).toString();
    } catch (const data::DbError &) { }
    return QStringLiteral("0");
}

bool isNursesRecordSite(ProcedureContext &context)
{
    const data::Recordset rs
        = context.open(QStringLiteral("SELECT TOP 1 clientname FROM PATIENT_DATA..tbHospitalInfo"));
    return !rs.eof() && rs.field(0).toString().trimmed() == QLatin1String("QZ");
}

// sp_Get_Patient_PostedProcedure (hospital number, revenue of the station, optional mode): the
// procedures charged to the patient's admissions and visits under the station's revenue, newest
// first. Without a mode every procedure; mode "1" those with an operating-room section, mode
// "0" those without. Columns: admission number, date posted, reference number, procedure id,
// procedure name, posted by, record number.
data::Recordset getPostedProcedures(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString hospNum = args.trimmed(0);
    const QString revenue = args.trimmed(1);
    const QString mode = args.trimmed(2);
    QString filter;
    if (mode == QLatin1String("1"))
        filter = QStringLiteral(" AND ISNULL(o.ORSection, '') <> ''");
    else if (mode == QLatin1String("0"))
        filter = QStringLiteral(" AND ISNULL(o.ORSection, '') = ''");
    const QString part = QStringLiteral(
        "SELECT b.IDNum AS IDNum, b.TransDate AS DatePosted, b.RefNum AS RefNum, "
        "b.ItemID AS ProcedureID, o.Description AS ProcedureName, b.UserID AS PostedBy "
        "FROM %1 b INNER JOIN %2 a ON a.IDNum = b.IDNum "
        "INNER JOIN BUILD_FILE..tbCoOtherRevenue o ON o.OtherSectionID = b.RevenueID "
        "AND o.OtherRevenueID = b.ItemID "
        "WHERE a.HospNum = ? AND b.RevenueID = ? AND o.SectionID = 'PRC'");
    const QString sql = part.arg(QStringLiteral("BILLING..tbBillDailyBill"),
                                 QStringLiteral("PATIENT_DATA..tbPatient"))
        + filter + QStringLiteral(" UNION ALL ")
        + part.arg(QStringLiteral("BILLING..tbBillOPDailyOut"),
                   QStringLiteral("PATIENT_DATA..tbOutPatient"))
        + filter + QStringLiteral(" ORDER BY DatePosted DESC, RefNum DESC");
    data::Recordset rs = context.open(sql, {hospNum, revenue, hospNum, revenue});
    QStringList names = rs.fieldNames();
    names << QStringLiteral("RecordNum");
    QVector<QVariantList> rows;
    rows.reserve(rs.recordCount());
    const bool operation = mode == QLatin1String("1");
    const bool nursesRecord = operation && isNursesRecordSite(context);
    for (QVariantList row : rs.rows()) {
        row << recordNumber(context, operation, nursesRecord, row.value(0).toString(),
                            row.value(2).toString());
        rows << row;
    }
    return data::Recordset(names, rows);
}

} // namespace

void registerShellPatientListProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Get_DR_PatientList"), getPatientList);
    registry.add(QStringLiteral("STATION..sp_Get_DR_PatientList_by_AdmDate"),
                 getPatientListByAdmDate);
    registry.add(QStringLiteral("STATION..sp_Get_Patient_PostedProcedure"), getPostedProcedures);
}

} // namespace database
