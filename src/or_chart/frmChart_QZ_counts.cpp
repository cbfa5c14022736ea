// The count grids of the nurses' record: sponges (6 rows) and instruments, needles and sutures
// (3 rows), each edited through a floating box, their stored rows and the rows the save writes.
#include "components/column_limits.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "or_chart/frmChart_QZ.h"
#include "or_record/record_parts.h"
#include "platform/data/connection.h"
#include "platform/widgets/entry_snapshot.h"
#include "platform/widgets/flex_grid.h"
#include "platform/widgets/window_parts.h"

#include <QEvent>
#include <QLineEdit>

namespace or_chart {

namespace {

struct CountGrid
{
    int type; // the stored TYPE
    int rows; // design rows below the header
    const char *format;
    std::array<const char *, 6> labels; // column 0 of rows 1 to 6; null: none
    const char *query;
};

const CountGrid spongeGrid {
    1,
    6,
    "<     SPONGE COUNT      |<  ON TABLE  |<  ON FLOOR  |<     TOTAL      |<  ON TABLE  |<  ON "
    "FLOOR  |<     TOTAL      ",
    {"8x4", "", "", "ABDOMINAL PACK", "CHERRIES", "PEANUTS"},
    "Select Column1 as [SPONGE COUNT], Column2 as [ON TABLE], Column3 as [ON FLOOR], Column4 AS "
    "[TOTAL], Column5 AS [ON TABLE],Column6 AS [ON FLOOR], Column7  AS [TOTAL] from "
    "station..tbspongecount where idnum = ? and operatingnum = ? AND TYPE = 1",
};

const CountGrid otherGrid {
    2,
    3,
    "<                    |<  BEFORE  |<  AFTER  |<     TOTAL      |<    |<    |<     ",
    {"INSTRUMENT COUNT", "NEEDLE COUNT", "SUTURES", nullptr, nullptr, nullptr},
    "Select Column1 as [ ], Column2 as [BEFORE], Column3 as [AFTER], Column4 AS [TOTAL], Column5 "
    "AS [ ],Column6 AS [ ], Column7  AS [ ] from station..tbspongecount where idnum = ? and "
    "operatingnum = ? AND TYPE = 2",
};

// Clears the grid to its design rows and labels, then fills its rows with the stored ones in
// the order returned; a grid never grows or shrinks, so a save always has its rows to write.
void fillGrid(widgets::FlexGrid *grid, const CountGrid &design)
{
    grid->clear();
    grid->setCols(7);
    grid->setRows(design.rows + 1);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setFormatString(QString::fromLatin1(design.format));
    for (int r = 0; r < design.rows; ++r)
        grid->setTextMatrix(r + 1, 0, QString::fromLatin1(design.labels[r]));
    const core::AppState &s = core::app();
    const data::Recordset rs = core::db().open(QString::fromLatin1(design.query),
                                               {s.CurrentPatient.IDNum, s.SelectedRecordNum});
    if (rs.eof())
        return;
    const QStringList names = rs.fieldNames();
    for (int c = 0; c < 7 && c < names.size(); ++c)
        grid->setTextMatrix(0, c, names[c]);
    int r = 1;
    for (const QVariantList &row : rs.rows()) {
        if (r > design.rows)
            break;
        for (int c = 0; c < 7; ++c)
            grid->setTextMatrix(r, c, widgets::FlexGrid::cellText(row.value(c)));
        ++r;
    }
}

} // namespace

void frmChart_QZ::buildCounts(QWidget *page)
{
    mshSponge = new widgets::FlexGrid(page);
    mshSponge->setObjectName(QStringLiteral("mshSponge"));
    mshOtherCount = new widgets::FlexGrid(page);
    mshOtherCount->setObjectName(QStringLiteral("mshOtherCount"));
    widgets::LayoutBuilder layout = widgets::LayoutBuilder::within(page);
    layout.add(mshSponge);
    layout.add(mshOtherCount);
    for (QLineEdit **editor : {&txtxt, &TXTXTXT}) {
        *editor = new QLineEdit(page);
        (*editor)->setFrame(false);
        (*editor)->setStyleSheet(QStringLiteral("background-color: #80FF80;"));
        widgets::setNotAnEntry(*editor); // it writes its cell as it is typed into
    }
    txtxt->setObjectName(QStringLiteral("txtxt"));
    TXTXTXT->setObjectName(QStringLiteral("TXTXTXT"));
    // Each cell of a count row is saved into one of the count table's seven columns.
    QStringList cells;
    for (int c = 1; c <= 7; ++c)
        cells << QStringLiteral("STATION..tbSpongeCount.Column%1").arg(c);
    for (QLineEdit *editor : {txtxt, TXTXTXT})
        components::limitToColumns(editor, cells);
}

void frmChart_QZ::LoadCountGrids()
{
    core::guarded(this, [&] {
        fillGrid(mshSponge, spongeGrid);
        mshSponge->setRow(1);
        mshSponge->setCol(0);
        PutGridTextBox(0, 1, mshSponge, txtxt);
        fillGrid(mshOtherCount, otherGrid);
        mshOtherCount->setRow(1);
        mshOtherCount->setCol(0);
        for (int c = 0; c < 7; ++c)
            mshOtherCount->setColWidth(c, mshSponge->colWidth(c));
        PutGridTextBox(0, 1, mshOtherCount, TXTXTXT);
    });
}

namespace {

void placeOverCell(widgets::FlexGrid *grid, QLineEdit *editor, int row, int col)
{
    const QRect cell = grid->cellRect(row, col);
    const QPoint at = grid->mapTo(editor->parentWidget(), cell.topLeft());
    editor->setGeometry(at.x() + 1, at.y() + 1, cell.width() - 1, cell.height());
}

// The grids take their places only when their tab is first laid out, after the load put the
// editors over them: an editor follows its grid's current cell whenever the grid moves.
class FollowGrid : public QObject
{
public:
    FollowGrid(widgets::FlexGrid *grid, QLineEdit *editor)
        : QObject(editor), m_grid(grid), m_editor(editor)
    {
        grid->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)
            && !m_editor->isHidden())
            placeOverCell(m_grid, m_editor, m_grid->row(), m_grid->col());
        return false;
    }

private:
    widgets::FlexGrid *m_grid;
    QLineEdit *m_editor;
};

} // namespace

