// The assessment save: every number form and the counter it advances, the lines and oxygen rows
// written under one number, the all-or-nothing transaction, two connections drawing at once,
// and the stand-ins behind the list, the revoke and the slip buffer.
#include "assessment/assessment_save.h"
#include "database/embedded_backend.h"
#include "database/embedded_database.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "support/test_bases.h"

#include <QSet>
#include <thread>

namespace {

using assessment::AssessmentKind;
using assessment::AssessmentLine;
using assessment::AssessmentSave;
using charges::SlipNumberForms;

// Seeds a fresh database with one counter row and a few catalogue names, then draws numbers and
// saves assessments through the real functions and reads the tables back as text. The tests share
// one three-line save and change its kind, accounts or lines where they need to. A number takes
// the counter's value before the step, so an AssessNum of 7 gives DR7 and leaves 8; the expected
// numbers follow from the seeded values in this way. Later checks go from saved lines to the print
// rows, the status list and the revoke, which find an assessment by its number.
class AssessmentSaveTest : public testsupport::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The four counters start at values that cannot be mistaken for one another, so a drawn
        // number shows by itself which counter it came from.
        fixture.insert(QStringLiteral("STATION..tbDRChargeSlip"),
                       {{"CounterID", 1},
                        {"Chargeslip", 1234},
                        {"IChargeSlip", 500},
                        {"OChargeSlip", 42},
                        {"AssessNum", 7}});
        // The print buffer takes its department names from these rows. OX has none on purpose: its
        // slip line then shows the bare code.
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                       {{"RevenueID", "PH"}, {"Description", "PHARMACY"}, {"LocationID", "PHA"}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoRevenueCode"),
                       {{"RevenueID", "LB"}, {"Description", "LABORATORY"}, {"LocationID", ""}});
        fixture.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                       {{"ItemID", "20002"}, {"DrugName", "PARACETAMOL 500MG"}});
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                       {{"OtherSectionID", "LB"},
                        {"OtherRevenueID", "LB101"},
                        {"Description", "COMPLETE BLOOD COUNT"}});
    }

    // The order of the four values is the one Case::after uses, and last() is AssessNum. The
    // counter row must exist, because the first record is read without testing for the end.
    QList<int> counters()
    {
        data::Recordset rs = fixture.connection().open(QStringLiteral(
            "SELECT Chargeslip, IChargeSlip, OChargeSlip, AssessNum FROM STATION..tbDRChargeSlip"));
        return {rs.field(0).toInt(), rs.field(1).toInt(), rs.field(2).toInt(), rs.field(3).toInt()};
    }

    // Turns each record into one string with its cells joined by bars. Null and empty text both
    // come out as nothing between the bars, so "CT|999|" means a description that is empty or
    // Null. A COUNT query still gives one row, "0", where a plain query over no records gives an
    // empty list.
    QStringList rows(const QString &sql, const data::Params &params = {})
    {
        data::Recordset rs = fixture.connection().open(sql, params);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldNames().size(); ++i)
                cells << rs.field(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }

    // The kind is left at its default, which draws a DR number as Cash does. Both names hold an
    // apostrophe, which would break any SQL put together by pasting values into the text.
    static AssessmentSave cashSave()
    {
        AssessmentSave save;
        save.hospNum = QStringLiteral("100203");
        save.idNum = QStringLiteral("A24-0103");
        save.patientName = QStringLiteral("O'NEIL, ANNE");
        save.dateTime = QStringLiteral("03/15/2024 02:05:09 PM");
        save.userId = QStringLiteral("N1001");
        save.doctorName = QStringLiteral("DR. O'HARA");
        // Cells go by position: department, item, quantity, amount, and for oxygen the first
        // reading in the sixth, the last in the seventh and the tank in the eighth. The readings
        // agree with the quantity, 2000 - 1750 = 250. The blank before 250 is deliberate: the
        // stored quantity must come out without it.
        save.lines = {{"PH", "20002", "10", "35", "", "", "", "", "", "", ""},
                      {"LB", "LB101", "1", "350", "", "", "", "", "", "", ""},
                      {"OX", "OX001", " 250", "375", "1", "2000", "1750", "T-100", "", "", ""}};
        return save;
    }
};

