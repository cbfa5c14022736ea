/*
 * Looks up stock items and records their movements, with SQL run on the owning component's
 * connection. A look-up reads one row and hands it to takeItem, directly or through
 * takeStockedItem, which fills the members callers read until the next look-up. AppendStockCard
 * turns a movement into a stock change, a stock-card line and a bill line under one transaction; a
 * "C" movement goes to appendCredit in drug_item_returns.cpp. Both files share connectionOf,
 * refuseBelowIssued and leftOnSlip. An item that is not found gives false, while a refused
 * quantity is thrown as a data::DbError.
 */
#include "components/drug_item.h"

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/msgbox.h"

#include <algorithm>

namespace components::DrugItemLib {

// Shared with drug_item_returns.cpp.
data::Connection &connectionOf(const Component &component)
{
    // A component without a connection is refused by a throw here, so callers use the reference
    // without a test of their own.
    data::Connection *connection = component.connection();
    if (!connection)
        throw data::DbError(QStringLiteral("The drug component has no connection."));
    return *connection;
}

// Declared by hand because the header does not carry it: a change of its parameters has to be made
// here and at the definition, or the program no longer links.
double leftOnSlip(data::Connection &db, const QString &idNum, const QString &chargeSlip,
                  const QString &itemCode); // drug_item_returns.cpp

// Shared with drug_item_returns.cpp: a movement that takes units back (a revoke, a return) may
// take no more of the item than its slip still holds at that location, whatever window sends it,
// nor more than the slip holds once the returns recorded without a stock-card credit are counted:
// those units go back to the patient as well, so a revoke of them would credit them twice.
void refuseBelowIssued(data::Connection &db, const QString &idNum, const QString &item,
                       const QString &slip, const QString &location, double quantity)
{
    // Quantities are stored signed, issues positive and revokes and credits negative, so the plain
    // sum is what remains: 10 issued and 3 revoked give 7. The sum gives 0 when nothing matches.
    const double atLocation
        = db.open(QStringLiteral("SELECT ISNULL(SUM(Quantity), 0) FROM "
                                 "INVENTORY..tbInvStockCard WHERE IDNum = ? AND "
                                 "ItemID = ? AND RefNum = ? AND LocationID = ?"),
                  {idNum, item, slip.trimmed(), location})
              .field(0)
              .toDouble();
    // Either limit can be the smaller one. With 5 at this location and 2 units returned without a
    // credit, the slip holds 3 and 3 counts; with 4 here and 6 at another location, the slip holds
    // 10 and 4 counts.
    const double held = std::min(atLocation, leftOnSlip(db, idNum, slip, item));
    // The quantity arrives negative: with 3 held, -3 leaves 0 and passes, while -4 leaves -1 and
    // is refused. The small tolerance keeps rounding in sums of fractional quantities from
    // refusing an exact take-back.
    if (held + quantity < -1e-9)
        throw data::DbError(QStringLiteral("The stock movement takes back more than the charge "
                                           "slip still holds of the item."));
}

namespace {

// What is on hand now of the item at a location, or at every location for an item class.
double onHandNow(data::Connection &db, const QString &item, const QString &locationOrClass)
{
    // The class text only selects this branch; whether the item belongs to that class is not
    // tested here.
    if (isItemClass(locationOrClass))
        return db
            .open(QStringLiteral("SELECT ISNULL(SUM(OnHand), 0) FROM "
                                 "INVENTORY..tbInvLocationStock WHERE ItemID = ?"),
                  {item})
            .field(0)
            .toDouble();
    // The sum returns a row even for an item not kept at the location, so that case reads 0.
    return db
        .open(QStringLiteral("SELECT ISNULL(SUM(OnHand), 0) FROM INVENTORY..tbInvLocationStock "
                             "WHERE LocationID = ? AND ItemID = ?"),
              {locationOrClass.trimmed(), item})
        .field(0)
        .toDouble();
}

// The item's name in the master list; empty for an item not listed there.
QString drugName(data::Connection &db, const QString &item)
{
    const data::Recordset master = db.open(
        QStringLiteral("SELECT DrugName FROM INVENTORY..tbInvMaster WHERE ItemID = ?"), {item});
    return master.eof() ? QString() : master.text(QStringLiteral("DrugName")).trimmed();
}

// The room-class price of the item for the admission's room; no value without one.
std::optional<double> roomClassPrice(data::Connection &db, const QString &itemCode,
                                     const QString &idNum)
{
    // An outpatient visit has no room to price by, so the patient table is not asked and the item
    // keeps the prices of the master file.
    const bool visit = idNum.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
    const QString room = visit
        ? QString()
        : db.open(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient "
                                 "WHERE IDNum = ?"),
                  {idNum.trimmed()})
              .text(QStringLiteral("RoomID"));
    if (room.isEmpty())
        return std::nullopt;
    // The price hangs on the room's class and not on the room: the room leads to its RoomClassID,
    // and that with the item to the price.
    data::Recordset price
        = db.open(QStringLiteral("SELECT P.Price FROM INVENTORY..tbInvRoomClassPrice P "
                                 "JOIN BUILD_FILE..tbCoRoom R ON R.RoomClassID = P.RoomClassID "
                                 "WHERE R.RoomID = ? AND P.ItemID = ?"),
                  {room, itemCode});
    // No row means that the class sets no price, which must stay distinct from a price of 0: the
    // caller overwrites the item's own prices only when a value comes back.
    if (price.eof())
        return std::nullopt;
    return price.field(0).toDouble();
}

} // namespace

