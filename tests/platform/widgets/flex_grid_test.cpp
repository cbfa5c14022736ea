#include "platform/data/db_error.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/grid_edit_box.h"
#include "platform/widgets/grid_record.h"
#include "platform/widgets/script_failure_gtest.h"
#include "platform/widgets/window_model.h"
#include "support/waiting.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace widgets;

namespace {

// A grid in a shown, active window, with every event written to a log with the current cell at
// that moment.
class FlexGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installGTestScriptFailureHandler();
        window.resize(600, 400);
        grid = new FlexGrid(&window);
        grid->setGeometry(10, 10, 500, 300);
        grid->setFormatString(QStringLiteral("|<CODE|<DESCRIPTION|>QTY"));
        grid->setRows(4);
        for (int r = 1; r < 4; ++r)
            for (int c = 1; c < 4; ++c)
                grid->setTextMatrix(r, c, QStringLiteral("%1%2").arg(r).arg(c));
        QObject::connect(grid, &FlexGrid::leaveCell, [this] { note(QStringLiteral("leave")); });
        QObject::connect(grid, &FlexGrid::enterCell, [this] { note(QStringLiteral("enter")); });
        QObject::connect(grid, &FlexGrid::click, [this] { note(QStringLiteral("click")); });
        QObject::connect(grid, &FlexGrid::dblClick, [this] { note(QStringLiteral("dblclick")); });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(testsupport::waitForWindowActive(&window));
        grid->setFocus();
    }

    void note(const QString &event)
    {
        log << QStringLiteral("%1 %2,%3").arg(event).arg(grid->row()).arg(grid->col());
    }

    // The centre of a cell in the coordinates of the grid's viewport, where the mouse goes.
    QPoint centre(int row, int col) const
    {
        return grid->viewport()->mapFrom(grid, grid->cellRect(row, col).center());
    }

    QWidget window;
    FlexGrid *grid = nullptr;
    QStringList log;
};

} // namespace

TEST_F(FlexGridTest, FormatStringSetsHeadingsAlignmentsAndWidths)
{
    grid->setFormatString(QStringLiteral("|<CODE|^ DESCRIPTION |>QTY|STAT"));
    EXPECT_EQ(grid->cols(), 5);
    EXPECT_EQ(grid->textMatrix(0, 0), QString());
    EXPECT_EQ(grid->textMatrix(0, 1), QStringLiteral("CODE"));
    EXPECT_EQ(grid->textMatrix(0, 2), QStringLiteral(" DESCRIPTION ")); // blanks kept
    EXPECT_EQ(grid->colAlignment(1), Qt::AlignLeft);
    EXPECT_EQ(grid->colAlignment(2), Qt::AlignHCenter);
    EXPECT_EQ(grid->colAlignment(3), Qt::AlignRight);
    EXPECT_EQ(grid->colAlignment(4), Qt::Alignment());
    EXPECT_GT(grid->colWidth(2), grid->colWidth(1)); // widths fit the headings
    EXPECT_LT(grid->colWidth(0), grid->colWidth(1));
    EXPECT_EQ(grid->textMatrix(2, 2), QStringLiteral("22")); // data untouched

    // Laid out again in a larger font, the same headings are measured in it.
    const int narrower = grid->colWidth(2);
    QFont larger = grid->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    grid->setFont(larger);
    grid->setFormatString(QStringLiteral("|<CODE|^ DESCRIPTION |>QTY|STAT"));
    EXPECT_GT(grid->colWidth(2), narrower);
}

TEST_F(FlexGridTest, RowsColsAndTextMatrix)
{
    EXPECT_EQ(grid->rows(), 4);
    EXPECT_EQ(grid->fixedRows(), 1);
    EXPECT_EQ(grid->fixedCols(), 1);
    grid->setTextMatrix(2, 0, QStringLiteral(" 2"));
    EXPECT_EQ(grid->textMatrix(2, 0), QStringLiteral(" 2"));

    grid->setRows(6);
    EXPECT_EQ(grid->textMatrix(5, 1), QString());
    EXPECT_EQ(grid->textMatrix(3, 3), QStringLiteral("33"));
    grid->setRow(5);
    log.clear();
    grid->setRows(3); // the current row goes with its row, quietly
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(grid->textMatrix(3, 3), QString()); // gone, and outside the grid reads empty
    grid->setCols(8);
    EXPECT_EQ(grid->cols(), 8);
    EXPECT_EQ(grid->textMatrix(0, 1), QStringLiteral("CODE"));
    grid->setCols(2);
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("11"));
    EXPECT_EQ(grid->textMatrix(1, 2), QString());
}

