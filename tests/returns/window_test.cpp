// The return window: opening through the pharmacy menu's hook, the header, the picks, the
// quantities with their limits, the spinner, the moves, Clear Row and closing.
#include "core/app_state.h"
#include "pharmacy/pharmacy_hooks.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/up_down.h"
#include "platform/widgets/window_model.h"
#include "returns_fixture.h"
#include "support/waiting.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using returns::frmReturn;
using widgets::vbNo;
using widgets::vbYes;

// Drives the return window over the ward the fixture sets up and reads the results back from its
// grid, labels and message boxes. open() leaves the window in w; pickIssued() arms the choice the
// issued list will give, and Enter on the Code cell uses it to fill the line and move to the
// quantity, where Enter checks the limits and works out the amount. A test moves by setting the
// row and then the column, which places the edit box. Picks and message answers must be queued
// before the key or click that needs them, and boxes.shown() keeps growing through a test, so its
// indexes count on.
class ReturnWindow : public ReturnsTest
{
};

// The hook runs the window as a dialog, so the checks by mode sit in a callback queued before the
// call. The callback ends with unload(), which lets the hook return and the loop reach the second
// mode.
TEST_F(ReturnWindow, OpensThroughTheHookWithCaptionsByModeAndTheHeader)
{
    const struct
    {
        bool supplies;
        const char *caption, *button;
    } modes[] = {{false, "Post Returned Medicines", "List of Posted Medicines"},
                 {true, "Post Returned Supplies", "List of Posted Supplies"}};
    for (const auto &mode : modes) {
        modal.then([&](QDialog *dialog) {
            auto *window = qobject_cast<frmReturn *>(dialog);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->windowTitle(), QLatin1String(mode.caption));
            EXPECT_EQ(window->cmdPosted->text(), QLatin1String(mode.button));
            window->unload();
        });
        pharmacy::hooks().showReturn(mode.supplies, QStringLiteral("A001"), 1);
    }
    open();
    const QStringList expected = {" H001",
                                  " 1 - Delivery Room",
                                  " CRUZ, ANA REYES",
                                  " VILLANUEVA, CARLOS",
                                  " DR-1",
                                  " CM0001",
                                  "",
                                  "",
                                  " F",
                                  " A001"};
    // The expected texts are matched to the labels by index. The entries at BoxAge and BoxStation
    // are never compared: the station has its own check below and the age has none.
    for (int i = 0; i < 10; ++i)
        if (i != frmReturn::BoxAge && i != frmReturn::BoxStation) {
            EXPECT_EQ(w->lblPatInfo[i]->text(), expected[i]) << i;
        }
    EXPECT_EQ(w->lblPatInfo[frmReturn::BoxStation]->text(), u" DR - Delivery Room");
    EXPECT_EQ(w->Label1[frmReturn::BoxIdNum]->text(), u"&Admission No.");
    EXPECT_TRUE(w->mshflexEntry->isEnabled());
    EXPECT_EQ(w->mshflexEntry->rows(), 31);
    EXPECT_EQ(w->mshflexEntry->textMatrix(0, 4), u"Qty. Returned");
    // The remarks take what the other columns leave: the entry never scrolls sideways.
    int total = 0;
    // Column widths are in twips and the viewport is in pixels, so the sum over all columns is
    // converted before the two are compared.
    for (int c = 0; c < w->mshflexEntry->cols(); ++c)
        total += w->mshflexEntry->colWidth(c);
    EXPECT_GT(w->mshflexEntry->colWidth(7), 3000);
    EXPECT_LE(widgets::twipsToPixels(total), w->mshflexEntry->viewport()->width());
    // With no line entered there is nothing to post and the current line is empty, so both buttons
    // start disabled.
    EXPECT_FALSE(w->cmdPrintSave->isEnabled());
    EXPECT_FALSE(w->cmdClearRow->isEnabled());
}

