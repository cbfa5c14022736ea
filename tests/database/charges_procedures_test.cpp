// Contracts of the stand-ins of Post Charges' pricing and packages (procedures/charges_pricing.cpp)
// and of the CDF balance (procedures/billing_cdf.cpp): the mark-up types, the packages the builder
// keeps and the posting window offers, and the billing lines and CDF a balance is made of.
#include "database/demo/demo_data.h"
#include "procedure_contracts.h"

using database::Fixture;

namespace {

// These lists are the columns a procedure must answer with; the contract table below pairs each
// with a call and its expected row count.
const QStringList markupFields {"MarkupID", "Markup", "Description", "Status", "Operation"};
// The order matters here, because the builder takes these columns by position.
const QStringList packageListFields {"PackageID", "Description", "RateA", "RateB", "RateC", "RateD",
                                     "RateE",     "RateF",       "RateG", "RateH", "Status"};
const QStringList builderItemFields {"RevenueID", "ItemID",     "Description",
                                     "Quantity",  "LocationID", "LocationType"};
const QStringList offeredItemFields {"Mark",       "ItemID",   "RevenueID",   "Description",
                                     "Quantity",   "Amount",   "LocationID",  "Selected",
                                     "SpecimenID", "DosageID", "InitialState"};
const QStringList billingLineFields {"RevenueID", "ItemID", "Amount", "DrCr", "LGRP"};

// Writes the row straight into the table, past the save procedure, so quantity, amount and status
// can be set to combinations a save would not leave, such as an inactive item or an amount that
// does not match its price. The module defaults to DR; passing OR makes an item the DR builder
// does not list.
void addPackageItem(Fixture &fx, const QString &package, const QString &dept, const QString &item,
                    const QString &quantity, double amount, const QString &status,
                    const QString &module = QStringLiteral("DR"))
{
    fx.insert(QStringLiteral("BUILD_FILE..tbCoPackageItems"),
              {{"PackageID", package},
               {"ItemID", item},
               {"Description", item + QStringLiteral(" ITEM")},
               {"Quantity", quantity},
               {"RevenueID", dept},
               {"ModuleID", module},
               {"RecordStatus", status},
               {"Amount", amount}});
}

// The arguments of a package item save, as the builder sends them.
data::Params packageItemSave(const QString &package, const QString &dept, const QString &item,
                             const QString &quantity, const QString &location = QString())
{
    // The order is positional: item, description, quantity, department, module, package, package
    // description, location, location type, user. A location type goes along only with a location:
    // ("P1", "MS", "10001", "4", "CSR") ends in "CSR", "CS", "N1", while without a location both
    // are empty.
    return {item,     item + QStringLiteral(" ITEM"), quantity, dept, "DR", package, "TEST PACKAGE",
            location, location.isEmpty() ? "" : "CS", "N1"};
}

data::Recordset call(Fixture &fx, const char *procedure, const data::Params &args)
{
    return fx.connection().call(QString::fromLatin1(procedure), args);
}

// All the contract rows run against one fixture, so the save in the middle of the table changes
// what later rows see. The seed data is chosen so that each filter has something to leave out: a
// retired package, an inactive item, another module's item and another station's department.
TEST(ChargesPricingProcedures, Contracts)
{
    Fixture fx;
    fx.insert(QStringLiteral("STATION..tbDRMarkUp"),
              {{"MarkupID", "001"}, {"Markup", "0.3"}, {"Description", "PRIVATE"}});
    // P1 has no status and P2 is retired: the builder's list shows both, the posting window's
    // offer P1 alone.
    fx.insert(QStringLiteral("INVENTORY..tbInvPackage"),
              {{"PackageID", "P1"}, {"Description", "ONE"}, {"RateA", 100}});
    fx.insert(QStringLiteral("INVENTORY..tbInvPackage"),
              {{"PackageID", "P2"}, {"Description", "RETIRED"}, {"Status", "I"}});
    // Of these four, the DR builder gets 10001 and DR001, the OR builder OR001, and DR002 is
    // inactive and left out of both. The posting window ignores the module and gets the three
    // active ones.
    addPackageItem(fx, "P1", "MS", "10001", "2", 100, "A");
    addPackageItem(fx, "P1", "DR", "DR001", "1", 50, "A");
    addPackageItem(fx, "P1", "DR", "DR002", "1", 30, "I");
    addPackageItem(fx, "P1", "OR", "OR001", "1", 20, "A", "OR");
    // Inserted with the higher SortOrder first, so the answer can start with DR only if it is
    // sorted by that column. The OR station's LB must not appear among DR's two codes.
    fx.insert(QStringLiteral("STATION..tbNurseChargingDepartment"),
              {{"StationID", "DR"}, {"RevenueID", "MS"}, {"SortOrder", 2}});
    fx.insert(QStringLiteral("STATION..tbNurseChargingDepartment"),
              {{"StationID", "DR"}, {"RevenueID", "DR"}, {"SortOrder", 1}});
    fx.insert(QStringLiteral("STATION..tbNurseChargingDepartment"),
              {{"StationID", "OR"}, {"RevenueID", "LB"}});
    // MS alone is in the catalogue, which leaves the ZZ billing line below without a
    // classification.
    fx.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
              {{"RevenueID", "MS"}, {"DRCR", "C"}, {"LGRP", "S"}});
    // A1's lines sit in the daily bill and V1B's in the out-patient table. The plain search
    // therefore finds two for A1 and none for V1B, while the consolidated one, given V1B as its
    // second argument, finds one.
    fx.insert(QStringLiteral("BILLING..tbBillDailyBill"),
              {{"IDNum", "A1"}, {"RevenueID", "MS"}, {"ItemID", "10001"}, {"Amount", 90}});
    fx.insert(QStringLiteral("BILLING..tbBillDailyBill"),
              {{"IDNum", "A1"}, {"RevenueID", "ZZ"}, {"ItemID", "Z1"}});
    fx.insert(QStringLiteral("BILLING..tbBillOPDailyOut"),
              {{"IDNum", "V1B"}, {"RevenueID", "MS"}, {"ItemID", "10001"}, {"Amount", 45}});
    // The utilized amounts add up to 100 + 50.5 = 150.5; the 1000 in Amount takes no part in it.
    fx.insert(QStringLiteral("BILLING..tbParsCDFTransaction"),
              {{"HospNum", "H1"}, {"Amount", 1000}, {"UtilizedAmount", 100}});
    fx.insert(QStringLiteral("BILLING..tbParsCDFTransaction"),
              {{"HospNum", "H1"}, {"Amount", 0}, {"UtilizedAmount", 50.5}});
    // Each row is procedure, arguments, columns and row count. Codes padded with blanks must match
    // as the plain ones do. Saving item 10002 raises P1's offered items from three to four, so
    // that save has to stay ahead of the sp_Get_ADMPackage_Items row. H2 has no CDF transactions
    // and still gets one row, whose amount is 0.
    expectContracts(
        fx,
        {{"Station..SearchDRMarkup", {"001"}, markupFields, 1},
         {"Station..SearchDRMarkup", {" 001 "}, markupFields, 1},
         {"Station..SearchDRMarkup", {"009"}, markupFields, 0},
         {"Station..SaveDRMarkupValues", {"NEW", "500", "AFTER HOURS", "A", "+"}, {}, 0},
         {"Station..sp_DR_List_Packages", {}, packageListFields, 2},
         {"Station..sp_DR_Package_ChargingCodes", {}, {"RevenueID", "ItemName"}, 2},
         {"Build_file..sp_Get_Package_Items", {"DR", "P1"}, builderItemFields, 2},
         {"Build_file..sp_Get_Package_Items", {"DR", " P1 "}, builderItemFields, 2},
         {"Build_file..sp_Get_Package_Items", {"OR", "P1"}, builderItemFields, 1},
         {"Build_file..sp_Get_Package_Items", {"DR", "P9"}, builderItemFields, 0},
         {"Build_File..sp_Save_Package_Items", packageItemSave("P1", "MS", "10002", "1"), {}, 0},
         {"STATION..sp_Get_AdmPackages", {2}, {"PackageID", "Description", "Gross"}, 1},
         {"STATION..sp_Get_ADMPackage_Items", {"P1", 2}, offeredItemFields, 4},
         {"STATION..sp_Get_ADMPackage_Items", {"P9", 2}, offeredItemFields, 0},
         {"billing..sp_billing_search_for_patient_transactions_Torvex",
          {"A1", QString()},
          billingLineFields,
          2},
         {"billing..sp_billing_search_for_patient_transactions_Torvex",
          {"V1B", QString()},
          billingLineFields,
          0},
         {"billing..sp_billing_search_for_patient_transactions_Torvex_Consolidated",
          {QString(), "V1B"},
          billingLineFields,
          1},
         {"Billing..sp_Pars_Get_UtilizedCDF", {"H1"}, {"Amount"}, 1},
         {"Billing..sp_Pars_Get_UtilizedCDF", {"H2"}, {"Amount"}, 1}});