TEST_F(FlexGridTest, TwoFixedRowsAndNoFixedColumn)
{
    grid->setFixedRows(2);
    EXPECT_EQ(grid->rows(), 4);
    EXPECT_EQ(grid->textMatrix(1, 2), QStringLiteral("12")); // now a heading, text kept
    grid->setFixedCols(0);
    EXPECT_EQ(grid->cols(), 4);
    EXPECT_EQ(grid->textMatrix(2, 0), QString());
    EXPECT_EQ(grid->textMatrix(2, 1), QStringLiteral("21"));
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), 1);
}

// Column changes made inside a batch lay the headers out once at its end, to the same places
// as the same changes made one by one.
TEST_F(FlexGridTest, HeaderBatchEndsWithTheLayoutOfTheSameChangesMadeOneByOne)
{
    FlexGrid &plain = *new FlexGrid(&window);
    plain.setGeometry(grid->geometry());
    plain.setRows(4);
    const auto change = [](FlexGrid &g) {
        g.setFormatString(QStringLiteral("|<CODE|<A MUCH LONGER DESCRIPTION|>QTY|^STAT"));
        g.setColWidth(0, 1500); // the fixed column: the viewport moves right
        g.setColWidth(2, 3000);
        g.setColAlignment(3, Qt::AlignLeft);
        g.setTextMatrix(0, 0, QStringLiteral("#"));
    };
    change(plain);
    {
        const FlexGrid::HeaderBatch batch(*grid);
        change(*grid);
    }
    // Read at once, as a window placing its edit box over a cell does.
    EXPECT_EQ(grid->viewport()->geometry(), plain.viewport()->geometry());
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(grid->cellRect(1, c), plain.cellRect(1, c)) << "column " << c;
        EXPECT_EQ(grid->colAlignment(c), plain.colAlignment(c)) << "column " << c;
    }
    EXPECT_EQ(grid->textMatrix(0, 2), QStringLiteral("A MUCH LONGER DESCRIPTION"));
}

TEST_F(FlexGridTest, ZeroAndOneTwipWidthsHideAColumnThatKeepsItsText)
{
    for (int width : {0, 1}) {
        grid->setColWidth(2, width);
        EXPECT_EQ(grid->colWidth(2), width);
        EXPECT_TRUE(grid->isColumnHidden(1));
        EXPECT_EQ(grid->textMatrix(1, 2), QStringLiteral("12"));
    }
    grid->setColWidth(2, 1500);
    EXPECT_FALSE(grid->isColumnHidden(1));
    EXPECT_EQ(grid->columnWidth(1), 100);
    EXPECT_EQ(grid->colWidth(2), 1500);
}

TEST_F(FlexGridTest, AddItemRemoveItemAndClear)
{
    grid->addItem(QStringLiteral(" 4\tLAB01\tCBC\t1"));
    EXPECT_EQ(grid->rows(), 5);
    EXPECT_EQ(grid->textMatrix(4, 0), QStringLiteral(" 4"));
    EXPECT_EQ(grid->textMatrix(4, 2), QStringLiteral("CBC"));
    grid->addItem(QStringLiteral("\tFIRST"), 1);
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("FIRST"));
    EXPECT_EQ(grid->textMatrix(2, 1), QStringLiteral("11"));

    EXPECT_FALSE(grid->removeItem(0)); // a heading row
    EXPECT_TRUE(grid->removeItem(1));
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("11"));
    while (grid->rows() > 2)
        EXPECT_TRUE(grid->removeItem(grid->rows() - 1));
    EXPECT_FALSE(grid->removeItem(1)); // the last data row stays, as the classic grid insists
    EXPECT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("11"));

    grid->setCellBackColor(1, 1, Qt::red);
    grid->clear();
    EXPECT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->cols(), 4);
    EXPECT_EQ(grid->textMatrix(0, 1), QString());
    EXPECT_EQ(grid->textMatrix(1, 1), QString());
    EXPECT_FALSE(grid->cellBackColor(1, 1).isValid());
}

TEST_F(FlexGridTest, LeaveCellComesBeforeEnterCellWhenCodeMovesTheCell)
{
    grid->setRow(2);
    grid->setCol(3);
    grid->setRow(2); // no move, no events
    EXPECT_EQ(log,
              QStringList({QStringLiteral("leave 1,1"), QStringLiteral("enter 2,1"),
                           QStringLiteral("leave 2,1"), QStringLiteral("enter 2,3")}));
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->currentIndex().column(), 2);
}

