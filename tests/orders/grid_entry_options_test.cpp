// The engine's options for windows whose rows follow their item: no box right of the code while
// the row has no item, an open row code that lifts the read-only columns, duplicates looked for
// in the last row too, a Delete that blanks the last row, End stopping short of the hidden
// columns; and for a fixed list of lines: rows that never grow, the page keys, and Left and
// Right left to the box.
#include "orders/grid_entry_window.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/window_parts.h"
#include "support/test_bases.h"

#include <QTest>

namespace {

// CODE (1), NAME (2, read-only, filled by CODE's commit), QTY (3), NOTE (4), PRICE (5,
// read-only), FLAG (6, the last editable), a hidden column (7); complete with 1 to 3.
class OptionEntry : public orders::GridEntryWindow
{
    Q_OBJECT
public:
    OptionEntry() : GridEntryWindow(widgets::WindowKind::TopLevel) { }

    // Carries a test's options into onLoad, which runs while the window is being loaded, before
    // the test holds an object it could set them on.
    static orders::GridEntryTables options;

protected:
    void onLoad() override
    {
        resizeTwips(9000, 4000);
        createEntryControls(this, this);
        widgets::place(mshflexEntry, 60, 60, 8000, 3000);
        widgets::place(fraMessage, 60, 3100, 6000, 555);
        mshflexEntry->setFormatString(
            QStringLiteral(" |<CODE|<NAME|<QTY|<NOTE|<PRICE|<FLAG|hidden"));
        // Width 0 hides column 7, but the column still counts: the grid has eight columns, 0 to 7,
        // and that 8 is what the End test reckons from.
        mshflexEntry->setColWidth(7, 0);
        // The test's options are copied first and the fixed column lists laid over them, so a test
        // that sets readOnly, required, lastEditable or addOnEnter has its value replaced here.
        orders::GridEntryTables t = options;
        t.readOnly = {2, 5, 0, 0, 0, 0, 0, 0};
        t.required = {1, 2, 3};
        t.lastEditable = 6;
        t.addOnEnter = {1, 2, 3, 4, 5, 6};
        startEntry(t);
    }

    bool commitColumn(int col) override
    {
        const int row = mshflexEntry->row();
        const QString text = txtEntry->text();
        // CODE's commit also writes NAME, which the box cannot reach in an ordinary row. "A1"
        // gives "NAME A1", so one Enter fills two of the three required columns and leaves QTY to
        // complete the row.
        if (col == 1) {
            mshflexEntry->setTextMatrix(row, 1, text);
            mshflexEntry->setTextMatrix(row, 2, QStringLiteral("NAME ") + text);
        } else {
            mshflexEntry->setTextMatrix(row, col, text);
        }
        return true;
    }
};

orders::GridEntryTables OptionEntry::options;

// Each test fills a GridEntryTables, opens the window with it, then moves the grid's current cell
// and types into the box as a person would.
class GridEntryOptions : public testsupport::WindowTest
{
protected:
    void open(const orders::GridEntryTables &options)
    {
        // Must come before the load: onLoad copies the options once, so a later change to them
        // does not reach a window already open.
        OptionEntry::options = options;
        w = &widgets::loaded<OptionEntry>();
        w->show();
    }
    void TearDown() override
    {
        // The options are static and outlive the window, so they are reset to keep one test's
        // choices out of the next.
        OptionEntry::options = {};
        WindowTest::TearDown();
    }
    void enter(const QString &text)
    {
        // Selecting first makes the typed text replace what the box offers instead of joining it.
        w->txtEntry->selectAll();
        QTest::keyClicks(w->txtEntry, text);
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
    }
    void go(int row, int col)
    {
        // The row changes before the column, so the move passes through the new row in the old
        // column: from (1, 4), go(2, 1) stands on (2, 4) for a moment.
        w->mshflexEntry->setRow(row);
        w->mshflexEntry->setCol(col);
    }
    bool boxOver(int row, int col)
    {
        // Stepping to CODE first makes the arrival at a later column a real change of cell, even
        // if the grid already stood there, so the box's visibility is decided anew.
        go(row, 1);
        go(row, col);
        return w->txtEntry->isVisible();
    }
    void fill(int row, const QString &code)
    {
        // Writes the cells directly, past the box and commitColumn. The row ends up complete (1 to
        // 3 filled), but no Enter has been handled and the current cell has not moved.
        w->mshflexEntry->setTextMatrix(row, 1, code);
        w->mshflexEntry->setTextMatrix(row, 2, QStringLiteral("NAME ") + code);
        w->mshflexEntry->setTextMatrix(row, 3, QStringLiteral("1"));
    }