    // The builder reads the package list by position; a package without a status is active.
    data::Recordset list = call(fx, "Station..sp_DR_List_Packages", {});
    EXPECT_EQ(list.text("PackageID"), "P1");
    EXPECT_EQ(list.text("Status"), "A");
    data::Recordset codes = call(fx, "Station..sp_DR_Package_ChargingCodes", {});
    EXPECT_EQ(codes.text("RevenueID"), "DR") << "in the departments' order";
    // Without its own gross a package offers the sum of its active items (100 + 50 + 20 + the
    // unpriced 0); a retired package is not offered.
    data::Recordset offered = call(fx, "STATION..sp_Get_AdmPackages", {2});
    EXPECT_EQ(offered.text("PackageID"), "P1");
    EXPECT_EQ(offered.field("Gross").toDouble(), 170);

    // Oldest line first; a revenue the catalogue lacks has no classification.
    data::Recordset lines
        = call(fx, "billing..sp_billing_search_for_patient_transactions_Torvex", {"A1", ""});
    EXPECT_EQ(lines.text("DrCr"), "C");
    EXPECT_EQ(lines.field("Amount").toDouble(), 90);
    lines.moveNext();
    EXPECT_TRUE(lines.isNull("DrCr"));
    EXPECT_TRUE(lines.isNull("LGRP"));
    EXPECT_EQ(call(fx, "Billing..sp_Pars_Get_UtilizedCDF", {"H1"}).field(0).toDouble(), 150.5);
    EXPECT_EQ(call(fx, "Billing..sp_Pars_Get_UtilizedCDF", {"H2"}).field(0).toDouble(), 0);
}