// An empty number and a number the ward does not have end the same way: blank labels, a disabled
// grid and both buttons off, with no message answer queued.
TEST_F(ReturnWindow, WithoutAPatientNothingIsLoaded)
{
    for (const QString &id : {QString(), QStringLiteral("X999")}) {
        open(id);
        for (QLabel *box : w->lblPatInfo)
            EXPECT_EQ(box->text(), QString());
        EXPECT_FALSE(w->mshflexEntry->isEnabled());
        EXPECT_FALSE(w->cmdPrintSave->isEnabled());
        EXPECT_FALSE(w->cmdClearRow->isEnabled());
        // Each pass ends unloaded, so the second number is tried on a fresh load.
        w->unload();
    }
}

TEST_F(ReturnWindow, APickFillsTheLineAndMovesToTheQuantity)
{
    open();
    // This only arms the choice. The list opens on the Enter that follows, so arming it later
    // would be too late.
    pickIssued(QStringLiteral("20001"), QStringLiteral("C10D"), 4);
    enter(QString()); // Enter on the empty Code cell opens the list without a message
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(modal.shownDialogs().size(), 1);
    // The texts run from column 0. Column 4, the quantity returned, is still blank, while the
    // amount in column 6 already reads 0.00.
    const QStringList line = {"C10D", "20001", "OXYTOCIN 10IU AMPULE", "4", "", "50", "0.00"};
    for (int c = 0; c < line.size(); ++c)
        EXPECT_EQ(at(1, c), line[c]) << c;
    // A unit amount of 10.00 is shown as "10." with the bare point, so the exact text matters
    // here.
    EXPECT_EQ(at(1, frmReturn::ColUnitAmount), u"10.");
    EXPECT_EQ(w->mshflexEntry->col(), frmReturn::ColReturned);
    EXPECT_TRUE(w->cmdClearRow->isEnabled());
    // A picked line can be cleared, but it cannot be posted until it has a quantity.
    EXPECT_FALSE(w->cmdPrintSave->isEnabled());
}

TEST_F(ReturnWindow, PicksThatAreRefused)
{
    open();
    entry(1, QStringLiteral("20001"), QStringLiteral("C10D"), 4, QStringLiteral("1"));

    // An item never issued: the message, then the list; nothing chosen leaves the Code blank.
    w->mshflexEntry->setRow(2);
    w->mshflexEntry->setCol(frmReturn::ColCode);
    // The list opens after the message, so an empty choice has to be waiting for it as well as the
    // vbOK for the message.
    pickIssued(QString());
    boxes.answer(widgets::vbOK);
    // The text is set directly because the Code cell takes no typed characters.
    w->txtEntry->setText(QStringLiteral("99999"));
    QTest::keyClick(w->txtEntry, Qt::Key_Return);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, u"That medicine was not posted to the patient.");
    EXPECT_EQ(boxes.shown().at(0).title, u"Notification");
    EXPECT_EQ(boxes.shown().at(0).style, widgets::vbInformation);
    EXPECT_EQ(at(2, frmReturn::ColCode), QString());
    EXPECT_EQ(w->mshflexEntry->col(), frmReturn::ColCode);

    // The same item and slip as line 1: refused, line 2 stays empty.
    pickIssued(QStringLiteral("20001"), QStringLiteral("C10D"), 4);
    boxes.answer(widgets::vbOK);
    enter(QString());
    // The second box is this refusal; the first is still the one for the item never issued.
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().at(1).text, u"Drug code is already in line  1.");
    EXPECT_TRUE(w->EmptyRow(2));
    EXPECT_EQ(at(2, frmReturn::ColSlip), QString());

    // Enter on line 1's filled Code refills the line from its own slip and moves on.
    w->mshflexEntry->setRow(1);
    w->mshflexEntry->setCol(frmReturn::ColCode);
    EXPECT_EQ(w->txtEntry->text(), u"20001");
    // No pick is armed for this Enter: the line is refilled from the code and slip it already
    // holds, and the quantity 1 survives.
    QTest::keyClick(w->txtEntry, Qt::Key_Return);
    EXPECT_EQ(at(1, frmReturn::ColIssued), u"4");
    EXPECT_EQ(at(1, frmReturn::ColReturned), u"1");
    EXPECT_EQ(w->mshflexEntry->col(), frmReturn::ColReturned);
    // The count is still 2, so a line is not taken for a duplicate of itself.
    EXPECT_EQ(boxes.shown().size(), 2);
}

