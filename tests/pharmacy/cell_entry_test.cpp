// Enter in the dosage, quantity and STAT columns, the navigation keys, the exempt columns, and
// the rows: adding, deleting and renumbering.
#include "pharmacy_fixture.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/picture_button.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolTip>

namespace {

// Works the request grid through its edit box: a test moves to a cell, enters text, and then reads
// back the grid, the cursor cell, the box and the message shown. SetUp puts in two stock items,
// one generic and the dosage codes, and each test opens the window itself, so settings can be
// written first. Cells are given as (row, column), with row 0 holding the headings. The tests
// cover refusals that keep or clear a cell, movement over columns that take no typing, and the row
// count and numbers after adding and deleting.
class CellEntry : public PharmacyTest
{
protected:
    // GoogleTest calls just this override, so the base SetUp has to be called by hand.
    void SetUp() override
    {
        PharmacyTest::SetUp();
        // The last two values are the unit price and the stock: a quantity of 4 comes to 50 below,
        // and 11 is more than the stock.
        medicine(QStringLiteral("1001"), QStringLiteral("PARACETAMOL"), 12.5, 10);
        medicine(QStringLiteral("1002"), QStringLiteral("AMOXICILLIN"), 7.25, 100);
        // The generic bears the same name as item 1001 but has its own code and is given no stock
        // figure.
        generic(QStringLiteral("5001"), QStringLiteral("PARACETAMOL"), QStringLiteral("ANALGESIC"));
        // The number is the quantity the dosage fills in: Q6 gives 4, which the stock of 10
        // covers, and Q1 gives 24, which it does not.
        dosage(QStringLiteral("Q6"), QStringLiteral("EVERY 6 HOURS"), 4);
        dosage(QStringLiteral("Q1"), QStringLiteral("EVERY HOUR"), 24);
        dosage(QStringLiteral("HALF"), QStringLiteral("HALF TABLET"), 0.5);
    }

    // Answers the next box with OK and returns its text.
    QString refusal(const std::function<void()> &action)
    {
        widgets::MsgBoxScript shown;
        shown.answer(widgets::vbOK);
        action();
        return shown.shown().size() == 1 ? shown.shown()[0].text : QStringLiteral("<none>");
    }
};

TEST_F(CellEntry, DosagePickFillsQuantityAndAmount)
{
    openEntry();
    enter(QStringLiteral("1001"));
    // The cursor goes from the code in column 1 straight to the dosage in column 3, past the
    // description.
    ASSERT_EQ(cell(), QPoint(1, 3));
    EXPECT_EQ(w->lblMessage->text(),
              "Type Dosage Code or first letters of Dosage Name then Press <Enter>.");
    enter(QStringLiteral("Q6"));
    // These are columns 1 to 5. Q6 fills in 4, and 4 times 12.5 gives the amount of 50.
    EXPECT_EQ(rowCells(1).mid(0, 5), (QStringList {"1001", "PARACETAMOL", "Q6", "4", "50"}));
    EXPECT_EQ(cell(), QPoint(1, 4));
    // The count takes in the heading row: headings, the finished request and the new empty row
    // make 3.
    EXPECT_EQ(w->mshflexEntry->rows(), 3) << "the complete row adds the next one";
    EXPECT_EQ(at(2, 0), u" 2");
    go(1, 3);
    // No dosage matches: no empty list opens, the refusal comes at once.
    const qsizetype dialogs = modal.shownDialogs().size();
    EXPECT_EQ(refusal([this] { enter(QStringLiteral("ZZ")); }), "Dosage code does not exist!");
    // An unchanged count shows that the refusal came without a pick list being opened first.
    EXPECT_EQ(modal.shownDialogs().size(), dialogs);
    // An unknown dosage leaves the earlier one standing, unlike a dosage refused for lack of
    // stock.
    EXPECT_EQ(at(1, 3), u"Q6");
    EXPECT_EQ(cell(), QPoint(1, 3));
}

// The remarks stop at their 30 characters as they are typed, and the box says so.
TEST_F(CellEntry, RemarksStopAtTheirLengthAndSaySo)
{
    openEntry();
    requestRow(QStringLiteral("1001"), QStringLiteral("Q6"), QStringLiteral("2"));
    go(1, 6);
    const QString thirty = QStringLiteral("GIVE WITH MEALS AND PLENTY OF ");
    // Guards the test text itself: the blank at its end is the 30th character, so trimming the
    // literal would spoil the limit check.
    ASSERT_EQ(thirty.size(), 30);
    w->txtEntry->selectAll();
    w->txtEntry->del();
    // 35 characters are typed and the last five, WATER, must be dropped.
    QTest::keyClicks(w->txtEntry, thirty + QStringLiteral("WATER"));
    EXPECT_EQ(w->txtEntry->text(), thirty);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("At most 30 characters."));
    key(Qt::Key_Return);
    // The trailing blank is kept when the text goes into the grid.
    EXPECT_EQ(at(1, 6), thirty);
}

