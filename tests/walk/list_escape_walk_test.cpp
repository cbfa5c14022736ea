// Escape on an open drop-down list closes the list only: the window under it stays, asks
// nothing and keeps the keyboard, in every window that has a list (Escape on the Category list
// of the operation records once closed the whole window, or asked whether to close it). So does
// Escape on a list a grid's cell opens to pick its value (the newborn's Sex asked "You have
// unsaved entry" with the list still open). And every list opens on the value it shows, which
// Enter keeps (a value written into an editable list's box opened the list on its first item,
// and Enter put that item in its place).
#include "platform/widgets/flex_grid.h"
#include "support/keyboard.h"
#include "support/waiting.h"
#include "window_catalogue.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

namespace {

// The lists a person can open in the window as it shows.
QList<QComboBox *> openableLists(QWidget &shown)
{
    QList<QComboBox *> lists;
    for (QComboBox *list : shown.findChildren<QComboBox *>())
        if (list->isVisible() && list->isEnabled() && list->count() > 0)
            lists << list;
    return lists;
}

// The lists of the window that do not show: one of them a cell opens.
QList<QAbstractItemView *> hiddenLists(QWidget &shown)
{
    QList<QAbstractItemView *> lists;
    for (QAbstractItemView *list : shown.findChildren<QAbstractItemView *>())
        if (!list->isVisible() && !qobject_cast<widgets::FlexGrid *>(list))
            lists << list;
    return lists;
}

// The list entering a cell opened: one of the lists `before` that shows now, with the keyboard.
// Nullptr: the cell opened none.
QAbstractItemView *cellList(QWidget &shown, const QList<QAbstractItemView *> &before)
{
    auto *list = qobject_cast<QAbstractItemView *>(shown.window()->focusWidget());
    return list && before.contains(list) && list->isVisible() ? list : nullptr;
}

// Brings forward the tab pages that hold `w`, as a person clicks their tabs.
void bringForward(QWidget *w, const QWidget &shown)
{
    for (; w && w != &shown; w = w->parentWidget()) {
        QWidget *stack = w->parentWidget();
        auto *tabs = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr);
        const int index = tabs ? tabs->indexOf(w) : -1;
        if (index >= 0 && tabs->isTabEnabled(index) && tabs->isTabVisible(index))
            tabs->setCurrentIndex(index);
    }
}

// The grids a person can enter in the window, on whichever of its tabs, with a row to enter.
QList<widgets::FlexGrid *> enterableGrids(QWidget &shown)
{
    QList<widgets::FlexGrid *> grids;
    for (widgets::FlexGrid *grid : shown.findChildren<widgets::FlexGrid *>()) {
        bringForward(grid, shown);
        if (grid->isVisible() && grid->isEnabled() && grid->rows() > grid->fixedRows())
            grids << grid;
    }
    return grids;
}

// Opens `list`, checks that the item highlighted is the value its box shows (none when no item
// equals it), and presses Enter, which closes the list and keeps the value.
void opensOnItsValue(widgets::Window &w, QWidget &shown, QComboBox *list)
{
    const QString value = list->currentText();
    SCOPED_TRACE("showing \"" + value.toStdString() + "\"");
    QApplication::setActiveWindow(shown.window());
    widgets::MsgBoxScript asked;
    asked.answer(widgets::vbNo);
    const int highlighted = testsupport::enterInOpenedList(list);
    const int equal = list->isEditable()
        ? list->findText(value, Qt::MatchFixedString | Qt::MatchCaseSensitive)
        : list->currentIndex();
    if (equal >= 0)
        EXPECT_EQ(list->itemText(highlighted), value) << "the list opens on another item";
    else
        EXPECT_EQ(highlighted, -1)
            << "the list opens on " << list->itemText(highlighted).toStdString();
    EXPECT_TRUE(testsupport::settle());
    EXPECT_EQ(asked.texts(), QStringList {}) << "nothing is asked";
    ASSERT_TRUE(w.isLoaded()) << "the window is left";
    EXPECT_EQ(list->currentText(), value) << "Enter replaced the value shown";
    QWidget *focus = shown.window()->focusWidget();
    EXPECT_TRUE(focus == list || list->isAncestorOf(focus)) << "the list lost the keyboard";
}

} // namespace

