// Contract of the exam price stand-in (procedures/orders_exams.cpp), and the demo set's prices:
// every exam a pick list offers can be priced in every room class.
#include "database/demo/demo_data.h"
#include "procedure_contracts.h"

using database::Fixture;

TEST(OrderExamProcedures, Contracts)
{
    Fixture fx;
    // The only price in this test is for CT, room class B, exam 401. The lookups below match it or
    // miss it in one part of the key.
    fx.insert("STATION..tbNurse_ExamAmount",
              {{"DepartmentID", "CT"}, {"RoomClassID", "B"}, {"ExamID", "401"}, {"Amount", 4500}});
    // Blanks around the arguments do not prevent a match. A combination with no price answers an
    // empty recordset that still has its Amount column, not a row with zero.
    expectContracts(fx,
                    {{"STATION..Nurse_GetExamAmount", {"CT", "B", "401"}, {"Amount"}, 1},
                     {"STATION..Nurse_GetExamAmount", {" CT ", " B", "401 "}, {"Amount"}, 1},
                     {"STATION..Nurse_GetExamAmount", {"CT", "A", "401"}, {"Amount"}, 0},
                     {"STATION..Nurse_GetExamAmount", {"XR", "B", "401"}, {"Amount"}, 0}});
}

TEST(OrderExamProcedures, DemoExamsArePricedInEveryRoomClass)
{
    Fixture fx;
    database::buildDemoData(fx.connection());
    // Pairs each exam table with the department code its prices are filed under.
    const struct
    {
        const char *catalogue, *department;
    } lists[] = {{"LaboratoryExams", "LB"}, {"XrayExams", "XR"}, {"UltraExams", "US"},
                 {"CTExams", "CT"},         {"PTExams", "PT"},   {"RTSExams", "PA"},
                 {"AudioExams", "AU"},      {"HSExams", "HS"},   {"NuclearExams", "NU"}};
    for (const auto &l : lists) {
        SCOPED_TRACE(l.catalogue);
        // The cross join pairs every exam with every room class, and the count is of pairs that
        // have no price row. Two exams and three classes would make six pairs to look up.
        const QString unpriced
            = QStringLiteral(
                  "SELECT COUNT(*) FROM STATION..%1 E CROSS JOIN BUILD_FILE..tbCoRoomClass R "
                  "WHERE NOT EXISTS (SELECT 1 FROM STATION..tbNurse_ExamAmount A "
                  "WHERE A.DepartmentID = ? AND A.RoomClassID = R.RoomClassID "
                  "AND A.ExamID = E.Code)")
                  .arg(QLatin1String(l.catalogue));
        EXPECT_EQ(fx.connection().open(unpriced, {l.department}).field(0).toInt(), 0);
        // An empty exam table would make no pairs and pass the check above, so each one must hold
        // at least two exams.
        EXPECT_GE(fx.count(QStringLiteral("STATION..%1").arg(QLatin1String(l.catalogue))), 2);
    }
    EXPECT_EQ(fx.count("BUILD_FILE..tbCoLabProfile", "ProfileID = '111'"), 4);
    EXPECT_EQ(fx.count("BUILD_FILE..tbCoCTExam", "rateF IS NULL"), 0);
    EXPECT_EQ(fx.count("BUILD_FILE..tbCoLabExam", "RateF IS NULL"), 0);
}