// Each call spoils one of the three keys and keeps the other two valid, so a refusal can be due to
// that key alone. Keys of nothing but blanks count as missing, like the empty one.
TEST(ChargesPricingProcedures, PackageItemRefusals)
{
    Fixture fx;
    const QString message
        = QStringLiteral("A package item needs its package, department and item.");
    expectRefusals(
        fx,
        {{"Build_File..sp_Save_Package_Items", packageItemSave(" ", "MS", "10001", "1"), message},
         {"Build_File..sp_Save_Package_Items", packageItemSave("P1", "", "10001", "1"), message},
         {"Build_File..sp_Save_Package_Items", packageItemSave("P1", "MS", "  ", "1"), message}});
    // A refused save must not leave a row behind.
    EXPECT_EQ(fx.count(QStringLiteral("BUILD_FILE..tbCoPackageItems")), 0);
}

TEST(ChargesPricingProcedures, TheDemoPackageIsOffered)
{
    Fixture fx;
    database::buildDemoData(fx.connection());
    data::Recordset packages = call(fx, "STATION..sp_Get_AdmPackages", {2});
    ASSERT_FALSE(packages.eof());
    EXPECT_EQ(packages.text("PackageID"), "NSD01");
    EXPECT_EQ(packages.text("Description"), "NORMAL DELIVERY PACKAGE");
    // This is the package's own gross, not the sum of its items, which would be 3500 + 1200 + 180
    // + 300.5 = 5180.5.
    EXPECT_EQ(packages.field("Gross").toDouble(), 5680);

    QStringList chargingCodes;
    for (data::Recordset codes = call(fx, "Station..sp_DR_Package_ChargingCodes", {}); !codes.eof();
         codes.moveNext())
        chargingCodes << codes.text("RevenueID");

    // Amounts cover the whole line, not one unit: 4 of item 10001 at 45 make 180, and 2 of 20001
    // at 150.25 make 300.5.
    const struct
    {
        const char *dept, *item, *quantity, *location;
        double amount;
    } expected[] = {{"DR", "DR001", "1", "", 3500},
                    {"DR", "DR002", "1", "", 1200},
                    {"MS", "10001", "4", "CSR", 180},
                    {"PH", "20001", "2", "PHA", 300.5}};
    data::Recordset items = call(fx, "STATION..sp_Get_ADMPackage_Items", {"NSD01", 2});
    // Stops the test on a wrong count, because the loop below steps through the recordset without
    // checking for its end.
    ASSERT_EQ(items.recordCount(), 4);
    // Rows and expectations advance together, so the order of the items is checked too.
    for (const auto &e : expected) {
        SCOPED_TRACE(e.item);
        EXPECT_EQ(items.text("ItemID"), e.item);
        EXPECT_EQ(items.text("RevenueID"), e.dept);
        EXPECT_EQ(items.text("Quantity"), e.quantity);
        EXPECT_EQ(items.text("LocationID"), e.location);
        EXPECT_EQ(items.field("Amount").toDouble(), e.amount);
        EXPECT_EQ(items.text("Selected"), "1");
        // The builder accepts only a department that is one of the charging codes.
        EXPECT_TRUE(chargingCodes.contains(QString::fromLatin1(e.dept)));
        items.moveNext();
    }
    // The DR builder must see the same four items the posting window offers.
    EXPECT_EQ(call(fx, "Build_file..sp_Get_Package_Items", {"DR", "NSD01"}).recordCount(), 4);
}

