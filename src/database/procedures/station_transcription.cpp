// Stand-ins of the pharmacy transcription notes: the save of one note line, the admission's notes
// for the status list, and the revoke of a pending note.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"

namespace database {

namespace {

constexpr int NoteValues = 20;

// STATION..sp_Nurse_SaveTranscriptionNote (hospital number, admission, patient type, item,
// amount, quantity, dosage, (blank), time "MM/DD/YYYY HH:MM:SS AM/PM", department, doctor code,
// (blank), user, remarks, description, station, "Y", generic flag, assessment number, room): one
// pending note (Status '') with a new TRANSNUM in tbNurseTranscriptionNote. No rows. Refuses a
// count other than 20, a note without admission or item, and a bad time.
data::Recordset saveTranscriptionNote(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    if (args.size() != NoteValues)
        throw data::DbError(QStringLiteral("Procedure sp_Nurse_SaveTranscriptionNote has too "
                                           "many or too few arguments specified."));
    if (args.trimmed(1).isEmpty() || args.trimmed(3).isEmpty())
        throw data::DbError(QStringLiteral("A transcription note needs its admission and item."));
    const QDateTime noted = args.dateTime(8);
    context.execute(
        QStringLiteral("INSERT INTO STATION..tbNurseTranscriptionNote (HospNum, IDNum, "
                       "PatientType, ItemID, Amount, Quantity, DosageID, LabSectionID, TransDate, "
                       "RevenueID, DoctorID, UserID, Remarks, Description, StationID, "
                       "Transcribed, IsGeneric, AssessNum, RoomID, Status) VALUES (?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
        {args.trimmed(0), args.trimmed(1), args.trimmed(2), args.trimmed(3), args.number(4),
         args.number(5), args.trimmed(6), args.trimmed(7), noted, args.trimmed(9), args.trimmed(10),
         args.trimmed(12), args.text(13), args.text(14), args.trimmed(15), args.trimmed(16),
         args.trimmed(17), args.trimmed(18), args.trimmed(19)});
    return {};
}

// STATION..sp_Nurse_TranscriptionStatus (admission): the admission's notes in the order written,
// as (TRANSNUM, PatientName "LAST, FIRST MIDDLE", ItemID, Description, AssessNum, Amount,
// Status). No row for an admission without notes.
data::Recordset transcriptionStatus(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral("SELECT N.TRANSNUM, RTRIM(CONCAT(ISNULL(M.LastName, ''), ', ', "
                       "ISNULL(M.FirstName, ''), ' ', ISNULL(M.MiddleName, ''))) AS PatientName, "
                       "N.ItemID, N.Description, N.AssessNum, N.Amount, "
                       "ISNULL(N.Status, '') AS Status FROM STATION..tbNurseTranscriptionNote N "
                       "LEFT OUTER JOIN PATIENT_DATA..tbMaster M ON M.HospNum = N.HospNum "
                       "WHERE N.IDNum = ? ORDER BY N.TRANSNUM"),
        {args.trimmed(0)});
}

// STATION..sp_Nurse_RevokeTranscriptionNotes (admission, item, assessment number): marks the
// admission's notes of that item and number "REVOKED", except those the pharmacy processed
// ("OR..."). No rows.
data::Recordset revokeTranscriptionNotes(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    context.execute(QStringLiteral("UPDATE STATION..tbNurseTranscriptionNote SET Status = "
                                   "'REVOKED' WHERE IDNum = ? AND ItemID = ? AND AssessNum = ? "
                                   "AND ISNULL(Status, '') NOT LIKE 'OR%'"),
                    {args.trimmed(0), args.trimmed(1), args.trimmed(2)});
    return {};
}

} // namespace

void registerStationTranscriptionProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Nurse_SaveTranscriptionNote"), saveTranscriptionNote);
    registry.add(QStringLiteral("STATION..sp_Nurse_TranscriptionStatus"), transcriptionStatus);
    registry.add(QStringLiteral("STATION..sp_Nurse_RevokeTranscriptionNotes"),
                 revokeTranscriptionNotes);
}

} // namespace database
