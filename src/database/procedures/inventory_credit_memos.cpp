// INVENTORY procedures of the medication returns: credit-memo lines on the stock card, and the
// stock on hand of an item at a location.
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"

namespace database {

namespace {

QVariant arg(const data::Params &params, int i)
{
    return i < params.size() ? params.at(i) : QVariant();
}

// Pharma_EraseCM (user, admission, credit memo): removes the memo's lines of the admission.
data::Recordset eraseCM(ProcedureContext &context, const data::Params &params)
{
    context.execute(QStringLiteral("DELETE FROM INVENTORY..tbInvStockCard "
                                   "WHERE IDNum = ? AND CreditMemoNum = ?"),
                    {arg(params, 1), arg(params, 2)});
    return {};
}

// Pharma_AppendCM (user, credit memo, description, quantity, amount, charge slip, quantity
// issued, admission): one line of the memo, referring to the credited charge.
data::Recordset appendCM(ProcedureContext &context, const data::Params &params)
{
    context.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard "
                                   "(IDNum, RefNum, CreditMemoNum, Description, Quantity, Amount, "
                                   "TransDate, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {arg(params, 7), arg(params, 5), arg(params, 1), arg(params, 2),
                     arg(params, 3).toDouble(), arg(params, 4).toDouble(), context.now(),
                     arg(params, 0)});
    return {};
}

// Drug_Invent (location, item): the stock on hand; no row for an item the location does not
// keep.
data::Recordset drugInvent(ProcedureContext &context, const data::Params &params)
{
    return context.open(QStringLiteral("SELECT OnHand FROM INVENTORY..tbInvLocationStock "
                                       "WHERE LocationID = ? AND ItemID = ?"),
                        {arg(params, 0).toString().trimmed(), arg(params, 1).toString().trimmed()});
}

} // namespace

void registerInventoryCreditMemoProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("INVENTORY..Pharma_EraseCM"), eraseCM);
    registry.add(QStringLiteral("INVENTORY..Pharma_AppendCM"), appendCM);
    registry.add(QStringLiteral("INVENTORY..Drug_Invent"), drugInvent);
}

} // namespace database