// The base class is built before the members, so the message is made from the parameters. An item
// without a name in the master list is shown by its code.
StockNotEnough::StockNotEnough(const QString &itemId, double onHand, const QString &itemName)
    : data::DbError(stockNotEnoughText(onHand, itemName.isEmpty() ? itemId : itemName)),
      ItemID(itemId), OnHand(onHand)
{ }

// The flag decides, not the figure, because SellingPriceIn reads 0 for a missing price as well as
// for a real price of 0.
QString InventInfo::sellingPriceInText() const
{
    return SellingPriceInMissing ? QString() : values::numberText(SellingPriceIn);
}

QString InventInfo::sellingPriceOutText() const
{
    return SellingPriceOutMissing ? QString() : values::numberText(SellingPriceOut);
}

QString unitPriceMissingText()
{
    return QStringLiteral("The unit price of this item is missing. \r\n"
                          "Please contact EDP for further assistance.");
}

// This only shows the message. It neither throws nor returns a result, so the caller has to stop
// the line itself.
void refuseMissingUnitPrice()
{
    widgets::notify(unitPriceMissingText(), widgets::vbInformation);
}

QString stockNotEnoughText(double onHand)
{
    return QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ")
        + values::numberText(onHand);
}

QString stockNotEnoughText(double onHand, const QString &item)
{
    return QStringLiteral("Stock of %1 is not enough for the quantity entered. Remaining stock "
                          "is: ")
               .arg(item)
        + values::numberText(onHand);
}

bool isItemClass(const QString &locationOrClass)
{
    // Blanks around the text are ignored: " 20 " is a class, while "2", "200" and "PH" are
    // locations. Every two-digit text counts as a class, so a stock location cannot be looked up
    // by a code of that form.
    const QString text = locationOrClass.trimmed();
    return text.size() == 2 && text.at(0).isDigit() && text.at(1).isDigit();
}

bool GenericRecord::Search(const QString &genericCode)
{
    // Emptied before the query so that a failed search does not leave the names of the generic
    // found before.
    GenericName.clear();
    ClassificationName.clear();
    const data::Recordset generic = connectionOf(m_owner).open(
        QStringLiteral("SELECT GenericName, ClassificationName FROM INVENTORY..tbInvGeneric "
                       "WHERE GenericID = ?"),
        {genericCode.trimmed()});
    if (generic.eof())
        return false;
    GenericName = generic.text(QStringLiteral("GenericName"));
    ClassificationName = generic.text(QStringLiteral("ClassificationName"));
    return true;
}

// Run at the start of a look-up, because the later steps write only what they find: a failed
// look-up, or an item without a profile row, would otherwise keep details of the item before it.
void DrugRecord::clear()
{
    Status = false;
    DrugCode.clear();
    DrugName.clear();
    Description.clear();
    GenericName.clear();
    Classification = {};
    Invent = {};
}

bool DrugRecord::searchByClass(const QString &itemCode, const QString &itemClass)
{
    // The join on the profile leaves out an item of another class. The stock is a sub-select, so
    // an item of the class with no stock row at any location is still found, with 0 on hand.
    const data::Recordset item = connectionOf(m_owner).open(
        QStringLiteral("SELECT M.ItemID, M.DrugName, M.Description, ISNULL(M.Status, 0) AS Status, "
                       "M.SellingPriceIn AS SellingPriceIn, "
                       "M.SellingPriceOut AS SellingPriceOut, "
                       "(SELECT ISNULL(SUM(S.OnHand), 0) FROM INVENTORY..tbInvLocationStock S "
                       "WHERE S.ItemID = M.ItemID) AS OnHand FROM INVENTORY..tbInvMaster M "
                       "JOIN INVENTORY..tbInvItemProfile P ON P.ItemID = M.ItemID "
                       "WHERE P.ItemClass = ? AND M.ItemID = ?"),
        {itemClass.trimmed(), itemCode.trimmed()});
    return takeStockedItem(item);
}

