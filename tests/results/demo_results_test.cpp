#include "components/results.h"
#include "database/demo/demo_data.h"
#include "database/fixture.h"
#include "platform/data/connection.h"

#include <gtest/gtest.h>

namespace {

// The demo rows reach the result lists: an X-ray result with its interpretation as text, the
// laboratory table's span, a released result to receive and verified results to print.
TEST(DemoResults, FillTheResultLists)
{
    database::Fixture fixture;
    data::Connection &c = fixture.connection();
    const QDateTime now(QDate(2024, 3, 9), QTime(10, 0));
    database::buildResultsDemoData(c, now);
    components::WardActivityLib::clsResults results;
    results.setConnection(&c);
    data::Recordset xray = results.GetResults(QString(), QStringLiteral("2400101"), "1");
    ASSERT_FALSE(xray.eof());
    EXPECT_EQ(xray.text("EXAM. NAME"), "CHEST PA");
    EXPECT_TRUE(xray.text("Interpretation").startsWith("CHEST PA:\nBoth lung fields are clear."));
    EXPECT_EQ(results.GetResults(QString(), QStringLiteral("2400101"), "4").recordCount(), 7);
    data::Recordset span
        = c.call("STATION..sp_Nurse_GetPatient_LabResult_MaxCol", {QStringLiteral("2400101")});
    EXPECT_EQ(span.field("maxcol").toInt(), 3);
    EXPECT_EQ(c.call("STATION..Nurse_Get_LabResult", {"DR", "1"}).text("LabID"), "RQ-9031");
    EXPECT_EQ(c.call("STATION..sp_Nurse_Get_LabAutoPrint", {"DR"}).text("Request No."), "RQ-9021");
    EXPECT_EQ(c.call("STATION..sp_Nurse_Get_RadiologyAutoPrint", {"DR", 1}).text("Examination"),
              "CHEST PA");
    EXPECT_EQ(c.call("Nurse_GetUltra", {"100201"}).recordCount(), 0); // no patient rows here
}

} // namespace
