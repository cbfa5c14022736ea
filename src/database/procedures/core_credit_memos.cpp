// Stand-ins called by the credit memos of the medication returns (core): the memo's lines on the
// stock card.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"

namespace database {

namespace {

// Pharma_EraseCM (user, admission, credit memo): removes the memo's lines of the admission; no
// recordset.
data::Recordset eraseCM(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    context.execute(QStringLiteral("DELETE FROM INVENTORY..tbInvStockCard "
                                   "WHERE IDNum = ? AND CreditMemoNum = ?"),
                    {args.value(1), args.value(2)});
    return {};
}

// Pharma_AppendCM (user, credit memo, description, quantity, amount, charge slip, quantity
// issued, admission): one line of the memo, referring to the credited charge, dated by the
// server; refuses a quantity or amount that is no number. No recordset.
data::Recordset appendCM(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    context.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvStockCard "
                                   "(IDNum, RefNum, CreditMemoNum, Description, Quantity, Amount, "
                                   "TransDate, UserID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {args.value(7), args.value(5), args.value(1), args.value(2), args.number(3),
                     args.number(4), context.now(), args.value(0)});
    return {};
}

} // namespace

void registerCoreCreditMemoProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("INVENTORY..Pharma_EraseCM"), eraseCM);
    registry.add(QStringLiteral("INVENTORY..Pharma_AppendCM"), appendCM);
}

} // namespace database