bool DrugRecord::SearchDrug(const QString &itemCode, QString &location)
{
    clear();
    if (isItemClass(location))
        return searchByClass(itemCode, location);
    data::Connection &db = connectionOf(m_owner);
    // The inner join makes the stock row a condition: an item of the master file that has no row
    // for this location is not found, while a row with nothing on hand is.
    const data::Recordset item = db.open(
        QStringLiteral("SELECT M.ItemID, M.DrugName, M.Description, ISNULL(M.Status, 0) AS Status, "
                       "M.SellingPriceIn AS SellingPriceIn, "
                       "M.SellingPriceOut AS SellingPriceOut, "
                       "ISNULL(S.OnHand, 0) AS OnHand FROM INVENTORY..tbInvMaster M "
                       "JOIN INVENTORY..tbInvLocationStock S ON S.ItemID = M.ItemID "
                       "WHERE S.LocationID = ? AND M.ItemID = ?"),
        {location.trimmed(), itemCode.trimmed()});
    return takeStockedItem(item);
}

bool DrugRecord::SearchDrug(const QString &itemCode, QString &location, const QVariant &omitted,
                            const QString &idNum)
{
    // The plain look-up has to come first: it resets the prices and sets DrugCode, which the
    // room-class query then uses.
    Q_UNUSED(omitted)
    if (!SearchDrug(itemCode, location))
        return false;
    if (const auto price = roomClassPrice(connectionOf(m_owner), DrugCode, idNum)) {
        // One room-class price replaces both figures and lifts both missing marks: an item at 12
        // for inpatients and Null for outpatients, with a class price of 15, ends as 15 and 15.
        Invent.SellingPriceIn = *price;
        Invent.SellingPriceOut = *price;
        Invent.SellingPriceInMissing = Invent.SellingPriceOutMissing = false;
    }
    return true;
}

bool DrugRecord::SearchDrug(const QString &itemCode)
{
    clear();
    // This result has no OnHand column, so it goes to takeItem and not to takeStockedItem. The
    // generic name and classification stay empty as well, since readDetails is not run.
    const data::Recordset item = connectionOf(m_owner).open(
        QStringLiteral("SELECT ItemID, DrugName, Description, ISNULL(Status, 0) AS Status, "
                       "SellingPriceIn, "
                       "SellingPriceOut "
                       "FROM INVENTORY..tbInvMaster WHERE ItemID = ?"),
        {itemCode.trimmed()});
    if (item.eof())
        return false;
    takeItem(item);
    return true;
}

void DrugRecord::takeItem(const data::Recordset &item)
{
    // Fields are read by name, so every look-up query must deliver these columns under the same
    // names, by an alias where needed.
    Status = item.field(QStringLiteral("Status")).toInt() != 0;
    DrugCode = item.text(QStringLiteral("ItemID"));
    DrugName = item.text(QStringLiteral("DrugName"));
    Description = item.text(QStringLiteral("Description"));
    // Null reads 0 as before; the charge windows also need to know the price is missing.
    Invent.SellingPriceIn = item.field(QStringLiteral("SellingPriceIn")).toDouble();
    Invent.SellingPriceOut = item.field(QStringLiteral("SellingPriceOut")).toDouble();
    Invent.SellingPriceInMissing = item.isNull(QStringLiteral("SellingPriceIn"));
    Invent.SellingPriceOutMissing = item.isNull(QStringLiteral("SellingPriceOut"));
}

bool DrugRecord::takeStockedItem(const data::Recordset &item)
{
    if (item.eof())
        return false;
    takeItem(item);
    Invent.StockOnHand = item.field(QStringLiteral("OnHand")).toDouble();
    // Must follow takeItem, since the details are queried by the DrugCode it has just set.
    readDetails();
    return true;
}