TEST_F(FlexGridTest, ArrowKeysMoveTheCurrentCellWithTheEvents)
{
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(log,
              QStringList({QStringLiteral("leave 1,1"), QStringLiteral("enter 2,1"),
                           QStringLiteral("leave 2,1"), QStringLiteral("enter 2,2")}));
    log.clear();
    grid->setRow(1);
    log.clear();
    QTest::keyClick(grid, Qt::Key_Up); // no row above the first data row
    QTest::keyClick(grid, Qt::Key_Left);
    QTest::keyClick(grid, Qt::Key_Left); // column 0 is fixed
    EXPECT_EQ(log, QStringList({QStringLiteral("leave 1,2"), QStringLiteral("enter 1,1")}));
}

TEST_F(FlexGridTest, KeyDownCanTakeAKeyFromTheGrid)
{
    QList<int> downs, presses;
    QObject::connect(grid, &FlexGrid::keyDown, [&downs](int &k, Qt::KeyboardModifiers) {
        downs << k;
        if (k == Qt::Key_Down)
            k = 0;
    });
    QObject::connect(grid, &FlexGrid::keyPress, [&presses](int &a) { presses << a; });
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_EQ(downs, QList<int>({Qt::Key_Down, Qt::Key_X}));
    EXPECT_EQ(presses, QList<int>({'x'}));
    EXPECT_EQ(grid->row(), 1);
    EXPECT_TRUE(log.isEmpty()); // no type-ahead search moved the cell either
}

TEST_F(FlexGridTest, MouseClickChangesTheCellThenClicksAndDoubleClickFollowsClick)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(3, 2));
    EXPECT_EQ(log,
              QStringList({QStringLiteral("leave 1,1"), QStringLiteral("enter 3,2"),
                           QStringLiteral("click 3,2")}));
    EXPECT_EQ(grid->mouseRow(), 3);
    EXPECT_EQ(grid->mouseCol(), 2);
    log.clear();
    // A double-click as it arrives: press, release, double-click, release.
    const QPoint at = centre(3, 2);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(log, QStringList({QStringLiteral("click 3,2"), QStringLiteral("dblclick 3,2")}));
}

TEST_F(FlexGridTest, CellFormatsAndGridColours)
{
    grid->setCellBackColor(2, 1, bgr(0x00FEE2C5));
    grid->setCellForeColor(2, 1, QColor(255, 0, 0));
    grid->setCellFontBold(2, 1, true);
    grid->setCellFontUnderline(0, 2, true); // a heading cell
    EXPECT_EQ(grid->cellBackColor(2, 1), QColor(197, 226, 254));
    EXPECT_EQ(grid->cellForeColor(2, 1), QColor(255, 0, 0));
    EXPECT_TRUE(grid->cellFontBold(2, 1));
    EXPECT_FALSE(grid->cellFontBold(2, 2));
    EXPECT_TRUE(grid->cellFontUnderline(0, 2));
    QPixmap picture(8, 8);
    picture.fill(Qt::green);
    grid->setCellPicture(1, 1, picture);
    EXPECT_TRUE(grid->model()->index(0, 0).data(Qt::DecorationRole).isValid());
    grid->setBackColor(Qt::yellow);
    EXPECT_EQ(grid->backColor(), QColor(Qt::yellow));
    grid->setRedraw(false);
    EXPECT_FALSE(grid->updatesEnabled());
    grid->setRedraw(true);
    EXPECT_TRUE(grid->updatesEnabled());
}

// BackColor colours the cells, not the room below the last row and right of the last column
// (the laboratory's tabular results painted the whole grid pink); a cell's own colour stands.
TEST_F(FlexGridTest, BackColorPaintsTheCellsAndLeavesTheRoomPastThem)
{
    const QColor pink(255, 192, 192);
    const QColor room = grid->viewport()->palette().color(grid->viewport()->backgroundRole());
    grid->setCellBackColor(3, 2, QColor(Qt::yellow));
    grid->setCurrentIndex({}); // no cell drawn as the current one
    grid->setBackColor(pink);
    EXPECT_EQ(grid->backColor(), pink);
    const QImage shown = grid->viewport()->grab().toImage();
    const auto pixel = [&](int row, int col) {
        return shown.pixelColor(grid->viewport()->mapFrom(grid, grid->cellRect(row, col).topLeft())
                                + QPoint(3, 3));
    };
    EXPECT_EQ(pixel(1, 3), pink);
    EXPECT_EQ(pixel(3, 2), QColor(Qt::yellow));
    const QRect last = grid->cellRect(3, 3);
    const QPoint below = grid->viewport()->mapFrom(grid, last.bottomLeft() + QPoint(3, 20));
    const QPoint right = grid->viewport()->mapFrom(grid, last.topRight() + QPoint(20, 3));
    ASSERT_TRUE(shown.rect().contains(below) && shown.rect().contains(right));
    EXPECT_EQ(shown.pixelColor(below), room) << "below the last row";
    EXPECT_EQ(shown.pixelColor(right), room) << "right of the last column";
}

