// STATION procedures of the operating-room nurses' record: the read of one record with the
// names of its staff and procedure, and the write of the record.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "database/procedures/station_or_names.h"

#include <algorithm>
#include <array>

namespace database {

namespace {

// The stored column of each of the 49 positions: those of Save_DRChart's first 45 the nurses'
// record keeps (not the fee, technique, hidden time, AROD, PHIC code and findings), then its own
// four.
const std::array<const char *, 49> saveColumns = [] {
    std::array<const char *, 49> columns {};
    std::copy_n(chartHeadColumns().begin(), 45, columns.begin());
    for (int lacking : {25, 26, 31, 33, 35, 39})
        columns[lacking] = nullptr;
    const char *const own[]
        = {"OtherSurgeons", "OperationDateEnd", "OperationDescription", "AnesOthers"};
    std::copy(std::begin(own), std::end(own), columns.begin() + 45);
    return columns;
}();

// The time of the save and the date the operation ended; the times of cutting, closing,
// anaesthesia, patient in and out.
const int saveDateTimes[] = {2, 46};
const int saveTimes[] = {14, 15, 32, 36, 37};

// sp_Save_ORDiagnosis (49 values, texts but the operating number at 31). Answers one row,
// OperatingNum.
data::Recordset saveORDiagnosis(ProcedureContext &context, const data::Params &params)
{
    static const RecordSaveLayout layout {QStringLiteral("sp_Save_ORDiagnosis"),
                                          QStringLiteral("STATION..tbORMasterFile"),
                                          saveColumns,
                                          saveDateTimes,
                                          saveTimes,
                                          QStringLiteral("The nurses' record does not exist.")};
    return saveOperationRecord(context, params, layout);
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
              .arg(teamNames().join(QStringLiteral(", ")));
    return context.open(sql, {args.trimmed(0), args.trimmed(1), args.integer(2)});
}

} // namespace

void registerStationOrChartProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Get_ORDiagnosis"), getORDiagnosis);
    registry.add(QStringLiteral("STATION..sp_Save_ORDiagnosis"), saveORDiagnosis);
}

} // namespace database
