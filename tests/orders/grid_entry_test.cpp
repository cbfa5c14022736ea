// The grid-entry engine on a small window of its own: the keys, the numeric filter and the
// apostrophe, text dropped on leaving, adding rows, F3, duplicate codes and rows with content.
#include "orders/grid_entry_window.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/window_parts.h"
#include "support/test_bases.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <functional>

namespace {

// CODE (1), NAME (2, read-only, filled by CODE's commit), QTY (3, numeric), NOTE (4); a row is
// complete with 1 to 3; QTY is the line's quantity. Code "BAD" (or none) is refused by its commit,
// "GONE" too with the box emptied (a pick list closed); quantity 0 is refused and the box hidden,
// as the windows' quantity refusals do.
class SmallEntry : public orders::GridEntryWindow
{
    Q_OBJECT
public:
    SmallEntry() : GridEntryWindow(widgets::WindowKind::TopLevel) { }

    QStringList commits;

    // A save's first step: the boxes as they show.
    bool readBoxForSave() { return commitShownText(); }

protected:
    void onLoad() override
    {
        resizeTwips(9000, 4000);
        createEntryControls(this, this);
        widgets::place(mshflexEntry, 60, 60, 8000, 3000);
        widgets::place(fraMessage, 60, 3100, 6000, 555);
        mshflexEntry->setFormatString(QStringLiteral(" |<CODE|<NAME|<QTY|<NOTE|hidden"));
        mshflexEntry->setColWidth(5, 0);
        orders::GridEntryTables t;
        t.readOnly = {2, 0, 0, 0, 0, 0};
        t.maxLength = {0, 5, 0, 2, 10, 0, 0, 0};
        t.numeric[3] = true;
        t.required = {1, 2, 3};
        t.lastEditable = 4;
        t.addOnEnter = {1, 2, 3, 4};
        t.addOnLeave = {1, 2, 3};
        t.hints[1] = QStringLiteral("Type a code");
        t.hints[4] = QStringLiteral("Type a note");
        t.firstRowClearedTo = 4;
        t.quantityCol = 3;
        startEntry(t);
    }

    bool commitColumn(int col) override
    {
        const int row = mshflexEntry->row();
        const QString text = txtEntry->text();
        commits << QStringLiteral("%1:%2").arg(col).arg(text);
        if (col == 1) {
            if (text == u"BAD" || text.isEmpty())
                return false;
            if (text == u"GONE") {
                txtEntry->clear();
                return false;
            }
            mshflexEntry->setTextMatrix(row, 1, text);
            mshflexEntry->setTextMatrix(row, 2, QStringLiteral("NAME ") + text);
            mshflexEntry->setTextMatrix(row, 3, QStringLiteral("1"));
        } else if (col == 3 && text == u"0") {
            txtEntry->hide();
            return false;
        } else if (col == 3 || col == 4) {
            mshflexEntry->setTextMatrix(row, col, text);
        }
        return true;
    }
};

// The same grid whose last column is decided by the row: a row coded "X..." goes on to NOTE, any
// other wraps after QTY (the table names QTY).
class RowEndEntry : public SmallEntry
{
    Q_OBJECT
protected:
    void onLoad() override
    {
        SmallEntry::onLoad();
        tables().lastEditable = 3;
    }
    bool isLastEditable(int col) const override
    {
        const bool longRow = mshflexEntry->textMatrix(mshflexEntry->row(), 1).startsWith(u'X');
        return col == (longRow ? 4 : 3);
    }
};

class GridEntry : public testsupport::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        w = &widgets::loaded<SmallEntry>();
        w->show();
    }

    void type(const QString &text) { QTest::keyClicks(w->txtEntry, text); }
    void key(Qt::Key k) { QTest::keyClick(w->txtEntry, k); }
    // Types into the current cell and commits it with Enter.
    void enter(const QString &text)
    {
        w->txtEntry->selectAll();
        type(text);
        key(Qt::Key_Return);
    }
    QPoint cell() const { return {w->mshflexEntry->row(), w->mshflexEntry->col()}; }
    QString at(int row, int col) const { return w->mshflexEntry->textMatrix(row, col); }
    void go(int row, int col)
    {
        w->mshflexEntry->setRow(row);
        w->mshflexEntry->setCol(col);
    }
    // Two complete rows (A1, B2) and the empty row waiting after them.
    void twoRows()
    {
        enter(QStringLiteral("A1"));
        key(Qt::Key_Return); // QTY as it is
        enter(QStringLiteral("N1"));
        enter(QStringLiteral("B2"));
        key(Qt::Key_Return);
        enter(QStringLiteral("N2"));
    }

    SmallEntry *w = nullptr;
};