TEST_F(FlexGridTest, PositionsInTwipsFollowTheColumnsAndRows)
{
    grid->setColWidth(0, 300);
    grid->setColWidth(1, 1500);
    grid->setRowHeightMin(360);
    EXPECT_EQ(grid->rowHeight(1), 360);
    EXPECT_EQ(grid->rowHeight(2), 360);
    EXPECT_EQ(grid->colPos(2) - grid->colPos(1), 1500);
    EXPECT_EQ(grid->colPos(1) - grid->colPos(0), 300);
    EXPECT_EQ(grid->rowPos(2) - grid->rowPos(1), 360);
    grid->setRow(2);
    grid->setCol(2);
    EXPECT_EQ(grid->cellLeft(), grid->colPos(2));
    EXPECT_EQ(grid->cellTop(), grid->rowPos(2));
    EXPECT_EQ(grid->cellWidth(), grid->colWidth(2));
    EXPECT_EQ(grid->cellHeight(), 360);
    // The cell rectangle is where the view draws the cell (its grid line included).
    const QRect drawn = grid->visualRect(grid->model()->index(1, 1));
    EXPECT_EQ(grid->cellRect(2, 2).topLeft(),
              drawn.translated(grid->viewport()->geometry().topLeft()).topLeft());
}

TEST_F(FlexGridTest, BindingFillsRowsFromColumnOneWithFieldNamesAsHeadings)
{
    const QStringList fields {QStringLiteral("HospNum"), QStringLiteral("Name"),
                              QStringLiteral("Admitted"), QStringLiteral("Amount")};
    const QList<QVariantList> rows {
        {QStringLiteral("000123"), QStringLiteral("SANTOS, ANA"), QDate(2024, 1, 5), 37.5},
        {QStringLiteral("000124"), QVariant(), QDateTime(QDate(2024, 2, 9), QTime(14, 5, 0)), 25.0},
    };
    grid->setDataSource(fields, rows);
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->cols(), 5);
    EXPECT_EQ(grid->textMatrix(0, 1), QStringLiteral("HospNum"));
    EXPECT_EQ(grid->textMatrix(0, 4), QStringLiteral("Amount"));
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("000123"));
    EXPECT_EQ(grid->textMatrix(1, 3), QStringLiteral("1/5/2024"));
    EXPECT_EQ(grid->textMatrix(1, 4), QStringLiteral("37.5"));
    EXPECT_EQ(grid->textMatrix(2, 2), QString());
    EXPECT_EQ(grid->textMatrix(2, 3), QStringLiteral("2/9/2024 2:05:00 PM"));
    EXPECT_EQ(grid->textMatrix(2, 4), QStringLiteral("25"));

    grid->setDataSource(fields, {}, 0); // from column 0 where asked; no rows
    EXPECT_EQ(grid->rows(), 1);
    EXPECT_EQ(grid->cols(), 4);
    EXPECT_EQ(grid->textMatrix(0, 0), QStringLiteral("HospNum"));
}

TEST_F(FlexGridTest, DeclaredColumnsBindByFieldNameAndRowsReadTheirRecord)
{
    grid->setColumns({{QString(), 1},
                      {QStringLiteral("Hospital #"), 960, Qt::AlignLeft, QStringLiteral("HospNum")},
                      {QStringLiteral("Admitted"), 2160, {}, QStringLiteral("AdmDate")},
                      {QStringLiteral("Rate"), 900, Qt::AlignRight, QStringLiteral("Rate")},
                      {QStringLiteral("Note"), 800}});
    // Field order and case differ from the declaration; CashBasis is bound but not shown.
    grid->bind(data::Recordset(
        {QStringLiteral("RATE"), QStringLiteral("CashBasis"), QStringLiteral("hospnum"),
         QStringLiteral("AdmDate")},
        {{1500.0, 1, QStringLiteral("H001"), QDateTime(QDate(2024, 3, 1), QTime(8, 0))},
         {QVariant(), 0, QStringLiteral("H002"), QDate(2024, 3, 2)}}));
    EXPECT_EQ(grid->cols(), 5);
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->textMatrix(0, 1), QStringLiteral("Hospital #"));
    EXPECT_EQ(grid->textMatrix(0, 3), QStringLiteral("Rate"));
    EXPECT_EQ(grid->colWidth(2), 2160);
    EXPECT_EQ(grid->colAlignment(3), Qt::AlignRight);
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("H001"));
    EXPECT_EQ(grid->textMatrix(1, 2), QStringLiteral("3/1/2024 8:00:00 AM"));
    EXPECT_EQ(grid->textMatrix(1, 3), QStringLiteral("1500"));
    EXPECT_EQ(grid->textMatrix(2, 2), QStringLiteral("3/2/2024"));
    EXPECT_EQ(grid->textMatrix(2, 3), QString());
    EXPECT_EQ(grid->textMatrix(1, 4), QString()) << "a column without a field stays empty";

    EXPECT_EQ(grid->record(1).text(QStringLiteral("CashBasis")), QStringLiteral("1"));
    EXPECT_EQ(grid->record(2).text(QStringLiteral("HospNum")), QStringLiteral("H002"));
    EXPECT_TRUE(grid->record(2).isNull(QStringLiteral("Rate")));
    grid->setTextMatrix(2, 1, QStringLiteral("EDITED"));
    EXPECT_EQ(grid->record(2).text(QStringLiteral("HospNum")), QStringLiteral("H002"))
        << "the record is the bound value, not the cell";
    for (int row : {0, 3})
        EXPECT_TRUE(grid->record(row).eof()) << row;

    ASSERT_TRUE(grid->removeItem(1));
    EXPECT_EQ(grid->record(1).text(QStringLiteral("HospNum")), QStringLiteral("H002"))
        << "records follow removed rows";
    grid->clear();
    EXPECT_TRUE(grid->record(1).eof()) << "cleared";
    EXPECT_EQ(grid->textMatrix(0, 1), QString());
    grid->setColumns(grid->columns());
    EXPECT_EQ(grid->textMatrix(0, 1), QStringLiteral("Hospital #")) << "declared once, re-laid";
}

