// Procedures of the laboratory request form: the station's laboratory requests of an admission
// by print group (STATION), and the print rows the form template reads (LABORATORY).
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"

namespace database {

namespace {

// Get_LaboratoryRequests (admission number, station code, print group, mode): the admission's
// laboratory requests sent from the station and not revoked, oldest first; mode "1" only those
// of the print group. Columns: Code, Description, Requestdate, RequestedBy, Section, SectionID,
// Type ("Y" STAT), Specimen, SpecimenID, RequestNum, PrintGroup, Chargeslip, Remarks,
// TRANSPLANT, DIALYSIS, ProcessBy and DoctorName (the requesting doctor stored with it).
data::Recordset getLaboratoryRequests(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    QString sql = QStringLiteral(
        "SELECT C.ItemID AS Code, C.Description AS Description, C.RequestDate AS Requestdate, "
        "C.UserID AS RequestedBy, C.LabSectionID AS Section, "
        "C.LabSectionID AS SectionID, C.Stat AS Type, S.Specimen AS Specimen, "
        "C.SpecimenID AS SpecimenID, C.RequestNum AS RequestNum, C.PrintGroup AS PrintGroup, "
        "C.ReferenceNum AS Chargeslip, C.Remarks AS Remarks, C.Transplant AS TRANSPLANT, "
        "C.Dialysis AS DIALYSIS, C.ProcessBy AS ProcessBy, C.DoctorName AS DoctorName "
        "FROM STATION..tbNurseCommunicationFile C "
        "LEFT OUTER JOIN BUILD_FILE..tbcoLabSpecimen S ON S.SpecimenID = C.SpecimenID "
        "WHERE C.IDNum = ? AND C.StationID = ? AND C.RevenueID = 'LB' "
        "AND ISNULL(C.RecordStatus, '') <> 'R'");
    data::Params values {args.text(0).trimmed(), args.text(1).trimmed()};
    if (args.text(3).trimmed() == QLatin1String("1")) {
        sql += QStringLiteral(" AND C.PrintGroup = ?");
        values << args.text(2).trimmed();
    }
    sql += QStringLiteral(" ORDER BY C.RequestDate, C.RequestID");
    return context.open(sql, values);
}

// Lab_CleanUp_tbLabRequestForm (user): clears the user's print rows before a form is rebuilt.
data::Recordset cleanUpRequestForm(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    context.execute(QStringLiteral("DELETE FROM LABORATORY..tbLabRequestForm WHERE UserID = ?"),
                    {args.text(0).trimmed()});
    return {};
}

// Lab_SaveRequestForm (origin, exam, specimen, user, section, processed by, type, account,
// request number, doctor code, request date "mm/dd/yyyy hh:mm:ss AM/PM", encoded by): one
// print row of the user's form.
data::Recordset saveRequestForm(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    if (args.text(3).trimmed().isEmpty())
        throw data::DbError(QStringLiteral("A request-form row needs the user who prints it."));
    const auto requestDate = values::toDateTime(args.text(10).trimmed());
    context.execute(
        QStringLiteral("INSERT INTO LABORATORY..tbLabRequestForm (Origin, ExamCode, SpecimenID, "
                       "UserID, SectionID, ProcessBy, RequestType, AccountNumber, RequestNum, "
                       "DoctorCode, RequestDate, EncodedBy) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {args.text(0), args.text(1), args.text(2), args.text(3).trimmed(), args.text(4),
         args.text(5), args.text(6), args.text(7), args.text(8), args.text(9),
         requestDate ? QVariant(*requestDate) : QVariant(), args.text(11)});
    return {};
}

} // namespace

void registerLaboratoryRequestFormProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..Get_LaboratoryRequests"), getLaboratoryRequests);
    registry.add(QStringLiteral("LABORATORY..Lab_CleanUp_tbLabRequestForm"), cleanUpRequestForm);
    registry.add(QStringLiteral("LABORATORY..Lab_SaveRequestForm"), saveRequestForm);
}

} // namespace database