TEST_F(AssessmentSaveTest, NumberFormsAndTheCounterEachAdvances)
{
    struct Case
    {
        AssessmentKind kind;
        const char *mask;
        bool fifteen;
        const char *idNum;
        const char *number;
        QList<int> after; // Chargeslip, IChargeSlip, OChargeSlip, AssessNum
    };
    // An empty mask gives the plain number whatever the switch says. With a mask and the switch
    // on, the account decides: one ending in B, in either case and with blanks around it ignored,
    // takes OChargeSlip behind a 1, and other accounts take IChargeSlip behind a 2. So 42 becomes
    // DR, 1, 0000042. A walk-in ignores both mask and switch and puts Chargeslip between C and D.
    const Case cases[] = {
        {.kind = AssessmentKind::Cash,
         .mask = "",
         .fifteen = false,
         .idNum = "A1",
         .number = "DR7",
         .after = {1234, 500, 42, 8}},
        {.kind = AssessmentKind::Cash,
         .mask = "",
         .fifteen = true,
         .idNum = "A1B",
         .number = "DR7",
         .after = {1234, 500, 42, 8}}, // switch unread
        {.kind = AssessmentKind::Cash,
         .mask = "00000",
         .fifteen = false,
         .idNum = "A1",
         .number = "DR00007",
         .after = {1234, 500, 42, 8}},
        {.kind = AssessmentKind::Cash,
         .mask = "00000",
         .fifteen = true,
         .idNum = " A1B ",
         .number = "DR10000042",
         .after = {1234, 500, 43, 7}},
        {.kind = AssessmentKind::Cash,
         .mask = "00000",
         .fifteen = true,
         .idNum = "A1",
         .number = "DR20000500",
         .after = {1234, 501, 42, 7}},
        {.kind = AssessmentKind::Cash,
         .mask = "00000",
         .fifteen = true,
         .idNum = "A1b",
         .number = "DR10000042",
         .after = {1234, 500, 43, 7}},
        {.kind = AssessmentKind::WalkIn,
         .mask = "00000",
         .fifteen = true,
         .idNum = "CASH",
         .number = "C1234D",
         .after = {1235, 500, 42, 7}},
    };
    for (const Case &c : cases) {
        // Puts the single row back before each case; otherwise the second case would draw DR8 and
        // the later ones would depend on their order.
        fixture.connection().execute(
            QStringLiteral("UPDATE STATION..tbDRChargeSlip SET Chargeslip = 1234, "
                           "IChargeSlip = 500, OChargeSlip = 42, AssessNum = 7"));
        const SlipNumberForms forms {QLatin1String(c.mask), c.fifteen, QStringLiteral("0000000")};
        EXPECT_EQ(assessment::DrawAssessmentNumber(fixture.connection(), c.kind,
                                                   QLatin1String(c.idNum), forms),
                  QLatin1String(c.number))
            << c.mask << " " << c.idNum;
        // Compares all four counters, so a draw that also moved a second one fails even when its
        // number is right.
        EXPECT_EQ(counters(), c.after) << c.number;
    }
}

TEST_F(AssessmentSaveTest, LinesAndOxygenUnderOneNumberWithBoundValues)
{
    const QString number = assessment::SaveAssessment(fixture.connection(), cashSave(), {});
    EXPECT_EQ(number, QStringLiteral("DR7"));
    // The OX line has no catalogue entry and is stored with an empty description, not refused. The
    // empty cell after the doctor is RecordStatus, and 02:05:09 PM is stored as 14:05:09.
    EXPECT_EQ(
        rows(QStringLiteral(
                 "SELECT AssessNum, IDNum, HospNum, PatientName, RevenueID, ItemID, Description, "
                 "Quantity, Amount, UserID, RequestDocName, RecordStatus, "
                 "AssessDate FROM STATION..tbDRAssessment "
                 "ORDER BY LineID"))
            .join(u'\n')
            .toStdString(),
        (QStringList {"DR7|A24-0103|100203|O'NEIL, ANNE|PH|20002|PARACETAMOL 500MG|10|35|"
                      "N1001|DR. O'HARA||2024-03-15T14:05:09.000",
                      "DR7|A24-0103|100203|O'NEIL, ANNE|LB|LB101|COMPLETE BLOOD COUNT|1|"
                      "350|N1001|DR. O'HARA||2024-03-15T14:05:09.000",
                      "DR7|A24-0103|100203|O'NEIL, ANNE|OX|OX001||250|375|N1001|DR. "
                      "O'HARA||2024-03-15T14:05:09.000"})
            .join(u'\n')
            .toStdString());
    // Just the OX line gives an oxygen row, tied to the assessment through RefNum.
    EXPECT_EQ(rows(QStringLiteral("SELECT IDNum, RefNum, ItemID, InitialR, LastR, Quantity, "
                                  "Amount, TankNum, UserID, StationID FROM "
                                  "STATION..tbDROxygenMonitoring")),
              QStringList {"A24-0103|DR7|OX001|2000|1750|250|375|T-100|N1001|DR"});
}