TEST_F(ReturnWindow, QuantitiesAgainstIssuedAndWhatIsLeft)
{
    // One unit of OXYTOCIN on C10D went back earlier: 3 are left of the 4 issued.
    oneOxytocinReturnedEarlier();
    open();
    pickIssued(QStringLiteral("20001"), QStringLiteral("C10D"), 4);
    enter(QString());
    // Two limits apply in turn. 5 is over the 4 issued and gets the first message; 4 is not over 4
    // but is over the 3 left (4 - 1), so it gets the second. 0 is accepted with an amount of 0.00,
    // and 2.5 gives 2.5 x 10.00 = 25.00.
    const struct
    {
        const char *typed;
        const char *box; // "" none
        const char *cell;
        const char *amount;
    } cases[] = {
        {"5", "Quantity returned is greater than quantity issued.", "", "0.00"},
        {"4", "Only 3 of OXYTOCIN 10IU AMPULE can still be returned from charge slip C10D.", "",
         "0.00"},
        {"0", "", "0", "0.00"},
        {"2.5", "", "2.5", "25.00"},
    };
    for (const auto &c : cases) {
        w->mshflexEntry->setRow(1);
        w->mshflexEntry->setCol(frmReturn::ColReturned);
        const int before = int(boxes.shown().size());
        // An answer is queued only for the cases that raise a box, so none is left over for a
        // later case.
        if (*c.box)
            boxes.answer(widgets::vbOK);
        enter(QLatin1String(c.typed));
        if (*c.box) {
            ASSERT_EQ(boxes.shown().size(), before + 1) << c.typed;
            EXPECT_EQ(boxes.shown().last().text, QLatin1String(c.box));
            EXPECT_EQ(boxes.shown().last().style, widgets::vbExclamation);
            EXPECT_EQ(w->mshflexEntry->row(), 1) << "the box keeps the focus";
        } else {
            EXPECT_EQ(boxes.shown().size(), before) << c.typed;
            EXPECT_EQ(at(1, frmReturn::ColReturned), QLatin1String(c.cell));
            EXPECT_EQ(w->mshflexEntry->row(), 2);
            EXPECT_EQ(w->mshflexEntry->col(), frmReturn::ColCode);
        }
        // The amount is checked in both branches: after a refusal it must stand at 0.00, not at
        // the price of the refused quantity.
        EXPECT_EQ(at(1, frmReturn::ColAmount), QLatin1String(c.amount)) << c.typed;
    }
    // The total holds only the last accepted quantity, 2.5 x 10.00, because each case overwrote
    // the same line.
    EXPECT_EQ(w->lblPatInfo[frmReturn::BoxTotal]->text(), u" 25.00");
    EXPECT_TRUE(w->cmdPrintSave->isEnabled());
}

TEST_F(ReturnWindow, AnIssuedQuantityOfZeroRefusesEveryQuantity)
{
    open();
    // The figure is written straight into the grid with no item picked, so the limit must come
    // from the issued cell itself. 1 is more than 0 and is refused: zero does not mean that there
    // is no limit.
    w->mshflexEntry->setTextMatrix(3, frmReturn::ColIssued, QStringLiteral("0"));
    w->mshflexEntry->setRow(3);
    w->mshflexEntry->setCol(frmReturn::ColReturned);
    boxes.answer(widgets::vbOK);
    enter(QStringLiteral("1"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).text, u"Quantity returned is greater than quantity issued.");
}

