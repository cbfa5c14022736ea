// STATION procedures of the operation records: the read of one record with the names of its
// staff and procedure, the write of its head, and the sponge-count rows of the record.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "database/procedures/station_or_names.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"

#include <algorithm>

namespace database {

QString doctorName(const char *codeColumn, const char *name)
{
    return QStringLiteral("(SELECT CONCAT(RTRIM(d.LastName), ', ', RTRIM(d.FirstName)) FROM "
                          "BUILD_FILE..tbCoDoctor d WHERE d.DoctorID = c.%1) AS %2")
        .arg(QLatin1String(codeColumn), QLatin1String(name));
}

QString nurseName(const char *codeColumn, const char *name)
{
    return QStringLiteral(
               "(SELECT CONCAT(ISNULL(p.LastName, ''), ' ,', ISNULL(p.FirstName, ''), ' ', "
               "ISNULL(p.MiddleName, '')) FROM PASSWORD..tbPasswordMain p WHERE p.EmployeeID = "
               "c.%1) AS %2")
        .arg(QLatin1String(codeColumn), QLatin1String(name));
}

QStringList teamNames()
{
    return {doctorName("SurgeonID1", "Surgeon1"), doctorName("SurgeonID2", "Surgeon2"),
            doctorName("SurgeonID3", "Surgeon3"), doctorName("AnestheID", "Anesthesiologist"),
            doctorName("Anesth1", "Anesth1Name"), doctorName("Anesth2", "Anesth2Name"),
            nurseName("CnurseID1", "CNurse1"),    nurseName("CnurseID2", "CNurse2"),
            nurseName("SnurseID1", "SNurse1"),    nurseName("SnurseID2", "SNurse2"),
            nurseName("Nurse3", "Nurse3Name")};
}

namespace {

QDateTime requiredDateTime(const QString &text)
{
    const std::optional<QDateTime> value = values::toDateTime(text.trimmed());
    if (!value)
        throw data::DbError(
            QStringLiteral("Conversion failed when converting date and/or time from character "
                           "string."));
    return *value;
}

// A time as stored: with the day it came with, or on the operation's date when it came alone
// (a trailing blank is ignored); Null when none is given.
QVariant timeOnItsDay(const QVariant &given, const QDate &operationDate)
{
    if (given.typeId() == QMetaType::QDateTime)
        return given;
    const QString text = given.toString().trimmed();
    if (!given.isValid() || given.isNull() || text.isEmpty())
        return QVariant();
    const QDateTime value = requiredDateTime(text);
    if (value.date() == values::zeroDate() || value.date() == QDate(1900, 1, 1))
        return QDateTime(operationDate, value.time());
    return value;
}

// The stored value of a position: dates and times as date-times (one ISO form), the operation
// date at midnight, a time with its own day; texts as given, Null as Null.
QVariant storedValue(const RecordSaveLayout &layout, const ProcArgs &args, int i,
                     const QDate &operationDate)
{
    const auto among = [i](std::span<const int> positions) {
        return std::find(positions.begin(), positions.end(), i) != positions.end();
    };
    if (among(layout.dateTimes))
        return requiredDateTime(args.text(i));
    if (i == 13)
        return QDateTime(operationDate, QTime(0, 0));
    if (among(layout.times))
        return timeOnItsDay(args.value(i), operationDate);
    return args.isNull(i) ? QVariant() : QVariant(args.text(i));
}

} // namespace

data::Recordset saveOperationRecord(ProcedureContext &context, const data::Params &params,
                                    const RecordSaveLayout &layout)
{
    if (params.size() != qsizetype(layout.columns.size()))
        throw data::DbError(QStringLiteral("Procedure or function %1 expects %2 arguments.")
                                .arg(layout.procedure)
                                .arg(layout.columns.size()));
    const ProcArgs args(params);
    const QDate operationDate = requiredDateTime(args.text(13)).date();
    QStringList columns;
    data::Params values;
    for (int i = 0; i < int(layout.columns.size()); ++i) {
        if (!layout.columns[i])
            continue;
        columns << QString::fromLatin1(layout.columns[i]);
        values << storedValue(layout, args, i, operationDate);
    }
    qlonglong number = args.integer(30);
    if (number != 0) {
        // The record is the admission's own: a number of another admission's record writes
        // nothing.
        values << number << args.trimmed(1);
        if (context.execute(QStringLiteral("UPDATE ") + layout.table + QStringLiteral(" SET ")
                                + columns.join(QStringLiteral(" = ?, "))
                                + QStringLiteral(" = ? WHERE OperatingNum = ? AND IDNUM = ?"),
                            values)
            != 1)
            throw data::DbError(layout.missing);
    } else {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        context.execute(QStringLiteral("INSERT INTO ") + layout.table + QStringLiteral(" (")
                            + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                            + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                        values);
        number = insertedIdentity(context);
    }
    return data::Recordset({QStringLiteral("OperatingNum")}, {{number}});
}

namespace {

QString detailsStatement()
{
    static const QString sql = [] {
        QStringList names = teamNames();
        names << doctorName("AROD", "ARODoctor") << nurseName("AsstNurseID1", "AsstNurse1")
              << nurseName("AsstNurseID2", "AsstNurse2");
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

// The columns of Save_DRChart's positions 1-47; position 31 is the record's number (the key).
const char *const headColumns[47] = {"HospNum",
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
                                     "PF",
                                     "ot",
                                     "PatientType",
                                     "StationID",
                                     "REFNUM",
                                     nullptr,
                                     "OperationTime",
                                     "AnesthesiaTime",
                                     "AROD",
                                     "Remarks",
                                     "PHICCODE",
                                     "PatientIn",
                                     "PatientOut",
                                     "ORNumber",
                                     "Opfindings",
                                     "Anesth1",
                                     "Anesth2",
                                     "Nurse3",
                                     "CNOthers",
                                     "SNOthers",
                                     "RVSUnit",
                                     "OtherSurgeons"};

} // namespace

std::span<const char *const> chartHeadColumns()
{
    return headColumns;
}

namespace {

// The time of the save; cutting, closing, the hidden operation time, anaesthesia, time in and out.
const int headDateTimes[] = {2};
const int headTimes[] = {14, 15, 31, 32, 36, 37};

// Save_DRChart (47 values, texts but the operating number at 31): the head of an operation
// record. Dates come as "mm/dd/yyyy", the time of the save as "mm/dd/yyyy hh:mm:ss AM/PM", times
// as "mm/dd/yyyy hh:mm:ss AM/PM", or as "hh:mm:ss AM/PM" on the operation's date (a trailing
// blank is ignored), or Null for none; a Null text stays Null. A number other than 0 updates
// that record of the admission (position 2), else it is refused. Answers one row, OperatingNum.
data::Recordset saveDRChart(ProcedureContext &context, const data::Params &params)
{
    static const RecordSaveLayout layout {QStringLiteral("Save_DRChart"),
                                          QStringLiteral("STATION..tbDRChart"),
                                          headColumns,
                                          headDateTimes,
                                          headTimes,
                                          QStringLiteral("The operation record does not exist.")};
    return saveOperationRecord(context, params, layout);
}

// sp_OR_GetSpongeRecords (hospital number, admission, reference, operating number): the sponge
// rows of that record of the admission in entry order, with the nine fields of the grid and the
// two counters (the window shows them, so that a save writes back what was stored).
data::Recordset getSpongeRecords(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    bool ok = false;
    const qlonglong number = args.trimmed(3).toLongLong(&ok);
    return context.open(
        QStringLiteral("SELECT EntryNum, Sponge, InitialCount, FirstCountOnTable, "
                       "FirstCountOnFloor, FirstCountTotal, SecondCountOnTable, "
                       "SecondCountOnFloor, SecondCountTotal, CounterStaff1, CounterStaff2 FROM "
                       "STATION..tbORSpongeCount WHERE "
                       "IDNum = ? AND OperatingNum = ? ORDER BY EntryNum"),
        {args.trimmed(1), ok ? number : -1});
}

// sp_OR_SaveSpongeCount (hospital number, admission, reference, sponge, the seven counts, the
// two counters, procedure, entry number, operating number): writes one sponge row, keyed by
// admission, operating number and entry number; a second save of the same entry rewrites it.
// Counts and numbers must be whole numbers.
data::Recordset saveSpongeCount(ProcedureContext &context, const data::Params &params)
{
    if (params.size() != 16)
        throw data::DbError(
            QStringLiteral("Procedure or function sp_OR_SaveSpongeCount expects 16 arguments."));
    const ProcArgs args(params);
    data::Params values {args.text(0), args.trimmed(1), args.text(2), args.text(3)};
    for (int i = 4; i <= 10; ++i)
        values << args.integer(i);
    // A counter sent as Null (never given) stays Null.
    values << args.value(11) << args.value(12) << args.text(13);
    const data::Params key {args.trimmed(1), args.integer(15), args.integer(14)};
    const QString set = QStringLiteral(
        "UPDATE STATION..tbORSpongeCount SET HospNum = ?, RefNum = ?, Sponge = ?, InitialCount = "
        "?, FirstCountOnTable = ?, FirstCountOnFloor = ?, FirstCountTotal = ?, "
        "SecondCountOnTable = ?, SecondCountOnFloor = ?, SecondCountTotal = ?, CounterStaff1 = "
        "?, CounterStaff2 = ?, ProcedureID = ? WHERE IDNum = ? AND OperatingNum = ? AND "
        "EntryNum = ?");
    data::Params updated = values;
    updated.remove(1); // the admission is part of the key
    updated << key;
    if (context.execute(set, updated) > 0)
        return {};
    values << args.integer(14) << args.integer(15);
    context.execute(
        QStringLiteral("INSERT INTO STATION..tbORSpongeCount (HospNum, IDNum, RefNum, Sponge, "
                       "InitialCount, FirstCountOnTable, FirstCountOnFloor, FirstCountTotal, "
                       "SecondCountOnTable, SecondCountOnFloor, SecondCountTotal, CounterStaff1, "
                       "CounterStaff2, ProcedureID, EntryNum, OperatingNum) VALUES (?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        values);
    return {};
}

} // namespace

void registerStationOrRecordProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..Get_DRChartDetails"), getDRChartDetails);
    registry.add(QStringLiteral("STATION..Save_DRChart"), saveDRChart);
    registry.add(QStringLiteral("STATION..sp_OR_GetSpongeRecords"), getSpongeRecords);
    registry.add(QStringLiteral("STATION..sp_OR_SaveSpongeCount"), saveSpongeCount);
}

} // namespace database
