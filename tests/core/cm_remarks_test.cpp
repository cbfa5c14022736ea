/*
 * Drives the remarks pick-list through real modal showings over the embedded database. A test
 * seeds rows with remarks(), then hands pick() a step that works the grid by mouse, keyboard or
 * exit picture while the window is up. The result is read from SelectedRemarks() after the window
 * has unloaded, so the window object and its pick have to outlast the showing. TearDown() destroys
 * the windows before the base class cleans up, which keeps a pick from reaching the next test.
 */
#include "core/frmCMRemarks.h"
#include "core_state_fixture.h"
#include "platform/data/db_error.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/script_failure_gtest.h"
#include "platform/widgets/window_model.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

namespace {

using core::frmCMRemarks;
using widgets::ModalScript;

class CMRemarks : public CoreStateTest
{
protected:
    void SetUp() override
    {
        CoreStateTest::SetUp();
        widgets::installGTestScriptFailureHandler();
    }

    void TearDown() override
    {
        widgets::windows::destroyAll();
        CoreStateTest::TearDown();
    }

    void remarks()
    {
        fixture.insert("STATION..tbNurseCMRemarks", {{"RemarksType", 3}, {"Remarks", "EXPIRED"}});
        fixture.insert("STATION..tbNurseCMRemarks",
                       {{"RemarksType", 3}, {"Remarks", "WRONG DOSE"}});
        fixture.insert("STATION..tbNurseCMRemarks",
                       {{"RemarksType", 3}, {"Remarks", "INACTIVE"}, {"Status", "I"}});
        fixture.insert("STATION..tbNurseCMRemarks",
                       {{"RemarksType", 1}, {"Remarks", "OTHER KIND"}});
    }

    // Shows the pick-list modally; `act` drives it while it is up.
    QString pick(const std::function<void(frmCMRemarks &)> &act)
    {
        ModalScript dialogs;
        // The step is queued before showModal(), which does not return while the window is up, so
        // act has to end by closing the window.
        dialogs.then([&act](QDialog *dialog) {
            auto *window = qobject_cast<frmCMRemarks *>(dialog);
            // A failed ASSERT here leaves the lambda and not pick(), which still goes on to its
            // own checks.
            ASSERT_NE(window, nullptr);
            act(*window);
        });
        frmCMRemarks &window = widgets::instance<frmCMRemarks>();
        window.showModal();
        // A step still pending would mean that the window never came up, and the returned pick
        // would then prove nothing.
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_FALSE(window.isLoaded());
        return window.SelectedRemarks();
    }

    // The cell rectangle is in the grid's coordinates but mouse events go to its viewport, so the
    // point is mapped; unmapped, it would be off by the viewport's offset in the grid.
    static QPoint centre(widgets::FlexGrid *grid, int row, int col)
    {
        return grid->viewport()->mapFrom(grid, grid->cellRect(row, col).center());
    }
};

TEST_F(CMRemarks, ListsTheStandardRemarks)
{
    remarks();
    pick([](frmCMRemarks &w) {
        widgets::FlexGrid *grid = w.mshFlexCMRemarks;
        EXPECT_TRUE(grid->isEnabled());
        EXPECT_EQ(grid->rows(), 3);
        EXPECT_EQ(grid->textMatrix(1, 2), QStringLiteral("EXPIRED"));
        EXPECT_EQ(grid->textMatrix(2, 2), QStringLiteral("WRONG DOSE"));
        EXPECT_EQ(grid->colWidth(0), 0);
        // The number whole; the remark takes the rest of the list.
        EXPECT_GE(widgets::twipsToPixels(grid->colWidth(1)),
                  grid->fontMetrics().horizontalAdvance(grid->textMatrix(0, 1)));
        EXPECT_GT(grid->colWidth(2), grid->colWidth(1));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("List of CM Remarks"));
        EXPECT_EQ(w.lblDoctor->text(), QStringLiteral("List of CM Remarks"));
        EXPECT_EQ(w.fraMessage->title(), QStringLiteral("Important Message"));
        EXPECT_EQ(w.lblMsg->text(),
                  QStringLiteral("Double-click the list to select the CM Remark(s) or use the "
                                 "arrow keys Up/Down to choose then press Enter Key."));
        EXPECT_EQ(w.imgLegend[1]->toolTip(), QStringLiteral("Exit"));
        w.imgLegend[1]->click();
    });
}

