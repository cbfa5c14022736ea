// Stand-ins of Post Charges' pricing and packages: the mark-up types of the new scheme, the
// delivery room's packages and their items, and the departments a package item may come from.
#include "database/proc_args.h"
#include "database/procedure_registry.h"
#include "database/procedures/procedures.h"
#include "platform/data/db_error.h"
#include "platform/values/value_rules.h"

namespace database {

namespace {

const QString markupColumns
    = QStringLiteral("SELECT MarkupID, Markup, Description, Status, Operation "
                     "FROM STATION..tbDRMarkUp ");

// STATION..SearchDRMarkup (code): (MarkupID, Markup, Description, Status, Operation) of the type;
// no row for an unknown code.
data::Recordset searchMarkup(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(markupColumns + QStringLiteral("WHERE MarkupID = ?"), {args.trimmed(0)});
}

// The code after the highest numeric code, three digits at least ("001", "002", …).
QString nextMarkupCode(ProcedureContext &context)
{
    data::Recordset rs = context.open(QStringLiteral("SELECT MarkupID FROM STATION..tbDRMarkUp"));
    int highest = 0;
    for (; !rs.eof(); rs.moveNext()) {
        bool ok = false;
        const int code = rs.field(0).toString().trimmed().toInt(&ok);
        if (ok && code > highest)
            highest = code;
    }
    return QStringLiteral("%1").arg(highest + 1, 3, 10, QLatin1Char('0'));
}

// STATION..SaveDRMarkupValues (code, value, description, status, operation): "NEW" adds a type
// under the next code; any other code changes that type (an unknown one is added under it). No
// rows.
data::Recordset saveMarkup(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    QString code = args.trimmed(0);
    const data::Params values {args.text(1), args.text(2), args.trimmed(3), args.trimmed(4)};
    if (code.compare(QLatin1String("NEW"), Qt::CaseInsensitive) != 0
        && !context.open(markupColumns + QStringLiteral("WHERE MarkupID = ?"), {code}).eof()) {
        context.execute(QStringLiteral("UPDATE STATION..tbDRMarkUp SET Markup = ?, Description = "
                                       "?, Status = ?, Operation = ? WHERE MarkupID = ?"),
                        values + data::Params {code});
        return {};
    }
    if (code.compare(QLatin1String("NEW"), Qt::CaseInsensitive) == 0)
        code = nextMarkupCode(context);
    context.execute(QStringLiteral("INSERT INTO STATION..tbDRMarkUp (MarkupID, Markup, "
                                   "Description, Status, Operation) VALUES (?, ?, ?, ?, ?)"),
                    data::Params {code} + values);
    return {};
}

// Station..sp_DR_List_Packages (): the packages, by code: (PackageID, Description, RateA to
// RateH, Status) — the builder reads the fields by position.
data::Recordset listPackages(ProcedureContext &context, const data::Params &)
{
    return context.open(QStringLiteral(
        "SELECT PackageID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, "
        "ISNULL(Status, 'A') AS Status FROM INVENTORY..tbInvPackage ORDER BY PackageID"));
}

// Station..sp_DR_Package_ChargingCodes (): (RevenueID, ItemName) of the delivery room's
// charging departments, in their order.
data::Recordset packageChargingCodes(ProcedureContext &context, const data::Params &)
{
    return context.open(
        QStringLiteral("SELECT RevenueID, ItemName FROM STATION..tbNurseChargingDepartment "
                       "WHERE StationID = 'DR' ORDER BY SortOrder, RevenueID"));
}

// Build_file..sp_Get_Package_Items (module, package): the package's active items of the module,
// in the order saved: (RevenueID, ItemID, Description, Quantity, LocationID, LocationType).
data::Recordset packageItems(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral("SELECT RevenueID, ItemID, Description, Quantity, ISNULL(LocationID, '') "
                       "AS LocationID, ISNULL(LocationType, '') AS LocationType "
                       "FROM BUILD_FILE..tbCoPackageItems WHERE ModuleID = ? AND PackageID = ? "
                       "AND ISNULL(RecordStatus, '') <> 'I' ORDER BY PackageItemID"),
        {args.trimmed(0), args.trimmed(1)});
}

// The unit price of a package item: the stock item's in-patient selling price, or RateA of the
// department's other-revenue item; 0 when neither is known.
double itemPrice(ProcedureContext &context, const QString &dept, const QString &item,
                 const QString &location)
{
    const data::Recordset rs = location.isEmpty()
        ? context.open(QStringLiteral("SELECT ISNULL(RateA, 0) FROM BUILD_FILE..tbCoOtherRevenue "
                                      "WHERE OtherSectionID = ? AND OtherRevenueID = ?"),
                       {dept, item})
        : context.open(QStringLiteral("SELECT ISNULL(SellingPriceIn, 0) FROM "
                                      "INVENTORY..tbInvMaster WHERE ItemID = ?"),
                       {item});
    return rs.eof() ? 0 : rs.field(0).toDouble();
}

// Build_File..sp_Save_Package_Items (item, description, quantity, department, module, package,
// package description, location, location type, user): makes the row an active item of the
// package. An item already listed (same package, module, department and item) is taken back with
// the values given; its amount follows a changed quantity. A new item's amount is its quantity
// times its price. No rows; an empty package, department or item is refused.
data::Recordset savePackageItem(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    const QString item = args.trimmed(0);
    const QString quantity = args.trimmed(2);
    const QString dept = args.trimmed(3);
    const QString module = args.trimmed(4);
    const QString package = args.trimmed(5);
    const QString location = args.trimmed(7);
    if (item.isEmpty() || dept.isEmpty() || package.isEmpty())
        throw data::DbError(QStringLiteral("A package item needs its package, department and "
                                           "item."));
    const double amount = values::val(quantity) * itemPrice(context, dept, item, location);
    const data::Recordset existing = context.open(
        QStringLiteral("SELECT PackageItemID, Quantity, Amount FROM BUILD_FILE..tbCoPackageItems "
                       "WHERE PackageID = ? AND ModuleID = ? AND RevenueID = ? AND ItemID = ?"),
        {package, module, dept, item});
    if (!existing.eof()) {
        const bool sameQuantity = existing.field(1).toString().trimmed() == quantity;
        context.execute(
            QStringLiteral("UPDATE BUILD_FILE..tbCoPackageItems SET Description = ?, Quantity = ?, "
                           "PackageDescription = ?, LocationID = ?, LocationType = ?, UserID = ?, "
                           "RecordStatus = 'A', Amount = ?, TransDate = ? WHERE PackageItemID = ?"),
            {args.trimmed(1), quantity, args.trimmed(6), location, args.trimmed(8), args.text(9),
             sameQuantity ? existing.field(2) : QVariant(amount), context.now(),
             existing.field(0)});
        return {};
    }
    context.execute(
        QStringLiteral("INSERT INTO BUILD_FILE..tbCoPackageItems (PackageID, ItemID, Description, "
                       "Quantity, RevenueID, ModuleID, PackageDescription, LocationID, "
                       "LocationType, UserID, RecordStatus, Amount, TransDate) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', ?, ?)"),
        {package, item, args.trimmed(1), quantity, dept, module, args.trimmed(6), location,
         args.trimmed(8), args.text(9), amount, context.now()});
    return {};
}

// STATION..sp_Get_AdmPackages (kind): the active packages offered for posting, by code:
// (PackageID, Description, Gross); Gross is the package's own, else the sum of its items.
data::Recordset admissionPackages(ProcedureContext &context, const data::Params &)
{
    return context.open(QStringLiteral(
        "SELECT P.PackageID, P.Description, ISNULL(P.Gross, (SELECT SUM(I.Amount) FROM "
        "BUILD_FILE..tbCoPackageItems I WHERE I.PackageID = P.PackageID AND "
        "ISNULL(I.RecordStatus, '') <> 'I')) AS Gross FROM INVENTORY..tbInvPackage P "
        "WHERE ISNULL(P.Status, 'A') = 'A' ORDER BY P.PackageID"));
}

// STATION..sp_Get_ADMPackage_Items (package, kind): the package's active items, eleven fields:
// (Mark, ItemID, RevenueID, Description, Quantity, Amount, LocationID, Selected '1',
// SpecimenID '', DosageID '', InitialState '1').
data::Recordset admissionPackageItems(ProcedureContext &context, const data::Params &params)
{
    const ProcArgs args(params);
    return context.open(
        QStringLiteral("SELECT '' AS Mark, ItemID, RevenueID, Description, Quantity, "
                       "ISNULL(Amount, 0) AS Amount, ISNULL(LocationID, '') AS LocationID, "
                       "'1' AS Selected, '' AS SpecimenID, '' AS DosageID, '1' AS InitialState "
                       "FROM BUILD_FILE..tbCoPackageItems WHERE PackageID = ? "
                       "AND ISNULL(RecordStatus, '') <> 'I' ORDER BY PackageItemID"),
        {args.trimmed(0)});
}

} // namespace

void registerChargesPricingProcedures(ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..SearchDRMarkup"), searchMarkup);
    registry.add(QStringLiteral("STATION..SaveDRMarkupValues"), saveMarkup);
    registry.add(QStringLiteral("STATION..sp_DR_List_Packages"), listPackages);
    registry.add(QStringLiteral("STATION..sp_DR_Package_ChargingCodes"), packageChargingCodes);
    registry.add(QStringLiteral("BUILD_FILE..sp_Get_Package_Items"), packageItems);
    registry.add(QStringLiteral("BUILD_FILE..sp_Save_Package_Items"), savePackageItem);
    registry.add(QStringLiteral("STATION..sp_Get_AdmPackages"), admissionPackages);
    registry.add(QStringLiteral("STATION..sp_Get_ADMPackage_Items"), admissionPackageItems);
}

} // namespace database
