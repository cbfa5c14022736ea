/*
 * Checks the credit memo print lines against a test database: appending, erasing, rebuilding and
 * the test for a number already in use. The tests write through the core functions and read the
 * table back through memoLines, so they compare stored rows and not just return values. Text that
 * is too long is handled in two ways: a long description is cut, while a long key is refused.
 */
#include "core/credit_memos.h"
#include "core_state_fixture.h"
#include "platform/data/db_error.h"

namespace {

class CreditMemos : public CoreStateTest
{
protected:
    // Each row becomes one string with its cells joined by bars, in PrintID order, so one
    // comparison covers content, count and order of the lines.
    QStringList memoLines(const QString &memo)
    {
        data::Recordset rs = fixture.connection().open(
            QStringLiteral("SELECT IDNum, ChargeSlip, Description, Quantity, Amount, UserID "
                           "FROM INVENTORY..tbInvCMPrint WHERE CreditMemoNum = ? "
                           "ORDER BY PrintID"),
            {memo});
        QStringList lines;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cells << rs.field(i).toString();
            lines << cells.join('|');
        }
        return lines;
    }
};

TEST_F(CreditMemos, AppendEraseAndExists)
{
    const QString longName = QString(95, QLatin1Char('X'));
    core::AppendCreditMemo("N1", "CM100", "PARACETAMOL 500MG", 2, 10.5, "1201", 3, "1001");
    // The 95-character description is stored as its first 90 characters, without an error.
    core::AppendCreditMemo("N1", "CM100", longName, 1, 99.99, "1202", 0, "1001");
    core::AppendCreditMemo("N1", "CM100", "GAUZE", 1, 5, "1300", 0, "1002");
    EXPECT_EQ(memoLines("CM100"),
              QStringList({"1001|1201|PARACETAMOL 500MG|2|10.5|N1",
                           "1001|1202|" + QString(90, QLatin1Char('X')) + "|1|99.99|N1",
                           "1002|1300|GAUZE|1|5|N1"}));
    // A number is used once a stock-card credit carries it; print lines alone do not use it.
    EXPECT_FALSE(core::CreditMemoExists("CM100"));
    fixture.insert("INVENTORY..tbInvStockCard", {{"IDNum", "1001"}, {"CreditMemoNum", "CM100"}});
    EXPECT_TRUE(core::CreditMemoExists("  CM100 "));
    EXPECT_FALSE(core::CreditMemoExists("CM101"));

    // Only the memo's lines of that admission go.
    core::EraseCreditMemo("N1", "1001", "CM100");
    // Both lines of admission 1001 are gone, while the line of 1002 under the same memo number
    // stays.
    EXPECT_EQ(memoLines("CM100"), QStringList({"1002|1300|GAUZE|1|5|N1"}));
}

TEST_F(CreditMemos, TextThatDoesNotFitItsParameterIsRefused)
{
    // The memo number has 13 characters. It must raise an error, because a shortened number could
    // match another memo.
    EXPECT_THROW(core::AppendCreditMemo("N1", "CM12345678901", "GAUZE", 1, 5, "1300", 0, "1001"),
                 data::DbError);
    EXPECT_THROW(core::EraseCreditMemo("N1", "10010010010", "CM100"), data::DbError);
    EXPECT_EQ(fixture.count("INVENTORY..tbInvCMPrint"), 0);
}

TEST_F(CreditMemos, RebuildReplacesTheLinesOrNothing)
{
    // The old line carries N2 and the rebuild passes N1, so its removal below shows that the first
    // argument does not limit what is erased.
    core::AppendCreditMemo("N2", "CM100", "OLD ITEM", 1, 7, "1200", 0, "1001");
    const QList<core::CreditMemoLine> lines
        = {{"ITEM A", 2, 20, "1201", 0}, {"ITEM B", 1, 15, "1202", 0}};
    // The second append fails: the memo keeps its old line.
    fixture.connection().failStatement(3);
    // The erase is statement 1 and the two appends are 2 and 3, so the old line is already deleted
    // when the failure comes and has to be brought back.
    EXPECT_THROW(core::RebuildCreditMemo("N1", "1001", "CM100", lines), data::DbError);
    EXPECT_EQ(memoLines("CM100"), QStringList({"1001|1200|OLD ITEM|1|7|N2"}));

    core::RebuildCreditMemo("N1", "1001", "CM100", lines);
    EXPECT_EQ(memoLines("CM100"),
              QStringList({"1001|1201|ITEM A|2|20|N1", "1001|1202|ITEM B|1|15|N1"}));
}

} // namespace
