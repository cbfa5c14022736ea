/*
 * Turns rows of a charge grid into database writes and takes posted lines back. A row is first
 * read into a plain record of texts, which then goes to the drug item component as a stock-card
 * line or to a stored procedure as a charge line. A revoke goes the other way: inside one
 * transaction it reads what is left of the posted line and writes a reversal of just that. Listing
 * and revoking both subtract the returns that carry no stock-card credit, so both work from what a
 * line still holds. The single writes open no transaction of their own and rely on the caller's.
 */
#include "charges/charge_writes.h"

#include "charges/charge_row.h"
#include "components/drug_item.h"
#include "core/app_state.h"
#include "core/rates_charges.h"
#include "core/revenue_lookups.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/flex_grid.h"

namespace charges {

namespace {

components::DrugItemLib::clsDrug &drugComponent()
{
    return core::app().DrugItem.require<components::DrugItemLib::clsDrug>("drug item component");
}

// The negative stock movement of what is left of a posted stock line, its bill-adjustment note
// and the new line's package tag.
void reverseStockLine(const ChargePosting &posting, const data::Recordset &posted,
                      const SlipLineLeft &left, const QString &locationType)
{
    const core::AppState &state = core::app();
    const QString item = posted.field(QStringLiteral("ItemID")).toString();
    const QString slip = posted.field(QStringLiteral("ChargeSlip")).toString();
    components::DrugItemLib::StockCardLine movement;
    movement.HospNum = posting.HospNum;
    movement.IDNum = posting.IDNum;
    movement.ItemID = item;
    movement.TransDate = posting.TransDate;
    movement.RefNum = slip;
    // Both figures change sign so that the movement cancels what is left: 3 units worth 150.00 go
    // in as -3 and -150.00.
    movement.Quantity = -left.Quantity;
    movement.Amount = -left.Amount;
    movement.UserID = posting.UserID;
    movement.DosageID = posted.field(QStringLiteral("DosageID")).toString();
    movement.LocationID = posted.field(QStringLiteral("LocationID")).toString();
    movement.RoomID = posting.Room;
    movement.LocationType = locationType;
    movement.LocationType2 = locationType;
    // AppendStockLine leaves this field unset. ChargesEntered picks out stock cards by an empty
    // TransType, so the value set here matters to that query.
    movement.TransType = QStringLiteral("D");
    movement.PatientType = posting.PatientType;
    movement.StationID = posting.StationID;
    drugComponent().Drug.AppendStockCard(movement);
    // The note repeats the negated figures of the movement, amount ahead of quantity. Supervisor
    // and remarks are read from the application state at this moment, so the validation must have
    // filled them before the revoke starts.
    core::db().call(QStringLiteral("Station..sp_Nurse_Append_tbBillAdjustInfo"),
                    {posting.IDNum.trimmed(), locationType, item.trimmed(), -left.Amount,
                     state.SupervisorUserID.trimmed(), -left.Quantity, slip,
                     state.ValidationRemarks.trimmed()});
    // Has to follow the stock-card append, because the tagging searches for the untagged line that
    // the append wrote. A line posted without a package passes an empty text, and nothing is
    // tagged.
    TagPackageLine(posting.IDNum, item, slip, posted.text(QStringLiteral("PackageID")));
}

// The reversing charge line of what is left of any other posted line.
void reverseChargeLine(const ChargePosting &posting, const data::Recordset &posted,
                       const SlipLineLeft &left, const QString &room, const QString &date)
{
    const core::AppState &state = core::app();
    const QString dept = posted.field(QStringLiteral("Dept")).toString();
    // The figures go in without a change of sign, unlike those of reverseStockLine, and as text.
    // The slip of the posted line goes along, which ties the reversal to it.
    core::db().call(QStringLiteral("STATION..Nurse_UpdateCharging"),
                    {posting.HospNum, posting.IDNum,
                     posted.field(QStringLiteral("ItemID")).toString(),
                     values::numberText(left.Amount), values::numberText(left.Quantity), date, dept,
                     posting.UserID, posting.PatientType, QStringLiteral("C"), room,
                     posted.field(QStringLiteral("ChargeSlip")).toString(),
                     core::GetARCode(dept, QStringLiteral("DR"), QStringLiteral("2")),
                     state.SupervisorUserID.trimmed(), state.ValidationRemarks.trimmed()});
}

} // namespace

QString ServerTimeText()
{
    return values::format(core::app().ServerDateTime, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
}

ChargeLine ChargeLineAt(const widgets::FlexGrid &grid, int row)
{
    // Only the column is checked against the grid; the row is taken as given, so the caller must
    // pass one that exists.
    const auto at = [&](int col) {
        return col < grid.cols() ? grid.textMatrix(row, col) : QString();
    };
    ChargeLine line;
    line.Dept = at(ColDept);
    line.Item = at(ColItem);
    line.Description = at(ColDescription);
    line.Qty = at(ColQty);
    line.UnitPrice = at(ColUnitPrice);
    line.Amount = at(ColAmount);
    line.Location = at(ColLocation);
    line.ARCode = at(ColARCode);
    line.PriceBefore = at(ColPriceBefore);
    line.OxygenMark = at(ColOxygenMark);
    line.InitialPSI = at(ColInitialPSI);
    line.LastPSI = at(ColLastPSI);
    line.Tank = at(ColTank);
    line.Package = at(ColPackage);
    line.Dosage = at(ColDosage);
    return line;
}

QString LocationTypes::of(const QString &location)
{
    // Answers are kept under the location text exactly as passed, so the same code with an extra
    // blank is looked up and stored separately. An entry stays until clear() is called.
    auto found = m_types.constFind(location);
    if (found == m_types.constEnd())
        found = m_types.insert(location,
                               core::GetInventoryType(location) == u"C" ? QStringLiteral("CS")
                                                                        : QStringLiteral("PH"));
    return *found;
}

void AppendStockLine(const ChargePosting &posting, const ChargeLine &line, const QString &slip,
                     const QString &locationType)
{
    // The typed texts of quantity and amount become numbers here and keep their sign;
    // reverseStockLine fills the same record with negated figures.
    components::DrugItemLib::StockCardLine card;
    card.HospNum = posting.HospNum;
    card.IDNum = posting.IDNum;
    card.ItemID = line.Item;
    card.TransDate = posting.TransDate;
    card.RefNum = slip;
    card.Quantity = values::val(line.Qty);
    card.Amount = values::val(line.Amount);
    card.UserID = posting.UserID;
    card.DosageID = line.Dosage;
    card.LocationID = line.Location;
    card.RoomID = posting.Room;
    card.LocationType = locationType;
    card.LocationType2 = locationType;
    card.PatientType = posting.PatientType;
    card.StationID = posting.StationID;
    // The entry refused a quantity above the stock; the write holds to it as well.
    card.KeepOnHand = core::app().HospitalSettings.AllowZeroOnHand;
    drugComponent().Drug.AppendStockCard(card);
}

// Tags two tables in turn, the stock card and then the bill. The bill table follows from the last
// letter of the admission number, in either case: 1234B or 1234b goes to tbBillOPDailyOut, 1234 to
// tbBillDailyBill.
void TagPackageLine(const QString &idNum, const QString &item, const QString &slip,
                    const QString &package)
{
    if (package.isEmpty())
        return;
    data::Connection &db = core::db();
    // Only lines without a package match, so a line of the same item and slip that was tagged
    // earlier keeps its package.
    const data::Recordset found = db.open(
        QStringLiteral("Select SequenceNumber From INVENTORY..tbInvStockcard  Where IDNum = ? and "
                       "ItemId = ? and RefNum = ? and Isnull(PackageID,'') = ''"),
        {idNum.trimmed(), item.trimmed(), slip.trimmed()});
    // Zero stands for "no such line". The method then ends before the bill is touched, so the bill
    // is never tagged without its stock card.
    const qint64 sequence = found.eof() ? 0 : found.field(0).toLongLong();
    if (sequence == 0)
        return;
    // The sequence number counts the lines of one slip, so the slip and admission bound it.
    db.execute(QStringLiteral("Update INVENTORY..tbInvStockcard Set PackageID = ? Where "
                              "SequenceNumber = ? and RefNum = ? and IDNum = ?"),
               {package, sequence, slip.trimmed(), idNum.trimmed()});
    // The bill line the drug component wrote with it, the newest untagged one of the item under
    // the slip in this transaction, carries the package too.
    const QString bill = idNum.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive)
        ? QStringLiteral("BILLING..tbBillOPDailyOut")
        : QStringLiteral("BILLING..tbBillDailyBill");
    // The single arg() call fills both places of %1 with the table name, while the values stay
    // bound parameters. When the inner query finds no untagged line with a location, MAX gives
    // NULL and no row is updated.
    db.execute(QStringLiteral("UPDATE %1 SET PackageID = ? WHERE BillID = (SELECT MAX(BillID) "
                              "FROM %1 WHERE IDNum = ? AND ItemID = ? AND RefNum = ? AND "
                              "ISNULL(PackageID, '') = '' AND ISNULL(LocationID, '') <> '')")
                   .arg(bill),
               {package, idNum.trimmed(), item.trimmed(), slip.trimmed()});
}

void SaveChargePrintLine(const ChargeLine &line)
{
    core::db().call(QStringLiteral("STATION..sp_DR_SaveChargePrint"),
                    {line.Item, line.Amount, line.Qty, line.Dept, line.Description});
}

void AppendChargeLine(const ChargePosting &posting, const ChargeLine &line, const QString &slip)
{
    // The values are matched by position, amount ahead of quantity. Both go as the text of their
    // cells, without the conversion to numbers that AppendStockLine makes.
    core::db().call(QStringLiteral("STATION..Nurse_AppendCharging"),
                    {posting.HospNum, posting.IDNum, line.Item, line.Amount, line.Qty,
                     posting.TransDate, line.Dept, QStringLiteral("X"), posting.UserID,
                     line.Description, posting.PatientType, QStringLiteral("D"), posting.Room,
                     posting.ChargeStation, posting.DoctorCode, slip.trimmed(),
                     line.ARCode.trimmed(), posting.DoctorName, line.Package.trimmed()});
}

void SaveOxygenReading(const ChargePosting &posting, const ChargeLine &line, const QString &slip)
{
    // Both conditions must hold: the trimmed department is exactly OX, case included, and the mark
    // counts as more than 0. A mark of 1 saves a reading, a mark of 0 does not.
    if (line.Dept.trimmed() != u"OX" || !(values::val(line.OxygenMark.trimmed()) > 0))
        return;
    core::db().call(QStringLiteral("STATION..sp_Save_Oxygen_Monitoring"),
                    {posting.IDNum.trimmed(), slip, line.Item.trimmed(),
                     values::val(line.InitialPSI.trimmed()), values::val(line.LastPSI.trimmed()),
                     line.Qty.trimmed(), line.Amount.trimmed(), line.Tank.trimmed(), posting.UserID,
                     QStringLiteral("DR")});
}

// Combines two reads in memory: the procedure's list and the uncredited returns of the admission,
// matched by slip and item. The list comes back as read when it is empty or when no returns are
// found.
data::Recordset ChargesEntered(const QString &hospNum, const QString &idNum, const QString &station)
{
    data::Connection &db = core::db();
    const data::Recordset lines
        = db.call(QStringLiteral("STATION..List_All_DRCharges"), {hospNum, idNum, station});
    if (lines.eof())
        return lines;
    using components::DrugItemLib::ReturnedFigure;
    using components::DrugItemLib::uncreditedReturnsSql;
    // Builds one column expression for each figure. Its keys are columns of the derived table K,
    // so the whole query needs just one bound value, the admission.
    const auto returnedSql = [](ReturnedFigure figure) {
        return uncreditedReturnsSql(QStringLiteral("K.IDNum"), QStringLiteral("K.RefNum"),
                                    QStringLiteral("K.ItemID"), figure);
    };
    // DISTINCT folds several stock cards of one slip and item into a single row, so their returns
    // are worked out once and not once for each card.
    data::Recordset returned = db.open(
        QStringLiteral("SELECT K.RefNum, K.ItemID, %1 AS Qty, %2 AS Amount FROM (SELECT DISTINCT "
                       "IDNum, RefNum, ItemID FROM INVENTORY..tbInvStockCard WHERE IDNum = ? "
                       "AND ISNULL(TransType, '') = '') K")
            .arg(returnedSql(ReturnedFigure::Units), returnedSql(ReturnedFigure::Amount)),
        {idNum.trimmed()});
    QHash<QString, SlipLineLeft> recorded; // by slip and item
    // The line break keeps the two parts apart: slip 12 with item 345 and slip 123 with item 45
    // would give the same key if simply joined.
    const auto key = [](const QString &slip, const QString &item) {
        return slip.trimmed() + QLatin1Char('\n') + item.trimmed();
    };
    for (; !returned.eof(); returned.moveNext()) {
        const double quantity = returned.field(QStringLiteral("Qty")).toDouble();
        // Keys without returned units are left out, so an empty hash means that there is nothing
        // to subtract.
        if (quantity != 0)
            recorded.insert(key(returned.text(QStringLiteral("RefNum")),
                                returned.text(QStringLiteral("ItemID"))),
                            {true, quantity, returned.field(QStringLiteral("Amount")).toDouble()});
    }
    if (recorded.isEmpty())
        return lines;
    const QStringList names = lines.fieldNames();
    // indexOf compares with case and answers -1 for a missing name, which at() cannot take. The
    // procedure must therefore return all five columns looked up below under exactly these names.
    const auto ordinal = [&names](const QString &name) {
        return int(names.indexOf(name));
    };
    const int slipAt = ordinal(QStringLiteral("ChargeSlip"));
    const int itemAt = ordinal(QStringLiteral("ItemID"));
    const int locationAt = ordinal(QStringLiteral("LocationID"));
    const int quantityAt = ordinal(QStringLiteral("Qty"));
    const int amountAt = ordinal(QStringLiteral("Amount"));
    // The changes go into a separate set of rows, from which a new record set with the same field
    // names is built at the end.
    QVector<QVariantList> rows = lines.rows();
    for (QVariantList &row : rows) {
        if (row.at(locationAt).toString().trimmed().isEmpty())
            continue; // only stock lines are returned
        const auto found
            = recorded.constFind(key(row.at(slipAt).toString(), row.at(itemAt).toString()));
        if (found == recorded.constEnd())
            continue;
        // A line of 10 units for 500.00 with 4 units for 200.00 returned shows 6 units for 300.00.
        // A line that comes down to 0 stays in the list.
        row[quantityAt] = row.at(quantityAt).toDouble() - found->Quantity;
        row[amountAt] = row.at(amountAt).toDouble() - found->Amount;
    }
    return data::Recordset(lines.fieldNames(), rows);
}

SlipLineLeft SlipLineRemaining(const QString &idNum, const data::Recordset &posted)
{
    const QString item = posted.field(QStringLiteral("ItemID")).toString();
    const QString slip = posted.field(QStringLiteral("ChargeSlip")).toString();
    const data::Recordset left
        = core::db().call(QStringLiteral("STATION..sp_VerifyDR_Charges"),
                          {idNum, item, slip, posted.field(QStringLiteral("Dept")).toString()});
    // Here `listed` stays false and both figures 0. The caller has to tell this apart from a
    // listed line with nothing left.
    if (left.eof())
        return {};
    SlipLineLeft remaining {true, left.field(QStringLiteral("Quantity")).toDouble(),
                            left.field(QStringLiteral("Amount")).toDouble()};
    // Units returned without a stock-card credit go back to the patient all the same: a revoke
    // of the line may not take them back once more.
    if (!posted.text(QStringLiteral("LocationID")).isEmpty()) {
        using components::DrugItemLib::ReturnedFigure;
        using components::DrugItemLib::uncreditedReturnsSql;
        // Each expression gets three placeholders, for admission, slip and item in that order. The
        // same three values are therefore bound twice, first for the units and then for the
        // amount.
        const QString one = QStringLiteral("?");
        const data::Recordset returned
            = core::db().open(QStringLiteral("SELECT %1 AS Qty, %2 AS Amount")
                                  .arg(uncreditedReturnsSql(one, one, one, ReturnedFigure::Units),
                                       uncreditedReturnsSql(one, one, one, ReturnedFigure::Amount)),
                              {idNum.trimmed(), slip.trimmed(), item.trimmed(), idNum.trimmed(),
                               slip.trimmed(), item.trimmed()});
        // With 8 units left by the procedure and 3 returned without credit, 5 remain. The SELECT
        // has no FROM and so answers one row, which is why eof() is not asked.
        remaining.Quantity -= returned.field(QStringLiteral("Qty")).toDouble();
        remaining.Amount -= returned.field(QStringLiteral("Amount")).toDouble();
    }
    return remaining;
}

bool RevokeOnce(const std::function<bool()> &stillOpen, const std::function<void()> &write)
{
    // Opened before the check so that check and write belong to the same transaction. Leaving
    // early or by an exception skips the commit.
    data::Transaction transaction(core::db());
    if (!stillOpen())
        return false;
    write();
    transaction.commit();
    return true;
}

bool RevokePostedLine(const ChargePosting &posting, const data::Recordset &posted,
                      LocationTypes &locationTypes, const QString &room, const QString &date,
                      UnlistedLine unlisted)
{
    // Filled by the check and read by the write. Both lambdas hold it by reference and run within
    // this call, the check first.
    SlipLineLeft left;
    const auto stillCharged = [&] {
        left = SlipLineRemaining(posting.IDNum, posted);
        // With IsTakenBack the revoke ends here and writes nothing. Otherwise the posted line's
        // own figures are used, and the test of the amount below is not applied to them.
        if (!left.listed) {
            if (unlisted == UnlistedLine::IsTakenBack)
                return false;
            left.Quantity = posted.field(QStringLiteral("Qty")).toDouble();
            left.Amount = posted.field(QStringLiteral("Amount")).toDouble();
            return true;
        }
        // The amount decides, not the quantity: a listed line with no amount left counts as taken
        // back whatever its units.
        return left.Amount > 0;
    };
    return RevokeOnce(stillCharged, [&] {
        // The posted location chooses the kind of reversal. `room` and `date` reach only the
        // charge line; the stock movement takes Room and TransDate from the posting.
        const QString location = posted.text(QStringLiteral("LocationID"));
        if (location.isEmpty())
            reverseChargeLine(posting, posted, left, room, date);
        else
            reverseStockLine(posting, posted, left, locationTypes.of(location));
    });
}

} // namespace charges