TEST_F(GridEntry, OpensOnRowOneCodeWithTheBoxOverIt)
{
    EXPECT_EQ(w->mshflexEntry->rows(), 2);
    EXPECT_EQ(cell(), QPoint(1, 1));
    EXPECT_TRUE(w->txtEntry->isVisible());
    EXPECT_EQ(w->txtEntry->maxLength(), 5);
    EXPECT_EQ(w->lblMessage->text(), QStringLiteral("Type a code"));
    EXPECT_EQ(w->fraMessage->title(), QStringLiteral("Message"));
    EXPECT_EQ(w->rowCounter(), 1);
}

TEST_F(GridEntry, EnterCommitsAddsTheNextRowAndWraps)
{
    enter(QStringLiteral("A1"));
    EXPECT_EQ(at(1, 1), QStringLiteral("A1"));
    EXPECT_EQ(cell(), QPoint(1, 3)) << "NAME is read-only: Enter goes on to QTY";
    ASSERT_EQ(w->mshflexEntry->rows(), 3) << "the row is complete: the next one waits";
    EXPECT_EQ(at(2, 0), QStringLiteral(" 2"));
    EXPECT_EQ(w->txtEntry->text(), QStringLiteral("1"));
    EXPECT_EQ(w->txtEntry->selectedText(), QStringLiteral("1"));
    EXPECT_EQ(w->lblMessage->text(), QString()) << "QTY has no hint";
    enter(QStringLiteral("3"));
    EXPECT_EQ(at(1, 3), QStringLiteral("3"));
    EXPECT_EQ(cell(), QPoint(1, 4));
    EXPECT_EQ(w->lblMessage->text(), QStringLiteral("Type a note"));
    enter(QStringLiteral("NOTE"));
    EXPECT_EQ(cell(), QPoint(2, 1)) << "the last editable column wraps to the next row";
    EXPECT_EQ(w->mshflexEntry->rows(), 3) << "an empty row already waits";
    EXPECT_EQ(w->rowCounter(), 2);
}

// Enter goes on to the row's last column when the window decides it by the row, also past the
// column its table names.
TEST_F(GridEntry, EnterGoesOnUpToTheLastColumnOfTheRow)
{
    w->unload();
    auto &byRow = widgets::loaded<RowEndEntry>();
    byRow.show();
    const auto enterIn = [&byRow](const QString &text) {
        byRow.txtEntry->setText(text);
        QTest::keyClick(byRow.txtEntry, Qt::Key_Return);
    };
    enterIn(QStringLiteral("X1"));
    enterIn(QStringLiteral("2"));
    EXPECT_EQ(byRow.mshflexEntry->row(), 1);
    EXPECT_EQ(byRow.mshflexEntry->col(), 4) << "an X row goes on to NOTE";
    enterIn(QStringLiteral("N"));
    enterIn(QStringLiteral("A1"));
    enterIn(QStringLiteral("2"));
    EXPECT_EQ(byRow.mshflexEntry->row(), 3);
    EXPECT_EQ(byRow.mshflexEntry->col(), 1) << "any other row wraps after QTY";
}

TEST_F(GridEntry, RefusedCommitMovesNothing)
{
    enter(QStringLiteral("BAD"));
    EXPECT_EQ(cell(), QPoint(1, 1));
    EXPECT_EQ(at(1, 1), QString());
    EXPECT_EQ(w->txtEntry->text(), QStringLiteral("BAD")) << "the box is left as it was";
    EXPECT_EQ(w->mshflexEntry->rows(), 2);
}

// After a refusal the next key replaces what was refused; a box the refusal hid opens again on
// a click on its cell or on Enter in the grid.
TEST_F(GridEntry, ARefusedEntryIsTypedOverAndAHiddenBoxOpensAgain)
{
    enter(QStringLiteral("BAD"));
    type(QStringLiteral("A1"));
    key(Qt::Key_Return);
    EXPECT_EQ(at(1, 1), QStringLiteral("A1"));
    ASSERT_EQ(cell(), QPoint(1, 3));

    const auto refuseQuantity = [this] {
        enter(QStringLiteral("0"));
        EXPECT_FALSE(w->txtEntry->isVisible());
        EXPECT_EQ(cell(), QPoint(1, 3));
    };
    refuseQuantity();
    QWidget *view = w->mshflexEntry->viewport();
    const QPoint quantity
        = view->mapFrom(w->mshflexEntry, w->mshflexEntry->cellRect(1, 3).center());
    QTest::mouseClick(view, Qt::LeftButton, {}, quantity);
    ASSERT_TRUE(w->txtEntry->isVisible());
    EXPECT_EQ(w->txtEntry->selectedText(), QStringLiteral("1")) << "the cell's value, on offer";
    refuseQuantity();
    w->mshflexEntry->setFocus();
    QTest::keyClick(w->mshflexEntry, Qt::Key_Return);
    ASSERT_TRUE(w->txtEntry->isVisible());
    type(QStringLiteral("3"));
    key(Qt::Key_Return);
    EXPECT_EQ(at(1, 3), QStringLiteral("3"));
}

