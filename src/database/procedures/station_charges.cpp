// Stand-ins of the Post Charges window: the list of the charges a station entered for an
// admission, the charge lines and their reversals, the print buffer of the charge slip, and the
// oxygen, supervisor and bill-adjustment records of a posting or revoke.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"

namespace database {

namespace {

QString billTable(const QString &idNum)
{
    return idNum.endsWith(QLatin1Char('B'), Qt::CaseInsensitive)
        ? QStringLiteral("BILLING..tbBillOPDailyOut")
        : QStringLiteral("BILLING..tbBillDailyBill");
}

// A return's bill line stands under its credit memo's number, so a slip line's returns are read
// from the stock card, where they stand under the slip (kind "C", the stock's location).
const char *const returnedUnderSlips
    = "SELECT RefNum, ItemID, LocationID, SUM(Quantity) AS Qty, SUM(Amount) AS Amount "
      "FROM INVENTORY..tbInvStockCard WHERE IDNum = ? AND TransType = 'C' "
      "AND ISNULL(LocationID, '') <> '' GROUP BY RefNum, ItemID, LocationID";

// List_All_DRCharges (hospital number, admission, station): one row per department, item and
// slip of the station's bill lines of the admission (the outpatient bill for a number ending in
// "B"), with what is left of it: the posting less its reversals and the returns of its stock (a
// line taken back in full stays, at 0), newest first. A return's own bill line (under its credit
// memo) is not a line of its own. Fields by position: 0 admission, 1 department, 2 item,
// 3 description, 4 quantity, 5 amount, 6 slip, 7 date-time the line was posted (never that of its
// reversal), 8 user, 9 location, 10 package (a stock line's from its stock card), 11 dosage.
data::Recordset listAllDRCharges(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString idNum = args.trimmed(1);
    return context.open(
        QStringLiteral(
            "SELECT B.IDNum, B.RevenueID AS Dept, B.ItemID, MAX(B.Description) AS Description, "
            "SUM(B.Quantity) + ISNULL(MAX(R.Qty), 0) AS Qty, "
            "SUM(B.Amount) + ISNULL(MAX(R.Amount), 0) AS Amount, B.RefNum AS ChargeSlip, "
            "MIN(B.TransDate) AS TransDate, MAX(B.UserID) AS UserID, "
            "MAX(ISNULL(B.LocationID, '')) AS LocationID, "
            "MAX(CASE WHEN ISNULL(B.LocationID, '') <> '' THEN ISNULL(S.PackageID, '') "
            "ELSE ISNULL(B.PackageID, '') END) AS PackageID, "
            "MAX(ISNULL(B.DosageID, '')) AS DosageID "
            "FROM %1 B LEFT OUTER JOIN (SELECT RefNum, ItemID, MAX(ISNULL(PackageID, '')) AS "
            "PackageID FROM INVENTORY..tbInvStockCard WHERE IDNum = ? GROUP BY RefNum, ItemID) S "
            "ON S.RefNum = B.RefNum AND S.ItemID = B.ItemID "
            "LEFT OUTER JOIN (%2) R ON R.RefNum = B.RefNum AND R.ItemID = B.ItemID "
            "AND R.LocationID = B.LocationID "
            "WHERE B.IDNum = ? AND B.StationID = ? "
            "AND NOT (ISNULL(B.LocationID, '') <> '' AND ISNULL(B.TransType, '') = 'C') "
            "GROUP BY B.IDNum, B.RevenueID, B.ItemID, B.RefNum "
            "ORDER BY MAX(B.TransDate) DESC, B.RefNum DESC")
            .arg(billTable(idNum), QLatin1String(returnedUnderSlips)),
        {idNum, idNum, idNum, args.trimmed(2)});
}

// What is left of one slip line of the admission (item, slip, department): its bill lines (the
// posting and its reversals) and the returns of its stock.
struct SlipLineLeft
{
    double quantity = 0;
    double amount = 0;
};

SlipLineLeft slipLineLeft(ProcedureContext &context, const QString &idNum, const QString &item,
                          const QString &slip, const QString &dept)
{
    const data::Recordset left = context.open(
        QStringLiteral(
            "SELECT ISNULL(SUM(L.Quantity), 0) AS Quantity, ISNULL(SUM(L.Amount), 0) AS Amount "
            "FROM (SELECT Quantity, Amount FROM %1 WHERE IDNum = ? AND ItemID = ? AND RefNum = ? "
            "AND RevenueID = ? "
            "UNION ALL SELECT R.Qty, R.Amount FROM (%2) R WHERE R.RefNum = ? AND R.ItemID = ? "
            "AND R.LocationID IN (SELECT LocationID FROM %1 WHERE IDNum = ? AND ItemID = ? AND "
            "RefNum = ? AND RevenueID = ?)) L")
            .arg(billTable(idNum), QLatin1String(returnedUnderSlips)),
        {idNum, item, slip, dept, idNum, slip, item, idNum, item, slip, dept});
    return {left.field(0).toDouble(), left.field(1).toDouble()};
}

// Nurse_AppendCharging (hospital number, admission, item, amount, quantity, date-time,
// department, "X", user, description, patient type, "D", room, station, requesting doctor's
// code, slip, AR code, requesting doctor's name, package): one bill line of the admission (the
// outpatient bill for a number ending in "B"). No rows. Refuses an empty admission or slip.
data::Recordset appendCharging(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString idNum = args.trimmed(1);
    if (idNum.isEmpty() || args.trimmed(15).isEmpty())
        throw data::DbError(QStringLiteral("A charge line needs its admission and charge slip."));
    context.execute(
        QStringLiteral("INSERT INTO %1 (HospNum, IDNum, ItemID, Amount, Quantity, TransDate, "
                       "RevenueID, UserID, Description, PatientType, TransType, RoomID, "
                       "StationID, RequestDocCode, RefNum, ARCode, RequestDocName, PackageID, "
                       "LocationID, DosageID) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '')")
            .arg(billTable(idNum)),
        {args.trimmed(0), idNum, args.trimmed(2), args.number(3), args.number(4), args.dateTime(5),
         args.trimmed(6), args.trimmed(8), args.text(9), args.trimmed(10), args.trimmed(11),
         args.trimmed(12), args.trimmed(13), args.trimmed(14), args.trimmed(15), args.trimmed(16),
         args.text(17), args.trimmed(18)});
    return {};
}

// Whether taking back `quantity` and `amount` leaves less than nothing of the line (amounts to
// the cent).
bool takesBelowZero(const SlipLineLeft &left, double quantity, double amount)
{
    return left.quantity - quantity < -1e-9 || (amount > 0 && left.amount - amount < -0.005);
}

// Nurse_UpdateCharging (hospital number, admission, item, amount, quantity, date-time,
// department, user, patient type, "C", room, slip, AR code, approving supervisor, reason): the
// reversing line of a posted charge (amount and quantity negated, description, station and
// package of the posted line). No rows. Refuses a charge that was never posted, and a reversal
// of more than is left of it.
data::Recordset updateCharging(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString idNum = args.trimmed(1);
    const QString table = billTable(idNum);
    const data::Recordset posted = context.open(
        QStringLiteral("SELECT TOP 1 Description, StationID, PackageID, RequestDocCode, "
                       "RequestDocName FROM %1 WHERE IDNum = ? AND ItemID = ? AND RefNum = ? AND "
                       "RevenueID = ? ORDER BY BillID")
            .arg(table),
        {idNum, args.trimmed(2), args.trimmed(11), args.trimmed(6)});
    if (posted.eof())
        throw data::DbError(QStringLiteral("The charge to revoke was not found."));
    const SlipLineLeft left
        = slipLineLeft(context, idNum, args.trimmed(2), args.trimmed(11), args.trimmed(6));
    if (takesBelowZero(left, args.number(4), args.number(3)))
        throw data::DbError(QStringLiteral("The charge is already taken back; a reversal would "
                                           "take it below zero."));
    context.execute(
        QStringLiteral("INSERT INTO %1 (HospNum, IDNum, ItemID, Amount, Quantity, TransDate, "
                       "RevenueID, UserID, PatientType, TransType, RoomID, RefNum, ARCode, "
                       "ApprovedBy, Remarks, Description, StationID, PackageID, RequestDocCode, "
                       "RequestDocName, LocationID, DosageID) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', "
                       "'')")
            .arg(table),
        {args.trimmed(0),  idNum,
         args.trimmed(2),  -args.number(3),
         -args.number(4),  args.dateTime(5),
         args.trimmed(6),  args.trimmed(7),
         args.trimmed(8),  args.trimmed(9),
         args.trimmed(10), args.trimmed(11),
         args.trimmed(12), args.trimmed(13),
         args.text(14),    posted.field(0),
         posted.field(1),  posted.field(2),
         posted.field(3),  posted.field(4)});
    return {};
}

// sp_VerifyDR_Charges (admission, item, slip, department): always one row, Amount and Quantity,
// what is still charged for the item under the slip and department (its returns counted).
data::Recordset verifyDRCharges(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const SlipLineLeft left
        = slipLineLeft(context, args.trimmed(0), args.trimmed(1), args.trimmed(2), args.trimmed(3));
    return data::Recordset({QStringLiteral("Amount"), QStringLiteral("Quantity")},
                           {{left.amount, left.quantity}});
}

// sp_Nurse_Append_tbBillAdjustInfo (admission, location type, item, amount, supervisor,
// quantity, slip, remarks): one BILLING..tbBillAdjustInfo row. No rows.
data::Recordset appendBillAdjustInfo(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    context.execute(
        QStringLiteral("INSERT INTO BILLING..tbBillAdjustInfo (IDNum, LocationType, ItemID, "
                       "Amount, ApprovedBy, Quantity, RefNum, Remarks, TransDate, HostName) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {args.trimmed(0), args.trimmed(1), args.trimmed(2), args.number(3), args.trimmed(4),
         args.number(5), args.trimmed(6), args.text(7), context.now(), context.hostName()});
    return {};
}

// sp_Save_Oxygen_Monitoring (admission, slip, item, initial reading, last reading, quantity,
// amount, tank, user, station): the oxygen record of the slip and the tank's new reading in
// INVENTORY..tbCSROxygen, so the next look-up of the tank goes on from it. No rows.
data::Recordset saveOxygenMonitoring(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QDateTime now = context.now();
    context.execute(
        QStringLiteral("INSERT INTO STATION..tbDROxygenMonitoring (IDNum, RefNum, ItemID, "
                       "InitialR, LastR, Quantity, Amount, TankNum, UserID, StationID, TransDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {args.trimmed(0), args.trimmed(1), args.trimmed(2), args.number(3), args.number(4),
         args.trimmed(5), args.trimmed(6), args.trimmed(7), args.trimmed(8), args.trimmed(9), now});
    context.execute(QStringLiteral("INSERT INTO INVENTORY..tbCSROxygen (ItemID, TankNum, "
                                   "TransDate, InitialR, LastR) VALUES (?, ?, ?, ?, ?)"),
                    {args.trimmed(2), args.trimmed(7), now, args.number(3), args.number(4)});
    return {};
}

// sp_Save_Supervisor_Transaction (admission, department, item, supervisor, slip, remarks,
// price before editing, unit price, user): one audit row. No rows.
data::Recordset saveSupervisorTransaction(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    context.execute(
        QStringLiteral("INSERT INTO STATION..tbSupervisorTransaction (IDNum, RevenueID, ItemID, "
                       "SupervisorID, RefNum, Remarks, PriceBefore, UnitPrice, UserID, TransDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {args.trimmed(0), args.trimmed(1), args.trimmed(2), args.trimmed(3), args.trimmed(4),
         args.text(5), args.trimmed(6), args.trimmed(7), args.trimmed(8), context.now()});
    return {};
}

// sp_DR_SaveChargePrint (item, amount, quantity, department, description): one line of the
// calling workstation's print buffer. No rows.
data::Recordset saveChargePrint(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    context.execute(
        QStringLiteral("INSERT INTO STATION..tbDRChargePrint (HostName, ItemID, Amount, Quantity, "
                       "RevenueID, Description) VALUES (?, ?, ?, ?, ?, ?)"),
        {context.hostName(), args.trimmed(0), args.number(1), args.number(2), args.trimmed(3),
         args.text(4)});
    return {};
}

// sp_DR_ReprintChargeSlip (slip): the calling workstation's print buffer refilled with the
// slip's stock lines as they now stand (package lines included), one per item and location under
// the revenue of the location: a revoke is netted in and a line revoked whole left out. A return
// stays on the slip: it is credited under its credit memo. No rows.
data::Recordset reprintChargeSlip(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString host = context.hostName();
    context.execute(QStringLiteral("DELETE FROM STATION..tbDRChargePrint WHERE HostName = ?"),
                    {host});
    context.execute(
        QStringLiteral("INSERT INTO STATION..tbDRChargePrint (HostName, ItemID, Amount, Quantity, "
                       "RevenueID, Description) "
                       "SELECT ?, S.ItemID, SUM(S.Amount), SUM(S.Quantity), "
                       "(SELECT MIN(R.RevenueID) FROM BUILD_FILE..tbCoRevenueCode R "
                       "WHERE R.LocationID = S.LocationID), ISNULL(NULLIF(MAX(S.Description), ''), "
                       "(SELECT MAX(M.DrugName) FROM INVENTORY..tbInvMaster M "
                       "WHERE M.ItemID = S.ItemID)) "
                       "FROM INVENTORY..tbInvStockCard S WHERE S.RefNum = ? "
                       "AND ISNULL(S.TransType, '') <> 'C' "
                       "GROUP BY S.ItemID, S.LocationID HAVING SUM(S.Quantity) <> 0 "
                       "ORDER BY S.ItemID"),
        {host, args.trimmed(0)});
    return {};
}

} // namespace

void registerStationChargeProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..List_All_DRCharges"), listAllDRCharges);
    registry.add(QStringLiteral("STATION..Nurse_AppendCharging"), appendCharging);
    registry.add(QStringLiteral("STATION..Nurse_UpdateCharging"), updateCharging);
    registry.add(QStringLiteral("STATION..sp_VerifyDR_Charges"), verifyDRCharges);
    registry.add(QStringLiteral("STATION..sp_Nurse_Append_tbBillAdjustInfo"), appendBillAdjustInfo);
    registry.add(QStringLiteral("STATION..sp_Save_Oxygen_Monitoring"), saveOxygenMonitoring);
    registry.add(QStringLiteral("STATION..sp_Save_Supervisor_Transaction"),
                 saveSupervisorTransaction);
    registry.add(QStringLiteral("STATION..sp_DR_SaveChargePrint"), saveChargePrint);
    registry.add(QStringLiteral("STATION..sp_DR_ReprintChargeSlip"), reprintChargeSlip);
}

} // namespace database
