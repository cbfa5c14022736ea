/*
 * Answers two read-only questions for the ward: a patient's stays, inpatient and outpatient
 * together, and the results of one stay by type. Both methods reach the database through open(),
 * which throws when there is no connection, so a query never quietly turns into an empty recordset
 * for that reason. The first argument of each method is unnamed and has no effect.
 */
#include "components/other_components.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"

namespace components::WardActivityLib {

namespace {

data::Connection &open(const Component &component)
{
    data::Connection *c = component.connection();
    if (!c)
        throw data::DbError(QStringLiteral("The database connection is not open."));
    return *c;
}

// The radiology sections by result type.
QString radiologySection(const QString &type)
{
    if (type == QLatin1String("2"))
        return QStringLiteral("XR");
    if (type == QLatin1String("3"))
        return QStringLiteral("US");
    if (type == QLatin1String("4"))
        return QStringLiteral("CT");
    // An empty section tells GetConfinementResults that the type is not a radiology one.
    return {};
}

} // namespace

data::Recordset clsConfinement::GetConfinementPeriod(const QString &, const QString &hospitalNumber,
                                                     const QDateTime &admissionDate) const
{
    // The end of the admission's day: a date-only bound would leave out that day's later hours.
    const QVariant until = admissionDate.isValid()
        ? QVariant(QDateTime(admissionDate.date().addDays(1), QTime(0, 0)))
        : QVariant(QDateTime(QDate(9999, 12, 31), QTime(0, 0)));
    // Each half of the union has its own placeholders, so number and bound are given twice. The
    // bound is exclusive: an admission at 14:30 gives the next midnight, which lets in a stay that
    // began at 23:59 that day. An invalid date gives a bound in the year 9999, in effect no limit.
    // Stays without an admission date are kept and sort last.
    return open(*this).open(
        QStringLiteral(
            "SELECT IDNum AS [Admision No.], AdmDate AS [Admision Date/Time], "
            "DcrDate AS [Discharged Date/Time], RoomID AS Room FROM PATIENT_DATA..tbPatient "
            "WHERE HospNum = ? AND (AdmDate IS NULL OR AdmDate < ?) "
            "UNION ALL SELECT IDNum, AdmDate, DcrDate, 'ER/OPD' FROM PATIENT_DATA..tbOutPatient "
            "WHERE HospNum = ? AND (AdmDate IS NULL OR AdmDate < ?) "
            "ORDER BY 2 DESC, 1 DESC"),
        {hospitalNumber.trimmed(), until, hospitalNumber.trimmed(), until});
}

data::Recordset clsConfinementResults::GetConfinementResults(const QString &, const QString &idNum,
                                                             const QString &resultType) const
{
    const QString type = resultType.trimmed();
    // Type 1 returns drug columns, types 2 to 4 examination columns, so callers must not expect
    // one fixed set.
    if (type == QLatin1String("1"))
        return open(*this).open(
            QStringLiteral("SELECT ProcessDate AS transdate, Description AS [Drug Name], "
                           "Dosage, Quantity FROM STATION..tbNurseCommunicationFile "
                           "WHERE IDNum = ? AND RevenueID = 'PH' AND RecordStatus = 'X' "
                           "ORDER BY ProcessDate, RequestID"),
            {idNum.trimmed()});
    const QString section = radiologySection(type);
    // Another type gives a default recordset, without a query or a connection check.
    if (section.isEmpty())
        return {};
    return open(*this).open(
        QStringLiteral("SELECT Examination, ExamDate AS [Exam. Date], Interpretation "
                       "FROM RADIOLOGY..tbRadResult WHERE IDNum = ? AND SectionID = ? "
                       "ORDER BY ExamDate, ResultID"),
        {idNum.trimmed(), section});
}

} // namespace components::WardActivityLib
