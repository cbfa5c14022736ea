/*
 * Builds the heart-station demo rows in an empty fixture database, then reads them back for one
 * admission through the stored procedures that fill the lists and the single readings.
 */
#include "database/demo/demo_data.h"
#include "database/fixture.h"
#include "platform/data/connection.h"

#include <gtest/gtest.h>

namespace {

// The demo mother's heart-station list (several letters, a package with its exams, an ECG
// reading) and the other departments' lists, read through their procedures.
TEST(DemoResultsHeart, FillTheDepartmentLists)
{
    database::Fixture fixture;
    data::Connection &c = fixture.connection();
    // The moment is fixed, so the rows built do not depend on the day the test runs.
    database::buildResultsHeartDemoData(c, QDateTime(QDate(2024, 3, 9), QTime(10, 0)));
    const QString admission = QStringLiteral("2400101");
    data::Recordset heart = c.call("STATION..Nurse_GetHrt", {admission});
    QStringList forms;
    for (; !heart.eof(); heart.moveNext())
        forms << heart.text("Form");
    // Order and count are compared too: an extra row, or the same letters returned in another
    // order, fails here.
    EXPECT_EQ(forms, QStringList({"I", "A", "C", "D", "N", ""}));
    EXPECT_EQ(
        c.call("STATION..sp_Nurse_HS_Result_PackageExams", {admission, "HS-7010"}).recordCount(),
        2);
    EXPECT_EQ(c.call("sp_hrtsearchresult", {"E", "HS-7001"}).text("rhythm"), "SINUS");
    EXPECT_EQ(c.call("sp_hrtsearchresult", {"R", "HS-7005"}).text("Result"), "NORMAL SPIROMETRY");
    EXPECT_EQ(c.call("STATION..Nurse_GetPulmo", {admission}).text("FormType"), "A");
    for (const char *list :
         {"STATION..Nurse_GetPT", "STATION..Nurse_GetNuclear", "STATION..Nurse_GetNeuro"})
        EXPECT_EQ(c.call(QString::fromLatin1(list), {admission}).recordCount(), 1) << list;
}

} // namespace
