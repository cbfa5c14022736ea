// Stand-ins called by the medication returns and the posted list: the unit amount of an issued
// line, the station's return record and the credit memo's print lines.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "database/procedures/stand_in_rows.h"
#include "platform/values/decimal.h"

#include <optional>

namespace database {

namespace {

// An item's name as the memo prints it.
QString itemDescription(ProcedureContext &context, const QString &itemId)
{
    const data::Recordset item = context.open(
        QStringLiteral("SELECT CONCAT(RTRIM(DrugName), ' ', RTRIM(Description)) AS Name "
                       "FROM INVENTORY..tbInvMaster WHERE ItemID = ?"),
        {itemId});
    return item.eof() ? QString() : item.text(QStringLiteral("Name")).trimmed();
}

// INVENTORY..Pharma_GetActualAmount (charge slip, item): Amount, the unit amount of the item's
// first issue line on that slip, as money (four places, cut as the server cuts money divided
// by a count). No row when the slip has none (or it issued nothing). The division is exact
// here: SQLite has no money type, and the line's amount divided there would take the places
// of its digits.
data::Recordset getActualAmount(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const data::Recordset line = context.open(
        QStringLiteral("SELECT TOP 1 Amount, Quantity FROM INVENTORY..tbInvStockCard "
                       "WHERE RefNum = ? AND ItemID = ? AND ISNULL(TransType, '') = '' "
                       "AND Quantity <> 0 ORDER BY StockCardID"),
        {args.trimmed(0), args.trimmed(1)});
    const QString column = QStringLiteral("Amount");
    if (line.eof())
        return noRow(column);
    const QVariant amount = line.field(column);
    const std::optional<values::Decimal> total = values::Decimal::fromVariant(amount);
    const std::optional<values::Decimal> quantity
        = values::Decimal::fromVariant(line.field(QStringLiteral("Quantity")));
    if (amount.isNull() || !total || !quantity || quantity->isZero())
        return oneRow(column, QVariant());
    const std::optional<values::Decimal> unit
        = values::Decimal::checkedDivide(*total, *quantity, 4);
    return oneRow(column, unit ? QVariant(unit->toDouble()) : QVariant());
}

// INVENTORY..Pharma_GetCMPrint (admission, credit memo): the memo's credit lines on the stock
// card, in their order: ItemID, Quantity (negative, as credited), Amount (what the memo credits,
// positive as the memo prints it), RefNum (the charge slip), QtyIssued (what the slip issued of
// the item, as the return recorded it), Description (the item's name, or what the line stored),
// DispenserName and Encoder (the names of who posted and who entered it). No row for an unknown
// memo.
data::Recordset getCMPrint(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral(
            "SELECT S.ItemID, S.Quantity, ABS(S.Amount) AS Amount, S.RefNum, "
            "ISNULL(S.QtyIssued, 0) AS QtyIssued, "
            "CASE WHEN M.ItemID IS NULL THEN ISNULL(S.Description, '') "
            "ELSE CONCAT(RTRIM(M.DrugName), ' ', RTRIM(M.Description)) END AS Description, "
            "CASE WHEN D.EmployeeID IS NULL THEN ISNULL(S.UserID, '') "
            "ELSE CONCAT(D.LastName, ', ', D.FirstName) END AS DispenserName, "
            "CASE WHEN E.EmployeeID IS NULL THEN ISNULL(S.EncoderID, '') "
            "ELSE CONCAT(E.LastName, ', ', E.FirstName) END AS Encoder "
            "FROM INVENTORY..tbInvStockCard S "
            "LEFT JOIN INVENTORY..tbInvMaster M ON M.ItemID = S.ItemID "
            "LEFT JOIN PASSWORD..tbPasswordMain D ON D.EmployeeID = S.UserID "
            "LEFT JOIN PASSWORD..tbPasswordMain E ON E.EmployeeID = S.EncoderID "
            "WHERE S.IDNum = ? AND S.CreditMemoNum = ? AND S.TransType = 'C' "
            "ORDER BY S.StockCardID"),
        {args.trimmed(0), args.trimmed(1)});
}

// STATION..sp_Nurse_Save_CreditMemo_CommunicationFile (hospital number, admission, revenue,
// item, quantity issued, quantity returned, amount, charge slip, credit memo, unused, user,
// station): the return as a processed row of tbNurseCommunicationFile (negative quantity and
// amount, the slip in ReferenceNum, the memo in RequestNum) and the memo's print line of the
// item. No rows.
data::Recordset saveCreditMemoCommunicationFile(ProcedureContext &context,
                                                const data::Params &params)
{
    const ProcArgs args(params);
    const QString item = args.trimmed(3);
    const QString description = itemDescription(context, item);
    const QDateTime now = context.now();
    context.execute(
        QStringLiteral("INSERT INTO STATION..tbNurseCommunicationFile (RequestNum, ReferenceNum, "
                       "HospNum, IDNum, RevenueID, ItemID, Description, Quantity, Amount, "
                       "RequestDate, UserID, Remarks, StationID, RecordStatus, ProcessBy, "
                       "ProcessDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'RETURNED', ?, 'X', "
                       "?, ?)"),
        {args.trimmed(8), args.trimmed(7), args.trimmed(0), args.trimmed(1), args.trimmed(2), item,
         description, -args.number(5), -args.number(6), now, args.trimmed(10), args.trimmed(11),
         args.trimmed(10), now});
    context.execute(QStringLiteral("INSERT INTO INVENTORY..tbInvCMPrint (CreditMemoNum, IDNum, "
                                   "UserID, Description, Quantity, Amount, ChargeSlip, QtyIssued, "
                                   "TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {args.trimmed(8), args.trimmed(1), args.trimmed(10), description.left(90),
                     args.number(5), args.number(6), args.trimmed(7), int(args.number(4)), now});
    return {};
}

} // namespace

void registerReturnsCreditMemoProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("INVENTORY..Pharma_GetActualAmount"), getActualAmount);
    registry.add(QStringLiteral("INVENTORY..Pharma_GetCMPrint"), getCMPrint);
    registry.add(QStringLiteral("STATION..sp_Nurse_Save_CreditMemo_CommunicationFile"),
                 saveCreditMemoCommunicationFile);
}

} // namespace database