TEST(ChargesPricingProcedures, APackageItemBecomesActive)
{
    Fixture fx;
    // The two prices differ so the test can tell which one is used: 4 x 45 = 180 in-patient,
    // against 4 x 50 = 200.
    fx.insert(QStringLiteral("INVENTORY..tbInvMaster"),
              {{"ItemID", "10001"}, {"SellingPriceIn", 45}, {"SellingPriceOut", 50}});
    fx.insert(QStringLiteral("INVENTORY..tbInvMaster"),
              {{"ItemID", "10002"}, {"SellingPriceIn", 12.5}});
    // Amount and RateB are decoys: two of DR001 must come to 2 x 3500 = 7000, not 18 or 7200.
    fx.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
              {{"OtherSectionID", "DR"},
               {"OtherRevenueID", "DR001"},
               {"Amount", 9},
               {"RateA", 3500},
               {"RateB", 3600}});
    // Taken off by the builder's save before the grid's rows are saved again.
    addPackageItem(fx, "P1", "DR", "DR002", "1", 1200, "I");
    // The 99 deliberately differs from 2 x 12.5 = 25. After the change to 4 the amount must be 4 x
    // 12.5 = 50, worked out from the price and not scaled up from 99 to 198. DR002 above has no
    // price at all, so its 1200 survives only if an unchanged quantity leaves the amount alone.
    addPackageItem(fx, "P1", "MS", "10002", "2", 99, "I");
    // The cases share one fixture and run in this order, which the check of the offered order at
    // the end relies on. Each uses an item of its own, so none disturbs another's row.
    const struct
    {
        const char *name;
        data::Params save;
        const char *item;
        double amount;
    } cases[] = {
        {"a new stock item: quantity x in-patient price",
         packageItemSave("P1", "MS", "10001", "4", "CSR"), "10001", 180},
        {"a new other revenue: quantity x RateA", packageItemSave("P1", "DR", "DR001", "2"),
         "DR001", 7000},
        {"a new item without a price", packageItemSave("P1", "MS", "10009", "3", "CSR"), "10009",
         0},
        {"listed, same quantity: its amount stays", packageItemSave("P1", "DR", "DR002", "1"),
         "DR002", 1200},
        {"listed, changed quantity: the amount follows",
         packageItemSave("P1", "MS", "10002", "4", "CSR"), "10002", 50},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        call(fx, "Build_File..sp_Save_Package_Items", c.save);
        // Reads the table itself and not a procedure, so a duplicate or a row left inactive would
        // show.
        const data::Recordset row = fx.connection().open(
            QStringLiteral("SELECT RecordStatus, Amount, UserID FROM BUILD_FILE..tbCoPackageItems "
                           "WHERE PackageID = 'P1' AND ItemID = ?"),
            {QString::fromLatin1(c.item)});
        ASSERT_EQ(row.recordCount(), 1) << "one row per item";
        EXPECT_EQ(row.text("RecordStatus"), "A");
        EXPECT_EQ(row.field("Amount").toDouble(), c.amount);
        // The seeded rows carry no user, so N1 shows that the save also stamps a row it
        // reactivates.
        EXPECT_EQ(row.text("UserID"), "N1");
    }
    // The items are offered in the order they were first saved, with the amounts just written.
    data::Recordset offered = call(fx, "STATION..sp_Get_ADMPackage_Items", {"P1", 2});
    QStringList order;
    for (; !offered.eof(); offered.moveNext())
        order << offered.text("ItemID") + QLatin1Char('=') + offered.text("Quantity");
    // DR002 and 10002 lead because their rows existed before the loop; saving them again updates
    // the quantity (10002 goes from 2 to 4) without moving them. The other three follow in the
    // order of the cases.
    EXPECT_EQ(order, QStringList({"DR002=1", "10002=4", "10001=4", "DR001=2", "10009=3"}));
}