TEST_F(CMRemarks, DoubleClickOrEnterPicksTheRemark)
{
    remarks();
    EXPECT_EQ(pick([](frmCMRemarks &w) {
                  widgets::FlexGrid *grid = w.mshFlexCMRemarks;
                  const QPoint at = centre(grid, 2, 2);
                  // A real double click begins with a plain click, so one is sent to the same cell
                  // first.
                  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
                  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
              }),
              QStringLiteral("WRONG DOSE"));
    EXPECT_EQ(pick([](frmCMRemarks &w) {
                  widgets::FlexGrid *grid = w.mshFlexCMRemarks;
                  grid->setFocus();
                  QTest::keyClick(grid, Qt::Key_Down); // from the first remark to the second
                  QTest::keyClick(grid, Qt::Key_Up);
                  QTest::keyClick(grid, Qt::Key_Return);
              }),
              QStringLiteral("EXPIRED"));
    // The pick outlives the window.
    EXPECT_EQ(widgets::instance<frmCMRemarks>().SelectedRemarks(), QStringLiteral("EXPIRED"));
}

// The list has the keyboard as it opens: Down then Enter picks the second remark (the exit
// picture held it, and the first Down only moved it to the list).
TEST_F(CMRemarks, DownThenEnterAsItOpensPicksTheSecondRemark)
{
    remarks();
    EXPECT_EQ(pick([](frmCMRemarks &w) {
                  // QApplication::focusWidget() returns null unless a window of the application is
                  // active.
                  QApplication::setActiveWindow(&w);
                  QWidget *focus = QApplication::focusWidget();
                  ASSERT_EQ(focus, w.mshFlexCMRemarks);
                  QTest::keyClick(focus, Qt::Key_Down);
                  // The focus is asked for again, so Enter goes wherever Down left the keyboard.
                  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                  // If Enter picked nothing the window would still be up, so it is closed here and
                  // the comparison fails on an empty pick.
                  if (w.isLoaded())
                      w.imgLegend[1]->click();
              }),
              QStringLiteral("WRONG DOSE"));
}

TEST_F(CMRemarks, ExitHandsBackAnEmptyPickEvenAfterAnEarlierOne)
{
    remarks();
    // An earlier pick is planted so that an empty result proves it was cleared.
    widgets::instance<frmCMRemarks>().setSelectedRemarks(QStringLiteral("EXPIRED"));
    EXPECT_EQ(pick([](frmCMRemarks &w) { w.imgLegend[1]->click(); }), QString());
}

TEST_F(CMRemarks, WithoutRemarksNothingCanBePicked)
{
    EXPECT_EQ(pick([](frmCMRemarks &w) {
                  widgets::FlexGrid *grid = w.mshFlexCMRemarks;
                  EXPECT_FALSE(grid->isEnabled());
                  // An empty list keeps its heading and one blank row. Enter on that row must
                  // neither pick nor close the window, which is why the exit is clicked
                  // afterwards.
                  EXPECT_EQ(grid->rows(), 2);
                  EXPECT_EQ(grid->cols(), 3);
                  QTest::keyClick(grid, Qt::Key_Return);
                  EXPECT_TRUE(w.isLoaded());
                  w.imgLegend[1]->click();
              }),
              QString());
}

TEST_F(CMRemarks, LoadFailurePassesToTheCallerAndTheNextShowingLoadsAfresh)
{
    remarks();
    frmCMRemarks &window = widgets::instance<frmCMRemarks>();
    // Makes the next statement fail, which is the one that loads the list. The window must end up
    // unloaded, or the second showing would not read the remarks again.
    fixture.connection().failStatement(1);
    EXPECT_THROW(window.showModal(), data::DbError);
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(pick([](frmCMRemarks &w) {
                  EXPECT_EQ(w.mshFlexCMRemarks->rows(), 3);
                  w.mshFlexCMRemarks->setRow(1);
                  QTest::keyClick(w.mshFlexCMRemarks, Qt::Key_Return);
              }),
              QStringLiteral("EXPIRED"));
}

} // namespace