TEST_F(WalkTest, EscapeOnAnOpenListClosesTheListOnly)
{
    int walked = 0;
    for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
        SCOPED_TRACE(e.name);
        widgets::Window &w = e.instance();
        showAsOpened(w, widgets::vbOK, [&](QWidget &shown) {
            for (QComboBox *list : openableLists(shown)) {
                SCOPED_TRACE(list->objectName().toStdString());
                ++walked;
                QApplication::setActiveWindow(&shown);
                list->setFocus();
                list->showPopup();
                QWidget *popup = list->view()->window();
                ASSERT_TRUE(testsupport::waitUntil([&] { return popup->isVisible(); }));
                widgets::MsgBoxScript asked;
                asked.answer(widgets::vbNo);
                // As the display sends it: to the window that has the keyboard, the list's.
                QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);

                EXPECT_TRUE(testsupport::waitUntil([&] { return !popup->isVisible(); }))
                    << "the list stays open";
                EXPECT_TRUE(testsupport::settle());
                EXPECT_EQ(asked.texts(), QStringList {}) << "nothing is asked";
                ASSERT_TRUE(w.isLoaded()) << "the window is left";
                EXPECT_TRUE(shown.isVisible());
            }
        });
    }
    EXPECT_GE(walked, 7) << "the walk met the windows' lists";
}

// Every cell of the first row of every grid entered in turn, as Enter and the arrows move
// through it; where a cell opens a list, Escape closes the list and nothing else: no question,
// the window, the row and the cell stay, and the keyboard is back on the grid. The cell is then
// given the list's first choice, as a pick gives it, so that the cells a choice unlocks open too.
TEST_F(WalkTest, EscapeOnAGridCellsListClosesTheListOnly)
{
    int walked = 0;
    for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
        SCOPED_TRACE(e.name);
        widgets::Window &w = e.instance();
        showAsOpened(w, widgets::vbOK, [&](QWidget &shown) {
            QApplication::setActiveWindow(shown.window());
            for (widgets::FlexGrid *grid : enterableGrids(shown)) {
                SCOPED_TRACE(grid->objectName().toStdString());
                bringForward(grid, shown);
                const int row = grid->fixedRows();
                for (int col = grid->fixedCols(); col < grid->cols(); ++col) {
                    const QList<QAbstractItemView *> hidden = hiddenLists(shown);
                    grid->setRow(row);
                    grid->setCol(col);
                    // The window's controls go with the window, should Escape leave it.
                    const QPointer<QAbstractItemView> list = cellList(shown, hidden);
                    if (!list)
                        continue;
                    SCOPED_TRACE("column " + std::to_string(col));
                    ++walked;
                    const int rows = grid->rows();
                    const QString cell = grid->textMatrix(row, col);
                    widgets::MsgBoxScript asked;
                    asked.answer(widgets::vbNo);
                    // As the display sends it: to the window in front, on to its focus.
                    QTest::keyClick(shown.window()->windowHandle(), Qt::Key_Escape);

                    EXPECT_TRUE(testsupport::waitUntil([&] { return !list || !list->isVisible(); }))
                        << "the list stays open";
                    EXPECT_TRUE(testsupport::settle());
                    EXPECT_EQ(asked.texts(), QStringList {}) << "nothing is asked";
                    ASSERT_TRUE(w.isLoaded() && list) << "the window is left";
                    EXPECT_TRUE(shown.isVisible());
                    EXPECT_EQ(grid->rows(), rows);
                    EXPECT_EQ(grid->row(), row);
                    EXPECT_EQ(grid->col(), col);
                    EXPECT_EQ(grid->textMatrix(row, col), cell);
                    EXPECT_EQ(shown.window()->focusWidget(), grid) << "the keyboard is lost";
                    if (cell.trimmed().isEmpty() && list->model()->rowCount() > 0)
                        grid->setTextMatrix(row, col, list->model()->index(0, 0).data().toString());
                }
            }
        });
    }
    // The newborn grid's Sex and Delivery Mode at least.
    EXPECT_GE(walked, 2) << "the walk met the grids' lists";
}

// Every list of every window, on whichever of its tabs, opened as the window shows it: the item
// highlighted is the value shown, and Enter keeps that value. An editable list is opened again
// with its last item written into its box, as a record's load writes its value.
TEST_F(WalkTest, AListOpensOnTheValueItShowsAndEnterKeepsIt)
{
    int walked = 0;
    int written = 0;
    for (const walk::CatalogueEntry &e : walk::windowCatalogue()) {
        SCOPED_TRACE(e.name);
        widgets::Window &w = e.instance();
        showAsOpened(w, widgets::vbOK, [&](QWidget &shown) {
            for (const QPointer<QComboBox> list : shown.findChildren<QComboBox *>()) {
                if (!w.isLoaded())
                    return;
                bringForward(list, shown);
                if (!list->isVisible() || !list->isEnabled() || list->count() == 0)
                    continue;
                SCOPED_TRACE(list->objectName().toStdString());
                ++walked;
                opensOnItsValue(w, shown, list);
                const int last = list->count() - 1;
                if (!list || !list->isEditable() || last == 0 || list->currentIndex() == last)
                    continue;
                ++written;
                list->setEditText(list->itemText(last));
                opensOnItsValue(w, shown, list);
            }
        });
    }
    // The record windows' category and room, the start time of an operation, the shifts.
    EXPECT_GE(walked, 7) << "the walk met the windows' lists";
    EXPECT_GE(written, 4) << "the walk met the editable lists";
}
