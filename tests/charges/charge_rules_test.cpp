// The row rules of Post Charges on rows the test writes: complete rows, the exempt unit price,
// the move-on after Enter, Up and Down, duplicates, zero amounts, the department column and the
// key filters.
#include "charge_fixture.h"
#include "core/app_state.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/window_model.h"

#include <QTest>

namespace {

using widgets::vbNo;
using widgets::vbOK;
using widgets::vbYes;

// Adds the procedure DR001 to department DR and opens the window, so the tests can write rows at
// once.
class ChargeRules : public ChargeTest
{
protected:
    void SetUp() override
    {
        ChargeTest::SetUp();
        fixture.insert(QStringLiteral("BUILD_FILE..tbCoOtherRevenue"),
                       {{"OtherSectionID", "DR"},
                        {"OtherRevenueID", "DR001"},
                        {"Description", "DELIVERY"},
                        {"SectionID", "PRC"}});
        open();
    }
    // A reference into the application state: a change made through it is seen by the window that
    // is already open.
    core::HospitalSettingValues &settings() { return core::app().HospitalSettings; }
};

TEST_F(ChargeRules, CompleteRow)
{
    struct Case
    {
        const char *site;
        bool shown, zeroForProcedures;
        QStringList row;
        bool complete;
    };
    // Cells are department, item, description, quantity, unit price and amount. With amounts shown
    // and no site code, price 0 with amount 0 fails, but price 50 with amount 0 passes. Site VOQ
    // also accepts both at 0, yet still refuses an amount of -100. With amounts hidden even -5
    // passes, though a blank amount does not. The procedure DR001 passes at -1 only while zero
    // amounts are allowed for procedures.
    const Case cases[] = {
        {.site = "",
         .shown = true,
         .zeroForProcedures = false,
         .row = {"MS", "10001", "X", "2", "0", "0"},
         .complete = false},
        {.site = "VOQ",
         .shown = true,
         .zeroForProcedures = false,
         .row = {"MS", "10001", "X", "2", "0", "0"},
         .complete = true},
        {.site = "",
         .shown = true,
         .zeroForProcedures = false,
         .row = {"MS", "10001", "X", "2", "50", "0"},
         .complete = true},
        {.site = "VOQ",
         .shown = true,
         .zeroForProcedures = false,
         .row = {"MS", "10001", "X", "2", "50", "-100"},
         .complete = false},
        {.site = "",
         .shown = true,
         .zeroForProcedures = false,
         .row = {"MS", "10001", "X", "2", "50", "-100"},
         .complete = false},
        {.site = "",
         .shown = true,
         .zeroForProcedures = false,
         .row = {"MS", "10001", "X", "2", "50", "100"},
         .complete = true},
        {.site = "",
         .shown = true,
         .zeroForProcedures = false,
         .row = {"MS", "10001", "X", "2", "50", ""},
         .complete = false},
        {.site = "",
         .shown = false,
         .zeroForProcedures = false,
         .row = {"MS", "10001", "X", "2", "0", "-5"},
         .complete = true},
        {.site = "",
         .shown = false,
         .zeroForProcedures = false,
         .row = {"MS", "10001", "X", "2", "", ""},
         .complete = false},
        {.site = "",
         .shown = true,
         .zeroForProcedures = true,
         .row = {"DR", "DR001", "X", "1", "0", "-1"},
         .complete = true},
        {.site = "",
         .shown = true,
         .zeroForProcedures = false,
         .row = {"DR", "DR001", "X", "1", "0", "-1"},
         .complete = false},
        {.site = "",
         .shown = false,
         .zeroForProcedures = false,
         .row = {"MS", "", "X", "2", "5", ""},
         .complete = false},
    };
    for (const Case &c : cases) {
        // All three settings and all six cells are set for every case, so nothing carries over
        // from the case before.
        settings().SiteCode = QString::fromLatin1(c.site);
        settings().IsShowAmount = c.shown;
        settings().IsAllowZeroAmountForORProcedures = c.zeroForProcedures;
        writeRow(1, c.row);
        EXPECT_EQ(w->CompleteRow(1), c.complete) << c.site << " " << c.row.join('|').toStdString();
    }
}

TEST_F(ChargeRules, RowChecks)
{
    writeRow(1, {"MS", "10001", "GAUZE", "1", "45", "45"});
    // Shares item and description with row 1 but not the department, so it is no duplicate; its
    // amount of 0 is what the zero check finds.
    writeRow(2, {"PH", "10001", "GAUZE", "1", "45", "0"});
    writeRow(3, {"MS", "10002", "", "1", "", ""});
    w->mshflexEntry->setRows(5); // row 4 waits empty
    EXPECT_FALSE(w->HasDuplicateItems());
    EXPECT_TRUE(w->HasZeroAmountRow()); // row 2
    writeRow(4, {"MS", "10001", "GAUZE"});
    EXPECT_TRUE(w->HasDuplicateItems());
    writeRow(4, {"", "", "", "9"});
    w->mshflexEntry->setRows(6); // two rows with blank keys are no duplicates
    EXPECT_FALSE(w->HasDuplicateItems());
    // A quantity alone is enough to qualify a row, even with department, item and description
    // blank. Row 5 holds nothing.
    EXPECT_TRUE(w->QualifiedRow(4));
    EXPECT_FALSE(w->QualifiedRow(5));

    // Check_Code takes the department from the current row and looks for the code in the other
    // rows, so the current row has to be set before each call.
    w->mshflexEntry->setRow(3);
    EXPECT_TRUE(w->Check_Code(QStringLiteral(" 10001 "))); // row 1, same department
    // Row 1 holds 10001 itself, and the answer is still no: a row does not count as its own
    // duplicate.
    w->mshflexEntry->setRow(1);
    EXPECT_FALSE(w->Check_Code(QStringLiteral("10001"))); // row 2 is another department
    writeRow(5, {"MS", "10001"});
    EXPECT_FALSE(w->Check_Code(QStringLiteral("10001"))); // the last row is never compared

    // Departments are matched exactly, with no trimming and no change of case, unlike the item
    // code above, which is found despite the blanks around it.
    EXPECT_TRUE(w->CheckDepartment(QStringLiteral("MS")));
    EXPECT_FALSE(w->CheckDepartment(QStringLiteral(" MS")));
    EXPECT_FALSE(w->CheckDepartment(QStringLiteral("ms")));
    EXPECT_FALSE(w->CheckDepartment(QStringLiteral("  ")));
}

TEST_F(ChargeRules, TheUnitPriceOpensOnFeeRowsOrWhenAmountsAreEditable)
{
    struct Case
    {
        const char *dept;
        bool editAmount;
        bool opens;
    };
    // MD is the fee department and opens without the edit setting; MS needs the setting; XX is
    // listed but has no revenue row, and stays shut.
    const Case cases[]
        = {{"MS", false, false}, {"MD", false, true}, {"MS", true, true}, {"XX", false, false}};
    settings().IsShowAmount = true;
    for (const Case &c : cases) {
        settings().isAllowEditAmount = c.editAmount;
        writeRow(1, {c.dept, "10001", "GAUZE", "1", "45", "45"});
        // Moving away and hiding the box first makes its visibility depend on the last move alone.
        // Otherwise a box still open from the department column would pass for an opened price
        // cell.
        go(1, 1);
        w->txtEntry->hide();
        go(1, charges::ColUnitPrice);
        EXPECT_EQ(w->txtEntry->isVisible(), c.opens) << c.dept << c.editAmount;
        EXPECT_EQ(w->ExcemptCol(charges::ColUnitPrice), !c.opens);
    }
    // Never on the description or the amount; not beyond an empty department or description.
    for (int col : {3, 6}) {
        go(1, 1);
        w->txtEntry->hide();
        go(1, col);
        EXPECT_FALSE(w->txtEntry->isVisible()) << col;
    }
    // Same row with its description emptied: now even the quantity, normally open, stays shut.
    writeRow(1, {"MS", "10001", "", "1"});
    go(1, 1);
    w->txtEntry->hide();
    go(1, charges::ColQty);
    EXPECT_FALSE(w->txtEntry->isVisible());
}

TEST_F(ChargeRules, EnterMovesOnByTheAmountSettings)
{
    struct Case
    {
        bool shown, editAmount;
        const char *dept;
        int from;
        QPoint to; // row, col
    };
    // Column 4 is the quantity and 5 the unit price; {2, 1} is the department of the next row.
    // With amounts shown, MD goes from 4 to 5 and then down, while MS skips 5 unless amounts are
    // editable. With amounts hidden, 5 is skipped even for MD.
    const Case cases[] = {
        {false, false, "MD", 4, {2, 1}}, {true, false, "MS", 4, {2, 1}},
        {true, false, "MD", 4, {1, 5}},  {true, false, "MD", 5, {2, 1}},
        {true, true, "MS", 4, {1, 5}},   {true, true, "MS", 5, {2, 1}},
    };
    for (const Case &c : cases) {
        settings().IsShowAmount = c.shown;
        settings().isAllowEditAmount = c.editAmount;
        w->InitEntryGrid();
        writeRow(1, {c.dept, "10001", "GAUZE", "1", "45", "45", "", "", "", "45"});
        writeRow(2, {"MS"}); // a row below, so the wrap moves down
        go(1, c.from);
        // The cell's own text is put back, so Enter confirms an unchanged value and only the
        // settings, department and column decide where it goes.
        w->txtEntry->setText(at(1, c.from));
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        EXPECT_EQ(QPoint(w->mshflexEntry->row(), w->mshflexEntry->col()), c.to)
            << c.shown << c.editAmount << c.dept << c.from;
    }
}

TEST_F(ChargeRules, EnterOnTheLastRowThatIsIncompleteStaysOnTheRow)
{
    settings().IsShowAmount = true;
    // Price 0 with amount 0 leaves the row incomplete, so Enter adds no new row: the grid keeps
    // its heading and row 1, and the keyboard returns to the department column.
    writeRow(1, {"MS", "10001", "GAUZE", "1", "0", "0"});
    go(1, 4);
    enter(QStringLiteral("1"));
    EXPECT_EQ(w->mshflexEntry->rows(), 2);
    EXPECT_EQ(QPoint(w->mshflexEntry->row(), w->mshflexEntry->col()), QPoint(1, 1));
}

TEST_F(ChargeRules, UpAndDownStopAtRowsWithoutDepartmentOrDescription)
{
    writeRow(1, {"MS", "10001", "GAUZE", "1", "45", "45"});
    writeRow(2, {"MS", "10002", "", "", "", ""});
    writeRow(3, {"MS", "10001", "GAUZE", "1", "45", "45"});
    go(3, 4);
    key(Qt::Key_Up);
    EXPECT_EQ(w->mshflexEntry->row(), 3); // row 2 has no description
    // From the item column the missing description of row 2 is no obstacle, as it was from the
    // quantity column.
    go(3, 2);
    w->txtEntry->setText(QStringLiteral("TYPED"));
    key(Qt::Key_Up);
    EXPECT_EQ(w->mshflexEntry->row(), 2);
    EXPECT_EQ(at(3, 2), u"10001"); // the typed text is not written
    // Row 0 is the heading, so Up has nowhere to go from row 1.
    go(1, 1);
    key(Qt::Key_Up);
    EXPECT_EQ(w->mshflexEntry->row(), 1);
    const int last = w->mshflexEntry->rows() - 1;
    // Down on the last row neither moves nor adds a row.
    go(last, 1);
    key(Qt::Key_Down);
    EXPECT_EQ(w->mshflexEntry->row(), last);
}

TEST_F(ChargeRules, DepartmentColumn)
{
    go(1, 1);
    boxes.answer(vbOK);
    enter(QStringLiteral("ZZ"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text,
              u"Department code does not exist. Please refer to the "
              u"list of department codes.");
    EXPECT_EQ(boxes.shown().at(0).title, u"Notification!");
    // The line keeps its code and the box shows it again, never the refused one.
    EXPECT_EQ(at(1, 1), u"");
    EXPECT_EQ(w->txtEntry->text(), u"");

    // An accepted code moves the keyboard on to the item column.
    enter(QStringLiteral("MS"));
    EXPECT_EQ(w->mshflexEntry->col(), 2);

    // Fills the line, so that a change of department now has an item to lose and must ask.
    writeRow(1, {"MS", "10001", "GAUZE", "1", "45", "45"});
    go(1, 1);
    enter(QStringLiteral("MS")); // the same department asks nothing
    EXPECT_EQ(boxes.shown().size(), 1);

    go(1, 1);
    boxes.answer(vbOK);
    enter(QStringLiteral("ZZ"));
    EXPECT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(at(1, 1), u"MS");
    EXPECT_EQ(w->txtEntry->text(), u"MS");
    EXPECT_EQ(w->txtEntry->selectedText(), u"MS") << "typed over, never added to";
    EXPECT_EQ(at(1, 3), u"GAUZE");

    // Answering No keeps the code and closes the box, whereas a refused code leaves the box open
    // with the old code selected.
    go(1, 1);
    boxes.answer(vbNo);
    enter(QStringLiteral("PH"));
    EXPECT_EQ(boxes.shown().last().text,
              u"This will remove GAUZE.\r\n\r\nAre you sure you want to continue?");
    EXPECT_EQ(at(1, 1), u"MS");
    EXPECT_FALSE(w->txtEntry->isVisible());

    go(1, 1);
    boxes.answer(vbYes);
    enter(QStringLiteral("PH"));
    EXPECT_EQ(at(1, 1), u"PH");
    // A confirmed change empties every column right of the department, up to the last one.
    for (int c = 2; c < charges::ChargeColumnCount; ++c)
        EXPECT_EQ(at(1, c), u"") << c;
    EXPECT_EQ(w->mshflexEntry->col(), 2);
}

TEST_F(ChargeRules, KeyFilters)
{
    writeRow(1, {"MS", "10001", "GAUZE", "", "", ""});
    go(1, 4);
    w->txtEntry->clear();
    // The quantity cell keeps digits, the point and the slash, and drops letters and the
    // apostrophe.
    QTest::keyClicks(w->txtEntry, QStringLiteral("1a2.'/x"));
    EXPECT_EQ(w->txtEntry->text(), u"12./");
    go(1, 1);
    w->txtEntry->clear();
    // The filter follows the current column: in the department column letters are kept and turned
    // to capitals, and the apostrophe is dropped.
    widgets::insertFiltered(w->txtEntry, QStringLiteral("m's"));
    EXPECT_EQ(w->txtEntry->text(), u"MS");
}

} // namespace
