// Procedures behind the account, clearance and classification checks of the entry windows:
// department clearances, receivable update, outpatient rate type, senior citizens,
// international and PhilHealth patients, the formulary list, room classes, and the transplant
// and dialysis marks of an admission.
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"

#include <QDate>

namespace database {

namespace {

QString arg(const data::Params &params, int i)
{
    return i < params.size() ? params.at(i).toString().trimmed() : QString();
}

bool isOutpatientNumber(const QString &id)
{
    return id.endsWith(QLatin1Char('B'));
}

data::Recordset oneRow(const QString &column, const QVariant &value)
{
    return data::Recordset({column}, {{value}});
}

data::Recordset noRow(const QString &column)
{
    return data::Recordset({column}, {});
}

// sp_Nurse_Check_ClearedDepartment (admission, department): the department's clearance, with
// ClearDate Null while it has not cleared the patient.
data::Recordset clearedDepartment(ProcedureContext &context, const data::Params &params)
{
    return context.open(QStringLiteral("SELECT ClearDate, UserID "
                                       "FROM STATION..tbNurseDepartmentClearance "
                                       "WHERE IDNum = ? AND DepartmentID = ?"),
                        {arg(params, 0), arg(params, 1)});
}

// sp_Get_OPD_Classification (visit): the rate type letter of an outpatient visit.
data::Recordset opdClassification(ProcedureContext &context, const data::Params &params)
{
    return context.open(
        QStringLiteral("SELECT RateType FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"),
        {arg(params, 0)});
}

// sp_Check_Patient_For_ReceivableUpdate (admission): IsReceivableUpdate 1 while the account has
// no invoice; no row for an unknown admission.
data::Recordset receivableUpdate(ProcedureContext &context, const data::Params &params)
{
    const QString id = arg(params, 0);
    const QString table = isOutpatientNumber(id) ? QStringLiteral("PATIENT_DATA..tbOutPatient")
                                                 : QStringLiteral("PATIENT_DATA..tbPatient");
    return context.open(
        QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM BILLING..tbBillInvoice I "
                       "WHERE I.IDNum = P.IDNum) THEN 0 ELSE 1 END AS IsReceivableUpdate "
                       "FROM %1 P WHERE P.IDNum = ?")
            .arg(table),
        {id});
}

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
    const QString id = arg(params, 0);
    data::Recordset master = masterOf(context, id);
    if (master.eof())
        return noRow(QStringLiteral("IDNum"));
    const bool card = !master.field(0).toString().trimmed().isEmpty();
    const QDate birth = master.field(1).toDate();
    const bool sixty = birth.isValid() && birth.addYears(60) <= context.now().date();
    return card || sixty ? oneRow(QStringLiteral("IDNum"), id) : noRow(QStringLiteral("IDNum"));
}

// CheckIfInternational (admission): isInternational of the admission's rate row.
data::Recordset international(ProcedureContext &context, const data::Params &params)
{
    return context.open(QStringLiteral("SELECT isInternational "
                                       "FROM PATIENT_DATA..tbPatientInternational "
                                       "WHERE IDNum = ?"),
                        {arg(params, 0)});
}

// CheckIfValidPHICPatient (admission): a row when the admission carries a PhilHealth
// membership (an outpatient visit: when the patient has a PhilHealth number).
data::Recordset validPhicPatient(ProcedureContext &context, const data::Params &params)
{
    const QString id = arg(params, 0);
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

// CheckIfPNF (item): a row when the item is on the national formulary list.
data::Recordset pnfItem(ProcedureContext &context, const data::Params &params)
{
    return context.open(
        QStringLiteral("SELECT ItemID FROM INVENTORY..tbInvPNFList WHERE ItemID = ?"),
        {arg(params, 0)});
}

// sp_Nurse_Get_RoomClassification (room): the room's class letter.
data::Recordset roomClassification(ProcedureContext &context, const data::Params &params)
{
    return context.open(
        QStringLiteral("SELECT RoomClassID FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?"),
        {arg(params, 0)});
}

// sp_Nurse_Update_OtherInfo (admission, transplant mark, dialysis mark, kind): stores the two
// marks on the second admission record, creating it when the admission has none.
data::Recordset updateOtherInfo(ProcedureContext &context, const data::Params &params)
{
    const QString id = arg(params, 0);
    const QString transplant = arg(params, 1);
    const QString dialysis = arg(params, 2);
    const int updated = context.execute(
        QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET transplantID = ?, dialysisID = ? "
                       "WHERE IDNum = ?"),
        {transplant, dialysis, id});
    if (updated == 0) {
        context.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient2 "
                                       "(IDNum, transplantID, dialysisID) VALUES (?, ?, ?)"),
                        {id, transplant, dialysis});
    }
    return {};
}

} // namespace

void registerStationCheckProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Nurse_Check_ClearedDepartment"), clearedDepartment);
    registry.add(QStringLiteral("PATIENT_DATA..sp_Get_OPD_Classification"), opdClassification);
    registry.add(QStringLiteral("PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate"),
                 receivableUpdate);
    registry.add(QStringLiteral("STATION..sp_Nurse_Check_Patient_IsSeniorCitizen"), seniorCitizen);
    registry.add(QStringLiteral("STATION..CheckIfInternational"), international);
    registry.add(QStringLiteral("STATION..CheckIfValidPHICPatient"), validPhicPatient);
    registry.add(QStringLiteral("STATION..CheckIfPNF"), pnfItem);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_RoomClassification"), roomClassification);
    registry.add(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"), updateOtherInfo);
}

} // namespace database