TEST_F(FlexGridTest, RecordsOfWideBindingsReadTheirOwnFieldsWhenGridsTakeTurns)
{
    // Wide results look names up through an index shared by a binding's records: two grids
    // bound with the same names in other orders must each read their own.
    QStringList names;
    for (int k = 0; k < 14; ++k)
        names << QStringLiteral("F%1").arg(k);
    QStringList reversed = names;
    std::reverse(reversed.begin(), reversed.end());
    const auto rowOf = [](const QStringList &fieldNames) {
        QVariantList row;
        for (const QString &name : fieldNames)
            row << name.toLower();
        return row;
    };
    FlexGrid other(&window);
    for (FlexGrid *g : {grid, &other})
        g->setColumns({{QString(), 1}, {QStringLiteral("A"), 900, {}, QStringLiteral("F0")}});
    grid->bind(data::Recordset(names, {rowOf(names)}));
    other.bind(data::Recordset(reversed, {rowOf(reversed)}));
    for (int turn = 0; turn < 2; ++turn) {
        for (FlexGrid *g : {grid, &other}) {
            EXPECT_EQ(g->record(1).text(QStringLiteral("F3")), QStringLiteral("f3")) << turn;
            EXPECT_EQ(g->record(1).text(QStringLiteral("f12")), QStringLiteral("f12")) << turn;
        }
    }
    grid->bind(data::Recordset(reversed.mid(0, 13), {rowOf(reversed.mid(0, 13))}));
    EXPECT_EQ(grid->record(1).text(QStringLiteral("F13")), QStringLiteral("f13"));
    EXPECT_THROW(grid->record(1).field(QStringLiteral("F0")), data::DbError) << "rebound";
}

TEST_F(FlexGridTest, RecordTextIsTheBoundValueAsItsCellShowsIt)
{
    grid->setColumns({{QString(), 1, {}, QString()},
                      {QStringLiteral("Hospital #"), 960, {}, QStringLiteral("HospNum")}});
    // The text a label repeats: by the value rules and untrimmed, also of a field not shown.
    grid->bind(data::Recordset(
        {QStringLiteral("HospNum"), QStringLiteral("AdmDate"), QStringLiteral("Remark")},
        {{QStringLiteral(" H001 "), QDateTime(QDate(2024, 3, 1), QTime(8, 0)), QVariant()},
         {QStringLiteral("H002"), QDate(2024, 3, 2), QStringLiteral("SEEN")}}));
    EXPECT_EQ(widgets::recordText(*grid, 1, QStringLiteral("hospnum")), QStringLiteral(" H001 "));
    EXPECT_EQ(widgets::recordText(*grid, 1, QStringLiteral("AdmDate")),
              QStringLiteral("3/1/2024 8:00:00 AM"));
    EXPECT_EQ(widgets::recordText(*grid, 1, QStringLiteral("Remark")), QString());
    EXPECT_EQ(widgets::recordText(*grid, 2, QStringLiteral("Remark")), QStringLiteral("SEEN"));
    EXPECT_EQ(widgets::recordText(*grid, 3, QStringLiteral("Remark")), QString()) << "no record";
    EXPECT_THROW(widgets::recordText(*grid, 1, QStringLiteral("Remarks")), data::DbError);
}

