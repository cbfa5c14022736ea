// Demo rows of the clinical assessment window: the clinical departments it lists beyond the
// laboratory, x-ray and ultrasound (CT, doctors' fees, oxygen), their revenue names for the slip,
// and rates A to H on the exam catalogues the entry prices from. The laboratory exams with one
// specimen (101) and with several (103), the CT exams and the oxygen items come from the order
// and charge demo rows.
#include "database/demo/demo_data.h"
#include "database/fixture.h"
#include "platform/data/connection.h"

namespace database {

namespace {

using Row = QVariantMap;

bool exists(data::Connection &c, const QString &table, const QString &key, const QString &value)
{
    return !c.open(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, key), {value}).eof();
}

void departments(data::Connection &c)
{
    // The clinical list is the hospital's, whatever the station; "CL" keeps these rows apart
    // from the delivery room's own charging departments.
    const struct
    {
        const char *revenue, *name;
        int order;
    } rows[] = {{"CT", "CT SCAN", 11}, {"MD", "PROFESSIONAL FEES", 12}, {"OX", "OXYGEN", 13}};
    for (const auto &d : rows)
        insertRow(c, QStringLiteral("STATION..tbNurseChargingDepartment"),
                  Row {{"StationID", "CL"},
                       {"RevenueID", d.revenue},
                       {"ItemName", d.name},
                       {"Clinical", 1},
                       {"NeedsValidation", 0},
                       {"SortOrder", d.order}});
    const struct
    {
        const char *revenue, *name;
    } revenues[] = {{"XR", "X-RAY"}, {"US", "ULTRASOUND"}, {"CT", "CT SCAN"}};
    for (const auto &r : revenues)
        if (!exists(c, QStringLiteral("BUILD_FILE..tbCoRevenueCode"), QStringLiteral("RevenueID"),
                    QString::fromLatin1(r.revenue)))
            insertRow(c, QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                      Row {{"RevenueID", r.revenue},
                           {"Description", r.name},
                           {"DRCR", "C"},
                           {"LocationID", ""}});
}

// Rates G and H follow rate F of the order demo; CT exams get the whole ladder from their
// single rate.
void rates(data::Connection &c)
{
    for (const char *table :
         {"BUILD_FILE..tbCoLabExam", "BUILD_FILE..tbCoXrayExam", "BUILD_FILE..tbCoUltraExam"})
        c.execute(QStringLiteral("UPDATE %1 SET RateG = RateF * 1.1, RateH = RateF * 1.2 "
                                 "WHERE RateF IS NOT NULL")
                      .arg(QLatin1String(table)),
                  {});
    c.execute(QStringLiteral("UPDATE BUILD_FILE..tbCoCTExam SET RateA = rateF, "
                             "RateB = rateF * 1.1, RateC = rateF * 1.2, RateD = rateF * 1.3, "
                             "RateE = rateF * 1.4, RateG = rateF * 0.9, RateH = rateF * 1.5 "
                             "WHERE rateF IS NOT NULL"),
              {});
}

} // namespace

void buildClinicalAssessmentDemoData(data::Connection &connection)
{
    departments(connection);
    rates(connection);
}

} // namespace database