    // Null until open() sets it, so the helpers need open() first. After an unload, a test calls
    // open() again before using it.
    OptionEntry *w = nullptr;
};

TEST_F(GridEntryOptions, NoBoxRightOfTheCodeWhileTheRowHasNoItem)
{
    orders::GridEntryTables t;
    // Column 2 is NAME, which is empty until CODE is committed. Entering "A1" writes "NAME A1"
    // there, and the same cell (1, 3) that had no box now takes one.
    t.boxNeedsColumn = 2;
    open(t);
    EXPECT_FALSE(boxOver(1, 3));
    EXPECT_TRUE(boxOver(1, 1));
    enter(QStringLiteral("A1"));
    EXPECT_TRUE(boxOver(1, 3));
    // The window is unloaded so that the next open() runs onLoad again and picks up the other
    // options.
    w->unload();
    open({});
    EXPECT_TRUE(boxOver(1, 3)) << "without the option an empty row takes the box anywhere";
}

TEST_F(GridEntryOptions, AnOpenRowCodeLiftsTheReadOnlyColumnsOfItsRowOnly)
{
    orders::GridEntryTables t;
    t.openRowCode = QStringLiteral("00");
    open(t);
    w->mshflexEntry->setRows(3);
    // Row 1 carries the open code and row 2 an ordinary one, so the same read-only columns 2 and 5
    // can be compared in both rows of one grid.
    fill(1, QStringLiteral("00"));
    fill(2, QStringLiteral("A1"));
    EXPECT_TRUE(boxOver(1, 2));
    EXPECT_TRUE(boxOver(1, 5));
    EXPECT_FALSE(boxOver(2, 2));
    EXPECT_FALSE(boxOver(2, 5));
    EXPECT_TRUE(boxOver(1, 7)) << "a hidden column in an open row";
    EXPECT_GE(w->txtEntry->width(), 0) << "never a negative width";
    fill(1, QStringLiteral(" 00"));
    EXPECT_FALSE(boxOver(1, 2)) << "exactly the code, not trimmed";
}

TEST_F(GridEntryOptions, DuplicatesInTheLastRowCountWhenAsked)
{
    for (const bool inLast : {false, true}) {
        SCOPED_TRACE(inLast);
        orders::GridEntryTables t;
        t.duplicateInLastRow = inLast;
        open(t);
        w->mshflexEntry->setRows(3);
        fill(1, QStringLiteral("A1"));
        fill(2, QStringLiteral("B2"));
        // Check_Code passes over the current row, so the position matters: from row 1, "B2" stands
        // only in the last row and is found just when the option is on, while "A1" is the row's
        // own code.
        go(1, 1);
        EXPECT_EQ(w->Check_Code(QStringLiteral("B2")), inLast);
        EXPECT_FALSE(w->Check_Code(QStringLiteral("A1"))) << "the current row never counts";
        w->unload();
    }
}

TEST_F(GridEntryOptions, DeleteBlanksTheLastRowAndRemovesOthersWithoutRenumbering)
{
    orders::GridEntryTables t;
    t.deleteBlanksLastRow = true;
    open(t);
    enter(QStringLiteral("A1"));
    go(1, 3);
    enter(QStringLiteral("1"));
    go(2, 1);
    enter(QStringLiteral("B2"));
    go(2, 3);
    enter(QStringLiteral("1"));
    // The header, the two entered rows and the empty row waiting after them make four; the counter
    // has reached 3, the waiting row's number.
    ASSERT_EQ(w->mshflexEntry->rows(), 4);
    ASSERT_EQ(w->rowCounter(), 3);
    w->DeleteRow(1);
    EXPECT_EQ(w->mshflexEntry->rows(), 3);
    EXPECT_EQ(w->mshflexEntry->textMatrix(1, 1), u"B2");
    EXPECT_EQ(w->mshflexEntry->textMatrix(1, 0), u" 2") << "numbers are left as they were";
    EXPECT_EQ(w->rowCounter(), 3);
    // The first of these two calls removes B2, leaving the waiting row numbered 3 as the only
    // line. The second then meets the last row, which is blanked instead of removed, so the grid
    // stays at two rows.
    w->DeleteRow(1);
    w->DeleteRow(1);
    EXPECT_EQ(w->mshflexEntry->rows(), 2);
    EXPECT_EQ(w->mshflexEntry->textMatrix(1, 1), QString());
    EXPECT_EQ(w->mshflexEntry->textMatrix(1, 0), u" 3") << "the last row is blanked, number kept";
    EXPECT_EQ(w->mshflexEntry->row(), 1);
    EXPECT_EQ(w->mshflexEntry->col(), 1);
}

TEST_F(GridEntryOptions, EndStopsShortOfTheColumnsCountedFromTheRight)
{
    for (const int stop : {0, 3}) {
        SCOPED_TRACE(stop);
        orders::GridEntryTables t;
        t.endStopFromRight = stop;
        open(t);
        enter(QStringLiteral("A1"));
        go(1, 4);
        QTest::keyClick(w->txtEntry, Qt::Key_End);
        // Cols 8 - 3 = column 5, which is read-only: the box stays; without the stop it goes on
        // to FLAG.
        EXPECT_EQ(w->mshflexEntry->col(), stop ? 4 : 6);
        // Without the stop, End has moved on to FLAG, so both runs are put back on NOTE before
        // Enter is tried.
        go(1, 4);
        enter(QStringLiteral("N"));
        EXPECT_EQ(w->mshflexEntry->col(), 6) << "Enter still moves on to the last editable";
        w->unload();
    }
}

TEST_F(GridEntryOptions, AFixedGridKeepsItsRowsAndThePageKeysMoveThroughThem)
{
    orders::GridEntryTables t;
    t.fixedLines = 20;
    t.pageKeys = true;
    open(t);
    // Twenty lines and the header row make 21.
    EXPECT_EQ(w->mshflexEntry->rows(), 21);
    enter(QStringLiteral("A1"));
    go(1, 3);
    enter(QStringLiteral("1"));
    EXPECT_EQ(w->mshflexEntry->rows(), 21) << "a complete row adds none";
    EXPECT_EQ(w->rowCounter(), 1);

    go(1, 3);
    QTest::keyClick(w->txtEntry, Qt::Key_PageDown);
    // The page length is measured from the first jump instead of being written down; the later
    // checks rely on it.
    const int page = w->mshflexEntry->row() - 1;
    ASSERT_GT(page, 0);
    EXPECT_LT(page, 20);
    EXPECT_EQ(w->mshflexEntry->col(), 3) << "the column stays";
    EXPECT_TRUE(w->txtEntry->isVisible());
    // With the first press this makes six. From row 1 they pass the 19 rows to the end if a page
    // is at least 4 rows (1 + 24), so the last press must be held at row 20.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(w->txtEntry, Qt::Key_PageDown);
    EXPECT_EQ(w->mshflexEntry->row(), 20) << "the last line at the most";
    QTest::keyClick(w->txtEntry, Qt::Key_PageUp);
    EXPECT_EQ(w->mshflexEntry->row(), 20 - page);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(w->txtEntry, Qt::Key_PageUp);
    EXPECT_EQ(w->mshflexEntry->row(), 1);
    w->unload();

    open({});
    QTest::keyClick(w->txtEntry, Qt::Key_PageDown);
    EXPECT_EQ(w->mshflexEntry->row(), 1) << "without the option the keys stay in the box";
    EXPECT_EQ(w->mshflexEntry->rows(), 2);
}

TEST_F(GridEntryOptions, LeftAndRightMoveInTheBoxWhenAsked)
{
    for (const bool inBox : {false, true}) {
        SCOPED_TRACE(inBox);
        orders::GridEntryTables t;
        t.leftRightInBox = inBox;
        open(t);
        QTest::keyClicks(w->txtEntry, QStringLiteral("ABC"));
        // Nothing was committed, so the cell is still empty. Without the option Left refreshes the
        // box from it and "ABC" is lost; with it the cursor only goes from 3 to 2. The grid stays
        // in column 1 either way.
        QTest::keyClick(w->txtEntry, Qt::Key_Left);
        if (inBox) {
            EXPECT_EQ(w->txtEntry->text(), u"ABC");
            EXPECT_EQ(w->txtEntry->cursorPosition(), 2);
        } else {
            EXPECT_EQ(w->txtEntry->text(), QString()) << "the box shows the cell again";
        }
        EXPECT_EQ(w->mshflexEntry->col(), 1);
        w->unload();
    }
}

// A cell saved as typed takes its column's size from the schema; a smaller limit of its own stays.
TEST_F(GridEntryOptions, ACellTakesNoMoreThanItsColumnHolds)
{
    orders::GridEntryTables t;
    // Column 1 has both limits and the smaller wins, 5 against 500. Column 4 has no limit of its
    // own, so the schema's 255 applies and 300 typed characters are cut to that.
    t.maxLength[1] = 5;
    t.columns[1] = QStringLiteral("STATION..tbNurseCommunicationFile.Remarks"); // 500
    t.columns[4] = QStringLiteral("STATION..tbNurseCommunicationFile.Reason"); // 255
    open(t);
    EXPECT_EQ(w->txtEntry->maxLength(), 5);
    go(1, 4);
    EXPECT_EQ(w->txtEntry->maxLength(), 255);
    QTest::keyClicks(w->txtEntry, QString(300, QLatin1Char('X')));
    EXPECT_EQ(w->txtEntry->text().size(), 255);
}

} // namespace

#include "grid_entry_options_test.moc"
