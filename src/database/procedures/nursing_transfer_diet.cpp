// Procedures of the diet change and the room transfer: the diet posting with its user-activity
// row, the station log, maintained rooms, the transfer request, and the admission's transfer.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/patient_names.h"
#include "database/procedures/procedures.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"

namespace database {

namespace {

// The admission's current diet and remarks on its second admission record, made when missing.
void setCurrentDiet(ProcedureContext &context, const QString &idNum, const QString &dietId,
                    const QString &remarks)
{
    const int changed = context.execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET DietID = ?, DietRemarks = ? "
                       "WHERE IDNum = ?"),
        {dietId, remarks, idNum});
    if (changed > 0)
        return;
    context.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 (IDNum, DietID, "
                                   "DietRemarks) VALUES (?, ?, ?)"),
                    {idNum, dietId, remarks});
}

// Nurse_AppendDiet (admission, hospital number, diet code, "mm/dd/yyyy hh:mm:ss AM/PM",
// remarks, user name, extra meal "Y" or "", reference): files the posting, makes the diet and
// remarks the admission's current ones and writes the "B" (change diet) row of the
// user-activity log under the user name given. Answers no row. Refuses an empty admission
// number or diet code and an unreadable time.
data::Recordset appendDiet(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString idNum = args.admission(0);
    const QString dietId = args.trimmed(2);
    if (dietId.isEmpty())
        throw data::DbError(QStringLiteral("A diet code is required."));
    const QDateTime posted = args.dateTime(3);
    const QString hospNum = args.trimmed(1);
    context.execute(
        QStringLiteral("INSERT INTO STATION..tbNurseDietPosting (IDNum, HospNum, DietID, "
                       "TransDate, Remarks, UserName, ExtraMeal, Reference, Hostname) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {idNum, hospNum, dietId, posted, args.text(4), args.text(5), args.trimmed(6), args.text(7),
         context.hostName()});
    setCurrentDiet(context, idNum, dietId, args.text(4));
    context.execute(
        QStringLiteral("INSERT INTO STATION..tbNurseUserLogs (TransType, TransDate, UserID, IDNum, "
                       "HospNum, PatientName, Remarks, StationID, Hostname) "
                       "VALUES ('B', ?, ?, ?, ?, ?, ?, 'DR', ?)"),
        {context.now(), args.text(5), idNum, hospNum, loggedPatientName(context, hospNum),
         QStringLiteral("CHANGE DIET: ") + dietId, context.hostName()});
    return {};
}

// sp_Save_Station_Logs (admission, remarks, user id, station code): one row of the station log
// at the server's time and the workstation's name. Answers no row.
data::Recordset saveStationLogs(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    context.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, "
                                   "UserID, Hostname, StationID) VALUES (?, ?, ?, ?, ?, ?)"),
                    {args.trimmed(0), context.now(), args.text(1), args.trimmed(2),
                     context.hostName(), args.trimmed(3)});
    return {};
}

// sp_Nurse_Check_Maintained_Room (admission): IDNum, RoomID, Status of the admission's
// maintained room while it is kept (not yet released "R"); no row otherwise.
data::Recordset checkMaintainedRoom(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(QStringLiteral("SELECT IDNum, RoomID, Status FROM "
                                       "STATION..tbNurseMaintainedRoom WHERE IDNum = ? AND "
                                       "ISNULL(Status, '') <> 'R'"),
                        {args.trimmed(0)});
}

// sp_Nurse_Update_Maintained_Room (admission, user id, status): sets the status of the
// admission's maintained room ("R" releases it) with the user and the server's time. Answers no
// row; refuses an empty status.
data::Recordset updateMaintainedRoom(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString status = args.trimmed(2);
    if (status.isEmpty())
        throw data::DbError(QStringLiteral("A maintained-room status is required."));
    context.execute(QStringLiteral("UPDATE STATION..tbNurseMaintainedRoom SET Status = ?, "
                                   "UserID = ?, UpdateDate = ? WHERE IDNum = ?"),
                    {status, args.trimmed(1), context.now(), args.admission(0)});
    return {};
}

// NurseReq_RmTransfer (admission, room, "mm/dd/yyyy hh:mm:ss AM/PM", user id, room rate, flag):
// files a pending transfer request. Answers no row; refuses an empty admission or room and an
// unreadable time.
data::Recordset requestRoomTransfer(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString idNum = args.admission(0);
    const QString room = args.trimmed(1);
    if (room.isEmpty())
        throw data::DbError(QStringLiteral("A room is required."));
    context.execute(
        QStringLiteral("INSERT INTO STATION..tbNurseRoomTransferRequest (IDNum, RoomID, "
                       "TransferDate, UserID, RoomRate, Flag, RequestDate, Hostname) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {idNum, room, args.dateTime(2), args.trimmed(3), args.number(4), args.trimmed(5),
         context.now(), context.hostName()});
    return {};
}

// sp_Adm_RoomTransfer (admission, room, "mm/dd/yyyy hh:mm:ss AM/PM", user id, room rate, flag,
// station code): files the transfer from the admission's present room and puts the admission
// in the new room at the new rate. Answers no row. Refuses an admission that does not exist or
// is discharged, a room that does not exist, and an unreadable time.
data::Recordset admRoomTransfer(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString idNum = args.admission(0);
    const QDateTime when = args.dateTime(2);
    const data::Recordset admission = context.open(
        QStringLiteral("SELECT RoomID, DcrDate FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
        {idNum});
    if (admission.eof())
        throw data::DbError(QStringLiteral("The admission does not exist."));
    if (!admission.field(QStringLiteral("DcrDate")).isNull())
        throw data::DbError(QStringLiteral("The patient is already discharged."));
    const QString room = args.trimmed(1);
    if (context
            .open(QStringLiteral("SELECT RoomID FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?"),
                  {room})
            .eof())
        throw data::DbError(QStringLiteral("The room does not exist."));
    context.execute(
        QStringLiteral("INSERT INTO PATIENT_DATA..tbRoomTransfer (IDNum, FromRoom, ToRoom, "
                       "TransferDate, UserID, RoomRate, StationID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {idNum, admission.field(QStringLiteral("RoomID")), room, when, args.trimmed(3),
         args.number(4), args.trimmed(6)});
    context.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = ?, RoomRate = ? "
                                   "WHERE IDNum = ?"),
                    {room, args.number(4), idNum});
    return {};
}

} // namespace

void registerNursingTransferDietProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..Nurse_AppendDiet"), appendDiet);
    registry.add(QStringLiteral("STATION..sp_Save_Station_Logs"), saveStationLogs);
    registry.add(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room"), checkMaintainedRoom);
    registry.add(QStringLiteral("STATION..sp_Nurse_Update_Maintained_Room"), updateMaintainedRoom);
    registry.add(QStringLiteral("STATION..NurseReq_RmTransfer"), requestRoomTransfer);
    registry.add(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer"), admRoomTransfer);
}

} // namespace database
