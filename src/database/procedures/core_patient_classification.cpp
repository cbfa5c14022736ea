// Stand-ins called by the patient classification and patient flags (core): senior citizens,
// international and PhilHealth patients, the formulary list, room classes, and the transplant and
// dialysis marks of an admission.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "database/procedures/stand_in_rows.h"

#include <QDate>

namespace database {

namespace {

// The master row of an admission's patient: (SeniorCitizenID, BirthDate, PHICNum).
data::Recordset masterOf(ProcedureContext &context, const QString &id)
{
    const QString table = isOutpatientNumber(id) ? QStringLiteral("PATIENT_DATA..tbOutPatient")
                                                 : QStringLiteral("PATIENT_DATA..tbPatient");
    return context.open(QStringLiteral("SELECT M.SeniorCitizenID, M.BirthDate, M.PHICNum "
                                       "FROM %1 A JOIN PATIENT_DATA..tbMaster M "
                                       "ON M.HospNum = A.HospNum WHERE A.IDNum = ?")
                            .arg(table),
                        {id});
}

// sp_Nurse_Check_Patient_IsSeniorCitizen (admission): a row when the patient holds a senior
// citizen's card or is 60 or older on the server's date.
data::Recordset seniorCitizen(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString id = args.trimmed(0);
    data::Recordset master = masterOf(context, id);
    if (master.eof())
        return noRow(QStringLiteral("IDNum"));
    const bool card = !master.field(0).toString().trimmed().isEmpty();
    const QDate birth = master.field(1).toDate();
    const bool sixty = birth.isValid() && birth.addYears(60) <= context.now().date();
    return card || sixty ? oneRow(QStringLiteral("IDNum"), id) : noRow(QStringLiteral("IDNum"));
}

// CheckIfInternational (admission): (isInternational) of the admission's rate row; no row when it
// has none.
data::Recordset international(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(QStringLiteral("SELECT isInternational "
                                       "FROM PATIENT_DATA..tbPatientInternational "
                                       "WHERE IDNum = ?"),
                        {args.trimmed(0)});
}

// CheckIfValidPHICPatient (admission): a row when the admission carries a PhilHealth
// membership (an outpatient visit: when the patient has a PhilHealth number).
data::Recordset validPhicPatient(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString id = args.trimmed(0);
    bool member = false;
    if (isOutpatientNumber(id)) {
        data::Recordset master = masterOf(context, id);
        member = !master.eof() && !master.field(2).toString().trimmed().isEmpty();
    } else {
        data::Recordset admission = context.open(
            QStringLiteral("SELECT PHICMembership FROM PATIENT_DATA..tbPatient WHERE IDNum = ?"),
            {id});
        member = !admission.eof() && !admission.field(0).toString().trimmed().isEmpty();
    }
    return member ? oneRow(QStringLiteral("IDNum"), id) : noRow(QStringLiteral("IDNum"));
}

// CheckIfPNF (item): (ItemID), a row when the item is on the national formulary list.
data::Recordset pnfItem(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral("SELECT ItemID FROM INVENTORY..tbInvPNFList WHERE ItemID = ?"),
        {args.trimmed(0)});
}

// sp_Nurse_Get_RoomClassification (room): (RoomClassID), the room's class letter; no row for an
// unknown room.
data::Recordset roomClassification(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral("SELECT RoomClassID FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?"),
        {args.trimmed(0)});
}

// sp_Nurse_Update_OtherInfo (admission, transplant mark, dialysis mark, kind): stores the two
// marks on the admission's second record; no recordset. An admission without that record (every
// outpatient visit, whose own record has no place for the marks) is left without one: a record
// made here would carry the cash-basis and package columns too, and the account checks would
// read a visit as placed under cash basis by a nurse's remarks. The workspace reads such an
// admission as having no marks, as before the remarks.
data::Recordset updateOtherInfo(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    context.execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET transplantID = ?, dialysisID = ? "
                       "WHERE IDNum = ?"),
        {args.trimmed(1), args.trimmed(2), args.trimmed(0)});
    return {};
}

} // namespace

void registerCorePatientClassificationProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Nurse_Check_Patient_IsSeniorCitizen"), seniorCitizen);
    registry.add(QStringLiteral("STATION..CheckIfInternational"), international);
    registry.add(QStringLiteral("STATION..CheckIfValidPHICPatient"), validPhicPatient);
    registry.add(QStringLiteral("STATION..CheckIfPNF"), pnfItem);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_RoomClassification"), roomClassification);
    registry.add(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"), updateOtherInfo);
}

} // namespace database
