// Demo rows of Post Charges: the stock locations of the charging departments, supplies at the
// central supply room and medicines at the pharmacy with their prices and stock, dosages, an
// oxygen tank already in use (numbered in digits, as the Tank # box takes them), and oxygen and
// delivery-room procedure items priced by rate class.
#include "database/demo/demo_data.h"
#include "database/fixture.h"

namespace database {

namespace {

using Row = QVariantMap;

// CSR and PHA are plain text keys, repeated by the revenues below, by stockItems() and by the
// package items of demo_charge_pricing.cpp. Renaming one means changing it in all of these.
void locationsAndRevenues(data::Connection &c)
{
    insertRow(c, QStringLiteral("INVENTORY..tbInvLocation"),
              Row {{"LocationID", "CSR"},
                   {"Description", "CENTRAL SUPPLY ROOM"},
                   {"InventoryType", "C"}});
    insertRow(c, QStringLiteral("INVENTORY..tbInvLocation"),
              Row {{"LocationID", "PHA"}, {"Description", "PHARMACY"}, {"InventoryType", "P"}});
    struct Revenue
    {
        const char *id, *name, *drcr, *group, *location;
    };
    // MS and PH point to a stock location; the other three have none, as their charges don't come
    // from stock rows. MD is the one revenue with "P" in DRCR instead of "C".
    const Revenue revenues[] = {{"MS", "MEDICAL SUPPLIES", "C", "S", "CSR"},
                                {"PH", "PHARMACY", "C", "P", "PHA"},
                                {"OX", "OXYGEN", "C", "O", ""},
                                {"DR", "DELIVERY ROOM FEES", "C", "D", ""},
                                {"MD", "PROFESSIONAL FEES", "P", "F", ""}};
    for (const Revenue &r : revenues)
        insertRow(c, QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                  Row {{"RevenueID", r.id},
                       {"Description", r.name},
                       {"DRCR", r.drcr},
                       {"LGRP", r.group},
                       {"LocationID", r.location}});
    // Ties the DR station to the PH revenue inserted above, so both ids have to match existing
    // codes.
    insertRow(c, QStringLiteral("STATION..tbNurseChargingDepartment"),
              Row {{"StationID", "DR"},
                   {"RevenueID", "PH"},
                   {"ItemName", "PHARMACY"},
                   {"Clinical", 0},
                   {"SortOrder", 3}});
}

void stockItems(data::Connection &c)
{
    struct Item
    {
        // `in` and `out` are the two selling prices, SellingPriceIn and SellingPriceOut, not stock
        // movements; the stock is `onHand`.
        const char *id, *name, *description, *location;
        double in, out, onHand;
    };
    // CORD CLAMP has nothing on hand, which gives the stock check turned on in settings() an item
    // to refuse. The other items start above the reorder level of 10. Ids beginning with 1 are
    // kept at CSR, those beginning with 2 at PHA.
    const Item items[] = {
        {"10001", "GAUZE 4X4", "STERILE PACK OF 10", "CSR", 45, 50, 300},
        {"10002", "SYRINGE 5CC", "DISPOSABLE", "CSR", 12.5, 15, 500},
        {"10003", "IV CANNULA G18", "WITH INJECTION PORT", "CSR", 85, 95, 120},
        {"10004", "CORD CLAMP", "UMBILICAL", "CSR", 20, 22, 0},
        {"20001", "OXYTOCIN 10IU", "AMPULE", "PHA", 150.25, 165, 80},
        {"20002", "PARACETAMOL 500MG", "TABLET", "PHA", 3.5, 4, 1000},
        {"20003", "CEFAZOLIN 1G", "VIAL", "PHA", 210, 230, 60},
        {"20004", "METHYLERGONOVINE 0.2MG", "AMPULE", "PHA", 98, 105, 40},
        {"20005", "NIFEDIPINE 10MG", "TABLET", "PHA", 8.5, 9.5, 200},
        {"20006", "BETAMETHASONE 12MG/2ML", "AMPULE", "PHA", 385, 420, 30},
    };
    // One item becomes two rows joined by ItemID: the master row carries the prices, the location
    // row the quantity. An item therefore has stock at a single location here.
    for (const Item &i : items) {
        insertRow(c, QStringLiteral("INVENTORY..tbInvMaster"),
                  Row {{"ItemID", i.id},
                       {"DrugName", i.name},
                       {"Description", i.description},
                       {"Status", 0},
                       {"SellingPriceIn", i.in},
                       {"SellingPriceOut", i.out}});
        // Description takes the item's name in this table, while the master keeps the name in
        // DrugName: item 10001 reads "GAUZE 4X4" here and "STERILE PACK OF 10" in the master's
        // Description.
        insertRow(c, QStringLiteral("INVENTORY..tbInvLocationStock"),
                  Row {{"LocationID", i.location},
                       {"ItemID", i.id},
                       {"Description", i.name},
                       {"Unit", "PC"},
                       {"OnHand", i.onHand},
                       {"ReorderLevel", 10}});
    }
    // Two of the six medicines are listed and the others are not, so both cases occur in the demo
    // stock.
    insertRow(c, QStringLiteral("INVENTORY..tbInvPNFList"), Row {{"ItemID", "20001"}});
    insertRow(c, QStringLiteral("INVENTORY..tbInvPNFList"), Row {{"ItemID", "20002"}});
    // "AS DIR" is the station's default dosage; the code column holds ten letters.
    const char *dosages[][3] = {{"AS DIR", "AS DIRECTED", "1"},
                                {"OD", "ONCE A DAY", "1"},
                                {"BID", "TWICE A DAY", "2"},
                                {"Q8", "EVERY 8 HOURS", "3"},
                                {"Q6", "EVERY 6 HOURS", "4"}};
    for (const auto &d : dosages)
        insertRow(c, QStringLiteral("INVENTORY..tbInvDosage"),
                  Row {{"DosageID", d[0]},
                       {"Description", d[1]},
                       {"Frequency", QString::fromLatin1(d[2]).toDouble()}});
}

void oxygenAndProcedures(data::Connection &c, const QDateTime &now)
{
    struct Rated
    {
        const char *section, *id, *name, *kind;
        double rate;
    };
    // DR001 is the one item with a kind, "PRC", and the one that demo_charge_pricing.cpp gives a
    // separate class rate. Its id and DR002 are also used by the package items.
    const Rated items[] = {{"OX", "OX001", "OXYGEN PER PSI", "", 300},
                           {"OX", "OX002", "OXYGEN PER HOUR", "", 250},
                           {"DR", "DR001", "NORMAL SPONTANEOUS DELIVERY", "PRC", 3500},
                           {"DR", "DR002", "DELIVERY ROOM USE", "", 1200}};
    for (const Rated &r : items) {
        Row row {{"OtherSectionID", r.section},
                 {"OtherRevenueID", r.id},
                 {"Description", r.name},
                 {"SectionID", r.kind},
                 {"Amount", r.rate}};
        // Adds RateA to RateI, each 100 above the one before. RateA equals Amount: OX001 runs from
        // 300 to 300 + 800 = 1100. Nine letters are filled here, against eight for the package.
        for (int i = 0; i < 9; ++i)
            row.insert(QStringLiteral("Rate") + QChar(u'A' + i), r.rate + 100 * i);
        insertRow(c, QStringLiteral("BUILD_FILE..tbCoOtherRevenue"), row);
    }
    // The tank belongs to OX001, the item priced per PSI. The last reading is 500 below the first,
    // so the tank is partly used, and it was entered a day before the fill.
    insertRow(c, QStringLiteral("INVENTORY..tbCSROxygen"),
              Row {{"ItemID", "OX001"},
                   {"TankNum", "100"},
                   {"TransDate", now.addDays(-1)},
                   {"InitialR", 2000},
                   {"LastR", 1500}});
}

} // namespace

// Opens no transaction of its own and relies on the caller's. The locations come first because the
// stock rows name them; `now` serves the oxygen tank alone.
void buildChargesDemoData(data::Connection &connection, const QDateTime &now)
{
    locationsAndRevenues(connection);
    stockItems(connection);
    oxygenAndProcedures(connection, now);
}

} // namespace database
