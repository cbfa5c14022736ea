// Stand-ins of the CDF balance: the billing lines of an admission or visit with their revenue's
// classification, and the CDF already utilised by a hospital number.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"

namespace database {

namespace {

QString transactionsOf(const QString &table)
{
    return QStringLiteral("SELECT B.RevenueID, B.ItemID, B.Amount, R.DRCR AS DrCr, R.LGRP "
                          "FROM BILLING..%1 B LEFT OUTER JOIN BUILD_FILE..tbCoRevenueCode R "
                          "ON R.RevenueID = B.RevenueID WHERE B.IDNum = ? ORDER BY B.BillID")
        .arg(table);
}

// billing..sp_billing_search_for_patient_transactions_Torvex (admission, unused): the lines of
// the admission's bill, oldest first: (RevenueID, ItemID, Amount, DrCr, LGRP); a revenue the
// catalogue lacks gives Null classifications.
data::Recordset admissionTransactions(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(transactionsOf(QStringLiteral("tbBillDailyBill")), {args.trimmed(0)});
}

// billing..sp_billing_search_for_patient_transactions_Torvex_Consolidated (unused, visit): the
// same for an outpatient or emergency visit's bill.
data::Recordset visitTransactions(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(transactionsOf(QStringLiteral("tbBillOPDailyOut")), {args.trimmed(1)});
}

// Billing..sp_Pars_Get_UtilizedCDF (hospital number): one row (Amount), the CDF utilised so far
// (0 when none).
data::Recordset utilizedCDF(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(QStringLiteral("SELECT ISNULL(SUM(UtilizedAmount), 0) AS Amount FROM "
                                       "BILLING..tbParsCDFTransaction WHERE HospNum = ?"),
                        {args.trimmed(0)});
}

} // namespace

void registerBillingCdfProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("BILLING..sp_billing_search_for_patient_transactions_Torvex"),
                 admissionTransactions);
    registry.add(
        QStringLiteral("BILLING..sp_billing_search_for_patient_transactions_Torvex_Consolidated"),
        visitTransactions);
    registry.add(QStringLiteral("BILLING..sp_Pars_Get_UtilizedCDF"), utilizedCDF);
}

} // namespace database
