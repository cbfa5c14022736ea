/*
 * Tests the credit-line check that runs before charges or orders are saved. The posted bill, the
 * pending requests and the amounts in the entry grid are added up and compared with the patient's
 * credit line; a sum equal to the line still passes. IsWithinCreditLine() gives the bare answer,
 * while CheckCreditLineForSave() also tells the user why a save is refused. Amounts have to add up
 * as exact decimals, because binary rounding would tip cases that lie right on the line. The tests
 * seed the three tables through the fixture and feed the grid through FakeGrid.
 */
#include "core/credit_line.h"
#include "core_state_fixture.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"

namespace {

using widgets::MsgBoxScript;

// The entry grid of the window that saves: row 0 headings, amounts in the mode's column.
class FakeGrid : public core::GridText
{
public:
    FakeGrid(int column, const QStringList &amounts) : m_column(column), m_amounts(amounts) { }
    // The heading counts as a row, so two amounts give three rows and row 1 reads the first
    // amount.
    int rows() const override { return int(m_amounts.size()) + 1; }
    QString textMatrix(int row, int col) const override
    {
        if (row == 0)
            return QStringLiteral("Heading");
        // Other columns hold text that is not a number, so code reading the wrong column meets a
        // bad cell instead of quietly summing to 0.
        return col == m_column ? m_amounts.at(row - 1) : QStringLiteral("X");
    }

private:
    int m_column;
    QStringList m_amounts;
};

// Column 5 is the one that OrderGrid reads; the charge tests build their grid with column 6 for
// ChargeEntryGrid.
FakeGrid orders(const QStringList &amounts)
{
    return FakeGrid(5, amounts);
}

const QString balanceText
    = QStringLiteral("Credit amount not enough. Remaining credit balance is ");

class CreditLine : public ScriptedCoreTest
{
protected:
    void SetUp() override
    {
        ScriptedCoreTest::SetUp();
        // The save check is skipped unless this switch is on, so without it the refusals expected
        // below would not come.
        core::app().Parameters.applyRow("CheckCredLim", "1");
    }