TEST_F(FlexGridTest, ScrollingRaisesScroll)
{
    grid->setRows(200);
    ASSERT_TRUE(testsupport::waitUntil([this] {
        return grid->verticalScrollBar()->maximum() >= 10;
    })) << "the view lays out its scroll range";
    int scrolls = 0;
    QObject::connect(grid, &FlexGrid::scroll, [&scrolls] { ++scrolls; });
    grid->verticalScrollBar()->setValue(10);
    EXPECT_EQ(scrolls, 1);
}

TEST_F(FlexGridTest, EditBoxFloatsOverACellAndRaisesItsEvents)
{
    auto *box = new GridEditBox(&window);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(box->hasFrame());
    box->setMaxLength(0);
    EXPECT_EQ(box->maxLength(), 0);
    box->setMaxLength(2);
    EXPECT_EQ(box->maxLength(), 2);

    box->placeOver(grid, 2, 3);
    EXPECT_TRUE(box->isVisible());
    const QRect cell = grid->cellRect(2, 3);
    EXPECT_EQ(box->geometry(), cell.translated(grid->pos()));

    box->moveTwips(300, 450, 1500);
    EXPECT_EQ(box->geometry().topLeft(), QPoint(20, 30));
    EXPECT_EQ(box->widthTwips(), 1500);
    box->setHeightTwips(300);
    EXPECT_EQ(box->heightTwips(), 300);

    QStringList events;
    QObject::connect(box, &GridEditBox::gotFocus, [&events] { events << QStringLiteral("got"); });
    QObject::connect(box, &GridEditBox::lostFocus, [&events] { events << QStringLiteral("lost"); });
    QObject::connect(box, &GridEditBox::keyDown, [&events](int &k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_Return)
            events << QStringLiteral("enter");
    });
    QObject::connect(box, &GridEditBox::keyPress, [](int &a) {
        if (!QChar(a).isDigit() && a != 8)
            a = 0; // a numeric column
    });
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("1a23"));
    EXPECT_EQ(box->text(), QStringLiteral("12")); // letters dropped, then MaxLength
    box->selectAll();
    EXPECT_EQ(box->selectedText(), QStringLiteral("12"));
    QTest::keyClick(box, Qt::Key_Return);
    grid->setFocus();
    EXPECT_EQ(
        events,
        QStringList({QStringLiteral("got"), QStringLiteral("enter"), QStringLiteral("lost")}));
}

TEST(FlexGridCorner, TheHeadingsOverTheFixedColumnsAreDrawn)
{
    QWidget window;
    window.resize(600, 300);
    auto *grid = new FlexGrid(&window);
    grid->setGeometry(0, 0, 580, 280);
    grid->setCols(4);
    grid->setFixedCols(2);
    grid->setColWidth(0, 2400);
    grid->setColWidth(1, 1500);
    grid->setTextMatrix(0, 0, QStringLiteral("EXAMINATION"));
    window.show();
    testsupport::settle();

    // The corner shows the heading: it looks different once the heading is gone.
    const QImage withHeading = grid->grab(QRect(0, 0, 150, 18)).toImage();
    // In the headings' own text colour, not the greyed one of the disabled corner button.
    int darkest = 255;
    for (int y = 0; y < withHeading.height(); ++y)
        for (int x = 0; x < withHeading.width(); ++x)
            darkest = std::min(darkest, withHeading.pixelColor(x, y).lightness());
    const QColor text = grid->palette().color(QPalette::Active, QPalette::ButtonText);
    EXPECT_LE(darkest, text.lightness() + 40) << "the heading is drawn greyed";
    grid->setTextMatrix(0, 0, QString());
    testsupport::settle();
    const QImage without = grid->grab(QRect(0, 0, 150, 18)).toImage();
    EXPECT_NE(withHeading, without) << "the corner shows no heading";
    EXPECT_GT(grid->verticalHeader()->width(), 0);
}

// An empty list is disabled, yet names its columns legibly: its headings, over the fixed and the
// other columns, are drawn in the text colour of an enabled list, not greyed on the grey band.
TEST(FlexGridCorner, ADisabledListKeepsItsHeadingsLegible)
{
    QWidget window;
    window.resize(600, 300);
    auto *grid = new FlexGrid(&window);
    grid->setGeometry(0, 0, 580, 280);
    grid->setCols(3);
    grid->setFixedCols(1);
    grid->setColWidth(0, 2400);
    grid->setColWidth(1, 2400);
    grid->setTextMatrix(0, 0, QStringLiteral("EXAMINATION"));
    grid->setTextMatrix(0, 1, QStringLiteral("REQUESTED"));
    grid->setEnabled(false);
    window.show();
    ASSERT_TRUE(testsupport::waitForWindowExposed(&window));
    ASSERT_TRUE(testsupport::waitUntil([grid] { return grid->horizontalHeader()->height() > 0; }))
        << "the headings were never laid out";
    const int headingHeight = grid->horizontalHeader()->height();
    const QImage headings = grid->grab(QRect(0, 0, 320, headingHeight)).toImage();
    const QColor text = grid->palette().color(QPalette::Active, QPalette::ButtonText);
    for (const QRect part : {QRect(0, 0, 150, headingHeight), QRect(170, 0, 150, headingHeight)}) {
        int darkest = 255;
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                darkest = std::min(darkest, headings.pixelColor(x, y).lightness());
        EXPECT_LE(darkest, text.lightness() + 40) << "a heading is drawn greyed at x " << part.x();
    }
}

