// STATION procedures of the workspace's nursing record: vital-sign readings, nurses' notes, and
// the patient profile (allergies of the patient, the nursing profile of the admission).
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/patient_names.h"
#include "database/procedures/procedures.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"

namespace database {

namespace {

// When the next reading is due under a monitoring profile ("1" to "6"); none without one.
QVariant nextReading(const QDateTime &taken, const QString &protocol)
{
    static const int minutes[] = {8 * 60, 60, 120, 240, 15, 30};
    bool ok = false;
    const int number = protocol.trimmed().toInt(&ok);
    if (!ok || number < 1 || number > 6)
        return {};
    return taken.addSecs(qint64(minutes[number - 1]) * 60);
}

// Nurse_UpdateVitalSigns (admission, "mm/dd/yyyy hh:mm:ss AM/PM", blood pressure, temperature,
// pulse rate, respiratory rate, user id, oxygen saturation, monitoring profile text, its number,
// status): adds one reading as typed; answers no row. Refuses an empty admission number and an
// unreadable time.
data::Recordset updateVitalSigns(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString idNum = args.admission(0);
    const QDateTime taken = args.dateTime(1);
    context.execute(
        QStringLiteral("INSERT INTO STATION..tbNurseVitalSigns (IDNum, TransDate, BloodPressure, "
                       "Temperature, PulseRate, RespiratoryRate, UserID, O2Sat, Protocol, "
                       "ProtocolID, Status, ScheduleTime) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {idNum, taken, args.text(2), args.text(3), args.text(4), args.text(5), args.trimmed(6),
         args.text(7), args.text(8), args.trimmed(9), args.trimmed(10),
         nextReading(taken, args.text(9))});
    return {};
}

// Nurse_GetNotes (admission): the admission's notes, newest first, with the columns date and
// time, shift, author's name, author's user id, TransNum in that order.
data::Recordset getNotes(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral("SELECT n.transdate AS [Date / Time], n.Dayshift AS [Day Shift], "
                       "CASE WHEN p.EmployeeID IS NULL THEN n.UserID "
                       "ELSE CONCAT(p.LastName, ', ', p.FirstName) END AS [Entered By], "
                       "n.UserID AS [User ID], n.TransNum AS TransNum "
                       "FROM STATION..tbNurseNotes n "
                       "LEFT JOIN PASSWORD..tbPasswordMain p ON p.EmployeeID = n.UserID "
                       "WHERE n.IDNum = ? ORDER BY n.transdate DESC, n.TransNum DESC"),
        {args.trimmed(0)});
}

// Nurse_SaveNursingNotes (admission, "mm/dd/yyyy hh:mm:ss AM/PM", note, shift, user id,
// station): adds one note and answers its number as TransNum. Refuses an empty admission number
// and an unreadable time.
data::Recordset saveNursingNotes(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString idNum = args.admission(0);
    const QDateTime when = args.dateTime(1);
    context.execute(
        QStringLiteral("INSERT INTO STATION..tbNurseNotes (IDNum, transdate, Notes, Dayshift, "
                       "UserID, StationID, EntryDate) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {idNum, when, args.text(2), args.trimmed(3), args.trimmed(4), args.trimmed(5),
         context.now()});
    return data::Recordset({QStringLiteral("TransNum")}, {{insertedIdentity(context)}});
}

// sp_Nurse_Update_NurseNotes_New (shift, "mm/dd/yyyy hh:mm:ss AM/PM", note, TransNum): corrects
// the shift, time and text of that note; answers no row. A number that names no note changes
// nothing; a Null shift is stored Null (a note without a shift, corrected, keeps none).
data::Recordset updateNurseNotes(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QDateTime when = args.dateTime(1);
    context.execute(QStringLiteral("UPDATE STATION..tbNurseNotes SET Dayshift = ?, transdate = ?, "
                                   "Notes = ?, UpdateDate = ? WHERE TransNum = ?"),
                    {args.isNull(0) ? QVariant() : QVariant(args.trimmed(0)), when, args.text(2),
                     context.now(), args.integer(3)});
    return {};
}

// Nurse_Save_Allergy (hospital number, allergy slots 1 to 5, other allergies): replaces the
// patient's allergy row; answers no row. Refuses an empty hospital number.
data::Recordset saveAllergy(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString hospNum = args.trimmed(0);
    if (hospNum.isEmpty())
        throw data::DbError(QStringLiteral("A hospital number is required."));
    data::Params values;
    for (int i = 1; i <= 6; ++i)
        values << args.text(i);
    values << context.now() << hospNum;
    const int updated = context.execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbMasterAllergies SET AllergyID1 = ?, "
                       "AllergyID2 = ?, AllergyID3 = ?, AllergyID4 = ?, AllergyID5 = ?, "
                       "Others = ?, TransDate = ? WHERE Hospnum = ?"),
        values);
    if (updated <= 0)
        context.execute(
            QStringLiteral("INSERT INTO PATIENT_DATA..tbMasterAllergies (AllergyID1, AllergyID2, "
                           "AllergyID3, AllergyID4, AllergyID5, Others, TransDate, Hospnum) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
    return {};
}

const QString profileColumns = QStringLiteral(
    "BriefHistory = ?, PEskin = ?, PEheadneck = ?, PEthorax = ?, PEabdomen = ?, "
    "PEextremeties = ?, PElympnodes = ?, PEgenitalia = ?, PErectal = ?, PEneurological = ?, "
    "PH1 = ?, PH2 = ?, PH3 = ?, PH4 = ?, PSH1 = ?, PSH2 = ?, PSH3 = ?, FH1 = ?, FH2 = ?, "
    "FH3 = ?, FH4 = ?, TransDate = ?, UserID = ?, Others = ?, PEOthers = ?");

// The "D" (Edit Patient Profile) row of the user-activity log.
void writeProfileLog(ProcedureContext &context, const ProcArgs &args)
{
    context.execute(
        QStringLiteral("INSERT INTO STATION..tbNurseUserLogs (TransType, TransDate, UserID, IDNum, "
                       "HospNum, PatientName, Remarks, StationID, Hostname) "
                       "VALUES ('D', ?, ?, ?, ?, ?, 'EDIT PATIENT PROFILE', 'DR', ?)"),
        {context.now(), args.trimmed(24), args.trimmed(1), args.trimmed(0),
         loggedPatientName(context, args.trimmed(0)), context.hostName()});
}

// Nurse_Save_Profile (hospital number, admission, brief history, nine examination texts, four
// past-history slots, three personal and social slots, four family-history slots, "mm/dd/yyyy
// hh:mm:ss AM/PM", user id, other family history, other examination data): replaces the
// admission's nursing profile and writes the "D" row of the user-activity log; answers no row.
// Refuses an empty hospital or admission number and an unreadable time.
data::Recordset saveProfile(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString hospNum = args.trimmed(0);
    if (hospNum.isEmpty())
        throw data::DbError(QStringLiteral("A hospital number is required."));
    const QString idNum = args.admission(1);
    data::Params values;
    for (int i = 2; i <= 22; ++i)
        values << args.text(i);
    values << args.dateTime(23) << args.trimmed(24) << args.text(25) << args.text(26) << hospNum
           << idNum;
    const int updated
        = context.execute(QStringLiteral("UPDATE STATION..tbNurseProfile SET ") + profileColumns
                              + QStringLiteral(" WHERE Hospnum = ? AND IDNum = ?"),
                          values);
    if (updated <= 0)
        context.execute(
            QStringLiteral("INSERT INTO STATION..tbNurseProfile (BriefHistory, PEskin, "
                           "PEheadneck, PEthorax, PEabdomen, PEextremeties, PElympnodes, "
                           "PEgenitalia, PErectal, PEneurological, PH1, PH2, PH3, PH4, PSH1, "
                           "PSH2, PSH3, FH1, FH2, FH3, FH4, TransDate, UserID, Others, PEOthers, "
                           "Hospnum, IDNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
    writeProfileLog(context, args);
    return {};
}

} // namespace

void registerNursingRecordProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..Nurse_UpdateVitalSigns"), updateVitalSigns);
    registry.add(QStringLiteral("STATION..Nurse_GetNotes"), getNotes);
    registry.add(QStringLiteral("STATION..Nurse_SaveNursingNotes"), saveNursingNotes);
    registry.add(QStringLiteral("STATION..sp_Nurse_Update_NurseNotes_New"), updateNurseNotes);
    registry.add(QStringLiteral("STATION..Nurse_Save_Allergy"), saveAllergy);
    registry.add(QStringLiteral("STATION..Nurse_Save_Profile"), saveProfile);
}

} // namespace database
