// Stand-ins called by the credit memos of the medication returns (core): the memo's print
// lines.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"

namespace database {

namespace {

// Pharma_EraseCM (user, admission, credit memo): removes the memo's print lines of the
// admission (INVENTORY..tbInvCMPrint); the stock-card credits of the memo stay. No recordset.
data::Recordset eraseCM(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    context.execute(QStringLiteral("DELETE FROM INVENTORY..tbInvCMPrint "
                                   "WHERE IDNum = ? AND CreditMemoNum = ?"),
                    {args.trimmed(1), args.trimmed(2)});
    return {};
}

// Pharma_AppendCM (user, credit memo, description, quantity, amount, charge slip, quantity
// issued, admission): one print line of the memo, dated by the server; refuses a quantity or
// amount that is no number. No recordset.
data::Recordset appendCM(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    context.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvCMPrint (CreditMemoNum, IDNum, "
                                   "UserID, Description, Quantity, Amount, ChargeSlip, QtyIssued, "
                                   "TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {args.trimmed(1), args.trimmed(7), args.trimmed(0), args.text(2),
                     args.number(3), args.number(4), args.trimmed(5), args.integer(6),
                     context.now()});
    return {};
}

} // namespace

void registerCoreCreditMemoProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("INVENTORY..Pharma_EraseCM"), eraseCM);
    registry.add(QStringLiteral("INVENTORY..Pharma_AppendCM"), appendCM);
}

} // namespace database