// A refusal that empties the box over a cell holding a value shows that value again, offered: a
// cell is never blank on screen while its line holds it (a save still posted it).
TEST_F(GridEntry, ARefusalNeverBlanksACellThatHoldsAValue)
{
    twoRows();
    go(1, 1);
    enter(QStringLiteral("GONE"));
    EXPECT_EQ(at(1, 1), QStringLiteral("A1"));
    EXPECT_EQ(w->txtEntry->text(), QStringLiteral("A1"));
    EXPECT_EQ(w->txtEntry->selectedText(), QStringLiteral("A1"));
    go(3, 1);
    enter(QStringLiteral("GONE"));
    EXPECT_EQ(w->txtEntry->text(), QString()) << "an empty cell stays empty";
}

// A save reads each box as it shows: what the person typed and did not enter is committed as
// Enter commits it (a refusal stops the save), an emptied box empties its cell; the program's
// own text in the box (the cell's value, a refused entry offered) is no entry.
TEST_F(GridEntry, ASaveReadsTheBoxAsItShows)
{
    twoRows();
    struct Case
    {
        const char *name;
        QPoint cell;
        std::function<void()> typing;
        bool saves;
        QString stored; // in the cell afterwards
        QStringList commits;
    };
    const Case cases[] = {
        {"the cell's value", {1, 3}, [] {}, true, "1", {}},
        {"a quantity typed", {1, 3}, [this] { type(QStringLiteral("5")); }, true, "5", {"3:5"}},
        {"a quantity emptied",
         {1, 3},
         [this] {
             QTest::keyClick(w->txtEntry, Qt::Key_A, Qt::ControlModifier);
             key(Qt::Key_Backspace);
         },
         true,
         "",
         {}},
        {"a code refused", {2, 1}, [this] { type(QStringLiteral("BAD")); }, false, "B2", {"1:BAD"}},
        // An emptied box passes the column's check as Enter's does.
        {"a code emptied",
         {2, 1},
         [this] {
             QTest::keyClick(w->txtEntry, Qt::Key_A, Qt::ControlModifier);
             key(Qt::Key_Backspace);
         },
         false,
         "B2",
         {"1:"}},
        {"a refused code left in the box",
         {2, 1},
         [this] { enter(QStringLiteral("BAD")); },
         true,
         "B2",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        go(c.cell.x(), c.cell.y());
        c.typing();
        w->commits.clear();
        EXPECT_EQ(w->readBoxForSave(), c.saves);
        EXPECT_EQ(at(c.cell.x(), c.cell.y()), c.stored);
        EXPECT_EQ(w->commits, c.commits);
        EXPECT_EQ(cell(), c.cell) << "nothing moves";
    }
}

// A box left over a cell that takes none (its column made read-only while it stood there) is
// hidden, and the grid keeps the keyboard: keys typed then never reach that cell.
TEST_F(GridEntry, NoBoxStaysOverACellThatTakesNone)
{
    QApplication::setActiveWindow(w);
    enter(QStringLiteral("A1"));
    ASSERT_EQ(cell(), QPoint(1, 3));
    ASSERT_EQ(QApplication::focusWidget(), w->txtEntry);
    w->tables().readOnly[1] = 3;
    key(Qt::Key_Left); // the box refreshed over its cell
    EXPECT_FALSE(w->txtEntry->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->mshflexEntry);
}

TEST_F(GridEntry, EnterInTheLastColumnOfAnIncompleteLastRowStaysOnThatRow)
{
    go(1, 4);
    enter(QStringLiteral("X"));
    EXPECT_EQ(cell(), QPoint(1, 1));
    EXPECT_EQ(w->mshflexEntry->rows(), 2);
}

TEST_F(GridEntry, MovingKeysStopAtTheEdges)
{
    twoRows(); // now on row 3, column 1
    struct Case
    {
        const char *name;
        QPoint from;
        Qt::Key key;
        QPoint to;
    };
    const Case cases[] = {
        {"Up on row 1", {1, 3}, Qt::Key_Up, {1, 3}},
        {"Up", {2, 3}, Qt::Key_Up, {1, 3}},
        {"Down on the last row", {3, 1}, Qt::Key_Down, {3, 1}},
        {"Down", {1, 4}, Qt::Key_Down, {2, 4}},
        {"Home skips the read-only column", {1, 3}, Qt::Key_Home, {1, 1}},
        {"Home in column 1", {1, 1}, Qt::Key_Home, {1, 1}},
        {"End skips the read-only column", {2, 1}, Qt::Key_End, {2, 3}},
        {"End in the last editable column", {2, 4}, Qt::Key_End, {2, 4}},
        {"Left", {2, 3}, Qt::Key_Left, {2, 3}},
        {"Right", {2, 3}, Qt::Key_Right, {2, 3}},
    };
    for (const Case &c : cases) {
        go(c.from.x(), c.from.y());
        key(c.key);
        EXPECT_EQ(cell(), c.to) << c.name;
        EXPECT_EQ(w->txtEntry->text(), at(c.to.x(), c.to.y())) << c.name;
        EXPECT_EQ(w->txtEntry->selectedText(), w->txtEntry->text()) << c.name;
    }
}

TEST_F(GridEntry, TextNotCommittedNeverReachesTheCell)
{
    twoRows();
    struct Case
    {
        const char *name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"Up",
         [this] {
             key(Qt::Key_Up);
         }},
        {"Left",
         [this] {
             key(Qt::Key_Left);
         }},
        {"Right",
         [this] {
             key(Qt::Key_Right);
         }},
        {"Home",
         [this] {
             key(Qt::Key_Home);
         }},
        {"a click on another cell",
         [this] {
             go(1, 1);
         }},
    };
    for (const Case &c : cases) {
        go(2, 4);
        w->txtEntry->selectAll();
        type(QStringLiteral("LOST"));
        c.leave();
        EXPECT_EQ(at(2, 4), QStringLiteral("N2")) << c.name;
        EXPECT_NE(w->txtEntry->text(), QStringLiteral("LOST")) << c.name;
    }
}

