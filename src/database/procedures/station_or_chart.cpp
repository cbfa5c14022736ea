// STATION procedures of the operating-room nurses' record: the read of one record with the
// names of its staff and procedure, and the write of the record.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "database/procedures/station_or_names.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"

namespace database {

namespace {

// The stored column of each of the 49 positions (0-based); null where the position is always
// empty or is the operating number.
const char *const saveColumns[49] = {
    "HospNum",
    "IDNUM",
    "TransDate",
    "USERID",
    "SurgeonID1",
    "SurgeonID2",
    "SurgeonID3",
    "SnurseID1",
    "SnurseID2",
    "CnurseID1",
    "CnurseID2",
    "AnestheID",
    "Anesthesia",
    "OperationDate",
    "OperationTime1",
    "OperationTime2",
    "ProcedureID",
    "Category",
    "SC",
    "prod",
    "psod",
    "procnd",
    "psoc",
    "meds",
    "drains",
    nullptr,
    nullptr,
    "PatientType",
    "StationID",
    "RefNum",
    nullptr,
    nullptr,
    "AnesthesiaTime",
    nullptr,
    "Remarks",
    nullptr,
    "PatientIn",
    "PatientOut",
    "ORNumber",
    nullptr,
    "Anesth1",
    "Anesth2",
    "Nurse3",
    "CNOthers",
    "SNOthers",
    "OtherSurgeons",
    "OperationDateEnd",
    "OperationDescription",
    "AnesOthers",
};

constexpr int operatingNumPosition = 30;
constexpr int operationDatePosition = 13;

QDateTime requiredDateTime(const QString &text)
{
    const std::optional<QDateTime> value = values::toDateTime(text.trimmed());
    if (!value)
        throw data::DbError(
            QStringLiteral("Conversion failed when converting date and/or time from character "
                           "string."));
    return *value;
}

// Dates and times are stored as date-times, a time on the operation's date.
QVariant storedValue(const ProcArgs &args, int i, const QDate &operationDate)
{
    switch (i) {
    case 2:
    case 46:
        return requiredDateTime(args.text(i));
    case operationDatePosition:
        return QDateTime(operationDate, QTime(0, 0));
    case 14:
    case 15:
    case 32:
    case 36:
    case 37:
        return QDateTime(operationDate, requiredDateTime(args.text(i)).time());
    default:
        return args.text(i);
    }
}

// sp_Save_ORDiagnosis (49 values, texts but the operating number at 31): operating number 0
// inserts a record, another number updates it (a number that names no record is refused).
// Answers one row, OperatingNum.
data::Recordset saveORDiagnosis(ProcedureContext &context, const data::Params &params)
{
    if (params.size() != 49)
        throw data::DbError(
            QStringLiteral("Procedure or function sp_Save_ORDiagnosis expects 49 arguments."));
    const ProcArgs args(params);
    const QDate operationDate = requiredDateTime(args.text(operationDatePosition)).date();
    QStringList columns;
    data::Params values;
    for (int i = 0; i < 49; ++i) {
        if (!saveColumns[i])
            continue;
        columns << QString::fromLatin1(saveColumns[i]);
        values << storedValue(args, i, operationDate);
    }
    qlonglong number = args.integer(operatingNumPosition);
    if (number != 0) {
        values << number;
        if (context.execute(QStringLiteral("UPDATE STATION..tbORMasterFile SET ")
                                + columns.join(QStringLiteral(" = ?, "))
                                + QStringLiteral(" = ? WHERE OperatingNum = ?"),
                            values)
            != 1)
            throw data::DbError(QStringLiteral("The nurses' record does not exist."));
    } else {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        context.execute(QStringLiteral("INSERT INTO STATION..tbORMasterFile (")
                            + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                            + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                        values);
        number = context.open(QStringLiteral("SELECT SCOPE_IDENTITY()")).field(0).toLongLong();
    }
    return data::Recordset({QStringLiteral("OperatingNum")}, {{number}});
}

// sp_Get_ORDiagnosis (hospital number, admission, operating number): the nurses' record of that
// operation with the names of its staff and procedure, at most one row. `Unit` is null: the
// record keeps its category code in `Category`.
data::Recordset getORDiagnosis(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    static const QString sql
        = QStringLiteral("SELECT TOP 1 c.*, %1, (SELECT TOP 1 o.Description FROM "
                         "BUILD_FILE..tbCoOtherRevenue o "
                         "WHERE o.OtherRevenueID = c.ProcedureID) AS Procedures, NULL AS Unit "
                         "FROM STATION..tbORMasterFile c WHERE c.HospNum = ? AND c.IDNUM = ? AND "
                         "c.OperatingNum = ?")
              .arg(QStringList {
                  doctorName("SurgeonID1", "Surgeon1"), doctorName("SurgeonID2", "Surgeon2"),
                  doctorName("SurgeonID3", "Surgeon3"), doctorName("AnestheID", "Anesthesiologist"),
                  doctorName("Anesth1", "Anesth1Name"), doctorName("Anesth2", "Anesth2Name"),
                  nurseName("CnurseID1", "CNurse1"), nurseName("CnurseID2", "CNurse2"),
                  nurseName("SnurseID1", "SNurse1"), nurseName("SnurseID2", "SNurse2"),
                  nurseName("Nurse3", "Nurse3Name")}
                       .join(QStringLiteral(", ")));
    return context.open(sql, {args.trimmed(0), args.trimmed(1), args.integer(2)});
}

} // namespace

void registerStationOrChartProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Get_ORDiagnosis"), getORDiagnosis);
    registry.add(QStringLiteral("STATION..sp_Save_ORDiagnosis"), saveORDiagnosis);
}

} // namespace database
