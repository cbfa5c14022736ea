#pragma once

// FlexGrid: the hierarchical flex grid the windows are built on, a QTableView over a model of
// its own that keeps the cells' texts and formats in flat vectors (no object per cell).
//
// Rows and columns are counted as the classic grid counts them: the fixed rows (headings) and
// fixed columns come first and share the numbering with the data cells, so TextMatrix(0, c) is a
// heading and data starts at row FixedRows. Sizes are in twips (15 per pixel), colours are
// QColors (see widgets::bgr for BGR values). The fixed rows and columns stay put when the grid
// scrolls; they are drawn by the grid's header views.
//
// Events keep the classic order: leaveCell() before enterCell() on every change of the current
// cell (mouse, arrow keys, or code setting Row/Col), click() before dblClick(), keyDown() and
// keyPress() (see widgets::ControlEvents; they follow the window's key preview), scroll().

#include "platform/data/recordset.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QTableView>
#include <QVariant>
#include <functional>

namespace widgets {

// One column of a grid, declared once: its heading, width in twips (0 or 1 hide it), alignment
// (0 = general: numbers right, text left) and the field of the bound result it shows ("" for a
// column the window fills itself).
struct GridColumn
{
    QString heading = {};
    int width = 0;
    Qt::Alignment alignment = {};
    QString field = {};
};
using GridColumns = QList<GridColumn>;

class FlexCorner;
class FlexHeader;
class FlexModel;

class FlexGrid : public QTableView
{
    Q_OBJECT
public:
    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    // "|" separates columns, a leading "<", "^" or ">" aligns the column left, centre or right,
    // the rest (blanks kept) is the heading; a leading empty field is the fixed column. Sets
    // Cols, the headings, alignments and widths that fit the headings. Text after ";" gives the
    // row headings of the fixed column.
    void setFormatString(const QString &format);
    QString formatString() const { return m_formatString; }

    // While one is alive, changes to columns (count, headings, widths, alignments) lay the
    // headers and the view out once, when the last one ends, instead of once per change. A
    // current cell moved inside it scrolls with the layout of the batch's start: batch the
    // layout of a cleared or refilled grid, not a move meant to show a cell.
    class HeaderBatch
    {
    public:
        explicit HeaderBatch(FlexGrid &grid);
        ~HeaderBatch();
        HeaderBatch(const HeaderBatch &) = delete;
        HeaderBatch &operator=(const HeaderBatch &) = delete;

    private:
        FlexGrid &m_grid;
    };

    int rows() const;
    void setRows(int rows); // grows with empty rows or drops rows from the end
    int cols() const;
    void setCols(int cols);
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int fixedRows); // 0 to 2
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int fixedCols); // 0 to 2

    QString textMatrix(int row, int col) const; // "" outside the grid
    void setTextMatrix(int row, int col, const QString &text);

    int colWidth(int col) const; // twips
    void setColWidth(int col, int twips); // 0 and 1 hide the column; its cells keep their text
    Qt::Alignment colAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment); // 0 = general (numbers right)
    int rowHeight(int row) const; // twips
    void setRowHeight(int row, int twips);
    int rowHeightMin() const { return m_rowHeightMin; } // twips
    void setRowHeightMin(int twips);

    // Adds a row of tab-separated cell texts (from column 0) at the end or before `index`.
    void addItem(const QString &item, int index = -1);
    // Removes a data row. The last data row cannot be removed (the classic grid refuses it with
    // an error): returns false and leaves the grid as it was.
    bool removeItem(int index);
    // Empties every cell (headings included) and drops cell formats; keeps rows, cols and widths.
    void clear();

    // The current cell. Setting it by code raises leaveCell/enterCell as the user's move does.
    int row() const { return m_row; }
    void setRow(int row);
    int col() const { return m_col; }
    void setCol(int col);

    QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor &colour);
    QColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor &colour);
    bool cellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool bold);
    bool cellFontUnderline(int row, int col) const;
    void setCellFontUnderline(int row, int col, bool underline);
    void setCellPicture(int row, int col, const QPixmap &picture);

    // The background of the data cells given no colour of their own; the room past the last
    // row and column keeps the grid's.
    QColor backColor() const;
    void setBackColor(const QColor &colour);
    bool redraw() const { return m_redraw; }
    void setRedraw(bool on); // off while filling many cells
    void setSelectionByRow(bool byRow);

    // Positions in twips from the grid's top-left corner, as they are on screen (scrolled).
    int colPos(int col) const;
    int rowPos(int row) const;
    int cellLeft() const { return colPos(m_col); }
    int cellTop() const { return rowPos(m_row); }
    int cellWidth() const { return colWidth(m_col); }
    int cellHeight() const { return rowHeight(m_row); }
    QRect cellRect(int row, int col) const; // pixels, in the grid's coordinates

    // Declares every column from column 0 (the fixed ones included): Cols, headings, widths and
    // alignments. The declaration outlives clear() and binding; it is the grid's layout.
    void setColumns(const GridColumns &columns);
    const GridColumns &columns() const { return m_columns; }
    // Binds a result by field name: each declared column shows its field's value written by the
    // value rules (see cellText), a column without a field (or whose field the result lacks)
    // stays empty. Rows become FixedRows plus one per record; headings and widths stay declared.
    void bind(const data::Recordset &records);
    // The bound record of a data row, as a one-row result on its row (text(), field(),
    // isNull()); a result without a row (eof) for the heading rows, past the last bound row, or
    // when nothing is bound. Program logic reads rows this way, never a cell by column number.
    data::Recordset record(int row) const;

    // Binds a query result: field k goes into column firstCol + k of rows FixedRows onwards and
    // the field names become the headings. Cols and Rows follow the result.
    void setDataSource(const QStringList &fieldNames, const QList<QVariantList> &rows,
                       int firstCol = 1);

    // The cell under the mouse at its last press, release or move over the grid.
    int mouseRow() const { return m_mouseRow; }
    int mouseCol() const { return m_mouseCol; }

    // The text a bound value shows, by the value rules: dates as month/day/year (with the time
    // when it is not midnight), numbers in their plain shortest form, Null as "".
    static QString cellText(const QVariant &value);

