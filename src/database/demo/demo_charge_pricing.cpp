// Demo rows of Post Charges' pricing and packages: mark-up types of both schemes, a procedure
// with a relative-value rate, described fee lines of two doctors, the package revenue and a
// normal-delivery package with its items; after the charges' and the order save's rows.
#include "database/demo/demo_data.h"
#include "database/fixture.h"

namespace database {

namespace {

using Row = QVariantMap;

// Relies on settings() having run: the UPDATE has no WHERE and creates nothing, so without the
// hospital row it matches nothing and the flag is never set.
void markUps(data::Connection &c)
{
    // The mark-up dialog is offered, with the types of the settings window.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET IsShowMarkUp = 1"));
    insertRow(c, QStringLiteral("STATION..tbNurseSetup"),
              Row {{"Field", "UseNewDRMarkUp"}, {"value", "1"}, {"status", "1"}});
    // The two types differ in Operation as well as in amount: "*" goes with a fraction (0.3 for
    // 30%), "+" with a flat sum (500). Markup is passed as text in both.
    insertRow(c, QStringLiteral("STATION..tbDRMarkUp"),
              Row {{"MarkupID", "001"},
                   {"Markup", "0.3"},
                   {"Description", "PRIVATE ROOM 30%"},
                   {"Status", "A"},
                   {"Operation", "*"}});
    insertRow(c, QStringLiteral("STATION..tbDRMarkUp"),
              Row {{"MarkupID", "002"},
                   {"Markup", "500"},
                   {"Description", "AFTER HOURS"},
                   {"Status", "A"},
                   {"Operation", "+"}});
    // The other scheme holds the same 30% as a whole factor, 1.3 instead of 0.3, so a value can't
    // be copied from one table to the other unchanged.
    insertRow(c, QStringLiteral("STATION..tbMarkUp"),
              Row {{"MarkupName", "PRIVATE ROOM"}, {"MarkUp", "1.3"}});
}

void proceduresAndFees(data::Connection &c)
{
    // The rate differs on purpose-built numbers: DR001 has a RateB of 3500 + 100 = 3600 in
    // tbCoOtherRevenue, so a class B price of 4200 can only have come from this row.
    insertRow(c, QStringLiteral("BUILD_FILE..tbCoProcedureRUV"),
              Row {{"OtherRevenueID", "DR001"}, {"RoomClassID", "B"}, {"Rate", 4200}});
    // Must stay ahead of the inserts below. It has no WHERE and renames each fee line present, so
    // run later it would overwrite their descriptions too. D001 keeps the 3000 line from codes(),
    // now named, and gains two more.
    c.execute(QStringLiteral("UPDATE BUILD_FILE..tbCoDoctorBill SET Description = "
                             "'PROFESSIONAL FEE'"));
    struct Fee
    {
        const char *doctor, *description;
        double amount;
    };
    const Fee fees[] = {{"D001", "NORMAL DELIVERY", 8000},
                        {"D001", "CESAREAN SECTION", 15000},
                        {"D003", "SPINAL ANESTHESIA", 6000}};
    for (const Fee &f : fees)
        insertRow(c, QStringLiteral("BUILD_FILE..tbCoDoctorBill"),
                  Row {{"DoctorID", f.doctor},
                       {"Description", f.description},
                       {"Amount", f.amount},
                       {"Status", 1}});
}

void packages(data::Connection &c, const QDateTime &now)
{
    insertRow(c, QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
              Row {{"RevenueID", "PK"},
                   {"Description", "DELIVERY ROOM PACKAGES"},
                   {"DRCR", "C"},
                   {"LGRP", "D"},
                   {"LocationID", ""},
                   {"dractive", "y"},
                   {"recordstatus", "A"},
                   {"IsPackage", 1}});
    // Built as a named row rather than inline, because the rate columns are added to it in the
    // loop below.
    Row package {{"PackageID", "NSD01"},
                 {"Description", "NORMAL DELIVERY PACKAGE"},
                 {"Gross", 5680},
                 {"Status", "A"}};
    // Adds RateA to RateH, one letter per step: i = 0 gives RateA 5680, i = 7 gives RateH 5680 +
    // 3500 = 9180.
    for (int i = 0; i < 8; ++i)
        package.insert(QStringLiteral("Rate") + QChar(u'A' + i), 5680 + 500 * i);
    insertRow(c, QStringLiteral("INVENTORY..tbInvPackage"), package);
    struct Item
    {
        const char *dept, *id, *name, *qty, *location, *kind;
        double amount;
    };
    // Ids, departments and locations repeat those of demo_charges.cpp and must change with them.
    // The amount covers the whole quantity at the SellingPriceIn: 4 gauze at 45 make 180, 2
    // oxytocin at 150.25 make 300.5.
    const Item items[] = {{"DR", "DR001", "NORMAL SPONTANEOUS DELIVERY", "1", "", "", 3500},
                          {"DR", "DR002", "DELIVERY ROOM USE", "1", "", "", 1200},
                          {"MS", "10001", "GAUZE 4X4", "4", "CSR", "CS", 180},
                          {"PH", "20001", "OXYTOCIN 10IU", "2", "PHA", "PH", 300.5}};
    // PackageID ties each item to the package row above. RevenueID is the item's own department,
    // not the package revenue PK.
    for (const Item &i : items)
        insertRow(c, QStringLiteral("BUILD_FILE..tbCoPackageItems"),
                  Row {{"PackageID", "NSD01"},
                       {"ItemID", i.id},
                       {"Description", i.name},
                       {"Quantity", i.qty},
                       {"RevenueID", i.dept},
                       {"ModuleID", "DR"},
                       {"PackageDescription", "NORMAL DELIVERY PACKAGE"},
                       {"LocationID", i.location},
                       {"LocationType", i.kind},
                       {"UserID", "DEMO"},
                       {"RecordStatus", "A"},
                       {"Amount", i.amount},
                       {"TransDate", now}});
}

} // namespace

// The three steps write separate tables and read nothing from one another, so their order is free;
// what counts is that settings() and codes() have run before.
void buildChargePricingDemoData(data::Connection &connection, const QDateTime &now)
{
    markUps(connection);
    proceduresAndFees(connection);
    packages(connection, now);
}

} // namespace database
