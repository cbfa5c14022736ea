// Stand-ins of the inventory catalogue that the charge windows price items by.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"

namespace database {

namespace {

// sp_Get_CompanyPrice (item, location): (CompanyPrice), the item's price for patients billed to
// a company account; no row when the item has none at the location.
data::Recordset companyPrice(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(QStringLiteral("SELECT CompanyPrice FROM INVENTORY..tbInvCompanyPrice "
                                       "WHERE ItemID = ? AND LocationID = ?"),
                        {args.trimmed(0), args.trimmed(1)});
}

} // namespace

void registerInventoryItemProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("INVENTORY..sp_Get_CompanyPrice"), companyPrice);
}

} // namespace database