TEST_F(CellEntry, StockChecksUseTheRowsOwnItemAndSkipGenerics)
{
    // In spite of its name, the stock refusals below are expected with this setting at 1.
    hospitalSetting(QStringLiteral("AllowZeroOnHand"), 1);
    hospitalSetting(QStringLiteral("Bygeneric"), 1);
    openEntry();
    requestRow(QStringLiteral("1001"), QStringLiteral("Q6"), QStringLiteral("2"));
    requestRow(QStringLiteral("1002"), QStringLiteral("Q6"), QStringLiteral("2"));
    // Back on row 1: its own stock of 10, not the 100 of the item entered last.
    go(1, 3);
    // Q1 would need 24 and only 10 are left. The refusal clears the dosage, the quantity and the
    // amount together, although the row held a valid Q6 and 2 before.
    EXPECT_EQ(refusal([this] { enter(QStringLiteral("Q1")); }),
              "There is no enough stock left for PARACETAMOL. Remaining stock is 10. The system "
              "can't process the specified item.");
    EXPECT_EQ(at(1, 3), QString());
    EXPECT_EQ(at(1, 4), QString());
    EXPECT_EQ(at(1, 5), QString()) << "no amount stands without its quantity";
    EXPECT_EQ(cell(), QPoint(1, 3));
    // Q6 brings back a quantity of 4, so the next refusal comes from the typed 11 alone, one more
    // than the stock.
    enter(QStringLiteral("Q6"));
    go(1, 4);
    EXPECT_EQ(refusal([this] { enter(QStringLiteral("11")); }),
              "Stock is not enough for the quantity entered. Remaining stock is: 10");
    EXPECT_EQ(at(1, 4), QString());
    EXPECT_EQ(at(1, 5), QString()) << "no amount stands without its quantity";
    enter(QStringLiteral("10"));
    // 10 times 12.5 is 125.
    EXPECT_EQ(at(1, 5), u"125") << "equal to the stock passes";
    // A generic row has no stock item.
    go(3, 1);
    enter(QStringLiteral("5001"));
    // For the generic neither the 24 from Q1 nor the typed 500 is held against any stock.
    enter(QStringLiteral("Q1"));
    go(3, 4);
    EXPECT_EQ(refusal([this] { enter(QStringLiteral("500")); }), "<none>");
    EXPECT_EQ(at(3, 4), u"500");
}

