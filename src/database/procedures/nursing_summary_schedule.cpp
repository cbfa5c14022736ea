// Procedures behind the clinical summary and the operating-room schedule request of the nursing
// record: the posted medicines, the room list, one day's bookings, the transaction time and the
// schedule request.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "platform/data/db_error.h"

namespace database {

namespace {

// STATION..Nurse_GetPostedMedicines (admission): the medicines the pharmacy processed for the
// admission ("transdate", "Drug Name", "Dosage", "Quantity"), oldest first; writes nothing.
data::Recordset postedMedicines(ProcedureContext &context, const data::Params &params)
{
    return context.open(
        QStringLiteral("SELECT ProcessDate AS transdate, Description AS [Drug Name], Dosage, "
                       "Quantity FROM STATION..tbNurseCommunicationFile WHERE IDNum = ? "
                       "AND RevenueID = 'PH' AND RecordStatus = 'X' "
                       "ORDER BY ProcessDate, RequestID"),
        {ProcArgs(params).trimmed(0)});
}

// SCHEDULE..sp_List_ORRooms (): "Room Name" of every listed room, in the rooms' own order.
data::Recordset listORRooms(ProcedureContext &context, const data::Params &)
{
    return context.open(
        QStringLiteral("SELECT RoomName AS [Room Name] FROM SCHEDULE..tbORRoom "
                       "WHERE ISNULL(STATUS, 'Y') = 'Y' ORDER BY SORTORDER, RoomID"));
}

// SCHEDULE..sp_Get_ORSCHEDULE (day "mm/dd/yyyy"): the day's bookings with RoomName, StartTime,
// Length, Description and CategoryName, by start; no row for a day that does not read as one.
data::Recordset orSchedule(ProcedureContext &context, const data::Params &params)
{
    const QDate day = ProcArgs(params).date(0);
    if (!day.isValid())
        return {};
    return context.open(
        QStringLiteral("SELECT r.RoomName, b.StartTime, b.Length, b.Description, b.CategoryName "
                       "FROM SCHEDULE..tbORBooking b "
                       "LEFT JOIN SCHEDULE..tbORRoom r ON r.RoomID = b.RoomID "
                       "WHERE b.StartTime >= ? AND b.StartTime < ? "
                       "ORDER BY b.StartTime, b.BookingID"),
        {QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))});
}

// SCHEDULE..sp_Get_TransactionDate (): Tdate, the server's time.
data::Recordset transactionDate(ProcedureContext &context, const data::Params &)
{
    return data::Recordset({QStringLiteral("Tdate")}, {{context.now()}});
}

// "mm/dd/yyyy h:mm:ss AM/PM" as the station sends a requested start; invalid when it does not
// read as one.
QDateTime requestedStart(const QString &text)
{
    const QString t = text.simplified();
    for (const char *format :
         {"MM/dd/yyyy h:mm:ss AP", "MM/dd/yyyy h:mm AP", "MM/dd/yyyy H:mm:ss", "MM/dd/yyyy H:mm"}) {
        const QDateTime when = QDateTime::fromString(t, QString::fromLatin1(format));
        if (when.isValid())
            return when;
    }
    return {};
}

// SCHEDULE..sp_Save_RequestORSchedule (start, details, start, admission, user, procedure code,
// surgeon code, anaesthesiologist code, hospital number, station, remarks, 14 unused values,
// procedure name): stores one request. Refused without an admission, a procedure or a
// surgeon, or with a start that does not read as a date and time.
data::Recordset saveRequestORSchedule(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QDateTime start = requestedStart(args.text(0));
    if (args.trimmed(3).isEmpty() || args.trimmed(5).isEmpty() || args.trimmed(6).isEmpty())
        throw data::DbError(QStringLiteral("The schedule request is incomplete."));
    if (!start.isValid())
        throw data::DbError(QStringLiteral("The requested start is not a date and time."));
    context.execute(
        QStringLiteral("INSERT INTO SCHEDULE..tbORScheduleRequest (StartText, StartTime, "
                       "Details, IDNum, UserID, ProcedureCode, SurgeonCode, "
                       "AnesthesiologistCode, HospNum, StationID, Remarks, ProcedureName, "
                       "RequestDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {args.text(0), start, args.text(1), args.trimmed(3), args.trimmed(4), args.trimmed(5),
         args.trimmed(6), args.trimmed(7), args.trimmed(8), args.trimmed(9), args.text(10),
         args.text(25), context.now()});
    return {};
}

} // namespace

void registerNursingSummaryScheduleProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..Nurse_GetPostedMedicines"), postedMedicines);
    registry.add(QStringLiteral("SCHEDULE..sp_List_ORRooms"), listORRooms);
    registry.add(QStringLiteral("SCHEDULE..sp_Get_ORSCHEDULE"), orSchedule);
    registry.add(QStringLiteral("SCHEDULE..sp_Get_TransactionDate"), transactionDate);
    registry.add(QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule"), saveRequestORSchedule);
}

} // namespace database