TEST(ChargesPricingProcedures, ResavingTheDemoPackageKeepsItsAmounts)
{
    // The builder's save: every item inactive, then each row of the grid saved again.
    Fixture fx;
    database::buildDemoData(fx.connection());
    QList<data::Params> saves;
    // Collected before anything is made inactive, since this procedure returns active items only
    // and would come back empty afterwards. The arguments are in the same order as in
    // packageItemSave.
    for (data::Recordset items = call(fx, "Build_file..sp_Get_Package_Items", {"DR", "NSD01"});
         !items.eof(); items.moveNext())
        saves << data::Params {items.text("ItemID"),
                               items.text("Description"),
                               items.text("Quantity"),
                               items.text("RevenueID"),
                               "DR",
                               "NSD01",
                               "NORMAL DELIVERY PACKAGE",
                               items.text("LocationID"),
                               items.text("LocationType"),
                               "N1"};
    // Queries afresh at each call, so the lists taken before and after can be compared.
    const auto amounts = [&fx] {
        QList<double> list;
        for (data::Recordset rs = call(fx, "STATION..sp_Get_ADMPackage_Items", {"NSD01", 2});
             !rs.eof(); rs.moveNext())
            list << rs.field("Amount").toDouble();
        return list;
    };
    const QList<double> before = amounts();
    // Quantities are left as they are, so each save takes the path that keeps the stored amount.
    fx.connection().execute(QStringLiteral(
        "UPDATE BUILD_FILE..tbCoPackageItems SET RecordStatus = 'I' WHERE PackageID = 'NSD01'"));
    for (const data::Params &save : saves)
        call(fx, "Build_File..sp_Save_Package_Items", save);
    // The lists are compared by position, so the items must keep their order as well as their
    // amounts.
    EXPECT_EQ(amounts(), before);
    // With a changed quantity each amount is the price times the quantity again.
    fx.connection().execute(
        QStringLiteral("UPDATE BUILD_FILE..tbCoPackageItems SET Quantity = '0', RecordStatus = 'I' "
                       "WHERE PackageID = 'NSD01'"));
    for (const data::Params &save : saves)
        call(fx, "Build_File..sp_Save_Package_Items", save);
    // Quantity 0 differs from every saved quantity, which forces the amounts to be worked out
    // again. Equal results show that the demo amounts agree with the demo prices, for example 180
    // for 4 of item 10001.
    EXPECT_EQ(amounts(), before);
}

