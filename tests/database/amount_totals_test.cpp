// Totals of amounts the station's procedures answer are exact, as the server's money sums are:
// an assessment of 10.50, 0.10 and 0.20 totals 10.80, not 10.799999999999999.
#include "database/fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(AmountTotals, AnAssessmentTotalIsTheExactSumOfItsLines)
{
    database::Fixture fx;
    const auto line = [&](const char *number, double amount, const char *status = "") {
        fx.insert(QStringLiteral("STATION..tbDRAssessment"),
                  {{"AssessNum", number},
                   {"IDNum", "A1"},
                   {"PatientName", "CRUZ, ANA"},
                   {"AssessDate", QDateTime(QDate(2024, 3, 5), QTime(9, 0))},
                   {"Amount", amount},
                   {"RecordStatus", status}});
    };
    line("DR1", 10.50);
    line("DR1", 0.10);
    line("DR1", 0.20);
    line("DR1", 0.70, "REVOKED"); // left out of an open assessment's total
    line("DR2", 0.70, "REVOKED");
    line("DR2", 0.10, "REVOKED");
    data::Recordset rs
        = fx.connection().call(QStringLiteral("STATION..sp_DR_AssessmentStatus"), {"A1"});
    QHash<QString, double> totals;
    for (; !rs.eof(); rs.moveNext())
        totals.insert(rs.text(QStringLiteral("ASSESS #")),
                      rs.field(QStringLiteral("TOTAL")).toDouble());
    EXPECT_EQ(totals.value(QStringLiteral("DR1")), 10.8);
    EXPECT_EQ(totals.value(QStringLiteral("DR2")), 0.8); // every line revoked: the whole total
}

} // namespace