// Typing over a cell's value replaces it: the program's text is selected when it is put in the
// box, when the box gets the focus back from a dialog, and on the first click into the box.
TEST_F(FlexGridTest, EditBoxOffersTheProgramsTextForReplacing)
{
    auto *box = new GridEditBox(&window);
    box->placeOver(grid, 1, 3);
    box->setFocus();
    box->setText(QStringLiteral("3"));
    QTest::keyClicks(box, QStringLiteral("0"));
    EXPECT_EQ(box->text(), QStringLiteral("0"));

    // A dialog takes the focus and leaves the caret at the end; the value is selected again.
    box->setText(QStringLiteral("1"));
    box->setCursorPosition(1);
    QLineEdit dialogBox(nullptr);
    dialogBox.show();
    dialogBox.activateWindow();
    ASSERT_TRUE(testsupport::waitForWindowActive(&dialogBox));
    dialogBox.close();
    window.activateWindow();
    ASSERT_TRUE(testsupport::waitForWindowActive(&window));
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("2"));
    EXPECT_EQ(box->text(), QStringLiteral("2"));

    // The person's own text is left as typed; the first click selects the program's value and
    // a second click places the caret.
    box->setText(QStringLiteral("12"));
    grid->setFocus();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 2, box->height() / 2));
    EXPECT_EQ(box->selectedText(), QStringLiteral("12"));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 2, box->height() / 2));
    EXPECT_FALSE(box->hasSelectedText());
    QTest::keyClicks(box, QStringLiteral("5"));
    grid->setFocus();
    box->setFocus();
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_EQ(box->text(), QStringLiteral("125"));

    // A value as long as the box takes, its selection dropped by the window system's focus
    // return: the first key is no key too many (all five digits were refused).
    box->setMaxLength(5);
    box->setText(QStringLiteral("10002"));
    box->deselect();
    box->end(false);
    QTest::keyClicks(box, QStringLiteral("10001"));
    EXPECT_EQ(box->text(), QStringLiteral("10001"));
}