// NEW asks for the next free number: the highest numeric code plus one, padded to at least three
// digits. From 001, 007 and 003 that is 008, whatever the insertion order, and from 999 it is
// 1000, as the padding never cuts digits off. Another code is used as it stands: a listed one is
// changed, an unlisted one such as 050 is added.
TEST(ChargesPricingProcedures, NewMarkupCodesAndChangedTypes)
{
    const struct
    {
        const char *name;
        QStringList existing;
        QString code;
        QString savedAs;
    } cases[] = {
        {"the first type", {}, "NEW", "001"},
        {"after the highest", {"001", "007", "003"}, "NEW", "008"},
        {"any case, padded", {"001"}, " new ", "002"},
        {"codes that are no number are passed over", {"ABC", "012"}, "NEW", "013"},
        {"past three digits", {"999"}, "NEW", "1000"},
        {"an unknown code is added under it", {"001"}, "050", "050"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, since the next number depends on which codes are already
        // stored.
        Fixture fx;
        for (const QString &code : c.existing)
            fx.insert(QStringLiteral("STATION..tbDRMarkUp"),
                      {{"MarkupID", code}, {"Markup", "1"}, {"Description", "OLD"}});
        call(fx, "Station..SaveDRMarkupValues", {c.code, "0.25", "NIGHT 25%", "A", "*"});
        // One row more than before shows the type was added and no listed one overwritten.
        EXPECT_EQ(fx.count(QStringLiteral("STATION..tbDRMarkUp")), c.existing.size() + 1);
        // Looked up by the expected code, so a type saved under another number finds no row and
        // stops the test.
        data::Recordset saved = call(fx, "Station..SearchDRMarkup", {c.savedAs});
        ASSERT_EQ(saved.recordCount(), 1);
        EXPECT_EQ(saved.text("Markup"), "0.25");
        EXPECT_EQ(saved.text("Description"), "NIGHT 25%");
        EXPECT_EQ(saved.text("Operation"), "*");
    }

    // A listed code (even padded) changes that type in place.
    Fixture fx;
    // Every value here differs from the one saved below, so a column the save skipped would show
    // its old content.
    fx.insert(QStringLiteral("STATION..tbDRMarkUp"),
              {{"MarkupID", "001"},
               {"Markup", "0.3"},
               {"Description", "PRIVATE ROOM 30%"},
               {"Status", "A"},
               {"Operation", "*"}});
    fx.insert(QStringLiteral("STATION..tbDRMarkUp"),
              {{"MarkupID", "002"}, {"Markup", "500"}, {"Description", "AFTER HOURS"}});
    call(fx, "Station..SaveDRMarkupValues", {" 001", "750", "FLAT FEE", "I", "+"});
    // Still two rows: the padded " 001" was matched to 001 and not added as a third type.
    EXPECT_EQ(fx.count(QStringLiteral("STATION..tbDRMarkUp")), 2);
    data::Recordset changed = call(fx, "Station..SearchDRMarkup", {"001"});
    EXPECT_EQ(changed.text("Markup"), "750");
    EXPECT_EQ(changed.text("Description"), "FLAT FEE");
    EXPECT_EQ(changed.text("Status"), "I");
    EXPECT_EQ(changed.text("Operation"), "+");
    // The neighbouring type must be untouched, which a save that updated without matching the code
    // would break.
    EXPECT_EQ(call(fx, "Station..SearchDRMarkup", {"002"}).text("Description"), "AFTER HOURS");
}

} // namespace