// A quantity refused for its form leaves the old value in place, whereas one refused for lack of
// stock empties the cell.
TEST_F(CellEntry, QuantityMustBeAWholeNumberAboveZero)
{
    openEntry();
    enter(QStringLiteral("1001"));
    enter(QStringLiteral("Q6"));
    struct Case
    {
        const char *typed;
        const char *message;
    };
    const Case cases[] = {
        {"0", "Quantity should be greater than zero(0)!"},
        {"2.5", "You are only allowed to enter whole number for quantity."},
        {"1/2", "You are only allowed to enter whole number for quantity."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Goes back to the quantity for each case, where the 4 filled in by Q6 must still stand.
        go(1, 4);
        EXPECT_EQ(refusal([&] { enter(QString::fromLatin1(c.typed)); }), c.message);
        EXPECT_EQ(at(1, 4), u"4") << "the cell keeps its value";
        // The box is put back to the cell's value as well, so the refused text is not left waiting
        // for the next Enter.
        EXPECT_EQ(w->txtEntry->text(), u"4");
        EXPECT_EQ(cell(), QPoint(1, 4));
    }
    go(1, 4);
    w->txtEntry->selectAll();
    w->txtEntry->del();
    // Of the four characters typed only the 3 gets in. The point and the slash of the table above
    // are different: they reach the check and get a message.
    QTest::keyClicks(w->txtEntry, QStringLiteral("-A 3"));
    EXPECT_EQ(w->txtEntry->text(), u"3") << "minus, letters and blanks are not typed";
    key(Qt::Key_Return);
    // 3 times 12.5 is 37.5, and the cursor then passes over the amount in column 5 to the remarks.
    EXPECT_EQ(at(1, 5), u"37.5");
    EXPECT_EQ(cell(), QPoint(1, 6));
}

TEST_F(CellEntry, StatTakesYOrNAndMovesToTheNextRow)
{
    openEntry();
    requestRow(QStringLiteral("1001"), QStringLiteral("Q6"), QStringLiteral("2"));
    go(1, 9);
    at(1, 9);
    EXPECT_EQ(refusal([this] { enter(QStringLiteral("X")); }),
              "Invalid entry! Please enter <Y> STAT and <N> Non STAT.");
    // N is what the row already held, and a refused letter does not replace it.
    EXPECT_EQ(at(1, 9), u"N");
    EXPECT_EQ(cell(), QPoint(1, 9));
    EXPECT_EQ(w->txtEntry->text(), u"N") << "the refused entry is gone";
    QTest::keyClicks(w->txtEntry, QStringLiteral("y")); // typed over, not after it
    key(Qt::Key_Return);
    EXPECT_EQ(at(1, 9), u"Y");
    // STAT is the last column, so Enter goes on to the code of the next row.
    EXPECT_EQ(cell(), QPoint(2, 1));
}

TEST_F(CellEntry, NavigationKeysStepOverExemptColumnsAndDropUnconfirmedText)
{
    openEntry();
    enter(QStringLiteral("1001"));
    // Completing row 1 adds row 2, which the Down cases need.
    enter(QStringLiteral("Q6"));
    struct Case
    {
        QPoint from;
        Qt::Key key;
        QPoint to;
    };
    // Home and End go to the next usable column, not to the edge of the row: Home from 3 lands on
    // 1 and End from 4 lands on 6. Up stops at row 1, below the headings, and Down stops at the
    // last row.
    const Case cases[] = {
        {{1, 3}, Qt::Key_Home, {1, 1}}, // over the description
        {{1, 1}, Qt::Key_Home, {1, 1}}, {{1, 4}, Qt::Key_End, {1, 6}}, // over the amount
        {{1, 6}, Qt::Key_End, {1, 6}}, // the remarks stay put
        {{1, 9}, Qt::Key_End, {1, 9}},  {{1, 4}, Qt::Key_Up, {1, 4}},
        {{1, 4}, Qt::Key_Down, {2, 4}}, {{2, 4}, Qt::Key_Down, {2, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2 key %3")
                         .arg(c.from.x())
                         .arg(c.from.y())
                         .arg(c.key)
                         .toStdString());
        go(c.from.x(), c.from.y());
        key(c.key);
        EXPECT_EQ(cell(), c.to);
    }
    go(1, 6);
    QTest::keyClicks(w->txtEntry, QStringLiteral("NOT CONFIRMED"));
    // Leaving the cell by an arrow key is not a confirmation, so the text must reach neither the
    // grid nor the next cell's box.
    key(Qt::Key_Left);
    EXPECT_EQ(w->txtEntry->text(), QString());
    EXPECT_EQ(at(1, 6), QString());
}

TEST_F(CellEntry, ExemptColumnsAcrossOpeningsAndTheZeroZeroRow)
{
    openEntry();
    go(1, 2);
    EXPECT_FALSE(w->txtEntry->isVisible()) << "no item yet: only the code takes the box";
    go(1, 1);
    enter(QStringLiteral("1001"));
    go(1, 2);
    EXPECT_FALSE(w->txtEntry->isVisible()) << "the description is the item's";
    // The window is closed and opened again to see which columns stay shut in a row that was not
    // filled through Enter.
    w->unload();
    openEntry();
    // Writing straight into the grid goes round the Enter handling; only the cell texts change.
    w->mshflexEntry->setTextMatrix(1, 1, QStringLiteral("1002"));
    w->mshflexEntry->setTextMatrix(1, 2, QStringLiteral("AMOXICILLIN"));
    go(1, 2);
    EXPECT_FALSE(w->txtEntry->isVisible()) << "kept from the earlier opening";
    // A row whose item code is "00" opens every column but the prices and the generic flag.
    w->mshflexEntry->setTextMatrix(1, 1, QStringLiteral("00"));
    for (int col : {2, 3, 4, 6, 9}) {
        // Starts from the code column each time, so that every check follows a real move into the
        // column.
        go(1, 1);
        go(1, col);
        EXPECT_TRUE(w->txtEntry->isVisible()) << "column " << col;
    }
    for (int col : {5, 7, 8}) {
        go(1, 1);
        go(1, col);
        EXPECT_FALSE(w->txtEntry->isVisible()) << "column " << col;
        EXPECT_GE(w->txtEntry->width(), 0);
    }
}

// After Delete the keyboard is back in the grid: No leaves it in the box over the cell, where
// digits typed next are the cell's (they went to Delete and were lost, and Enter deleted again);
// Yes leaves it where the next request starts.
TEST_F(CellEntry, AfterDeleteTheKeyboardIsBackInTheGrid)
{
    openEntry();
    requestRow(QStringLiteral("1001"), QStringLiteral("Q6"), QStringLiteral("2"));
    requestRow(QStringLiteral("1002"), QStringLiteral("Q6"), QStringLiteral("3"));
    // Qt reports a focus widget only while one of the application's windows is active.
    QApplication::setActiveWindow(w);
    const int quantity = w->col(pharmacy::Role::Quantity);
    // The answer is queued before the click because the box opens and closes within it. A failed
    // ASSERT leaves only this lambda, not the test.
    const auto deleteRowOne = [&](int answer) {
        go(1, quantity);
        boxes.answer(answer);
        // A real mouse click is used because click() would not move the focus to the button.
        QTest::mouseClick(w->cmdMedOption[2], Qt::LeftButton); // Delete takes the focus
        ASSERT_EQ(boxes.texts().last(), "Are you sure to delete the request?");
        ASSERT_NE(QApplication::focusWidget(), nullptr);
    };
    deleteRowOne(widgets::vbNo);
    // The keys go to whatever has the focus rather than to the box by name, so a focus left on
    // Delete would show up here.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(at(1, quantity), u"5");

    deleteRowOne(widgets::vbYes);
    EXPECT_EQ(at(1, 1), u"1002") << "Yes took the first row";
    EXPECT_EQ(QApplication::focusWidget(), w->txtEntry);
    // Item 1002 moves up to row 1 and the empty row 3 becomes row 2.
    EXPECT_EQ(cell(), QPoint(2, 1)) << "the code of the row waiting for the next request";
    EXPECT_EQ(w->txtEntry->text(), QString());
}

TEST_F(CellEntry, DeleteRenumbersAndAskesFirst)
{
    openEntry();
    EXPECT_EQ(refusal([this] { w->cmdMedOption[2]->click(); }),
              "Row cannot be deleted because there are no entries yet.");
    requestRow(QStringLiteral("1001"), QStringLiteral("Q6"), QStringLiteral("2"));
    requestRow(QStringLiteral("1002"), QStringLiteral("Q6"), QStringLiteral("3"));
    // Headings, two requests and the empty row make 4.
    ASSERT_EQ(w->mshflexEntry->rows(), 4);
    go(1, 1);
    // No must leave both the rows and their numbers as they were.
    boxes.answer(widgets::vbNo);
    w->cmdMedOption[2]->click();
    EXPECT_EQ(at(1, 1), u"1001");
    EXPECT_EQ(at(2, 0), u" 2");
    boxes.answer(widgets::vbYes);
    go(1, 1);
    // F3 in the box does the same as the Delete button, question included.
    QTest::keyClick(w->txtEntry, Qt::Key_F3);
    EXPECT_EQ(boxes.texts().last(), "Are you sure to delete the request?");
    EXPECT_EQ(boxes.shown().last().title, "Confirmation");
    ASSERT_EQ(w->mshflexEntry->rows(), 3);
    EXPECT_EQ(at(1, 1), u"1002");
    // Renumbering writes the plain number, while a newly added row has a blank before it, as in "
    // 2".
    EXPECT_EQ((QStringList {at(1, 0), at(2, 0)}), (QStringList {"1", "2"}));
    // The counter takes in the empty row too: one request and one waiting row.
    EXPECT_EQ(w->rowCounter(), 2);
    // Down to the only row: it is emptied and keeps number 1; the next row added is 2.
    boxes.answer(widgets::vbYes).answer(widgets::vbYes);
    go(2, 1);
    w->cmdMedOption[2]->click();
    // The three are the No, the Yes after F3 and this refusal. The very first refusal went to the
    // script inside refusal() and is not counted here.
    EXPECT_EQ(boxes.texts().size(), 3) << "the empty row has no entries: refused";
    EXPECT_EQ(boxes.texts().last(), "Row cannot be deleted because there are no entries yet.");
    go(1, 1);
    w->cmdMedOption[2]->click();
    ASSERT_EQ(w->mshflexEntry->rows(), 2);
    // Columns 1 to 9 are blank, but the row itself stays, so the grid keeps one row to type in.
    EXPECT_EQ(rowCells(1), QStringList(9, QString()));
    EXPECT_EQ(at(1, 0), u"1");
    go(1, 1);
    requestRow(QStringLiteral("1001"), QStringLiteral("Q6"), QStringLiteral("2"));
    EXPECT_EQ(at(2, 0), u" 2");
}

TEST_F(CellEntry, LoadShowsTheDesignAndHidesAmountsBySetting)
{
    openEntry();
    EXPECT_EQ(w->windowTitle(), u"Pharmacy Request Entry");
    EXPECT_EQ(w->cmdMedOption[0]->text(), u"&Save");
    EXPECT_EQ(w->lblMessage->text(),
              "Type Item Code or first 4 letters of Item Name then Press <Enter>....");
    const QStringList headings {"# ",       "Code ",   "Item Description    ", "Dosage ",
                                "Quantity", "Amount ", "Remarks    ",          "",
                                "",         "STAT"};
    // The blanks after the headings are part of the expected text.
    for (int c = 0; c < headings.size(); ++c)
        EXPECT_EQ(at(0, c), headings[c]) << "column " << c;
    EXPECT_EQ(w->mshflexEntry->colWidth(5), 0) << "amounts are hidden unless shown";
    EXPECT_EQ(at(1, 0), u" 1");
    // The first typed letter changes the hint: it ends in four dots after loading and in one dot
    // from then on.
    QTest::keyClicks(w->txtEntry, QStringLiteral("a"));
    EXPECT_EQ(w->lblMessage->text(),
              "Type Item Code or first 4 letters of Item Name then Press <Enter>.");
    // The window is reopened after each change of settings, so the new values are there when it
    // loads.
    w->unload();
    hospitalSetting(QStringLiteral("IsShowAmount"), 1);
    nursingSetting(QStringLiteral("PrintPHCSRequest"), 1);
    openEntry();
    EXPECT_EQ(w->mshflexEntry->colWidth(5), 800);
    w->unload();
    // IsShowAmount is still 1 here, so a width of 0 shows that this switch overrides it, while the
    // print caption stays.
    setupSwitch(QStringLiteral("NurseHideCSPHRequestAmt"), QStringLiteral("1"));
    openEntry();
    EXPECT_EQ(w->mshflexEntry->colWidth(5), 0);
    EXPECT_EQ(w->cmdMedOption[0]->text(), u"Save/&Print");
}

} // namespace