// The cells' formats live beside their texts: they follow a row inserted or removed above them,
// stay put when columns are added or dropped at the end, and are what the view paints.
TEST_F(FlexGridTest, CellFormatsFollowTheirCellsAndAreWhatTheViewDraws)
{
    grid->setCellBackColor(2, 2, Qt::red);
    grid->setCellForeColor(2, 2, Qt::blue);
    grid->setCellFontBold(2, 2, true);
    grid->setCellFontUnderline(3, 1, true);
    const auto shown = [this](int row, int col, int role) {
        return grid->model()->index(row - 1, col - 1).data(role);
    };
    EXPECT_EQ(shown(2, 2, Qt::DisplayRole).toString(), QStringLiteral("22"));
    EXPECT_EQ(shown(2, 2, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_EQ(shown(2, 2, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
    EXPECT_TRUE(shown(2, 2, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(shown(2, 2, Qt::FontRole).value<QFont>().underline());
    EXPECT_FALSE(shown(3, 1, Qt::FontRole).value<QFont>().resolveMask() & QFont::WeightResolved)
        << "an underline leaves the weight to the grid's font";
    EXPECT_FALSE(shown(2, 3, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(shown(2, 3, Qt::FontRole).isValid());

    grid->addItem(QStringLiteral("\tNEW"), 1);
    EXPECT_EQ(grid->cellBackColor(3, 2), QColor(Qt::red));
    EXPECT_TRUE(grid->cellFontBold(3, 2));
    EXPECT_TRUE(grid->cellFontUnderline(4, 1));
    EXPECT_FALSE(grid->cellFontBold(2, 2)) << "the inserted row has no format";
    EXPECT_EQ(grid->textMatrix(1, 1), QStringLiteral("NEW"));
    ASSERT_TRUE(grid->removeItem(1));
    EXPECT_EQ(grid->cellForeColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(grid->textMatrix(2, 2), QStringLiteral("22"));

    grid->setCols(6);
    EXPECT_EQ(grid->cellBackColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(grid->textMatrix(3, 3), QStringLiteral("33"));
    EXPECT_FALSE(grid->cellBackColor(2, 5).isValid());
    grid->setCellBackColor(2, 5, Qt::green);
    grid->setCols(3);
    grid->setCols(6);
    EXPECT_FALSE(grid->cellBackColor(2, 5).isValid()) << "a dropped column takes its formats";
    EXPECT_EQ(grid->textMatrix(2, 2), QStringLiteral("22"));
    EXPECT_TRUE(grid->cellFontUnderline(3, 1));
}

// A colour never set reads as none on a cell never given anything, and as black on a cell that
// was given a text or another format (an emptied text included), as the classic grid reads them.
// clear() and every binding leave the cells as never given anything.
TEST_F(FlexGridTest, UnsetColoursAndTheCellsThatClearAndBindingsEmpty)
{
    grid->setRows(6);
    grid->setTextMatrix(4, 2, QStringLiteral("X"));
    grid->setTextMatrix(4, 2, QString());
    grid->setCellFontBold(5, 1, false);
    const struct
    {
        int row;
        int col;
        QColor unset;
    } cells[] = {{1, 1, Qt::black}, {4, 2, Qt::black}, {5, 1, Qt::black}, {4, 1, QColor()}};
    for (const auto &cell : cells) {
        EXPECT_EQ(grid->cellBackColor(cell.row, cell.col), cell.unset) << cell.row << cell.col;
        EXPECT_EQ(grid->cellForeColor(cell.row, cell.col), cell.unset) << cell.row << cell.col;
    }
    EXPECT_FALSE(grid->cellBackColor(9, 1).isValid()) << "outside the grid";

    const auto formatAll = [this] {
        for (int r = 1; r < grid->rows(); ++r)
            for (int c = 1; c < grid->cols(); ++c) {
                grid->setCellBackColor(r, c, Qt::yellow);
                grid->setCellFontBold(r, c, true);
            }
        QPixmap picture(4, 4);
        picture.fill(Qt::green);
        grid->setCellPicture(1, 1, picture);
    };
    const auto expectNoFormats = [this](const char *after) {
        for (int r = 1; r < grid->rows(); ++r)
            for (int c = 1; c < grid->cols(); ++c) {
                EXPECT_FALSE(grid->cellBackColor(r, c).isValid()) << after << r << c;
                EXPECT_FALSE(grid->cellFontBold(r, c)) << after << r << c;
            }
        EXPECT_FALSE(grid->model()->index(0, 0).data(Qt::DecorationRole).isValid()) << after;
    };
    formatAll();
    grid->clear();
    expectNoFormats("clear");

    grid->setColumns({{QString(), 1},
                      {QStringLiteral("A"), 900, {}, QStringLiteral("A")},
                      {QStringLiteral("B"), 900, {}, QStringLiteral("B")}});
    const data::Recordset result({QStringLiteral("A"), QStringLiteral("B")},
                                 {{QVariant(), QVariant()}, {QVariant(), QVariant()}});
    grid->bind(result);
    formatAll();
    grid->bind(result);
    expectNoFormats("bind");
    formatAll();
    grid->setDataSource({QStringLiteral("A"), QStringLiteral("B")}, {{QVariant(), QVariant()}});
    expectNoFormats("setDataSource");
}

// The cells' texts share one buffer that a rewrite appends to and that is compacted from time to
// time: every cell keeps its own text through many rewrites, removed rows and dropped columns.
TEST_F(FlexGridTest, CellTextsStayTheirOwnThroughRewritesAndRemovals)
{
    grid->setRows(41);
    grid->setCols(6);
    const auto text = [](int row, int col, int round) {
        return QStringLiteral("R%1C%2-%3").arg(row).arg(col).arg(round);
    };
    for (int round = 0; round < 30; ++round)
        for (int r = 1; r < 41; ++r)
            for (int c = 1; c < 6; ++c)
                grid->setTextMatrix(r, c,
                                    r % 7 == 0 && round == 29 ? QString() : text(r, c, round));
    ASSERT_TRUE(grid->removeItem(5));
    grid->setCols(4);
    grid->setCols(6);
    for (int r = 1; r < 40; ++r) {
        const int was = r < 5 ? r : r + 1;
        for (int c = 1; c < 6; ++c) {
            const QString expected = c >= 4 || was % 7 == 0 ? QString() : text(was, c, 29);
            ASSERT_EQ(grid->textMatrix(r, c), expected) << r << "," << c;
        }
    }
    grid->setTextMatrix(39, 3, QStringLiteral("LAST"));
    EXPECT_EQ(grid->textMatrix(39, 3), QStringLiteral("LAST"));
    EXPECT_EQ(grid->textMatrix(38, 3), text(39, 3, 29));
}
