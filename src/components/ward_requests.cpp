/*
 * Reads one admission's ward requests or vital-sign readings from the STATION database, with the
 * list chosen by a one-digit code. The lists for codes "1" and "3" share one column text that ends
 * inside an open WHERE clause, so each appends its own condition and order to it. The list for
 * code "2" has its own columns, and the readings come from another table. The admission number is
 * trimmed and bound to the single "?" of whichever query runs.
 */
#include "components/other_components.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"

namespace components::WardActivityLib {

namespace {

// Who asked and who processed are shown by name where the user is known, else by id.
const QString processedColumns = QStringLiteral(
    "SELECT c.Description AS [ITEM DESCRIPTION], c.Quantity AS QTY, c.RevenueID AS DEPT, "
    "c.RequestDate AS [Request Date/Time], c.ItemID AS Code, "
    "ISNULL(c.DoctorName, c.UserID) AS [REQUESTED BY], c.ProcessDate AS [PROCESS DATE/TIME], "
    "c.ProcessBy AS [PROCESSED BY], c.ResultDate AS [RESULT DATE/TIME], "
    "CASE WHEN c.ResultDate IS NULL THEN NULL ELSE c.RevenueID END AS [RESULT BY], "
    "c.Remarks AS Remarks FROM STATION..tbNurseCommunicationFile c WHERE c.IDNum = ? ");

// The vital-sign readings of an admission, oldest first; the encoder is shown by name where the
// user is known.
const QString vitalSignColumns
    = QStringLiteral("SELECT v.TransDate AS [DATE / TIME], v.BloodPressure AS [BLOOD PRESSURE], "
                     "v.Temperature AS Temperature, v.RespiratoryRate AS [RESPIRATORY RATE], "
                     "v.PulseRate AS [PULSE RATE], v.O2Sat AS [Oxygen Saturation], "
                     "CASE WHEN p.EmployeeID IS NULL THEN v.UserID "
                     "ELSE CONCAT(p.LastName, ', ', p.FirstName) END AS Encoder, "
                     "v.ReadingID AS ItemID, v.Protocol AS Protocol, v.Status AS Remarks, "
                     "v.ProtocolID AS Remarks2, v.ScheduleTime AS ScheduleTime "
                     "FROM STATION..tbNurseVitalSigns v "
                     "LEFT JOIN PASSWORD..tbPasswordMain p ON p.EmployeeID = v.UserID "
                     "WHERE v.IDNum = ? ORDER BY v.TransDate, v.ReadingID");

} // namespace

// The connection is checked before the code, so a missing one throws even for a code that would
// run no query. Blanks around the code are ignored: " 3 " selects the same list as "3". The first
// parameter is unnamed and has no effect on the result.
data::Recordset clsRequest::GetRequests(const QString &, const QString &idNum,
                                        const QString &requestType) const
{
    data::Connection *c = connection();
    if (!c)
        throw data::DbError(QStringLiteral("The database connection is not open."));
    const QString type = requestType.trimmed();
    if (type == QLatin1String("1"))
        return c->open(processedColumns
                           + QStringLiteral("AND c.RecordStatus = 'X' ORDER BY c.ProcessDate, "
                                            "c.RequestID"),
                       {idNum.trimmed()});
    // Tests the result date alone and not RecordStatus, so a request with status 'X' and a result
    // date appears both here and under code "1".
    if (type == QLatin1String("3"))
        return c->open(processedColumns
                           + QStringLiteral("AND c.ResultDate IS NOT NULL ORDER BY c.ResultDate, "
                                            "c.RequestID"),
                       {idNum.trimmed()});
    // ISNULL makes a Null status equal to '', so rows with either are listed; a plain comparison
    // with '' would drop the Null ones.
    if (type == QLatin1String("2"))
        return c->open(
            QStringLiteral("SELECT c.Description AS [ITEM DESCRIPTION], c.Quantity AS QTY, "
                           "c.RevenueID AS DEPT, c.RequestDate AS [REQUEST DATE/TIME], "
                           "c.ItemID AS Code, ISNULL(c.DoctorName, c.UserID) AS [REQUESTED BY], "
                           "c.StationID AS STATION, c.Remarks AS REMARKS, "
                           "c.RequestNum AS [REQUEST #] FROM STATION..tbNurseCommunicationFile c "
                           "WHERE c.IDNum = ? AND ISNULL(c.RecordStatus, '') = '' "
                           "ORDER BY c.RequestDate, c.RequestID"),
            {idNum.trimmed()});
    if (type == QLatin1String("4"))
        return c->open(vitalSignColumns, {idNum.trimmed()});
    // An unknown or empty code is not an error: no query runs and the caller gets a
    // default-constructed recordset.
    return {};
}

} // namespace components::WardActivityLib
