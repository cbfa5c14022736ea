// Stand-ins of the inventory catalogue that the charge and request windows price and flag
// items by.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"

namespace database {

namespace {

// sp_Get_CompanyPrice (item, location or item class "20"/"21"): (CompanyPrice), the item's price
// for patients billed to a company account, at the location or, for a class, at the first of
// its locations; no row when it has none.
data::Recordset companyPrice(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral("SELECT TOP 1 C.CompanyPrice FROM INVENTORY..tbInvCompanyPrice C "
                       "LEFT OUTER JOIN INVENTORY..tbInvItemProfile P ON P.ItemID = C.ItemID "
                       "WHERE C.ItemID = ? AND (C.LocationID = ? OR P.ItemClass = ?) "
                       "ORDER BY CASE WHEN C.LocationID = ? THEN 0 ELSE 1 END, C.LocationID"),
        {args.trimmed(0), args.trimmed(1), args.trimmed(1), args.trimmed(1)});
}

// CheckHAlertRefrigerated (item): (HighAlert, Refrigerated) of an item with a profile; no row
// for any other code.
data::Recordset highAlertRefrigerated(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(QStringLiteral("SELECT ISNULL(HighAlert, 0) AS HighAlert, "
                                       "ISNULL(Refrigerated, 0) AS Refrigerated "
                                       "FROM INVENTORY..tbInvItemProfile WHERE ItemID = ?"),
                        {args.trimmed(0)});
}

} // namespace

void registerInventoryItemProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("INVENTORY..sp_Get_CompanyPrice"), companyPrice);
    registry.add(QStringLiteral("INVENTORY..CheckHAlertRefrigerated"), highAlertRefrigerated);
}

} // namespace database