TEST_F(ReturnWindow, TheSpinnerChangesOnlyTheBox)
{
    open();
    w->mshflexEntry->setRow(1);
    w->mshflexEntry->setCol(frmReturn::ColReturned);
    // Going up fits rounding half to even and then adding 1: 2.5 gives 2 and then 3, while 3.5
    // gives 4 and then 5; an empty box counts as 0. Going down takes 1 off without rounding, 1.6
    // to .6, and leaves 0.4 alone because the result would fall below zero.
    const struct
    {
        const char *from;
        bool up;
        const char *to;
    } cases[] = {{"", true, "1"},       {"2.5", true, "3"}, {"3.5", true, "5"},
                 {"0.4", false, "0.4"}, {"3", false, "2"},  {"1.6", false, ".6"}};
    for (const auto &c : cases) {
        w->txtEntry->setText(QLatin1String(c.from));
        if (c.up)
            w->UpDown->stepUp();
        else
            w->UpDown->stepDown();
        // Both sides are compared as numbers, so ".6" and "0.6" count as equal.
        EXPECT_EQ(w->txtEntry->text().toDouble(), QString::fromLatin1(c.to).toDouble()) << c.from;
        EXPECT_EQ(at(1, frmReturn::ColReturned), QString());
    }
}

TEST_F(ReturnWindow, KeysMoveTheEditor)
{
    open();
    const struct
    {
        int row, col;
        Qt::Key key;
        int toRow, toCol;
    } cases[] = {
        {1, frmReturn::ColCode, Qt::Key_Home, 1, frmReturn::ColCode},
        {1, frmReturn::ColRemarks, Qt::Key_Home, 1, frmReturn::ColReturned},
        {2, frmReturn::ColReturned, Qt::Key_End, 3, frmReturn::ColCode},
        {2, frmReturn::ColRemarks, Qt::Key_End, 3, frmReturn::ColCode},
        {1, frmReturn::ColCode, Qt::Key_End, 1, frmReturn::ColReturned},
        {1, frmReturn::ColCode, Qt::Key_Up, 1, frmReturn::ColCode},
        {30, frmReturn::ColCode, Qt::Key_Down, 30, frmReturn::ColCode},
        {5, frmReturn::ColReturned, Qt::Key_Down, 6, frmReturn::ColReturned},
    };
    for (const auto &c : cases) {
        // Each case sets its own start, so none depends on where the one before it ended.
        w->mshflexEntry->setRow(c.row);
        w->mshflexEntry->setCol(c.col);
        QTest::keyClick(w->txtEntry, c.key);
        EXPECT_EQ(w->mshflexEntry->row(), c.toRow) << c.row << "," << c.col << " " << c.key;
        EXPECT_EQ(w->mshflexEntry->col(), c.toCol) << c.row << "," << c.col << " " << c.key;
    }
    // Typed keys: none in Code, digits and the point in the quantity, upper case in remarks.
    w->mshflexEntry->setCol(frmReturn::ColRemarks);
    w->txtEntry->clear();
    // Real key events are sent here because setText() would go round the filter on typed keys. The
    // filter follows the column: the same box turns letters to upper case in the remarks and drops
    // them in the quantity, so "1a.5x" leaves 1.5.
    QTest::keyClicks(w->txtEntry, QStringLiteral("it's ok"));
    EXPECT_EQ(w->txtEntry->text(), u"IT'S OK");
    w->mshflexEntry->setCol(frmReturn::ColReturned);
    w->txtEntry->clear();
    QTest::keyClicks(w->txtEntry, QStringLiteral("1a.5x"));
    EXPECT_EQ(w->txtEntry->text(), u"1.5");
    w->mshflexEntry->setCol(frmReturn::ColCode);
    w->txtEntry->clear();
    QTest::keyClicks(w->txtEntry, QStringLiteral("200"));
    EXPECT_EQ(w->txtEntry->text(), QString());
}