    // The amount is a QVariant so that a test can store a null, meaning no line set, or even text
    // that is not a number.
    void creditLine(const QString &id, const QVariant &amount)
    {
        fx.insert("PATIENT_DATA..tbPatient2", {{"IDNum", id}, {"CreditLine", amount}});
    }
    void posted(const QString &id, double amount)
    {
        fx.insert("BILLING..tbBillDailyBill", {{"IDNum", id}, {"Amount", amount}});
    }
    // QString("") is empty but not null in Qt, so by default the row gets a blank status, and such
    // a row counts as pending.
    void requested(const QString &id, double amount, const QString &status = QString(""))
    {
        fx.insert("STATION..tbNurseLogBook",
                  {{"IDNum", id}, {"Amount", amount}, {"RecordStatus", status}});
    }
};

TEST_F(CreditLine, DatabaseSums)
{
    creditLine("1001", 5000.5); // amounts are kept as they are, never made whole
    creditLine("1002", 5001.5);
    creditLine("1003", QVariant());
    posted("1001", 999.25);
    posted("1001", 0.25);
    posted("1002", 998.5);
    requested("1001", 100.75);
    requested("1001", 50, "P"); // processed
    requested("1001", 25, "R"); // revoked

    EXPECT_EQ(core::GetCreditLine("1001"), 5000.5);
    EXPECT_EQ(core::GetCreditLine("1002 "), 5001.5);
    EXPECT_EQ(core::GetCreditLine("1003"), std::nullopt); // no credit line set
    // An admission without a record has a line of 0, whereas a record with a null line gives
    // nullopt. The two must stay apart, since 0 refuses new amounts and nullopt sets no limit.
    EXPECT_EQ(core::GetCreditLine("9999"), 0);
    EXPECT_EQ(core::GetCurrentBill("1001"), 999.5);
    EXPECT_EQ(core::GetCurrentBill("1002"), 998.5);
    EXPECT_EQ(core::GetCurrentBill("9999"), 0);
    EXPECT_DOUBLE_EQ(core::GetPendingCharges("1001"), 100.75);
    EXPECT_DOUBLE_EQ(core::GetPendingCharges("9999"), 0);
}

TEST_F(CreditLine, EmptyAdmissionNumberSendsNoStatement)
{
    fx.connection().failStatement(1); // would fail the first statement sent
    // Starts as true so that the check below proves the function itself clears the flag.
    bool failed = true;
    EXPECT_EQ(core::GetCreditLine("  ", &failed), 0);
    EXPECT_FALSE(failed);
    EXPECT_EQ(core::GetCurrentBill(""), 0);
    EXPECT_EQ(core::GetPendingCharges(""), 0);
    // The armed failure was not used up, so it is taken back before the fixture is cleaned up.
    fx.connection().failStatement(0);
}

TEST_F(CreditLine, GridSumReadsTheModesColumnAndSkipsBlanks)
{
    // A thousands comma and surrounding blanks are accepted and empty cells are skipped: 100.50 +
    // 1250 + 49.5 = 1400.
    const FakeGrid charges(6, {"100.50", "", "1,250", " 49.5 "});
    EXPECT_DOUBLE_EQ(core::SumEntryGridAmounts(charges, core::ChargeEntryGrid), 1400);
    EXPECT_DOUBLE_EQ(core::SumEntryGridAmounts(orders({"300", "", "200"}), core::OrderGrid), 500);
    EXPECT_DOUBLE_EQ(core::SumEntryGridAmounts(orders({}), core::OrderGrid), 0);

    widgets::FlexGrid grid;
    grid.setCols(7);
    grid.setRows(3);
    grid.setTextMatrix(1, 6, "75");
    grid.setTextMatrix(2, 6, "25");
    // This amount lies in the other mode's column and must not be added, so the sum stays at 100.
    grid.setTextMatrix(1, 5, "999");
    EXPECT_DOUBLE_EQ(core::SumEntryGridAmounts(core::FlexGridText(grid), core::ChargeEntryGrid),
                     100);
}

TEST_F(CreditLine, SaveCheckAnswers)
{
    // The bill of 600 and the pending 150.5 make 750.5, and the processed 500 is left out. That
    // leaves 249.5 of the 1000, so entering 200 + 49.5 reaches the line exactly and 49.51 goes
    // over it.
    creditLine("1001", 1000);
    posted("1001", 600);
    requested("1001", 150.5);
    requested("1001", 500, "P");

    struct Case
    {
        const char *name;
        QStringList amounts;
        bool within;
    };
    const Case cases[] = {
        {"nothing entered", {}, true},
        {"exactly the line", {"200", "49.5"}, true},
        {"one cent over", {"200", "49.51"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MsgBoxScript boxes;
        if (!c.within)
            boxes.answer(widgets::vbOK);
        // Both functions are asked but one box is expected, so IsWithinCreditLine() must not show
        // a message itself.
        EXPECT_EQ(core::IsWithinCreditLine("1001", orders(c.amounts), core::OrderGrid), c.within);
        EXPECT_EQ(core::CheckCreditLineForSave("1001", orders(c.amounts), core::OrderGrid),
                  c.within);
        if (!c.within) {
            // The balance leaves out the amounts being entered.
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_EQ(boxes.shown().at(0).text, balanceText + QStringLiteral("249.5."));
            EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Notification"));
            EXPECT_EQ(boxes.shown().at(0).style, int(widgets::vbInformation));
        }
    }
}

TEST_F(CreditLine, ExactAmountsDecideTheEdge)
{
    struct Case
    {
        const char *id;
        double creditLine, bill;
        QStringList entered;
        bool within;
    };
    const Case cases[] = {
        {"1001", 1015, 1015.5, {}, false}, // half a unit over is over
        {"1002", 1000, 1000.5, {}, false},
        {"1003", 999, 998.5, {"0.5"}, true}, // up to the line exactly
        {"1004", 999, 998.5, {"0.51"}, false},
        {"1005", 0.3, 0.1, {"0.2"}, true}, // sums of cents carry no rounding error
        {"1006", 1015.5, 1015.5, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        // Each case has its own admission number, because the posted rows stay in the table and
        // would otherwise add up from case to case.
        creditLine(c.id, c.creditLine);
        posted(c.id, c.bill);
        EXPECT_EQ(core::IsWithinCreditLine(c.id, orders(c.entered), core::OrderGrid), c.within);
    }
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    EXPECT_FALSE(core::CheckCreditLineForSave("1001", orders({}), core::OrderGrid));
    // The balance may be negative and is shown as it is: 1015 - 1015.5 = -0.5.
    EXPECT_EQ(boxes.texts(), QStringList {balanceText + QStringLiteral("-0.5.")});
}

TEST_F(CreditLine, AmountsAddExactlyAsMoney)
{
    // Added as doubles the posted bill is 10.799999999999999.
    for (const char *id : {"1001", "1002", "1003", "1004"}) {
        posted(id, 10.50);
        posted(id, 0.10);
        posted(id, 0.20);
    }
    EXPECT_EQ(core::GetCurrentBill("1001"), 10.8);
    requested("1002", 0.1);
    requested("1002", 0.2);
    EXPECT_EQ(core::GetPendingCharges("1002"), 0.3);
    EXPECT_EQ(core::SumEntryGridAmounts(orders({"0.1", "0.2"}), core::OrderGrid), 0.3);

    struct Case
    {
        const char *id;
        double creditLine;
        QStringList entered;
        bool within;
    };
    const Case cases[] = {
        {"1001", 10.80, {}, true}, // the bill is the line exactly
        {"1002", 11.10, {}, true}, // with 0.1 + 0.2 pending
        {"1003", 11.10, {"0.10", "0.20"}, true},
        {"1003", 11.10, {"0.10", "0.2001"}, false}, // money keeps four places
        {"1004", 10.7999, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.entered.join(u' ').toStdString());
        // Number 1003 is used by two cases, so the earlier credit line is removed to leave one row
        // per admission. The posted bill of 10.8 stays: with 0.10 + 0.2001 the sum is 11.1001,
        // just over 11.10.
        fx.connection().execute(
            QStringLiteral("DELETE FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"),
            {QString::fromLatin1(c.id)});
        creditLine(c.id, c.creditLine);
        EXPECT_EQ(core::IsWithinCreditLine(c.id, orders(c.entered), core::OrderGrid), c.within);
    }
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    EXPECT_FALSE(core::CheckCreditLineForSave("1004", orders({}), core::OrderGrid));
    // 10.7999 - 10.8 = -0.0001, so the message must keep four decimal places; rounding to cents
    // would show no shortfall.
    EXPECT_EQ(boxes.texts(), QStringList {balanceText + QStringLiteral("-0.0001.")});
}

TEST_F(CreditLine, MissingZeroAndNullCreditLines)
{
    creditLine("1002", 0);
    creditLine("1003", QVariant());
    const FakeGrid entered = orders({"10"});
    // With nothing posted, pending or entered the sum is 0, which still fits the line of 0 that a
    // missing record stands for.
    EXPECT_TRUE(core::IsWithinCreditLine("1001", orders({}), core::OrderGrid));
    EXPECT_FALSE(core::IsWithinCreditLine("1001", entered, core::OrderGrid)); // no record
    EXPECT_FALSE(core::IsWithinCreditLine("1002", entered, core::OrderGrid)); // a line of 0
    posted("1003", 100000);
    EXPECT_TRUE(core::IsWithinCreditLine("1003", entered, core::OrderGrid)); // no line set

    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    EXPECT_FALSE(core::CheckCreditLineForSave("1001", entered, core::OrderGrid));
    EXPECT_EQ(boxes.texts(), QStringList {balanceText + QStringLiteral("0.")});
}

TEST_F(CreditLine, SaveCheckOnlyForNumericAdmissionsWithTheSwitchOn)
{
    const FakeGrid entered = orders({"10"});
    MsgBoxScript none;
    // The number ends in a letter, so the check is skipped. No credit line is stored for it, and
    // an entry of 10 would otherwise be refused. The same holds for 1001 below once the switch is
    // back at its default.
    EXPECT_TRUE(core::CheckCreditLineForSave("2001B", entered, core::OrderGrid));
    core::app().Parameters.resetToDefaults();
    EXPECT_TRUE(core::CheckCreditLineForSave("1001", entered, core::OrderGrid));
}

TEST_F(CreditLine, CellThatIsNotANumberStopsTheCheck)
{
    creditLine("1001", 1000);
    const FakeGrid charges(6, {"100", "12AB", "50"});
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK);
    EXPECT_FALSE(core::CheckCreditLineForSave("1001", charges, core::ChargeEntryGrid));
    ASSERT_EQ(boxes.shown().size(), 1);
    // The row in the message is the grid row: the heading is row 0, so the second amount is in row
    // 2.
    EXPECT_EQ(boxes.shown().at(0).text,
              QStringLiteral("The amount in row 2 (\"12AB\") is not a number. Please correct it "
                             "before saving."));
    EXPECT_EQ(boxes.shown().at(0).title, QStringLiteral("Notification"));
}

TEST_F(CreditLine, NeitherATypedNorAStoredAmountReachesTheErrorLog)
{
    creditLine("1001", QStringLiteral("STORED-MARKER"));
    MsgBoxScript boxes;
    boxes.answer(widgets::vbOK).answer(widgets::vbOK);
    // The typed text stops the first check. The second enters a valid 10, so the check gets as far
    // as the stored text and fails there with the general error box, which does not quote the
    // value.
    EXPECT_FALSE(core::CheckCreditLineForSave("1001", orders({"TYPED-MARKER"}), core::OrderGrid));
    EXPECT_FALSE(core::CheckCreditLineForSave("1001", orders({"10"}), core::OrderGrid));
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().at(1).text,
              QStringLiteral("An amount of the credit-line check is not a number.\r\n\r\n"
                             "Please notify your IT department."));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("credit-line check is not a number")));
    EXPECT_FALSE(errorLog().contains(QStringLiteral("MARKER")));
}

TEST_F(CreditLine, FailedSumRefusesWithOneErrorBox)
{
    creditLine("1001", 1000);
    for (int failing = 1; failing <= 3; ++failing) {
        SCOPED_TRACE(failing); // the posted bill, the pending requests, the credit line
        MsgBoxScript boxes;
        boxes.answer(widgets::vbOK);
        fx.connection().failStatement(failing);
        // Nothing is entered and the line is 1000, so this save would pass if a failed sum were
        // taken as 0. A sum that cannot be read must refuse the save.
        EXPECT_FALSE(core::CheckCreditLineForSave("1001", orders({}), core::OrderGrid));
        expectErrorBox(boxes);
        fx.connection().failStatement(0);
    }
}

} // namespace