void DrugRecord::AppendStockCard(const StockCardLine &line)
{
    // An omitted TransType converts to an empty text, so a plain posting goes past this branch, as
    // does a "D" revoke.
    if (line.TransType.toString().trimmed().compare(u"C", Qt::CaseInsensitive) == 0) {
        appendCredit(line);
        return;
    }
    data::Connection &db = connectionOf(m_owner);
    const QDateTime when = values::toDateTime(line.TransDate).value_or(QDateTime());
    const QString idNum = line.IDNum.trimmed();
    const QString item = line.ItemID.trimmed();
    const QString location = line.LocationID.trimmed();
    // Opened before the check below, so that the quantity left on the slip is read in the same
    // transaction that then changes it.
    data::Transaction transaction(db);
    if (line.Quantity < 0)
        refuseBelowIssued(db, idNum, item, line.RefNum, location, line.Quantity);
    // The stock first, guarded by the update itself: of two workstations taking the last units
    // only the first changes the row, whatever each read at entry.
    const bool guarded = line.KeepOnHand && line.Quantity > 0;
    // Subtracting a signed quantity serves both directions: 3 takes three units, -3 puts three
    // back. The guarded form binds the quantity a second time for its OnHand test.
    const int moved = db.execute(
        guarded ? QStringLiteral("UPDATE INVENTORY..tbInvLocationStock SET OnHand = OnHand - ? "
                                 "WHERE LocationID = ? AND ItemID = ? AND OnHand >= ?")
                : QStringLiteral("UPDATE INVENTORY..tbInvLocationStock SET OnHand = OnHand - ? "
                                 "WHERE LocationID = ? AND ItemID = ?"),
        guarded ? data::Params {line.Quantity, location, item, line.Quantity}
                : data::Params {line.Quantity, location, item});
    // No row changed means too little stock or no stock row at all; the figure for the message is
    // read afresh, and is 0 in the second case.
    if (guarded && moved == 0)
        throw StockNotEnough(item, onHandNow(db, item, location), drugName(db, item));
    const data::Recordset master = db.open(
        QStringLiteral("SELECT DrugName FROM INVENTORY..tbInvMaster WHERE ItemID = ?"), {item});
    const QString description = master.eof() ? QString() : master.text(QStringLiteral("DrugName"));
    // Counts the lines already standing under the slip, whatever their kind, so it must run before
    // the insert: after three lines the new one gets 4.
    const int sequence = db.open(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard "
                                                "WHERE RefNum = ?"),
                                 {line.RefNum})
                             .field(0)
                             .toInt()
        + 1;
    db.execute(QStringLiteral(
                   "INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, RefNum, LocationID, "
                   "ItemID, Description, Quantity, Amount, TransDate, UserID, DosageID, RoomID, "
                   "LocationType, TransType, PatientType, PackageID, SequenceNumber, DoctorID, "
                   "EncoderID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?)"),
               {line.HospNum.trimmed(), idNum, line.RefNum, location, item, description,
                line.Quantity, line.Amount, when, line.UserID, line.DosageID, line.RoomID,
                line.LocationType, line.TransType.toString(), line.PatientType, sequence,
                line.Position11.trimmed(), line.EncoderID.trimmed()});
    // The ordering makes the choice repeatable where a location has several revenue codes: the
    // lowest is taken. A location without one gets a bill line with an empty code.
    const data::Recordset revenue
        = db.open(QStringLiteral("SELECT TOP 1 RevenueID FROM BUILD_FILE..tbCoRevenueCode "
                                 "WHERE LocationID = ? ORDER BY RevenueID"),
                  {location});
    const QString revenueId = revenue.eof() ? QString() : revenue.text(QStringLiteral("RevenueID"));
    // A table name cannot be bound as a parameter, so it is put into the statement text; it comes
    // only from these two literals.
    const QString bill = idNum.endsWith(QLatin1Char('B'), Qt::CaseInsensitive)
        ? QStringLiteral("BILLING..tbBillOPDailyOut")
        : QStringLiteral("BILLING..tbBillDailyBill");
    // Values are bound by position, and here IDNum comes before HospNum, the reverse of the
    // stock-card insert above.
    db.execute(QStringLiteral("INSERT INTO %1 (IDNum, HospNum, RefNum, RevenueID, ItemID, "
                              "Quantity, Amount, TransDate, UserID, StationID, Description, "
                              "LocationID, PackageID, DosageID, PatientType, RoomID, TransType) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?)")
                   .arg(bill),
               {idNum, line.HospNum.trimmed(), line.RefNum, revenueId, item, line.Quantity,
                line.Amount, when, line.UserID, line.StationID, description, location,
                line.DosageID, line.PatientType, line.RoomID, line.TransType.toString()});
    transaction.commit();
}

void DrugRecord::RequireOnHand(const QString &itemCode, const QString &locationOrClass,
                               double quantity)
{
    const QString item = itemCode.trimmed();
    data::Connection &db = connectionOf(m_owner);
    const double onHand = onHandNow(db, item, locationOrClass);
    // The tolerance works as in refuseBelowIssued: with 5 on hand a quantity of 5 passes and 6 is
    // refused. Nothing is reserved by passing.
    if (quantity > onHand + 1e-9)
        throw StockNotEnough(item, onHand, drugName(db, item));
}

} // namespace components::DrugItemLib
