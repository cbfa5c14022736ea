// Stand-ins called by the rate look-ups (core): patient type, doctors', procedure and HMO rates.
// The radiology department's HMO check sits here too, as the ward's rates are its only caller.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"

namespace database {

namespace {

// sp_Nurse_Get_PatientType (admission, patient type): isSpecial of a known admission ("0" when
// it is not priced specially); no row for an admission the hospital does not know.
data::Recordset patientType(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const bool inpatient = args.trimmed(1) == QLatin1String("I");
    const QString sql = inpatient
        ? QStringLiteral(
            "SELECT ISNULL(S.isSpecial, '0') AS isSpecial FROM PATIENT_DATA..tbPatient A "
            "LEFT OUTER JOIN PATIENT_DATA..tbPatientSpecialRate S ON S.IDNum = A.IDNum "
            "WHERE A.IDNum = ?")
        : QStringLiteral(
            "SELECT ISNULL(S.isSpecial, '0') AS isSpecial "
            "FROM PATIENT_DATA..tbOutPatient A "
            "LEFT OUTER JOIN PATIENT_DATA..tbPatientSpecialRate S ON S.IDNum = A.IDNum "
            "WHERE A.IDNum = ?");
    return context.open(sql, {args.trimmed(0)});
}

// sp_Nurse_Get_Doctors_Rate (doctor, rate class): (Amount), the doctor's active rate for the room
// class (BUILD_FILE..tbCoDoctorRate, never a fee line of the fee list); no row without one.
data::Recordset doctorsRate(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(QStringLiteral("SELECT TOP 1 Amount FROM BUILD_FILE..tbCoDoctorRate "
                                       "WHERE DoctorID = ? AND RoomClassID = ? AND Status = 1 "
                                       "ORDER BY DoctorRateID DESC"),
                        {args.trimmed(0), args.trimmed(1)});
}

// The room class an admission is priced at: its room's class, "A" for an outpatient visit.
QString admissionRoomClass(ProcedureContext &context, const QString &idNum)
{
    data::Recordset room = context.open(
        QStringLiteral(
            "SELECT ISNULL(R.RoomClassID, '') AS RoomClassID FROM PATIENT_DATA..tbPatient A "
            "LEFT OUTER JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = A.RoomID "
            "WHERE A.IDNum = ?"),
        {idNum});
    return room.eof() ? QStringLiteral("A") : room.field(0).toString().trimmed();
}

// sp_Nurse_Get_Procedure_RUV (admission, procedure): (Rate), the procedure's rate at the
// admission's room class; no row without one.
data::Recordset procedureRUV(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString roomClass = admissionRoomClass(context, args.trimmed(0));
    return context.open(QStringLiteral("SELECT Rate FROM BUILD_FILE..tbCoProcedureRUV "
                                       "WHERE OtherRevenueID = ? AND RoomClassID = ?"),
                        {args.trimmed(1), roomClass});
}

// RADIOLOGY..Radiology_CheckIfHMO (admission): the HMO class of the account paying for the
// admission or visit; no row when the account is no HMO.
data::Recordset checkIfHMO(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral(
            "SELECT H.Class FROM BUILD_FILE..tbCoHMOClass H WHERE H.AccountNum IN ("
            "SELECT AccountNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ? "
            "UNION ALL SELECT AccountNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?)"),
        {args.trimmed(0), args.trimmed(0)});
}

// Nurse_GetHMORateByClass (revenue, item, class): (HMORate) of an item for a room class, Null
// when the rate row holds none; no row without a rate row.
data::Recordset hmoRateByClass(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(QStringLiteral("SELECT HMORate FROM BUILD_FILE..tbCoHMORate "
                                       "WHERE RevenueID = ? AND ItemID = ? AND RoomClassID = ?"),
                        {args.trimmed(0), args.trimmed(1), args.trimmed(2)});
}

} // namespace

void registerCoreRateProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_PatientType"), patientType);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_Doctors_Rate"), doctorsRate);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_Procedure_RUV"), procedureRUV);
    registry.add(QStringLiteral("STATION..Nurse_GetHMORateByClass"), hmoRateByClass);
    registry.add(QStringLiteral("RADIOLOGY..Radiology_CheckIfHMO"), checkIfHMO);
}

} // namespace database
