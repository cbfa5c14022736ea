// Stand-ins of the Post Charges window: the list of the charges a station entered for an
// admission.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"

namespace database {

namespace {

// List_All_DRCharges (hospital number, admission, station): one row per department, item and
// slip of the station's bill lines of the admission (the outpatient bill for a number ending in
// "B"), with the net quantity and amount (a revoked line stays, at 0), newest first. Fields by
// position: 0 admission, 1 department, 2 item, 3 description, 4 quantity, 5 amount, 6 slip,
// 7 date-time, 8 user, 9 location, 10 package (a stock line's from its stock card), 11 dosage.
data::Recordset listAllDRCharges(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString idNum = args.trimmed(1);
    const QString bill = idNum.endsWith(QLatin1Char('B'))
        ? QStringLiteral("BILLING..tbBillOPDailyOut")
        : QStringLiteral("BILLING..tbBillDailyBill");
    return context.open(
        QStringLiteral(
            "SELECT B.IDNum, B.RevenueID AS Dept, B.ItemID, MAX(B.Description) AS Description, "
            "SUM(B.Quantity) AS Qty, SUM(B.Amount) AS Amount, B.RefNum AS ChargeSlip, "
            "MAX(B.TransDate) AS TransDate, MAX(B.UserID) AS UserID, "
            "MAX(ISNULL(B.LocationID, '')) AS LocationID, "
            "MAX(CASE WHEN ISNULL(B.LocationID, '') <> '' THEN ISNULL(S.PackageID, '') "
            "ELSE ISNULL(B.PackageID, '') END) AS PackageID, "
            "MAX(ISNULL(B.DosageID, '')) AS DosageID "
            "FROM %1 B LEFT OUTER JOIN (SELECT RefNum, ItemID, MAX(ISNULL(PackageID, '')) AS "
            "PackageID FROM INVENTORY..tbInvStockCard WHERE IDNum = ? GROUP BY RefNum, ItemID) S "
            "ON S.RefNum = B.RefNum AND S.ItemID = B.ItemID "
            "WHERE B.IDNum = ? AND B.StationID = ? "
            "GROUP BY B.IDNum, B.RevenueID, B.ItemID, B.RefNum "
            "ORDER BY MAX(B.TransDate) DESC, B.RefNum DESC")
            .arg(bill),
        {idNum, idNum, args.trimmed(2)});
}

} // namespace

void registerStationChargeProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..List_All_DRCharges"), listAllDRCharges);
}

} // namespace database
