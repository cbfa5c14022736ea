// STATION procedures of the operation records: the read of one record with the names of its
// staff and procedure.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"

namespace database {

namespace {

// "Lastname, FirstName" of a doctor code column; NULL when the code names no doctor.
QString doctorName(const char *codeColumn, const char *name)
{
    return QStringLiteral("(SELECT CONCAT(RTRIM(d.LastName), ', ', RTRIM(d.FirstName)) FROM "
                          "BUILD_FILE..tbCoDoctor d WHERE d.DoctorID = c.%1) AS %2")
        .arg(QLatin1String(codeColumn), QLatin1String(name));
}

// A nurse's name as the staff picker shows it ("Last ,First Middle"); NULL for an unknown id.
QString nurseName(const char *codeColumn, const char *name)
{
    return QStringLiteral(
               "(SELECT CONCAT(ISNULL(p.LastName, ''), ' ,', ISNULL(p.FirstName, ''), ' ', "
               "ISNULL(p.MiddleName, '')) FROM PASSWORD..tbPasswordMain p WHERE p.EmployeeID = "
               "c.%1) AS %2")
        .arg(QLatin1String(codeColumn), QLatin1String(name));
}

QString detailsStatement()
{
    static const QString sql = [] {
        QStringList names {
            doctorName("SurgeonID1", "Surgeon1"),    doctorName("SurgeonID2", "Surgeon2"),
            doctorName("SurgeonID3", "Surgeon3"),    doctorName("AnestheID", "Anesthesiologist"),
            doctorName("Anesth1", "Anesth1Name"),    doctorName("Anesth2", "Anesth2Name"),
            doctorName("AROD", "ARODoctor"),         nurseName("CnurseID1", "CNurse1"),
            nurseName("CnurseID2", "CNurse2"),       nurseName("SnurseID1", "SNurse1"),
            nurseName("SnurseID2", "SNurse2"),       nurseName("Nurse3", "Nurse3Name"),
            nurseName("AsstNurseID1", "AsstNurse1"), nurseName("AsstNurseID2", "AsstNurse2")};
        // The procedure as the operating room lists it, else as the delivery room does.
        names << QStringLiteral(
            "COALESCE((SELECT o.Description FROM BUILD_FILE..tbCoOtherRevenue o WHERE "
            "o.OtherSectionID = 'OR' AND o.OtherRevenueID = c.ProcedureID), (SELECT "
            "d.Description FROM BUILD_FILE..tbCoOtherRevenue d WHERE d.OtherSectionID = 'DR' "
            "AND d.OtherRevenueID = c.ProcedureID)) AS Procedures");
        return QStringLiteral("SELECT c.*, ") + names.join(QStringLiteral(", "))
            + QStringLiteral(" FROM STATION..tbDRChart c WHERE c.OperatingNum = ? AND "
                             "c.IDNUM = ? AND c.HospNum = ?");
    }();
    return sql;
}

// Get_DRChartDetails (hospital number, admission number, operating number as text): the
// operation record of that number and admission, at most one row, with every stored column
// and, beside each staff code, the person's name (doctors "Lastname, FirstName", nurses as the
// staff picker shows them) and the procedure's name as Procedures. Operating number "0" (a
// procedure without a record) and any text that is no number find no row.
data::Recordset getDRChartDetails(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    bool ok = false;
    const qlonglong number = args.trimmed(2).toLongLong(&ok);
    return context.open(detailsStatement(),
                        {ok && number > 0 ? number : -1, args.trimmed(1), args.trimmed(0)});
}

} // namespace

void registerStationOrRecordProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..Get_DRChartDetails"), getDRChartDetails);
}

} // namespace database
