// Demo rows of the cash and walk-in assessment windows: laboratory tests priced by rate class,
// the AR codes of the assessed departments, and for the cash-basis mother one open and one
// given assessment; one walk-in assessment.
#include "database/demo/demo_data.h"
#include "database/fixture.h"

namespace database {

namespace {

using Row = QVariantMap;

// Adds the laboratory department, its three tests and the AR codes of four departments. Only the
// "LB" revenue row is inserted here; "PH", "MD" and "OX" get just their AR code.
void laboratoryTests(data::Connection &c)
{
    insertRow(c, QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
              Row {{"RevenueID", "LB"},
                   {"Description", "LABORATORY"},
                   {"DRCR", "C"},
                   {"LGRP", "L"},
                   {"LocationID", ""}});
    struct Test
    {
        const char *id, *name;
        double rate;
    };
    const Test tests[] = {{"LB101", "COMPLETE BLOOD COUNT", 350},
                          {"LB102", "BLOOD TYPING", 200},
                          {"LB104", "URINALYSIS", 150}};
    for (const Test &t : tests) {
        Row row {{"OtherSectionID", "LB"},
                 {"OtherRevenueID", t.id},
                 {"Description", t.name},
                 {"SectionID", ""},
                 {"Amount", t.rate}};
        // Fills RateA to RateI in steps of 50 from the base rate: LB101 at 350 gets RateA 350,
        // RateB 400 and so on up to RateI 750. RateA thus equals Amount.
        for (int i = 0; i < 9; ++i)
            row.insert(QStringLiteral("Rate") + QChar(u'A' + i), t.rate + 50 * i);
        insertRow(c, QStringLiteral("BUILD_FILE..tbCoOtherRevenue"), row);
    }
    // The code is built from the revenue, so "LB" gets "AR-LB", under module "ERM" and kind "1".
    for (const char *revenue : {"PH", "LB", "MD", "OX"})
        insertRow(c, QStringLiteral("BUILD_FILE..tbCoRevenueARCode"),
                  Row {{"RevenueID", revenue},
                       {"ModuleID", "ERM"},
                       {"Kind", "1"},
                       {"ARCode", QStringLiteral("AR-") + QLatin1String(revenue)}});
}

// Writes one table row per assessed item; rows with the same number form one assessment, so
// patient, number and age are repeated on each of its lines.
void assessments(data::Connection &c, const QDateTime &now)
{
    struct Line
    {
        const char *number, *idNum, *hospNum, *name, *dept, *item, *description;
        double qty, amount;
        const char *status;
        int hoursAgo;
    };
    // DR5 is the given assessment, DR6 the open one with two lines, 350 and 150.25. C900D is the
    // walk-in: "CASH" stands in both id columns, so only the name tells the patient. The
    // laboratory amounts equal the tests' base rates above; keep them in step when changing
    // either.
    const Line lines[] = {
        {"DR5", "2400103", "100203", "FERNANDEZ, LIZA MORALES", "PH", "20002", "PARACETAMOL 500MG",
         10, 35, "Given", 20},
        {"DR6", "2400103", "100203", "FERNANDEZ, LIZA MORALES", "LB", "LB101",
         "COMPLETE BLOOD COUNT", 1, 350, "", 2},
        {"DR6", "2400103", "100203", "FERNANDEZ, LIZA MORALES", "PH", "20001", "OXYTOCIN 10IU", 1,
         150.25, "", 2},
        {"C900D", "CASH", "CASH", "DELA PAZ, ROSA", "LB", "LB104", "URINALYSIS", 1, 150, "", 5},
    };
    // Times are counted back from `now`, so the rows keep their age whenever the data is built: 20
    // hours ago is 72,000 seconds earlier.
    for (const Line &l : lines)
        insertRow(c, QStringLiteral("STATION..tbDRAssessment"),
                  Row {{"AssessNum", l.number},
                       {"IDNum", l.idNum},
                       {"HospNum", l.hospNum},
                       {"PatientName", l.name},
                       {"AssessDate", now.addSecs(-3600 * l.hoursAgo)},
                       {"RevenueID", l.dept},
                       {"ItemID", l.item},
                       {"Description", l.description},
                       {"Quantity", l.qty},
                       {"Amount", l.amount},
                       {"UserID", "N1001"},
                       {"RecordStatus", l.status}});
}

} // namespace

// The tests go in first, so the item codes LB101 and LB104 are in the catalogue before assessment
// lines name them.
void buildAssessmentDemoData(data::Connection &connection, const QDateTime &now)
{
    laboratoryTests(connection);
    assessments(connection, now);
}

} // namespace database