TEST_F(AssessmentSaveTest, ClinicalLinesTakeTheNamesOfTheirDepartmentsCatalogues)
{
    fixture.insert(QStringLiteral("BUILD_FILE..tbCoLabExam"),
                   {{"LabExamID", "101"}, {"Description", "COMPLETE BLOOD COUNT"}});
    fixture.insert(QStringLiteral("BUILD_FILE..tbCoXrayExam"),
                   {{"XrayExamID", "201"}, {"Description", "CHEST PA"}});
    // A doctor and a stock item sharing an exam's code do not name the exam's line.
    ward.doctor(QStringLiteral("101"), QStringLiteral("REYES"), QStringLiteral("ANA"));
    // A name looked up by item code alone could make the X-ray line GAUZE. The department has to
    // choose the catalogue first.
    fixture.insert(QStringLiteral("INVENTORY..tbInvMaster"),
                   {{"ItemID", "201"}, {"DrugName", "GAUZE"}});
    AssessmentSave save = cashSave();
    // The two LB lines are found in different catalogues, 101 among the laboratory exams and LB101
    // among the other revenues. CT 999 is in neither and must still be saved, without a name.
    save.lines = {{"LB", "101", "1", "287.5", "", "", "", "", "", "", ""},
                  {"XR", "201", "1", "287.5", "", "", "", "", "", "", ""},
                  {"LB", "LB101", "1", "350", "", "", "", "", "", "", ""},
                  {"CT", "999", "1", "10", "", "", "", "", "", "", ""}};
    assessment::SaveAssessment(fixture.connection(), save, {});
    EXPECT_EQ(rows(QStringLiteral("SELECT RevenueID, ItemID, Description FROM "
                                  "STATION..tbDRAssessment ORDER BY LineID")),
              (QStringList {"LB|101|COMPLETE BLOOD COUNT", "XR|201|CHEST PA",
                            "LB|LB101|COMPLETE BLOOD COUNT", "CT|999|"}));
}

// The lines still include the OX one with its readings, so it is the kind of the save, not a lack
// of oxygen data, that keeps the table empty.
TEST_F(AssessmentSaveTest, WalkInWritesNoOxygen)
{
    AssessmentSave save = cashSave();
    save.kind = AssessmentKind::WalkIn;
    save.hospNum = save.idNum = QStringLiteral("CASH");
    EXPECT_EQ(assessment::SaveAssessment(fixture.connection(), save, {}), QStringLiteral("C1234D"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM STATION..tbDROxygenMonitoring")),
              QStringList {"0"});
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT IDNum, HospNum FROM STATION..tbDRAssessment")),
              QStringList {"CASH|CASH"});
}

TEST_F(AssessmentSaveTest, AFailureAnywhereLeavesNothingAndTheCounterUnmoved)
{
    for (const char *table : {"tbDRAssessment", "tbDROxygenMonitoring"}) {
        SCOPED_TRACE(table);
        // The second line fails on the first table; the oxygen row (after two lines) on the other.
        auto &backend = dynamic_cast<database::EmbeddedBackend &>(fixture.connection().backend());
        // The count is taken before the insert, so the first line passes at 0 and the next is
        // refused at 1. ABORT undoes only the failing statement and leaves the transaction open;
        // the earlier rows disappear only if the save itself rolls back.
        backend.executeScript(
            QStringLiteral("CREATE TRIGGER STATION.injectedFailure BEFORE INSERT ON %1 "
                           "WHEN (SELECT COUNT(*) FROM STATION.tbDRAssessment) >= 1 BEGIN "
                           "SELECT RAISE(ABORT, 'Injected failure for testing.'); END;")
                .arg(QLatin1String(table)));
        EXPECT_THROW(assessment::SaveAssessment(fixture.connection(), cashSave(), {}),
                     data::DbError);
        // The next pass creates a trigger of the same name, which would fail while this one
        // exists.
        backend.executeScript(QStringLiteral("DROP TRIGGER STATION.injectedFailure;"));
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM STATION..tbDRAssessment")),
                  QStringList {"0"});
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM STATION..tbDROxygenMonitoring")),
                  QStringList {"0"});
        // AssessNum is still 7, so the draw belongs to the same transaction as the rows and a
        // failed save uses up no number.
        EXPECT_EQ(counters(), (QList<int> {1234, 500, 42, 7}));
    }
}