TEST_F(GridEntry, TypingFiltersByColumn)
{
    struct Case
    {
        int col;
        const char *typed;
        const char *shown;
    };
    const Case cases[] = {
        {1, "ab'c", "ABC"}, // upper-cased, the apostrophe dropped
        {3, "1a", "1"},     {3, "-'1", "1"}, {3, " .", "."}, {3, "1/", "1/"}, {4, "o'k 2", "OK 2"},
    };
    for (const Case &c : cases) {
        go(1, c.col);
        w->txtEntry->clear();
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(w->txtEntry->text(), QString::fromLatin1(c.shown)) << c.col << c.typed;
    }
    go(1, 1);
    type(QStringLiteral("ABCDEFG"));
    EXPECT_EQ(w->txtEntry->text().size(), 5) << "the column's maximum length";
}

TEST_F(GridEntry, LeavingACompleteRowAddsOneRowOnly)
{
    enter(QStringLiteral("A1")); // complete, row 2 added
    go(1, 4);
    go(1, 3);
    EXPECT_EQ(w->mshflexEntry->rows(), 3);
    go(1, 1);
    w->AddRow(1);
    EXPECT_EQ(w->mshflexEntry->rows(), 3) << "the incomplete last row waits";
    go(1, 4);
    go(2, 4); // NOTE is no add-on-leave column
    EXPECT_EQ(w->mshflexEntry->rows(), 3);
}

TEST_F(GridEntry, F3EmptiesRowOneAndRemovesOthers)
{
    twoRows();
    go(1, 3);
    QTest::keyClick(w->txtEntry, Qt::Key_F3);
    EXPECT_EQ(w->mshflexEntry->rows(), 4) << "row 1 stays, even with rows after it";
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(at(1, c), QString()) << c;
    EXPECT_EQ(at(2, 1), QStringLiteral("B2"));

    go(2, 3);
    QTest::keyClick(w->txtEntry, Qt::Key_F3);
    EXPECT_EQ(w->mshflexEntry->rows(), 3);
    EXPECT_EQ(at(2, 1), QString());
    EXPECT_EQ(w->rowCounter(), 2);
    EXPECT_EQ(cell(), QPoint(2, 1)) << "the box and the current cell: column 1 of the last row";
    EXPECT_TRUE(w->txtEntry->isVisible());
    EXPECT_EQ(w->mshflexEntry->rows(), 3) << "no row added back while moving there";
}