void frmChart_QZ::PutGridTextBox(int col, int row, widgets::FlexGrid *grid, QLineEdit *editor)
{
    placeOverCell(grid, editor, row, col);
    editor->show();
    editor->raise();
    editor->setText(grid->textMatrix(row, col));
}

bool frmChart_QZ::FieldInRecordset(const data::Recordset &rs, const QString &name)
{
    for (const QString &field : rs.fieldNames())
        if (field.toUpper() == name.toUpper())
            return true;
    return false;
}

void frmChart_QZ::connectCountGrid(widgets::FlexGrid *grid, QLineEdit *editor)
{
    new FollowGrid(grid, editor);
    const auto enterCell = [this, grid, editor] {
        editor->setText(grid->textMatrix(grid->row(), grid->col()));
        PutGridTextBox(grid->col(), grid->row(), grid, editor);
        // Selected once the box holds the cell's text (loading it again drops a selection):
        // typing replaces the count, never adds to it.
        editor->selectAll();
        if (editor->isVisible())
            editor->setFocus();
    };
    connect(grid, &widgets::FlexGrid::click, this, enterCell);
    connect(grid, &widgets::FlexGrid::enterCell, this, enterCell);
    connect(editor, &QLineEdit::textChanged, this,
            [grid](const QString &text) { grid->setTextMatrix(grid->row(), grid->col(), text); });
    auto *events = widgets::ControlEvents::of(editor);
    connect(events, &widgets::ControlEvents::keyDown, this,
            [grid, editor](int &keyCode, Qt::KeyboardModifiers) {
                if (keyCode != Qt::Key_Return && keyCode != Qt::Key_Enter)
                    return;
                grid->setTextMatrix(grid->row(), grid->col(), editor->text());
                editor->hide();
            });
    connect(events, &widgets::ControlEvents::keyPress, this,
            [this, grid](int &keyAscii) { editorKeyPress(grid, keyAscii); });
}

// Counts take digits, "." and "/" (and Backspace); the item's name in column 0 takes those and
// every character from ":" upward, upper-cased.
void frmChart_QZ::editorKeyPress(widgets::FlexGrid *grid, int &keyAscii)
{
    const int k = keyAscii;
    if ((grid->col() > 0 && k > 57) || (k >= 9 && k <= 45) || (k >= 1 && k <= 7)) {
        keyAscii = 0;
        return;
    }
    or_record::upperCaseKey(keyAscii);
}

void frmChart_QZ::writeCountRows()
{
    const core::AppState &s = core::app();
    for (const auto &[grid, design] :
         {std::pair {mshSponge, &spongeGrid}, std::pair {mshOtherCount, &otherGrid}}) {
        for (int r = 1; r <= design->rows; ++r) {
            data::Params values;
            for (int c = 0; c < 7; ++c)
                values << grid->textMatrix(r, c);
            values << r << s.SelectedRecordNum << txtId->text() << design->type;
            core::db().execute(
                QStringLiteral("INSERT INTO STATION..TBSPONGECOUNT (Column1, Column2, Column3, "
                               "Column4, Column5, Column6, Column7, RowNum, OPERATINGNUM, IDNUM, "
                               "TYPE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                values);
        }
    }
}

} // namespace or_chart