TEST_F(AssessmentSaveTest, NoCounterRowStopsBeforeAnyWrite)
{
    fixture.connection().execute(QStringLiteral("DELETE FROM STATION..tbDRChargeSlip"));
    // The error has its own type, which tells a missing counter row from an ordinary database
    // failure.
    EXPECT_THROW(assessment::SaveAssessment(fixture.connection(), cashSave(), {}),
                 charges::SlipCounterMissing);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM STATION..tbDRAssessment")),
              QStringList {"0"});
}

TEST_F(AssessmentSaveTest, TwoConnectionsDrawingAtOnceNeverShareANumber)
{
    const QString folder = fixture.folder();
    QSet<QString> numbers;
    std::mutex lock;
    auto draw = [&] {
        // Opened inside the lambda, so each thread draws over a connection of its own to the same
        // folder.
        auto connection = database::openEmbedded(folder);
        for (int i = 0; i < 20; ++i) {
            const QString n = assessment::DrawAssessmentNumber(*connection, AssessmentKind::Cash,
                                                               QStringLiteral("A1"), {});
            // Guards only the set. Taken before the draw, it would make the threads take turns and
            // the test would no longer show that the database keeps them apart.
            std::lock_guard guard(lock);
            numbers.insert(n);
        }
    };
    std::thread a(draw), b(draw);
    a.join();
    b.join();
    // Two threads of 20 draws give 40 numbers; a number drawn twice would merge in the set and
    // lower the size.
    EXPECT_EQ(numbers.size(), 40);
    // 7 + 40 = 47, so no step of the counter was lost or made twice.
    EXPECT_EQ(counters().last(), 47);
}

TEST_F(AssessmentSaveTest, ListPrintBufferAndRevoke)
{
    data::Connection &c = fixture.connection();
    const QString first = assessment::SaveAssessment(c, cashSave(), {});
    AssessmentSave other = cashSave();
    other.lines = {{"PH", "20002", "2", "7", "", "", "", "", "", "", ""}};
    const QString second = assessment::SaveAssessment(c, other, {});
    assessment::FillAssessmentPrint(c, first);
    assessment::FillAssessmentPrint(c, second);
    assessment::FillAssessmentPrint(c, first); // replaces its own rows only
    // DR7 comes after DR8 because its second filling deleted its rows and added them again with
    // later PrintIDs.
    EXPECT_EQ(rows(QStringLiteral("SELECT AssessNum, Department, ItemID, Amount FROM "
                                  "STATION..tbDRAssessPrint ORDER BY PrintID")),
              (QStringList {"DR8|PHARMACY|20002|7", "DR7|PHARMACY|20002|35",
                            "DR7|LABORATORY|LB101|350", "DR7|OX|OX001|375"}));

    // A row per assessment: 0 reference, 1 name, 4 total, 5 number, 8 date, 10 status.
    auto list = [&] {
        QStringList out;
        data::Recordset rs = c.call(QStringLiteral("STATION..sp_DR_AssessmentStatus"),
                                    {QStringLiteral("A24-0103")});
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).toString() + u'|' + rs.field(1).toString() + u'|'
                    + rs.field(4).toString() + u'|' + rs.field(5).toString() + u'|'
                    + rs.field(10).toString();
        return out;
    };
    EXPECT_EQ(list().size(), 2);
    // The total is that of the three lines, 35 + 350 + 375 = 760. Nothing follows the last bar
    // while the assessment is open.
    EXPECT_TRUE(list().contains(QStringLiteral("DR7|O'NEIL, ANNE|760|DR7|")));

    auto revoke = [&](const char *number) {
        c.call(QStringLiteral("STATION..sp_Nurse_Revoke_Assessment"),
               {QStringLiteral("A24-0103"), QLatin1String(number), QStringLiteral("N1002"),
                QStringLiteral("WRONG ITEM")});
    };
    revoke("DR7");
    EXPECT_TRUE(list().contains(QStringLiteral("DR7|O'NEIL, ANNE|760|DR7|REVOKED")));
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT RevokedBy, RevokeReason FROM "
                                  "STATION..tbDRAssessment WHERE AssessNum = 'DR7'")),
              QStringList {"N1002|WRONG ITEM"});
    c.execute(QStringLiteral("UPDATE STATION..tbDRAssessment SET RecordStatus = 'Given' "
                             "WHERE AssessNum = 'DR8'"));
    // Three different reasons to refuse: DR7 is already revoked, DR8 has been given, and DR99 does
    // not exist.
    for (const char *refused : {"DR7", "DR8", "DR99"}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(revoke(refused), data::DbError);
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT RecordStatus FROM STATION..tbDRAssessment "
                                  "WHERE AssessNum = 'DR8'")),
              QStringList {"Given"});
}

} // namespace