TEST_F(GridEntry, CheckCodeSkipsTheCurrentAndTheLastRow)
{
    twoRows();
    w->mshflexEntry->setTextMatrix(3, 1, QStringLiteral("C3"));
    struct Case
    {
        int currentRow;
        const char *code;
        bool found;
    };
    const Case cases[] = {
        {3, " A1 ", true}, {3, "B2", true}, {1, "A1", false}, {2, "A1", true}, {1, "C3", false},
    };
    for (const Case &c : cases) {
        go(c.currentRow, 1);
        EXPECT_EQ(w->Check_Code(QString::fromLatin1(c.code)), c.found) << c.currentRow << c.code;
    }
}

TEST_F(GridEntry, QualifiedRowLooksAtEveryCellButTheNumber)
{
    EXPECT_FALSE(w->QualifiedRow(1));
    w->mshflexEntry->setTextMatrix(1, 0, QStringLiteral("1"));
    w->mshflexEntry->setTextMatrix(1, 4, QStringLiteral("  "));
    EXPECT_FALSE(w->QualifiedRow(1));
    w->mshflexEntry->setTextMatrix(1, 5, QStringLiteral("x"));
    EXPECT_TRUE(w->QualifiedRow(1)) << "a hidden cell counts";
}

// Every way out a person takes asks while the grid holds lines, a complete one or a code typed
// and not entered; No keeps both. The program's own unload asks nothing.
TEST_F(GridEntry, EveryWayOutAsksWhileLinesAreUnsaved)
{
    const QString question = QStringLiteral("You have unsaved entry.  Do you wish to exit?");
    EXPECT_TRUE(w->leave()) << "nothing entered: nothing is asked";
    EXPECT_TRUE(boxes.shown().isEmpty());

    const auto reopen = [this] {
        w = &widgets::loaded<SmallEntry>();
        w->show();
    };
    struct Way
    {
        const char *name;
        std::function<bool(SmallEntry &)> leave;
    };
    const Way ways[] = {
        {"Exit",
         [](SmallEntry &e) {
             return e.leave();
         }},
        {"close box",
         [](SmallEntry &e) {
             return e.close();
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        reopen();
        enter(QStringLiteral("A1"));
        key(Qt::Key_Return);
        enter(QStringLiteral("N1"));
        type(QStringLiteral("B")); // half typed on row 2
        boxes.answer(widgets::vbNo);
        EXPECT_FALSE(way.leave(*w));
        ASSERT_TRUE(w->isLoaded());
        EXPECT_EQ(boxes.shown().last().text, question);
        EXPECT_EQ(boxes.shown().last().title, QStringLiteral("Confirmation"));
        EXPECT_EQ(boxes.shown().last().style, widgets::vbYesNo | widgets::vbQuestion);
        EXPECT_EQ(at(1, 1), QStringLiteral("A1"));
        EXPECT_EQ(w->txtEntry->text(), QStringLiteral("B")) << "the code half typed stays";
        boxes.answer(widgets::vbYes);
        EXPECT_TRUE(way.leave(*w));
        EXPECT_FALSE(w->isLoaded());
    }

    // Only a code half typed is reason enough; the program's own unload asks nothing.
    reopen();
    type(QStringLiteral("A"));
    EXPECT_TRUE(w->holdsUnsavedLines());
    const int asked = int(boxes.shown().size());
    EXPECT_TRUE(w->unload());
    EXPECT_EQ(boxes.shown().size(), asked);
    reopen();
    enter(QStringLiteral("A1"));
    {
        const widgets::windows::ClosingUnasked ending; // the program ending closes it
        EXPECT_TRUE(w->close());
    }
    EXPECT_EQ(boxes.shown().size(), asked);
}

// The grid taking the keyboard (Tab from a box before it, the window's first focus) hands it to
// the box over its current cell, where the next keys are typed.
TEST_F(GridEntry, TheGridHandsTheKeyboardToTheBox)
{
    QApplication::setActiveWindow(w);
    w->mshflexEntry->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), w->txtEntry);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("A1"));
    EXPECT_EQ(w->txtEntry->text(), QStringLiteral("A1"));

    // A box a refusal hid leaves the grid the keyboard: Enter there opens the box again.
    w->txtEntry->hide();
    w->mshflexEntry->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), w->mshflexEntry);
}

} // namespace

#include "grid_entry_test.moc"