TEST_F(ReturnWindow, ClearRowEmptiesTheLineAfterTheQuestion)
{
    open();
    entry(1, QStringLiteral("20001"), QStringLiteral("C10D"), 4, QStringLiteral("2"));
    entry(2, QStringLiteral("20002"), QStringLiteral("C10D"), 2, QStringLiteral("1"));
    // 2 x 10.00 + 1 x 25.00 = 45.00.
    EXPECT_EQ(w->lblPatInfo[frmReturn::BoxTotal]->text(), u" 45.00");
    w->mshflexEntry->setRow(1);
    w->mshflexEntry->setCol(frmReturn::ColCode);
    ASSERT_TRUE(w->cmdClearRow->isEnabled());
    // The answers are used in order: the first click gets No and must leave the line as it was,
    // the second gets Yes.
    boxes.answer(vbNo).answer(vbYes);
    w->cmdClearRow->click();
    EXPECT_EQ(at(1, frmReturn::ColCode), u"20001");
    w->cmdClearRow->click();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().at(1).text, u"Are you sure to delete the item?");
    EXPECT_EQ(boxes.shown().at(1).title, u"Confirmation");
    for (int c = 0; c < frmReturn::Cols; ++c)
        EXPECT_EQ(at(1, c), QString()) << c;
    // 45.00 less the 20.00 of the cleared line.
    EXPECT_EQ(w->lblPatInfo[frmReturn::BoxTotal]->text(), u" 25.00");
    EXPECT_FALSE(w->cmdClearRow->isEnabled());
    ASSERT_EQ(w->returnList().size(), 1);
    EXPECT_EQ(w->returnList().at(0).at(1), u"20002");

    // A line holding only a charge slip counts as empty.
    w->mshflexEntry->setTextMatrix(4, frmReturn::ColSlip, QStringLiteral("C10D"));
    w->mshflexEntry->setRow(4);
    EXPECT_FALSE(w->cmdClearRow->isEnabled());
}

// Every way out asks one question, the unsaved entry's once a line is ready to post. No gives
// the keyboard back to the box over the cell it was in: typing goes on there and Enter enters
// the cell instead of asking again.
TEST_F(ReturnWindow, EveryWayOutAsksOnceAndNoGivesTheCellBack)
{
    struct Way
    {
        const char *name;
        // The window is a parameter because the table is built before any of the windows exists.
        std::function<void(frmReturn &)> take;
    };
    const Way ways[] = {
        {"Close",
         [](frmReturn &r) {
             QTest::mouseClick(r.cmdClose, Qt::LeftButton);
         }},
        {"Escape",
         [](frmReturn &r) {
             QTest::keyClick(r.txtEntry, Qt::Key_Escape);
         }},
        {"close box",
         [](frmReturn &r) {
             r.close();
         }},
    };
    const struct
    {
        bool complete; // a line ready to post, the box on the next line's code
        const char *question;
    } states[] = {{false, "Are you sure to leave this window?"},
                  {true, "You have unsaved entry.  Do you wish to exit?"}};
    // Two states by three ways out give six runs, each on a window newly opened by the hook.
    for (const auto &state : states)
        for (const Way &way : ways) {
            SCOPED_TRACE(std::string(way.name) + (state.complete ? ", a complete line" : ""));
            modal.then([&](QDialog *dialog) {
                // The fixture's helpers work through w, so it must point at the dialog the hook
                // made before entry(), enter() or at() is called.
                w = qobject_cast<frmReturn *>(dialog);
                ASSERT_NE(w, nullptr);
                if (state.complete)
                    entry(1, QStringLiteral("20001"), QStringLiteral("C10D"), 4,
                          QStringLiteral("1"));
                else {
                    // A picked item without a quantity is not ready to post, so leaving brings the
                    // plain question.
                    pickIssued(QStringLiteral("20001"), QStringLiteral("C10D"), 4);
                    enter(QString());
                }
                // In front again after the issued list, the keyboard in the box.
                QApplication::setActiveWindow(w);
                // Activation and focus arrive through the event loop, so the test waits for them;
                // keys sent earlier could miss the box.
                ASSERT_TRUE(testsupport::waitUntil(
                    [&] { return QApplication::focusWidget() == w->txtEntry; }));
                // Row and column are packed into one point so that a single comparison covers
                // both.
                const QPoint cell(w->mshflexEntry->row(), w->mshflexEntry->col());
                const qsizetype asked = boxes.shown().size();
                boxes.answer(vbNo);
                way.take(*w);
                ASSERT_EQ(boxes.shown().size(), asked + 1);
                EXPECT_EQ(boxes.shown().last().text, QLatin1String(state.question));
                EXPECT_EQ(boxes.shown().last().title, u"Confirmation");
                EXPECT_EQ(boxes.shown().last().style, widgets::vbYesNo | widgets::vbQuestion);
                ASSERT_TRUE(w->isLoaded()) << "No keeps the window";
                EXPECT_EQ(QApplication::focusWidget(), w->txtEntry);
                EXPECT_TRUE(w->txtEntry->isVisible());
                EXPECT_EQ(QPoint(w->mshflexEntry->row(), w->mshflexEntry->col()), cell);
                if (state.complete) {
                    // Enter on the next line's code lists the issued items again.
                    pickIssued(QStringLiteral("20002"), QStringLiteral("C10D"), 2);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    EXPECT_EQ(at(2, frmReturn::ColCode), u"20002");
                } else {
                    // The keys go to whichever widget has the focus, not to txtEntry by name, so a
                    // focus that was not given back would show up as a missing quantity.
                    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    EXPECT_EQ(at(1, frmReturn::ColReturned), u"2");
                    EXPECT_EQ(at(1, frmReturn::ColAmount), u"20.00");
                }
                EXPECT_EQ(boxes.shown().size(), asked + 1) << "Enter asked nothing";
                boxes.answer(vbYes);
                way.take(*w);
                // Two more than at the start: one question for the No and one for the Yes.
                EXPECT_EQ(boxes.shown().size(), asked + 2) << "one question";
                EXPECT_FALSE(w->isLoaded()) << "Yes leaves";
            });
            pharmacy::hooks().showReturn(false, QStringLiteral("A001"), 1);
            // Nothing pending means that the callback really ran. Otherwise its checks would have
            // been skipped without a failure.
            EXPECT_EQ(modal.pending(), 0);
        }

    // The program's own unload asks nothing.
    open();
    entry(1, QStringLiteral("20001"), QStringLiteral("C10D"), 4, QStringLiteral("1"));
    const qsizetype asked = boxes.shown().size();
    // No answer is queued, and unload() must return true even with a line ready to post.
    EXPECT_TRUE(w->unload());
    EXPECT_EQ(boxes.shown().size(), asked);
}

