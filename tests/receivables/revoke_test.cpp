// Reprint and revoke from the receivable's list: the refusals with their texts (zero total,
// question, right "22" of the validated user), the stock branch (negated movement and its
// bill-adjustment note) and the charge branch (reversing line dated as posted), a second revoke
// of the same line refused, and Revoke off on an empty list.
#include "core/app_state.h"
#include "core/load_settings.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "receivable_fixture.h"
#include "support/qt_printers.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

using widgets::vbNo;
using widgets::vbOK;
using widgets::vbYes;

// Starts each test with a slip already posted for A001, holding one stock line (10001) and one
// charge line (P100), so that both ways of revoking have something to reverse.
class Revoke : public ReceivableTest
{
protected:
    void SetUp() override
    {
        ReceivableTest::SetUp();
        fixture.insert(
            QStringLiteral("BUILD_FILE..tbCoRevenueARCode"),
            {{"RevenueID", "DR"}, {"ModuleID", "DR"}, {"Kind", "2"}, {"ARCode", "AR-DR2"}});
        // N101 holds right 22 and can revoke. N102 gets no row here, which is what the refusal
        // case relies on.
        fixture.insert(QStringLiteral("STATION..tbNurseUserRights"),
                       {{"EmployeeID", "N101"}, {"EmployeeRights", "|22|"}});
        open();
        searchAndPick(QStringLiteral("A001"));
        writeRow(1, {"MS", "10001", "GAUZE", "2", "45", "90", "CSR", "AR-MS"});
        writeRow(2, {"DR", "P100", "DELIVERY FEE", "1", "5000", "5000", "", "AR-DR"});
        // The answer and the validation are both queued before the click, because posting asks for
        // them while the click is still running.
        widgets::MsgBoxScript posting;
        posting.answer(vbYes);
        validateAs(QStringLiteral("N101"));
        w->Command1[0]->click();
        // The move from 57 to 58 shows that the slip was really posted; without it the failures in
        // the tests themselves would be hard to read.
        EXPECT_EQ(counter(), 58);
    }

    // Finds the line by its ItemID field and takes the first match, starting below the header row.
    // The click is emitted by hand after the row is set, so the handler finds the right current
    // row. FAIL leaves this helper but does not stop the test that called it.
    void pick(const QString &item)
    {
        for (int r = 1; r < w->mshflexList->rows(); ++r)
            if (w->mshflexList->record(r).text(QStringLiteral("ItemID")) == item) {
                w->mshflexList->setRow(r);
                emit w->mshflexList->click();
                return;
            }
        FAIL() << "no list row for " << item.toStdString();
    }

    // Adds up the traces a revoke can leave in three tables, so 0 means that neither branch wrote
    // anything. Posting stores a positive quantity in the stock card, here 2, so a negative one
    // comes from a reversal.
    int reversals()
    {
        return fixture.count(QStringLiteral("INVENTORY..tbInvStockCard"),
                             QStringLiteral("Quantity < 0"))
            + fixture.count(QStringLiteral("BILLING..tbBillDailyBill"),
                            QStringLiteral("TransType = 'C'"))
            + fixture.count(QStringLiteral("BILLING..tbBillAdjustInfo"));
    }
};

TEST_F(Revoke, RefusalsWriteNothing)
{
    struct Case
    {
        const char *name;
        // One answer per message box and one entry in validations per validation dialog, in the
        // order they appear. The text and style below belong to the last box shown.
        QList<int> answers;
        QStringList validations;
        QString text;
        int style;
    };
    // Each case gets one step further than the one before: stopped at the question, stopped at the
    // validation (an empty user stands for cancelling), and stopped at the rights check after N102
    // was validated. As none of them changes the charge, they can share the slip posted in SetUp.
    const Case cases[] = {
        {"question answered No",
         {vbNo},
         {},
         QStringLiteral("Are you sure you want to revoke this charge?"),
         widgets::vbYesNo | widgets::vbQuestion},
        {"validation cancelled, then No",
         {vbYes, vbNo},
         {""},
         QStringLiteral("Selected charge(s) will not be cancelled! \r\nAre you sure you want to "
                        "cancel this Charge(s)?"),
         widgets::vbYesNo | widgets::vbInformation},
        {"validated user without right 22",
         {vbYes, vbOK},
         {"N102"},
         QStringLiteral("Sorry, you don't have access right to Cancel Charge(s)!"),
         widgets::vbInformation},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pick(QStringLiteral("P100"));
        // A new script for each case, so the boxes it records belong to this case alone.
        widgets::MsgBoxScript shown;
        for (int answer : c.answers)
            shown.answer(answer);
        for (const QString &user : c.validations)
            validateAs(user);
        emit w->mshflexList->dblClick();
        // Must stop here when no box came up, as last() below may not be called on an empty list.
        ASSERT_FALSE(shown.shown().isEmpty());
        EXPECT_EQ(shown.shown().last().text, c.text);
        EXPECT_EQ(shown.shown().last().style, c.style);
        // Nothing queued may be left over. In the second case, for example, both answers must be
        // used, which proves that the second question was really asked.
        EXPECT_EQ(shown.pending(), 0);
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(reversals(), 0);
    }
}

