// Stand-ins called by the revenue look-ups (core): accounts-receivable codes, medicines not yet
// given, and the stock on hand of an item at a location.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"

namespace database {

namespace {

// sp_Get_ARCodes (revenue, module, kind): (ARCode); no row when none is set up.
data::Recordset arCodes(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(QStringLiteral("SELECT ARCode FROM BUILD_FILE..tbCoRevenueARCode "
                                       "WHERE RevenueID = ? AND ModuleID = ? AND Kind = ?"),
                        {args.trimmed(0), args.trimmed(1), args.trimmed(2)});
}

// Check_NotAdministeredMeds (admission, item, days): (Unused), the requests of the medicine from
// the last `days` days that are still pending or were issued, counted as not yet given; refuses
// days that are no whole number.
data::Recordset notAdministeredMeds(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const int days = args.integer(2);
    const QDateTime since(context.now().date().addDays(-days), QTime(0, 0));
    return context.open(QStringLiteral("SELECT COUNT(*) AS Unused "
                                       "FROM STATION..tbNurseCommunicationFile "
                                       "WHERE IDNum = ? AND ItemID = ? "
                                       "AND ISNULL(RecordStatus, '') IN ('', 'X') "
                                       "AND RequestDate >= ?"),
                        {args.trimmed(0), args.trimmed(1), since});
}

// Drug_Invent (location, item): the stock on hand; no row for an item the location does not
// keep.
data::Recordset drugInvent(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock "
                                       "WHERE LocationID = ? AND ItemID = ?"),
                        {args.trimmed(0), args.trimmed(1)});
}

} // namespace

void registerCoreRevenueLookupProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Get_ARCodes"), arCodes);
    registry.add(QStringLiteral("STATION..Check_NotAdministeredMeds"), notAdministeredMeds);
    registry.add(QStringLiteral("INVENTORY..Drug_Invent"), drugInvent);
}

} // namespace database