TEST_F(ReturnWindow, ScrollingKeepsACheckedQuantityAndDropsAnotherOne)
{
    open();
    pickIssued(QStringLiteral("20001"), QStringLiteral("C10D"), 4);
    enter(QString());
    // The order matters: 3 passes the limit of 4 and is written with 3 x 10.00 = 30.00, then 9 is
    // over it and is dropped, so the cell still shows the 3 from the first case.
    const struct
    {
        const char *typed, *cell, *amount;
    } cases[] = {{"3", "3", "30.00"}, {"9", "3", "30.00"}};
    for (const auto &c : cases) {
        w->mshflexEntry->setRow(1);
        w->mshflexEntry->setCol(frmReturn::ColReturned);
        w->txtEntry->setText(QLatin1String(c.typed));
        // The signal is emitted by hand. No Enter is pressed, so whatever reaches the cell was put
        // there by the scroll handling, which refuses without a message.
        emit w->mshflexEntry->scroll();
        EXPECT_EQ(at(1, frmReturn::ColReturned), QLatin1String(c.cell)) << c.typed;
        EXPECT_EQ(at(1, frmReturn::ColAmount), QLatin1String(c.amount)) << c.typed;
    }
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(ReturnWindow, SuppliesAreListedAndLookedUpAsClass21)
{
    // The second argument selects supplies, and the lookup changes with it: the GAUZE on slip C20D
    // is found, and 2 x 5.00 gives 10.00.
    open(QStringLiteral("A001"), true);
    entry(1, QStringLiteral("21001"), QStringLiteral("C20D"), 6, QStringLiteral("2"));
    EXPECT_EQ(at(1, frmReturn::ColDescription), u"GAUZE 4X4");
    EXPECT_EQ(at(1, frmReturn::ColAmount), u"10.00");
}

} // namespace