TEST_F(Revoke, BothBranchesAndASecondRevokeIsRefused)
{
    for (const char *item : {"10001", "P100"}) {
        SCOPED_TRACE(item);
        pick(QLatin1String(item));
        widgets::MsgBoxScript shown;
        shown.answer(vbYes);
        validateAs(QStringLiteral("N101"));
        // Uses the Revoke button, while the refusals above use a double click on the list; both
        // lead to the same question.
        w->cmdOption[1]->click();
        EXPECT_EQ(shown.texts(),
                  QStringList {QStringLiteral("Are you sure you want to revoke this charge?")});
        EXPECT_FALSE(w->cmdOption[0]->isEnabled());
    }
    // The posted line of 2 at 45, 90 in all, comes back as -2 and -90 under the same reference, so
    // the two movements cancel out.
    EXPECT_EQ(fixture.count(QStringLiteral("INVENTORY..tbInvStockCard"),
                            QStringLiteral("Quantity = -2 AND Amount = -90 AND RefNum = 'C57D' "
                                           "AND TransType = 'D' AND IDNum = 'A001'")),
              1);
    EXPECT_EQ(fixture.count(QStringLiteral("BILLING..tbBillAdjustInfo"),
                            QStringLiteral("IDNum = 'A001' AND ItemID = '10001' AND Amount = -90 "
                                           "AND Quantity = -2 AND RefNum = 'C57D'")),
              1);
    // A charge line is reversed by a daily bill row of type C, signed by the user whom validateAs
    // put in the application state.
    EXPECT_EQ(fixture.count(QStringLiteral("BILLING..tbBillDailyBill"),
                            QStringLiteral("TransType = 'C' AND ItemID = 'P100' AND RefNum = "
                                           "'C57D' AND UserID = 'N101'")),
              1);
    // Taken back once: the same line again is refused before any question.
    const int before = reversals();
    pick(QStringLiteral("P100"));
    widgets::MsgBoxScript shown;
    // One OK is enough and no validation is queued: the 5000 charged and the 5000 taken back leave
    // zero, so the refusal comes first. Comparing the whole list of texts below would also catch a
    // question asked before it.
    shown.answer(vbOK);
    emit w->mshflexList->dblClick();
    EXPECT_EQ(shown.texts(),
              QStringList {
                  QStringLiteral("Can't cancel these Charges. The Total Amount is already zero!")});
    EXPECT_EQ(shown.shown().at(0).style, widgets::vbCritical);
    EXPECT_EQ(reversals(), before);
}

// A002 has no posted charges, while SetUp left A001 with two, so this also checks that the list
// follows the patient.
TEST_F(Revoke, RevokeIsOffOnAnEmptyList)
{
    searchAndPick(QStringLiteral("A002"));
    w->Command1[5]->click();
    EXPECT_FALSE(w->mshflexList->isEnabled());
    // An emitted signal reaches the handler even though the list is disabled, so this checks that
    // the handler itself leaves Revoke off when there is no line.
    emit w->mshflexList->click();
    EXPECT_FALSE(w->cmdOption[1]->isEnabled());
    EXPECT_EQ(w->txtMessage->isVisibleTo(w), true);
}

// The keyboard never falls from the entry grid to the list of charges, where the next Enter
// asked to revoke a posted line (Yes the default): End on an empty Item Code leaves the box
// where it is (no cell right of it takes one), and a move onto a cell that takes no box (Down to
// the quantity of the empty row) keeps the keyboard in the grid.
TEST_F(Revoke, TheKeyboardStaysInTheEntryGrid)
{
    using namespace charges;
    // The list must be able to take the focus, or the checks below would pass without proving
    // anything.
    ASSERT_TRUE(w->mshflexList->isEnabled());
    // QApplication::focusWidget() is null unless a window of the application is active.
    QApplication::setActiveWindow(w);
    const auto cellAt = [this] {
        return QStringLiteral("%1,%2").arg(w->mshflexEntry->row()).arg(w->mshflexEntry->col());
    };
    const auto keyboard = [] {
        const QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("nothing");
    };
    // Sends the key to whichever widget has the focus, as a real keyboard does, so a focus that
    // strays shows up in the next step.
    const auto key = [](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
    };
    w->mshflexEntry->setRow(1);
    w->mshflexEntry->setCol(ColDept);
    ASSERT_EQ(keyboard(), "txtEntry");
    QTest::keyClicks(w->txtEntry, QStringLiteral("ms"));
    // Return accepts the department and moves one cell to the right, to the Item Code in column 2,
    // which is still empty.
    key(Qt::Key_Return);
    ASSERT_EQ(cellAt(), "1,2");
    key(Qt::Key_End);
    EXPECT_EQ(cellAt(), "1,2");
    EXPECT_TRUE(w->txtEntry->isVisible());
    EXPECT_EQ(keyboard(), "txtEntry");
    key(Qt::Key_Home);
    EXPECT_EQ(cellAt(), "1,1");
    EXPECT_EQ(keyboard(), "txtEntry");

    writeRow(1, {"MS", "10001", "GAUZE", "1", "45", "45", "CSR", "AR-MS"});
    // Three rows are the header, the filled row 1 and an empty row 2. Quantity takes a box in row
    // 1 but not in row 2, and Down below goes from one to the other.
    w->mshflexEntry->setRows(3);
    w->mshflexEntry->setCol(ColQty);
    ASSERT_EQ(keyboard(), "txtEntry");
    key(Qt::Key_Down);
    EXPECT_EQ(cellAt(), "2,4");
    EXPECT_FALSE(w->txtEntry->isVisible());
    EXPECT_EQ(keyboard(), "mshflexEntry");
    // No answer is queued, since Return on the grid must not bring up a box at all.
    widgets::MsgBoxScript asked;
    key(Qt::Key_Return);
    EXPECT_EQ(asked.texts(), QStringList());
    // Moving back to a cell that takes input must bring the entry box and its focus back.
    key(Qt::Key_Up);
    EXPECT_EQ(cellAt(), "1,4");
    EXPECT_EQ(keyboard(), "txtEntry");
}

} // namespace