signals:
    void enterCell();
    void leaveCell();
    void click();
    void dblClick();
    void keyDown(int &keyCode, Qt::KeyboardModifiers shift);
    void keyPress(int &keyAscii);
    void scroll();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyboardSearch(const QString &) override { }
    void updateGeometries() override;

private:
    friend class FlexCorner;
    friend class FlexHeader;
    struct FixedCell
    {
        QString text;
        QColor back;
        QColor fore;
        bool bold = false;
        bool underline = false;
    };

    bool isFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }
    bool inGrid(int row, int col) const;
    FixedCell *fixedCell(int row, int col);
    const FixedCell *fixedCell(int row, int col) const;
    bool isData(int row, int col) const { return inGrid(row, col) && !isFixed(row, col); }
    int dataRows() const;
    int dataCols() const;
    // Tells the view a data cell changed, unless Redraw is off (turning it on repaints all).
    void dataCellChanged(int row, int col);
    void changeCurrent(int row, int col);
    void syncCurrent();
    void clampCurrent();
    void resizeFixedStore();
    void applyColWidth(int col);
    // Lays the headers out again, or once at the end of a HeaderBatch that is open.
    void updateHeaders();
    void setMouseCell(const QPoint &viewportPos);
    Qt::Alignment effectiveAlignment(int col, const QString &text) const;
    int colWidthPx(int col) const;
    int fixedRowHeightPx(int fixedRow) const;
    int fixedRowsHeightPx() const;
    int fixedColsWidthPx() const;
    int defaultRowHeightPx() const;
    int headingWidthPx(const QString &text);
    // Lays the grid out for a result of `rowCount` rows (see setDataSource) and writes each
    // field's value(row, field) into its cell.
    void fill(const QStringList &fieldNames, int rowCount, int firstCol,
              const std::function<QVariant(int, int)> &value);

    QString m_formatString;
    // Widths of heading texts in m_headingFont: a window lays its grid out again after every
    // save with the same headings, and measuring shapes each text anew.
    QFont m_headingFont;
    QHash<QString, int> m_headingWidths;
    GridColumns m_columns;
    QStringList m_boundNames;
    QVector<QVariantList> m_boundRows; // [data row], in the grid's row order
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_col = 1;
    int m_rowHeightMin = 0;
    int m_mouseRow = 0;
    int m_mouseCol = 0;
    bool m_redraw = true;
    int m_headerBatches = 0;
    bool m_headersStale = false;
    bool m_syncing = false;
    bool m_selectByRow = false;
    bool m_suppressClick = false;
    QList<int> m_colWidth; // twips, -1 = default
    QList<int> m_colAlign; // Qt::Alignment, 0 = general
    QList<int> m_fixedRowHeight; // twips, -1 = default
    QList<QList<FixedCell>> m_fixedRowCells; // [fixed row][col]
    QList<QList<FixedCell>> m_fixedColCells; // [data row][fixed col]
    FlexModel *m_model = nullptr;
    FlexHeader *m_top = nullptr;
    FlexHeader *m_left = nullptr;
};

} // namespace widgets
